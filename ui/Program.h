#pragma once

namespace tarvel::ui {

// Everything main does once it has made the QApplication: the window, its load, the event loop.
// A load error is reported before any window is shown, and gives status 1; closing the window gives 0.
int RunProgram();

} // namespace tarvel::ui
