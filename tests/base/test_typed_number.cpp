#include "base/typed_number.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace sondrix {
namespace {

// A box's text is a number only when all of it is one: what Val would take
// as a number's beginning is refused when anything follows it.
TEST(TypedNumber, TheWholeTextMustBeTheNumber)
{
    const struct {
        const char* text;
        char separator;
        std::optional<double> value;
    } cases[] = {
        {"15.5", '.', 15.5},
        {"  15.5\t", '.', 15.5},
        {"-.25", '.', -0.25},
        {"+3.", '.', 3.0},
        {"1E-3", '.', 0.001},
        {"2e+2", '.', 200.0},
        {"0", '.', 0.0},
        {"15,5", '.', std::nullopt}, // a decimal comma
        {"400,5", '.', std::nullopt},
        {"18,35", '.', std::nullopt},
        {"400 mm", '.', std::nullopt}, // a unit
        {"12m", '.', std::nullopt},
        {"18x", '.', std::nullopt}, // a stray letter
        {"1 000", '.', std::nullopt},
        {"1.2.3", '.', std::nullopt},
        {"abc", '.', std::nullopt},
        {"", '.', std::nullopt},
        {"   ", '.', std::nullopt},
        {"-", '.', std::nullopt},
        {".", '.', std::nullopt},
        {"1e", '.', std::nullopt},
        {"&H10", '.', std::nullopt}, // Val's prefixes are for files
        {"nan", '.', std::nullopt},
        {"inf", '.', std::nullopt},
        {"1e999", '.', std::nullopt}, // a number, but none a double holds
        {"15,5", ',', 15.5},          // the screen's separator where a window offers it
        {"15.5", ',', 15.5},
        {"15,5 m", ',', std::nullopt},
    };
    for (const auto& c : cases) {
        const std::optional<double> value = TypedNumber(c.text, c.separator);
        EXPECT_EQ(value, c.value) << '"' << c.text << "\" with '" << c.separator << "'";
    }
}

TEST(TypedNumber, TellsANumberTooLargeFromNoNumber)
{
    const NumberReading huge = ReadTypedNumber("1e999");
    EXPECT_TRUE(huge.isNumber);
    EXPECT_FALSE(huge.finite);
    const NumberReading comma = ReadTypedNumber("15,5");
    EXPECT_FALSE(comma.isNumber);
    EXPECT_EQ(comma.value, 0);
}

TEST(TypedNumber, TheRefusalNamesTheBoxAndSaysWhatToType)
{
    EXPECT_EQ(TypedNumberProblem("Soil Density (kg/m\xC2\xB3)", " 18,35 "),
              "The box \"Soil Density (kg/m\xC2\xB3)\" holds \"18,35\", which is not a number. Type the number "
              "alone, using a point as the decimal separator (15.5, not 15,5).");
    EXPECT_EQ(TypedNumberProblem("Lower zone", "1e999"),
              "The box \"Lower zone\" holds \"1e999\", a number too large or too small to compute with.");
    EXPECT_EQ(TypedNumberProblem("Lower zone", "4.5"), std::nullopt);
    // Where a window has its own words for no number at all.
    EXPECT_EQ(MoreThanANumberProblem("Scale", "1:100"), NotATypedNumberMessage("Scale", "1:100"));
    EXPECT_EQ(MoreThanANumberProblem("Scale", "abc"), std::nullopt);
    EXPECT_EQ(MoreThanANumberProblem("Scale", "100"), std::nullopt);
    // A window's boxes in their order: the first that holds no number.
    EXPECT_EQ(TypedNumberProblem({{"Upper Zone (x b)", "8"}, {"Toe Adjustment Factor", "1 "}}), std::nullopt);
    EXPECT_EQ(TypedNumberProblem({{"Upper Zone (x b)", "8"}, {"Toe Adjustment Factor", "0,9"}, {"m", "x"}}),
              TypedNumberProblem("Toe Adjustment Factor", "0,9"));
}

} // namespace
} // namespace sondrix
