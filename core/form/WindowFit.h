#pragma once

// A window too large for its screen at the screen's scale is laid out smaller, as a whole: every place
// and every font at a lower resolution than the screen's, the highest at which the window, its frame
// included, lies inside the work area. The same layout in proportion, so every caption and figure stays
// whole. What the frame adds and in which pixels a toolkit measures are the front-end's.

#include <functional>
#include <optional>

namespace tarvel {

struct PixelSize {
    int width;
    int height;
};

// The resolution the layout was drawn for: 15 twips to a pixel.
inline constexpr int LayoutDpi = 96;
// Below three quarters of it the window's smallest text, 8.25 points, would be drawn under 9 of the
// screen's pixels.
inline constexpr int LowestLayoutDpi = LayoutDpi * 3 / 4;

// How far a window may be shrunk on a screen of screenDpi: to LowestLayoutDpi, and to half the screen's
// own, below which the borders and margins of the toolkit's controls, drawn at the screen's scale, would
// crowd the figures out of their boxes. A screen of a lower resolution keeps its own.
int LowestLayoutDpiFor(int screenDpi);

// The highest resolution from screenDpi down to the lowest above at which the window, as windowAt gives
// its outer size at a resolution, fits workArea; nothing where none does.
std::optional<int> FittingDpi(int screenDpi, PixelSize workArea, const std::function<PixelSize(int)> &windowAt);

// A length of the layout laid out at layoutDpi, in the pixels of a toolkit that counts 96 to the inch at
// the screen's scale and itself scales them to the screen of screenDpi (Qt): twips x layoutDpi /
// screenDpi / 15, to the nearest pixel. At the screen's own resolution it is the layout's pixel.
int ScaledPixels(int twips, int layoutDpi, int screenDpi);

// The window's client area laid out so.
PixelSize ClientSize(int layoutDpi, int screenDpi);

} // namespace tarvel
