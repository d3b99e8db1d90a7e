// The window as it opens: controls, places, stacking, captions, fonts, colours, focus order, and
// that every caption and figure fits its box.

#include "LayoutTest.h"

#include "WindowChecks.h"
#include "WindowHarness.h"
#include "core/form/ControlTable.h"
#include "ui/CaptionFrame.h"
#include "ui/WindowFonts.h"
#include "ui/WindowStyle.h"

#include <QAccessible>
#include <QFontMetrics>
#include <QGroupBox>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include <cmath>

using tarvel::test::WindowInFolder;
using namespace tarvel;
using namespace tarvel::ui;

namespace {

QWidget *Container(const Control &control, QWidget &window)
{
    // A null container name means the control lies directly on the window. A name that isn't found
    // gives null, which fails the parent comparison in controlsAsTheTableGivesThem.
    return control.container ? window.findChild<QWidget *>(control.container) : &window;
}

} // namespace

void LayoutTest::freshWindow()
{
    WindowInFolder harness;
    FormTarvel &window = harness.window();
    QVERIFY(harness.showActive());
    QCOMPARE(window.objectName(), QString("FormTarvel"));
    QCOMPARE(window.windowTitle(), QString::fromUtf8("ТАРВЕЛЬ_1.2"));
    QCOMPARE(window.size(), QSize(482, 563));
    QVERIFY(!window.isMaximized() && !window.isMinimized());
    const Qt::WindowFlags flags = window.windowFlags();
    QVERIFY(flags & Qt::WindowMinimizeButtonHint);
    QVERIFY(flags & Qt::WindowMaximizeButtonHint);
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    // Centred before the platform adds its frame, so off by no more than the frame's thickness.
    const QPoint screenCentre = window.screen()->availableGeometry().center();
    const QPoint offset = window.geometry().center() - screenCentre;
    // Read only after the window is shown, since the native window and its frame don't exist
    // earlier.
    const QMargins frame = window.windowHandle()->frameMargins();
    // The extra pixel allows for QRect::center, which works in whole pixels and drops halves.
    QVERIFY2(std::abs(offset.x()) <= frame.left() + 1 && std::abs(offset.y()) <= frame.top() + 1,
             qPrintable(QString("off centre by %1,%2").arg(offset.x()).arg(offset.y())));

    for (QLineEdit *box : window.findChildren<QLineEdit *>())
        QVERIFY2(box->text().isEmpty(), qPrintable(box->objectName()));
    // Pins the number of boxes, so the loop above can't pass merely by finding none.
    QCOMPARE(window.findChildren<QLineEdit *>().size(), 14);
    QVERIFY(!harness.label("Label1")->isVisible());
    QVERIFY(!harness.label("Label3")->isVisible());
    QCOMPARE(QApplication::focusWidget(), harness.box("Text2"));
    QCOMPARE(window.focusStep(), std::int16_t{0});
}

void LayoutTest::controlsAsTheTableGivesThem()
{
    WindowInFolder harness;
    FormTarvel &window = harness.window();
    // The table is the single source of expected values: each row is looked up by name in the
    // window and compared property by property.
    for (const Control &control : ControlTable()) {
        const QString name = QString::fromUtf8(control.name);
        auto *widget = window.findChild<QWidget *>(name);
        QVERIFY2(widget, qPrintable(name));
        QCOMPARE(widget->parentWidget(), Container(control, window));
        // The table counts in fifteenths of a pixel, and each of the four values is divided on its
        // own with the remainder dropped: a left of 100 gives 6.
        QCOMPARE(widget->geometry(),
                 QRect(control.left / 15, control.top / 15, control.width / 15, control.height / 15));
        // isVisibleTo asks whether the control would show if the window did. This test never shows
        // the window, so isVisible would be false throughout.
        QCOMPARE(widget->isVisibleTo(&window), !control.hiddenAtStart);
        QCOMPARE(widget->isEnabled(), true);
        const FontStyle font = FontStyleFor(control.font);
        // Points become pixels at 96 to the inch, rounded to the nearest whole one: 9 points make
        // 12 pixels and 10 points make 13.
        QCOMPARE(widget->font().pixelSize(), static_cast<int>(std::lround(font.points * 96 / 72)));
        QCOMPARE(widget->font().bold(), font.bold);
        QCOMPARE(widget->toolTip(), control.tooltip ? QString::fromUtf8(control.tooltip) : QString());

        switch (control.kind) {
        case ControlKind::TextBox: {
            auto *box = qobject_cast<QLineEdit *>(widget);
            QVERIFY2(box, qPrintable(name));
            // A limit of zero or less in the table means none was set, and the box then keeps
            // QLineEdit's default of 32767.
            QCOMPARE(box->maxLength(), control.maxLength > 0 ? control.maxLength : 32767);
            QCOMPARE(box->isReadOnly(), control.readOnly);
            // Only the horizontal part is compared, because the box also carries a vertical
            // alignment that the table's value need not give.
            QCOMPARE(box->alignment() & Qt::AlignHorizontal_Mask,
                     QtAlignment(control.alignment) & Qt::AlignHorizontal_Mask);
            break;
        }
        case ControlKind::Frame:
            QVERIFY2(qobject_cast<QGroupBox *>(widget), qPrintable(name));
            QCOMPARE(qobject_cast<QGroupBox *>(widget)->title(), QString::fromUtf8(control.caption));
            QCOMPARE(widget->focusPolicy(), Qt::NoFocus);
            break;
        case ControlKind::Label:
            QCOMPARE(qobject_cast<QLabel *>(widget)->text(), QString::fromUtf8(control.caption));
            QCOMPARE(widget->focusPolicy(), Qt::NoFocus);
            break;
        case ControlKind::Button:
            QCOMPARE(qobject_cast<QPushButton *>(widget)->text(), QString::fromUtf8(control.caption));
            QVERIFY(qobject_cast<QPushButton *>(widget)->isDefault());
            break;
        }
        // Controls overlap, as buttonIsCoveredWhereItLies shows, so a see-through frame or label
        // would let the one beneath it show.
        if (control.kind == ControlKind::Frame || control.kind == ControlKind::Label)
            QVERIFY2(widget->autoFillBackground(), qPrintable(name + " is opaque"));
    }
}

