// The window on a real X server (Xvfb): what reaches the screen, read back from its pixels.

#include "ui/FormTarvel.h"

#include <QApplication>
#include <QLineEdit>
#include <QScreen>
#include <QTest>

#include <filesystem>
#include <memory>

// Qt Test runs initTestCase before the other slots and skips them if it fails. They type nothing:
// all read the one screenshot in shot_ and ask window_ only where the widgets lie.
class ScreenTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void captionsAreRedOnlyWhereTheyShouldBe();
    void nothingShowsAButtonAtItsPlace();
    void fieldsShowTheirFigures();

private:
    QImage shot_;
    std::unique_ptr<tarvel::ui::FormTarvel> window_;
};

namespace {

bool IsRed(QColor c) { return c.red() > 200 && c.green() < 80 && c.blue() < 80; }
bool IsDark(QColor c) { return c.red() < 90 && c.green() < 90 && c.blue() < 90; }

// Both bounds are included, since QRect's right() and bottom() are the last column and row inside:
// a 3-wide area at x = 10 covers 10 to 12. The area must lie within the image, as nothing clips it
// here.
int Count(const QImage &image, QRect area, bool (*test)(QColor))
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += test(image.pixelColor(x, y)) ? 1 : 0;
    return count;
}

// A frame's caption strip, in window coordinates.
QRect CaptionStrip(QWidget *window, const char *frame)
{
    auto *widget = window->findChild<QWidget *>(frame);
    const QPoint topLeft = widget->mapTo(window, QPoint(0, 0));
    return {topLeft, QSize(widget->width(), widget->fontMetrics().height() + 2)};
}

} // namespace

void ScreenTest::initTestCase()
{
    QVERIFY2(QGuiApplication::platformName() == "xcb", "run under an X server");
    // The working directory belongs to the whole process, so it is changed only while the
    // constructor runs.
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(TARVEL_SOURCE_DIR); // the shipped tables
    window_ = std::make_unique<tarvel::ui::FormTarvel>();
    std::filesystem::current_path(previous);
    window_->show();
    window_->activateWindow();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    QTest::keyClicks(window_->findChild<QLineEdit *>("Text2"), "100");
    QTest::keyClicks(window_->findChild<QLineEdit *>("Text1"), "068");
    QTest::keyClicks(window_->findChild<QLineEdit *>("Text6"), "22");
    // The wait runs the event loop, so that the repaints caused by the last keys reach the X
    // server before the grab reads them back.
    QTest::qWait(300);
    shot_ = window_->screen()->grabWindow(window_->winId()).toImage();
    // The later tests use window coordinates directly as image pixels, which holds only while the
    // shot has the window's size at a scale of 1.
    QCOMPARE(shot_.size(), QSize(482, 563));
    if (const QString keep = qEnvironmentVariable("TARVEL_KEEP_SCREENSHOT"); !keep.isEmpty())
        shot_.save(keep);
}

void ScreenTest::captionsAreRedOnlyWhereTheyShouldBe()
{
    for (const char *red : {"Frame11", "Frame12"})
        QVERIFY2(Count(shot_, CaptionStrip(window_.get(), red), IsRed) > 30, red);
    for (const char *standard : {"Frame13", "Frame4", "Frame2", "Frame6"}) {
        const QRect strip = CaptionStrip(window_.get(), standard);
        QVERIFY2(Count(shot_, strip, IsRed) == 0, standard);
        // Without this check a strip where no caption was drawn would pass, having no red either.
        QVERIFY2(Count(shot_, strip, IsDark) > 30, standard);
    }
}

void ScreenTest::nothingShowsAButtonAtItsPlace()
{
    // Below Text7 and inside Frame6, where the button would show, there is only Frame6's background.
    auto *button = window_->findChild<QWidget *>("Command1");
    auto *sugar = window_->findChild<QWidget *>("Text7");
    // With Text7's bottom at 100 and the button's at 120, the strip starts at row 102, is 15 high
    // and ends at row 116.
    const QRect strip(button->x() + 2, sugar->geometry().bottom() + 2, button->width() - 4,
                      button->geometry().bottom() - sugar->geometry().bottom() - 5);
    QVERIFY(strip.height() > 2);
    // The strip's own first pixel is the reference, so the test asks for one uniform colour,
    // whichever it is.
    const QColor background = shot_.pixelColor(strip.topLeft());
    for (int y = strip.top(); y <= strip.bottom(); ++y)
        for (int x = strip.left(); x <= strip.right(); ++x)
            QVERIFY2(shot_.pixelColor(x, y) == background, qPrintable(QString("pixel %1,%2").arg(x).arg(y)));
}

void ScreenTest::fieldsShowTheirFigures()
{
    // Each filled box shows dark digits; an empty result box would show none.
    for (const char *name : {"Text2", "Text1", "Text6", "Text7", "Text3", "Text11", "Text14", "Text16"}) {
        auto *box = window_->findChild<QWidget *>(name);
        // Three pixels come off each side so that a dark border is not counted as digits: a 60x20
        // box is searched over 54x14.
        const QRect inside = QRect(box->mapTo(window_.get(), QPoint(0, 0)), box->size()).adjusted(3, 3, -3, -3);
        QVERIFY2(Count(shot_, inside, IsDark) > 40, name);
    }
}

QTEST_MAIN(ScreenTest)
#include "ScreenTest.moc"
