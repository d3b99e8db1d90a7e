#pragma once

// The window's faces, PT Sans Narrow regular and bold as on the desktop, subset to what the window shows
// and carried in the program's resources, so that figures and captions look the same on every Windows.

#include "core/form/ControlTable.h"

#include <windows.h>

#include <array>

namespace tarvel::win {

inline constexpr const wchar_t *FaceName = L"Tarvel Narrow"; // the subsets' family name
inline constexpr int RegularFontResource = 10;
inline constexpr int BoldFontResource = 11;

// Makes the embedded faces known to this process only; false when Windows refused them.
bool LoadEmbeddedFaces(HINSTANCE instance);

// The four fonts of the window at one resolution.
class WindowFonts {
public:
    WindowFonts() = default;
    explicit WindowFonts(UINT dpi);
    WindowFonts(WindowFonts &&other) noexcept;
    WindowFonts &operator=(WindowFonts &&other) noexcept;
    WindowFonts(const WindowFonts &) = delete;
    WindowFonts &operator=(const WindowFonts &) = delete;
    ~WindowFonts();

    HFONT For(FontRole role) const { return fonts_[static_cast<std::size_t>(role)]; }

private:
    void Release();

    std::array<HFONT, 4> fonts_{};
};

} // namespace tarvel::win
