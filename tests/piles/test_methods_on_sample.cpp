// The Dutch and LCPC methods on the sample project's sounding (soft clay to
// about 12 m, a silty sand from there, the toe of a 0.4 m square pile at
// 15 m): totals of the size an engineer expects there, not worked values.
#include "core/ascii_import.h"
#include "core/data.h"
#include "core/pile_info.h"
#include "core/ini_file.h"
#include "piles/dutch_pile.h"
#include "piles/lcpc_parameters.h"
#include "piles/lcpc_pile.h"
#include "piles/meytum_pile.h"
#include "piles/schmert_pile.h"
#include "piles/schmertman_parameters.h"
#include "piles/pile_test_support.h"
#include "piles/soil_layers.h"
#include "support/fake_ui_services.h"
#include "support/fixtures.h"
#include "support/gef_soundings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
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

// Dutch, LCPC, Schmertmann and Meyerhof on the sample with the layers
// above: what each run gives, done or refused.
std::vector<std::pair<std::string, RunOutcome>> RunFourMethods(PileRunFixture& f, const Data& data,
                                                              const PileGeometry& pile)
{
    std::vector<std::pair<std::string, RunOutcome>> outcomes;
    SoilEuro euro;
    SampleLayers(euro);
    euro.SetCell(1, 3, "NC");
    DutchPile dutch(euro);
    outcomes.emplace_back("Dutch", f.Run(dutch, data, pile));
    SoilLCPC lcpcLayers;
    SampleLayers(lcpcLayers);
    LCPC lcpc;
    lcpc.SetMaterial(LCPC::kConcrete);
    LCPCPile lcpcPile(lcpc, lcpcLayers);
    outcomes.emplace_back("LCPC", f.Run(lcpcPile, data, pile));
    SoilSchmer schmerLayers;
    SampleLayers(schmerLayers);
    Schmertman schmertman;
    SchmertPile schmert(schmertman, schmerLayers);
    outcomes.emplace_back("Schmertmann", f.Run(schmert, data, pile));
    MeyTumPile meyerhof;
    meyerhof.MeyTumMethod = "Meyerhof";
    outcomes.emplace_back("Meyerhof",
                          meyerhof.RunAnalysis(PileRunInputs{data, pile, f.units}, f.Sinks(), f.host, f.guard));
    return outcomes;
}

// The hostile inputs users bring: a width typed as 1E+30 mm, a reading of
// qc = -1E+30 Pa, a sounding file's void marker imported as a reading. Each
// method refuses naming the cause; the summary keeps the results before,
// all of them finite.
TEST(PileMethodsOnTheSample, RefuseHostileInputsNamingTheirCause)
{
    const Data data = SampleSounding();
    const PileGeometry pile = MakePile(0.4f, 15.0f, 1.6f, 0.16f);
    PileRunFixture f;
    for (const auto& [name, outcome] : RunFourMethods(f, data, pile))
        ASSERT_TRUE(outcome.done) << name << ": " << outcome.message;
    const float before = f.summary.Rt(2);

    Pile_Info wide;
    wide.ClickShape(0);
    wide.SetWidthText("1e30");
    for (const auto& [name, outcome] : RunFourMethods(f, data, PileGeometry::Of(wide))) {
        EXPECT_FALSE(outcome.done) << name;
        EXPECT_EQ(outcome.message, "The toe area of the pile is not a finite number (the pile width is 1E+30 mm): "
                                   "the " + name + " method cannot compute with it (Input > Pile...).");
    }

    Data voidQc = SampleSounding();
    const int32_t at = voidQc.FirstIndexBelow(8.0, "m");
    voidQc.SetQc(at, "Pa", -1e30);
    const std::string depth = DepthForMessage(voidQc.depth(at, "m"), UnitSystem::Metric);
    for (const auto& [name, outcome] : RunFourMethods(f, voidQc, pile)) {
        EXPECT_FALSE(outcome.done) << name;
        EXPECT_EQ(outcome.message, "The reading " + std::to_string(at - voidQc.LBnd() + 1) + " at " + depth +
                                       " holds qc = -1E+24 MPa: qc cannot be negative (a void marker of the "
                                       "sounding file?), so the " + name +
                                       " method cannot use it (Input > CPT Data...).");
    }

    // The GEF sounding's void value, -999999, as a file that does not
    // declare it gives it.
    testing::FakeUiServices ui;
    Data gef;
    ASSERT_EQ(ReadSounding(testing::PygefWithoutVoidDeclarations(), testing::PygefSoundingOptions(), ui, gef).status,
              ImportStatus::Imported);
    for (const auto& [name, outcome] : RunFourMethods(f, gef, pile)) {
        EXPECT_FALSE(outcome.done) << name;
        EXPECT_EQ(outcome.message, "The reading 1 at 0.0 m holds qc = -999999.0 MPa: qc cannot be negative (a void "
                                   "marker of the sounding file?), so the " + name +
                                   " method cannot use it (Input > CPT Data...).");
    }

    // A depth typed 1.00 for 10.61 (in the sounding, or in the project
    // file's line d53): the shaft sum would take an interval of -9.41 m.
    Data typo = SampleSounding();
    ASSERT_FLOAT_EQ(typo.depth(53, "m"), 10.61f);
    typo.SetDepth(53, "m", 1.0);
    for (const auto& [name, outcome] : RunFourMethods(f, typo, pile)) {
        EXPECT_FALSE(outcome.done) << name;
        EXPECT_EQ(outcome.message, "The reading 54 at 1.0 m lies above the reading 53 before it, at 10.41 m: the "
                                   "depths must go down along the pile (a depth typed wrong?), so the " + name +
                                   " method cannot use it (Input > CPT Data...).");
    }
    // A depth typed 100.0 for 10.61 ends the depth search there, so the
    // reading after it, which lies above it, is named, not an empty toe zone.
    Data tooDeep = SampleSounding();
    tooDeep.SetDepth(53, "m", 100.0);
    for (const auto& [name, outcome] : RunFourMethods(f, tooDeep, pile)) {
        EXPECT_FALSE(outcome.done) << name;
        EXPECT_EQ(outcome.message, "The reading 55 at 10.81 m lies above the reading 54 before it, at 100.0 m: the "
                                   "depths must go down along the pile (a depth typed wrong?), so the " + name +
                                   " method cannot use it (Input > CPT Data...).");
    }
    EXPECT_EQ(f.summary.Rt(2), before);
    for (int s = 1; s <= 6; ++s)
        EXPECT_TRUE(std::isfinite(f.summary.Rt(s) + f.summary.Rs(s) + f.summary.R(s))) << s;
    // The summary is still one that Save All writes.
    IniFile ini;
    EXPECT_NO_THROW({
        f.summary.Save_to(ini, testing::MakeTempDir() + "/after refusals.sdx");
        ini.CloseIniFiles();
    });
}

