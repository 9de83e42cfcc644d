#include "piles/dutch_pile.h"

#include "core/ini_file.h"
#include "core/units.h"
#include "piles/dutch_parameters.h"
#include "piles/pile_test_support.h"
#include "piles/soil_layers.h"
#include "support/fixtures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace sondrix {
namespace {

using testing::MakePile;
using testing::MakeSounding;
using testing::PileRunFixture;

// Twelve readings every 0.5 m. Over the toe at 4 m: a reading whose fs
// (20 KPa) is below qc/300 (30 KPa), and a stiff one (45 MPa) whose qc/300
// passes the 0.12 MPa cap.
Data LayeredSounding(double below1 = 12, double below2 = 10, bool fsPresent = true)
{
    return testing::TwelveReadingSounding(below1, below2, fsPresent);
}

// 0.5 m wide, toe at 4 m: the toe zone is 3 m to 5 m.
PileGeometry Pile() { return MakePile(0.5f, 4.0f, 2.0f, 0.25f); }

struct Layer {
    const char* thickness;
    const char* soil;
    const char* condition;
};

void SetLayers(SoilEuro& window, const std::vector<Layer>& layers, const char* ocr = "1")
{
    window.SetNumberText(std::to_string(layers.size()));
    for (size_t i = 0; i < layers.size(); ++i) {
        const auto row = static_cast<int32_t>(i + 1);
        window.SetCell(row, 1, layers[i].thickness);
        window.SetCell(row, 2, layers[i].soil);
        window.SetCell(row, 3, layers[i].condition);
    }
    window.SetOcrText(ocr);
}

// NC clay to 2.25 m, OC clay to 3.25 m, sand below: the toe in sand.
void SandToeLayers(SoilEuro& window, const char* ocr = "1")
{
    SetLayers(window, {{"2.25", "Clay", "NC"}, {"1", "Clay", "OC"}, {"4.75", "Sand", ""}}, ocr);
}

TEST(DutchPile, ToeWeightOfTheOverconsolidationRatioLeavesNoGaps)
{
    const struct {
        double ocr;
        double w;
    } cases[] = {{1, 1}, {1.9, 1}, {2, 0.67}, {3, 0.67}, {4.5, 0.67}, {5, 0.5}, {6, 0.5}, {10, 0.5}};
    for (const auto& c : cases)
        EXPECT_EQ(DutchToeWeight(c.ocr), c.w) << c.ocr;
}

TEST(DutchPile, SandToeWorkedByHand)
{
    PileRunFixture f;
    SoilEuro layers;
    SandToeLayers(layers);
    DutchPile method(layers);
    const RunOutcome outcome = f.Run(method, LayeredSounding(), Pile());
    ASSERT_TRUE(outcome.done) << outcome.message;

    // Minimum path over 3..5 m (readings 3, 9, 45 | 12, 10): below the toe
    // qc1 = 11, qcmin = 10; going up the running minimum is 10, 9, 3.
    const double q = ((11.0 + 10.0) / 2 + 22.0 / 3) / 2; // 8.9167 MPa
    const double Rt = 1000 * 0.25 * q;                    // 2229.2 kN
    // Shaft, dz 0.5 m × Ap 2 m²/m = 1 m² per reading after the first:
    // NC clay qc/20: 0.06, 0.10, 0.15 capped to 0.12; OC clay 0.5 × qc/20:
    // 0.075, 0.075; sand: fs 0.02 below qc/300, then 0.15 capped to 0.12.
    const double Rs = 1000 * (0.06 + 0.10 + 0.12 + 0.075 + 0.075 + 0.02 + 0.12); // 570 kN

    ResultForm& window = f.results(2);
    EXPECT_EQ(window.Method, "Dutch");
    EXPECT_NEAR(f.summary.Rt(2), Rt, 0.1);
    EXPECT_NEAR(f.summary.Rs(2), Rs, 0.1);
    EXPECT_NEAR(f.summary.R(2), Rt + Rs, 0.1);
    EXPECT_NEAR(window.Ru(), Rt + Rs, 0.1);
    EXPECT_EQ(window.rtt_val(), "8.90 MPa");

    // The toe rows: every reading of the zone.
    ASSERT_EQ(window.ToeEntryCount(), 5);
    EXPECT_EQ(window.ToeGrid().Title(1), "Depth");
    EXPECT_EQ(window.ToeGrid().Unit(2), "MPa");
    EXPECT_DOUBLE_EQ(window.ToeGrid().Number(1, 1), 3.0);
    EXPECT_DOUBLE_EQ(window.ToeGrid().Number(3, 2), 45.0);
    EXPECT_DOUBLE_EQ(window.ToeGrid().Number(5, 1), 5.0);

    // The shaft rows: no row for the first reading.
    ASSERT_EQ(window.ShaftEntryCount(), 7);
    const std::vector<std::string> units = {"m", "MPa", "KPa", "--", "KPa", "KN", "--"};
    for (int c = 1; c <= 7; ++c)
        EXPECT_EQ(window.ShaftGrid().Unit(c), units[static_cast<size_t>(c - 1)]) << c;
    EXPECT_EQ(window.ShaftGrid().Title(4), "a");
    // Row 3 (2.0 m), NC clay whose rs is capped at 120 KPa.
    EXPECT_DOUBLE_EQ(window.ShaftValue(3, 1), 2.0);
    EXPECT_DOUBLE_EQ(window.ShaftValue(3, 4), 1.0);
    EXPECT_NEAR(window.ShaftValue(3, 5), 0.12, 1e-7);
    EXPECT_NEAR(window.ShaftValue(3, 6), 280.0, 1e-3);
    EXPECT_EQ(window.ShaftGrid().TextValue(3, 7), "Clay");
    // Row 4 (2.5 m), OC clay: a = 0.5.
    EXPECT_DOUBLE_EQ(window.ShaftValue(4, 4), 0.5);
    EXPECT_NEAR(window.ShaftValue(4, 5), 0.075, 1e-7);
    // Row 6 (3.5 m), sand with the measured fs: no adhesion factor.
    EXPECT_DOUBLE_EQ(window.ShaftValue(6, 1), 3.5);
    EXPECT_NEAR(window.ShaftValue(6, 3), 0.02, 1e-7);
    EXPECT_EQ(window.ShaftGrid().TextValue(6, 4), "");
    EXPECT_NEAR(window.ShaftValue(6, 5), 0.02, 1e-7);
    EXPECT_NEAR(window.ShaftValue(6, 6), 450.0, 1e-3);
    EXPECT_EQ(window.ShaftGrid().TextValue(6, 7), "Sand");
    EXPECT_NEAR(window.ShaftValue(7, 5), 0.12, 1e-7); // 120 KPa at most
    EXPECT_EQ(window.ShaftGrid().Text(8, 5), "120.0");
    EXPECT_NEAR(window.Mobilized(1), 0.0, 1e-9); // the first reading: dz 0
    EXPECT_NEAR(window.Mobilized(8), Rs, 1e-3);
    EXPECT_TRUE(window.GotData);

    EXPECT_EQ(f.host.statuses.front(), "Calculating Toe Resistance...");
    EXPECT_EQ(f.host.statuses[1], "Calculating Shaft Resistance...");
    EXPECT_EQ(f.host.LastStatus(), "");
}

TEST(DutchPile, OverconsolidationWeighsTheSandToeAndMissingFsFallsBackToQcOver300)
{
    const double q = ((11.0 + 10.0) / 2 + 22.0 / 3) / 2;
    {
        PileRunFixture f;
        SoilEuro layers;
        SandToeLayers(layers, "3");
        DutchPile method(layers);
        ASSERT_TRUE(f.Run(method, LayeredSounding(), Pile()).done);
        EXPECT_NEAR(f.summary.Rt(2), 0.67 * 250 * q, 0.1); // 1493.5 kN
        EXPECT_EQ(f.results(2).rtt_val(), "8.90 MPa");     // rtt is not weighed
    }
    {
        PileRunFixture f;
        SoilEuro layers;
        SandToeLayers(layers, "6");
        DutchPile method(layers);
        ASSERT_TRUE(f.Run(method, LayeredSounding(12, 10, false), Pile()).done);
        EXPECT_NEAR(f.summary.Rt(2), 0.5 * 250 * q, 0.1);
        // Without fs the sand reading at 3.5 m takes qc/300 = 30 KPa.
        EXPECT_NEAR(f.summary.Rs(2), 580.0, 0.1);
        EXPECT_NEAR(f.results(2).ShaftValue(6, 5), 0.03, 1e-7);
    }
}

TEST(DutchPile, ClayToeTakesTheMeanOverNkAndOnlyTheSandToeIsCapped)
{
    SoilEuro clay;
    SetLayers(clay, {{"8", "Clay", "NC"}}, "6"); // the OCR weighs sand only
    SoilEuro sand;
    SetLayers(sand, {{"3.25", "Clay", "OC"}, {"4.75", "Sand", ""}});
    const struct {
        const char* name;
        SoilEuro& layers;
        double below;
        double Rt;
        double Rs;
    } cases[] = {
        // Mean of 3, 9, 45, 12, 12 = 16.2 MPa; q = 9 × 16.2 / 20 = 7.29 MPa.
        // Shaft in NC clay: 0.06, 0.10, then 0.12 five times.
        {"clay", clay, 12, 250 * 9 * 16.2 / 20, 1000 * (0.06 + 0.10 + 5 * 0.12)},
        // A stiff layer below: mean 35.4 MPa, q = 15.93 MPa, not capped.
        {"stiff clay", clay, 60, 250 * 9 * 35.4 / 20, 1000 * (0.06 + 0.10 + 5 * 0.12)},
        // In sand the same readings give ((60 + 60)/2 + 19)/2 = 39.5, capped at 15.
        {"stiff sand", sand, 60, 250 * 15.0, 1000 * (0.03 + 0.05 + 0.075 * 3 + 0.02 + 0.12)},
    };
    for (const auto& c : cases) {
        PileRunFixture f;
        DutchPile method(c.layers);
        const RunOutcome outcome = f.Run(method, LayeredSounding(c.below, c.below), Pile());
        ASSERT_TRUE(outcome.done) << c.name << ": " << outcome.message;
        EXPECT_NEAR(f.summary.Rt(2), c.Rt, 0.1) << c.name;
        EXPECT_NEAR(f.summary.Rs(2), c.Rs, 0.1) << c.name;
        EXPECT_EQ(f.results(2).ToeEntryCount(), 5) << c.name;
    }
}

TEST(DutchPile, EnglishUnitsShowKipAndKsiAndKeepTheSummaryInKN)
{
    PileRunFixture f;
    f.units = UnitSystem::English;
    SoilEuro layers(UnitSystem::English);
    // 2.25 m, 1 m and 4.75 m in feet.
    SetLayers(layers,
              {{"7.381889763779528", "Clay", "NC"}, {"3.280839895013123", "Clay", "OC"},
               {"15.58398950131234", "Sand", ""}});
    DutchPile method(layers);
    ASSERT_TRUE(f.Run(method, LayeredSounding(), Pile()).done);

    const double q = ((11.0 + 10.0) / 2 + 22.0 / 3) / 2;
    const double Rt = 250 * q;
    const double Rs = 570;
    ResultForm& window = f.results(2);
    EXPECT_NEAR(f.summary.Rt(2), Rt, 0.1);
    EXPECT_NEAR(f.summary.Rs(2), Rs, 0.1);
    EXPECT_NEAR(window.Ru(), (Rt + Rs) / 4.448, 0.1 / 4.448);
    EXPECT_EQ(window.Rt_val(), "501.1kip");
    EXPECT_EQ(window.rtt_val(), "1.2ksi"); // 8.9167 MPa = 1.293 ksi, cut to a tenth
    EXPECT_EQ(window.ToeGrid().Unit(1), "ft");
    EXPECT_EQ(window.ToeGrid().Unit(2), "ksi");
    EXPECT_NEAR(window.ToeGrid().Number(3, 1), 4.0 / 0.3048, 1e-4);
    EXPECT_NEAR(window.ToeGrid().Number(3, 2), 45.0 / kMPaPerKsi, 1e-5);
    const std::vector<std::string> units = {"ft", "ksi", "ksi", "--", "ksi", "kip", "--"};
    for (int c = 1; c <= 7; ++c)
        EXPECT_EQ(window.ShaftGrid().Unit(c), units[static_cast<size_t>(c - 1)]) << c;
    // The rows are kept in metres and MPa; Rs in kip.
    EXPECT_NEAR(window.ShaftValue(6, 1), 3.5, 1e-5);
    EXPECT_NEAR(window.ShaftValue(6, 5), 0.02, 1e-7);
    EXPECT_NEAR(window.ShaftValue(6, 6), 450.0 / 4.448, 1e-3);
    EXPECT_NEAR(window.ShaftValue(4, 4), 0.5, 1e-9);
}

TEST(DutchPile, RefusesLayersItHasNoRuleFor)
{
    const struct {
        const char* name;
        std::vector<Layer> layers;
        const char* message;
    } cases[] = {
        {"clay without condition", {{"2.25", "Clay", ""}, {"5.75", "Sand", ""}},
         "Soil layer 1 is clay without a condition: the Dutch method needs NC or OC for a clay layer (Soil "
         "Layers)."},
        {"dense clay", {{"2.25", "Clay", "NC"}, {"5.75", "Clay", "Dense"}},
         "Soil layer 2 is clay with the condition \"Dense\": the Dutch method needs NC or OC for a clay layer (Soil "
         "Layers)."},
        {"silt", {{"2.25", "Clay", "NC"}, {"5.75", "Silt", ""}},
         "Soil layer 2 is \"Silt\", a soil type that the Dutch method cannot use (Soil Layers)."},
        {"too thin", {{"2.25", "Clay", "NC"}, {"1", "Sand", ""}},
         "The soil layers of the Dutch method reach down to 3.25 m; they must reach the pile toe at 4.0 m (Soil "
         "Layers)."},
    };
    for (const auto& c : cases) {
        PileRunFixture f;
        SoilEuro layers;
        SetLayers(layers, c.layers);
        DutchPile method(layers);
        const RunOutcome outcome = f.Run(method, LayeredSounding(), Pile());
        EXPECT_FALSE(outcome.done) << c.name;
        EXPECT_EQ(outcome.message, c.message) << c.name;
        EXPECT_FALSE(f.summary.Used(2)) << c.name;
    }
}

TEST(DutchPile, ASandToeNeedsAReadingBelowItAClayToeDoesNot)
{
    // The sounding ends at the toe (4 m).
    const Data shortSounding = MakeSounding(
        {{0.5, 1.0, 20}, {1.0, 1.2, 30}, {1.5, 2.0, 40}, {2.0, 3.0, 50}, {2.5, 3.0, 60}, {3.0, 3.0, 60},
         {3.5, 9.0, 20}, {4.0, 45.0, 300}});
    PileRunFixture f;
    SoilEuro sand;
    SandToeLayers(sand);
    DutchPile sandMethod(sand);
    const RunOutcome refused = f.Run(sandMethod, shortSounding, Pile());
    EXPECT_FALSE(refused.done);
    EXPECT_EQ(refused.message, "The toe zone of the Dutch method, 3.0 m to 5.0 m, holds no reading below the pile "
                               "toe at 4.0 m, which a toe in sand needs (the sounding reaches 4.0 m).");
    EXPECT_FALSE(f.summary.Used(2));

    SoilEuro clay;
    SetLayers(clay, {{"8", "Clay", "NC"}});
    DutchPile clayMethod(clay);
    ASSERT_TRUE(f.Run(clayMethod, shortSounding, Pile()).done);
    EXPECT_NEAR(f.summary.Rt(2), 250 * 9 * (3.0 + 9 + 45) / 3 / 20, 0.1);
}

TEST(DutchParameters, LowerZoneIsStoredAndComesBackAsDesigned)
{
    const std::string file = testing::MakeTempDir() + "/dutch.sdx";
    Dutch dutch;
    EXPECT_EQ(dutch.LowerZone(), 4.0f);
    dutch.SetLowerZone(" 3.5 ");
    EXPECT_EQ(dutch.LowerZoneText(), "3.5");
    {
        IniFile ini;
        dutch.SaveTo(ini, file);
        ini.CloseIniFiles();
    }
    Dutch loaded;
    {
        IniFile ini;
        loaded.LoadFrom(ini, file);
        ini.CloseIniFiles();
    }
    EXPECT_EQ(loaded.LowerZoneText(), "3.5");
    // A file without the key leaves the value alone.
    Dutch untouched;
    untouched.SetLowerZoneText("6");
    {
        IniFile ini;
        untouched.LoadFrom(ini, testing::MakeTempDir() + "/none.sdx");
        ini.CloseIniFiles();
    }
    EXPECT_EQ(untouched.LowerZoneText(), "6");
    untouched.Unload();
    EXPECT_EQ(untouched.LowerZoneText(), "4");
}

} // namespace
} // namespace sondrix
