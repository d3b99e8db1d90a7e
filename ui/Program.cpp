/*
 * Takes the program from a finished QApplication to its exit status. RunProgram sets the names and
 * icon, then builds the window, whose constructor also loads the tables and fits the layout.
 * Failures of either kind are reported without a parent window and end in EXIT_FAILURE; a missing
 * tables folder also gets the hint from TablesFolderHint, with a command to paste into a shell.
 */
#include "ui/Program.h"

#include "core/form/ControlTable.h"
#include "core/tables/ReferenceTables.h"
#include "ui/ErrorReport.h"
#include "ui/FormTarvel.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

#include <cstdlib>
#include <exception>
#include <memory>

namespace tarvel::ui {
namespace {

QString ShellQuoted(const QString &word)
{
    // An empty word does not match, so it comes out as a pair of quotes and remains an argument.
    static const QRegularExpression plain("^[A-Za-z0-9_./+-]+$");
    if (plain.match(word).hasMatch())
        return word;
    QString quoted = word;
    // A quote cannot be escaped inside single quotes, so the string is closed, an escaped quote
    // added and the string reopened: it's becomes 'it'\''s'.
    quoted.replace('\'', "'\\''");
    return '\'' + quoted + '\'';
}

} // namespace

QString TablesFolderHint(const QString &programPath)
{
    const QFileInfo program(programPath);
    const QDir installedTables(program.absolutePath() + "/../share/tarvel/txt");
    if (!installedTables.exists())
        return {};
    // For /usr/bin/tarvel this gives /usr/share/tarvel, the parent of txt.
    const QString dataFolder = QDir::cleanPath(installedTables.absoluteFilePath(".."));
    // The plain name where the shell finds this very program, the whole path otherwise.
    const QString onPath = QStandardPaths::findExecutable(program.fileName());
    // Canonical paths see through symbolic links; another program of the same name found first on
    // the PATH gives the whole path.
    const QString command = !onPath.isEmpty() && QFileInfo(onPath).canonicalFilePath() == program.canonicalFilePath()
                                ? program.fileName()
                                : program.absoluteFilePath();
    // One arg call with all three values, so a percent sign in a path is not taken for a
    // placeholder.
    return QString::fromUtf8("Установленные таблицы лежат в «%1/txt». Запустите программу из этой папки:\n\n"
                             "cd %2 && %3\n\n"
                             "Пункт программы в меню приложений запускает её там сам.")
        .arg(dataFolder, ShellQuoted(dataFolder), ShellQuoted(command));
}

void SetUpApplication()
{
    QApplication::setApplicationName("tarvel");
    QApplication::setApplicationDisplayName(QString::fromUtf8(WindowCaption));
    QGuiApplication::setDesktopFileName(TARVEL_APP_ID);
    QApplication::setWindowIcon(ProgramIcon());
}

int RunProgram()
{
    SetUpApplication();
    std::unique_ptr<FormTarvel> window;
    try {
        window = std::make_unique<FormTarvel>();
    } catch (const TablesFolderMissing &error) {
        QString message = QString::fromUtf8(error.what());
        if (const QString hint = TablesFolderHint(QCoreApplication::applicationFilePath()); !hint.isEmpty())
            message += "\n\n" + hint;
        ReportRunTimeError(message, nullptr);
        return EXIT_FAILURE;
    } catch (const std::exception &error) {
        ReportRunTimeError(QString::fromUtf8(error.what()), nullptr);
        return EXIT_FAILURE;
    }
    // Already decided by FitTo in the constructor, so it can be asked before show().
    if (const QString tooSmall = window->tooSmallAScreen(); !tooSmall.isEmpty()) {
        ReportRunTimeError(tooSmall, nullptr);
        return EXIT_FAILURE;
    }
    window->show();
    return QApplication::exec();
}

} // namespace tarvel::ui
