#pragma once

// Tab's way through the window, from the control table: which controls Tab visits, in which order, and
// where a fresh window has its focus. Every front-end takes it from here. Enter goes its own way, by
// FocusStep: EnterCycle (InputRules.h).

#include "core/calculator/FieldTexts.h"
#include "core/form/ControlTable.h"

#include <vector>

namespace tarvel {

// Tab visits the three input boxes and nothing else. The results take the focus from a click only, to
// be selected and copied; the default button Command1 is never seen and answers Enter alone, so a focus
// there would vanish from sight and a screen reader would announce a button nobody sees.
bool IsTabStop(const Control &control);

// The tab stops in tab-index order: the cycle of Tab (Shift+Tab runs it backwards).
std::vector<Field> TabStops();

// Where a fresh window has its focus: the first tab stop, Text2 (tab index 0).
Field FirstFocus();

} // namespace tarvel
