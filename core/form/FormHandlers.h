#pragma once

// The rules of the window FormTarvel, written once for every front-end. A front-end forwards its events
// here and draws what the handlers set through FormControls:
//
//   load                  -> Load: FocusStep = 0, the tables from txt/, SelectReadingText
//   edit of Text1 / Text6 -> range check (444, 84): out of range shows Label3 and marks the results that
//                            depend on the field "~~~~~"; otherwise hides Label3 and Recalculate
//   edit of Text2         -> Recalculate
//   Enter (Command1)      -> focus and selection to Text1, Text6, Text2 in turn by FocusStep, Recalculate
//
// A RunTimeError leaves the handler for the front-end to report; from then on every handler does
// nothing, so a queued event cannot raise a second report.

#include "core/form/FormControls.h"
#include "core/tables/FileSystemTableFiles.h"
#include "core/tables/ReferenceTables.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>

namespace tarvel {

inline constexpr const char *OutOfRangeMark = "~~~~~";
inline constexpr double ReadingLimit = 444; // Text1: the highest accepted hydrometer reading

// The highest accepted value of an input whose change is range checked (Text1, Text6; out of range it
// shows Label3); nullopt for the volume, which is not checked, and for every result.
std::optional<double> RangeLimit(Field field);
// The results that show the mark while `field` is out of range: those that depend on it alone.
std::span<const Field> MarkedWhenOutOfRange(Field field);

// The text of the error report with which a run-time error ends the program.
std::string RunTimeErrorReport(std::string_view message);

class FormHandlers {
public:
    FormHandlers(FormControls &controls, std::string decimalSeparator);
    // The separator asked for once, when first needed: by the first recalculation, or by the load for a
    // table line that is not written with the point. A browser's first number format is slow.
    FormHandlers(FormControls &controls, std::function<std::string()> askDecimalSeparator);

    // The load handler, the tables read through `files`. Lets RunTimeError out when they cannot be loaded.
    void Load(const TableFiles &files);
    // The same below `workingDirectory` over std::filesystem.
    void Load(const std::filesystem::path &workingDirectory = {}) { Load(FileSystemTableFiles(workingDirectory)); }

    // The change handler of every front-end: an edit of Text1, Text2 or Text6; other fields have none.
    void FieldChange(Field field);
    void Command1Click();

    // Which input field the next Enter moves to: 0 Text1, 1 Text6, 2 Text2.
    std::int16_t FocusStep() const { return focusStep_; }
    // A handler has let a run-time error out; the window takes no further input.
    bool Failed() const { return failed_; }
    const ReferenceTables &Tables() const { return tables_; }

private:
    template <typename Handler> void Run(Handler handler);

    // The range check of an input field: above `limit`, Label3 and the mark in the results that depend
    // on it; otherwise Label3 hidden and Recalculate.
    void CheckedRecalculate(Field field, double limit);
    void SelectReadingText();
    void SelectVolumeText();
    void SelectTargetText();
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
