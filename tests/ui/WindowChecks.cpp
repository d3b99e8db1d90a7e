/*
 * Checks a window against the control table in two ways. CutOff compares font metrics with widget
 * sizes and needs no picture. Unreadable starts from a picture: TextPlaces gives each text's area
 * in window coordinates, InPicture converts it to the picture's pixels, and InkIn finds the two
 * colours whose contrast is then judged. Both return one line per finding, so an empty list means
 * that nothing was found. The window must hold a widget for every row of the table, of the class
 * its kind implies, because widgets are found by name and cast by kind.
 */
#include "WindowChecks.h"

#include "core/form/ControlTable.h"
#include "core/form/DarkScheme.h"
#include "ui/CaptionFrame.h"
#include "ui/WindowStyle.h"

#include <QFontMetrics>
#include <QHash>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QtMath>

namespace tarvel::test {
namespace {

// The text area of a box, inside its frame, in the box's coordinates.
QRect BoxContents(const QLineEdit &box)
{
    // QLineEdit fills such an option in a protected method, so the frame width is set here by
    // hand; a box without a frame gets 0.
    QStyleOptionFrame option;
    option.initFrom(&box);
    option.lineWidth = box.hasFrame() ? box.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &box) : 0;
    return box.style()->subElementRect(QStyle::SE_LineEditContents, &option, &box);
}

} // namespace

QStringList CutOff(const QWidget &window)
{
    QStringList cut;
    for (const Control &control : ControlTable()) {
        const auto *widget = window.findChild<const QWidget *>(control.name);
        const QFontMetrics metrics(widget->font());
        const QString caption = QString::fromUtf8(control.caption);
        if (control.kind == ControlKind::Frame) {
            // The style starts the caption a few pixels in; it must end as far from the frame's right edge.
            const int inset = static_cast<const ui::CaptionFrame *>(widget)->captionRect().left();
            const int width = metrics.horizontalAdvance(caption);
            // The inset counts once for each side: at 9 px, a caption of 100 px needs a frame at
            // least 118 px wide.
            if (inset + width + inset > widget->width())
                cut << QString("%1: its caption, %2 px, in %3").arg(control.name).arg(width).arg(widget->width());
        } else if (control.kind == ControlKind::Label) {
            // The height of 10000 lets the text wrap into as many lines as it needs at the label's
            // width. A single word wider than the label cannot wrap and shows up as a needed width
            // above the label's.
            const QRect needed =
                metrics.boundingRect(QRect(0, 0, widget->width(), 10000), Qt::TextWordWrap | Qt::AlignHCenter, caption);
            // A one-line caption may be raised into its box (FittedLabel); then only its ink must fit.
            const bool oneLine = needed.height() < metrics.height() + metrics.lineSpacing();
            // With a font height of 16 and a line spacing of 18, one line needs 16, below the
            // limit of 34, while two lines need 34 and are measured whole.
            const int height = oneLine ? metrics.tightBoundingRect(caption).height() : needed.height();
            if (needed.width() > widget->width() || height > widget->height())
                cut << QString("%1: needs %2x%3 px, has %4x%5")
                           .arg(control.name)
                           .arg(needed.width())
                           .arg(height)
                           .arg(widget->width())
                           .arg(widget->height());
        }
    }

    // The large digits: their ink lies inside the box's text area, and the widest figures of a
    // 9999-litre wash fit across.
    for (const QLineEdit *box : window.findChildren<const QLineEdit *>()) {
        const QRect area = BoxContents(*box);
        const QFontMetrics metrics(box->font());
        const QRect ink = metrics.tightBoundingRect("0123456789,-");
        // 32767 is QLineEdit's default maximum length, so a smaller value means that the box has a
        // limit: a limit of 4 is measured as "8888".
        const QString widest = box->maxLength() < 32767 ? QString(box->maxLength(), '8') : QString("26542,95");
        if (ink.height() > area.height())
            cut << QString("%1: digits %2 px high in %3").arg(box->objectName()).arg(ink.height()).arg(area.height());
        if (metrics.horizontalAdvance(widest) > area.width() - 4)
            cut << QString("%1: %2 is %3 px wide in %4")
                       .arg(box->objectName(), widest)
                       .arg(metrics.horizontalAdvance(widest))
                       .arg(area.width());
    }
    return cut;
}

