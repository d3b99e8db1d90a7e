// What each input drives, held to what its change really writes: every input typed alone, the others
// empty, so that no other section runs.

#include "tests/support/TableFixture.h"

#include "core/form/FormHandlers.h"
#include "core/form/InputGroups.h"
#include "core/form/InputRules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace tarvel {
namespace {

// The controls in memory, and the names of those a handler wrote or showed or hid, in order.
class RecordingControls final : public FormControls {
public:
    std::string Text(Field field) const override { return controls_.Text(field); }
    void SetText(Field field, std::string_view text) override
    {
        written.emplace_back(FieldName(field));
        controls_.SetText(field, text);
    }
    void ShowLabel1(bool) override { labels.insert("Label1"); }
    void ShowLabel3(bool) override { labels.insert("Label3"); }
    void FocusField(Field) override {}
    void SelectText(Field, int, int) override {}
    void ReportRunTimeError(std::string_view message) override { controls_.ReportRunTimeError(message); }

    std::vector<std::string> written;
    std::set<std::string> labels;

private:
    MapFormControls controls_;
};

struct GroupCase {
    const char *name;
    Field input;
    const char *text;
    bool outOfRange;
};
void PrintTo(const GroupCase &c, std::ostream *out) { *out << c.name; }

class InputGroupsTest : public testing::TestWithParam<GroupCase> {};

TEST_P(InputGroupsTest, AChangeWritesItsResultsAndItsLabelsAlone)
{
    const GroupCase &c = GetParam();
    test::TableFolder folder;
    folder.WriteAll(test::SimpleTables());
    RecordingControls controls;
    FormHandlers handlers(controls, ".");
    handlers.Load(folder.Root());
    controls.SetText(c.input, c.text);
    controls.written.clear();
    handlers.FieldChange(c.input);

    const std::span<const Field> driven = c.outOfRange ? MarkedWhenOutOfRange(c.input) : ResultsOf(c.input);
    std::vector<std::string> expected;
    for (const Field field : driven)
        expected.emplace_back(FieldName(field));
    EXPECT_EQ(controls.written, expected);
    // The label that an out-of-range value leaves as it was is still the input's, shown beside it.
    const std::vector<std::string_view> labels = LabelsOf(c.input);
    std::set<std::string> named(labels.begin(), labels.end());
    if (c.outOfRange)
        named.erase("Label1");
    EXPECT_EQ(controls.labels, named);
    for (const Field marked : MarkedWhenOutOfRange(c.input)) {
        const std::span<const Field> results = ResultsOf(c.input);
        EXPECT_NE(std::find(results.begin(), results.end(), marked), results.end()) << FieldName(marked);
    }
}

INSTANTIATE_TEST_SUITE_P(EachInput, InputGroupsTest,
                         testing::Values(GroupCase{"Volume", Field::Text2, "10", false},
                                         GroupCase{"Reading", Field::Text1, "80", false},
                                         GroupCase{"ReadingOutOfRange", Field::Text1, "445", true},
                                         GroupCase{"Target", Field::Text6, "20", false},
                                         GroupCase{"TargetOutOfRange", Field::Text6, "85", true}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(InputGroupsTest, EveryResultBelongsToOneInput)
{
    std::multiset<Field> owned;
    for (const Field field : AllFields) {
        const std::span<const Field> results = ResultsOf(field);
        EXPECT_EQ(results.empty(), !IsInputField(field)) << FieldName(field);
        owned.insert(results.begin(), results.end());
    }
    for (const Field field : AllFields)
        EXPECT_EQ(owned.count(field), IsInputField(field) ? 0U : 1U) << FieldName(field);
}

TEST(InputGroupsTest, WholeNumbersAskForDigits)
{
    EXPECT_EQ(KeypadOf(Field::Text1), Keypad::Digits);
    EXPECT_EQ(KeypadOf(Field::Text6), Keypad::Digits);
    EXPECT_EQ(KeypadOf(Field::Text2), Keypad::Decimal);
    for (const Field field : AllFields) {
        if (!IsInputField(field)) {
            EXPECT_EQ(KeypadOf(field), Keypad::None) << FieldName(field);
        }
    }
}

} // namespace
} // namespace tarvel
