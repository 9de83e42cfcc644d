#pragma once
// The program's main window: an MDI window with every menu, the status line
// at its bottom edge and the shared common dialog FileMan_dlg. It loads the
// settings and the recent-file list, resets the project, opens a project
// named on the command line, asks the save question before the program ends
// and writes the settings file at the end.
//
// Other parts of the program plug in by registration, so that this window
// needs none of their code:
//   - menu commands: SetCommand(id, command) (an item without one is shown
//     disabled); its enabling through Menus() (the live MenuState);
//   - ResetFile: AddResetHook (results windows, graph windows, data grid);
//   - File > New: AddNewProjectHook (what New empties beyond the reset);
//   - opening and saving a project file: SetProjectOpener, SetProjectSaver;
//   - the folder chooser of File > Default Directory: SetFolderChooser.
// Register before Load. The window works on the core's state it is given.

#include "core/file_history.h"
#include "core/menu_table.h"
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
class MenuBarView;
class PrinterSurface;

inline constexpr const char* kMainCaptionLoading = "Sondrix";
inline constexpr const char* kMainCaption = "Sondrix ";
inline constexpr const char* kSaveQuestion = "Changes have been made to this file.  Do you want to save them?";
inline constexpr const char* kProjectFilter = "Sondrix (*.sdx)|*.sdx";
inline constexpr const char* kSaveProjectTitle = "Save Sondrix File";
inline constexpr const char* kOpenNotAvailable = "Opening projects is not available yet.";
inline constexpr const char* kSaveNotAvailable = "Saving projects is not available yet.";

class VorForm : public QMainWindow {
    Q_OBJECT
public:
    // Opens a project file that exists; the project has been reset and
    // ProjectFileName set. Failures are its own to report.
    using ProjectOpener = std::function<void(const std::string& path)>;
    // Writes the project to the path; true when the file was written whole.
    // On failure it has told the user why.
    using ProjectSaver = std::function<bool(const std::string& path)>;
    // Lets the user pick a folder, starting at the one given; nothing on Cancel.
    using FolderChooser = std::function<std::optional<std::string>(const std::string& current)>;

    // The state outlives the window.
    explicit VorForm(CoreState& core, QWidget* parent = nullptr);
    ~VorForm() override;

    // ---- registration
    void SetCommand(MenuId id, std::function<void()> command);
    MenuState& Menus();
    void AddResetHook(std::function<void()> hook);
    void AddNewProjectHook(std::function<void()> hook);
    void SetProjectOpener(ProjectOpener opener);
    // Checks a recent file before the project is reset for it; false (the
    // user has been told why) leaves everything as it was.
    using ProjectChecker = std::function<bool(const std::string& path)>;
    void SetProjectChecker(ProjectChecker checker) { checker_ = std::move(checker); }
    bool HasProjectOpener() const { return static_cast<bool>(opener_); }
    void SetProjectSaver(ProjectSaver saver);
    void SetFolderChooser(FolderChooser chooser) { folderChooser_ = std::move(chooser); }

    // ---- the window's parts
    QMdiArea* MdiArea() const { return mdi_; }
    QLabel* Status() const { return status_; }
    CommonDialog& FileMan_dlg() { return *fileManDlg_; }
    // The program's printer, made on first use.
    PrinterSurface& Printer();
    CoreState& Core() { return core_; }
    FileHistory& History();
    const AppSettings& Settings() const;
    const std::string& DefaultDir() const;
    void SetDefaultDir(const std::string& folder);
    const std::string& SettingsPath() const { return settingsPath_; }
    MenuBarView& MenuBar() { return *menuBar_; }

    // Which window opened a soil layer window, and which of Meyerhof and
    // Tumay the shared run computes.
    int Caller = 0;
    std::string MeyTumMethod;
    // The data file names the analysis runs leave here.
    std::string ProfOut, EslamiOut, EuroOut, LCPCOut, SchmertOut, TumOut, MeyerOut;

    // ---- the window's own work
    // The load: settings and recent files from settingsFolder, the default
    // folder, the reset, then the command-line project (an absolute path,
    // or empty) when that file exists. Shows the window.
    void Load(const std::string& settingsFolder, const std::string& commandLineProject);
    // Forgets the current project; Modified stays as it was.
    void ResetFile();
    // Writes the settings file (once) and ends the program (finished()).
    void Finish();
    bool IsFinished() const { return finished_; }

    // When Modified is set: the save question. True to go on (saved, or
    // No); false on Cancel or when the save was cancelled or failed.
    bool AskToSaveChanges();
    // Save All: the save dialog, then the save; true when saved.
    bool SaveProjectWithDialog();

    // The commands of the File menu this window carries out itself.
    void NewProject();
    void ChooseDefaultDirectory();
    void OpenRecentFile(int index);
    void Exit();

signals:
    // Finish ran: the program ends.
    void finished();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    bool SaveQuestion(bool leavingProgram);
    void RunCommand(MenuId id);
    void ReportFailure(const std::string& what);
    void RegisterOwnCommands();

    CoreState& core_;
    QMdiArea* mdi_ = nullptr;
    QLabel* status_ = nullptr;
    std::unique_ptr<CommonDialog> fileManDlg_;
    std::unique_ptr<PrinterSurface> printer_;
    MenuBarView* menuBar_ = nullptr;
    std::string historyKey_;
    std::string settingsPath_;
    std::vector<std::function<void()>> resetHooks_;
    std::vector<std::function<void()>> newProjectHooks_;
    ProjectOpener opener_;
    ProjectChecker checker_;
    ProjectSaver saver_;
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
