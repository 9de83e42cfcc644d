/*
 * Edits a Pile_Info model in a fixed-size modal dialog. Each edit, shape selection or closed-toe
 * click writes into the model, and then SyncFromModel refills the boxes, the shape list, the check
 * box, the unit labels and the enabled state of the area rows, with signals blocked so the refill
 * does not feed back. An event filter on the depth box and on OK and Cancel keeps keyboardFlag_,
 * which decides whether OK and Cancel may close. accept marks the caller's modified flag first,
 * and closing is refused while a box fails the model's checks; closing_ tells the window's close
 * box apart from Cancel and Escape.
 */
#include "core/ui/pile_info_dialog.h"

#include "base/ui_services.h"
#include "platform/dialog_chrome.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace sondrix {
namespace {

// Called with a different text only, so a box that already matches keeps its cursor; the blocker
// keeps setText from emitting the box's signals.
void SetTextKeepingCursor(QLineEdit* box, const std::string& text)
{
    const QString t = QString::fromStdString(text);
    if (box->text() != t) {
        const QSignalBlocker block(box);
        box->setText(t);
    }
}

} // namespace

PileInfoDialog::PileInfoDialog(Pile_Info& model, bool& modified, UiServices& ui, QWidget* parent)
    : QDialog(parent), model_(model), modified_(modified), ui_(ui)
{
    setObjectName("Pile_Info");
    setWindowTitle(Pile_Info::kCaption);

    auto* top = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    grid->setColumnStretch(1, 1);
    top->addLayout(grid);

    auto caption = [this](const char* text) {
        auto* label = new QLabel(text, this);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return label;
    };
    auto box = [this](const char* name) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(name);
        return edit;
    };
    auto unit = [this](const char* name) {
        auto* label = new QLabel(this);
        label->setObjectName(name);
        // The unit column is as wide as "(ft²/ft)" plus 4 pixels, so a change of units does not
        // shift the layout.
        label->setMinimumWidth(fontMetrics().horizontalAdvance("(ft\u00B2/ft)") + 4);
        return label;
    };

    description_ = box("Description");
    grid->addWidget(caption("Description :"), 0, 0);
    grid->addWidget(description_, 0, 1, 1, 2);

    shape_ = new QListWidget(this);
    shape_->setObjectName("Shape_");
    for (const char* name : Pile_Info::kShapeNames)
        shape_->addItem(name);
    // The height fits every shape row exactly, so the list never scrolls: row height times the
    // shape count, plus the frame on both sides, plus 2.
    shape_->setFixedHeight(shape_->sizeHintForRow(0) * Pile_Info::kShapeCount + 2 * shape_->frameWidth() + 2);
    grid->addWidget(caption("Pile type :"), 1, 0, Qt::AlignTop | Qt::AlignRight);
    grid->addWidget(shape_, 1, 1, 1, 2);

    struct Row {
        const char* caption;
        const char* boxName;
        const char* unitName;
        QLineEdit** box;
        QLabel** unit;
        QLabel** captionLabel;
    };
    // These rows fill grid rows 2 to 8 in this order; the hiding below relies on the disregard
    // depth being row 7 and the sample interval row 8.
    const Row rows[] = {
        {"Depth to toe, D :", "d_val", "d_unit", &depth_, &depthUnit_, nullptr},
        {"Diameter, b :", "b_val", "b_unit", &width_, &widthUnit_, nullptr},
        {"Shaft area, As :", "Ap_val", "Ap_unit", &shaftArea_, &shaftAreaUnit_, &shaftAreaCaption_},
        {"Section area,  Asz :", "Asz_val", "Asz_unit", &sectionArea_, &sectionAreaUnit_, nullptr},
        {"Toe area, At :", "At_val", "At_unit", &toeArea_, &toeAreaUnit_, &toeAreaCaption_},
        {"Disregard data up to depth :", "di_val", "di_unit", &disregardDepth_, &disregardDepthUnit_, nullptr},
        {"Interval Between Sample Points:", "dz_val", "dz_unit", &sampleInterval_, &sampleIntervalUnit_, nullptr},
    };
    int r = 2;
    for (const Row& row : rows) {
        QLabel* label = caption(row.caption);
        *row.box = box(row.boxName);
        *row.unit = unit(row.unitName);
        // Only the two area rows keep their caption, which SyncFromModel enables and disables
        // together with the boxes.
        if (row.captionLabel)
            *row.captionLabel = label;
        grid->addWidget(label, r, 0);
        grid->addWidget(*row.box, r, 1);
        grid->addWidget(*row.unit, r, 2);
        ++r;
    }
    // The disregard depth and the sample interval are kept but not offered.
    for (QWidget* hidden : {grid->itemAtPosition(7, 0)->widget(), static_cast<QWidget*>(disregardDepth_),
                            static_cast<QWidget*>(disregardDepthUnit_), grid->itemAtPosition(8, 0)->widget(),
                            static_cast<QWidget*>(sampleInterval_), static_cast<QWidget*>(sampleIntervalUnit_)})
        hidden->hide();

    const OkCancelRow buttons = MakeOkCancelRow(this);
    ok_ = buttons.ok;
    cancel_ = buttons.cancel;
    top->addLayout(buttons.layout);

    // Outside the visible part of the dialog: only the keyboard reaches it.
    closedToe_ = new QCheckBox("Closed Toe", this);
    closedToe_->setObjectName("Closed_check");
    // It is a child outside the layout, so the size hint below does not count it.
    closedToe_->move(5000, 5000);

    // At least 360 pixels wide, and fixed so the user cannot resize it.
    setFixedSize(sizeHint().expandedTo(QSize(360, 0)));

    // Edits go into the model, which may change other boxes in turn.
    auto edited = [this](QLineEdit* edit, auto apply) {
        connect(edit, &QLineEdit::textEdited, this, [this, apply](const QString& t) {
            apply(t.toStdString());
            SyncFromModel();
        });
    };
    edited(description_, [this](const std::string& t) { model_.SetDescription(t); });
    edited(depth_, [this](const std::string& t) {
        model_.SetDepthText(t);
        // The event filter also notes this for every key pressed in the depth box.
        model_.NoteDepthEdited();
    });
    edited(width_, [this](const std::string& t) { model_.SetWidthText(t); });
    edited(shaftArea_, [this](const std::string& t) { model_.SetShaftAreaText(t); });
    edited(sectionArea_, [this](const std::string& t) { model_.SetSectionAreaText(t); });
    edited(toeArea_, [this](const std::string& t) { model_.SetToeAreaText(t); });
    edited(disregardDepth_, [this](const std::string& t) { model_.SetDisregardDepthText(t); });
    edited(sampleInterval_, [this](const std::string& t) { model_.SetSampleIntervalText(t); });
    // The selection, not the current row: the list makes its first row
    // current when it gets the focus, which is no click on a shape.
    connect(shape_, &QListWidget::itemSelectionChanged, this, [this] {
        const QList<QListWidgetItem*> selected = shape_->selectedItems();
        // Only one selected row counts; a selection that was emptied is not a click on a shape.
        if (selected.size() != 1)
            return;
        model_.ClickShape(shape_->row(selected.front()));
        SyncFromModel();
    });
    connect(closedToe_, &QCheckBox::clicked, this, [this](bool ticked) {
        model_.ClickClosedToe(ticked);
        SyncFromModel();
    });
    connect(ok_, &QPushButton::clicked, this, &PileInfoDialog::accept);
    connect(cancel_, &QPushButton::clicked, this, &PileInfoDialog::reject);

    depth_->installEventFilter(this);
    ok_->installEventFilter(this);
    cancel_->installEventFilter(this);

    SyncFromModel();
}

