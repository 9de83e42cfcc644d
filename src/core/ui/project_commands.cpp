#include "core/ui/project_commands.h"

#include "core/app_state.h"
#include "core/file_history.h"
#include "core/menu_table.h"
#include "core/shared_routines.h"
#include "core/ui/about_dialog.h"
#include "core/ui/dir_sel_dialog.h"
#include "core/ui/file_sel_dialog.h"
#include "core/ui/vor_form.h"
#include "platform/common_dialog.h"

#include <QPointer>

namespace sondrix {

namespace {

// The Open dialog is made once and keeps its place and folder between uses;
// the main window owns it.
struct OpenDialogHolder {
    QPointer<FileSel> dialog;
};

std::string MissingFileMessage(const std::string& file)
{
    return "The file \"" + file + "\" no longer exists.";
}

} // namespace

bool CheckProjectBeforeOpen(const std::string& file)
{
    AppState& app = App();
    UiServices& ui = app.RequireUi();
    if (!FileExists(file)) {
        ui.Message(MissingFileMessage(file), MsgButtons::Ok, MsgIcon::Exclamation);
        return false;
    }
    return !ReportRejectedProject(ui, ReadProjectHeader(app.Ini, file), file);
}

bool OpenProjectCommand(const ProjectCommandSteps& steps)
{
    if (App().Modified && steps.askToSave && !steps.askToSave())
        return false;
    if (!steps.chooseProject)
        return false;
    const std::optional<std::string> chosen = steps.chooseProject(steps.defaultFolder);
    if (!chosen || !FileExists(*chosen))
        return false; // Cancel, or OK with no file: nothing changes
    const std::string file = *chosen;
    AppState& app = App();
    // The file is checked before the project is reset for it.
    const ProjectOpenResult opened = OpenProject(file, app, [&] {
        if (steps.resetFile)
            steps.resetFile();
        app.ProjectFileName = file;
    });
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

bool SaveProjectReporting(const std::string& target)
{
    const ProjectSaveResult result = SaveProject(target);
    if (!result.saved)
        App().RequireUi().Message(result.error, MsgButtons::Ok, MsgIcon::Exclamation);
    return result.saved;
}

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
        OpenDialogHolder& holder = App().Part<OpenDialogHolder>();
        if (!holder.dialog)
            holder.dialog = new FileSel(App(), &form);
        FileSel& dialog = *holder.dialog;
        dialog.SetFilter(kProjectFileFilter);
        dialog.SetDialogTitle(kOpenTitle);
        dialog.SetInitDir(defaultFolder);
        dialog.SetCancelError(true);
        try {
            dialog.Action(1);
        } catch (const CommonDialogCancelled&) {
            return std::nullopt;
        }
        return dialog.FileName();
    };
    return steps;
}

void RegisterProjectCommands(VorForm& form)
{
    form.SetCommand(MFile(2), [&form] { OpenProjectCommand(MainWindowProjectSteps(form)); });
    form.SetProjectSaver([](const std::string& target) { return SaveProjectReporting(target); });
    // A recent file is checked before the window resets the project for it.
    form.SetProjectChecker([](const std::string& file) { return CheckProjectBeforeOpen(file); });
    // The recent files and the command line: the window has reset the project
    // and named it; a file that does not load leaves it unnamed.
    form.SetProjectOpener([&form](const std::string& file) {
        const ProjectOpenResult opened = OpenProject(file);
        if (opened.loaded)
            EnableProjectMenus(form.Menus(), opened);
        else
            App().ProjectFileName.clear();
    });
    form.SetFolderChooser([&form](const std::string& current) -> std::optional<std::string> {
        DirSel chooser(&form);
        chooser.SetPath(QString::fromStdString(current));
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
