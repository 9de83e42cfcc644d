/*
 * Presents a sounding as a grid of texts and writes every edit made through that grid back to the
 * sounding, the graph scales and the project's modified flag. Load builds the column layout from
 * the quantities the sounding holds, and all row and column lookups read that layout, so it must
 * run again after the sounding changes shape. Values pass through each column's unit label, so
 * changing a label changes what cells show without touching stored readings. Successful changes
 * end with markModified_; refusals go through ui_.Message and leave the data as it was.
 */
#include "core/data_form.h"

#include "core/data.h"
#include "core/data_edits.h"
#include "base/number_text.h"
#include "base/typed_number.h"
#include "core/scales.h"
#include "core/unit_system.h"
#include "core/units.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace sondrix {

namespace {

// UnitList gives grid column 1, always depth, the length names and every other value column the
// pressure names.
const std::vector<std::string> kDepthUnits = {"m", "ft"};
const std::vector<std::string> kPressureUnits = {"MPa", "KPa", "mwc", "at",  "bar", "ksf",
                                                 "ksi", "psf", "psi", "tsf", "fwc"};

// Only '.' is replaced, e.g. "1.5" with ',' gives "1,5"; with '.' the text comes back unchanged.
std::string WithSeparator(std::string text, char decimalSeparator)
{
    if (decimalSeparator != '.')
        std::replace(text.begin(), text.end(), '.', decimalSeparator);
    return text;
}

std::string DisplayValue(float value, std::string_view unit, char decimalSeparator)
{
    return Format(value, FormatPatternForUnit(value, unit), decimalSeparator);
}

// U2 and any value outside the four named ones fall through the switch to the u axis; AxisUnit and
// TitleOf map the same way.
Scales::Axis AxisOf(DataForm::Quantity quantity)
{
    switch (quantity) {
    case DataForm::Quantity::Depth: return Scales::DepthAxis;
    case DataForm::Quantity::Qt: return Scales::QtAxis;
    case DataForm::Quantity::Fs: return Scales::FsAxis;
    case DataForm::Quantity::U2: break;
    }
    return Scales::UAxis;
}

std::string& AxisUnit(Scales& scales, DataForm::Quantity quantity)
{
    switch (quantity) {
    case DataForm::Quantity::Depth: return scales.DepthUnit;
    case DataForm::Quantity::Qt: return scales.qtUnit;
    case DataForm::Quantity::Fs: return scales.fsUnit;
    case DataForm::Quantity::U2: break;
    }
    return scales.uUnit;
}

const char* TitleOf(DataForm::Quantity quantity)
{
    switch (quantity) {
    case DataForm::Quantity::Depth: return "depth";
    case DataForm::Quantity::Qt: return "qt";
    case DataForm::Quantity::Fs: return "fs";
    case DataForm::Quantity::U2: break;
    }
    return "u2";
}

} // namespace

bool IsNumberText(std::string_view text, char decimalSeparator)
{
    return TypedNumber(text, decimalSeparator).has_value();
}

DataForm::DataForm(Data& sounding, Scales& scales, const Units& units, std::function<void()> markModified,
                   UiServices& ui)
    : sounding_(sounding), scales_(scales), units_(units), markModified_(std::move(markModified)), ui_(ui)
{
    Load();
}

void DataForm::Load()
{
    // Depth and qt are always columns 1 and 2; fs and u2 follow only when present, so u2 takes
    // column 3 when fs is missing.
    columns_ = {Quantity::Depth, Quantity::Qt};
    if (sounding_.fsPresent())
        columns_.push_back(Quantity::Fs);
    if (sounding_.u2Present())
        columns_.push_back(Quantity::U2);
}

// An empty sounding still gets one blank reading row: 0 readings give 3 rows, 10 readings give 12.
int DataForm::Rows() const { return kFirstReadingRow + std::max<int32_t>(sounding_.Count(), 1); }

int DataForm::ColumnOf(Quantity quantity) const
{
    const auto it = std::find(columns_.begin(), columns_.end(), quantity);
    // The +1 skips the number column at grid column 0; an absent quantity yields -1.
    return it == columns_.end() ? -1 : static_cast<int>(it - columns_.begin()) + 1;
}

