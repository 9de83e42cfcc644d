#pragma once
// The data grid editor's model: the sounding as a table of texts (a title
// row, a unit row, one row per reading; a number column, then depth, qt and,
// when measured, fs and u2, each in the unit the user chose for it), and
// every change the "CPT Data" window makes to the sounding: a typed cell, a
// column's unit, the ground water table, the unit weight of water and a
// recalibration. The window only shows these texts and routes its events;
// the listings print the same texts.
//
// Cells are computed from the sounding when asked for, so the window's grid
// never holds a copy of the readings.

#include "base/ui_services.h"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sondrix {

class Data;
class Scales;
class Units;

class DataForm {
public:
    static constexpr const char* kCaption = "CPT Data";
    static constexpr const char* kNotANumber = "is not a number. The value was not changed.";
    static constexpr const char* kValueNotChanged = "The value was not changed.";
    // Window size in the normal state, in twips.
    static constexpr int kWidthTwips = 7695;
    static constexpr int kHeightTwips = 6090;

    // What a value column shows.
    enum class Quantity { Depth, Qt, Fs, U2 };

    static constexpr int kTitleRow = 0;
    static constexpr int kUnitRow = 1;
    static constexpr int kFirstReadingRow = 2;
    static constexpr int kNumberCol = 0;

    // The dependencies live as long as the form. Every change the form makes
    // to the sounding marks the project modified.
    DataForm(Data& sounding, Scales& scales, const Units& units, std::function<void()> markModified,
             UiServices& ui);

    // ---- the table -------------------------------------------------------
    // Lays the columns out for the sounding as it is now (which quantities
    // are present); call it after the sounding changed shape.
    void Load();
    // The title and unit rows and one row per reading, at least one (an
    // empty sounding shows one row of empty cells).
    int Rows() const;
    int Cols() const { return static_cast<int>(columns_.size()) + 1; }
    // The grid column of a quantity; -1 while it is absent.
    int dCol() const { return ColumnOf(Quantity::Depth); }
    int qcCol() const { return ColumnOf(Quantity::Qt); }
    int fsCol() const { return ColumnOf(Quantity::Fs); }
    int u2Col() const { return ColumnOf(Quantity::U2); }
    bool IsValueCol(int col) const { return col >= 1 && col < Cols(); }
    // Throws std::out_of_range for a column that is not a value column.
    Quantity ColumnQuantity(int col) const;
    // The unit label of a value column (the sounding's label of its quantity).
    const std::string& ColumnUnit(int col) const;
    // The reading a grid row shows; false when the row shows none.
    bool ReadingOfRow(int row, int& index) const;

    // The text of a cell: titles "depth", "qt", "fs", "u2"; the units; the
    // reading number (index + 1); a value in its column's unit with the
    // display pattern of that unit. decimalSeparator is the screen's (the
    // files always use ".").
    std::string CellText(int row, int col, char decimalSeparator = '.') const;

    // ---- cell editing ------------------------------------------------------
    // The text the in-place editor starts with: the cell's value in full
    // (qt for the qt column), or empty for a row without a reading.
    std::string EditText(int row, int col, char decimalSeparator = '.') const;
    // Stores a typed value into the reading of the row, in the column's
    // unit. A qt typed is stored as qc (qt less the pore pressure's share
    // through the area ratio). On an empty sounding the blank row gets a
    // reading first. A text that is not a number is refused with a message
    // and nothing changes; false then.
    bool StoreCell(int row, int col, std::string_view typed, char decimalSeparator = '.');

    // ---- the unit row ------------------------------------------------------
    // The units a column's list offers.
    static const std::vector<std::string>& UnitList(int col);
    // The user chose a unit for a value column: the column's cells, the
    // sounding's unit label and the graph axis (its range converted and its
    // unit caption) follow; the stored readings do not change. A name that
    // is no unit of the column's quantity is refused with a message naming
    // the column's unit list, and nothing changes; false then.
    bool ChangeUnit(int col, const std::string& unit);

    // ---- the boxes beside the grid ----------------------------------------
    // "Depth to Ground Water Table (m):" or "(ft):", by the unit system.
    std::string GWTLabel() const;
    // The table's depth in the unit system's length with the pattern given
    // ("0.00" when the window paints, "0.##" when the box loses the focus),
    // or "none" while it does not apply.
    std::string GWTText(std::string_view pattern, char decimalSeparator = '.') const;
    // Enter in the box: a text holding "none" (or nothing) switches the
    // table off; a number sets its depth (which applies only when no deeper
    // than the deepest reading). Returns what the box shows next; any other
    // text is refused with a message and the box keeps it (nullopt).
    std::optional<std::string> EnterGWT(std::string_view typed, char decimalSeparator = '.');
    std::string UnitWeightText(char decimalSeparator = '.') const;
    // Enter in the unit-weight box: the unit weight of water in kN/m³.
    bool EnterUnitWeight(std::string_view typed, char decimalSeparator = '.');

    // ---- faulty data ---------------------------------------------------------
    // A reading whose qt or fs (in their column units) is 0 or less; a row
    // without a reading is not faulty.
    bool IsFaultyRow(int row) const;

    // ---- recalibration -------------------------------------------------------
    // The frame's caption for a selection starting in the column: "depth",
    // "qc", "fs" or "u2" (the qt column recalibrates qc); empty elsewhere.
    std::string RecalCaption(int col) const;
    // Adds the value to, or multiplies by it, the quantity of the column at
    // every reading, in the column's unit. Refused with a message (false)
    // for a text that is not a number, a column that is not a value column,
    // or a unit that does not convert.
    bool Recalibrate(int col, bool multiply, std::string_view value, char decimalSeparator = '.');

    Data& Sounding() { return sounding_; }
    const Data& Sounding() const { return sounding_; }

private:
    int ColumnOf(Quantity quantity) const;
    std::string& UnitLabel(Quantity quantity);
    const std::string& UnitLabel(Quantity quantity) const;
    // The value a column shows for a reading, in the column's unit.
    float Value(Quantity quantity, int index) const;
    // Reads a typed number, the screen's separator or "."; false when the
    // text is not a number (after the message).
    bool ReadNumber(std::string_view typed, char decimalSeparator, double& value);
    // The refusal of a typed cell, naming the cell by its column and row.
    std::string NotACellNumberMessage(int row, int col, std::string_view typed) const;
    const char* LengthUnit() const;

    Data& sounding_;
    Scales& scales_;
    const Units& units_;
    std::function<void()> markModified_;
    UiServices& ui_;
    std::vector<Quantity> columns_; // grid columns 1, 2, ...
};

// True when the text, without surrounding blanks, is one whole number:
// digits with an optional point and decimals, an optional sign and
// exponent, finite as a double. decimalSeparator is accepted in place of ".".
bool IsNumberText(std::string_view text, char decimalSeparator = '.');

} // namespace sondrix
