// The window's rules without a window: range checks, marks, Label3, the Enter cycle and its selections,
// the load handler, and that a fault is reported through the controls and stops every handler after it.

#include "tests/support/TableFixture.h"

#include "core/form/FormHandlers.h"
#include "core/numbers/RunTimeError.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tarvel {
namespace {

using test::SimpleTables;
using test::TableFolder;

class FormHandlersTest : public testing::Test {
protected:
    void SetUp() override
    {
        folder.WriteAll(SimpleTables());
        handlers.Load(folder.Root());
    }
    // The user's edit of an input field, and the change notification that follows it.
    void Type(Field field, const std::string &text)
    {
        controls.SetText(field, text);
        handlers.FieldChange(field);
    }

    TableFolder folder;
    MapFormControls controls;
    FormHandlers handlers{controls, "."};
};

TEST_F(FormHandlersTest, LoadSelectsTheReadingAndComputesNothing)
{
    EXPECT_EQ(handlers.FocusStep(), 0);
    EXPECT_EQ(controls.Focus(), Field::Text2);
    EXPECT_EQ(handlers.Tables().vessah[StandardIndex], 200);
    for (const Field field : AllFields)
        EXPECT_EQ(controls.Text(field), "") << FieldName(field);
}

struct RangeCase {
    const char *name;
    Field field;
    const char *text;
    bool rejected;
};
void PrintTo(const RangeCase &c, std::ostream *out) { *out << c.name; }

class RangeCheckTest : public FormHandlersTest, public testing::WithParamInterface<RangeCase> {};

TEST_P(RangeCheckTest, MarksOnlyWhatDependsOnTheRejectedField)
{
    const RangeCase &c = GetParam();
    Type(Field::Text2, "10");
    Type(Field::Text1, "80");
    Type(Field::Text6, "20");
    std::vector<std::string> before;
    before.reserve(AllFields.size());
    for (const Field field : AllFields)
        before.push_back(controls.Text(field));
    const bool label1Before = controls.Label1Shown();

    Type(c.field, c.text);
    EXPECT_EQ(controls.Label3Shown(), c.rejected);
    const std::vector<Field> marked = !c.rejected ? std::vector<Field>{}
                                      : c.field == Field::Text1
                                          ? std::vector<Field>{Field::Text3, Field::Text8, Field::Text10, Field::Text16}
                                          : std::vector<Field>{Field::Text11};
    for (std::size_t i = 0; i < AllFields.size(); ++i) {
        const Field field = AllFields[i];
        if (std::find(marked.begin(), marked.end(), field) != marked.end()) {
            EXPECT_EQ(controls.Text(field), OutOfRangeMark) << FieldName(field);
        } else if (c.rejected && field != c.field) {
            EXPECT_EQ(controls.Text(field), before[i]) << FieldName(field);
        } else {
            EXPECT_NE(controls.Text(field), OutOfRangeMark) << FieldName(field);
        }
    }
    if (c.rejected) {
        EXPECT_EQ(controls.Label1Shown(), label1Before);
    }
}

INSTANTIATE_TEST_SUITE_P(Limits, RangeCheckTest,
                         testing::Values(RangeCase{"Reading444", Field::Text1, "444", false},
                                         RangeCase{"Reading445", Field::Text1, "445", true},
                                         RangeCase{"Reading444point5", Field::Text1, "444.5", true},
                                         RangeCase{"ReadingEmptied", Field::Text1, "", false},
                                         RangeCase{"ReadingLetters", Field::Text1, "abc", false},
                                         RangeCase{"Target84", Field::Text6, "84", false},
                                         RangeCase{"Target85", Field::Text6, "85", true},
                                         RangeCase{"TargetNegative", Field::Text6, "-9", false}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(FormHandlersTest, TheLastRangeCheckedEditDecidesLabel3)
{
    Type(Field::Text1, "500");
    EXPECT_TRUE(controls.Label3Shown());
    Type(Field::Text6, "20"); // accepted, although Text1 is still out of range
    EXPECT_FALSE(controls.Label3Shown());
    Type(Field::Text6, "99");
    Type(Field::Text2, "10"); // the volume is not checked and leaves the label alone
    EXPECT_TRUE(controls.Label3Shown());
    EXPECT_EQ(controls.Text(Field::Text7), "2");
}

TEST_F(FormHandlersTest, EnterCyclesByFocusStepAndSelectsTheWholeField)
{
    Type(Field::Text1, "80");
    Type(Field::Text6, "5");
    Type(Field::Text2, "12.5");
    struct Step {
        Field focus;
        MapFormControls::Selection selection;
        int stepAfter;
    };
    const Step steps[] = {
        {Field::Text1, {0, 2}, 1}, {Field::Text6, {0, 1}, 2}, {Field::Text2, {0, 4}, 0}, {Field::Text1, {0, 2}, 1}};
    for (const Step &step : steps) {
        controls.FocusField(Field::Text6); // where the focus really is does not matter
        handlers.Command1Click();
        EXPECT_EQ(controls.Focus(), step.focus);
        EXPECT_EQ(controls.SelectionOf(step.focus).start, step.selection.start);
        EXPECT_EQ(controls.SelectionOf(step.focus).length, step.selection.length);
        EXPECT_EQ(handlers.FocusStep(), step.stepAfter);
    }
}

TEST_F(FormHandlersTest, EnterRecomputesOverTheMarks)
{
    Type(Field::Text1, "80");
    Type(Field::Text1, "445");
    controls.SetText(Field::Text1, "80"); // changed without a notification, as no toolkit does
    handlers.Command1Click();
    EXPECT_EQ(controls.Text(Field::Text3), "16");
    EXPECT_TRUE(controls.Label3Shown()); // Enter leaves the label as it was
}

// A window loaded with tables whose standard row holds no sugar, which Text16 divides by: a reading
// faults.
struct FaultyWindow {
    FaultyWindow()
    {
        ReferenceTables tables = SimpleTables();
        tables.vessah[StandardIndex] = 0;
        folder.WriteAll(tables);
        handlers.Load(folder.Root());
    }
    TableFolder folder;
    MapFormControls controls;
    FormHandlers handlers{controls, "."};
};

TEST(FormHandlersFailureTest, AFaultStopsEveryHandlerAfterIt)
{
    FaultyWindow window;
    MapFormControls &controls = window.controls;
    FormHandlers &handlers = window.handlers;
    controls.SetText(Field::Text1, "80");
    EXPECT_NO_THROW(handlers.FieldChange(Field::Text1)); // the handlers report it themselves
    EXPECT_TRUE(handlers.Failed());
    ASSERT_TRUE(controls.ReportedError());
    EXPECT_EQ(*controls.ReportedError(),
              "Ошибка вычисления «ДОБАВКА ВОДЫ [л.]»: недопустимая операция (например, 0 / 0)");
    controls.ReportRunTimeError("reset"); // a second report would overwrite it
    controls.SetText(Field::Text2, "10");
    EXPECT_NO_THROW(handlers.FieldChange(Field::Text2));
    EXPECT_NO_THROW(handlers.Command1Click());
    EXPECT_EQ(controls.Text(Field::Text7), "");
    EXPECT_EQ(handlers.FocusStep(), 0);
    EXPECT_EQ(controls.ReportedError(), "reset");
}

// Enter meets the fault as an edit does: reported through the controls, after the focus has moved.
TEST(FormHandlersFailureTest, EnterReportsItsFaultThroughTheControls)
{
    FaultyWindow window;
    MapFormControls &controls = window.controls;
    FormHandlers &handlers = window.handlers;
    controls.SetText(Field::Text1, "80");
    EXPECT_NO_THROW(handlers.Command1Click());
    EXPECT_TRUE(handlers.Failed());
    ASSERT_TRUE(controls.ReportedError());
    EXPECT_NE(controls.ReportedError()->find("ДОБАВКА ВОДЫ"), std::string::npos) << *controls.ReportedError();
    EXPECT_EQ(controls.Focus(), Field::Text1); // the focus moved and the step went on before the fault
    EXPECT_EQ(handlers.FocusStep(), 1);
}

TEST(FormHandlersFailureTest, LoadLetsTheTableErrorOut)
{
    TableFolder folder;
    MapFormControls controls;
    FormHandlers handlers(controls, ".");
    EXPECT_THROW(handlers.Load(folder.Root()), RunTimeError);
    EXPECT_FALSE(controls.ReportedError()); // the start's error, for the program to report
    EXPECT_TRUE(handlers.Failed());
    EXPECT_EQ(RunTimeErrorReport("x"), "Ошибка выполнения программы:\n\nx\n\nПрограмма будет закрыта.");
}

// A front-end that is slow to tell the separator is asked once, when it is first needed, and the window
// then shows what it shows when told at once.
TEST(FormHandlersSeparatorTest, AskedForOnceWhenFirstNeeded)
{
    for (const std::string_view tableSeparator : {".", ","}) {
        TableFolder folder;
        folder.WriteAll(SimpleTables(), tableSeparator);
        MapFormControls told;
        FormHandlers toldAtOnce(told, ",");
        toldAtOnce.Load(folder.Root());
        MapFormControls controls;
        int asked = 0;
        FormHandlers handlers(controls, [&asked] {
            ++asked;
            return std::string(",");
        });
        handlers.Load(folder.Root());
        EXPECT_EQ(asked, tableSeparator == "," ? 1 : 0) << "tables with " << tableSeparator; // the point needs none
        EXPECT_EQ(handlers.Tables().plotnost, toldAtOnce.Tables().plotnost);

        for (const auto &[field, text] : {std::pair{Field::Text2, "10"}, {Field::Text1, "80"}, {Field::Text6, "20"}}) {
            for (MapFormControls *each : {&told, &controls})
                each->SetText(field, text);
            toldAtOnce.FieldChange(field);
            handlers.FieldChange(field);
        }
        EXPECT_EQ(asked, 1);
        EXPECT_TRUE(std::any_of(AllFields.begin(), AllFields.end(),
                                [&](Field field) { return controls.Text(field).find(',') != std::string::npos; }));
        for (const Field field : AllFields)
            EXPECT_EQ(controls.Text(field), told.Text(field)) << FieldName(field);
    }
}

} // namespace
} // namespace tarvel
