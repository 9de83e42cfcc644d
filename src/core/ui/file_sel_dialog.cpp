/*
 * Builds and runs the Open dialog for project files: a name box, the shared file, folder and drive
 * lists, a filter combo box, a panel of the clicked project's information lines and pile
 * description, and a foldable table of totals for each method. Clicking a file puts its name into
 * the box and calls ShowPreview, which reads the project into PreviewSummary and fills the panel
 * and the table. The folder list drives the file list through FolderChanged, and the filter combo
 * box and the name box set the file list's pattern. PressOK checks that the named file exists,
 * then records the file, the folder and the last folder before closing. Each showing clears the
 * earlier choice and places the lists through Activate.
 */
#include "core/ui/file_sel_dialog.h"

#include "core/analysis_index.h"

#include "core/core_state.h"
#include "core/project_file.h"
#include "core/ui/dir_sel_dialog.h"
#include "platform/dialog_chrome.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

#include <filesystem>
#include <system_error>

namespace sondrix {

namespace {

// Either wildcard makes the box's text a pattern for the list rather than a file name.
bool HoldsWildcard(const QString& text) { return text.contains('*') || text.contains('?'); }

// A total as the user's locale writes a single: its decimal separator, no
// thousands separators.
QString LocaleNumber(float value)
{
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    // Up to seven significant digits in 'g' form: 1234.5 shows as "1234.5", or "1234,5" where the
    // locale uses a decimal comma. Very large or very small values switch to exponent form.
    return locale.toString(static_cast<double>(value), 'g', 7);
}

QLabel* HeadingLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    // Rich text lets the <sub> tags in the headings set the subscripts.
    label->setTextFormat(Qt::RichText);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

} // namespace

FileSel::FileSel(CoreState& core, QWidget* parent) : QDialog(parent), app_(core)
{
    setObjectName("FileSel");
    setWindowTitle("Open");

    auto* top = new QVBoxLayout(this);
    // The dialog takes the size of what it shows, so folding the summary
    // panel away shortens it.
    top->setSizeConstraint(QLayout::SetFixedSize);

    auto* lists = new QGridLayout;
    lists->addWidget(new QLabel("FileName:", this), 0, 0);
    fileBox_ = new QLineEdit(this);
    fileBox_->setObjectName("FileBox");
    fileBox_->installEventFilter(this);
    lists->addWidget(fileBox_, 1, 0);
    fileList_ = new FileListBox(this);
    fileList_->setObjectName("FileList");
    fileList_->setMinimumSize(200, 150);
    lists->addWidget(fileList_, 2, 0);
    lists->addWidget(new QLabel("List Files of Type:", this), 3, 0);
    filterBox_ = new QComboBox(this);
    filterBox_->setObjectName("FilterBox");
    lists->addWidget(filterBox_, 4, 0);

    lists->addWidget(new QLabel("Directories:", this), 0, 1);
    dirName_ = new QLabel(this);
    dirName_->setObjectName("DirName");
    dirName_->setTextFormat(Qt::PlainText);
    dirName_->setMinimumWidth(200);
    lists->addWidget(dirName_, 1, 1);
    dirList_ = new FolderListBox(this);
    dirList_->setObjectName("DirList");
    dirList_->setMinimumSize(200, 150);
    lists->addWidget(dirList_, 2, 1);
    lists->addWidget(new QLabel("Drives:", this), 3, 1);
    driveList_ = new DriveListBox(this);
    driveList_->setObjectName("DriveList");
    lists->addWidget(driveList_, 4, 1);

    const OkCancelRow buttons = MakeOkCancelRow(this, Qt::Vertical);
    ok_ = buttons.ok;
    cancel_ = buttons.cancel;
    lists->addLayout(buttons.layout, 0, 2, 5, 1);
    top->addLayout(lists);

    auto* descriptions = new QFrame(this);
    descriptions->setFrameShape(QFrame::StyledPanel);
    auto* text = new QVBoxLayout(descriptions);
    text->addWidget(new QLabel("File Descriptions:", descriptions));
    for (int i = 0; i < kInfoLines; ++i) {
        // Lines from index 4 on sit under a "Notes:" label.
        if (i == 4)
            text->addWidget(new QLabel("Notes:", descriptions));
        auto* line = new QLabel(descriptions);
        line->setObjectName(QString("InfoLine%1").arg(i));
        line->setTextFormat(Qt::PlainText);
        // A minimum height of one text line keeps an empty line from collapsing, so the panel does
        // not change height between previews.
        line->setMinimumHeight(line->fontMetrics().height());
        infoLines_[static_cast<size_t>(i)] = line;
        text->addWidget(line);
    }
    text->addWidget(new QLabel("Pile Description", descriptions));
    pileDescription_ = new QLabel(descriptions);
    pileDescription_->setObjectName("PileDescription");
    pileDescription_->setTextFormat(Qt::PlainText);
    pileDescription_->setMinimumHeight(pileDescription_->fontMetrics().height());
    text->addWidget(pileDescription_);
    top->addWidget(descriptions);

    viewSummary_ = new QCheckBox("View Pile Analysis Summary", this);
    viewSummary_->setObjectName("ViewSummary");
    top->addWidget(viewSummary_);

    summarize_ = new QFrame(this);
    summarize_->setObjectName("Summarize");
    static_cast<QFrame*>(summarize_)->setFrameShape(QFrame::StyledPanel);
    auto* table = new QGridLayout(summarize_);
    table->addWidget(HeadingLabel("Method", summarize_), 0, 0);
    for (size_t c = 0; c < totalHeadings_.size(); ++c) {
        totalHeadings_[c] = HeadingLabel(QString(), summarize_);
        table->addWidget(totalHeadings_[c], 0, static_cast<int>(c) + 1);
    }
    for (int m = 1; m <= kMethods; ++m) {
        const size_t k = static_cast<size_t>(m - 1);
        // Methods are numbered from 1 to kMethods, the numbering AnalysisBySummaryIndex takes.
        // Each array holds method m at index m - 1.
        const std::string_view name = AnalysisBySummaryIndex(m)->SummaryName;
        methodNames_[k] = new QLabel(QString::fromUtf8(name.data(), static_cast<int>(name.size())), summarize_);
        methodNames_[k]->setObjectName(QString("Method_Name%1").arg(m));
        methodNames_[k]->setTextFormat(Qt::PlainText);
        table->addWidget(methodNames_[k], m, 0);
        // A row's three value labels go into rt_, rs_ and ru_ in that order, in columns 1 to 3,
        // named like "Rt_val1".
        std::array<QLabel*, kMethods>* columns[] = {&rt_, &rs_, &ru_};
        const char* names[] = {"Rt_val", "Rs_val", "Ru_val"};
        for (int c = 0; c < 3; ++c) {
            auto* value = new QLabel(summarize_);
            value->setObjectName(QString("%1%2").arg(names[c]).arg(m));
            value->setTextFormat(Qt::PlainText);
            value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            value->setMinimumWidth(90);
            (*columns[c])[k] = value;
            table->addWidget(value, m, c + 1);
        }
    }
    top->addWidget(summarize_);
    summarize_->setVisible(false);
    // A default SummaryClass with no unit sets the headings and rows before any file is previewed.
    FillSummaryTable(SummaryClass(), std::nullopt);

    connect(ok_, &QPushButton::clicked, this, &FileSel::PressOK);
    connect(cancel_, &QPushButton::clicked, this, &FileSel::reject);
    connect(viewSummary_, &QCheckBox::toggled, this, &FileSel::ShowSummaryPanel);
    // currentRowChanged covers keyboard moves. A row of -1, which comes when the list is cleared,
    // is ignored.
    connect(fileList_, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0)
            ClickFile(row);
    });
    // itemClicked also catches a click on the row that is already current, which raises no
    // currentRowChanged.
    connect(fileList_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { ClickFile(fileList_->row(item)); });
    // A double click on a file opens it, as in every other Open dialog.
    connect(fileList_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        ClickFile(fileList_->row(item));
        PressOK();
    });
    connect(filterBox_, QOverload<int>::of(&QComboBox::activated), this, [this](int index) {
        // Combo entry i matches patterns_[i], because SetFilter fills both in the same loop.
        if (index >= 0 && static_cast<size_t>(index) < patterns_.size())
            fileList_->SetPattern(QString::fromStdString(patterns_[static_cast<size_t>(index)]));
    });
    connect(dirList_, &FolderListBox::FolderChanged, this, &FileSel::ShowFolder);
    connect(driveList_, &DriveListBox::DriveChanged, this, [this](const QString& root) {
        // A root that cannot be read leaves the lists as they were.
        if (dirList_->SetFolder(root))
            ShowFolder(dirList_->Folder());
    });
}

