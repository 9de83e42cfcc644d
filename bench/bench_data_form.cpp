// The "CPT Data" window over a sounding of 100,000 readings, offscreen: how
// long each step a user takes lasts. Every step but the file listings should
// stay well under 100 ms; the listings must grow linearly with the readings.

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

#include <cstdio>
#include <filesystem>
#include <string>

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

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const std::string folder = std::filesystem::temp_directory_path().string();

    constexpr int kReadings = 100000;
    std::printf("CPT Data window over %d readings\n", kReadings);
    Run run(kReadings);
    QElapsedTimer t;
    t.start();

    run.commands.OpenCptData();
    DataFormWindow* first = run.commands.Window();
    QApplication::processEvents();
    Step("open the window the first time (Qt's set-up included)", t);
    run.commands.Reset(); // closes it
    QApplication::processEvents();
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
    Step("Edit > Insert Copied (200,000 readings now) and paint", t);
    grid->SelectBlock(2, 1, kReadings + 1, grid->Cols() - 1);
    run.commands.RunEdit(EditCommand::DeleteRows);
    QApplication::processEvents();
    Step("Edit > Delete of 100,000 readings and paint", t);

    const std::string listing = CptListingText(window.Model(), run.info);
    Step("the listing's text, 100,000 readings (in memory)", t);
    Print2File(window.Model(), run.info, folder + "/bench_cpt.prn");
    Step("Print to File, 100,000 readings", t);
    ExportASCII(window.Model(), run.info, folder + "/bench_cpt.csv");
    Step("Export to ASCII, 100,000 readings", t);

    // Linear growth of the listing: a tenth of the readings.
    Run small(kReadings / 10);
    small.commands.OpenCptData();
    QApplication::processEvents();
    t.restart();
    const std::string smallListing = CptListingText(small.commands.Window()->Model(), small.info);
    Step("the listing's text, 10,000 readings (in memory)", t);
    Print2File(small.commands.Window()->Model(), small.info, folder + "/bench_cpt_small.prn");
    Step("Print to File, 10,000 readings", t);
    std::printf("listing sizes: %zu and %zu bytes\n", listing.size(), smallListing.size());

    std::filesystem::remove(folder + "/bench_cpt.prn");
    std::filesystem::remove(folder + "/bench_cpt.csv");
    std::filesystem::remove(folder + "/bench_cpt_small.prn");
    return 0;
}
