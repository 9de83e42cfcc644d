#pragma once
// One results table as its grid shows it: row 0 the titles, row 1 the
// units, column 0 the line numbers, data row k in grid row k + 1. The table
// keeps the values that the run passed (numbers, or texts such as soil
// names) and the display rule of each column; a cell's text is made when it
// is asked for, so that a table of 100,000 rows fills without formatting and
// storing a million texts. Texts use "." as decimal separator; a display in
// another locale swaps it in cells that show numbers (LocalizeNumberText).
//
// A very long table need not keep its rows at all: with a row source (the
// run that wrote it, able to write any block of its rows again) it keeps
// only the block of rows being written and one block read again, and
// computes any other block when a reader asks for one of its cells. What a
// reader sees is the same either way.

#include "results/column_width.h"

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

namespace sondrix {

// A number that its cell shows as a text written by a pattern (Format): the
// cell is a text cell, and the table keeps the number and one pattern for
// the column, not a text for every row.
struct NumberAsText {
    double value = 0;
    std::string_view pattern;
};

// One value of a table row: a number, a text (the soil name), or a number
// shown as a text.
using CellValue = std::variant<double, std::string, NumberAsText>;

enum class CellAlignment : uint8_t { Left = 0, Right = 1, Centre = 2 };

class ResultRowSource;

class ResultTable {
    // Declared below: a column's cells, a block of rows read again, and a
    // cell's place in its cells.
    struct Cells;
    struct Block;
    struct CellsAt;

public:
    static constexpr int kDefaultColWidth = ColumnWidth::kDefaultTwips;

    ResultTable();

    // --- The grid -----------------------------------------------------------
    int Rows() const { return dataRows_ > 0 ? dataRows_ + 2 : blankRows_; }
    int Cols() const { return cols_; }
    // Throw std::out_of_range outside the grid.
    std::string Text(int row, int col) const;
    // The cell shows a number (so a display may localise its separator).
    bool IsNumber(int row, int col) const;
    int ColWidth(int col) const;
    CellAlignment ColAlignment(int col) const
    {
        CheckCol(col);
        return columns_[static_cast<std::size_t>(col)].alignment;
    }
    CellAlignment FixedAlignment(int col) const
    {
        CheckCol(col);
        return columns_[static_cast<std::size_t>(col)].fixedAlignment;
    }

    // --- The values ---------------------------------------------------------
    int DataRows() const { return dataRows_; }
    // Data row (1-based) and column (1..Cols-1); throw std::out_of_range.
    // A text value counts as 0.
    double Number(int dataRow, int col) const;
    // A column's numbers as Number gives them, read without a check per
    // cell: a plot takes a whole column at once. Valid until the table is
    // written again.
    class NumberColumn {
    public:
        // Data row (1-based) within the table's rows.
        double At(int dataRow) const
        {
            if (dataRow <= tailFirst_)
                return table_->EarlierNumber(dataRow, col_);
            const std::size_t k = static_cast<std::size_t>(dataRow - 1 - tailFirst_);
            if (numbers_ == nullptr || (texts_ != nullptr && texts_[k] != 0))
                return 0.0;
            return numbers_[k];
        }
        // The cells the table keeps as written, for a reader that takes
        // many rows at once: rows KeptAfter() + 1 on (all rows, where the
        // table keeps them all), row r at r - 1 - KeptAfter() of
        // KeptNumbers() (nullptr where no row holds a number) and of
        // KeptTexts() (nullptr where no row holds a text; a row whose text
        // index is not 0 counts as 0, as At gives it).
        int KeptAfter() const { return tailFirst_; }
        const double* KeptNumbers() const { return numbers_; }
        const uint32_t* KeptTexts() const { return texts_; }

    private:
        friend class ResultTable;
        const ResultTable* table_ = nullptr;
        int col_ = 0;
        int tailFirst_ = 0; // the rows before the ones the table keeps
        const double* numbers_ = nullptr;
        const uint32_t* texts_ = nullptr;
    };
    // Throws std::out_of_range outside columns 1..Cols-1.
    NumberColumn Numbers(int col) const;
    bool IsTextValue(int dataRow, int col) const;
    std::string TextValue(int dataRow, int col) const;
    // RowsPart::SharedTextIndex of a number shown by its column's pattern,
    // whose text is the row's own (TextValue).
    static constexpr uint32_t kOwnText = UINT32_MAX;

