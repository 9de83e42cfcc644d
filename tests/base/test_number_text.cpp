#include "base/number_text.h"

#include <gtest/gtest.h>

#include <optional>

#include <charconv>
#include <clocale>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <locale>
#include <stdexcept>
#include <string>

namespace sondrix {
namespace {

TEST(Val, ReadsTheInvariantNumberPrefix)
{
    struct Case {
        const char* text;
        double expected;
    } cases[] = {
        {"", 0},
        {"abc", 0},
        {"-", 0},
        {".", 0},
        {"- 5", 0},
        {"12", 12},
        {"  12.5xyz", 12.5},
        {"\t\r\n 7", 7},
        {".5", 0.5},
        {"5.", 5},
        {"-.25", -0.25},
        {"+3", 3},
        {"1,5", 1}, // a comma is never a decimal point
        {"1.2.3", 1.2},
        {"0.1", 0.1},
        {"1E-06", 1e-06},
        {"1.5e+20", 1.5e20},
        {"3e2x", 300},
        {"2E", 2},
        {"2E+", 2},
        {"2E+x", 2},
        {"123456789012345678", 123456789012345678.0},
        {"1e999", 0}, // too large for a double reads as no number
        {"1e-999", 0},
        {"&HFF", 255},
        {"&h1a", 26},
        {"&HFFFF", -1}, // four digits: a 16-bit value
        {"&H8000", -32768},
        {"&HFFFF&", 65535}, // the long suffix
        {"&H0000FFFF", 65535}, // more than four digits: a 32-bit value
        {"&H000000FF0000", 16711680},
        {"&HFFFFFFFF", -1},
        {"&H", 0},
        {"&HXY", 0},
        {"&O17", 15},
        {"&O177777", -1},
        {"&O", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Val(c.text), c.expected) << '"' << c.text << '"';
}

// Val's 0 stands for a real zero, a text without a number and a number too
// large for a double alike; readers that must refuse the latter two tell
// them apart here.
TEST(Val, FiniteValRefusesTextsWithoutAFiniteNumber)
{
    const std::pair<const char*, std::optional<double>> cases[] = {
        {"0", 0.0},          {"12.5xyz", 12.5},    {" -.25", -0.25}, {"1e-999", 0.0},
        {"&HFF", 255.0},     {"", std::nullopt},   {"  ", std::nullopt}, {"nan", std::nullopt},
        {"NaN", std::nullopt}, {"inf", std::nullopt}, {"Inf", std::nullopt}, {"-Inf", std::nullopt},
        {"1e999", std::nullopt}, {"-1E+400", std::nullopt}, {"&H", std::nullopt}, {"-", std::nullopt},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(FiniteVal(text), expected) << '"' << text << '"';
        EXPECT_EQ(Val(text), expected.value_or(0.0)) << '"' << text << '"';
    }
    EXPECT_TRUE(ReadNumber("1e999").isNumber);
    EXPECT_FALSE(ReadNumber("1e999").finite);
    EXPECT_FALSE(ReadNumber("abc").isNumber);
}

// One digit rule serves the "&H"/"&O" numbers and the colour codes of axis
// titles: a letter is a digit only in a base that counts to it.
TEST(DigitValue, IsTheDigitsValueInItsBaseOrMinusOne)
{
    const struct {
        char c;
        int base;
        int value;
    } cases[] = {
        {'0', 16, 0}, {'9', 16, 9}, {'a', 16, 10}, {'F', 16, 15}, {'f', 16, 15}, {'g', 16, -1}, {'G', 16, -1},
        {'7', 8, 7},  {'8', 8, -1}, {'9', 10, 9},  {'a', 10, -1}, {' ', 16, -1}, {'&', 16, -1}, {'-', 16, -1},
        {'/', 16, -1}, {':', 16, -1}, {'@', 16, -1}, {'`', 16, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DigitValue(c.c, c.base), c.value) << "'" << c.c << "' in base " << c.base;
    EXPECT_EQ(Val("&H1f"), 31);
    EXPECT_EQ(Val("&O78"), 7); // 8 is no octal digit: the number ends before it
}

// The digits and exponent of a number read as the correctly rounded double,
// bit for bit the C++ library's own conversion, however many digits and
// whichever exponent: short numbers take a quicker way than long ones, and
// the two must never disagree.
TEST(Val, EveryDigitAndExponentFormReadsAsTheExactConversion)
{
    auto expectExact = [](const std::string& text) {
        std::string_view unsigned_ = text;
        const bool negative = !text.empty() && text[0] == '-';
        if (negative)
            unsigned_.remove_prefix(1);
        double exact = 0;
        if (std::from_chars(unsigned_.data(), unsigned_.data() + unsigned_.size(), exact).ec != std::errc()) {
            EXPECT_EQ(Val(text), 0.0) << text; // beyond a double's range
            return !::testing::Test::HasFailure();
        }
        if (negative)
            exact = -exact;
        const double read = Val(text);
        EXPECT_EQ(std::memcmp(&read, &exact, sizeof read), 0) << text << ": " << read << " against " << exact;
        return !::testing::Test::HasFailure();
    };
    for (const char* text : {"9007199254740992", "9007199254740993", "9007199254740993e1", "1e22", "1e23",
                             "1e-22", "1e-23", "123.456e-20", "0.0000000000000000000000001", "12345678901234567890",
                             "1234567890123456789", "0.1e-308", "4.9e-324", "1.7976931348623157e308", "-0",
                             "-0.0e5", "00000.000123", "7.0E+00", "8.999999E-05", "9.999999E+37"})
        if (!expectExact(text))
            return;
    std::uint32_t state = 2024u;
    auto next = [&](std::uint32_t range) {
        state = state * 1664525u + 1013904223u;
        return (state >> 8) % range;
    };
    for (int i = 0; i < 200000; ++i) {
        std::string text = next(3) == 0 ? "-" : "";
        text.append(next(4) == 0 ? next(4) : 0, '0');
        const std::uint32_t digits = 1 + next(next(4) == 0 ? 24 : 10);
        const std::uint32_t point = next(digits + 2);
        for (std::uint32_t d = 0; d < digits; ++d) {
            if (d == point)
                text += '.';
            text += static_cast<char>('0' + next(10));
        }
        if (next(2) == 0) {
            text += next(2) == 0 ? 'E' : 'e';
            text += next(2) == 0 ? "-" : "+";
            text += std::to_string(next(next(8) == 0 ? 330 : 40));
        }
        if (!expectExact(text))
            return;
    }
}

TEST(NumText, DoubleShortFormWithFifteenDigits)
{
    struct Case {
        double value;
        const char* expected;
    } cases[] = {
        {0, "0"},
        {-0.0, "0"},
        {1, "1"},
        {-1, "-1"},
        {100, "100"},
        {0.5, ".5"},
        {-0.25, "-.25"},
        {0.1, ".1"},
        {0.1 + 0.2, ".3"},
        {12.5, "12.5"},
        {123.456, "123.456"},
        {1.0 / 3, ".333333333333333"},
        {2.0 / 3, ".666666666666667"},
        {-2.0 / 3, "-.666666666666667"},
        {0.0001, ".0001"},
        {0.00012345, ".00012345"},
        {1e-05, "1E-05"},
        {1e-06, "1E-06"},
        {-1.25e-07, "-1.25E-07"},
        {123456789012345.0, "123456789012345"},
        {1e15, "1E+15"},
        {999999999999999.9, "1E+15"}, // rounding to 15 digits carries into the exponent
        {1.5e20, "1.5E+20"},
        {1e100, "1E+100"},
        {std::numeric_limits<double>::infinity(), "Inf"},
        {-std::numeric_limits<double>::infinity(), "-Inf"},
        {std::nan(""), "NaN"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NumText(c.value), c.expected) << c.value;
}

TEST(NumText, SingleUsesItsOwnSevenDigits)
{
    struct Case {
        float value;
        const char* expected;
    } cases[] = {
        {0.1f, ".1"},
        {0.25f, ".25"},
        {-0.25f, "-.25"},
        {9.81f, "9.81"},
        {0.0345f, ".0345"},
        {1.0f / 3, ".3333333"},
        {1234567.0f, "1234567"},
        {9999999.0f, "9999999"},
        {-2501000.0f, "-2501000"},
        {1.0f, "1"},
        {1e7f, "1E+07"},
        {16777216.0f, "1.677722E+07"},
        {1e-05f, "1E-05"},
        {-12.5f, "-12.5"},
        {0.0f, "0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NumText(c.value), c.expected) << c.value;
    // The same single widened to a double shows its binary tail.
    EXPECT_EQ(NumText(static_cast<double>(0.1f)), ".100000001490116");
}

// A single's text holds its seven significant digits rounded on its exact
// value, halves to the even digit: across every binary exponent, at the
// halves themselves and next to them, the number the text gives equals that
// of the C library's "%.6e" of the same value.
TEST(NumText, SingleDigitsAreTheExactRoundingForEveryExponent)
{
    auto check = [](float v) {
        char exact[64];
        std::snprintf(exact, sizeof exact, "%.6e", static_cast<double>(v));
        const std::string text = NumTextLeadingZero(v);
        char chars[kNumberTextChars];
        const std::string direct(chars, NumTextLeadingZeroChars(v, chars));
        EXPECT_EQ(direct, text);
        EXPECT_EQ(std::strtod(text.c_str(), nullptr), std::strtod(exact, nullptr)) << text << " for " << exact;
        return !::testing::Test::HasFailure();
    };
    std::uint32_t state = 12345u;
    for (int i = 0; i < 300000; ++i) {
        state = state * 1664525u + 1013904223u;
        float v;
        const std::uint32_t bits = state & 0x7F7FFFFFu; // finite, either sign
        std::memcpy(&v, &bits, sizeof v);
        if (!check(v) || !check(-v))
            return;
    }
    // Exact halves between seven-digit neighbours, and the singles on each side.
    const float up = std::numeric_limits<float>::infinity();
    for (float v : {1234567.5f, 2345678.5f, 0.5f, 8388607.5f, 1000000.5f, 9999999.5f, 1.5e-45f, 3.4028235e38f}) {
        if (!check(v) || !check(std::nextafter(v, 0.0f)) || !check(std::nextafter(v, up)))
            return;
    }
    for (std::uint32_t n = 1000000; n < 1000000 + 20000; ++n) {
        const float half = static_cast<float>(n) + 0.5f;
        if (!check(half) || !check(half / 16) || !check(half * 1024))
            return;
    }
}

// The text of a single is the C++ library's general form of it with seven
// significant digits (std::to_chars, general, precision 7, as printf's
// "%.7G": rounded on the exact value, halves to even, no trailing zeros, the
// exponent form below 1E-04 and from 1E+07) with an upper-case exponent, and
// "0" for either zero; without the leading zero it only drops the "0" before
// the point. Checked on every finite single whose bits are a multiple of
// kStride, odd so that every low bit of the fraction, every exponent and
// both signs come round (on every single with SONDRIX_EVERY_SINGLE set,
// some seven minutes). A seven-digit writer that multiplies in double
// precision can be right on a sample and wrong on a few singles of one
// exponent; this is where that would show.
TEST(NumText, SingleTextIsTheLibrarysSevenDigitTextOnEverySingle)
{
    constexpr std::uint64_t kStride = 17;
    const char* every = std::getenv("SONDRIX_EVERY_SINGLE");
    const std::uint64_t stride = every && *every ? 1 : kStride;
    std::uint64_t checked = 0;
    for (std::uint64_t bits = 0; bits <= 0xFFFFFFFFu; bits += stride) {
        const auto word = static_cast<std::uint32_t>(bits);
        float v;
        std::memcpy(&v, &word, sizeof v);
        if (!std::isfinite(v))
            continue;
        char expected[kNumberTextChars];
        std::size_t expectedSize = 1;
        expected[0] = '0';
        if (v != 0) {
            const auto res = std::to_chars(expected, expected + sizeof expected, v, std::chars_format::general, 7);
            expectedSize = static_cast<std::size_t>(res.ptr - expected);
            if (char* e = static_cast<char*>(std::memchr(expected, 'e', expectedSize)))
                *e = 'E';
        }
        char text[kNumberTextChars];
        const std::size_t size = NumTextLeadingZeroChars(v, text);
        if (std::string_view(text, size) != std::string_view(expected, expectedSize)) {
            ADD_FAILURE() << "bits 0x" << std::hex << word << ": " << std::string_view(text, size) << " against "
                          << std::string_view(expected, expectedSize);
            return;
        }
        ++checked;
    }
    // Between 1/128 and 1, without the leading zero, either sign.
    for (std::uint32_t bits = 0x3C000000u; bits < 0x3F800000u; bits += 4099u) {
        float v;
        std::memcpy(&v, &bits, sizeof v);
        ASSERT_EQ("0" + NumText(v), NumTextLeadingZero(v)) << v;
        ASSERT_EQ(NumText(-v), "-" + NumText(v)) << v;
    }
    EXPECT_GE(checked * stride, std::uint64_t{0xFF000000u} - stride); // the finite singles, all reached
}

TEST(NumText, LeadingZeroForm)
{
    EXPECT_EQ(NumTextLeadingZero(0.8f), "0.8");
    EXPECT_EQ(NumTextLeadingZero(0.0345f), "0.0345");
    EXPECT_EQ(NumTextLeadingZero(12.5f), "12.5");
    EXPECT_EQ(NumTextLeadingZero(1e-05f), "1E-05");
    EXPECT_EQ(NumTextLeadingZero(-0.25), "-0.25");
    EXPECT_EQ(NumTextLeadingZero(0.0), "0");
}

TEST(NumText, IntegersAndBooleans)
{
    EXPECT_EQ(NumText(-1), "-1");
    EXPECT_EQ(NumText(static_cast<short>(-32768)), "-32768");
    EXPECT_EQ(NumText(2147483647L), "2147483647");
    EXPECT_EQ(NumText(-9007199254740993LL), "-9007199254740993");
    EXPECT_EQ(NumText(std::size_t{100000}), "100000");
    EXPECT_EQ(BoolText(true), "True");
    EXPECT_EQ(BoolText(false), "False");
}

TEST(Rounding, IntIsTheFloor)
{
    EXPECT_EQ(Int(2.7), 2);
    EXPECT_EQ(Int(3), 3);
    EXPECT_EQ(Int(-0.1), -1);
    EXPECT_EQ(Int(-2.5), -3);
}

TEST(Rounding, CIntAndCLngTakeHalvesToEven)
{
    struct Case {
        double value;
        int expected;
    } cases[] = {
        {0.5, 0}, {1.5, 2}, {2.5, 2}, {3.5, 4}, {-0.5, 0}, {-1.5, -2}, {-2.5, -2},
        {2.4999, 2}, {2.5001, 3}, {-2.5001, -3}, {7, 7}, {32767.4, 32767}, {-32768.5, -32768},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CInt(c.value), c.expected) << c.value;
        EXPECT_EQ(CLng(c.value), c.expected) << c.value;
    }
    EXPECT_EQ(CLng(2147483647.4), 2147483647);
    EXPECT_EQ(CLng(-2147483648.5), -2147483647 - 1);
    EXPECT_EQ(CLng(100000.5), 100000);
}

TEST(Rounding, OutOfRangeThrows)
{
    EXPECT_THROW(CInt(32767.5), std::overflow_error);
    EXPECT_THROW(CInt(-32769), std::overflow_error);
    EXPECT_THROW(CInt(std::nan("")), std::overflow_error);
    EXPECT_THROW(CLng(2147483647.5), std::overflow_error);
    EXPECT_THROW(CLng(-3e9), std::overflow_error);
    EXPECT_THROW(CLng(std::numeric_limits<double>::infinity()), std::overflow_error);
}

struct FormatCase {
    double value;
    const char* pattern;
    const char* expected;
};

TEST(Format, DisplayPatterns)
{
    const FormatCase cases[] = {
        // "0": always shown; "#": only when significant
        {0, "#", ""},
        {0.4, "#", ""},
        {0.5, "#", "1"},
        {7, "#", "7"},
        {1.5, "0", "2"},
        {2.5, "0", "3"}, // halves away from zero, not to even
        {-2.5, "0", "-3"},
        {12345, "0", "12345"},
        {42, "000000", "000042"},
        {-42, "000000", "-000042"},
        {1234567, "000000", "1234567"},
        // fixed decimals
        {0.5, "0.000", "0.500"},
        {-3, "0.000", "-3.000"},
        {12.34, "0.0", "12.3"},
        {12.35, "0.0", "12.4"},
        {9.96, "0.0", "10.0"},
        {99.95, "0.0", "100.0"},
        {0.125, "0.00", "0.13"},
        {-0.125, "0.00", "-0.13"},
        {2.675, "0.00", "2.68"}, // rounded on the decimal text, not the binary value
        {1.005, "0.00", "1.01"},
        {0.5, "#.00", ".50"},
        {1e20, "0.0", "100000000000000000000.0"},
        {1e-10, "0.000", "0.000"},
        // a negative value keeps its sign when it rounds to zero, as the classic Format does
        {-0.01, "0.0", "-0.0"},
        {-1e-10, "0.000", "-0.000"},
        // optional decimals; the point stays when none is significant
        {0.5, "0.##", "0.5"},
        {3, "0.##", "3."},
        {3.14159, "0.####", "3.1416"},
        {2, "0.####", "2."},
        {0.5, "0.#", "0.5"},
        {12, "0.#", "12."},
        {12.34, "#.##", "12.34"},
        {0.05, "#.#", ".1"},
        {1.23456, "0.###", "1.235"},
        // a "0" after "#" forces the digits before it
        {1.5, "0.##0", "1.500"},
        {1.006, "0.00#", "1.006"},
        {1.1, "0.00#", "1.10"},
        {1.25, "0.0#", "1.25"},
        {1.2, "0.0#", "1.2"},
        // literal characters stay where they stand
        {1.5, "#.#0# ", "1.50 "},
        {1.2345, "#.#0# ", "1.235 "},
        {0.0001, "#.#0# ", ".00 "},
        {1234.6, "#. ", "1235. "},
        {0.3, "#. ", ". "},
        {1234.4, "#.", "1234."},
        {5, "0 m", "5 m"},
        {12.5, "\"x\"0", "x13"},
        {3, "\\#0", "#3"},
        // percent
        {0.5, "0.0%", "50.0%"},
        {0.12345, "0.0%", "12.3%"},
        {0.12355, "0.0%", "12.4%"},
        {1, "0.0%", "100.0%"},
        {0, "0.0%", "0.0%"},
        {0.5, "0.0\\%", "0.5%"}, // an escaped or quoted "%" is only shown
        {0.5, "0.0\"%\"", "0.5%"},
        // no digit placeholders: the literal text only (blank axis labels)
        {5, " ", " "},
        {-5, " ", " "},
        // the empty pattern: general text with a leading zero
        {5, "", "5"},
        {0.5, "", "0.5"},
    };
    for (const FormatCase& c : cases)
        EXPECT_EQ(Format(c.value, c.pattern), c.expected) << c.value << " with \"" << c.pattern << '"';
}

TEST(Format, LocaleDecimalSeparator)
{
    const FormatCase cases[] = {
        {0.5, "0.000", "0,500"},
        {1234.5, "#.#", "1234,5"},
        {0.123, "0.0%", "12,3%"},
        {3, "0.##", "3,"},
        {-0.25, "#.00", "-,25"},
        {0.5, "", "0,5"},
    };
    for (const FormatCase& c : cases)
        EXPECT_EQ(Format(c.value, c.pattern, ','), c.expected) << c.value << " with \"" << c.pattern << '"';
}

TEST(Format, SinglesRoundOnTheirOwnDigitsAndIntegersAreAccepted)
{
    EXPECT_EQ(Format(2.675f, "0.00"), "2.68");
    EXPECT_EQ(Format(static_cast<double>(2.675f), "0.00"), "2.67");
    EXPECT_EQ(Format(0.1f, "0.0000000000"), "0.1000000000");
    EXPECT_EQ(Format(3, "0.0"), "3.0");
    EXPECT_EQ(Format(static_cast<int16_t>(-7), "0"), "-7");
    EXPECT_EQ(Format(std::size_t{5}, "000"), "005");
}

// A user's locale with a decimal comma, as the Qt application installs it
// for the C library, and for the C++ streams as well.
class CommaLocale {
public:
    CommaLocale() : previousCxx_(std::locale())
    {
        const char* old = std::setlocale(LC_ALL, nullptr);
        previousC_ = old ? old : "C";
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "nl_NL.UTF-8", "de_DE"})
            if (std::setlocale(LC_ALL, name)) {
                cLocale_ = true;
                break;
            }
        std::locale::global(std::locale(std::locale::classic(), new Comma));
    }
    ~CommaLocale()
    {
        std::locale::global(previousCxx_);
        std::setlocale(LC_ALL, previousC_.c_str());
    }
    bool CLibraryFollows() const { return cLocale_; }

private:
    struct Comma : std::numpunct<char> {
        char do_decimal_point() const override { return ','; }
    };
    std::locale previousCxx_;
    std::string previousC_;
    bool cLocale_ = false;
};

TEST(NumberText, TheSameOnALocaleWithADecimalComma)
{
    CommaLocale comma;
    // Where no such locale is installed, only the C++ locale is changed.
    RecordProperty("c_library_locale_changed", comma.CLibraryFollows() ? "yes" : "no");
    EXPECT_EQ(NumText(0.5), ".5");
    EXPECT_EQ(NumText(-0.25f), "-.25");
    EXPECT_EQ(NumText(1e-06), "1E-06");
    EXPECT_EQ(NumTextLeadingZero(12.5f), "12.5");
    EXPECT_EQ(Val("1.5"), 1.5);
    EXPECT_EQ(Val("1,5"), 1);
    EXPECT_EQ(Format(0.5, "0.000"), "0.500");
    EXPECT_EQ(Format(0.123, "0.0%"), "12.3%");
}

} // namespace
} // namespace sondrix
