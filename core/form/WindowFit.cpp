#include "core/form/WindowFit.h"

#include "core/form/ControlTable.h"

#include <algorithm>

namespace tarvel {

int LowestLayoutDpiFor(int screenDpi) { return std::min(screenDpi, std::max(LowestLayoutDpi, (screenDpi + 1) / 2)); }

std::optional<int> FittingDpi(int screenDpi, PixelSize workArea, const std::function<PixelSize(int)> &windowAt)
{
    for (int dpi = screenDpi; dpi >= LowestLayoutDpiFor(screenDpi); --dpi) {
        const PixelSize window = windowAt(dpi);
        if (window.width <= workArea.width && window.height <= workArea.height)
            return dpi;
    }
    return std::nullopt;
}

int ScaledPixels(int twips, int layoutDpi, int screenDpi)
{
    // In integers, halves rounded up, so that the same twips give the same pixels on every front-end.
    const long long perPixel = 1LL * TwipsPerPixel * screenDpi;
    return static_cast<int>((2LL * twips * layoutDpi + perPixel) / (2 * perPixel));
}

PixelSize ClientSize(int layoutDpi, int screenDpi)
{
    return {ScaledPixels(ClientWidthTwips, layoutDpi, screenDpi),
            ScaledPixels(ClientHeightTwips, layoutDpi, screenDpi)};
}

} // namespace tarvel
