// The window's colours under the palette it is given: in a light one exactly as it always was.

#include "PaletteTest.h"

#include "WindowChecks.h"
#include "ui/CaptionFrame.h"
#include "ui/FormTarvel.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QLocale>
#include <QTest>

#include <filesystem>
#include <memory>

using tarvel::ui::FormTarvel;

namespace {

// The window over the shipped tables, shown, with figures in every result and both red labels up: a
// wash of 100 l at a reading of 1,080 (a forecast above 12) and a required content above 84.
std::unique_ptr<FormTarvel> FilledWindow()
{
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(TARVEL_SOURCE_DIR);
    auto window = std::make_unique<FormTarvel>();
    std::filesystem::current_path(previous);
    window->show();
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window.get()))
        return nullptr;
    for (const auto &[box, typed] : {std::pair{"Text2", "100"}, {"Text1", "080"}, {"Text6", "90"}})
        QTest::keyClicks(window->findChild<QLineEdit *>(box), typed);
    return window;
}

// Where two pictures differ: nothing when they are the same to the pixel.
QString Difference(const QImage &actual, const QImage &expected)
{
    if (actual.size() != expected.size())
        return QString("%1x%2, not %3x%4")
            .arg(actual.width())
            .arg(actual.height())
            .arg(expected.width())
            .arg(expected.height());
    int count = 0;
    QPoint first;
    for (int y = 0; y < actual.height(); ++y)
        for (int x = 0; x < actual.width(); ++x)
            if (actual.pixel(x, y) != expected.pixel(x, y) && count++ == 0)
                first = {x, y};
    if (count == 0)
        return {};
    return QString("%1 pixels differ, the first at %2,%3: %4 for %5")
        .arg(count)
        .arg(first.x())
        .arg(first.y())
        .arg(actual.pixelColor(first).name(), expected.pixelColor(first).name());
}

// Empty where the window is drawn to the pixel as the reference picture of the light window shows it;
// otherwise what differs, with this window's picture kept for a look.
QString DifferenceFromTheLightWindow(FormTarvel &window)
{
    const QImage shot = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QString name = QLocale::system().decimalPoint() == "," ? "light-window-comma.png" : "light-window-point.png";
    const QImage expected(QString(TARVEL_SOURCE_DIR "/tests/ui/reference/") + name);
    const QString difference = Difference(shot, expected.convertToFormat(QImage::Format_RGB32));
    if (difference.isEmpty())
        return {};
    const QString kept = QDir::current().absoluteFilePath(name);
    shot.save(kept);
    return difference + "; this window's picture is in " + kept;
}

// The caret shown steadily while a window lives, so that its picture does not depend on when it is taken.
class SteadyCaret {
public:
    SteadyCaret() { QApplication::setCursorFlashTime(0); }
    ~SteadyCaret() { QApplication::setCursorFlashTime(flashTime_); }
    SteadyCaret(const SteadyCaret &) = delete;
    SteadyCaret &operator=(const SteadyCaret &) = delete;

private:
    int flashTime_ = QApplication::cursorFlashTime();
};

} // namespace

void PaletteTest::lightWindowIsAsItWas()
{
    const SteadyCaret caret;
    const std::unique_ptr<FormTarvel> window = FilledWindow();
    QVERIFY(window);
    const QString difference = DifferenceFromTheLightWindow(*window);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

void PaletteTest::followsAPaletteChangedWhileRunning()
{
    // The user switches the desktop to a dark scheme and back with the window open.
    const SteadyCaret caret;
    const std::unique_ptr<FormTarvel> window = FilledWindow();
    QVERIFY(window);
    const QPalette light = QApplication::palette();
    QPalette dark = light;
    for (const auto &[role, colour] : {std::pair{QPalette::Window, QColor(0x32, 0x32, 0x32)},
                                       {QPalette::WindowText, QColor(0xf0, 0xf0, 0xf0)},
                                       {QPalette::Base, QColor(0x24, 0x24, 0x24)},
                                       {QPalette::Text, QColor(0xf0, 0xf0, 0xf0)},
                                       {QPalette::Button, QColor(0x32, 0x32, 0x32)},
                                       {QPalette::ButtonText, QColor(0xf0, 0xf0, 0xf0)}})
        dark.setColor(role, colour);

    QApplication::setPalette(dark);
    QTest::qWait(50);
    const QStringList unreadable = tarvel::test::Unreadable(*window, window->grab().toImage());
    QVERIFY2(unreadable.isEmpty(), qPrintable(unreadable.join('\n')));
    QCOMPARE(window->findChild<tarvel::ui::CaptionFrame *>("Frame11")->captionColour(), QColor(0xff, 0x8a, 0x80));

    QApplication::setPalette(light);
    QTest::qWait(50);
    const QString difference = DifferenceFromTheLightWindow(*window);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}
