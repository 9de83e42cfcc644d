/*
 * Exercises the sounding store `Data` through its public interface: the quantities derived from
 * each reading (u0, qt, qE, Rf), the checks done by FirstReadingToCheck, unit conversions, depth
 * lookups, list edits with their depth ranges, snapshots, and the "CPT Data" section written and
 * read through IniFile. The helpers build soundings in memory, or save one into a fresh temporary
 * directory and return the file's bytes. Load tests write section text to disk, read it back with
 * a FakeUiServices, and check the messages, status texts and pointer depth it records. Most tests
 * are tables of cases, each named in SCOPED_TRACE.
 */
#include "core/data.h"

#include "core/ini_file.h"
#include "core/shared_routines.h"
#include "support/fake_ui_services.h"
#include "support/fixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace sondrix {
namespace {

using testing::FakeUiServices;
using testing::FixturePath;
using testing::MakeTempDir;
using testing::ReadFileBytes;
using testing::WriteFileBytes;

// One reading at each depth (m) with qc in MPa, u2 in MPa.
Data MakeSounding(const std::vector<double>& depths, double qcMPa = 0, double u2MPa = 0)
{
    // Readings are added one at a time. Each setter needs its index to exist already, because a
    // set on a missing reading throws out_of_range, so AddItem comes before the three sets.
    Data d;
    for (size_t i = 0; i < depths.size(); ++i) {
        d.AddItem();
        // Data indexes readings with int32_t, so the loop's size_t is narrowed here.
        auto k = static_cast<int32_t>(i);
        d.SetDepth(k, "m", depths[i]);
        d.SetQc(k, "MPa", qcMPa);
        d.SetU2(k, "MPa", u2MPa);
    }
    return d;
}

// All section fixtures sit under sections/ in the fixture tree.
std::string SectionPath(const std::string& name) { return FixturePath("sections/" + name); }

// Saves through a fresh IniFile and returns the file exactly as stored, with its CRLF line ends,
// so callers can compare it byte for byte or search it for keys.
std::string SaveToText(const Data& d, UiServices* ui = nullptr, Spinner* spinner = nullptr)
{
    // A new temporary directory for each call keeps one save from reading a file left by another.
    std::string path = MakeTempDir() + "/p.sdx";
    IniFile ini;
    d.Save_to(ini, path, ui, spinner);
    // The bytes are read only after CloseIniFiles, so they are what the IniFile left on disk once
    // it was closed.
    ini.CloseIniFiles();
    return ReadFileBytes(path);
}

// Returns Load_from's own result, which is false for a damaged or refused section, as the section
// tests below expect.
bool LoadFrom(Data& d, const std::string& path, FakeUiServices* ui = nullptr)
{
    IniFile ini;
    bool ok = d.Load_from(ini, path, ui);
    ini.CloseIniFiles();
    return ok;
}

// The three readings of the fixture cpt_data.ini.
Data FixtureSounding()
{
    // The unit labels are part of what Save_to writes, so they must match the fixture as closely
    // as the readings do.
    Data d;
    d.DepthUnit = "m";
    d.qcUnit = "MPa";
    d.fsUnit = "KPa";
    d.uUnit = "KPa";
    // The third u2 is negative (-20 kPa), which gives the fixture a negative pore pressure minimum
    // (-20000 Pa when loaded).
    const double depth[] = {1, 2, 3.5}, qc[] = {5, 7.5, 10}, fs[] = {25, 40, 60}, u2[] = {100, 150, -20};
    for (int32_t i = 0; i < 3; ++i) {
        d.AddItem();
        d.SetDepth(i, "m", depth[i]);
        d.SetQc(i, "MPa", qc[i]);
        d.SetFs(i, "KPa", fs[i]);
        d.SetU2(i, "KPa", u2[i]);
        // Rf is fs/qc in the same unit: 0.025/5 = 0.005, 0.04/7.5 ≈ 0.00533 and 0.06/10 = 0.006.
        // The widest is 0.006, the MaxRf that the loaded fixture reports.
        d.WidenRfRange(d.fs(i, "MPa") / d.qc(i, "MPa"));
    }
    d.a = 0.8f;
    // A water table at 1.5 m lies within the 3.5 m sounding, so Use_GWT stays on and is written
    // that way.
    d.SetGWT("m", 1.5);
    return d;
}

// ------------------------------------------------------------ derived values

TEST(DataDerived, HydrostaticPressureBelowTheWaterTableOnly)
{
    // Reading 0 at 1.5 m is above a 2 m water table and reading 1 at 5 m is 3 m below it. With the
    // unit weight a fresh Data starts with, that gives 30 kPa, or 10 kPa per metre.
    Data d = MakeSounding({1.5, 5});
    d.SetGWT("m", 2);
    // SetGWT itself switches the water table on when the depth lies within the sounding.
    ASSERT_TRUE(d.Use_GWT);
    EXPECT_FLOAT_EQ(d.u0(1, "Pa"), 30000);
    EXPECT_FLOAT_EQ(d.u0(1, "MPa"), 0.03f);
    EXPECT_FLOAT_EQ(d.u0(1, "KPa"), 30);
    EXPECT_EQ(d.u0(0, "Pa"), 0);
    // With 9.81, u0 = 3 × 9.81 = 29.43 kPa, so the unit weight is read at each call and not fixed
    // when the water table is set.
    d.UnitWeight = 9.81f;
    EXPECT_FLOAT_EQ(d.u0(1, "KPa"), 29.43f);
    d.Use_GWT = false;
    EXPECT_EQ(d.u0(1, "KPa"), 0);
    EXPECT_EQ(d.u0(7, "KPa"), 0); // outside the readings counts as depth 0
}

TEST(DataDerived, CorrectedAndEffectiveConeResistance)
{
    // Each case gives one reading at 5 m. The three floats are the expected qt, qE and u2 in MPa,
    // and an empty `a` means no area ratio is set.
    struct Case {
        const char* name;
        bool u2Measured;
        bool waterTable;
        std::optional<float> a;
        double qcMPa, u2MPa;
        float qt, qE, u2;
    };
    // qt = qc + u2·(1 − a), for example 5 + 0.2 × 0.2 = 5.04, and qE = qt − u2 = 4.84. Without
    // `a`, qt = 5 + 0.2. Without u2, u2 reads as u0 = 0.03 MPa at 3 m below the table: qt = 5.006,
    // qE = 4.976. In the last case qt = 1 + 2 × 0.2 = 1.4 and qt − u2 = −0.6, which is held at 0.
    const Case cases[] = {
        {"u2 with area ratio", true, false, 0.8f, 5, 0.2, 5.04f, 4.84f, 0.2f},
        {"u2 without area ratio", true, false, std::nullopt, 5, 0.2, 5.2f, 5.0f, 0.2f},
        {"u2 ignores the water table", true, true, 0.8f, 5, 0.2, 5.04f, 4.84f, 0.2f},
        {"no u2, water table 2 m", false, true, 0.8f, 5, 0, 5.006f, 4.976f, 0.03f},
        {"no u2, no water table", false, false, 0.8f, 5, 0, 5.0f, 5.0f, 0.0f},
        {"u2 above qt gives qE 0", true, false, 0.8f, 1, 2, 1.4f, 0.0f, 2.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Data d;
        // Presence is switched off before the readings are set, so the stored u2 of 0 is never
        // used and u2 reads as u0 instead.
        if (!c.u2Measured)
            d.SetU2Present(false);
        d.AddItem();
        d.SetDepth(0, "m", 5);
        d.SetQc(0, "MPa", c.qcMPa);
        d.SetU2(0, "MPa", c.u2MPa);
        d.a = c.a;
        if (c.waterTable)
            d.SetGWT("m", 2);
        // The tolerances allow for the single precision floats that the accessors return.
        EXPECT_NEAR(d.qt(0, "MPa"), c.qt, 1e-6);
        EXPECT_NEAR(d.qE(0, "MPa"), c.qE, 1e-6);
        EXPECT_NEAR(d.u2(0, "MPa"), c.u2, 1e-7);
    }
}

// A check of a long sounding passes over the readings that the scan lets
// by: each of them, read in any unit, must give finite quantities and a qc
// of 0 or more. Values at and past the scan's bound, not finite, negative,
// and factors (unit weight, water table, area ratio) large enough to make
// the derived pressures overflow.
TEST(DataDerived, TheScanForReadingsToCheckPassesOnlyUsableOnes)
{
    // The values run through ordinary numbers, magnitudes near 1e20 and past it, values at the
    // edge of float, infinities, NaN and a subnormal, so that each one meets the scan on both
    // sides of its limits.
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const std::vector<float> values = {0,      -0.0f,  1,     -1,    1e19f,  1e20f, 1.1e20f, -1e20f,
                                       1e25f, 1e30f, 3e38f, -3e38f, inf, nan,     1e-40f};
    struct Setting {
        bool u2Present;
        bool fsPresent;
        float unitWeight;
        std::optional<float> a;
        std::optional<double> gwt; // m
    };
    const std::nullopt_t none = std::nullopt;
    // Each setting pairs presence flags with a unit weight, area ratio or water table, some large
    // enough to overflow u0, qt or qE once a reading is converted to another unit.
    const Setting settings[] = {
        {true, true, 10, 0.8f, none},  {false, true, 10, 0.8f, 0},   {false, false, 1e6f, 1e6f, 0},
        {false, true, 1e7f, 0.8f, 0},  {true, true, 10, -2e6f, none}, {false, true, 3e38f, std::nullopt, 0},
        {true, true, 10, 1e30f, none}, {true, true, 10, 0.8f, -1e37}, {true, true, 1e6f, 0.8f, 1e37},
    };
    // Unit objects are looked up once and reused across all the At calls below.
    const Data::LengthUnit metres("m"), feet("ft");
    const Data::PressureUnit megapascals("MPa"), ksi("ksi"), pascals("Pa");
    int passed = 0;
    for (const Setting& setting : settings) {
        for (float v : values) {
            for (int which = 0; which < 4; ++which) {
                Data d;
                d.SetU2Present(setting.u2Present);
                d.SetFsPresent(setting.fsPresent);
                d.UnitWeight = setting.unitWeight;
                d.a = setting.a;
                // Three ordinary readings (5 MPa qc, 50 kPa fs, 100 kPa u2 at 1, 2 and 3 m), of
                // which only the middle one is then overwritten.
                for (int32_t i = 0; i < 3; ++i) {
                    d.AddItem();
                    d.SetDepth(i, "m", i + 1.0);
                    d.SetQc(i, "Pa", 5e6);
                    d.SetFs(i, "Pa", 5e4);
                    d.SetU2(i, "Pa", 1e5);
                }
                if (setting.gwt)
                    d.SetGWT("m", *setting.gwt);
                // The middle reading takes the value in one quantity, in
                // pascals (metres for the depth).
                switch (which) {
                case 0: d.SetDepth(1, "m", v); break;
                case 1: d.SetQc(1, "Pa", v); break;
                case 2: d.SetFs(1, "Pa", v); break;
                default: d.SetU2(1, "Pa", v); break;
                }
                // Scanning readings 0 to 2 returns the first one that needs checking, or 3 when
                // none does. Every reading before the returned index is then checked in three unit
                // pairs.
                const int32_t first = d.FirstReadingToCheck(0, 2);
                for (int32_t i = 0; i < first; ++i) {
                    for (const auto& [length, pressure] : {std::pair{metres, megapascals}, std::pair{feet, ksi},
                                                           std::pair{metres, pascals}}) {
                        // At converts all the quantities of one reading with the given units at
                        // once.
                        const Data::Reading r = d.At(i, length, pressure);
                        SCOPED_TRACE("value " + std::to_string(v) + " in quantity " + std::to_string(which));
                        for (float q : {r.depth, r.qc, r.fs, r.u2, r.u0, r.qt, r.qE})
                            EXPECT_TRUE(std::isfinite(q)) << "reading " << i;
                        EXPECT_GE(r.qc, 0) << "reading " << i;
                    }
                    ++passed;
                }
                // The result never passes the bound plus one.
                EXPECT_LE(first, 3);
            }
        }
    }
    // The scan passes over most of these soundings' readings.
    EXPECT_GT(passed, 300);
    // An index outside the readings is for the check to refuse.
    Data d = MakeSounding({1, 2});
    // With two readings, index 2 lies outside the sounding, and the scan stops there. A start of
    // −1 is returned as it is, and when nothing stops the scan up to the bound 1, the result is 2,
    // the bound plus one.
    EXPECT_EQ(d.FirstReadingToCheck(0, 2), 2);
    EXPECT_EQ(d.FirstReadingToCheck(-1, 1), -1);
    EXPECT_EQ(d.FirstReadingToCheck(0, 1), 2);
}

// A reading to check is found wherever it lies in a long sounding, from
// wherever the scan starts; an absent fs or u2 is not looked at.
TEST(DataDerived, TheScanFindsAReadingToCheckAnywhereInALongSounding)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const int32_t count = 70;
    std::vector<double> depths;
    for (int32_t i = 0; i < count; ++i)
        depths.push_back(1 + 0.1 * i);
    for (int which = 0; which < 4; ++which) {
        // The bad positions include both ends and 15, 16, 17, 31, 47, 63 and 64, so the reading
        // falls on either side of each multiple of 16 that the sounding reaches.
        for (int32_t bad : {0, 1, 15, 16, 17, 31, 47, 63, 64, 69}) {
            for (int32_t first : {0, 5, 16, 64}) {
                for (bool present : {true, false}) {
                    // 70 readings at 1.0 to 7.9 m, all with qc 5 MPa and u2 0.1 MPa, are usable
                    // until one is damaged below.
                    Data d = MakeSounding(depths, 5, 0.1);
                    // Only the quantity under test is made absent, and only in the `present ==
                    // false` pass.
                    d.SetFsPresent(present || which != 2);
                    d.SetU2Present(present || which != 3);
                    switch (which) {
                    // Below 0, so that the next depth does not go back up.
                    case 0: d.SetDepth(bad, "m", -1e21); break;
                    case 1: d.SetQc(bad, "Pa", -1); break;
                    case 2: d.SetFs(bad, "Pa", nan); break;
                    default: d.SetU2(bad, "Pa", nan); break;
                    }
                    SCOPED_TRACE("quantity " + std::to_string(which) + ", reading " + std::to_string(bad) +
                                 ", from " + std::to_string(first) + (present ? "" : ", absent"));
                    // Depth and qc are always looked at. fs and u2 are looked at only when
                    // present, so a NaN in an absent one is passed over.
                    const bool looked = present || which < 2;
                    // A bad reading before the start is not seen. For example, bad 15 from 16
                    // expects 70, the bound 69 plus one.
                    const int32_t expected = looked && bad >= first ? bad : count;
                    EXPECT_EQ(d.FirstReadingToCheck(first, count - 1), expected);
                    // With the bound at 40, a bad reading at 47 lies past it, so the result is 41.
                    EXPECT_EQ(d.FirstReadingToCheck(first, 40), expected <= 40 ? expected : 41);
                }
            }
        }
    }
}

// A file's marker of a missing value read as a reading (9999, 1e10,
// -999999) lies beyond what any cone measures, and a depth typed wrong goes
// back up: the scan stops at such a reading, in a block or after it, and
// passes the bounds themselves, a depth repeated, and an fs or u2 that the
// sounding does not hold.
TEST(DataDerived, TheScanStopsAtValuesNoConeMeasuresAndAtDepthsThatGoBackUp)
{
    enum Quantity { Depth, Qc, Fs, U2 };
    const struct Case {
        Quantity quantity;
        double value; // MPa, or m for the depth
        bool stops;
        bool present = true;
    } cases[] = {
        {Qc, 200, false},     {Qc, 200.01, true},  {Qc, 9999, true},    {Qc, 1e10, true},
        {Fs, 5, false},       {Fs, 5.01, true},    {Fs, 9.999, true},   {Fs, -1, false},
        {Fs, -1.01, true},    {Fs, -0.02, false},  {Fs, 99999, false, false},
        {U2, 20, false},      {U2, 20.5, true},    {U2, -1, false},     {U2, -999999, true},
        {U2, 99.999, false, false},
        {Depth, 0, false},    {Depth, -0.01, true}, // the reading before lies at 0 m below it
    };
    // 40 readings 0.02 m apart, starting at 0 m, with the damaged one placed at 3, 16, 17 or 35.
    const int32_t count = 40;
    for (const Case& c : cases) {
        for (int32_t at : {3, 16, 17, 35}) {
            std::vector<double> depths;
            for (int32_t i = 0; i < count; ++i)
                depths.push_back(0.02 * i);
            Data d = MakeSounding(depths, 5, 0.1);
            switch (c.quantity) {
            // The depth is set against the reading before. For at 3 that reading is at 0.04 m, so
            // −0.01 puts reading 3 at 0.03 m, shallower than 0.04 m, while an offset of 0 repeats
            // 0.04 m.
            case Depth: d.SetDepth(at, "m", d.depth(at - 1, "m") + c.value); break;
            case Qc: d.SetQc(at, "MPa", c.value); break;
            case Fs: d.SetFs(at, "MPa", c.value); break;
            case U2: d.SetU2(at, "MPa", c.value); break;
            }
            // Presence is set after the values, so an absent fs or u2 still holds the out-of-limit
            // number that the scan must not look at.
            d.SetFsPresent(c.present || c.quantity != Fs);
            d.SetU2Present(c.present || c.quantity != U2);
            SCOPED_TRACE("quantity " + std::to_string(c.quantity) + " = " + std::to_string(c.value) + " at " +
                         std::to_string(at));
            // The limits shown by the table are qc up to 200 MPa, fs from −1 to 5 MPa, and u2 at
            // least up to 20 MPa and at least down to −1 MPa. A value beyond these stops the scan
            // at that reading; otherwise it runs to 40.
            EXPECT_EQ(d.FirstReadingToCheck(0, count - 1), c.stops ? at : count);
            // Starting just past the damaged reading, nothing is left to stop at.
            EXPECT_EQ(d.FirstReadingToCheck(at + 1, count - 1), count);
        }
    }
}

TEST(DataDerived, FrictionRatioAndReadingsOutsideTheSounding)
{
    Data d = MakeSounding({1, 2}, 5);
    d.SetFs(0, "MPa", 0.05);
    d.SetQc(1, "MPa", 0);
    d.SetFs(1, "MPa", 0.05);
    // Rf = fs/qc = 0.05/5 = 0.01.
    EXPECT_FLOAT_EQ(d.Rf(0), 0.01f);
    EXPECT_EQ(d.Rf(1), 0); // qc 0
    EXPECT_EQ(d.Rf(2), 0);
    // Outside the readings, the qc, fs and u2 getters return 0. depth, qt, qE and the setters
    // throw out_of_range instead.
    EXPECT_EQ(d.qc(-1, "MPa"), 0);
    EXPECT_EQ(d.fs(2, "MPa"), 0);
    EXPECT_EQ(d.u2(2, "MPa"), 0);
    EXPECT_THROW(d.depth(2, "m"), std::out_of_range);
    EXPECT_THROW(d.qt(2, "MPa"), std::out_of_range);
    EXPECT_THROW(d.qE(-1, "MPa"), std::out_of_range);
    EXPECT_THROW(d.SetDepth(2, "m", 1), std::out_of_range);

    // With fs absent, both fs and Rf read 0, although fs values of 0.05 MPa are still stored.
    d.SetFsPresent(false);
    EXPECT_EQ(d.Rf(0), 0);
    EXPECT_EQ(d.fs(0, "MPa"), 0);
    d.SetFsPresent(true); // true never brings it back
    EXPECT_FALSE(d.fsPresent());
    // Only Reset makes fs present again.
    d.Reset();
    EXPECT_TRUE(d.fsPresent());
}

// ------------------------------------------------------------ conversions

TEST(DataUnits, EveryUnitFamilyAndUnknownNames)
{
    Data d;
    d.AddItem();
    d.SetDepth(0, "m", 3.048);
    d.SetQc(0, "MPa", 1);
    // 3.048 m is exactly 10 ft.
    EXPECT_FLOAT_EQ(d.depth(0, "ft"), 10);
    EXPECT_FLOAT_EQ(d.depth(0, "m"), 3.048f);
    struct Case {
        const char* unit;
        double perMPa;
    };
    // ksi per MPa, which the other imperial units below build on: psi is ksi × 1000, ksf is ksi ×
    // 144, tsf is ksi × 72, tsi is ksi / 2 and psf is ksi × 144000.
    const double ksi = 1 / 6.894757293168361;
    const Case pressures[] = {
        {"MPa", 1},          {"KPa", 1000},        {"kPa", 1000},       {"Pa", 1e6},
        {"bar", 10},         {"at", 1 / 0.0981},   {"mwc", 1 / 0.00981}, {"m. w. c. ", 1 / 0.00981},
        {"fwc", 1 / 0.002989}, {"ksi", ksi},       {"psi", ksi * 1000},  {"ksf", ksi * 144},
        {"psf", ksi * 144000}, {"tsf", ksi * 72},  {"tsi", ksi / 2},
    };
    for (const Case& c : pressures) {
        SCOPED_TRACE(c.unit);
        // The tolerance is relative (2e-6 of the expected value) because the results span from
        // about 0.07 to 1e6.
        EXPECT_NEAR(d.qc(0, c.unit), c.perMPa, c.perMPa * 2e-6);
    }
    // Unknown names, other family, wrong letter case: 0 on a get.
    for (const char* unit : {"kpa", "m", "", "furlong"})
        EXPECT_EQ(d.qc(0, unit), 0) << unit;
    // A known unit of the wrong family (a pressure unit for a depth) also reads 0.
    EXPECT_EQ(d.depth(0, "MPa"), 0);
    // ... and 0 stored on a set.
    d.SetDepth(0, "yard", 5);
    // A set in an unknown unit stores 0, so the earlier 3.048 m is lost.
    EXPECT_EQ(d.depth(0, "m"), 0);
    // 1 ksi is 6.894757 MPa, and the same value reads back as 1000 psi.
    d.SetQc(0, "ksi", 1);
    EXPECT_NEAR(d.qc(0, "MPa"), 6.894757, 1e-5);
    EXPECT_NEAR(d.qc(0, "psi"), 1000, 1e-3);
}

TEST(DataUnits, AUnitLookedUpOnceReadsWhatItsNameReads)
{
    // Below and above the water table, with and without u2, a reading
    // outside the sounding: every accessor gives the same bits either way.
    for (bool withU2 : {true, false}) {
        // The fixture's water table at 1.5 m puts reading 0 above it and the deeper readings below
        // it, so u0 is both zero and non-zero here.
        Data d = FixtureSounding();
        if (!withU2)
            d.SetU2Present(false);
        for (const char* unit : {"m", "ft", "yard", ""}) {
            // EXPECT_EQ compares exact floats, so the overload taking a looked-up unit must
            // convert in exactly the same way as the one taking a name.
            const Data::LengthUnit once(unit);
            for (int32_t i = d.LBnd(); i <= d.UBnd(); ++i)
                EXPECT_EQ(d.depth(i, once), d.depth(i, unit)) << unit << " " << i;
        }
        // The list includes "f. w. c. " and three names that are not units, so the unknown-unit
        // path is compared as well.
        for (const char* unit : {"MPa", "KPa", "kPa", "Pa", "at", "bar", "mwc", "m. w. c. ", "fwc", "f. w. c. ",
                                 "ksi", "ksf", "tsf", "psi", "tsi", "psf", "kpa", "m", ""}) {
            SCOPED_TRACE(unit);
            const Data::PressureUnit once(unit);
            // The loop goes one past UBnd: the qc, fs, u2 and u0 getters return 0 there, while qt
            // and qE are compared only inside the sounding.
            for (int32_t i = d.LBnd(); i <= d.UBnd() + 1; ++i) {
                EXPECT_EQ(d.qc(i, once), d.qc(i, unit)) << i;
                EXPECT_EQ(d.fs(i, once), d.fs(i, unit)) << i;
                EXPECT_EQ(d.u2(i, once), d.u2(i, unit)) << i;
                EXPECT_EQ(d.u0(i, once), d.u0(i, unit)) << i;
                if (i <= d.UBnd()) {
                    EXPECT_EQ(d.qt(i, once), d.qt(i, unit)) << i;
                    EXPECT_EQ(d.qE(i, once), d.qE(i, unit)) << i;
                }
            }
            // Outside the sounding, the unit-object overload of qt throws just as the name
            // overload does.
            EXPECT_THROW(d.qt(d.UBnd() + 1, once), std::out_of_range);
        }
    }
}

// ------------------------------------------------------------ depth lookups

TEST(DataLookups, ExactBetweenBeyondAndInFeet)
{
    Data d = MakeSounding({1, 2, 3});
    struct Case {
        double depth;
        const char* unit;
        int32_t below, above;
    };
    // For depths 1, 2 and 3 m, "below" is the first reading at or under the depth and "above" is
    // the last one at or over it: 1.5 m gives 1 and 0. Depths outside the sounding give 0 for
    // both. 5 ft (1.524 m) acts like 1.5 m. An unknown unit gives 0, as outside.
    const Case cases[] = {
        {0.5, "m", 0, 0}, {1, "m", 0, 0},    {1.5, "m", 1, 0}, {2, "m", 1, 1},
        {2.5, "m", 2, 1}, {3, "m", 2, 2},    {3.5, "m", 0, 0}, {-1, "m", 0, 0},
        {2 / 0.3048, "ft", 1, 1}, {5, "ft", 1, 0}, {2, "furlong", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.depth) + " " + c.unit);
        // Each lookup is checked against its scanning version on the same case.
        EXPECT_EQ(d.FirstIndexBelow(c.depth, c.unit), c.below);
        EXPECT_EQ(d.FirstIndexAbove(c.depth, c.unit), c.above);
        EXPECT_EQ(d.FirstIndexBelowByScan(c.depth, c.unit), c.below);
        EXPECT_EQ(d.FirstIndexAboveByScan(c.depth, c.unit), c.above);
    }
    // An empty sounding returns 0 for both lookups.
    Data empty;
    EXPECT_EQ(empty.FirstIndexBelow(1, "m"), 0);
    EXPECT_EQ(empty.FirstIndexAbove(1, "m"), 0);
}

