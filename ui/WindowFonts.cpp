#include "ui/WindowFonts.h"

#include <QStringList>

#include <cmath>

namespace tarvel::ui {

QFont FontFor(FontRole role, int layoutDpi, int screenDpi)
{
    const FontStyle wanted = FontStyleFor(role);
    QFont font;
    font.setFamilies({PreferredFace, FallbackFace});
    // A point is 20 twips: the text scales with the places, rounded as they are.
    const int twips = static_cast<int>(std::lround(wanted.points * 20));
    font.setPixelSize(ScaledPixels(twips, layoutDpi, screenDpi));
    font.setWeight(wanted.bold ? QFont::Bold : QFont::Normal);
    font.setItalic(false);
    font.setUnderline(false);
    font.setStrikeOut(false);
    return font;
}

} // namespace tarvel::ui
