#pragma once

// Recalculate is the whole calculator. Every accepted keystroke and every Enter runs it:
//
//   field texts (Text1 reading R, Text2 volume V, Text6 target T, Text8 shown sugar S)
//     -> A. V > 0:       the wash at 16.6 %       -> Text7, Text13, Text14, Text15, Text12
//     -> B. R + 1 != 1:  the hydrometer lookup    -> Text3, Text8, Text10, Text16, Text5, Label1
//     -> C. 0 < T <= 84: the sugar top-up, with S as B left it -> Text11
//
// A section whose guard fails writes nothing: results are never cleared. Every computed value passes
// CheckArithmetic before it is rounded or shown, and the operations run in the order the formulas are
// written, so the figures are the same to the last digit wherever they are computed.

#include "core/calculator/FieldTexts.h"
#include "core/tables/ReferenceTables.h"

#include <string_view>

namespace tarvel {

// The highest required content, %: the last row of the tables. Section C runs only up to it, and the
// window rejects anything above it.
inline constexpr double RequiredContentLimit = (TableLength - 1) / 10.0;

void Recalculate(FieldTexts &fields, const ReferenceTables &tables, std::string_view decimalSeparator);

} // namespace tarvel
