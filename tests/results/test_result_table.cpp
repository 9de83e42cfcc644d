#include "results/result_table.h"

#include "base/number_text.h"
#include "core/shared_routines.h"
#include "core/units.h"
#include "results/same_results.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace sondrix {
namespace {

// A table of the given column count (column 0 the line numbers), all
// columns of the general format.
ResultTable TableOf(int cols)
{
    ResultTable table;
    table.SetCols(cols);
    return table;
}

TEST(ResultTable, NumbersShownAsTextsAreTextCellsOfTheirPattern)
{
    ResultTable table = TableOf(3);
    table.SetFormat(1, CellFormat{CellFormat::Kind::ByUnit, "KN"});
    const std::vector<std::vector<CellValue>> rows = {
        {NumberAsText{1234.56, "0.#"}, 1.0},
        {NumberAsText{0.04, "0.#"}, 2.0},
        {NumberAsText{12.25, "#.#"}, 3.0}, // another pattern in the same column
        {7.5, 4.0},                        // and a plain number
        {NumberAsText{98765432.1, "0.#"}, 5.0},
    };
    for (const std::vector<CellValue>& row : rows)
        table.AppendRow(row, 1.25);
    struct Expected {
        const char* text;
        bool isText;
        double number;
    };
    // The texts that Format writes: "0." for 0.04 by "0.#".
    const Expected expected[] = {
        {"1234.6", true, 0}, {"0.", true, 0}, {"12.3", true, 0}, {"7.5", false, 7.5}, {"98765432.1", true, 0},
    };
    for (int r = 1; r <= 5; ++r) {
        const Expected& e = expected[r - 1];
        SCOPED_TRACE(r);
        EXPECT_EQ(table.Text(r + 1, 1), e.text);
        EXPECT_EQ(table.IsTextValue(r, 1), e.isText);
        EXPECT_EQ(table.IsNumber(r + 1, 1), !e.isText);
        EXPECT_EQ(table.TextValue(r, 1), e.isText ? e.text : "");
        EXPECT_EQ(table.Number(r, 1), e.number);
        EXPECT_EQ(table.Numbers(1).At(r), e.number);
        EXPECT_EQ(table.Number(r, 2), static_cast<double>(r));
    }
    // The column widens to its widest text.
    EXPECT_EQ(table.ColWidth(1), CLng(1.25 * ResultFontTextWidth("98765432.1")));
}

// A table with its rows reserved takes the cells of a long run by its
// quick paths; it ends as the table without, cell for cell and width for
// width, whatever the patterns, magnitudes and kinds of its cells.
TEST(ResultTable, NumbersShownAsTextsEndAlikeWithOrWithoutRowsReserved)
{
    const std::vector<CellValue> cells = {
        NumberAsText{1.5, "0.#"},       NumberAsText{2.25, "0.#"},   NumberAsText{0.25, "#.#"},
        NumberAsText{2.75, "0.#"},      NumberAsText{12345678.9, "0.#"}, NumberAsText{0.5, "0.#"},
        NumberAsText{-4.25, "0.#"},     std::string("n/a"),          NumberAsText{6.5, "0.#"},
        7.5,                            NumberAsText{std::nan(""), "0.#"}, NumberAsText{8.25, "0.#"},
    };
    ResultTable reserved = TableOf(2), plain = TableOf(2);
    reserved.ReserveRows(static_cast<int>(cells.size()));
    for (const CellValue& cell : cells) {
        reserved.AppendRow({cell}, 1.25);
        plain.AppendRow({cell}, 1.25);
    }
    for (int r = 1; r <= static_cast<int>(cells.size()); ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(reserved.Text(r + 1, 1), plain.Text(r + 1, 1));
        EXPECT_EQ(reserved.IsTextValue(r, 1), plain.IsTextValue(r, 1));
        EXPECT_EQ(reserved.Numbers(1).At(r), plain.Numbers(1).At(r));
    }
    EXPECT_EQ(reserved.Text(3, 1), "2.3");
    EXPECT_EQ(reserved.ColWidth(1), plain.ColWidth(1));
    EXPECT_EQ(reserved.ColWidth(1), CLng(1.25 * ResultFontTextWidth("12345678.9")));
}

TEST(ResultTable, ColumnsOfTextsAndNumbersInEitherOrderKeepEveryCell)
{
    // Texts before numbers (an empty text where no factor applies), numbers
    // before texts, texts only, numbers only.
    ResultTable table = TableOf(5);
    table.SetFormat(2, CellFormat{CellFormat::Kind::Pattern, "0.00"});
    table.AppendRow({std::string(), 1.5, std::string("Sand"), 0.0}, 1.0);
    table.AppendRow({std::string(), 2.5, std::string("Sand"), 2.0}, 1.0);
    table.AppendRow({0.75, std::string("n/a"), std::string("Clay"), 3.0}, 1.0);
    table.AppendRow({std::string(), 4.0, std::string("Sand"), 4.0}, 1.0);
    const char* texts[4][4] = {
        {"", "1.50", "Sand", "0"},
        {"", "2.50", "Sand", "2"},
        {"0.75", "n/a", "Clay", "3"},
        {"", "4.00", "Sand", "4"},
    };
    const double numbers[4][4] = {{0, 1.5, 0, 0}, {0, 2.5, 0, 2}, {0.75, 0, 0, 3}, {0, 4, 0, 4}};
    for (int r = 1; r <= 4; ++r)
        for (int c = 1; c <= 4; ++c) {
            SCOPED_TRACE(std::to_string(r) + "," + std::to_string(c));
            const std::string text = texts[r - 1][c - 1];
            const bool isText = (c == 1 && r != 3) || (c == 2 && r == 3) || c == 3;
            EXPECT_EQ(table.Text(r + 1, c), text);
            EXPECT_EQ(table.IsTextValue(r, c), isText);
            EXPECT_EQ(table.Number(r, c), numbers[r - 1][c - 1]);
            EXPECT_EQ(table.Numbers(c).At(r), numbers[r - 1][c - 1]);
        }
    EXPECT_THROW(table.Number(5, 1), std::out_of_range);
    EXPECT_THROW(table.Numbers(0), std::out_of_range);
    EXPECT_THROW(table.Numbers(5), std::out_of_range);
    EXPECT_THROW(table.IsTextValue(1, 5), std::out_of_range);
}

// Columns of a unit, whose numbers mostly go straight in: a text, a number
// shown as a text, or a reset among them leaves every cell where it was.
TEST(ResultTable, ColumnsOfAUnitKeepEveryCellWhateverComesAmongTheirNumbers)
{
    ResultTable table;
    auto start = [&] {
        table.Reset();
        table.SetCols(3);
        table.SetFormat(1, CellFormat{CellFormat::Kind::ByUnit, "MPa"});
        table.SetFormat(2, CellFormat{CellFormat::Kind::ByUnit, "KPa"});
    };
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "first run" : "after a reset");
        start();
        table.ReserveRows(8);
        const double first[] = {1.5, 2.25, 0, 3.5, 4.75, 0, 6.5, 7.25};
        const double second[] = {10.5, 20.5, 30.5, 0, 50.5, 60.5, 70.5, 80.5};
        for (int r = 0; r < 8; ++r) {
            if (r == 2 || r == 5)
                table.AppendValues(1.25, "n/a", second[r]);
            else if (r == 3)
                table.AppendValues(1.25, first[r], NumberAsText{40.5, "0.0"});
            else
                table.AppendValues(1.25, first[r], second[r]);
        }
        for (int r = 1; r <= 8; ++r) {
            SCOPED_TRACE(r);
            const bool firstText = r == 3 || r == 6;
            EXPECT_EQ(table.Text(r + 1, 1), firstText ? "n/a" : FormatByUnit(first[r - 1], "MPa"));
            EXPECT_EQ(table.IsTextValue(r, 1), firstText);
            EXPECT_EQ(table.Numbers(1).At(r), first[r - 1]);
            EXPECT_EQ(table.Text(r + 1, 2), r == 4 ? "40.5" : FormatByUnit(second[r - 1], "KPa"));
            EXPECT_EQ(table.IsTextValue(r, 2), r == 4);
            EXPECT_EQ(table.Numbers(2).At(r), r == 4 ? 0.0 : second[r - 1]);
        }
    }
}

