#pragma once
// The "Graph Scales Control" dialog: a thin window over the Scales model.
// OK stores the boxes, Cancel shows the stored values again, Reset (also
// Esc) fills the boxes from the sounding.

#include "core/scales.h"

#include <QDialog>

#include <array>

class QLabel;
class QLineEdit;
class QPushButton;

namespace sondrix {

class Data;
class UiServices;

class ScalesDialog : public QDialog {
    Q_OBJECT
public:
    // modified is the project's changed flag, which OK sets after an edit;
    // ui tells why OK refuses a box.
    ScalesDialog(Scales& model, const Data& sounding, bool& modified, UiServices& ui, QWidget* parent = nullptr);

    // Activates the dialog and shows it modally; true after OK.
    bool Run();
    // Activation only (each showing): the boxes and labels from the model.
    void Activate();

    QLineEdit* Box(Scales::Box box) const { return boxes_.at(box); }

public slots:
    void accept() override;
    void reject() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void SyncTexts();
    void OnReset();

    Scales& model_;
    const Data& sounding_;
    bool& modified_;
    UiServices& ui_;
    std::array<QLineEdit*, Scales::kBoxes> boxes_{};
    std::array<QLabel*, Scales::kAxes> units_{};
};

} // namespace sondrix
