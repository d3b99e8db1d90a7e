#pragma once

// The window's fixed colours under a dark palette. Red and blue carry a meaning (a warning, the
// description), so they keep it there in the dark scheme's forms, the page's own, made lighter only
// where the palette's background is too light for them to be read. Contrast is WCAG 2's.

#include "core/form/ControlTable.h"

namespace tarvel {

// Relative luminance of an sRGB colour, 0 for black to 1 for white.
double RelativeLuminance(Rgb colour);
// From 1:1 (the same) to 21:1 (black on white), whichever of the two is lighter.
double ContrastRatio(Rgb a, Rgb b);

// A palette is dark when its window's background is darker than the window's text.
bool IsDarkScheme(Rgb windowBackground, Rgb windowText);

// What a text in this font needs against what lies behind it: 3:1 for large text (24 px, or 18.66 px
// bold), 4.5:1 for the rest.
double RequiredContrast(FontRole font);

// What a fixed colour is given over that: a tenth more, since the strokes of small text are narrower
// than a pixel and come out fainter than their colour once smoothed.
inline constexpr double ContrastMargin = 1.1;

// Red or blue for a text in `font` lying on `background` in a dark palette: the dark scheme's colour
// where it reaches the contrast the font needs there with the margin, otherwise that colour mixed with
// white just enough (white at worst). Standard is the palette's own text colour and not given here.
Rgb DarkSchemeColour(TextColour colour, FontRole font, Rgb background);

} // namespace tarvel
