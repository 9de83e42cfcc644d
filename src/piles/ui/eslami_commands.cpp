#include "piles/ui/eslami_commands.h"

#include "piles/eslami_pile.h"
#include "piles/pile_method_table.h"
#include "piles/piles_state.h"
#include "piles/ui/eslami_dialog.h"
#include "piles/ui/pile_commands.h"
#include "results/chart_source.h"

#include <string>

namespace sondrix {

void RegisterEslamiMethod(PilesUi& piles, ChartFileHost& chartFiles)
{
    PilesState& state = piles.State();
    piles.SetChartLocator([&chartFiles, &state](const std::string& fileName) -> std::optional<std::string> {
        if (fileName != state.eslamiChart.Kind().fileName)
            return std::nullopt;
        return LocateChartFile(state.eslamiChart.Kind(), chartFiles);
    });
    auto run = [&piles, &state] {
        EslamiPile method(state.sondrix, state.soilPile, state.eslamiChart);
        return piles.Run(method);
    };
    piles.RegisterMethod({kPileMethods[0].WindowIndex, &state.sondrix,
                          [&piles, &state, run] {
                              EslamiDialog dialog(state.sondrix, piles.DialogServices(SoilLayerKind::Pile, run),
                                                  piles.DialogParent());
                              return dialog.Open();
                          },
                          run});
}

} // namespace sondrix
