// The "CPT Data" window over a long sounding, offscreen: how long each step
// a user takes lasts. Every step but the file listings should stay well under
// 100 ms at 100,000 readings; the listings must grow linearly with the
// readings: the last lines give the growth of each from a tenth of the
// readings to all of them (10 is linear; the goal is at most 13), each the
// median of five alternated runs. Run by hand:
//   bench_data_form [readings]   (100,000 when not given)

#include "charting/recording_surface.h"
#include "core/cpt_listing.h"
#include "core/data.h"
#include "core/data_form.h"
#include "core/info_form.h"
#include "core/menu_table.h"
#include "core/scales.h"
#include "core/ui/data_form_commands.h"
#include "core/ui/data_form_window.h"
#include "core/unit_system.h"
#include "platform/common_dialog.h"
#include "platform/qt_ui_services.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QScrollBar>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

using namespace sondrix;

namespace {

Data MakeSounding(int readings)
{
    Data d;
    d.DepthUnit = "m";
    d.qcUnit = "MPa";
    d.fsUnit = "KPa";
    d.uUnit = "KPa";
    d.InsertItems(0, readings);
    for (int i = 0; i < readings; ++i) {
        d.SetDepth(i, "m", 0.01 * (i + 1));
        d.SetQc(i, "MPa", 0.5 + (i % 97) * 0.2);
        d.SetFs(i, "KPa", (i % 13) * 5.0);
        d.SetU2(i, "KPa", -20 + (i % 31) * 10.0);
    }
    return d;
}

double Step(const char* what, QElapsedTimer& t)
{
    const double ms = t.nsecsElapsed() / 1e6;
    std::printf("%-56s %9.1f ms\n", what, ms);
    t.restart();
    return ms;
}

struct Run {
    explicit Run(int readings) : sounding(MakeSounding(readings)) {}
    Data sounding;
    Scales scales;
    Units units;
    InfoForm info;
    bool modified = false;
    std::string projectFileName = "bench.sdx";
    int headerOffset = 1440;
    MenuState menus;
    QtUiServices ui;
    CommonDialog fileDialog{ui};
    RecordingSurface printer{RecordingSurfaceOptions{true}};
    DataFormCommands commands{
        DataFormContext{sounding, scales, units, info, [this] { modified = true; }, projectFileName, headerOffset, menus, ui}, fileDialog,
        [this]() -> Surface& { return printer; }};
};

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// How many times longer step takes on the large sounding than on the small
// one: the median of runs that alternate between the two, so that the load
// of a shared machine weighs on both alike.
double Growth(const std::function<void(Run&)>& step, Run& large, Run& small)
{
    std::vector<double> ratios;
    for (int run = 0; run < 5; ++run) {
        QElapsedTimer t;
        t.start();
        step(small);
        const double smallMs = t.nsecsElapsed() / 1e6;
        t.restart();
        step(large);
        ratios.push_back(t.nsecsElapsed() / 1e6 / std::max(smallMs, 1e-3));
    }
    return Median(ratios);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const std::string folder = std::filesystem::temp_directory_path().string();

    const int kReadings = argc > 1 ? std::max(std::atoi(argv[1]), 10) : 100000;
    const std::string count = std::to_string(kReadings);
    const std::string doubled = std::to_string(2 * kReadings);
    std::printf("CPT Data window over %d readings\n", kReadings);
    Run run(kReadings);
    QElapsedTimer t;
    t.start();

    run.commands.OpenCptData();
    DataFormWindow* first = run.commands.Window();
    QApplication::processEvents();
    Step("open the window the first time (Qt's set-up included)", t);
    t.restart();
    run.commands.Reset(); // closes it
    QApplication::processEvents();
    Step("close the window", t);
    (void)first;
    t.restart();
    run.commands.OpenCptData();
    DataFormWindow& window = *run.commands.Window();
    QApplication::processEvents();
    Step("open the window again (and first paint)", t);

    Grid* grid = window.DataSet();
    grid->verticalScrollBar()->setValue(grid->verticalScrollBar()->maximum());
    QApplication::processEvents();
    Step("scroll to the last reading and paint", t);

    window.Model().ChangeUnit(window.Model().qcCol(), "KPa");
    grid->CellsChanged(2, grid->Rows() - 1);
    QApplication::processEvents();
    Step("change the qt unit to KPa and paint", t);

    window.Model().Recalibrate(window.Model().fsCol(), true, "1.05");
    window.Load();
    QApplication::processEvents();
    Step("recalibrate fs (multiply) and rebuild the grid", t);

    window.FaultyData()->setChecked(true);
    QApplication::processEvents();
    Step("show faulty data only, and paint", t);
    window.FaultyData()->setChecked(false);
    QApplication::processEvents();
    Step("show every reading again, and paint", t);

    grid->SelectBlock(2, 1, grid->Rows() - 1, grid->Cols() - 1);
    run.commands.RunEdit(EditCommand::CopyRows);
    Step("Edit > Copy of every reading", t);
    grid->SelectBlock(2, 1, 2, 1);
    run.commands.RunEdit(EditCommand::InsertCopiedRows);
    QApplication::processEvents();
    Step(("Edit > Insert Copied (" + doubled + " readings now) and paint").c_str(), t);
    grid->SelectBlock(2, 1, kReadings + 1, grid->Cols() - 1);
    run.commands.RunEdit(EditCommand::DeleteRows);
    QApplication::processEvents();
    Step(("Edit > Delete of " + count + " readings and paint").c_str(), t);

    const std::string listing = CptListingText(window.Model(), run.info);
    Step(("the listing's text, " + count + " readings (in memory)").c_str(), t);
    Print2File(window.Model(), run.info, folder + "/bench_cpt.prn");
    Step(("Print to File, " + count + " readings").c_str(), t);
    ExportASCII(window.Model(), run.info, folder + "/bench_cpt.csv");
    Step(("Export to ASCII, " + count + " readings").c_str(), t);

    // Linear growth of the listing: a tenth of the readings.
    Run small(kReadings / 10);
    small.commands.OpenCptData();
    QApplication::processEvents();
    t.restart();
    const std::string tenth = std::to_string(kReadings / 10);
    const std::string smallListing = CptListingText(small.commands.Window()->Model(), small.info);
    Step(("the listing's text, " + tenth + " readings (in memory)").c_str(), t);
    Print2File(small.commands.Window()->Model(), small.info, folder + "/bench_cpt_small.prn");
    Step(("Print to File, " + tenth + " readings").c_str(), t);
    std::printf("listing sizes: %zu and %zu bytes\n", listing.size(), smallListing.size());

    // The large window holds its readings again (the copies are deleted):
    // ten times the small one's.
    const auto model = [](Run& r) -> const DataForm& { return r.commands.Window()->Model(); };
    const double textGrowth =
        Growth([&](Run& r) { (void)CptListingText(model(r), r.info).size(); }, run, small);
    const double fileGrowth = Growth(
        [&](Run& r) { Print2File(model(r), r.info, folder + "/bench_cpt_growth.prn"); }, run, small);
    const double exportGrowth = Growth(
        [&](Run& r) { ExportASCII(model(r), r.info, folder + "/bench_cpt_growth.csv"); }, run, small);
    std::printf("listing text growth per 10x %.1f%s\n", textGrowth, textGrowth <= 13 ? "" : "  (not linear)");
    std::printf("print to file growth per 10x %.1f%s\n", fileGrowth, fileGrowth <= 13 ? "" : "  (not linear)");
    std::printf("export growth per 10x %.1f%s\n", exportGrowth, exportGrowth <= 13 ? "" : "  (not linear)");
    std::filesystem::remove(folder + "/bench_cpt_growth.prn");
    std::filesystem::remove(folder + "/bench_cpt_growth.csv");

    std::filesystem::remove(folder + "/bench_cpt.prn");
    std::filesystem::remove(folder + "/bench_cpt.csv");
    std::filesystem::remove(folder + "/bench_cpt_small.prn");
    return 0;
}