TEST(ResultTable, ColumnsAddedOrDroppedAfterRowsAndAResetLeaveNoOldCells)
{
    ResultTable table = TableOf(3);
    table.ReserveRows(10);
    table.AppendRow({1.0, std::string("Sand")}, 1.0);
    table.AppendRow({2.0, std::string("Clay")}, 1.0);
    // A new column shows 0 in the rows before it; its later rows their own.
    table.SetCols(4);
    table.AppendRow({3.0, std::string("Silt"), std::string("x")}, 1.0);
    EXPECT_EQ(table.Text(2, 3), "0");
    EXPECT_FALSE(table.IsTextValue(1, 3));
    EXPECT_EQ(table.Text(4, 3), "x");
    EXPECT_EQ(table.Text(3, 2), "Clay");
    // A dropped column comes back empty.
    table.SetCols(2);
    table.SetCols(3);
    EXPECT_EQ(table.Text(2, 2), "0");
    EXPECT_EQ(table.Text(2, 1), "1");
    table.AppendRow({4.0, 9.0}, 1.0);
    EXPECT_EQ(table.Number(4, 2), 9);
    EXPECT_EQ(table.Number(1, 2), 0);

    table.Reset();
    EXPECT_EQ(table.DataRows(), 0);
    table.SetCols(3);
    table.AppendRow({5.0, NumberAsText{2.5, "0.00"}}, 1.0);
    EXPECT_EQ(table.Text(2, 1), "5");
    EXPECT_EQ(table.Text(2, 2), "2.50");
    EXPECT_EQ(table.Number(1, 2), 0);
}

