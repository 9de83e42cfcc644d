/*
 * Puts a table preview of an ASCII file beside the controls that set ASCII_Format's delimiter,
 * data columns, units, CPT/CPTU choice, area ratio and title and start rows. Each control's signal
 * calls a model setter. SyncControls then copies the model's whole state back into the controls,
 * and ShowPreview reloads the grid when the file's split or row range may have changed.
 * AsciiPreviewModel reads the model's Preview in place, so a reset is all it needs. Activate must
 * run before the dialog is shown; Run adds the modal loop. While the model imports, the controls
 * are disabled and cancelling or closing is refused.
 */
#include "core/ui/ascii_format_dialog.h"

#include "core/data.h"
#include "core/scales.h"
#include "base/ui_services.h"
#include "platform/dialog_chrome.h"

#include <QAbstractTableModel>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace sondrix {

// The preview grid's data: the rows the model's preview holds, headed by
// the title row's fields (or the column numbers) and the line numbers.
class AsciiPreviewModel : public QAbstractTableModel {
public:
    // The preview is held by reference, so changes to it reach the view only through Refresh.
    AsciiPreviewModel(const Preview& preview, QObject* parent) : QAbstractTableModel(parent), preview_(preview) {}

    void Refresh()
    {
        // An empty reset makes attached views re-query the counts and every cell, because the
        // preview's content changed in place.
        beginResetModel();
        endResetModel();
    }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : static_cast<int>(preview_.rows.size());
    }
    int columnCount(const QModelIndex& parent = QModelIndex()) const override
    {
        // With no rows the grid has no columns either, whatever columnCount says.
        return parent.isValid() || preview_.rows.empty() ? 0 : preview_.columnCount;
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid())
            return {};
        if (role == Qt::TextAlignmentRole)
            return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
        if (role != Qt::DisplayRole)
            return {};
        const auto& fields = preview_.rows.at(static_cast<size_t>(index.row())).fields;
        const auto c = static_cast<size_t>(index.column());
        // A row may have fewer fields than the preview has columns. For example, with columnCount
        // 5 a row of 3 fields shows columns 4 and 5 blank.
        return c < fields.size() ? QString::fromStdString(fields[c]) : QString();
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (role == Qt::TextAlignmentRole)
            return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
        if (role != Qt::DisplayRole || section < 0)
            return {};
        if (orientation == Qt::Vertical) {
            if (static_cast<size_t>(section) >= preview_.rows.size())
                return {};
            // The vertical header shows each row's line number from the preview, not its position
            // in the grid.
            return QString::number(preview_.rows[static_cast<size_t>(section)].lineNo);
        }
        if (static_cast<size_t>(section) >= preview_.header.size())
            return {};
        // Columns beyond the header fields get an empty heading.
        return QString::fromStdString(preview_.header[static_cast<size_t>(section)]);
    }

private:
    const Preview& preview_;
};

namespace {

constexpr int kMinColumnPixels = 40; // 600 twips

QToolButton* SpinButton(Qt::ArrowType arrow, const QString& name, QWidget* parent)
{
    auto* b = new QToolButton(parent);
    b->setArrowType(arrow);
    b->setObjectName(name);
    // Holding an arrow repeats clicked, and each repeat steps the row once through the handlers
    // connected at 637–651.
    b->setAutoRepeat(true);
    b->setFixedSize(18, 12);
    return b;
}

// A text box with its spin button: the box, and an up and a down arrow.
QWidget* WithSpin(QLineEdit* box, QToolButton* up, QToolButton* down, QWidget* parent)
{
    auto* w = new QWidget(parent);
    auto* h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(1);
    h->addWidget(box);
    auto* v = new QVBoxLayout;
    v->setSpacing(0);
    v->addWidget(up);
    v->addWidget(down);
    h->addLayout(v);
    h->addStretch(1);
    return w;
}

} // namespace

AsciiFormatDialog::AsciiFormatDialog(ASCII_Format& model, Target target, QWidget* parent)
    : QDialog(parent), model_(model), target_(target)
{
    setObjectName("ASCII_Format");
    setWindowTitle(ASCII_Format::kCaption);
    // The font is set before BuildControls so the children inherit it and the row height at 486 is
    // measured from it.
    QFont font("Arial");
    font.setPointSizeF(9.75);
    font.setBold(true);
    setFont(font);
    BuildControls();
    SyncControls();
}

// Defined here, where AsciiPreviewModel is a complete type.
AsciiFormatDialog::~AsciiFormatDialog() = default;

