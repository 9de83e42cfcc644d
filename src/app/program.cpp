#include "app/program.h"

#include "core/core_state.h"
#include "core/menu_table.h"
#include "core/project_controller.h"
#include "core/ui/active_window_tracker.h"
#include "core/ui/data_form_commands.h"
#include "core/ui/import_commands.h"
#include "core/ui/input_commands.h"
#include "core/ui/vor_form.h"
#include "graphs/graphs_state.h"
#include "graphs/ui/cpt_graph_windows.h"
#include "graphs/ui/pile_graph_windows.h"
#include "piles/piles_state.h"
#include "piles/ui/pile_commands.h"
#include "piles/ui/pile_methods.h"
#include "platform/printer_surface.h"
#include "results/result_report.h"
#include "results/results_state.h"
#include "results/ui/chart_commands.h"
#include "results/ui/chart_file_dialog.h"
#include "results/ui/profiling_commands.h"
#include "results/ui/results_commands.h"
#include "results/ui/summary_commands.h"

namespace sondrix {

namespace {

// The core's state knows the program folder before any other state is made.
struct CoreInFolder {
    CoreInFolder(UiServices& ui, const std::string& programFolder) : state(ui) { state.ProgramFolder = programFolder; }
    CoreState state;
};

} // namespace

// Members in the order they are made: each may rely on those before it, and
// they go in the reverse order.
struct Program::Parts {
    Parts(UiServices& ui, const std::string& programFolder)
        : coreInFolder(ui, programFolder),
          core(coreInFolder.state),
          results(core),
          piles(core.Units.System()),
          project(core),
          graphs({core.CPTData, core.Scales, [this] { return project.Modified(); }, ui}, results.Forms,
                 &results.Profiling.EslamiChart()),
          // The Qt side of each subsystem, over its state: made before the
          // main window, so that they outlive the windows it holds.
          resultWindows(results, core),
          summaryWindow(results.Summary, ui, [this] { return core.ClosingWithoutSave; }),
          cptGraphWindows(graphs),
          // The pile graphs lay out on the page of the main window's printer.
          pileGraphWindows(PileGraphInputs{core.Pile_Info, core.Info, [this] { return core.Units.Metric(); },
                                           core.HeaderOffset, ui},
                           [this]() -> Surface* { return formMade ? &form.Printer() : nullptr; }),
          form(core, project),
          // The data grid window lives in the main window's MDI area and
          // prints on its printer.
          dataForm(DataFormContextOf(form), form.FileMan_dlg(), [this]() -> Surface& { return form.Printer(); },
                   form.MdiArea()),
          pilesUi(core, results, resultWindows, piles, form),
          chartFiles(form.FileMan_dlg(), core.ProgramFolder),
          chartWindows(core.ProgramFolder,
                       ChartLegendsFrom(results.ClassChartSource, results.ClassRobSource, chartFiles, ui))
    {
        formMade = true;
        // The commands of every part, registered before the load.
        TrackActiveWindowMenus(*form.MdiArea(), core.Menus);
        RegisterDataFormCommands(form, dataForm);
        RegisterInputCommands(form);
        RegisterImportCommands(form);
        RegisterResultsCommands(form, results, resultWindows);
        RegisterProfilingCommands(form, results, resultWindows);
        RegisterPilesCommands(pilesUi, core, results, resultWindows, form);
        RegisterPileMethods(pilesUi);
        // Input > Soil: the Eslami-Fellenius soil layers, whenever the item
        // is enabled (it is hidden and disabled from the start).
        form.SetCommand(menu::Soil, [this] { pilesUi.ShowSoilLayers(SoilLayerKind::Pile); });
        RegisterSummaryCommands(form, summaryWindow, [this] {
            core.HeaderOffset = kReportHeaderOffset;
            PrintSummary(results.Summary, core.Info, form.Printer(), core.Ui, core.HeaderOffset);
        });
        // Plot Values of the Robertson (1991) table uses the unit weight of its parameters.
        RegisterChartCommands(
            form, chartWindows, results.Forms,
            [this] { return results.Profiling.Robertson.Density(core.Units.Metric()); }, form.Printer(), core.Ui);
        pilesUi.SetChartLocator(ChartFileLocator(chartFiles));
        // File > Print Graph's items act on the active window of any kind:
        // the pile graphs' handlers go in before commands that wrap the items.
        RegisterPileGraphCommands(form, pileGraphWindows, results.Forms, pilesUi);
        graphs.SetChartHost(&chartFiles);
        RegisterCPTGraphCommands(form, cptGraphWindows, graphs, core.Sections);
    }

    bool formMade = false; // the main window stands (its printer can be asked for)
    CoreInFolder coreInFolder;
    CoreState& core;
    ResultsState results;
    PilesState piles;
    // The project's lifecycle over the core's state; the main window gives
    // it its dialogs.
    ProjectController project;
    GraphsState graphs;
    ResultWindows resultWindows;
    SummaryWindowHost summaryWindow;
    CPTGraphWindows cptGraphWindows;
    ResultGraphWindows pileGraphWindows;
    VorForm form;
    DataFormCommands dataForm;
    PilesUi pilesUi;
    CommonDialogChartFileHost chartFiles;
    ChartWindows chartWindows;
};

Program::Program(UiServices& ui, const std::string& programFolder)
    : parts_(std::make_unique<Parts>(ui, programFolder))
{
}

Program::~Program() = default;

void Program::Start(const std::string& settingsFolder, const std::string& commandLineProject)
{
    StartProgram(parts_->form, settingsFolder, commandLineProject);
}

VorForm& Program::Form() { return parts_->form; }
CoreState& Program::Core() { return parts_->core; }

} // namespace sondrix
