/*
 * Connects the pile methods to the program. PilesUi holds the core, results and window state,
 * builds the services each method dialog needs, and runs a method through its run host under the
 * shared run guard. For each registered method it wires the Analysis menu command, the recompute
 * in the results forms and the parameter section. RegisterPilesCommands adds the layer sections,
 * the reset for new or opened projects, the layer units and the Results menu commands;
 * ChartFileLocator finds the chart files that runs ask for.
 */
#include "piles/ui/pile_commands.h"

#include "core/analysis_index.h"
#include "core/core_state.h"
#include "core/dropped_analysis.h"
#include "core/menu_table.h"
#include "core/project_controller.h"
#include "core/ui/pile_info_dialog.h"
#include "core/ui/units_dialog.h"
#include "core/ui/vor_form.h"
#include "piles/method_parameters.h"
#include "piles/pile_method_table.h"
#include "piles/piles_sections.h"
#include "piles/piles_state.h"
#include "results/chart_source.h"
#include "results/results_state.h"
#include "results/ui/results_commands.h"

namespace sondrix {

PilesUi::PilesUi(CoreState& core, ResultsState& results, ResultWindows& windows, PilesState& piles, VorForm& form)
    : core_(core), results_(results), windows_(windows), piles_(piles), form_(form),
      host_(std::make_unique<QtPileRunHost>(core.Ui, &form))
{
}

PilesUi::~PilesUi() = default;

QWidget* PilesUi::DialogParent() const { return &form_; }

void PilesUi::SetChartLocator(QtPileRunHost::ChartLocator locator)
{
    // The host is replaced rather than changed, so the locator applies to runs from this call on.
    host_ = std::make_unique<QtPileRunHost>(core_.Ui, &form_, std::move(locator));
}

RunOutcome PilesUi::Run(PileMethod& method)
{
    // Each run reads the readings, the pile geometry and the unit system as they are at that
    // moment.
    const PileRunInputs inputs{core_.CPTData, PileGeometry::Of(core_.Pile_Info), core_.Units.System()};
    const RunOutcome outcome = RunPileMethod(
        method, inputs, PileRunSinks{results_.Forms, *core_.CurrentSummary, &core_.Menus}, *host_, piles_.runGuard);
    // A completed run takes the method's graph window away: it showed the
    // results the run replaced. (A refused run changed nothing.)
    if (outcome.done && graphCloser_)
        graphCloser_(method.Info().WindowIndex);
    return outcome;
}

SoilLayerWindow::Outcome PilesUi::ShowSoilLayers(SoilLayerKind kind)
{
    bool changed = false;
    SoilLayerWindow window(piles_.LayerWindow(kind), core_.Ui, changed, &form_);
    // The units dialog shares the changed flag, so a units change made from the layer window also
    // marks the project modified.
    window.SetUnitsCommand([this, &window, &changed] {
        UnitsDialog dialog(core_.Units, core_.Pile_Info, changed, core_.Ui, &window);
        dialog.exec();
    });
    const SoilLayerWindow::Outcome outcome = window.Run(core_.Pile_Info.B(), core_.Pile_Info.d());
    if (changed)
        form_.Project().MarkModified();
    return outcome;
}

void PilesUi::ShowPileInfo()
{
    bool changed = false;
    PileInfoDialog dialog(core_.Pile_Info, changed, core_.Ui, &form_);
    dialog.Run();
    // Reached from a method's dialog, the pile is the project's all the
    // same: what ran follows it, as after Input > Pile.
    if (changed) {
        form_.Project().MarkModified();
        form_.Project().InputChanged(ProjectController::AnalysisInput::Pile);
    }
}

PileMethodDialog::Services PilesUi::DialogServices(std::optional<SoilLayerKind> layers,
                                                   std::function<RunOutcome()> run)
{
    // Whether the pile is initialized is read at each call, so pile edits made from the dialog
    // count at its next check.
    PileMethodDialog::Services services{core_.Ui,
                                        dialogChanged_,
                                        [this] { return core_.Pile_Info.Initialized; },
                                        [this] { ShowPileInfo(); },
                                        {},
                                        {},
                                        std::move(run)};
    // Without a layer kind, the dialog gets no soil layer command; usesLayers is set only for the
    // Pile kind.
    if (layers) {
        const SoilLayerKind kind = *layers;
        services.showSoilLayers = [this, kind] { return ShowSoilLayers(kind); };
        // The Eslami-Fellenius layers stand in for a sleeve friction the
        // sounding does not have.
        if (kind == SoilLayerKind::Pile)
            services.usesLayers = [this] { return !core_.CPTData.fsPresent(); };
    }
    return services;
}

void PilesUi::RegisterMethod(Method method)
{
    // A window index missing from the method table registers nothing.
    const PileMethodInfo* info = PileMethodByWindowIndex(method.windowIndex);
    if (!info)
        return;
    const int w = method.windowIndex;
    const int menuPos = info->MenuPos;
    // A Proceed in the dialog marks the project changed.
    auto openDialog = [this, open = method.openDialog] {
        // The flag is cleared before and after the dialog, so a change from an earlier dialog
        // neither marks this one nor carries over to the next.
        dialogChanged_ = false;
        const PileMethodDialog::Ending ending = open ? open() : PileMethodDialog::Ending::Cancelled;
        if (dialogChanged_)
            form_.Project().MarkModified();
        dialogChanged_ = false;
        return ending;
    };
    // Each click builds a fresh command and hands it, with the menu state, to
    // RunPileAnalysisCommand.
    form_.SetCommand(MAnalysis(menuPos), [this, w, menuPos, openDialog] {
        PileAnalysisCommand command;
        command.menuPos = menuPos;
        command.windowIndex = w;
        command.hideResults = [this](int index) { windows_.Hide(index); };
        command.closeGraph = graphCloser_;
        command.openDialog = openDialog;
        command.showResults = [this](int index, const std::string& caption) { windows_.Show(index, caption); };
        RunPileAnalysisCommand(core_.Menus, command);
    });
    auto run = method.run;
    results_.Forms.RegisterRun(info->ResultFormID, [this, run, w] {
        // The guard is read before the run, so a recompute refused because another run is going
        // only shows its message.
        const bool anotherRun = piles_.runGuard.Busy();
        const RunOutcome outcome = run();
        if (outcome.done)
            return;
        const AnalysisRow* analysis = AnalysisByWindowIndex(w);
        SummaryClass& summary = *core_.CurrentSummary;
        // Without a used summary entry there are no totals to drop, so only the message is shown.
        if (anotherRun || !analysis || !summary.Used(analysis->SummaryEntry)) {
            core_.Ui.Message(outcome.message, MsgButtons::Ok, MsgIcon::Exclamation);
            return;
        }
        // The method ran for other inputs (an open, a new pile, edited
        // readings): its totals must not stand beside these.
        DropAnalysis(summary, core_.Menus, *analysis);
        // The method's results form is emptied and marked as holding no data, and its window and
        // graph are closed, so nothing of the earlier run stays in view.
        ResultForm& results = results_.Forms(w);
        results.Reset();
        results.GotData = false;
        windows_.Hide(w);
        if (graphCloser_)
            graphCloser_(w);
        core_.Ui.Message(DroppedAnalysisMessage(*analysis, outcome.message), MsgButtons::Ok, MsgIcon::Exclamation);
    });
    if (method.parameters)
        RegisterParameterSection(core_.Sections, w, *method.parameters, core_.CPTData);
}

void RegisterPilesCommands(PilesUi& piles, CoreState& core, ResultsState& results, ResultWindows& windows,
                           VorForm& form)
{
    RegisterSoilLayerSections(core.Sections, piles.State(), core.CPTData);
    // A new or opened project starts from the designed parameters and layers.
    form.Project().AddForgetInputsHook(
        [&piles, &core] { piles.State().ForgetProjectInputs(core.Units.System()); });
    RegisterSoilLayerUnits(core.Units, piles.State());
    // Each method's Results item shows its window captioned "Pile Capacity: " plus the plain form
    // of its menu caption. Only methods computed when shown update their form at that point.
    for (const PileMethodInfo& m : kPileMethods) {
        const MenuId item = MResults(m.MenuPos);
        const int w = m.WindowIndex;
        const bool update = m.ComputedWhenShown;
        form.SetCommand(item, [&core, &results, &windows, item, w, update] {
            windows.Show(w, "Pile Capacity: " + PlainCaption(core.Menus.Caption(item)));
            if (update)
                results.Forms(w).Update();
        });
    }
}

QtPileRunHost::ChartLocator ChartFileLocator(ChartFileHost& files)
{
    return [&files](const std::string& fileName) -> std::optional<std::string> {
        // Only the two chart kinds listed are located, and any other name gives nullopt. files is
        // captured by reference, so it must outlive the locator.
        for (const ChartFileKind* kind : {&kEslamiChartFile, &kRobertsonChartFile})
            if (fileName == kind->fileName)
                return LocateChartFile(*kind, files);
        return std::nullopt;
    };
}

} // namespace sondrix
