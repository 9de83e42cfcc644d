/*
 * Turns the shared common dialog's properties into a request for a file dialog backend, and turns
 * the user's choice back into those properties. MakeRequest parses the "description|pattern"
 * filter text with ParseFilter and NameFilter::ToQt, picks the starting folder and changes the
 * 1-based filter index to 0-based. RunFileDialog reopens the backend's dialog until a choice
 * passes the must-exist and replace checks, then stores the path, the filter index and, unless
 * kFlagNoChangeDir is set, the folder. ShowOpen, ShowSave and ShowPrinter pass their result
 * through Finish, which throws on Cancel when CancelError is set; ChooseOpen, ChooseSave and
 * CommonDialogChooser's chooser never throw.
 */
#include "platform/common_dialog.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>
#include <QRegularExpression>

namespace sondrix {

namespace {

// Strips only spaces and tabs from both ends, so " *.sdx\t" gives "*.sdx". An empty or all-blank
// string gives an empty string.
std::string Trimmed(const std::string& s)
{
    std::size_t b = s.find_first_not_of(" \t");
    if (b == std::string::npos)
        return std::string();
    std::size_t e = s.find_last_not_of(" \t");
    return s.substr(b, e - b + 1);
}

// Every separator ends a part, so n separators give n+1 parts, empty ones included: "a||b" gives
// "a", "" and "b", and an empty string gives one empty part.
std::vector<std::string> SplitOn(const std::string& s, char sep)
{
    std::vector<std::string> parts;
    std::string part;
    for (char c : s) {
        if (c == sep) {
            parts.push_back(part);
            part.clear();
        } else {
            part += c;
        }
    }
    parts.push_back(part);
    return parts;
}

// Folder and name of a path that may use "/" or "\" as separator.
std::pair<std::string, std::string> SplitPath(const std::string& path)
{
    // With no separator the folder is empty and the whole path is the name.
    std::size_t cut = path.find_last_of("/\\");
    if (cut == std::string::npos)
        return {std::string(), path};
    std::string folder = path.substr(0, cut);
    // A cut at position 0, as in "/x", would leave an empty folder, so the root is named "/"
    // instead.
    if (folder.empty())
        folder = "/";
    return {folder, path.substr(cut + 1)};
}

} // namespace

QString NameFilter::ToQt() const
{
    QString desc = QString::fromStdString(description).trimmed();
    // The patterns in the description's own parentheses need not be the
    // ones that act ("All (*.*)" means every file, with or without a point).
    static const QRegularExpression trailingParens(QStringLiteral("\\s*\\([^()]*\\)\\s*$"));
    QString bare = desc;
    bare.remove(trailingParens);
    // A description made only of parentheses, such as "(*.x)", is removed entirely, so the whole
    // description is kept; an empty description becomes "Files".
    if (bare.isEmpty())
        bare = desc.isEmpty() ? QStringLiteral("Files") : desc;
    QStringList pats;
    for (const auto& p : patterns)
        pats << QString::fromStdString(p);
    return QStringLiteral("%1 (%2)").arg(bare, pats.join(QLatin1Char(' ')));
}

std::vector<NameFilter> ParseFilter(const std::string& filter)
{
    std::vector<NameFilter> out;
    if (Trimmed(filter).empty())
        return out;
    auto parts = SplitOn(filter, '|');
    // Parts are read in pairs (0,1), (2,3) and so on, and the i + 1 test drops a last description
    // that has no pattern part. For "Sondrix (*.sdx)|*.sdx|All (*.*)|*.*" the four parts give two
    // filters, and the second pattern "*.*" becomes "*".
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
        NameFilter f;
        f.description = Trimmed(parts[i]);
        for (const auto& p : SplitOn(parts[i + 1], ';')) {
            std::string pattern = Trimmed(p);
            if (pattern.empty())
                continue;
            if (pattern == "*.*")
                pattern = "*";
            f.patterns.push_back(pattern);
        }
        // A pattern part with only blanks still lists every file.
        if (f.patterns.empty())
            f.patterns.push_back("*");
        out.push_back(f);
    }
    return out;
}

