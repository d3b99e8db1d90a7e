#include "win/Dpi.h"

namespace tarvel::win {
namespace {

template <typename Function> Function Lookup(HMODULE module, const char *name)
{
    // Through void (*)(), which converts to any function type without a warning.
    return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
}

} // namespace

const DpiCalls &SystemDpiCalls()
{
    static const DpiCalls calls = [] {
        DpiCalls found;
        if (const HMODULE user32 = GetModuleHandleW(L"user32.dll")) {
            found.dpiForWindow = Lookup<decltype(found.dpiForWindow)>(user32, "GetDpiForWindow");
            found.adjustWindowRectExForDpi =
                Lookup<decltype(found.adjustWindowRectExForDpi)>(user32, "AdjustWindowRectExForDpi");
        }
        return found;
    }();
    return calls;
}

void BecomeDpiAware(const DpiCalls &calls)
{
    if (!calls.dpiForWindow)
        SetProcessDPIAware();
}

UINT WindowDpi(HWND window, const DpiCalls &calls)
{
    if (calls.dpiForWindow)
        return calls.dpiForWindow(window);
    const HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return dpi > 0 ? static_cast<UINT>(dpi) : USER_DEFAULT_SCREEN_DPI;
}

SIZE WindowSizeFor(HWND window, SIZE client, UINT dpi, const DpiCalls &calls)
{
    RECT frame = {0, 0, client.cx, client.cy};
    const auto style = static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE));
    const auto exStyle = static_cast<DWORD>(GetWindowLongPtrW(window, GWL_EXSTYLE));
    if (calls.adjustWindowRectExForDpi)
        calls.adjustWindowRectExForDpi(&frame, style, FALSE, exStyle, dpi);
    else
        AdjustWindowRectEx(&frame, style, FALSE, exStyle); // the frame at the system resolution, the only one
    return {frame.right - frame.left, frame.bottom - frame.top};
}

} // namespace tarvel::win
