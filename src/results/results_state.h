#pragma once
// The results subsystem's state: the results model of every analysis by its
// window index, with the registry through which a results window recomputes
// itself, the method summary window's model over them, and the soil
// profilings' parameters and charts. Start-up (src/app/main.cpp) makes one over the core's state and
// hands it to the code that needs it; tests make their own. The results
// windows themselves are Qt objects and live on the Qt side
// (results/ui/results_commands.h).

#include "results/chart_source.h"
#include "results/result_forms.h"
#include "results/soil_profiling.h"
#include "results/summary_form.h"

namespace sondrix {

class CoreState;

class ResultsState {
public:
    // The results follow the core's unit system and report through its
    // user-interface services; the core's state outlives this one.
    explicit ResultsState(CoreState& core);
    ResultsState(const ResultsState&) = delete;
    ResultsState& operator=(const ResultsState&) = delete;

    ResultForms Forms;
    // Reads the core's current summary and the results above.
    SummaryForm Summary;
    // The charts of the classification chart windows (their legends), each
    // read on its first use and kept.
    ChartSource ClassChartSource{kEslamiChartFile};
    ChartSource ClassRobSource{kRobertsonChartFile};
    // The soil profilings' parameters and charts.
    SoilProfiling Profiling;
};

} // namespace sondrix
