#include "base/number_text.h"

#include <cctype>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <system_error>
#include <vector>

namespace sondrix {

namespace {

// A finite number as decimal digits: magnitude = 0.d1d2d3... x 10^pointPos,
// i.e. pointPos digits stand before the decimal point. No leading zeros, no
// trailing zeros; zero has no digits.
struct Decimal {
    bool negative = false;
    std::string digits;
    int pointPos = 0;
};

template <typename T>
Decimal ToDecimal(T value, int significantDigits)
{
    Decimal d;
    d.negative = std::signbit(value);
    if (value == 0)
        return d;
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific,
                             significantDigits - 1);
    std::string_view text(buf, static_cast<std::size_t>(res.ptr - buf));
    std::size_t e = text.find('e');
    for (std::size_t i = 0; i < e; ++i)
        if (text[i] != '.')
            d.digits.push_back(text[i]);
    int exponent = 0;
    std::string_view expText = text.substr(e + 1);
    if (!expText.empty() && expText.front() == '+')
        expText.remove_prefix(1);
    std::from_chars(expText.data(), expText.data() + expText.size(), exponent);
    while (!d.digits.empty() && d.digits.back() == '0')
        d.digits.pop_back();
    d.pointPos = exponent + 1;
    return d;
}

std::string NonFiniteText(double value)
{
    if (std::isnan(value))
        return "NaN";
    return value < 0 ? "-Inf" : "Inf";
}

std::string GeneralText(const Decimal& d, int significantDigits, bool leadingZero)
{
    if (d.digits.empty())
        return "0";
    std::string out = d.negative ? "-" : "";
    const int exponent = d.pointPos - 1;
    const int count = static_cast<int>(d.digits.size());
    if (exponent < -4 || exponent >= significantDigits) {
        out += d.digits[0];
        if (count > 1) {
            out += '.';
            out.append(d.digits, 1, std::string::npos);
        }
        out += 'E';
        out += exponent < 0 ? '-' : '+';
        std::string expDigits = std::to_string(std::abs(exponent));
        if (expDigits.size() < 2)
            expDigits.insert(0, 1, '0');
        out += expDigits;
        return out;
    }
    if (d.pointPos <= 0) {
        if (leadingZero)
            out += '0';
        out += '.';
        out.append(static_cast<std::size_t>(-d.pointPos), '0');
        out += d.digits;
    } else if (d.pointPos >= count) {
        out += d.digits;
        out.append(static_cast<std::size_t>(d.pointPos - count), '0');
    } else {
        out.append(d.digits, 0, static_cast<std::size_t>(d.pointPos));
        out += '.';
        out.append(d.digits, static_cast<std::size_t>(d.pointPos), std::string::npos);
    }
    return out;
}

// Powers of ten from 1E-33 to 1E+51, each the double nearest to it: what
// scales every finite single to seven digits before its point.
constexpr int kLowestPower = -33;
constexpr double kPowersOfTen[] = {1e-33, 1e-32, 1e-31, 1e-30, 1e-29, 1e-28, 1e-27, 1e-26, 1e-25, 1e-24, 1e-23, 1e-22, 1e-21, 1e-20, 1e-19, 1e-18, 1e-17, 1e-16, 1e-15, 1e-14, 1e-13, 1e-12, 1e-11, 1e-10, 1e-9, 1e-8, 1e-7, 1e-6, 1e-5, 1e-4, 1e-3, 1e-2, 1e-1, 1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22, 1e23, 1e24, 1e25, 1e26, 1e27, 1e28, 1e29, 1e30, 1e31, 1e32, 1e33, 1e34, 1e35, 1e36, 1e37, 1e38, 1e39, 1e40, 1e41, 1e42, 1e43, 1e44, 1e45, 1e46, 1e47, 1e48, 1e49, 1e50, 1e51};
constexpr int kPowerCount = static_cast<int>(std::size(kPowersOfTen));

// "00" to "99".
constexpr char kDigitPairs[] = "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
                               "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
                               "8081828384858687888990919293949596979899";

// The two digits of 0 to 99 as they stand in memory, the first in the low
// byte.
std::uint16_t Pair(std::uint32_t pair)
{
    return static_cast<std::uint16_t>(static_cast<unsigned char>(kDigitPairs[2 * pair]) |
                                      (static_cast<unsigned char>(kDigitPairs[2 * pair + 1]) << 8));
}

// The seven significant digits of a finite single other than zero, rounded
// to nearest, by one multiplication in double precision instead of the
// exact decimal conversion: the product is off by far less than 1E-8, so
// its rounding is the exact one unless it lies next to a half, which is
// left to the exact conversion (false), as is anything the estimate of the
// exponent gets wrong. digits receives the digits without trailing zeros;
// exponent is that of the first digit.
bool SevenDigitsFast(float value, char* digits, int& count, int& exponent)
{
    const double x = std::fabs(static_cast<double>(value));
    // x = m 2^b with m in [1, 2), so its decimal exponent is floor(b log 2)
    // or one more (78913 / 2^18 is log 2 to the precision this needs).
    std::uint64_t bits = 0;
    std::memcpy(&bits, &x, sizeof bits);
    const int binary = static_cast<int>(bits >> 52) - 1023;
    int e = (binary * 78913) >> 18;
    const int k = 6 - e - kLowestPower;
    if (k < 1 || k >= kPowerCount)
        return false;
    const double low = x * kPowersOfTen[k];
    const double high = x * kPowersOfTen[k - 1];
    const bool above = low >= 1e7;
    const double scaled = above ? high : low;
    e += above ? 1 : 0;
    if (scaled < 1e6 || scaled >= 1e7)
        return false;
    const auto whole = static_cast<std::uint32_t>(scaled);
    const double rest = scaled - static_cast<double>(whole);
    if (std::fabs(rest - 0.5) < 1e-6)
        return false;
    std::uint32_t n = whole + (rest > 0.5 ? 1u : 0u);
    if (n == 10000000u) {
        n = 1000000u;
        ++e;
    }
    // The seven digits go to digits in one store, read back whole below;
    // byte by byte, the load that reads them could not take them from the
    // stores still in flight and would wait for them.
    static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "the first byte of a word is its lowest");
    const std::uint32_t upper = n / 10000; // the first three digits
    const std::uint32_t lower = n % 10000; // the last four
    const std::uint64_t word = (std::uint64_t{'0' + upper / 100}) | (std::uint64_t{Pair(upper % 100)} << 8) |
                               (std::uint64_t{Pair(lower / 100)} << 24) | (std::uint64_t{Pair(lower % 100)} << 40) |
                               (std::uint64_t{'0'} << 56);
    std::memcpy(digits, &word, sizeof word);
    // The digits up to the last one not '0' (the first never is): the
    // highest byte of the word that differs from '0'.
    count = (63 - __builtin_clzll(word ^ 0x3030303030303030u)) / 8 + 1;
    exponent = e;
    return true;
}

