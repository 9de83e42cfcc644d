/*
 * Tests the LCPC pile method against values worked by hand: the toe bearing factor table, the
 * shaft friction factor table, full runs on a twelve-reading sounding with clay over sand, the
 * result window's rows and units in metric and English, the refusal of unusable layers, and the
 * project-file round trip of the method's parameters. Each run builds the layer window with
 * SetLayers and the settings with Parameters, then passes both to LCPCPile. It runs through
 * PileRunFixture on the same sounding and pile, and its results land in summary entry 3 and result
 * window 3.
 */
#include "piles/lcpc_pile.h"

#include "core/ini_file.h"
#include "core/units.h"
#include "piles/lcpc_parameters.h"
#include "piles/pile_test_support.h"
#include "piles/soil_layers.h"
#include "support/fixtures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace sondrix {
namespace {

using testing::MakePile;
using testing::PileRunFixture;

// Twelve readings every 0.5 m; the toe zone of a 0.5 m pile at 4 m
// (3.25 m to 4.75 m) holds 9, 45 and 12 MPa: their mean is 22 MPa, so the
// first and the last are raised to 0.7 × 22 and the middle one cut to 1.3 × 22.
Data LayeredSounding() { return testing::TwelveReadingSounding(); }

// The last argument, 0.25, is the toe area in m² that the Rt sums below use; with readings 0.5 m
// apart, the 2.0 gives the 1 m² of shaft per reading in the hand sums.
PileGeometry Pile() { return MakePile(0.5f, 4.0f, 2.0f, 0.25f); }

void SetLayers(SoilLCPC& window, const std::vector<std::pair<const char*, const char*>>& layers)
{
    window.SetNumberText(std::to_string(layers.size()));
    for (size_t i = 0; i < layers.size(); ++i) {
        window.SetCell(static_cast<int32_t>(i + 1), 1, layers[i].first);
        window.SetCell(static_cast<int32_t>(i + 1), 2, layers[i].second);
    }
}

// Clay to 3.25 m, sand below: the toe in sand.
void SandToeLayers(SoilLCPC& window) { SetLayers(window, {{"2.25", "Clay"}, {"1", "Clay"}, {"4.75", "Sand"}}); }

// Material and installation are the only two settings these tests vary; everything else stays at
// the defaults of a fresh LCPC.
LCPC Parameters(int16_t material, bool bored)
{
    LCPC lcpc;
    lcpc.SetMaterial(material);
    lcpc.SetBored(bored);
    return lcpc;
}

TEST(LCPCPile, BearingFactorTable)
{
    const struct {
        int code;
        double qeq;
        double driven;
        double bored;
    } cases[] = {
        {kClayCode, 0.5, 0.5, 0.4},  {kClayCode, 1, 0.45, 0.35},  {kClayCode, 5, 0.45, 0.35},
        {kClayCode, 5.1, 0.55, 0.45}, {kSiltCode, 0.9, 0.5, 0.4},  {kSandCode, 4, 0.5, 0.4},
        {kSandCode, 5, 0.5, 0.4},    {kSandCode, 12, 0.5, 0.4},   {kSandCode, 12.5, 0.4, 0.3},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LcpcBearingFactor(c.code, c.qeq, false), c.driven) << c.code << " " << c.qeq;
        EXPECT_EQ(LcpcBearingFactor(c.code, c.qeq, true), c.bored) << c.code << " " << c.qeq;
    }
    // An unknown soil code 0 gives a factor of zero.
    EXPECT_FALSE(LcpcBearingFactor(0, 3, false));
}

// The qc pairs 1 / 1.01 in clay and 12 / 12.01 in sand pin the band edges the same way; steel
// takes the first column pair, every other material the second.
TEST(LCPCPile, ShaftFactorTableByBandAndPile)
{
    const struct {
        int code;
        double qc;
        int oneOverKSteel, JSteel;
        int oneOverKOther, JOther;
    } cases[] = {
        {kClayCode, 1, 30, 15, 90, 15},      {kClayCode, 1.01, 80, 35, 40, 35}, {kClayCode, 5, 80, 35, 40, 35},
        {kSiltCode, 6, 120, 35, 60, 35},     {kSandCode, 5, 120, 35, 60, 35},   {kSandCode, 12, 200, 80, 100, 80},
        {kSandCode, 12.01, 200, 120, 150, 120},
    };
    for (const auto& c : cases) {
        const auto steel = LcpcShaftFactorsOf(c.code, c.qc, true);
        const auto other = LcpcShaftFactorsOf(c.code, c.qc, false);
        ASSERT_TRUE(steel && other);
        // K is held as a float, so it is compared exactly against the float of 1 over the table's
        // 1/K.
        EXPECT_EQ(steel->K, static_cast<float>(1.0 / c.oneOverKSteel)) << c.code << " " << c.qc;
        EXPECT_EQ(steel->J, c.JSteel) << c.code << " " << c.qc;
        EXPECT_EQ(other->K, static_cast<float>(1.0 / c.oneOverKOther)) << c.code << " " << c.qc;
        EXPECT_EQ(other->J, c.JOther) << c.code << " " << c.qc;
    }
    // Code 0 yields no factors at all, an empty result.
    EXPECT_FALSE(LcpcShaftFactorsOf(0, 3, true));
}

