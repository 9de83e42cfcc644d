#include "results/result_table.h"

#include "base/number_text.h"
#include "core/units.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <stdexcept>

namespace sondrix {

namespace {

// Advance widths of Arial Bold (the same as Liberation Sans Bold) in
// thousandths of an em, for the printable ASCII characters 32..126.
constexpr std::array<short, 95> kArialBoldWidths = {
    278, 333, 474, 556, 556, 889, 722, 238, 333, 333, 389, 584, 278, 333, 278, 278, // ' '..'/'
    556, 556, 556, 556, 556, 556, 556, 556, 556, 556,                               // '0'..'9'
    333, 333, 584, 584, 584, 611, 975,                                              // ':'..'@'
    722, 722, 722, 722, 667, 611, 778, 722, 278, 556, 722, 611, 833,                // 'A'..'M'
    722, 778, 667, 778, 722, 667, 611, 722, 667, 944, 667, 667, 611,                // 'N'..'Z'
    333, 278, 333, 584, 556, 333,                                                   // '['..'`'
    556, 611, 556, 611, 556, 333, 611, 611, 278, 278, 556, 278, 889,                // 'a'..'m'
    611, 611, 611, 611, 389, 556, 333, 611, 556, 778, 556, 556, 500,                // 'n'..'z'
    389, 280, 389, 584,                                                             // '{'..'~'
};
constexpr int kDigitWidth = 556;
constexpr int kPointWidth = 278;
constexpr int kMinusWidth = 333;
// The significant digits a number's text keeps.
constexpr int kSignificantDigits = 15;

// 9.75 points is 195 twips per em.
constexpr double kTwipsPerEm = 9.75 * 20.0;

// The decimals of a pattern made of "0"s and at most one point, or -1 for
// any other pattern.
int FixedDecimals(std::string_view pattern)
{
    const std::size_t point = pattern.find('.');
    const std::string_view whole = pattern.substr(0, point);
    if (whole.empty() || whole.find_first_not_of('0') != std::string_view::npos)
        return -1;
    if (point == std::string_view::npos)
        return 0;
    const std::string_view fraction = pattern.substr(point + 1);
    if (fraction.empty() || fraction.find_first_not_of('0') != std::string_view::npos)
        return -1;
    return static_cast<int>(fraction.size());
}

} // namespace

double ResultFontTextWidth(std::string_view utf8)
{
    long units = 0;
    for (unsigned char c : utf8) {
        if (c >= 32 && c <= 126)
            units += kArialBoldWidths[static_cast<std::size_t>(c - 32)];
        else if (c >= 0xC0)
            units += 611; // a letter outside ASCII: a typical bold letter
    }
    return units * kTwipsPerEm / 1000.0;
}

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
    for (Column& column : columns_) {
        column.cells.numbers.clear();
        column.cells.texts.clear();
        column.lastText = 0;
        column.textPattern.clear();
        ClearPlainInterval(column);
    }
    dataRows_ = 0;
    tailFirst_ = 0;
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
    SetWidth(columns_[static_cast<std::size_t>(col)], std::max(0, twips));
}

int ResultTable::ColWidth(int col) const
{
    CheckCol(col);
    return columns_[static_cast<std::size_t>(col)].width;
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
    Column& column = columns_[static_cast<std::size_t>(col)];
    column.format = std::move(format);
    column.decimalsBelowOne = column.decimalsFromOne = -1;
    column.fitsWidth = -1;
    ClearPlainInterval(column);
    if (column.format.kind == CellFormat::Kind::ByUnit) {
        // The pattern of a unit depends on the value only in whether it is below 1.
        column.decimalsBelowOne = FixedDecimals(FormatPatternForUnit(0.0, column.format.text));
        column.decimalsFromOne = FixedDecimals(FormatPatternForUnit(1.0, column.format.text));
    }
}

const CellFormat& ResultTable::Format(int col) const
{
    CheckCol(col);
    return columns_[static_cast<std::size_t>(col)].format;
}

void ResultTable::CheckValue(int dataRow, int col) const
{
    if (dataRow < 1 || dataRow > dataRows_ || col < 1 || col >= cols_)
        throw std::out_of_range("Subscript out of range");
}

std::string ResultTable::TextOfIndex(const Column& column, const CellsAt& cell, uint32_t index) const
{
    if (index == kPatternText)
        return sondrix::Format(cell.cells.numbers[cell.at], column.textPattern);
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
        if (!read.numbers.empty())
            written.numbers.reserve(static_cast<std::size_t>(blockRows_));
        if (!read.texts.empty())
            written.texts.reserve(static_cast<std::size_t>(blockRows_));
    }
    readBlock_.first = tailFirst_;
    readBlock_.rows = dataRows_ - tailFirst_;
    tailFirst_ = dataRows_;
    tailLimit_ = tailFirst_ + blockRows_;
    reservedRows_ = static_cast<std::size_t>(blockRows_);
}

