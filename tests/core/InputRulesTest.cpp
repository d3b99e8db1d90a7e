// The rules of what is typed, each held to where the window takes it from: the control table's maximum
// lengths for the selections, the inputs for the number pad's point, the range limits of the checks.

#include "core/form/InputRules.h"
#include "core/form/ControlTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

namespace tarvel {
namespace {

struct RuleCase {
    Field field;
    int selection;               // the whole content, at most this many characters
    bool keypadPoint;            // the number pad's decimal key types the point
    std::optional<double> limit; // the highest accepted value of a range-checked input
};
void PrintTo(const RuleCase &c, std::ostream *out) { *out << FieldName(c.field); }

class InputRulesTest : public testing::TestWithParam<RuleCase> {};

TEST_P(InputRulesTest, EachBoxHasItsRules)
{
    const RuleCase &c = GetParam();
    EXPECT_EQ(SelectionLength(c.field), c.selection);
    EXPECT_EQ(TakesKeypadPoint(c.field), c.keypadPoint);
    EXPECT_EQ(RangeLimit(c.field), c.limit);
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, InputRulesTest,
    testing::Values(RuleCase{Field::Text1, 3, true, 444.0}, RuleCase{Field::Text2, 4, true, std::nullopt},
                    RuleCase{Field::Text6, 2, true, 84.0}, RuleCase{Field::Text3, 0, false, std::nullopt},
                    RuleCase{Field::Text5, 0, false, std::nullopt}, RuleCase{Field::Text11, 0, false, std::nullopt},
                    RuleCase{Field::Text16, 0, false, std::nullopt}),
    [](const auto &info) { return std::string(FieldName(info.param.field)); });

// A selection covers what the box can hold: a longer limit in the table makes a longer selection.
TEST(InputRulesTableTest, SelectionsAreTheTablesMaximumLengths)
{
    for (const Field field : AllFields) {
        const Control *control = FindControl(FieldName(field));
        ASSERT_NE(control, nullptr) << FieldName(field);
        if (IsInputField(field)) {
            EXPECT_GT(control->maxLength, 0) << FieldName(field);
            EXPECT_EQ(SelectionLength(field), control->maxLength) << FieldName(field);
        } else {
            EXPECT_EQ(SelectionLength(field), 0) << FieldName(field);
        }
    }
}

// The point goes where numbers are typed and read; every result box types what the layout gives, the
// ones the user may type into included.
TEST(InputRulesTableTest, TheKeypadPointIsTheInputs)
{
    int writableResults = 0;
    for (const Field field : AllFields) {
        EXPECT_EQ(TakesKeypadPoint(field), IsInputField(field)) << FieldName(field);
        const Control *control = FindControl(FieldName(field));
        ASSERT_NE(control, nullptr) << FieldName(field);
        if (!IsInputField(field) && !control->readOnly)
            ++writableResults;
        if (IsInputField(field)) {
            EXPECT_FALSE(control->readOnly) << FieldName(field);
        }
    }
    EXPECT_GT(writableResults, 0); // the rule is not read-only boxes: some results take typing
}

// Enter visits every input once, and nothing else.
TEST(InputRulesTableTest, EnterCyclesThroughTheInputs)
{
    for (const Field field : AllFields) {
        EXPECT_EQ(std::count(EnterCycle.begin(), EnterCycle.end(), field), IsInputField(field) ? 1 : 0)
            << FieldName(field);
    }
    EXPECT_EQ(EnterCycle.front(), Field::Text1);
}

// The marks cover results only, of the input whose check is out of range.
TEST(InputRulesTableTest, MarksCoverResultsOfCheckedInputs)
{
    for (const Field field : AllFields) {
        EXPECT_EQ(MarkedWhenOutOfRange(field).empty(), !RangeLimit(field)) << FieldName(field);
        for (const Field marked : MarkedWhenOutOfRange(field))
            EXPECT_FALSE(IsInputField(marked)) << FieldName(marked);
    }
    EXPECT_STREQ(OutOfRangeMark, "~~~~~");
}

} // namespace
} // namespace tarvel