// Numbers rising and falling across the powers of ten, below 1, negative,
// at the rounding to the next digit, huge and not finite.
std::vector<double> NumbersToWidenFor()
{
    std::vector<double> values;
    for (double v = 0.0001; v < 1e17; v *= 1.37)
        values.push_back(v);
    for (double v = -0.0001; v > -1e17; v *= 1.41)
        values.push_back(v);
    for (double v : {9.9996, 99.9996, 0.9996, -0.9996, -9.9996, 999999.96, 0.0, -0.0, 1e300, -1e300})
        values.push_back(v);
    // Fifteen significant digits of every magnitude (the general format's
    // widest texts), and numbers at the edges of its plain texts.
    for (double v = 1.0 / 3.0; v < 1e17; v *= 7.3)
        for (double sign : {1.0, -1.0})
            values.push_back(sign * v);
    for (double v : {99999999999999.9, -99999999999999.98, 999999999999999.5, 1e14, 1.0, 0.99999999999999999})
        values.push_back(v);
    values.push_back(std::numeric_limits<double>::quiet_NaN());
    values.push_back(std::numeric_limits<double>::infinity());
    return values;
}

TEST(ResultTable, ColumnsWidenAsIfEveryTextWereMeasured)
{
    // The rule: a text wider than its column widens it to 1.25 times the
    // text. In columns of units with fixed decimals and without, and
    // numbers shown as texts of a pattern.
    std::vector<double> values = NumbersToWidenFor();
    std::vector<double> upAndDown = values;
    upAndDown.insert(upAndDown.end(), values.rbegin(), values.rend());

    for (const char* unit : {"m", "MPa", "KPa", "KN", "Pa", "psi", "", "%"}) {
        SCOPED_TRACE(unit);
        for (const std::vector<double>* order : {&values, &upAndDown}) {
            ResultTable table = TableOf(4);
            table.SetFormat(1, CellFormat{CellFormat::Kind::ByUnit, unit});
            int width = ResultTable::kDefaultColWidth;
            int textWidth = ResultTable::kDefaultColWidth;
            int generalWidth = ResultTable::kDefaultColWidth;
            for (double v : *order) {
                table.AppendRow({v, NumberAsText{v, "0.#"}, v}, 1.25);
                const double g = ResultFontTextWidth(Format(v, ""));
                if (g > generalWidth)
                    generalWidth = CLng(1.25 * g);
                ASSERT_EQ(table.ColWidth(3), generalWidth) << v;
                const double w = ResultFontTextWidth(FormatByUnit(v, unit));
                if (w > width)
                    width = CLng(1.25 * w);
                const double t = ResultFontTextWidth(Format(v, "0.#"));
                if (t > textWidth)
                    textWidth = CLng(1.25 * t);
                ASSERT_EQ(table.ColWidth(1), width) << v;
                ASSERT_EQ(table.ColWidth(2), textWidth) << v;
            }
        }
    }
}

