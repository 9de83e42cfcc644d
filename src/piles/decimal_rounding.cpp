/*
 * Rounds singles and doubles to a number of decimals by working on their decimal digits.
 * SplitDecimal writes the value in scientific notation with 7 or 15 significant digits and reads
 * it back as an integer mantissa and a power of ten. DivideRounded drops the mantissa's digits
 * past the last decimal kept, and FromParts turns the result into the nearest double through its
 * decimal text. Round joins the steps and handles NaN, infinities, zero and shifts too large for
 * 64-bit powers of ten.
 */
#include "piles/decimal_rounding.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace sondrix {
namespace {

// value = mantissa × 10^exponent, with `digits` significant digits.
struct DecimalParts {
    int64_t mantissa = 0;
    int exponent = 0;
};

template <typename T>
DecimalParts SplitDecimal(T value, int digits)
{
    char buffer[64];
    // A precision of digits - 1 gives one digit before the point and digits - 1 after it, so
    // `digits` significant digits in all: 2.09f with 7 digits is "2.090000e+00".
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific,
                                      digits - 1);
    std::string text(buffer, result.ptr);
    const auto e = text.find('e');
    DecimalParts parts;
    // The exponent of the last digit rather than the first: for "2.090000e+00" it is 0 - 6 = -6,
    // so that 2090000 × 10^-6 is the value.
    parts.exponent = std::atoi(text.c_str() + e + 1) - (digits - 1);
    bool negative = false;
    // The point is skipped, so only the sign and the digits before 'e' build the mantissa.
    for (size_t i = 0; i < e; ++i) {
        const char c = text[i];
        if (c == '-')
            negative = true;
        else if (c >= '0' && c <= '9')
            parts.mantissa = parts.mantissa * 10 + (c - '0');
    }
    if (negative)
        parts.mantissa = -parts.mantissa;
    return parts;
}

int64_t PowerOfTen(int n)
{
    // Round only calls this through DivideRounded with a shift of 1 to 18, and 10^18 still fits in
    // an int64.
    int64_t p = 1;
    for (int i = 0; i < n; ++i)
        p *= 10;
    return p;
}

// mantissa / 10^shift, rounded as asked.
int64_t DivideRounded(int64_t mantissa, int shift, DecimalRounding mode)
{
    const int64_t divisor = PowerOfTen(shift);
    int64_t quotient = mantissa / divisor;
    int64_t remainder = mantissa % divisor; // same sign as mantissa
    // Example: -2095 with shift 2 gives -20 and -95, made -21 and 5, the floor of -20.95.
    if (remainder < 0) {
        // Floor division: the quotient one lower, the remainder positive.
        quotient -= 1;
        remainder += divisor;
    }
    if (mode == DecimalRounding::Down)
        return quotient;
    const int64_t twice = remainder * 2;
    // With the remainder made non-negative, twice it above the divisor rounds up and equal to it
    // is a tie. Example: 2095 with shift 1 gives 209 rem 5, twice 10 equals 10, and the odd 209
    // becomes 210.
    if (twice > divisor || (twice == divisor && (quotient % 2 != 0)))
        quotient += 1;
    return quotient;
}

double FromParts(int64_t mantissa, int exponent)
{
    // A decimal text read back gives the double nearest the decimal.
    const std::string text = std::to_string(mantissa) + "e" + std::to_string(exponent);
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

template <typename T>
double Round(T value, int digits, int decimals, DecimalRounding mode)
{
    if (!std::isfinite(value))
        return static_cast<double>(value);
    if (value == 0)
        return 0.0;
    const DecimalParts parts = SplitDecimal(value, digits);
    // The number of the mantissa's trailing digits that lie past the kept decimals. Example: 2.09f
    // to 1 decimal has exponent -6, shift 6 - 1 = 5; 2090000 / 10^5 is 20 rem 90000, twice that is
    // above 100000, so 21 and 2.1.
    const int shift = -parts.exponent - decimals;
    // The value has no digits past the decimals asked for, so its decimal is returned unrounded.
    if (shift <= 0)
        return FromParts(parts.mantissa, parts.exponent);
    // A mantissa has at most 15 digits, so with a divisor of 10^19 or more it is always below half
    // a step; 10^19 would also overflow an int64.
    if (shift > 18)
        // Far below the last decimal kept: 0, or one step below it.
        return mode == DecimalRounding::Down && parts.mantissa < 0 ? -FromParts(1, -decimals) : 0.0;
    return FromParts(DivideRounded(parts.mantissa, shift, mode), -decimals);
}

} // namespace

double RoundDecimals(float value, int decimals, DecimalRounding mode)
{
    return Round(value, 7, decimals, mode);
}

double RoundDecimals(double value, int decimals, DecimalRounding mode)
{
    return Round(value, 15, decimals, mode);
}

// The same 7-digit split as RoundDecimals, with nothing dropped: 0.3f gives mantissa 3000000 and
// exponent -7, read back as 0.3.
double DecimalOf(float value)
{
    if (!std::isfinite(value) || value == 0)
        return static_cast<double>(value);
    const DecimalParts parts = SplitDecimal(value, 7);
    return FromParts(parts.mantissa, parts.exponent);
}

} // namespace sondrix
