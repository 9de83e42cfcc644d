// Start-up only: the user-interface services, the state of every subsystem,
// the main window with the commands of every part, then the event loop.
//
// This is the one place that knows every subsystem. It makes each
// subsystem's state (CoreState, ResultsState, ...) and each subsystem's Qt
// side (the main window, the results windows, ...) and hands each to the
// code that needs it: a subsystem's code reaches only the states it is given,
// and a lower subsystem never names a higher one's.

#include "core/core_state.h"
#include "core/project_controller.h"
#include "core/startup.h"
#include "core/ui/active_window_tracker.h"
#include "core/ui/data_form_commands.h"
#include "core/ui/import_commands.h"
#include "core/ui/input_commands.h"
#include "core/ui/vor_form.h"
#include "graphs/graphs_state.h"
#include "graphs/ui/cpt_graph_windows.h"
#include "graphs/ui/pile_graph_windows.h"
#include "piles/piles_state.h"
#include "piles/ui/dutch_lcpc_commands.h"
#include "piles/ui/eslami_commands.h"
#include "piles/ui/meytum_schmertmann_commands.h"
#include "piles/ui/pile_commands.h"
#include "platform/qt_ui_services.h"
#include "platform/printer_surface.h"
#include "results/result_report.h"
#include "results/results_state.h"
#include "results/ui/chart_commands.h"
#include "results/ui/chart_file_dialog.h"
#include "results/ui/profiling_commands.h"
#include "results/ui/results_commands.h"
#include "results/ui/summary_commands.h"

#include <QApplication>

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Sondrix"));

    // The command line is read against the folder the user started in.
    std::error_code ec;
    const std::string startFolder = std::filesystem::current_path(ec).string();
    const std::vector<std::string> arguments(argv + 1, argv + argc);

    sondrix::QtUiServices ui;

    // The subsystems' states, lowest first (each may rely on those before it).
    sondrix::CoreState core(ui);
    core.ProgramFolder = sondrix::FindProgramFolder(QCoreApplication::applicationDirPath().toStdString());
    sondrix::ResultsState results(core);
    sondrix::PilesState piles(core.Units.System());
    // The project's lifecycle over the core's state; the main window gives it
    // its dialogs.
    sondrix::ProjectController project(core);
    sondrix::GraphsState graphs({core.CPTData, core.Scales, [&project] { return project.Modified(); }, ui},
                                results.Forms, &results.Profiling.EslamiChart());

    // The Qt side of each subsystem, over its state: made before the main
    // window, so that they outlive the windows it holds. The commands of
    // every part are registered here, before the load.
    sondrix::ResultWindows resultWindows(results, core);
    sondrix::SummaryWindowHost summaryWindow(results.Summary, ui, [&core] { return core.ClosingWithoutSave; });
    sondrix::CPTGraphWindows cptGraphWindows(graphs);
    // The pile graphs lay out on the page of the main window's printer.
    sondrix::VorForm* mainWindow = nullptr;
    sondrix::ResultGraphWindows pileGraphWindows(
        sondrix::PileGraphInputs{core.Pile_Info, core.Info, [&core] { return core.Units.Metric(); },
                                 core.HeaderOffset, ui},
        [&mainWindow]() -> sondrix::Surface* { return mainWindow ? &mainWindow->Printer() : nullptr; });
    sondrix::VorForm form(core, project);
    mainWindow = &form;
    sondrix::TrackActiveWindowMenus(*form.MdiArea(), core.Menus);
    // The data grid window lives in the main window's MDI area and prints on its printer.
    sondrix::DataFormCommands dataForm(sondrix::DataFormContextOf(form), form.FileMan_dlg(),
                                       [&form]() -> sondrix::Surface& { return form.Printer(); }, form.MdiArea());
    sondrix::RegisterDataFormCommands(form, dataForm);
    sondrix::RegisterInputCommands(form);
    sondrix::RegisterImportCommands(form);
    sondrix::RegisterResultsCommands(form, results, resultWindows);
    sondrix::RegisterProfilingCommands(form, results, resultWindows);
    sondrix::PilesUi pilesUi(core, results, resultWindows, piles, form);
    sondrix::RegisterPilesCommands(pilesUi, core, results, resultWindows, form);
    sondrix::RegisterEslamiMethod(pilesUi);
    sondrix::RegisterDutchMethod(pilesUi);
    sondrix::RegisterLcpcMethod(pilesUi);
    sondrix::RegisterMeyerhofMethod(pilesUi);
    sondrix::RegisterSchmertmannMethod(pilesUi);
    sondrix::RegisterTumayMethod(pilesUi);
    sondrix::RegisterSummaryCommands(form, summaryWindow, [&] {
        core.HeaderOffset = sondrix::kReportHeaderOffset;
        sondrix::PrintSummary(results.Summary, core.Info, form.Printer(), ui, core.HeaderOffset);
    });
    sondrix::CommonDialogChartFileHost chartFiles(form.FileMan_dlg(), core.ProgramFolder);
    sondrix::ChartWindows chartWindows(
        core.ProgramFolder, sondrix::ChartLegendsFrom(results.ClassChartSource, results.ClassRobSource, chartFiles, ui));
    // Plot Values of the Robertson (1991) table uses the unit weight of its parameters.
    sondrix::RegisterChartCommands(
        form, chartWindows, results.Forms,
        [&results, &core] { return results.Profiling.Robertson.Density(core.Units.Metric()); }, form.Printer(), ui);

    pilesUi.SetChartLocator(sondrix::ChartFileLocator(chartFiles));
    // File > Print Graph's items act on the active window of any kind: the
    // pile graphs' handlers go in before commands that wrap the items.
    sondrix::RegisterPileGraphCommands(form, pileGraphWindows, results.Forms, pilesUi);
    graphs.SetChartHost(&chartFiles);
    sondrix::RegisterCPTGraphCommands(form, cptGraphWindows, graphs, core.Sections);

    QObject::connect(&form, &sondrix::VorForm::finished, &app, &QCoreApplication::quit, Qt::QueuedConnection);

    sondrix::StartProgram(form, sondrix::DefaultSettingsFolder(),
                          sondrix::CommandLineProject(arguments, startFolder));
    return app.exec();
}