// Column 0 and columns past the last quantity throw rather than index columns_ out of range.
DataForm::Quantity DataForm::ColumnQuantity(int col) const
{
    if (!IsValueCol(col))
        throw std::out_of_range("The data grid has no value column " + std::to_string(col));
    return columns_[static_cast<std::size_t>(col - 1)];
}

// A column's unit is the sounding's own label for that quantity; the qt column uses the qc label.
std::string& DataForm::UnitLabel(Quantity quantity)
{
    switch (quantity) {
    case Quantity::Depth: return sounding_.DepthUnit;
    case Quantity::Qt: return sounding_.qcUnit;
    case Quantity::Fs: return sounding_.fsUnit;
    case Quantity::U2: break;
    }
    return sounding_.uUnit;
}

const std::string& DataForm::UnitLabel(Quantity quantity) const
{
    return const_cast<DataForm*>(this)->UnitLabel(quantity);
}

const std::string& DataForm::ColumnUnit(int col) const { return UnitLabel(ColumnQuantity(col)); }

bool DataForm::ReadingOfRow(int row, int& index) const
{
    if (row < kFirstReadingRow || sounding_.Uninitialized())
        return false;
    // Grid row 2 is index LBnd, row 3 is LBnd + 1; rows past UBnd, the title and unit rows, and
    // every row of an uninitialized sounding show no reading.
    const int32_t i = sounding_.LBnd() + (row - kFirstReadingRow);
    if (i > sounding_.UBnd())
        return false;
    index = i;
    return true;
}

// Each getter receives the column's label, so the value comes back in the unit the column shows.
float DataForm::Value(Quantity quantity, int index) const
{
    const std::string& unit = UnitLabel(quantity);
    switch (quantity) {
    case Quantity::Depth: return sounding_.depth(index, unit);
    case Quantity::Qt: return sounding_.qt(index, unit);
    case Quantity::Fs: return sounding_.fs(index, unit);
    case Quantity::U2: break;
    }
    return sounding_.u2(index, unit);
}

std::string DataForm::CellText(int row, int col, char decimalSeparator) const
{
    // Bad coordinates give an empty text here because ColumnQuantity below would throw for them.
    if (row < 0 || col < 0 || col >= Cols())
        return std::string();
    if (row == kTitleRow)
        return col == kNumberCol ? std::string() : TitleOf(ColumnQuantity(col));
    if (row == kUnitRow)
        return col == kNumberCol ? std::string() : ColumnUnit(col);
    int index = 0;
    if (!ReadingOfRow(row, index))
        return std::string();
    if (col == kNumberCol)
        return std::to_string(static_cast<long long>(index) + 1);
    const Quantity quantity = ColumnQuantity(col);
    return DisplayValue(Value(quantity, index), UnitLabel(quantity), decimalSeparator);
}

// ---------------------------------------------------------------- editing

std::string DataForm::EditText(int row, int col, char decimalSeparator) const
{
    // Starts from NumTextLeadingZero rather than the display pattern CellText applies; column 0
    // and rows without a reading start empty.
    int index = 0;
    if (!IsValueCol(col) || !ReadingOfRow(row, index))
        return std::string();
    return WithSeparator(NumTextLeadingZero(Value(ColumnQuantity(col), index)), decimalSeparator);
}

bool DataForm::ReadNumber(std::string_view typed, char decimalSeparator, double& value)
{
    const std::optional<double> number = TypedNumber(typed, decimalSeparator);
    if (!number) {
        ui_.Message("\"" + std::string(WithoutBlanks(typed)) + "\" " + kNotANumber, MsgButtons::Ok, MsgIcon::Exclamation);
        return false;
    }
    value = *number;
    return true;
}

std::string DataForm::NotACellNumberMessage(int row, int col, std::string_view typed) const
{
    // The box as the grid shows it: the column's title over its unit, and the
    // reading's number (the blank row of an empty sounding is the first).
    const std::string& unit = ColumnUnit(col);
    const std::string box = std::string(TitleOf(ColumnQuantity(col))) + (unit.empty() ? "" : " (" + unit + ")");
    int index = 0;
    // The blank row of an empty sounding has no index, so its number comes from the grid row: row
    // 2 shows as 1.
    const long long shownRow = ReadingOfRow(row, index) ? static_cast<long long>(index) + 1 : row - kFirstReadingRow + 1;
    return NotATypedNumberMessage(box, shownRow, typed) + " " + kValueNotChanged;
}

