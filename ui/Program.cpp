#include "ui/Program.h"

#include "ui/ErrorReport.h"
#include "ui/FormTarvel.h"

#include <QApplication>

#include <cstdlib>
#include <exception>
#include <memory>

namespace tarvel::ui {

int RunProgram()
{
    QApplication::setApplicationName("tarvel");
    QApplication::setApplicationDisplayName(QString::fromUtf8(WindowCaption));
    QApplication::setWindowIcon(ProgramIcon());
    std::unique_ptr<FormTarvel> window;
    try {
        window = std::make_unique<FormTarvel>();
    } catch (const std::exception &error) {
        ReportRunTimeError(QString::fromUtf8(error.what()), nullptr);
        return EXIT_FAILURE;
    }
    window->show();
    return QApplication::exec();
}

} // namespace tarvel::ui