TEST(DataLookups, BinarySearchAgreesWithTheScan)
{
    // A fixed seed, so the same depths and queries come up on every run.
    std::mt19937 rng(20240501);
    std::uniform_real_distribution<double> step(0, 0.05);
    for (bool stepsBack : {false, true}) {
        SCOPED_TRACE(stepsBack ? "with steps back" : "ascending");
        Data d;
        double z = 0;
        for (int32_t i = 0; i < 2000; ++i) {
            d.AddItem();
            double s = step(rng);
            // Every seventh step is 0, which makes runs of equal depths.
            if (i % 7 == 0)
                s = 0; // equal depths
            // Steps of −0.3 m make the depths go back up every 97 readings, so the sounding no
            // longer ascends.
            if (stepsBack && i % 97 == 50)
                s = -0.3;
            z += s;
            // Depths are rounded to millimetres before storing.
            d.SetDepth(i, "m", std::round(z * 1000) / 1000);
        }
        EXPECT_EQ(d.DepthsAscend(), !stepsBack);
        std::uniform_real_distribution<double> query(-1, z + 1);
        for (int k = 0; k < 5000; ++k) {
            // One query in three is an exact stored depth, which tests equality at a reading. The
            // others fall anywhere from 1 m above the top to 1 m below the bottom.
            double q = (k % 3 == 0) ? d.depth(static_cast<int32_t>(rng() % 2000), "m") : query(rng);
            const char* unit = (k % 5 == 0) ? "ft" : "m";
            // One query in five is in feet, divided by 0.3048 so that it names the same depth.
            if (k % 5 == 0)
                q /= 0.3048;
            // ASSERT stops at the first disagreement, so one bad lookup is reported once and not
            // thousands of times.
            ASSERT_EQ(d.FirstIndexBelow(q, unit), d.FirstIndexBelowByScan(q, unit)) << q;
            ASSERT_EQ(d.FirstIndexAbove(q, unit), d.FirstIndexAboveByScan(q, unit)) << q;
        }
    }
}

