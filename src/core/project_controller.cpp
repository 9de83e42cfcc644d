#include "core/project_controller.h"

#include "core/core_state.h"
#include "core/project_file.h"
#include "core/shared_routines.h"

#include <filesystem>
#include <system_error>

namespace sondrix {

std::string MissingProjectMessage(const std::string& file)
{
    return "The file \"" + file + "\" no longer exists.";
}

ProjectController::ProjectController(CoreState& core) : core_(core) {}

void ProjectController::AddResetHook(std::function<void()> hook)
{
    if (hook)
        resetHooks_.push_back(std::move(hook));
}

void ProjectController::AddNewProjectHook(std::function<void()> hook)
{
    if (hook)
        newProjectHooks_.push_back(std::move(hook));
}

void ProjectController::AddForgetInputsHook(std::function<void()> hook)
{
    if (hook)
        forgetInputsHooks_.push_back(std::move(hook));
}

void ProjectController::AddInputChangedHook(std::function<void(AnalysisInput)> hook)
{
    if (hook)
        inputChangedHooks_.push_back(std::move(hook));
}

void ProjectController::InputChanged(AnalysisInput what)
{
    ++changes_;
    for (const auto& hook : inputChangedHooks_)
        hook(what);
    ViewsFollow();
}

void ProjectController::AddViewHook(std::function<void()> hook)
{
    if (hook)
        viewHooks_.push_back(std::move(hook));
}

void ProjectController::ViewsFollow()
{
    // A view that computes what it shows may let events run: a change made
    // meanwhile is shown once the next change is over.
    if (viewsFollowing_ || shownChanges_ == changes_)
        return;
    struct Following {
        bool& flag;
        explicit Following(bool& f) : flag(f) { flag = true; }
        ~Following() { flag = false; }
    } following(viewsFollowing_);
    shownChanges_ = changes_;
    for (const auto& hook : viewHooks_)
        hook();
}

void ProjectController::SetCaption(const std::string& caption)
{
    if (windows_)
        windows_->SetCaption(caption);
}

// ------------------------------------------------------------ reset

void ProjectController::ResetFile()
{
    MenuState& menus = core_.Menus;
    BusyPointer busy(core_.Ui);
    core_.CurrentSummary = &core_.ProjectSummary;

    for (MenuId id : {menu::EslamiFelleniusProfilingResults, menu::RobertsonProfilingResults, menu::RobertsonCampanellaProfilingResults})
        menus.SetEnabled(id, false);
    menus.SetEnabled(menu::EslamiFelleniusPileResults, false);
    for (int i = 2; i <= 6; ++i) {
        menus.SetEnabled(MResults(i), false);
        menus.SetEnabled(MPr(i), false);
    }
    // Nothing the old sounding computed stays: no used flag of a profiling
    // or a pile method, no total.
    core_.ProjectSummary = SummaryClass{};
    core_.ProjectSummary.FillMethodTable();
    menus.SetEnabled(menu::ResultsSummary, false);
    menus.SetEnabled(menu::EslamiFelleniusPileGraph, false);
    for (MenuId id : {menu::CptOnlyGraph, menu::CptEslamiFelleniusGraph, menu::CptRobertsonGraph, menu::CptRobertsonCampanellaGraph})
        menus.SetEnabled(id, false);
    menus.SetEnabled(menu::PrintCptData, false);
    core_.ProjectFileName.clear();

    // The windows of other parts close before the sounding they show goes.
    for (const auto& hook : resetHooks_)
        hook();

    SetCaption(kMainCaption);
    core_.CPTData.Reset();
    core_.UnitWeight = 10.0f;
    ++changes_;
}

// ------------------------------------------------------------ the question

bool ProjectController::AskToSaveChanges(bool leavingProgram)
{
    if (!modified_)
        return true;
    switch (core_.Ui.Message(kSaveQuestion, MsgButtons::YesNoCancel, MsgIcon::Question)) {
    case MsgResult::Yes:
        // A save that is cancelled or fails keeps everything as it was.
        return SaveAll();
    case MsgResult::No:
        if (leavingProgram)
            core_.ClosingWithoutSave = true;
        return true;
    default:
        return false;
    }
}

// ------------------------------------------------------------ New

void ProjectController::New()
{
    if (!AskToSaveChanges())
        return;
    ResetFile();
    ForgetInputs();
    for (const auto& hook : newProjectHooks_)
        hook();
    modified_ = false;
    core_.Menus.SetEnabled(menu::CptData, false);
    ViewsFollow();
}

void ProjectController::ForgetInputs()
{
    // The reset keeps the sounding's unit labels, water table, area ratio
    // and ranges for an import; a new project has none of the old ones.
    core_.CPTData = Data{};
    core_.UnitWeight = 10.0f;
    core_.Info.Reset();
    ResetPileInfo(core_.Pile_Info, core_.Units.System());
    for (const auto& hook : forgetInputsHooks_)
        hook();
}

// ------------------------------------------------------------ opening

bool ProjectController::Open()
{
    if (!AskToSaveChanges() || !windows_)
        return false;
    const std::optional<std::string> chosen = windows_->ChooseProjectToOpen(core_.Settings.DefaultDir);
    if (!chosen || !FileExists(*chosen))
        return false; // Cancel, or OK with no file: nothing changes
    return OpenFile(*chosen, OpenedFrom::OpenDialog);
}

bool ProjectController::OpenRecentFile(int index)
{
    if (index < 1 || index > core_.History.Count())
        return false;
    if (!AskToSaveChanges())
        return false;
    const std::string file = core_.History.GetFileName(index);
    return OpenFile(file, OpenedFrom::RecentFile);
}

bool ProjectController::OpenAtStartUp(const std::string& path)
{
    return !path.empty() && OpenFile(path, OpenedFrom::CommandLine);
}

bool ProjectController::OpenFile(const std::string& path, OpenedFrom from)
{
    if (!FileExists(path)) {
        // The recent-file list may name a file that has gone since; the
        // other ways have just seen the file, or say nothing (the command
        // line).
        if (from == OpenedFrom::RecentFile)
            core_.Ui.Message(MissingProjectMessage(path), MsgButtons::Ok, MsgIcon::Exclamation);
        return false;
    }
    // The file is checked before the project is reset for it; a rejected
    // file leaves everything as it was.
    const ProjectOpenResult opened = OpenProject(path, core_, [&] {
        ResetFile();
        // A key or a section the file does not hold leaves the default, not
        // the value of the project before.
        ForgetInputs();
        core_.ProjectFileName = path;
        // While a recent file loads, the caption names it.
        if (from == OpenedFrom::RecentFile)
            SetCaption(StripPath(path));
    });
    if (!opened.loaded)
        return false;
    // The project is the file's now: an answer of No to the save question
    // before it leaves nothing to ask about.
    modified_ = false;
    SetCaption(kMainCaption);
    EnableProjectMenus(core_.Menus, opened);
    if (from != OpenedFrom::CommandLine)
        core_.History.Add(path);
    if (windows_)
        windows_->ProjectOpenedFrom(path);
    ++changes_;
    ViewsFollow();
    return true;
}

// ------------------------------------------------------------ saving

bool ProjectController::SaveAll()
{
    if (!windows_)
        return false;
    FileChoiceRequest request;
    request.title = kSaveProjectTitle;
    request.filter = kProjectFileFilter;
    request.filterIndex = 1;
    request.fileName = core_.ProjectFileName;
    request.initialFolder = core_.Settings.DefaultDir;
    request.askBeforeOverwrite = true;
    std::string target;
    for (;;) {
        const std::optional<std::string> chosen = windows_->ChooseFileToSave(request);
        if (!chosen || chosen->empty())
            return false;
        target = *chosen;
        if (!GetExtension(target).empty())
            break;
        // A file name without an extension gets the project's (a point in a
        // folder name does not count); the file of that name is replaced
        // only with the user's word, too.
        target = ChangeExtension(target, kProjectExtension);
        std::error_code ec;
        if (!std::filesystem::exists(target, ec))
            break;
        const MsgResult answer = core_.Ui.Message(StripPath(target) + " already exists.\rDo you want to replace it?",
                                                  MsgButtons::YesNo, MsgIcon::Exclamation, kSaveProjectTitle);
        if (answer == MsgResult::Yes)
            break;
        request.fileName = target;
    }

    ProjectSaveResult result;
    {
        BusyPointer busy(core_.Ui);
        result = SaveProject(target, core_);
    }
    if (!result.saved) {
        // Modified stays; the user learns why.
        core_.Ui.Message(result.error, MsgButtons::Ok, MsgIcon::Exclamation);
        return false;
    }
    core_.ProjectFileName = target;
    SetCaption(kMainCaption);
    core_.History.Add(target);
    modified_ = false;
    return true;
}

} // namespace sondrix
