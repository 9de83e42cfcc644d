/*
 * Tests the unit tables. UnitFactor looks up the multiplier from one named length or pressure unit
 * to another and gives nothing for pairs it cannot convert. Unit::Parse accepts exactly the names
 * of one kind, and the typed Unit's FactorTo must match UnitFactor bit for bit. FormatByUnit picks
 * a number pattern from the unit name and the value, and Log10 works in single precision. kLengths
 * and kPressures list every name expected to parse, and several tests loop over all pairs of them.
 */
#include "core/units.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace sondrix {
namespace {

// All names each kind must accept. Both "KPa" and "kPa" are listed because letter case matters in
// the look-up.
const char* const kLengths[] = {"m", "ft"};
const char* const kPressures[] = {"MPa", "KPa", "kPa", "Pa",  "at",  "bar", "mwc",
                                  "fwc", "ksi", "ksf", "tsf", "psi", "tsi", "psf"};

// EXPECT_EQ on doubles pins the exact arithmetic. For example, ft to m must be 0.30479999999999996
// rather than 0.3048, and the pound-based units must be built from the ksi factor by the divisions
// and doublings shown.
TEST(UnitFactor, ExactFactors)
{
    struct Case {
        const char* from;
        const char* to;
        double expected;
    } cases[] = {
        {"m", "m", 1},
        {"ft", "m", 0.30479999999999996},
        {"m", "ft", 3.280839895013124},
        {"MPa", "MPa", 1},
        {"MPa", "KPa", 1000},
        {"MPa", "kPa", 1000},
        {"MPa", "Pa", 1000000},
        {"Pa", "MPa", 1e-06},
        {"at", "MPa", 0.0981},
        {"MPa", "at", 10.19367991845056},
        {"bar", "MPa", 0.1},
        {"MPa", "bar", 10},
        {"mwc", "MPa", 0.009810000465949998},
        {"fwc", "MPa", 0.002989000141969882},
        // water columns as targets divide, so a unit converts to itself exactly
        {"mwc", "mwc", 1},
        {"mwc", "m. w. c. ", 1},
        {"fwc", "fwc", 1},
        {"fwc", "f. w. c. ", 1},
        {"MPa", "mwc", 1 / 0.009810000465949998},
        // one ksi is one kip per square inch
        {"ksi", "MPa", 6.894757293168361},
        {"MPa", "ksi", 1 / 6.894757293168361},
        {"psi", "MPa", 6.894757293168361 / 1000},
        {"ksf", "MPa", 6.894757293168361 / 144},
        {"tsf", "MPa", 2 * (6.894757293168361 / 144)},
        {"tsi", "MPa", 2 * 6.894757293168361},
        {"psf", "MPa", 6.894757293168361 / 1000 / 144},
    };
    // ASSERT ends the test on a missing factor before *f is read.
    for (const Case& c : cases) {
        std::optional<double> f = UnitFactor(c.from, c.to);
        ASSERT_TRUE(f.has_value()) << c.from << " -> " << c.to;
        EXPECT_EQ(*f, c.expected) << c.from << " -> " << c.to;
    }
    // The public constant must be the very same double that the table returns for MPa to ksi.
    EXPECT_EQ(kKsiPerMPa, *UnitFactor("MPa", "ksi"));
}

TEST(UnitFactor, SinglePrecisionKiloPascal)
{
    // The kPa factor is the single-precision 0.001; times a 16-bit whole
    // number it stays single, times the larger 1000000 it becomes double.
    EXPECT_EQ(*UnitFactor("KPa", "MPa"), 0.0010000000474974513);
    // Both spellings share one single-precision factor and convert to each other by exactly 1.
    EXPECT_EQ(*UnitFactor("kPa", "MPa"), static_cast<double>(0.001f));
    EXPECT_EQ(*UnitFactor("KPa", "KPa"), 1.0);
    EXPECT_EQ(*UnitFactor("KPa", "kPa"), 1.0);
    EXPECT_EQ(*UnitFactor("KPa", "Pa"), 1000.0000474974513);
    // Because the kPa factor is single precision, the bar result carries the float's small excess.
    // The mwc result only matches to double tolerance.
    EXPECT_EQ(*UnitFactor("KPa", "bar"), 0.0010000000474974513 * 10);
    EXPECT_DOUBLE_EQ(*UnitFactor("KPa", "mwc"), 1 / 9.81);
}

// These ratios are quotients of inexact doubles, so they are checked to a relative 1e-15 rather
// than exactly; for instance ksi to tsf is 144 / 2 = 72.
TEST(UnitFactor, PoundFamilyFollowsFromTheKsi)
{
    struct Case {
        const char* from;
        const char* to;
        double expected;
    } cases[] = {
        {"ksi", "psi", 1000}, {"ksf", "psf", 1000}, {"tsi", "tsf", 144}, {"ksi", "ksf", 144},
        {"psi", "psf", 144},  {"tsf", "ksf", 2},    {"tsi", "ksi", 2},   {"ksi", "tsf", 72},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(*UnitFactor(c.from, c.to), c.expected, c.expected * 1e-15) << c.from << " -> " << c.to;
    EXPECT_NEAR(*UnitFactor("ksi", "psi"), 1000, 1e-12);
}

// For every ordered pair, including a unit with itself, the factor there times the factor back
// must be 1 within 1e-7. ft and m must even multiply to exactly 1.0.
TEST(UnitFactor, EveryPairOfAFamilyConvertsBothWays)
{
    auto check = [](const char* a, const char* b) {
        std::optional<double> there = UnitFactor(a, b);
        std::optional<double> back = UnitFactor(b, a);
        ASSERT_TRUE(there && back) << a << " <-> " << b;
        // the single-precision kPa factor limits the agreement
        EXPECT_NEAR(*there * *back, 1.0, 1e-7) << a << " <-> " << b;
    };
    for (const char* a : kLengths)
        for (const char* b : kLengths)
            check(a, b);
    for (const char* a : kPressures)
        for (const char* b : kPressures)
            check(a, b);
    EXPECT_EQ(*UnitFactor("ft", "m") * *UnitFactor("m", "ft"), 1.0);
}

// Mixed kinds, wrong case, unknown or empty names, and the dotted water-column spellings used as
// source or without their trailing blank all give no factor. UnitFactorOr0 reports that case as
// 0.0.
TEST(UnitFactor, PairsThatDoNotConvertAreEmpty)
{
    const char* const pairs[][2] = {
        {"m", "MPa"},       {"MPa", "ft"},  {"kpa", "MPa"}, {"MPa", "kpa"}, {"MPa", ""},   {"", "m"},
        {"m. w. c. ", "MPa"}, {"f. w. c. ", "fwc"}, {"MPa", "m. w. c."}, {"ft", "mwc"}, {"M", "m"}, {"%", "%"},
    };
    for (const auto& p : pairs) {
        EXPECT_FALSE(UnitFactor(p[0], p[1]).has_value()) << p[0] << " -> " << p[1];
        EXPECT_EQ(UnitFactorOr0(p[0], p[1]), 0.0) << p[0] << " -> " << p[1];
    }
    EXPECT_EQ(UnitFactorOr0("KPa", "MPa"), 0.0010000000474974513);
}

// For each kind, every listed name must parse to a unit of that name and kind, refuse the other
// kind, convert exactly as its name string does, and equal only the unit parsed from the same
// name.
TEST(Unit, EveryKnownNameParsesToItselfAndConvertsAsItsName)
{
    struct Kind {
        UnitKind kind;
        std::vector<const char*> names;
    };
    const Kind kinds[] = {{UnitKind::Length, {std::begin(kLengths), std::end(kLengths)}},
                          {UnitKind::Pressure, {std::begin(kPressures), std::end(kPressures)}}};
    for (const Kind& k : kinds) {
        for (const char* name : k.names) {
            const std::optional<Unit> unit = Unit::Parse(name, k.kind);
            ASSERT_TRUE(unit.has_value()) << name;
            EXPECT_EQ(unit->Name(), name);
            EXPECT_EQ(unit->Kind(), k.kind) << name;
            // Of the other kind the same name is no unit.
            const UnitKind other = k.kind == UnitKind::Length ? UnitKind::Pressure : UnitKind::Length;
            EXPECT_FALSE(Unit::Parse(name, other).has_value()) << name;
            // A typed unit converts exactly as its name does, to every unit
            // of its kind, and to none of the other.
            for (const char* to : k.names)
                EXPECT_EQ(unit->FactorTo(*Unit::Parse(to, k.kind)), *UnitFactor(name, to)) << name << " -> " << to;
            // Across kinds FactorTo gives 0.0, matching UnitFactorOr0.
            EXPECT_EQ(unit->FactorTo(other == UnitKind::Length ? Unit::Metres() : Unit::Pascals()), 0.0) << name;
            for (const char* same : k.names)
                EXPECT_EQ(*unit == *Unit::Parse(same, k.kind), std::string_view(name) == same);
        }
    }
    EXPECT_EQ(Unit::Metres().Name(), "m");
    EXPECT_EQ(Unit::Pascals().Name(), "Pa");
    EXPECT_EQ(Unit::Megapascals().Name(), "MPa");
}

TEST(Unit, NamesTheTableDoesNotKnowAreRefused)
{
    const std::pair<const char*, UnitKind> refused[] = {
        // Letter case counts, as in the factor look-up.
        {"kpa", UnitKind::Pressure}, {"MPA", UnitKind::Pressure}, {"mpa", UnitKind::Pressure},
        {"M", UnitKind::Length},     {"FT", UnitKind::Length},    {"Ft", UnitKind::Length},
        // Blanks are part of the name.
        {" m", UnitKind::Length},    {"MPa ", UnitKind::Pressure},
        // Nothing, names of other things, and the spellings that are only
        // ever asked for.
        {"", UnitKind::Length},      {"", UnitKind::Pressure},    {"%", UnitKind::Pressure},
        {"kN", UnitKind::Pressure},  {"in", UnitKind::Length},    {"m. w. c. ", UnitKind::Pressure},
        {"f. w. c. ", UnitKind::Pressure},
    };
    for (const auto& [name, kind] : refused)
        EXPECT_FALSE(Unit::Parse(name, kind).has_value()) << '"' << name << '"';
    // UnknownUnitMessage builds the error from a subject, the refused name and the kind; an empty
    // name gets its own wording.
    EXPECT_EQ(UnknownUnitMessage("The qc unit", "kpa", UnitKind::Pressure),
              "The qc unit: \"kpa\" is not a unit of pressure that Sondrix knows.");
    EXPECT_EQ(UnknownUnitMessage("The depth unit", "", UnitKind::Length),
              "The depth unit: no unit is given; it must name a unit of length.");
}

// The number of decimals follows the unit name and, for several units, whether the value is below
// 1; negatives count as below 1. MPa gives three decimals at 0.5 but one at 12.34, m and ft always
// three, Pa none, psi two, and fwc none, so 3.5 rounds to 4. Unknown names such as "unknown" or
// "kpa" follow the MPa rule.
TEST(FormatByUnit, PatternByUnitName)
{
    struct Case {
        double value;
        const char* unit;
        const char* expected;
    } cases[] = {
        {0.5, "MPa", "0.500"},
        {12.34, "MPa", "12.3"},
        {1, "MPa", "1.0"},
        {-3, "ksi", "-3.000"}, // below 1 is a plain comparison
        {-3, "MPa", "-3.000"},
        {0.999, "tsf", "0.999"},
        {2.25, "ksf", "2.3"},
        {14, "tsi", "14.0"},
        {1.2345, "m", "1.235"},
        {-1.5, "ft", "-1.500"},
        {1234.56, "Pa", "1235"},
        {12.34, "KPa", "12.3"},
        {-12.34, "kPa", "-12.3"},
        {2, "at", "2.000"},
        {2, "bar", "2.000"},
        {12.345, "psi", "12.35"},
        {0.5, "psf", "0.50"},
        {3.25, "mwc", "3.3"},
        {3.25, "m. w. c. ", "3.3"},
        {3.3, "fwc", "3"},
        {3.5, "f. w. c. ", "4"},
        {45.67, "%", "45.7"},
        {3.14159, "", "3.1416"},
        {2, "", "2."},
        {7, "unknown", "7.0"},
        {0.25, "kpa", "0.250"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatByUnit(c.value, c.unit), c.expected) << c.value << " in \"" << c.unit << '"';
    // The optional third argument replaces the decimal point.
    EXPECT_EQ(FormatByUnit(0.5, "MPa", ','), "0,500");
    // FormatPatternForUnit returns the pattern itself, chosen by the same below-1 rule.
    EXPECT_EQ(FormatPatternForUnit(0.5, "MPa"), "0.000");
    EXPECT_EQ(FormatPatternForUnit(5, "MPa"), "0.0");
}

// Log10 works in float. Exact powers of ten give exact results, other values equal the double
// logarithm cast to float, and zero, negatives and NaN throw std::domain_error.
TEST(Log10, SinglePrecisionLogarithm)
{
    EXPECT_EQ(Log10(1000), 3.0f);
    EXPECT_EQ(Log10(1), 0.0f);
    EXPECT_EQ(Log10(0.01f), -2.0f);
    EXPECT_EQ(Log10(2), static_cast<float>(std::log10(2.0)));
    EXPECT_THROW(Log10(0), std::domain_error);
    EXPECT_THROW(Log10(-1), std::domain_error);
    EXPECT_THROW(Log10(std::nanf("")), std::domain_error);
}

} // namespace
} // namespace sondrix
