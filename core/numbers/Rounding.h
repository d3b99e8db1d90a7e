#pragma once

#include <cstdint>
#include <string_view>

namespace tarvel {

// Rounds to n decimal places (0 <= n <= 15). The halfway test is made on the exact value of the double,
// so 0.125 goes to 0.12 and 0.375 to 0.38, while 2.675 (really 2.67499999...) goes to 2.67.
// The result is the double nearest to the rounded decimal.
double RoundDecimals(double value, int decimals);

// Nearest integer, halfway to even. Raises RunTimeError outside the signed 32-bit range.
std::int32_t RoundToIndex(double value);

// Raises RunTimeError when the computation that gave `value` divided by zero, overflowed or met an
// invalid operation; with finite operands those are exactly the results that are not finite.
// `what` names the quantity for the error report.
double CheckArithmetic(double value, std::string_view what = {});

} // namespace tarvel
