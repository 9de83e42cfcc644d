// Every analysis against one import of the same sounding. In one run:
//   the import of a sounding file (written here: depth, qc, fs and u2 in
//   MPa, tab-separated, 1 cm apart);
//   the six pile methods with their default parameters (Schmertmann with
//   the electrical cone), the toe half a metre above the last reading, over
//   eleven layers of clay and sand that reach past it;
//   both soil profilings with their default parameters (the Robertson
//   (1991) one with a soil density of 1800 kg/m3, which it has no default
//   for);
// each step in turn, a few times, so that the noise of a shared machine
// falls on all of them alike, after a few rounds that are not timed (the
// steady state of the heap; the first round is printed on its own). Then,
// up to 100,000 readings, Plot Values of the Eslami-Fellenius profiling of
// every reading (taken, drawn and shown offscreen) against one full repaint
// of the CPT graph of the sounding; and
// from 1,000,000 readings on, the peak memory of the program with the
// project open and every analysis run, each table kept in its window as the
// program keeps them, against the project file (the peak of each analysis
// alone is printed beside it).
// Each ratio is the median of the ratios of the alternated runs. Times are
// the processor time of the thread that does the work, so that the other
// programs of a shared machine do not count. The last lines are the ratios.
// Run by hand: bench_analyses [readings] [runs]
#include "core/ascii_import.h"
#include "core/core_state.h"
#include "core/project_file.h"
#include "core/scales.h"
#include "graphs/cpt_graph.h"
#include "piles/dutch_pile.h"
#include "piles/eslami_pile.h"
#include "piles/lcpc_pile.h"
#include "piles/meytum_pile.h"
#include "piles/piles_state.h"
#include "piles/schmert_pile.h"
#include "platform/image_surface.h"
#include "results/result_form.h"
#include "results/result_forms.h"
#include "results/soil_profiling.h"
#include "results/ui/chart_commands.h"
#include "bench_memory.h"
#include "bench_quiet_ui.h"

#include <QApplication>
#include <QImage>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

