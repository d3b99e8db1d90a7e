/*
 * Tests the helpers that round to a number of decimals, round to a 32-bit index and let finite
 * values through. Both roundings send exact halves to the even neighbour. A value that fits no
 * index, or a result that is infinite or NaN, ends as a RunTimeError instead of spreading through
 * later steps.
 */
#include "core/numbers/Rounding.h"
#include "core/numbers/RunTimeError.h"

#include <gtest/gtest.h>

#include <ostream>

#include <cmath>
#include <limits>
#include <string>

namespace tarvel {
namespace {

struct DecimalsCase {
    const char *name;
    double value;
    int decimals;
    double expected;
};
void PrintTo(const DecimalsCase &c, std::ostream *out) { *out << c.name; }

class RoundDecimalsTest : public testing::TestWithParam<DecimalsCase> {};

TEST_P(RoundDecimalsTest, HalfwayGoesToEven)
{
    EXPECT_EQ(RoundDecimals(GetParam().value, GetParam().decimals), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Values, RoundDecimalsTest,
    testing::Values(DecimalsCase{"TwoAndAHalf", 2.5, 0, 2}, DecimalsCase{"ThreeAndAHalf", 3.5, 0, 4},
                    DecimalsCase{"MinusTwoAndAHalf", -2.5, 0, -2}, DecimalsCase{"EighthDown", 0.125, 2, 0.12},
                    DecimalsCase{"ThreeEighthsUp", 0.375, 2, 0.38},
                    DecimalsCase{"BelowHalfwayInBinary", 2.675, 2, 2.67}, DecimalsCase{"WholeGrams", 176.97, 0, 177},
                    DecimalsCase{"OneDecimal", 10.2432778489117, 1, 10.2},
                    DecimalsCase{"ThreeDecimals", -0.2502, 3, -0.25}, DecimalsCase{"AlreadyRound", 1.04, 2, 1.04},
                    DecimalsCase{"Large", 1769560.123456, 2, 1769560.12}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(RoundDecimalsTest, SmallNegativeBecomesZero)
{
    const double rounded = RoundDecimals(-0.001, 2);
    // Negative zero compares equal to 0.0, so this fixes the value and not the sign.
    EXPECT_EQ(rounded, 0.0);
}

struct IndexCase {
    const char *name;
    double value;
    std::int32_t expected;
};
void PrintTo(const IndexCase &c, std::ostream *out) { *out << c.name; }

class RoundToIndexTest : public testing::TestWithParam<IndexCase> {};

TEST_P(RoundToIndexTest, NearestHalfwayToEven) { EXPECT_EQ(RoundToIndex(GetParam().value), GetParam().expected); }

// The range applies after rounding: -2147483648.5 lies below the smallest int32, but its tie goes
// to the even -2147483648, which fits. That number is written as a difference because 2147483648
// is too large for a 32-bit int literal.
INSTANTIATE_TEST_SUITE_P(Values, RoundToIndexTest,
                         testing::Values(IndexCase{"Whole", 166, 166}, IndexCase{"Half", 0.5, 0},
                                         IndexCase{"OneAndAHalf", 1.5, 2}, IndexCase{"TwoAndAHalf", 2.5, 2},
                                         IndexCase{"MinusHalf", -0.5, 0}, IndexCase{"MinusOneAndAHalf", -1.5, -2},
                                         IndexCase{"AboveHalf", 0.5000001, 1}, IndexCase{"TimesTen", 84 * 10.0, 840},
                                         IndexCase{"Largest", 2147483647.0, 2147483647},
                                         IndexCase{"SmallestHalfway", -2147483648.5, -2147483647 - 1}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(RoundToIndexTest, OverflowIsARunTimeError)
{
    EXPECT_THROW(RoundToIndex(3e9), RunTimeError);
    // This tie goes up to the even 2147483648, one above the largest int32.
    EXPECT_THROW(RoundToIndex(2147483647.5), RunTimeError);
    EXPECT_THROW(RoundToIndex(-3e9), RunTimeError);
    // NaN compares false with both limits, so asking whether it is too large or too small cannot
    // catch it.
    EXPECT_THROW(RoundToIndex(std::numeric_limits<double>::quiet_NaN()), RunTimeError);
}

TEST(CheckArithmeticTest, PassesFiniteValuesUnchanged)
{
    EXPECT_EQ(CheckArithmetic(1.5), 1.5);
    // The smallest positive double is still finite, so it must neither fail nor turn into zero.
    EXPECT_EQ(CheckArithmetic(std::numeric_limits<double>::denorm_min()), std::numeric_limits<double>::denorm_min());
}

TEST(CheckArithmeticTest, FaultsAreRunTimeErrorsThatNameTheQuantity)
{
    const double zero = 0;
    const double huge = std::numeric_limits<double>::max();
    // In order: infinity, NaN, and overflow with either sign.
    for (const double faulty : {1 / zero, zero / zero, huge * 10, -huge * 10}) {
        try {
            CheckArithmetic(faulty, "ДОБАВКА ВОДЫ [л.]");
            ADD_FAILURE() << "no error for " << faulty;
        } catch (const RunTimeError &error) {
            EXPECT_NE(std::string(error.what()).find("ДОБАВКА ВОДЫ [л.]"), std::string::npos) << error.what();
        }
    }
}

} // namespace
} // namespace tarvel
