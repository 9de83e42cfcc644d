// The Dutch and LCPC methods on the sample project's sounding (soft clay to
// about 12 m, a silty sand from there, the toe of a 0.4 m square pile at
// 15 m): totals of the size an engineer expects there, not worked values.
#include "core/data.h"
#include "core/ini_file.h"
#include "piles/dutch_pile.h"
#include "piles/lcpc_parameters.h"
#include "piles/lcpc_pile.h"
#include "piles/pile_test_support.h"
#include "piles/soil_layers.h"
#include "support/fixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace sondrix {
namespace {

using testing::MakePile;
using testing::PileRunFixture;

Data SampleSounding()
{
    Data data;
    IniFile ini;
    EXPECT_TRUE(data.ReadSection(ini, testing::DataPath("samples/sample.sdx")));
    ini.CloseIniFiles();
    return data;
}

template <class Layers>
void SampleLayers(Layers& window)
{
    window.SetNumberText("3");
    const char* thickness[] = {"12.3", "5.7", "4"};
    const char* soil[] = {"Clay", "Sand", "Sand"};
    for (int i = 0; i < 3; ++i) {
        window.SetCell(i + 1, 1, thickness[i]);
        window.SetCell(i + 1, 2, soil[i]);
    }
}

void ExpectPlausible(PileRunFixture& f, int summaryIndex, const char* name)
{
    const double Rt = f.summary.Rt(summaryIndex);
    const double Rs = f.summary.Rs(summaryIndex);
    // Soft clay and a loose silty sand around the toe: some hundreds of kN each.
    EXPECT_GT(Rt, 150) << name;
    EXPECT_LT(Rt, 1500) << name;
    EXPECT_GT(Rs, 150) << name;
    EXPECT_LT(Rs, 1500) << name;
    EXPECT_TRUE(std::isfinite(Rt + Rs)) << name;
    std::printf("%s: Rt %.1f kN, Rs %.1f kN, Ru %.1f kN\n", name, Rt, Rs, Rt + Rs);
}

TEST(PileMethodsOnTheSample, GiveTotalsOfThePlausibleSize)
{
    const Data data = SampleSounding();
    ASSERT_GT(data.Count(), 50);
    const PileGeometry pile = MakePile(0.4f, 15.0f, 1.6f, 0.16f);
    {
        PileRunFixture f;
        SoilEuro layers;
        SampleLayers(layers);
        layers.SetCell(1, 3, "NC");
        DutchPile method(layers);
        const RunOutcome outcome = f.Run(method, data, pile);
        ASSERT_TRUE(outcome.done) << outcome.message;
        ExpectPlausible(f, 2, "Dutch");
    }
    for (const bool bored : {false, true}) {
        PileRunFixture f;
        SoilLCPC layers;
        SampleLayers(layers);
        LCPC parameters;
        parameters.SetMaterial(LCPC::kConcrete);
        parameters.SetBored(bored);
        LCPCPile method(parameters, layers);
        const RunOutcome outcome = f.Run(method, data, pile);
        ASSERT_TRUE(outcome.done) << outcome.message;
        ExpectPlausible(f, 3, bored ? "LCPC bored concrete" : "LCPC driven concrete");
    }
}

} // namespace
} // namespace sondrix