void AsciiFormatDialog::BuildControls()
{
    auto* top = new QVBoxLayout(this);

    auto* contents = new QGroupBox("File Contents", this);
    auto* contentsLayout = new QVBoxLayout(contents);
    viewer_ = new QTableView(contents);
    viewer_->setObjectName("Viewer");
    // The preview model is created once over the model's current Preview and is owned by the
    // dialog.
    previewModel_ = new AsciiPreviewModel(model_.CurrentPreview(), this);
    viewer_->setModel(previewModel_);
    viewer_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    viewer_->setSelectionMode(QAbstractItemView::ContiguousSelection);
    // Fixed rows of font height plus 2 pixels make verticalHeader()->length() in ShowPreview equal
    // the row count times this height.
    viewer_->verticalHeader()->setDefaultSectionSize(QFontMetrics(font()).height() + 2);
    viewer_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    viewer_->horizontalHeader()->setSectionsClickable(true);
    contentsLayout->addWidget(viewer_);
    top->addWidget(contents, 1);

    controls_ = new QWidget(this);
    auto* row = new QHBoxLayout(controls_);
    row->setContentsMargins(0, 0, 0, 0);
    top->addWidget(controls_);

    // The delimiter.
    auto* delimiters = new QGroupBox("Column Delimiter", controls_);
    auto* delimiterLayout = new QVBoxLayout(delimiters);
    // The button ids 0–3 are the delimiter indices. ClickDeli receives them, and SyncControls
    // indexes deli_ with model_.Delimiter(), so the caption order is the index order.
    auto* deliGroup = new QButtonGroup(this);
    const char* deliCaptions[] = {"Space", "Comma", "Tab", "Semi Colon"};
    for (int k = 0; k < 4; ++k) {
        deli_[k] = new QRadioButton(deliCaptions[k], delimiters);
        deli_[k]->setObjectName(QString("Deli_%1").arg(k));
        deliGroup->addButton(deli_[k], k);
        delimiterLayout->addWidget(deli_[k]);
    }
    consec_ = new QCheckBox("Treat consecutive delimiters as a single", delimiters);
    consec_->setObjectName("Consec");
    delimiterLayout->addWidget(consec_);
    row->addWidget(delimiters);

    // The columns and their units.
    auto* columns = new QGroupBox("Columns Containing Relevant Data", controls_);
    auto* grid = new QGridLayout(columns);
    const char* labels[] = {"Depth", "q<sub>c</sub>", "f<sub>s</sub>", "u<sub>2</sub>"};
    for (int k = 0; k < 4; ++k) {
        colLabel_[k] = new QLabel(labels[k], columns);
        colLabel_[k]->setTextFormat(Qt::RichText);
        dataCol_[k] = new QLineEdit(columns);
        dataCol_[k]->setObjectName(QString("DataCol_val_%1").arg(k));
        dataCol_[k]->setMaximumWidth(50);
        colBut_[k] = new QToolButton(columns);
        colBut_[k]->setObjectName(QString("ColBut_%1").arg(k));
        colBut_[k]->setCheckable(true);
        colBut_[k]->setArrowType(Qt::UpArrow);
        colBut_[k]->setToolTip("Pick the column in the preview");
        unit_[k] = new QComboBox(columns);
        unit_[k]->setObjectName(QString("unit_%1").arg(k));
        // Row 0 (depth) offers depth units; the other rows offer pressure units.
        for (const std::string& u : k == 0 ? DepthUnitChoices() : PressureUnitChoices())
            unit_[k]->addItem(QString::fromStdString(u));
        grid->addWidget(colLabel_[k], k, 0);
        grid->addWidget(dataCol_[k], k, 1);
        grid->addWidget(colBut_[k], k, 2);
        grid->addWidget(unit_[k], k, 3);
    }
    fsSwitch_ = new QPushButton(columns);
    fsSwitch_->setObjectName("fs_switch");
    fsSwitch_->setMaximumWidth(50);
    // The switch sits in column 4 of the fs row, beside that row's unit box.
    grid->addWidget(fsSwitch_, ASCII_Format::FsCol, 4);
    row->addWidget(columns);

    // CPT or CPTU, the area ratio and the rows.
    auto* right = new QVBoxLayout;
    auto* kind = new QHBoxLayout;
    auto* cptGroup = new QButtonGroup(this);
    const char* cptCaptions[] = {"CPT", "CPTU"};
    // Id 0 is CPT and id 1 is CPTU. The same mapping is used by ClickCPT(k == 1) and by
    // cpt_[isPP() ? 1 : 0] in SyncControls.
    for (int k = 0; k < 2; ++k) {
        cpt_[k] = new QRadioButton(cptCaptions[k], controls_);
        cpt_[k]->setObjectName(QString("CPT_%1").arg(k));
        cptGroup->addButton(cpt_[k], k);
        kind->addWidget(cpt_[k]);
    }
    right->addLayout(kind);
    auto* rows = new QGridLayout;
    aLabel_ = new QLabel("net area ratio, a", controls_);
    aVal_ = new QLineEdit(controls_);
    aVal_->setObjectName("a_val");
    aVal_->setMaximumWidth(60);
    rows->addWidget(aLabel_, 0, 0);
    rows->addWidget(aVal_, 0, 1);
    titleRow_ = new QLineEdit(controls_);
    titleRow_->setObjectName("TitleRow");
    titleRow_->setMaximumWidth(60);
    auto* titleUp = SpinButton(Qt::UpArrow, "TitleSpin_up", controls_);
    auto* titleDown = SpinButton(Qt::DownArrow, "TitleSpin_down", controls_);
    rows->addWidget(new QLabel("Column Titles Row:", controls_), 1, 0);
    rows->addWidget(WithSpin(titleRow_, titleUp, titleDown, controls_), 1, 1);
    rowVal_ = new QLineEdit(controls_);
    rowVal_->setObjectName("Row_val");
    rowVal_->setMaximumWidth(60);
    auto* rowUp = SpinButton(Qt::UpArrow, "Row_Spin_up", controls_);
    auto* rowDown = SpinButton(Qt::DownArrow, "Row_Spin_down", controls_);
    rows->addWidget(new QLabel("Values Start at Row:", controls_), 2, 0);
    rows->addWidget(WithSpin(rowVal_, rowUp, rowDown, controls_), 2, 1);
    // Wide enough for a row number of five digits beside its spin button.
    for (QLineEdit* box : {titleRow_, rowVal_})
        box->setMinimumWidth(box->fontMetrics().horizontalAdvance("00000") + 12);
    right->addLayout(rows);
    right->addStretch(1);
    row->addLayout(right);

    const OkCancelRow buttons = MakeOkCancelRow(this, Qt::Horizontal, QStringLiteral("P&roceed"));
    ok_ = buttons.ok;
    cancel_ = buttons.cancel;
    top->addLayout(buttons.layout);

    // Enter in the row boxes is theirs, not Proceed's.
    titleRow_->installEventFilter(this);
    rowVal_->installEventFilter(this);

    // A new delimiter re-splits the lines, so the preview reloads after the controls are re-read
    // from the model.
    connect(deliGroup, &QButtonGroup::idClicked, this, [this](int k) {
        model_.ClickDeli(k);
        SyncControls();
        ShowPreview();
    });
    connect(consec_, &QCheckBox::clicked, this, [this](bool on) {
        model_.SetConsec(on);
        ShowPreview();
    });
    // Switching CPT/CPTU changes only which controls are enabled.
    connect(cptGroup, &QButtonGroup::idClicked, this, [this](int k) {
        model_.ClickCPT(k == 1);
        SyncEnabled();
    });
    // SyncControls picks up the switch's new caption and, through SyncEnabled, the fs row's
    // enabled state.
    connect(fsSwitch_, &QPushButton::clicked, this, [this] {
        model_.ClickFsSwitch();
        SyncControls();
    });
    // textEdited fires only for user edits, not for setText, so SyncControls writing these boxes
    // does not feed back into the model.
    connect(aVal_, &QLineEdit::textEdited, this, [this](const QString& t) { model_.SetAreaText(t.toStdString()); });
    for (int k = 0; k < 4; ++k) {
        connect(dataCol_[k], &QLineEdit::textEdited, this,
                [this, k](const QString& t) { model_.SetColumnText(k, t.toStdString()); });
        connect(unit_[k], &QComboBox::activated, this,
                [this, k](int) { model_.SetUnit(k, unit_[k]->currentText().toStdString()); });
        connect(colBut_[k], &QToolButton::toggled, this, [this, k](bool down) {
            model_.SetColumnButton(k, down);
            if (down) {
                // The order matches k: depth, qc, fs, u. Pressing a button selects the column the
                // model holds for that row.
                const long columnsOf[] = {model_.dCol(), model_.qcCol(), model_.fsCol(), model_.ucol()};
                SelectColumn(static_cast<int>(columnsOf[k]));
            } else {
                ClearSelection();
            }
        });
    }
    // A new title or start row can change the header and the rows shown, so both the controls and
    // the preview are refreshed.
    const auto afterRowChange = [this] {
        SyncControls();
        ShowPreview();
    };
    connect(rowVal_, &QLineEdit::textEdited, this, [this, afterRowChange](const QString& t) {
        model_.ChangeRowText(t.toStdString());
        afterRowChange();
    });
    connect(titleRow_, &QLineEdit::textEdited, this, [this, afterRowChange](const QString& t) {
        model_.ChangeTitleRowText(t.toStdString());
        afterRowChange();
    });
    connect(rowUp, &QToolButton::clicked, this, [this, afterRowChange] {
        model_.SpinRow(true);
        afterRowChange();
    });
    connect(rowDown, &QToolButton::clicked, this, [this, afterRowChange] {
        model_.SpinRow(false);
        afterRowChange();
    });
    connect(titleUp, &QToolButton::clicked, this, [this, afterRowChange] {
        model_.SpinTitleRow(true);
        afterRowChange();
    });
    connect(titleDown, &QToolButton::clicked, this, [this, afterRowChange] {
        model_.SpinTitleRow(false);
        afterRowChange();
    });
    // View columns count from 0 and the model's from 1, hence the + 1. A click on a cell or on a
    // heading picks the same column.
    connect(viewer_, &QTableView::clicked, this,
            [this](const QModelIndex& index) { OnViewerColumnClicked(index.column() + 1); });
    connect(viewer_->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int section) { OnViewerColumnClicked(section + 1); });
    connect(ok_, &QPushButton::clicked, this, [this] { OnProceed(); });
    connect(cancel_, &QPushButton::clicked, this, [this] { reject(); });
}

