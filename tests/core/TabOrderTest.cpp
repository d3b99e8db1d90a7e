// The keyboard's way through the window, as the control table gives it to every front-end.

#include "core/form/TabOrder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>
#include <vector>

namespace tarvel {
namespace {

// The controls as Win32 stacks them, which is the order its dialog manager walks for Tab: every control
// a child of the window itself, created in row order, each one linked in just before its container, so
// that a container's children come before it (and a child's own children before the child).
void WalkStacking(const char *container, std::vector<const Control *> &walked)
{
    for (const Control &control : ControlTable()) {
        const bool inContainer = container ? control.container && std::string_view(control.container) == container
                                           : control.container == nullptr;
        if (!inContainer)
            continue;
        WalkStacking(control.name, walked);
        walked.push_back(&control);
    }
}

std::vector<Field> TabStopsInStackingOrder()
{
    std::vector<const Control *> walked;
    WalkStacking(nullptr, walked);
    std::vector<Field> stops;
    for (const Control *control : walked) {
        if (IsTabStop(*control))
            stops.push_back(*FieldNamed(control->name));
    }
    return stops;
}

TEST(TabOrderTest, TabVisitsTheInputsByTabIndexFromText2)
{
    EXPECT_EQ(TabStops(), (std::vector<Field>{Field::Text2, Field::Text1, Field::Text6}));
    EXPECT_EQ(FirstFocus(), Field::Text2);
}

TEST(TabOrderTest, NeitherTheResultsNorTheHiddenDefaultButtonAreTabStops)
{
    for (const char *name : {"Command1", "Text12", "Text3", "Frame11"})
        EXPECT_FALSE(IsTabStop(*FindControl(name))) << name;
}

// A toolkit that tabs in stacking order (Win32's dialog manager) goes round the same cycle, only
// starting elsewhere: such a toolkit sets its first focus from FirstFocus().
TEST(TabOrderTest, StackingOrderGoesRoundTheSameCycle)
{
    const std::vector<Field> byTabIndex = TabStops();
    std::vector<Field> byStacking = TabStopsInStackingOrder();
    ASSERT_EQ(byStacking.size(), byTabIndex.size());
    const auto first = std::find(byStacking.begin(), byStacking.end(), byTabIndex.front());
    ASSERT_NE(first, byStacking.end());
    std::rotate(byStacking.begin(), first, byStacking.end());
    EXPECT_EQ(byStacking, byTabIndex);
}

} // namespace
} // namespace tarvel