    // --- Writing (the results model) -----------------------------------------
    // 3 rows (the blank placeholder of the first data row), 2 columns, no data.
    void Reset();
    // Columns beyond the new count are dropped with their texts and widths;
    // new ones are empty and of the default width.
    void SetCols(int cols);
    // The row count of a table without data (at least 1).
    void SetBlankRows(int rows);
    void SetTitle(int col, std::string text);
    void SetUnit(int col, std::string text);
    const std::string& Title(int col) const;
    const std::string& Unit(int col) const;
    void SetColWidth(int col, int twips);
    void SetColAlignment(int col, CellAlignment alignment);
    void SetFixedAlignment(int col, CellAlignment alignment);
    void SetFormat(int col, CellFormat format);
    const CellFormat& Format(int col) const;
    // Appends a data row of values for columns 1..Cols-1 (values[0] is
    // column 1; the caller checks the count). Widens a column whose new text
    // is wider than it: to factor x the text's width.
    void AppendRow(const std::vector<CellValue>& values, double widenFactor);
    // The same for a row of values given one by one (numbers, texts,
    // numbers shown as texts), each straight into its column: a long run
    // builds no row of variants. Values past the last column are not kept;
    // the caller gives at least Cols-1.
    template <class... Values>
    void AppendValues(double widenFactor, const Values&... values)
    {
        int col = 1;
        ((col < cols_ ? AppendCell(col++, values, widenFactor) : void()), ...);
        ++dataRows_;
    }
    // Makes room for that many more data rows of the current columns, so a
    // long run does not move the table while it fills.
    void ReserveRows(int rows);

    // --- Rows computed when read -------------------------------------------
    // From now on the table keeps blocks of blockRows rows (at least 1): the
    // block being written and one block read again. A reader's cell of any
    // other block has the source write that block again. The rows written
    // so far are kept until the next DropFullBlock. The source must be able
    // to write every block the table drops; Reset forgets it.
    void ComputeRowsWhenRead(std::shared_ptr<const ResultRowSource> source, int blockRows);
    bool ComputesRowsWhenRead() const { return source_ != nullptr; }
    // The block being written is full: the caller takes what it needs of
    // its rows (they are still read as written) before DropFullBlock.
    bool BlockFull() const { return dataRows_ >= tailLimit_; }
    // Lets the full block go, to be read again from the source; it stays
    // as the block read last until another is read.
    void DropFullBlock();

    // Where a row source writes the rows of a block again: the values of a
    // row one by one, as AppendValues takes them, without widening a
    // column (the widths hold them already).
    class RowSink {
    public:
        template <class... Values>
        void Append(const Values&... values)
        {
            int col = 1;
            ((col < table_.cols_ ? Put(col++, values) : void()), ...);
            ++rows_;
        }
        int Rows() const { return rows_; }

    private:
        friend class ResultTable;
        struct LocalTexts;
        // Into the table's block read last, its texts shared with the table;
        // or into a block of a reader's own, with texts of its own.
        explicit RowSink(const ResultTable& table);
        RowSink(const ResultTable& table, Block& block, LocalTexts& texts);
        const std::string& TextOf(uint32_t index) const;
        void Put(int col, double number);
        void Put(int col, const NumberAsText& value);
        void Put(int col, std::string_view text);
        void Put(int col, const std::string& text) { Put(col, std::string_view(text)); }
        void Put(int col, const char* text) { Put(col, std::string_view(text)); }
        void Put(int col, const CellValue& value);

        const ResultTable& table_;
        Block& block_;
        LocalTexts* local_ = nullptr;
        int rows_ = 0;
        // Each column's text of the row before, which most rows repeat.
        std::vector<uint32_t> lastText_;
    };

    // --- Reading every row on several threads -----------------------------
    // A part of the data rows, First() .. Last(), read as Number and
    // TextValue read them. SharedTextIndex gives a cell's text as the part
    // shares it, for a reader that looks each distinct text up once: 0 for a
    // number, kOwnText, else the index (the part's own) that SharedText takes.
    class RowsPart {
    public:
        int First() const { return first_; }
        int Last() const { return last_; }
        double Number(int dataRow, int col) const;
        uint32_t SharedTextIndex(int dataRow, int col) const;
        const std::string& SharedText(uint32_t index) const;
        std::string TextValue(int dataRow, int col) const;

