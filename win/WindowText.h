#pragma once

#include <windows.h>

#include <string>

namespace tarvel::win {

// The text of a window of this process: a control's, a caption's.
std::wstring WindowText(HWND window);

} // namespace tarvel::win
