// The fixed red and blue under a dark palette.

#include "core/form/DarkScheme.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>

namespace tarvel {

void PrintTo(Rgb colour, std::ostream *out)
{
    char name[8];
    std::snprintf(name, sizeof name, "#%02x%02x%02x", colour.red, colour.green, colour.blue);
    *out << name;
}

namespace {

constexpr Rgb Black{0, 0, 0};
constexpr Rgb White{255, 255, 255};

TEST(ContrastTest, AsWcagMeasuresIt)
{
    EXPECT_DOUBLE_EQ(ContrastRatio(Black, White), 21.0);
    EXPECT_DOUBLE_EQ(ContrastRatio(White, Black), 21.0);
    EXPECT_DOUBLE_EQ(ContrastRatio(Rgb{0x77, 0x77, 0x77}, Rgb{0x77, 0x77, 0x77}), 1.0);
    EXPECT_NEAR(ContrastRatio(Rgb{0x77, 0x77, 0x77}, White), 4.48, 0.005); // the classic just-too-light grey
    EXPECT_NEAR(ContrastRatio(Rgb{255, 0, 0}, White), 4.0, 0.005);
    EXPECT_NEAR(ContrastRatio(Rgb{0, 0, 255}, Rgb{0x32, 0x32, 0x32}), 1.49, 0.005); // the blue under Adwaita-dark
}

TEST(DarkSchemeTest, DarkIsABackgroundDarkerThanItsText)
{
    EXPECT_TRUE(IsDarkScheme(Rgb{0x32, 0x32, 0x32}, Rgb{0xf0, 0xf0, 0xf0})); // Adwaita-dark
    EXPECT_TRUE(IsDarkScheme(Rgb{0x31, 0x36, 0x3b}, Rgb{0xef, 0xf0, 0xf1})); // Breeze Dark
    EXPECT_FALSE(IsDarkScheme(Rgb{0xef, 0xef, 0xef}, Black));                // Fusion's light
    EXPECT_FALSE(IsDarkScheme(Rgb{0x80, 0x80, 0x80}, Rgb{0x80, 0x80, 0x80}));
}

TEST(DarkSchemeTest, LargeTextNeedsLess)
{
    EXPECT_DOUBLE_EQ(RequiredContrast(FontRole::Large), 3.0);
    for (const FontRole font : {FontRole::Window, FontRole::SmallBold, FontRole::Description})
        EXPECT_DOUBLE_EQ(RequiredContrast(font), 4.5);
}

TEST(DarkSchemeTest, ThePagesColoursWhereTheyCanBeRead)
{
    for (const Rgb background : {Rgb{0x20, 0x21, 0x24}, Rgb{0x32, 0x32, 0x32}, Rgb{0x31, 0x36, 0x3b}}) {
        EXPECT_EQ(DarkSchemeColour(TextColour::Red, FontRole::SmallBold, background), (Rgb{0xff, 0x8a, 0x80}));
        EXPECT_EQ(DarkSchemeColour(TextColour::Blue, FontRole::Description, background), (Rgb{0x8a, 0xb4, 0xf8}));
    }
}

class LighterBackgroundTest : public testing::TestWithParam<Rgb> {};

TEST_P(LighterBackgroundTest, LightenedJustEnoughAndStillRedOrBlue)
{
    const Rgb background = GetParam();
    const auto check = [&](TextColour colour, Rgb page) {
        const Rgb shown = DarkSchemeColour(colour, FontRole::Window, background);
        const double contrast = ContrastRatio(shown, background);
        EXPECT_GE(contrast, 4.5 * 1.1);
        if (ContrastRatio(page, background) >= 4.5 * 1.1)
            EXPECT_EQ(shown, page);
        else
            EXPECT_LT(contrast, 5.2) << "lighter than it needs to be";
        return shown;
    };
    const Rgb red = check(TextColour::Red, Rgb{0xff, 0x8a, 0x80});
    const Rgb blue = check(TextColour::Blue, Rgb{0x8a, 0xb4, 0xf8});
    EXPECT_GT(red.red, red.green + 20);
    EXPECT_GT(red.red, red.blue + 20);
    EXPECT_GT(blue.blue, blue.red + 20);
}

// Dark palettes whose window is lighter than the page's: on #555555 the page's red is 3.3:1 and its blue
// 3.5:1; on #4a3a3a the blue, 5.1:1, stays as it is.
INSTANTIATE_TEST_SUITE_P(Backgrounds, LighterBackgroundTest,
                         testing::Values(Rgb{0x55, 0x55, 0x55}, Rgb{0x50, 0x50, 0x58}, Rgb{0x4a, 0x3a, 0x3a}));

TEST(DarkSchemeTest, WhiteWhereNothingElseCanBeRead)
{
    // Too light for any colour but white to come near 4.5:1; white is the best there is.
    EXPECT_EQ(DarkSchemeColour(TextColour::Red, FontRole::Window, Rgb{0x80, 0x80, 0x80}), White);
}

} // namespace
} // namespace tarvel