void AsciiFormatDialog::SyncControls()
{
    deli_[static_cast<size_t>(model_.Delimiter())]->setChecked(true);
    consec_->setChecked(model_.Consec());
    cpt_[model_.isPP() ? 1 : 0]->setChecked(true);
    // A box is rewritten only when its text differs, so the cursor stays where the user is typing.
    // A rewritten box gets its cursor at the end.
    const auto setText = [](QLineEdit* box, const std::string& text) {
        const QString t = QString::fromStdString(text);
        if (box->text() != t) {
            box->setText(t);
            box->setCursorPosition(static_cast<int>(t.size()));
        }
    };
    setText(aVal_, model_.AreaText());
    for (int k = 0; k < 4; ++k) {
        setText(dataCol_[k], model_.ColumnText(k));
        const int at = unit_[k]->findText(QString::fromStdString(model_.Unit(k)));
        // A unit not among the choices selects the first item.
        unit_[k]->setCurrentIndex(at < 0 ? 0 : at);
        // The blocker keeps the toggled handler at 615 from running, so syncing a button does not
        // select or clear a column.
        const QSignalBlocker block(colBut_[k]);
        colBut_[k]->setChecked(model_.ColumnButtonDown(k));
    }
    fsSwitch_->setText(QString::fromStdString(model_.FsSwitchCaption()));
    setText(titleRow_, model_.TitleRowText());
    setText(rowVal_, model_.RowText());
    SyncEnabled();
}

