#pragma once

// A session replayed on the core's rules in memory, as a front-end feeds them: each change of an input's
// text to FieldChange, Enter to Command1Click, over MapFormControls. Every front-end's session test holds
// its window against it: the page's through tarvel_replay (the edits the page recorded, one line each),
// the Windows program's in the test itself (keys at the caret, as an edit box takes them). Both write the
// steps and what the window shows in the same lines, so that a native build can answer them again.
//
// A step as a line, texts in hexadecimal UTF-8 ("-" for the empty text):
//   change FIELD HEX   the user changed an input field to that text (its change handler runs)
//   set FIELD HEX      the user typed into a result field (no handler runs)
//   enter              Enter, that is Command1
// What the window shows as a line: every field as FIELD=HEX, then Label1=0|1 Label3=0|1 Focus=FIELD.

#include "core/form/FormHandlers.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarvel::test {

std::string Hex(std::string_view text);
std::string Unhex(std::string_view hex);

// What a window shows, as a line; the focus left out when no field has it.
std::string ShownLine(const std::function<std::string(Field)> &text, bool label1Shown, bool label3Shown,
                      std::optional<Field> focus);

class SessionReplay {
public:
    explicit SessionReplay(std::string decimalSeparator);
    SessionReplay(const SessionReplay &) = delete; // the handlers hold the controls
    SessionReplay &operator=(const SessionReplay &) = delete;

    // The load handler over the tables in folder/txt; lets the run-time error out.
    void Load(const std::filesystem::path &folder) { handlers_.Load(folder); }

    // One step of the line form; false (and nothing done) for a line it cannot read. A run-time error is
    // reported through the controls (Controls().ReportedError()), as the handlers report it.
    bool Step(std::string_view line);
    void Change(Field field, std::string_view text);
    void Enter();

    // Keys as an edit box takes them. Characters typed at the caret, over the selection; one that would
    // pass the box's limit is refused. A text typed over with the same text is no change, and runs no
    // handler.
    void Type(Field field, std::string_view keys);
    // Backspace (the character before the caret) or Delete (the one after it), or the selection.
    void Erase(Field field, bool forward);
    void MoveCaret(Field field, bool toEnd);

    const MapFormControls &Controls() const { return controls_; }
    std::int16_t FocusStep() const { return handlers_.FocusStep(); }
    // A run-time error has been reported: every handler does nothing from then on.
    bool Failed() const { return handlers_.Failed(); }
    // Every step that reached the rules, in the line form.
    const std::vector<std::string> &Steps() const { return steps_; }
    std::string Shown() const;

private:
    void Edit(Field field, const std::string &text, int caret);
    void Changed(Field field); // its change handler runs

    MapFormControls controls_;
    FormHandlers handlers_;
    std::vector<std::string> steps_;
};

} // namespace tarvel::test
