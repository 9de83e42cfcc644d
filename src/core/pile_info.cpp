/*
 * Keeps the pile's boxes as the texts shown in the dialog and derives everything from them on
 * demand. Setters cascade: a section area is copied into the toe area, and a width change with a
 * shape selected recomputes both areas through those setters, so Initialized and the changed flag
 * follow. ConvertUnits and Load_from rely on these cascades, and the order of their calls decides
 * which values survive. The SI getters and the checks parse the texts at every call. Save_to and
 * Load_from move the boxes and the carried values through one ini section, with optional status
 * and pointer feedback.
 */
#include "core/pile_info.h"

#include "core/ini_file.h"
#include "core/section_reader.h"
#include "base/number_text.h"
#include "base/typed_number.h"
#include "core/shared_routines.h"
#include "base/ui_services.h"

#include <cmath>
#include <optional>

namespace sondrix {
namespace {

namespace f = unit_switch_factors;

// Perimeter and area of each shape, per 1000 of the width and per 1000 of
// the width squared.
constexpr std::array<double, Pile_Info::kShapeCount> kPerimeterFactor = {3141.592654, 4000, 3464, 3314};
constexpr std::array<double, Pile_Info::kShapeCount> kAreaFactor = {785.3981635, 1000, 866, 828};
// Indices into kShapeNames and the factor tables: 0 is "Round", 1 is "Square".
constexpr int kRound = 0;
constexpr int kSquare = 1;

// Feet to metres in the getters: the double product 12 × 0.0254.
constexpr double kGetterFeetToMetres = 0.30479999999999996;

// Clears the status line when a section has been written or read, also when
// the engine failed half-way.
class StatusLineGuard {
public:
    // A null ui makes the guard do nothing.
    explicit StatusLineGuard(UiServices* ui) : ui_(ui) {}
    ~StatusLineGuard()
    {
        if (ui_)
            ui_->SetStatusText("");
    }
    // Not copyable, so the status line is cleared exactly once, when the owning scope ends.
    StatusLineGuard(const StatusLineGuard&) = delete;
    StatusLineGuard& operator=(const StatusLineGuard&) = delete;

private:
    UiServices* ui_;
};

// Holds a BusyPointer only when services are given; it lives until the enclosing function returns.
class OptionalBusyPointer {
public:
    explicit OptionalBusyPointer(UiServices* ui)
    {
        if (ui)
            busy_.emplace(*ui);
    }

private:
    std::optional<BusyPointer> busy_;
};

// The product is narrowed to float before formatting, so a converted box keeps at most 7
// significant digits.
std::string ConvertedText(const std::string& text, double factor)
{
    return BoxText(static_cast<float>(Val(text) * factor));
}

} // namespace

// Labels in the field order of PileUnitLabels; any system other than Metric gets the English set.
PileUnitLabels PileUnitLabelsFor(UnitSystem system)
{
    if (system == UnitSystem::Metric)
        return {"(m)", "(mm)", "(m\xC2\xB2/m)", "(m\xC2\xB2)", "(m\xC2\xB2)", "(m)", "(mm)"};
    return {"(ft)", "(in)", "(ft\xC2\xB2/ft)", "(ft\xC2\xB2)", "(ft\xC2\xB2)", "(ft)", "(in)"};
}

std::string BoxText(double value) { return NumTextLeadingZero(value); }
std::string BoxText(float value) { return NumTextLeadingZero(value); }

// Empty while shapeIndex_ is -1, the state of a fresh pile.
std::string Pile_Info::ShapeName() const
{
    if (shapeIndex_ < 0 || shapeIndex_ >= kShapeCount)
        return std::string();
    return kShapeNames[static_cast<size_t>(shapeIndex_)];
}

void Pile_Info::SetDescription(const std::string& text)
{
    description_ = text;
    changed_ = true;
}

// Leaves the changed flag alone; only NoteDepthEdited marks a user edit.
void Pile_Info::SetDepthText(const std::string& text) { depth_ = text; }

void Pile_Info::SetWidthText(const std::string& text)
{
    width_ = text;
    changed_ = true;
    // RecomputeAreas indexes the factor tables by shapeIndex_, so it must not run while no shape
    // is selected.
    if (shapeIndex_ >= 0)
        RecomputeAreas();
}

void Pile_Info::SetShaftAreaText(const std::string& text)
{
    shaftArea_ = text;
    Initialized = true;
    changed_ = true;
}

// Overwrites the toe area too, so a caller setting both must set the toe area afterwards.
void Pile_Info::SetSectionAreaText(const std::string& text)
{
    sectionArea_ = text;
    Initialized = true;
    changed_ = true;
    SetToeAreaText(text);
}

void Pile_Info::SetToeAreaText(const std::string& text)
{
    toeArea_ = text;
    Initialized = true;
    changed_ = true;
}

void Pile_Info::ClickShape(int index)
{
    if (index < 0 || index >= kShapeCount)
        return;
    shapeIndex_ = index;
    Initialized = true;
    changed_ = true;
    RecomputeAreas();
}

// Exact, case-sensitive match against kShapeNames.
bool Pile_Info::SelectShapeByName(const std::string& name)
{
    for (int i = 0; i < kShapeCount; ++i) {
        if (name == kShapeNames[static_cast<size_t>(i)]) {
            ClickShape(i);
            return true;
        }
    }
    return false;
}

// Metric round, width "100": shaft 3.141592654 × 100 = 314.159 is cut to 314, giving "0.314";
// ratio 0.1 gives 0.01 × 785.398 = 7.854, cut to 7, giving "0.007". English square, width "12": 12
// × 4000 / 12 = 4000 gives "4", section gives "1". The section write also replaces the toe area.
void Pile_Info::RecomputeAreas()
{
    const double b = Val(width_);
    const bool metric = units_ == UnitSystem::Metric;
    const double divisor = metric ? 1000 : 12;
    const auto shape = static_cast<size_t>(shapeIndex_);

    // Both areas are cut down to 0.001, not rounded.
    const double product = (metric && shapeIndex_ == kRound) ? 3.141592654 * b
                                                              : b * kPerimeterFactor[shape] / divisor;
    SetShaftAreaText(BoxText(Int(product) / 1000));
    const double ratio = b / divisor;
    SetSectionAreaText(BoxText(Int(ratio * ratio * kAreaFactor[shape]) / 1000));
}

// Unticking only re-enables the area boxes. Ticking a hexagonal or octagonal pile disables them
// but writes no areas. Metric round, width 100: shaft 0.3141592654 and toe 0.007853981635, not
// truncated to 0.001.
void Pile_Info::ClickClosedToe(bool ticked)
{
    closedToe_ = ticked;
    areaBoxesEnabled_ = !ticked;
    if (!ticked)
        return;
    const double b = Val(width_);
    const double x = units_ == UnitSystem::Metric ? 1000 : 12;
    const double ratio = b / x;
    if (shapeIndex_ == kRound) {
        SetShaftAreaText(BoxText(3.141592654 * b / x));
        SetToeAreaText(BoxText(0.7853981635 * ratio * ratio));
    } else if (shapeIndex_ == kSquare) {
        SetShaftAreaText(BoxText(4 * b / x));
        SetToeAreaText(BoxText(ratio * ratio));
    }
}

void Pile_Info::ConvertUnits(UnitSystem from, UnitSystem to)
{
    // Set before the setters run, so the width setter's RecomputeAreas already uses the new
    // system's divisor and its metric round branch.
    units_ = to;
    if (from == to)
        return;
    const bool toMetric = to == UnitSystem::Metric;
    const double length = toMetric ? f::kFeetToMetres : f::kMetresToFeet;
    const double area = toMetric ? f::kSquareFeetToSquareMetres : f::kSquareMetresToSquareFeet;
    const double width = toMetric ? f::kInchesToMillimetres : f::kMillimetresToInches;

    // Taken before the section area overwrites the toe area.
    const std::string toe = toeArea_;
    SetShaftAreaText(ConvertedText(shaftArea_, length));
    SetSectionAreaText(ConvertedText(sectionArea_, area));
    SetToeAreaText(ConvertedText(toe, area));
    // With a shape selected this recomputes the areas from the new width.
    SetWidthText(ConvertedText(width_, width));
    SetDepthText(ConvertedText(depth_, length));
    SetDisregardDepthText(ConvertedText(disregardDepth_, length));
    SetSampleIntervalText(ConvertedText(sampleInterval_, width));
}

// The shaft area is per unit length (ft²/ft = ft), so a single feet-to-metres factor applies. At()
// squares it.
float Pile_Info::Ap() const
{
    const double v = Val(shaftArea_);
    return static_cast<float>(units_ == UnitSystem::Metric ? v : v * kGetterFeetToMetres);
}

float Pile_Info::At() const
{
    const double v = Val(toeArea_);
    return static_cast<float>(units_ == UnitSystem::Metric ? v : v * kGetterFeetToMetres * kGetterFeetToMetres);
}

// Millimetres or inches to metres: 100 mm gives 0.1 m, 4 in gives 0.1016 m.
float Pile_Info::B() const
{
    const double v = Val(width_);
    return static_cast<float>(units_ == UnitSystem::Metric ? v / 1000 : v * 25.4 / 1000);
}

float Pile_Info::d() const
{
    const double v = Val(depth_);
    return static_cast<float>(units_ == UnitSystem::Metric ? v : v * kGetterFeetToMetres);
}

float Pile_Info::di() const
{
    const double v = Val(disregardDepth_);
    return static_cast<float>(units_ == UnitSystem::Metric ? v : v * kGetterFeetToMetres);
}

// Each entry references a member string, so the array must not outlive this pile. The area entries
// are marked as following the width.
std::array<Pile_Info::NumberBox, 5> Pile_Info::NumberBoxes() const
{
    const bool metric = units_ == UnitSystem::Metric;
    const double squareFeet = kGetterFeetToMetres * kGetterFeetToMetres;
    const PileUnitLabels labels = UnitLabels();
    return {{
        {"Depth to toe, D", depth_, labels.depth, metric ? 1.0 : kGetterFeetToMetres, false},
        {"Diameter, b", width_, labels.width, metric ? 1e-3 : 25.4e-3, false},
        {"Shaft area, As", shaftArea_, labels.shaftArea, metric ? 1.0 : kGetterFeetToMetres, true},
        {"Section area, Asz", sectionArea_, labels.sectionArea, metric ? 1.0 : squareFeet, true},
        {"Toe area, At", toeArea_, labels.toeArea, metric ? 1.0 : squareFeet, true},
    }};
}

std::string Pile_Info::NamedBox(const NumberBox& box)
{
    return "The box \"" + std::string(box.caption) + "\" " + box.unit + " holds \"" + box.text + "\"";
}

// Reports a box only when the strict reading fails and the plain reading succeeds. An empty or
// wholly non-numeric box is left to UnusableBox.
std::optional<std::string> Pile_Info::BoxHoldingMoreThanANumber() const
{
    for (const NumberBox& box : NumberBoxes()) {
        if (!ReadTypedNumber(box.text).isNumber && ReadNumber(box.text).isNumber)
            return NamedBox(box) + ", which is not a number. " + kTypedNumberAdvice;
    }
    return std::nullopt;
}

// Checks run in this order for each box: not finite as read, trailing text, not positive, then the
// SI value as a single. A value finite as typed can still overflow, or underflow to zero, once
// scaled and narrowed.
std::optional<std::string> Pile_Info::UnusableBox() const
{
    const PileUnitLabels labels = UnitLabels();
    // The areas that a shape computes follow from the width: the user hears
    // of the box typed in.
    const std::string fromWidth =
        shapeIndex_ >= 0 ? " (the " + ShapeName() + " shape gives it from the diameter, b, of " + width_ + " " +
                               labels.width + ")"
                         : std::string();
    for (const NumberBox& box : NumberBoxes()) {
        const std::string named = NamedBox(box);
        const std::string tooLarge = named + (box.followsWidth ? fromWidth : std::string()) +
                                     ", a number too large or too small to compute with.";
        const NumberReading number = ReadTypedNumber(box.text);
        if (number.isNumber && !number.finite)
            return tooLarge;
        // More than a number: "15,5" must not pass as 15.
        if (!number.isNumber && ReadNumber(box.text).isNumber)
            return named + ", which is not a number. " + kTypedNumberAdvice;
        // The negated comparison also refuses a NaN value.
        if (!number.isNumber || !(number.value > 0))
            return named + ": it must be a positive number.";
        const auto si = static_cast<float>(number.value * box.toSI);
        if (!std::isfinite(si) || !(si > 0))
            return tooLarge;
    }
    return std::nullopt;
}

std::string Pile_Info::GeometryLine(std::size_t i) const
{
    // at() throws for an index above 10, the last of the 11 lines.
    const std::string& line = Carried.Geom.at(i);
    return line.empty() ? std::string(kEmptyGeometry) : line;
}

// The guards are destroyed in reverse order, so the status line is cleared before the busy pointer
// is released, also when a write throws.
void Pile_Info::Save_to(IniFile& ini, const std::string& fileName, UiServices* ui) const
{
    OptionalBusyPointer busy(ui);
    StatusLineGuard status(ui);
    if (ui)
        SetStatus(*ui, "Saving Pile Data...");

    const std::string section = kSection;
    ini.WriteIniValue(section, "Units", UnitSystemName(units_), fileName);
    ini.WriteIniValue(section, "Description", description_, fileName);
    ini.WriteIniValue(section, "Extra1", Carried.Extra1, fileName);
    ini.WriteIniValue(section, "Shape", ShapeName(), fileName);
    ini.WriteIniValue(section, "Extra2", Carried.Extra2, fileName);
    ini.WriteIniValue(section, "Embedment", depth_, fileName);
    ini.WriteIniValue(section, "Diameter", width_, fileName);
    ini.WriteIniValue(section, "Shaft_Area", shaftArea_, fileName);
    ini.WriteIniValue(section, "Section_Area", sectionArea_, fileName);
    ini.WriteIniValue(section, "Toe_Area", toeArea_, fileName);
    ini.WriteIniValue(section, "E", Carried.E, fileName);
    // The file keys count from 1, so array slot 0 is written as "Extra3-1".
    for (size_t i = 0; i < Carried.Extra3.size(); ++i)
        ini.WriteIniValue(section, "Extra3-" + std::to_string(i + 1), Carried.Extra3[i], fileName);
    for (size_t i = 0; i < Carried.Geom.size(); ++i)
        ini.WriteIniValue(section, "PileGeom" + std::to_string(i + 1), GeometryLine(i), fileName);
}

bool Pile_Info::Load_from(IniFile& ini, const std::string& fileName, UiServices* ui)
{
    OptionalBusyPointer busy(ui);
    StatusLineGuard status(ui);

    SectionReader in(ini, kSection, fileName);
    std::string text;
    auto readText = [&](const char* key) {
        text.clear();
        return in.Text(key, text);
    };
    auto readNumber = [&](const char* key) {
        text.clear();
        return in.NumberText(key, text);
    };

    // An unrecognised or missing "Units" value leaves stored empty, so no number is converted.
    std::optional<UnitSystem> stored;
    if (readText("Units")) {
        if (text == UnitSystemName(UnitSystem::Metric))
            stored = UnitSystem::Metric;
        else if (text == UnitSystemName(UnitSystem::English))
            stored = UnitSystem::English;
    }
    if (readText("Description"))
        SetDescription(text);
    in.Number("Extra1", Carried.Extra1);
    // Selecting the shape recomputes the areas from the width held before this read. The later
    // reads replace them.
    if (readText("Shape"))
        SelectShapeByName(text);
    in.Number("Extra2", Carried.Extra2);
    // The numbers stand in the file in the system of its "Units" key; a
    // project read while the program counts in the other system gets each
    // number that the file holds converted into ours rather than misread.
    const bool convert = stored && *stored != units_;
    const bool toMetric = units_ == UnitSystem::Metric;
    const double length = toMetric ? f::kFeetToMetres : f::kMetresToFeet;
    const double area = toMetric ? f::kSquareFeetToSquareMetres : f::kSquareMetresToSquareFeet;
    const double width = toMetric ? f::kInchesToMillimetres : f::kMillimetresToInches;
    // Converts the text just read with the given factor, or passes it through unchanged when no
    // conversion applies.
    auto ours = [&](double factor) { return convert ? ConvertedText(text, factor) : text; };
    // In this order, so that the stored areas win over those computed from
    // the width.
    if (readNumber("Embedment"))
        SetDepthText(ours(length));
    if (readNumber("Diameter"))
        SetWidthText(ours(width));
    // Converted with the length factor, since the shaft area is area per unit length.
    if (readNumber("Shaft_Area"))
        SetShaftAreaText(ours(length));
    if (readNumber("Section_Area"))
        SetSectionAreaText(ours(area));
    if (readNumber("Toe_Area"))
        SetToeAreaText(ours(area));
    in.Number("E", Carried.E);
    for (size_t i = 0; i < Carried.Extra3.size(); ++i)
        in.Number("Extra3-" + std::to_string(i + 1), Carried.Extra3[i]);
    for (size_t i = 0; i < Carried.Geom.size(); ++i) {
        // A missing key leaves the line as the files hold it.
        Carried.Geom[i] = GeometryLine(i);
        in.NumberListText("PileGeom" + std::to_string(i + 1), Carried.Geom[i]);
    }
    // Texts already applied stay in place even when the section reads as damaged.
    return !in.Damaged();
}

// The defaults are metric. With no shape selected, converting them changes only the texts, but the
// setters mark the pile Initialized and changed, so both flags are cleared again.
Pile_Info Pile_Info::Fresh(UnitSystem system)
{
    Pile_Info pile;
    if (system != UnitSystem::Metric) {
        pile.ConvertUnits(UnitSystem::Metric, system);
        pile.Initialized = false;
        pile.changed_ = false;
    }
    return pile;
}

Pile_Info& ResetPileInfo(Pile_Info& pile, UnitSystem system)
{
    // Carried is moved out before the assignment and back after it, so the carried values survive
    // the reset.
    PileCarriedValues carried = std::move(pile.Carried);
    pile = Pile_Info::Fresh(system);
    pile.Carried = std::move(carried);
    return pile;
}

} // namespace sondrix
