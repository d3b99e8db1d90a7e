#include "win/WindowControls.h"

#include "win/Utf.h"
#include "win/WindowText.h"

#include <utility>

namespace tarvel::win {
namespace {

void Show(HWND label, bool shown)
{
    if ((IsWindowVisible(label) != FALSE) != shown)
        ShowWindow(label, shown ? SW_SHOWNA : SW_HIDE);
}

} // namespace

WindowControls::WindowControls(const std::array<HWND, FieldCount> &boxes, HWND label1, HWND label3,
                               std::function<void(std::string_view)> report)
    : boxes_(boxes), label1_(label1), label3_(label3), report_(std::move(report))
{
}

std::string WindowControls::Text(Field field) const { return Utf8(WindowText(Box(field))); }

void WindowControls::SetText(Field field, std::string_view text)
{
    const std::wstring wide = Wide(text);
    if (WindowText(Box(field)) != wide)
        SetWindowTextW(Box(field), wide.c_str()); // leaves the caret at the start: the leading digits show
}

void WindowControls::ShowLabel1(bool shown) { Show(label1_, shown); }
void WindowControls::ShowLabel3(bool shown) { Show(label3_, shown); }

void WindowControls::FocusField(Field field) { SetFocus(Box(field)); }

void WindowControls::SelectText(Field field, int start, int length)
{
    // The edit control ends a selection past the text at its end, as the rules want.
    SendMessageW(Box(field), EM_SETSEL, static_cast<WPARAM>(start), static_cast<LPARAM>(start + length));
}

} // namespace tarvel::win
