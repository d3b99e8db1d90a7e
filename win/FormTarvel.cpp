#include "win/FormTarvel.h"

#include "core/form/InputRules.h"
#include "core/form/TabOrder.h"
#include "win/ControlIds.h"
#include "win/Dpi.h"
#include "win/ErrorReport.h"
#include "win/Utf.h"
#include "win/Win32TableFiles.h"
#include "win/WindowStyle.h"
#include "win/WindowText.h"

#include <commctrl.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>

namespace tarvel::win {
namespace {

std::wstring DecimalSeparator()
{
    std::array<wchar_t, 8> separator{};
    if (GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, separator.data(),
                        static_cast<int>(separator.size())) <= 1)
        return L".";
    return separator.data();
}

} // namespace

FormTarvel::FormTarvel(HINSTANCE instance) : instance_(instance) {}

FormTarvel::~FormTarvel()
{
    if (window_)
        DestroyWindow(window_);
}

std::unique_ptr<FormTarvel> FormTarvel::Create(HINSTANCE instance)
{
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = &FormTarvel::WindowProc;
    windowClass.cbWndExtra = DLGWINDOWEXTRA; // the dialog manager keeps its state there: focus, default button
    windowClass.hInstance = instance;
    windowClass.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(1));
    windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512)); // IDC_ARROW
    windowClass.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    windowClass.lpszClassName = WindowClassName;
    RegisterClassExW(&windowClass);

    std::unique_ptr<FormTarvel> form(new FormTarvel(instance));
    CreateWindowExW(WS_EX_CONTROLPARENT, WindowClassName, Wide(WindowCaption).c_str(),
                    WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                    nullptr, nullptr, instance, form.get());
    if (!form->window_)
        throw RunTimeError("Не удалось создать окно программы.");
    form->screenDpi_ = WindowDpi(form->window_);
    form->dpi_ = form->FittingDpi(form->screenDpi_, MonitorFromWindow(form->window_, MONITOR_DEFAULTTOPRIMARY));
    form->fonts_ = WindowFonts(form->dpi_);
    form->BuildControls();
    form->controls_.emplace(form->boxes_, GetDlgItem(form->window_, *ControlId("Label1")),
                            GetDlgItem(form->window_, *ControlId("Label3")),
                            [form = form.get()](std::string_view message) { form->ReportAndEnd(message); });
    form->handlers_.emplace(*form->controls_, Utf8(DecimalSeparator()));
    form->handlers_->Load(Win32TableFiles());
    return form;
}