// The significant digits of a finite value other than zero, rounded to
// nearest (halves to even) on its exact value, without trailing zeros; and
// the exponent of the first digit.
template <typename T>
void SignificantDigits(T value, int significantDigits, char* digits, int& count, int& exponent)
{
    if constexpr (std::is_same_v<T, float>) {
        if (significantDigits == 7 && SevenDigitsFast(value, digits, count, exponent))
            return;
    }
    char buf[48];
    const auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific,
                                   significantDigits - 1);
    const char* e = buf;
    while (e < res.ptr && *e != 'e')
        ++e;
    count = 0;
    for (const char* p = buf; p < e; ++p)
        if (*p != '.')
            digits[count++] = *p;
    const char* expText = e + 1;
    if (expText < res.ptr && *expText == '+')
        ++expText;
    exponent = 0;
    std::from_chars(expText, res.ptr, exponent);
    while (count > 0 && digits[count - 1] == '0')
        --count;
}

// GeneralText(ToDecimal(value, significantDigits), ...) for a finite value,
// written into out without building strings: the sounding's section writes
// hundreds of thousands of numbers. Returns the length.
template <typename T>
std::size_t GeneralChars(char* out, T value, int significantDigits, bool leadingZero)
{
    if (value == 0) {
        out[0] = '0';
        return 1;
    }
    if constexpr (std::is_same_v<T, float>) {
        // A whole number of fewer than eight digits is its own text: the
        // pressures of a sounding in Pa nearly always are.
        const float magnitude = std::fabs(value);
        if (magnitude >= 1.0f && magnitude < 1e7f) {
            const auto whole = static_cast<std::uint32_t>(magnitude);
            if (static_cast<float>(whole) == magnitude) {
                char* o = out;
                if (value < 0)
                    *o++ = '-';
                return static_cast<std::size_t>(std::to_chars(o, o + 8, whole).ptr - out);
            }
        }
    }
    char digits[24] = {};
    int count = 0;
    int exponent = 0;
    SignificantDigits(value, significantDigits, digits, count, exponent);
    const int pointPos = exponent + 1;

    char* o = out;
    if (std::signbit(value))
        *o++ = '-';
    // A single's text has at most seven digits and six zeros in a row: its
    // runs are copied eight bytes at a time whatever their length, and the
    // end moves on by the length, since a loop of a varying length would
    // mispredict at its end on every other number. out has room for the
    // bytes written beyond the text. Measured against the loop with
    // callgrind, bench_files 100000: Save All takes 4.5 M instructions
    // fewer (of some 105 M) for the project of 100,000 readings.
    constexpr bool kSingle = std::is_same_v<T, float>;
    auto put = [&](const char* from, int n) {
        if constexpr (kSingle) {
            std::memcpy(o, from, 8);
            o += n;
        } else {
            for (int i = 0; i < n; ++i)
                *o++ = from[i];
        }
    };
    auto zeros = [&](int n) {
        if constexpr (kSingle) {
            std::memcpy(o, "00000000", 8);
            o += n;
        } else {
            for (int i = 0; i < n; ++i)
                *o++ = '0';
        }
    };
    if (exponent < -4 || exponent >= significantDigits) {
        *o++ = digits[0];
        if (count > 1) {
            *o++ = '.';
            put(digits + 1, count - 1);
        }
        *o++ = 'E';
        *o++ = exponent < 0 ? '-' : '+';
        const int magnitude = std::abs(exponent);
        if (magnitude < 10)
            *o++ = '0';
        o = std::to_chars(o, o + 8, magnitude).ptr;
    } else if (pointPos <= 0) {
        if (leadingZero)
            *o++ = '0';
        *o++ = '.';
        zeros(-pointPos);
        put(digits, count);
    } else if (pointPos >= count) {
        put(digits, count);
        zeros(pointPos - count);
    } else {
        put(digits, pointPos);
        *o++ = '.';
        put(digits + pointPos, count - pointPos);
    }
    return static_cast<std::size_t>(o - out);
}