// qeq = (15.4 + 28.6 + 15.4) / 3 = 19.8 MPa in sand: kc 0.4 driven, 0.3 bored.
// Shaft, 1 m² per reading after the first (dz 0 for the first):
//   driven steel: clay 1.2/80, 2/80, 3/80 → 35 KPa (×3); sand 9/200,
//                 45/200 → 120 KPa;
//   bored or driven concrete: clay 1.2/40, then 35 KPa (×4); sand 9/100 →
//                 80 KPa, 45/150 → 120 KPa.
constexpr double kQeq = 19.8;
// rs in MPa over 1 m² each, times 1000 for kN: 15 + 25 + 3 × 35 + 45 + 120 = 310.
constexpr double kSteelRs = 1000 * (0.015 + 0.025 + 3 * 0.035 + 0.045 + 0.12); // 310 kN
// 30 + 4 × 35 + 80 + 120 = 370.
constexpr double kBoredRs = 1000 * (0.03 + 4 * 0.035 + 0.08 + 0.12);           // 370 kN

// Driven concrete takes the driven toe factor but the shaft of the bored cases, so kc follows the
// installation alone while Rs follows material and installation together.
TEST(LCPCPile, DrivenBoredSteelAndConcreteWorkedByHand)
{
    const struct {
        const char* name;
        int16_t material;
        bool bored;
        double kc;
        double Rs;
        const char* progress;
    } cases[] = {
        {"driven steel", LCPC::kSteel, false, 0.4, kSteelRs, "Calculating Shaft Resistance... 100 %)"},
        // Driven concrete: the driven toe and the bored shaft.
        {"driven concrete", LCPC::kConcrete, false, 0.4, kBoredRs, "Calculation Shaft Resistance... 100 %"},
        {"bored steel", LCPC::kSteel, true, 0.3, kBoredRs, "Calculation Shaft Resistance... 100 %"},
        {"bored concrete", LCPC::kConcrete, true, 0.3, kBoredRs, "Calculation Shaft Resistance... 100 %"},
    };
    for (const auto& c : cases) {
        PileRunFixture f;
        SoilLCPC layers;
        SandToeLayers(layers);
        const LCPC parameters = Parameters(c.material, c.bored);
        LCPCPile method(parameters, layers);
        const RunOutcome outcome = f.Run(method, LayeredSounding(), Pile());
        ASSERT_TRUE(outcome.done) << c.name << ": " << outcome.message;
        // Toe resistance in kN is 0.25 m² × kc × qeq in MPa × 1000; for driven kc 0.4 this is 1000
        // × 0.25 × 0.4 × 19.8 = 1980 kN.
        const double Rt = 1000 * 0.25 * c.kc * kQeq;
        EXPECT_NEAR(f.summary.Rt(3), Rt, 0.1) << c.name;
        EXPECT_NEAR(f.summary.Rs(3), c.Rs, 0.1) << c.name;
        EXPECT_NEAR(f.summary.R(3), Rt + c.Rs, 0.1) << c.name;
        EXPECT_NEAR(f.results(3).Ru(), Rt + c.Rs, 0.1) << c.name;
        // The second-to-last status is the shaft progress line, whose text for driven steel
        // differs from that of the other three cases.
        const auto& statuses = f.host.statuses;
        EXPECT_EQ(statuses[statuses.size() - 2], c.progress) << c.name;
    }
}

