// A run too long for its table to keep its rows: the table computes them
// again when they are read. Every reader must see what a table that keeps
// them holds, for each method, in both unit systems, with and without sleeve
// friction, and still after the sounding, the layers and the dialogs change.
#include "core/data.h"
#include "piles/eslami_pile.h"
#include "piles/dutch_pile.h"
#include "piles/lcpc_pile.h"
#include "piles/meytum_pile.h"
#include "piles/pile_test_support.h"
#include "piles/piles_state.h"
#include "piles/schmert_pile.h"
#include "results/same_results.h"
#include "support/fixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace sondrix {
namespace {

using testing::MakePile;
using testing::PileRunFixture;

// 800 readings 2.5 cm apart, with qc, fs and u2 changing fast enough that
// the chart regions, the laws' bands and the soil of the toe differ from one
// block of rows to the next; u2 goes below 0 near the surface.
Data LongSounding(bool fsPresent)
{
    std::vector<testing::Reading> readings;
    for (int i = 0; i < 800; ++i) {
        const double z = 0.025 * (i + 1);
        readings.push_back({z, 0.4 + 14 * (0.5 + 0.5 * std::sin(1.7 * z)), 4 + 150 * (0.5 + 0.5 * std::cos(2.3 * z)),
                            -30 + 450 * std::fmod(z, 3.0) / 3});
    }
    return testing::MakeSounding(readings, fsPresent);
}

// Six layers 3.5 m thick (11.48 ft in English units), clay and sand in turn.
void FillLayers(PilesState& piles, UnitSystem units)
{
    const std::string thickness = units == UnitSystem::Metric ? "3.5" : "11.48";
    const char* pileSoils[] = {"Clay", "Sand", "Silty Clay-Stiff Clay", "Silty Sand-Sandy Silt", "Soft-Sensitive",
                               "Sand"};
    piles.soilPile = SoilPile(units);
    piles.soilEuro = SoilEuro(units);
    piles.soilLCPC = SoilLCPC(units);
    piles.soilSchmer = SoilSchmer(units);
    for (SoilLayerModel* model : std::initializer_list<SoilLayerModel*>{&piles.soilPile, &piles.soilEuro,
                                                                       &piles.soilLCPC, &piles.soilSchmer})
        model->SetNumberText("6");
    for (int k = 1; k <= 6; ++k) {
        const bool clay = k % 2 == 1;
        piles.soilPile.SetCell(k, 1, thickness);
        piles.soilPile.SetCell(k, 2, pileSoils[k - 1]);
        piles.soilEuro.SetCell(k, 1, thickness);
        piles.soilEuro.SetCell(k, 2, clay ? "Clay" : "Sand");
        piles.soilEuro.SetCell(k, 3, clay ? (k == 3 ? "OC" : "NC") : "");
        piles.soilLCPC.SetCell(k, 1, thickness);
        piles.soilLCPC.SetCell(k, 2, clay ? "Clay" : "Sand");
        piles.soilSchmer.SetCell(k, 1, thickness);
        piles.soilSchmer.SetCell(k, 2, clay ? "Clay" : "Sand");
    }
}

struct MethodCase {
    const char* name;
    // The method over the state's dialogs and layers.
    std::function<std::unique_ptr<PileMethod>(PilesState&)> make;
    // The dialogs changed after the run.
    std::function<void(PilesState&)> change;
};

const std::vector<MethodCase>& Methods()
{
    static const std::vector<MethodCase> methods = {
        {"Eslami-Fellenius",
         [](PilesState& p) { return std::make_unique<EslamiPile>(p.sondrix, p.soilPile, p.eslamiChart); },
         [](PilesState& p) {
             p.sondrix.Setm(0.5f);
             p.sondrix.SetToeAdjust(0.7);
         }},
        {"Dutch", [](PilesState& p) { return std::make_unique<DutchPile>(p.soilEuro); }, [](PilesState&) {}},
        {"LCPC", [](PilesState& p) { return std::make_unique<LCPCPile>(p.lcpc, p.soilLCPC); },
         [](PilesState& p) {
             p.lcpc.SetBored(!p.lcpc.Bored());
             p.lcpc.SetMaterial(LCPC::kSteel);
         }},
        {"Meyerhof", [](PilesState& p) { return std::make_unique<MeyerhofMethod>(p.meyTum.meyerhof); },
         [](PilesState& p) { p.meyTum.meyerhof.Bored = p.meyTum.meyerhof.Bored == 0 ? 1 : 0; }},
        {"Tumay", [](PilesState&) { return std::make_unique<TumayMethod>(); }, [](PilesState&) {}},
        {"Schmertmann electrical",
         [](PilesState& p) { return std::make_unique<SchmertPile>(p.schmertman, p.soilSchmer); },
         [](PilesState& p) {
             p.schmertman.SetConeType(Schmertman::kMechanical);
             p.schmertman.SetMaterial(Schmertman::kSteel);
         }},
        {"Schmertmann mechanical",
         [](PilesState& p) {
             p.schmertman.SetConeType(Schmertman::kMechanical);
             p.schmertman.SetClayType(Schmertman::kOC);
             return std::make_unique<SchmertPile>(p.schmertman, p.soilSchmer);
         },
         [](PilesState& p) { p.schmertman.SetConeType(Schmertman::kElectrical); }},
    };
    return methods;
}

TEST(PileRowsReadAgain, AreTheRowsATableKeepsWhateverChangesAfterTheRun)
{
    const PileGeometry pile = MakePile(0.3f, 18.0f, 1.2f, 0.09f);
    for (const MethodCase& method : Methods())
        for (const UnitSystem units : {UnitSystem::Metric, UnitSystem::English})
            for (const bool fsPresent : {true, false}) {
                SCOPED_TRACE(std::string(method.name) + (units == UnitSystem::Metric ? ", metric" : ", English") +
                             (fsPresent ? ", fs" : ", no fs"));
                Data data = LongSounding(fsPresent);
                PilesState keptState(units), readState(units);
                FillLayers(keptState, units);
                FillLayers(readState, units);
                PileRunFixture kept, read;
                kept.units = read.units = units;
                kept.host.chartFile = read.host.chartFile = testing::DataPath("e-f.cla");
                std::unique_ptr<PileMethod> keptMethod = method.make(keptState);
                std::unique_ptr<PileMethod> readMethod = method.make(readState);
                const int w = keptMethod->Info().WindowIndex;
                read.results(w).SetShaftRowStorage({0, 7});

                const RunOutcome keptRun = kept.Run(*keptMethod, data, pile);
                const RunOutcome readRun = read.Run(*readMethod, data, pile);
                ASSERT_TRUE(keptRun.done) << keptRun.message;
                ASSERT_TRUE(readRun.done) << readRun.message;
                ResultForm& keeps = kept.results(w);
                ResultForm& computes = read.results(w);
                ASSERT_FALSE(keeps.ShaftGrid().ComputesRowsWhenRead());
                ASSERT_TRUE(computes.ShaftGrid().ComputesRowsWhenRead());
                ASSERT_GT(computes.ShaftEntryCount(), 700);
                testing::ExpectSameResults(keeps, computes);
                EXPECT_EQ(kept.summary.Rs(keptMethod->Info().SummaryIndex),
                          read.summary.Rs(readMethod->Info().SummaryIndex));

                // What the run read stays what the rows show.
                for (int32_t i = data.LBnd(); i <= data.UBnd(); i += 3) {
                    data.SetQc(i, "MPa", 1.0 + 0.001 * i);
                    data.SetDepth(i, "m", data.depth(i, "m") + 0.001f);
                }
                data.SetGWT("m", 1.0);
                data.a = 0.8f;
                FillLayers(readState, units == UnitSystem::Metric ? UnitSystem::English : UnitSystem::Metric);
                method.change(readState);
                readState.soilEuro.SetCell(1, 3, "OC");
                testing::ExpectSameTable(keeps.ShaftGrid(), computes.ShaftGrid());
                if (::testing::Test::HasFatalFailure())
                    return;
            }
}

// A method that cannot be copied keeps every row, however long its run.
TEST(PileRowsReadAgain, AMethodThatCannotBeCopiedKeepsItsRows)
{
    PileRunFixture f;
    testing::TrivialPileMethod method;
    method.above = method.below = 4;
    f.results(method.Info().WindowIndex).SetShaftRowStorage({0, 7});
    const RunOutcome outcome = f.Run(method, LongSounding(true), MakePile(0.3f, 18.0f, 1.2f, 0.09f));
    ASSERT_TRUE(outcome.done) << outcome.message;
    EXPECT_FALSE(f.results(method.Info().WindowIndex).ShaftGrid().ComputesRowsWhenRead());
    EXPECT_GT(f.results(method.Info().WindowIndex).ShaftEntryCount(), 700);
}

} // namespace
} // namespace sondrix
