/*
 * Reads and edits the texts of the profiling dialogs' boxes. The getters parse the number at the
 * start of a box with Val on every call, and the setters write number texts back. The edit and
 * Proceed checks decide which texts become numbers, become defaults or are refused. ProfilePoints
 * holds the boxes both methods share. ProfileParam and RobertsonParam load and save them in their
 * own ini sections. RobertsonParam also converts its density text to a unit weight in MN/m³ and
 * switches its texts between unit systems.
 */
#include "results/profile_param.h"

#include "core/data.h"
#include "core/ini_file.h"
#include "base/number_text.h"
#include "base/typed_number.h"
#include "core/section_reader.h"

#include <cctype>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace sondrix {

namespace {

// kg/m³ and lb/ft³ to MN/m³ (the kip stays 4.448 kN, so a pound is 4.448 N).
constexpr double kGravity = 9.81;
constexpr double kNewtonsPerPound = 4.448;
constexpr double kFootCubed = 0.3048 * 0.3048 * 0.3048;
// The switch's own factors for the two boxes.
constexpr double kSwitchFootCubed =
    unit_switch_factors::kWaterTableFeetToMetres * unit_switch_factors::kWaterTableFeetToMetres *
    unit_switch_factors::kWaterTableFeetToMetres;
constexpr double kSwitchFeetPerMetreCubed =
    unit_switch_factors::kWaterTableMetresToFeet * unit_switch_factors::kWaterTableMetresToFeet *
    unit_switch_factors::kWaterTableMetresToFeet;
// This is 1 / 4.448, the inverse of kNewtonsPerPound, used when ConvertUnits goes to English
// units.
constexpr double kPoundsPerNewton = 0.22482014388489208;

// Only blanks are stripped, not tabs; an all-blank text gives an empty string, which
// MeansNoWaterTable counts as no table.
std::string Trimmed(const std::string& text)
{
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return std::string();
    const auto last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

std::string LowerCase(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// "none" in any letter case, or nothing but blanks: no water table.
bool MeansNoWaterTable(const std::string& text)
{
    const std::string t = Trimmed(text);
    return t.empty() || LowerCase(t) == "none";
}

const char* DepthUnit(bool metric)
{
    return metric ? "m" : "ft";
}

// The negated comparison sends NaN and anything below 1 to 1. Values past the int32 maximum are
// capped there, and others are floored, so 3.7 gives 3.
int64_t WholeAtLeastOne(double value)
{
    if (!(value >= 1))
        return 1;
    if (value > static_cast<double>(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    return static_cast<int64_t>(std::floor(value));
}

} // namespace

std::string StrText(double value)
{
    std::string text = NumText(value);
    // A negative number text already starts with '-'; any other gets one blank in front, so the
    // columns of saved values line up.
    return value < 0 ? text : " " + text;
}

std::string StrText(float value)
{
    std::string text = NumText(value);
    return value < 0 ? text : " " + text;
}

// Skips blanks and tabs, one sign and one decimal point, then needs a digit: "-.5" and " 3x" pass,
// while "-", "." and "e5" do not.
bool StartsWithNumber(const std::string& text)
{
    std::size_t i = text.find_first_not_of(" \t");
    if (i == std::string::npos)
        return false;
    if (text[i] == '+' || text[i] == '-')
        ++i;
    if (i < text.size() && text[i] == '.')
        ++i;
    return i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]));
}

// ------------------------------------------------------------ the points --

double ProfilePoints::Increment() const
{
    return Val(FactorText);
}

void ProfilePoints::SetIncrement(double value)
{
    FactorText = NumText(Int(value));
    FinishIncrementEdit();
}

void ProfilePoints::FinishIncrementEdit()
{
    if (!StartsWithNumber(FactorText)) {
        // Not a number at all: the least number of points, as below 1.
        FactorText = "1";
        return;
    }
    if (!TypedNumber(FactorText))
        // More than a number ("15,5"): left for Proceed to refuse, naming
        // the box, as a number too large for a count is.
        return;
    const double value = Val(FactorText);
    int32_t whole = 0;
    try {
        // CLng rounds, halves to the even number, so 2.5 becomes 2 and 3.5 becomes 4. A value
        // outside its range throws overflow_error.
        whole = CLng(value);
    } catch (const std::overflow_error&) {
        // Far beyond any sounding: left as typed for Proceed to refuse.
        return;
    }
    // A rounded count of 0 or below becomes 1, so "0.4" and "-3" both give "1".
    FactorText = NumText(whole <= 0 ? 1 : whole);
}

void ProfilePoints::IncrementUp()
{
    SetIncrement(Increment() + 1);
}

void ProfilePoints::IncrementDown()
{
    // Only values above 1 step down, and SetIncrement reapplies the edit rule, so the box does not
    // go below 1.
    if (Increment() > 1)
        SetIncrement(Increment() - 1);
}

std::optional<std::string> ProfilePoints::IncrementProblem(int64_t readings) const
{
    // A text that is not wholly a number is refused first, naming the box, before any range check.
    if (!ReadTypedNumber(FactorText).isNumber)
        return NotATypedNumberMessage(kPointsCaption, FactorText);
    const double value = Val(FactorText);
    const bool whole = StartsWithNumber(FactorText) && value == std::floor(value);
    // With 10 readings, "4" passes, while "4.5", "0" and "11" get the range message.
    if (whole && value >= 1 && value <= static_cast<double>(readings))
        return std::nullopt;
    return "The number of points to average must be a whole number from 1 to " + std::to_string(readings) +
           ", the number of readings.";
}

int64_t ProfilePoints::Points() const
{
    // The box is read through WholeAtLeastOne, so an unfinished edit such as "2.7" still gives 2,
    // and text without a number gives 1.
    return WholeAtLeastOne(Increment());
}

double ProfilePoints::GWT() const
{
    return Val(GwtText);
}

void ProfilePoints::SetGWT(double value)
{
    GwtText = NumText(value);
    // The follower gets the text after GwtText has changed, so the pile method's box shows the
    // same text.
    if (follower_)
        follower_(GwtText);
}

bool ProfilePoints::EnterWaterTable(Data& data, bool metric)
{
    if (MeansNoWaterTable(GwtText))
        return false;
    // The box is rewritten with two decimals first, and the stored depth is read back from that
    // text, so the sounding gets the value the box shows.
    GwtText = Format(Val(GwtText), "0.00");
    data.SetGWT(DepthUnit(metric), Val(GwtText));
    return true;
}

std::optional<std::string> ProfilePoints::WaterTableProblem(std::string_view caption) const
{
    if (MeansNoWaterTable(GwtText))
        return std::nullopt;
    return TypedNumberProblem(caption, GwtText);
}

void ProfilePoints::ShowWaterTableOf(const Data& data, bool metric)
{
    GwtText = data.Use_GWT ? Format(data.GWT(DepthUnit(metric)), "0.00") : std::string("none");
}

void ProfilePoints::StoreWaterTable(Data& data, bool metric) const
{
    if (!MeansNoWaterTable(GwtText)) {
        data.SetGWT(DepthUnit(metric), Val(GwtText));
        return;
    }
    // Without readings there is no last depth to double, so the call throws logic_error.
    if (data.Uninitialized())
        throw std::logic_error("The water table of an empty sounding cannot be placed below its last reading");
    // The depth is read and stored in metres, so the unit system plays no part here: a last
    // reading at 12 m puts the table at 24 m.
    data.SetGWT("m", 2.0 * data.depth(data.UBnd(), "m"));
    // A sounding whose last reading lies at the surface would otherwise
    // switch the table back on.
    data.Use_GWT = false;
}

double ProfilePoints::Sliding() const
{
    return Val(SlidingText);
}

void ProfilePoints::SetSliding(double value)
{
    SlidingText = NumText(value);
}

int64_t ProfilePoints::Step() const
{
    return WholeAtLeastOne(Sliding());
}

// -------------------------------------------------------- Eslami-Fellenius --

bool ProfileParam::LoadFrom(IniFile& ini, const std::string& fileName)
{
    SectionReader in(ini, kSection, fileName);
    double increment = 0;
    double gwt = 0;
    in.Number("Increment", increment);
    in.Number("GWT", gwt);
    // Both setters run before the damage check, so a damaged section still fills the boxes. A
    // missing key reads as 0, and an increment of 0 becomes "1" through the edit rule.
    SetIncrement(increment);
    SetGWT(gwt);
    return !in.Damaged();
}

void ProfileParam::SaveTo(IniFile& ini, const std::string& fileName) const
{
    // The numbers are written as they are, unlike RobertsonParam::SaveTo, which writes StrText
    // with its leading blank.
    ini.WriteIniValue(kSection, "Increment", Increment(), fileName);
    ini.WriteIniValue(kSection, "GWT", GWT(), fileName);
}

// -------------------------------------------------------- Robertson (1991) --

float RobertsonParam::Density(bool metric) const
{
    const double value = Val(DensityText);
    // In metric units, kg/m³ times g gives N/m³, and dividing by 10^6 gives MN/m³: 1800 gives
    // 0.017658. In English units, lb/ft³ becomes N/m³ through 4.448 N per pound and the cubic foot
    // in m³.
    if (metric)
        return static_cast<float>(value * kGravity / 1000000.0);
    return static_cast<float>(kNewtonsPerPound * value / kFootCubed / 1000000.0);
}

void RobertsonParam::SetDensity(float unitWeight, bool metric)
{
    const double v = unitWeight;
    // Inverts Density, back to kg/m³ or lb/ft³. The result is then rounded half up to three
    // decimals before it becomes the box text.
    const double x = metric ? v * 1000000.0 / kGravity : v * 1000000.0 * kFootCubed / kNewtonsPerPound;
    DensityText = NumText(Int(1000.0 * x + 0.5) / 1000.0);
}

bool RobertsonParam::DensityUsable() const
{
    // Only a text that is wholly a number counts; zero, negatives and the initial "specify" are
    // not usable.
    const std::optional<double> density = TypedNumber(DensityText);
    return density && *density > 0;
}

std::optional<std::string> RobertsonParam::DensityProblem(bool metric) const
{
    if (DensityUsable())
        return std::nullopt;
    std::string caption = DensityCaption(metric);
    // Trailing colons and blanks are cut, so the caption "Soil Density (kg/m³): " names the box as
    // "Soil Density (kg/m³)".
    caption.erase(caption.find_last_not_of(": ") + 1);
    return MoreThanANumberProblem(caption, DensityText).value_or(kDensityMessage);
}

std::string RobertsonParam::DensityCaption(bool metric)
{
    return metric ? "Soil Density (kg/m\u00B3): " : "Soil Density (lb/ft\u00B3): ";
}

std::string RobertsonParam::WaterTableCaption(bool metric)
{
    return metric ? "Depth to Ground Water Table (m):" : "Depth to Ground Water Table (ft):";
}

bool RobertsonParam::LoadFrom(IniFile& ini, const std::string& fileName, bool metric)
{
    SectionReader in(ini, kSection, fileName);
    double increment = 0;
    double gwt = 0;
    float density = 0;
    in.Number("Increment", increment);
    in.Number("GWT", gwt);
    in.Number("Density", density);
    SetIncrement(increment);
    SetGWT(gwt);
    // The saved Density is a unit weight in MN/m³, so SetDensity turns it back into a density
    // text; `metric` must be the system the box is shown in.
    SetDensity(density, metric);
    return !in.Damaged();
}

void RobertsonParam::SaveTo(IniFile& ini, const std::string& fileName, bool metric) const
{
    ini.WriteIniValue(kSection, "Increment", StrText(Increment()), fileName);
    ini.WriteIniValue(kSection, "GWT", StrText(GWT()), fileName);
    ini.WriteIniValue(kSection, "Density", StrText(Density(metric)), fileName);
}

void RobertsonParam::ConvertUnits(UnitSystem from, UnitSystem to)
{
    if (from == to)
        return;
    const bool toMetric = to == UnitSystem::Metric;
    // Only a text that starts with a number is converted, so "none" or "specify" stays as it is.
    if (StartsWithNumber(GwtText)) {
        const double depth = Val(GwtText);
        GwtText = NumText(toMetric ? depth * unit_switch_factors::kWaterTableFeetToMetres
                                   : depth * unit_switch_factors::kWaterTableMetresToFeet);
    }
    if (StartsWithNumber(DensityText)) {
        const double d = Val(DensityText);
        // To metric, lb/ft³ times 4.448 N over a cubic foot gives N/m³, and dividing by g gives
        // kg/m³. To English, the steps run in reverse with 1/4.448 pounds per newton.
        DensityText = NumText(toMetric ? kNewtonsPerPound * d / kSwitchFootCubed / kGravity
                                       : kPoundsPerNewton * d * kGravity / kSwitchFeetPerMetreCubed);
    }
}

UnitConversion RobertsonParam::Conversion()
{
    UnitConversion c;
    // The function keeps `this`, so it must not be called after the parameters object is gone.
    c.convert = [this](UnitSystem from, UnitSystem to) { ConvertUnits(from, to); };
    return c;
}

} // namespace sondrix