TEST(DataLookups, DepthOrderFollowsEveryListOperation)
{
    Data d = MakeSounding({1, 2, 3});
    EXPECT_TRUE(d.DepthsAscend());
    // Depths become 1, 0, 2, 3 m. The new reading's 0 breaks the order until it is set to 1.5 m.
    d.InsertItem(1); // a new reading of depth 0 between 1 and 2
    EXPECT_FALSE(d.DepthsAscend());
    d.SetDepth(1, "m", 1.5);
    EXPECT_TRUE(d.DepthsAscend());
    d.AddItem(); // depth 0 after 3
    EXPECT_FALSE(d.DepthsAscend());
    // Removing the trailing 0 m reading restores 1, 1.5, 2, 3 m.
    d.RemoveItem(4);
    EXPECT_TRUE(d.DepthsAscend());
    d.SetDepth(0, "m", 9);
    EXPECT_FALSE(d.DepthsAscend());
    d.RemoveItem(0);
    EXPECT_TRUE(d.DepthsAscend());
    // After these edits the depths are 1.5, 2 and 3 m, so the first reading at or under 1.6 m is
    // index 1.
    EXPECT_EQ(d.FirstIndexBelow(1.6, "m"), 1);
}

// ------------------------------------------------------------ list operations and ranges

TEST(DataList, InsertRemoveAndWhatTheyDoToTheRanges)
{
    Data d = MakeSounding({2, 5, 3});
    EXPECT_FLOAT_EQ(d.MinDepth("m"), 2);
    EXPECT_FLOAT_EQ(d.MaxDepth("m"), 5);
    d.SetDepth(1, "m", 4);
    EXPECT_FLOAT_EQ(d.MaxDepth("m"), 5); // ranges only widen
    // Removing the 4 m reading leaves 2 and 3 m, yet the maximum stays 5 m.
    d.RemoveItem(1);
    EXPECT_EQ(d.Count(), 2);
    EXPECT_FLOAT_EQ(d.depth(1, "m"), 3);
    EXPECT_FLOAT_EQ(d.MaxDepth("m"), 5);
    EXPECT_FLOAT_EQ(d.MaxDepth("ft"), static_cast<float>(5 / 0.3048));

    // Inserting at 0 shifts every reading up by one and gives the new reading depth 0.
    d.InsertItem(0);
    EXPECT_EQ(d.Count(), 3);
    EXPECT_EQ(d.depth(0, "m"), 0);
    EXPECT_FLOAT_EQ(d.depth(1, "m"), 2);
    EXPECT_FLOAT_EQ(d.MinDepth("m"), 2); // a new reading is no value
    // An index equal to the count is allowed and appends. Anything past it throws, as do removals
    // past UBnd.
    d.InsertItem(3); // the count: appends
    EXPECT_EQ(d.UBnd(), 3);
    EXPECT_THROW(d.InsertItem(5), std::out_of_range);
    EXPECT_THROW(d.RemoveItem(4), std::out_of_range);

    // Reset empties the readings but leaves LBnd and UBnd both at 0, so Count or Uninitialized are
    // what tell an empty sounding.
    d.Reset();
    EXPECT_TRUE(d.Uninitialized());
    EXPECT_EQ(d.LBnd(), 0);
    EXPECT_EQ(d.UBnd(), 0);
    EXPECT_FLOAT_EQ(d.MaxDepth("m"), 5); // old numbers until the next value
    // The index is ignored when the sounding is empty.
    d.InsertItem(42); // on an empty sounding: appends whatever the index
    d.SetDepth(0, "m", 7);
    // The first value after a Reset replaces the old 5 m range instead of widening it, so both
    // ends become 7 m.
    EXPECT_FLOAT_EQ(d.MinDepth("m"), 7);
    EXPECT_FLOAT_EQ(d.MaxDepth("m"), 7);
    d.RemoveItem(0);
    EXPECT_TRUE(d.Uninitialized());
    d.RemoveItem(0); // nothing on an empty sounding
}

