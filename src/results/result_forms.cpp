/*
 * Keeps one lazily created results model per window index and maps analysis codes to their runs
 * and plot targets. A lazy read arrives through RunAnalysis and a caller's own start through Run,
 * and both go through RunGuarded. RunGuarded marks the target window as filling while the run
 * lasts, and it refuses to start while another window fills. RegisterResultSections ties each
 * analysis row to a project section. RecomputeUsedAnalyses resets and reruns each used analysis
 * whose input changed, and drops one that has no registered run.
 */
#include "results/result_forms.h"

#include "core/analysis_index.h"
#include "core/dropped_analysis.h"
#include "core/menu_table.h"
#include "core/project_sections.h"
#include "core/shared_routines.h"
#include "core/summary_class.h"
#include "base/ui_services.h"

#include <exception>
#include <optional>
#include <stdexcept>

namespace sondrix {

ResultForms::ResultForms() = default;
ResultForms::~ResultForms() = default;

ResultForm& ResultForms::operator()(int windowIndex)
{
    if (windowIndex < kFirst || windowIndex > kLast)
        throw std::out_of_range("Subscript out of range: results window " + std::to_string(windowIndex));
    // The slot is the window index minus kFirst, so window kFirst+2 uses forms_[2].
    auto& slot = forms_[static_cast<std::size_t>(windowIndex - kFirst)];
    if (!slot) {
        // The container itself is the host, so the model's unit system, messages and recomputes
        // all come from here.
        slot = std::make_unique<ResultForm>(this);
        if (creationListener_)
            creationListener_(windowIndex, *slot);
    }
    return *slot;
}

bool ResultForms::Exists(int windowIndex) const
{
    if (windowIndex < kFirst || windowIndex > kLast)
        return false;
    return forms_[static_cast<std::size_t>(windowIndex - kFirst)] != nullptr;
}

void ResultForms::SetCreationListener(std::function<void(int, ResultForm&)> listener)
{
    creationListener_ = std::move(listener);
}

void ResultForms::RegisterRun(int id, AnalysisRun run)
{
    if (run)
        runs_[id] = std::move(run);
    else
        runs_.erase(id);
}

void ResultForms::RegisterPlotTarget(int id, PlotTarget target)
{
    if (target)
        plotTargets_[id] = std::move(target);
    else
        plotTargets_.erase(id);
}

bool ResultForms::PlotValues(ResultForm& form, int firstRow, int lastRow)
{
    auto it = plotTargets_.find(form.ID);
    if (it == plotTargets_.end())
        return false;
    PlotTarget target = it->second;
    target(form, firstRow, lastRow);
    return true;
}

void ResultForms::ProjectReset()
{
    // Reset below runs on every window from kFirst to kLast, creating each model not yet made, so
    // afterwards all of them exist.
    for (int w = 0; w <= kLast; ++w)
        (*this)(w).GotData = false;
    for (int w = kFirst; w <= kLast; ++w)
        (*this)(w).Reset();
}

bool ResultForms::MetricUnits() const
{
    // Without a unit system source the models compute in metric units.
    return metric_ ? metric_() : true;
}

UiServices* ResultForms::Ui()
{
    return ui_;
}

void RegisterResultSections(ProjectSections& sections, ResultForms& forms)
{
    for (const AnalysisRow& row : kAnalyses) {
        const int w = row.WindowIndex;
        const int id = row.ResultFormID;
        // Code 10 is the one analysis whose results are read from its own project section rather
        // than recomputed.
        const bool campanella = id == 10;
        ProjectSectionOwner owner{
            campanella ? std::string(ResultForm::kCampanellaSection) : "Results window " + std::to_string(w),
            ProjectSlot::Analysis(w, AnalysisStep::ResultWindow),
            [&forms, w, id](IniFile&, const std::string&) { forms(w).ID = id; },
            [&forms, w, id, campanella](IniFile& ini, const std::string& file) {
                ResultForm& form = forms(w);
                form.ID = id;
                if (campanella)
                    form.Load_from(ini, file);
            },
            {}};
        // A pile window reruns its method after an open only through Update, which does nothing
        // once the model is Computed.
        if (row.Kind == SummaryKind::Pile)
            owner.afterLoad = [&forms, w] { forms(w).Update(); };
        sections.Register(std::move(owner));
    }
}

bool ResultForms::RunAnalysis(int id, ResultForm& requester)
{
    return RunGuarded(id, &requester);
}

bool ResultForms::Run(int id)
{
    return RunGuarded(id, nullptr);
}

bool ResultForms::RunInProgress() const
{
    for (const auto& form : forms_)
        if (form && form->Filling())
            return true;
    return false;
}

bool ResultForms::RunGuarded(int id, ResultForm* requester)
{
    auto it = runs_.find(id);
    if (it == runs_.end())
        return false;
    // The run fills the window of its own index. While any window is being
    // filled (the reader came back through pending events of a run) a second
    // run would reset a table under the first one, or fill another one with
    // the status line and the pointer of the first: it does not start.
    ResultForm* target = nullptr;
    // A code with no analysis row gets no guarded window, but its run still goes ahead.
    if (const AnalysisRow* row = AnalysisByResultFormID(id))
        target = &(*this)(row->WindowIndex);
    // Only the requester is skipped here, so a lazy read from the window being filled may still
    // run. Another filling window makes this return true without running.
    for (const auto& form : forms_)
        if (form && form.get() != requester && form->Filling())
            return true;
    // A copy is taken because the run may replace its own registration, which would otherwise
    // destroy the function while it runs.
    AnalysisRun run = it->second; // the run may register again while it runs
    std::optional<ResultForm::FillGuard> guard;
    if (target != nullptr && target != requester)
        guard.emplace(*target);
    try {
        run();
    } catch (const std::exception& e) {
        // A lazy read must not end the caller's work: report and go on with
        // what the window holds.
        if (UiServices* ui = Ui())
            ShowError(*ui, 5, e.what(), ResultForm::kModuleName);
    }
    // This is true even when the run threw, since the window keeps whatever it already holds.
    return true;
}

void RecomputeUsedAnalyses(ResultForms& forms, SummaryClass& summary, MenuState& menus, bool readingsChanged)
{
    for (const AnalysisRow& row : kAnalyses) {
        const bool profile = row.Kind == SummaryKind::Profile;
        const bool used = profile ? summary.ProfileUsed(row.SummaryEntry) : summary.Used(row.SummaryEntry);
        // A profiling reads no pile, so it reruns only when the readings changed, while a used
        // pile method reruns every time.
        if (!used || (profile && !readingsChanged))
            continue;
        ResultForm& form = forms(row.WindowIndex);
        form.Reset();
        // Run also returns true when it skipped because another window was filling, so only a code
        // with no registered run reaches the drop below.
        if (forms.Run(row.ResultFormID))
            continue;
        // No run computes it: what it holds belongs to the readings before.
        form.GotData = false;
        DropAnalysis(summary, menus, row);
        if (UiServices* ui = forms.Ui())
            ui->Message(DroppedAnalysisMessage(row, "it is read from a project file and never computed here"),
                        MsgButtons::Ok, MsgIcon::Exclamation);
    }
}

} // namespace sondrix