void FileSel::SetDialogTitle(const std::string& title) { setWindowTitle(QString::fromStdString(title)); }

std::string FileSel::FileName() const
{
    if (chosen_)
        return *chosen_;
    return NameInTheBox();
}

std::string FileSel::NameInTheBox() const
{
    const QString typed = fileBox_->text().trimmed();
    // A typed name counts only when it holds no wildcard; otherwise the list's selection is used.
    if (!typed.isEmpty() && !HoldsWildcard(typed)) {
        if (QDir::isAbsolutePath(typed))
            return QDir::cleanPath(typed).toStdString();
        // A relative name is joined to the listed folder: "a.sdx" typed while /data is listed
        // gives "/data/a.sdx".
        return (WithTrailingSeparator(fileList_->Folder()) + typed).toStdString();
    }
    return (WithTrailingSeparator(fileList_->Folder()) + fileList_->SelectedName()).toStdString();
}

std::string FileSel::FileTitle() const { return fileList_->SelectedName().toStdString(); }

void FileSel::SetFilter(const std::string& filter)
{
    filterBox_->clear();
    patterns_.clear();
    // Without any '|' the combo box and patterns_ stay empty, and the file list keeps its pattern.
    if (filter.find('|') == std::string::npos)
        return;
    for (const NameFilter& pair : ParseFilter(filter)) {
        std::string joined;
        for (const std::string& p : pair.patterns)
            joined += (joined.empty() ? "" : ";") + p;
        filterBox_->addItem(QString::fromStdString(pair.description));
        patterns_.push_back(joined.empty() ? "*" : joined);
    }
    if (!patterns_.empty()) {
        filterBox_->setCurrentIndex(0);
        fileList_->SetPattern(QString::fromStdString(patterns_.front()));
    }
}

