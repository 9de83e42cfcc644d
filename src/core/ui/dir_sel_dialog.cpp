/*
 * Fills three list widgets from the file system and joins them in the Directory dialog: a combo
 * box of file system roots, a list of the path steps down to a folder followed by its subfolders,
 * and a list of the files in a folder that match a ';'-separated pattern list. The folder list
 * holds the current folder. Opening one of its rows emits FolderChanged, and the dialog then
 * points the file list and the label at that folder. Choosing a root sets the folder list
 * directly. Each showing reads Path into the lists, and OK copies the folder list's folder back
 * into Path.
 */
#include "core/ui/dir_sel_dialog.h"

#include "platform/dialog_chrome.h"

#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace sondrix {

namespace {

// Each folder-list item keeps its full absolute path under this role, because its visible text is
// indented and holds only the last name or the native root.
constexpr int kPathRole = Qt::UserRole;

QString CleanFolder(const QString& folder)
{
    // An empty folder stands for the process's current directory. The result is absolute, with "."
    // and ".." resolved, so the prefix tests in SetDriveOf and the stored folder_ compare paths of
    // one form.
    return QDir::cleanPath(QDir(folder.isEmpty() ? QDir::currentPath() : folder).absolutePath());
}

} // namespace

QString WithTrailingSeparator(const QString& folder)
{
    // Only the last character is tested: "/" comes back unchanged, and "/data" becomes "/data/".
    return folder.endsWith('/') ? folder : folder + '/';
}

// ------------------------------------------------------------ drives --

DriveListBox::DriveListBox(QWidget* parent) : QComboBox(parent)
{
    // The root is shown with native separators, but the item data keeps Qt's form, which is what
    // DriveChanged passes on and SetDriveOf compares against.
    for (const QFileInfo& root : QDir::drives())
        addItem(QDir::toNativeSeparators(root.absoluteFilePath()), root.absoluteFilePath());
    // QComboBox emits activated only on a user's choice, not on setCurrentIndex, so SetDriveOf
    // never raises DriveChanged.
    connect(this, QOverload<int>::of(&QComboBox::activated), this,
            [this](int index) { emit DriveChanged(itemData(index).toString()); });
}

void DriveListBox::SetDriveOf(const QString& path)
{
    const QString clean = CleanFolder(path);
    int best = -1;
    int bestLength = -1;
    for (int i = 0; i < count(); ++i) {
        const QString root = itemData(i).toString();
        // The longest root that prefixes the path wins, and case is ignored, so "c:/data" still
        // finds a root listed as "C:/".
        if (clean.startsWith(root, Qt::CaseInsensitive) && root.size() > bestLength) {
            best = i;
            bestLength = root.size();
        }
    }
    // A path under no listed root leaves the selection as it was.
    if (best >= 0)
        setCurrentIndex(best);
}


// ----------------------------------------------------------- folders --

FolderListBox::FolderListBox(QWidget* parent) : QListWidget(parent)
{
    // A double click and Enter (keyPressEvent) both go through OpenRow, so a path step and a
    // subfolder open the same way.
    connect(this, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) { OpenRow(row(item)); });
}

bool FolderListBox::SetFolder(const QString& folder)
{
    const QString clean = CleanFolder(folder);
    QDir dir(clean);
    // The folder is checked before anything is cleared, so a folder that fails leaves both the
    // list and folder_ untouched.
    if (!dir.exists() || !dir.isReadable())
        return false;
    folder_ = clean;
    clear();

    // The steps from the root down to the folder.
    QStringList steps;
    // Walks upward with cdUp until it reaches the root or cdUp fails, prepending each level:
    // "/data/x" gives "/", "/data", "/data/x".
    for (QDir up(clean);; ) {
        steps.prepend(up.absolutePath());
        if (up.isRoot() || !up.cdUp())
            break;
    }
    int depth = 0;
    for (const QString& step : steps) {
        // The root is shown in native form; each other step shows only its own name, indented two
        // spaces per level, so "/data/x" lists "/", "  data", "    x".
        const QString name = depth == 0 ? QDir::toNativeSeparators(step) : QFileInfo(step).fileName();
        auto* item = new QListWidgetItem(QString(depth * 2, ' ') + name, this);
        item->setData(kPathRole, step);
        ++depth;
    }
    // The current folder, the last step, becomes the current row before the subfolders are added
    // below it.
    setCurrentRow(count() - 1);
    // Subfolders sit one indent deeper than the current folder, since depth now equals the number
    // of steps. They are sorted by name ignoring case, without "." and "..".
    for (const QFileInfo& sub :
         dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase)) {
        auto* item = new QListWidgetItem(QString(depth * 2, ' ') + sub.fileName(), this);
        item->setData(kPathRole, sub.absoluteFilePath());
    }
    return true;
}