double Ink::contrast() const { return ContrastRatio(ui::RgbOf(ink), ui::RgbOf(background)); }

// Two passes are needed: the contrast of a pixel can be measured only once the commonest colour is
// known.
Ink InkIn(const QImage &image, const QRect &area)
{
    QHash<QRgb, int> counts;
    const QRect inside = area & image.rect();
    // Alpha is forced to opaque so that pixels differing only in alpha count as one colour.
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            ++counts[image.pixel(x, y) | 0xff000000u];
    Ink found;
    int most = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        // On a tie the colour met first stays, and QHash's order is arbitrary, so the background
        // is well defined only where one colour clearly prevails.
        if (it.value() > most) {
            most = it.value();
            found.background = QColor::fromRgb(it.key());
        }
    }
    // An area that misses the image leaves both colours invalid and the bounds empty.
    found.ink = found.background;
    double farthest = 0;
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QColor colour = QColor::fromRgb(image.pixel(x, y));
            const double contrast = ContrastRatio(ui::RgbOf(colour), ui::RgbOf(found.background));
            if (contrast > farthest) {
                farthest = contrast;
                found.ink = colour;
            }
            if (contrast > 1.05)
                found.bounds |= QRect(x, y, 1, 1);
        }
    }
    return found;
}

QList<TextPlace> TextPlaces(QWidget &window)
{
    QList<TextPlace> places;
    for (const Control &control : ControlTable()) {
        auto *widget = window.findChild<QWidget *>(control.name);
        // Hidden widgets leave no pixels to judge, so the result depends on what is visible at the
        // time of the call.
        if (!widget->isVisible() || control.kind == ControlKind::Button)
            continue;
        const QPoint origin = widget->mapTo(&window, QPoint(0, 0));
        QRect area;
        switch (control.kind) {
        case ControlKind::Frame: area = static_cast<ui::CaptionFrame *>(widget)->captionRect(); break;
        case ControlKind::Label: area = widget->rect(); break;
        case ControlKind::TextBox: area = BoxContents(*static_cast<QLineEdit *>(widget)); break;
        case ControlKind::Button: break;
        }
        places.push_back(
            {QString::fromUtf8(control.name), area.translated(origin), RequiredContrast(control.font) < 4.5});
    }
    return places;
}

QRect InPicture(const QRect &area, const QImage &picture, const QWidget &window)
{
    // The ratio comes from the widths alone, so the picture must be scaled equally in both
    // directions.
    const qreal ratio = picture.width() / qreal(window.width());
    const QRectF scaled(area.x() * ratio, area.y() * ratio, area.width() * ratio, area.height() * ratio);
    // At a ratio of 1.5, an area with x = 11 and width 100 spans 16.5 to 166.5. The whole pixels
    // inside are 17 to 165, and one further in from each side gives 18 to 164. The right side
    // takes 2 off because QRectF's right() is the edge itself, while QRect's corner is the last
    // pixel inside.
    return {QPoint(qCeil(scaled.left()) + 1, qCeil(scaled.top()) + 1),
            QPoint(qFloor(scaled.right()) - 2, qFloor(scaled.bottom()) - 2)};
}

QStringList Unreadable(QWidget &window, const QImage &picture)
{
    QStringList unreadable;
    for (const TextPlace &place : TextPlaces(window)) {
        const Ink ink = InkIn(picture, InPicture(place.area, picture, window));
        const double needed = place.large ? 3.0 : 4.5;
        // A uniform area has ink equal to its background, a ratio of 1, and is reported too, so
        // the visible boxes must hold text when the picture is taken.
        if (ink.contrast() < needed)
            unreadable << QString("%1: %2:1, %3 on %4")
                              .arg(place.name)
                              .arg(ink.contrast(), 0, 'f', 2)
                              .arg(ink.ink.name(), ink.background.name());
    }
    return unreadable;
}

} // namespace tarvel::test