template <typename T>
std::string GeneralString(T value, int significantDigits, bool leadingZero)
{
    if (!std::isfinite(value))
        return NonFiniteText(value);
    char out[kNumberTextChars];
    return std::string(out, GeneralChars(out, value, significantDigits, leadingZero));
}

template <typename T>
std::string IntegerText(T value)
{
    char buf[32];
    auto res = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, res.ptr);
}

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// "&H..." or "&O..." after the prefix: the digits in the given base, typed
// like the classic integer literals.
// Whether the exponent of a number text ("1E-400") is negative: an
// out-of-range number with one is too small, not too large.
bool ExponentIsNegative(std::string_view number)
{
    const std::size_t e = number.find_first_of("Ee");
    return e != std::string_view::npos && e + 1 < number.size() && number[e + 1] == '-';
}

double ReadRadix(std::string_view text, int base)
{
    const std::size_t shortDigits = base == 16 ? 4 : 6;
    unsigned long long value = 0;
    std::size_t count = 0;
    bool beyond64 = false;
    double big = 0;
    std::size_t i = 0;
    for (; i < text.size() && DigitValue(text[i], base) >= 0; ++i, ++count) {
        const int dv = DigitValue(text[i], base);
        big = big * base + dv;
        if (value > (std::numeric_limits<unsigned long long>::max() - dv) / base)
            beyond64 = true;
        value = value * base + static_cast<unsigned long long>(dv);
    }
    const bool longSuffix = i < text.size() && text[i] == '&';
    if (beyond64 || value > 0xFFFFFFFFull)
        return big;
    if (!longSuffix && count <= shortDigits && value <= 0xFFFFull)
        return static_cast<int16_t>(static_cast<uint16_t>(value));
    return static_cast<int32_t>(static_cast<uint32_t>(value));
}

