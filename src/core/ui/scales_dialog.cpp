/*
 * Builds the Graph Scales Control dialog as a grid of Min and Max boxes per axis plus a
 * grid-division box, and binds every box to the Scales model. Each user edit goes into the model
 * at once, and SyncTexts writes the model's texts and unit labels back after every model action.
 * OK asks the model for a refusal first and commits through model_.OK only when there is none.
 * Cancel and closing the window call model_.Cancel, and Reset or a plain Esc refills the boxes
 * from the sounding.
 */
#include "core/ui/scales_dialog.h"

#include "core/data.h"
#include "base/ui_services.h"
#include "platform/dialog_chrome.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace sondrix {

ScalesDialog::ScalesDialog(Scales& model, const Data& sounding, bool& modified, UiServices& ui, QWidget* parent)
    : QDialog(parent), model_(model), sounding_(sounding), modified_(modified), ui_(ui)
{
    setObjectName("Scales");
    setWindowTitle(Scales::kCaption);

    auto* top = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel("Min", this), 0, 1, Qt::AlignCenter);
    grid->addWidget(new QLabel("Max", this), 0, 2, Qt::AlignCenter);
    // Axis k owns boxes 2k (Min) and 2k+1 (Max): qt, at k = 1, uses boxes 2 and 3; boxNames
    // follows the order of the Scales::Box values that the loop casts from k.
    const char* rowNames[Scales::kAxes] = {"Depth", "qt", "fs", "u", "Rf"};
    const char* boxNames[Scales::kBoxes] = {"DepthMin", "DepthMax", "qtMin", "qtMax", "fsMin", "fsMax",
                                            "uMin",     "uMax",     "RfMin", "RfMax", "nGridLines_Text"};
    for (int k = 0; k < Scales::kBoxes; ++k) {
        boxes_[k] = new QLineEdit(this);
        boxes_[k]->setObjectName(boxNames[k]);
        boxes_[k]->setMaximumWidth(90);
        const auto box = static_cast<Scales::Box>(k);
        // textEdited fires only for user typing, not for setText, so SyncTexts writing the boxes
        // never feeds back into the model.
        connect(boxes_[k], &QLineEdit::textEdited, this,
                [this, box](const QString& t) { model_.ChangeText(box, t.toStdString()); });
    }
    for (int k = 0; k < Scales::kAxes; ++k) {
        grid->addWidget(new QLabel(rowNames[k], this), k + 1, 0);
        grid->addWidget(boxes_[2 * k], k + 1, 1);
        grid->addWidget(boxes_[2 * k + 1], k + 1, 2);
        units_[k] = new QLabel(this);
        grid->addWidget(units_[k], k + 1, 3);
    }
    units_[Scales::DepthAxis]->setObjectName("DepthUnit");
    units_[Scales::QtAxis]->setObjectName("qtUnit");
    units_[Scales::FsAxis]->setObjectName("fsUnit");
    units_[Scales::UAxis]->setObjectName("uUnit");
    units_[Scales::RfAxis]->setObjectName("RfUnit");
    // The grid-division row comes after the last axis, at row kAxes + 1; its label spans two
    // columns and its box sits in the Max column.
    grid->addWidget(new QLabel("Grid Divisions", this), Scales::kAxes + 1, 0, 1, 2);
    grid->addWidget(boxes_[Scales::nGridLines_Text], Scales::kAxes + 1, 2);
    top->addLayout(grid);

    auto* reset = new QPushButton("&Reset", this);
    reset->setObjectName("Reset");
    const OkCancelRow buttons = MakeCancelOkRow(this, {reset});
    top->addLayout(buttons.layout);

    connect(reset, &QPushButton::clicked, this, [this] { OnReset(); });
    connect(buttons.cancel, &QPushButton::clicked, this, [this] { reject(); });
    connect(buttons.ok, &QPushButton::clicked, this, [this] { accept(); });
    SyncTexts();
}

void ScalesDialog::SyncTexts()
{
    for (int k = 0; k < Scales::kBoxes; ++k) {
        const QString t = QString::fromStdString(model_.Text(static_cast<Scales::Box>(k)));
        // The text is set only when it differs, so a box the user is typing in keeps its cursor
        // and selection when the model returns the same text.
        if (boxes_[k]->text() != t)
            boxes_[k]->setText(t);
    }
    // Pointers to the model's unit strings are taken on each call, so the labels always show the
    // units now in force.
    const std::string* labels[Scales::kAxes] = {&model_.DepthUnit, &model_.qtUnit, &model_.fsUnit, &model_.uUnit,
                                                 &model_.RfUnit};
    for (int k = 0; k < Scales::kAxes; ++k)
        units_[k]->setText(QString::fromStdString(*labels[k]));
}

void ScalesDialog::Activate()
{
    model_.Activate();
    SyncTexts();
}

bool ScalesDialog::Run()
{
    // The model is activated before exec, so the boxes show freshly activated values on each run.
    Activate();
    return exec() == QDialog::Accepted;
}

void ScalesDialog::accept()
{
    if (const std::optional<Scales::BoxRefusal> refusal = model_.Refusal()) {
        // The dialog stays, with the box the user typed in ready to retype.
        ui_.Message(refusal->message, MsgButtons::Ok, MsgIcon::Exclamation, Scales::kCaption);
        // The refusal's box value indexes boxes_ directly, in the same order as the constructor's
        // loop.
        QLineEdit* box = boxes_[refusal->box];
        box->setFocus();
        box->selectAll();
        return;
    }
    // OK receives the project's changed flag; SyncTexts then shows the texts the model now holds.
    model_.OK(modified_);
    SyncTexts();
    QDialog::accept();
}

// Cancel, and closing the window, which must also let a waiting graph
// window go on.
void ScalesDialog::reject()
{
    model_.Cancel();
    SyncTexts();
    QDialog::reject();
}

void ScalesDialog::OnReset()
{
    // Reset reads from the sounding, not from the stored values that Cancel brings back.
    model_.Reset(sounding_);
    SyncTexts();
}

void ScalesDialog::keyPressEvent(QKeyEvent* event)
{
    // Esc is the Reset button here, not Cancel.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // The Esc is handled and accepted here, so QDialog never sees it and never calls reject.
        OnReset();
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace sondrix
