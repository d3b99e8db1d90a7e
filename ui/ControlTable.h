#pragma once

// The window's controls as data: every row is one control of FormTarvel, in stacking order (a row lies
// above the rows after it where they overlap). Positions and sizes are in twips, measured from the
// container's outer top-left corner; a container always comes before its children.

#include <Qt>

#include <span>

namespace tarvel::ui {

inline constexpr int TwipsPerPixel = 15; // at 96 dots per inch; Qt scales logical pixels beyond that

enum class ControlKind { TextBox, Frame, Label, Button };
enum class FontRole { Window, Large, SmallBold, Description };
enum class TextColour { Standard, Red, Blue };

struct ControlSpec {
    const char *name;
    ControlKind kind;
    const char *container; // nullptr: the window itself
    int left, top, width, height;
    int tabIndex;
    const char *caption;
    FontRole font;
    Qt::Alignment alignment;
    int maxLength; // 0: no limit
    bool readOnly;
    bool hiddenAtStart;
    TextColour colour;
    const char *tooltip; // nullptr: none
    const char *frame;   // text boxes: the frame whose caption says what the box holds
};

std::span<const ControlSpec> ControlTable();

inline constexpr int ClientWidthTwips = 7230;
inline constexpr int ClientHeightTwips = 8445;

constexpr int Pixels(int twips) { return twips / TwipsPerPixel; }

} // namespace tarvel::ui