// The integer digits and fraction digits of |value| rounded half away from
// zero to `decimals` places; the integer digits have no leading zeros ("" for
// zero), the fraction has exactly `decimals` digits.
void RoundToDecimals(const Decimal& d, int decimals, std::string& intDigits, std::string& fracDigits)
{
    const int keep = d.pointPos + decimals; // digits of value x 10^decimals
    std::string n;
    bool roundUp = false;
    const int count = static_cast<int>(d.digits.size());
    if (keep < 0) {
        n = "";
    } else if (keep >= count) {
        n = d.digits;
        n.append(static_cast<std::size_t>(keep - count), '0');
    } else {
        n = d.digits.substr(0, static_cast<std::size_t>(keep));
        roundUp = d.digits[static_cast<std::size_t>(keep)] >= '5';
    }
    if (roundUp) {
        int i = static_cast<int>(n.size()) - 1;
        while (i >= 0 && n[static_cast<std::size_t>(i)] == '9') {
            n[static_cast<std::size_t>(i)] = '0';
            --i;
        }
        if (i < 0)
            n.insert(0, 1, '1');
        else
            ++n[static_cast<std::size_t>(i)];
    }
    if (static_cast<int>(n.size()) < decimals + 1)
        n.insert(0, static_cast<std::size_t>(decimals + 1) - n.size(), '0');
    const std::size_t split = n.size() - static_cast<std::size_t>(decimals);
    intDigits = n.substr(0, split);
    fracDigits = n.substr(split);
    std::size_t firstNonZero = intDigits.find_first_not_of('0');
    intDigits = firstNonZero == std::string::npos ? std::string() : intDigits.substr(firstNonZero);
}

struct PatternItem {
    // Percent is a bare "%"; one that is escaped or quoted is a Literal and
    // does not scale the value.
    enum Kind { Zero, Hash, Point, Percent, Literal } kind;
    std::string text; // for Percent and Literal
};

std::vector<PatternItem> ParsePattern(std::string_view pattern)
{
    std::vector<PatternItem> items;
    bool havePoint = false;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        char c = pattern[i];
        if (c == '0') {
            items.push_back({PatternItem::Zero, {}});
        } else if (c == '#') {
            items.push_back({PatternItem::Hash, {}});
        } else if (c == '.' && !havePoint) {
            havePoint = true;
            items.push_back({PatternItem::Point, {}});
        } else if (c == '\\' && i + 1 < pattern.size()) {
            items.push_back({PatternItem::Literal, std::string(1, pattern[++i])});
        } else if (c == '"') {
            std::size_t end = pattern.find('"', i + 1);
            if (end == std::string_view::npos)
                end = pattern.size();
            items.push_back({PatternItem::Literal, std::string(pattern.substr(i + 1, end - i - 1))});
            i = end;
        } else if (c == '%') {
            items.push_back({PatternItem::Percent, "%"});
        } else {
            items.push_back({PatternItem::Literal, std::string(1, c)});
        }
    }
    return items;
}