// The columns of a toe table show their numbers by a pattern of digits:
// from any width set, they widen (1.1 times the text) as if every number's
// text were measured.
TEST(ResultTable, ColumnsOfADigitPatternWidenAsIfEveryTextWereMeasured)
{
    std::vector<double> values = NumbersToWidenFor();
    std::vector<double> upAndDown = values;
    upAndDown.insert(upAndDown.end(), values.rbegin(), values.rend());
    for (const char* pattern : {"0.##0", "0.#", "0.###", "0.00#", "0.0#", "0", "#.##"}) {
        for (int set : {100, 400, 700, 975, 1300, 2000}) {
            SCOPED_TRACE(std::string(pattern) + " from " + std::to_string(set));
            for (const std::vector<double>* order : {&values, &upAndDown}) {
                ResultTable table = TableOf(2);
                table.SetFormat(1, CellFormat{CellFormat::Kind::Pattern, pattern});
                table.SetColWidth(1, set);
                int width = set;
                for (double v : *order) {
                    table.AppendRow({v}, 1.1);
                    const double w = ResultFontTextWidth(Format(v, pattern));
                    if (w > width)
                        width = CLng(1.1 * w);
                    ASSERT_EQ(table.ColWidth(1), width) << v;
                    ASSERT_EQ(table.Text(table.DataRows() + 1, 1), Format(v, pattern)) << v;
                }
            }
        }
    }
}

// A column's last text again, after the column was set narrower than it:
// the text widens it as the first one did.
TEST(ResultTable, ARepeatedTextWidensAColumnSetNarrowerUnderIt)
{
    ResultTable table = TableOf(2);
    table.ReserveRows(8);
    table.AppendValues(1.25, "Sand");
    table.AppendValues(1.25, "Sand");
    table.SetColWidth(1, 0);
    table.AppendValues(1.25, "Sand");
    EXPECT_EQ(table.ColWidth(1), CLng(1.25 * ResultFontTextWidth("Sand")));
    EXPECT_EQ(table.Text(4, 1), "Sand");
}

// Numbers that a column's width held widen it once the width is set
// narrower, or the format longer, under them.
TEST(ResultTable, NumbersWidenAColumnNarrowedOrReformattedUnderThem)
{
    ResultTable table = TableOf(3);
    for (int c : {1, 2})
        table.SetFormat(c, CellFormat{CellFormat::Kind::ByUnit, "KN"});
    table.ReserveRows(8);
    for (int r = 0; r < 3; ++r)
        table.AppendValues(1.25, 12.5, 12.5);
    EXPECT_EQ(table.ColWidth(1), ResultTable::kDefaultColWidth);
    table.SetColWidth(1, 0);
    table.SetFormat(2, CellFormat{CellFormat::Kind::Pattern, "0.0000000000000"});
    table.AppendValues(1.25, 12.5, 12.5);
    EXPECT_EQ(table.ColWidth(1), CLng(1.25 * ResultFontTextWidth(table.Text(5, 1))));
    EXPECT_EQ(table.ColWidth(2), CLng(1.25 * ResultFontTextWidth("12.5000000000000")));
    EXPECT_EQ(table.Text(5, 2), "12.5000000000000");
}

