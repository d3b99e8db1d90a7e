// The window under a dark palette as a desktop gives it (GTK's theme, KDE's colour schemes), on a real
// X server, read back from the screen's pixels: every text can be read against what lies behind it,
// and the fixed red and blue still say red and blue.
//   TARVEL_KEEP_SCREENSHOT   a file to keep the picture in

#include "WindowChecks.h"
#include "core/form/DarkScheme.h"
#include "ui/FormTarvel.h"
#include "ui/WindowStyle.h"

#include <QApplication>
#include <QLineEdit>
#include <QScreen>
#include <QTest>

#include <algorithm>
#include <filesystem>
#include <memory>

using tarvel::ui::FormTarvel;

class ContrastTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void everyTextCanBeRead();
    void redAndBlueKeepTheirMeaning();

private:
    tarvel::test::Ink InkOf(const char *name);

    std::unique_ptr<FormTarvel> window_;
    QImage shot_;
};

void ContrastTest::initTestCase()
{
    QVERIFY2(QGuiApplication::platformName() == "xcb", "run under an X server");
    const QPalette palette = QApplication::palette();
    QVERIFY2(tarvel::IsDarkScheme(tarvel::ui::RgbOf(palette.color(QPalette::Window)),
                                  tarvel::ui::RgbOf(palette.color(QPalette::WindowText))),
             qPrintable("the desktop gave a light palette: " + palette.color(QPalette::Window).name() + " behind " +
                        palette.color(QPalette::WindowText).name()));
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(TARVEL_SOURCE_DIR); // the shipped tables
    window_ = std::make_unique<FormTarvel>();
    std::filesystem::current_path(previous);
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    // Both red labels up: a forecast above 12, a required content above 84.
    for (const auto &[box, typed] : {std::pair{"Text2", "100"}, {"Text1", "080"}, {"Text6", "90"}})
        QTest::keyClicks(window_->findChild<QLineEdit *>(box), typed);
    // Taken again, for a while, until every text is on the screen.
    const auto places = tarvel::test::TextPlaces(*window_);
    (void)QTest::qWaitFor(
        [&] {
            shot_ = window_->screen()->grabWindow(window_->winId()).toImage();
            return std::all_of(places.begin(), places.end(), [&](const tarvel::test::TextPlace &place) {
                return !tarvel::test::InkIn(shot_, tarvel::test::InPicture(place.area, shot_, *window_))
                            .bounds.isEmpty();
            });
        },
        5000);
    QVERIFY(!shot_.isNull());
    if (const QString keep = qEnvironmentVariable("TARVEL_KEEP_SCREENSHOT"); !keep.isEmpty())
        shot_.save(keep);
}

tarvel::test::Ink ContrastTest::InkOf(const char *name)
{
    for (const tarvel::test::TextPlace &place : tarvel::test::TextPlaces(*window_)) {
        if (place.name == name)
            return tarvel::test::InkIn(shot_, tarvel::test::InPicture(place.area, shot_, *window_));
    }
    return {};
}

void ContrastTest::everyTextCanBeRead()
{
    // Every frame's caption, every label shown and every box's figure.
    QCOMPARE(tarvel::test::TextPlaces(*window_).size(), 16 + 5 + 14);
    const QStringList unreadable = tarvel::test::Unreadable(*window_, shot_);
    QVERIFY2(unreadable.isEmpty(), qPrintable(unreadable.join('\n')));
}

void ContrastTest::redAndBlueKeepTheirMeaning()
{
    for (const char *red : {"Frame11", "Frame12", "Label1", "Label3"}) {
        const QColor ink = InkOf(red).ink;
        QVERIFY2(ink.red() > ink.green() + 40 && ink.red() > ink.blue() + 40, qPrintable(red + (": " + ink.name())));
    }
    const QColor blue = InkOf("Label2").ink;
    QVERIFY2(blue.blue() > blue.red() + 40 && blue.blue() > blue.green(), qPrintable("Label2: " + blue.name()));
}

QTEST_MAIN(ContrastTest)
#include "ContrastTest.moc"
