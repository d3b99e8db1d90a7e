/*
 * Checks number conversion between text and double in both directions. A lenient reader takes the
 * number that leads a field's text and falls back to 0, a strict one accepts a table line only as
 * a whole, and the formatter writes up to fifteen significant digits. Named cases drive the
 * checks, and the last test feeds formatted text to the strict reader, so the two must agree on
 * the separator.
 */
#include "core/numbers/NumberText.h"
#include "core/numbers/RunTimeError.h"

#include <gtest/gtest.h>

#include <ostream>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

namespace tarvel {
namespace {

struct FieldCase {
    // Becomes the last part of the generated test's name, so it must be unique in its suite and
    // hold only letters, digits or underscores.
    const char *name;
    std::string text;
    double expected;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the struct's namespace. A
// failure then shows the case name instead of a byte dump.
void PrintTo(const FieldCase &c, std::ostream *out) { *out << c.name; }

class ReadFieldNumberTest : public testing::TestWithParam<FieldCase> {};

TEST_P(ReadFieldNumberTest, ReadsTheLeadingNumber)
{
    const double value = ReadFieldNumber(GetParam().text);
    EXPECT_TRUE(std::isfinite(value));
    EXPECT_EQ(value, GetParam().expected);
}

// Reading stops at the first character that cannot continue a plain decimal: "12,5" is 12, "1e2"
// is 1 and "0x1F" is 0. 400 nines exceed the largest double, about 1.8e308, and are clamped to it
// with the sign kept; 1e-401 is too small for a double and becomes 0.
INSTANTIATE_TEST_SUITE_P(
    Texts, ReadFieldNumberTest,
    testing::Values(FieldCase{"Empty", "", 0}, FieldCase{"Marker", "~~~~~", 0}, FieldCase{"LonePoint", ".", 0},
                    FieldCase{"LoneMinus", "-", 0}, FieldCase{"Letters", "абв", 0},
                    FieldCase{"LeadingZeros", "068", 68}, FieldCase{"NoIntegerPart", ".5", 0.5},
                    FieldCase{"TrailingPoint", "5.", 5}, FieldCase{"CommaEndsIt", "12,5", 12},
                    FieldCase{"SecondPointEndsIt", "1.2.3", 1.2}, FieldCase{"LetterEndsIt", "1a", 1},
                    FieldCase{"Negative", "-3", -3}, FieldCase{"Plus", "+7", 7}, FieldCase{"Fraction", "12.5", 12.5},
                    FieldCase{"LeadingBlanks", " \t42", 42}, FieldCase{"BlankInside", "4 2", 4},
                    FieldCase{"NoExponent", "1e2", 1}, FieldCase{"NoRadixPrefix", "0x1F", 0},
                    FieldCase{"BeyondDoubleRange", std::string(400, '9'), std::numeric_limits<double>::max()},
                    FieldCase{"NegativeBeyondRange", "-" + std::string(400, '9'), -std::numeric_limits<double>::max()},
                    FieldCase{"BelowDoubleRange", "0." + std::string(400, '0') + "1", 0}),
    [](const auto &info) { return std::string(info.param.name); });

struct TableLineCase {
    const char *name;
    std::string line;
    std::string separator;
    std::optional<double> expected; // nullopt: not a number
};
void PrintTo(const TableLineCase &c, std::ostream *out) { *out << c.name; }

class ParseTableNumberTest : public testing::TestWithParam<TableLineCase> {};

TEST_P(ParseTableNumberTest, ReadsOrRejectsTheWholeLine)
{
    const TableLineCase &c = GetParam();
    if (c.expected) {
        EXPECT_EQ(ParseTableNumber(c.line, c.separator), *c.expected);
    } else {
        // Both entry points must refuse the same lines, one by exception and the other by an empty
        // optional.
        EXPECT_THROW(ParseTableNumber(c.line, c.separator), RunTimeError);
        EXPECT_FALSE(ReadTableNumber(c.line, c.separator).has_value());
    }
}

// The point is accepted under a comma separator too, but the comma is rejected under a point.
// Blanks around the number are dropped, blanks inside reject the line. The separator is a string
// because U+066B takes two bytes in UTF-8. 400 nines are refused here, where the field reader
// clamps them.
INSTANTIATE_TEST_SUITE_P(
    Lines, ParseTableNumberTest,
    testing::Values(
        TableLineCase{"PointUnderPoint", "1.08", ".", 1.08}, TableLineCase{"CommaUnderComma", "1,08", ",", 1.08},
        TableLineCase{"PointUnderComma", "1.08", ",", 1.08},
        TableLineCase{"NonAsciiSeparator", "1\u066B5", "\u066B", 1.5}, TableLineCase{"Integer", "177", ".", 177},
        TableLineCase{"Signed", "-2.5", ".", -2.5}, TableLineCase{"PlusSign", "+3", ",", 3},
        TableLineCase{"Blanks", "  176.97\t", ".", 176.97},
        TableLineCase{"ManyDigits", "1.000000000000000000000000000001", ".", 1},
        TableLineCase{"CommaUnderPoint", "1,08", ".", std::nullopt}, TableLineCase{"EmptyLine", "", ".", std::nullopt},
        TableLineCase{"BlankLine", "   ", ".", std::nullopt}, TableLineCase{"Letters", "abc", ",", std::nullopt},
        TableLineCase{"TrailingJunk", "1.5x", ".", std::nullopt}, TableLineCase{"Exponent", "1e5", ".", std::nullopt},
        TableLineCase{"Infinity", "inf", ".", std::nullopt}, TableLineCase{"NotANumber", "nan", ".", std::nullopt},
        TableLineCase{"Hexadecimal", "0x10", ".", std::nullopt}, TableLineCase{"Grouping", "1 000", ".", std::nullopt},
        TableLineCase{"GroupingUnderComma", "1,000.5", ",", std::nullopt},
        TableLineCase{"TwoPoints", "1.2.3", ".", std::nullopt}, TableLineCase{"LoneSign", "-", ".", std::nullopt},
        TableLineCase{"LoneSeparator", ",", ",", std::nullopt},
        TableLineCase{"BeyondDoubleRange", std::string(400, '9'), ".", std::nullopt}),
    [](const auto &info) { return std::string(info.param.name); });

struct FormatCase {
    const char *name;
    double value;
    std::string separator;
    std::string expected;
};
void PrintTo(const FormatCase &c, std::ostream *out) { *out << c.name; }

class FormatNumberTest : public testing::TestWithParam<FormatCase> {};

TEST_P(FormatNumberTest, WritesFifteenSignificantDigits)
{
    EXPECT_EQ(FormatNumber(GetParam().value, GetParam().separator), GetParam().expected);
}

// Fifteen digits hide binary noise: 0.1 + 0.2 is 0.30000000000000004 and comes out as 0.3.
// 123456789012345678 has eighteen digits, so it is rounded at the fifteenth and filled up with
// zeros instead of taking an exponent. Negative zero loses its sign.
INSTANTIATE_TEST_SUITE_P(Values, FormatNumberTest,
                         testing::Values(FormatCase{"ProductNextToShortDecimal", 0.34 * 15, ".", "5.1"},
                                         FormatCase{"QuotientNextToShortDecimal", 166 / 10.0, ".", "16.6"},
                                         FormatCase{"LastDigitRoundedUp", 5 / 3.0, ".", "1.66666666666667"},
                                         FormatCase{"WholeNumber", 177, ".", "177"},
                                         FormatCase{"Comma", 1.75, ",", "1,75"},
                                         FormatCase{"NonAsciiSeparator", 1.5, "\u066B", "1\u066B5"},
                                         FormatCase{"ZeroBeforeSeparator", 0.12, ",", "0,12"},
                                         FormatCase{"SmallFraction", 0.001, ".", "0.001"},
                                         FormatCase{"Negative", -2.5, ",", "-2,5"}, FormatCase{"Zero", 0.0, ".", "0"},
                                         FormatCase{"NegativeZero", -0.0, ",", "0"},
                                         FormatCase{"CarryIntoNewDigit", 9.9999999999999995, ".", "10"},
                                         FormatCase{"LargeWithoutExponent", 1e15, ".", "1000000000000000"},
                                         FormatCase{"LargeRounded", 123456789012345678.0, ".", "123456789012346000"},
                                         FormatCase{"SumOfTenths", 0.1 + 0.2, ".", "0.3"}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(FormatNumberTest, RefusesWhatIsNotFinite)
{
    EXPECT_THROW(FormatNumber(std::numeric_limits<double>::infinity(), "."), RunTimeError);
    EXPECT_THROW(FormatNumber(std::numeric_limits<double>::quiet_NaN(), ","), RunTimeError);
}

TEST(FormatNumberTest, ReadsBackUnderBothSeparators)
{
    // These values have at most fifteen significant digits, which survive the trip through text,
    // so exact equality can be asked for. 5 / 3.0 would come back changed.
    for (const double value : {176.97, 0.001, -12.345, 1.08287, 1769.56, 123456.789}) {
        EXPECT_EQ(ParseTableNumber(FormatNumber(value, "."), "."), value);
        EXPECT_EQ(ParseTableNumber(FormatNumber(value, ","), ","), value);
    }
}

} // namespace
} // namespace tarvel