TEST(DataList, BlockInsertAndRemoveMatchOneAtATime)
{
    // depths 1..6; a block of two inserted before index 2, then three
    // removed from index 1: the same as the single-reading operations.
    Data block = MakeSounding({1, 2, 3, 4, 5, 6});
    // Trace: depths 1 to 6, then two readings of 0 m at index 2 give 1, 2, 0, 0, 3, 4, 5, 6.
    // Removing three from index 1 leaves 1, 3, 4, 5, 6.
    Data single = MakeSounding({1, 2, 3, 4, 5, 6});
    block.InsertItems(2, 2);
    single.InsertItem(2);
    single.InsertItem(2);
    block.RemoveItems(1, 3);
    for (int k = 0; k < 3; ++k)
        single.RemoveItem(1);
    ASSERT_EQ(block.Count(), single.Count());
    for (int32_t i = 0; i < block.Count(); ++i)
        EXPECT_EQ(block.depth(i, "m"), single.depth(i, "m")) << i;
    EXPECT_EQ(block.DepthsAscend(), single.DepthsAscend());
    EXPECT_THROW(block.InsertItems(block.Count() + 1, 1), std::out_of_range);

    // The count is clamped to the readings left from index 2, which leaves 1 and 3 m.
    block.RemoveItems(2, 100); // as many as there are from index 2 on
    EXPECT_EQ(block.Count(), 2);
    block.RemoveItems(0, 0);
    EXPECT_EQ(block.Count(), 2);
    block.RemoveItems(0, 2);
    EXPECT_TRUE(block.Uninitialized());
    // Three new readings all at 0 m, and equal depths still count as ascending.
    block.InsertItems(7, 3); // an empty sounding: from index 0, whatever the index
    EXPECT_EQ(block.LBnd(), 0);
    EXPECT_EQ(block.UBnd(), 2);
    EXPECT_TRUE(block.DepthsAscend());
}