ResultTable::CellsAt ResultTable::EarlierCells(int dataRow, int col) const
{
    if (dataRow <= readBlock_.first || dataRow > readBlock_.first + readBlock_.rows)
        ReadBlockAgain(dataRow);
    return {readBlock_.columns[static_cast<std::size_t>(col)],
            static_cast<std::size_t>(dataRow - 1 - readBlock_.first)};
}

double ResultTable::EarlierNumber(int dataRow, int col) const
{
    const CellsAt cell = EarlierCells(dataRow, col);
    if (cell.cells.numbers.empty() || TextIndexAt(cell) != 0)
        return 0.0;
    return cell.cells.numbers[cell.at];
}

void ResultTable::ReadBlockAgain(int dataRow) const
{
    // Only rows of whole blocks are dropped, and only with a source.
    const int first = (dataRow - 1) / blockRows_ * blockRows_ + 1;
    const int last = std::min(first + blockRows_ - 1, tailFirst_);
    readBlock_.first = first - 1;
    readBlock_.rows = 0;
    readBlock_.columns.resize(columns_.size());
    for (Cells& cells : readBlock_.columns) {
        cells.numbers.clear();
        cells.texts.clear();
    }
    RowSink sink(*this);
    source_->WriteRows(first, last, sink);
    // Rows the source could not write again read as cells of 0, never as
    // cells of another row.
    const std::size_t rows = static_cast<std::size_t>(last - first + 1);
    for (Cells& cells : readBlock_.columns) {
        cells.numbers.resize(rows, 0.0);
        cells.texts.resize(rows, 0);
    }
    readBlock_.rows = last - first + 1;
}

ResultTable::RowSink::RowSink(const ResultTable& table) : table_(table), lastText_(table.columns_.size(), 0)
{
    for (std::size_t c = 0; c < lastText_.size(); ++c)
        lastText_[c] = table.columns_[c].lastText;
}

void ResultTable::RowSink::Put(int col, double number)
{
    Cells& cells = table_.readBlock_.columns[static_cast<std::size_t>(col)];
    cells.numbers.push_back(number);
    cells.texts.push_back(0);
}

void ResultTable::RowSink::Put(int col, const NumberAsText& value)
{
    // As the run's cells ended: the column's pattern where it took one,
    // else the number's text.
    const Column& column = table_.columns_[static_cast<std::size_t>(col)];
    if (column.textPattern.empty() || column.textPattern != value.pattern) {
        Put(col, std::string_view(sondrix::Format(value.value, value.pattern)));
        return;
    }
    Cells& cells = table_.readBlock_.columns[static_cast<std::size_t>(col)];
    cells.numbers.push_back(value.value);
    cells.texts.push_back(kPatternText);
}

void ResultTable::RowSink::Put(int col, std::string_view text)
{
    // Most text cells repeat the text of the row before (the soil type).
    uint32_t& last = lastText_[static_cast<std::size_t>(col)];
    if (last == 0 || !SameShortText(table_.texts_[last - 1], text))
        last = table_.Intern(text);
    const uint32_t index = last;
    Cells& cells = table_.readBlock_.columns[static_cast<std::size_t>(col)];
    cells.numbers.push_back(0.0);
    cells.texts.push_back(index);
}

void ResultTable::RowSink::Put(int col, const CellValue& value)
{
    std::visit([&](const auto& v) { Put(col, v); }, value);
}

std::string ResultTable::NumberText(int col, double value) const
{
    const CellFormat& format = columns_[static_cast<std::size_t>(col)].format;
    switch (format.kind) {
    case CellFormat::Kind::ByUnit:
        return FormatByUnit(value, format.text);
    case CellFormat::Kind::Pattern:
        if (!format.text.empty())
            return sondrix::Format(value, format.text);
        break;
    case CellFormat::Kind::General:
        break;
    }
    return sondrix::Format(value, "");
}