void FormTarvel::BuildControls()
{
    // Windows stacks siblings only: a frame's children go just above the frame, in their own order, and
    // each frame's caption just above the text box it names, which is where Windows looks for an edit's
    // accessible name (the static text before it).
    struct Entry {
        const Control *control;
        RECT twips;
        bool caption;
    };
    std::vector<Entry> order;
    const auto At = [&order](std::string_view name) {
        return std::find_if(order.begin(), order.end(),
                            [name](const Entry &entry) { return !entry.caption && name == entry.control->name; });
    };
    for (const Control &control : ControlTable()) {
        POINT origin{0, 0};
        auto where = order.end();
        if (control.container) {
            where = At(control.container);
            origin = {where->twips.left, where->twips.top};
        }
        const RECT twips = {origin.x + control.left, origin.y + control.top, origin.x + control.left + control.width,
                            origin.y + control.top + control.height};
        order.insert(where, {&control, twips, false});
    }
    for (const Control &frame : ControlTable()) {
        if (frame.kind != ControlKind::Frame)
            continue;
        const auto box = std::find_if(order.begin(), order.end(), [&frame](const Entry &entry) {
            return entry.control->frame && std::string_view(entry.control->frame) == frame.name;
        });
        const RECT twips = At(frame.name)->twips;
        order.insert(box != order.end() ? box : At(frame.name), {&frame, twips, true});
    }

    HDC dc = GetDC(window_);
    const HGDIOBJ previousFont = SelectObject(dc, fonts_.For(FontRole::Window));
    for (const Entry &entry : order) {
        const Control &control = *entry.control;
        const RECT place = PixelRect(dc, entry.twips, entry.caption ? Wide(control.caption) : std::wstring());
        const std::wstring caption = Wide(control.caption);
        const int id = *ControlId(control.name);
        const DWORD child = WS_CHILD | WS_CLIPSIBLINGS;
        HWND window = nullptr;
        const auto Make = [&](DWORD exStyle, const wchar_t *windowClass, const wchar_t *text, DWORD style, int withId) {
            return CreateWindowExW(exStyle, windowClass, text, child | style, place.left, place.top,
                                   place.right - place.left, place.bottom - place.top, window_,
                                   reinterpret_cast<HMENU>(static_cast<INT_PTR>(withId)), instance_, nullptr);
        };
        if (entry.caption) {
            window =
                Make(0, L"STATIC", caption.c_str(), WS_VISIBLE | SS_OWNERDRAW | SS_NOPREFIX, CaptionIdBase + id % 100);
        } else {
            switch (control.kind) {
            case ControlKind::TextBox: {
                const Field field = *FieldNamed(control.name);
                // The dialog manager's Tab goes through the tab stops in stacking order, which is the table's
                // tab order for the inputs (TabOrderTest); results take the focus from a click only.
                const DWORD style = WS_VISIBLE | ES_AUTOHSCROLL | EditAlignment(control.alignment.horizontal) |
                                    (control.readOnly ? ES_READONLY : 0) | (IsTabStop(control) ? WS_TABSTOP : 0);
                window = Make(WS_EX_CLIENTEDGE, L"EDIT", L"", style, id);
                if (control.maxLength > 0)
                    SendMessageW(window, EM_SETLIMITTEXT, static_cast<WPARAM>(control.maxLength), 0);
                boxes_[static_cast<std::size_t>(field)] = window;
                break;
            }
            case ControlKind::Frame:
                window = Make(0, L"BUTTON", caption.c_str(), WS_VISIBLE | BS_GROUPBOX, id);
                SetWindowSubclass(window, &FormTarvel::FrameProc, 0, reinterpret_cast<DWORD_PTR>(this));
                break;
            case ControlKind::Label:
                window = Make(0, L"STATIC", caption.c_str(),
                              (control.hiddenAtStart ? 0 : WS_VISIBLE) | SS_OWNERDRAW | SS_NOPREFIX, id);
                break;
            case ControlKind::Button:
                // Never shown: only Enter reaches it, through the dialog manager.
                window =
                    Make(0, L"BUTTON", caption.c_str(), BS_DEFPUSHBUTTON | (IsTabStop(control) ? WS_TABSTOP : 0), id);
                break;
            }
        }
        // Windows links each new child at the bottom of its siblings: the creation order is the stacking order.
        SendMessageW(window, WM_SETFONT,
                     reinterpret_cast<WPARAM>(fonts_.For(entry.caption ? FontRole::Window : control.font)), FALSE);
        placed_.push_back({window, entry.control, entry.twips, entry.caption});
    }
    SelectObject(dc, previousFont);
    ReleaseDC(window_, dc);
    SendMessageW(window_, DM_SETDEFID, Command1Id, 0);

    tooltip_ =
        CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT,
                        CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, window_, nullptr, instance_, nullptr);
    for (const Placed &placed : placed_) {
        if (placed.caption || !placed.control->tooltip)
            continue;
        std::wstring tip = Wide(placed.control->tooltip);
        TTTOOLINFOW tool{};
        tool.cbSize = sizeof tool;
        // The message loop relays the boxes' mouse messages (RelayToTooltip): a subclass of every box would
        // see each of its messages, and costs a keystroke twice its time under Wine.
        tool.uFlags = TTF_IDISHWND;
        tool.hwnd = window_;
        tool.uId = reinterpret_cast<UINT_PTR>(placed.window);
        tool.lpszText = tip.data(); // copied by the tooltip control
        SendMessageW(tooltip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    }
}

