#pragma once
// The project commands of the main window: File > Open with the program's
// own Open dialog, File > Save All's writer, the recent-file items, the
// project named on the command line, the folder chooser of File > Default
// Directory and Help > About.
//
// Opening never drops the current project before the new one is known to
// load: the save question comes first, a Cancel anywhere changes nothing,
// and a file that is missing, no project or from a later version is
// reported with the project left as it was.

#include "core/project_file.h"

#include <functional>
#include <optional>
#include <string>

namespace sondrix {

class CommonDialog;
class CoreState;
class FileHistory;
class MenuState;
class VorForm;

inline constexpr const char* kOpenTitle = "Open";

// What the commands need of the main window; each piece can be replaced so
// that tests run the commands without windows.
struct ProjectCommandSteps {
    // The save question when the project is modified: false to stop.
    std::function<bool()> askToSave;
    // Forgets the current project (the main window's reset).
    std::function<void()> resetFile;
    std::function<void(const std::string& caption)> setCaption;
    FileHistory* history = nullptr;
    MenuState* menus = nullptr;
    // The shared common dialog, which learns the name of an opened project.
    CommonDialog* fileDialog = nullptr;
    std::string defaultFolder;
    // The Open dialog: the chosen path, nothing on Cancel.
    std::function<std::optional<std::string>(const std::string& defaultFolder)> chooseProject;
};

// File > Open. True when a project was opened.
bool OpenProjectCommand(CoreState& core, const ProjectCommandSteps& steps);
// Checks a file that is about to be opened: it exists and is a project of
// this version or an earlier one. Tells the user what is wrong and returns
// false otherwise.
bool CheckProjectBeforeOpen(CoreState& core, const std::string& file);

// Save All's writer: writes the project; on failure tells the user why and
// returns false (the modified flag stays).
bool SaveProjectReporting(CoreState& core, const std::string& target);

// The steps of the running program: the main window's save question,
// reset, caption, recent files, menus, FileMan_dlg and default folder, and
// the Open dialog FileSel.
ProjectCommandSteps MainWindowProjectSteps(VorForm& form);
// Registers the commands with the main window: File > Open, the project
// writer of Save All, the check and the opener of recent files and the
// command line, the folder chooser and Help > About. Register before the
// window's load.
void RegisterProjectCommands(VorForm& form);

} // namespace sondrix
