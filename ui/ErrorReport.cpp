#include "ui/ErrorReport.h"

#include "core/form/ControlTable.h"
#include "core/numbers/RunTimeError.h"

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
                    QString::fromStdString(RunTimeErrorReport(message.toStdString())), QMessageBox::Ok, window);
    box.setObjectName("RunTimeErrorBox");
    box.exec();
    QCoreApplication::exit(EXIT_FAILURE);
}

} // namespace tarvel::ui