namespace {

using namespace sondrix;
using bench::KilobytesOf;
namespace fs = std::filesystem;

long MinorFaults()
{
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

double ThreadMilliseconds()
{
    timespec t{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return 1000.0 * static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e6;
}

// The time of a step, and the pages it touched for the first time (each
// costs tens of microseconds on some machines).
struct Timed {
    double ms = 0;
    long faults = 0;
};

Timed TimeOf(const std::function<void()>& step)
{
    const long faults = MinorFaults();
    const double start = ThreadMilliseconds();
    step();
    return {ThreadMilliseconds() - start, MinorFaults() - faults};
}

double MillisecondsOf(const std::function<void()>& step) { return TimeOf(step).ms; }

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Depth 1 cm apart; qc, fs and u2 varying over metres, so that the
// profilings meet several soils.
void WriteSoundingText(const std::string& path, long readings)
{
    std::ofstream out(path, std::ios::binary);
    out << "Depth (m)\tqc (MPa)\tfs (MPa)\tu2 (MPa)\r\n";
    char line[128];
    for (long i = 0; i < readings; ++i) {
        const double z = 0.01 * static_cast<double>(i + 1);
        const int n = std::snprintf(line, sizeof line, "%.2f\t%.3f\t%.4f\t%.4f\r\n", z,
                                    2.0 + 8.0 * (0.5 + 0.5 * std::sin(z / 3.0)), 0.02 + 0.015 * std::cos(z / 2.0),
                                    0.01 * std::fmod(z, 40.0) * (1.0 + 0.3 * std::sin(z)));
        out.write(line, n);
    }
}

void Import(CoreState& core, const std::string& path)
{
    AsciiImportOptions options;
    options.delimiter = '\t';
    options.collapse = false;
    options.valuesStart = 2;
    // The sounding labelled with the units of its columns, as the import
    // dialog labels it: without them every value reads as 0 and the graph
    // draws no curve.
    core.CPTData.Reset();
    LabelForImport(core.CPTData, options);
    const ImportOutcome outcome = ReadSounding(path, options, core.Ui, core.CPTData);
    if (outcome.status != ImportStatus::Imported)
        std::fprintf(stderr, "import failed: %s\n", outcome.message.c_str());
}

class QuietPileHost : public PileRunHost {
public:
    explicit QuietPileHost(std::string chartFile) : chartFile_(std::move(chartFile)) {}
    void SetStatus(const std::string&) override {}
    void PushBusyPointer() override {}
    void PopBusyPointer() override {}
    std::optional<std::string> LocateChartFile(const std::string&) override { return chartFile_; }

private:
    std::string chartFile_;
};

class QuietProfileHost : public ProfileRunHost {
public:
    explicit QuietProfileHost(std::string folder) : folder_(std::move(folder)) {}
    void Status(const std::string&) override {}
    void PushBusy() override {}
    void PopBusy() override {}
    std::string ProgramFolder() override { return folder_; }
    std::optional<std::string> ChooseChartFile(const std::string&, const std::string&) override
    {
        return std::nullopt;
    }

private:
    std::string folder_;
};

// Eleven layers of clay and sand in turn, down past the deepest reading.
void FillLayers(PilesState& piles, double deepest)
{
    const int layerCount = 11;
    const std::string thickness = std::to_string(deepest / 10);
    for (SoilLayerModel* model :
         std::initializer_list<SoilLayerModel*>{&piles.soilEuro, &piles.soilLCPC, &piles.soilSchmer})
        model->SetNumberText(std::to_string(layerCount));
    for (int k = 1; k <= layerCount; ++k) {
        const bool clay = k % 2 == 1;
        piles.soilEuro.SetCell(k, 1, thickness);
        piles.soilEuro.SetCell(k, 2, clay ? "Clay" : "Sand");
        piles.soilEuro.SetCell(k, 3, clay ? (k % 4 == 1 ? "NC" : "OC") : "");
        piles.soilLCPC.SetCell(k, 1, thickness);
        piles.soilLCPC.SetCell(k, 2, clay ? "Clay" : "Sand");
        piles.soilSchmer.SetCell(k, 1, thickness);
        piles.soilSchmer.SetCell(k, 2, clay ? "Clay" : "Sand");
    }
}

// The analyses of the program: each step runs one of them into its window.
struct Analyses {
    struct Step {
        std::string name;
        std::function<void()> run;
        std::function<int()> rows; // of the shaft table the run filled
    };
    PilesState piles;
    SoilProfiling profiling;
    ResultForms results;
    ResultForm eslamiProfile, robertsonProfile;
    SummaryClass summary;
    MenuState menus;
    std::vector<Step> steps;

    Analyses(const Data& data, const std::string& folder)
    {
        FillLayers(piles, data.MaxDepth("m"));
        // The Robertson (1991) profiling has no default soil density (the
        // program asks for one before it runs): a usual 1800 kg/m3.
        profiling.Robertson.DensityText = "1800";
        PileGeometry pile;
        pile.b = 0.1f;
        pile.d = data.MaxDepth("m") - 0.5f;
        pile.Ap = 0.314f;
        pile.At = 0.00785f;
        const std::string chartFile = (fs::path(folder) / kEslamiChartFile.fileName).string();
        auto pileStep = [this, &data, pile, chartFile](std::string name, std::shared_ptr<PileMethod> method) {
            steps.push_back({std::move(name), [this, &data, pile, chartFile, method] {
                                 QuietPileHost host(chartFile);
                                 const RunOutcome outcome = RunPileMethod(
                                     *method, PileRunInputs{data, pile, UnitSystem::Metric},
                                     PileRunSinks{results, summary, &menus}, host, piles.runGuard);
                                 if (!outcome.done)
                                     std::fprintf(stderr, "refused: %s\n", outcome.message.c_str());
                             },
                             [this, method] { return results(method->Info().WindowIndex).ShaftEntryCount(); }});
        };
        pileStep("Eslami-Fellenius", std::make_shared<EslamiPile>(piles.sondrix, piles.soilPile, piles.eslamiChart));
        pileStep("Dutch", std::make_shared<DutchPile>(piles.soilEuro));
        pileStep("LCPC", std::make_shared<LCPCPile>(piles.lcpc, piles.soilLCPC));
        pileStep("Meyerhof", std::make_shared<MeyerhofMethod>(piles.meyTum.meyerhof));
        pileStep("Tumay", std::make_shared<TumayMethod>());
        pileStep("Schmertmann", std::make_shared<SchmertPile>(piles.schmertman, piles.soilSchmer));
        auto profileStep = [this, &data, folder](std::string name, bool eslami) {
            steps.push_back({std::move(name), [this, &data, folder, eslami] {
                                 QuietProfileHost host(folder);
                                 const ProfileOutcome outcome =
                                     eslami ? profiling.RunEslami(data, true, eslamiProfile, summary, host)
                                            : profiling.RunRobertson(data, true, robertsonProfile, summary, host);
                                 if (!outcome.done)
                                     std::fprintf(stderr, "refused: %s\n", outcome.message.c_str());
                             },
                             [this, eslami] {
                                 return (eslami ? eslamiProfile : robertsonProfile).ShaftEntryCount();
                             }});
        };
        profileStep("Eslami-Fellenius profile", true);
        profileStep("Robertson (1991) profile", false);
    }
};

// A full repaint of the CPT graph's data view, as bench_cpt_graph makes it.
struct GraphRepaint {
    Scales scales;
    std::unique_ptr<CPTGraph> graph;
    std::unique_ptr<ImageSurface> drawing;

    GraphRepaint(Data& data, UiServices& ui)
    {
        scales.FollowSounding(data);
        graph = std::make_unique<CPTGraph>(CPTGraphInputs{data, scales, [] { return false; }, ui});
        graph->Tag = kCPTGraphKey;
        graph->SetLoading(true);
        graph->Resize(1280 * 15.0, 1024 * 15.0);
        drawing = std::make_unique<ImageSurface>(static_cast<int>(graph->BackgroundWidth() / 15),
                                                 static_cast<int>(graph->BackgroundHeight() / 15));
        graph->SetBackground(*drawing);
        graph->SetLoading(false);
        graph->Display();
    }
    void Repaint()
    {
        graph->RefreshCharts();
        drawing->Image();
    }
    // The pixels that differ from the same graph over a sounding of no
    // readings: the curves (a repaint that drew none times an empty frame).
    long CurvePixels(UiServices& ui)
    {
        Data empty;
        GraphRepaint frame(empty, ui);
        frame.Repaint();
        Repaint();
        const QImage& drawn = drawing->Image();
        const QImage& bare = frame.drawing->Image();
        long differ = 0;
        for (int y = 0; y < std::min(drawn.height(), bare.height()); ++y)
            for (int x = 0; x < std::min(drawn.width(), bare.width()); ++x)
                differ += drawn.pixel(x, y) != bare.pixel(x, y);
        return differ;
    }
};

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const long readings = argc > 1 ? std::atol(argv[1]) : 100000;
    const int runs = std::max(5, argc > 2 ? std::atoi(argv[2]) : 5);
    const std::string folder = fs::absolute(argv[0]).parent_path().string();

    QuietUi ui;
    ui.echoMessages = true;
    const fs::path temp = fs::temp_directory_path() / ("bench_analyses_" + std::to_string(::getpid()));
    fs::create_directories(temp);
    const std::string text = (temp / "sounding.txt").string();
    const std::string project = (temp / "sounding.sdx").string();
    WriteSoundingText(text, readings);

    long peakKb = -1, baseKb = -1, keptKb = -1;
    unsigned long long projectBytes = 0;
    if (readings >= 1000000) {
        // The memory first, in a process that has run nothing else: the
        // project saved and opened, then every analysis in turn, each into
        // its window and its table dropped before the next, as the windows
        // of one analysis at a time hold them.
        {
            CoreState core(ui);
            Import(core, text);
            if (!SaveProject(project, core).saved)
                std::fprintf(stderr, "save failed\n");
        }
        projectBytes = fs::file_size(project);
        CoreState core(ui);
        OpenProject(project, core, [&] { core.CPTData.Reset(); });
        std::ofstream("/proc/self/clear_refs") << "5";
        baseKb = KilobytesOf("VmRSS:");
        const size_t stepCount = Analyses(core.CPTData, folder).steps.size();
        for (size_t s = 0; s < stepCount; ++s) {
            // The peak of each step alone, from the project open.
            Analyses analyses(core.CPTData, folder);
            const long peakBefore = KilobytesOf("VmHWM:");
            std::ofstream("/proc/self/clear_refs") << "5";
            analyses.steps[s].run();
            const long stepPeak = KilobytesOf("VmHWM:");
            std::printf("  %-26s peak %7.1f MB\n", analyses.steps[s].name.c_str(), stepPeak / 1024.0);
            peakKb = std::max({peakKb, peakBefore, stepPeak});
        }
        // And every table kept at once, as the windows of all of them hold.
        Analyses all(core.CPTData, folder);
        for (const Analyses::Step& step : all.steps)
            step.run();
        keptKb = KilobytesOf("VmHWM:");
    }

    CoreState core(ui);
    const Timed coldImport = TimeOf([&] { Import(core, text); });
    if (core.CPTData.Count() != readings)
        std::fprintf(stderr, "imported %d readings of %ld\n", core.CPTData.Count(), readings);
    Analyses analyses(core.CPTData, folder);
    const size_t stepCount = analyses.steps.size();
    analyses.steps.front().run(); // the first Eslami-Fellenius run reads its chart file

    // The import is warm: the sounding was read once above. The analyses
    // get warm rounds of their own, not timed: each step frees the table
    // its window held and takes a new one of its own width, and the heap
    // settles into the layout of these turns only over the first rounds,
    // touching fresh pages until then. The first of them, cold, is printed
    // on its own.
    constexpr int kWarmRounds = 4;
    double coldTotal = 0;
    long coldFaults = 0;
    std::vector<double> imports, importFaults, totals, ratios;
    std::vector<std::vector<double>> stepTimes(stepCount), stepFaults(stepCount);
    for (int r = -kWarmRounds; r < runs; ++r) {
        const Timed import = TimeOf([&] { Import(core, text); });
        double total = 0;
        long faults = 0;
        std::vector<Timed> timed(stepCount);
        for (size_t s = 0; s < stepCount; ++s) {
            timed[s] = TimeOf(analyses.steps[s].run);
            total += timed[s].ms;
            faults += timed[s].faults;
        }
        if (r == -kWarmRounds) {
            coldTotal = total;
            coldFaults = faults;
        }
        if (r < 0)
            continue;
        for (size_t s = 0; s < stepCount; ++s) {
            stepTimes[s].push_back(timed[s].ms);
            stepFaults[s].push_back(static_cast<double>(timed[s].faults));
        }
        imports.push_back(import.ms);
        importFaults.push_back(static_cast<double>(import.faults));
        totals.push_back(total);
        ratios.push_back(total / import.ms);
    }
    std::printf("%ld readings, median of %d runs:\n", readings, runs);
    std::printf("  %-26s %9.1f ms, %6.0f new pages\n", "import", Median(imports), Median(importFaults));
    for (size_t s = 0; s < stepCount; ++s)
        std::printf("  %-26s %9.1f ms, %6.0f new pages (%d rows)\n", analyses.steps[s].name.c_str(),
                    Median(stepTimes[s]), Median(stepFaults[s]), analyses.steps[s].rows());
    std::printf("  %-26s %9.1f ms\n", "analyses", Median(totals));
    std::printf("  %-26s %9.1f ms, %6ld new pages\n", "import, first", coldImport.ms, coldImport.faults);
    std::printf("  %-26s %9.1f ms, %6ld new pages\n", "analyses, first round", coldTotal, coldFaults);

    double plotRatio = -1;
    if (readings <= 100000) {
        // Plot Values of a profiling of every reading: the table's points,
        // drawn on the chart window's picture and shown.
        analyses.profiling.Eslami.SetIncrement(1);
        analyses.steps[6].run();
        const ResultForm& table = analyses.eslamiProfile;
        const int rows = table.ShaftEntryCount();
        ChartWindows windows(folder,
                             [](ChartKind) { return std::vector<std::string>{"1", "2", "3", "4", "5"}; });
        GraphRepaint graph(core.CPTData, ui);
        auto plot = [&] {
            windows.PlotValues(ChartKind::Eslami, table.EslamiPlotPoints(1, rows));
            QApplication::processEvents();
            windows.Find(ChartKind::Eslami)->grab();
        };
        plot(); // the first of each pays for fonts, pictures and memory
        if (const long curves = graph.CurvePixels(ui); curves < 1000)
            std::fprintf(stderr, "the CPT graph drew no curves (%ld pixels apart from an empty one)\n", curves);
        std::vector<double> plots, repaints, plotRatios;
        for (int r = 0; r < runs; ++r) {
            plots.push_back(MillisecondsOf(plot));
            repaints.push_back(MillisecondsOf([&] { graph.Repaint(); }));
            plotRatios.push_back(plots.back() / repaints.back());
        }
        std::printf("  %-26s %9.1f ms (%d points)\n", "Plot Values", Median(plots), rows);
        std::printf("  %-26s %9.1f ms\n", "CPT graph repaint", Median(repaints));
        plotRatio = Median(plotRatios);
    }
    if (peakKb >= 0)
        std::printf("  peak memory %.1f MB with every table kept (%.1f MB with the project open; %.1f MB for the "
                    "largest analysis alone), project file %.1f MB\n",
                    keptKb / 1024.0, baseKb / 1024.0, peakKb / 1024.0, static_cast<double>(projectBytes) / (1 << 20));
    fs::remove_all(temp);

    if (plotRatio >= 0)
        std::printf("plot values/graph %.1f\n", plotRatio);
    if (peakKb >= 0)
        std::printf("analyses memory/file %.1f\n", keptKb * 1024.0 / static_cast<double>(projectBytes));
    std::printf("analyses/import %.1f\n", Median(ratios));
    return 0;
}
