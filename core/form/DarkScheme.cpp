/*
 * Picks a readable red or blue for text on a dark background. DarkSchemeColour starts from a fixed
 * base colour and blends it towards white in small steps until ContrastRatio reaches what the
 * font's size and weight call for. All functions are pure, so they can be called in any order.
 */
#include "core/form/DarkScheme.h"

#include <algorithm>
#include <cmath>

namespace tarvel {
namespace {

double Linear(int channel)
{
    const double value = channel / 255.0;
    return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
}

// The page's dark scheme, its red and blue on #202124.
Rgb DarkSchemeBase(TextColour colour)
{
    switch (colour) {
    case TextColour::Red: return {0xff, 0x8a, 0x80};
    case TextColour::Blue: return {0x8a, 0xb4, 0xf8};
    case TextColour::Standard: break;
    }
    return {255, 255, 255};
}

Rgb TowardsWhite(Rgb colour, int step, int steps)
{
    // Adding steps / 2 rounds to the nearest integer: channel 128 at step 1 of 64 gives 128 + (127
    // + 32) / 64 = 130, where plain division would give 129.
    const auto mix = [&](int channel) { return channel + ((255 - channel) * step + steps / 2) / steps; };
    return {mix(colour.red), mix(colour.green), mix(colour.blue)};
}

} // namespace

double RelativeLuminance(Rgb colour)
{
    return 0.2126 * Linear(colour.red) + 0.7152 * Linear(colour.green) + 0.0722 * Linear(colour.blue);
}

double ContrastRatio(Rgb a, Rgb b)
{
    const double la = RelativeLuminance(a);
    const double lb = RelativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

bool IsDarkScheme(Rgb windowBackground, Rgb windowText)
{
    return RelativeLuminance(windowBackground) < RelativeLuminance(windowText);
}

double RequiredContrast(FontRole font)
{
    const FontStyle style = FontStyleFor(font);
    const double pixels = style.points * 96 / 72;
    // Large, at 32 pixels, needs 3.0; SmallBold has only 11, so its weight does not help and it
    // needs 4.5.
    return pixels >= 24 || (style.bold && pixels >= 18.66) ? 3.0 : 4.5;
}

Rgb DarkSchemeColour(TextColour colour, FontRole font, Rgb background)
{
    // In 64ths of the way to white: fine enough that the colour keeps as much of its hue as it can.
    constexpr int Steps = 64;
    const Rgb base = DarkSchemeBase(colour);
    // With the margin, 4.5 becomes 4.95.
    const double needed = RequiredContrast(font) * ContrastMargin;
    // Step 0 is the unmixed base, kept whenever it suffices.
    for (int step = 0; step < Steps; ++step) {
        const Rgb mixed = TowardsWhite(base, step, Steps);
        if (ContrastRatio(mixed, background) >= needed)
            return mixed;
    }
    return {255, 255, 255};
}

} // namespace tarvel
