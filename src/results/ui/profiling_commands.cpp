#include "results/ui/profiling_commands.h"

#include "core/analysis_index.h"
#include "core/core_state.h"
#include "core/dropped_analysis.h"
#include "core/menu_table.h"
#include "core/project_sections.h"
#include "core/ui/vor_form.h"
#include "platform/common_dialog.h"
#include "results/eslami_profile.h"
#include "results/results_state.h"
#include "results/robertson_profile.h"
#include "results/ui/chart_file_dialog.h"
#include "results/ui/profile_param_dialog.h"
#include "results/ui/result_window.h"
#include "results/ui/results_commands.h"

#include <exception>
#include <memory>

namespace sondrix {

namespace {

// What tells one profiling from the other in the commands.
struct ProfilingCommand {
    int windowIndex;
    int resultFormID;
    MenuId resultsItem;
    MenuId graphItem;
    const char* proceedCaption; // the window's caption after Proceed
    const char* resultsCaption; // the caption the Results menu gives it
};

constexpr ProfilingCommand kEslami{eslami_profile::kWindowIndex, eslami_profile::kResultFormID,
                                   menu::EslamiFelleniusProfilingResults, menu::CptEslamiFelleniusGraph, kEslamiProfilingCaption,
                                   kEslamiResultsCaption};
constexpr ProfilingCommand kRobertson{robertson_profile::kWindowIndex, robertson_profile::kResultFormID,
                                      menu::RobertsonProfilingResults, menu::CptRobertsonGraph, kRobertsonResultsCaption,
                                      kRobertsonResultsCaption};

void Tell(UiServices& ui, const std::string& text)
{
    ui.Message(text, MsgButtons::Ok, MsgIcon::Exclamation);
}

// The commands' view of the program: the states, the windows and the main
// window, all outliving the registrations.
struct Profilings {
    VorForm& form;
    CoreState& core;
    ResultsState& results;
    ResultWindows& windows;

    // One run of the profiling into its window, however it was started; a
    // completed run enables its Results item.
    ProfileOutcome RunInto(const ProfilingCommand& which)
    {
        SoilProfiling& profiling = results.Profiling;
        CommonDialogChartFileHost charts(form.FileMan_dlg(), core.ProgramFolder);
        UiProfileRunHost host(core.Ui, charts);
        ResultForm& window = results.Forms(which.windowIndex);
        const bool metric = core.Units.Metric();
        ProfileOutcome outcome;
        try {
            outcome = which.windowIndex == kEslami.windowIndex
                          ? profiling.RunEslami(core.CPTData, metric, window, *core.CurrentSummary, host)
                          : profiling.RunRobertson(core.CPTData, metric, window, *core.CurrentSummary, host);
        } catch (const std::exception& e) {
            outcome = ProfileOutcome::Refused(std::string("The soil profile could not be determined: ") + e.what());
        }
        if (outcome.done)
            form.Menus().SetEnabled(which.resultsItem, true);
        return outcome;
    }

    // Proceed of a dialog: the window hidden, the run, then the window shown
    // with its rows and the project marked changed.
    void Proceed(const ProfilingCommand& which)
    {
        windows.Hide(which.windowIndex);
        ProfileOutcome outcome;
        {
            ResultForm::FillGuard filling(results.Forms(which.windowIndex));
            outcome = RunInto(which);
        }
        if (!outcome.done) {
            Tell(core.Ui, outcome.message);
            return;
        }
        form.Menus().SetEnabled(which.graphItem, true);
        form.Menus().SetEnabled(which.resultsItem, true);
        results.Forms(which.windowIndex).ID = which.resultFormID;
        windows.Show(which.windowIndex, which.proceedCaption);
        windows.Window(which.windowIndex).ResizeForm();
        form.Project().MarkModified();
    }