void PileInfoDialog::SyncFromModel()
{
    SetTextKeepingCursor(description_, model_.Description());
    SetTextKeepingCursor(depth_, model_.DepthText());
    SetTextKeepingCursor(width_, model_.WidthText());
    SetTextKeepingCursor(shaftArea_, model_.ShaftAreaText());
    SetTextKeepingCursor(sectionArea_, model_.SectionAreaText());
    SetTextKeepingCursor(toeArea_, model_.ToeAreaText());
    SetTextKeepingCursor(disregardDepth_, model_.DisregardDepthText());
    SetTextKeepingCursor(sampleInterval_, model_.SampleIntervalText());
    {
        // Blocked, so setting the row here is not taken for a click and sent back to ClickShape.
        const QSignalBlocker block(shape_);
        const QList<QListWidgetItem*> selected = shape_->selectedItems();
        // -1 stands for no selection, the value compared with the model's ShapeIndex when it has
        // no shape.
        const int shown = selected.size() == 1 ? shape_->row(selected.front()) : -1;
        if (shown != model_.ShapeIndex()) {
            if (model_.ShapeIndex() < 0)
                shape_->clearSelection();
            else
                shape_->setCurrentRow(model_.ShapeIndex());
        }
    }
    // setChecked does not emit clicked, so this never calls ClickClosedToe again.
    closedToe_->setChecked(model_.ClosedToeTicked());

    const PileUnitLabels labels = model_.UnitLabels();
    depthUnit_->setText(QString::fromUtf8(labels.depth));
    widthUnit_->setText(QString::fromUtf8(labels.width));
    shaftAreaUnit_->setText(QString::fromUtf8(labels.shaftArea));
    sectionAreaUnit_->setText(QString::fromUtf8(labels.sectionArea));
    toeAreaUnit_->setText(QString::fromUtf8(labels.toeArea));
    disregardDepthUnit_->setText(QString::fromUtf8(labels.disregardDepth));
    sampleIntervalUnit_->setText(QString::fromUtf8(labels.sampleInterval));

    const bool enabled = model_.AreaBoxesEnabled();
    for (QWidget* w : {static_cast<QWidget*>(shaftAreaCaption_), static_cast<QWidget*>(shaftArea_),
                       static_cast<QWidget*>(shaftAreaUnit_), static_cast<QWidget*>(toeAreaCaption_),
                       static_cast<QWidget*>(toeArea_), static_cast<QWidget*>(toeAreaUnit_)})
        w->setEnabled(enabled);
}

