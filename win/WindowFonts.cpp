#include "win/WindowFonts.h"

#include <cmath>
#include <cwchar>
#include <utility>

namespace tarvel::win {
namespace {

bool LoadFace(HINSTANCE instance, int id)
{
    HRSRC resource = FindResourceW(instance, MAKEINTRESOURCEW(id), MAKEINTRESOURCEW(10)); // RT_RCDATA
    HGLOBAL data = resource ? LoadResource(instance, resource) : nullptr;
    void *bytes = data ? LockResource(data) : nullptr;
    if (!bytes)
        return false;
    DWORD installed = 0;
    return AddFontMemResourceEx(bytes, SizeofResource(instance, resource), nullptr, &installed) && installed > 0;
}

HFONT MakeFont(FontRole role, UINT dpi)
{
    const FontStyle style = FontStyleFor(role);
    LOGFONTW font{};
    // The em in pixels, as the Qt window sets it: 24 points are 32 pixels at 96 dots per inch.
    font.lfHeight = -static_cast<LONG>(std::lround(style.points * dpi / 72));
    font.lfWeight = style.bold ? FW_BOLD : FW_NORMAL;
    font.lfCharSet = RUSSIAN_CHARSET;
    font.lfOutPrecision = OUT_TT_PRECIS;
    font.lfQuality = CLEARTYPE_QUALITY;
    std::wcsncpy(font.lfFaceName, FaceName, LF_FACESIZE - 1);
    return CreateFontIndirectW(&font);
}

} // namespace

bool LoadEmbeddedFaces(HINSTANCE instance)
{
    const bool regular = LoadFace(instance, RegularFontResource);
    const bool bold = LoadFace(instance, BoldFontResource);
    return regular && bold;
}

WindowFonts::WindowFonts(UINT dpi)
{
    for (const FontRole role : {FontRole::Window, FontRole::Large, FontRole::SmallBold, FontRole::Description})
        fonts_[static_cast<std::size_t>(role)] = MakeFont(role, dpi);
}

WindowFonts::WindowFonts(WindowFonts &&other) noexcept : fonts_(std::exchange(other.fonts_, {})) {}

WindowFonts &WindowFonts::operator=(WindowFonts &&other) noexcept
{
    if (this != &other) {
        Release();
        fonts_ = std::exchange(other.fonts_, {});
    }
    return *this;
}

WindowFonts::~WindowFonts() { Release(); }

void WindowFonts::Release()
{
    for (HFONT &font : fonts_) {
        if (font)
            DeleteObject(font);
        font = nullptr;
    }
}

} // namespace tarvel::win
