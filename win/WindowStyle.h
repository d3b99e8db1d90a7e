#pragma once

// What the Win32 window derives from the control table: alignment flags and colours.

#include "core/form/ControlTable.h"

#include <windows.h>

namespace tarvel::win {

inline constexpr int CaptionInsetTwips = 120;  // a frame's caption starts this far right of its corner
inline constexpr int CaptionPaddingTwips = 30; // blank before and after the caption, over the border line

inline DWORD EditAlignment(HorizontalAlignment alignment)
{
    switch (alignment) {
    case HorizontalAlignment::Left: return ES_LEFT;
    case HorizontalAlignment::Centre: return ES_CENTER;
    case HorizontalAlignment::Right: return ES_RIGHT;
    }
    return ES_LEFT;
}

inline UINT DrawAlignment(HorizontalAlignment alignment)
{
    switch (alignment) {
    case HorizontalAlignment::Left: return DT_LEFT;
    case HorizontalAlignment::Centre: return DT_CENTER;
    case HorizontalAlignment::Right: return DT_RIGHT;
    }
    return DT_LEFT;
}

inline COLORREF TextColourOf(TextColour colour)
{
    if (colour == TextColour::Standard)
        return GetSysColor(COLOR_BTNTEXT);
    const Rgb rgb = ColourOf(colour);
    return RGB(rgb.red, rgb.green, rgb.blue);
}

} // namespace tarvel::win
