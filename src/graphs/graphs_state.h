#pragma once
// The graphs subsystem's state: what every CPT graph window reads (the
// sounding, the axis ranges, the project's changed flag, the user-interface
// services, the profiling results and the Eslami-Fellenius chart that its
// colour map comes from) and which graph window is active. Start-up
// (src/app/main.cpp) makes one and hands it to the windows' Qt side; tests
// make their own. The windows themselves are Qt objects and live on the Qt
// side (graphs/ui/cpt_graph_windows.h).

#include "core/active_window_menus.h"
#include "graphs/cpt_graph.h"
#include "graphs/soil_colour_map.h"
#include "results/chart_source.h"

#include <memory>
#include <string>

namespace sondrix {

class ResultForms;

class GraphsState {
public:
    // The references outlive the state. The Eslami-Fellenius colour map
    // comes from the chart source given (the profiling's), or from one of
    // the state's own; the host finds the chart file.
    GraphsState(CPTGraphInputs inputs, ResultForms& results, ChartSource* eslamiChart = nullptr,
                ChartFileHost* chartHost = nullptr);
    void SetChartHost(ChartFileHost* host) { chartHost_ = host; }
    void SetEslamiChart(ChartSource* chart) { eslamiChart_ = chart ? chart : &ownEslamiChart_; }
    GraphsState(const GraphsState&) = delete;
    GraphsState& operator=(const GraphsState&) = delete;

    CPTGraphInputs Inputs;
    ResultForms& Results;

    // A new graph model for the key ("CPT", "Eslami" or "Robertson"), its
    // Tag set; metrics may be null.
    std::unique_ptr<CPTGraph> NewCPTGraph(const std::string& key, CommentMetrics* metrics = nullptr) const;
    // Shows the key's view on the graph: the data view, or the profile view
    // of the key's profiling results (window 0 for "Eslami", -1 for
    // "Robertson") in the key's colour map.
    void Show(CPTGraph& graph);
    // The colour map of a profile view's key (empty for any other key). The
    // Eslami-Fellenius map reads its chart on first use; a chart that cannot
    // be had is told to the user, and the view is drawn without colours.
    SoilColourMap ColourMapFor(const std::string& key);
    // The profiling results window of a profile view's key; nullptr else.
    ResultForm* ProfileResultsFor(const std::string& key);

    // The graph window that is active (set and cleared by the windows).
    CPTGraph* ActiveGraph = nullptr;
    bool GraphActive = false;
    ActiveWindowKind ActiveKind = ActiveWindowKind::None;
    void Activated(CPTGraph& graph);
    void Deactivated(CPTGraph& graph);

    // The project is reset: comments and dividers of every view are gone.
    void ProjectReset();

private:
    ChartSource ownEslamiChart_{kEslamiChartFile};
    ChartSource* eslamiChart_;
    ChartFileHost* chartHost_;
};

} // namespace sondrix