RECT FormTarvel::PixelRect(HDC dc, const RECT &twips, const std::wstring &caption) const
{
    RECT place = {Scaled(twips.left), Scaled(twips.top), Scaled(twips.right), Scaled(twips.bottom)};
    if (!caption.empty()) {
        // A frame's caption: on its top border, as wide as its text (the window font selected in `dc`).
        TEXTMETRICW metrics{};
        GetTextMetricsW(dc, &metrics);
        SIZE extent{};
        GetTextExtentPoint32W(dc, caption.c_str(), static_cast<int>(caption.size()), &extent);
        place.left += Scaled(CaptionInsetTwips);
        place.right = place.left + std::min(static_cast<int>(extent.cx) + 2 * Scaled(CaptionPaddingTwips),
                                            Scaled(twips.right - twips.left) - 2 * Scaled(CaptionInsetTwips));
        place.bottom = place.top + metrics.tmHeight;
    }
    return place;
}

void FormTarvel::Layout(UINT dpi)
{
    dpi_ = dpi;
    WindowFonts fonts(dpi);
    HDC dc = GetDC(window_);
    const HGDIOBJ previous = SelectObject(dc, fonts.For(FontRole::Window));
    for (const Placed &placed : placed_) {
        const RECT place = PixelRect(dc, placed.twips, placed.caption ? WindowText(placed.window) : std::wstring());
        SetWindowPos(placed.window, nullptr, place.left, place.top, place.right - place.left, place.bottom - place.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
        const FontRole role = placed.caption ? FontRole::Window : placed.control->font;
        SendMessageW(placed.window, WM_SETFONT, reinterpret_cast<WPARAM>(fonts.For(role)), FALSE);
    }
    SelectObject(dc, previous);
    ReleaseDC(window_, dc);
    fonts_ = std::move(fonts); // the old fonts go once no control uses them
    InvalidateRect(window_, nullptr, TRUE);
}

RECT FormTarvel::WorkArea(HMONITOR monitor)
{
    MONITORINFO info{};
    info.cbSize = sizeof info;
    GetMonitorInfoW(monitor, &info);
    return info.rcWork;
}

UINT FormTarvel::FittingDpi(UINT screenDpi, HMONITOR monitor) const
{
    // Fonts and places together at a lower resolution, where the window at the screen's would not fit; the
    // frame stays the system's, at the screen's.
    const RECT work = WorkArea(monitor);
    UINT dpi = screenDpi;
    for (; dpi > USER_DEFAULT_SCREEN_DPI / 2; --dpi) {
        const SIZE size = WindowSize(dpi, screenDpi);
        if (size.cx <= work.right - work.left && size.cy <= work.bottom - work.top)
            break;
    }
    return dpi;
}

SIZE FormTarvel::WindowSize(UINT layoutDpi, UINT screenDpi) const
{
    const int dpi = static_cast<int>(layoutDpi);
    return WindowSizeFor(window_, {MulDiv(ClientWidthTwips, dpi, 1440), MulDiv(ClientHeightTwips, dpi, 1440)},
                         screenDpi);
}

void FormTarvel::Show(int showCommand)
{
    const RECT work = WorkArea(MonitorFromWindow(window_, MONITOR_DEFAULTTOPRIMARY));
    const SIZE size = WindowSize(dpi_, screenDpi_);
    const int width = size.cx;
    const int height = size.cy;
    // Centred, and its title bar inside the work area even where the window is larger than the screen.
    const int left = std::max(work.left, work.left + (work.right - work.left - width) / 2);
    const int top = std::max(work.top, work.top + (work.bottom - work.top - height) / 2);
    SetWindowPos(window_, nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
    shown_ = true;
    ShowWindow(window_, showCommand);
    UpdateWindow(window_);
    SetFocus(boxes_[static_cast<std::size_t>(FirstFocus())]);
}

void FormTarvel::RelayToTooltip(const MSG &message) const
{
    if (tooltip_ && message.message >= WM_MOUSEFIRST && message.message <= WM_MOUSELAST &&
        GetParent(message.hwnd) == window_)
        SendMessageW(tooltip_, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&message));
}

bool FormTarvel::TypeKeypadPoint(const MSG &message) const
{
    if (message.message != WM_KEYDOWN || message.wParam != VK_DECIMAL)
        return false;
    const auto box = std::find(boxes_.begin(), boxes_.end(), message.hwnd);
    if (box == boxes_.end() || !TakesKeypadPoint(static_cast<Field>(box - boxes_.begin())))
        return false;
    // Instead of TranslateMessage, whose character would be the layout's.
    SendMessageW(message.hwnd, WM_CHAR, L'.', message.lParam);
    return true;
}

LRESULT CALLBACK FormTarvel::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        auto *form = static_cast<FormTarvel *>(reinterpret_cast<CREATESTRUCTW *>(lParam)->lpCreateParams);
        form->window_ = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(form));
    }
    auto *form = reinterpret_cast<FormTarvel *>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        if (form)
            form->window_ = nullptr;
    }
    return form && form->window_ ? form->Handle(message, wParam, lParam) : DefDlgProcW(window, message, wParam, lParam);
}