// A text cell that repeats the one before is told apart from a text of the
// same length that differs in any one character, at every length.
TEST(ResultTable, ATextOfTheSameLengthDifferingAnywhereIsNotTheTextBefore)
{
    for (std::size_t length = 1; length <= 20; ++length) {
        for (std::size_t at = 0; at < length; ++at) {
            const std::string text(length, 'a');
            std::string other = text;
            other[at] = 'b';
            ResultTable table = TableOf(2);
            table.ReserveRows(4);
            for (const std::string* t : std::initializer_list<const std::string*>{&text, &text, &other, &text})
                table.AppendValues(1.25, *t);
            SCOPED_TRACE("length " + std::to_string(length) + ", at " + std::to_string(at));
            EXPECT_EQ(table.Text(3, 1), text);
            EXPECT_EQ(table.Text(4, 1), other);
            EXPECT_EQ(table.Text(5, 1), text);
        }
    }
}

TEST(ResultTable, GeneralColumnsOfEveryWidthWidenForTheirWidestNumbers)
{
    // A column set to any width, then numbers whose general texts are the
    // widest of their magnitudes: each widens it exactly as if measured.
    for (int set = 900; set <= 2600; set += 25) {
        SCOPED_TRACE(set);
        ResultTable table = TableOf(2);
        table.SetColWidth(1, set);
        int width = set;
        for (double v : {-12345678901234.5, 123456789012.345, -1.23456789012345, 0.123456789012345, 1e14 / 3}) {
            table.AppendRow({v}, 1.25);
            const double w = ResultFontTextWidth(Format(v, ""));
            if (w > width)
                width = CLng(1.25 * w);
            ASSERT_EQ(table.ColWidth(1), width) << v;
        }
    }
}

TEST(ResultTable, NumbersOfOneSignWidenAColumnOfAnyWidthAsIfMeasured)
{
    // Numbers of one sign alone, from a column set to each width: no
    // number of the other sign or of a larger magnitude has widened it
    // first, so each magnitude's first number decides. The general format
    // meets its plain texts of fifteen digits, then its exponent texts.
    std::vector<double> rising;
    for (double v = 0.00013; v < 1e18; v *= 1.9)
        rising.push_back(v);
    for (double v : {0.5, 1.0, 99999999999999.9, 1e14, 999999999999999.0, 1e15, 1.23456789012345e16})
        rising.push_back(v);
    // A few numbers, then at once the widest text of a large one.
    std::vector<double> leaping = {0.5, 1.0, 12.5, 1.23456789012345e16};
    // Numbers at the rounding to one more digit, for each number of
    // decimals a unit shows, and beside it; up where fifteen significant
    // digits leave fewer decimals than the unit's; and at 0.
    std::vector<double> edges = {999999999999999.875, 99999999999999.984, 9999999999999.9961, -1e-10, -0.0, 1e-310};
    for (double power = 1; power <= 1e16; power *= 10)
        for (double decimal : {1.0, 0.1, 0.01, 0.001}) {
            edges.push_back(power - decimal);
            edges.push_back(std::nextafter(power - decimal, HUGE_VAL));
            edges.push_back(power - decimal / 2);
        }
    for (const std::vector<double>* numbers : {&rising, &leaping, &edges}) {
        for (double sign : {1.0, -1.0}) {
            for (const char* unit : {"m", "MPa", "KPa", "KN", "Pa", "psi", "%", "general"}) {
                for (int set = 500; set <= 3000; set += 100) {
                    SCOPED_TRACE(std::string(unit) + " from " + std::to_string(set) + (sign < 0 ? ", negative" : ""));
                    ResultTable table = TableOf(2);
                    const bool general = std::string(unit) == "general";
                    if (!general)
                        table.SetFormat(1, CellFormat{CellFormat::Kind::ByUnit, unit});
                    table.SetColWidth(1, set);
                    int width = set;
                    int count = 0;
                    for (double v : *numbers) {
                        // Now and then the width as set again, narrower than
                        // what the numbers before measured.
                        if (++count % 7 == 0) {
                            table.SetColWidth(1, set);
                            width = set;
                        }
                        table.AppendValues(1.25, sign * v);
                        const double shown = sign * v;
                        const double w = ResultFontTextWidth(general ? Format(shown, "") : FormatByUnit(shown, unit));
                        if (w > width)
                            width = CLng(1.25 * w);
                        ASSERT_EQ(table.ColWidth(1), width) << shown;
                    }
                }
            }
        }
    }
}

