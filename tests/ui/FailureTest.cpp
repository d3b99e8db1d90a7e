// Run-time errors: a table that cannot be loaded, and an arithmetic fault while the window runs.

#include "FailureTest.h"

#include "WindowHarness.h"
#include "core/numbers/RunTimeError.h"
#include "ui/Program.h"

#include <QApplication>
#include <QDir>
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
    // Taken before the change of directory; the old path has to be known before the next line
    // replaces it.
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(folder);
    // The destructor puts the old directory back on a return and on a throw alike. Without it the
    // load error that windowLetsTheLoadErrorOut expects would leave later tests running in this
    // folder.
    struct Restore {
        std::filesystem::path path;
        ~Restore() { std::filesystem::current_path(path); }
    } restore{previous};
    // The result is built in the caller's place before `restore` goes, so `body` runs wholly
    // inside `folder`. It also lets a lambda return a FormTarvel, which as a widget can't be
    // copied.
    return body();
}

bool AnyWindowOpen()
{
    // The cast picks out the program's own windows, so other top-level widgets don't count as one
    // left open.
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
    // The second table is one line shorter than the first, so the first one loads and the error
    // has to name the second.
    folder.Write("plotnost.txt", tarvel::test::CountingLines(841));
    folder.Write("vessah.txt", tarvel::test::CountingLines(840));
    try {
        // The window reads its tables while it is being constructed, so the throw comes out of
        // this call and QFAIL is reached only if nothing was thrown.
        InFolder(folder.Root(), [] { return tarvel::ui::FormTarvel(); });
        QFAIL("the window opened without its tables");
    } catch (const tarvel::RunTimeError &error) {
        QVERIFY2(QString::fromUtf8(error.what()).contains("txt/vessah.txt"), error.what());
    }
}

void FailureTest::programReportsALoadErrorAndExitsWithOne()
{
    TableFolder folder;
    // With the whole txt folder gone there is no table to read.
    std::filesystem::remove_all(folder.Root() / "txt");
    ModalWatch watch;
    // The watch above is already in place here, because the report comes and goes inside this
    // call. A second report, or none, fails the count below.
    const int status = InFolder(folder.Root(), [] { return tarvel::ui::RunProgram(); });
    QCOMPARE(status, 1);
    QCOMPARE(watch.seen().size(), 1);
    QVERIFY2(watch.seen().front().startsWith(QString::fromUtf8("ТАРВЕЛЬ_1.2\n")), qPrintable(watch.seen().front()));
    // The report has to name the folder the program looked in, as an absolute path between «», so
    // the path goes through QDir to take the form Qt prints.
    const QString folderShown =
        QString::fromUtf8("«%1»").arg(QDir(QString::fromStdString(folder.Root().string())).absolutePath());
    QVERIFY2(watch.seen().front().contains(folderShown), qPrintable(watch.seen().front()));
    QVERIFY(!AnyWindowOpen());
}

void FailureTest::tablesFolderHint_data()
{
    QTest::addColumn<bool>("installedTables");
    QTest::addColumn<QString>("prefixName");
    QTest::newRow("installed") << true << "usr";
    // The blank in the name makes the test expect quoted paths in the command.
    QTest::newRow("installed under a folder with a blank") << true << "my apps";
    QTest::newRow("no installed tables") << false << "usr";
}

void FailureTest::tablesFolderHint()
{
    QFETCH(bool, installedTables);
    QFETCH(QString, prefixName);
    TableFolder root;
    // Builds a small install tree. For "usr" the program path is <root>/usr/bin/tarvel and the
    // tables lie in <root>/usr/share/tarvel/txt. Only the folders are made; the program file
    // itself isn't there.
    const QString prefix = QString::fromStdString(root.Root().string()) + '/' + prefixName;
    QVERIFY(QDir().mkpath(prefix + "/bin"));
    if (installedTables)
        QVERIFY(QDir().mkpath(prefix + "/share/tarvel/txt"));
    const QString hint = tarvel::ui::TablesFolderHint(prefix + "/bin/tarvel");
    // With no tables beside the program there is nothing to point to, and the hint must be empty
    // rather than name a missing folder.
    if (!installedTables) {
        QCOMPARE(hint, QString());
        return;
    }
    // Each path is quoted on its own and only if it holds a blank, so "usr" expects a bare `cd`
    // command and "my apps" expects both paths in single quotes.
    const auto quoted = [](const QString &path) { return path.contains(' ') ? '\'' + path + '\'' : path; };
    QVERIFY2(hint.contains(QString::fromUtf8("«%1/share/tarvel/txt»").arg(prefix)), qPrintable(hint));
    QVERIFY2(hint.contains("cd " + quoted(prefix + "/share/tarvel") + " && " + quoted(prefix + "/bin/tarvel")),
             qPrintable(hint));
    QVERIFY2(hint.contains(QString::fromUtf8("меню")), qPrintable(hint));
}

void FailureTest::programExitsWithZeroWhenTheWindowCloses()
{
    TableFolder folder;
    folder.WriteAll(tarvel::test::SimpleTables());
    bool shown = false;
    // Set before RunProgram, because that call blocks; the timer fires once the program's event
    // loop runs. Closing the visible window is what should end the loop, and `shown` proves that
    // status 0 came after a window was really up.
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
    // A zero timer types the keys from inside the event loop started below, so the fault arises in
    // a handler that the loop called, as it would for a user.
    QTimer::singleShot(0, [reading] {
        QTest::keyClicks(reading, "5");
        QTest::keyClicks(reading, "0"); // the window takes no more input after the report
    });
    // Ends a loop that the fault failed to stop. 99 differs from the expected 1, so the test fails
    // instead of hanging.
    QTimer::singleShot(5000, [] { QCoreApplication::exit(99); });
    const int status = QApplication::exec();
    QCOMPARE(status, 1);
    // Exactly one report, although two keys were typed: the second must not set off another.
    QCOMPARE(watch.seen().size(), 1);
    QVERIFY2(watch.seen().front().contains(QString::fromUtf8("ДОБАВКА ВОДЫ")), qPrintable(watch.seen().front()));
}
