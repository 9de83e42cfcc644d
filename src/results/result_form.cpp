/*
 * Holds an analysis run's results in two tables, toe and shaft, which a run fills row by row, and
 * answers readers from them. Each table is set up in order: titles first, then units, then lines,
 * because SetUnitList reads the column count that SetTitleList set. Toe extremes are updated as
 * each toe row arrives, while shaft extremes lag behind and catch up on demand from
 * shaftExtremeRows_, the count of shaft rows already taken in. Readers such as DataCount, Maxd and
 * ColCat call Recompute while Computed is false, and Recompute asks the host to run the analysis
 * into this form. Load_from and Save_to keep totals, layout margins, table sizes and shaft
 * extremes in one INI section.
 */
#include "results/result_form.h"

#include "core/ini_file.h"
#include "base/number_text.h"
#include "base/work_on_threads.h"
#include "core/shared_routines.h"
#include "base/ui_services.h"
#include "core/units.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <stdexcept>
#include <utility>

namespace sondrix {

namespace {

// The grid's invalid-column error, shown when a title search runs past the
// last column.
constexpr int kInvalidColumnError = 30010;
constexpr const char* kInvalidColumnText = "Invalid Column value";
// Shown by Maxrs and by Mobilized when an index falls outside what is held.
constexpr int kSubscriptError = 9;
constexpr const char* kSubscriptText = "Subscript out of range";

// Density cubes this to turn a per-cubic-metre value into a per-cubic-foot one.
constexpr double kFeetPerMetre = 3.280839895013124;

// Upper limits for sizes read from a project file: anything beyond is not a
// table this program could have written.
constexpr int kMaxLoadedRows = 1000000;
// Caps loaded column counts and the span of loaded extremes.
constexpr int kMaxLoadedCols = 1000;
// Caps loaded extreme bounds; ten times it caps loaded margins and window sizes.
constexpr int kMaxLoadedBound = 100000;

// Empty strings count as blank too, so both an empty unit and an all-space unit become no unit.
bool IsBlank(std::string_view s)
{
    return std::all_of(s.begin(), s.end(), [](char c) { return c == ' '; });
}

// Changes only ASCII capitals; colour keys compare through it, so "Sand" and "SAND" are one key.
std::string Lower(std::string_view s)
{
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// Exact, case-sensitive match: "kPa" is not a pressure here and keeps factor 1.
bool IsPressureForFactor(std::string_view u)
{
    return u == "KPa" || u == "MPa" || u == "psi" || u == "tsi" || u == "ksi";
}

bool IsLengthForFactor(std::string_view u)
{
    return u == "m" || u == "ft";
}

// Display pattern for a toe column by its unit; an unknown unit gets an empty pattern.
std::string ToePattern(std::string_view unit)
{
    if (unit == "MPa")
        return "0.##0";
    if (unit == "KPa")
        return "0.#";
    if (unit == "psi")
        return "0.###";
    if (unit == "ksi" || unit == "tsi")
        return "0.00#";
    if (unit == "m")
        return "0.0#";
    if (unit == "ft")
        return "0.#";
    return {};
}

int RoundTwips(double v)
{
    return CLng(v);
}

// The value cut to one decimal downwards, in single precision.
float CutToTenth(double v)
{
    // Example: 12.37 becomes 123.7f, which Int cuts to 123, giving 12.3f.
    const float ten = 10.0f * static_cast<float>(v);
    return static_cast<float>(Int(ten)) / 10.0f;
}

} // namespace

// host may be null: Metric then reports true, Ui is null and Recompute does nothing.
ResultForm::ResultForm(ResultFormHost* host) : host_(host) {}

bool ResultForm::Metric() const
{
    return host_ == nullptr || host_->MetricUnits();
}

UiServices* ResultForm::Ui() const
{
    return host_ != nullptr ? host_->Ui() : nullptr;
}

// With no UI the error is dropped and the caller carries on.
void ResultForm::ShowGridError(int number, const std::string& text) const
{
    if (UiServices* ui = Ui())
        ShowError(*ui, number, text, kModuleName);
}

// --- Writing ---------------------------------------------------------------

void ResultForm::Reset()
{
    // Clearing the flags makes the next run's first lines fix shaft units and toe patterns again,
    // and makes readers recompute.
    toeGrid_.Reset();
    // Runs a shaft catch-up before dropping the rows, so the extremes keep what the old rows held.
    ResetShaftGrid();
    HaveFirstLine = false;
    ConversionsSet = false;
    Computed = false;
    toePatternsSet_ = false;
    Notify(ResultChange::Tables);
}

void ResultForm::TakeRunFrom(ResultForm& run)
{
    // Swapped, not moved: the run's form is left holding this window's
    // earlier result, a whole table that its destructor frees.
    using std::swap;
    swap(Method, run.Method);
    HaveFirstLine = run.HaveFirstLine;
    ConversionsSet = run.ConversionsSet;
    Computed = run.Computed;
    swap(toeGrid_, run.toeGrid_);
    swap(shaftGrid_, run.shaftGrid_);
    swap(shaftRowsSetUpFor_, run.shaftRowsSetUpFor_);
    swap(shaftUnits_, run.shaftUnits_);
    swap(shaftFactors_, run.shaftFactors_);
    toePatternsSet_ = run.toePatternsSet_;
    swap(maxShaft_, run.maxShaft_);
    swap(minShaft_, run.minShaft_);
    swap(shaftExtremeRows_, run.shaftExtremeRows_);
    swap(maxToe_, run.maxToe_);
    swap(minToe_, run.minToe_);
    swap(unitShaft_, run.unitShaft_);
    ru_ = run.ru_;
    swap(rttCaption_, run.rttCaption_);
    swap(rtCaption_, run.rtCaption_);
    swap(rsCaption_, run.rsCaption_);
    swap(ruCaption_, run.ruCaption_);
    Notify(ResultChange::Tables);
    Notify(ResultChange::Totals);
}

// A title list of n names makes n + 1 columns, with column 0 titled "#"; "depth,qt,fs" gives four
// columns and extremes over 1..3.
void ResultForm::SetTitleList(ResultTable& grid, std::string_view titles, Extremes& maxes, Extremes& mins,
                              bool widen)
{
    const std::vector<std::string> fields = SplitLine(titles, ',');
    const int cols = static_cast<int>(fields.size()) + 1;
    grid.SetCols(cols);
    grid.SetTitle(0, "#");
    for (int c = 1; c < cols; ++c) {
        grid.SetTitle(c, fields[static_cast<std::size_t>(c - 1)]);
        // Only the shaft table widens for its titles; toe columns keep their widths.
        if (widen)
            WidenForTitle(grid, c, fields[static_cast<std::size_t>(c - 1)]);
    }
    maxes.Redim(1, cols - 1);
    mins.Redim(1, cols - 1);
    Notify(ResultChange::Tables);
}

// Must follow SetTitleList, because it walks the columns that call made; extra unit names are
// ignored.
void ResultForm::SetUnitList(ResultTable& grid, std::string_view units, bool widen)
{
    const std::vector<std::string> fields = SplitLine(units, ',');
    grid.SetUnit(0, "--");
    const int cols = grid.Cols();
    for (int c = 1; c < cols; ++c) {
        // Units already set before the throw stay in the table.
        if (static_cast<std::size_t>(c - 1) >= fields.size()) {
            Notify(ResultChange::Tables);
            throw std::out_of_range("The unit list has fewer names than the table has columns");
        }
        const std::string& unit = fields[static_cast<std::size_t>(c - 1)];
        grid.SetUnit(c, unit);
        if (widen)
            WidenForTitle(grid, c, unit);
    }
    Notify(ResultChange::Tables);
}

void ResultForm::WidenForTitle(ResultTable& grid, int col, const std::string& text)
{
    // A column only grows: the text width plus ten percent replaces a narrower width and never a
    // wider one.
    const double w = 1.1 * ResultFontTextWidth(text);
    if (w > grid.ColWidth(col))
        grid.SetColWidth(col, RoundTwips(w));
}

void ResultForm::Toe_TitleList(std::string_view titles)
{
    SetTitleList(toeGrid_, titles, maxToe_, minToe_, false);
}

void ResultForm::Toe_UnitList(std::string_view units)
{
    SetUnitList(toeGrid_, units, false);
}

void ResultForm::Shaft_TitleList(std::string_view titles)
{
    // Pending rows are taken into the old extremes before SetTitleList redimensions them; the rows
    // already present then count as taken, so the new columns are not fed from them.
    CatchUpShaftExtremes();
    SetTitleList(shaftGrid_, titles, maxShaft_, minShaft_, true);
    shaftExtremeRows_ = shaftGrid_.DataRows();
}

void ResultForm::ResetWithShaftTitles(std::string_view titles)
{
    // Marking every row taken first makes the catch-up inside Reset do nothing, so rows since the
    // last catch-up never reach the extremes.
    shaftExtremeRows_ = shaftGrid_.DataRows();
    Reset();
    Shaft_TitleList(titles);
}

void ResultForm::Shaft_UnitList(std::string_view units)
{
    SetUnitList(shaftGrid_, units, true);
}

// Feeds one row into the extremes: the first row sets both bounds, and later rows widen them
// through Extremes::Take.
template <class ValueAt>
void ResultForm::UpdateExtremes(Extremes& maxes, Extremes& mins, ValueAt valueAt, std::size_t count, int cols,
                                bool firstRow)
{
    // The columns that both extremes hold, taken once for the row.
    const auto [first, last] = HeldColumns(maxes, mins, std::min(cols - 1, static_cast<int>(count)));
    // Nothing is held in common, for instance before any titles dimensioned the extremes.
    if (first > last)
        return;
    // The pointers walk both arrays side by side from first, which relies on the values being
    // stored contiguously.
    float* lowest = &mins.At(first);
    float* highest = &maxes.At(first);
    if (firstRow) {
        for (int col = first; col <= last; ++col, ++lowest, ++highest)
            *lowest = *highest = static_cast<float>(valueAt(col));
        return;
    }
    for (int col = first; col <= last; ++col, ++lowest, ++highest)
        Extremes::Take(*lowest, *highest, static_cast<float>(valueAt(col)));
}

// The columns from 1 to lastCol that both arrays hold: with maxes over 1..5, mins over 0..3 and
// lastCol 4, this gives {1, 3}.
std::pair<int, int> ResultForm::HeldColumns(const Extremes& maxes, const Extremes& mins, int lastCol)
{
    return {std::max({1, maxes.lowerBound, mins.lowerBound}),
            std::min({lastCol, maxes.lowerBound + static_cast<int>(maxes.values.size()) - 1,
                      mins.lowerBound + static_cast<int>(mins.values.size()) - 1})};
}

// Column 0 gets only its fixed cell centred; the data columns get both the data and the fixed
// alignment.
void ResultForm::CentreColumns(ResultTable& grid, bool firstRow)
{
    // Every row of a run centres its columns; the first does it for the
    // rest, unless columns came after it.
    if (!firstRow && grid.ColAlignment(grid.Cols() - 1) == CellAlignment::Centre &&
        grid.FixedAlignment(grid.Cols() - 1) == CellAlignment::Centre)
        return;
    grid.SetFixedAlignment(0, CellAlignment::Centre);
    for (int c = 1; c < grid.Cols(); ++c) {
        grid.SetColAlignment(c, CellAlignment::Centre);
        grid.SetFixedAlignment(c, CellAlignment::Centre);
    }
}

// Throws if the row is short; extra values past the columns are allowed.
void ResultForm::SetUpShaftLine(std::size_t valueCount)
{
    const int cols = shaftGrid_.Cols();
    if (static_cast<int>(valueCount) < cols - 1)
        throw std::out_of_range("A shaft row has fewer values than the table has columns");

    // Factors convert pressure columns to MPa and length columns to m through UnitFactorOr0; every
    // other column keeps factor 1.
    if (!ConversionsSet) {
        // A run fixes its shaft units with its first line.
        shaftUnits_.assign(static_cast<std::size_t>(cols), std::string());
        shaftFactors_.assign(static_cast<std::size_t>(cols), 1.0);
        for (int c = 1; c < cols; ++c) {
            std::string unit = shaftGrid_.Unit(c);
            if (IsBlank(unit))
                unit.clear();
            if (IsPressureForFactor(unit))
                shaftFactors_[static_cast<std::size_t>(c)] = UnitFactorOr0(unit, "MPa");
            else if (IsLengthForFactor(unit))
                shaftFactors_[static_cast<std::size_t>(c)] = UnitFactorOr0(unit, "m");
            // The last column (the soil type) shows its value unchanged.
            shaftGrid_.SetFormat(c, c < cols - 1 ? CellFormat{CellFormat::Kind::ByUnit, unit} : CellFormat{});
            shaftUnits_[static_cast<std::size_t>(c)] = std::move(unit);
        }
        ConversionsSet = true;
    }
    // Columns added after the units were taken stay unconverted.
    if (static_cast<int>(shaftUnits_.size()) < cols) {
        shaftUnits_.resize(static_cast<std::size_t>(cols));
        shaftFactors_.resize(static_cast<std::size_t>(cols), 1.0);
    }

    // Centring runs fully only for the first row or when the last column is not yet centred.
    CentreColumns(shaftGrid_, shaftGrid_.DataRows() == 0);
    // Records how many columns the set-up covered.
    shaftRowsSetUpFor_ = cols;
}

// Shaft extremes are not cleared here.
void ResultForm::ResetShaftGrid()
{
    // The extremes outlive the rows, as they always have: the next run's
    // first row replaces them.
    CatchUpShaftExtremes();
    shaftGrid_.Reset();
    shaftExtremeRows_ = 0;
    shaftRowsSetUpFor_ = 0;
}

namespace {

// Takes the singles of value(0) .. value(n - 1) into the extremes as Take
// would one after the other, in four runs side by side (a long table's
// columns are taken in here): each run keeps extremes of its own, and the
// runs meet in their order, so of equal extremes (0 and -0) the earlier
// value's stays, as it would.
template <class ValueAt>
void TakeInOrder(float& lowest, float& highest, std::size_t n, ValueAt valueAt)
{
    // Example n = 10: length is 2, the runs cover values 0-1, 2-3, 4-5 and 6-7, and 8-9 finish run
    // 3.
    constexpr std::size_t kRuns = 4;
    const std::size_t length = n / kRuns;
    std::array<float, kRuns> low, high;
    // Every run starts from the current extremes, so merging can only widen them.
    low.fill(lowest);
    high.fill(highest);
    for (std::size_t j = 0; j < length; ++j)
        for (std::size_t r = 0; r < kRuns; ++r) {
            const float v = static_cast<float>(valueAt(r * length + j));
            // The strict comparisons keep the held value on a tie, which is how the earlier of
            // equal values wins.
            low[r] = v < low[r] ? v : low[r];
            high[r] = high[r] < v ? v : high[r];
        }
    // The values past the four runs end the last one.
    for (std::size_t k = kRuns * length; k < n; ++k) {
        const float v = static_cast<float>(valueAt(k));
        low[kRuns - 1] = v < low[kRuns - 1] ? v : low[kRuns - 1];
        high[kRuns - 1] = high[kRuns - 1] < v ? v : high[kRuns - 1];
    }
    for (std::size_t r = 0; r < kRuns; ++r) {
        lowest = low[r] < lowest ? low[r] : lowest;
        highest = highest < high[r] ? high[r] : highest;
    }
}

} // namespace

// Though const, this writes the shaft extremes and shaftExtremeRows_, which therefore must be
// mutable members.
void ResultForm::CatchUpShaftExtremes() const
{
    const int rows = shaftGrid_.DataRows();
    // Nothing new since the last catch-up.
    if (shaftExtremeRows_ >= rows)
        return;
    // The table's first row sets the extremes of the columns both hold.
    const auto [first, last] = HeldColumns(maxShaft_, minShaft_, shaftGrid_.Cols() - 1);
    for (int col = first; col <= last; ++col) {
        const ResultTable::NumberColumn numbers = shaftGrid_.Numbers(col);
        // Rows are counted from 1; row 1 seeds both bounds when nothing has been taken yet.
        int row = shaftExtremeRows_ + 1;
        float lowest = minShaft_.At(col), highest = maxShaft_.At(col);
        if (row == 1)
            lowest = highest = static_cast<float>(numbers.At(row++));
        // Rows no longer kept (none, as the extremes take in each block
        // before the table lets it go), then the rows kept.
        for (; row <= rows && row <= numbers.KeptAfter(); ++row)
            Extremes::Take(lowest, highest, static_cast<float>(numbers.At(row)));
        // Kept rows start at KeptAfter + 1: with KeptAfter 100, 120 rows taken and 150 in the
        // table, reading starts at offset 20 and takes 30 values.
        if (row <= rows) {
            const std::size_t from = static_cast<std::size_t>(row - 1 - numbers.KeptAfter());
            const std::size_t count = static_cast<std::size_t>(rows - row + 1);
            const double* values = numbers.KeptNumbers();
            const uint32_t* texts = numbers.KeptTexts();
            // With no number array every kept value is text, and a single 0 stands for them all.
            if (values == nullptr)
                Extremes::Take(lowest, highest, 0.0f); // texts alone, each counting as 0
            else if (texts == nullptr)
                TakeInOrder(lowest, highest, count, [values, from](std::size_t k) { return values[from + k]; });
            else
                TakeInOrder(lowest, highest, count, [values, texts, from](std::size_t k) {
                    return texts[from + k] != 0 ? 0.0 : values[from + k];
                });
        }
        minShaft_.At(col) = lowest;
        maxShaft_.At(col) = highest;
    }
    // Every row is now taken, so the next call returns at once until rows are added.
    shaftExtremeRows_ = rows;
}

// Catching up first means the block's rows are already in the extremes when the table drops them.
void ResultForm::LetShaftBlockGo()
{
    CatchUpShaftExtremes();
    shaftGrid_.DropFullBlock();
}

void ResultForm::Add_ShaftLine(const std::vector<CellValue>& values)
{
    BeginShaftLine(values.size());
    shaftGrid_.AppendRow(values, 1.25);
    ShaftRowAdded();
}

// Toe extremes are updated per row here, not caught up later like the shaft ones.
void ResultForm::Add_ToeLine(const std::vector<CellValue>& values)
{
    const int cols = toeGrid_.Cols();
    if (static_cast<int>(values.size()) < cols - 1)
        throw std::out_of_range("A toe row has fewer values than the table has columns");

    // Patterns come from the units present at the first toe line and are set once per run.
    if (!toePatternsSet_) {
        for (int c = 1; c < cols; ++c)
            toeGrid_.SetFormat(c, CellFormat{CellFormat::Kind::Pattern, ToePattern(toeGrid_.Unit(c))});
        toePatternsSet_ = true;
    }

    // Taken before the append, while the table is still empty for a first row.
    const bool firstRow = toeGrid_.DataRows() == 0;
    CentreColumns(toeGrid_, firstRow);
    toeGrid_.AppendRow(values, 1.1);
    UpdateExtremes(
        maxToe_, minToe_, [&values](int col) { return ExtremeOf(values[static_cast<std::size_t>(col - 1)]); },
        values.size(), cols, firstRow);
    RowAdded();
}

// The row index is not used; each value is simply added as a mobilized point.
void ResultForm::Mobilized(int /*rssIndex*/, double kN)
{
    MobilizedPoints(*this).Add(kN);
}

// Both systems show the value cut to a tenth; metric uses the given pattern and unit, English uses
// an empty pattern and the English unit.
std::string ResultForm::TotalCaption(double value, std::string_view metricPattern, std::string_view metricUnit,
                                     std::string_view englishUnit) const
{
    const float t = CutToTenth(value);
    if (Metric())
        return Format(t, metricPattern) + std::string(metricUnit);
    return Format(t, "") + std::string(englishUnit);
}

void ResultForm::rtt(double value)
{
    rttCaption_ = TotalCaption(value, "#.#0# ", "MPa", "ksi");
    Notify(ResultChange::Totals);
}

void ResultForm::Rt(double value)
{
    rtCaption_ = TotalCaption(value, "#. ", "KN", "kip");
    Notify(ResultChange::Totals);
}

void ResultForm::Rs(double value)
{
    rsCaption_ = TotalCaption(value, "#.", "KN", "kip");
    Notify(ResultChange::Totals);
}

void ResultForm::Ru(double value)
{
    // ru_ keeps the full value; only the caption is cut, so 12.37 shows as 12.3 with a leading
    // blank.
    ru_ = static_cast<float>(value);
    const float t = CutToTenth(value);
    // Str: a blank stands where a minus sign would.
    const std::string str = (t >= 0 ? " " : "") + NumText(t);
    ruCaption_ = str + (Metric() ? "KN" : "kip");
    Notify(ResultChange::Totals);
}

void ResultForm::Density(double value)
{
    // For English units a per-cubic-metre value in kN becomes kip per cubic foot, through
    // kKipPerKN and the cube of feet per metre.
    density_ = Metric() ? value : value * kKipPerKN / (kFeetPerMetre * kFeetPerMetre * kFeetPerMetre);
}

void ResultForm::SetColorMap(const std::vector<std::string>& names, const std::vector<int32_t>& colours)
{
    // The map is cleared first, so a throw leaves it empty or holding only the entries before the
    // fault.
    colorMap_.clear();
    if (names.size() < colours.size())
        throw std::invalid_argument("The colour map has more colours than names");
    // Names beyond the colours are ignored; entries keep their order because ColourAtPosition
    // reads them by position.
    for (std::size_t i = 0; i < colours.size(); ++i) {
        std::string key = Lower(names[i]);
        const bool repeated = std::any_of(colorMap_.begin(), colorMap_.end(),
                                          [&](const ColourEntry& e) { return e.key == key; });
        if (repeated)
            throw std::invalid_argument("This key is already associated with an element of this collection");
        colorMap_.push_back(ColourEntry{std::move(key), colours[i]});
    }
}

void ResultForm::ProfileForm(const std::optional<std::string>& profileMethodUsed)
{
    layout_.ProfileForm(profileMethodUsed);
    Notify(ResultChange::Layout);
}

// --- Reading ---------------------------------------------------------------

int ResultForm::DataCount()
{
    // Ensures a run filled the table before its rows are counted.
    if (!Computed)
        Recompute();
    return shaftGrid_.DataRows();
}

void ResultForm::CheckShaftRow(int index) const
{
    // Shaft rows count from 1 up to the data row count.
    if (index < 1 || index > shaftGrid_.DataRows())
        throw std::out_of_range("Subscript out of range: shaft row " + std::to_string(index));
}

void ResultForm::CheckShaftColumn(int column) const
{
    // Column 0 (the "#" column) and columns past the last are rejected.
    if (column < 1 || column >= shaftGrid_.Cols())
        throw std::out_of_range("Subscript out of range: shaft column " + std::to_string(column));
}

double ResultForm::ShaftFactor(int column) const
{
    // Columns beyond the ones set up read with factor 1.
    return column < static_cast<int>(shaftFactors_.size()) ? shaftFactors_[static_cast<std::size_t>(column)] : 1.0;
}

double ResultForm::ShaftValue(int index, int column) const
{
    // The row is checked here and the column in the ShaftColumnValues constructor, so both throw
    // std::out_of_range.
    CheckShaftRow(index);
    return ShaftColumnValues(*this, column).At(index);
}

ResultForm::ShaftColumnValues::ShaftColumnValues(const ResultForm& form, int column)
{
    // The view keeps the column's numbers and its conversion factor for every later read.
    form.CheckShaftColumn(column);
    numbers_ = form.shaftGrid_.Numbers(column);
    factor_ = form.ShaftFactor(column);
}

const std::string& ResultForm::ShaftUnit(int column) const
{
    // Unknown columns get this shared empty string, so the returned reference stays valid.
    static const std::string none;
    if (column < 1 || column >= static_cast<int>(shaftUnits_.size()))
        return none;
    return shaftUnits_[static_cast<std::size_t>(column)];
}

float ResultForm::ShaftColumnIn(int index, int column, std::string_view baseUnit,
                                std::string_view targetUnit) const
{
    // Converts from the column's base unit into the caller's target unit.
    return static_cast<float>(ShaftValue(index, column) * UnitFactorOr0(baseUnit, targetUnit));
}

float ResultForm::depth(int index, std::string_view targetUnit) const
{
    // depth, qt, fs and u2 read fixed columns 1, 2, 3 and 5, with base units m and MPa.
    return ShaftColumnIn(index, 1, "m", targetUnit);
}

float ResultForm::qt(int index, std::string_view targetUnit) const
{
    return ShaftColumnIn(index, 2, "MPa", targetUnit);
}

float ResultForm::fs(int index, std::string_view targetUnit) const
{
    return ShaftColumnIn(index, 3, "MPa", targetUnit);
}

float ResultForm::u2(int index, std::string_view targetUnit) const
{
    return ShaftColumnIn(index, 5, "MPa", targetUnit);
}

float ResultForm::Rf(int index) const
{
    return static_cast<float>(ShaftValue(index, RfColumn()));
}

namespace {
constexpr int32_t kWhiteColour = 0xFFFFFF;
}

// The last column holds the soil type: a number picks a map entry by position, text picks it by
// name, and anything out of range gives white.
int32_t ResultForm::SoilTypeColor(int index) const
{
    const int col = shaftGrid_.Cols() - 1;
    if (index < 1 || index > shaftGrid_.DataRows() || col < 1)
        return kWhiteColour;
    if (!shaftGrid_.IsTextValue(index, col))
        return ColourAtPosition(shaftGrid_.Number(index, col));
    return ColourOfName(shaftGrid_.TextValue(index, col));
}

int32_t ResultForm::ShaftRowsPart::SoilTypeColor(int dataRow) const
{
    const int col = form_.shaftGrid_.Cols() - 1;
    if (dataRow < 1 || dataRow > form_.shaftGrid_.DataRows() || col < 1)
        return kWhiteColour;
    // 0 marks a number and kOwnText a row's own text; any other value indexes a text shared across
    // rows.
    const uint32_t text = part_.SharedTextIndex(dataRow, col);
    if (text == 0)
        return form_.ColourAtPosition(part_.Number(dataRow, col));
    if (text == ResultTable::kOwnText)
        return form_.ColourOfName(part_.TextValue(dataRow, col));
    // Colours of shared texts are cached per part: text 3 grows byText_ to at least three slots
    // and fills slot 2 the first time it is seen.
    if (text > byText_.size())
        byText_.resize(text);
    std::optional<int32_t>& colour = byText_[text - 1];
    if (!colour)
        colour = form_.ColourOfName(part_.SharedText(text));
    return *colour;
}

void ResultForm::ReadShaftRowsInParts(const std::function<void(const ShaftRowsPart&)>& visit) const
{
    // Each part gets its own ShaftRowsPart, so each part has its own colour cache.
    shaftGrid_.ReadRowsInParts([&](const ResultTable::RowsPart& part) { visit(ShaftRowsPart(*this, part)); },
                               ThreadsFor(static_cast<std::size_t>(shaftGrid_.DataRows())));
}

int32_t ResultForm::ColourAtPosition(double position) const
{
    // A number names a collection item by its position.
    const double whole = std::round(position);
    // Rounds to the nearest item: 2.4 picks the second entry, while 0.4 rounds to 0 and gives
    // white.
    if (whole >= 1 && whole <= static_cast<double>(colorMap_.size()))
        return colorMap_[static_cast<std::size_t>(whole) - 1].colour;
    return kWhiteColour;
}

int32_t ResultForm::ColourOfName(const std::string& name) const
{
    // Lookup by lower-cased name, matching how SetColorMap stores the keys.
    const std::string key = Lower(name);
    for (const ColourEntry& e : colorMap_)
        if (e.key == key)
            return e.colour;
    return kWhiteColour;
}

float ResultForm::Maxd()
{
    if (!Computed)
        Recompute();
    CatchUpShaftExtremes();
    // Column 1's maximum, which is 0 when the extremes do not hold that column.
    return maxShaft_.Has(1) ? maxShaft_.At(1) : 0.0f;
}

int ResultForm::FindColumn(std::string_view title) const
{
    // Exact, case-sensitive match; column 0 is never searched, so 0 can mean not found.
    for (int c = 1; c < shaftGrid_.Cols(); ++c)
        if (shaftGrid_.Title(c) == title)
            return c;
    return 0;
}

int ResultForm::ColCat(std::string_view category)
{
    if (!Computed)
        Recompute();
    const int c = FindColumn(category);
    // The error is shown but 0 still goes back, and callers must handle that.
    if (c == 0)
        ShowGridError(kInvalidColumnError, kInvalidColumnText);
    return c;
}

float ResultForm::Maxrs()
{
    if (!Computed)
        Recompute();
    // A missing column gives 0 from ColCat, and then the subscript error when the extremes hold no
    // column 0.
    const int c = ColCat("rs");
    CatchUpShaftExtremes();
    if (!maxShaft_.Has(c)) {
        ShowGridError(kSubscriptError, kSubscriptText);
        return 0.0f;
    }
    return maxShaft_.At(c);
}

double ResultForm::ShownNumber(int gridRow, int col) const
{
    // Grid rows run one above data rows: grid row 2 is data row 1.
    const int index = gridRow - 1;
    if (index >= 1 && index <= shaftGrid_.DataRows() && col >= 1 && col < shaftGrid_.Cols() &&
        !shaftGrid_.IsTextValue(index, col))
        return shaftGrid_.Number(index, col);
    // Text cells and out-of-range cells fall back to parsing the displayed text with Val.
    return Val(shaftGrid_.Text(gridRow, col));
}

float ResultForm::rss(int rssIndex)
{
    const int c = ColCat("rs");
    // Grid row rssIndex + 1 is data row rssIndex of the "rs" column.
    return static_cast<float>(ShownNumber(rssIndex + 1, c));
}

float ResultForm::Mobilized(int rssIndex) const
{
    // unitShaft_ is read from 1, so index 1 is its first element.
    if (rssIndex < 1 || rssIndex > static_cast<int>(unitShaft_.size())) {
        ShowGridError(kSubscriptError, kSubscriptText);
        return 0.0f;
    }
    return unitShaft_[static_cast<std::size_t>(rssIndex - 1)];
}

int32_t ResultForm::DepthIndex(double depthVal) const
{
    const int rows = shaftGrid_.Rows();
    // Returns the data row of the first depth not below depthVal: with depth 2 in grid row 3 and
    // 1.5 asked, it returns 2.
    for (int r = 2; r <= rows - 2; ++r)
        if (!(ShownNumber(r, 1) < depthVal))
            return r - 1;
    // No depth reached, so it returns the index of the last grid row searched.
    return rows - 2;
}

const Annotation& ResultForm::Note(int index) const
{
    if (index < 1 || index > kNoteCount)
        throw std::out_of_range("Subscript out of range: note " + std::to_string(index));
    return notes_[static_cast<std::size_t>(index - 1)];
}

void ResultForm::Note(int index, const Annotation& note)
{
    if (index < 1 || index > kNoteCount)
        throw std::out_of_range("Subscript out of range: note " + std::to_string(index));
    Annotation& slot = notes_[static_cast<std::size_t>(index - 1)];
    // Only X, Y and Comment are copied, and any other field of the slot keeps its value.
    slot.X = note.X;
    slot.Y = note.Y;
    slot.Comment = note.Comment;
}

const DividerInfo& ResultForm::Divider(int index) const
{
    if (index < 1 || index > kNoteCount)
        throw std::out_of_range("Subscript out of range: divider " + std::to_string(index));
    return dividers_[static_cast<std::size_t>(index - 1)];
}

void ResultForm::Divider(int index, const DividerInfo& divider)
{
    if (index < 1 || index > kNoteCount)
        throw std::out_of_range("Subscript out of range: divider " + std::to_string(index));
    DividerInfo& slot = dividers_[static_cast<std::size_t>(index - 1)];
    // Only Y and Visible are copied into the slot.
    slot.Y = divider.Y;
    slot.Visible = divider.Visible;
}

// --- Lazy results ----------------------------------------------------------

void ResultForm::Update()
{
    // Does nothing once results are computed.
    if (!Computed)
        Recompute();
}

void ResultForm::Recompute()
{
    // filling_ stops a reader that the analysis calls from starting a second run inside the first.
    if (filling_ || host_ == nullptr)
        return;
    FillGuard guard(*this);
    host_->RunAnalysis(ID, *this);
}

// --- Plot Values -----------------------------------------------------------

std::vector<ChartPoint> ResultForm::EslamiPlotPoints(int first, int last) const
{
    std::vector<ChartPoint> points;
    // The range is clamped to the data rows, so an empty or reversed range gives no points.
    first = std::max(first, 1);
    last = std::min(last, shaftGrid_.DataRows());
    if (first > last)
        return points;
    // A plot reads its columns whole: each checked once, not at every row;
    // and writes its points by index into room made for them all.
    points.resize(static_cast<std::size_t>(last - first + 1));
    ChartPoint* point = points.data();
    const ShaftColumnValues fs(*this, 3);
    // Column 6 holds qE only when the table has more than six columns; otherwise every point has y
    // 0.
    if (shaftGrid_.Cols() > 6) {
        const ShaftColumnValues qE(*this, 6);
        // Kept returns raw arrays without the factors, so the fast loop applies the factors
        // itself, and fs times 1000 turns MPa into kPa.
        const double* f = fs.Kept(first);
        const double* q = qE.Kept(first);
        if (f != nullptr && q != nullptr) {
            // Numbers alone, as written: a loop the compiler runs several
            // points at a time.
            const double fsFactor = fs.Factor(), qEFactor = qE.Factor();
            const std::size_t n = points.size();
            for (std::size_t k = 0; k < n; ++k)
                point[k] = ChartPoint{f[k] * fsFactor * 1000.0, q[k] * qEFactor}; // fs in KPa, qE in MPa
            return points;
        }
        // At least one column has no plain number array from this row, so each value is read one
        // by one.
        for (int r = first; r <= last; ++r)
            *point++ = ChartPoint{fs.At(r) * 1000.0, qE.At(r)}; // fs in KPa, qE in MPa
    } else {
        for (int r = first; r <= last; ++r)
            *point++ = ChartPoint{fs.At(r) * 1000.0, 0.0};
    }
    return points;
}

std::vector<ChartPoint> ResultForm::RobertsonPlotPoints(int first, int last, double unitWeight) const
{
    std::vector<ChartPoint> points;
    first = std::max(first, 1);
    last = std::min(last, shaftGrid_.DataRows());
    if (first > last)
        return points;
    points.reserve(static_cast<std::size_t>(last - first + 1));
    // Reads depth, qt, fs and column 4 as the pore pressure.
    const ShaftColumnValues depth(*this, 1), qt(*this, 2), fs(*this, 3), u0(*this, 4);
    for (int r = first; r <= last; ++r) {
        const double z = depth.At(r);
        const double q = qt.At(r);
        const double f = fs.At(r);
        const double u = u0.At(r);
        // The stress is unitWeight times depth: q 5, f 0.05, z 10, unitWeight 0.018 and u 0.1 give
        // a stress of 0.18, fr near 1.04 and a normalized qt of 60.25.
        const double sigmaV = unitWeight * z;
        // Rows that would divide by zero are skipped, and later infinite or NaN results are
        // dropped as well.
        if (q - sigmaV == 0 || sigmaV - u == 0)
            continue;
        const double fr = f / (q - sigmaV) * 100.0;
        const double qtNorm = (q - sigmaV) / (sigmaV - u);
        if (std::isfinite(fr) && std::isfinite(qtNorm))
            points.push_back(ChartPoint{fr, qtNorm});
    }
    return points;
}

// --- Project file ----------------------------------------------------------

void ResultForm::Load_from(IniFile& ini, const std::string& fileName)
{
    const std::string section = kCampanellaSection;
    std::string probe;
    // Ru is read first as raw text only to test that the section exists; the default stands in
    // when it is missing.
    ini.ReadIniEntry(section, "Ru", "#ERROR#", probe, 0, fileName);
    // Only a warning follows; loading goes on with whatever the file holds.
    if (probe == NullTerminate("#ERROR#")) {
        if (UiServices* ui = Ui())
            ui->Message("Warning! Missing or corrupted data for " + section, MsgButtons::Ok, MsgIcon::Exclamation);
    }

    float rtRead = 0;
    ini.ReadIniValue(section, "Ru", ru_, fileName);
    // Rt is read and then dropped; Save_to writes it as 0.
    ini.ReadIniValue(section, "Rt", rtRead, fileName);
    ini.ReadIniValue(section, "Density", density_, fileName);

    // Margins: a value that no window could have is ignored.
    auto readMargin = [&](const char* key, int& target) {
        // A margin changes only when the read returns 0 and the value lies within ±1,000,000.
        int32_t v = target;
        if (ini.ReadIniValue(section, key, v, fileName) == 0 && v > -kMaxLoadedBound * 10 &&
            v < kMaxLoadedBound * 10)
            target = v;
    };
    readMargin("TFdW", layout_.TFdW);
    readMargin("TFdH", layout_.TFdH);
    readMargin("TGdW", layout_.TGdW);
    readMargin("TGdH", layout_.TGdH);
    readMargin("SFdW", layout_.SFdW);
    readMargin("SFdH", layout_.SFdH);
    readMargin("SGdW", layout_.SGdW);
    readMargin("SGdH", layout_.SGdH);
    readMargin("dh", layout_.dh);
    readMargin("dv", layout_.dv);
    readMargin("HeightDifference", layout_.HeightDifference);

    int32_t nToeCols = 0, nToeRows = 0, nShaftCols = 0, nShaftRows = 0;
    ini.ReadIniValue(section, "nToeCols", nToeCols, fileName);
    ini.ReadIniValue(section, "nToeRows", nToeRows, fileName);
    ini.ReadIniValue(section, "nShaftCols", nShaftCols, fileName);
    ini.ReadIniValue(section, "nShaftRows", nShaftRows, fileName);
    // A size no toe table could have (negative, or more cells than a
    // sounding has readings) is ignored and the toe grid keeps its own.
    const int toeRows = nToeRows == 0 ? 1 : nToeRows;
    const int toeCols = nToeCols == 0 ? 1 : nToeCols;
    if (toeRows > 0 && toeRows <= kMaxLoadedRows && toeCols > 0 && toeCols <= kMaxLoadedCols &&
        static_cast<long long>(toeRows) * toeCols <= kMaxLoadedRows) {
        toeGrid_.Reset();
        toeGrid_.SetBlankRows(toeRows);
        toeGrid_.SetCols(toeCols);
    }
    // The file's extremes replace the table's where it gives them.
    ResetShaftGrid();
    // The shaft table comes back empty with five columns; its rows are not stored in the file.
    shaftGrid_.SetCols(5);
    shaftRowsSetUpFor_ = 0;

    auto readExtremes = [&](Extremes& target, const char* lbKey, const char* ubKey, const char* prefix) {
        int32_t lb = target.lowerBound;
        // The bounds default to the current ones, so missing keys keep the present dimensions.
        int32_t ub = target.lowerBound + static_cast<int32_t>(target.values.size()) - 1;
        ini.ReadIniValue(section, lbKey, lb, fileName);
        ini.ReadIniValue(section, ubKey, ub, fileName);
        // ub = lb - 1 is accepted and gives empty extremes.
        if (lb < -kMaxLoadedBound || ub > kMaxLoadedBound || ub < lb - 1 || ub - lb >= kMaxLoadedCols)
            return; // bounds no table has: keep the extremes as they are
        // The extremes take the file's bounds, and each listed entry is read with 0 as its
        // default.
        target.Redim(lb, ub);
        for (int i = lb; i <= ub; ++i) {
            float v = 0;
            ini.ReadIniValue(section, prefix + std::to_string(i), v, fileName);
            target.At(i) = v;
        }
    };
    readExtremes(maxShaft_, "MaxShaft_lb", "MaxShaft_ub", "MaxShaft");
    // These key names, including their case, must match Save_to exactly or the values will not
    // round-trip.
    readExtremes(minShaft_, "Minshaft_lb", "MinShaft_ub", "MinShaft");

    ini.ReadIniValue(section, "HaveFirstLine", HaveFirstLine, fileName);
    ini.ReadIniValue(section, "GotData", GotData, fileName);
    int32_t ho = layout_.HO, wo = layout_.WO;
    // HO and WO must be positive and below 1,000,000.
    if (ini.ReadIniValue(section, "HO", ho, fileName) == 0 && ho > 0 && ho < kMaxLoadedBound * 10)
        layout_.HO = ho;
    if (ini.ReadIniValue(section, "WO", wo, fileName) == 0 && wo > 0 && wo < kMaxLoadedBound * 10)
        layout_.WO = wo;

    layout_.Tag = kProfileFormTag;
    layout_.Ru_val.visible = false;
    layout_.Ru_label.visible = false;
    if (UiServices* ui = Ui())
        SetStatus(*ui, std::string());
    // Forces the next reader to rerun the analysis, since no rows were loaded.
    Computed = false;
    Notify(ResultChange::Layout);
    Notify(ResultChange::Tables);
}

void ResultForm::Save_to(IniFile& ini, const std::string& fileName) const
{
    const std::string section = kCampanellaSection;
    ini.WriteIniValue(section, "Ru", ru_, fileName);
    // Rt is always stored as 0.
    ini.WriteIniValue(section, "Rt", 0.0f, fileName);
    ini.WriteIniValue(section, "Density", density_, fileName);
    const std::pair<const char*, int> margins[] = {
        {"TFdW", layout_.TFdW}, {"TFdH", layout_.TFdH}, {"TGdW", layout_.TGdW}, {"TGdH", layout_.TGdH},
        {"SFdW", layout_.SFdW}, {"SFdH", layout_.SFdH}, {"SGdW", layout_.SGdW}, {"SGdH", layout_.SGdH},
        {"dh", layout_.dh},     {"dv", layout_.dv},     {"HeightDifference", layout_.HeightDifference},
    };
    for (const auto& [key, value] : margins)
        ini.WriteIniValue(section, key, static_cast<int32_t>(value), fileName);
    ini.WriteIniValue(section, "nToeCols", static_cast<int32_t>(toeGrid_.Cols()), fileName);
    ini.WriteIniValue(section, "nToeRows", static_cast<int32_t>(toeGrid_.Rows()), fileName);
    ini.WriteIniValue(section, "nShaftCols", static_cast<int32_t>(shaftGrid_.Cols()), fileName);
    ini.WriteIniValue(section, "nShaftRows", static_cast<int32_t>(shaftGrid_.Rows()), fileName);
    auto writeExtremes = [&](const Extremes& e, const char* lbKey, const char* ubKey, const char* prefix) {
        const int lb = e.lowerBound;
        const int ub = e.lowerBound + static_cast<int>(e.values.size()) - 1;
        ini.WriteIniValue(section, lbKey, static_cast<int32_t>(lb), fileName);
        ini.WriteIniValue(section, ubKey, static_cast<int32_t>(ub), fileName);
        for (int i = lb; i <= ub; ++i)
            ini.WriteIniValue(section, prefix + std::to_string(i), e.At(i), fileName);
    };
    // Extremes lag behind the rows, so they are caught up before being written.
    CatchUpShaftExtremes();
    writeExtremes(maxShaft_, "MaxShaft_lb", "MaxShaft_ub", "MaxShaft");
    writeExtremes(minShaft_, "Minshaft_lb", "MinShaft_ub", "MinShaft");
    ini.WriteIniValue(section, "HaveFirstLine", HaveFirstLine, fileName);
    ini.WriteIniValue(section, "GotData", GotData, fileName);
    ini.WriteIniValue(section, "HO", static_cast<int32_t>(layout_.HO), fileName);
    ini.WriteIniValue(section, "WO", static_cast<int32_t>(layout_.WO), fileName);
}

} // namespace sondrix
