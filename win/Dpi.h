#pragma once

// The window's resolution on every Windows from 7 on. The per-monitor calls came with Windows 10 1607:
// they are looked up at run time, and where they are missing the system resolution stands in, which is
// what Windows 7 and 8.1 scale a system-aware program by.

#include <windows.h>

namespace tarvel::win {

struct DpiCalls {
    UINT(WINAPI *dpiForWindow)(HWND) = nullptr;
    BOOL(WINAPI *adjustWindowRectExForDpi)(RECT *, DWORD, BOOL, DWORD, UINT) = nullptr;
};

// The calls this Windows has (none before 10 1607), looked up once.
const DpiCalls &SystemDpiCalls();

// Before any window: system-aware where the per-monitor calls are missing (the manifest asks for
// per-monitor awareness, which only Windows 10 knows).
void BecomeDpiAware(const DpiCalls &calls = SystemDpiCalls());

UINT WindowDpi(HWND window, const DpiCalls &calls = SystemDpiCalls());

// The outer size of a window of `window`'s styles around a client area of `client`, its frame at `dpi`.
SIZE WindowSizeFor(HWND window, SIZE client, UINT dpi, const DpiCalls &calls = SystemDpiCalls());

} // namespace tarvel::win
