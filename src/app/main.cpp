// Start-up only: the shared state, the user-interface services, the main
// window with the commands of every part, then the event loop.

#include "core/app_state.h"
#include "core/project_sections.h"
#include "core/scales.h"
#include "core/startup.h"
#include "core/ui/import_commands.h"
#include "core/ui/input_commands.h"
#include "core/ui/project_commands.h"
#include "core/ui/active_window_tracker.h"
#include "core/ui/vor_form.h"
#include "graphs/graphs_state.h"
#include "graphs/ui/cpt_graph_windows.h"
#include "platform/qt_ui_services.h"
#include "platform/printer_surface.h"
#include "results/result_forms.h"
#include "results/result_report.h"
#include "results/summary_form.h"
#include "results/ui/chart_file_dialog.h"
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

    // The command line is read against the folder the user started in; the
    // load changes the current folder before it opens the project.
    std::error_code ec;
    const std::string startFolder = std::filesystem::current_path(ec).string();
    const std::vector<std::string> arguments(argv + 1, argv + argc);

    sondrix::AppStateScope state;
    sondrix::QtUiServices ui;
    sondrix::App().Ui = &ui;
    sondrix::App().ProgramFolder =
        sondrix::FindProgramFolder(QCoreApplication::applicationDirPath().toStdString());

    sondrix::AppState& shared = sondrix::App();
    // The models outlive the main window, which owns the windows over them.
    sondrix::SummaryForm summary([&shared]() -> sondrix::SummaryClass& { return *shared.CurrentSummary; },
                                 shared.Part<sondrix::ResultForms>());

    // The graphs' state and the CPT graph windows over it.
    sondrix::GraphsState graphs({shared.CPTData, shared.Part<sondrix::Scales>(), shared.Modified, ui},
                                shared.Part<sondrix::ResultForms>());
    sondrix::CPTGraphWindows cptGraphWindows(graphs);

    sondrix::VorForm form;
    sondrix::CommonDialogChartFileHost chartFiles(form.FileMan_dlg(), shared.ProgramFolder);
    graphs.SetChartHost(&chartFiles);
    sondrix::TrackActiveWindowMenus(*form.MdiArea(), form.Menus());
    // The commands of the other parts are registered here, before the load.
    sondrix::RegisterInputCommands(form);
    sondrix::RegisterImportCommands(form);
    sondrix::RegisterProjectCommands(form);
    sondrix::RegisterResultsCommands(form);
    sondrix::SummaryWindowHost summaryWindow(summary, ui, [&shared] { return shared.ClosingWithoutSave; });
    sondrix::RegisterSummaryCommands(form, summaryWindow, [&] {
        shared.HeaderOffset = sondrix::kReportHeaderOffset;
        sondrix::PrintSummary(summary, shared.Info, shared.Part<sondrix::PrinterSurface>(), ui,
                              shared.HeaderOffset);
    });

    sondrix::RegisterCPTGraphCommands(form, cptGraphWindows, graphs, shared.Part<sondrix::ProjectSections>());

    QObject::connect(&form, &sondrix::VorForm::finished, &app, &QCoreApplication::quit, Qt::QueuedConnection);

    sondrix::StartProgram(form, sondrix::DefaultSettingsFolder(),
                          sondrix::CommandLineProject(arguments, startFolder));
    return app.exec();
}
