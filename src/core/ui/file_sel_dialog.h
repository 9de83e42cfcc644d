#pragma once
// The program's own Open dialog for project files. Beside the lists of
// files, folders and drives it shows what a clicked project holds: its six
// test-information lines, its pile description and, on request, the method
// summary of its pile analyses. Its members mirror those of the common
// dialog that File > Open sets, so the menu code treats both alike.

#include "core/info_form.h"
#include "core/summary_class.h"
#include "core/unit_system.h"
#include "platform/common_dialog.h"

#include <QDialog>

#include <array>
#include <optional>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace sondrix {

class CoreState;
class DriveListBox;
class FileListBox;
class FolderListBox;

class FileSel : public QDialog {
    Q_OBJECT
public:
    static constexpr int kInfoLines = InfoForm::kLineCount;
    static constexpr int kMethods = SummaryClass::kPileUb;

    // The preview reads files through the state's INI engine into its
    // PreviewSummary.
    explicit FileSel(CoreState& core, QWidget* parent = nullptr);

    // --- the members the menu code sets and reads -----------------------
    int Flags() const { return flags_; } // kept, not used
    void SetFlags(int flags) { flags_ = flags; }
    const std::string& InitDir() const { return initDir_; }
    void SetInitDir(const std::string& folder) { initDir_ = folder; }
    void SetCancelError(bool on) { cancelError_ = on; }
    void SetDialogTitle(const std::string& title);
    // The file to open: after OK, the one it took; before, the name typed in
    // the box when one is typed (a name without a folder lies in the listed
    // folder, a full path stands as it is), else the file selected in the
    // list. With neither it is the listed folder and "/", which no
    // existence test accepts.
    std::string FileName() const;
    // The file name selected in the list.
    std::string FileTitle() const;
    // The common dialog's filter text, "description|pattern" pairs; entry 0
    // is selected. A text without "|" leaves the list empty.
    void SetFilter(const std::string& filter);
    // After OK, the folder of the folder list.
    const std::string& Path() const { return path_; }
    void SetPath(const std::string& path) { path_ = path; }
    // Changes to InitDir and shows the dialog modally. Cancel returns
    // Cancelled, or throws CommonDialogCancelled when CancelError is set.
    DialogResult Action(int action = 1);

    // --- what the dialog does on its events -----------------------------
    // Each showing: the summary panel folds away, the lists show InitDir.
    // An InitDir that cannot be listed is told to the user, and the lists
    // show the folder shown last, the one of the last file chosen, the
    // default folder or the home folder, the first that can be listed.
    void Activate();
    // A file of the list is clicked: its name goes into the box and the
    // preview shows what it holds.
    void ClickFile(int row);
    // Enter in the file-name box: the text becomes the list's pattern.
    void FileBoxEnter();
    // OK: a name with "*" or "?" becomes the list's pattern and the dialog
    // stays; a name that names no file is told to the user and the dialog
    // stays; otherwise the file is taken, Path takes the listed folder and
    // the dialog closes.
    void PressOK();
    void ShowSummaryPanel(bool show);

    // --- the controls, for the menu code's tests -------------------------
    QLineEdit* FileBox() const { return fileBox_; }
    FileListBox* FileList() const { return fileList_; }
    FolderListBox* DirList() const { return dirList_; }
    DriveListBox* DriveList() const { return driveList_; }
    QComboBox* FilterBox() const { return filterBox_; }
    QLabel* DirName() const { return dirName_; }
    QLabel* InfoLine(int index) const { return infoLines_.at(static_cast<size_t>(index)); }
    QLabel* PileDescription() const { return pileDescription_; }
    QCheckBox* ViewSummary() const { return viewSummary_; }
    QWidget* Summarize() const { return summarize_; }
    QLabel* MethodName(int method) const { return methodNames_.at(static_cast<size_t>(method - 1)); }
    // The heading over the totals' column 0 (Rt), 1 (Rs) or 2 (Ru).
    QLabel* TotalHeading(int column) const { return totalHeadings_.at(static_cast<size_t>(column)); }
    QLabel* RtVal(int method) const { return rt_.at(static_cast<size_t>(method - 1)); }
    QLabel* RsVal(int method) const { return rs_.at(static_cast<size_t>(method - 1)); }
    QLabel* RuVal(int method) const { return ru_.at(static_cast<size_t>(method - 1)); }
    QPushButton* OkButton() const { return ok_; }
    QPushButton* CancelButton() const { return cancel_; }

protected:
    void showEvent(QShowEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowFolder(const QString& folder);
    // The initial folder cannot be listed: says so and what is shown.
    void TellFolderGone(const QString& folder);
    void ShowPreview(const std::string& path);
    // units: those of the project previewed, none when no project is.
    void FillSummaryTable(const SummaryClass& summary, std::optional<UnitSystem> units);
    std::string NameInTheBox() const;

    CoreState& app_;
    int flags_ = 0;
    std::string initDir_;
    std::string path_;
    std::optional<std::string> chosen_; // what OK took, until the next showing
    bool cancelError_ = false;
    std::vector<std::string> patterns_;

    QLineEdit* fileBox_ = nullptr;
    FileListBox* fileList_ = nullptr;
    FolderListBox* dirList_ = nullptr;
    DriveListBox* driveList_ = nullptr;
    QComboBox* filterBox_ = nullptr;
    QLabel* dirName_ = nullptr;
    std::array<QLabel*, kInfoLines> infoLines_{};
    QLabel* pileDescription_ = nullptr;
    QCheckBox* viewSummary_ = nullptr;
    QWidget* summarize_ = nullptr;
    std::array<QLabel*, 3> totalHeadings_{}; // Rt, Rs, Ru
    std::array<QLabel*, kMethods> methodNames_{};
    std::array<QLabel*, kMethods> rt_{};
    std::array<QLabel*, kMethods> rs_{};
    std::array<QLabel*, kMethods> ru_{};
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
};

} // namespace sondrix
