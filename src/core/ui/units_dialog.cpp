/*
 * Builds the two-option units dialog and keeps the options a mirror of the Units model. A click
 * runs Units::Select with the pile data and the changed flag, and SyncFromModel then checks both
 * options again from the model, so a switch the model does not make leaves the old option checked.
 */
#include "core/ui/units_dialog.h"

#include "platform/dialog_chrome.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace sondrix {

UnitsDialog::UnitsDialog(Units& units, Pile_Info& pile, bool& modified, UiServices& ui, QWidget* parent)
    : QDialog(parent), units_(units), pile_(pile), modified_(modified), ui_(ui)
{
    setObjectName("Units");
    setWindowTitle(Units::kCaption);

    auto* top = new QVBoxLayout(this);
    metric_ = new QRadioButton("Metric", this);
    metric_->setObjectName("UnitSel0");
    english_ = new QRadioButton("English", this);
    english_->setObjectName("UnitSel1");
    top->addWidget(metric_);
    top->addWidget(english_);

    const OkRow buttons = MakeOkRow(this);
    top->addLayout(buttons.layout);
    setFixedSize(sizeHint().expandedTo(QSize(240, 0)));

    connect(metric_, &QRadioButton::clicked, this, [this] { Choose(UnitSystem::Metric); });
    connect(english_, &QRadioButton::clicked, this, [this] { Choose(UnitSystem::English); });
    connect(buttons.ok, &QPushButton::clicked, this, &QDialog::accept);
    SyncFromModel();
}

void UnitsDialog::SyncFromModel()
{
    const QSignalBlocker blockMetric(metric_);
    const QSignalBlocker blockEnglish(english_);
    // Both options are set from the model rather than left to the buttons' exclusive grouping.
    metric_->setChecked(units_.Metric());
    english_->setChecked(units_.English());
}

void UnitsDialog::Choose(UnitSystem system)
{
    units_.Select(system, ui_, pile_, modified_);
    SyncFromModel();
}

// Escape answers like OK: the dialog only hides.
void UnitsDialog::reject() { QDialog::accept(); }

void UnitsDialog::showEvent(QShowEvent* event)
{
    // The model may have changed while the dialog was hidden, so each show reads it again before
    // centring.
    SyncFromModel();
    CentreOnScreen(*this);
    QDialog::showEvent(event);
}

} // namespace sondrix
