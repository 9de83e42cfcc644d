#pragma once
// The numbering that ties every analysis to its results window, its results
// code, its entry of the method summary, its menu items and the code its
// parameter dialog leaves for a soil layer window. Look numbers up here
// instead of repeating them.

#include <array>
#include <cstddef>
#include <string_view>

namespace sondrix {

// Each analysis by name, so that code picks its row by what it is, never by
// its position in the table.
enum class AnalysisId {
    RobertsonCampanellaProfile,
    Robertson1991Profile,
    EslamiFelleniusProfile,
    EslamiFelleniusPile,
    Dutch,
    LCPC,
    Schmertmann,
    Tumay,
    Meyerhof,
};

enum class SummaryKind {
    Pile,    // SummaryEntry is the SummaryIndex of the pile arrays (1..6)
    Profile, // SummaryEntry is the index of the profiling arrays (1..3)
};

struct AnalysisRow {
    AnalysisId Id;
    std::string_view Name;        // what the analysis is called
    std::string_view SummaryName; // the name its summary entry, its results and its menu items carry
                                  // ("" when nothing writes it)
    int WindowIndex;              // results window and pile graph window
    int ResultFormID;             // analysis code of its results window
    SummaryKind Kind;
    int SummaryEntry;
    int MenuPos;                  // position in the Analysis, Results and Graphic menus; -1 for none
    int Caller;                   // code left for the soil layer window; 0 for none
    std::string_view ParameterDialog; // "" for none
    std::string_view SoilLayerWindow; // "" for none
    bool GotData;                 // what a pile method's results window reports to the graphs after a run
};

inline constexpr int kNoMenuPos = -1;
inline constexpr int kNoCaller = 0;

// The bounds of the results windows by WindowIndex, and of the pile graph windows.
inline constexpr int kFirstWindowIndex = -2;
inline constexpr int kLastWindowIndex = 6;
inline constexpr int kFirstGraphWindowIndex = -1;
inline constexpr int kLastGraphWindowIndex = 6;

// The Summary item of the Results menu stands at this position.
inline constexpr int kSummaryMenuPos = 8;

inline constexpr std::array<AnalysisRow, 9> kAnalyses = {{
    {AnalysisId::RobertsonCampanellaProfile, "Robertson-Campanella profiling", "", -2, 10, SummaryKind::Profile, 3,
     kNoMenuPos, kNoCaller, "", "", false},
    {AnalysisId::Robertson1991Profile, "Robertson (1991) profiling", "Robertson (1991)", -1, 9, SummaryKind::Profile,
     2, kNoMenuPos, kNoCaller, "RobertsonParam", "", false},
    {AnalysisId::EslamiFelleniusProfile, "Eslami-Fellenius profiling", "Eslami-Fellenius", 0, 8,
     SummaryKind::Profile, 1, kNoMenuPos, kNoCaller, "ProfileParam", "", false},
    {AnalysisId::EslamiFelleniusPile, "Eslami-Fellenius pile", "Eslami-Fellenius", 1, 2, SummaryKind::Pile, 1, 0, 1,
     "Sondrix", "SoilPile", false},
    {AnalysisId::Dutch, "Dutch", "Dutch", 2, 3, SummaryKind::Pile, 2, 2, 2, "Dutch", "SoilEuro", true},
    {AnalysisId::LCPC, "LCPC", "LCPC", 3, 4, SummaryKind::Pile, 3, 3, 3, "LCPC", "SoilLCPC", true},
    {AnalysisId::Schmertmann, "Schmertmann", "Schmertmann", 4, 5, SummaryKind::Pile, 5, 5, 4, "Schmertman",
     "SoilSchmer", true},
    {AnalysisId::Tumay, "Tumay", "Tumay", 5, 6, SummaryKind::Pile, 6, 6, kNoCaller, "Tumay", "", true},
    {AnalysisId::Meyerhof, "Meyerhof", "Meyerhof", 6, 7, SummaryKind::Pile, 4, 4, 5, "Meytum", "", true},
}};

namespace detail {
template <class Pred>
constexpr const AnalysisRow* FindAnalysis(Pred pred)
{
    for (const AnalysisRow& row : kAnalyses)
        if (pred(row))
            return &row;
    return nullptr;
}

constexpr int CountAnalyses(SummaryKind kind)
{
    int n = 0;
    for (const AnalysisRow& row : kAnalyses)
        n += row.Kind == kind ? 1 : 0;
    return n;
}
} // namespace detail

inline constexpr int kPileMethodCount = detail::CountAnalyses(SummaryKind::Pile);
inline constexpr int kProfileMethodCount = detail::CountAnalyses(SummaryKind::Profile);

// The row of an analysis; every analysis has one.
constexpr const AnalysisRow& Analysis(AnalysisId id)
{
    return *detail::FindAnalysis([=](const AnalysisRow& r) { return r.Id == id; });
}

// Each lookup gives nullptr when no analysis has that number.
constexpr const AnalysisRow* AnalysisByWindowIndex(int windowIndex)
{
    return detail::FindAnalysis([=](const AnalysisRow& r) { return r.WindowIndex == windowIndex; });
}
constexpr const AnalysisRow* AnalysisByResultFormID(int id)
{
    return detail::FindAnalysis([=](const AnalysisRow& r) { return r.ResultFormID == id; });
}
// A pile method by its SummaryIndex (1..6).
constexpr const AnalysisRow* AnalysisBySummaryIndex(int summaryIndex)
{
    return detail::FindAnalysis(
        [=](const AnalysisRow& r) { return r.Kind == SummaryKind::Pile && r.SummaryEntry == summaryIndex; });
}
// A profiling by its entry of the summary's profiling arrays (1..3).
constexpr const AnalysisRow* AnalysisByProfileEntry(int profileEntry)
{
    return detail::FindAnalysis(
        [=](const AnalysisRow& r) { return r.Kind == SummaryKind::Profile && r.SummaryEntry == profileEntry; });
}
// A pile method by its menu position (0, 2..6); the separator (1) and the
// Summary item (8) give nullptr.
constexpr const AnalysisRow* AnalysisByMenuPos(int menuPos)
{
    return menuPos == kNoMenuPos
               ? nullptr
               : detail::FindAnalysis([=](const AnalysisRow& r) { return r.MenuPos == menuPos; });
}
// The method dialog a soil layer window shows again for a Caller code (1..5).
constexpr const AnalysisRow* AnalysisByCaller(int caller)
{
    return caller == kNoCaller ? nullptr
                               : detail::FindAnalysis([=](const AnalysisRow& r) { return r.Caller == caller; });
}

} // namespace sondrix
