#include "ui/ErrorReport.h"

#include "ui/FormTarvel.h"

#include <QApplication>
#include <QIcon>
#include <QMessageBox>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>

namespace tarvel::ui {

void ReportRunTimeError(const QString &message, QWidget *window)
{
    const QByteArray text = ("tarvel: " + message + '\n').toUtf8();
    std::fwrite(text.constData(), 1, static_cast<std::size_t>(text.size()), stderr);
    std::fflush(stderr);

    QMessageBox box(QMessageBox::Critical, QString::fromUtf8(WindowCaption),
                    QString::fromUtf8("Ошибка выполнения программы:\n\n") + message +
                        QString::fromUtf8("\n\nПрограмма будет закрыта."),
                    QMessageBox::Ok, window);
    box.setObjectName("RunTimeErrorBox");
    box.exec();
    QCoreApplication::exit(EXIT_FAILURE);
}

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
