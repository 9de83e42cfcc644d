#pragma once
// The project's lifecycle, in one place: File > New, File > Open, a recent
// file, the project named on the command line, Save All with its save
// dialog, the reset that forgets the current project (File > Import ASCII
// uses it too) and the save question before anything is dropped.
//
// It is the one owner of the Modified flag (everything that changes the
// project calls MarkModified, an imported sounding too, since the project
// it makes is saved nowhere yet; New, an opened project and a completed
// Save All clear it, since the project then holds nothing its files do
// not) and of the recent-file rule: a
// project opened from the Open dialog or the recent-file list, and one that
// Save All wrote, becomes the newest recent file; one named on the command
// line does not.
//
// Qt-free: it asks the user through UiServices and the windows through
// ProjectWindows, which the main window implements and tests fake.

#include "base/file_choice.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace sondrix {

class CoreState;

// The main window's caption, from its load on: the file name is not shown.
inline constexpr const char* kMainCaption = "Sondrix";
inline constexpr const char* kSaveQuestion = "Changes have been made to this file.  Do you want to save them?";
inline constexpr const char* kSaveProjectTitle = "Save Sondrix File";

// The file that a recent-file item names is gone.
std::string MissingProjectMessage(const std::string& file);

// What the controller asks of the windows.
class ProjectWindows {
public:
    virtual ~ProjectWindows() = default;
    // The main window's caption.
    virtual void SetCaption(const std::string& caption) = 0;
    // The Open dialog, starting in the folder: the chosen path; nothing on
    // Cancel.
    virtual std::optional<std::string> ChooseProjectToOpen(const std::string& folder) = 0;
    // The save dialog (it asks before replacing a file): the chosen path;
    // nothing on Cancel.
    virtual std::optional<std::string> ChooseFileToSave(const FileChoiceRequest& request) = 0;
    // A project was opened from this file: the shared file dialog proposes
    // its name next.
    virtual void ProjectOpenedFrom(const std::string& path) = 0;
};

class ProjectController {
public:
    // The state outlives the controller. Until windows are attached, the
    // commands that need a dialog do nothing.
    explicit ProjectController(CoreState& core);
    ProjectController(const ProjectController&) = delete;
    ProjectController& operator=(const ProjectController&) = delete;

    // The main window attaches itself (nullptr when it goes).
    void SetWindows(ProjectWindows* windows) { windows_ = windows; }

    // --- Modified ------------------------------------------------------------
    // The project changed since the last New or completed Save All.
    bool Modified() const { return modified_; }
    void MarkModified()
    {
        modified_ = true;
        ++changes_;
    }

    // --- What other parts add to the reset -----------------------------------
    // Runs in every reset, before the sounding goes: the windows of other
    // parts (results, graphs, the data grid) close.
    void AddResetHook(std::function<void()> hook);
    // Runs in File > New after the reset: what New empties beyond it.
    void AddNewProjectHook(std::function<void()> hook);
    // Runs in File > New and before an opened project is read, after the
    // reset: the inputs of the analyses (method and profiling parameters,
    // soil layers) go back to what a fresh program has, so that nothing of
    // the project before reaches the next one. Import ASCII keeps them, as
    // it keeps the pile.
    void AddForgetInputsHook(std::function<void()> hook);

    // --- What the analyses read changed ------------------------------------
    enum class AnalysisInput { Pile, Readings };
    // Runs when the user has accepted a change of the pile or of the
    // readings: what ran is computed again for the project as it is now.
    void AddInputChangedHook(std::function<void(AnalysisInput)> hook);
    // The pile or the readings changed: the analyses that ran follow (the
    // input-changed hooks). The project is not reset; marking it modified is
    // the caller's, which may come later than the change.
    void InputChanged(AnalysisInput what);

    // --- What the open windows show ------------------------------------------
    // Each part whose open windows show the project (the summary, the data
    // grid, the graphs) adds how they show it again as it now is.
    void AddViewHook(std::function<void()> hook);
    // A change is over (a menu command, an edit in a window, a project made,
    // opened or reset, an input the analyses followed): when the project
    // changed since the view hooks last ran, they run, so that no open window
    // waits for its activation to show it.
    void ViewsFollow();

    // --- The commands --------------------------------------------------------
    // Forgets the current project: the summary as a fresh program has it
    // (no analysis used, no totals), the results and graph items disabled, no project file name, the reset
    // hooks, the caption, an empty sounding, the unit weight of water 10.
    // Modified stays as it was.
    void ResetFile();
    // When the project is modified, the save question: true to go on (saved,
    // or No), false on Cancel or when the save was cancelled or failed. At
    // the end of the program (leavingProgram) No also marks the program as
    // closing without saving.
    bool AskToSaveChanges(bool leavingProgram = false);
    // File > New: after the question, the reset, empty test information, a
    // fresh pile, the forget-inputs and new-project hooks; not modified.
    void New();
    // File > Open: after the question, the Open dialog in the default
    // folder, then the chosen project. True when one was opened.
    bool Open();
    // A recent file (1 = the oldest): after the question, that project. A
    // file that is gone is reported. True when it was opened.
    bool OpenRecentFile(int index);
    // The project named on the command line: opened when the file exists,
    // without a question, and not added to the recent files.
    bool OpenAtStartUp(const std::string& path);
    // Save All: the save dialog, a name without an extension given the
    // project's (asking before that name replaces a file; No asks for the
    // file again), then the save. A save that fails is reported and changes
    // nothing. True when saved.
    bool SaveAll();

private:
    enum class OpenedFrom { OpenDialog, RecentFile, CommandLine };
    // Every way of opening a project ends here: the file's header is checked
    // before anything changes, then the reset, the load, the caption, the
    // menus of what the project holds, the recent files and the file dialog.
    bool OpenFile(const std::string& path, OpenedFrom from);
    void SetCaption(const std::string& caption);
    // What New and an open forget beyond the reset: the test information,
    // the pile and the analyses' inputs.
    void ForgetInputs();

    CoreState& core_;
    ProjectWindows* windows_ = nullptr;
    bool modified_ = false;
    std::vector<std::function<void()>> resetHooks_;
    std::vector<std::function<void()>> newProjectHooks_;
    std::vector<std::function<void()>> forgetInputsHooks_;
    std::vector<std::function<void(AnalysisInput)>> inputChangedHooks_;
    std::vector<std::function<void()>> viewHooks_;
    // Changes of the project so far, and how many the views have shown.
    unsigned long changes_ = 0;
    unsigned long shownChanges_ = 0;
    bool viewsFollowing_ = false;
};

} // namespace sondrix