// Returns QDialog::Accepted or QDialog::Rejected.
int PileInfoDialog::Run() { return exec(); }

void PileInfoDialog::showEvent(QShowEvent* event)
{
    SyncFromModel();
    CentreOnScreen(*this);
    // Each showing starts with the flag set, so OK, Cancel and Escape are ignored until a mouse
    // press on OK or Cancel, or a key other than Enter or Ctrl in the depth box, clears it.
    keyboardFlag_ = true;
    closing_ = false;
    QDialog::showEvent(event);
}

bool PileInfoDialog::eventFilter(QObject* watched, QEvent* event)
{
    // The press clears the flag, so the click that follows it can close the dialog.
    if (event->type() == QEvent::MouseButtonPress && (watched == ok_ || watched == cancel_)) {
        keyboardFlag_ = false;
    } else if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        // Enter on the focused OK button sets the flag again, so that Enter does not accept the
        // dialog.
        if (watched == ok_ && enter) {
            keyboardFlag_ = true;
        } else if (watched == depth_) {
            model_.NoteDepthEdited();
            // Any other key typed in the depth box clears the flag; Enter or Ctrl sets it, so
            // Enter from this box does not accept the dialog.
            keyboardFlag_ = enter || key->key() == Qt::Key_Control;
        }
    }
    // Every event is passed on; the filter only watches.
    return QDialog::eventFilter(watched, event);
}

void PileInfoDialog::accept()
{
    // Set before the flag check, so even a refused OK marks the caller's project once the model
    // has changed.
    if (model_.Changed())
        modified_ = true;
    if (keyboardFlag_)
        return;
    // A box the model cannot use shows the model's message and keeps the dialog open.
    if (const std::optional<std::string> why = model_.UnusableBox()) {
        ui_.Message(*why, MsgButtons::Ok, MsgIcon::Exclamation);
        return;
    }
    QDialog::accept();
}

bool PileInfoDialog::RefusedBoxKept()
{
    // Cancel keeps what the boxes hold and the runs read them, so "15,5"
    // would be computed with (and saved) as 15.
    const std::optional<std::string> why = model_.BoxHoldingMoreThanANumber();
    if (why)
        ui_.Message(*why, MsgButtons::Ok, MsgIcon::Exclamation);
    // True means a box was refused and the dialog must stay open.
    return why.has_value();
}

void PileInfoDialog::reject()
{
    // The window's close box always closes; Cancel and Escape only while
    // the keyboard flag is clear.
    if (!closing_ && keyboardFlag_)
        return;
    // Cancel or Escape is also refused while a box holds more than a number.
    if (!closing_ && RefusedBoxKept())
        return;
    QDialog::reject();
}

void PileInfoDialog::closeEvent(QCloseEvent* event)
{
    // The close box runs the same check first; ignoring the event keeps the window open.
    if (RefusedBoxKept()) {
        event->ignore();
        return;
    }
    // closing_ is set only while QDialog::closeEvent runs, which calls reject, so that reject
    // skips the flag and the box check already done here.
    closing_ = true;
    QDialog::closeEvent(event);
    closing_ = false;
}

} // namespace sondrix