// ---------------------------------------------------------------- Qt backend

std::optional<FileDialogChoice> QtFileDialogBackend::ChooseFile(const FileDialogRequest& request)
{
    QFileDialog dialog(parent_, QString::fromStdString(request.title), QString::fromStdString(request.folder));
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    // The wrapper asks the replace question itself, once, whatever the flags.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    dialog.setOption(QFileDialog::ReadOnly, false);
    if (request.kind == FileDialogKind::Save) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        // An open dialog without fileMustExist also accepts a name that does not exist.
        dialog.setFileMode(request.fileMustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    }
    if (!request.nameFilters.isEmpty()) {
        dialog.setNameFilters(request.nameFilters);
        // An index outside the list leaves the first filter selected.
        if (request.filterIndex >= 0 && request.filterIndex < request.nameFilters.size())
            dialog.selectNameFilter(request.nameFilters.at(request.filterIndex));
    }
    if (!request.fileName.empty())
        dialog.selectFile(QString::fromStdString(request.fileName));
    // A dialog that is accepted but has no selected file counts as a cancel.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    FileDialogChoice choice;
    choice.path = QDir::toNativeSeparators(dialog.selectedFiles().constFirst()).toStdString();
    int index = request.nameFilters.indexOf(dialog.selectedNameFilter());
    // When the chosen filter text is not one of the request's own, the requested index is kept.
    choice.filterIndex = index < 0 ? request.filterIndex : index;
    return choice;
}

bool QtFileDialogBackend::SetUpPrinter(QPrinter& printer, const std::string& title)
{
    QPrintDialog dialog(&printer, parent_);
    if (!title.empty())
        dialog.setWindowTitle(QString::fromStdString(title));
    // Printing to a file is offered, but not a selection, a page range or the current page. The
    // chosen settings are written into the given printer.
    dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    return dialog.exec() == QDialog::Accepted;
}

// ---------------------------------------------------------------- the dialog

CommonDialog::CommonDialog(UiServices& ui, std::unique_ptr<FileDialogBackend> backend)
    : ui_(ui), backend_(backend ? std::move(backend) : std::make_unique<QtFileDialogBackend>())
{
}

void CommonDialog::SetBackend(std::unique_ptr<FileDialogBackend> backend)
{
    // A null backend is ignored, so backend_ is never null; the constructor likewise falls back to
    // QtFileDialogBackend.
    if (backend)
        backend_ = std::move(backend);
}

// "C:\data\a.sdx" gives "a.sdx"; a name with no separator is returned whole.
std::string CommonDialog::FileTitle() const { return SplitPath(fileName_).second; }

FileDialogRequest CommonDialog::MakeRequest(FileDialogKind kind, const std::string& proposed) const
{
    FileDialogRequest r;
    r.kind = kind;
    r.title = !title_.empty() ? title_ : (kind == FileDialogKind::Open ? "Open" : "Save As");
    auto [folder, name] = SplitPath(proposed);
    r.fileName = name;
    // The folder comes from the proposed path first, then InitDir, then the current folder.
    if (!folder.empty())
        r.folder = folder;
    else if (!initDir_.empty())
        r.folder = initDir_;
    else
        r.folder = *currentFolder_;
    for (const auto& f : ParseFilter(filter_))
        r.nameFilters << f.ToQt();
    // FilterIndex counts from 1 and anything below 1 counts as 1. So 2 selects list index 1, 0
    // selects index 0, and an index past the end of the list falls back to 0.
    int index = filterIndex_ < 1 ? 0 : filterIndex_ - 1;
    r.filterIndex = index < r.nameFilters.size() ? index : 0;
    r.fileMustExist = (flags_ & kFlagFileMustExist) != 0;
    r.hideReadOnly = (flags_ & kFlagHideReadOnly) != 0;
    return r;
}

