/*
 * Takes out an analysis that can no longer be recomputed: its summary entry is reset, its inputs
 * are marked kept, and its menu items are disabled; the user's message text is built separately.
 */
#include "core/dropped_analysis.h"

#include "core/analysis_index.h"
#include "core/menu_table.h"
#include "core/summary_class.h"

namespace sondrix {

void ClearSummaryEntry(SummaryClass& summary, const AnalysisRow& analysis)
{
    const int entry = analysis.SummaryEntry;
    // A profile entry only loses its used flag; a pile entry also gets Rt, Rs and R set to 0.
    if (analysis.Kind == SummaryKind::Profile) {
        summary.SetProfileUsed(entry, false);
        return;
    }
    summary.SetUsed(entry, false);
    summary.SetRt(entry, 0);
    summary.SetRs(entry, 0);
    summary.SetR(entry, 0);
}

void DropAnalysis(SummaryClass& summary, MenuState& menus, const AnalysisRow& analysis)
{
    ClearSummaryEntry(summary, analysis);
    summary.SetInputsKept(analysis, true);
    if (analysis.Kind == SummaryKind::Profile) {
        switch (analysis.Id) {
        case AnalysisId::EslamiFelleniusProfile:
            menus.SetEnabled(menu::EslamiFelleniusProfilingResults, false);
            menus.SetEnabled(menu::CptEslamiFelleniusGraph, false);
            break;
        case AnalysisId::Robertson1991Profile:
            menus.SetEnabled(menu::RobertsonProfilingResults, false);
            menus.SetEnabled(menu::CptRobertsonGraph, false);
            break;
        // Any profile id other than the two above disables the Robertson-Campanella items.
        default:
            menus.SetEnabled(menu::RobertsonCampanellaProfilingResults, false);
            menus.SetEnabled(menu::CptRobertsonCampanellaGraph, false);
            break;
        }
        return;
    }
    menus.SetEnabled(MResults(analysis.MenuPos), false);
    menus.SetEnabled(MPr(analysis.MenuPos), false);
    bool anyLeft = false;
    // Runs after the entry was cleared, so the dropped pile no longer counts.
    for (int i = SummaryClass::kPileLb; i <= SummaryClass::kPileUb; ++i)
        anyLeft = anyLeft || summary.Used(i);
    if (!anyLeft)
        menus.SetEnabled(MResults(kSummaryMenuPos), false);
}

std::string DroppedAnalysisMessage(const AnalysisRow& analysis, const std::string& why)
{
    std::string text = std::string(analysis.Name) + " could not be computed again for the project as it is now";
    // A why such as "toe below layers" ends as "...now: toe below layers."; a why already ending
    // in '.' gets no second one.
    text += why.empty() ? std::string(".") : ": " + why;
    if (!text.empty() && text.back() != '.')
        text += '.';
    return text + "\rIts results are no longer part of the project.";
}

} // namespace sondrix
