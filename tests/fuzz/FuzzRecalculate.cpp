// Arbitrary texts in the three inputs and in Text8, over arbitrary finite tables: Recalculate writes
// into each result field either nothing or a number FormatNumber could have written, keeps Label1 in
// step with the forecast, never writes an input, or raises the arithmetic RunTimeError.

#include "core/calculator/Recalculate.h"
#include "core/numbers/NumberText.h"
#include "core/numbers/RunTimeError.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

namespace {

constexpr const char *Untouched = "untouched";
constexpr tarvel::Field Inputs[] = {tarvel::Field::Text1, tarvel::Field::Text2, tarvel::Field::Text6};
constexpr tarvel::Field Results[] = {tarvel::Field::Text3,  tarvel::Field::Text5,  tarvel::Field::Text7,
                                     tarvel::Field::Text8,  tarvel::Field::Text10, tarvel::Field::Text11,
                                     tarvel::Field::Text12, tarvel::Field::Text13, tarvel::Field::Text14,
                                     tarvel::Field::Text15, tarvel::Field::Text16};

[[noreturn]] void Fail(const char *what, const std::string &text)
{
    std::fprintf(stderr, "%s: \"%s\"\n", what, text.c_str());
    std::abort();
}

// The form FormatNumber writes: an optional minus, a whole part without leading zeros, optionally the
// separator and a fraction not ending in 0, and at most fifteen significant digits; zero is "0".
bool LooksFormatted(const std::string &text, const std::string &separator)
{
    std::size_t pos = text.starts_with('-') ? 1 : 0;
    const std::size_t wholeStart = pos;
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9')
        ++pos;
    const std::string whole = text.substr(wholeStart, pos - wholeStart);
    if (whole.empty() || (whole.size() > 1 && whole[0] == '0') || (text == "-0"))
        return false;
    std::string fraction;
    if (pos < text.size()) {
        if (text.compare(pos, separator.size(), separator) != 0)
            return false;
        fraction = text.substr(pos + separator.size());
        if (fraction.empty() || fraction.back() == '0' || fraction.find_first_not_of("0123456789") != std::string::npos)
            return false;
    }
    std::string digits = (whole == "0" ? "" : whole) + fraction;
    digits.erase(0, digits.find_first_not_of('0'));
    while (!digits.empty() && digits.back() == '0')
        digits.pop_back();
    return digits.size() <= 15;
}

void FillTable(tarvel::Table &table, FuzzedDataProvider &data)
{
    // A few fuzzed rows, the rest ascending so that lookups land inside the table too.
    for (std::size_t i = 0; i < table.size(); ++i)
        table[i] = 1 + static_cast<double>(i) / 2000;
    const std::size_t rows = data.ConsumeIntegralInRange<std::size_t>(0, 16);
    for (std::size_t k = 0; k < rows; ++k) {
        const auto row = data.ConsumeIntegralInRange<std::size_t>(0, table.size() - 1);
        table[row] = data.ConsumeFloatingPoint<double>();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *bytes, std::size_t size)
{
    FuzzedDataProvider data(bytes, size);
    const std::string separator = data.ConsumeBool() ? "," : ".";
    tarvel::MapFieldTexts fields;
    for (const tarvel::Field field : Results)
        fields.SetText(field, Untouched);
    std::string inputs[3];
    for (int i = 0; i < 3; ++i) {
        inputs[i] = data.ConsumeRandomLengthString(12);
        fields.SetText(Inputs[i], inputs[i]);
    }
    fields.SetText(tarvel::Field::Text8, data.ConsumeRandomLengthString(12));
    const bool label1Before = data.ConsumeBool();
    fields.ShowLabel1(label1Before);
    tarvel::ReferenceTables tables;
    FillTable(tables.plotnost, data);
    FillTable(tables.vessah, data);
    FillTable(tables.voda, data);
    const std::string text8Before = fields.Text(tarvel::Field::Text8);

    try {
        tarvel::Recalculate(fields, tables, separator);
    } catch (const tarvel::RunTimeError &) {
        return 0;
    }
    for (int i = 0; i < 3; ++i) {
        if (fields.Text(Inputs[i]) != inputs[i])
            Fail("an input was written", fields.Text(Inputs[i]));
    }
    for (const tarvel::Field field : Results) {
        const std::string text = fields.Text(field);
        if (text == Untouched || (field == tarvel::Field::Text8 && text == text8Before))
            continue;
        if (!LooksFormatted(text, separator))
            Fail(std::string(tarvel::FieldName(field)).c_str(), text);
    }
    const std::string forecast = fields.Text(tarvel::Field::Text5);
    if (forecast == Untouched) {
        if (fields.Label1Shown() != label1Before)
            Fail("Label1 changed without a forecast", forecast);
    } else if (fields.Label1Shown() != (*tarvel::ReadTableNumber(forecast, separator) > 12)) {
        Fail("Label1 out of step with the forecast", forecast);
    }
    return 0;
}