DialogResult CommonDialog::RunFileDialog(FileDialogKind kind)
{
    // After a rejected choice, proposed becomes that choice's full path, so the dialog reopens in
    // its folder with its name filled in.
    std::string proposed = fileName_;
    for (;;) {
        FileDialogRequest request = MakeRequest(kind, proposed);
        std::optional<FileDialogChoice> choice = backend_->ChooseFile(request);
        // An empty path counts as Cancel, and FileName keeps its earlier value.
        if (!choice || choice->path.empty())
            return DialogResult::Cancelled;
        QFileInfo info(QString::fromStdString(choice->path));
        const std::string shownName = info.fileName().toStdString();
        // isFile is checked, so a chosen folder also fails the must-exist test. The "\r"
        // characters split the message into lines.
        if (kind == FileDialogKind::Open && request.fileMustExist && !info.isFile()) {
            ui_.Message(shownName + "\rFile not found.\rCheck the file name and try again.", MsgButtons::Ok,
                        MsgIcon::Exclamation, request.title);
            proposed = choice->path;
            continue;
        }
        // Replacing a file always needs the user's word, whatever flags an
        // earlier caller left on the shared dialog.
        if (kind == FileDialogKind::Save && info.exists()) {
            MsgResult answer = ui_.Message(shownName + " already exists.\rDo you want to replace it?",
                                           MsgButtons::YesNo, MsgIcon::Exclamation, request.title);
            if (answer != MsgResult::Yes) {
                proposed = choice->path;
                continue;
            }
        }
        // The properties change only after every check has passed. The filter index is stored
        // counting from 1 again.
        fileName_ = choice->path;
        filterIndex_ = choice->filterIndex + 1;
        if (!(flags_ & kFlagNoChangeDir))
            *currentFolder_ = info.absolutePath().toStdString();
        return DialogResult::Chosen;
    }
}

DialogResult CommonDialog::Finish(DialogResult result) const
{
    if (result == DialogResult::Cancelled && cancelError_)
        throw CommonDialogCancelled();
    return result;
}

DialogResult CommonDialog::ShowOpen() { return Finish(RunFileDialog(FileDialogKind::Open)); }

DialogResult CommonDialog::ShowSave() { return Finish(RunFileDialog(FileDialogKind::Save)); }

DialogResult CommonDialog::ShowPrinter()
{
    // With no printer set, this cancels without showing anything, and it still throws when
    // CancelError is set.
    if (!printer_)
        return Finish(DialogResult::Cancelled);
    // DialogTitle belongs to the file dialogs; the printer dialog keeps its own.
    std::string title = (flags_ & kFlagPrintSetup) ? "Print Setup" : "Print";
    return Finish(backend_->SetUpPrinter(*printer_, title) ? DialogResult::Chosen : DialogResult::Cancelled);
}

DialogResult CommonDialog::Action(int action)
{
    switch (action) {
    case 1: return ShowOpen();
    case 2: return ShowSave();
    case 5: return ShowPrinter();
    // Any other number returns Cancelled without passing through Finish, so it never throws.
    default: return DialogResult::Cancelled;
    }
}

FileChooser CommonDialogChooser(CommonDialog& dialog)
{
    // The dialog is captured by reference, so it must outlive the chooser. Each call overwrites
    // the shared dialog's file name, filter, index, flags, title and start folder, and they stay
    // set afterwards.
    return [&dialog](const FileChoiceRequest& request) -> std::optional<std::string> {
        const bool save = request.askBeforeOverwrite;
        dialog.SetFileName(request.fileName);
        dialog.SetFilter(request.filter);
        dialog.SetFilterIndex(request.filterIndex);
        // The flags are replaced rather than combined, so a kFlagNoChangeDir left by an earlier
        // caller is cleared and the chosen folder becomes the current folder. The replace question
        // is asked on save whatever these flags say.
        dialog.SetFlags(save ? kFlagOverwritePrompt : (request.fileMustExist ? kFlagFileMustExist : 0));
        dialog.SetDialogTitle(request.title);
        dialog.SetInitDir(request.initialFolder);
        if ((save ? dialog.ChooseSave() : dialog.ChooseOpen()) != DialogResult::Chosen)
            return std::nullopt;
        return dialog.FileName();
    };
}

} // namespace sondrix