TEST(LCPCPile, RowsOfADrivenSteelPile)
{
    PileRunFixture f;
    SoilLCPC layers;
    SandToeLayers(layers);
    const LCPC parameters = Parameters(LCPC::kSteel, false);
    LCPCPile method(parameters, layers);
    ASSERT_TRUE(f.Run(method, LayeredSounding(), Pile()).done);
    ResultForm& window = f.results(3);
    EXPECT_EQ(window.Method, "LCPC");
    EXPECT_EQ(window.rtt_val(), "7.90 MPa"); // 0.4 × 19.8 = 7.92, cut to a tenth

    // The toe rows show the readings as measured, not as clipped.
    ASSERT_EQ(window.ToeEntryCount(), 3);
    // 3.5 m is the top reading inside the 3.25 to 4.75 m zone; the 45 in row 2 is the qc at 4.0 m
    // as measured, not the clipped 28.6.
    EXPECT_DOUBLE_EQ(window.ToeGrid().Number(1, 1), 3.5);
    EXPECT_DOUBLE_EQ(window.ToeGrid().Number(2, 2), 45.0);
    EXPECT_EQ(window.ToeGrid().Unit(1), "m");

    // The readings at 0.5 m to 4.0 m number eight; the first has no row, which leaves seven.
    ASSERT_EQ(window.ShaftEntryCount(), 7);
    const std::vector<std::string> titles = {"Depth", "qc", "fs", "J", "K", "rs", "Rs", "Soil Denotation"};
    const std::vector<std::string> units = {"m", "MPa", "KPa", "KPa", "--", "KPa", "KN", "--"};
    for (int c = 1; c <= 8; ++c) {
        EXPECT_EQ(window.ShaftGrid().Title(c), titles[static_cast<size_t>(c - 1)]) << c;
        EXPECT_EQ(window.ShaftGrid().Unit(c), units[static_cast<size_t>(c - 1)]) << c;
    }
    // Row 1 (1.0 m): clay, 1/K = 80, J = 35 KPa, rs = 15 KPa.
    EXPECT_DOUBLE_EQ(window.ShaftValue(1, 1), 1.0);
    // Shaft values come back in MPa although the unit row reads KPa: 0.03 is the 30 KPa fs.
    EXPECT_NEAR(window.ShaftValue(1, 3), 0.03, 1e-7);
    EXPECT_NEAR(window.ShaftValue(1, 4), 0.035, 1e-7);
    EXPECT_NEAR(window.ShaftValue(1, 5), 1.0 / 80, 1e-7);
    EXPECT_NEAR(window.ShaftValue(1, 6), 0.015, 1e-7);
    // Column 7 is the running Rs in kN, so the value in row 7 equals the whole kSteelRs.
    EXPECT_NEAR(window.ShaftValue(1, 7), 15.0, 1e-3);
    EXPECT_EQ(window.ShaftGrid().TextValue(1, 8), "Clay");
    // Row 7 (4.0 m): stiff sand, rs = 45/200 capped at J = 120 KPa.
    EXPECT_NEAR(window.ShaftValue(7, 4), 0.12, 1e-7);
    EXPECT_NEAR(window.ShaftValue(7, 5), 1.0 / 200, 1e-7);
    EXPECT_NEAR(window.ShaftValue(7, 6), 0.12, 1e-7);
    EXPECT_NEAR(window.ShaftValue(7, 7), kSteelRs, 1e-3);
    EXPECT_EQ(window.ShaftGrid().TextValue(7, 8), "Sand");
    // The first reading adds nothing (dz 0) and has no row.
    EXPECT_NEAR(window.Mobilized(1), 0.0, 1e-9);
    EXPECT_NEAR(window.Mobilized(2), 15.0, 1e-3);
    EXPECT_TRUE(window.GotData);
}

