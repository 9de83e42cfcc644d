/*
 * Holds the shared inputs for CPT graph windows and links each graph key to its view. A key
 * selects the data view or a profile view, with its profiling results window and colour map, and
 * Show draws that view on a graph. Activated and Deactivated track the single active graph, and
 * ProjectReset clears every view's notes.
 */
#include "graphs/graphs_state.h"

#include "core/data.h"
#include "results/chart_source.h"
#include "results/result_forms.h"

namespace sondrix {

GraphsState::GraphsState(CPTGraphInputs inputs, ResultForms& results, ChartSource* eslamiChart,
                         ChartFileHost* chartHost)
    : Inputs(inputs), Results(results), eslamiChart_(eslamiChart ? eslamiChart : &ownEslamiChart_),
      chartHost_(chartHost)
{
}

std::unique_ptr<CPTGraph> GraphsState::NewCPTGraph(const std::string& key, CommentMetrics* metrics) const
{
    auto graph = std::make_unique<CPTGraph>(Inputs, metrics);
    graph->Tag = key;
    return graph;
}

ResultForm* GraphsState::ProfileResultsFor(const std::string& key)
{
    if (key == kEslamiGraphKey)
        return &Results(0);
    if (key == kRobertsonGraphKey)
        return &Results(-1);
    return nullptr;
}

SoilColourMap GraphsState::ColourMapFor(const std::string& key)
{
    if (key == kRobertsonGraphKey)
        return RobertsonColourMap();
    // The Robertson map needs no chart file. The Eslami map needs a chart host, and without one it
    // returns an empty map with no message.
    if (key != kEslamiGraphKey || !chartHost_)
        return {};
    std::string whyNone;
    SoilColourMap map = EslamiColourMap(*eslamiChart_, *chartHost_, &whyNone);
    // The user is told only when no map could be built and a reason was given.
    if (map.names.empty() && !whyNone.empty())
        Inputs.ui.Message(whyNone, MsgButtons::Ok, MsgIcon::Exclamation);
    return map;
}

void GraphsState::Show(CPTGraph& graph)
{
    if (ResultForm* profile = ProfileResultsFor(graph.Tag))
        graph.DisplayProfile(*profile, ColourMapFor(graph.Tag));
    else
        graph.Display();
}

void GraphsState::Activated(CPTGraph& graph)
{
    ActiveGraph = &graph;
    GraphActive = true;
    ActiveKind = ActiveWindowKind::CPTGraph;
}

void GraphsState::Deactivated(CPTGraph& graph)
{
    // Only the graph that is currently active can clear the active state, so a late deactivation
    // of an older window leaves a newer active graph alone.
    if (ActiveGraph != &graph)
        return;
    ActiveGraph = nullptr;
    GraphActive = false;
    ActiveKind = ActiveWindowKind::None;
}

void GraphsState::ProjectReset()
{
    Data& data = Inputs.sounding;
    for (int i = 1; i <= Data::kNoteCount; ++i)
        data.SetNote(i, Annotation{});
    for (int w : {0, -1}) {
        ResultForm& form = Results(w);
        for (int i = 1; i <= ResultForm::kNoteCount; ++i) {
            form.Note(i, Annotation{});
            form.Divider(i, DividerInfo{});
        }
    }
}

} // namespace sondrix
