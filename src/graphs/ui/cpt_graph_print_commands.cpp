/*
 * Handles a CPT graph window's print items. Each print handler builds a job on the program's
 * printer, hands it to the window's model and then resyncs the window's controls. The Kurvex item
 * exports the core's CPT data instead. Registration binds each item to the active CPT graph
 * window.
 */
#include "graphs/ui/cpt_graph_print_commands.h"

#include "core/core_state.h"
#include "core/menu_table.h"
#include "core/ui/active_window_tracker.h"
#include "core/ui/vor_form.h"
#include "graphs/cpt_kurvex.h"
#include "graphs/print_scaled.h"
#include "graphs/ui/cpt_graph_window.h"
#include "graphs/ui/print_scaled_dialog.h"
#include "platform/common_dialog.h"
#include "platform/printer_surface.h"

namespace sondrix {

namespace {

// Sets the core's header offset before the job is built. The job's callbacks capture the printer
// by reference, so the job must not outlive it.
GraphPrintJob JobFor(CoreState& core, PrinterSurface& printer)
{
    core.HeaderOffset = kGraphHeaderOffset;
    return GraphPrintJob{printer, core.Info, core.PrinterFonts, [&printer] { return printer.DocumentFailed(); },
                         [&printer] { printer.AbortDoc(); }, [&printer] { return printer.LastFailure(); }};
}

} // namespace

void PrintCPTGraphWindow(CPTGraphWindow& window, CoreState& core, PrinterSurface& printer)
{
    window.Model().LPrint(JobFor(core, printer));
    window.Sync();
}

void PrintCPTGraphScaled(CPTGraphWindow& window, CoreState& core, PrinterSurface& printer)
{
    CPTGraph& graph = window.Model();
    // The dialog gets the depth axis length, the depth unit and a page counter: for a page depth
    // and the all-data flag, it returns how many pages the graph would print.
    PrintScaled values(graph.DepthAxis().Length(), core.CPTData.DepthUnit, [&graph](double depth, bool allData) {
        return static_cast<int>(graph.PagesFor(depth, allData).size());
    });
    std::optional<PrintScaled::Values> chosen;
    {
        PrintScaledDialog dialog(values, core.Ui, &window);
        chosen = dialog.ScaleValue();
    }
    // When the dialog gives no values (the user cancelled), nothing is printed.
    if (!chosen)
        return;
    // The all-data choice stays on the graph after this print.
    graph.PrintAllData = chosen->allData != 0;
    graph.PrintScaled(JobFor(core, printer), chosen->pageDepth);
    window.Sync();
}

void ExportCPTGraphKurvex(CPTGraphWindow&, CoreState& core, CommonDialog& dialog)
{
    ExportCPTKurvex(core.CPTData, core.Info, core.Units.Metric(), CommonDialogChooser(dialog), core.Ui);
}

void RegisterCPTGraphPrintCommands(VorForm& form)
{
    CoreState& core = form.Core();
    SetActiveWindowCommand(form, menu::PrintGraphWindow, ActiveWindowKind::CPTGraph, [&core, &form](QWidget& w) {
        // qobject_cast yields null for a widget that is not a CPT graph window, and the command
        // then does nothing.
        if (auto* window = qobject_cast<CPTGraphWindow*>(&w))
            PrintCPTGraphWindow(*window, core, form.Printer());
    });
    SetActiveWindowCommand(form, menu::PrintGraphScaled, ActiveWindowKind::CPTGraph, [&core, &form](QWidget& w) {
        if (auto* window = qobject_cast<CPTGraphWindow*>(&w))
            PrintCPTGraphScaled(*window, core, form.Printer());
    });
    SetActiveWindowCommand(form, menu::PrintGraphToKurvex, ActiveWindowKind::CPTGraph, [&core, &form](QWidget& w) {
        if (auto* window = qobject_cast<CPTGraphWindow*>(&w))
            ExportCPTGraphKurvex(*window, core, form.FileMan_dlg());
    });
}

} // namespace sondrix
