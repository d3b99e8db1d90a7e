#pragma once

// What the Qt window derives from the control table: alignment flags and colours.

#include "core/form/ControlTable.h"

#include <QColor>
#include <Qt>

namespace tarvel::ui {

constexpr Qt::Alignment QtAlignment(Alignment alignment)
{
    Qt::Alignment flags;
    switch (alignment.horizontal) {
    case HorizontalAlignment::Left: flags |= Qt::AlignLeft; break;
    case HorizontalAlignment::Centre: flags |= Qt::AlignHCenter; break;
    case HorizontalAlignment::Right: flags |= Qt::AlignRight; break;
    }
    switch (alignment.vertical) {
    case VerticalAlignment::Top: flags |= Qt::AlignTop; break;
    case VerticalAlignment::Centre: flags |= Qt::AlignVCenter; break;
    case VerticalAlignment::Bottom: flags |= Qt::AlignBottom; break;
    }
    return flags;
}

inline QColor QtColour(Rgb rgb) { return {rgb.red, rgb.green, rgb.blue}; }
inline QColor QtColour(TextColour colour) { return QtColour(ColourOf(colour)); }
inline Rgb RgbOf(const QColor &colour) { return {colour.red(), colour.green(), colour.blue()}; }

} // namespace tarvel::ui
