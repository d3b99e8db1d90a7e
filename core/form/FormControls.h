#pragma once

// What the window's handlers need of a front-end: the field texts and Label1 that the calculator uses,
// and besides them the error label Label3, the keyboard focus and the selection of an input field.
// The Qt window implements it over its widgets, the web page over its elements.

#include "core/calculator/FieldTexts.h"

namespace tarvel {

class FormControls : public FieldTexts {
public:
    virtual void ShowLabel3(bool shown) = 0; // NOLINT(bugprone-virtual-near-miss): another label than Label1
    virtual void FocusField(Field field) = 0;
    // From `start`, `length` characters, ending at the end of a shorter text; the caret at 0 when empty.
    virtual void SelectText(Field field, int start, int length) = 0;
};

} // namespace tarvel
