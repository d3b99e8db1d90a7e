#pragma once

// Recalculate is the whole calculator. Every accepted keystroke and every Enter runs it:
//
//   field texts (Text1 reading R, Text2 volume V, Text6 target T, Text8 shown sugar S)
//     -> A. V > 0:       the wash at 16.6 %       -> Text7, Text13, Text14, Text15, Text12
//     -> B. R + 1 != 1:  the hydrometer lookup    -> Text3, Text8, Text10, Text16, Text5, Label1
//     -> C. 0 < T <= 84 (the tables' last row): the sugar top-up, with S as B left it -> Text11
//
// A section whose guard fails writes nothing: results are never cleared. Every computed value passes
// CheckArithmetic before it is rounded or shown, and the operations run in the order the formulas are
// written, so the figures are the same to the last digit wherever they are computed.

#include "core/calculator/FieldTexts.h"
#include "core/tables/ReferenceTables.h"

#include <array>
#include <span>
#include <string_view>

namespace tarvel {

// What each section writes, in the order it writes them; a section runs off one input field (C also
// reads the Text8 that B left, and A's volume scales B's and C's quantities).
inline constexpr std::array WashResults = {Field::Text7, Field::Text13, Field::Text14, Field::Text15, Field::Text12};
inline constexpr std::array ReadingResults = {Field::Text3, Field::Text8, Field::Text10, Field::Text16, Field::Text5};
inline constexpr std::array TopUpResults = {Field::Text11};

// The results of the section that `input` drives: Text2 the wash, Text1 the reading (B also shows or
// hides Label1), Text6 the top-up; nothing for a result field.
std::span<const Field> SectionResults(Field input);

void Recalculate(FieldTexts &fields, const ReferenceTables &tables, std::string_view decimalSeparator);

} // namespace tarvel
