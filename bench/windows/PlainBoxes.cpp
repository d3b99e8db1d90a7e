// The keystroke baseline: the window's fourteen text boxes, at their places with their fonts and IDs, and
// no rule and no arithmetic behind them. An edit of Text2 is written, as it is, into the seven boxes that
// tarvel.exe recomputes from the volume, so that both programs repaint the same boxes for a key.

#include "core/form/ControlTable.h"
#include "win/ControlIds.h"
#include "win/Dpi.h"
#include "win/WindowFonts.h"

#include <windows.h>

namespace {

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COMMAND && HIWORD(wParam) == EN_CHANGE && LOWORD(wParam) == *tarvel::win::ControlId("Text2")) {
        wchar_t text[16]{};
        GetWindowTextW(reinterpret_cast<HWND>(lParam), text, 16);
        for (const char *name : {"Text7", "Text13", "Text14", "Text15", "Text12", "Text16", "Text11"})
            SetWindowTextW(GetDlgItem(window, *tarvel::win::ControlId(name)), text);
        return 0;
    }
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand)
{
    using namespace tarvel;
    win::LoadEmbeddedFaces(instance);
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = instance;
    windowClass.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    windowClass.lpszClassName = L"PlainBoxes";
    RegisterClassW(&windowClass);
    HWND window = CreateWindowExW(0, L"PlainBoxes", L"PlainBoxes", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, CW_USEDEFAULT,
                                  CW_USEDEFAULT, 500, 620, nullptr, nullptr, instance, nullptr);
    const UINT dpi = win::WindowDpi(window);
    const win::WindowFonts fonts(dpi);
    HWND text2 = nullptr;
    for (const Control &control : ControlTable()) {
        if (control.kind != ControlKind::TextBox)
            continue;
        int left = control.left;
        int top = control.top;
        if (control.container) {
            left += FindControl(control.container)->left;
            top += FindControl(control.container)->top;
        }
        HWND box = CreateWindowExW(
            WS_EX_CLIENTEDGE, L"EDIT", L"", WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL | ES_CENTER,
            MulDiv(left, static_cast<int>(dpi), 1440), MulDiv(top, static_cast<int>(dpi), 1440),
            MulDiv(control.width, static_cast<int>(dpi), 1440), MulDiv(control.height, static_cast<int>(dpi), 1440),
            window, reinterpret_cast<HMENU>(static_cast<INT_PTR>(*win::ControlId(control.name))), instance, nullptr);
        SendMessageW(box, WM_SETFONT, reinterpret_cast<WPARAM>(fonts.For(FontRole::Large)), FALSE);
        if (std::string_view(control.name) == "Text2")
            text2 = box;
    }
    ShowWindow(window, showCommand);
    SetFocus(text2);
    MSG message{};
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}
