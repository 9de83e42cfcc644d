#pragma once
// The Schmertmann method's dialog over its parameters
// (piles/schmertman_parameters.h): the lower zone box between "Lower Zone:"
// and "x b", the frames "Pile Material" (Steel, Concrete), "Cone Type"
// (Electrical, Mechanical) and "Type of Clay at Toe" (NC, OC), and the
// buttons of every method dialog. The soil layer window comes up by itself
// at the first Proceed only, until the close box.
//
// The clay-type frame is usable only with a mechanical cone and clay in the
// layer that holds the pile toe; it follows the cone and the layers each
// time either may have changed.

#include "piles/ui/pile_method_dialog.h"

#include <functional>

class QGroupBox;
class QLineEdit;
class QRadioButton;

namespace sondrix {

class Schmertman;

class SchmertmanDialog : public PileMethodDialog {
    Q_OBJECT
public:
    static constexpr int kWidthTwips = 6240;
    static constexpr int kHeightTwips = 3195;

    // toeInClay tells whether the layer at the pile toe is clay, for the
    // layers and the pile as they are at the call.
    SchmertmanDialog(Schmertman& parameters, Services services, std::function<bool()> toeInClay,
                     QWidget* parent = nullptr);

    void SyncFromModel() override;

    QLineEdit* LowerZoneBox() const { return lowerZone_; }
    // Material_List(0) "Steel", (1) "Concrete"; ConeTypeOp(0) "Electrical",
    // (1) "Mechanical"; OC_List(0) "NC", (1) "OC".
    QRadioButton* MaterialOption(int index) const;
    QRadioButton* ConeTypeOp(int index) const;
    QRadioButton* OcOption(int index) const;
    QGroupBox* OcFrame() const { return ocFrame_; }

protected:
    bool ProceedAfterLayers() override;
    std::optional<std::string> UnusableBox() const override;

private:
    // The clay-type frame after the cone or the layers changed; true when it
    // has just become usable.
    bool ApplyClayTypeRule();
    void ShowParameters();

    Schmertman& parameters_;
    std::function<bool()> toeInClay_;
    QLineEdit* lowerZone_ = nullptr;
    QRadioButton* steel_ = nullptr;
    QRadioButton* concrete_ = nullptr;
    QRadioButton* electrical_ = nullptr;
    QRadioButton* mechanical_ = nullptr;
    QGroupBox* ocFrame_ = nullptr;
    QRadioButton* nc_ = nullptr;
    QRadioButton* oc_ = nullptr;
};

} // namespace sondrix