void FolderListBox::OpenRow(int row)
{
    QListWidgetItem* it = item(row);
    if (!it)
        return;
    // A row whose folder cannot be read changes nothing and emits nothing. Opening the current
    // folder's own row reads it again and still emits FolderChanged.
    if (SetFolder(it->data(kPathRole).toString()))
        emit FolderChanged(folder_);
}

void FolderListBox::keyPressEvent(QKeyEvent* event)
{
    // Enter opens the current row and is accepted here, so the dialog does not also treat it as a
    // press of its default button.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        OpenRow(currentRow());
        event->accept();
        return;
    }
    QListWidget::keyPressEvent(event);
}

// ------------------------------------------------------------- files --

FileListBox::FileListBox(QWidget* parent) : QListWidget(parent) {}

void FileListBox::SetFolder(const QString& folder)
{
    folder_ = CleanFolder(folder);
    Refresh();
}

void FileListBox::SetPattern(const QString& pattern)
{
    // A blank pattern lists every file.
    pattern_ = pattern.trimmed().isEmpty() ? QString("*") : pattern.trimmed();
    Refresh();
}

void FileListBox::Refresh()
{
    clear();
    QStringList patterns;
    // Patterns are split on ';', with empty pieces dropped. "*.*" becomes "*" so that names
    // without a dot match too: "*.txt;*.*" lists every file.
    for (const QString& p : pattern_.split(';', Qt::SkipEmptyParts))
        patterns << (p.trimmed() == "*.*" ? QString("*") : p.trimmed());
    QDir dir(folder_);
    // Hidden files are listed; folders are not.
    for (const QString& name : dir.entryList(patterns, QDir::Files | QDir::Hidden, QDir::Name | QDir::IgnoreCase))
        addItem(name);
}

QString FileListBox::SelectedName() const
{
    const QListWidgetItem* it = currentItem();
    // The current item counts only while it is also selected, so a current but deselected row
    // gives an empty name.
    return it && it->isSelected() ? it->text() : QString();
}

// ------------------------------------------------------------ DirSel --

DirSel::DirSel(QWidget* parent) : QDialog(parent)
{
    setObjectName("DirSel");
    setWindowTitle("Directory");

    auto* top = new QVBoxLayout(this);
    auto* current = new QHBoxLayout;
    current->addWidget(new QLabel("Current Directory", this));
    dirName_ = new QLabel(this);
    dirName_->setObjectName("DirName");
    dirName_->setTextFormat(Qt::PlainText);
    current->addWidget(dirName_, 1);
    top->addLayout(current);

    auto* lists = new QGridLayout;
    fileList_ = new FileListBox(this);
    fileList_->setObjectName("FileList");
    // The file list only shows what the folder being chosen holds; nothing in it can be picked
    // here.
    fileList_->setEnabled(false);
    dirList_ = new FolderListBox(this);
    dirList_->setObjectName("DirList");
    driveList_ = new DriveListBox(this);
    driveList_->setObjectName("DriveList");
    lists->addWidget(fileList_, 0, 0, 2, 1);
    lists->addWidget(dirList_, 0, 1);
    lists->addWidget(driveList_, 1, 1);
    top->addLayout(lists);

    const OkCancelRow buttons = MakeOkCancelRow(this);
    ok_ = buttons.ok;
    cancel_ = buttons.cancel;
    top->addLayout(buttons.layout);

    connect(ok_, &QPushButton::clicked, this, &DirSel::accept);
    connect(cancel_, &QPushButton::clicked, this, &DirSel::reject);
    connect(dirList_, &FolderListBox::FolderChanged, this, &DirSel::ShowFolder);
    connect(driveList_, &DriveListBox::DriveChanged, this, [this](const QString& root) {
        // A root that cannot be read leaves both lists as they were.
        if (dirList_->SetFolder(root))
            ShowFolder(dirList_->Folder());
    });
    resize(520, 320);
}

bool DirSel::Display() { return exec() == QDialog::Accepted; }

void DirSel::Activate()
{
    // A folder that is gone leaves the lists at the folder they showed.
    dirList_->SetFolder(path_);
    // The drive follows the folder actually shown, which is the previous one when Path could not
    // be read.
    driveList_->SetDriveOf(dirList_->Folder());
    ShowFolder(dirList_->Folder());
}

void DirSel::ShowFolder(const QString& folder)
{
    fileList_->SetFolder(folder);
    dirName_->setText(QDir::toNativeSeparators(folder));
}

void DirSel::accept()
{
    // Path takes the folder the list shows, not the one it was given.
    path_ = dirList_->Folder();
    QDialog::accept();
}

void DirSel::showEvent(QShowEvent* event)
{
    Activate();
    // Without a parent the dialog is centred on the screen; with a parent its placement is left to
    // Qt.
    if (!parentWidget())
        CentreOnScreen(*this);
    QDialog::showEvent(event);
}

} // namespace sondrix
