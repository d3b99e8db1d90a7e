#pragma once

#include <windows.h>

#include <string_view>

namespace tarvel::win {

// The report with which a run-time error ends the program, in a message box over `owner` (or none).
void ReportRunTimeError(std::string_view message, HWND owner);

} // namespace tarvel::win
