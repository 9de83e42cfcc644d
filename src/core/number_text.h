#pragma once
// Number reading and number text, the same on every locale.
//
// Files always use "." as the decimal separator; the display patterns take
// the separator of the user's locale as an argument so that model code stays
// free of locale state.

#include <cstdint>
#include <string>
#include <string_view>

namespace sondrix {

// Invariant number reading: leading blanks are skipped, only "." is a decimal
// point, an exponent (E or e, optional sign) is accepted, reading stops at the
// first character that cannot continue the number; a text without a leading
// number reads 0. "&H" hexadecimal and "&O" octal prefixes are read as well.
double Val(std::string_view text);

// Invariant number text, the short form: no leading zero between -1 and 1
// (".5", "-.25"), up to 7 significant digits for a single and 15 for a
// double, exponent form "1E-06" / "1.5E+20" outside the plain range.
std::string NumText(double value);
std::string NumText(float value);
std::string NumText(int value);
std::string NumText(long value);
std::string NumText(long long value);
std::string NumText(short value);
// "True" or "False".
std::string BoolText(bool value);

// The greatest whole number not above v.
double Int(double v);
// Nearest whole number, halves to the even one. Throw std::overflow_error
// when the result does not fit the 16-bit or 32-bit integer.
int16_t CInt(double v);
int32_t CLng(double v);

// A numeric display pattern: "0" a digit always shown, "#" a digit shown when
// significant, "." the decimal point, "%" multiplies by 100 and shows "%",
// other characters are copied. The value is rounded to the shown decimals.
// decimalSeparator replaces "." in the result (the user's locale on screen).
std::string Format(double value, std::string_view pattern, char decimalSeparator = '.');

} // namespace sondrix