void AsciiFormatDialog::SyncEnabled()
{
    const bool cptu = model_.isPP();
    // The u column's controls and the area ratio are enabled only for CPTU. The fs switch itself
    // is always enabled; only the fs row below follows fsin().
    for (QWidget* w : {static_cast<QWidget*>(dataCol_[ASCII_Format::UCol]),
                       static_cast<QWidget*>(unit_[ASCII_Format::UCol]),
                       static_cast<QWidget*>(colLabel_[ASCII_Format::UCol]), static_cast<QWidget*>(aLabel_),
                       static_cast<QWidget*>(aVal_), static_cast<QWidget*>(colBut_[ASCII_Format::UCol])})
        w->setEnabled(cptu);
    const bool fs = model_.fsin();
    for (QWidget* w : {static_cast<QWidget*>(dataCol_[ASCII_Format::FsCol]),
                       static_cast<QWidget*>(unit_[ASCII_Format::FsCol]),
                       static_cast<QWidget*>(colLabel_[ASCII_Format::FsCol])})
        w->setEnabled(fs);
}

void AsciiFormatDialog::ShowPreview()
{
    // The refresh comes first so columnCount below reflects the new preview.
    previewModel_->Refresh();
    // Every column at least 600 twips, widened to its widest text.
    const QFontMetrics metrics(viewer_->font());
    const Preview& p = model_.CurrentPreview();
    for (int c = 0; c < previewModel_->columnCount(); ++c) {
        int width = kMinColumnPixels;
        const auto cu = static_cast<size_t>(c);
        if (cu < p.header.size())
            width = std::max(width, metrics.horizontalAdvance(QString::fromStdString(p.header[cu])) + 12);
        for (const PreviewRow& r : p.rows)
            if (cu < r.fields.size())
                width = std::max(width, metrics.horizontalAdvance(QString::fromStdString(r.fields[cu])) + 12);
        viewer_->setColumnWidth(c, width);
    }
    // All the rows in view without scrolling.
    const int height = viewer_->horizontalHeader()->sizeHint().height() + viewer_->verticalHeader()->length() +
                       2 * viewer_->frameWidth() + viewer_->horizontalScrollBar()->sizeHint().height();
    viewer_->setMinimumHeight(height);
}

