#pragma once
// Number reading and number text, the same on every locale.
//
// Files always use "." as the decimal separator; the display patterns take
// the separator of the user's locale as an argument so that model code stays
// free of locale state.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace sondrix {

// Invariant number reading: leading blanks (and tabs, CR, LF) are skipped,
// only "." is a decimal point, an exponent (E or e, optional sign) is
// accepted, reading stops at the first character that cannot continue the
// number; a text without a leading number reads 0, and so does a number too
// large for a double. "&H" hexadecimal and "&O" octal prefixes are read as
// well, with the classic integer types: up to four hex (six octal) digits
// without a trailing "&" give a 16-bit value ("&HFFFF" is -1), longer texts or
// a trailing "&" a 32-bit one ("&HFFFF&" and "&H0000FFFF" are 65535,
// "&HFFFFFFFF" is -1); beyond 32 bits the plain value is returned.
double Val(std::string_view text);

// The value of c as a digit of base (2 to 16; the letters a to f in either
// case for 10 to 15), or -1 when it is no digit of that base.
int DigitValue(char c, int base);

// What Val reads, told apart from what it makes of a text without a number.
struct NumberReading {
    double value = 0;      // Val's answer
    bool isNumber = false; // the text begins with a number
    bool finite = false;   // a number that a double holds ("1E+999" is not; "1E-999" reads 0)
    // Nothing follows the number: "1.5" and " 1.5" are whole, "1.-715E+07",
    // "1.5 m" and "1.5 " are not (Val still reads 1 and 1.5).
    bool whole = false;
};
NumberReading ReadNumber(std::string_view text);
// The number Val reads, when the text begins with a finite one; nothing for
// a text without a leading number ("", "nan", "Inf") or one beyond the range
// of a double.
std::optional<double> FiniteVal(std::string_view text);

// Invariant number text, the short form: no leading zero between -1 and 1
// (".5", "-.25"), up to 7 significant digits for a single and 15 for a
// double. The exponent form ("1E-05", "1.5E+20": upper-case E, sign, at
// least two digits) is used when the decimal exponent is below -4 or at
// least the number of significant digits (1E+15 for a double, 1E+07 for a
// single). Zero is "0"; infinities and NaN give "Inf", "-Inf", "NaN".
std::string NumText(double value);
std::string NumText(float value);
std::string NumText(int value);
std::string NumText(long value);
std::string NumText(long long value);
std::string NumText(short value);
std::string NumText(unsigned int value);
std::string NumText(unsigned long value);
std::string NumText(unsigned long long value);
// The same text with a leading zero before the point ("0.5", "-0.25"), as
// the sounding's section of the project file writes its numbers.
std::string NumTextLeadingZero(double value);
std::string NumTextLeadingZero(float value);
// The same text for a single written into out, which has room for
// kNumberTextChars characters; returns its length. For writers of many
// numbers, which need no string for each.
inline constexpr std::size_t kNumberTextChars = 32;
std::size_t NumTextLeadingZeroChars(float value, char* out);
// "True" or "False".
std::string BoolText(bool value);

// The greatest whole number not above v.
double Int(double v);
// Nearest whole number, halves to the even one. Throw std::overflow_error
// when the result does not fit the 16-bit or 32-bit integer (or v is NaN).
int16_t CInt(double v);
int32_t CLng(double v);

// A numeric display pattern: "0" a digit always shown, "#" a digit shown when
// significant, the first "." the decimal point, "%" multiplies by 100 and
// shows "%", "\" shows the next character, text in double quotes is shown
// as it stands, other characters are copied where they stand. The integer
// part shows all its digits, at least as many as there are placeholders from
// the first "0" on; the fraction shows as many digits as it has
// placeholders, trailing zeros dropped where the placeholder is "#" and no
// "0" follows. A pattern with a point keeps it even when no decimal is shown
// (3 with "0.##" is "3."). The value is rounded half away from zero on its
// 15-digit decimal text (7 digits for a single), so 2.675 with "0.00" is
// "2.68". A negative value is preceded by "-", also when it rounds to zero
// (-0.01 with "0.0" is "-0.0"). A pattern without digit placeholders gives
// its literal text only; the empty pattern gives the general text with a
// leading zero. Thousands separators and ";" sections are not supported.
// decimalSeparator replaces "." in the result (the user's locale on screen).
std::string Format(double value, std::string_view pattern, char decimalSeparator = '.');
// A single is rounded on its own 7-digit text.
std::string Format(float value, std::string_view pattern, char decimalSeparator = '.');
// Whole numbers (so that Format(3, "0.0") is not ambiguous).
template <typename T, typename = std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>>
std::string Format(T value, std::string_view pattern, char decimalSeparator = '.')
{
    return Format(static_cast<double>(value), pattern, decimalSeparator);
}

} // namespace sondrix
