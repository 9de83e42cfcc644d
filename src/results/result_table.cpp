#include "results/result_table.h"

#include "core/number_text.h"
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
    SetCols(2);
    blankRows_ = 3;
    dataRows_ = 0;
    numbers_.clear();
    numbers_.shrink_to_fit();
    textIndex_.clear();
    textIndex_.shrink_to_fit();
    texts_.clear();
    textWidths_.clear();
    textLookup_.clear();
    for (Column& column : columns_)
        column.lastText = 0;
    columns_[0].title = "#";
    columns_[0].unit = "--";
}

void ResultTable::SetCols(int cols)
{
    cols = std::max(1, cols);
    if (cols == cols_ && static_cast<int>(columns_.size()) == cols)
        return;
    if (dataRows_ > 0) {
        // Rows already written keep their values in the columns that remain.
        std::vector<double> numbers(static_cast<std::size_t>(dataRows_) * static_cast<std::size_t>(cols), 0.0);
        std::vector<uint32_t> textIndex(numbers.size(), 0);
        const int keep = std::min(cols, cols_);
        for (int r = 1; r <= dataRows_; ++r)
            for (int c = 0; c < keep; ++c) {
                const std::size_t to = static_cast<std::size_t>(r - 1) * static_cast<std::size_t>(cols) +
                                       static_cast<std::size_t>(c);
                numbers[to] = numbers_[Slot(r, c)];
                textIndex[to] = textIndex_[Slot(r, c)];
            }
        numbers_ = std::move(numbers);
        textIndex_ = std::move(textIndex);
    }
    cols_ = cols;
    columns_.resize(static_cast<std::size_t>(cols));
}

void ResultTable::SetBlankRows(int rows)
{
    blankRows_ = std::max(1, rows);
}

void ResultTable::CheckCol(int col) const
{
    if (col < 0 || col >= cols_)
        throw std::out_of_range("Invalid Column value");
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
    columns_[static_cast<std::size_t>(col)].width = std::max(0, twips);
}

int ResultTable::ColWidth(int col) const
{
    CheckCol(col);
    return columns_[static_cast<std::size_t>(col)].width;
}

CellAlignment ResultTable::ColAlignment(int col) const
{
    CheckCol(col);
    return columns_[static_cast<std::size_t>(col)].alignment;
}

CellAlignment ResultTable::FixedAlignment(int col) const
{
    CheckCol(col);
    return columns_[static_cast<std::size_t>(col)].fixedAlignment;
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

double ResultTable::Number(int dataRow, int col) const
{
    if (dataRow < 1 || dataRow > dataRows_ || col < 1 || col >= cols_)
        throw std::out_of_range("Subscript out of range");
    return numbers_[Slot(dataRow, col)];
}

bool ResultTable::IsTextValue(int dataRow, int col) const
{
    if (dataRow < 1 || dataRow > dataRows_ || col < 1 || col >= cols_)
        throw std::out_of_range("Subscript out of range");
    return textIndex_[Slot(dataRow, col)] != 0;
}

const std::string& ResultTable::TextValue(int dataRow, int col) const
{
    static const std::string none;
    if (!IsTextValue(dataRow, col))
        return none;
    return texts_[textIndex_[Slot(dataRow, col)] - 1];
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
            long units = static_cast<long>(intDigits + decimals) * kDigitWidth;
            if (decimals > 0)
                units += kPointWidth;
            if (value < 0)
                units += kMinusWidth;
            return units * kTwipsPerEm / 1000.0;
        }
    }
    return ResultFontTextWidth(NumberText(col, value));
}

uint32_t ResultTable::Intern(const std::string& text)
{
    auto it = textLookup_.find(text);
    if (it != textLookup_.end())
        return it->second;
    texts_.push_back(text);
    textWidths_.push_back(ResultFontTextWidth(text));
    const uint32_t index = static_cast<uint32_t>(texts_.size());
    textLookup_.emplace(text, index);
    return index;
}

void ResultTable::AppendRow(const std::vector<CellValue>& values, double widenFactor)
{
    ++dataRows_;
    numbers_.resize(numbers_.size() + static_cast<std::size_t>(cols_), 0.0);
    textIndex_.resize(numbers_.size(), 0);
    for (int c = 1; c < cols_; ++c) {
        const CellValue& v = values[static_cast<std::size_t>(c - 1)];
        const std::size_t slot = Slot(dataRows_, c);
        double width;
        if (const double* d = std::get_if<double>(&v)) {
            numbers_[slot] = *d;
            width = TextWidthOf(c, *d);
        } else {
            Column& column = columns_[static_cast<std::size_t>(c)];
            const std::string& text = std::get<std::string>(v);
            if (column.lastText == 0 || texts_[column.lastText - 1] != text)
                column.lastText = Intern(text);
            const uint32_t index = column.lastText;
            textIndex_[slot] = index;
            width = textWidths_[index - 1];
        }
        Column& column = columns_[static_cast<std::size_t>(c)];
        if (width > column.width)
            column.width = CLng(widenFactor * width);
    }
}

void ResultTable::ReserveRows(int rows)
{
    if (rows <= 0)
        return;
    const std::size_t wanted =
        numbers_.size() + static_cast<std::size_t>(rows) * static_cast<std::size_t>(std::max(cols_, 1));
    numbers_.reserve(wanted);
    textIndex_.reserve(wanted);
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
    const std::size_t slot = Slot(dataRow, col);
    if (textIndex_[slot] != 0)
        return texts_[textIndex_[slot] - 1];
    return NumberText(col, numbers_[slot]);
}

bool ResultTable::IsNumber(int row, int col) const
{
    CheckCell(row, col);
    const int dataRow = row - 1;
    if (row < 2 || dataRow > dataRows_)
        return false;
    return col == 0 || textIndex_[Slot(dataRow, col)] == 0;
}

} // namespace sondrix