void AsciiFormatDialog::SelectColumn(int column)
{
    // Columns count from 1. A column of 0 or past the last one clears the selection.
    if (column < 1 || column > previewModel_->columnCount()) {
        ClearSelection();
        return;
    }
    viewer_->selectColumn(column - 1);
}

void AsciiFormatDialog::ClearSelection()
{
    viewer_->clearSelection();
    viewer_->setCurrentIndex(QModelIndex());
}

void AsciiFormatDialog::OnViewerColumnClicked(int column)
{
    // A negative result clears the selection. Otherwise the column is selected and the controls
    // are re-read from the model.
    const int k = model_.ClickViewerColumn(column);
    if (k < 0) {
        ClearSelection();
        return;
    }
    SelectColumn(column);
    SyncControls();
}

bool AsciiFormatDialog::Activate()
{
    // Reset so that each activation reports only its own import. When the model cannot activate,
    // Run returns false without showing the dialog.
    imported_ = false;
    if (!model_.Activate())
        return false;
    setWindowTitle(QString::fromStdString(model_.Caption()));
    SyncControls();
    ShowPreview();
    return true;
}

bool AsciiFormatDialog::Run()
{
    if (!Activate())
        return false;
    // Only a dialog without a parent is sized and centred by hand; Qt places a parented dialog
    // over its parent.
    if (!parentWidget()) {
        adjustSize();
        CentreOnScreen(*this);
    }
    exec();
    return imported_;
}

void AsciiFormatDialog::OnProceed()
{
    // A second Proceed that arrives while the import lets events run returns at once.
    if (model_.Importing())
        return;
    // The user can neither edit nor leave while the import lets events run.
    controls_->setEnabled(false);
    ok_->setEnabled(false);
    cancel_->setEnabled(false);
    viewer_->setEnabled(false);
    const bool done =
        model_.Proceed(target_.ui, target_.sounding, target_.scales, target_.modified, target_.beforeTaking);
    controls_->setEnabled(true);
    ok_->setEnabled(true);
    cancel_->setEnabled(true);
    viewer_->setEnabled(true);
    // On success the dialog records the import and closes with accept.
    if (done) {
        imported_ = true;
        accept();
        return;
    }
    // A file that is not text cannot be helped by other settings: leave.
    if (model_.LastOutcome().status == ImportStatus::NotText ||
        model_.LastOutcome().status == ImportStatus::CannotOpen ||
        model_.LastOutcome().status == ImportStatus::Empty) {
        // This goes through the reject override, so the model's Cancel is consulted. Other
        // failures keep the dialog open with the controls and preview re-read, so the user can
        // change the settings.
        reject();
        return;
    }
    SyncControls();
    ShowPreview();
}

void AsciiFormatDialog::reject()
{
    // Every cancel path (the Cancel button, Escape, and the failures in OnProceed) runs through
    // here. A false result from Cancel keeps the dialog open.
    if (!model_.Cancel())
        return; // an import is running
    QDialog::reject();
}

void AsciiFormatDialog::closeEvent(QCloseEvent* event)
{
    // The window's close button is refused while an import runs.
    if (model_.Importing()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

bool AsciiFormatDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            if (watched == rowVal_)
                model_.EnterRowText();
            else if (watched == titleRow_)
                model_.EnterTitleRowText();
            else
                return QDialog::eventFilter(watched, event);
            SyncControls();
            ShowPreview();
            // Consuming the key keeps it from reaching the default Proceed button. Keys in other
            // watched objects, and other keys, fall through to QDialog.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace sondrix
