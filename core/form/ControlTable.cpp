/*
 * Holds the window's controls as one constant array, handed out whole by ControlTable or one row
 * at a time by FindControl. The rows carry roles instead of concrete fonts and colours; a
 * front-end turns these into sizes, weights and RGB values with FontStyleFor and ColourOf. Rows
 * refer to one another by name, through the container and frame columns, so renaming a control
 * means changing those strings as well. The array is fixed at compile time, so nothing has to be
 * called first, and the pointers and spans handed out stay valid for the whole run.
 */
#include "core/form/ControlTable.h"

#include <array>

namespace tarvel {
namespace {

using enum ControlKind;
using enum FontRole;

// Each result box uses this; the three input boxes take Right or Left instead.
constexpr Alignment Centred = {HorizontalAlignment::Centre, VerticalAlignment::Centre};
// The input row sits a little low in its boxes, on the baseline of the "1," before Text1, whose comma
// must stay inside its 33-pixel label.
constexpr Alignment Right = {HorizontalAlignment::Right, VerticalAlignment::Bottom};
// Only Text1 uses this: its digits start at the left edge, directly after the "1," of Label6, so
// that 045 typed there reads as 1,045.
constexpr Alignment Left = {HorizontalAlignment::Left, VerticalAlignment::Bottom};
// For the labels whose text runs over several lines or nearly the window's width. Alignment has no
// member for wrapping, so the value says only centred and top; a front-end cannot learn from it
// that the text wraps.
constexpr Alignment WrappedCentred = {HorizontalAlignment::Centre, VerticalAlignment::Top};
constexpr Alignment TopLeft = {HorizontalAlignment::Left, VerticalAlignment::Top};
// An alias, not a value of its own: a row with None compares the same as one with TopLeft.
// Command1 has it too, so for a button it does not describe where the caption goes.
constexpr Alignment None = TopLeft; // frames draw their caption at the top left
constexpr TextColour Std = TextColour::Standard;
constexpr TextColour Red = TextColour::Red;

// clang-format off
constexpr std::array<Control, 36> Controls = {{
//   name        kind     container  left  top   width height tab caption                     font         align           max ro     hidden colour tooltip                               frame
    {"Text12",   TextBox, nullptr,   360,  6000, 1935, 615,  20, "",                          Large,       Centred,        0, false, false, Std, "для инвертирования",                    "Frame10"},
    {"Text11",   TextBox, nullptr,   4920, 2760, 1935, 615,  19, "",                          Large,       Centred,        0, false, false, Std, "к вину до необходимого %",              "Frame9"},
    {"Text10",   TextBox, nullptr,   2640, 4920, 1935, 615,  17, "",                          Large,       Centred,        0, false, false, Std, nullptr,                                 "Frame8"},
    {"Text8",    TextBox, nullptr,   2640, 3840, 1935, 615,  13, "",                          Large,       Centred,        0, true,  false, Std, nullptr,                                 "Frame7"},
    {"Text7",    TextBox, nullptr,   360,  2760, 1935, 615,  10, "",                          Large,       Centred,        0, true,  false, Std, "сахар на 16,6%",                        "Frame6"},
    {"Text6",    TextBox, nullptr,   4920, 1320, 1935, 615,  9,  "",                          Large,       Right,          2, false, false, Std, "от 0 до 84 через 1",                    "Frame5"},
    {"Text3",    TextBox, nullptr,   2640, 2760, 1935, 615,  2,  "",                          Large,       Centred,        0, true,  false, Std, nullptr,                                 "Frame3"},
    {"Text2",    TextBox, nullptr,   360,  1320, 1935, 615,  0,  "",                          Large,       Right,          4, false, false, Std, "> 0  через 1",                          "Frame2"},
    {"Text1",    TextBox, nullptr,   3360, 1320, 1215, 615,  1,  "",                          Large,       Left,           3, false, false, Std, "от 000 до 442",                         "Frame1"},
    {"Frame1",   Frame,   nullptr,   2520, 1080, 2175, 975,  4,  "ДЕНСИМЕТР(1,000-1,080)",    Window,      None,           0, false, false, Std, nullptr, nullptr},
    {"Label6",   Label,   "Frame1",  360,  240,  495,  495,  25, "1,",                        Large,       TopLeft, 0, false, false, Std, nullptr, nullptr},
    {"Frame2",   Frame,   nullptr,   240,  1080, 2175, 975,  5,  "ОБЪЁМ СИРОПА   [литр.]",    Window,      None,           0, false, false, Std, nullptr, nullptr},
    {"Frame3",   Frame,   nullptr,   2520, 2520, 2175, 975,  6,  "РЕЗУЛЬТАТ  [%]",            Window,      None,           0, false, false, Std, nullptr, nullptr},
    {"Frame5",   Frame,   nullptr,   4800, 1080, 2175, 975,  11, "НЕОБХОДИМЫЙ  [%]",          Window,      None,           0, false, false, Std, nullptr, nullptr},
    {"Frame6",   Frame,   nullptr,   240,  2520, 2175, 975,  12, "САХАР [кг.]",               Window,      None,           0, false, false, Std, nullptr, nullptr},
    {"Frame7",   Frame,   nullptr,   2520, 3600, 2175, 975,  14, "САХАР [гр./литр сиропа]",   Window,      None,           0, false, false, Std, nullptr, nullptr},
    {"Frame8",   Frame,   nullptr,   2520, 4680, 2175, 975,  18, "ВОДА  [мл./литр сиропа]",   Window,      None,           0, false, false, Std, nullptr, nullptr},
    {"Frame9",   Frame,   nullptr,   4800, 2520, 2175, 975,  21, "ДОБАВКА САХАР",             Window,      None,           0, false, false, Std, nullptr, nullptr},
    {"Frame10",  Frame,   nullptr,   240,  5760, 2175, 975,  22, "ЛИМОННАЯ К-ТА [гр].",       Window,      None,           0, false, false, Std, nullptr, nullptr},
    {"Frame11",  Frame,   nullptr,   120,  840,  6975, 1335, 23, "ИСХОДНЫЕ ДАННЫЕ",           Window,      None,           0, false, false, Red, nullptr, nullptr},
    {"Frame12",  Frame,   nullptr,   120,  2280, 6975, 5775, 24, "РЕЗУЛЬТАТЫ ВЫЧИСЛЕНИЙ",     Window,      None,           0, false, false, Red, nullptr, nullptr},
    {"Text5",    TextBox, "Frame12", 2520, 3720, 1935, 615,  35, "",                          Large,       Centred,        0, false, false, Std, nullptr,                                 "Frame4"},
    {"Text16",   TextBox, "Frame12", 2520, 4800, 1935, 615,  32, "",                          Large,       Centred,        0, false, false, Std, "к сиропу для компенсации до 16,6%",     "Frame16"},
    {"Text15",   TextBox, "Frame12", 240,  2640, 1935, 615,  30, "",                          Large,       Centred,        0, false, false, Std, "отнять от общего объёма",               "Frame15"},
    {"Text14",   TextBox, "Frame12", 240,  4800, 1935, 615,  28, "",                          Large,       Centred,        0, false, false, Std, "сухие",                                 "Frame14"},
    {"Text13",   TextBox, "Frame12", 240,  1560, 1935, 615,  26, "",                          Large,       Centred,        0, false, false, Std, "вода на 16,6%",                         "Frame13"},
    {"Frame13",  Frame,   "Frame12", 120,  1320, 2175, 975,  27, "ВОДА [литр.]",              Window,      None,           0, false, false, Std, nullptr, nullptr},
    {"Frame14",  Frame,   "Frame12", 120,  4560, 2175, 975,  29, "ДРОЖЖИ [гр.]",              Window,      None,           0, false, false, Std, nullptr, nullptr},
    {"Frame15",  Frame,   "Frame12", 120,  2400, 2175, 975,  31, "ВОДА для инверт.[литр.]",   Window,      None,           0, false, false, Std, nullptr, nullptr},
    {"Frame16",  Frame,   "Frame12", 2400, 4560, 2175, 975,  33, "ДОБАВКА ВОДЫ [л.]",         Window,      None,           0, false, false, Std, nullptr, nullptr},
    {"Frame4",   Frame,   "Frame12", 2400, 3480, 2175, 975,  36, " % СПИРТА ПРОГНОЗ",         Window,      None,           0, false, false, Std, nullptr, nullptr},
    {"Label1",   Label,   "Frame12", 4680, 3840, 2055, 495,  37, "на хлебных дрожжах не более 12", SmallBold, WrappedCentred, 0, false, true, Red, nullptr, nullptr},
    {"Label3",   Label,   "Frame12", 4800, 1440, 1815, 1815, 34,
     "Проверте правильность ввода : Объём сиропа >0  Ариометр  от 000 до 444 через 1 Необходимый процент от 1 до 84 через 1",
                                                                                              SmallBold,   WrappedCentred, 0, false, true,  Red, nullptr, nullptr},
    {"Command1", Button,  nullptr,   840,  3000, 1215, 495,  3,  "расчитать",                 Window,      None,           0, false, false, Std, nullptr, nullptr},
    {"Label5",   Label,   nullptr,   240,  8160, 6495, 255,  16, "для набора дробных чисел используйте в качестве разделителя точку",
                                                                                              Window,      WrappedCentred, 0, false, false, Std, nullptr, nullptr},
    {"Label2",   Label,   nullptr,   240,  0,    6735, 735,  8,
     "Расчёт сахарной браги, уточнение объёма воды по ареометру. Измерение содержания сахара в виноградном сусле и коректеровка до требуемой сахаристости",
                                                                                              Description, WrappedCentred, 0, false, false, TextColour::Blue, nullptr, nullptr},
}};
// clang-format on

} // namespace

// A view of the array itself, without a copy. The order of the rows carries meaning (stacking,
// containers before their children), so a caller that sorts or filters them has to keep it.
// Children need their container's offset added: Text13 at 240, 1560 inside Frame12 at 120, 2280
// lies at 360, 3840 twips in the window, which is pixel 24, 256.
std::span<const Control> ControlTable() { return Controls; }

// A linear search, cheap enough for a table this small. The result points into the table and must
// not be freed. A row's container or frame can be nullptr, which must not be turned into a
// string_view, so test it before passing it here.
const Control *FindControl(std::string_view name)
{
    // By reference, because the address of the row is returned: with a copy per turn the pointer
    // would dangle as soon as the function ends.
    for (const Control &control : Controls) {
        // The string_view comparison goes by content and whole length, not by address, and it is
        // case-sensitive: "Text1" does not match the row "Text11", although that row comes earlier
        // in the table.
        if (name == control.name)
            return &control;
    }
    // An empty name ends here too, since no row has one.
    return nullptr;
}

FontStyle FontStyleFor(FontRole role)
{
    // No default label, so that a compiler which checks switches over enumerations can point out a
    // role added later and not handled here.
    switch (role) {
    case FontRole::Large: return {24, true};
    case FontRole::SmallBold: return {8.25, true};
    case FontRole::Description: return {9.75, false};
    // Leaves the switch for the return below it, which gives every path a value, even a role
    // outside the enumerators.
    case FontRole::Window: break;
    }
    return {8.25, false};
}

// These are the colours for a light palette; DarkSchemeBase holds their counterparts for a dark
// one, so a new TextColour needs an entry in both places.
Rgb ColourOf(TextColour colour)
{
    switch (colour) {
    case TextColour::Red: return {255, 0, 0};
    case TextColour::Blue: return {0, 0, 255};
    // Shares the final return, as Window does in FontStyleFor. A front-end with a text colour of
    // its own uses that for Standard in place of this black.
    case TextColour::Standard: break;
    }
    return {0, 0, 0};
}

} // namespace tarvel