    // A run that did not start from a dialog (an open, a new pile, edited
    // readings) was refused: a profiling the summary counts as used is
    // dropped, since its results belong to other inputs.
    void Refused(const ProfilingCommand& which, const std::string& why)
    {
        SummaryClass& summary = *core.CurrentSummary;
        const AnalysisRow* analysis = AnalysisByWindowIndex(which.windowIndex);
        if (!analysis || !summary.ProfileUsed(analysis->SummaryEntry)) {
            Tell(core.Ui, why);
            return;
        }
        DropAnalysis(summary, core.Menus, *analysis);
        results.Forms(which.windowIndex).Reset();
        results.Forms(which.windowIndex).GotData = false;
        windows.Hide(which.windowIndex);
        Tell(core.Ui, DroppedAnalysisMessage(*analysis, why));
    }

    ProfilingDialogContext DialogContext()
    {
        CoreState* c = &core;
        ResultForms* forms = &results.Forms;
        return ProfilingDialogContext{core.CPTData, [c] { return c->Units.Metric(); }, core.Ui,
                                      [forms] { return forms->RunInProgress(); }};
    }

    void ShowEslamiDialog()
    {
        ProfileParamDialog dialog(results.Profiling.Eslami, DialogContext(), &form);
        if (dialog.exec() == QDialog::Accepted)
            Proceed(kEslami);
    }

    void ShowRobertsonDialog()
    {
        RobertsonParamDialog dialog(results.Profiling.Robertson, DialogContext(), &form);
        if (dialog.exec() == QDialog::Accepted)
            Proceed(kRobertson);
    }

    void ShowResults(const ProfilingCommand& which)
    {
        windows.Show(which.windowIndex, which.resultsCaption);
        results.Forms(which.windowIndex).Update();
    }

    // The sections are written and read when the profiling is used.
    void RegisterSections()
    {
        SoilProfiling& profiling = results.Profiling;
        const Units& units = core.Units;
        core.Sections.Register(ProjectSectionOwner{
            ProfileParam::kSection, ProjectSlot::Analysis(kEslami.windowIndex, AnalysisStep::Parameters),
            [&profiling](IniFile& ini, const std::string& file) { profiling.Eslami.SaveTo(ini, file); },
            [&profiling](IniFile& ini, const std::string& file) {
                if (!profiling.Eslami.LoadFrom(ini, file))
                    throw DamagedSection(ProfileParam::kSection);
            },
            {}});
        core.Sections.Register(ProjectSectionOwner{
            RobertsonParam::kSection, ProjectSlot::Analysis(kRobertson.windowIndex, AnalysisStep::Parameters),
            [&profiling, &units](IniFile& ini, const std::string& file) {
                profiling.Robertson.SaveTo(ini, file, units.Metric());
            },
            [&profiling, &units](IniFile& ini, const std::string& file) {
                if (!profiling.Robertson.LoadFrom(ini, file, units.Metric()))
                    throw DamagedSection(RobertsonParam::kSection);
            },
            {}});
    }
};

} // namespace

void RegisterProfilingCommands(VorForm& form, ResultsState& results, ResultWindows& windows)
{
    CoreState& core = form.Core();
    // One set of commands for the life of the main window.
    auto profilings = std::make_shared<Profilings>(Profilings{form, core, results, windows});
    for (const ProfilingCommand* which : {&kEslami, &kRobertson}) {
        results.Forms.RegisterRun(which->resultFormID, [which, profilings] {
            const ProfileOutcome outcome = profilings->RunInto(*which);
            if (!outcome.done)
                profilings->Refused(*which, outcome.message);
        });
        form.SetCommand(which->resultsItem, [which, profilings] { profilings->ShowResults(*which); });
    }
    form.SetCommand(menu::RunEslamiFelleniusProfiling, [profilings] { profilings->ShowEslamiDialog(); });
    form.SetCommand(menu::RunRobertsonProfiling, [profilings] { profilings->ShowRobertsonDialog(); });
    profilings->RegisterSections();
    // A new or opened project starts from the dialogs' designed boxes.
    form.Project().AddForgetInputsHook([&results] { results.Profiling.ForgetProjectInputs(); });
    core.Units.Register(RobertsonParam::kUnitConversionName, results.Profiling.Robertson.Conversion());
}

} // namespace sondrix
