// The C library's conversions against <charconv>'s, where the standard library has both: the WebAssembly
// build uses the first, the native build the second, and a figure must not depend on which.

#include "core/numbers/FloatText.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <charconv> // defines __cpp_lib_to_chars where it has floating point
#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace tarvel::float_text {
namespace {

// `head`, `zeros` zeros, `tail`: appended in place, since GCC 12 at -O2 and -O3 takes a literal added to a
// temporary string for an overlapping copy (a false -Wrestrict).
std::string WithZeros(std::string_view head, std::size_t zeros, std::string_view tail)
{
    std::string text(head);
    text.append(zeros, '0');
    text.append(tail);
    return text;
}

#if defined(__cpp_lib_to_chars)

// Doubles from every part of the range, and short decimals with their halfway neighbours.
std::vector<double> Samples()
{
    std::mt19937_64 random(20261222);
    std::vector<double> values = {0.125,
                                  0.375,
                                  2.5,
                                  2.675,
                                  1.005,
                                  5.0 / 3,
                                  0.34 * 15,
                                  166 / 10.0,
                                  1e15,
                                  1e-5,
                                  4.9e-324,
                                  1.7976931348623157e308,
                                  123456789012345.67};
    for (int i = 0; i < 20000; ++i) {
        const auto value = std::bit_cast<double>(random());
        if (std::isfinite(value))
            values.push_back(std::fabs(value));
        values.push_back(static_cast<double>(random() % 10000000) / 1000.0 + 0.0005);
    }
    return values;
}

TEST(FloatTextTest, WritingIsTheSameOnBoth)
{
    std::array<char, 400> a{};
    std::array<char, 400> b{};
    for (const double value : Samples()) {
        ASSERT_EQ(WriteScientific(value, 14, a), WriteScientificC(value, 14, b)) << value;
        for (const int decimals : {0, 1, 2, 3}) {
            if (value < 1e300) {
                ASSERT_EQ(WriteFixed(value, decimals, a), WriteFixedC(value, decimals, b)) << value;
            }
        }
    }
}

TEST(FloatTextTest, ReadingIsTheSameOnBoth)
{
    std::array<char, 400> buffer{};
    for (const double value : Samples()) {
        for (const int decimals : {2, 17}) {
            if (value > 1e300)
                continue;
            const std::string text(WriteFixedC(value, decimals, buffer));
            ASSERT_EQ(ParseFixed(text), ParseFixedC(text)) << text;
        }
    }
    // Short decimals, which the C version reads without strtod: up to 16 significant digits, the point
    // anywhere up to 23 places in, leading and trailing zeros.
    std::mt19937_64 random(1068);
    for (int i = 0; i < 200000; ++i) {
        std::string text = std::to_string(random() % 10'000'000'000'000'000);
        text.resize(1 + random() % text.size());
        text.insert(0, random() % 4, '0');
        text.append(random() % 3, '0');
        const std::size_t point = random() % 24;
        if (point < text.size())
            text.insert(text.size() - point, 1, '.');
        ASSERT_EQ(ParseFixed(text), ParseFixedC(text)) << text;
    }
    for (const std::string &text :
         std::vector<std::string>{"5.", ".5", WithZeros("0", 400, "1"), WithZeros("0.", 400, "1"),
                                  WithZeros("0.", 320, "1"), WithZeros("1", 309, ""), "068", "0", "0.", ".0",
                                  "9007199254740993", "999999999999999.9999999", "0.0000000000000000000001"})
        EXPECT_EQ(ParseFixed(text), ParseFixedC(text)) << text;
}

#else

TEST(FloatTextTest, TheCLibraryVersionsAreTheOnesInUse)
{
    std::array<char, 64> buffer{};
    EXPECT_EQ(WriteScientific(5.0 / 3, 14, buffer), "1.66666666666667e+00");
    EXPECT_EQ(WriteFixed(0.125, 2, buffer), "0.12");
    EXPECT_EQ(ParseFixed(WithZeros("1", 309, "")), std::nullopt);
}

#endif

} // namespace
} // namespace tarvel::float_text
