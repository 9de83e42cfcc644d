#pragma once
// The Eslami-Fellenius method's dialog over its parameters
// (piles/eslami_parameters.h): the boxes of the toe zone's height above the
// toe ("Upper Zone:" ... "x b") and of the toe adjustment factor, and the
// buttons of every method dialog.
//
// Two groups of controls are there but cannot be seen, as the dialog was
// designed: the depth to the water table (disabled, below the visible part
// of its frame) and the "Pile Material" frame with the material list and the
// m factor. So Material stays Steel and m stays 1 unless the model is set
// otherwise. The Soil Layers button is hidden too: without sleeve friction
// the layer window comes up at the first Proceed of every opening, and a
// Cancel there returns to this dialog.

#include "piles/ui/pile_method_dialog.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;

namespace sondrix {

class Sondrix;

class EslamiDialog : public PileMethodDialog {
    Q_OBJECT
public:
    static constexpr int kWidthTwips = 4140;
    static constexpr int kHeightTwips = 2520;

    EslamiDialog(Sondrix& parameters, Services services, QWidget* parent = nullptr);

    void SyncFromModel() override;

    QLineEdit* UpperZoneBox() const { return upperZone_; }
    QLineEdit* ToeAdjustmentBox() const { return toeAdjust_; }
    QLineEdit* WaterTableBox() const { return wtValue_; }
    QGroupBox* MaterialFrame() const { return materialFrame_; }
    QComboBox* MaterialList() const { return materialList_; }
    QLineEdit* mBox() const { return mValue_; }
    QLabel* mLabel() const { return mLabel_; }

protected:
    std::optional<std::string> UnusableBox() const override;

private:
    void MaterialChosen(int index);

    Sondrix& parameters_;
    QLineEdit* upperZone_ = nullptr;
    QLineEdit* toeAdjust_ = nullptr;
    QLabel* wtLabel_ = nullptr;
    QLineEdit* wtValue_ = nullptr;
    QLabel* wtUnits_ = nullptr;
    QGroupBox* materialFrame_ = nullptr;
    QComboBox* materialList_ = nullptr;
    QLabel* mLabel_ = nullptr;
    QLineEdit* mValue_ = nullptr;
};

} // namespace sondrix
