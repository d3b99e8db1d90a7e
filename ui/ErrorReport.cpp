#include "ui/ErrorReport.h"

#include "ui/FormTarvel.h" // WindowCaption

#include <QApplication>
#include <QMessageBox>

#include <cstdio>
#include <cstdlib>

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

} // namespace tarvel::ui
