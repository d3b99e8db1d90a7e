#pragma once

// The window's controls as data, for every front-end: each row is one control of FormTarvel, in
// stacking order (a row lies above the rows after it where they overlap; Win32's dialog manager tabs in
// this order, which goes round the same cycle as the tab indices, see TabOrder.h). Positions and sizes are in
// twips, measured from the container's outer top-left corner; a container always comes before its
// children. Nothing here knows a toolkit: the Qt window, the web page and the Win32 window derive their
// own flags from it.

#include <span>
#include <string_view>

namespace tarvel {

inline constexpr int TwipsPerPixel = 15; // at 96 dots per inch; toolkits scale logical pixels beyond that

enum class ControlKind { TextBox, Frame, Label, Button };
enum class FontRole { Window, Large, SmallBold, Description };
enum class TextColour { Standard, Red, Blue };
enum class HorizontalAlignment { Left, Centre, Right };
enum class VerticalAlignment { Top, Centre, Bottom };

struct Alignment {
    HorizontalAlignment horizontal;
    VerticalAlignment vertical;
};

struct Control {
    const char *name;
    ControlKind kind;
    const char *container; // nullptr: the window itself
    int left, top, width, height;
    int tabIndex;
    const char *caption;
    FontRole font;
    Alignment alignment;
    int maxLength; // 0: no limit
    bool readOnly;
    bool hiddenAtStart;
    TextColour colour;
    const char *tooltip; // nullptr: none
    const char *frame;   // text boxes: the frame whose caption says what the box holds
};

std::span<const Control> ControlTable();
const Control *FindControl(std::string_view name); // nullptr for a name that is not in the table

// The window's title, also its name in the error report, the manifest and the installer.
inline constexpr const char *WindowCaption = "ТАРВЕЛЬ_1.2";

inline constexpr int ClientWidthTwips = 7230;
inline constexpr int ClientHeightTwips = 8445;

constexpr int Pixels(int twips) { return twips / TwipsPerPixel; }

// The fonts by role: size in points (at 96 dots per inch, 4/3 pixel each) and weight. The window font is
// the one every control without a font of its own uses: frame captions, Label5, Command1.
struct FontStyle {
    double points;
    bool bold;
};
FontStyle FontStyleFor(FontRole role);

struct Rgb {
    int red, green, blue;
    friend constexpr bool operator==(const Rgb &, const Rgb &) = default;
};
// Red and blue as the window draws them; Standard is the toolkit's own text colour (black here).
Rgb ColourOf(TextColour colour);

} // namespace tarvel
