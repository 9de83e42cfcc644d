#pragma once
// The results of every analysis by WindowIndex (kFirstWindowIndex to
// kLastWindowIndex), each created on first use, and the registry through which a results window recomputes itself:
// each analysis module registers its run under its results code (ID), and
// ResultForm::Recompute finds it here. The running program keeps one
// ResultForms in the results' state (results/results_state.h).

#include "core/analysis_index.h"
#include "results/result_form.h"

#include <array>
#include <functional>
#include <map>
#include <memory>

namespace sondrix {

class UiServices;

// One complete run of an analysis into its own results window (the window of
// its WindowIndex), as its dialog's Proceed starts it.
using AnalysisRun = std::function<void()>;
// Plot Values of a profiling window: the selected data rows first..last
// (1-based) go to the analysis's classification chart.
using PlotTarget = std::function<void(ResultForm& form, int firstRow, int lastRow)>;

class ResultForms : public ResultFormHost {
public:
    static constexpr int kFirst = kFirstWindowIndex;
    static constexpr int kLast = kLastWindowIndex;

    ResultForms();
    ~ResultForms() override;
    ResultForms(const ResultForms&) = delete;
    ResultForms& operator=(const ResultForms&) = delete;

    // The results of a window index, created on first use. Throws
    // std::out_of_range outside kFirstWindowIndex..kLastWindowIndex.
    ResultForm& operator()(int windowIndex);
    ResultForm& At(int windowIndex) { return (*this)(windowIndex); }
    // True once the window index's results exist.
    bool Exists(int windowIndex) const;
    // Called with the window index whenever a results model is created, so
    // that a window layer can attach to it.
    void SetCreationListener(std::function<void(int windowIndex, ResultForm&)> listener);

    // The run that recomputes the analysis of the code (2..9). A later
    // registration replaces an earlier one; an empty run removes it.
    void RegisterRun(int id, AnalysisRun run);
    // Runs the registered analysis of the code with its window marked as
    // being filled, so that lazy reads during the run do not start it again.
    // A dialog's Proceed may start its run this way. False when none is
    // registered; true (doing nothing) while any window is filling.
    bool Run(int id);
    // True while an analysis fills one of the windows: a second run must not
    // start then (a lazy read of another window, or another dialog's Proceed,
    // reached through the pending events of the first run).
    bool RunInProgress() const;

    void RegisterPlotTarget(int id, PlotTarget target);
    // Sends the rows to the target of the window's ID; false when it has none.
    bool PlotValues(ResultForm& form, int firstRow, int lastRow);

    // Where the unit system and the user interface come from (metric and no
    // message boxes until they are set).
    void SetUnitSystemSource(std::function<bool()> metric) { metric_ = std::move(metric); }
    void SetUi(UiServices* ui) { ui_ = ui; }

    // The project reset: GotData false on windows 0..kLastWindowIndex and
    // Reset on every window (the windows themselves are hidden by the window
    // layer).
    void ProjectReset();

    // ResultFormHost
    bool MetricUnits() const override;
    UiServices* Ui() override;
    bool RunAnalysis(int id, ResultForm& requester) override;

private:
    bool RunGuarded(int id, ResultForm* requester);

    static constexpr std::size_t kCount = kLast - kFirst + 1;
    std::array<std::unique_ptr<ResultForm>, kCount> forms_;
    std::map<int, AnalysisRun> runs_;
    std::map<int, PlotTarget> plotTargets_;
    std::function<bool()> metric_;
    UiServices* ui_ = nullptr;
    std::function<void(int, ResultForm&)> creationListener_;
};

class MenuState;
class ProjectSections;
class SummaryClass;

// The pile or the readings changed under the analyses that ran: each one
// the summary counts as used whose input changed is computed again into its
// window through its registered run, as an open computes them (a run that
// cannot go now drops its summary entry and says so). The profilings read
// no pile, so a pile change leaves them as they are; the Robertson-Campanella
// results, which come from a file and are never computed here, cannot follow
// new readings: they are dropped, and the user is told.
void RecomputeUsedAnalyses(ResultForms& forms, SummaryClass& summary, MenuState& menus, bool readingsChanged);

// The results windows' part of a project file, one owner per analysis: on
// saving and opening, the window of a used analysis is given its code (ID);
// opening the third profiling's window reads its section
// "Profile/Campanella"; after an open, the window of a used pile method
// runs its method again (Update). Registering twice does no harm.
void RegisterResultSections(ProjectSections& sections, ResultForms& forms);

} // namespace sondrix