void LayoutTest::stackingFollowsTheTable()
{
    // Among siblings, a row earlier in the table lies above (later in Qt's child order).
    WindowInFolder harness;
    FormTarvel &window = harness.window();
    const auto table = ControlTable();
    for (std::size_t upper = 0; upper < table.size(); ++upper) {
        // Starting after `upper` compares each pair once, with the row that must lie on top always
        // first.
        for (std::size_t lower = upper + 1; lower < table.size(); ++lower) {
            auto *a = window.findChild<QWidget *>(table[upper].name);
            auto *b = window.findChild<QWidget *>(table[lower].name);
            // Child order ranks only widgets of one parent, so a pair from different containers
            // has nothing to compare.
            if (a->parentWidget() != b->parentWidget())
                continue;
            const QObjectList &order = a->parentWidget()->children();
            QVERIFY2(order.indexOf(a) > order.indexOf(b),
                     qPrintable(QString("%1 above %2").arg(table[upper].name, table[lower].name)));
        }
    }
}

void LayoutTest::buttonIsCoveredWhereItLies()
{
    WindowInFolder harness;
    FormTarvel &window = harness.window();
    QPushButton *button = harness.button();
    // The button is covered, not hidden: it must count as visible and yet never be the widget
    // found at its own place.
    QVERIFY(button->isVisibleTo(&window));
    const QRect place = button->geometry();
    // The centre and two opposite corners, taken two pixels in to keep off the very edge.
    for (const QPoint point : {place.center(), place.topLeft() + QPoint(2, 2), place.bottomRight() - QPoint(2, 2)}) {
        // childAt gives the topmost widget at the point, so getting the button itself would mean
        // that it lies uncovered and could be clicked.
        QWidget *hit = window.childAt(point);
        QVERIFY(hit);
        QVERIFY2(hit->objectName() == "Frame6" || hit->objectName() == "Text7", qPrintable(hit->objectName()));
    }
}

