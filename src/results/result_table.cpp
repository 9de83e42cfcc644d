/*
 * Stores a results grid column by column. Row 0 holds titles and row 1 units; data row n sits at
 * grid row n + 1. Column 0 is never stored: Text gives NumText(dataRow) for it. Each stored column
 * keeps two parallel vectors, numbers and text indices, created only once the column needs them. A
 * text index of 0 marks a number, kPatternText a number shown through the column's pattern, and
 * any other value a 1-based entry in the interned texts. Once rows are computed when read, full
 * blocks of written rows are swapped out and later rebuilt from the ResultRowSource, one block for
 * single reads or all blocks across threads in ReadRowsInParts.
 */
#include "results/result_table.h"

#include "base/number_text.h"
#include "base/work_on_threads.h"
#include "core/units.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <stdexcept>

namespace sondrix {

// Every '.' is replaced, not just the first. With '.' as the separator the text comes back
// unchanged.
std::string LocalizeNumberText(std::string text, char decimalSeparator)
{
    if (decimalSeparator != '.')
        std::replace(text.begin(), text.end(), '.', decimalSeparator);
    return text;
}

ResultTable::ResultTable()
{
    Reset();
}

void ResultTable::Reset()
{
    // Cleared vectors keep their capacity, which SetCols then hands on to later columns through
    // spareCells_.
    for (Column& column : columns_) {
        column.cells.numbers.clear();
        column.cells.texts.clear();
        column.lastText = 0;
        column.width.ClearTextPattern();
    }
    dataRows_ = 0;
    tailFirst_ = 0;
    // INT32_MAX leaves the written rows unbounded until ComputeRowsWhenRead sets a block size.
    tailLimit_ = INT32_MAX;
    reservedRows_ = 0;
    source_.reset();
    blockRows_ = 0;
    readBlock_.first = readBlock_.rows = 0;
    for (Cells& cells : readBlock_.columns) {
        cells.numbers.clear();
        cells.texts.clear();
    }
    SetCols(2);
    blankRows_ = 3;
    texts_.clear();
    textWidths_.clear();
    textLookup_.clear();
    columns_[0].title = "#";
    columns_[0].unit = "--";
}

void ResultTable::SetCols(int cols)
{
    // The row-number column always remains.
    cols = std::max(1, cols);
    // Rows already written keep their values in the columns that remain; a
    // new column's cells are empty.
    for (std::size_t c = static_cast<std::size_t>(cols); c < columns_.size(); ++c) {
        Cells& cells = columns_[c].cells;
        if (cells.numbers.capacity() == 0 && cells.texts.capacity() == 0)
            continue;
        cells.numbers.clear();
        cells.texts.clear();
        spareCells_.push_back(std::move(cells));
    }
    const std::size_t first = columns_.size();
    columns_.resize(static_cast<std::size_t>(cols));
    // The block read last was read for the columns before.
    readBlock_.rows = 0;
    // New columns reuse spared vectors while any remain. Shrinking from 5 to 3 columns and growing
    // to 6 gives two of the three new columns the vectors of old columns 3 and 4, where those held
    // capacity.
    for (std::size_t c = first; c < columns_.size() && !spareCells_.empty(); ++c) {
        columns_[c].cells = std::move(spareCells_.back());
        spareCells_.pop_back();
    }
    cols_ = cols;
}

void ResultTable::SetBlankRows(int rows)
{
    blankRows_ = std::max(1, rows);
}

void ResultTable::CheckCell(int row, int col) const
{
    if (row < 0 || row >= Rows())
        throw std::out_of_range("Invalid Row value");
    CheckCol(col);
}

void ResultTable::SetTitle(int col, std::string text)
{
    CheckCol(col);
    columns_[static_cast<std::size_t>(col)].title = std::move(text);
}

void ResultTable::SetUnit(int col, std::string text)
{
    CheckCol(col);
    columns_[static_cast<std::size_t>(col)].unit = std::move(text);
}

const std::string& ResultTable::Title(int col) const
{
    CheckCol(col);
    return columns_[static_cast<std::size_t>(col)].title;
}

const std::string& ResultTable::Unit(int col) const
{
    CheckCol(col);
    return columns_[static_cast<std::size_t>(col)].unit;
}

void ResultTable::SetColWidth(int col, int twips)
{
    CheckCol(col);
    columns_[static_cast<std::size_t>(col)].width.Set(std::max(0, twips));
}

int ResultTable::ColWidth(int col) const
{
    CheckCol(col);
    return columns_[static_cast<std::size_t>(col)].width.Twips();
}

void ResultTable::SetColAlignment(int col, CellAlignment alignment)
{
    CheckCol(col);
    columns_[static_cast<std::size_t>(col)].alignment = alignment;
}

void ResultTable::SetFixedAlignment(int col, CellAlignment alignment)
{
    CheckCol(col);
    columns_[static_cast<std::size_t>(col)].fixedAlignment = alignment;
}

void ResultTable::SetFormat(int col, CellFormat format)
{
    CheckCol(col);
    columns_[static_cast<std::size_t>(col)].width.SetFormat(std::move(format));
}

const CellFormat& ResultTable::Format(int col) const
{
    CheckCol(col);
    return columns_[static_cast<std::size_t>(col)].width.Format();
}

void ResultTable::CheckValue(int dataRow, int col) const
{
    // Only stored cells pass: data rows 1..dataRows_ and columns 1..cols_ − 1. With 3 columns and
    // 10 rows, (10, 2) passes, while (0, 1) and (1, 3) throw.
    if (dataRow < 1 || dataRow > dataRows_ || col < 1 || col >= cols_)
        throw std::out_of_range("Subscript out of range");
}

std::string ResultTable::TextOfIndex(const Column& column, const CellsAt& cell, uint32_t index) const
{
    // A kPatternText cell is formatted from its stored number on each read; its text is never
    // interned.
    if (index == kPatternText)
        return sondrix::Format(cell.cells.numbers[cell.at], column.width.TextPattern());
    return texts_[index - 1];
}

double ResultTable::Number(int dataRow, int col) const
{
    CheckValue(dataRow, col);
    return Numbers(col).At(dataRow);
}

ResultTable::NumberColumn ResultTable::Numbers(int col) const
{
    if (col < 1 || col >= cols_)
        throw std::out_of_range("Subscript out of range");
    const Cells& cells = columns_[static_cast<std::size_t>(col)].cells;
    NumberColumn column;
    column.table_ = this;
    column.col_ = col;
    column.tailFirst_ = tailFirst_;
    if (!cells.numbers.empty())
        column.numbers_ = cells.numbers.data();
    if (!cells.texts.empty())
        column.texts_ = cells.texts.data();
    return column;
}

bool ResultTable::IsTextValue(int dataRow, int col) const
{
    CheckValue(dataRow, col);
    return TextIndexAt(CellsOf(dataRow, col)) != 0;
}

std::string ResultTable::TextValue(int dataRow, int col) const
{
    CheckValue(dataRow, col);
    const CellsAt cell = CellsOf(dataRow, col);
    const uint32_t index = TextIndexAt(cell);
    return index == 0 ? std::string() : TextOfIndex(columns_[static_cast<std::size_t>(col)], cell, index);
}

// ---------------------------------------------------------------- rows computed when read

void ResultTable::ComputeRowsWhenRead(std::shared_ptr<const ResultRowSource> source, int blockRows)
{
    source_ = std::move(source);
    blockRows_ = std::max(1, blockRows);
    // The tail may now hold blockRows_ rows: with tailFirst_ 0 and 500 per block the limit is 500.
    // Rows are reserved only while the tail is still empty.
    tailLimit_ = tailFirst_ + blockRows_;
    if (dataRows_ == tailFirst_)
        ReserveRows(blockRows_);
}

void ResultTable::DropFullBlock()
{
    // The cells just written become the block read last, and the cells of
    // that block, emptied, take the next rows.
    readBlock_.columns.resize(columns_.size());
    for (std::size_t c = 0; c < columns_.size(); ++c) {
        Cells& written = columns_[c].cells;
        Cells& read = readBlock_.columns[c];
        std::swap(written, read);
        written.numbers.clear();
        written.texts.clear();
        // The new tail reserves a block only for the vectors the dropped block used, so a column
        // that held no texts still has no text vector.
        if (!read.numbers.empty())
            written.numbers.reserve(static_cast<std::size_t>(blockRows_));
        if (!read.texts.empty())
            written.texts.reserve(static_cast<std::size_t>(blockRows_));
    }
    // With 500 rows per block, tailFirst_ 0 and 500 rows written, the read block becomes data rows
    // 1..500 (first 0, rows 500). The next tail starts after row 500 with its limit at 1000.
    readBlock_.first = tailFirst_;
    readBlock_.rows = dataRows_ - tailFirst_;
    tailFirst_ = dataRows_;
    tailLimit_ = tailFirst_ + blockRows_;
    reservedRows_ = static_cast<std::size_t>(blockRows_);
}

ResultTable::CellsAt ResultTable::EarlierCells(int dataRow, int col) const
{
    // The read block holds data rows first + 1 to first + rows; a row outside it is rebuilt with
    // its whole block, replacing the one held. With first 500, data row 743 is at index 742 − 500
    // = 242.
    if (dataRow <= readBlock_.first || dataRow > readBlock_.first + readBlock_.rows)
        ReadBlockAgain(dataRow);
    return {readBlock_.columns[static_cast<std::size_t>(col)],
            static_cast<std::size_t>(dataRow - 1 - readBlock_.first)};
}

double ResultTable::EarlierNumber(int dataRow, int col) const
{
    const CellsAt cell = EarlierCells(dataRow, col);
    // A text cell, or a column with no numbers in the block, reads as 0.
    if (cell.cells.numbers.empty() || TextIndexAt(cell) != 0)
        return 0.0;
    return cell.cells.numbers[cell.at];
}

void ResultTable::ReadBlockAgain(int dataRow) const
{
    // Only rows of whole blocks are dropped, and only with a source.
    const int first = (dataRow - 1) / blockRows_ * blockRows_ + 1;
    const int last = std::min(first + blockRows_ - 1, tailFirst_);
    // This sink writes into readBlock_ itself, and starts each column's repeated-text check from
    // that column's last text in the table.
    RowSink sink(*this);
    WriteBlockAgain(first, last, sink);
}

void ResultTable::WriteBlockAgain(int first, int last, RowSink& sink) const
{
    Block& block = sink.block_;
    // block.first counts the rows before the block, so data row n lies at index n − 1 − first.
    block.first = first - 1;
    block.rows = 0;
    block.columns.resize(columns_.size());
    for (Cells& cells : block.columns) {
        cells.numbers.clear();
        cells.texts.clear();
    }
    source_->WriteRows(first, last, sink);
    // Rows the source could not write again read as cells of 0, never as
    // cells of another row.
    const std::size_t rows = static_cast<std::size_t>(last - first + 1);
    // Resizing also cuts off rows written beyond last, so each column of the block holds exactly
    // last − first + 1 cells.
    for (Cells& cells : block.columns) {
        cells.numbers.resize(rows, 0.0);
        cells.texts.resize(rows, 0);
    }
    block.rows = last - first + 1;
}

// ---------------------------------------------------------------- every row on several threads

// The texts of a block written again for one reader: each once, by its own
// index.
struct ResultTable::RowSink::LocalTexts {
    std::vector<std::string> texts;
    std::unordered_map<std::string, uint32_t> lookup;

