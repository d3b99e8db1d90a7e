#pragma once

// What the window's handlers need of a front-end: the field texts and Label1 that the calculator uses,
// and besides them the error label Label3, the keyboard focus and the selection of an input field.
// The Qt window implements it over its widgets, the web page over its elements, the Win32 window over
// its child windows.

#include "core/calculator/FieldTexts.h"
#include "core/form/TabOrder.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace tarvel {

class FormControls : public FieldTexts {
public:
    virtual void ShowLabel3(bool shown) = 0; // NOLINT(bugprone-virtual-near-miss): another label than Label1
    virtual void FocusField(Field field) = 0;
    // From `start`, `length` characters, ending at the end of a shorter text; the caret at 0 when empty.
    virtual void SelectText(Field field, int start, int length) = 0;
    // A handler met a run-time error with this message: the front-end reports it (RunTimeErrorReport) and
    // ends the program; the handlers take no input after it. In the core built without exceptions (the
    // page's) the error cannot unwind to the handler's caller, so there this must not return.
    virtual void ReportRunTimeError(std::string_view message) = 0;
};

// The controls held in memory, as in a fresh window: every field empty, both labels hidden, the focus
// where the table puts it (FirstFocus, Text2), no selection, no error reported.
class MapFormControls final : public FormControls {
public:
    struct Selection {
        int start = 0;
        int length = 0;
    };

    std::string Text(Field field) const override { return texts_.Text(field); }
    void SetText(Field field, std::string_view text) override { texts_.SetText(field, text); }
    void ShowLabel1(bool shown) override { texts_.ShowLabel1(shown); }
    void ShowLabel3(bool shown) override { label3Shown_ = shown; }
    void FocusField(Field field) override { focus_ = field; }
    void SelectText(Field field, int start, int length) override;
    void ReportRunTimeError(std::string_view message) override { reported_ = std::string(message); }

    bool Label1Shown() const { return texts_.Label1Shown(); }
    bool Label3Shown() const { return label3Shown_; }
    Field Focus() const { return focus_; }
    Selection SelectionOf(Field field) const { return selections_[static_cast<std::size_t>(field)]; }
    // The message of the run-time error a handler reported; nullopt while none has.
    const std::optional<std::string> &ReportedError() const { return reported_; }

private:
    MapFieldTexts texts_;
    bool label3Shown_ = false;
    Field focus_ = FirstFocus();
    std::array<Selection, FieldCount> selections_{};
    std::optional<std::string> reported_;
};

} // namespace tarvel