// The GEF sounding imported as its file declares it: the lines of its void
// value are left out, and every method runs on the real readings.
TEST(PileMethodsOnTheSample, RunOnTheRealReadingsOfAFileThatDeclaresItsVoidValue)
{
    testing::FakeUiServices ui;
    Data gef;
    const ImportOutcome imported =
        ReadSounding(testing::SoundingPath("pygef_cpt.gef"), testing::PygefSoundingOptions(), ui, gef);
    ASSERT_EQ(imported.status, ImportStatus::Imported);
    EXPECT_EQ(imported.voidLines.lines, 5);
    PileRunFixture f;
    for (const auto& [name, outcome] : RunFourMethods(f, gef, MakePile(0.4f, 15.0f, 1.6f, 0.16f)))
        EXPECT_TRUE(outcome.done) << name << ": " << outcome.message;
}

// A sounding file without a header declares no void value: a marker of a
// missing value comes in as a reading, the import tells of it, and every
// method refuses it, naming its number, depth and value.
TEST(PileMethodsOnTheSample, RefuseTheMarkersOfAFileWithoutAHeader)
{
    const std::string csv = testing::ReadFileBytes(testing::DataPath("samples/sample_cpt.csv"));
    const std::string line = "10.61,1.922,0.014,0.089";
    ASSERT_NE(csv.find(line), std::string::npos);
    const struct {
        const char* marked;
        const char* inImport;
        const char* refusal;
    } cases[] = {
        {"10.61,9999,0.014,0.089", "qc = 9999 MPa", "holds qc = 9999.0 MPa: no cone measures a qc above 200.0 MPa"},
        {"10.61,99999,0.014,0.089", "qc = 99999 MPa", "holds qc = 99999.0 MPa: no cone measures a qc above 200.0 MPa"},
        {"10.61,1e10,0.014,0.089", "qc = 1E+10 MPa", "holds qc = 1E+10 MPa: no cone measures a qc above 200.0 MPa"},
        {"10.61,1.922,9999,0.089", "fs = 9999 MPa", "holds fs = 9999.0 MPa: no cone measures an fs above 5.0 MPa"},
        {"10.61,1.922,0.014,-999999", "u2 = -999999 MPa",
         "holds u2 = -999999.0 MPa: no cone measures a u2 below -1.0 MPa"},
    };
    AsciiImportOptions options;
    options.delimiter = ',';
    options.valuesStart = 2;
    for (const auto& c : cases) {
        std::string bytes = csv;
        bytes.replace(bytes.find(line), line.size(), c.marked);
        const std::string path = testing::MakeTempDir() + "/marked.csv";
        testing::WriteFileBytes(path, bytes);
        testing::FakeUiServices ui;
        Data sounding;
        const ImportOutcome imported = ReadSounding(path, options, ui, sounding);
        ASSERT_EQ(imported.status, ImportStatus::Imported) << c.marked;
        EXPECT_NE(ImportNotes(imported).find(std::string("1 line gave a value beyond what a cone measures (the first "
                                                         "is line 55, ") + c.inImport + ";"),
                  std::string::npos)
            << ImportNotes(imported);
        PileRunFixture f;
        for (const auto& [name, outcome] : RunFourMethods(f, sounding, MakePile(0.4f, 15.0f, 1.6f, 0.16f))) {
            EXPECT_FALSE(outcome.done) << name;
            EXPECT_EQ(outcome.message, std::string("The reading 54 at 10.61 m ") + c.refusal +
                                           " (a void marker of the sounding file?), so the " + name +
                                           " method cannot use it (Input > CPT Data...).");
        }
        for (int s = 1; s <= 6; ++s)
            EXPECT_FALSE(f.summary.Used(s)) << c.marked << " " << s;
    }
}

} // namespace
} // namespace sondrix
