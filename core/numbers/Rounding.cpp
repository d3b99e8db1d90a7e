#include "core/numbers/Rounding.h"

#include "core/numbers/FloatText.h"
#include "core/numbers/NumberText.h"
#include "core/numbers/RunTimeError.h"

#include <array>
#include <cfloat>
#include <cmath>
#include <limits>
#include <string>

// Every operation of the core rounds to double, so that each build shows the same figures. The x87 unit,
// which 32-bit x86 compilers use by default, keeps 80 bits and so rounds twice: now and then a result's
// last digit differs. Such a build needs SSE2 arithmetic (-msse2 -mfpmath=sse).
static_assert(FLT_EVAL_METHOD == 0, "arithmetic in double precision needed (for 32-bit x86: -msse2 -mfpmath=sse)");

namespace tarvel {

double RoundDecimals(double value, int decimals)
{
    if (!std::isfinite(value) || decimals < 0 || decimals > 15)
        Raise(RunTimeError("недопустимое округление"));
    // Writing with a precision rounds the exact binary value, halfway cases to even; reading the decimal
    // back gives the double nearest to it. Room for 309 integer digits, sign, point, decimals.
    std::array<char, 336> buffer{};
    std::string_view text = float_text::WriteFixed(value, decimals, buffer);
    const bool negative = text.starts_with('-');
    if (negative)
        text.remove_prefix(1);
    const double rounded = float_text::ParseFixed(text).value_or(0.0); // finite and in range: never empty
    return negative ? -rounded : rounded;
}

std::int32_t RoundToIndex(double value)
{
    double rounded = std::round(value); // halfway away from zero...
    if (std::fabs(value - std::trunc(value)) == 0.5)
        rounded = 2.0 * std::round(value / 2.0); // ...except that halfway goes to even
    if (!(rounded >= std::numeric_limits<std::int32_t>::min() && rounded <= std::numeric_limits<std::int32_t>::max()))
        Raise(RunTimeError("переполнение: " + (std::isnan(value) ? std::string("NaN") : FormatNumber(value, ".")) +
                           " не помещается в номер строки таблицы"));
    return static_cast<std::int32_t>(rounded);
}

double CheckArithmetic(double value, std::string_view what)
{
    if (std::isfinite(value))
        return value;
    std::string message = "Ошибка вычисления";
    if (!what.empty()) {
        message += " «";
        message += what;
        message += "»";
    }
    message += std::isnan(value) ? ": недопустимая операция (например, 0 / 0)" : ": деление на ноль или переполнение";
    Raise(RunTimeError(message));
}

} // namespace tarvel