bool IsDigitItem(const PatternItem& item)
{
    return item.kind == PatternItem::Zero || item.kind == PatternItem::Hash;
}

std::string FormatDecimal(Decimal d, bool finite, double value, int significantDigits, std::string_view pattern,
                          char decimalSeparator)
{
    if (!finite)
        return NonFiniteText(value);
    if (pattern.empty()) {
        std::string text = GeneralText(d, significantDigits, true);
        for (char& c : text)
            if (c == '.')
                c = decimalSeparator;
        return text;
    }

    const std::vector<PatternItem> items = ParsePattern(pattern);
    std::size_t pointIndex = items.size();
    int intPlaces = 0, minIntDigits = 0, fracPlaces = 0, minFracDigits = 0, percents = 0;
    bool seenIntZero = false;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const PatternItem& item = items[i];
        if (item.kind == PatternItem::Point) {
            pointIndex = i;
        } else if (item.kind == PatternItem::Percent) {
            ++percents;
        } else if (!IsDigitItem(item)) {
            continue;
        } else if (pointIndex == items.size()) {
            ++intPlaces;
            seenIntZero = seenIntZero || item.kind == PatternItem::Zero;
            if (seenIntZero)
                ++minIntDigits;
        } else {
            ++fracPlaces;
            if (item.kind == PatternItem::Zero)
                minFracDigits = fracPlaces;
        }
    }

    std::string out;
    if (intPlaces + fracPlaces == 0) {
        for (const PatternItem& item : items)
            out += item.kind == PatternItem::Point ? std::string(1, decimalSeparator) : item.text;
        return out;
    }

    if (!d.digits.empty())
        d.pointPos += 2 * percents;
    std::string intDigits, fracDigits;
    RoundToDecimals(d, fracPlaces, intDigits, fracDigits);
    while (static_cast<int>(fracDigits.size()) > minFracDigits && fracDigits.back() == '0')
        fracDigits.pop_back();
    if (static_cast<int>(intDigits.size()) < minIntDigits)
        intDigits.insert(0, static_cast<std::size_t>(minIntDigits) - intDigits.size(), '0');

    // The integer part is filled from the right; the leftmost placeholder
    // takes every digit that is left over.
    std::string intText;
    std::size_t remaining = intDigits.size();
    int placesLeft = intPlaces;
    for (std::size_t i = pointIndex; i-- > 0;) {
        const PatternItem& item = items[i];
        if (IsDigitItem(item)) {
            --placesLeft;
            if (placesLeft == 0) {
                intText.insert(0, intDigits, 0, remaining);
                remaining = 0;
            } else if (remaining > 0) {
                intText.insert(0, 1, intDigits[--remaining]);
            }
        } else {
            intText.insert(0, item.text);
        }
    }
    if (intPlaces == 0)
        intText += intDigits;

    std::string fracText;
    std::size_t next = 0;
    for (std::size_t i = pointIndex; i < items.size(); ++i) {
        const PatternItem& item = items[i];
        if (item.kind == PatternItem::Point)
            fracText += decimalSeparator;
        else if (IsDigitItem(item)) {
            if (next < fracDigits.size())
                fracText += fracDigits[next++];
        } else {
            fracText += item.text;
        }
    }

    if (value < 0)
        out += '-';
    out += intText;
    out += fracText;
    return out;
}

bool IsDigitChar(char c) { return c >= '0' && c <= '9'; }

// 1E0 to 1E22, |power| at most 22: the powers of ten that a double holds
// exactly.
double ExactPowerOfTen(int power) { return kPowersOfTen[power - kLowestPower]; }

} // namespace

