#pragma once

// Number text in its three directions:
//  - typed input: ReadFieldNumber, always with the point, never fails;
//  - table lines: ParseTableNumber, the user's decimal separator (the point is accepted too), fails on junk;
//  - results:     FormatNumber, the user's decimal separator, at most 15 significant digits.
// The separator is a UTF-8 string handed in by the caller: the core never asks the system for a locale.

#include <optional>
#include <string>
#include <string_view>

namespace tarvel {

// The number at the start of the text (leading blanks skipped): sign, digits, one point and digits.
// Anything else ends it; a text without a leading number gives 0. Always finite: a run of digits beyond
// the double range gives the largest double of that sign.
double ReadFieldNumber(std::string_view text);

// A whole table line: blanks, an optional sign, digits, optionally the separator (or a point) and digits,
// blanks. Nothing else: no exponent, grouping, inf or nan. nullopt for anything that is not such a number
// or lies beyond the double range.
std::optional<double> ReadTableNumber(std::string_view line, std::string_view decimalSeparator);

// ReadTableNumber that raises RunTimeError for a line that is not a number.
double ParseTableNumber(std::string_view line, std::string_view decimalSeparator);

// Positional decimal, at most 15 significant digits rounded to nearest, trailing zeros dropped,
// "0" before the separator below 1, no grouping. Zero of either sign is "0". Raises RunTimeError for
// a value that is not finite, which only an unchecked computation can produce.
std::string FormatNumber(double value, std::string_view decimalSeparator);

} // namespace tarvel
