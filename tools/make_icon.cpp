// Draws the program's icon: a hydrometer floating in a glass cylinder of wash, 142 x 142 pixels,
// 24-bit colour with an alpha channel, or the same picture at another size for the icon theme, the page
// and tarvel.exe. Below 48 pixels it is drawn for its size: outlines one pixel wide, the scale and the
// highlight, which would blur into a smear, left out but for the red mark.
//   make_icon OUT.png                   the window's icon, ui/icons/tarvel.png
//   make_icon --size N OUT.png          the picture drawn at N x N
//   make_icon --maskable N OUT.png      N x N of the window's face with the picture inside the circle a
//                                       phone may cut the icon to (the middle 80 %)
//   make_icon --check [--size N | --maskable N] FILE
//                                       exits 1 unless FILE holds exactly that picture (142 x 142 by default)

#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QStringList>

#include <cstdio>

namespace {

constexpr int Size = 142;

// The window's face as the page paints it (web/page.css, --dialog); the page's manifest names it too.
const QColor WindowFace(0xef, 0xef, 0xef);
// The share of a maskable icon's side the picture takes: its corners stay inside the middle 80 % circle.
constexpr double MaskableShare = 0.64;
constexpr int SmallBelow = 48;

// A pen `width` units of the 142 picture wide; one device pixel at the small sizes.
QPen Outline(const QColor &colour, double width, bool small)
{
    QPen pen(colour, small ? 1.0 : width);
    pen.setCosmetic(small);
    return pen;
}

QImage Draw(int size, bool maskable = false)
{
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(maskable ? WindowFace : QColor(Qt::transparent));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    if (maskable) {
        p.translate(size * (1 - MaskableShare) / 2, size * (1 - MaskableShare) / 2);
        p.scale(MaskableShare, MaskableShare);
    }
    p.scale(size / double(Size), size / double(Size));
    const bool small = size < SmallBelow;

    const QRectF glass(34, 12, 74, 118);
    // The foot of the cylinder.
    p.setPen(Outline(QColor(70, 90, 110), 2, small));
    p.setBrush(QColor(150, 175, 195));
    p.drawRoundedRect(QRectF(22, 124, 98, 14), 6, 6);

    // The wash, with its meniscus.
    QLinearGradient wash(glass.left(), 0, glass.right(), 0);
    wash.setColorAt(0, QColor(214, 140, 30, 235));
    wash.setColorAt(0.5, QColor(250, 196, 80, 235));
    wash.setColorAt(1, QColor(205, 128, 25, 235));
    QPainterPath liquid;
    liquid.addRoundedRect(QRectF(glass.left() + 2, 56, glass.width() - 4, glass.bottom() - 58), 8, 8);
    p.setPen(Qt::NoPen);
    p.setBrush(wash);
    p.drawPath(liquid);
    p.setBrush(QColor(255, 222, 140, 235));
    p.drawEllipse(QRectF(glass.left() + 2, 51, glass.width() - 4, 10));

    // The hydrometer: stem with its scale, bulb, and lead shot at the bottom.
    const QRectF stem(64, 4, 14, 70);
    p.setPen(Outline(QColor(60, 70, 80), 1.5, small));
    p.setBrush(QColor(250, 250, 245));
    p.drawRoundedRect(stem, 5, 5);
    for (int mark = 0; mark < 9; ++mark) {
        if (small && mark != 4)
            continue;
        const double y = stem.top() + 10 + mark * 6.5;
        const double length = mark % 2 == 0 ? 8 : 5;
        p.setPen(Outline(mark == 4 ? QColor(210, 20, 20) : QColor(40, 40, 40), mark % 2 == 0 ? 1.6 : 1.1, small));
        p.drawLine(QPointF(stem.left() + 2, y), QPointF(stem.left() + 2 + length, y));
    }
    QLinearGradient bulbShade(50, 0, 92, 0);
    bulbShade.setColorAt(0, QColor(235, 245, 250, 245));
    bulbShade.setColorAt(0.4, QColor(255, 255, 255, 250));
    bulbShade.setColorAt(1, QColor(190, 210, 222, 245));
    p.setPen(Outline(QColor(60, 70, 80), 1.8, small));
    p.setBrush(bulbShade);
    p.drawRoundedRect(QRectF(55, 68, 32, 50), 15, 15);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(70, 70, 78));
    p.drawEllipse(QRectF(61, 104, 20, 12));

    // The glass over everything: a thin wall and a highlight.
    p.setPen(Outline(QColor(60, 90, 120), 2.5, small));
    p.setBrush(QColor(200, 228, 245, 60));
    p.drawRoundedRect(glass, 10, 10);
    if (!small) {
        p.setPen(QPen(QColor(255, 255, 255, 170), 4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(glass.left() + 9, glass.top() + 14), QPointF(glass.left() + 9, glass.bottom() - 14));
    }
    p.end();
    return image;
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication application(argc, argv);
    QStringList args = QCoreApplication::arguments();
    args.removeFirst();
    const bool check = !args.isEmpty() && args.first() == "--check";
    if (check)
        args.removeFirst();
    int size = Size;
    bool maskable = false;
    if (args.size() == 3 && (args[0] == "--size" || args[0] == "--maskable") && args[1].toInt() > 0) {
        size = args[1].toInt();
        maskable = args[0] == "--maskable";
        args.remove(0, 2);
    }
    if (args.size() != 1) {
        std::fputs(
            "usage: make_icon [--size N | --maskable N] OUT.png | make_icon --check [--size N | --maskable N] FILE\n",
            stderr);
        return 2;
    }
    const QImage drawn = Draw(size, maskable);
    if (!check)
        return drawn.save(args[0], "PNG", 0) ? 0 : 1; // 0: the smallest file
    const QImage stored(args[0]);
    if (stored.convertToFormat(QImage::Format_ARGB32) == drawn)
        return 0;
    std::fprintf(stderr, "%s differs from what make_icon draws\n", qPrintable(args[0]));
    return 1;
}
