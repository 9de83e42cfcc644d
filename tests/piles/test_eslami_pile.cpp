#include "piles/eslami_pile.h"

#include "core/ini_file.h"
#include "piles/eslami_parameters.h"
#include "piles/pile_test_support.h"
#include "piles/soil_layers.h"
#include "results/chart_source.h"
#include "results/eslami_chart.h"
#include "support/fixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <optional>
#include <set>
#include <string>

namespace sondrix {
namespace {

using testing::MakePile;
using testing::MakeSounding;
using testing::PileRunFixture;

// Six readings every 0.5 m, u2 0 so that qE = qt = qc. On the two-region
// chart: 0.5 m and 1.5 m (fs 50 kPa, qE 1 MPa) lie in no region, 1.0 m and
// 2.0 m in "Tiny Clay" (CS 0.05) and "Tiny Sand" (CS 0.01).
Data TinySounding(bool fsPresent = true)
{
    return MakeSounding({{0.5, 1.0, 50},
                         {1.0, 2.0, 10},
                         {1.5, 1.0, 50},
                         {2.0, 10.0, 100},
                         {2.5, 0.0, 5},
                         {3.0, 4.0, 40}},
                        fsPresent);
}

// 0.2 m wide, toe at 2 m; with UpperZone 3 the toe zone is 1.4 m .. 2.8 m:
// the readings at 1.5, 2.0 and 2.5 m, the last with qE 0.
PileGeometry TinyPile() { return MakePile(0.2f, 2.0f, 1.0f, 0.04f); }

Sondrix Parameters(double toeAdjust = 1)
{
    Sondrix p;
    p.SetUpperZone(3);
    p.SetToeAdjust(toeAdjust);
    return p;
}

// qEg = (1 × 10)^(1/2); the shaft, 0.5 m × 1 m² a reading after the first:
// 1.0 m 0.05 × 2, 1.5 m (no region: the CS before) 0.05 × 1, 2.0 m 0.01 × 10.
const double kQEg = std::sqrt(10.0);
constexpr double kTinyRs = 1000 * 0.5 * (0.05 * 2 + 0.05 * 1 + 0.01 * 10); // 125 kN

TEST(EslamiPile, WorkedByHandOnATinyChart)
{
    for (double toeAdjust : {1.0, 0.8}) {
        PileRunFixture f;
        f.host.chartFile = testing::FixturePath("charts/two_regions.cla");
        SoilPile layers;
        ChartSource chart(kEslamiChartFile);
        const Sondrix parameters = Parameters(toeAdjust);
        EslamiPile method(parameters, layers, chart);
        const RunOutcome outcome = f.Run(method, TinySounding(), TinyPile());
        ASSERT_TRUE(outcome.done) << outcome.message;

        const double Rt = toeAdjust * 1000 * 0.04 * kQEg;
        EXPECT_NEAR(f.summary.Rt(1), Rt, 0.1) << toeAdjust;
        EXPECT_NEAR(f.summary.Rs(1), kTinyRs, 0.1) << toeAdjust;
        EXPECT_NEAR(f.summary.R(1), Rt + kTinyRs, 0.1) << toeAdjust;

        ResultForm& window = f.results(1);
        EXPECT_EQ(window.Method, "Eslami-Fellenius");
        EXPECT_FALSE(window.GotData);
        // The reading of qE 0 gives no toe row.
        ASSERT_EQ(window.ToeEntryCount(), 2);
        EXPECT_DOUBLE_EQ(window.ToeGrid().Number(1, 1), 1.5);
        EXPECT_DOUBLE_EQ(window.ToeGrid().Number(2, 1), 2.0);
        EXPECT_NEAR(window.ToeGrid().Number(2, 3), 100, 1e-3); // fs in KPa
        EXPECT_EQ(window.ToeGrid().Title(2), "qt");

        ASSERT_EQ(window.ShaftEntryCount(), 3);
        const auto& shaft = window.ShaftGrid();
        EXPECT_EQ(shaft.Title(9), "Soil Denotation");
        EXPECT_EQ(shaft.Unit(7), "KPa");
        // 1.0 m: Tiny Clay; 1.5 m: no region, the clay's CS; 2.0 m: Tiny Sand.
        EXPECT_EQ(shaft.TextValue(1, 9), "Tiny Clay");
        EXPECT_NEAR(shaft.Number(1, 7), 100, 1e-3);
        EXPECT_NEAR(shaft.Number(1, 8), 50, 1e-3);
        EXPECT_EQ(shaft.TextValue(2, 9), "*** Unrecognized ***");
        EXPECT_NEAR(shaft.Number(2, 6), 0.05, 1e-6);
        EXPECT_EQ(shaft.TextValue(3, 9), "Tiny Sand");
        EXPECT_NEAR(shaft.Number(3, 6), 0.01, 1e-6);
        EXPECT_NEAR(shaft.Number(3, 8), 125, 1e-3);
    }
}

TEST(EslamiPile, ChartIsReadOnceButLookedForAtEveryRun)
{
    PileRunFixture f;
    f.host.chartFile = testing::FixturePath("charts/two_regions.cla");
    SoilPile layers;
    ChartSource chart(kEslamiChartFile);
    const Sondrix parameters = Parameters();
    EslamiPile method(parameters, layers, chart);
    ASSERT_TRUE(f.Run(method, TinySounding(), TinyPile()).done);
    // A second run with another answer keeps the chart it read.
    f.host.chartFile = testing::DataPath("e-f.cla");
    ASSERT_TRUE(f.Run(method, TinySounding(), TinyPile()).done);
    EXPECT_EQ(f.host.chartQuestions.size(), 2u);
    EXPECT_EQ(chart.RegionCount(), 2);
    EXPECT_NEAR(f.summary.Rs(1), kTinyRs, 0.1);
}

// A long run classifies its readings ahead of its rows, a block at a time:
// each row names the region of its own reading, across the blocks and up
// to the toe, and a second run on another sounding its own readings'.
TEST(EslamiPile, EveryRowOfALongRunNamesTheRegionOfItsReading)
{
    PileRunFixture f;
    f.host.chartFile = testing::DataPath("e-f.cla");
    SoilPile layers;
    ChartSource chart(kEslamiChartFile);
    const Sondrix parameters = Parameters();
    EslamiPile method(parameters, layers, chart);
    const double qcs[] = {0.5, 2, 8, 20, 1, 40, 3};
    const double fss[] = {5, 40, 150, 20, 300, 80};
    for (int shift : {0, 1}) {
        std::vector<testing::Reading> readings;
        for (int k = 0; k < 100; ++k)
            readings.push_back({0.1 * (k + 1), qcs[(k + shift) % 7], fss[(k * 5 + shift) % 6], 10.0 * (k % 3)});
        const Data data = MakeSounding(readings);
        ASSERT_TRUE(f.Run(method, data, MakePile(0.1f, 9.0f, 0.5f, 0.01f)).done) << shift;
        const ResultTable& shaft = f.results(1).ShaftGrid();
        ASSERT_GE(shaft.DataRows(), 85);
        std::set<std::string> names;
        const Data::LengthUnit metres("m");
        const Data::PressureUnit megapascals("MPa");
        for (int row = 1; row <= shaft.DataRows(); ++row) {
            const Data::Reading r = data.At(row, metres, megapascals);
            const std::string expected = chart.Chart().RegionName(ChartSoilType(chart.Chart(), r.qt, r.fs, r.u2));
            ASSERT_EQ(shaft.TextValue(row, 9), expected) << "row " << row << ", shift " << shift;
            names.insert(expected);
        }
        EXPECT_GE(names.size(), 4u);
    }
}

// The coefficient a reading outside every region borrows is the one of the
// reading before in the same run; a run whose first readings lie in no
// region starts from 0, whatever the run before ended with.
TEST(EslamiPile, AReadingInNoRegionBorrowsTheCoefficientOnlyWithinItsRun)
{
    PileRunFixture f;
    f.host.chartFile = testing::FixturePath("charts/two_regions.cla");
    SoilPile layers;
    ChartSource chart(kEslamiChartFile);
    const Sondrix parameters = Parameters();
    EslamiPile method(parameters, layers, chart);
    ASSERT_TRUE(f.Run(method, TinySounding(), TinyPile()).done);
    ASSERT_EQ(f.results(1).ShaftGrid().TextValue(3, 9), "Tiny Sand");

    // 0.5 m to 1.5 m in no region (fs 50 kPa, qE 1 MPa), then Tiny Sand.
    const Data late = MakeSounding({{0.5, 1.0, 50}, {1.0, 1.0, 50}, {1.5, 1.0, 50}, {2.0, 10.0, 100},
                                    {2.5, 10.0, 100}, {3.0, 10.0, 100}});
    ASSERT_TRUE(f.Run(method, late, TinyPile()).done);
    const auto& shaft = f.results(1).ShaftGrid();
    for (int row : {1, 2}) {
        EXPECT_EQ(shaft.TextValue(row, 9), "*** Unrecognized ***") << row;
        EXPECT_EQ(shaft.Number(row, 6), 0.0) << row;
        EXPECT_EQ(shaft.Number(row, 7), 0.0) << row;
    }
    EXPECT_EQ(shaft.TextValue(3, 9), "Tiny Sand");
    EXPECT_NEAR(f.summary.Rs(1), 1000 * 0.5 * 0.01 * 10, 0.1);
}

TEST(EslamiPile, RefusalsLeaveTheResultsAlone)
{
    struct Case {
        const char* name;
        std::optional<std::string> chartFile;
        Data data;
        const char* says; // what the message says
    } cases[] = {
        {"chart file cancelled", std::nullopt, TinySounding(), "\"e-f.cla\" was not found"},
        // A file that is gone by the time the chart is read ends the run.
        {"chart file gone", testing::FixturePath("charts/no_such_chart.cla"), TinySounding(),
         "no_such_chart.cla\" is no longer there"},
        {"no positive qE in the toe zone", testing::FixturePath("charts/two_regions.cla"),
         MakeSounding({{1.0, 2.0, 10}, {1.5, 0.0, 5}, {2.0, 0.0, 5}, {2.5, 0.0, 5}}), "No reading of the toe zone"},
    };
    for (const Case& c : cases) {
        PileRunFixture f;
        f.host.chartFile = c.chartFile;
        SoilPile layers;
        ChartSource chart(kEslamiChartFile);
        const Sondrix parameters = Parameters();
        EslamiPile method(parameters, layers, chart);
        const RunOutcome outcome = f.Run(method, c.data, TinyPile());
        EXPECT_FALSE(outcome.done) << c.name;
        EXPECT_NE(outcome.message.find(c.says), std::string::npos) << c.name << ": " << outcome.message;
        EXPECT_EQ(f.results(1).Method, "") << c.name;
        EXPECT_EQ(f.summary.Rt(1), 0.0f) << c.name;
        EXPECT_EQ(f.host.chartQuestions.size(), 1u) << c.name; // asked once, not again and again
    }
}

TEST(EslamiPile, WithoutFsTheSoilComesFromTheLayers)
{
    EXPECT_EQ(EslamiLayerCode("Soft-Sensitive"), 1);
    EXPECT_EQ(EslamiLayerCode("Clay"), 2);
    EXPECT_EQ(EslamiLayerCode("Silty Clay-Stiff Clay"), 3);
    EXPECT_EQ(EslamiLayerCode("Silty Sand-Sandy Silt"), 4);
    EXPECT_EQ(EslamiLayerCode("Sand"), 5);
    EXPECT_EQ(EslamiLayerCode("sand"), 0);

    PileRunFixture f;
    f.host.chartFile = testing::DataPath("e-f.cla");
    SoilPile layers;
    layers.SetNumberText("2");
    layers.SetCell(1, 1, "1.25");
    layers.SetCell(1, 2, "Clay");
    layers.SetCell(2, 1, "1.75");
    layers.SetCell(2, 2, "Sand");
    ChartSource chart(kEslamiChartFile);
    const Sondrix parameters = Parameters();
    EslamiPile method(parameters, layers, chart);
    ASSERT_TRUE(f.Run(method, TinySounding(false), TinyPile()).done);
    // Clay (region 2, CS 0.05) at 1.0 m, sand (region 5, CS 0.004) below.
    const double Rs = 1000 * 0.5 * (0.05 * 2 + 0.004 * 1 + 0.004 * 10); // 72 kN
    EXPECT_NEAR(f.summary.Rs(1), Rs, 0.1);
    EXPECT_EQ(f.results(1).ShaftGrid().TextValue(1, 9), "Clay");
    EXPECT_EQ(f.results(1).ShaftGrid().TextValue(3, 9), "Sand");
}

TEST(EslamiPile, EnglishUnits)
{
    PileRunFixture f;
    f.units = UnitSystem::English;
    f.host.chartFile = testing::FixturePath("charts/two_regions.cla");
    SoilPile layers;
    ChartSource chart(kEslamiChartFile);
    const Sondrix parameters = Parameters();
    EslamiPile method(parameters, layers, chart);
    ASSERT_TRUE(f.Run(method, TinySounding(), TinyPile()).done);
    // The summary stays in kN; the rows are in ft, ksi and kip.
    EXPECT_NEAR(f.summary.Rs(1), kTinyRs, 0.1);
    const auto& shaft = f.results(1).ShaftGrid();
    EXPECT_EQ(shaft.Unit(1), "ft");
    EXPECT_EQ(shaft.Unit(8), "kip");
    EXPECT_NEAR(shaft.Number(3, 8), kTinyRs * 0.22482014388489208, 1e-3);
    EXPECT_NEAR(shaft.Number(3, 7), 0.1 / 6.894757293168361, 1e-6); // rs in ksi
    EXPECT_NEAR(f.results(1).ToeGrid().Number(2, 2), 10 / 6.894757293168361, 1e-5);
    EXPECT_NE(f.results(1).rtt_val().find("ksi"), std::string::npos) << f.results(1).rtt_val();
}

TEST(EslamiPile, ParametersRoundTripWithDefaultsForMissingKeys)
{
    const std::string dir = testing::MakeTempDir();
    const std::string file = dir + "/eslami_params.ini";
    IniFile ini;
    Sondrix saved;
    saved.SetUpperZone(5);
    saved.SetToeAdjust(0.8);
    saved.SetGWT(2.5);
    saved.SaveTo(ini, file);
    ini.CloseIniFiles();

    Sondrix loaded;
    loaded.LoadFrom(ini, file);
    EXPECT_EQ(loaded.UpperZone(), 5.0f);
    EXPECT_DOUBLE_EQ(loaded.ToeAdjust(), 0.8);
    EXPECT_DOUBLE_EQ(loaded.GWT(), 2.5);

    Sondrix fresh;
    fresh.LoadFrom(ini, dir + "/no_such_eslami.ini");
    ini.CloseIniFiles();
    EXPECT_EQ(fresh.UpperZone(), Sondrix::kUpperZone);
    EXPECT_DOUBLE_EQ(fresh.ToeAdjust(), Sondrix::kToeAdjust);

    // What the boxes show: a value set is its text, trimmed; what the user
    // typed stays as typed and reads as its number (0 for no number).
    Sondrix typed;
    typed.SetUpperZone(std::string("  6.5 "));
    EXPECT_EQ(typed.UpperZoneText(), "6.5");
    EXPECT_EQ(typed.UpperZone(), 6.5f);
    typed.SetToeAdjustText(".80");
    EXPECT_DOUBLE_EQ(typed.ToeAdjust(), 0.8);
    typed.SetUpperZoneText("x");
    EXPECT_EQ(typed.UpperZone(), 0.0f);
    typed.SetMaterial(Sondrix::kConcrete);
    typed.Setm(0.9f);
    EXPECT_FLOAT_EQ(typed.m(), 0.9f);
    typed.SetMaterial(Sondrix::kSteel);
    EXPECT_EQ(typed.mText(), "1");
    typed.RestoreDefaults();
    EXPECT_EQ(typed.UpperZoneText(), "8");
    EXPECT_EQ(typed.ToeAdjustText(), "1");
    EXPECT_EQ(typed.GWTText(), "0");
}

constexpr double kSampleRt = 426.9; // kN, the stored references
constexpr double kSampleRs = 757.1;
constexpr double kSampleLayersRs = 1429.2; // without fs, from the layers below

// The sample project's sounding with the shipped chart: a 0.4 m square pile
// with its toe at 15 m (soft clay to about 12 m, a silty sand below). The
// same with a toe adjustment of 0.8, in English units, and without its
// sleeve friction from layers of that soil.
TEST(EslamiPile, SampleSoundingWithTheShippedChart)
{
    Data sample;
    IniFile ini;
    ASSERT_TRUE(sample.ReadSection(ini, testing::DataPath("samples/sample.sdx")));
    ini.CloseIniFiles();
    ASSERT_TRUE(sample.fsPresent());

    SoilPile layers;
    layers.SetNumberText("3");
    const char* const kLayers[][2] = {{"4", "Soft-Sensitive"}, {"8", "Clay"}, {"6", "Silty Sand-Sandy Silt"}};
    for (int k = 1; k <= 3; ++k) {
        layers.SetCell(k, 1, kLayers[k - 1][0]);
        layers.SetCell(k, 2, kLayers[k - 1][1]);
    }

    struct Case {
        const char* name;
        double toeAdjust;
        UnitSystem units;
        bool fs;
        double Rt, Rs;
    } cases[] = {
        {"measured fs", 1, UnitSystem::Metric, true, kSampleRt, kSampleRs},
        {"toe adjustment 0.8", 0.8, UnitSystem::Metric, true, 0.8 * kSampleRt, kSampleRs},
        {"English units", 1, UnitSystem::English, true, kSampleRt, kSampleRs},
        {"layers without fs", 1, UnitSystem::Metric, false, kSampleRt, kSampleLayersRs},
    };
    for (const Case& c : cases) {
        Data data = sample;
        data.SetFsPresent(c.fs);
        PileRunFixture f;
        f.units = c.units;
        f.host.chartFile = testing::DataPath("e-f.cla");
        ChartSource chart(kEslamiChartFile);
        Sondrix parameters;
        parameters.SetToeAdjust(c.toeAdjust);
        EslamiPile method(parameters, layers, chart);
        const RunOutcome outcome = f.Run(method, data, MakePile(0.4f, 15.0f, 1.6f, 0.16f));
        ASSERT_TRUE(outcome.done) << c.name << ": " << outcome.message;
        const double Rt = f.summary.Rt(1);
        const double Rs = f.summary.Rs(1);
        std::printf("Eslami-Fellenius on the sample, %s: Rt %.1f kN, Rs %.1f kN, Ru %.1f kN\n", c.name, Rt, Rs,
                    Rt + Rs);
        // The summary is in kN in either unit system.
        EXPECT_NEAR(Rt, c.Rt, 0.1) << c.name;
        EXPECT_NEAR(Rs, c.Rs, 0.1) << c.name;

        std::set<std::string> names;
        const auto& shaft = f.results(1).ShaftGrid();
        for (int r = 1; r <= shaft.DataRows(); ++r)
            names.insert(shaft.TextValue(r, 9));
        if (c.fs) {
            EXPECT_TRUE(names.count("Clay") || names.count("Soft-Sensitive") ||
                        names.count("Silty Clay-Stiff Clay"))
                << c.name;
            EXPECT_TRUE(names.count("Silty Sand-Sandy Silt") || names.count("Sand")) << c.name;
        } else {
            EXPECT_EQ(names, (std::set<std::string>{"Soft-Sensitive", "Clay", "Silty Sand-Sandy Silt"})) << c.name;
        }
        if (c.units == UnitSystem::English) {
            EXPECT_NE(f.results(1).Ru_val().find("kip"), std::string::npos) << f.results(1).Ru_val();
            EXPECT_EQ(shaft.Unit(8), "kip");
        }
    }
}

} // namespace
} // namespace sondrix
