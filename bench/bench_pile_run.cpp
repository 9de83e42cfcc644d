// One full pile capacity run of the frame on a sounding of 100,000 readings
// (1 cm apart) with the toe in its last metre: the checks, the toe zone, the
// minimum-path average, the shaft loop with a row per reading, the totals.
// The law is the simplest one (rs = 1 % of qc), so the figure is the
// frame's own cost; each method adds its law to it. The Dutch and LCPC
// methods follow, over layers of clay and sand that reach past the toe;
// Meyerhof, Tumay and Schmertmann (electrical and mechanical cone); and
// the Eslami-Fellenius method, which classifies every reading down to the
// toe on the chart file beside the program ("e-f.cla", read in its first
// pass only, as the program keeps it).
// Run by hand: bench_pile_run [readings]
#include "core/data.h"
#include "core/menu_table.h"
#include "core/summary_class.h"
#include "piles/dutch_pile.h"
#include "piles/eslami_parameters.h"
#include "piles/eslami_pile.h"
#include "piles/lcpc_parameters.h"
#include "piles/lcpc_pile.h"
#include "piles/meytum_pile.h"
#include "piles/pile_run.h"
#include "piles/shaft_row_writer.h"
#include "piles/schmert_pile.h"
#include "piles/schmertman_parameters.h"
#include "piles/soil_layers.h"
#include "results/chart_source.h"
#include "results/eslami_chart.h"
#include "results/result_forms.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <utility>

namespace {

using namespace sondrix;

class NullHost : public PileRunHost {
public:
    int statuses = 0;
    void SetStatus(const std::string&) override { ++statuses; }
    void PushBusyPointer() override {}
    void PopBusyPointer() override {}
    std::optional<std::string> LocateChartFile(const std::string&) override { return std::nullopt; }
};

class ChartBesideProgram : public NullHost {
public:
    explicit ChartBesideProgram(std::string path) : path_(std::move(path)) {}
    std::optional<std::string> LocateChartFile(const std::string&) override { return path_; }

private:
    std::string path_;
};

class OnePercentOfQc : public PileMethod {
public:
    const PileMethodInfo& Info() const override { return PileMethodRow(AnalysisId::Dutch); }
    ToeZoneSpec ToeZone(const PileGeometry& pile) const override
    {
        ToeZoneSpec spec;
        spec.above = 8 * pile.b;
        spec.below = 4 * pile.b;
        spec.needsReadingBelowToe = true;
        return spec;
    }
    ToeResult Toe(PileRun& run) override
    {
        run.WriteDepthQcToeTable();
        const double q = run.MinimumPathAverage();
        return {q, 1000 * run.Pile().At * q};
    }
    ShaftTableSpec ShaftTable(const PileRun&) const override
    {
        ShaftTableSpec spec;
        spec.titles = "Depth,qc,fs,rs,Rs,Soil Denotation";
        spec.units = "m,MPa,KPa,KPa,KN,--";
        return spec;
    }
    ShaftStep ShaftLaw(PileRun&, const ShaftPoint& point) override { return {0.01 * point.qc, 1}; }
    bool ShaftRow(const PileRun& run, const ShaftPoint& point, const ShaftStep& step, double RsKN,
                  ShaftRowWriter& out) const override
    {
        return out.Add(static_cast<double>(point.depth), run.DisplayPressure(point.qc), run.DisplayStress(point.fs),
                       run.DisplayStress(step.rs), run.DisplayForce(RsKN), "Sand");
    }
};

double MillisecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

} // namespace

