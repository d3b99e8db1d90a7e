#include "core/calculator/Recalculate.h"

#include "core/numbers/NumberText.h"
#include "core/numbers/Rounding.h"

#include <optional>

namespace tarvel {
namespace {

constexpr double YeastGramsPerKilogram = 15;
constexpr double InversionWaterPerKilogram = 0.52; // litres of water per kilogram of sugar
constexpr double CitricAcidPerGram = 0.0008;       // grams of acid per gram of sugar
constexpr double IndexPerAlcoholPercent = 15.62;   // sugar content in tenths of a per cent per 1 % alcohol
constexpr double BakersYeastAlcoholLimit = 12;     // % that baker's yeast can ferment to

// The last index whose density is not above `density`. The tables need not be sorted, so the highest
// match wins; searching from the top finds it without visiting the matches below it.
std::optional<int> LastIndexNotAbove(const Table &plotnost, double density)
{
    for (int index = TableLength - 1; index >= 0; --index) {
        if (plotnost[static_cast<std::size_t>(index)] <= density)
            return index;
    }
    return std::nullopt;
}

class Writer {
public:
    Writer(FieldTexts &fields, std::string_view decimalSeparator) : fields_(fields), separator_(decimalSeparator) {}

    void Number(Field field, double value) { fields_.SetText(field, FormatNumber(value, separator_)); }
    void Rounded(Field field, double value, int decimals) { Number(field, RoundDecimals(value, decimals)); }

private:
    FieldTexts &fields_;
    std::string_view separator_;
};

} // namespace

std::span<const Field> SectionResults(Field input)
{
    switch (input) {
    case Field::Text2: return WashResults;
    case Field::Text1: return ReadingResults;
    case Field::Text6: return TopUpResults;
    default: return {};
    }
}

void Recalculate(FieldTexts &fields, const ReferenceTables &tables, std::string_view decimalSeparator)
{
    Writer write(fields, decimalSeparator);
    const double volume = ReadFieldNumber(fields.Text(Field::Text2));
    const double standardSugar = tables.vessah[StandardIndex];
    const double standardWater = tables.voda[StandardIndex];

    // A. The wash at 16.6 %.
    if (volume > 0) {
        const double sugarGrams = volume * standardSugar;
        const double sugar = CheckArithmetic(sugarGrams / 1000, "САХАР [кг.]");
        const double sugarShown = RoundDecimals(sugar, 2);
        write.Number(Field::Text7, sugarShown);
        write.Rounded(Field::Text13, CheckArithmetic((volume * standardWater) / 1000, "ВОДА [литр.]"), 2);
        // Yeast is counted on the sugar as shown, so Text14 is always 15 times Text7.
        write.Number(Field::Text14, CheckArithmetic(sugarShown * YeastGramsPerKilogram, "ДРОЖЖИ [гр.]"));
        write.Rounded(Field::Text15, CheckArithmetic(sugar * InversionWaterPerKilogram, "ВОДА для инверт."), 2);
        write.Rounded(Field::Text12, CheckArithmetic(sugarGrams * CitricAcidPerGram, "ЛИМОННАЯ К-ТА"), 1);
    }

    // B. What the hydrometer reading means.
    const double reading = ReadFieldNumber(fields.Text(Field::Text1));
    const double density = CheckArithmetic((reading / 1000) + 1, "плотность");
    if (density != 1) {
        if (const std::optional<int> found = LastIndexNotAbove(tables.plotnost, density)) {
            const auto row = static_cast<std::size_t>(*found);
            const double index = *found;
            write.Number(Field::Text3, CheckArithmetic(index / 10, "РЕЗУЛЬТАТ [%]"));
            write.Rounded(Field::Text8, tables.vessah[row], 0);
            write.Rounded(Field::Text10, tables.voda[row], 0);
            const double waterToAdd = ((((tables.vessah[row] / standardSugar) - 1) * standardWater) * volume) / 1000;
            write.Rounded(Field::Text16, CheckArithmetic(waterToAdd, "ДОБАВКА ВОДЫ [л.]"), 3);
            const double forecast =
                RoundDecimals(CheckArithmetic(index / IndexPerAlcoholPercent, "% СПИРТА ПРОГНОЗ"), 1);
            write.Number(Field::Text5, forecast);
            fields.ShowLabel1(forecast > BakersYeastAlcoholLimit);
        }
    }

    // C. Sugar to add to reach the required content, against the sugar per litre that Text8 shows now.
    const double target = ReadFieldNumber(fields.Text(Field::Text6));
    if (target > 0 && target <= HighestContent) {
        const double shownSugar = ReadFieldNumber(fields.Text(Field::Text8));
        const std::int32_t row = RoundToIndex(CheckArithmetic(target * 10, "НЕОБХОДИМЫЙ [%]"));
        const double sugarToAdd = ((tables.vessah.at(static_cast<std::size_t>(row)) - shownSugar) * volume) / 1000;
        write.Rounded(Field::Text11, CheckArithmetic(sugarToAdd, "ДОБАВКА САХАР"), 2);
    }
}

} // namespace tarvel
