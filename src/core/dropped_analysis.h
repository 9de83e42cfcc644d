#pragma once
// An analysis that ran but cannot be computed again for the project as it
// is now (the layers no longer reach a new toe, a chart is gone, ...): its
// entry leaves the method summary, so that neither the summary window nor
// the project file shows results that belong to other inputs, and its
// items go as they are after a reset.

#include <string>

namespace sondrix {

struct AnalysisRow;
class MenuState;
class SummaryClass;

// The analysis's entry of the summary as a fresh project has it: not used,
// and a pile method's totals back to 0.
void ClearSummaryEntry(SummaryClass& summary, const AnalysisRow& analysis);

// The entry cleared (ClearSummaryEntry), with what the user gave the
// analysis kept for the project file (SummaryClass::InputsKept); the analysis's results,
// printout and graph items disabled, and the Summary item too when no pile
// method is left.
void DropAnalysis(SummaryClass& summary, MenuState& menus, const AnalysisRow& analysis);

// What the user is told: the analysis by name, why it could not run, and
// that its results are gone from the summary.
std::string DroppedAnalysisMessage(const AnalysisRow& analysis, const std::string& why);

} // namespace sondrix