TEST(LCPCPile, ClayToeAndEnglishUnits)
{
    PileRunFixture f;
    f.units = UnitSystem::English;
    SoilLCPC layers(UnitSystem::English);
    // 26.24671916 ft × 0.3048 = 8 m: a single clay layer that reaches past the toe.
    SetLayers(layers, {{"26.24671916010499", "Clay"}}); // 8 m
    const LCPC parameters = Parameters(LCPC::kSteel, true);
    LCPCPile method(parameters, layers);
    ASSERT_TRUE(f.Run(method, LayeredSounding(), Pile()).done);
    // Clay at the toe: qeq 19.8 > 5, bored kc 0.45. Shaft in bored clay:
    // 1.2/40 = 30 KPa, then 35 KPa six times.
    const double Rt = 250 * 0.45 * kQeq;
    // 1000 × (0.03 + 6 × 0.035) = 240 kN.
    const double Rs = 1000 * (0.03 + 6 * 0.035);
    EXPECT_NEAR(f.summary.Rt(3), Rt, 0.1);
    EXPECT_NEAR(f.summary.Rs(3), Rs, 0.1);
    ResultForm& window = f.results(3);
    // The window shows Ru in kip at 4.448 kN each: (2227.5 + 240) / 4.448 ≈ 554.7.
    EXPECT_NEAR(window.Ru(), (Rt + Rs) / 4.448, 0.1 / 4.448);
    EXPECT_EQ(window.Rs_val(), "53.9kip"); // 240 kN = 53.96 kip
    EXPECT_EQ(window.rtt_val(), "1.2ksi"); // 8.91 MPa = 1.292 ksi, cut to a tenth
    EXPECT_EQ(window.ToeGrid().Unit(1), "ft");
    EXPECT_EQ(window.ToeGrid().Unit(2), "ksi");
    EXPECT_NEAR(window.ToeGrid().Number(1, 1), 3.5 / 0.3048, 1e-4);
    const std::vector<std::string> units = {"ft", "ksi", "ksi", "ksi", "--", "ksi", "kip", "--"};
    for (int c = 1; c <= 8; ++c)
        EXPECT_EQ(window.ShaftGrid().Unit(c), units[static_cast<size_t>(c - 1)]) << c;
    // J and rs are kept in MPa, K as it is, Rs in kip.
    EXPECT_NEAR(window.ShaftValue(2, 4), 0.035, 1e-7);
    EXPECT_NEAR(window.ShaftValue(2, 5), 1.0 / 40, 1e-7);
    EXPECT_NEAR(window.ShaftValue(2, 6), 0.035, 1e-7);
    // Row 2's running Rs is 30 + 35 = 65 kN, shown in kip.
    EXPECT_NEAR(window.ShaftValue(2, 7), 65.0 / 4.448, 1e-3);
}

// Each refusal returns its message and leaves summary entry 3 unused.
TEST(LCPCPile, RefusesALayerOfUnknownSoilAndLayersAboveTheToe)
{
    const struct {
        const char* name;
        std::vector<std::pair<const char*, const char*>> layers;
        const char* message;
    } cases[] = {
        {"silt", {{"2.25", "Clay"}, {"5.75", "Silt"}},
         "Soil layer 2 is \"Silt\", a soil type that the LCPC method cannot use (Soil Layers)."},
        {"too thin", {{"3", "Clay"}},
         "The soil layers of the LCPC method reach down to 3.0 m; they must reach the pile toe at 4.0 m (Soil "
         "Layers)."},
    };
    for (const auto& c : cases) {
        PileRunFixture f;
        SoilLCPC layers;
        SetLayers(layers, c.layers);
        // Default parameters suffice here, because the layers alone cause the refusal.
        const LCPC parameters;
        LCPCPile method(parameters, layers);
        const RunOutcome outcome = f.Run(method, LayeredSounding(), Pile());
        EXPECT_FALSE(outcome.done) << c.name;
        EXPECT_EQ(outcome.message, c.message) << c.name;
        EXPECT_FALSE(f.summary.Used(3)) << c.name;
    }
}

TEST(LCPCParameters, MaterialAndInstallationAreStoredAndComeBackAsDesigned)
{
    const std::string file = testing::MakeTempDir() + "/lcpc.sdx";
    LCPC lcpc;
    EXPECT_EQ(lcpc.Material(), LCPC::kSteel);
    EXPECT_FALSE(lcpc.Bored());
    lcpc.SetMaterial(LCPC::kConcrete);
    lcpc.SetBored(true);
    {
        IniFile ini;
        // The ini files are closed inside the scope, so the write is finished before ReadFileBytes
        // reads the file.
        lcpc.SaveTo(ini, file);
        ini.CloseIniFiles();
    }
    // The section holds Bored as True and Material as 2 for concrete. Bored is listed first, and
    // each line ends in CRLF.
    EXPECT_EQ(testing::ReadFileBytes(file), "[Pile/LCPC:parameters]\r\nBored=True\r\nMaterial=2\r\n");
    LCPC loaded;
    {
        IniFile ini;
        loaded.LoadFrom(ini, file);
        ini.CloseIniFiles();
    }
    EXPECT_EQ(loaded.Material(), LCPC::kConcrete);
    EXPECT_TRUE(loaded.Bored());
    // A material without an option changes nothing.
    loaded.SetMaterial(3);
    EXPECT_EQ(loaded.Material(), LCPC::kConcrete);
    // Unload returns both settings to the defaults checked at the start: steel, driven.
    loaded.Unload();
    EXPECT_EQ(loaded.Material(), LCPC::kSteel);
    EXPECT_FALSE(loaded.Bored());
}

} // namespace
} // namespace sondrix
