/*
 * Registers the Eslami-Fellenius method. Its run builds an EslamiPile from the method parameters,
 * the pile soil layers and the loaded chart. Its dialog gets the Pile layer kind, and PilesUi asks
 * for those layers only when the sounding lacks sleeve friction.
 */
#include "piles/ui/eslami_commands.h"

#include "piles/eslami_pile.h"
#include "piles/pile_method_table.h"
#include "piles/piles_state.h"
#include "piles/ui/eslami_dialog.h"
#include "piles/ui/pile_commands.h"

namespace sondrix {

void RegisterEslamiMethod(PilesUi& piles)
{
    PilesState& state = piles.State();
    auto run = [&piles, &state] {
        EslamiPile method(state.sondrix, state.soilPile, state.eslamiChart);
        return piles.Run(method);
    };
    piles.RegisterMethod({PileMethodRow(AnalysisId::EslamiFelleniusPile).WindowIndex, &state.sondrix,
                          [&piles, &state, run] {
                              EslamiDialog dialog(state.sondrix, piles.DialogServices(SoilLayerKind::Pile, run),
                                                  piles.DialogParent());
                              return dialog.Open();
                          },
                          run});
}

} // namespace sondrix
