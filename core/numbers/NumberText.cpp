#include "core/numbers/NumberText.h"

#include "core/numbers/FloatText.h"
#include "core/numbers/RunTimeError.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>

namespace tarvel {
namespace {

constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }
constexpr bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::size_t SkipDigits(std::string_view text, std::size_t pos)
{
    while (pos < text.size() && IsDigit(text[pos]))
        ++pos;
    return pos;
}

} // namespace

double ReadFieldNumber(std::string_view text)
{
    std::size_t pos = 0;
    while (pos < text.size() && IsBlank(text[pos]))
        ++pos;
    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        negative = text[pos] == '-';
        ++pos;
    }
    const std::size_t start = pos;
    std::size_t end = SkipDigits(text, pos);
    bool anyDigit = end > start;
    if (end < text.size() && text[end] == '.') {
        const std::size_t fractionEnd = SkipDigits(text, end + 1);
        anyDigit = anyDigit || fractionEnd > end + 1;
        end = fractionEnd;
    }
    if (!anyDigit)
        return 0.0;
    const double magnitude =
        float_text::ParseFixed(text.substr(start, end - start)).value_or(std::numeric_limits<double>::max());
    return negative ? -magnitude : magnitude;
}

std::optional<double> ReadTableNumber(std::string_view line, std::string_view decimalSeparator)
{
    while (!line.empty() && IsBlank(line.front()))
        line.remove_prefix(1);
    while (!line.empty() && IsBlank(line.back()))
        line.remove_suffix(1);

    bool negative = false;
    if (!line.empty() && (line.front() == '+' || line.front() == '-')) {
        negative = line.front() == '-';
        line.remove_prefix(1);
    }
    const std::size_t integerEnd = SkipDigits(line, 0);
    std::string digits(line.substr(0, integerEnd));
    std::string_view rest = line.substr(integerEnd);
    if (!rest.empty()) {
        if (rest.front() == '.')
            rest.remove_prefix(1);
        else if (!decimalSeparator.empty() && rest.starts_with(decimalSeparator))
            rest.remove_prefix(decimalSeparator.size());
        else
            return std::nullopt;
        const std::size_t fractionEnd = SkipDigits(rest, 0);
        if (fractionEnd != rest.size())
            return std::nullopt;
        digits += '.';
        digits += rest;
    }
    if (digits.empty() || digits == ".")
        return std::nullopt;
    const std::optional<double> magnitude = float_text::ParseFixed(digits);
    if (!magnitude)
        return std::nullopt;
    return negative ? -*magnitude : *magnitude;
}

double ParseTableNumber(std::string_view line, std::string_view decimalSeparator)
{
    if (const std::optional<double> value = ReadTableNumber(line, decimalSeparator))
        return *value;
    Raise(RunTimeError("«" + std::string(line) + "» — не число"));
}

std::string FormatNumber(double value, std::string_view decimalSeparator)
{
    if (!std::isfinite(value))
        Raise(RunTimeError("недопустимое число при выводе результата"));
    if (value == 0.0)
        return "0";

    // d.dddddddddddddde±x: fifteen significant digits, correctly rounded from the exact binary value.
    std::array<char, 32> buffer{};
    const std::string_view scientific = float_text::WriteScientific(std::fabs(value), 14, buffer);
    const std::size_t exponentMark = scientific.find('e');
    std::string digits;
    digits += scientific[0];
    if (exponentMark > 2)
        digits += scientific.substr(2, exponentMark - 2);
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();
    int exponent = 0;
    const std::string_view exponentText = scientific.substr(exponentMark + 1);
    const char *exponentBegin = exponentText.data() + (exponentText.front() == '+' ? 1 : 0);
    std::from_chars(exponentBegin, exponentText.data() + exponentText.size(), exponent);

    std::string integerPart;
    std::string fraction;
    if (exponent >= 0) {
        const auto integerDigits = static_cast<std::size_t>(exponent) + 1;
        if (digits.size() <= integerDigits) {
            integerPart = digits + std::string(integerDigits - digits.size(), '0');
        } else {
            integerPart = digits.substr(0, integerDigits);
            fraction = digits.substr(integerDigits);
        }
    } else {
        integerPart = "0";
        fraction = std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    }

    std::string text;
    text.reserve(integerPart.size() + fraction.size() + decimalSeparator.size() + 1);
    if (value < 0)
        text += '-';
    text += integerPart;
    if (!fraction.empty()) {
        text += decimalSeparator;
        text += fraction;
    }
    return text;
}

} // namespace tarvel
