#pragma once

// The window FormTarvel's handlers, written once for every front-end, over the rules of InputRules.h. A
// front-end forwards its events here and draws what the handlers set through FormControls:
//
//   load                  -> Load: FocusStep = 0, the tables from txt/, Text1's text selected
//   edit of Text1 / Text6 -> range check (444, 84): out of range shows Label3 and marks the results that
//                            depend on the field "~~~~~"; otherwise hides Label3 and Recalculate
//   edit of Text2         -> Recalculate
//   Enter (Command1)      -> focus and selection along EnterCycle by FocusStep, Recalculate
//
// A run-time error in an edit or Enter goes to FormControls::ReportRunTimeError; from then on every
// handler does nothing, so a queued event cannot raise a second report. The load's error is the start's:
// it leaves Load for the program to report before any window is shown (where there are no exceptions,
// it goes to the report too).

#include "core/form/FormControls.h"
#include "core/form/InputRules.h"
#include "core/numbers/RunTimeError.h"
#include "core/tables/FileSystemTableFiles.h"
#include "core/tables/ReferenceTables.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace tarvel {

class FormHandlers {
public:
    FormHandlers(FormControls &controls, std::string decimalSeparator);
    // The separator asked for once, when first needed: by the first recalculation, or by the load for a
    // table line that is not written with the point. A browser's first number format is slow.
    FormHandlers(FormControls &controls, std::function<std::string()> askDecimalSeparator);

    // The load handler, the tables read through `files`. Lets RunTimeError out when they cannot be loaded
    // (the core built without exceptions reports it through the controls instead).
    void Load(const TableFiles &files);
    // The same below `workingDirectory` over std::filesystem.
    void Load(const std::filesystem::path &workingDirectory = {}) { Load(FileSystemTableFiles(workingDirectory)); }

    // The change handler of every front-end: an edit of Text1, Text2 or Text6; other fields have none.
    void FieldChange(Field field);
    void Command1Click();

    // Which input field the next Enter moves to: 0 Text1, 1 Text6, 2 Text2.
    std::int16_t FocusStep() const { return focusStep_; }
    // A handler has met a run-time error; the window takes no further input.
    bool Failed() const { return failed_; }
    const ReferenceTables &Tables() const { return tables_; }

private:
    // What becomes of a run-time error: reported through the controls, or let out to the caller.
    enum class OnError { Report, LetOut };
    template <typename Handler> void Run(OnError onError, Handler handler);

    // The range check of an input field: above `limit`, Label3 and the mark in the results that depend
    // on it; otherwise Label3 hidden and Recalculate.
    void CheckedRecalculate(Field field, double limit);
    // The whole content of an input selected (SelectReadingText, SelectVolumeText, SelectTargetText).
    void SelectInputText(Field input);
    void Recalculate();

    const std::string &DecimalSeparator();

    FormControls &controls_;
    std::function<std::string()> askDecimalSeparator_;
    std::optional<std::string> decimalSeparator_;
    ReferenceTables tables_;
    std::int16_t focusStep_ = 0;
    bool failed_ = false;
};

} // namespace tarvel
