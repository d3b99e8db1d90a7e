#pragma once

#include <QString>

namespace tarvel::ui {

// Started from a folder without txt/: what to tell the user when an installed copy of the tables lies
// beside the program (../share/tarvel/txt from its bin/): the folder, and the command that starts it
// there. Empty when there is none.
QString TablesFolderHint(const QString &programPath);

// The application's names and icon, before its window is made: the caption; the desktop entry's name,
// which a Wayland compositor takes for the app id and docks match against the entry; the icon.
void SetUpApplication();

// Everything main does once it has made the QApplication: the window, its load, the event loop.
// A load error, or a screen too small for even the smallest layout of the window, is reported before any
// window is shown, and gives status 1; closing the window gives 0.
int RunProgram();

} // namespace tarvel::ui
