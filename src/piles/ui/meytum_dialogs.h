#pragma once
// The dialogs of the Meyerhof and the Tumay methods. Both proceed into the
// shared Meyerhof/Tumay run and name their method in it first, so that the
// run fills the window and the summary entry of the dialog used.

#include "piles/meytum_pile.h"
#include "piles/ui/pile_method_dialog.h"

class QComboBox;
class QLineEdit;

namespace sondrix {

class MeytumDialog : public PileMethodDialog {
    Q_OBJECT
public:
    static constexpr int kWidthTwips = 6195;
    static constexpr int kHeightTwips = 2190;

    // services.run is the shared run; the dialog names "Meyerhof" before it.
    MeytumDialog(MeyTumPile& pile, Services services, QWidget* parent = nullptr);

    QComboBox* SoilConditionList() const { return soilCondition_; }
    QComboBox* BoredList() const { return bored_; }
    QLineEdit* PenetrationEdit() const { return penetration_; }

    void SyncFromModel() override;

protected:
    std::optional<std::string> UnusableBox() const override;

private:
    MeyerhofParameters& parameters_;
    QComboBox* soilCondition_ = nullptr;
    QComboBox* bored_ = nullptr;
    QLineEdit* penetration_ = nullptr;
};

class TumayDialog : public PileMethodDialog {
    Q_OBJECT
public:
    static constexpr int kWidthTwips = 2370;
    static constexpr int kHeightTwips = 1110;

    TumayDialog(MeyTumPile& pile, TumayParameters& parameters, Services services, QWidget* parent = nullptr);
};

} // namespace sondrix
