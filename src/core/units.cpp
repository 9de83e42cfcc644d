/*
 * Converts lengths and pressures by a two-sided table: each source entry gives one unit in the
 * base unit, and each target entry gives one base unit in that unit. A factor from one unit to
 * another is the product of the two. Product rounds to single precision when a single-precision
 * value meets another single or a 16-bit whole number. A Unit holds only its index among the
 * sources, with its target index found at compile time. The file also picks display patterns by
 * unit name and gives a single-precision logarithm.
 */
#include "core/units.h"

#include "base/number_text.h"

#include <array>
#include <cmath>
#include <stdexcept>

namespace sondrix {

namespace {

// The classic arithmetic types of the factors: their product keeps the
// precision of the classic expression (a single-precision factor times a
// 16-bit whole number stays single).
enum class NumberType { Integer, Long, Single, Double };

struct Factor {
    double value;
    NumberType type;
};

using Family = UnitKind;

struct UnitEntry {
    std::string_view name;
    Family family;
    Factor source; // one of this unit in the base unit
};

// 0.001 is rounded to float and widened back, so the KPa, kPa and water-column factors carry the
// single-precision value, not an exact thousandth.
constexpr double kSingleThousandth = static_cast<double>(0.001f);
constexpr double kFeetSource = 12 * 0.0254;
constexpr double kMwcSource = 9.81 * kSingleThousandth;
constexpr double kFwcSource = 2.989 * kSingleThousandth;
constexpr double kKsiSource = kMPaPerKsi;
constexpr double kKsfSource = kKsiSource / 144;
constexpr double kTsfSource = 2 * kKsfSource;
constexpr double kPsiSource = kKsiSource / 1000;
constexpr double kTsiSource = 2 * kKsiSource;
constexpr double kPsfSource = kPsiSource / 144;

constexpr UnitEntry kSources[] = {
    {"m", Family::Length, {1, NumberType::Integer}},
    {"ft", Family::Length, {kFeetSource, NumberType::Double}},
    {"MPa", Family::Pressure, {1, NumberType::Integer}},
    {"KPa", Family::Pressure, {kSingleThousandth, NumberType::Single}},
    {"kPa", Family::Pressure, {kSingleThousandth, NumberType::Single}},
    {"Pa", Family::Pressure, {1e-06, NumberType::Double}},
    {"at", Family::Pressure, {0.0981, NumberType::Double}},
    {"bar", Family::Pressure, {0.1, NumberType::Double}},
    {"mwc", Family::Pressure, {kMwcSource, NumberType::Double}},
    {"fwc", Family::Pressure, {kFwcSource, NumberType::Double}},
    {"ksi", Family::Pressure, {kKsiSource, NumberType::Double}},
    {"ksf", Family::Pressure, {kKsfSource, NumberType::Double}},
    {"tsf", Family::Pressure, {kTsfSource, NumberType::Double}},
    {"psi", Family::Pressure, {kPsiSource, NumberType::Double}},
    {"tsi", Family::Pressure, {kTsiSource, NumberType::Double}},
    {"psf", Family::Pressure, {kPsfSource, NumberType::Double}},
};

// A nonzero divisor marks a water column, whose factor is the source value divided by it and is
// never rounded to single.
struct TargetEntry {
    std::string_view name;
    Family family;
    Factor target;     // one base unit in this unit, when divisor is 0
    double divisor;    // water columns: the source factor is divided by this
};

constexpr Factor Reciprocal(double source)
{
    return {1 / source, NumberType::Double};
}

constexpr TargetEntry kTargets[] = {
    {"m", Family::Length, {1, NumberType::Integer}, 0},
    {"ft", Family::Length, Reciprocal(kFeetSource), 0},
    {"MPa", Family::Pressure, {1, NumberType::Integer}, 0},
    {"KPa", Family::Pressure, {1000, NumberType::Integer}, 0},
    {"kPa", Family::Pressure, {1000, NumberType::Integer}, 0},
    {"Pa", Family::Pressure, {1000000, NumberType::Long}, 0},
    {"at", Family::Pressure, Reciprocal(0.0981), 0},
    {"bar", Family::Pressure, Reciprocal(0.1), 0},
    {"mwc", Family::Pressure, {0, NumberType::Double}, kMwcSource},
    {"m. w. c. ", Family::Pressure, {0, NumberType::Double}, kMwcSource},
    {"fwc", Family::Pressure, {0, NumberType::Double}, kFwcSource},
    {"f. w. c. ", Family::Pressure, {0, NumberType::Double}, kFwcSource},
    {"ksi", Family::Pressure, Reciprocal(kKsiSource), 0},
    {"ksf", Family::Pressure, Reciprocal(kKsfSource), 0},
    {"tsf", Family::Pressure, Reciprocal(kTsfSource), 0},
    {"psi", Family::Pressure, Reciprocal(kPsiSource), 0},
    {"tsi", Family::Pressure, Reciprocal(kTsiSource), 0},
    {"psf", Family::Pressure, Reciprocal(kPsfSource), 0},
};

// For example, kPa to KPa is 0.001f times the whole number 1000, about 1.0000000475, which is
// rounded to float and gives exactly 1. kPa to Pa multiplies by a Long and stays at about
// 1000.0000475.
double Product(Factor a, Factor b)
{
    const double p = a.value * b.value;
    auto isSingle = [](NumberType t) { return t == NumberType::Single; };
    auto isWhole16 = [](NumberType t) { return t == NumberType::Integer; };
    if ((isSingle(a.type) && (isWhole16(b.type) || isSingle(b.type))) || (isWhole16(a.type) && isSingle(b.type)))
        return static_cast<double>(static_cast<float>(p));
    return p;
}

constexpr std::size_t kSourceCount = std::size(kSources);
// The target count doubles as the "no target" marker.
constexpr std::size_t kNoTarget = std::size(kTargets);

// Each unit's entry among the targets, found once for every Unit.
constexpr std::array<std::size_t, kSourceCount> TargetEntries()
{
    std::array<std::size_t, kSourceCount> entries{};
    for (std::size_t s = 0; s < kSourceCount; ++s) {
        entries[s] = kNoTarget;
        // The inner loop does not stop at a match and keeps the last one; each source name occurs
        // once among the targets with its family.
        for (std::size_t t = 0; t < kNoTarget; ++t)
            if (kTargets[t].name == kSources[s].name && kTargets[t].family == kSources[s].family)
                entries[s] = t;
    }
    return entries;
}
// Computed at compile time, so no lookup by name is needed when a Unit converts.
constexpr std::array<std::size_t, kSourceCount> kTargetOf = TargetEntries();

constexpr std::size_t SourceEntry(std::string_view name)
{
    for (std::size_t s = 0; s < kSourceCount; ++s)
        if (kSources[s].name == name)
            return s;
    // The source count marks a name that is not found; the first match wins.
    return kSourceCount;
}
// These asserts make sure that Metres, Pascals and Megapascals never cast the not-found marker
// into a Unit.
static_assert(SourceEntry("m") < kSourceCount && SourceEntry("Pa") < kSourceCount &&
              SourceEntry("MPa") < kSourceCount);

std::optional<double> FactorBetween(const UnitEntry& source, const TargetEntry& target)
{
    if (target.family != source.family)
        return std::nullopt;
    // For example, MPa to mwc is 1 divided by 9.81 times the single thousandth, about 101.94.
    if (target.divisor != 0)
        return source.source.value / target.divisor;
    return Product(source.source, target.target);
}

} // namespace

std::optional<double> UnitFactor(std::string_view from, std::string_view to)
{
    const UnitEntry* source = nullptr;
    for (const UnitEntry& e : kSources)
        if (e.name == from)
            source = &e;
    if (!source)
        return std::nullopt;
    // The target must be of the source's family. The spaced water-column spellings exist only
    // here, so they can be asked for but never converted from.
    for (const TargetEntry& t : kTargets)
        if (t.name == to && t.family == source->family)
            return FactorBetween(*source, t);
    return std::nullopt;
}

std::optional<Unit> Unit::Parse(std::string_view name, UnitKind kind)
{
    const std::size_t s = SourceEntry(name);
    // Parse refuses a name without a target entry, so FactorTo can always index kTargets through
    // kTargetOf.
    if (s == kSourceCount || kSources[s].family != kind || kTargetOf[s] == kNoTarget)
        return std::nullopt;
    // The table has 16 sources, so the index fits in an unsigned char.
    return Unit(static_cast<unsigned char>(s));
}

Unit Unit::Metres() { return Unit(static_cast<unsigned char>(SourceEntry("m"))); }
Unit Unit::Pascals() { return Unit(static_cast<unsigned char>(SourceEntry("Pa"))); }
Unit Unit::Megapascals() { return Unit(static_cast<unsigned char>(SourceEntry("MPa"))); }

UnitKind Unit::Kind() const { return kSources[entry_].family; }

std::string_view Unit::Name() const { return kSources[entry_].name; }

double Unit::FactorTo(Unit to) const
{
    // Units of two kinds give nullopt from FactorBetween and so 0 here.
    return FactorBetween(kSources[entry_], kTargets[kTargetOf[to.entry_]]).value_or(0.0);
}

const char* UnitKindText(UnitKind kind) { return kind == UnitKind::Length ? "length" : "pressure"; }

std::string UnknownUnitMessage(std::string_view where, std::string_view name, UnitKind kind)
{
    // An empty name gets its own wording instead of quoting an empty string.
    if (name.empty())
        return std::string(where) + ": no unit is given; it must name a unit of " + UnitKindText(kind) + ".";
    return std::string(where) + ": \"" + std::string(name) + "\" is not a unit of " + UnitKindText(kind) +
           " that Sondrix knows.";
}

double UnitFactorOr0(std::string_view from, std::string_view to)
{
    return UnitFactor(from, to).value_or(0.0);
}

std::string_view FormatPatternForUnit(double value, std::string_view unit)
{
    // The magnitude pattern is chosen by a plain comparison, so every negative value, and 0, falls
    // below 1 and gets three decimals.
    const std::string_view byMagnitude = value < 1 ? "0.000" : "0.0";
    if (unit == "m" || unit == "ft" || unit == "at" || unit == "bar")
        return "0.000";
    if (unit == "Pa" || unit == "f. w. c. " || unit == "fwc")
        return "0";
    // "%" shares the one-decimal pattern, although it is no unit of the table.
    if (unit == "KPa" || unit == "kPa" || unit == "m. w. c. " || unit == "mwc" || unit == "%")
        return "0.0";
    if (unit == "psi" || unit == "psf")
        return "0.00";
    // An empty unit shows up to four decimals with no trailing zeros.
    if (unit.empty())
        return "0.####";
    // "MPa", "ksi", "tsi", "ksf", "tsf" and every other name.
    return byMagnitude;
}

std::string FormatByUnit(double value, std::string_view unit, char decimalSeparator)
{
    // The separator is passed on to Format unchanged, with the pattern chosen for this value and
    // unit.
    return Format(value, FormatPatternForUnit(value, unit), decimalSeparator);
}

float Log10(float x)
{
    // The negated comparison also throws for NaN, as well as for zero and for negative values.
    if (!(x > 0))
        throw std::domain_error("Log10 of a number that is not above 0");
    // The logarithm is taken in double precision and only the result is narrowed to float.
    return static_cast<float>(std::log(static_cast<double>(x)) / std::log(10.0));
}

} // namespace sondrix
