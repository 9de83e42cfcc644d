#include "piles/schmert_pile.h"

#include "core/ini_file.h"
#include "base/number_text.h"
#include "core/units.h"
#include "piles/pile_test_support.h"
#include "piles/schmertman_parameters.h"
#include "piles/soil_layers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace sondrix {
namespace {

using testing::MakePile;
using testing::MakeSounding;
using testing::PileRunFixture;

constexpr int kWindow = 4, kSummary = 5;

// Eight readings every metre; fs in KPa.
Data EightMetres(bool fsPresent = true)
{
    return MakeSounding({{1, 2, 20}, {2, 3, 40}, {3, 4, 60}, {4, 6, 30}, {5, 8, 50}, {6, 10, 80}, {7, 12, 100},
                         {8, 14, 120}},
                        fsPresent);
}

// Two layers: the first 2.5 m thick, the second 5.5 m.
void TwoLayers(SoilSchmer& layers, const char* upper, const char* lower)
{
    layers.SetNumberText("2");
    layers.SetCell(1, 1, "2.5");
    layers.SetCell(1, 2, upper);
    layers.SetCell(2, 1, "5.5");
    layers.SetCell(2, 2, lower);
}

TEST(SchmertPile, FactorTablesAndTheirBands)
{
    struct Alpha {
        double fsx;
        bool steel;
        double alpha;
    };
    const Alpha alphas[] = {
        {0.02, true, 1.25 - 0.22},
        {0.02, false, 1.25 - 0.2},
        {0.05, true, 0.365 * std::pow(0.5, -0.77)}, // the power law from 0.05 on
        {0.05, false, 0.52 * std::pow(0.5, -0.44)},
        {0.2, true, 0.365 * std::pow(2.0, -0.77)}, // and up to 0.2
        {0.2, false, 0.52 * std::pow(2.0, -0.44)},
        {0.21, true, 0.2},
        {0.21, false, 0.4},
    };
    for (const Alpha& a : alphas)
        EXPECT_NEAR(SchmertmannAlpha(a.fsx, a.steel), a.alpha, 1e-12) << a.fsx << " steel " << a.steel;

    struct Kcase {
        double ratio;
        bool steel;
        double K;
    };
    const Kcase ks[] = {
        {4.9, true, 2.25},
        {4.9, false, 1.7},
        {5, true, 8 * std::pow(5.0, -0.79)},
        {20, true, 8 * std::pow(20.0, -0.79)},
        {20, false, 4.5 * std::pow(20.0, -0.57)},
        {21, true, 0.75},
        {21, false, 0.85},
    };
    for (const Kcase& k : ks)
        EXPECT_NEAR(SchmertmannK(k.ratio, k.steel), k.K, 1e-12) << k.ratio << " steel " << k.steel;

    EXPECT_EQ(SchmertmannConeFactor(false, kSandCode, true), 1);
    EXPECT_EQ(SchmertmannConeFactor(true, kSandCode, true), 0.6);
    EXPECT_EQ(SchmertmannConeFactor(true, kClayCode, false), 1);
    EXPECT_EQ(SchmertmannConeFactor(true, kClayCode, true), 0.8);
}

struct HandCase {
    const char* name;
    int16_t material, cone, clay;
    const char *upper, *lower;
    bool fsPresent;
    double Rt, Rs;
    // Rows of 3 m and 5 m: K, alpha, rs (KPa), Rs (kN).
    double K3, alpha3, rs3, Rs3;
    double K5, alpha5, rs5, Rs5;
};

// b 0.25 m, toe at 5 m, At 0.0625 m², Ap 1 m²/m: d/b = 20, the power law of
// K. Toe zone 3..6 m: below the toe 10 MPa (qc1 = qcmin = 10); the running
// minimum up from the toe 8, 6, 4 gives qc2 = 6; q = (10 + 6)/2 = 8 MPa,
// Rt = 8 × 0.0625 × 1000 = 500 kN (× 0.6 for a mechanical cone in clay).
// Shaft, readings 1..5 m: each stands for 1 m, the first for 0.5 m; the
// 1 m reading lies above 8 b = 2 m and takes half its rs.
// Steel K = 8 × 20^-0.79 = 0.750373, concrete 4.5 × 20^-0.57 = 0.815878.
// Steel electrical, clay over sand: 1 m alpha 1.25 - 11 × .02 = 1.03,
// rs = 1.03 × 20 × 0.5 = 10.3; 2 m alpha 0.81, rs 32.4; 3 m 0.750373 × 60 =
// 45.0223; 4 m 22.5111; 5 m 37.5186; Rs = 5.15 + 32.4 + 45.0223 + 22.5111 +
// 37.5186 = 142.602.
// Mechanical cones, sand over clay: sand takes 0.6 of its rs, NC clay 1, OC
// clay 0.8; 3 m steel alpha = 0.365 × 0.6^-0.77 = 0.540902.
// Without fs: clay fsx = qc/10, sand 0.007 × qc.
const HandCase kHandCases[] = {
    {"steel electrical", 1, 1, 1, "Clay", "Sand", true, 500, 142.6020, 0.750373, 0, 45.0223, 82.5723, 0.750373, 0,
     37.5186, 142.6020},
    {"concrete electrical", 2, 1, 1, "Clay", "Sand", true, 500, 153.4730, 0.815878, 0, 48.9527, 88.2027, 0.815878,
     0, 40.7939, 153.4730},
    {"steel mechanical NC clay at the toe", 1, 2, 1, "Sand", "Clay", true, 300, 111.4352, 0, 0.540902, 32.4540,
     52.7140, 0, 0.622424, 31.1212, 111.4352},
    {"concrete mechanical OC clay at the toe", 2, 2, 2, "Sand", "Clay", true, 300, 104.2967, 0, 0.651049, 31.2506,
     53.2793, 0, 0.705434, 28.2174, 104.2967},
    {"steel without fs", 1, 1, 1, "Clay", "Sand", false, 500, 165.2489, 0.750373, 0, 21.0104, 91.7125, 0.750373, 0,
     42.0208, 165.2489},
};

TEST(SchmertPile, SteelConcreteElectricalMechanicalClayAndSandByHand)
{
    for (const HandCase& c : kHandCases) {
        SCOPED_TRACE(c.name);
        PileRunFixture f;
        SoilSchmer layers;
        TwoLayers(layers, c.upper, c.lower);
        Schmertman parameters;
        parameters.SetMaterial(c.material);
        parameters.SetConeType(c.cone);
        parameters.SetClayType(c.clay);
        SchmertPile method(parameters, layers);
        const Data data = EightMetres(c.fsPresent);
        const RunOutcome outcome = f.Run(method, data, MakePile(0.25f, 5, 1, 0.0625f));
        ASSERT_TRUE(outcome.done) << outcome.message;

        ResultForm& window = f.results(kWindow);
        EXPECT_EQ(window.Method, "Schmertmann");
        EXPECT_EQ(window.rtt_val(), "8.00 MPa");
        EXPECT_EQ(window.ToeEntryCount(), 4); // 3, 4, 5 and 6 m
        EXPECT_NEAR(f.summary.Rt(kSummary), c.Rt, 0.1);
        EXPECT_NEAR(window.Ru(), c.Rt + f.summary.Rs(kSummary), 0.1);
        EXPECT_NEAR(f.summary.R(kSummary), c.Rt + f.summary.Rs(kSummary), 0.1);
        ASSERT_EQ(window.ShaftEntryCount(), 4); // 2..5 m; the first reading has no row
        EXPECT_NEAR(f.summary.Rs(kSummary), c.Rs, 0.1);
        EXPECT_NEAR(window.Mobilized(5), c.Rs, 0.1); // the toe reading, counted from 1
        EXPECT_NEAR(window.ShaftValue(2, 4), c.K3, 1e-5);
        EXPECT_NEAR(window.ShaftValue(2, 5), c.alpha3, 1e-5);
        EXPECT_NEAR(1000 * window.ShaftValue(2, 6), c.rs3, 0.01);
        EXPECT_NEAR(window.ShaftValue(4, 4), c.K5, 1e-5);
        EXPECT_NEAR(window.ShaftValue(4, 5), c.alpha5, 1e-5);
        EXPECT_NEAR(1000 * window.ShaftValue(4, 6), c.rs5, 0.01);
        const ResultTable& grid = window.ShaftGrid();
        if (c.cone == Schmertman::kElectrical) {
            // The electrical cone's rows carry Rs as a text of one decimal.
            ASSERT_TRUE(grid.IsTextValue(2, 7));
            EXPECT_NEAR(std::stod(grid.TextValue(2, 7)), c.Rs3, 0.05);
            EXPECT_NEAR(std::stod(grid.TextValue(4, 7)), c.Rs5, 0.05);
        } else {
            EXPECT_FALSE(grid.IsTextValue(2, 7));
            EXPECT_NEAR(window.ShaftValue(2, 7), c.Rs3, 0.1);
            EXPECT_NEAR(window.ShaftValue(4, 7), c.Rs5, 0.1);
        }
        EXPECT_EQ(grid.TextValue(4, 8), c.lower);
    }
}

TEST(SchmertPile, MechanicalConeWithSandAtTheToeKeepsTheToeAndReducesSandFriction)
{
    PileRunFixture f;
    SoilSchmer layers;
    TwoLayers(layers, "Clay", "Sand");
    Schmertman parameters;
    parameters.SetConeType(Schmertman::kMechanical);
    SchmertPile method(parameters, layers);
    const Data data = EightMetres();
    ASSERT_TRUE(f.Run(method, data, MakePile(0.25f, 5, 1, 0.0625f)).done);
    // Clay rows as for the electrical cone, sand rows × 0.6.
    EXPECT_NEAR(f.summary.Rt(kSummary), 500, 0.1);
    EXPECT_NEAR(f.summary.Rs(kSummary), 5.15 + 32.4 + 0.6 * (45.0223 + 22.5111 + 37.5186), 0.1);
}

TEST(SchmertPile, CapsTheToeAndSandShaftButNotClayAndFollowsTheLowerZone)
{
    // A short pile in dense sand: d/b = 4 takes K = 2.25 (steel), so fs of
    // 200 KPa gives 0.45 MPa at full depth; qc of 30 MPa holds the toe at
    // 15 MPa. 8 b = 6 m: 1 m takes 1/6 of it (0.075), 2 m 2/6 (0.15) and
    // 3 m 3/6 (0.225), both held to 0.12; dz 0.5, 1, 1.
    PileRunFixture f;
    SoilSchmer layers;
    layers.SetNumberText("1");
    layers.SetCell(1, 1, "8");
    layers.SetCell(1, 2, "Sand");
    Schmertman parameters;
    SchmertPile method(parameters, layers);
    const Data data = MakeSounding({{1, 30, 200}, {2, 30, 200}, {3, 30, 200}, {4, 30, 200}, {5, 30, 200}});
    ASSERT_TRUE(f.Run(method, data, MakePile(0.75f, 3, 1, 0.5f)).done) << f.host.LastStatus();
    EXPECT_EQ(f.results(kWindow).rtt_val(), "15.00 MPa");
    EXPECT_NEAR(f.summary.Rt(kSummary), 15 * 0.5 * 1000, 0.1);
    EXPECT_NEAR(f.summary.Rs(kSummary), 1000 * (0.075 * 0.5 + 0.12 + 0.12), 0.1);
    EXPECT_NEAR(1000 * f.results(kWindow).ShaftValue(1, 6), 120, 0.01);

    // Clay has no cap: fs of 1000 KPa on steel takes alpha 0.2, rs 0.2 MPa
    // below 8 b = 2 m, half of it at 1 m.
    PileRunFixture g;
    layers.SetCell(1, 2, "Clay");
    const Data stiff = MakeSounding({{1, 30, 1000}, {2, 30, 1000}, {3, 30, 1000}, {4, 30, 1000}, {5, 30, 1000}});
    ASSERT_TRUE(g.Run(method, stiff, MakePile(0.25f, 3, 1, 0.0625f)).done);
    EXPECT_NEAR(1000 * g.results(kWindow).ShaftValue(1, 6), 200, 0.01);
    EXPECT_NEAR(g.summary.Rs(kSummary), 1000 * (0.1 * 0.5 + 0.2 + 0.2), 0.1);

    // A lower zone of 0 widths leaves no reading below the toe: refused.
    parameters.SetLowerZone("0");
    PileRunFixture h;
    const RunOutcome refused = h.Run(method, data, MakePile(0.75f, 3, 1, 0.5f));
    EXPECT_FALSE(refused.done);
    EXPECT_NE(refused.message.find("Schmertmann"), std::string::npos);
    EXPECT_FALSE(h.summary.Used(kSummary));

    // Layers that stop above the toe refuse the run as well.
    parameters.SetLowerZone("4");
    layers.SetCell(1, 1, "2");
    PileRunFixture k;
    const RunOutcome shallow = k.Run(method, data, MakePile(0.75f, 3, 1, 0.5f));
    EXPECT_FALSE(shallow.done);
    EXPECT_NE(shallow.message.find("soil layers"), std::string::npos) << shallow.message;
    EXPECT_FALSE(k.summary.Used(kSummary));
}

TEST(SchmertPile, EnglishUnitsGiveFeetKsiAndKip)
{
    PileRunFixture f;
    f.units = UnitSystem::English;
    SoilSchmer layers(UnitSystem::English);
    // 2.5 m and 5.5 m in feet.
    layers.SetNumberText("2");
    layers.SetCell(1, 1, NumText(2.5 / kMetresPerFoot));
    layers.SetCell(1, 2, "Clay");
    layers.SetCell(2, 1, NumText(5.5 / kMetresPerFoot));
    layers.SetCell(2, 2, "Sand");
    Schmertman parameters;
    SchmertPile method(parameters, layers);
    const Data data = EightMetres();
    ASSERT_TRUE(f.Run(method, data, MakePile(0.25f, 5, 1, 0.0625f)).done) << f.host.LastStatus();
    ResultForm& window = f.results(kWindow);
    EXPECT_NEAR(window.Ru(), 642.6020 / kKNPerKip, 0.1 / kKNPerKip);
    EXPECT_NEAR(f.summary.R(kSummary), 642.6020, 0.1);
    EXPECT_EQ(window.ShaftUnit(1), "ft");
    EXPECT_EQ(window.ShaftUnit(3), "ksi");
    EXPECT_EQ(window.ShaftUnit(7), "kip");
    // The row of 5 m: Rs as a text in kip.
    const ResultTable& grid = window.ShaftGrid();
    EXPECT_NEAR(std::stod(grid.TextValue(4, 7)), 142.6020 / kKNPerKip, 0.05);
}

TEST(SchmertPile, TheClayTypeFrameFollowsTheToeLayerAndKeepsTheUsersChoice)
{
    SoilSchmer layers;
    TwoLayers(layers, "Sand", "Clay");
    EXPECT_TRUE(SchmertmannToeInClay(layers, 5));
    EXPECT_FALSE(SchmertmannToeInClay(layers, 2));
    EXPECT_FALSE(SchmertmannToeInClay(layers, 9)); // below the layers

    Schmertman p;
    EXPECT_FALSE(p.ApplyClayTypeRule(true)); // electrical: not usable
    EXPECT_FALSE(p.ClayTypeEnabled());
    p.SetConeType(Schmertman::kMechanical);
    EXPECT_TRUE(p.ApplyClayTypeRule(true)); // becomes usable, NC picked
    EXPECT_EQ(p.ClayType(), Schmertman::kNC);
    p.SetClayType(Schmertman::kOC);
    // Staying usable keeps the user's OC.
    EXPECT_FALSE(p.ApplyClayTypeRule(true));
    EXPECT_EQ(p.ClayType(), Schmertman::kOC);
    // Disabled and usable again: NC.
    EXPECT_FALSE(p.ApplyClayTypeRule(false));
    EXPECT_FALSE(p.ClayTypeEnabled());
    EXPECT_EQ(p.ClayType(), Schmertman::kOC);
    EXPECT_TRUE(p.ApplyClayTypeRule(true));
    EXPECT_EQ(p.ClayType(), Schmertman::kNC);
}

TEST(SchmertmanParameters, ProjectSectionRoundTripAndDesignedDefaults)
{
    const std::string file =
        (std::filesystem::temp_directory_path() / ("sondrix_schmertman_" + std::to_string(::getpid()) + ".ini"))
            .string();
    IniFile ini;
    Schmertman saved;
    saved.SetConeType(Schmertman::kMechanical);
    saved.ApplyClayTypeRule(true);
    saved.SetClayType(Schmertman::kOC);
    saved.SetMaterial(Schmertman::kConcrete);
    saved.SetLowerZone(" 2.5 ");
    EXPECT_EQ(saved.LowerZoneText(), "2.5");
    saved.SaveTo(ini, file);
    ini.CloseIniFiles();
    Schmertman loaded;
    loaded.LoadFrom(ini, file);
    ini.CloseIniFiles();
    EXPECT_EQ(loaded.ClayType(), Schmertman::kOC);
    EXPECT_EQ(loaded.ConeType(), Schmertman::kMechanical);
    EXPECT_EQ(loaded.Material(), Schmertman::kConcrete);
    EXPECT_FLOAT_EQ(loaded.LowerZone(), 2.5f);
    // Shown again over clay at the toe, the loaded OC stays.
    EXPECT_FALSE(loaded.ApplyClayTypeRule(true));
    EXPECT_EQ(loaded.ClayType(), Schmertman::kOC);

    // Values without an option change nothing; the close box restores the design.
    loaded.SetMaterial(7);
    loaded.SetConeType(0);
    EXPECT_EQ(loaded.Material(), Schmertman::kConcrete);
    EXPECT_EQ(loaded.ConeType(), Schmertman::kMechanical);
    loaded.Unload();
    EXPECT_EQ(loaded.LowerZoneText(), "4");
    EXPECT_EQ(loaded.Material(), Schmertman::kSteel);
    EXPECT_EQ(loaded.ConeType(), Schmertman::kElectrical);
    EXPECT_EQ(loaded.ClayType(), Schmertman::kNC);
    EXPECT_FALSE(loaded.ClayTypeEnabled());
    std::filesystem::remove(file);
}

} // namespace
} // namespace sondrix
