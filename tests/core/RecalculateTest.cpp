/*
 * Runs the whole recalculation by writing input texts, calling it and comparing the texts left in
 * the result fields. The wash depends on the volume, the table lookup and the warning label on the
 * reading, and the sugar top-up on the target and on the sugar text that the lookup shows. A part
 * whose input is unusable leaves its fields alone, so texts from an earlier call can survive.
 */
#include "tests/support/TableFixture.h"

#include "core/calculator/Recalculate.h"
#include "core/numbers/RunTimeError.h"

#include <gtest/gtest.h>

#include <ostream>

#include <map>
#include <string>

namespace tarvel {
namespace {

using test::SimpleTables;

// Results of the wash, written when the volume is positive.
constexpr Field SectionA[] = {Field::Text7, Field::Text13, Field::Text14, Field::Text15, Field::Text12};
// Results of the lookup, written when the reading finds an entry. Text11 is absent because it also
// needs a target.
constexpr Field SectionB[] = {Field::Text3, Field::Text8, Field::Text10, Field::Text16, Field::Text5};

// The simple tables: s = vessah[166] = 200, w = voda[166] = 834; a reading R matches every i <= 2R.
class RecalculateTest : public testing::Test {
protected:
    // Works on the fixture's own fields, so results of an earlier Run stay unless this one
    // overwrites them. The returned object is a copy that later calls do not change.
    MapFieldTexts Run(const std::string &reading, const std::string &volume, const std::string &target,
                      std::string_view separator = ".")
    {
        fields.SetText(Field::Text1, reading);
        fields.SetText(Field::Text2, volume);
        fields.SetText(Field::Text6, target);
        Recalculate(fields, tables, separator);
        return fields;
    }
    std::string operator[](Field field) const { return fields.Text(field); }

    // Every result field holds "old" and Label1 is shown, so that what a call leaves alone shows.
    void FillWithOldTexts()
    {
        // This overwrites the inputs too, so it has to come before Run, which sets them again.
        for (const Field field : AllFields)
            fields.SetText(field, "old");
        fields.ShowLabel1(true);
    }

