// The window's colours under the palette it is given: in a light one exactly as it always was.

#include "PaletteTest.h"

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

} // namespace

void PaletteTest::lightWindowIsAsItWas()
{
    // The caret shown steadily, so that the picture does not depend on when it is taken.
    const int flashTime = QApplication::cursorFlashTime();
    QApplication::setCursorFlashTime(0);
    const std::unique_ptr<FormTarvel> window = FilledWindow();
    QApplication::setCursorFlashTime(flashTime);
    QVERIFY(window);
    const QImage shot = window->grab().toImage().convertToFormat(QImage::Format_RGB32);

    const QString name = QLocale::system().decimalPoint() == "," ? "light-window-comma.png" : "light-window-point.png";
    const QImage expected(QString(TARVEL_SOURCE_DIR "/tests/ui/reference/") + name);
    const QString difference = Difference(shot, expected.convertToFormat(QImage::Format_RGB32));
    if (!difference.isEmpty()) {
        const QString kept = QDir::current().absoluteFilePath(name);
        shot.save(kept);
        QFAIL(qPrintable(difference + "; this window's picture is in " + kept));
    }
}
