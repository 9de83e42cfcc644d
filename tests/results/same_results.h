#pragma once
// Whether two results hold the same: every cell of both tables as a grid
// shows it and as a reader takes its value, the widths and alignments, the
// extremes, the mobilised curve and the totals. For a table that computes
// its rows when read against one that keeps them, the cells are read in an
// order that makes it read blocks again and again.

#include "results/result_form.h"
#include "results/result_table.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

namespace sondrix::testing {

inline uint64_t Bits(double x)
{
    uint64_t bits;
    std::memcpy(&bits, &x, sizeof bits);
    return bits;
}

inline void ExpectSameCell(const ResultTable& a, const ResultTable& b, int row, int col)
{
    ASSERT_EQ(a.Text(row, col), b.Text(row, col)) << "row " << row << ", column " << col;
    ASSERT_EQ(a.IsNumber(row, col), b.IsNumber(row, col)) << "row " << row << ", column " << col;
    const int dataRow = row - 1;
    if (dataRow < 1 || dataRow > a.DataRows() || col < 1)
        return;
    ASSERT_EQ(a.IsTextValue(dataRow, col), b.IsTextValue(dataRow, col)) << "row " << row << ", column " << col;
    ASSERT_EQ(a.TextValue(dataRow, col), b.TextValue(dataRow, col)) << "row " << row << ", column " << col;
    // Bit for bit: a -0 or a NaN counts as well.
    ASSERT_EQ(Bits(a.Number(dataRow, col)), Bits(b.Number(dataRow, col))) << "row " << row << ", column " << col;
    ASSERT_EQ(Bits(a.Numbers(col).At(dataRow)), Bits(b.Numbers(col).At(dataRow)))
        << "row " << row << ", column " << col;
}

// Row by row from the top, then from the bottom, then a column at a time.
inline void ExpectSameTable(const ResultTable& a, const ResultTable& b)
{
    ASSERT_EQ(a.Rows(), b.Rows());
    ASSERT_EQ(a.Cols(), b.Cols());
    ASSERT_EQ(a.DataRows(), b.DataRows());
    for (int c = 0; c < a.Cols(); ++c) {
        EXPECT_EQ(a.ColWidth(c), b.ColWidth(c)) << "column " << c;
        EXPECT_EQ(a.ColAlignment(c), b.ColAlignment(c)) << "column " << c;
        EXPECT_EQ(a.FixedAlignment(c), b.FixedAlignment(c)) << "column " << c;
    }
    // The first cell that differs ends the comparison.
    auto same = [&](int r, int c) {
        ExpectSameCell(a, b, r, c);
        return !::testing::Test::HasFatalFailure();
    };
    for (int r = 0; r < a.Rows(); ++r)
        for (int c = 0; c < a.Cols(); ++c)
            if (!same(r, c))
                return;
    for (int r = a.Rows() - 1; r >= 0; --r)
        for (int c = a.Cols() - 1; c >= 0; --c)
            if (!same(r, c))
                return;
    for (int c = 1; c < a.Cols(); ++c)
        for (int r = 2; r < a.Rows(); r += 3)
            if (!same(r, c))
                return;
}

inline void ExpectSameResults(ResultForm& a, ResultForm& b)
{
    EXPECT_EQ(a.Method, b.Method);
    EXPECT_EQ(a.rtt_val(), b.rtt_val());
    EXPECT_EQ(a.Rt_val(), b.Rt_val());
    EXPECT_EQ(a.Rs_val(), b.Rs_val());
    EXPECT_EQ(a.Ru_val(), b.Ru_val());
    ExpectSameTable(a.ToeGrid(), b.ToeGrid());
    ExpectSameTable(a.ShaftGrid(), b.ShaftGrid());
    EXPECT_EQ(a.Maxd(), b.Maxd());
    ASSERT_EQ(a.MobilizedCount(), b.MobilizedCount());
    for (int i = 1; i <= a.MobilizedCount(); ++i)
        ASSERT_EQ(a.Mobilized(i), b.Mobilized(i)) << i;
    for (int i = 1; i <= a.ShaftEntryCount(); i += 7) {
        ASSERT_EQ(a.depth(i, "ft"), b.depth(i, "ft")) << i;
        ASSERT_EQ(a.SoilTypeColor(i), b.SoilTypeColor(i)) << i;
    }
}

} // namespace sondrix::testing
