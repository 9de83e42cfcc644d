#pragma once
// The numbering that ties every analysis to its results window, its results
// code, its entry of the method summary, its menu items and the code its
// parameter dialog leaves for a soil layer window. Look numbers up here
// instead of repeating them.

#include <array>
#include <cstddef>
#include <iterator>
#include <limits>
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
    Pile,    // SummaryEntry is the SummaryIndex of the pile arrays (1..kPileMethodCount)
    Profile, // SummaryEntry is the index of the profiling arrays (1..kProfileMethodCount)
};

// A program version as a project file's header gives its writer: its
// "Version" as the header check reads it, a decimal number ("1.10" is 1.1,
// older than 1.2), and its "Revision".
struct WriterVersion {
    double Version;
    int Revision;
};

constexpr bool operator<(const WriterVersion& a, const WriterVersion& b)
{
    if (a.Version != b.Version)
        return a.Version < b.Version;
    return a.Revision < b.Revision;
}

// Every writer of project files wrote the entries of the analyses it is
// given to.
inline constexpr WriterVersion kEveryWriter = {0, 0};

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
    WriterVersion SummaryFrom;    // the first writer whose files hold its summary entry
    // A pile method's results window computes its results first when it is
    // shown after an Open; false: it shows them as they stand (Tumay's).
    bool ComputedWhenShown;
    // A pile method's Graphic > Pile Capacity item is shown; false: it has
    // no pile graph (Tumay).
    bool GraphItemShown;
};

// Whether a file of that writer holds the analysis's summary entry: a file
// written before an analysis existed has none, and is not damaged for it.
constexpr bool WriterHoldsSummaryEntry(const WriterVersion& writer, const AnalysisRow& row)
{
    return !(writer < row.SummaryFrom);
}

inline constexpr int kNoMenuPos = -1;
inline constexpr int kNoCaller = 0;

// One row per analysis; a new pile method is one more row (see "Adding a
// pile method" in docs/maintaining.md). Every bound and position below
// follows from it.
inline constexpr AnalysisRow kAnalyses[] = {
    {AnalysisId::RobertsonCampanellaProfile, "Robertson-Campanella profiling", "", -2, 10, SummaryKind::Profile, 3,
     kNoMenuPos, kNoCaller, "", "", false, kEveryWriter, false, false},
    {AnalysisId::Robertson1991Profile, "Robertson (1991) profiling", "Robertson (1991)", -1, 9, SummaryKind::Profile,
     2, kNoMenuPos, kNoCaller, "RobertsonParam", "", false, kEveryWriter, false, false},
    {AnalysisId::EslamiFelleniusProfile, "Eslami-Fellenius profiling", "Eslami-Fellenius", 0, 8,
     SummaryKind::Profile, 1, kNoMenuPos, kNoCaller, "ProfileParam", "", false, kEveryWriter, false, false},
    {AnalysisId::EslamiFelleniusPile, "Eslami-Fellenius pile", "Eslami-Fellenius", 1, 2, SummaryKind::Pile, 1, 0, 1,
     "Sondrix", "SoilPile", false, kEveryWriter, true, true},
    {AnalysisId::Dutch, "Dutch", "Dutch", 2, 3, SummaryKind::Pile, 2, 2, 2, "Dutch", "SoilEuro", true, kEveryWriter,
     true, true},
    {AnalysisId::LCPC, "LCPC", "LCPC", 3, 4, SummaryKind::Pile, 3, 3, 3, "LCPC", "SoilLCPC", true, kEveryWriter,
     true, true},
    {AnalysisId::Schmertmann, "Schmertmann", "Schmertmann", 4, 5, SummaryKind::Pile, 5, 5, 4, "Schmertman",
     "SoilSchmer", true, kEveryWriter, true, true},
    {AnalysisId::Tumay, "Tumay", "Tumay", 5, 6, SummaryKind::Pile, 6, 6, kNoCaller, "Tumay", "", true, kEveryWriter,
     false, false},
    {AnalysisId::Meyerhof, "Meyerhof", "Meyerhof", 6, 7, SummaryKind::Pile, 4, 4, 5, "Meytum", "", true, kEveryWriter,
     true, true},
};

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

