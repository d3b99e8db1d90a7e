// The window's own drawing: the labels and the frames' captions (owner-drawn statics) and the frames'
// borders, which the common controls would draw without colour.
#include "win/FormTarvel.h"

#include "win/WindowStyle.h"
#include "win/WindowText.h"

#include <commctrl.h>

#include <algorithm>
#include <string>
#include <string_view>

namespace tarvel::win {
namespace {

// How far the ink of `text` reaches below its baseline, in pixels of the selected font.
int InkBelowBaseline(HDC dc, std::wstring_view text)
{
    const MAT2 identity = {{0, 1}, {0, 0}, {0, 0}, {0, 1}};
    int below = 0;
    for (const wchar_t c : text) {
        GLYPHMETRICS metrics{};
        if (GetGlyphOutlineW(dc, c, GGO_METRICS, &metrics, 0, nullptr, &identity) != GDI_ERROR)
            below =
                std::max(below, static_cast<int>(metrics.gmBlackBoxY) - static_cast<int>(metrics.gmptGlyphOrigin.y));
    }
    return below;
}

} // namespace

bool FormTarvel::DrawItem(const DRAWITEMSTRUCT &item) const
{
    const Placed *placed = Find(item.hwndItem);
    if (!placed || item.CtlType != ODT_STATIC)
        return false;
    const Control &control = *placed->control;
    const HDC dc = item.hDC;
    RECT area = item.rcItem;
    FillRect(dc, &area, GetSysColorBrush(COLOR_BTNFACE));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, TextColourOf(control.colour));
    const HGDIOBJ previous = SelectObject(dc, fonts_.For(placed->caption ? FontRole::Window : control.font));
    const std::wstring text = WindowText(item.hwndItem);
    if (placed->caption) {
        area.left += Scaled(CaptionPaddingTwips);
        DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &area, DT_SINGLELINE | DT_LEFT | DT_NOPREFIX);
    } else {
        SIZE extent{};
        GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &extent);
        const int width = area.right - area.left;
        if (extent.cx <= width) {
            // One line: at the top, raised where the label is too low for the font's descent, so that
            // the comma of Label6's "1," is drawn whole.
            TEXTMETRICW metrics{};
            GetTextMetricsW(dc, &metrics);
            const int baseline = std::min<int>(metrics.tmAscent, (area.bottom - area.top) - InkBelowBaseline(dc, text));
            int x = area.left;
            if (control.alignment.horizontal == HorizontalAlignment::Centre)
                x += (width - extent.cx) / 2;
            else if (control.alignment.horizontal == HorizontalAlignment::Right)
                x += width - extent.cx;
            SetTextAlign(dc, TA_BASELINE | TA_LEFT);
            TextOutW(dc, x, area.top + baseline, text.c_str(), static_cast<int>(text.size()));
        } else {
            DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &area,
                      DT_WORDBREAK | DT_NOPREFIX | DrawAlignment(control.alignment.horizontal));
        }
    }
    SelectObject(dc, previous);
    return true;
}

LRESULT CALLBACK FormTarvel::FrameProc(HWND frame, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR self)
{
    switch (message) {
    case WM_PAINT: reinterpret_cast<const FormTarvel *>(self)->PaintFrame(frame); return 0;
    case WM_ERASEBKGND: return TRUE;
    case WM_NCDESTROY: RemoveWindowSubclass(frame, &FormTarvel::FrameProc, 0); break;
    default: break;
    }
    return DefSubclassProc(frame, message, wParam, lParam);
}

void FormTarvel::PaintFrame(HWND frame) const
{
    // The border only: the caption is its own static above it, drawn in the frame's colour.
    PAINTSTRUCT paint{};
    const HDC dc = BeginPaint(frame, &paint);
    RECT area{};
    GetClientRect(frame, &area);
    FillRect(dc, &area, GetSysColorBrush(COLOR_BTNFACE));
    const HGDIOBJ previous = SelectObject(dc, fonts_.For(FontRole::Window));
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, previous);
    area.top += metrics.tmHeight / 2;
    DrawEdge(dc, &area, EDGE_ETCHED, BF_RECT);
    EndPaint(frame, &paint);
}

} // namespace tarvel::win
