/*
 * Registers the Dutch and LCPC methods with PilesUi. Each gets a run lambda that builds its pile
 * method from the shared state and hands it to PilesUi::Run. Each also gets an opener that builds
 * the method's dialog with services for its soil layer kind and that same run, so Proceed and the
 * recompute after an open compute alike.
 */
#include "piles/ui/dutch_lcpc_commands.h"

#include "piles/dutch_pile.h"
#include "piles/lcpc_pile.h"
#include "piles/pile_method_table.h"
#include "piles/piles_state.h"
#include "piles/ui/dutch_dialog.h"
#include "piles/ui/lcpc_dialog.h"
#include "piles/ui/pile_commands.h"

namespace sondrix {

void RegisterDutchMethod(PilesUi& piles)
{
    PilesState& state = piles.State();
    auto run = [&piles, &state] {
        // DutchPile is built from the Euro soil layers alone; the Dutch parameters reach the
        // dialog and the parameter section instead.
        DutchPile method(state.soilEuro);
        return piles.Run(method);
    };
    piles.RegisterMethod({PileMethodRow(AnalysisId::Dutch).WindowIndex, &state.dutch,
                          [&piles, &state, run] {
                              DutchDialog dialog(state.dutch, piles.DialogServices(SoilLayerKind::Euro, run),
                                                 piles.DialogParent());
                              return dialog.Open();
                          },
                          run});
}

void RegisterLcpcMethod(PilesUi& piles)
{
    PilesState& state = piles.State();
    auto run = [&piles, &state] {
        LCPCPile method(state.lcpc, state.soilLCPC);
        return piles.Run(method);
    };
    piles.RegisterMethod({PileMethodRow(AnalysisId::LCPC).WindowIndex, &state.lcpc,
                          [&piles, &state, run] {
                              LCPCDialog dialog(state.lcpc, piles.DialogServices(SoilLayerKind::LCPC, run),
                                                piles.DialogParent());
                              return dialog.Open();
                          },
                          run});
}

} // namespace sondrix