void LayoutTest::captionColours()
{
    WindowInFolder harness;
    FormTarvel &window = harness.window();
    const QColor red(255, 0, 0);
    const QColor standard = QApplication::palette().color(QPalette::WindowText);
    for (auto *frame : window.findChildren<CaptionFrame *>()) {
        const bool shouldBeRed = frame->objectName() == "Frame11" || frame->objectName() == "Frame12";
        // An invalid QColor stands for a caption with no colour of its own.
        QCOMPARE(frame->captionColour(), shouldBeRed ? red : QColor());
        // The red must stay out of the frame's palette. Child widgets inherit a palette, so
        // controls inside the frame could turn red with the caption.
        QCOMPARE(frame->palette().color(QPalette::WindowText), standard);
    }
    QCOMPARE(harness.label("Label1")->palette().color(QPalette::WindowText), red);
    QCOMPARE(harness.label("Label3")->palette().color(QPalette::WindowText), red);
    QCOMPARE(harness.label("Label2")->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    QCOMPARE(harness.label("Label5")->palette().color(QPalette::WindowText), standard);
}

void LayoutTest::tabOrderByTabIndex()
{
    WindowInFolder harness;
    QVERIFY(harness.showActive());
    // The walk starts from the box that has the focus on opening, so the list below holds seven
    // names: the start, three forwards and three backwards.
    QStringList visited = {QApplication::focusWidget()->objectName()};
    // Round once forwards and once backwards: the hidden default button Command1 is no tab stop.
    for (const Qt::Key key : {Qt::Key_Tab, Qt::Key_Backtab}) {
        for (int step = 0; step < 3; ++step) {
            // The key goes to whichever widget has the focus now, not to a fixed one. Shift goes
            // with Backtab because that is how Qt delivers Shift+Tab.
            QTest::keyClick(QApplication::focusWidget(), key,
                            key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
            visited << QApplication::focusWidget()->objectName();
        }
    }
    // Forwards from Text2 come Text1, Text6 and Text2 again, then the same ring in reverse. A
    // fourth tab stop would break the sequence.
    QCOMPARE(visited, QStringList({"Text2", "Text1", "Text6", "Text2", "Text6", "Text1", "Text2"}));
}

void LayoutTest::everythingFitsItsBox()
{
    // At the screen's own resolution, and at every smaller one a window may be shrunk to on a screen of
    // each common scale. The window's pixels are the same at any scale: Qt multiplies them.
    WindowInFolder harness;
    FormTarvel &window = harness.window();
    // Checks the window as it opened before LayOut changes it. Findings are gathered rather than
    // failed one by one, so a single run lists everything that is cut off.
    QStringList cut = tarvel::test::CutOff(window);
    for (const int screenDpi : {96, 120, 144, 192}) {
        // Goes down one dpi at a time, because sizes round to whole pixels and a caption may fit
        // at one resolution yet be cut at the next.
        for (int layoutDpi = screenDpi; layoutDpi >= LowestLayoutDpiFor(screenDpi); --layoutDpi) {
            window.LayOut(layoutDpi, screenDpi);
            for (const QString &what : tarvel::test::CutOff(window))
                cut << QString("at %1 of %2 dpi, %3").arg(layoutDpi).arg(screenDpi).arg(what);
        }
    }
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join('\n')));
}

void LayoutTest::accessibleNamesSayWhatABoxHolds()
{
    WindowInFolder harness;
    QCOMPARE(harness.box("Text14")->accessibleName(), QString::fromUtf8("ДРОЖЖИ [гр.]"));
    QCOMPARE(harness.box("Text14")->accessibleDescription(), QString::fromUtf8("сухие"));
    QCOMPARE(harness.box("Text5")->accessibleName(), QString::fromUtf8("% СПИРТА ПРОГНОЗ"));
    QCOMPARE(harness.box("Text1")->accessibleName(), QString::fromUtf8("ДЕНСИМЕТР(1,000-1,080)"));
    // The boxes above are checked for exact wording; here the rest must at least have a name for a
    // screen reader.
    for (QLineEdit *box : harness.window().findChildren<QLineEdit *>())
        QVERIFY2(!box->accessibleName().isEmpty(), qPrintable(box->objectName()));
}

void LayoutTest::iconIsOurs()
{
    WindowInFolder harness;
    // The size is checked first because QIcon doesn't enlarge: without a picture this large,
    // pixmap would return a smaller one and the pixel positions below would be wrong.
    QVERIFY(harness.window().windowIcon().availableSizes().contains(QSize(142, 142)));
    const QImage icon = harness.window().windowIcon().pixmap(QSize(142, 142)).toImage();
    QCOMPARE(icon.size(), QSize(142, 142));
    // An image without an alpha channel reads as opaque everywhere, so this separates a missing
    // channel from a wrongly drawn corner.
    QVERIFY(icon.hasAlphaChannel());
    QCOMPARE(icon.pixelColor(0, 0).alpha(), 0);             // transparent corner
    QCOMPARE(icon.pixelColor(71, 100).alpha() > 200, true); // an opaque hydrometer
}

void LayoutTest::resizingMovesNothing()
{
    WindowInFolder harness;
    FormTarvel &window = harness.window();
    QVERIFY(harness.showActive());
    const QRect before = harness.box("Text16")->geometry();
    // Larger than the opening size of 482 by 563 here, smaller in both directions further down.
    window.resize(900, 800);
    // Lets the event loop deliver the resize and any layout work it sets off; comparing at once
    // could miss a late move.
    QTest::qWait(20);
    QCOMPARE(harness.box("Text16")->geometry(), before);
    window.resize(200, 200);
    QTest::qWait(20);
    QCOMPARE(harness.box("Text16")->geometry(), before);
}