DialogResult FileSel::Action(int)
{
    if (exec() == QDialog::Accepted)
        return DialogResult::Chosen;
    // cancelError_ is consulted only when the dialog was not accepted.
    if (cancelError_)
        throw CommonDialogCancelled();
    return DialogResult::Cancelled;
}

void FileSel::Activate()
{
    // A file taken at an earlier showing no longer counts, so FileName falls back to the box and
    // the list.
    chosen_.reset();
    if (viewSummary_->isChecked())
        viewSummary_->setChecked(false);
    const QString folder = QString::fromStdString(initDir_);
    if (!dirList_->SetFolder(folder)) {
        // Without a usable initial folder the dialog stays where it was, or
        // starts where the user last chose a file, in the default folder or
        // in the home folder: the first of them that can be listed.
        const QString shown = dirList_->Folder();
        // The folder shown now is tried first, then LastFolder, then the default folder. Each ||
        // stops at the first SetFolder that succeeds.
        bool placed = !shown.isEmpty() && dirList_->SetFolder(shown);
        for (const std::string& candidate : {app_.LastFolder, app_.DefaultFolder()})
            placed = placed || (!candidate.empty() && dirList_->SetFolder(QString::fromStdString(candidate)));
        if (!placed)
            dirList_->SetFolder(QDir::homePath());
        // Only a named InitDir that failed is reported; an empty one is not.
        if (!initDir_.empty())
            TellFolderGone(folder);
    }
    driveList_->SetDriveOf(dirList_->Folder());
    ShowFolder(dirList_->Folder());
}

void FileSel::TellFolderGone(const QString& folder)
{
    // When InitDir is the configured default folder, the message says so and names the menu item
    // that sets another one.
    const bool isDefault = initDir_ == app_.Settings.DefaultDir;
    const std::string what = std::string(isDefault ? "The default folder " : "The folder ") +
                             QDir::toNativeSeparators(folder).toStdString() +
                             (QDir(folder).exists() ? " cannot be read." : " no longer exists.");
    // For example: "The folder /old no longer exists. The list shows /data instead."
    std::string text = what + " The list shows " + QDir::toNativeSeparators(dirList_->Folder()).toStdString() +
                       " instead.";
    if (isDefault)
        text += " File > Default Directory sets another default folder.";
    app_.Ui.Message(text, MsgButtons::Ok, MsgIcon::Exclamation, windowTitle().toStdString());
}

void FileSel::ShowFolder(const QString& folder)
{
    fileList_->SetFolder(folder);
    dirName_->setText(QDir::toNativeSeparators(folder));
}

void FileSel::ClickFile(int row)
{
    QListWidgetItem* item = fileList_->item(row);
    if (!item)
        return;
    if (fileList_->currentRow() != row)
        fileList_->setCurrentRow(row); // comes back here through the signal
    // The box shows the bare name; NameInTheBox joins it to the listed folder again.
    fileBox_->setText(item->text());
    ShowPreview((WithTrailingSeparator(fileList_->Folder()) + item->text()).toStdString());
}

void FileSel::ShowPreview(const std::string& path)
{
    const ProjectPreview preview = ReadProjectPreview(app_.Ini, path, app_.PreviewSummary);
    for (int i = 0; i < kInfoLines; ++i)
        infoLines_[static_cast<size_t>(i)]->setText(QString::fromStdString(preview.infoLines[static_cast<size_t>(i)]));
    pileDescription_->setText(QString::fromStdString(preview.pileDescription));

    // The summary code reads the current summary: the preview's while the
    // table is filled, the project's again at once afterwards.
    struct CurrentSummaryGuard {
        CoreState& app;
        // The destructor also restores ProjectSummary when FillSummaryTable throws.
        ~CurrentSummaryGuard() { app.CurrentSummary = &app.ProjectSummary; }
    } guard{app_};
    app_.CurrentSummary = &app_.PreviewSummary;
    FillSummaryTable(*app_.CurrentSummary,
                     preview.isProject ? std::optional<UnitSystem>(preview.units) : std::nullopt);
}

