/*
 * Edits the InfoForm lines in a dialog whose boxes write each keystroke straight into the model.
 * The boxes are refilled from the model when the dialog is built and again each time it is shown,
 * and accept raises the caller's modified flag when the model reports a change.
 */
#include "core/ui/info_form_dialog.h"

#include "platform/dialog_chrome.h"

#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace sondrix {

InfoFormDialog::InfoFormDialog(InfoForm& model, bool& modified, QWidget* parent)
    : QDialog(parent), model_(model), modified_(modified)
{
    setObjectName("InfoForm");
    setWindowTitle("Information");

    // Arial 9.75 points bold: an em of 13 pixels, a cell of 15.
    QFont boxFont("Arial");
    boxFont.setPixelSize(13);
    boxFont.setBold(true);

    auto* top = new QVBoxLayout(this);
    // When the index reaches kHeaderLineCount the "Notes:" label is inserted, so the header boxes
    // come before it and the note boxes after it.
    for (int i = 0; i < InfoForm::kLineCount; ++i) {
        if (i == InfoForm::kHeaderLineCount) {
            auto* notes = new QLabel("Notes:", this);
            notes->setObjectName("NotesLabel");
            top->addWidget(notes);
        }
        auto* box = new QLineEdit(this);
        box->setObjectName(QString("InfoLine%1").arg(i));
        box->setFont(boxFont);
        box->setMinimumWidth(480);
        // textEdited, unlike textChanged, fires only for the user's edits, so the setText calls in
        // ShowModelLines never write back into the model.
        connect(box, &QLineEdit::textEdited, this,
                [this, i](const QString& text) { model_.SetInfoLine(i, text.toStdString()); });
        lines_[static_cast<size_t>(i)] = box;
        top->addWidget(box);
    }
    const OkRow buttons = MakeOkRow(this);
    ok_ = buttons.ok;
    connect(ok_, &QPushButton::clicked, this, &InfoFormDialog::accept);
    top->addLayout(buttons.layout);

    ShowModelLines();
}

void InfoFormDialog::ShowModelLines()
{
    // A project read since the last showing may have changed the lines.
    for (int i = 0; i < InfoForm::kLineCount; ++i) {
        const QString text = QString::fromStdString(model_.InfoLine(i));
        // Only boxes that differ are set, so a box that already matches keeps its cursor.
        if (lines_[static_cast<size_t>(i)]->text() != text)
            lines_[static_cast<size_t>(i)]->setText(text);
    }
}

void InfoFormDialog::showEvent(QShowEvent* event)
{
    ShowModelLines();
    QDialog::showEvent(event);
}

void InfoFormDialog::accept()
{
    // Changed stays set, so every later OK marks the project again.
    if (model_.Changed())
        modified_ = true;
    // Escape or the close box goes through reject instead and leaves modified_ as it is, even
    // though the edits are already in the model.
    QDialog::accept();
}

} // namespace sondrix
