/*
 * Turns the window's events into recalculations. Each public handler passes its body to Run, which
 * decides whether it may start and where a run-time error goes. Load comes first, because it fills
 * the tables that every later recalculation reads. The field texts stay in the controls; kept here
 * are the tables, the separator, the focus step and the failure flag.
 */
#include "core/form/FormHandlers.h"

#include "core/calculator/Recalculate.h"
#include "core/numbers/NumberText.h"
#include "core/numbers/Rounding.h"

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <utility>

namespace tarvel {

#if !defined(__cpp_exceptions)
namespace {

// The controls of the handler that runs now. Raise has no way back to it where nothing unwinds, and a
// handler runs only from the event loop, one at a time.
FormControls *reporting = nullptr;

} // namespace

void StopOnRunTimeError(const char *message)
{
    if (reporting)
        reporting->ReportRunTimeError(message);
    std::abort(); // the report does not come back
}
#endif

FormHandlers::FormHandlers(FormControls &controls, std::string decimalSeparator)
    : controls_(controls), decimalSeparator_(std::move(decimalSeparator))
{
}

FormHandlers::FormHandlers(FormControls &controls, std::function<std::string()> askDecimalSeparator)
    : controls_(controls), askDecimalSeparator_(std::move(askDecimalSeparator))
{
}

const std::string &FormHandlers::DecimalSeparator()
{
    // The constructor that takes the separator fills it at once, so the empty askDecimalSeparator_
    // is never called then.
    if (!decimalSeparator_)
        decimalSeparator_ = askDecimalSeparator_();
    return *decimalSeparator_;
}

template <typename Handler> void FormHandlers::Run([[maybe_unused]] OnError onError, Handler handler)
{
    if (failed_)
        return;
    // Being set during the handler as well, it makes a FieldChange set off by the handler's own
    // SetText return at once.
    failed_ = true; // stays set when a run-time error leaves the handler, reported or let out
#if defined(__cpp_exceptions)
    try {
        handler();
    } catch (const std::exception &error) {
        if (onError == OnError::LetOut)
            throw;
        controls_.ReportRunTimeError(error.what());
        return;
    }
#else
    reporting = &controls_;
    handler();
    reporting = nullptr;
#endif
    failed_ = false;
}

void FormHandlers::Load(const TableFiles &files)
{
    Run(OnError::LetOut, [&] {
        focusStep_ = 0;
        LoadReferenceTables(
            tables_, [this]() -> std::string_view { return DecimalSeparator(); }, files);
        SelectInputText(Field::Text1);
    });
}

void FormHandlers::CheckedRecalculate(Field field, double limit)
{
    const double value = CheckArithmetic(ReadFieldNumber(controls_.Text(field)));
    // The limit itself passes: 84 in Text6 is recalculated, 85 is marked.
    if (value > limit) {
        controls_.ShowLabel3(true);
        for (const Field dependent : MarkedWhenOutOfRange(field))
            controls_.SetText(dependent, OutOfRangeMark);
        // Without this return, Recalculate could write over the marks.
        return;
    }
    controls_.ShowLabel3(false);
    Recalculate();
}

void FormHandlers::FieldChange(Field field)
{
    Run(OnError::Report, [this, field] {
        if (!IsInputField(field))
            return; // a result has no change handler
        // Tests whether a limit exists, not its value; Text2 has none.
        if (const std::optional<double> limit = RangeLimit(field))
            CheckedRecalculate(field, *limit);
        else
            Recalculate();
    });
}

void FormHandlers::Command1Click()
{
    Run(OnError::Report, [this] {
        constexpr auto last = static_cast<std::int16_t>(EnterCycle.size() - 1);
        const Field next = EnterCycle[static_cast<std::size_t>(std::clamp(focusStep_, std::int16_t{0}, last))];
        controls_.FocusField(next);
        SelectInputText(next);
        // Steps run 0, 1, 2, 0, so the fourth Enter selects Text1 again.
        focusStep_ = focusStep_ < last ? static_cast<std::int16_t>(focusStep_ + 1) : std::int16_t{0};
        Recalculate();
    });
}

void FormHandlers::SelectInputText(Field input) { controls_.SelectText(input, 0, SelectionLength(input)); }

// The qualification is needed: the member's name hides the free function.
void FormHandlers::Recalculate() { tarvel::Recalculate(controls_, tables_, DecimalSeparator()); }

} // namespace tarvel
