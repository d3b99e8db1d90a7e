#pragma once

// What a view needs to set an input beside what it changes, as the phone's page does, so that the user
// sees every figure change while typing: the results the input's section of Recalculate writes, the
// labels its change shows or hides, and the keypad it asks for.

#include "core/calculator/FieldTexts.h"

#include <span>
#include <string_view>
#include <vector>

namespace tarvel {

// The results `input` drives, in the order its section writes them; none for a result field.
std::span<const Field> ResultsOf(Field input);

// The labels `input`'s change shows or hides, by control name: Label1 with the reading's forecast,
// Label3 with each range check (Text1, Text6).
std::vector<std::string_view> LabelsOf(Field input);

// Digits for the range-checked inputs, which take whole numbers ("через 1": the reading's three digits,
// the required per cent); the decimal pad for the volume, whose fractions are typed with the point;
// none for a result, which is read and copied, never typed.
enum class Keypad { None, Digits, Decimal };
Keypad KeypadOf(Field field);

} // namespace tarvel