TEST(DataList, ResetKeepsLabelsTableAreaRatioAndComments)
{
    Data d = MakeSounding({1, 2});
    d.DepthUnit = "ft";
    d.a = 0.75f;
    d.SetGWT("m", 1);
    d.SetU2Present(false);
    d.Note(3).Comment = "sand lens";
    // Reset switches the water table off but keeps its stored depth, and makes u2 present again,
    // while units, area ratio and note comments survive.
    d.Reset();
    EXPECT_EQ(d.DepthUnit, "ft");
    EXPECT_EQ(d.a, 0.75f);
    EXPECT_FALSE(d.Use_GWT);
    EXPECT_FLOAT_EQ(d.StoredGWT(), 1);
    EXPECT_TRUE(d.u2Present());
    EXPECT_EQ(d.Note(3).Comment, "sand lens");
}

// A snapshot is shared while the sounding stays as it is, and any change of
// the sounding makes the next one a copy of its own, the one before (and a
// copy of the sounding) keeping the readings of its time. The sounding does
// not keep one alive.
TEST(DataSnapshot, IsSharedUntilTheSoundingChangesAndKeepsItsReadings)
{
    // Four readings, 0.5 m apart, with qc 3 MPa and u2 0.1 MPa.
    Data data = MakeSounding({1.0, 1.5, 2.0, 2.5}, 3.0, 0.1);
    data.SetFs(1, "MPa", 0.05);
    const std::shared_ptr<const Data> first = data.Snapshot();
    // With no change in between, Snapshot returns the same pointer.
    EXPECT_EQ(data.Snapshot(), first);
    const Data copy = data;
    EXPECT_NE(copy.Snapshot(), first); // a copy starts without one

    // Every entry must count as a change, even one that stores a value equal to the current one:
    // SetQc writes 3.0 again, and UnitWeight −0 follows a 0 that compares equal to it.
    const std::vector<std::pair<const char*, std::function<void(Data&)>>> changes = {
        {"SetDepth", [](Data& d) { d.SetDepth(1, "m", 1.25); }},
        {"SetQc", [](Data& d) { d.SetQc(2, "MPa", 3.0); }}, // the same value again
        {"SetFs", [](Data& d) { d.SetFs(0, "MPa", 0.5); }},
        {"SetU2", [](Data& d) { d.SetU2(3, "MPa", -0.1); }},
        {"AddItem", [](Data& d) { d.AddItem(); }},
        {"AppendReading", [](Data& d) { d.AppendReading(3.0, 1.0, 0.01, 0.02, Data::BaseFactors{1, 1e6, 1e6, 1e6}); }},
        {"InsertItem", [](Data& d) { d.InsertItem(1); }},
        {"RemoveItem", [](Data& d) { d.RemoveItem(0); }},
        {"InsertItems", [](Data& d) { d.InsertItems(1, 2); }},
        {"RemoveItems", [](Data& d) { d.RemoveItems(1, 2); }},
        {"SetGWT", [](Data& d) { d.SetGWT("m", 1.2); }},
        {"Use_GWT", [](Data& d) { d.Use_GWT = !d.Use_GWT; }},
        {"a", [](Data& d) { d.a = 0.8f; }},
        {"UnitWeight", [](Data& d) { d.UnitWeight = 9.81f; }},
        {"UnitWeight 0", [](Data& d) { d.UnitWeight = 0.0f; }},
        {"UnitWeight -0", [](Data& d) { d.UnitWeight = -0.0f; }},
        {"SetFsPresent", [](Data& d) { d.SetFsPresent(false); }},
        {"WidenRfRange", [](Data& d) { d.WidenRfRange(0.5); }},
        {"DepthUnit", [](Data& d) { d.DepthUnit = "ft"; }},
        {"assignment", [](Data& d) { d = MakeSounding({1.0, 1.5, 2.0, 2.5}, 3.0, 0.1); }},
        {"Reset", [](Data& d) { d.Reset(); }},
        {"Load_from", [](Data& d) { LoadFrom(d, SectionPath("cpt_data.ini")); }},
    };
    // Each change runs against the sounding as the previous changes left it, so every entry starts
    // from a different state.
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        const std::shared_ptr<const Data> before = data.Snapshot();
        // The readings of the time, as values (a copy of the sounding shares
        // its arrays).
        auto readingsOf = [](const Data& d) {
            std::vector<float> values;
            for (int32_t i = d.LBnd(); i < d.LBnd() + d.Count(); ++i)
                for (const float v : {d.depth(i, "m"), d.qt(i, "MPa"), d.fs(i, "MPa"), d.u2(i, "MPa")})
                    values.push_back(v);
            return values;
        };
        // The readings are recorded as values before the change, because the snapshot's arrays are
        // exactly what the change must not touch.
        const std::vector<float> was = readingsOf(*before);
        // A copy shares the readings as a snapshot does, and keeps them too.
        const Data copy = data;
        // The change must leave the copy made just before it as it was.
        change(data);
        EXPECT_EQ(readingsOf(copy), was);
        const std::shared_ptr<const Data> after = data.Snapshot();
        // A change makes the next Snapshot a new object, which is then shared again until the next
        // change.
        EXPECT_NE(after, before);
        EXPECT_EQ(data.Snapshot(), after);
        EXPECT_EQ(readingsOf(*before), was);
        // The new snapshot's readings match the sounding's current ones, count first.
        ASSERT_EQ(after->Count(), data.Count());
        for (int32_t i = data.LBnd(); i < data.LBnd() + data.Count(); ++i)
            EXPECT_EQ(after->qt(i, "MPa"), data.qt(i, "MPa"));
    }

    // Only the temporary shared_ptr owns this snapshot, so the weak_ptr expires as soon as that
    // temporary is gone.
    std::weak_ptr<const Data> unheld = data.Snapshot();
    EXPECT_TRUE(unheld.expired());
}

TEST(DataWaterTable, DeeperThanTheSoundingSwitchesItOff)
{
    Data d = MakeSounding({10, 20});
    // 100 m lies below the deepest reading at 20 m, so Use_GWT is switched off. GWT("m") then
    // gives 40 while StoredGWT keeps the 100 that was set.
    d.SetGWT("m", 100);
    EXPECT_FALSE(d.Use_GWT);
    EXPECT_FLOAT_EQ(d.GWT("m"), 40);
    EXPECT_FLOAT_EQ(d.StoredGWT(), 100);
    // 10 ft is 3.048 m, inside the sounding, so the water table is on again.
    d.SetGWT("ft", 10);
    EXPECT_TRUE(d.Use_GWT);
    EXPECT_FLOAT_EQ(d.GWT("m"), 3.048f);
}

