/*
 * Registers the Meyerhof, Tumay and Schmertmann methods with PilesUi. Each method has a run used
 * both by its dialog's Proceed and by the recompute after an open. Meyerhof and Tumay share one
 * run factory that stores the method name in the shared MeyTumPile before choosing which law to
 * compute. Schmertmann builds its pile from its parameters and soil layers, and gives its dialog a
 * test of whether the toe sits in clay.
 */
#include "piles/ui/meytum_schmertmann_commands.h"

#include "core/core_state.h"
#include "piles/meytum_pile.h"
#include "piles/pile_method_table.h"
#include "piles/piles_state.h"
#include "piles/schmert_pile.h"
#include "piles/ui/meytum_dialogs.h"
#include "piles/ui/pile_commands.h"
#include "piles/ui/schmertman_dialog.h"

namespace sondrix {

namespace {

// The shared run of Meyerhof and Tumay, for the method named: the dialogs'
// Proceed names it as well, the recompute after an open by its window.
std::function<RunOutcome()> MeyTumRun(PilesUi& piles, const char* method)
{
    return [&piles, method] {
        // The pile is fetched at each call, not at registration, so the run uses the state as it
        // stands then.
        MeyTumPile& meyTum = piles.State().meyTum;
        meyTum.MeyTumMethod = method;
        if (meyTum.MeyTumMethod == "Meyerhof") {
            MeyerhofMethod law(meyTum.meyerhof);
            return piles.Run(law);
        }
        // Any name other than "Meyerhof" runs the Tumay law.
        TumayMethod law;
        return piles.Run(law);
    };
}

} // namespace

void RegisterMeyerhofMethod(PilesUi& piles)
{
    PilesState& state = piles.State();
    auto run = MeyTumRun(piles, "Meyerhof");
    piles.RegisterMethod({PileMethodRow(AnalysisId::Meyerhof).WindowIndex, &state.meyTum.meyerhof,
                          [&piles, &state, run] {
                              // With no layer kind, the dialog gets no soil layer command.
                              MeytumDialog dialog(state.meyTum, piles.DialogServices(std::nullopt, run),
                                                  piles.DialogParent());
                              return dialog.Open();
                          },
                          run});
}

void RegisterTumayMethod(PilesUi& piles)
{
    PilesState& state = piles.State();
    auto run = MeyTumRun(piles, "Tumay");
    // Tumay gives no parameters, so RegisterMethod adds no parameter section for it.
    piles.RegisterMethod({PileMethodRow(AnalysisId::Tumay).WindowIndex, nullptr,
                          [&piles, &state, run] {
                              TumayDialog dialog(state.meyTum, state.tumay, piles.DialogServices(std::nullopt, run),
                                                 piles.DialogParent());
                              return dialog.Open();
                          },
                          run});
}

void RegisterSchmertmannMethod(PilesUi& piles)
{
    PilesState& state = piles.State();
    auto run = [&piles, &state] {
        SchmertPile method(state.schmertman, state.soilSchmer);
        return piles.Run(method);
    };
    piles.RegisterMethod({PileMethodRow(AnalysisId::Schmertmann).WindowIndex, &state.schmertman,
                          [&piles, &state, run] {
                              SchmertmanDialog dialog(
                                  state.schmertman, piles.DialogServices(SoilLayerKind::Schmer, run),
                                  [&piles, &state] { return SchmertmannToeInClay(state.soilSchmer, piles.Core().Pile_Info.d()); },
                                  piles.DialogParent());
                              return dialog.Open();
                          },
                          run});
}

} // namespace sondrix
