#pragma once

// Correctly rounded conversions between doubles and decimal text, on <charconv> where the standard
// library has it for floating point and on the C library's strtod and snprintf where it has not (LLVM 14's
// libc++, which the WebAssembly build uses). Both round the exact binary value, halfway cases to even, so
// every figure is the same on either. Used by NumberText and Rounding only.

#include <optional>
#include <span>
#include <string_view>

namespace tarvel::float_text {

// `digits` is an unsigned plain decimal with at most one point and at least one digit ("12", ".5", "5.").
// nullopt when it lies beyond the double range; a value too small for a double reads as 0.
std::optional<double> ParseFixed(std::string_view digits);
// d.ddde±x with `precision` digits after the point, into `buffer`; the text written.
std::string_view WriteScientific(double value, int precision, std::span<char> buffer);
// Positional, with `decimals` digits after the point, into `buffer`; the text written.
std::string_view WriteFixed(double value, int decimals, std::span<char> buffer);

// The C library's versions, always built, so that a test can hold one against the other.
std::optional<double> ParseFixedC(std::string_view digits);
std::string_view WriteScientificC(double value, int precision, std::span<char> buffer);
std::string_view WriteFixedC(double value, int decimals, std::span<char> buffer);

} // namespace tarvel::float_text
