/*
 * Wires the results models to the core: the summary reads the core's current summary on each use,
 * and the forms follow its unit system and UI.
 */
#include "results/results_state.h"

#include "core/core_state.h"

namespace sondrix {

ResultsState::ResultsState(CoreState& core)
    : Summary([&core]() -> SummaryClass& { return *core.CurrentSummary; }, Forms)
{
    Forms.SetUnitSystemSource([&core] { return core.Units.Metric(); });
    Forms.SetUi(&core.Ui);
}

} // namespace sondrix