    private:
        friend class ResultTable;
        RowsPart(const ResultTable& table, int first, int last) : table_(table), first_(first), last_(last) {}
        CellsAt CellsOf(int dataRow, int col) const;
        const ResultTable& table_;
        int first_, last_;
        // A block written again for this part alone, or none (the part reads
        // the table itself).
        const Block* block_ = nullptr;
        const RowSink::LocalTexts* texts_ = nullptr;
    };
    // Calls visit once for each part of the data rows, the parts together
    // covering every row once. Where the table computes its rows again with
    // a source that may write blocks on several threads at once, each
    // dropped block is a part, written again for that part alone (the
    // table's block read last stays as it was), and the parts are read on
    // up to `threads` threads, in no set order; otherwise the one part of
    // every row is read here. The table must not change meanwhile; the
    // first exception a part throws is thrown here once every thread ends.
    void ReadRowsInParts(const std::function<void(const RowsPart&)>& visit, unsigned threads) const;

private:
    // The data cells of one column, a slot per data row (row k at k - 1).
    // A column stores only what its rows hold: the numbers once a row has
    // held one, the text indexes once a row has held a text; until then the
    // vector is empty and its cells count as 0 and as no text.
    struct Cells {
        std::vector<double> numbers;
        // 0 (a number), the 1-based index of a shared text in texts_, or
        // kPatternText (the number written by the column's pattern).
        std::vector<uint32_t> texts;
    };
    static constexpr uint32_t kPatternText = kOwnText;
    struct Column {
        std::string title;
        std::string unit;
        // The width, with the format of the column's numbers and the
        // pattern of its numbers shown as texts.
        ColumnWidth width;
        CellAlignment alignment = CellAlignment::Left;
        CellAlignment fixedAlignment = CellAlignment::Left;
        // The text of the column's last text cell, which the next row most
        // often repeats (the soil type).
        uint32_t lastText = 0;
        Cells cells;
    };
    void CheckCol(int col) const
    {
        if (col < 0 || col >= cols_)
            throw std::out_of_range("Invalid Column value");
    }
    void CheckCell(int row, int col) const;
    void CheckValue(int dataRow, int col) const;
    // The cells that hold a data row, and the row's place in them: the
    // rows kept as written, or the block read last (read again first where
    // it is not the row's).
    struct CellsAt {
        const Cells& cells;
        std::size_t at;
    };
    CellsAt CellsOf(int dataRow, int col) const
    {
        if (dataRow > tailFirst_)
            return {columns_[static_cast<std::size_t>(col)].cells, static_cast<std::size_t>(dataRow - 1 - tailFirst_)};
        return EarlierCells(dataRow, col);
    }
    CellsAt EarlierCells(int dataRow, int col) const;
    double EarlierNumber(int dataRow, int col) const;
    // Has the source write the block of the data row again.
    void ReadBlockAgain(int dataRow) const;
    // Has the source write the rows first..last again, into the sink's block.
    void WriteBlockAgain(int first, int last, RowSink& sink) const;
    // The cell's text index (0 for a number).
    static uint32_t TextIndexAt(const CellsAt& cell)
    {
        return cell.cells.texts.empty() ? 0 : cell.cells.texts[cell.at];
    }
    std::string TextOfIndex(const Column& column, const CellsAt& cell, uint32_t index) const;
    // Puts the row's value into a column's vector: the first value of its
    // kind fills the rows before it with 0.
    template <class T>
    void Put(std::vector<T>& cells, T value) const;
    uint32_t Intern(std::string_view text) const;
    // Whether two texts are alike, compared a word at a time where they are
    // as short as a soil name, without a call: a long run compares every
    // text cell with the one before. Measured against a == b with
    // callgrind, bench_analyses 100000: a pile run takes 60 M instructions
    // against 64 M, a profiling 64-73 M against 69-78 M; 0.5-1 ms of each
    // in alternated timed runs.
    static bool SameShortText(std::string_view a, std::string_view b)
    {
        const std::size_t n = a.size();
        if (n != b.size())
            return false;
        if (n >= 8 && n <= 16)
            return Word<uint64_t>(a, 0) == Word<uint64_t>(b, 0) && Word<uint64_t>(a, n - 8) == Word<uint64_t>(b, n - 8);
        if (n >= 4 && n < 8)
            return Word<uint32_t>(a, 0) == Word<uint32_t>(b, 0) && Word<uint32_t>(a, n - 4) == Word<uint32_t>(b, n - 4);
        if (n < 4) // a pattern such as "0.#"
            return n == 0 || (a[0] == b[0] && a[n / 2] == b[n / 2] && a[n - 1] == b[n - 1]);
        return a == b;
    }
    template <class W>
    static W Word(std::string_view text, std::size_t at)
    {
        W w;
        std::memcpy(&w, text.data() + at, sizeof w);
        return w;
    }
    // A cell of the row being appended, in column col. The three inline
    // paths below take the common cells of a long run; measured with
    // callgrind, bench_analyses 100000, against always taking the path
    // beside each: a pile run takes 60 M instructions against 105 M, a
    // profiling 64-73 M against 116-117 M.
    void AppendCell(int col, const CellValue& value, double widenFactor);
    void AppendCell(int col, double number, double widenFactor)
    {
        // Most cells of a long run: a number its column's width holds, into
        // a column of numbers alone.
        Column& column = columns_[static_cast<std::size_t>(col)];
        if (column.width.PlainNumber(number))
            column.cells.numbers.push_back(number);
        else
            AppendOtherNumber(col, number, widenFactor);
    }
    void AppendOtherNumber(int col, double number, double widenFactor);
    void AppendCell(int col, const NumberAsText& value, double widenFactor)
    {
        // Most such cells of a long run: a number of the column's pattern,
        // whose text the width holds, into a column of such cells that has
        // room for it.
        Column& column = columns_[static_cast<std::size_t>(col)];
        Cells& cells = column.cells;
        if (column.width.HoldsPatternNumber(value.value) && !cells.numbers.empty() &&
            cells.numbers.size() < cells.numbers.capacity() && !cells.texts.empty() &&
            cells.texts.size() < cells.texts.capacity() && !column.width.TextPattern().empty() &&
            SameShortText(column.width.TextPattern(), value.pattern)) {
            cells.numbers.push_back(value.value);
            cells.texts.push_back(kPatternText);
        } else {
            AppendOtherNumberText(col, value, widenFactor);
        }
    }
    void AppendOtherNumberText(int col, const NumberAsText& value, double widenFactor);
    void AppendCell(int col, std::string_view text, double widenFactor)
    {
        // Most text cells of a long run: the column's last text again (the
        // soil type), into a column of texts alone that has its room and
        // already holds the text's width.
        Column& column = columns_[static_cast<std::size_t>(col)];
        std::vector<uint32_t>& texts = column.cells.texts;
        if (column.lastText != 0 && column.cells.numbers.empty() && !texts.empty() &&
            texts.size() < texts.capacity() && textWidths_[column.lastText - 1] <= column.width.Twips() &&
            SameShortText(texts_[column.lastText - 1], text))
            texts.push_back(column.lastText);
        else
            AppendOtherText(col, text, widenFactor);
    }
    void AppendOtherText(int col, std::string_view text, double widenFactor);
    void AppendCell(int col, const std::string& text, double widenFactor)
    {
        AppendCell(col, std::string_view(text), widenFactor);
    }
    void AppendCell(int col, const char* text, double widenFactor)
    {
        AppendCell(col, std::string_view(text), widenFactor);
    }

