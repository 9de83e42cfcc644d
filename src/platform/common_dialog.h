#pragma once
// The common dialog: the one shared instance (the main window's FileMan_dlg)
// that shows the dialogs for choosing a file to open or to save and the
// printer set-up. Its properties stay as the last caller left them.
//
// The dialog itself is shown by a FileDialogBackend: QtFileDialogBackend in
// the program, ScriptedFileDialogBackend (platform/scripted_file_dialog.h) in
// tests. The questions the wrapper asks on its own (replace an existing
// file? a file that must exist but does not) go through UiServices.

#include "base/file_choice.h"
#include "base/ui_services.h"

#include <QStringList>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

class QPrinter;
class QWidget;

namespace sondrix {

// The error number of a cancelled dialog when CancelError is set.
inline constexpr int kCancelErrorNumber = 32755;

// Flags, summed.
inline constexpr int kFlagOverwritePrompt = 2;
inline constexpr int kFlagHideReadOnly = 4;
inline constexpr int kFlagNoChangeDir = 8;
inline constexpr int kFlagPrintSetup = 64;
inline constexpr int kFlagFileMustExist = 4096;

// Cancel with CancelError set.
class CommonDialogCancelled : public std::runtime_error {
public:
    CommonDialogCancelled() : std::runtime_error("Cancel was selected.") {}
    int Number() const { return kCancelErrorNumber; }
};

enum class DialogResult { Chosen, Cancelled };

// One "description|pattern" pair of a filter text.
struct NameFilter {
    std::string description;
    std::vector<std::string> patterns; // "*.*" is already "*"
    // The Qt name filter: the description without a trailing "(…)", then the
    // patterns in parentheses ("Sondrix (*.sdx)").
    QString ToQt() const;
};

// "Sondrix (*.sdx)|*.sdx|All (*.*)|*.*" → its pairs. Blanks around the parts
// are dropped; a pattern list may hold several patterns separated by ";"; an
// empty pattern means every file; a last description without its "|pattern"
// is dropped. An empty text gives no pairs.
std::vector<NameFilter> ParseFilter(const std::string& filter);

enum class FileDialogKind { Open, Save };

struct FileDialogRequest {
    FileDialogKind kind = FileDialogKind::Open;
    std::string title;
    std::string folder;   // shown first
    std::string fileName; // proposed in the name field, without its folder
    QStringList nameFilters;
    int filterIndex = 0;  // 0-based, within nameFilters
    bool fileMustExist = false;
    bool hideReadOnly = false;
};

struct FileDialogChoice {
    std::string path;    // full path
    int filterIndex = 0; // 0-based
};

class FileDialogBackend {
public:
    virtual ~FileDialogBackend() = default;
    // Modal; nothing when the user cancels.
    virtual std::optional<FileDialogChoice> ChooseFile(const FileDialogRequest& request) = 0;
    // The printer set-up on that printer; false when cancelled.
    virtual bool SetUpPrinter(QPrinter& printer, const std::string& title) = 0;
};

// The Qt dialogs (QFileDialog, not the native one; QPrintDialog).
class QtFileDialogBackend : public FileDialogBackend {
public:
    explicit QtFileDialogBackend(QWidget* parent = nullptr) : parent_(parent) {}
    void SetParent(QWidget* parent) { parent_ = parent; }
    std::optional<FileDialogChoice> ChooseFile(const FileDialogRequest& request) override;
    bool SetUpPrinter(QPrinter& printer, const std::string& title) override;

private:
    QWidget* parent_;
};

class CommonDialog {
public:
    // The backend defaults to QtFileDialogBackend.
    explicit CommonDialog(UiServices& ui, std::unique_ptr<FileDialogBackend> backend = nullptr);
    CommonDialog(const CommonDialog&) = delete;
    CommonDialog& operator=(const CommonDialog&) = delete;

    void SetBackend(std::unique_ptr<FileDialogBackend> backend);
    FileDialogBackend& Backend() { return *backend_; }
    // The printer that ShowPrinter sets up (the program's printer surface's).
    void SetPrinter(QPrinter* printer) { printer_ = printer; }

    const std::string& Filter() const { return filter_; }
    void SetFilter(const std::string& filter) { filter_ = filter; }
    // The pair shown first, from 1 (0 counts as 1); after a choice the pair
    // the user had chosen.
    int FilterIndex() const { return filterIndex_; }
    void SetFilterIndex(int index) { filterIndex_ = index; }
    // Proposed before, the chosen full path after the dialog; kept on Cancel.
    const std::string& FileName() const { return fileName_; }
    void SetFileName(const std::string& name) { fileName_ = name; }
    // The file-name part of FileName.
    std::string FileTitle() const;
    const std::string& DialogTitle() const { return title_; }
    void SetDialogTitle(const std::string& title) { title_ = title; }
    const std::string& InitDir() const { return initDir_; }
    void SetInitDir(const std::string& folder) { initDir_ = folder; }
    int Flags() const { return flags_; }
    void SetFlags(int flags) { flags_ = flags; }
    // The folder a file dialog starts in when neither the file name nor
    // InitDir names one. A chosen file's folder becomes it, unless the flags
    // hold kFlagNoChangeDir. (The program never changes the process's
    // current folder.) The dialog keeps it itself until it is told to keep
    // it in the program's state, which outlives it.
    const std::string& CurrentFolder() const { return *currentFolder_; }
    void SetCurrentFolder(const std::string& folder) { *currentFolder_ = folder; }
    void KeepCurrentFolderIn(std::string& folder) { currentFolder_ = &folder; }
    bool CancelError() const { return cancelError_; }
    void SetCancelError(bool on) { cancelError_ = on; }

    // Modal. Cancel returns Cancelled, or throws CommonDialogCancelled when
    // CancelError is set. The save dialog always asks before it replaces an
    // existing file.
    DialogResult ShowOpen();
    DialogResult ShowSave();
    DialogResult ShowPrinter();
    // 1 open, 2 save, 5 printer; other values do nothing.
    DialogResult Action(int action);

    // The same without the cancel error, whatever CancelError says.
    DialogResult ChooseOpen() { return RunFileDialog(FileDialogKind::Open); }
    DialogResult ChooseSave() { return RunFileDialog(FileDialogKind::Save); }

private:
    DialogResult RunFileDialog(FileDialogKind kind);
    DialogResult Finish(DialogResult result) const;
    FileDialogRequest MakeRequest(FileDialogKind kind, const std::string& proposed) const;

    UiServices& ui_;
    std::unique_ptr<FileDialogBackend> backend_;
    QPrinter* printer_ = nullptr;
    std::string filter_;
    int filterIndex_ = 1;
    std::string fileName_;
    std::string title_;
    std::string initDir_;
    int flags_ = 0;
    bool cancelError_ = false;
    std::string ownFolder_;
    std::string* currentFolder_ = &ownFolder_;
};

// The common dialog as a file chooser for model code (Save All, Import
// Pile, Save Pile): a save dialog for a request that asks before
// overwriting, an open dialog otherwise. Nothing when the user cancels.
FileChooser CommonDialogChooser(CommonDialog& dialog);

} // namespace sondrix