int DigitValue(char c, int base)
{
    int value = -1;
    if (c >= '0' && c <= '9')
        value = c - '0';
    else if (c >= 'a' && c <= 'f')
        value = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F')
        value = c - 'A' + 10;
    return value < base ? value : -1;
}

NumberReading ReadNumber(std::string_view text)
{
    NumberReading r;
    std::size_t i = 0;
    while (i < text.size() && IsBlank(text[i]))
        ++i;
    text.remove_prefix(i);
    if (text.size() >= 2 && text[0] == '&') {
        char kind = static_cast<char>(std::toupper(static_cast<unsigned char>(text[1])));
        if (kind == 'H' || kind == 'O') {
            const int base = kind == 'H' ? 16 : 8;
            r.isNumber = text.size() > 2 && DigitValue(text[2], base) >= 0;
            r.value = ReadRadix(text.substr(2), base);
            r.finite = r.isNumber && std::isfinite(r.value);
            if (!r.finite)
                r.value = 0;
            std::size_t end = 2;
            while (end < text.size() && DigitValue(text[end], base) >= 0)
                ++end;
            if (end < text.size() && text[end] == '&')
                ++end;
            r.whole = r.isNumber && end == text.size();
            return r;
        }
    }

    // Find the longest prefix that forms a number, then convert it exactly.
    // The scan gathers the digits as a whole number and the decimal exponent
    // on the way: a number of at most 15 or so significant digits and a
    // small exponent, which is what files hold, is then one exact product or
    // quotient of two doubles, the correctly rounded value that the general
    // conversion below would also give. Measured against std::from_chars
    // behind the same blanks, "&H" and sign, on a project of 100,000
    // readings: its Open 211 against 244 million instructions (callgrind),
    // 22-24 against 24-27 ms in bench_files and its import 15-19 against
    // 18-24 ms (medians of 13-15 alternated runs, three rounds; two
    // identical builds differ by up to 1.5 ms on the Open, 3 on the
    // import). In a first Open in a fresh process (about 50 ms) the
    // difference is within the noise.
    std::size_t p = 0;
    bool negative = false;
    if (p < text.size() && (text[p] == '+' || text[p] == '-')) {
        negative = text[p] == '-';
        ++p;
    }
    // Every digit goes into mantissa; with more than 19 of them it may have
    // wrapped, and the general conversion takes the number.
    std::uint64_t mantissa = 0;
    const std::size_t integerStart = p;
    while (p < text.size() && IsDigitChar(text[p])) {
        mantissa = mantissa * 10 + static_cast<std::uint64_t>(text[p] - '0');
        ++p;
    }
    std::size_t mantissaDigits = p - integerStart;
    int scale = 0; // digits after the point
    if (p < text.size() && text[p] == '.') {
        ++p;
        const std::size_t fractionStart = p;
        while (p < text.size() && IsDigitChar(text[p])) {
            mantissa = mantissa * 10 + static_cast<std::uint64_t>(text[p] - '0');
            ++p;
        }
        scale = static_cast<int>(p - fractionStart);
        mantissaDigits += p - fractionStart;
    }
    const bool mantissaWhole = mantissaDigits <= 19;
    if (mantissaDigits == 0)
        return r;
    r.isNumber = true;
    std::size_t end = p;
    int exponent = 0;
    if (p < text.size() && (text[p] == 'E' || text[p] == 'e')) {
        std::size_t q = p + 1;
        bool exponentNegative = false;
        if (q < text.size() && (text[q] == '+' || text[q] == '-')) {
            exponentNegative = text[q] == '-';
            ++q;
        }
        if (q < text.size() && IsDigitChar(text[q])) {
            while (q < text.size() && IsDigitChar(text[q])) {
                if (exponent < 100000)
                    exponent = exponent * 10 + (text[q] - '0');
                ++q;
            }
            if (exponentNegative)
                exponent = -exponent;
            end = q;
        }
    }

    r.whole = end == text.size();
    const int power = exponent - scale;
    if (mantissaWhole && (mantissa == 0 || (mantissa <= (std::uint64_t{1} << 53) && power >= -22 && power <= 22))) {
        double value = static_cast<double>(mantissa);
        if (mantissa != 0)
            value = power >= 0 ? value * ExactPowerOfTen(power) : value / ExactPowerOfTen(-power);
        r.finite = true;
        r.value = negative ? -value : value;
        return r;
    }

    std::string_view number = text.substr(0, end);
    if (number.front() == '+' || number.front() == '-')
        number.remove_prefix(1);
    double value = 0;
    auto res = std::from_chars(number.data(), number.data() + number.size(), value, std::chars_format::general);
    if (res.ec == std::errc::result_out_of_range) {
        // Too small reads as zero, too large as nothing.
        r.finite = ExponentIsNegative(number);
        return r;
    }
    if (res.ec != std::errc()) {
        r.isNumber = false;
        return r;
    }
    r.finite = true;
    r.value = negative ? -value : value;
    return r;
}