double ResultTable::TextWidthOf(int col, double value) const
{
    const Column& column = columns_[static_cast<std::size_t>(col)];
    const CellFormat& format = column.format;
    if (format.kind == CellFormat::Kind::ByUnit && std::isfinite(value) && std::fabs(value) < 1e15) {
        // Digits share one width, so a fixed-decimals text's width follows
        // from its digit count without writing it.
        const int decimals = value < 1 ? column.decimalsBelowOne : column.decimalsFromOne;
        if (decimals >= 0) {
            constexpr double kPowersOfTen[] = {1, 10, 100, 1000, 1e4, 1e5, 1e6, 1e7, 1e8};
            const double scale = decimals < 9 ? kPowersOfTen[decimals] : std::pow(10.0, decimals);
            const double rounded = std::floor(std::fabs(value) * scale + 0.5) / scale;
            // The digits of the whole part: 1 below 10, one more for each
            // power of ten it reaches.
            constexpr double kDecades[] = {1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7, 1e8,
                                           1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16};
            const double whole = std::floor(rounded);
            int intDigits = 1;
            while (intDigits <= static_cast<int>(std::size(kDecades)) && whole >= kDecades[intDigits - 1])
                ++intDigits;
            // The text rounds the number's fifteen significant digits, not
            // its binary value: the two can round to a different count of
            // digits within half a decimal of the next power of ten, and a
            // number of more digits is rounded to fifteen first. Such
            // numbers are measured.
            const bool nearNextPower = intDigits <= static_cast<int>(std::size(kDecades)) &&
                                       kDecades[intDigits - 1] - std::fabs(value) < 1 / scale;
            if (intDigits + decimals <= kSignificantDigits && !nearNextPower) {
                long units = static_cast<long>(intDigits + decimals) * kDigitWidth;
                if (decimals > 0)
                    units += kPointWidth;
                if (value < 0)
                    units += kMinusWidth;
                return units * kTwipsPerEm / 1000.0;
            }
        }
    }
    return ResultFontTextWidth(NumberText(col, value));
}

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

void ResultTable::MeasureFits(int col)
{
    Column& column = columns_[static_cast<std::size_t>(col)];
    ClearPlainInterval(column);
    column.fitsWidth = column.width;
    column.fitsUpTo = column.fitsDownTo = column.textFitsBelow = 0;
    column.fitsBelowOne = false;
    // The general text of a number of 1 or more below 1e14 has no exponent
    // and at most fifteen significant digits, all before or around its point.
    const bool general = column.format.kind == CellFormat::Kind::General ||
                         (column.format.kind == CellFormat::Kind::Pattern && column.format.text.empty());
    column.generalFits =
        general && column.width >= (15 * kDigitWidth + kPointWidth + kMinusWidth) * kTwipsPerEm / 1000.0;
    if (column.format.kind == CellFormat::Kind::ByUnit) {
        // The bound below which numbers of a sign have at most as many whole
        // digits as the widest text that fits: the first number of each
        // count of digits measures the texts of that count.
        auto bound = [&](double sign, int decimals) {
            double below = 0;
            if (decimals < 0)
                return below;
            for (int digits = 1; digits + decimals <= kSignificantDigits; ++digits) {
                if (TextWidthOf(col, sign * std::pow(10.0, digits - 1)) > column.width)
                    break;
                below = std::pow(10.0, digits) - std::pow(10.0, -decimals);
            }
            return below;
        };
        column.fitsUpTo = bound(1, column.decimalsFromOne);
        column.fitsDownTo = -bound(-1, column.decimalsBelowOne);
        column.fitsBelowOne = column.decimalsBelowOne >= 0 && TextWidthOf(col, 0.5) <= column.width;
    }
    column.textFitsBelow = DigitPatternFitsBelow(column.textPattern, column.width);
    if (column.format.kind == CellFormat::Kind::Pattern) {
        // The numbers of a column of such a pattern (a toe table's): those
        // of a magnitude below the bound fit, whatever their sign.
        const double below = DigitPatternFitsBelow(column.format.text, column.width);
        if (below > 0) {
            column.fitsUpTo = below;
            column.fitsDownTo = -below;
            column.fitsBelowOne = true;
        }
    }
}

double ResultTable::DigitPatternFitsBelow(std::string_view pattern, int width)
{
    double below = 0;
    if (pattern.empty() || pattern.find_first_not_of("0#.") != std::string_view::npos ||
        std::count(pattern.begin(), pattern.end(), '.') > 1)
        return below;
    // A pattern of digits and a point writes at most the whole digits, its
    // decimals, the point and a minus; below 10^digits - 1 no rounding
    // carries a number to one more whole digit.
    const std::size_t point = pattern.find('.');
    const int decimals = point == std::string_view::npos ? 0 : static_cast<int>(pattern.size() - point - 1);
    for (int digits = 1; digits <= 15; ++digits) {
        const double widest = ((digits + decimals) * kDigitWidth + kPointWidth + kMinusWidth) * kTwipsPerEm / 1000.0;
        if (widest > width)
            break;
        below = std::pow(10.0, digits) - 1;
    }
    return below;
}