int main(int argc, char** argv)
{
    const int readings = argc > 1 ? std::atoi(argv[1]) : 100000;
    Data data;
    for (int i = 0; i < readings; ++i) {
        data.AddItem();
        data.SetDepth(i, "m", 0.01 * (i + 1));
        data.SetQc(i, "MPa", 2.0 + 0.37 * (i % 41));
        data.SetFs(i, "KPa", 15.0 + (i % 97));
        data.SetU2(i, "KPa", 20.0 + (i % 13));
    }
    const double last = 0.01 * readings;
    PileGeometry pile;
    pile.b = 0.1f;
    pile.d = static_cast<float>(last - 0.5); // the zone reaches 0.4 m below the toe
    pile.Ap = 0.314f;
    pile.At = 0.00785f;

    const int passes = argc > 2 ? std::atoi(argv[2]) : 3;
    // The results table alone, filled with as many rows as the run writes:
    // what the run costs beyond it is the frame's (and the sounding's).
    for (int pass = 1; pass <= passes; ++pass) {
        ResultForm form;
        const auto start = std::chrono::steady_clock::now();
        form.Reset();
        form.Shaft_TitleList("Depth,qc,fs,rs,Rs,Soil Denotation");
        form.Shaft_UnitList("m,MPa,KPa,KPa,KN,--");
        for (int i = 1; i < readings - 50; ++i) {
            form.Mobilized(i, i * 0.3);
            form.Add_ShaftLine({0.01 * i, 2.0 + 0.37 * (i % 41), 15.0 + (i % 97), 20.0 + (i % 41), i * 0.3,
                                std::string("Sand")});
        }
        std::printf("results table alone, %d rows, pass %d: %.1f ms\n", readings - 51, pass,
                    MillisecondsSince(start));
    }
    for (int pass = 1; pass <= passes; ++pass) {
        ResultForms results;
        SummaryClass summary;
        MenuState menus;
        NullHost host;
        PileRunGuard guard;
        OnePercentOfQc method;
        const auto start = std::chrono::steady_clock::now();
        const RunOutcome outcome =
            RunPileMethod(method, PileRunInputs{data, pile, UnitSystem::Metric}, PileRunSinks{results, summary, &menus},
                          host, guard);
        const double ms = MillisecondsSince(start);
        std::printf("run of %d readings, pass %d: %.1f ms (%s, %d shaft rows, %d status texts, Ru %.1f kN)\n",
                    readings, pass, ms, outcome.done ? "done" : outcome.message.c_str(),
                    results(2).ShaftEntryCount(), host.statuses, static_cast<double>(summary.R(2)));
    }

    // Eleven layers down to past the toe, clay and sand in turn.
    const int layerCount = 11;
    const std::string thickness = std::to_string(last / 10);
    SoilEuro euro;
    SoilLCPC lcpcLayers;
    SoilSchmer schmerLayers;
    schmerLayers.SetNumberText(std::to_string(layerCount));
    euro.SetNumberText(std::to_string(layerCount));
    lcpcLayers.SetNumberText(std::to_string(layerCount));
    for (int k = 1; k <= layerCount; ++k) {
        const bool clay = k % 2 == 1;
        euro.SetCell(k, 1, thickness);
        euro.SetCell(k, 2, clay ? "Clay" : "Sand");
        euro.SetCell(k, 3, clay ? (k % 4 == 1 ? "NC" : "OC") : "");
        lcpcLayers.SetCell(k, 1, thickness);
        lcpcLayers.SetCell(k, 2, clay ? "Clay" : "Sand");
        schmerLayers.SetCell(k, 1, thickness);
        schmerLayers.SetCell(k, 2, clay ? "Clay" : "Sand");
    }
    LCPC lcpc;
    const std::string chartFile =
        (std::filesystem::absolute(argv[0]).parent_path() / kEslamiChartFile.fileName).string();
    auto runMethod = [&](const char* name, PileMethod& method, int windowIndex, int summaryIndex) {
        for (int pass = 1; pass <= passes; ++pass) {
            ResultForms results;
            SummaryClass summary;
            MenuState menus;
            ChartBesideProgram host(chartFile);
            PileRunGuard guard;
            const auto start = std::chrono::steady_clock::now();
            const RunOutcome outcome = RunPileMethod(method, PileRunInputs{data, pile, UnitSystem::Metric},
                                                     PileRunSinks{results, summary, &menus}, host, guard);
            const double ms = MillisecondsSince(start);
            std::printf("%s run of %d readings, pass %d: %.1f ms (%s, %d shaft rows, Ru %.1f kN)\n", name, readings,
                        pass, ms, outcome.done ? "done" : outcome.message.c_str(),
                        results(windowIndex).ShaftEntryCount(), static_cast<double>(summary.R(summaryIndex)));
        }
    };
    DutchPile dutch(euro);
    runMethod("Dutch", dutch, 2, 2);
    LCPCPile lcpcDriven(lcpc, lcpcLayers);
    runMethod("LCPC driven steel", lcpcDriven, 3, 3);
    lcpc.SetBored(true);
    LCPCPile lcpcBored(lcpc, lcpcLayers);
    runMethod("LCPC bored", lcpcBored, 3, 3);
    MeyerhofParameters meyerhofParameters;
    MeyerhofMethod meyerhof(meyerhofParameters);
    runMethod("Meyerhof", meyerhof, 6, 4);
    TumayMethod tumay;
    runMethod("Tumay", tumay, 5, 6);
    Schmertman schmertman;
    SchmertPile schmertElectrical(schmertman, schmerLayers);
    runMethod("Schmertmann electrical", schmertElectrical, 4, 5);
    schmertman.SetConeType(Schmertman::kMechanical);
    SchmertPile schmertMechanical(schmertman, schmerLayers);
    runMethod("Schmertmann mechanical", schmertMechanical, 4, 5);
    const Sondrix sondrix;
    SoilPile noLayers;
    ChartSource chart(kEslamiChartFile);
    EslamiPile eslami(sondrix, noLayers, chart);
    runMethod("Eslami-Fellenius", eslami, 1, 1);
    // The law's own part of that run: the chart region of every reading
    // (processor time, so that other programs on the machine do not count).
    for (int pass = 1; pass <= passes; ++pass) {
        const std::clock_t start = std::clock();
        long inRegion = 0;
        for (int32_t i = 0; i < readings; ++i)
            inRegion += ChartSoilType(chart.Chart(), data.qt(i, "MPa"), data.fs(i, "MPa"), data.u2(i, "MPa")) > 0;
        const double ms = 1000.0 * static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
        std::printf("Eslami-Fellenius chart regions of %d readings, pass %d: %.1f ms (%ld in a region)\n", readings,
                    pass, ms, inRegion);
    }
    return 0;
}
