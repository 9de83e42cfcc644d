#pragma once
// The "Pile Information" dialog: a thin window over the Pile_Info model.
// Every edit goes straight into the model (Cancel does not undo it); the
// boxes, labels and enabled states are shown from the model.
//
// A keyboard flag keeps the dialog open when OK or Cancel comes from the
// keyboard: showing the dialog sets it, Enter on OK sets it, in the depth box
// Enter and Ctrl set it and any other key clears it, a mouse press on OK or
// Cancel clears it. So a mouse click on OK or Cancel always closes the
// dialog, while Escape right after opening does nothing.

#include "core/pile_info.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace sondrix {

class UiServices;

class PileInfoDialog : public QDialog {
    Q_OBJECT
public:
    // modified is the project's changed flag, which OK sets after a change.
    // OK keeps the dialog open, with a message through ui, while a depth,
    // width or area box holds no number the runs can compute with.
    PileInfoDialog(Pile_Info& model, bool& modified, UiServices& ui, QWidget* parent = nullptr);

    // Shows the dialog modally, centred on the screen.
    int Run();

    // The controls, for the windows that drive this one and for tests.
    QLineEdit* DescriptionBox() const { return description_; }
    QListWidget* ShapeList() const { return shape_; }
    QLineEdit* DepthBox() const { return depth_; }
    QLineEdit* WidthBox() const { return width_; }
    QLineEdit* ShaftAreaBox() const { return shaftArea_; }
    QLineEdit* SectionAreaBox() const { return sectionArea_; }
    QLineEdit* ToeAreaBox() const { return toeArea_; }
    QLineEdit* DisregardDepthBox() const { return disregardDepth_; }
    QLineEdit* SampleIntervalBox() const { return sampleInterval_; }
    QCheckBox* ClosedToeCheck() const { return closedToe_; }
    QPushButton* OkButton() const { return ok_; }
    QPushButton* CancelButton() const { return cancel_; }
    bool KeyboardFlag() const { return keyboardFlag_; }

    // Shows the model again (after a unit switch or an import).
    void SyncFromModel();

public slots:
    void accept() override;
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // Tells of a box holding more than a number; true when there is one.
    bool RefusedBoxKept();

    Pile_Info& model_;
    bool& modified_;
    UiServices& ui_;
    bool keyboardFlag_ = false;
    bool closing_ = false;

    QLineEdit* description_ = nullptr;
    QListWidget* shape_ = nullptr;
    QLineEdit* depth_ = nullptr;
    QLineEdit* width_ = nullptr;
    QLineEdit* shaftArea_ = nullptr;
    QLineEdit* sectionArea_ = nullptr;
    QLineEdit* toeArea_ = nullptr;
    QLineEdit* disregardDepth_ = nullptr;
    QLineEdit* sampleInterval_ = nullptr;
    QCheckBox* closedToe_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;

    QLabel* depthUnit_ = nullptr;
    QLabel* widthUnit_ = nullptr;
    QLabel* shaftAreaUnit_ = nullptr;
    QLabel* sectionAreaUnit_ = nullptr;
    QLabel* toeAreaUnit_ = nullptr;
    QLabel* disregardDepthUnit_ = nullptr;
    QLabel* sampleIntervalUnit_ = nullptr;
    QLabel* shaftAreaCaption_ = nullptr;
    QLabel* toeAreaCaption_ = nullptr;
};

} // namespace sondrix