    ReferenceTables tables = SimpleTables();
    MapFieldTexts fields;
};

TEST_F(RecalculateTest, WorkedWashExample)
{
    Run("", "10", "");
    // Text7 is 10 * 200 / 1000 = 2, Text13 is 10 * 834 / 1000 = 8.34 and Text14 is 15 * 2 = 30.
    EXPECT_EQ(fields.Text(Field::Text7), "2");
    EXPECT_EQ(fields.Text(Field::Text13), "8.34");
    EXPECT_EQ(fields.Text(Field::Text14), "30");
    EXPECT_EQ(fields.Text(Field::Text15), "1.04");
    EXPECT_EQ(fields.Text(Field::Text12), "1.6");
}

TEST_F(RecalculateTest, YeastIsFifteenTimesTheSugarShown)
{
    Run("", "12.52", ""); // 2.504 kg of sugar
    EXPECT_EQ(fields.Text(Field::Text7), "2.5");
    // The factor applies to the rounded 2.5; the unrounded 2.504 would lead to 37.56.
    EXPECT_EQ(fields.Text(Field::Text14), "37.5");
}

TEST_F(RecalculateTest, NoPositiveVolumeLeavesTheWashAlone)
{
    for (const char *volume : {"", "0", "-5", "abc"}) {
        FillWithOldTexts();
        Run("", volume, "");
        for (const Field field : SectionA)
            EXPECT_EQ(fields.Text(field), "old") << volume << " " << FieldName(field);
    }
}

TEST_F(RecalculateTest, HydrometerLookup)
{
    Run("080", "10", ""); // D = 1.08 equals plotnost[160] exactly, and equality matches
    // At i = 160, Text3 is i / 10, vessah gives 194 and voda gives 840. Text16 is (194 / 200 - 1)
    // * 834 * 10 / 1000 = -0.2502, rounded to three decimals.
    EXPECT_EQ(fields.Text(Field::Text3), "16");
    EXPECT_EQ(fields.Text(Field::Text8), "194");
    EXPECT_EQ(fields.Text(Field::Text10), "840");
    EXPECT_EQ(fields.Text(Field::Text16), "-0.25"); // vessah below s: water is negative
    EXPECT_EQ(fields.Text(Field::Text5), "10.2");
    EXPECT_FALSE(fields.Label1Shown());
}

TEST_F(RecalculateTest, StandardContentNeedsNoWater)
{
    Run("83", "10", ""); // matches up to 166
    EXPECT_EQ(fields.Text(Field::Text3), "16.6");
    // vessah[166] equals s, so the factor 200 / 200 - 1 is 0 whatever the volume.
    EXPECT_EQ(fields.Text(Field::Text16), "0");
}

TEST_F(RecalculateTest, StrongerSyrupNeedsWater)
{
    Run("100", "10", ""); // i = 200: ((234 / 200 - 1) * 834 * 10) / 1000
    EXPECT_EQ(fields.Text(Field::Text16), "1.418");
}

TEST_F(RecalculateTest, CommaSeparator)
{
    Run("100", "10", "", ",");
    EXPECT_EQ(fields.Text(Field::Text16), "1,418");
    EXPECT_EQ(fields.Text(Field::Text15), "1,04");
    EXPECT_EQ(fields.Text(Field::Text5), "12,8");
}

struct WarningCase {
    const char *name;
    std::string reading;
    std::string forecast;
    bool warning;
};
void PrintTo(const WarningCase &c, std::ostream *out) { *out << c.name; }

class AlcoholWarningTest : public testing::TestWithParam<WarningCase> {};

TEST_P(AlcoholWarningTest, ShownAboveTwelveAfterRounding)
{
    ReferenceTables tables = SimpleTables();
    MapFieldTexts fields;
    // Starts from the opposite state, so a call that left the label alone would fail each case.
    fields.ShowLabel1(!GetParam().warning);
    fields.SetText(Field::Text1, GetParam().reading);
    Recalculate(fields, tables, ".");
    EXPECT_EQ(fields.Text(Field::Text5), GetParam().forecast);
    EXPECT_EQ(fields.Label1Shown(), GetParam().warning);
}

// The forecast is compared as shown: reading 94 gives index 188 and the text 12, which is not
// above the limit, while index 189 shows 12.1 and warns.
INSTANTIATE_TEST_SUITE_P(Boundary, AlcoholWarningTest,
                         testing::Values(WarningCase{"Index187", "93.5", "12", false},
                                         WarningCase{"Index188", "94", "12", false},
                                         WarningCase{"Index189", "94.5", "12.1", true},
                                         WarningCase{"Index840", "999", "53.8", true}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(RecalculateTest, EveryIndexMatches)
{
    Run("999", "10", "");
    EXPECT_EQ(fields.Text(Field::Text3), "84");
    EXPECT_EQ(fields.Text(Field::Text8), "874");
    EXPECT_EQ(fields.Text(Field::Text10), "160");
    EXPECT_TRUE(fields.Label1Shown());
}

TEST_F(RecalculateTest, NoReadingOrNoMatchLeavesTheLookupAlone)
{
    // A reading of 0 would match index 0 by density alone, yet it counts as no reading. -100 means
    // a density of 0.9, below the lowest entry.
    for (const char *reading : {"", "0", "000", "abc", "-100"}) {
        FillWithOldTexts();
        Run(reading, "10", "");
        for (const Field field : SectionB)
            EXPECT_EQ(fields.Text(field), "old") << reading << " " << FieldName(field);
        EXPECT_TRUE(fields.Label1Shown()) << reading;
    }
}

TEST_F(RecalculateTest, HighestMatchWinsWhenDensitiesAreNotAscending)
{
    // 0.5 lies below the sought density 1.01, so 500 matches although 21 to 499 do not. A search
    // that stopped at the first miss would end at 20.
    tables.plotnost[500] = 0.5;
    Run("10", "", ""); // matches 0..20 and 500
    EXPECT_EQ(fields.Text(Field::Text3), "50");
    EXPECT_EQ(fields.Text(Field::Text8), "534");
}

TEST_F(RecalculateTest, ReadingAboveTheWindowLimitIsStillLookedUp)
{
    Run("450", "", "");
    // 2R = 900 lies past the last index, so index 840 is the highest match.
    EXPECT_EQ(fields.Text(Field::Text3), "84");
}

TEST_F(RecalculateTest, SugarToAddUsesTheShownSugar)
{
    Run("080", "10", "20"); // Text8 shows 194, vessah[200] = 234
    // Target 20 selects index 200: (234 - 194) * 10 / 1000 = 0.4. The second run gives (134 - 194)
    // * 10 / 1000, which is not held at zero.
    EXPECT_EQ(fields.Text(Field::Text11), "0.4");
    Run("080", "10", "10"); // vessah[100] = 134 lies below 194
    EXPECT_EQ(fields.Text(Field::Text11), "-0.6");
}

TEST_F(RecalculateTest, SugarToAddReadsTheRoundedGrams)
{
    tables.vessah[160] = 160.6;
    Run("080", "1000", "20");
    EXPECT_EQ(fields.Text(Field::Text8), "161");
    EXPECT_EQ(fields.Text(Field::Text11), "73"); // (234 - 161) * 1000 / 1000, not 73.4
}

TEST_F(RecalculateTest, SugarToAddWithoutAShownSugar)
{
    // Both texts read as 0, so the full content of the target is needed: 874 * 10 / 1000 = 8.74.
    for (const char *shown : {"", "~~~~~"}) {
        fields.SetText(Field::Text8, shown);
        Run("", "10", "84"); // no lookup: Text8 stays as it is; vessah[840] = 874
        EXPECT_EQ(fields.Text(Field::Text11), "8.74") << shown;
        EXPECT_EQ(fields.Text(Field::Text8), shown);
    }
    Run("", "10", ".1"); // vessah[1] = 35
    EXPECT_EQ(fields.Text(Field::Text11), "0.35");
}

TEST_F(RecalculateTest, TargetOutsideItsRangeLeavesTheTopUpAlone)
{
    // Target 84 selects index 840, the last one; 84.1 would select 841, past the end of the
    // tables.
    for (const char *target : {"", "0", "-5", "84.1", "85", "x"}) {
        fields.SetText(Field::Text11, "old");
        Run("080", "10", target);
        EXPECT_EQ(fields.Text(Field::Text11), "old") << target;
    }
}

TEST_F(RecalculateTest, VolumeSignCarriesIntoTheLookupAndTopUp)
{
    Run("100", "5", "30");
    // Kept as copies because the next Run overwrites both fields. They hold 0.709 and 0.5.
    const std::string water = fields.Text(Field::Text16);
    const std::string sugar = fields.Text(Field::Text11);
    Run("100", "-5", "30");
    EXPECT_EQ(fields.Text(Field::Text16), "-" + water);
    EXPECT_EQ(fields.Text(Field::Text11), "-" + sugar);
    Run("080", "", "10"); // no volume: zero, never "-0"
    EXPECT_EQ(fields.Text(Field::Text16), "0");
    EXPECT_EQ(fields.Text(Field::Text11), "0");
}

TEST_F(RecalculateTest, NeverWritesTheInputs)
{
    // These read as 1.2, 10 and 2, so writing a parsed value back would change the text.
    Run("1.2.", " 10x", "2,5");
    EXPECT_EQ(fields.Text(Field::Text1), "1.2.");
    EXPECT_EQ(fields.Text(Field::Text2), " 10x");
    EXPECT_EQ(fields.Text(Field::Text6), "2,5");
}

TEST_F(RecalculateTest, ZeroStandardSugarIsAnArithmeticFault)
{
    // This entry is s, the divisor in the water formula.
    tables.vessah[StandardIndex] = 0;
    EXPECT_NO_THROW(Run("", "10", "")); // the wash alone divides by nothing
    try {
        Run("080", "10", "");
        FAIL() << "no arithmetic fault";
    } catch (const RunTimeError &error) {
        EXPECT_NE(std::string(error.what()).find("ДОБАВКА ВОДЫ"), std::string::npos) << error.what();
    }
}

} // namespace
} // namespace tarvel
