#pragma once

#include <windows.h>

namespace tarvel::win {

// The program: the window, its message loop, the exit status (non-zero after a run-time error).
int RunProgram(HINSTANCE instance, int showCommand);

} // namespace tarvel::win