TEST(DataRanges, PorePressureRangeWithoutU2IsHydrostatic)
{
    Data d;
    d.DepthUnit = "m";
    d.SetU2Present(false);
    for (int32_t i = 0; i < 3; ++i) {
        d.AddItem();
        d.SetDepth(i, "m", 3 + i);
        // 5 MPa is stored, but without u2 each reading reads as u0.
        d.SetU2(i, "MPa", 5); // ignored without u2
    }
    d.SetGWT("m", 2);
    // At 3, 4 and 5 m with the water table at 2 m, u0 is 10, 20 and 30 kPa, so the u2 range is 10
    // to 30.
    EXPECT_FLOAT_EQ(d.Minu2("KPa"), 10);
    EXPECT_FLOAT_EQ(d.Maxu2("KPa"), 30);
    EXPECT_FLOAT_EQ(d.u2(2, "KPa"), 30);
}

// The hydrostatic range of a sounding in feet: the deepest and the
// shallowest reading give it, whatever the depths, though a depth taken to
// feet and back in single precision may land just beside its reading.
TEST(DataRanges, PorePressureRangeInFeetIsThatOfTheEndReadings)
{
    int wrong = 0;
    // The second depth runs from 1.01 to 5.28 m in 1 cm steps. The first stays at 0.8 m, above all
    // of them, with the water table at 0.4 m.
    for (int k = 1; k <= 428; ++k) {
        Data d;
        d.DepthUnit = "ft";
        d.SetU2Present(false);
        d.AddItem();
        d.SetDepth(0, "m", 0.8);
        d.AddItem();
        d.SetDepth(1, "m", 1.0 + 0.01 * k);
        d.SetGWT("m", 0.4);
        // Exact comparison: the range ends must be bit for bit the u0 of the shallow and the deep
        // reading. For k 1 these are 4 and 6.1 kPa.
        if (d.Maxu2("KPa") != d.u0(1, "KPa") || d.Minu2("KPa") != d.u0(0, "KPa"))
            ++wrong;
    }
    EXPECT_EQ(wrong, 0);
}

TEST(DataNotes, SlotsAreCopiedInAndHandedOut)
{
    // An untouched slot holds an empty comment.
    Data d;
    EXPECT_EQ(d.Note(1).Comment, "");
    Annotation mine{0.25f, 0.5f, "clay"};
    // SetNote copies the annotation, so the later edit of `mine` does not reach the slot.
    d.SetNote(16, mine);
    mine.Comment = "changed later";
    EXPECT_EQ(d.Note(16).Comment, "clay");
    d.Note(16).X = 0.75f; // the getter hands out the slot itself
    EXPECT_FLOAT_EQ(d.Note(16).X, 0.75f);
    // Valid slots run from 1 to 16.
    EXPECT_THROW(d.Note(0), std::out_of_range);
    EXPECT_THROW(d.SetNote(17, mine), std::out_of_range);
}

// ------------------------------------------------------------ section "CPT Data"

TEST(DataSection, WritesTheFixtureByteForByte)
{
    FakeUiServices ui;
    Spinner spinner;
    // Both the UI and the spinner are passed in, so the save reports its progress through them.
    testing::ExpectMatchesFixture(SaveToText(FixtureSounding(), &ui, &spinner), "sections/cpt_data.ini");

    // Progress: a turning bar, once before the first key and once per value.
    Spinner reference;
    // `first` is the spinner's first character. Twelve more turns cover the 3 readings × 4
    // quantities.
    const char first = reference.Next();
    for (int i = 0; i < 12; ++i)
        reference.Next();
    // The next turns of both spinners must agree, so the save turned its spinner exactly 13 times.
    EXPECT_EQ(spinner.Next(), reference.Next());
    ASSERT_FALSE(ui.statusTexts.empty());
    // The first status text carries the first turn of the bar, and the save ends by clearing the
    // status.
    EXPECT_EQ(ui.statusTexts.front(), std::string("Saving Data ...") + first);
    EXPECT_EQ(ui.LastStatus(), "");
}

TEST(DataSection, ReadsTheFixture)
{
    FakeUiServices ui;
    Data d;
    // The fixture holds UnitWeight=10, which overwrites the 12 set here.
    d.UnitWeight = 12; // the file's value replaces it
    ASSERT_TRUE(LoadFrom(d, SectionPath("cpt_data.ini"), &ui));
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_TRUE(ui.pointerStack.empty());
    // The load pushes a pointer state once, never nests one, and pops it again.
    EXPECT_EQ(ui.maxPointerDepth, 1);
    // rfind at position 0 checks that the text starts with this prefix.
    EXPECT_EQ(ui.statusTexts.front().rfind("Loading Data ...", 0), 0u);
    EXPECT_EQ(ui.LastStatus(), "");
    EXPECT_EQ(d.Count(), 3);
    EXPECT_EQ(d.fsUnit, "KPa");
    EXPECT_TRUE(d.Use_GWT);
    EXPECT_EQ(d.a, 0.8f);
    EXPECT_FLOAT_EQ(d.UnitWeight, 10);
    EXPECT_FLOAT_EQ(d.depth(2, "m"), 3.5f);
    EXPECT_FLOAT_EQ(d.qc(2, "MPa"), 10);
    EXPECT_FLOAT_EQ(d.fs(1, "KPa"), 40);
    EXPECT_FLOAT_EQ(d.u2(2, "KPa"), -20);
    // The Rf range is rebuilt from the readings: the largest fs/qc is 0.06/10 = 0.006.
    EXPECT_FLOAT_EQ(d.MaxRf(), 0.006f);
    // The smallest u2 is the third reading's −20 kPa, that is −20000 Pa.
    EXPECT_FLOAT_EQ(d.Minu2("Pa"), -20000);
    // What was read writes the same section again.
    testing::ExpectMatchesFixture(SaveToText(d), "sections/cpt_data.ini");
}

TEST(DataSection, PresenceAndUnitWeightAreKept)
{
    Data d = FixtureSounding();
    // Reset keeps the fixture's units and water table depth, and the two readings below replace
    // its three.
    d.Reset();
    d.SetFsPresent(false);
    d.SetU2Present(false);
    d.UnitWeight = 9.81f;
    for (int32_t i = 0; i < 2; ++i) {
        d.AddItem();
        d.SetDepth(i, "m", i + 1);
        d.SetQc(i, "MPa", 3);
    }
    d.SetGWT("m", 1);
    std::string text = SaveToText(d);
    // With fs and u2 absent, no fs or u2 value keys are written. The u2 keys use the prefix "u",
    // hence "\r\nu0=".
    EXPECT_EQ(text.find("fs0="), std::string::npos);
    EXPECT_EQ(text.find("\r\nu0="), std::string::npos);
    // qc is written in pascals (3 MPa as 3000000), and the presence flags and UnitWeight follow
    // straight after the last reading's key.
    EXPECT_NE(text.find("qc1=3000000\r\nfsPresent=False\r\nu2Present=False\r\nUnitWeight=9.81\r\n"),
              std::string::npos);

    std::string path = MakeTempDir() + "/p.sdx";
    WriteFileBytes(path, text);
    FakeUiServices ui;
    Data back;
    ASSERT_TRUE(LoadFrom(back, path, &ui));
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_FALSE(back.fsPresent());
    EXPECT_FALSE(back.u2Present());
    EXPECT_FLOAT_EQ(back.UnitWeight, 9.81f);
    // Reading 1 at 2 m lies 1 m below the water table: u0 = 1 × 9.81 kPa.
    EXPECT_FLOAT_EQ(back.u2(1, "KPa"), 9.81f); // u0, not a stored 0
    EXPECT_FLOAT_EQ(back.qt(1, "KPa"), d.qt(1, "KPa"));
    // Loading and saving again gives back identical bytes.
    EXPECT_EQ(SaveToText(back), text);
}

