/*
 * Gives each section owner a place in the file as one order number and keeps the owners sorted by
 * it. The project's own sections take 1 to 4 and analyses start at 100 with ten numbers each, so
 * the project's sections always come first.
 */
#include "core/project_sections.h"

#include "core/analysis_index.h"

#include <algorithm>
#include <stdexcept>

namespace sondrix {

namespace {

// The analyses in the order in which their sections follow the project's own.
int AnalysisPosition(int windowIndex)
{
    const AnalysisRow* row = AnalysisByWindowIndex(windowIndex);
    if (!row)
        throw std::out_of_range("No analysis has the results window " + std::to_string(windowIndex));
    if (row->Kind == SummaryKind::Profile)
        return row->SummaryEntry; // 1 Eslami-Fellenius, 2 Robertson (1991), 3 Robertson-Campanella
    return kProfileMethodCount + row->SummaryEntry;
}

constexpr int kAnalysisBase = 100;
constexpr int kStepsPerAnalysis = 10;

} // namespace

ProjectSlot ProjectSlot::Project(ProjectSection section)
{
    return ProjectSlot(1 + static_cast<int>(section), std::nullopt, false);
}

ProjectSlot ProjectSlot::Analysis(int windowIndex, AnalysisStep step)
{
    // A profiling whose summary entry is 2, at its Parameters step (1), gets 100 + 10 × 2 + 1 =
    // 121; the three steps 0..2 stay within one analysis's ten.
    return ProjectSlot(kAnalysisBase + kStepsPerAnalysis * AnalysisPosition(windowIndex) + static_cast<int>(step),
                       windowIndex, step != AnalysisStep::ResultWindow);
}

void ProjectSections::Register(ProjectSectionOwner owner)
{
    auto same = std::find_if(owners_.begin(), owners_.end(), [&](const ProjectSectionOwner& o) {
        return o.name == owner.name && o.slot.Order() == owner.slot.Order();
    });
    if (same != owners_.end()) {
        *same = std::move(owner);
        return;
    }
    // Inserting before the first larger order puts a new owner after any of equal order, which
    // keeps registration order within a slot.
    auto after = std::find_if(owners_.begin(), owners_.end(), [&](const ProjectSectionOwner& o) {
        return o.slot.Order() > owner.slot.Order();
    });
    owners_.insert(after, std::move(owner));
}

void ProjectSections::Unregister(const std::string& name)
{
    owners_.erase(std::remove_if(owners_.begin(), owners_.end(),
                                 [&](const ProjectSectionOwner& o) { return o.name == name; }),
                  owners_.end());
}

} // namespace sondrix
