#pragma once
// The pile methods in the running program: what their dialogs and runs need
// of the other subsystems, gathered once by start-up, and the main window's
// commands that every method shares.
//
// A method plugs in with one registration, listed in pile_methods.cpp (as
// RegisterDutchMethod in dutch_lcpc_commands.cpp does):
//
//   PilesState& state = piles.State();
//   auto run = [&piles, &state] { DutchPile method(state.soilEuro); return piles.Run(method); };
//   piles.RegisterMethod({PileMethodRow(AnalysisId::Dutch).WindowIndex, &state.dutch,
//       [&piles, &state, run] {
//           DutchDialog dialog(state.dutch, piles.DialogServices(SoilLayerKind::Euro, run), piles.DialogParent());
//           return dialog.Open();
//       },
//       run});
//
// That gives it its Analysis > Pile Capacity item (check mark, results window
// hidden, the dialog, the results window shown unless its layers were
// cancelled), the run that computes its results window again after an open
// or a change of the pile or the readings (a refusal is told to the user,
// and a method that had run leaves the summary), and its parameter section
// in the project.

#include "piles/pile_run.h"
#include "piles/soil_layers.h"
#include "piles/ui/pile_method_dialog.h"
#include "piles/ui/qt_pile_run_host.h"

#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace sondrix {

class ChartFileHost;
class CoreState;
class MethodParameters;
class PilesState;
class ResultWindows;
class ResultsState;
class VorForm;

class PilesUi {
public:
    // Every state and the windows outlive this object.
    PilesUi(CoreState& core, ResultsState& results, ResultWindows& windows, PilesState& piles, VorForm& form);
    ~PilesUi();
    PilesUi(const PilesUi&) = delete;
    PilesUi& operator=(const PilesUi&) = delete;

    PilesState& State() { return piles_; }
    CoreState& Core() { return core_; }
    QWidget* DialogParent() const;

    // One run of the method over the project's sounding, pile and unit
    // system, into its results window, the project's summary and the menus;
    // a completed run closes the method's graph window.
    RunOutcome Run(PileMethod& method);
    // The method's soil layer window, modal, for the pile as it is now.
    SoilLayerWindow::Outcome ShowSoilLayers(SoilLayerKind kind);
    // The pile dialog, modal.
    void ShowPileInfo();
    // What a method's dialog needs; no layers for a method without a layer
    // window.
    PileMethodDialog::Services DialogServices(std::optional<SoilLayerKind> layers, std::function<RunOutcome()> run);
    // Where the runs find the program's chart files.
    void SetChartLocator(QtPileRunHost::ChartLocator locator);
    // Closes the pile graph window of a results window index: the Analysis
    // items close it before the dialog, and every completed run after it.
    void SetGraphCloser(std::function<void(int windowIndex)> closer) { graphCloser_ = std::move(closer); }

    struct Method {
        int windowIndex = 0;
        MethodParameters* parameters = nullptr; // nullptr: no parameter section
        std::function<PileMethodDialog::Ending()> openDialog;
        std::function<RunOutcome()> run;
    };
    void RegisterMethod(Method method);

private:
    CoreState& core_;
    ResultsState& results_;
    ResultWindows& windows_;
    PilesState& piles_;
    VorForm& form_;
    std::unique_ptr<QtPileRunHost> host_;
    std::function<void(int)> graphCloser_;
    // What the dialogs' Proceed sets; the Analysis item marks the project.
    bool dialogChanged_ = false;
};

// Where the runs find a chart file of the program ("e-f.cla"): in the
// program folder, else the user is asked in the chart's Open dialog, as the
// profiling asks; nothing after a Cancel and for a file that is no chart of
// the program.
QtPileRunHost::ChartLocator ChartFileLocator(ChartFileHost& files);

// Start-up: the soil layer sections of the project, the layer windows in
// the unit switch, and the Results > Pile Capacity items of the pile methods
// (the window captioned "Pile Capacity: " and the item, shown and computed).
void RegisterPilesCommands(PilesUi& piles, CoreState& core, ResultsState& results, ResultWindows& windows,
                           VorForm& form);

} // namespace sondrix