// Row r of a table of five columns, by a rule of its number: numbers of
// every size and both signs (and -0), texts that repeat and texts that do
// not, a text among numbers, numbers shown by the column's pattern and by
// another.
template <class Append>
void RuleRow(int r, Append append)
{
    const double x = (r % 7 - 3) * std::pow(10.0, r % 9 - 4);
    const std::string soil =
        r % 5 == 0 ? "Silty Sand-Sandy Silt" : r % 3 != 0 ? "Clay" : "Sand " + std::to_string(r % 4);
    const NumberAsText rs{x * 3, r % 13 == 0 ? "#.##" : "0.#"};
    if (r % 11 == 0)
        append(x, std::string("n/a"), rs, soil, -0.0);
    else
        append(x, x * x * 1e3, rs, soil, r % 2 != 0 ? 0.0 : -x);
}

class RuleRows : public ResultRowSource {
public:
    void WriteRows(int first, int last, ResultTable::RowSink& out) const override
    {
        ++reads;
        for (int r = first; r <= last; ++r)
            RuleRow(r, [&](const auto&... values) { out.Append(values...); });
    }
    mutable int reads = 0;
};

ResultTable RuleTable()
{
    ResultTable table = TableOf(6);
    table.SetFormat(1, CellFormat{CellFormat::Kind::ByUnit, "KPa"});
    table.SetFormat(3, CellFormat{CellFormat::Kind::ByUnit, "KN"});
    table.SetFormat(5, CellFormat{CellFormat::Kind::Pattern, "0.00"});
    return table;
}

// A table that keeps a block of its rows and computes the others when they
// are read shows what one that keeps them all shows, cell for cell, width
// for width, whatever the block's size and the order of the reads.
TEST(ResultTable, RowsComputedWhenReadAreTheRowsKept)
{
    constexpr int kRows = 300;
    ResultTable kept = RuleTable();
    for (int r = 1; r <= kRows; ++r)
        RuleRow(r, [&](const auto&... values) { kept.AppendValues(1.25, values...); });
    for (const int block : {1, 4, 64, 1000}) {
        SCOPED_TRACE(block);
        auto source = std::make_shared<RuleRows>();
        ResultTable computed = RuleTable();
        computed.ComputeRowsWhenRead(source, block);
        for (int r = 1; r <= kRows; ++r) {
            RuleRow(r, [&](const auto&... values) { computed.AppendValues(1.25, values...); });
            if (computed.BlockFull())
                computed.DropFullBlock();
        }
        EXPECT_EQ(source->reads, 0); // nothing is read again before a reader asks
        testing::ExpectSameTable(kept, computed);
        EXPECT_EQ(source->reads > 0, block < kRows);
        computed.Reset();
        EXPECT_FALSE(computed.ComputesRowsWhenRead());
    }
}

