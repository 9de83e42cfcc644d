#pragma once
// The program's main window: an MDI window with every menu, the status line
// at its bottom edge and the shared common dialog FileMan_dlg. It loads the
// settings and the recent-file list, resets the project, opens a project
// named on the command line, asks the save question before the program ends
// and writes the settings file at the end.
//
// The project's lifecycle (New, Open, recent files, Save All, the reset and
// the save question) is the ProjectController's; this window gives it its
// dialogs and its caption (ProjectWindows) and routes the menu items to it.
//
// Other parts of the program plug in by registration, so that this window
// needs none of their code:
//   - menu commands: SetCommand(id, command) (an item without one is shown
//     disabled); its enabling through Menus() (the live MenuState);
//   - the reset and File > New: Project().AddResetHook/AddNewProjectHook;
//   - the window's end: AddTeardownHook (listeners that reach into this
//     window let go of it while all of it still stands);
//   - the folder chooser of File > Default Directory: SetFolderChooser (by
//     default the folder dialog DirSel).
// Register before Load.

#include "core/file_history.h"
#include "core/menu_table.h"
#include "core/project_controller.h"
#include "core/settings_file.h"

#include <QMainWindow>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QLabel;
class QMdiArea;

namespace sondrix {

class CommonDialog;
class CoreState;
class FileSel;
class HelpWindow;
class MenuBarView;
class PrinterSurface;

inline constexpr const char* kOpenTitle = "Open";

class VorForm : public QMainWindow, private ProjectWindows {
    Q_OBJECT
public:
    // Lets the user pick a folder, starting at the one given; nothing on Cancel.
    using FolderChooser = std::function<std::optional<std::string>(const std::string& current)>;

    // The state and the controller outlive the window, which attaches itself
    // to the controller as its windows.
    VorForm(CoreState& core, ProjectController& project, QWidget* parent = nullptr);
    ~VorForm() override;

    // ---- registration
    void SetCommand(MenuId id, std::function<void()> command);
    MenuState& Menus();
    // Runs first when the window is destroyed, before any of it goes (its
    // child windows deactivate only afterwards).
    void AddTeardownHook(std::function<void()> hook);
    void SetFolderChooser(FolderChooser chooser) { folderChooser_ = std::move(chooser); }

    // ---- the window's parts
    QMdiArea* MdiArea() const { return mdi_; }
    QLabel* Status() const { return status_; }
    CommonDialog& FileMan_dlg() { return *fileManDlg_; }
    // The program's printer, made on first use.
    PrinterSurface& Printer();
    CoreState& Core() { return core_; }
    ProjectController& Project() { return project_; }
    FileHistory& History();
    const AppSettings& Settings() const;
    const std::string& DefaultDir() const;
    void SetDefaultDir(const std::string& folder);
    const std::string& SettingsPath() const { return settingsPath_; }
    MenuBarView& MenuBar() { return *menuBar_; }

    // ---- the window's own work
    // The load: settings and recent files from settingsFolder, the default
    // folder, the reset, then the command-line project (an absolute path,
    // or empty) when that file exists. Shows the window.
    void Load(const std::string& settingsFolder, const std::string& commandLineProject);
    // Writes the settings file (once) and ends the program (finished()).
    void Finish();
    bool IsFinished() const { return finished_; }

    // File > Default Directory: the folder chooser; the project is marked
    // modified, also when the user cancels.
    void ChooseDefaultDirectory();
    void Exit();
    // File > Printer Setup: the printer dialog over the program's printer
    // (or its PDF file), which every later printout uses.
    void SetUpPrinter();
    // Help > Contents: the help window with the first page of the help
    // (CoreState::HelpFile); a message naming the file when it is missing.
    void ShowHelpContents();
    // The help window, once Help > Contents has made it.
    HelpWindow* Help() const;

signals:
    // Finish ran: the program ends.
    void finished();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // ProjectWindows
    void SetCaption(const std::string& caption) override;
    std::optional<std::string> ChooseProjectToOpen(const std::string& folder) override;
    std::optional<std::string> ChooseFileToSave(const FileChoiceRequest& request) override;
    void ProjectOpenedFrom(const std::string& path) override;

    void RunCommand(MenuId id);
    void ReportFailure(const std::string& what);
    void RegisterOwnCommands();

    CoreState& core_;
    ProjectController& project_;
    QMdiArea* mdi_ = nullptr;
    QLabel* status_ = nullptr;
    std::unique_ptr<CommonDialog> fileManDlg_;
    std::unique_ptr<PrinterSurface> printer_;
    MenuBarView* menuBar_ = nullptr;
    std::string historyKey_;
    std::string settingsPath_;
    std::vector<std::function<void()>> teardownHooks_;
    FolderChooser folderChooser_;
    bool finished_ = false;
    bool inCloseQuestion_ = false;
};

// The start procedure: the core state's start-up values (the method
// summary, the unit system, the printer fonts), then the main window's load
// with the command-line project. The summary is filled before the project
// opens so that the project finds its results windows.
void StartProgram(VorForm& form, const std::string& settingsFolder, const std::string& commandLineProject);

// The folder of the settings file: $SONDRIX_CONFIG_DIR when set, else the
// user's configuration folder with "Sondrix" (~/.config/Sondrix).
std::string DefaultSettingsFolder();

} // namespace sondrix
