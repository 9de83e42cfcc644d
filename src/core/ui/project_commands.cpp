/*
 * Carries out the main window's project commands: File > Open through a ProjectCommandSteps
 * bundle, the project writer that reports failures, the check and the opener used for recent files
 * and the command line, the default-folder chooser and Help > About. OpenProjectCommand runs its
 * steps in a fixed order: save question, chooser, existence test, OpenProject with a reset
 * callback, then caption, menus, history and common dialog. An empty step is skipped, except
 * chooseProject, whose absence ends the command. The registered lambdas capture the form and its
 * CoreState by reference, so both must outlive the commands.
 */
#include "core/ui/project_commands.h"

#include "core/core_state.h"
#include "core/file_history.h"
#include "core/menu_table.h"
#include "core/shared_routines.h"
#include "core/ui/about_dialog.h"
#include "core/ui/dir_sel_dialog.h"
#include "core/ui/file_sel_dialog.h"
#include "core/ui/vor_form.h"
#include "platform/common_dialog.h"


namespace sondrix {

namespace {

std::string MissingFileMessage(const std::string& file)
{
    return "The file \"" + file + "\" no longer exists.";
}

} // namespace

// A missing file gets its own message here; every other refusal is reported by
// ReportRejectedProject on the header read through core.Ini, and its true answer becomes false.
bool CheckProjectBeforeOpen(CoreState& core, const std::string& file)
{
    UiServices& ui = core.Ui;
    if (!FileExists(file)) {
        ui.Message(MissingFileMessage(file), MsgButtons::Ok, MsgIcon::Exclamation);
        return false;
    }
    return !ReportRejectedProject(ui, ReadProjectHeader(core.Ini, file), file);
}

bool OpenProjectCommand(CoreState& core, const ProjectCommandSteps& steps)
{
    // The question is asked only when the project is modified and a step is given; with no
    // askToSave step the open goes ahead without asking.
    if (core.Modified && steps.askToSave && !steps.askToSave())
        return false;
    // With no chooser there is no file to open, so the command ends and nothing has changed.
    if (!steps.chooseProject)
        return false;
    const std::optional<std::string> chosen = steps.chooseProject(steps.defaultFolder);
    // A path that has vanished since it was chosen also ends quietly here, without the message
    // that CheckProjectBeforeOpen would show.
    if (!chosen || !FileExists(*chosen))
        return false; // Cancel, or OK with no file: nothing changes
    const std::string file = *chosen;
    // The file is checked before the project is reset for it.
    const ProjectOpenResult opened = OpenProject(file, core, [&] {
        if (steps.resetFile)
            steps.resetFile();
        core.ProjectFileName = file;
    });
    // A file that fails to load stops here, so the caption, menus, history and common dialog keep
    // their earlier state.
    if (!opened.loaded)
        return false;
    if (steps.setCaption)
        steps.setCaption(kMainCaption);
    if (steps.menus)
        EnableProjectMenus(*steps.menus, opened);
    if (steps.history)
        steps.history->Add(file);
    if (steps.fileDialog)
        steps.fileDialog->SetFileName(file);
    return true;
}

// Returns SaveProject's own flag and shows its error text as it is; nothing here touches
// core.Modified.
bool SaveProjectReporting(CoreState& core, const std::string& target)
{
    const ProjectSaveResult result = SaveProject(target, core);
    if (!result.saved)
        core.Ui.Message(result.error, MsgButtons::Ok, MsgIcon::Exclamation);
    return result.saved;
}

// The lambdas hold form by reference, so the steps are valid only while the form lives;
// defaultFolder is copied now, so a later change of the default folder needs freshly built steps.
ProjectCommandSteps MainWindowProjectSteps(VorForm& form)
{
    ProjectCommandSteps steps;
    steps.askToSave = [&form] { return form.AskToSaveChanges(); };
    steps.resetFile = [&form] { form.ResetFile(); };
    steps.setCaption = [&form](const std::string& caption) { form.setWindowTitle(QString::fromStdString(caption)); };
    steps.history = &form.History();
    steps.menus = &form.Menus();
    steps.fileDialog = &form.FileMan_dlg();
    steps.defaultFolder = form.DefaultDir();
    steps.chooseProject = [&form](const std::string& defaultFolder) -> std::optional<std::string> {
        // The Open dialog is made once and keeps its place and folder between
        // uses; the main window owns it.
        FileSel* found = form.findChild<FileSel*>(QString(), Qt::FindDirectChildrenOnly);
        // A FileSel made here is parented to form, so the next search finds it as a direct child.
        FileSel& dialog = found ? *found : *new FileSel(form.Core(), &form);
        dialog.SetFilter(kProjectFileFilter);
        dialog.SetDialogTitle(kOpenTitle);
        dialog.SetInitDir(defaultFolder);
        // With this set, Cancel comes back as CommonDialogCancelled, which the catch below turns
        // into an empty result.
        dialog.SetCancelError(true);
        try {
            dialog.Action(1);
        } catch (const CommonDialogCancelled&) {
            return std::nullopt;
        }
        // An empty name is still returned; OpenProjectCommand's FileExists test then turns it into
        // no change.
        return dialog.FileName();
    };
    return steps;
}

void RegisterProjectCommands(VorForm& form)
{
    CoreState& core = form.Core();
    // The steps are rebuilt on every File > Open, so the default folder they carry is the current
    // one.
    form.SetCommand(MFile(2), [&form, &core] { OpenProjectCommand(core, MainWindowProjectSteps(form)); });
    form.SetProjectSaver([&core](const std::string& target) { return SaveProjectReporting(core, target); });
    // A recent file is checked before the window resets the project for it.
    form.SetProjectChecker([&core](const std::string& file) { return CheckProjectBeforeOpen(core, file); });
    // The recent files and the command line: the window has reset the project
    // and named it; a file that does not load leaves it unnamed.
    form.SetProjectOpener([&form, &core](const std::string& file) {
        // Unlike File > Open, this updates no caption, history or common dialog; only the menus
        // follow a successful load.
        const ProjectOpenResult opened = OpenProject(file, core);
        if (opened.loaded)
            EnableProjectMenus(form.Menus(), opened);
        else
            core.ProjectFileName.clear();
    });
    form.SetFolderChooser([&form](const std::string& current) -> std::optional<std::string> {
        DirSel chooser(&form);
        chooser.SetPath(QString::fromStdString(current));
        // Cancel gives no folder; the window also ignores an empty path, so the default folder
        // stays as it was.
        if (!chooser.Display())
            return std::nullopt;
        return chooser.Path().toStdString();
    });
    form.SetCommand(MenuId::Help_About, [&form] {
        About box(&form);
        box.Display(form.windowIcon());
    });
}

} // namespace sondrix
