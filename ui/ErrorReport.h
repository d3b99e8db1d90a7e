#pragma once

#include <QString>

class QWidget;

namespace tarvel::ui {

// Ends the program on a run-time error: the message goes to standard error and into a modal critical
// message box titled with the window caption; then the event loop, if running, ends with status 1.
void ReportRunTimeError(const QString &message, QWidget *window);

} // namespace tarvel::ui
