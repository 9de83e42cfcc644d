/*
 * Checks that a box's whole text, blanks aside, is one decimal number before handing it to
 * ReadNumber, and builds the messages that refuse it otherwise. ReadTypedNumber is the gate: it
 * trims the text, maps the locale's separator to a point, and refuses anything IsDecimalNumber
 * rejects. TypedNumber and the TypedNumberProblem overloads turn its reading into a value or a
 * message. MoreThanANumberProblem compares this strict reading with ReadNumber's lenient one to
 * single out texts that only begin with a number.
 */
#include "base/typed_number.h"

#include <cctype>

namespace sondrix {
namespace {

// Accepts an optional sign, digits with at most one point and at least one mantissa digit, then an
// optional exponent with at least one digit; anything left over refuses the text. "1.5e3" and ".5"
// pass, while "." has no mantissa digit, "1e+" has no exponent digit, and "1.5 m" stops at the
// blank.
bool IsDecimalNumber(const std::string& t)
{
    std::size_t i = 0;
    // Moves at past a run of digits and returns how many it passed, so a count of zero tells the
    // caller the run was empty.
    const auto digitsAt = [&t](std::size_t& at) {
        const std::size_t start = at;
        while (at < t.size() && std::isdigit(static_cast<unsigned char>(t[at])))
            ++at;
        return at - start;
    };
    if (i < t.size() && (t[i] == '+' || t[i] == '-'))
        ++i;
    std::size_t mantissa = digitsAt(i);
    if (i < t.size() && t[i] == '.') {
        ++i;
        mantissa += digitsAt(i);
    }
    if (mantissa == 0)
        return false;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        if (i < t.size() && (t[i] == '+' || t[i] == '-'))
            ++i;
        if (digitsAt(i) == 0)
            return false;
    }
    return i == t.size();
}

} // namespace

std::string_view WithoutBlanks(std::string_view text)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

NumberReading ReadTypedNumber(std::string_view text, char decimalSeparator)
{
    std::string t(WithoutBlanks(text));
    // Every occurrence of the separator becomes a point, so with ',' the text "1,5" reads 1.5,
    // while "1,5,2" becomes "1.5.2" and fails the check at its second point.
    if (decimalSeparator != '.') {
        for (char& c : t)
            if (c == decimalSeparator)
                c = '.';
    }
    // ReadNumber only ever sees a text that already passed the strict check, so its habit of
    // stopping at a stray character never comes into play here.
    if (!IsDecimalNumber(t))
        return NumberReading{};
    return ReadNumber(t);
}

std::optional<double> TypedNumber(std::string_view text, char decimalSeparator)
{
    const NumberReading r = ReadTypedNumber(text, decimalSeparator);
    // A well-formed number beyond a double's range is refused in the same way as a text that is no
    // number.
    if (!r.isNumber || !r.finite)
        return std::nullopt;
    return r.value;
}

namespace {

std::string NotATypedNumberMessageOf(const std::string& namedBox, std::string_view text)
{
    return namedBox + " holds \"" + std::string(WithoutBlanks(text)) + "\", which is not a number. " +
           kTypedNumberAdvice;
}

} // namespace

std::string NotATypedNumberMessage(std::string_view box, std::string_view text)
{
    return NotATypedNumberMessageOf("The box \"" + std::string(box) + "\"", text);
}

std::string NotATypedNumberMessage(std::string_view box, long long row, std::string_view text)
{
    return NotATypedNumberMessageOf("The box \"" + std::string(box) + "\" of row " + std::to_string(row), text);
}

std::optional<std::string> TypedNumberProblem(std::string_view box, std::string_view text)
{
    const NumberReading r = ReadTypedNumber(text);
    if (!r.isNumber)
        return NotATypedNumberMessage(box, text);
    // Reached by a well-formed text such as "1E+999", which a double cannot hold.
    if (!r.finite)
        return "The box \"" + std::string(box) + "\" holds \"" + std::string(WithoutBlanks(text)) +
               "\", a number too large or too small to compute with.";
    return std::nullopt;
}

std::optional<std::string> MoreThanANumberProblem(std::string_view box, std::string_view text)
{
    // Nothing when the strict reading succeeds, or when ReadNumber finds no leading number at all;
    // only a text like "400 mm", which ReadNumber takes as a number but the strict check refuses,
    // gets the message.
    if (ReadTypedNumber(text).isNumber || !ReadNumber(text).isNumber)
        return std::nullopt;
    return NotATypedNumberMessage(box, text);
}

std::optional<std::string> TypedNumberProblem(std::initializer_list<TypedBox> boxes)
{
    // Stops at the first box that fails, so the user hears of one problem at a time, in the list's
    // order.
    for (const TypedBox& box : boxes)
        if (std::optional<std::string> problem = TypedNumberProblem(box.caption, box.text))
            return problem;
    return std::nullopt;
}

} // namespace sondrix
