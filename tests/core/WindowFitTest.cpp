// How much a window that would not fit its screen is shrunk.

#include "core/form/WindowFit.h"

#include "core/form/ControlTable.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>

namespace tarvel {
namespace {

struct FitCase {
    const char *name;
    int screenDpi;
    PixelSize workArea; // in the toolkit's pixels, 96 to the inch at the screen's scale
    PixelSize frame;
    std::optional<int> expected;
};

void PrintTo(const FitCase &fit, std::ostream *out) { *out << fit.name; }

class FittingDpiTest : public testing::TestWithParam<FitCase> {};

TEST_P(FittingDpiTest, HighestResolutionThatFits)
{
    const FitCase &fit = GetParam();
    const auto windowAt = [&](int dpi) {
        const PixelSize client = ClientSize(dpi, fit.screenDpi);
        return PixelSize{client.width + fit.frame.width, client.height + fit.frame.height};
    };
    EXPECT_EQ(FittingDpi(fit.screenDpi, fit.workArea, windowAt), fit.expected);
}

// 482 x 563 at the screen's own resolution; the client height at d of S is 8445 d / 15 S, rounded.
INSTANTIATE_TEST_SUITE_P(
    Screens, FittingDpiTest,
    testing::Values(FitCase{"ScaleOneOnALaptop", 96, {1366, 768}, {0, 37}, 96},
                    FitCase{"ExactlyTheWindowAndItsTitleBar", 96, {800, 600}, {0, 37}, 96},
                    FitCase{"OneRowTooFew", 96, {800, 599}, {0, 37}, 95},          // 8445 x 95 / 1440 = 557.1
                    FitCase{"OneAndAHalfOnALaptop", 144, {910, 512}, {0, 0}, 131}, // 512.2 at 131, 516.1 at 132
                    FitCase{"TwiceOnFullHd", 192, {960, 540}, {0, 19}, 177}, // 519.0 + 19 at 177, 522.0 + 19 at 178
                    FitCase{"TooNarrow", 96, {400, 768}, {0, 0}, 79},        // 7230 x 79 / 1440 = 396.6, 401.7 at 80
                    FitCase{"NothingReadableFits", 96, {300, 300}, {0, 0}, std::nullopt}, // 362 x 423 at 72
                    FitCase{"HalfAsLarge", 192, {400, 300}, {0, 0}, 102},                 // 299.1 at 102, 302.0 at 103
                    FitCase{"NotBelowHalf", 192, {400, 250}, {0, 0}, std::nullopt},
                    // A scale below the lowest layout: the screen's own resolution, or nothing.
                    FitCase{"SmallScaleOfItsOwn", 60, {500, 600}, {0, 0}, 60},
                    FitCase{"SmallScaleThatCannotHoldIt", 60, {500, 500}, {0, 0}, std::nullopt}),
    [](const testing::TestParamInfo<FitCase> &info) { return info.param.name; });

TEST(FittingDpiTest, ShrunkToThreeQuartersOrHalfTheScreensResolution)
{
    EXPECT_EQ(LowestLayoutDpiFor(96), 72);
    EXPECT_EQ(LowestLayoutDpiFor(120), 72);
    EXPECT_EQ(LowestLayoutDpiFor(144), 72);
    EXPECT_EQ(LowestLayoutDpiFor(192), 96);
    EXPECT_EQ(LowestLayoutDpiFor(250), 125);
    EXPECT_EQ(LowestLayoutDpiFor(60), 60);
}

TEST(ScaledPixelsTest, AtTheScreensOwnResolutionEveryControlIsWhereTheLayoutPutsIt)
{
    for (const int screenDpi : {96, 120, 144, 192}) {
        for (const Control &control : ControlTable()) {
            for (const int twips : {control.left, control.top, control.width, control.height})
                EXPECT_EQ(ScaledPixels(twips, screenDpi, screenDpi) * TwipsPerPixel, twips) << control.name;
        }
    }
    EXPECT_EQ(ClientSize(144, 144).width, 482);
    EXPECT_EQ(ClientSize(144, 144).height, 563);
}

TEST(ScaledPixelsTest, RoundsToTheNearestPixelHalvesUp)
{
    EXPECT_EQ(ScaledPixels(1935, 72, 96), 97);  // 96.75
    EXPECT_EQ(ScaledPixels(1935, 80, 96), 108); // 107.5
    EXPECT_EQ(ScaledPixels(1935, 70, 96), 94);  // 94.06
    EXPECT_EQ(ScaledPixels(0, 70, 96), 0);
}

} // namespace
} // namespace tarvel