void FileSel::FillSummaryTable(const SummaryClass& summary, std::optional<UnitSystem> units)
{
    // The totals in the project's own units, as its summary window shows
    // them, and the unit named over each column.
    const QString unit = units ? QStringLiteral(" (%1)").arg(ForceUnitText(*units)) : QString();
    const char* totals[] = {"R<sub>t</sub>", "R<sub>s</sub>", "R<sub>u</sub>"};
    for (size_t c = 0; c < totalHeadings_.size(); ++c)
        totalHeadings_[c]->setText(totals[c] + unit);
    // Totals are kept in kN. In English units they are multiplied by kKipPerKN before being shown;
    // when no units are given, the comparison is false and the values stay in kN.
    const auto shown = [english = units == UnitSystem::English](float kN) {
        return LocaleNumber(english ? static_cast<float>(kN * kKipPerKN) : kN);
    };
    for (int m = 1; m <= kMethods; ++m) {
        const size_t k = static_cast<size_t>(m - 1);
        // An unused method keeps its row, greyed and blank, so totals from the previous preview do
        // not stay visible.
        const bool used = summary.Used(m);
        methodNames_[k]->setEnabled(used);
        rt_[k]->setEnabled(used);
        rs_[k]->setEnabled(used);
        ru_[k]->setEnabled(used);
        rt_[k]->setText(used ? shown(summary.Rt(m)) : QString());
        rs_[k]->setText(used ? shown(summary.Rs(m)) : QString());
        // The Ru column shows summary.R(m).
        ru_[k]->setText(used ? shown(summary.R(m)) : QString());
    }
}

void FileSel::FileBoxEnter() { fileList_->SetPattern(fileBox_->text()); }

void FileSel::PressOK()
{
    // Wildcards in the box filter the list again and keep the dialog open, as Enter in the box
    // does.
    if (HoldsWildcard(fileBox_->text())) {
        fileList_->SetPattern(fileBox_->text());
        return;
    }
    // The name is taken now: as the dialog goes, the file list may still
    // write its first row into the box.
    const std::string name = NameInTheBox();
    std::error_code ec;
    // The error_code overload reports a missing path as false instead of throwing. A folder is not
    // a regular file, so a name that is only the listed folder and "/" is refused.
    if (!std::filesystem::is_regular_file(name, ec)) {
        // With nothing typed and nothing selected the user is asked for a name; otherwise the full
        // path that failed is quoted.
        const std::string text = fileBox_->text().trimmed().isEmpty() && fileList_->SelectedName().isEmpty()
                                     ? std::string("Type or choose the name of the file to open.")
                                     : "The file \"" + name + "\" does not exist.";
        app_.Ui.Message(text, MsgButtons::Ok, MsgIcon::Exclamation, windowTitle().toStdString());
        return;
    }
    // chosen_ fixes FileName to this path. Path takes the folder the list shows, while LastFolder
    // takes the file's own folder; the two differ when a typed path points elsewhere.
    chosen_ = name;
    path_ = dirList_->Folder().toStdString();
    app_.LastFolder = QFileInfo(QString::fromStdString(name)).absolutePath().toStdString();
    accept();
}

void FileSel::ShowSummaryPanel(bool show)
{
    if (viewSummary_->isChecked() != show)
        viewSummary_->setChecked(show); // comes back here through the signal
    summarize_->setVisible(show);
    // With the layout's fixed-size constraint, adjustSize grows or shrinks the dialog to fit the
    // panel.
    adjustSize();
    if (show && isVisible()) {
        // Pending events are let run before centring, so the centring sees the size just set.
        app_.Ui.LetEventsRun();
        CentreOnScreen(*this);
    }
}

void FileSel::showEvent(QShowEvent* event)
{
    // The lists are placed before the base showEvent runs, and the dialog is centred after it.
    Activate();
    QDialog::showEvent(event);
    CentreOnScreen(*this);
}

void FileSel::mouseDoubleClickEvent(QMouseEvent* event)
{
    // A double click on the dialog itself folds the summary panel away.
    if (viewSummary_->isChecked())
        viewSummary_->setChecked(false);
    QDialog::mouseDoubleClickEvent(event);
}

bool FileSel::eventFilter(QObject* watched, QEvent* event)
{
    // Enter in the name box lists the files its text matches instead of
    // pressing the default button.
    if (watched == fileBox_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            FileBoxEnter();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace sondrix
