#pragma once

#include <QString>

class QWidget;

namespace tarvel::ui {

// Ends the program on a run-time error: the message goes to standard error and into a modal critical
// message box titled with the window caption; then the event loop, if running, ends with status 1.
void ReportRunTimeError(const QString &message, QWidget *window);

// Everything main does once it has made the QApplication: the window, its load, the event loop.
// A load error is reported before any window is shown, and gives status 1; closing the window gives 0.
int RunProgram();

} // namespace tarvel::ui
