#pragma once
// The folder chooser "Directory" for the default folder of the file dialogs,
// and the three lists it shares with the program's own Open dialog: the
// drives (the file system roots), the folders (the path down to the current
// folder and its subfolders) and the files of a folder.

#include <QComboBox>
#include <QDialog>
#include <QListWidget>
#include <QString>
#include <QStringList>

class QLabel;
class QPushButton;

namespace sondrix {

// The file system roots; on Linux just "/".
class DriveListBox : public QComboBox {
    Q_OBJECT
public:
    explicit DriveListBox(QWidget* parent = nullptr);
    // Selects the root that holds the path, without signalling.
    void SetDriveOf(const QString& path);

signals:
    // The user chose another root.
    void DriveChanged(const QString& root);
};

// The path down to the current folder, each step indented, then the
// current folder's subfolders. Double click or Enter opens a folder.
class FolderListBox : public QListWidget {
    Q_OBJECT
public:
    explicit FolderListBox(QWidget* parent = nullptr);
    // Shows the folder (made absolute and clean). A folder that cannot be
    // read keeps the list as it was and returns false.
    bool SetFolder(const QString& folder);
    const QString& Folder() const { return folder_; }
    // Opens the entry at row (as a double click does).
    void OpenRow(int row);
    // Reads the folder again.
    void Refresh() { SetFolder(folder_); }

signals:
    void FolderChanged(const QString& folder);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QString folder_;
};

// The files of a folder that match a pattern list ("*.sdx", "*.txt;*.dat").
class FileListBox : public QListWidget {
    Q_OBJECT
public:
    explicit FileListBox(QWidget* parent = nullptr);
    void SetFolder(const QString& folder);
    const QString& Folder() const { return folder_; }
    void SetPattern(const QString& pattern);
    const QString& Pattern() const { return pattern_; }
    void Refresh();
    // The selected file's name, empty when none is selected.
    QString SelectedName() const;

private:
    QString folder_;
    QString pattern_ = "*";
};

// The folder of a path, "/" ending every folder but the root.
QString WithTrailingSeparator(const QString& folder);

class DirSel : public QDialog {
    Q_OBJECT
public:
    explicit DirSel(QWidget* parent = nullptr);

    // The folder shown when the dialog opens and, after OK, the folder chosen.
    const QString& Path() const { return path_; }
    void SetPath(const QString& path) { path_ = path; }

    // Shows the dialog modally; true after OK. Cancel keeps Path.
    bool Display();

    // What the dialog does each time it is shown: the lists show Path.
    void Activate();

    FolderListBox* DirList() const { return dirList_; }
    FileListBox* FileList() const { return fileList_; }
    DriveListBox* DriveList() const { return driveList_; }
    QLabel* DirName() const { return dirName_; }
    QPushButton* OkButton() const { return ok_; }
    QPushButton* CancelButton() const { return cancel_; }

public slots:
    void accept() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void ShowFolder(const QString& folder);

    QString path_;
    FolderListBox* dirList_ = nullptr;
    FileListBox* fileList_ = nullptr;
    DriveListBox* driveList_ = nullptr;
    QLabel* dirName_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
};

} // namespace sondrix
