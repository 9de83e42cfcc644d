#pragma once
// The "Units (Pile Analysis Only)" dialog: two options over the Units model.
// Choosing the other option runs the unit switch; OK (also Enter and
// Escape) hides the dialog.

#include "base/ui_services.h"
#include "core/unit_system.h"

#include <QDialog>

class QRadioButton;

namespace sondrix {

class UnitsDialog : public QDialog {
    Q_OBJECT
public:
    // A switch sets modified.
    UnitsDialog(Units& units, Pile_Info& pile, bool& modified, UiServices& ui, QWidget* parent = nullptr);

    QRadioButton* MetricOption() const { return metric_; }
    QRadioButton* EnglishOption() const { return english_; }

    // Shows the system in force.
    void SyncFromModel();

public slots:
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Choose(UnitSystem system);

    Units& units_;
    Pile_Info& pile_;
    bool& modified_;
    UiServices& ui_;
    QRadioButton* metric_ = nullptr;
    QRadioButton* english_ = nullptr;
};

} // namespace sondrix
