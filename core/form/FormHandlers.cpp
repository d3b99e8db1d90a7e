#include "core/form/FormHandlers.h"

#include "core/calculator/Recalculate.h"
#include "core/numbers/NumberText.h"
#include "core/numbers/Rounding.h"

#include <algorithm>
#include <array>
#include <utility>

namespace tarvel {
namespace {

// Selection lengths equal the fields' maximum lengths, so the selection covers all of it.
constexpr int ReadingLength = 3;
constexpr int VolumeLength = 4;
constexpr int TargetLength = 2;

constexpr std::array ReadingMarks = {Field::Text3, Field::Text8, Field::Text10, Field::Text16};
constexpr std::array TargetMarks = {Field::Text11};

} // namespace

void MapFormControls::SelectText(Field field, int start, int length)
{
    const int size = static_cast<int>(Text(field).size());
    start = std::min(start, size);
    selections_[static_cast<std::size_t>(field)] = {start, std::min(length, size - start)};
}

std::optional<double> RangeLimit(Field field)
{
    switch (field) {
    case Field::Text1: return ReadingLimit;
    case Field::Text6: return RequiredContentLimit;
    default: return std::nullopt;
    }
}

std::span<const Field> MarkedWhenOutOfRange(Field field)
{
    switch (field) {
    case Field::Text1: return ReadingMarks;
    case Field::Text6: return TargetMarks;
    default: return {};
    }
}

std::string RunTimeErrorReport(std::string_view message)
{
    return "Ошибка выполнения программы:\n\n" + std::string(message) + "\n\nПрограмма будет закрыта.";
}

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
    if (!decimalSeparator_)
        decimalSeparator_ = askDecimalSeparator_();
    return *decimalSeparator_;
}

template <typename Handler> void FormHandlers::Run(Handler handler)
{
    if (failed_)
        return;
    failed_ = true; // stays set when a run-time error leaves the handler, thrown or stopped
    handler();
    failed_ = false;
}

void FormHandlers::Load(const TableFiles &files)
{
    Run([&] {
        focusStep_ = 0;
        LoadReferenceTables(
            tables_, [this]() -> std::string_view { return DecimalSeparator(); }, files);
        SelectReadingText();
    });
}

void FormHandlers::CheckedRecalculate(Field field, double limit)
{
    const double value = CheckArithmetic(ReadFieldNumber(controls_.Text(field)));
    if (value > limit) {
        controls_.ShowLabel3(true);
        for (const Field dependent : MarkedWhenOutOfRange(field))
            controls_.SetText(dependent, OutOfRangeMark);
        return;
    }
    controls_.ShowLabel3(false);
    Recalculate();
}

void FormHandlers::FieldChange(Field field)
{
    Run([this, field] {
        if (!IsInputField(field))
            return; // a result has no change handler
        if (const std::optional<double> limit = RangeLimit(field))
            CheckedRecalculate(field, *limit);
        else
            Recalculate();
    });
}

void FormHandlers::Command1Click()
{
    Run([this] {
        switch (focusStep_) {
        case 0:
            controls_.FocusField(Field::Text1);
            SelectReadingText();
            break;
        case 1:
            controls_.FocusField(Field::Text6);
            SelectTargetText();
            break;
        default:
            controls_.FocusField(Field::Text2);
            SelectVolumeText();
            break;
        }
        focusStep_ = focusStep_ < 2 ? static_cast<std::int16_t>(focusStep_ + 1) : std::int16_t{0};
        Recalculate();
    });
}

void FormHandlers::SelectReadingText() { controls_.SelectText(Field::Text1, 0, ReadingLength); }
void FormHandlers::SelectVolumeText() { controls_.SelectText(Field::Text2, 0, VolumeLength); }
void FormHandlers::SelectTargetText() { controls_.SelectText(Field::Text6, 0, TargetLength); }

void FormHandlers::Recalculate() { tarvel::Recalculate(controls_, tables_, DecimalSeparator()); }

} // namespace tarvel
