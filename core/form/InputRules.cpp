#include "core/form/InputRules.h"

#include "core/form/ControlTable.h"

namespace tarvel {
namespace {

constexpr std::array ReadingMarks = {Field::Text3, Field::Text8, Field::Text10, Field::Text16};
constexpr std::array TargetMarks = {Field::Text11};

} // namespace

std::optional<double> RangeLimit(Field field)
{
    switch (field) {
    case Field::Text1: return ReadingLimit;
    case Field::Text6: return RequiredContentLimit;
    default: return std::nullopt;
    }
}

std::span<const Field> MarkedWhenOutOfRange(Field field)
{
    switch (field) {
    case Field::Text1: return ReadingMarks;
    case Field::Text6: return TargetMarks;
    default: return {};
    }
}

int SelectionLength(Field field)
{
    if (!IsInputField(field))
        return 0;
    const Control *control = FindControl(FieldName(field));
    return control ? control->maxLength : 0;
}

} // namespace tarvel