    int cols_ = 2;
    int blankRows_ = 3;
    int dataRows_ = 0;
    // The data rows before those the columns' cells keep: 0 while the table
    // keeps all its rows. A column's cells hold rows tailFirst_ + 1 on.
    int tailFirst_ = 0;
    // The row count at which the block being written is full.
    int tailLimit_ = INT32_MAX;
    // The rows that ReserveRows made room for, from tailFirst_ on: a
    // column's vector that starts later takes as many.
    std::size_t reservedRows_ = 0;
    // Rows computed when read: the source, its block size, and the block
    // read last (cells of the columns 0..cols_-1, the rows after `first`).
    std::shared_ptr<const ResultRowSource> source_;
    int blockRows_ = 0;
    struct Block {
        int first = 0;
        int rows = 0;
        std::vector<Cells> columns;
    };
    mutable Block readBlock_;
    std::vector<Column> columns_;
    // The cells of columns dropped by SetCols or Reset, emptied but keeping
    // their memory for the columns of the next run: a run into a window that
    // held a table of as many rows does not ask for fresh memory.
    std::vector<Cells> spareCells_;
    // The texts of the text cells, each once. A block read again finds its
    // texts here (and would add one the run never wrote).
    mutable std::vector<std::string> texts_;
    mutable std::vector<double> textWidths_;
    mutable std::unordered_map<std::string, uint32_t> textLookup_;
};

// What writes the rows of a table that computes them when read: the run
// that wrote them, keeping what it needs to write any block again (its
// inputs as they were, and where each block starts).
class ResultRowSource {
public:
    virtual ~ResultRowSource() = default;
    // Writes the data rows first..last (1-based, first the first row of a
    // block) into out, in order, each as the run wrote it.
    virtual void WriteRows(int first, int last, ResultTable::RowSink& out) const = 0;
    // Whether WriteRows may run on several threads at once (it reads only
    // what it keeps, and changes nothing).
    virtual bool WritesOnSeveralThreads() const { return false; }
};

// The decimal separator of a display: "." in the texts the model keeps
// becomes the locale's separator in cells written from numbers.
std::string LocalizeNumberText(std::string text, char decimalSeparator);

} // namespace sondrix