TEST(DataSection, FilesWithoutPresenceKeysReadAsBefore)
{
    FakeUiServices ui;
    Data d;
    d.UnitWeight = 9.81f;
    // The old fixture has no presence keys, and its fs and u2 are read as absent.
    ASSERT_TRUE(LoadFrom(d, SectionPath("cpt_data_old_without_fs_u2.ini"), &ui));
    EXPECT_TRUE(ui.messages.empty()) << ui.LastMessage();
    EXPECT_EQ(d.Count(), 3);
    EXPECT_FALSE(d.fsPresent());
    EXPECT_FALSE(d.u2Present());
    // A file without a UnitWeight key gives 10, whatever the sounding held before loading.
    EXPECT_FLOAT_EQ(d.UnitWeight, 10);
    EXPECT_FLOAT_EQ(d.qc(1, "MPa"), 7.5f);

    // The fixture with all keys but the three new ones: both measured.
    std::string text = ReadFileBytes(SectionPath("cpt_data.ini"));
    // The fixture is cut at "fsPresent=", so the presence keys and UnitWeight are dropped while
    // every reading key stays.
    text = text.substr(0, text.find("fsPresent="));
    std::string path = MakeTempDir() + "/old.sdx";
    WriteFileBytes(path, text);
    Data full;
    ASSERT_TRUE(LoadFrom(full, path, &ui));
    // Without presence keys, fs and u2 keys for every reading make both quantities measured.
    EXPECT_TRUE(full.fsPresent());
    EXPECT_TRUE(full.u2Present());
    EXPECT_FLOAT_EQ(full.u2(2, "KPa"), -20);
}

TEST(DataSection, DamagedSectionLoadsWhatItCan)
{
    FakeUiServices ui;
    Data d;
    // The fixture announces 10 readings but lacks fs3, so the load returns false and shows one
    // critical message.
    EXPECT_FALSE(LoadFrom(d, SectionPath("cpt_data_without_fs3.ini"), &ui));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "File May be Corrupted");
    EXPECT_EQ(ui.messages[0].icon, MsgIcon::Critical);
    EXPECT_EQ(ui.messages[0].buttons, MsgButtons::Ok);
    EXPECT_TRUE(ui.pointerStack.empty());
    // The readings that the file gives whole: none past the first reading
    // that lacks a value is made up with a 0.
    ASSERT_EQ(d.Count(), 3);
    // Readings 0 to 2 are kept whole. Reading 3 is the first one that is not complete, and nothing
    // from it on is loaded.
    EXPECT_FLOAT_EQ(d.depth(2, "m"), 0.3f);
    EXPECT_FLOAT_EQ(d.qc(2, "MPa"), 3);
    EXPECT_FLOAT_EQ(d.fs(2, "MPa"), 0.03f);
    EXPECT_EQ(d.fs(3, "MPa"), 0); // no such reading
    EXPECT_FLOAT_EQ(d.u2(2, "MPa"), 0.003f);
    // The ranges cover the readings kept, not those the file announced.
    EXPECT_FLOAT_EQ(d.MaxDepth("m"), 0.3f);
    EXPECT_FLOAT_EQ(d.Maxfs("MPa"), 0.03f);
    EXPECT_FLOAT_EQ(d.Maxu2("MPa"), 0.003f);
}

TEST(DataSection, CountsThatDoNotMatchTheKeys)
{
    std::string fixture = ReadFileBytes(SectionPath("cpt_data_without_fs3.ini"));
    // The missing key is put back, so the file holds complete keys for 10 readings and only Count
    // varies.
    fixture.insert(fixture.find("fs4="), "fs3=40000\r\n");
    auto withCount = [&](const std::string& count) {
        std::string t = fixture;
        // The 8 characters replaced are exactly "Count=10".
        t.replace(t.find("Count=10"), 8, "Count=" + count);
        return t;
    };
    struct Case {
        const char* name;
        std::string text;
        int32_t readings;
        bool damaged;
    };
    // A Count above the keys keeps the 10 complete readings but is reported as damage. A Count too
    // large for 32 bits, or a negative one, loads nothing. A Count below the keys loads that many
    // and is not damage, so extra keys are ignored.
    const Case cases[] = {
        {"two too many", withCount("12"), 10, true},
        {"absurdly many", withCount("2000000000"), 10, true},
        {"too large for the count", withCount("99999999999"), 0, true},
        {"negative", withCount("-5"), 0, true},
        {"fewer than the keys", withCount("2"), 2, false},
        {"zero", withCount("0"), 0, false},
    };
    std::string dir = MakeTempDir();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string path = dir + "/c.sdx";
        WriteFileBytes(path, c.text);
        FakeUiServices ui;
        Data d;
        EXPECT_EQ(LoadFrom(d, path, &ui), !c.damaged);
        EXPECT_EQ(d.Count(), c.readings);
        EXPECT_EQ(ui.messages.size(), c.damaged ? 1u : 0u);
        if (c.readings > 0) {
            // The fixture's reading n−1 lies at 0.1·n m, so the last reading kept shows where
            // loading stopped.
            EXPECT_FLOAT_EQ(d.depth(c.readings - 1, "m"), 0.1f * static_cast<float>(c.readings));
        }
    }
}

// Bounds whose last index (or the one after it) leaves the 32-bit range
// would overflow UBnd and never end a loop over the readings.
TEST(DataSection, BoundsNearTheIntegerLimitAreRefused)
{
    // Builds a whole section in MPa with lb as the first index and `count` readings whose values
    // are 1, 2, 3 and so on.
    auto section = [](int64_t lb, int count) {
        std::string t = "[CPT Data]\r\ndepth_unit=m\r\nqc_unit=MPa\r\nfs_unit=MPa\r\nu_unit=MPa\r\nGWT=0\r\n"
                        "Use_GWT=False\r\narea_ratio=\r\nCount=" + std::to_string(count) + "\r\n";
        for (const char* q : {"depth", "qc", "fs", "u2", "Rf"}) {
            const std::string name = q;
            // The depth flag is named depth_Count. The others are the quantity's name followed by
            // Count.
            const std::string flag = name == "depth" ? "depth_Count" : name + "Count";
            // The range keys are MinDepth/MaxDepth for the depth and Min/Max plus the bare name
            // for the rest, for example Minfs.
            const std::string suffix = name == "depth" ? "Depth" : name == "u2" ? "u2" : name;
            t += flag + "=False\r\nMin" + suffix + "=0\r\nMax" + suffix + "=0\r\n";
        }
        t += "lb=" + std::to_string(lb) + "\r\n";
        // The value keys run from lb to lb + count − 1, with "d" for depth and "u" for u2.
        for (const char* prefix : {"d", "qc", "fs", "u"})
            for (int j = 0; j < count; ++j)
                t += prefix + std::to_string(lb + j) + "=" + std::to_string(j + 1) + "\r\n";
        return t + "fsPresent=True\r\nu2Present=True\r\nUnitWeight=10\r\n";
    };
    struct Case {
        int64_t lb;
        int count;
        bool refused;
    } cases[] = {
        {0, 3, false},
        {-7, 3, false},
        {2147483644, 3, false}, // last index 2147483646
        {2147483645, 3, true},  // last index the largest: the next one would overflow
        {2147483647, 1, true},
        {-2147483647 - 1, 2, true},
    };
    const std::string dir = MakeTempDir();
    for (const Case& c : cases) {
        SCOPED_TRACE("lb " + std::to_string(c.lb));
        WriteFileBytes(dir + "/b.sdx", section(c.lb, c.count));
        FakeUiServices ui;
        Data d;
        EXPECT_EQ(LoadFrom(d, dir + "/b.sdx", &ui), !c.refused);
        EXPECT_EQ(d.Count(), c.refused ? 0 : c.count);
        EXPECT_EQ(ui.messages.size(), c.refused ? 1u : 0u);
        if (!c.refused) {
            EXPECT_EQ(d.LBnd(), c.lb);
            // Compared in 64 bits, so that lb + count − 1 cannot overflow in the check itself.
            EXPECT_EQ(int64_t{d.UBnd()}, c.lb + c.count - 1);
            int visited = 0;
            // A loop up to UBnd 2147483646 ends when i reaches 2147483647, so it visits exactly
            // `count` readings.
            for (int32_t i = d.LBnd(); i <= d.UBnd(); ++i)
                ++visited;
            EXPECT_EQ(visited, c.count);
        }
    }
}

