#include "results/column_width.h"

#include "base/number_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace sondrix {
namespace {

// Numbers about every edge of a count of digits, of both signs, and the
// ones no digit count settles, by growing magnitude (NaN last): each count
// of digits comes to a column as wide as the counts below it made it.
std::vector<double> EdgeNumbers()
{
    std::vector<double> values = {0.0, -0.0, 0.04, 0.05, 0.4999, 0.5, 0.9994, 0.9995, 0.99999, 1.0,
                                  1e14 - 1, 1e14, 1e15, 123456789012345.0,
                                  std::numeric_limits<double>::infinity(),
                                  std::numeric_limits<double>::quiet_NaN()};
    for (double power = 10; power <= 1e13; power *= 10)
        for (double v : {power - 0.5, power - 0.05, power - 0.0005, power - 0.00004, power, power + 0.5})
            values.push_back(v);
    const std::size_t positive = values.size();
    for (std::size_t i = 0; i < positive; ++i)
        values.push_back(-values[i]);
    std::stable_sort(values.begin(), values.end(), [](double a, double b) {
        return std::isnan(b) ? !std::isnan(a) : std::fabs(a) < std::fabs(b);
    });
    return values;
}

struct FormatCase {
    CellFormat format;
    double widenFactor;
};

std::vector<FormatCase> Formats()
{
    std::vector<FormatCase> cases;
    for (const char* unit : {"m", "MPa", "KPa", "KN", "Pa", "psi", "", "%"})
        cases.push_back({CellFormat{CellFormat::Kind::ByUnit, unit}, 1.25});
    for (const char* pattern : {"0.00", "0.#", "#.##", "0", ""})
        cases.push_back({CellFormat{CellFormat::Kind::Pattern, pattern}, 1.1});
    cases.push_back({CellFormat{}, 1.25});
    return cases;
}

// The rule the column keeps without measuring every text: a number's text
// wider than the column widens it to the factor times the text.
TEST(ColumnWidth, WidensAsIfEveryNumbersTextWereMeasured)
{
    const std::vector<double> values = EdgeNumbers();
    for (const FormatCase& c : Formats()) {
        SCOPED_TRACE("format \"" + c.format.text + "\" of kind " + std::to_string(static_cast<int>(c.format.kind)));
        for (int start : {0, 300, ColumnWidth::kDefaultTwips, 2500, 4000}) {
            SCOPED_TRACE(start);
            for (bool downward : {false, true}) {
                ColumnWidth column;
                column.SetFormat(c.format);
                column.Set(start);
                column.SetNumbersAlone(true);
                int expected = start;
                for (std::size_t i = 0; i < values.size(); ++i) {
                    const double v = values[downward ? values.size() - 1 - i : i];
                    const double text = ResultFontTextWidth(column.NumberText(v));
                    // A number let by without a look must fit the width.
                    if (column.PlainNumber(v)) {
                        ASSERT_LE(text, column.Twips()) << v;
                    } else {
                        column.WidenForNumber(v, c.widenFactor);
                    }
                    column.SetNumbersAlone(true);
                    if (text > expected)
                        expected = CLng(c.widenFactor * text);
                    ASSERT_EQ(column.Twips(), expected) << v;
                }
            }
        }
    }
}

TEST(ColumnWidth, WidensForNumbersShownAsTextsAsIfEveryTextWereMeasured)
{
    const std::vector<double> values = EdgeNumbers();
    for (const char* pattern : {"0.#", "0.00", "0", "#,##0.0", ""}) {
        SCOPED_TRACE(pattern);
        for (int start : {0, 700, ColumnWidth::kDefaultTwips, 3000}) {
            ColumnWidth column;
            column.SetTextPattern(pattern);
            column.Set(start);
            int expected = start;
            for (double v : values) {
                const double text = ResultFontTextWidth(Format(v, pattern));
                if (column.HoldsPatternNumber(v)) {
                    ASSERT_LE(text, column.Twips()) << v;
                }
                column.WidenForNumberText(v, 1.25);
                if (text > expected)
                    expected = CLng(1.25 * text);
                ASSERT_EQ(column.Twips(), expected) << v;
            }
        }
    }
}

// What the width held was measured for one width, format, pattern and
// content: any change of them lets no number by unmeasured, until the
// column measures again.
TEST(ColumnWidth, AnyChangeOfItsRulesLetsNoNumberByUnmeasured)
{
    struct Change {
        const char* name;
        void (*apply)(ColumnWidth&);
    };
    const Change changes[] = {
        {"narrower", [](ColumnWidth& c) { c.Set(400); }},
        {"wider", [](ColumnWidth& c) { c.Set(5000); }},
        {"widened by a text", [](ColumnWidth& c) { c.WidenForText(3000, 1.25); }},
        {"format", [](ColumnWidth& c) { c.SetFormat(CellFormat{CellFormat::Kind::ByUnit, "m"}); }},
        {"text pattern", [](ColumnWidth& c) { c.SetTextPattern("0.#"); }},
        {"pattern cleared", [](ColumnWidth& c) { c.ClearTextPattern(); }},
        {"a text among the numbers", [](ColumnWidth& c) { c.SetNumbersAlone(false); }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        ColumnWidth column;
        column.SetFormat(CellFormat{CellFormat::Kind::ByUnit, "MPa"});
        column.WidenForNumber(12.5, 1.25);
        column.SetNumbersAlone(true);
        ASSERT_TRUE(column.PlainNumber(12.5));
        change.apply(column);
        EXPECT_FALSE(column.PlainNumber(12.5));
        EXPECT_FALSE(column.PlainNumber(0.5));
        EXPECT_FALSE(column.PlainNumber(-0.5));
    }
    // A text no wider than the column changes nothing.
    ColumnWidth column;
    column.SetFormat(CellFormat{CellFormat::Kind::ByUnit, "MPa"});
    column.WidenForNumber(12.5, 1.25);
    column.SetNumbersAlone(true);
    column.WidenForText(100, 1.25);
    EXPECT_TRUE(column.PlainNumber(12.5));
    EXPECT_EQ(column.Twips(), ColumnWidth::kDefaultTwips);
}

} // namespace
} // namespace sondrix
