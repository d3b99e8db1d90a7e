#include "core/numbers/FloatText.h"

#include "core/numbers/RunTimeError.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <system_error>

namespace tarvel::float_text {
namespace {

std::string_view Written(std::span<char> buffer, int length)
{
    if (length < 0 || static_cast<std::size_t>(length) >= buffer.size())
        Raise(RunTimeError("не удалось записать число"));
    return {buffer.data(), static_cast<std::size_t>(length)};
}

// A decimal of at most 15 significant digits and at most 22 after the point is an integer and a power of
// ten that are both exact doubles, so their one correctly rounded quotient is the correctly rounded value
// (Clinger's fast path). The shipped tables and every typed field are such decimals; WebAssembly's strtod
// works in software 128-bit long double and takes many times longer.
std::optional<double> ParseShortDecimal(std::string_view digits)
{
    static constexpr std::array<double, 23> PowersOfTen = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                           1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                                           1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    std::uint64_t mantissa = 0;
    int significant = 0;
    std::size_t decimals = 0;
    bool point = false;
    for (const char c : digits) {
        if (c == '.') {
            point = true;
            continue;
        }
        if (point && ++decimals >= PowersOfTen.size())
            return std::nullopt;
        if (significant == 0 && c == '0')
            continue;
        if (++significant > 15)
            return std::nullopt;
        mantissa = mantissa * 10 + static_cast<std::uint64_t>(c - '0');
    }
    return static_cast<double>(mantissa) / PowersOfTen[decimals];
}

} // namespace

std::optional<double> ParseFixedC(std::string_view digits)
{
    if (const std::optional<double> value = ParseShortDecimal(digits))
        return value;
    // strtod reads the C locale's point, which is the only locale WebAssembly's C library has; a native
    // build reaches here only from tests, where the locale is left at "C" too.
    const std::string text(digits);
    char *end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    if (end != text.c_str() + text.size() || std::isinf(value))
        return std::nullopt;
    return value; // an underflow gives 0 or a subnormal, as from_chars does
}

std::string_view WriteScientificC(double value, int precision, std::span<char> buffer)
{
    return Written(buffer, std::snprintf(buffer.data(), buffer.size(), "%.*e", precision, value));
}

std::string_view WriteFixedC(double value, int decimals, std::span<char> buffer)
{
    return Written(buffer, std::snprintf(buffer.data(), buffer.size(), "%.*f", decimals, value));
}

#if defined(__cpp_lib_to_chars)

std::optional<double> ParseFixed(std::string_view digits)
{
    double value = 0.0;
    const auto [end, error] =
        std::from_chars(digits.data(), digits.data() + digits.size(), value, std::chars_format::fixed);
    if (error == std::errc() && end == digits.data() + digits.size())
        return value;
    if (error != std::errc::result_out_of_range)
        return std::nullopt;
    // Out of range: too large if any digit before the point is not 0, otherwise too small.
    for (const char c : digits) {
        if (c == '.')
            break;
        if (c != '0')
            return std::nullopt;
    }
    return 0.0;
}

namespace {

std::string_view Written(std::span<char> buffer, std::to_chars_result result)
{
    if (result.ec != std::errc())
        Raise(RunTimeError("не удалось записать число"));
    return {buffer.data(), static_cast<std::size_t>(result.ptr - buffer.data())};
}

} // namespace

std::string_view WriteScientific(double value, int precision, std::span<char> buffer)
{
    return Written(buffer, std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                         std::chars_format::scientific, precision));
}

std::string_view WriteFixed(double value, int decimals, std::span<char> buffer)
{
    return Written(
        buffer, std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed, decimals));
}

#else

std::optional<double> ParseFixed(std::string_view digits) { return ParseFixedC(digits); }
std::string_view WriteScientific(double value, int precision, std::span<char> buffer)
{
    return WriteScientificC(value, precision, buffer);
}
std::string_view WriteFixed(double value, int decimals, std::span<char> buffer)
{
    return WriteFixedC(value, decimals, buffer);
}

#endif

} // namespace tarvel::float_text