// Whether fs and u2 were measured comes from the presence keys after the
// readings, from the ranges, and from the readings' keys themselves,
// together: a quantity the file says was not measured has no values, one it
// does not speak of is missing when its first key is (unless its range was
// set), and one it says was measured but lacks keys leaves out the readings
// from the first gap on.
TEST(DataSection, PresenceKeysRangesAndReadingKeysDecideTogether)
{
    struct Case {
        const char* name;
        const char* presence;      // the lines after the readings
        bool fsRangeSet;
        // Each key count gives how many of the 3 readings, from index 0, have a key. All three
        // depth keys are always written.
        int qcKeys, fsKeys, uKeys; // of 3 readings, how many from the first
        int readings;
        bool fsPresent, u2Present, damaged;
    };
    const char* both = "fsPresent=True\r\nu2Present=True\r\nUnitWeight=10\r\n";
    const char* fsNot = "fsPresent=False\r\nu2Present=True\r\nUnitWeight=10\r\n";
    const char* uNot = "fsPresent=True\r\nu2Present=False\r\nUnitWeight=10\r\n";
    // Traces: an fs gap after 2 keys keeps 2 readings. fs with 1 key and no u2 keys keeps none.
    // Without presence keys, fsCount=True makes fs measured, so 0 fs keys leaves 0 readings. An fs
    // with 1 key and no u2 keys makes u2 absent and keeps 1 reading. No qc keys keeps none.
    const Case cases[] = {
        {"all measured", both, false, 3, 3, 3, 3, true, true, false},
        {"fs said absent, its keys ignored", fsNot, false, 3, 3, 3, 3, false, true, false},
        {"fs said absent, no keys", fsNot, false, 3, 0, 3, 3, false, true, false},
        {"u2 said absent, its keys ignored", uNot, false, 3, 3, 3, 3, true, false, false},
        {"fs said measured, no keys", both, false, 3, 0, 3, 0, true, true, true},
        {"fs said measured, a gap", both, false, 3, 2, 3, 2, true, true, true},
        {"fs gap, then no u2 key", both, false, 3, 1, 0, 0, true, true, true},
        {"no presence keys, no fs keys", "", false, 3, 0, 3, 3, false, true, false},
        {"no presence keys, fs range set", "", true, 3, 0, 3, 0, true, true, true},
        {"no presence keys, fs gap, no u2 keys", "", false, 3, 1, 0, 1, true, false, true},
        {"no presence keys, no qc", "", false, 0, 0, 0, 0, true, true, true},
    };
    auto section = [](const Case& c) {
        std::string t = "[CPT Data]\r\ndepth_unit=m\r\nqc_unit=MPa\r\nfs_unit=MPa\r\nu_unit=MPa\r\nGWT=0\r\n"
                        "Use_GWT=False\r\narea_ratio=\r\nCount=3\r\n"
                        "depth_Count=True\r\nMinDepth=1\r\nMaxDepth=3\r\nqcCount=True\r\nMinqc=1\r\nMaxqc=3\r\n";
        // fsCount is the only range flag that varies here. The qc and depth flags stay on, and the
        // u2 and Rf flags stay off.
        t += std::string("fsCount=") + (c.fsRangeSet ? "True" : "False") + "\r\nMinfs=1\r\nMaxfs=3\r\n";
        t += "u2Count=False\r\nMinu2=0\r\nMaxu2=0\r\nRfCount=False\r\nMinRf=0\r\nMaxRf=0\r\nlb=0\r\n";
        const std::pair<const char*, int> keys[] = {{"d", 3}, {"qc", c.qcKeys}, {"fs", c.fsKeys}, {"u", c.uKeys}};
        for (const auto& [prefix, n] : keys)
            for (int j = 0; j < n; ++j)
                t += prefix + std::to_string(j) + "=" + std::to_string(j + 1) + "\r\n";
        // The presence lines go last, after every reading key, as Save_to writes them.
        return t + c.presence;
    };
    const std::string path = MakeTempDir() + "/presence.sdx";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFileBytes(path, section(c));
        FakeUiServices ui;
        Data d;
        EXPECT_EQ(LoadFrom(d, path, &ui), !c.damaged);
        EXPECT_EQ(d.Count(), c.readings);
        EXPECT_EQ(d.fsPresent(), c.fsPresent);
        EXPECT_EQ(d.u2Present(), c.u2Present);
        // The keys hold pascals whatever fs_unit says, so reading n−1 reads n Pa.
        if (c.readings > 0 && c.fsPresent) {
            EXPECT_FLOAT_EQ(d.fs(c.readings - 1, "Pa"), static_cast<float>(c.readings));
        }
        if (c.readings > 0 && !c.fsPresent) {
            EXPECT_EQ(d.fs(c.readings - 1, "Pa"), 0.0f);
        }
    }
}

TEST(DataSection, OneReadingSavesAndReopensUnchanged)
{
    Data d;
    d.DepthUnit = "m";
    d.AddItem();
    // A single reading at 2 cm, with every quantity non-zero.
    d.SetDepth(0, "m", 0.02);
    d.SetQc(0, "MPa", 1.25);
    d.SetFs(0, "MPa", 0.01);
    d.SetU2(0, "MPa", 0.005);
    std::string text = SaveToText(d);
    std::string path = MakeTempDir() + "/one.sdx";
    WriteFileBytes(path, text);
    FakeUiServices ui;
    Data back;
    ASSERT_TRUE(LoadFrom(back, path, &ui));
    EXPECT_EQ(back.Count(), 1);
    EXPECT_FLOAT_EQ(back.u2(0, "MPa"), 0.005f);
    // Saving the loaded copy gives the same bytes as the first save.
    EXPECT_EQ(SaveToText(back), text);
    // The progress of the four passes over a single reading.
    std::vector<std::string> shares;
    // Only the status texts of more than 5 characters that end in '%' are kept, as the part after
    // their last space.
    for (const std::string& s : ui.statusTexts)
        if (s.size() > 5 && s.back() == '%')
            shares.push_back(s.substr(s.rfind(' ') + 1));
    // With one reading, the load's progress goes by quarters, from 0% up to 75%.
    EXPECT_EQ(shares, (std::vector<std::string>{"0.0%", "25.0%", "50.0%", "75.0%"}));
}

TEST(DataSection, HundredThousandReadingsRoundTrip)
{
    Data d;
    d.DepthUnit = "m";
    std::mt19937 rng(7);
    for (int32_t i = 0; i < 100000; ++i) {
        d.AddItem();
        // Depths strictly ascend, 5 mm apart, from 0.005 to 500 m.
        d.SetDepth(i, "m", (i + 1) * 0.005);
        d.SetQc(i, "MPa", static_cast<double>(rng() % 30000) / 1000);
        d.SetFs(i, "MPa", static_cast<double>(rng() % 5000) / 10000);
        // The draw is cast to int before 2000 is subtracted, so a draw below 2000 gives a negative
        // u2 (down to −0.2 MPa) instead of wrapping around as an unsigned value would.
        d.SetU2(i, "MPa", static_cast<double>(static_cast<int>(rng() % 20000) - 2000) / 10000);
    }
    std::string path = MakeTempDir() + "/big.sdx";
    {
        // The IniFile is closed at the end of this block, before the file is loaded again.
        IniFile ini;
        d.Save_to(ini, path);
        ini.CloseIniFiles();
    }
    Data back;
    FakeUiServices ui;
    ASSERT_TRUE(LoadFrom(back, path, &ui));
    ASSERT_EQ(back.Count(), 100000);
    for (int32_t i = 0; i < 100000; ++i) {
        // ASSERT_EQ on exact floats: every stored value must survive being written and read, and
        // the first mismatch ends the test.
        ASSERT_EQ(back.depth(i, "m"), d.depth(i, "m")) << i;
        ASSERT_EQ(back.qc(i, "Pa"), d.qc(i, "Pa")) << i;
        ASSERT_EQ(back.fs(i, "Pa"), d.fs(i, "Pa")) << i;
        ASSERT_EQ(back.u2(i, "Pa"), d.u2(i, "Pa")) << i;
    }
    EXPECT_TRUE(back.DepthsAscend());
    // (49999 + 1) × 0.005 = 250 m exactly, so the reading at that depth is the first one at or
    // under it.
    EXPECT_EQ(back.FirstIndexBelow(250, "m"), 49999);
}

} // namespace
} // namespace sondrix
