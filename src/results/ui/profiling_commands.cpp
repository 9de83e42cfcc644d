#include "results/ui/profiling_commands.h"

#include "core/app_state.h"
#include "core/menu_table.h"
#include "core/project_sections.h"
#include "core/ui/vor_form.h"
#include "core/unit_system.h"
#include "platform/common_dialog.h"
#include "results/eslami_profile.h"
#include "results/result_forms.h"
#include "results/robertson_profile.h"
#include "results/soil_profiling.h"
#include "results/ui/chart_file_dialog.h"
#include "results/ui/profile_param_dialog.h"
#include "results/ui/result_window.h"
#include "results/ui/results_commands.h"

#include <exception>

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
                                   MenuId::MResultsClasification, MenuId::MCPT, kEslamiProfilingCaption,
                                   kEslamiResultsCaption};
constexpr ProfilingCommand kRobertson{robertson_profile::kWindowIndex, robertson_profile::kResultFormID,
                                      MenuId::MResultsRobertson, MenuId::MCPTRobertson, kRobertsonResultsCaption,
                                      kRobertsonResultsCaption};

void Tell(UiServices& ui, const std::string& text)
{
    ui.Message(text, MsgButtons::Ok, MsgIcon::Exclamation);
}

// One run of the profiling into its window, however it was started; a
// completed run enables its Results item.
ProfileOutcome RunInto(const ProfilingCommand& which, SoilProfiling& profiling, VorForm& form)
{
    AppState& app = App();
    CommonDialogChartFileHost charts(form.FileMan_dlg(), app.ProgramFolder);
    UiProfileRunHost host(app.RequireUi(), charts);
    ResultForm& window = app.Part<ResultForms>()(which.windowIndex);
    const bool metric = app.Part<Units>().Metric();
    ProfileOutcome outcome;
    try {
        outcome = which.windowIndex == kEslami.windowIndex
                      ? profiling.RunEslami(app.CPTData, metric, window, *app.CurrentSummary, host)
                      : profiling.RunRobertson(app.CPTData, metric, window, *app.CurrentSummary, host);
    } catch (const std::exception& e) {
        outcome = ProfileOutcome::Refused(std::string("The soil profile could not be determined: ") + e.what());
    }
    if (outcome.done)
        form.Menus().SetEnabled(which.resultsItem, true);
    return outcome;
}

// Proceed of a dialog: the window hidden, the run, then the window shown
// with its rows and the project marked changed.
void Proceed(const ProfilingCommand& which, SoilProfiling& profiling, VorForm& form)
{
    AppState& app = App();
    ResultWindows& windows = AppResultWindows();
    ResultForms& forms = app.Part<ResultForms>();
    windows.Hide(which.windowIndex);
    ProfileOutcome outcome;
    {
        ResultForm::FillGuard filling(forms(which.windowIndex));
        outcome = RunInto(which, profiling, form);
    }
    if (!outcome.done) {
        Tell(app.RequireUi(), outcome.message);
        return;
    }
    form.Menus().SetEnabled(which.graphItem, true);
    form.Menus().SetEnabled(which.resultsItem, true);
    forms(which.windowIndex).ID = which.resultFormID;
    windows.Show(which.windowIndex, which.proceedCaption);
    windows.Window(which.windowIndex).ResizeForm();
    app.Modified = true;
}

ProfilingDialogContext ContextFor(AppState& app)
{
    return ProfilingDialogContext{app.CPTData, [] { return App().Part<Units>().Metric(); }, app.RequireUi(),
                                  [] { return App().Part<ResultForms>().RunInProgress(); }};
}

void ShowResults(const ProfilingCommand& which)
{
    AppResultWindows().Show(which.windowIndex, which.resultsCaption);
    App().Part<ResultForms>()(which.windowIndex).Update();
}

// The sections are written and read when the profiling is used.
void RegisterSections(ProjectSections& sections, SoilProfiling& profiling)
{
    sections.Register(ProjectSectionOwner{
        ProfileParam::kSection, ProjectSlot::Analysis(kEslami.windowIndex, AnalysisStep::Parameters),
        [&profiling](AppState&, IniFile& ini, const std::string& file) { profiling.Eslami.SaveTo(ini, file); },
        [&profiling](AppState&, IniFile& ini, const std::string& file) { profiling.Eslami.LoadFrom(ini, file); },
        {}});
    sections.Register(ProjectSectionOwner{
        RobertsonParam::kSection, ProjectSlot::Analysis(kRobertson.windowIndex, AnalysisStep::Parameters),
        [&profiling](AppState& app, IniFile& ini, const std::string& file) {
            profiling.Robertson.SaveTo(ini, file, app.Part<Units>().Metric());
        },
        [&profiling](AppState& app, IniFile& ini, const std::string& file) {
            profiling.Robertson.LoadFrom(ini, file, app.Part<Units>().Metric());
        },
        {}});
}

void ShowEslamiProfiling(SoilProfiling& profiling, VorForm& form)
{
    ProfileParamDialog dialog(profiling.Eslami, ContextFor(App()), &form);
    if (dialog.exec() == QDialog::Accepted)
        Proceed(kEslami, profiling, form);
}

void ShowRobertsonProfiling(SoilProfiling& profiling, VorForm& form)
{
    RobertsonParamDialog dialog(profiling.Robertson, ContextFor(App()), &form);
    if (dialog.exec() == QDialog::Accepted)
        Proceed(kRobertson, profiling, form);
}

} // namespace

void RegisterProfilingCommands(VorForm& form, SoilProfiling& profiling)
{
    AppState& app = App();
    ResultForms& forms = app.Part<ResultForms>();
    for (const ProfilingCommand* which : {&kEslami, &kRobertson}) {
        forms.RegisterRun(which->resultFormID, [which, &profiling, &form] {
            const ProfileOutcome outcome = RunInto(*which, profiling, form);
            if (!outcome.done)
                Tell(App().RequireUi(), outcome.message);
        });
        form.SetCommand(which->resultsItem, [which] { ShowResults(*which); });
    }
    form.SetCommand(MenuId::MAnalysisClasification, [&profiling, &form] { ShowEslamiProfiling(profiling, form); });
    form.SetCommand(MenuId::MAnalysisRobertson, [&profiling, &form] { ShowRobertsonProfiling(profiling, form); });
    RegisterSections(app.Part<ProjectSections>(), profiling);
    app.Part<Units>().Register(RobertsonParam::kUnitConversionName, profiling.Robertson.Conversion());
}

} // namespace sondrix
