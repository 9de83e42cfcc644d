#pragma once
// The soil layer window: a thin Qt window over one SoilLayerModel (SoilPile,
// SoilEuro, SoilLCPC or SoilSchmer). Every edit goes to the model's handler
// and the window shows the model again; the grid shows the model's cells.
//
// Closing: OK and the close box keep the layers when they reach deep enough
// below the toe (otherwise the message is shown and the window stays);
// Cancel brings back the layers as they were when the window was shown and
// tells the caller to abort the analysis. Enter in a box presses no button,
// so a typed thickness is never thrown away by a key.

#include "piles/soil_layers.h"

#include <QDialog>

#include <functional>

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace sondrix {

class Grid;
class UiServices;

class SoilLayerWindow : public QDialog {
    Q_OBJECT
public:
    enum class Outcome { Accepted, Cancelled };

    // modified is the project's changed flag, which OK and the close box set.
    SoilLayerWindow(SoilLayerModel& model, UiServices& ui, bool& modified, QWidget* parent = nullptr);
    ~SoilLayerWindow() override;

    // What the Units button does (it is shown only where the window has one).
    void SetUnitsCommand(std::function<void()> command) { unitsCommand_ = std::move(command); }

    // Shows the window modally for a pile of that width and embedment (m).
    Outcome Run(float pileWidth, float embedDepth);

    SoilLayerModel& Model() { return model_; }
    // Shows the model again.
    void SyncFromModel();

    // The controls, for the tests.
    QLineEdit* NumberBox() const { return number_; }
    QToolButton* NumberUp() const { return numberUp_; }
    QToolButton* NumberDown() const { return numberDown_; }
    QLineEdit* IndexBox() const { return index_; }
    QToolButton* IndexUp() const { return indexUp_; }
    QToolButton* IndexDown() const { return indexDown_; }
    QLineEdit* ThicknessBox() const { return thickness_; }
    QLabel* TotalValue() const { return total_; }
    QLabel* TotalUnit() const { return totalUnit_; }
    QLabel* EmbedmentValue() const { return embed_; }
    QLabel* EmbedmentUnit() const { return embedUnit_; }
    // The option of a soil choice; nullptr in the window with a list.
    QRadioButton* SoilOption(int index) const;
    QComboBox* SoilList() const { return soilList_; }
    // SoilEuro's condition options and OCR box; nullptr elsewhere.
    QRadioButton* ConditionOption(int index) const;
    QGroupBox* ConditionFrame() const { return conditionFrame_; }
    QLineEdit* OcrBox() const { return ocr_; }
    Grid* LayerList() const { return grid_; }
    QPushButton* OkButton() const { return ok_; }
    QPushButton* CancelButton() const { return cancel_; }
    QPushButton* UnitsButton() const { return units_; }

public slots:
    void accept() override;
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    SoilEuro* Euro() const;
    void SyncGrid();
    void SelectGridRow();
    void Cancel();

    SoilLayerModel& model_;
    UiServices& ui_;
    bool& modified_;
    std::function<void()> unitsCommand_;
    Outcome outcome_ = Outcome::Accepted;

    QLineEdit* number_ = nullptr;
    QToolButton* numberUp_ = nullptr;
    QToolButton* numberDown_ = nullptr;
    QLineEdit* index_ = nullptr;
    QToolButton* indexUp_ = nullptr;
    QToolButton* indexDown_ = nullptr;
    QLineEdit* thickness_ = nullptr;
    QLabel* total_ = nullptr;
    QLabel* totalUnit_ = nullptr;
    QLabel* embed_ = nullptr;
    QLabel* embedUnit_ = nullptr;
    QButtonGroup* soilOptions_ = nullptr;
    QComboBox* soilList_ = nullptr;
    QGroupBox* conditionFrame_ = nullptr;
    QButtonGroup* conditionOptions_ = nullptr;
    QLabel* ocrLabel_ = nullptr;
    QLineEdit* ocr_ = nullptr;
    Grid* grid_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QPushButton* units_ = nullptr;
};

} // namespace sondrix