    uint32_t Intern(std::string_view text)
    {
        // Indices start at 1 and count only this reader's texts, independent of the table's
        // texts_.
        std::string key(text);
        const auto it = lookup.find(key);
        if (it != lookup.end())
            return it->second;
        texts.push_back(key);
        const auto index = static_cast<uint32_t>(texts.size());
        lookup.emplace(std::move(key), index);
        return index;
    }
};

ResultTable::CellsAt ResultTable::RowsPart::CellsOf(int dataRow, int col) const
{
    table_.CheckValue(dataRow, col);
    // A part answers only for its own rows, even where the table holds others.
    if (dataRow < first_ || dataRow > last_)
        throw std::out_of_range("Subscript out of range");
    // A rebuilt block is read at its own offset; the tail part has no block and reads the table's
    // cells.
    if (block_ != nullptr)
        return {block_->columns[static_cast<std::size_t>(col)], static_cast<std::size_t>(dataRow - 1 - block_->first)};
    return table_.CellsOf(dataRow, col);
}

double ResultTable::RowsPart::Number(int dataRow, int col) const
{
    const CellsAt cell = CellsOf(dataRow, col);
    if (cell.cells.numbers.empty() || TextIndexAt(cell) != 0)
        return 0.0;
    return cell.cells.numbers[cell.at];
}

uint32_t ResultTable::RowsPart::SharedTextIndex(int dataRow, int col) const
{
    return TextIndexAt(CellsOf(dataRow, col));
}

const std::string& ResultTable::RowsPart::SharedText(uint32_t index) const
{
    // at() throws std::out_of_range for an index past the list.
    return texts_ != nullptr ? texts_->texts.at(index - 1) : table_.texts_.at(index - 1);
}

std::string ResultTable::RowsPart::TextValue(int dataRow, int col) const
{
    const CellsAt cell = CellsOf(dataRow, col);
    const uint32_t index = TextIndexAt(cell);
    // kPatternText names no entry in either text list, so it is formatted from the number before
    // any lookup.
    if (index == kPatternText) {
        const Column& column = table_.columns_[static_cast<std::size_t>(col)];
        return sondrix::Format(cell.cells.numbers[cell.at], column.width.TextPattern());
    }
    return index == 0 ? std::string() : SharedText(index);
}

void ResultTable::ReadRowsInParts(const std::function<void(const RowsPart&)>& visit, unsigned threads) const
{
    if (dataRows_ <= 0)
        return;
    // Without a thread-capable source, dropped rows and at least two threads, the visitor gets all
    // rows as one part on the calling thread.
    if (!source_ || !source_->WritesOnSeveralThreads() || tailFirst_ == 0 || threads < 2) {
        visit(RowsPart(*this, 1, dataRows_));
        return;
    }
    // The dropped blocks, then the rows kept as written.
    const int blocks = (tailFirst_ + blockRows_ - 1) / blockRows_;
    const int parts = blocks + (dataRows_ > tailFirst_ ? 1 : 0);
    std::atomic<int> next{0};
    std::mutex failed;
    std::exception_ptr failure;
    auto work = [&] {
        // Each worker reuses one block and one text list for every part it takes. A part's text
        // indices therefore refer to that worker's list, which keeps growing across its parts.
        Block block;
        RowSink::LocalTexts texts;
        // Parts are claimed through the atomic counter, so each is visited once, in any order and
        // possibly concurrently with others; visit must allow that.
        for (int k = next++; k < parts; k = next++) {
            try {
                if (k == blocks) {
                    visit(RowsPart(*this, tailFirst_ + 1, dataRows_));
                    continue;
                }
                const int first = k * blockRows_ + 1;
                const int last = std::min(first + blockRows_ - 1, tailFirst_);
                RowSink sink(*this, block, texts);
                WriteBlockAgain(first, last, sink);
                RowsPart part(*this, first, last);
                part.block_ = &block;
                part.texts_ = &texts;
                visit(part);
            } catch (...) {
                const std::lock_guard<std::mutex> lock(failed);
                if (!failure)
                    failure = std::current_exception();
                next = parts;
            }
        }
    };
    WorkOnThreads(std::min(threads, static_cast<unsigned>(parts)), work);
    if (failure)
        std::rethrow_exception(failure);
}

ResultTable::RowSink::RowSink(const ResultTable& table)
    : table_(table), block_(table.readBlock_), lastText_(table.columns_.size(), 0)
{
    // Starting from the table's last text per column lets the first rebuilt cell reuse an index
    // when it repeats that text.
    for (std::size_t c = 0; c < lastText_.size(); ++c)
        lastText_[c] = table.columns_[c].lastText;
}

// Local indices differ from the table's, so each column starts with no last text.
ResultTable::RowSink::RowSink(const ResultTable& table, Block& block, LocalTexts& texts)
    : table_(table), block_(block), local_(&texts), lastText_(table.columns_.size(), 0)
{
}

const std::string& ResultTable::RowSink::TextOf(uint32_t index) const
{
    return local_ != nullptr ? local_->texts[index - 1] : table_.texts_[index - 1];
}

// Each Put adds one entry to both vectors of its column, keeping them the same length in a rebuilt
// block.
void ResultTable::RowSink::Put(int col, double number)
{
    Cells& cells = block_.columns[static_cast<std::size_t>(col)];
    cells.numbers.push_back(number);
    cells.texts.push_back(0);
}

void ResultTable::RowSink::Put(int col, const NumberAsText& value)
{
    // As the run's cells ended: the column's pattern where it took one,
    // else the number's text.
    const Column& column = table_.columns_[static_cast<std::size_t>(col)];
    const std::string& pattern = column.width.TextPattern();
    // Only an exact match with the column's pattern stores the number with kPatternText. A column
    // pattern "0.00" given a value patterned "0.0" stores the formatted text instead.
    if (pattern.empty() || pattern != value.pattern) {
        Put(col, std::string_view(sondrix::Format(value.value, value.pattern)));
        return;
    }
    Cells& cells = block_.columns[static_cast<std::size_t>(col)];
    cells.numbers.push_back(value.value);
    cells.texts.push_back(kPatternText);
}

void ResultTable::RowSink::Put(int col, std::string_view text)
{
    // Most text cells repeat the text of the row before (the soil type).
    uint32_t& last = lastText_[static_cast<std::size_t>(col)];
    // A text equal to the column's last one reuses its index without a lookup; any other is
    // interned in the local list or the table's.
    if (last == 0 || !SameShortText(TextOf(last), text))
        last = local_ != nullptr ? local_->Intern(text) : table_.Intern(text);
    const uint32_t index = last;
    Cells& cells = block_.columns[static_cast<std::size_t>(col)];
    cells.numbers.push_back(0.0);
    cells.texts.push_back(index);
}

void ResultTable::RowSink::Put(int col, const CellValue& value)
{
    std::visit([&](const auto& v) { Put(col, v); }, value);
}

// Indices are 1-based so that 0 stays free for number cells. Each new text's width in the results
// font is recorded once, at the matching position.
uint32_t ResultTable::Intern(std::string_view text) const
{
    std::string key(text);
    auto it = textLookup_.find(key);
    if (it != textLookup_.end())
        return it->second;
    texts_.push_back(key);
    textWidths_.push_back(ResultFontTextWidth(text));
    const uint32_t index = static_cast<uint32_t>(texts_.size());
    textLookup_.emplace(std::move(key), index);
    return index;
}

template <class T>
void ResultTable::Put(std::vector<T>& cells, T value) const
{
    const std::size_t row = static_cast<std::size_t>(dataRows_ - tailFirst_);
    // An empty vector has held no cell of this kind in the tail yet, so earlier rows get T{} (0.0,
    // or index 0 for a number) and the new cell lands at index row. For example, with
    // reservedRows_ 500 and row 10, 500 cells are wanted; a capacity above 1000 left from a longer
    // run is released first.
    if (cells.empty()) {
        // A vector kept from a much longer run gives its memory back.
        const std::size_t wanted = std::max(reservedRows_, row + 1);
        if (reservedRows_ > 0 && cells.capacity() > 2 * wanted)
            std::vector<T>().swap(cells);
        cells.reserve(wanted);
        cells.resize(row, T{});
    }
    cells.push_back(value);
}

void ResultTable::AppendRow(const std::vector<CellValue>& values, double widenFactor)
{
    // values[c − 1] feeds column c. values must hold at least cols_ − 1 entries, as it is not
    // bounds-checked.
    for (int c = 1; c < cols_; ++c)
        AppendCell(c, values[static_cast<std::size_t>(c - 1)], widenFactor);
    ++dataRows_;
}

void ResultTable::AppendCell(int c, const CellValue& value, double widenFactor)
{
    std::visit([&](const auto& v) { AppendCell(c, v, widenFactor); }, value);
}

void ResultTable::AppendOtherNumber(int c, double number, double widenFactor)
{
    Column& column = columns_[static_cast<std::size_t>(c)];
    Cells& cells = column.cells;
    column.width.WidenForNumber(number, widenFactor);
    // A vector with spare room takes a plain push; otherwise Put pads or reserves it.
    if (!cells.numbers.empty() && cells.numbers.size() < cells.numbers.capacity())
        cells.numbers.push_back(number);
    else
        Put(cells.numbers, number);
    // Once a text vector exists it gets index 0 here, staying as long as the number vector.
    if (!cells.texts.empty())
        cells.texts.push_back(0);
    column.width.SetNumbersAlone(cells.texts.empty());
}

void ResultTable::AppendOtherNumberText(int c, const NumberAsText& value, double widenFactor)
{
    Column& column = columns_[static_cast<std::size_t>(c)];
    const std::string& pattern = column.width.TextPattern();
    // The first patterned value in a column with neither texts nor a pattern sets the pattern. Any
    // other mismatch is stored as formatted text, including a patterned value in a column that
    // already holds texts but no pattern.
    if (pattern != value.pattern && !(column.cells.texts.empty() && pattern.empty())) {
        // A number shown by a pattern the column does not have: its text,
        // shared with the cells of the same text.
        AppendCell(c, std::string_view(sondrix::Format(value.value, value.pattern)), widenFactor);
        return;
    }
    if (pattern.empty())
        column.width.SetTextPattern(value.pattern);
    column.width.WidenForNumberText(value.value, widenFactor);
    column.width.SetNumbersAlone(false);
    // A text cell keeps no number unless it shows one.
    Put(column.cells.numbers, value.value);
    Put(column.cells.texts, kPatternText);
}

void ResultTable::AppendOtherText(int c, std::string_view text, double widenFactor)
{
    Column& column = columns_[static_cast<std::size_t>(c)];
    column.width.SetNumbersAlone(false);
    // Only a text differing from the column's last one is looked up or added.
    if (column.lastText == 0 || texts_[column.lastText - 1] != text)
        column.lastText = Intern(text);
    const uint32_t textIndex = column.lastText;
    // The width comes from the cache Intern fills, not from measuring again.
    const double width = textWidths_[textIndex - 1];
    if (!column.cells.numbers.empty())
        column.cells.numbers.push_back(0.0);
    std::vector<uint32_t>& texts = column.cells.texts;
    if (!texts.empty() && texts.size() < texts.capacity())
        texts.push_back(textIndex);
    else
        Put(texts, textIndex);
    column.width.WidenForText(width, widenFactor);
}

void ResultTable::ReserveRows(int rows)
{
    if (rows <= 0)
        return;
    // Counts rows already in the tail plus the new ones. Vectors not yet in use stay unreserved,
    // and Put reserves reservedRows_ when it creates them.
    reservedRows_ = static_cast<std::size_t>(dataRows_ - tailFirst_) + static_cast<std::size_t>(rows);
    for (Column& column : columns_) {
        if (!column.cells.numbers.empty())
            column.cells.numbers.reserve(reservedRows_);
        if (!column.cells.texts.empty())
            column.cells.texts.reserve(reservedRows_);
    }
}

std::string ResultTable::Text(int row, int col) const
{
    CheckCell(row, col);
    const Column& column = columns_[static_cast<std::size_t>(col)];
    if (row == 0)
        return column.title;
    if (row == 1)
        return column.unit;
    const int dataRow = row - 1;
    // Rows past the data, such as the blank rows, show as empty text.
    if (dataRow > dataRows_)
        return std::string();
    if (col == 0)
        return NumText(dataRow);
    const CellsAt cell = CellsOf(dataRow, col);
    if (const uint32_t index = TextIndexAt(cell))
        return TextOfIndex(column, cell, index);
    const std::vector<double>& numbers = cell.cells.numbers;
    // A column with no number vector shows 0 in its number format.
    return column.width.NumberText(numbers.empty() ? 0.0 : numbers[cell.at]);
}

bool ResultTable::IsNumber(int row, int col) const
{
    CheckCell(row, col);
    const int dataRow = row - 1;
    // Title and unit rows and rows past the data are never numbers; in data rows, column 0 always
    // is.
    if (row < 2 || dataRow > dataRows_)
        return false;
    return col == 0 || TextIndexAt(CellsOf(dataRow, col)) == 0;
}

} // namespace sondrix