double Val(std::string_view text) { return ReadNumber(text).value; }

std::optional<double> FiniteVal(std::string_view text)
{
    const NumberReading r = ReadNumber(text);
    if (!r.isNumber || !r.finite)
        return std::nullopt;
    return r.value;
}

std::string NumText(double value) { return GeneralString(value, 15, false); }
std::string NumText(float value) { return GeneralString(value, 7, false); }
std::string NumTextLeadingZero(double value) { return GeneralString(value, 15, true); }
std::string NumTextLeadingZero(float value) { return GeneralString(value, 7, true); }

std::size_t NumTextLeadingZeroChars(float value, char* out)
{
    if (!std::isfinite(value)) {
        const std::string text = NonFiniteText(value);
        text.copy(out, text.size());
        return text.size();
    }
    return GeneralChars(out, value, 7, true);
}

std::string NumText(int value) { return IntegerText(value); }
std::string NumText(long value) { return IntegerText(value); }
std::string NumText(long long value) { return IntegerText(value); }
std::string NumText(short value) { return IntegerText(value); }
std::string NumText(unsigned int value) { return IntegerText(value); }
std::string NumText(unsigned long value) { return IntegerText(value); }
std::string NumText(unsigned long long value) { return IntegerText(value); }

std::string BoolText(bool value)
{
    return value ? "True" : "False";
}

double Int(double v)
{
    return std::floor(v);
}

namespace {

double RoundHalfEven(double v)
{
    double f = std::floor(v);
    double diff = v - f;
    if (diff > 0.5)
        return f + 1;
    if (diff < 0.5)
        return f;
    return std::fmod(f, 2.0) == 0 ? f : f + 1;
}

template <typename T>
T RoundToInteger(double v, const char* name)
{
    if (std::isnan(v))
        throw std::overflow_error(std::string(name) + ": not a number");
    double r = RoundHalfEven(v);
    if (r < static_cast<double>(std::numeric_limits<T>::min()) ||
        r > static_cast<double>(std::numeric_limits<T>::max()))
        throw std::overflow_error(std::string(name) + ": " + NumText(v) + " is out of range");
    return static_cast<T>(r);
}

} // namespace

int16_t CInt(double v)
{
    return RoundToInteger<int16_t>(v, "CInt");
}

int32_t CLng(double v)
{
    return RoundToInteger<int32_t>(v, "CLng");
}

std::string Format(double value, std::string_view pattern, char decimalSeparator)
{
    const bool finite = std::isfinite(value);
    return FormatDecimal(finite ? ToDecimal(value, 15) : Decimal{}, finite, value, 15, pattern, decimalSeparator);
}

std::string Format(float value, std::string_view pattern, char decimalSeparator)
{
    const bool finite = std::isfinite(value);
    return FormatDecimal(finite ? ToDecimal(value, 7) : Decimal{}, finite, value, 7, pattern, decimalSeparator);
}

} // namespace sondrix