LRESULT FormTarvel::Handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COMMAND: OnCommand(wParam); return 0;
    case WM_DRAWITEM:
        if (DrawItem(*reinterpret_cast<const DRAWITEMSTRUCT *>(lParam)))
            return TRUE;
        break;
    case WM_CTLCOLORSTATIC: {
        // Read-only boxes keep the window background, as the others.
        const HWND control = reinterpret_cast<HWND>(lParam);
        if (std::find(boxes_.begin(), boxes_.end(), control) == boxes_.end())
            break;
        const HDC dc = reinterpret_cast<HDC>(wParam);
        SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
        SetBkColor(dc, GetSysColor(COLOR_WINDOW));
        return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_WINDOW));
    }
    case WM_DPICHANGED: {
        // On another screen: the size Windows suggests, or less where that screen is too small for it.
        const RECT &suggested = *reinterpret_cast<const RECT *>(lParam);
        const HMONITOR monitor = MonitorFromRect(&suggested, MONITOR_DEFAULTTONEAREST);
        screenDpi_ = HIWORD(wParam);
        Layout(FittingDpi(screenDpi_, monitor));
        const SIZE size = WindowSize(dpi_, screenDpi_);
        const RECT work = WorkArea(monitor);
        const LONG left = std::max(work.left, std::min(suggested.left, work.right - size.cx));
        const LONG top = std::max(work.top, std::min(suggested.top, work.bottom - size.cy));
        SetWindowPos(window_, nullptr, left, top, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
        return 0;
    }
    case WM_CLOSE: DestroyWindow(window_); return 0; // the dialog manager would send IDCANCEL instead
    case WM_DESTROY:
        if (shown_)
            PostQuitMessage(exitCode_);
        return 0;
    default: break;
    }
    return DefDlgProcW(window_, message, wParam, lParam);
}

void FormTarvel::OnCommand(WPARAM wParam)
{
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    if (!handlers_)
        return;
    if (id == Command1Id && code == BN_CLICKED) {
        handlers_->Command1Click();
        return;
    }
    if (code != EN_CHANGE)
        return;
    for (const Field field : AllFields) {
        if (!IsInputField(field) || ControlId(FieldName(field)) != id)
            continue;
        // A change of the text, and only that, runs its handler: the edit control also reports a key it
        // refuses at the length limit (Wine's does), and a selection typed over with the same text.
        std::string text = controls_->Text(field);
        std::string &last = inputTexts_[static_cast<std::size_t>(field)];
        if (text == last)
            return;
        last = std::move(text);
        handlers_->FieldChange(field);
    }
}

void FormTarvel::ReportAndEnd(std::string_view message)
{
    ReportRunTimeError(message, window_);
    exitCode_ = EXIT_FAILURE;
    DestroyWindow(window_);
}

const FormTarvel::Placed *FormTarvel::Find(HWND window) const
{
    const auto found = std::find_if(placed_.begin(), placed_.end(),
                                    [window](const Placed &placed) { return placed.window == window; });
    return found != placed_.end() ? &*found : nullptr;
}

} // namespace tarvel::win