bool DataForm::StoreCell(int row, int col, std::string_view typed, char decimalSeparator)
{
    // Title and unit rows and column 0 are refused without a message.
    if (!IsValueCol(col) || row < kFirstReadingRow)
        return false;
    const std::optional<double> number = TypedNumber(typed, decimalSeparator);
    if (!number) {
        ui_.Message(NotACellNumberMessage(row, col, typed), MsgButtons::Ok, MsgIcon::Exclamation);
        return false;
    }
    const double value = *number;
    ReadingsEdit edit(sounding_, scales_);
    int index = 0;
    if (!ReadingOfRow(row, index)) {
        // The one blank row of an empty sounding: the value starts a reading.
        if (!sounding_.Uninitialized() || row != kFirstReadingRow)
            return false;
        // Only grid row 2 of an uninitialized sounding starts a reading; other rows without one
        // were refused just above.
        sounding_.AddItem();
        index = sounding_.LBnd();
        // The columns are laid out again for the sounding's new shape before ColumnQuantity reads
        // columns_ below.
        Load();
    }
    const Quantity quantity = ColumnQuantity(col);
    const std::string& unit = UnitLabel(quantity);
    switch (quantity) {
    case Quantity::Depth:
        sounding_.SetDepth(index, unit, value);
        break;
    case Quantity::Qt: {
        const double a = sounding_.a.value_or(0.0f);
        // A missing area ratio counts as 0, so all of u2 is taken off. Example: qt 5, u2 0.2, a
        // 0.8 gives qc = 5 − 0.2 × 0.2 = 4.96.
        sounding_.SetQc(index, unit, value - sounding_.u2(index, unit) * (1 - a));
        break;
    }
    case Quantity::Fs:
        sounding_.SetFs(index, unit, value);
        break;
    case Quantity::U2:
        sounding_.SetU2(index, unit, value);
        break;
    }
    edit.Finish();
    markModified_();
    return true;
}

// ---------------------------------------------------------------- units

const std::vector<std::string>& DataForm::UnitList(int col) { return col == 1 ? kDepthUnits : kPressureUnits; }

bool DataForm::ChangeUnit(int col, const std::string& unit)
{
    const Quantity quantity = ColumnQuantity(col);
    const UnitKind kind = quantity == Quantity::Depth ? UnitKind::Length : UnitKind::Pressure;
    const std::optional<Unit> chosen = Unit::Parse(unit, kind);
    if (!chosen) {
        const std::string list = std::string("The unit list of the ") + TitleOf(quantity) + " column";
        ui_.Message(UnknownUnitMessage(list, unit, kind), MsgButtons::Ok, MsgIcon::Exclamation);
        return false;
    }
    std::string& label = UnitLabel(quantity);
    const std::optional<Unit> old = Unit::Parse(label, kind);
    // A factor exists only when both names parse; m to ft gives about 3.28, turning an axis range
    // 0..20 into about 0..65.6.
    const std::optional<double> factor = old ? std::optional<double>(old->FactorTo(*chosen)) : std::nullopt;
    // Choosing the unit already shown changes neither axis nor label, yet still marks the project
    // modified below.
    if (!factor || *factor != 1) {
        // An old unit that does not convert leaves the axis range as it was:
        // multiplying it by nothing would wipe it out.
        if (factor) {
            const Scales::Axis axis = AxisOf(quantity);
            scales_.SetMin(axis, static_cast<float>(scales_.Min(axis) * *factor));
            scales_.SetMax(axis, static_cast<float>(scales_.Max(axis) * *factor));
        }
        // label is the sounding's own string, so every later cell read uses the new unit at once.
        AxisUnit(scales_, quantity) = unit;
        label = unit;
    }
    markModified_();
    return true;
}

// ---------------------------------------------------------------- boxes

const char* DataForm::LengthUnit() const { return units_.Metric() ? "m" : "ft"; }

std::string DataForm::GWTLabel() const
{
    return std::string("Depth to Ground Water Table (") + LengthUnit() + "):";
}

// Read in the unit system's length, whatever unit the depth column shows.
std::string DataForm::GWTText(std::string_view pattern, char decimalSeparator) const
{
    if (!sounding_.Use_GWT)
        return "none";
    return Format(sounding_.GWT(LengthUnit()), pattern, decimalSeparator);
}

