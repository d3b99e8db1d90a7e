#pragma once

// What the user may type and what the window does with it, for the core and every front-end alike:
// the range of each checked input, the mark out of range and the results it covers, the boxes where the
// number pad's decimal key types the point, the selection Enter leaves in an input, and Enter's cycle.
// The inputs themselves are IsInputField's (core/calculator/FieldTexts.h).

#include "core/calculator/FieldTexts.h"
#include "core/tables/ReferenceTables.h"

#include <array>
#include <optional>
#include <span>

namespace tarvel {

// What a result shows while an input it depends on is out of range.
inline constexpr const char *OutOfRangeMark = "~~~~~";

// Text1: the highest accepted hydrometer reading, the three digits after "1,".
inline constexpr double ReadingLimit = 444;
// Text6: the highest required content, %: the tables' last row, beyond which there is nothing to look up.
inline constexpr double RequiredContentLimit = HighestContent;

// The highest accepted value of an input whose change is range checked (Text1, Text6; out of range it
// shows Label3); nullopt for the volume, which is not checked, and for every result.
std::optional<double> RangeLimit(Field field);
// The results that show the mark while `field` is out of range: those that depend on it alone.
std::span<const Field> MarkedWhenOutOfRange(Field field);

// Where the number pad's decimal key types the point, the one separator a typed number has, whatever
// the keyboard layout gives for it (the Russian one a comma, which would end the number): the inputs.
// A result box takes what the layout gives, as it takes any other key.
constexpr bool TakesKeypadPoint(Field field) { return IsInputField(field); }

// How many characters the selection of an input covers: its maximum length in the control table, so
// that the whole content is selected and typing replaces it; 0 for a result.
int SelectionLength(Field field);

// Enter's cycle (Command1's click): the input the focus moves to for each FocusStep, 0, 1, 2; the step
// then advances, back to 0 after the last.
inline constexpr std::array EnterCycle = {Field::Text1, Field::Text6, Field::Text2};

} // namespace tarvel
