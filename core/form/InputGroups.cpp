/*
 * Derives an input's results and labels from the calculator's section lists and the range rules,
 * so changes there carry over; only the keypads are listed by field.
 */
#include "core/form/InputGroups.h"

#include "core/calculator/Recalculate.h"
#include "core/form/InputRules.h"

#include <algorithm>

namespace tarvel {

std::span<const Field> ResultsOf(Field input) { return SectionResults(input); }

std::vector<std::string_view> LabelsOf(Field input)
{
    std::vector<std::string_view> labels;
    const std::span<const Field> results = ResultsOf(input);
    // Label1 is shown with the forecast, which the reading's section writes.
    if (std::find(results.begin(), results.end(), Field::Text5) != results.end())
        labels.emplace_back("Label1");
    // Text1 thus gets both labels, Text6 only Label3 and Text2 none.
    if (RangeLimit(input))
        labels.emplace_back("Label3");
    return labels;
}

Keypad KeypadOf(Field field)
{
    switch (field) {
    case Field::Text1:
    case Field::Text6: return Keypad::Digits;
    case Field::Text2: return Keypad::Decimal;
    default: return Keypad::None;
    }
}

} // namespace tarvel
