// The start-up baseline: a Win32 window that shows one static text, and nothing else.

#include <windows.h>

namespace {

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand)
{
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = instance;
    windowClass.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    windowClass.lpszClassName = L"StaticText";
    RegisterClassW(&windowClass);
    HWND window = CreateWindowExW(0, L"StaticText", L"StaticText", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT,
                                  482, 563, nullptr, nullptr, instance, nullptr);
    CreateWindowExW(0, L"STATIC", L"ТАРВЕЛЬ_1.2", WS_CHILD | WS_VISIBLE, 10, 10, 200, 20, window, nullptr, instance,
                    nullptr);
    ShowWindow(window, showCommand);
    MSG message{};
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}
