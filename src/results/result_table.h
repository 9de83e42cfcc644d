#pragma once
// One results table as its grid shows it: row 0 the titles, row 1 the
// units, column 0 the line numbers, data row k in grid row k + 1. The table
// keeps the values that the run passed (numbers, or texts such as soil
// names) and the display rule of each column; a cell's text is made when it
// is asked for, so that a table of 100,000 rows fills without formatting and
// storing a million texts. Texts use "." as decimal separator; a display in
// another locale swaps it in cells that show numbers (LocalizeNumberText).

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

namespace sondrix {

// One value of a table row: a number or a text (the soil name).
using CellValue = std::variant<double, std::string>;

enum class CellAlignment : uint8_t { Left = 0, Right = 1, Centre = 2 };

// How a column shows its numbers.
struct CellFormat {
    enum class Kind : uint8_t {
        General, // the shortest general text ("12.5", "0.25")
        ByUnit,  // FormatByUnit with the unit in `text`
        Pattern, // Format with the pattern in `text`
    };
    Kind kind = Kind::General;
    std::string text;
};

class ResultTable {
public:
    static constexpr int kDefaultColWidth = 975; // twips, as every grid of the program

    ResultTable();

    // --- The grid -----------------------------------------------------------
    int Rows() const { return dataRows_ > 0 ? dataRows_ + 2 : blankRows_; }
    int Cols() const { return cols_; }
    // Throw std::out_of_range outside the grid.
    std::string Text(int row, int col) const;
    // The cell shows a number (so a display may localise its separator).
    bool IsNumber(int row, int col) const;
    int ColWidth(int col) const;
    CellAlignment ColAlignment(int col) const;
    CellAlignment FixedAlignment(int col) const;

    // --- The values ---------------------------------------------------------
    int DataRows() const { return dataRows_; }
    // Data row (1-based) and column (1..Cols-1); throw std::out_of_range.
    // A text value counts as 0.
    double Number(int dataRow, int col) const;
    bool IsTextValue(int dataRow, int col) const;
    const std::string& TextValue(int dataRow, int col) const;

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
    // Makes room for that many more data rows of the current columns, so a
    // long run does not move the table while it fills.
    void ReserveRows(int rows);

private:
    struct Column {
        std::string title;
        std::string unit;
        CellFormat format;
        int width = kDefaultColWidth;
        CellAlignment alignment = CellAlignment::Left;
        CellAlignment fixedAlignment = CellAlignment::Left;
        // For a ByUnit format: the decimals of the unit's pattern for values
        // below 1 and from 1 on (-1 when it is no fixed-decimals pattern),
        // taken once, since every cell of a long run asks for its width.
        int decimalsBelowOne = -1;
        int decimalsFromOne = -1;
        // The text of the column's last text cell, which the next row most
        // often repeats (the soil type).
        uint32_t lastText = 0;
    };
    void CheckCol(int col) const;
    void CheckCell(int row, int col) const;
    std::size_t Slot(int dataRow, int col) const
    {
        return static_cast<std::size_t>(dataRow - 1) * static_cast<std::size_t>(cols_) +
               static_cast<std::size_t>(col);
    }
    std::string NumberText(int col, double value) const;
    double TextWidthOf(int col, double value) const;
    uint32_t Intern(const std::string& text);

    int cols_ = 2;
    int blankRows_ = 3;
    int dataRows_ = 0;
    std::vector<Column> columns_;
    // Data cells, row after row, Cols per row (column 0 unused): the number,
    // and 0 or the 1-based index of the cell's text in texts_.
    std::vector<double> numbers_;
    std::vector<uint32_t> textIndex_;
    std::vector<std::string> texts_;
    std::vector<double> textWidths_;
    std::unordered_map<std::string, uint32_t> textLookup_;
};

// Width of a text in twips in the results window's font (Arial 9.75 bold),
// from the font's advance widths. The model decides column widths with it,
// so the widths do not depend on the screen it runs on.
double ResultFontTextWidth(std::string_view utf8);

// The decimal separator of a display: "." in the texts the model keeps
// becomes the locale's separator in cells written from numbers.
std::string LocalizeNumberText(std::string text, char decimalSeparator);

} // namespace sondrix
