// The baseline of the start-up and the keystroke: the windows tarvel.exe makes (every control of the table
// at its place with its font and ID, a caption static for each frame, a tooltip control) with none of its
// work: no tables, no rule, no arithmetic, no owner-drawing. An edit of Text2 is written, as it is, into
// the seven boxes that tarvel.exe recomputes from the volume, so that both programs repaint the same boxes
// for a key.

#include "core/form/ControlTable.h"
#include "win/ControlIds.h"
#include "win/Dpi.h"
#include "win/WindowFonts.h"

#include <windows.h>

#include <commctrl.h>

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
    const auto Make = [&](DWORD exStyle, const wchar_t *windowClass, DWORD style, const Control &control, int id) {
        POINT origin{0, 0};
        if (control.container)
            origin = {FindControl(control.container)->left, FindControl(control.container)->top};
        const auto Scaled = [dpi](int twips) { return MulDiv(twips, static_cast<int>(dpi), 1440); };
        HWND child = CreateWindowExW(exStyle, windowClass, L"", WS_CHILD | style, Scaled(origin.x + control.left),
                                     Scaled(origin.y + control.top), Scaled(control.width), Scaled(control.height),
                                     window, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, nullptr);
        SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(fonts.For(control.font)), FALSE);
        return child;
    };
    for (const Control &control : ControlTable()) {
        const int id = *win::ControlId(control.name);
        switch (control.kind) {
        case ControlKind::TextBox: {
            HWND box = Make(WS_EX_CLIENTEDGE, L"EDIT", WS_VISIBLE | ES_AUTOHSCROLL | ES_CENTER, control, id);
            if (std::string_view(control.name) == "Text2")
                text2 = box;
            break;
        }
        case ControlKind::Frame:
            Make(0, L"BUTTON", WS_VISIBLE | BS_GROUPBOX, control, id);
            Make(0, L"STATIC", WS_VISIBLE, control, win::CaptionIdBase + id % 100);
            break;
        case ControlKind::Label: Make(0, L"STATIC", control.hiddenAtStart ? 0 : WS_VISIBLE, control, id); break;
        case ControlKind::Button: Make(0, L"BUTTON", BS_DEFPUSHBUTTON, control, id); break;
        }
    }
    CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP, CW_USEDEFAULT, CW_USEDEFAULT,
                    CW_USEDEFAULT, CW_USEDEFAULT, window, nullptr, instance, nullptr);
    ShowWindow(window, showCommand);
    SetFocus(text2);
    MSG message{};
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}
