/*
 * Drives the form handlers over in-memory controls and records the steps that reach them. Keys go
 * through Type or Erase to Edit, which places the text and caret and calls Changed only if the
 * text differs; a change line goes through Change, which calls Changed even for the same text. The
 * recorded lines have the form Step reads, so they can be replayed in order.
 */
#include "tests/support/SessionReplay.h"

#include "core/form/ControlTable.h"

#include <sstream>

namespace tarvel::test {

std::string Hex(std::string_view text)
{
    // The empty text still needs a word of its own, because lines are split at blanks.
    if (text.empty())
        return "-";
    static constexpr char Digits[] = "0123456789abcdef";
    std::string hex;
    for (const char c : text) {
        // Where char is signed, a byte such as 0xC3 would be negative and index outside Digits
        // without this cast.
        const auto byte = static_cast<unsigned char>(c);
        hex += Digits[byte >> 4];
        hex += Digits[byte & 0xF];
    }
    return hex;
}

std::string Unhex(std::string_view hex)
{
    std::string text;
    if (hex == "-")
        return text;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        text += static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16));
    return text;
}

std::string ShownLine(const std::function<std::string(Field)> &text, bool label1Shown, bool label3Shown,
                      std::optional<Field> focus)
{
    std::string line;
    for (const Field field : AllFields)
        line += std::string(FieldName(field)) + "=" + Hex(text(field)) + " ";
    line += "Label1=" + std::to_string(label1Shown) + " Label3=" + std::to_string(label3Shown);
    if (focus)
        line += " Focus=" + std::string(FieldName(*focus));
    return line;
}

// The handlers work on controls_, which is declared first and so is built before them and
// destroyed after them.
SessionReplay::SessionReplay(std::string decimalSeparator) : handlers_(controls_, std::move(decimalSeparator)) {}

bool SessionReplay::Step(std::string_view line)
{
    std::istringstream words{std::string(line)};
    std::string verb, name, hex;
    words >> verb >> name >> hex;
    if (verb == "enter") {
        Enter();
        return true;
    }
    const std::optional<Field> field = FieldNamed(name);
    if (!field || (verb != "change" && verb != "set"))
        return false;
    if (verb == "change") {
        Change(*field, Unhex(hex));
    } else {
        controls_.SetText(*field, Unhex(hex));
        steps_.emplace_back(line);
    }
    return true;
}

void SessionReplay::Change(Field field, std::string_view text)
{
    controls_.SetText(field, text);
    Changed(field);
}

void SessionReplay::Enter()
{
    steps_.emplace_back("enter");
    handlers_.Command1Click();
}

void SessionReplay::Type(Field field, std::string_view keys)
{
    for (const char c : keys) {
        // Read again for each key, since the edit before it moved the caret. With "12" and the 2
        // selected, typing 5 gives "15" and the caret at 2.
        const MapFormControls::Selection selection = controls_.SelectionOf(field);
        std::string text = controls_.Text(field);
        text.replace(static_cast<std::size_t>(selection.start), static_cast<std::size_t>(selection.length), 1, c);
        const Control &control = *FindControl(FieldName(field));
        // The limit is checked on the resulting text, so a key typed over a selection still fits
        // in a full box. A maxLength of 0 means no limit.
        if (control.maxLength == 0 || static_cast<int>(text.size()) <= control.maxLength)
            Edit(field, text, selection.start + 1);
    }
}

void SessionReplay::Erase(Field field, bool forward)
{
    MapFormControls::Selection selection = controls_.SelectionOf(field);
    std::string text = controls_.Text(field);
    if (selection.length == 0) {
        if (forward ? selection.start == static_cast<int>(text.size()) : selection.start == 0)
            return;
        // With no selection, one neighbouring character is taken: Backspace at caret 2 of "12"
        // erases {1, 1}, leaving "1" and the caret at 1.
        selection = {forward ? selection.start : selection.start - 1, 1};
    }
    text.erase(static_cast<std::size_t>(selection.start), static_cast<std::size_t>(selection.length));
    Edit(field, text, selection.start);
}

void SessionReplay::MoveCaret(Field field, bool toEnd)
{
    controls_.SelectText(field, toEnd ? static_cast<int>(controls_.Text(field).size()) : 0, 0);
}

std::string SessionReplay::Shown() const
{
    return ShownLine([this](Field field) { return controls_.Text(field); }, controls_.Label1Shown(),
                     controls_.Label3Shown(), controls_.Focus());
}

// The box holds the new text with the caret after it before the change handler runs, as an edit box's
// own change notification comes after the edit.
void SessionReplay::Edit(Field field, const std::string &text, int caret)
{
    // Must be compared before SetText replaces the old text, or no edit would count as a change.
    const bool changed = text != controls_.Text(field);
    controls_.SetText(field, text);
    controls_.SelectText(field, caret, 0);
    if (changed)
        Changed(field);
}

void SessionReplay::Changed(Field field)
{
    // Recorded before the handler runs, so a step that ends in a run-time error is in the list
    // too.
    steps_.push_back("change " + std::string(FieldName(field)) + " " + Hex(controls_.Text(field)));
    handlers_.FieldChange(field);
}

} // namespace tarvel::test
