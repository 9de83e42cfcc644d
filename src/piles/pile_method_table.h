#pragma once
// The pile capacity methods as the pile code sees them: where each writes
// its result (results window, summary entry, menu items), the name its
// results carry and whether its results window reports data for the graphs
// after a run. Every number comes from the one table of analyses
// (core/analysis_index.h); a method finds its row by its AnalysisId.

#include "core/analysis_index.h"

#include <array>
#include <stdexcept>
#include <string_view>

namespace sondrix {

struct PileMethodInfo {
    AnalysisId Id;
    std::string_view Method; // the results' method name ("Dutch")
    int WindowIndex;
    int SummaryIndex;
    int MenuPos;
    int ResultFormID;
    bool GotData; // the results window's GotData after a run
    bool ComputedWhenShown; // its results window computes them first when shown after an Open
};

namespace detail {
constexpr PileMethodInfo PileMethodOf(const AnalysisRow& row)
{
    return {row.Id,      row.SummaryName,  row.WindowIndex, row.SummaryEntry,
            row.MenuPos, row.ResultFormID, row.GotData,     row.ComputedWhenShown};
}

constexpr std::array<PileMethodInfo, kPileMethodCount> PileMethodsOf()
{
    std::array<PileMethodInfo, kPileMethodCount> methods{};
    std::size_t n = 0;
    for (const AnalysisRow& row : kAnalyses)
        if (row.Kind == SummaryKind::Pile)
            methods[n++] = PileMethodOf(row);
    return methods;
}
} // namespace detail

// The pile methods in the order of the table of analyses.
inline constexpr std::array<PileMethodInfo, kPileMethodCount> kPileMethods = detail::PileMethodsOf();

// The row of a pile method by its AnalysisId.
constexpr const PileMethodInfo& PileMethodRow(AnalysisId id)
{
    for (const PileMethodInfo& m : kPileMethods)
        if (m.Id == id)
            return m;
    throw std::invalid_argument("not a pile method"); // at compile time, an error
}

// The method of a results window index (1..6); nullptr for any other.
constexpr const PileMethodInfo* PileMethodByWindowIndex(int windowIndex)
{
    for (const PileMethodInfo& m : kPileMethods)
        if (m.WindowIndex == windowIndex)
            return &m;
    return nullptr;
}

} // namespace sondrix
