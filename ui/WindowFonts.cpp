#include "ui/WindowFonts.h"

#include <QStringList>

#include <cmath>

namespace tarvel::ui {

QFont FontFor(FontRole role)
{
    const FontStyle wanted = FontStyleFor(role);
    QFont font;
    font.setFamilies({PreferredFace, FallbackFace});
    font.setPixelSize(static_cast<int>(std::lround(wanted.points * 96 / 72)));
    font.setWeight(wanted.bold ? QFont::Bold : QFont::Normal);
    font.setItalic(false);
    font.setUnderline(false);
    font.setStrikeOut(false);
    return font;
}

} // namespace tarvel::ui
