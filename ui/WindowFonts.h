#pragma once

#include "core/form/ControlTable.h"
#include "core/form/WindowFit.h"

#include <QFont>

namespace tarvel::ui {

// The face the layout was drawn for, then one that exists on Linux desktops, shows Cyrillic and is
// narrow enough that every caption and a figure such as 26542,95 fit their boxes.
inline constexpr const char *PreferredFace = "MS Sans Serif";
inline constexpr const char *FallbackFace = "PT Sans Narrow";

// Sizes are set in pixels at 96 per inch, the same basis as the twips of the layout, so the text keeps
// fitting its boxes whatever font resolution the desktop reports; Qt scales both on high-DPI screens. A
// window laid out smaller than its screen (WindowFit.h) has its fonts smaller in the same proportion.
QFont FontFor(FontRole role, int layoutDpi = LayoutDpi, int screenDpi = LayoutDpi);

} // namespace tarvel::ui
