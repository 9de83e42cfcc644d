/*
 * Models the soil-layer windows of the pile methods as a grid plus the texts of the number, index,
 * thickness, total and embedment boxes. Row 0 holds the column titles, and rows 1..n hold each
 * layer's number, thickness and soil type, with a condition for the Dutch window. One of four
 * fixed designs sets each window's columns, soil choices, total rounding and ini section. Every
 * edit goes through the box setters, which resize or fill the grid, show the current layer,
 * refresh the total and call the LayersChanged hook. BeginShowing takes a snapshot that Cancel
 * restores, Ok and CloseBox check the boxes and thicknesses, and SaveTo and LoadFrom write and
 * read the grid as R{i}C{j} keys. SoilEuro adds the consolidation condition and the OCR box
 * through the model's hooks.
 */
#include "piles/soil_layers.h"

#include "core/ini_file.h"
#include "base/number_text.h"
#include "base/typed_number.h"
#include "core/pile_info.h"
#include "core/section_reader.h"
#include "base/ui_services.h"
#include "piles/decimal_rounding.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace sondrix {
namespace {

// The clay and sand choices shared by the Dutch, LCPC and Schmertmann designs.
const std::vector<std::string> kClaySand = {kClay, kSand};

// Each design is filled in the field order of SoilLayerDesign. The designs vary in columns, soil
// choices, total rounding, typed-thickness precision, section and the endings of the shortfall
// message.
const SoilLayerDesign kPileDesign{SoilLayerKind::Pile,
                                  "SoilPile",
                                  "Soil Layers: [Eslami-Fellenius Method]",
                                  3,
                                  {"Soft-Sensitive", "Clay", "Silty Clay-Stiff Clay", "Silty Sand-Sandy Silt", "Sand"},
                                  true,
                                  "Max. Depth:",
                                  0,
                                  2,
                                  false,
                                  false,
                                  TypedThickness::Single,
                                  false,
                                  false,
                                  "Pile/Eslami-Fellenius:Soil_Layers",
                                  "m due to the pile length and  diameter. Press Cancel to abort analysis.",
                                  "ft due to the pile length and  diameter. Press Cancel to abort analysis."};

const SoilLayerDesign kEuroDesign{SoilLayerKind::Euro,
                                  "SoilEuro",
                                  "Soil Layers: [Dutch Method]",
                                  4,
                                  kClaySand,
                                  false,
                                  "Total Depth :",
                                  1,
                                  3,
                                  true,
                                  true,
                                  TypedThickness::TwoDecimals,
                                  true,
                                  true,
                                  "Pile/Dutch:Soil_Layers",
                                  "m due to the pile length and  diameter.  Press Cancel to abort analysis.",
                                  "ft due to the pile length and  diameter. Press Cancel to abort analysis."};

const SoilLayerDesign kLCPCDesign{SoilLayerKind::LCPC,
                                  "SoilLCPC",
                                  "Soil Layers: [LCPC Method]",
                                  3,
                                  kClaySand,
                                  false,
                                  "Max. Depth:",
                                  0,
                                  2,
                                  true,
                                  true,
                                  TypedThickness::TwoDecimals,
                                  true,
                                  false,
                                  "Pile/LCPC:Soil_Layers",
                                  "m due to the pile length and  diameter. Press Cancel to abort analysis.",
                                  "ft due to the pile length and  diameter. Press Cancel to abort analysis."};

const SoilLayerDesign kSchmerDesign{SoilLayerKind::Schmer,
                                    "SoilSchmer",
                                    "Soil Layers: [Schmertmann Method]",
                                    3,
                                    kClaySand,
                                    false,
                                    "Total Thickness :",
                                    0,
                                    2,
                                    false,
                                    false,
                                    TypedThickness::Double,
                                    false,
                                    false,
                                    "Pile/Schmertmann:Soil_Layers",
                                    "m due to the pile length and  diameter. Press Cancel to abort analysis.",
                                    "ft due to the pile length and  diameter. Press Cancel to abort analysis."};

// Cell returns this for a cell outside the grid, so the reference it hands out always stays valid.
const std::string kEmpty;

// Only spaces and tabs count as blanks, and a text of blanks alone becomes empty.
std::string Trim(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return std::string();
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

// A box's number rounded to a whole number (halves to even), kept within the
// 32-bit range so that a huge or unreadable number cannot throw.
int64_t WholeNumber(const std::string& text)
{
    const double v = Val(text);
    // A reading that is not a number counts as 0.
    if (std::isnan(v))
        return 0;
    // Example: "1e12" stops at 2147483647 instead of reaching CLng.
    if (v >= 2147483647.0)
        return 2147483647;
    if (v <= -2147483648.0)
        return -2147483648LL;
    return CLng(v);
}

std::string Whole(int64_t n) { return NumText(static_cast<long long>(n)); }

// A box's text that begins with a number but holds more ("3,5", "2x"): the
// box keeps it for OK to refuse, and the grid stays as it was.
bool MoreThanANumber(const std::string& text) { return MoreThanANumberProblem("", text).has_value(); }

// Box names that MoreThanANumberProblem puts into its messages.
constexpr const char* kNumberBox = "Number of Layers";
constexpr const char* kIndexBox = "Index";

} // namespace

// Schmer and any value outside the enum both end at the Schmertmann design.
const SoilLayerDesign& SoilLayerDesignOf(SoilLayerKind kind)
{
    switch (kind) {
    case SoilLayerKind::Pile:
        return kPileDesign;
    case SoilLayerKind::Euro:
        return kEuroDesign;
    case SoilLayerKind::LCPC:
        return kLCPCDesign;
    case SoilLayerKind::Schmer:
        break;
    }
    return kSchmerDesign;
}

// ------------------------------------------------------------------ load

SoilLayerModel::SoilLayerModel(SoilLayerKind kind, UnitSystem units)
    : design_(&SoilLayerDesignOf(kind)), units_(units), columns_(design_->columns)
{
    // A new window holds a title row and one layer of thickness 0 and clay, and its titles follow
    // the unit system.
    Resize(2);
    cells_[0][1] = units_ == UnitSystem::Metric ? kThicknessMetricTitle : kThicknessEnglishTitle;
    cells_[0][2] = kSoilTypeTitle;
    if (columns_ > 3)
        cells_[0][3] = kConditionTitle;
    cells_[1][0] = "1";
    cells_[1][1] = "0";
    cells_[1][2] = kClay;
    if (columns_ > 3)
        cells_[1][3] = kNC;
    // The soil editor starts at its first choice; the list's selection writes
    // its text into the first layer, the options leave "Clay" standing.
    soilChoice_ = 0;
    if (design_->soilIsList)
        cells_[1][2] = design_->soilChoices.front();
}

SoilLayerModel::~SoilLayerModel() = default;

// ------------------------------------------------------------------ reading

int32_t SoilLayerModel::Number() const
{
    // A box holding more than a number counts the grid's own layers. Otherwise its text is
    // rounded, so "2.5" reads 2.
    if (MoreThanANumber(numberText_))
        return Rows() - 1;
    return static_cast<int32_t>(WholeNumber(numberText_));
}

// Reads outside the grid give an empty text and never throw, while SetCell throws for the same
// indexes.
const std::string& SoilLayerModel::Cell(int32_t row, int col) const
{
    if (row < 0 || row >= Rows() || col < 0 || col >= columns_)
        return kEmpty;
    return cells_[static_cast<size_t>(row)][static_cast<size_t>(col)];
}

void SoilLayerModel::SetCell(int32_t row, int col, const std::string& text)
{
    if (row < 0 || row >= Rows() || col < 0 || col >= columns_)
        throw std::out_of_range("Subscript out of range: soil layer cell");
    cells_[static_cast<size_t>(row)][static_cast<size_t>(col)] = text;
}

double SoilLayerModel::Thickness(int32_t layer) const
{
    return Val(Cell(layer, 1));
}

std::string SoilLayerModel::SoilType(int32_t layer) const
{
    return Trim(Cell(layer, 2));
}

// The fourth column maps NC and Loose to 1, OC and any text containing Medium to 2, and Dense to
// 3. Anything else, or a window of three columns, gives no condition.
std::optional<int> SoilLayerModel::SoilCondition(int32_t layer) const
{
    if (columns_ < 4 || layer < 0 || layer >= Rows())
        return std::nullopt;
    const std::string text = Trim(Cell(layer, 3));
    if (text == "NC" || text == "Loose")
        return 1;
    if (text == "OC" || text.find("Medium") != std::string::npos)
        return 2;
    if (text == "Dense")
        return 3;
    return std::nullopt;
}

// Sums the thicknesses as singles from the design's first row, then rounds to its decimals.
// Example with two decimals: 3.236 rounds down to 3.23, or to nearest to 3.24.
double SoilLayerModel::TotalThickness() const
{
    float sum = 0;
    for (int32_t r = design_->totalFirstRow; r < Rows(); ++r)
        sum += static_cast<float>(Val(Cell(r, 1)));
    return RoundDecimals(sum, design_->totalDecimals,
                         design_->totalRoundsDown ? DecimalRounding::Down : DecimalRounding::NearestEven);
}

// Walks the layers from the top. A depth on a boundary matches both layers, and the lower one
// wins. Example: thicknesses 2 and 3 give layer 2 for depth 2 or 5, and 0 for depth 6.
int32_t SoilLayerModel::LayerAtDisplayDepth(double depth) const
{
    int32_t found = 0;
    double top = 0;
    for (int32_t i = 1; i < Rows(); ++i) {
        const double bottom = top + Thickness(i);
        if (top <= depth && depth <= bottom)
            found = i;
        top = bottom;
    }
    return found;
}

int32_t SoilLayerModel::CurrentLayer() const
{
    // An index box holding more than a number falls back to the shown layer. The result is clamped
    // to 1..Rows()-1, and to 1 when the grid has no layer rows.
    const int64_t k = MoreThanANumber(indexText_) ? shownLayer_ : WholeNumber(indexText_);
    return static_cast<int32_t>(std::clamp<int64_t>(k, 1, std::max<int32_t>(1, Rows() - 1)));
}

// ------------------------------------------------------------------ editing

void SoilLayerModel::Resize(int32_t rows)
{
    // Kept rows keep their cells, new rows and columns start empty, and every row gets exactly
    // columns_ cells.
    cells_.resize(static_cast<size_t>(rows));
    for (auto& row : cells_)
        row.resize(static_cast<size_t>(columns_));
}

// Renumbers every layer but fills only empty cells, so typed values survive. The
// DefaultCellsFilled hook runs only for rows whose soil has just been set to clay.
void SoilLayerModel::FillDefaults()
{
    for (int32_t i = 1; i < Rows(); ++i) {
        auto& row = cells_[static_cast<size_t>(i)];
        row[0] = Whole(i);
        if (row[1].empty())
            row[1] = "0";
        if (row[2].empty()) {
            row[2] = kClay;
            DefaultCellsFilled(i);
        }
    }
}

void SoilLayerModel::SetNumberText(const std::string& text)
{
    // Text holding more than a number is kept for OK to refuse, and nothing else changes.
    if (MoreThanANumber(text)) {
        numberText_ = text;
        return;
    }
    int64_t v = WholeNumber(text);
    // Example: "0" or "-3" becomes "1" with one layer, and a count above kMaxLayers is cut to it.
    // A count in range keeps the text as typed.
    if (v <= 0) {
        numberText_ = "1";
        v = 1;
    } else if (v > kMaxLayers) {
        numberText_ = Whole(kMaxLayers);
        v = kMaxLayers;
    } else {
        numberText_ = text;
    }
    // One more row than layers, for the title row. Shrinking drops the last layers, and growing
    // fills the new ones with defaults.
    Resize(static_cast<int32_t>(v + 1));
    FillDefaults();
    // The index is pulled back so it never points past the last layer.
    if (WholeNumber(indexText_) > v)
        SetIndexText(Whole(v));
    ShowTotal();
    LayersChanged();
}

void SoilLayerModel::SetIndexText(const std::string& text)
{
    if (MoreThanANumber(text)) {
        indexText_ = text;
        return;
    }
    int64_t k = WholeNumber(text);
    indexText_ = text;
    // Example with 3 layers: "7" becomes "3" and "0" becomes "1". "2.6" stays as typed but rounds
    // to 3 and selects layer 3.
    if (k > Number() && k > 1) {
        k = Number();
        indexText_ = Whole(k);
    }
    if (k <= 0) {
        k = 1;
        indexText_ = Whole(k);
    }
    ShowLayer(static_cast<int32_t>(std::min<int64_t>(k, Rows() - 1)), true);
}

void SoilLayerModel::ShowLayer(int32_t k, bool writeBack)
{
    shownLayer_ = k;
    const std::string& thickness = Cell(k, 1);
    // With writeBack, a thickness box that differs from the cell takes the cell's text through
    // SetThicknessText. That call reformats the cell by the design's precision and refreshes the
    // total and hooks.
    if (writeBack && thickness != thicknessText_)
        SetThicknessText(thickness);
    else
        thicknessText_ = thickness;
    // A soil type that matches none of the choices selects none: the text
    // stays in the grid as it is.
    const std::string soil = Trim(Cell(k, 2));
    // -1 leaves the soil list with no selection.
    soilChoice_ = -1;
    for (size_t i = 0; i < design_->soilChoices.size(); ++i)
        if (Trim(design_->soilChoices[i]) == soil) {
            soilChoice_ = static_cast<int>(i);
            break;
        }
    LayerShown(k);
}

std::string SoilLayerModel::TypedThicknessText(const std::string& typed) const
{
    // More or less than a number stays as typed, for OK to refuse by its row.
    if (!TypedNumber(typed))
        return typed;
    const double v = Val(typed);
    // Example: "2.347" becomes 2.35 in a two-decimal design. A single design shows the value at
    // float precision, and a double design shows it as read.
    switch (design_->typedThickness) {
    case TypedThickness::Single:
        return BoxText(static_cast<float>(v));
    case TypedThickness::TwoDecimals:
        return BoxText(RoundDecimals(v, 2, DecimalRounding::NearestEven));
    case TypedThickness::Double:
        break;
    }
    return BoxText(v);
}

void SoilLayerModel::SetThicknessText(const std::string& text)
{
    thicknessText_ = text;
    const int32_t k = CurrentLayer();
    // Only with no layer rows, when CurrentLayer still gives 1, does the box change without its
    // cell.
    if (k < Rows())
        cells_[static_cast<size_t>(k)][1] = TypedThicknessText(text);
    ShowTotal();
    LayersChanged();
}

void SoilLayerModel::ChooseSoil(int index)
{
    // An index outside the choices is ignored. Otherwise the choice's text goes into the current
    // layer's soil cell.
    if (index < 0 || index >= static_cast<int>(design_->soilChoices.size()))
        return;
    soilChoice_ = index;
    SetCell(CurrentLayer(), 2, design_->soilChoices[static_cast<size_t>(index)]);
    LayersChanged();
}

void SoilLayerModel::SetSoilTypeIndex(int index)
{
    // Moves only the list's selection and leaves the grid unchanged.
    if (index >= 0 && index < static_cast<int>(design_->soilChoices.size()))
        soilChoice_ = index;
}

void SoilLayerModel::SelectRow(int32_t row)
{
    // Rows count from 1, so a row of 0 or less selects the first layer.
    SetIndexText(Whole(row <= 0 ? 1 : row));
}

void SoilLayerModel::SpinNumber(int step)
{
    // Spins go through SetNumberText, so the same bounds apply: spinning below 1 stays at 1.
    SetNumberText(Whole(WholeNumber(numberText_) + step));
}

void SoilLayerModel::SpinIndex(int step)
{
    // SetIndexText keeps the spun index within 1..Number().
    SetIndexText(Whole(WholeNumber(indexText_) + step));
}

void SoilLayerModel::ShowTotal()
{
    totalText_ = BoxText(TotalThickness());
}

// ------------------------------------------------------------------ showing

void SoilLayerModel::BeginShowing()
{
    cancelled_ = false;
    // The snapshot is what Cancel restores, including a subclass's extra state.
    shown_ = Snapshot{cells_, numberText_, indexText_, thicknessText_, soilChoice_, ExtraState()};
    ShowLayer(CurrentLayer(), false);
}

void SoilLayerModel::Activate(float pileWidth, float embedDepth)
{
    // These feed RequiredThickness and the embedment box. The total is shown to two decimals when
    // the design asks for it.
    pileWidth_ = pileWidth;
    embedDepth_ = embedDepth;
    const double total = TotalThickness();
    totalText_ = BoxText(design_->activateShowsTotalToTwoDecimals
                             ? RoundDecimals(total, 2, DecimalRounding::NearestEven)
                             : total);
    ShowEmbedment();
    LayersChanged();
}

// Example: an embedment of 10, a width of 0.3 and a reading interval of 0.02 need 10 + 6 × 0.3 + 2
// × 0.02 = 11.84.
double SoilLayerModel::RequiredThickness() const
{
    // The pile's numbers are singles typed as decimals: summed as those
    // decimals, a required 11.8 m is met by layers of 11.8 m.
    return DecimalOf(embedDepth_) + 6 * DecimalOf(pileWidth_) + 2 * readingInterval_;
}

std::optional<std::string> SoilLayerModel::ThicknessShortfall(bool closeBox) const
{
    const bool metric = units_ == UnitSystem::Metric;
    // The requirement is in metres and is converted to feet for English units, because the total
    // is in the window's unit.
    const double required =
        RequiredThickness() * (metric ? 1.0 : unit_switch_factors::kWaterTableMetresToFeet);
    // Written as a negated less-than, so a total that is not a number reports no shortfall here.
    if (!(TotalThickness() < required))
        return std::nullopt;
    // The close box's message ends with the design's own text about cancelling, while OK's uses
    // the shared endings.
    return kThicknessMessageStart + BoxText(RoundDecimals(required, 3, DecimalRounding::NearestEven)) +
           (closeBox ? (metric ? design_->metricEnding : design_->englishEnding)
                     : (metric ? kOkMetricEnding : kOkEnglishEnding));
}

std::string SoilLayerModel::LayerNamed(int32_t layer) const
{
    return "The thickness of layer " + Whole(layer) + " (" + (units_ == UnitSystem::Metric ? "m" : "ft") +
           ") is \"" + Trim(Cell(layer, 1)) + "\"";
}

std::optional<std::string> SoilLayerModel::NotANumberBox() const
{
    // Checks the two boxes first, then each thickness from the top, and reports only the first
    // problem.
    if (std::optional<std::string> box = MoreThanANumberProblem(kNumberBox, numberText_))
        return box;
    if (std::optional<std::string> box = MoreThanANumberProblem(kIndexBox, indexText_))
        return box;
    for (int32_t layer = 1; layer < Rows(); ++layer) {
        const NumberReading number = ReadTypedNumber(Cell(layer, 1));
        if (!number.isNumber)
            return LayerNamed(layer) + ", which is not a number. " + kTypedNumberAdvice;
        if (!number.finite)
            return LayerNamed(layer) + ", a number too large or too small to compute with.";
    }
    return std::nullopt;
}

std::optional<std::string> SoilLayerModel::NotPositiveLayer() const
{
    // The negated test also catches zero and a thickness that is not a number.
    for (int32_t layer = 1; layer < Rows(); ++layer)
        if (!(Thickness(layer) > 0))
            return LayerNamed(layer) + ": a layer's thickness must be a positive number.";
    return std::nullopt;
}

bool SoilLayerModel::Refused(UiServices& ui, bool closeBox) const
{
    // Order: unreadable numbers, then a total short of the requirement (shown as information),
    // then a layer that is not positive. Only the first problem is shown, and its presence means
    // refusal.
    std::optional<std::string> problem = NotANumberBox();
    MsgIcon icon = MsgIcon::Exclamation;
    if (!problem) {
        problem = ThicknessShortfall(closeBox);
        icon = MsgIcon::Information;
    }
    if (!problem) {
        problem = NotPositiveLayer();
        icon = MsgIcon::Exclamation;
    }
    if (problem)
        ui.Message(*problem, MsgButtons::Ok, icon);
    return problem.has_value();
}

bool SoilLayerModel::Ok(UiServices& ui, bool& modified)
{
    // modified is set true whether or not the check passes.
    modified = true;
    return !Refused(ui, false);
}

bool SoilLayerModel::CloseBox(UiServices& ui, bool& modified)
{
    modified = true;
    return !Refused(ui, true);
}

void SoilLayerModel::Cancel()
{
    // The cancelled flag is set even without a snapshot. The snapshot is dropped after use, so a
    // second Cancel restores nothing.
    cancelled_ = true;
    if (!shown_)
        return;
    cells_ = shown_->cells;
    numberText_ = shown_->numberText;
    indexText_ = shown_->indexText;
    thicknessText_ = shown_->thicknessText;
    soilChoice_ = shown_->soilChoice;
    RestoreExtraState(shown_->extra);
    shown_.reset();
    ShowLayer(CurrentLayer(), false);
    ShowTotal();
    LayersChanged();
}

// ------------------------------------------------------------------ project

void SoilLayerModel::SaveTo(IniFile& ini, const std::string& fileName) const
{
    const std::string section = design_->section;
    // Every cell, title row included, is written as text under R{i}C{j}. A subclass adds its own
    // keys through SaveExtra.
    ini.WriteIniValue(section, "Rows", Rows(), fileName);
    ini.WriteIniValue(section, "Columns", int32_t{columns_}, fileName);
    for (int32_t i = 0; i < Rows(); ++i)
        for (int j = 0; j < columns_; ++j)
            ini.WriteIniValue(section, "R" + Whole(i) + "C" + Whole(j), Cell(i, j), fileName);
    SaveExtra(ini, fileName);
}

bool SoilLayerModel::LoadFrom(IniFile& ini, const std::string& fileName, bool fromThisWriter)
{
    SectionReader in(ini, design_->section, fileName);
    int32_t rows = Rows();
    const bool rowsRead = in.Whole("Rows", rows);
    int32_t columns = columns_;
    const bool columnsRead = in.Whole("Columns", columns); // the window's columns are fixed
    if (!in.AnyFound()) {
        // No section: every writer keeps the layers of the other windows
        // for a method that ran, and this program's writer those of the
        // Eslami-Fellenius window too. An earlier file leaves the window
        // as it is.
        return design_->kind == SoilLayerKind::Pile && !fromThisWriter;
    }
    // A section without a row count returns false and leaves the grid as it is.
    if (!rowsRead)
        return false;
    // The writer writes the grid as it is: a title row and at most as many
    // layers as a window holds, in the window's own columns.
    if (rows < 1 || rows > kMaxLayers + 1 || (columnsRead && columns != columns_))
        in.NoteDamage();
    // A count no grid of this window can have is not taken: the grid keeps
    // its size (more rows than layers allowed are cut by the layer count).
    if (rows >= 1)
        Resize(std::min<int32_t>(rows, kMaxLayers + 1));
    // Sets the layer count from the grid's size, which resizes and fills defaults before the
    // loaded cells overwrite them.
    SetNumberText(Whole(Rows() - 1));
    for (int32_t i = 0; i < Rows(); ++i)
        for (int j = 0; j < columns_; ++j) {
            std::string text;
            // A layer's number and its thickness are numbers as the writer
            // writes them; the other cells and the title row are texts.
            if (i >= 1 && j <= 1)
                in.NumberText("R" + Whole(i) + "C" + Whole(j), text);
            else
                in.Text("R" + Whole(i) + "C" + Whole(j), text);
            cells_[static_cast<size_t>(i)][static_cast<size_t>(j)] = text;
        }
    LoadExtra(in, fromThisWriter);
    // After loading, the current layer, the total and the hooks are refreshed as after an edit.
    ShowLayer(CurrentLayer(), false);
    ShowTotal();
    LayersChanged();
    // False when any count or cell was noted as damaged.
    return !in.Damaged();
}

// ------------------------------------------------------------------ units

void SoilLayerModel::RelabelUnits(UnitSystem to)
{
    // Only the titles and the embedment change. The thickness values stay as they are, unlike in
    // ConvertUnits.
    units_ = to;
    cells_[0][1] = to == UnitSystem::Metric ? kThicknessMetricTitle : kThicknessEnglishTitle;
    ShowEmbedment();
}

void SoilLayerModel::ShowEmbedment()
{
    // The pile keeps its embedment in metres; it is shown beside the layers'
    // total, in their unit.
    embedText_ = units_ == UnitSystem::Metric
                     ? BoxText(embedDepth_)
                     : BoxText(static_cast<float>(embedDepth_ * unit_switch_factors::kWaterTableMetresToFeet));
}

void SoilLayerModel::ConvertUnits(UnitSystem /*from*/, UnitSystem to)
{
    // Every thickness is multiplied by the factor and stored as single-precision text. units_ and
    // the title are left to RelabelUnits.
    const double factor = to == UnitSystem::English ? unit_switch_factors::kMetresToFeet
                                                    : unit_switch_factors::kFeetToMetres;
    for (int32_t i = 1; i < Rows(); ++i) {
        std::string& cell = cells_[static_cast<size_t>(i)][1];
        cell = NumText(static_cast<float>(Val(cell) * factor));
    }
    ShowLayer(CurrentLayer(), false);
    ShowTotal();
    LayersChanged();
}

// ------------------------------------------------------------------ windows

SoilPile::SoilPile(UnitSystem units) : SoilLayerModel(SoilLayerKind::Pile, units) {}
SoilLCPC::SoilLCPC(UnitSystem units) : SoilLayerModel(SoilLayerKind::LCPC, units) {}
SoilSchmer::SoilSchmer(UnitSystem units) : SoilLayerModel(SoilLayerKind::Schmer, units) {}

SoilEuro::SoilEuro(UnitSystem units) : SoilLayerModel(SoilLayerKind::Euro, units) {}

int32_t SoilEuro::GetLayer(double depthMetres) const
{
    // The window's thicknesses are in its own unit, so a depth in metres is converted before the
    // walk.
    const double depth =
        Units() == UnitSystem::English ? depthMetres * unit_switch_factors::kWaterTableMetresToFeet : depthMetres;
    return LayerAtDisplayDepth(depth);
}

double SoilEuro::OCR() const { return Val(ocrText_); }

std::optional<std::string> SoilEuro::NotANumberBox() const
{
    if (std::optional<std::string> layer = SoilLayerModel::NotANumberBox())
        return layer;
    // The OCR box is checked only while it is usable, that is, while the layer at the embedment
    // depth is sand.
    if (!ocrEnabled_)
        return std::nullopt;
    return TypedNumberProblem("OCR at Toe", ocrText_);
}

void SoilEuro::ChooseSoil(int index)
{
    // Only clay (0) and sand (1) exist. Clay enables the condition and writes NC, while sand
    // clears the condition cell.
    if (index < 0 || index > 1)
        return;
    const bool clay = index == 0;
    conditionEnabled_ = clay;
    conditionChoice_ = 0;
    const int32_t k = CurrentLayer();
    SetSoilTypeIndex(index);
    SetCell(k, 2, Design().soilChoices[static_cast<size_t>(index)]);
    SetCell(k, 3, clay ? kNC : "");
    LayersChanged();
}

void SoilEuro::ChooseCondition(int index)
{
    if (index < 0 || index > 1)
        return;
    conditionChoice_ = index;
    // A condition is written only on a clay choice; otherwise the cell is emptied.
    SetCell(CurrentLayer(), 3, SoilTypeIndex() == 0 ? (index == 0 ? kNC : kOC) : "");
}

void SoilEuro::LayersChanged()
{
    // The OCR box is usable only when the layer at the pile's embedment depth is sand.
    ocrEnabled_ = SoilType(GetLayer(EmbedDepth())) == kSand;
}

void SoilEuro::LayerShown(int32_t layer)
{
    // A non-clay layer disables the condition. On a clay layer, a text other than NC or OC selects
    // no condition.
    if (SoilType(layer) != kClay) {
        conditionEnabled_ = false;
        return;
    }
    conditionEnabled_ = true;
    const std::string condition = Trim(Cell(layer, 3));
    conditionChoice_ = condition == kNC ? 0 : condition == kOC ? 1 : -1;
}

void SoilEuro::DefaultCellsFilled(int32_t row)
{
    // New default layers are clay, so they take NC.
    SetCell(row, 3, kNC);
}

// The OCR text travels in the snapshot so that Cancel restores it.
std::vector<std::string> SoilEuro::ExtraState() const { return {ocrText_}; }

void SoilEuro::RestoreExtraState(const std::vector<std::string>& state)
{
    if (!state.empty())
        ocrText_ = state.front();
}

void SoilEuro::SaveExtra(IniFile& ini, const std::string& fileName) const
{
    ini.WriteIniValue(Design().section, "OCR", OCR(), fileName);
}

void SoilEuro::LoadExtra(SectionReader& in, bool fromThisWriter)
{
    // A file of an earlier writer has no OCR: the window's default.
    double ocr = 1;
    if (fromThisWriter)
        in.Number("OCR", ocr);
    else
        in.OptionalNumber("OCR", ocr);
    // The box shows the number as read, starting from 1 when nothing is read.
    ocrText_ = BoxText(ocr);
}

} // namespace sondrix