void ResultTable::WidenForNumber(int col, double value, double widenFactor)
{
    Column& column = columns_[static_cast<std::size_t>(col)];
    if (column.fitsWidth != column.width)
        MeasureFits(col);
    if (NumberFits(column, value))
        return;
    const double width = TextWidthOf(col, value);
    if (width > column.width)
        SetWidth(column, CLng(widenFactor * width));
}

void ResultTable::WidenForNumberText(int col, double value, std::string_view pattern, double widenFactor)
{
    Column& column = columns_[static_cast<std::size_t>(col)];
    if (column.fitsWidth != column.width)
        MeasureFits(col);
    if (std::fabs(value) < column.textFitsBelow)
        return;
    const double width = ResultFontTextWidth(sondrix::Format(value, pattern));
    if (width > column.width)
        SetWidth(column, CLng(widenFactor * width));
}

template <class T>
void ResultTable::Put(std::vector<T>& cells, T value) const
{
    const std::size_t row = static_cast<std::size_t>(dataRows_ - tailFirst_);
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
    if (!NumberFits(column, number))
        WidenForNumber(c, number, widenFactor);
    if (!cells.numbers.empty() && cells.numbers.size() < cells.numbers.capacity())
        cells.numbers.push_back(number);
    else
        Put(cells.numbers, number);
    if (!cells.texts.empty())
        cells.texts.push_back(0);
    else if (column.fitsWidth == column.width)
        SetPlainInterval(column);
}

void ResultTable::SetPlainInterval(Column& column)
{
    // From 1 up to `below`, numbers fit; where those below 1 fit too (in a
    // column of a unit's pattern), so do the negative ones down to theirs.
    double below = std::max(column.fitsUpTo, 1.0);
    if (column.generalFits)
        below = std::max(below, 1e14);
    ClearPlainInterval(column);
    if (column.fitsBelowOne) {
        column.plainAbove = std::min(column.fitsDownTo, 0.0);
        column.plainBelow = below;
    } else if (below > 1) {
        column.plainAbove = 1;
        column.plainBelow = below;
    }
}

void ResultTable::AppendOtherNumberText(int c, const NumberAsText& value, double widenFactor)
{
    Column& column = columns_[static_cast<std::size_t>(c)];
    if (column.textPattern != value.pattern && !(column.cells.texts.empty() && column.textPattern.empty())) {
        // A number shown by a pattern the column does not have: its text,
        // shared with the cells of the same text.
        AppendCell(c, std::string_view(sondrix::Format(value.value, value.pattern)), widenFactor);
        return;
    }
    if (column.textPattern.empty()) {
        column.textPattern = value.pattern;
        column.fitsWidth = -1;
    }
    WidenForNumberText(c, value.value, value.pattern, widenFactor);
    ClearPlainInterval(column);
    // A text cell keeps no number unless it shows one.
    Put(column.cells.numbers, value.value);
    Put(column.cells.texts, kPatternText);
}

void ResultTable::AppendOtherText(int c, std::string_view text, double widenFactor)
{
    Column& column = columns_[static_cast<std::size_t>(c)];
    ClearPlainInterval(column);
    if (column.lastText == 0 || texts_[column.lastText - 1] != text)
        column.lastText = Intern(text);
    const uint32_t textIndex = column.lastText;
    const double width = textWidths_[textIndex - 1];
    if (!column.cells.numbers.empty())
        column.cells.numbers.push_back(0.0);
    std::vector<uint32_t>& texts = column.cells.texts;
    if (!texts.empty() && texts.size() < texts.capacity())
        texts.push_back(textIndex);
    else
        Put(texts, textIndex);
    if (width > column.width)
        SetWidth(column, CLng(widenFactor * width));
}

void ResultTable::ReserveRows(int rows)
{
    if (rows <= 0)
        return;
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
    if (dataRow > dataRows_)
        return std::string();
    if (col == 0)
        return NumText(dataRow);
    const CellsAt cell = CellsOf(dataRow, col);
    if (const uint32_t index = TextIndexAt(cell))
        return TextOfIndex(column, cell, index);
    const std::vector<double>& numbers = cell.cells.numbers;
    return NumberText(col, numbers.empty() ? 0.0 : numbers[cell.at]);
}

bool ResultTable::IsNumber(int row, int col) const
{
    CheckCell(row, col);
    const int dataRow = row - 1;
    if (row < 2 || dataRow > dataRows_)
        return false;
    return col == 0 || TextIndexAt(CellsOf(dataRow, col)) == 0;
}

} // namespace sondrix
