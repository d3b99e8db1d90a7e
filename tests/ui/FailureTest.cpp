// Run-time errors: a table that cannot be loaded, and an arithmetic fault while the window runs.

#include "FailureTest.h"

#include "WindowHarness.h"
#include "core/numbers/RunTimeError.h"
#include "ui/Program.h"

#include <QApplication>
#include <QTest>
#include <QTimer>

#include <filesystem>

using tarvel::test::ModalWatch;
using tarvel::test::TableFolder;
using tarvel::test::WindowInFolder;

namespace {

// Runs `body` with the working directory in `folder`.
template <typename Body> auto InFolder(const std::filesystem::path &folder, Body body)
{
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(folder);
    struct Restore {
        std::filesystem::path path;
        ~Restore() { std::filesystem::current_path(path); }
    } restore{previous};
    return body();
}

bool AnyWindowOpen()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (qobject_cast<tarvel::ui::FormTarvel *>(widget))
            return true;
    }
    return false;
}

} // namespace

void FailureTest::windowLetsTheLoadErrorOut()
{
    TableFolder folder;
    folder.Write("plotnost.txt", tarvel::test::CountingLines(841));
    folder.Write("vessah.txt", tarvel::test::CountingLines(840));
    try {
        InFolder(folder.Root(), [] { return tarvel::ui::FormTarvel(); });
        QFAIL("the window opened without its tables");
    } catch (const tarvel::RunTimeError &error) {
        QVERIFY2(QString::fromUtf8(error.what()).contains("txt/vessah.txt"), error.what());
    }
}

void FailureTest::programReportsALoadErrorAndExitsWithOne()
{
    TableFolder folder;
    std::filesystem::remove_all(folder.Root() / "txt");
    ModalWatch watch;
    const int status = InFolder(folder.Root(), [] { return tarvel::ui::RunProgram(); });
    QCOMPARE(status, 1);
    QCOMPARE(watch.seen().size(), 1);
    QVERIFY2(watch.seen().front().startsWith(QString::fromUtf8("ТАРВЕЛЬ_1.2\n")), qPrintable(watch.seen().front()));
    QVERIFY2(watch.seen().front().contains("txt/plotnost.txt"), qPrintable(watch.seen().front()));
    QVERIFY(!AnyWindowOpen());
}

void FailureTest::programExitsWithZeroWhenTheWindowCloses()
{
    TableFolder folder;
    folder.WriteAll(tarvel::test::SimpleTables());
    bool shown = false;
    QTimer::singleShot(50, [&shown] {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (qobject_cast<tarvel::ui::FormTarvel *>(widget) && widget->isVisible()) {
                shown = true;
                widget->close();
            }
        }
    });
    QTimer::singleShot(5000, [] { QCoreApplication::exit(99); }); // a safety net, not an expectation
    ModalWatch watch;
    const int status = InFolder(folder.Root(), [] { return tarvel::ui::RunProgram(); });
    QVERIFY(shown);
    QCOMPARE(status, 0);
    QVERIFY(watch.seen().isEmpty());
}

void FailureTest::arithmeticFaultInAHandlerIsReportedOnceAndEndsTheProgram()
{
    tarvel::ReferenceTables tables = tarvel::test::SimpleTables();
    tables.vessah[tarvel::StandardIndex] = 0; // the water to add divides by it
    WindowInFolder harness(tables);
    QVERIFY(harness.showActive());
    ModalWatch watch;
    QLineEdit *reading = harness.box("Text1");
    QTimer::singleShot(0, [reading] {
        QTest::keyClicks(reading, "5");
        QTest::keyClicks(reading, "0"); // the window takes no more input after the report
    });
    QTimer::singleShot(5000, [] { QCoreApplication::exit(99); });
    const int status = QApplication::exec();
    QCOMPARE(status, 1);
    QCOMPARE(watch.seen().size(), 1);
    QVERIFY2(watch.seen().front().contains(QString::fromUtf8("ДОБАВКА ВОДЫ")), qPrintable(watch.seen().front()));
}