namespace detail {
template <class Value>
constexpr int Extreme(Value value, bool highest, bool pileOnly)
{
    int found = 0;
    bool any = false;
    for (const AnalysisRow& row : kAnalyses) {
        if (pileOnly && row.Kind != SummaryKind::Pile)
            continue;
        const int v = value(row);
        if (!any || (highest ? v > found : v < found))
            found = v;
        any = true;
    }
    return found;
}
constexpr int WindowIndexOf(const AnalysisRow& row) { return row.WindowIndex; }
constexpr int MenuPosOf(const AnalysisRow& row) { return row.MenuPos; }
} // namespace detail

// The bounds of the results windows by WindowIndex.
inline constexpr int kFirstWindowIndex = detail::Extreme(detail::WindowIndexOf, false, false);
inline constexpr int kLastWindowIndex = detail::Extreme(detail::WindowIndexOf, true, false);
inline constexpr int kWindowCount = kLastWindowIndex - kFirstWindowIndex + 1;

// The Results menu lists the pile methods by MenuPos, then a separator and
// its Summary item.
inline constexpr int kLastPileMenuPos = detail::Extreme(detail::MenuPosOf, true, true);
inline constexpr int kResultsSeparatorMenuPos = kLastPileMenuPos + 1;
inline constexpr int kSummaryMenuPos = kLastPileMenuPos + 2;

namespace detail {
// Whether no two rows share a number other than the one meaning "none".
template <class Value>
constexpr bool Distinct(Value value, int none)
{
    for (const AnalysisRow& a : kAnalyses)
        for (const AnalysisRow& b : kAnalyses)
            if (&a != &b && value(a) == value(b) && value(a) != none)
                return false;
    return true;
}
constexpr int SummarySlotOf(const AnalysisRow& row)
{
    return row.Kind == SummaryKind::Pile ? row.SummaryEntry : -100 - row.SummaryEntry;
}
constexpr int CallerOf(const AnalysisRow& row) { return row.Caller; }
constexpr int ResultFormIDOf(const AnalysisRow& row) { return row.ResultFormID; }
// The summary's entries of each kind run from 1 to the kind's count.
constexpr bool SummaryEntriesFill()
{
    for (const AnalysisRow& row : kAnalyses) {
        const int count = row.Kind == SummaryKind::Pile ? kPileMethodCount : kProfileMethodCount;
        if (row.SummaryEntry < 1 || row.SummaryEntry > count)
            return false;
    }
    return true;
}
// The pile methods' items stand at 0 and from 2 on, around the separator at 1.
constexpr bool PileMenuPositionsFill()
{
    for (const AnalysisRow& row : kAnalyses) {
        const bool pile = row.Kind == SummaryKind::Pile;
        if (pile != (row.MenuPos != kNoMenuPos) || row.MenuPos == 1)
            return false;
    }
    return kLastPileMenuPos == kPileMethodCount;
}
} // namespace detail

// Arrays of kWindowCount by window index hold every analysis once.
static_assert(kWindowCount == static_cast<int>(std::size(kAnalyses)) &&
                  detail::Distinct(detail::WindowIndexOf, std::numeric_limits<int>::min()),
              "every results window index between the bounds belongs to one analysis");
static_assert(detail::SummaryEntriesFill() && detail::Distinct(detail::SummarySlotOf, 0),
              "each analysis has its own summary entry, from 1 to the number of its kind");
static_assert(detail::PileMenuPositionsFill() && detail::Distinct(detail::MenuPosOf, kNoMenuPos),
              "each pile method has its own menu position: 0, then 2 up to the number of pile methods");
static_assert(detail::Distinct(detail::CallerOf, kNoCaller), "each soil layer window returns to one method");
static_assert(detail::Distinct(detail::ResultFormIDOf, std::numeric_limits<int>::min()),
              "each analysis has its own ResultFormID: its run and its window are found by it");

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
// A pile method by its SummaryIndex (1..kPileMethodCount).
constexpr const AnalysisRow* AnalysisBySummaryIndex(int summaryIndex)
{
    return detail::FindAnalysis(
        [=](const AnalysisRow& r) { return r.Kind == SummaryKind::Pile && r.SummaryEntry == summaryIndex; });
}
// A profiling by its entry of the summary's profiling arrays (1..kProfileMethodCount).
constexpr const AnalysisRow* AnalysisByProfileEntry(int profileEntry)
{
    return detail::FindAnalysis(
        [=](const AnalysisRow& r) { return r.Kind == SummaryKind::Profile && r.SummaryEntry == profileEntry; });
}
// A pile method by its menu position (0, 2..kLastPileMenuPos); the separators
// (1, kResultsSeparatorMenuPos) and the Summary item (kSummaryMenuPos) give nullptr.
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