// The same rows from a source that may write blocks on several threads at
// once; one block can be made to fail.
class ThreadedRuleRows : public ResultRowSource {
public:
    explicit ThreadedRuleRows(int failingRow = 0) : failingRow_(failingRow) {}
    void WriteRows(int first, int last, ResultTable::RowSink& out) const override
    {
        ++reads;
        for (int r = first; r <= last; ++r) {
            if (r == failingRow_)
                throw std::runtime_error("row " + std::to_string(r) + " cannot be written again");
            RuleRow(r, [&](const auto&... values) { out.Append(values...); });
        }
    }
    bool WritesOnSeveralThreads() const override { return true; }
    mutable std::atomic<int> reads{0};

private:
    int failingRow_;
};

ResultTable ComputedRuleTable(int rows, int block, std::shared_ptr<const ResultRowSource> source)
{
    ResultTable computed = RuleTable();
    computed.ComputeRowsWhenRead(std::move(source), block);
    for (int r = 1; r <= rows; ++r) {
        RuleRow(r, [&](const auto&... values) { computed.AppendValues(1.25, values...); });
        if (computed.BlockFull())
            computed.DropFullBlock();
    }
    return computed;
}

// Every row read in parts, on several threads where the source allows it,
// is read once, with the numbers and texts of a table that keeps its rows.
TEST(ResultTable, RowsReadInPartsAreTheRowsKept)
{
    constexpr int kRows = 300;
    ResultTable kept = RuleTable();
    for (int r = 1; r <= kRows; ++r)
        RuleRow(r, [&](const auto&... values) { kept.AppendValues(1.25, values...); });
    const int cols = kept.Cols();
    for (const bool threaded : {false, true})
        for (const int block : {1, 7, 64, 1000})
            for (const unsigned threads : {1u, 4u}) {
                SCOPED_TRACE(::testing::Message() << (threaded ? "threaded source, " : "source on one thread, ")
                                                  << "block " << block << ", " << threads << " threads");
                std::shared_ptr<const ResultRowSource> source;
                if (threaded)
                    source = std::make_shared<ThreadedRuleRows>();
                else
                    source = std::make_shared<RuleRows>();
                const ResultTable computed = ComputedRuleTable(kRows, block, source);
                struct Row {
                    int visits = 0;
                    std::vector<double> numbers;
                    std::vector<std::string> texts;
                    bool sharedTextsAgree = true;
                };
                std::vector<Row> rows(kRows + 1);
                computed.ReadRowsInParts(
                    [&](const ResultTable::RowsPart& part) {
                        for (int r = part.First(); r <= part.Last(); ++r) {
                            Row& row = rows[static_cast<std::size_t>(r)];
                            ++row.visits;
                            for (int c = 1; c < cols; ++c) {
                                row.numbers.push_back(part.Number(r, c));
                                row.texts.push_back(part.TextValue(r, c));
                                const uint32_t index = part.SharedTextIndex(r, c);
                                if (index != 0 && index != ResultTable::kOwnText)
                                    row.sharedTextsAgree &= part.SharedText(index) == row.texts.back();
                            }
                        }
                    },
                    threads);
                for (int r = 1; r <= kRows; ++r) {
                    const Row& row = rows[static_cast<std::size_t>(r)];
                    ASSERT_EQ(row.visits, 1) << r;
                    ASSERT_TRUE(row.sharedTextsAgree) << r;
                    for (int c = 1; c < cols; ++c) {
                        const auto k = static_cast<std::size_t>(c - 1);
                        ASSERT_EQ(row.numbers[k], kept.Number(r, c)) << r << ", " << c;
                        ASSERT_EQ(row.texts[k], kept.TextValue(r, c)) << r << ", " << c;
                    }
                }
            }
}

// A block that cannot be written again stops the reading with its error,
// thrown where the reading was asked for.
TEST(ResultTable, ABlockThatFailsInAPartStopsTheReadingWithItsError)
{
    const ResultTable computed = ComputedRuleTable(300, 16, std::make_shared<ThreadedRuleRows>(100));
    try {
        computed.ReadRowsInParts([](const ResultTable::RowsPart& part) { part.Number(part.First(), 1); }, 4);
        FAIL() << "the reading did not stop";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "row 100 cannot be written again");
    }
}

} // namespace
} // namespace sondrix