std::optional<std::string> DataForm::EnterGWT(std::string_view typed, char decimalSeparator)
{
    // The lowercase, blank-free copy makes "None", " NONE " and an empty box all switch the table
    // off.
    std::string lower(WithoutBlanks(typed));
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (lower.empty() || lower.find("none") != std::string::npos) {
        sounding_.Use_GWT = false;
        markModified_();
        return std::string(WithoutBlanks(typed));
    }
    double depth = 0;
    if (!ReadNumber(typed, decimalSeparator, depth))
        return std::nullopt;
    sounding_.Use_GWT = true;
    sounding_.SetGWT(LengthUnit(), depth);
    markModified_();
    // The box then shows two decimals, e.g. 3.5 typed becomes "3.50".
    return Format(depth, "#.00", decimalSeparator);
}

std::string DataForm::UnitWeightText(char decimalSeparator) const
{
    return WithSeparator(NumTextLeadingZero(sounding_.UnitWeight), decimalSeparator);
}

bool DataForm::EnterUnitWeight(std::string_view typed, char decimalSeparator)
{
    double weight = 0;
    if (!ReadNumber(typed, decimalSeparator, weight))
        return false;
    sounding_.UnitWeight = static_cast<float>(weight);
    markModified_();
    return true;
}

// ---------------------------------------------------------------- filter

bool DataForm::IsFaultyRow(int row) const
{
    int index = 0;
    if (!ReadingOfRow(row, index))
        return false;
    // Read in the column units; faulty when either is zero or negative, e.g. qt 4 with fs 0.
    return sounding_.qt(index, sounding_.qcUnit) <= 0 || sounding_.fs(index, sounding_.fsUnit) <= 0;
}

// ---------------------------------------------------------------- recalibration

std::string DataForm::RecalCaption(int col) const
{
    if (!IsValueCol(col))
        return std::string();
    const Quantity quantity = ColumnQuantity(col);
    // Named qc because Recalibrate changes the stored qc of that column, not qt.
    return quantity == Quantity::Qt ? "qc" : TitleOf(quantity);
}

bool DataForm::Recalibrate(int col, bool multiply, std::string_view value, char decimalSeparator)
{
    if (!IsValueCol(col)) {
        ui_.Message("Select a cell of the depth, qt, fs or u2 column to recalibrate.", MsgButtons::Ok,
                    MsgIcon::Exclamation);
        return false;
    }
    const Quantity quantity = ColumnQuantity(col);
    const std::string& unit = UnitLabel(quantity);
    // The factor to a base unit (m for depth, Pa otherwise) is used only to learn whether the unit
    // is known.
    const char* base = quantity == Quantity::Depth ? "m" : "Pa";
    if (!UnitFactor(unit, base)) {
        // Reading and storing through a unit that does not convert would
        // turn every value of the column into 0.
        ui_.Message("The unit \"" + unit + "\" of the " + RecalCaption(col) +
                        " column is not known, so the column cannot be recalibrated.",
                    MsgButtons::Ok, MsgIcon::Exclamation);
        return false;
    }
    double operand = 0;
    if (!ReadNumber(value, decimalSeparator, operand))
        return false;
    // The operand is checked first, so an empty sounding still refuses a bad number but otherwise
    // succeeds without marking anything modified.
    if (sounding_.Uninitialized())
        return true;
    ReadingsEdit edit(sounding_, scales_);
    // Multiplying by 2 turns qc 3 into 6; adding -0.1 turns depth 5 into 4.9, each in the column's
    // unit.
    const auto apply = [&](double v) { return multiply ? v * operand : v + operand; };
    for (int32_t i = sounding_.LBnd(); i <= sounding_.UBnd(); ++i) {
        switch (quantity) {
        case Quantity::Depth: sounding_.SetDepth(i, unit, apply(sounding_.depth(i, unit))); break;
        case Quantity::Qt: sounding_.SetQc(i, unit, apply(sounding_.qc(i, unit))); break;
        case Quantity::Fs: sounding_.SetFs(i, unit, apply(sounding_.fs(i, unit))); break;
        case Quantity::U2: sounding_.SetU2(i, unit, apply(sounding_.u2(i, unit))); break;
        }
    }
    edit.Finish();
    markModified_();
    return true;
}

} // namespace sondrix
