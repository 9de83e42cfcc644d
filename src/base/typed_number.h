#pragma once
// Numbers the user types into a box.
//
// Files are read with Val, which takes a number's longest valid beginning,
// as their formats need. A box is stricter: its text is a number only when
// the whole text, without surrounding blanks, is one, so that "15,5" (a
// decimal comma), "400 mm" or "18x" is refused instead of being taken as
// 15, 400 or 18 without a word.

#include "base/number_text.h"

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace sondrix {

// The text without the blanks, tabs and line ends around it.
std::string_view WithoutBlanks(std::string_view text);

// The whole text, without surrounding blanks, as a decimal number: digits
// with an optional sign, point and decimals, and an optional exponent ("E"
// or "e", optional sign). decimalSeparator is read as "." as well. isNumber
// is false for a text that holds anything else, finite as for ReadNumber.
NumberReading ReadTypedNumber(std::string_view text, char decimalSeparator = '.');

// The finite number the whole text is; nothing otherwise.
std::optional<double> TypedNumber(std::string_view text, char decimalSeparator = '.');

// What a refusal tells the user to type.
inline constexpr const char* kTypedNumberAdvice =
    "Type the number alone, using a point as the decimal separator (15.5, not 15,5).";

// The message refusing a box whose text is no number, naming the box by its
// caption (units included as the window shows them): what the box holds and
// what to type instead.
std::string NotATypedNumberMessage(std::string_view box, std::string_view text);

// The same message for a box of a grid, which is named by its column's
// caption and its row ("The box "qt (MPa)" of row 12 holds ...").
std::string NotATypedNumberMessage(std::string_view box, long long row, std::string_view text);

// The message refusing the box, when its text is not a finite number.
std::optional<std::string> TypedNumberProblem(std::string_view box, std::string_view text);

// The same message for a text that begins with a number but holds more
// ("15,5", "400 mm"), where a window has its own words for a text that is no
// number at all; nothing for any other text.
std::optional<std::string> MoreThanANumberProblem(std::string_view box, std::string_view text);

// A window's number box: its caption and what it holds.
struct TypedBox {
    std::string_view caption;
    std::string_view text;
};
// The message refusing the first box (in the window's order) whose text is
// not a finite number.
std::optional<std::string> TypedNumberProblem(std::initializer_list<TypedBox> boxes);

} // namespace sondrix
