#pragma once
// The Dutch method's dialog over its parameters (piles/dutch_parameters.h):
// the lower zone box between "Lower Zone:" and "x b", and the buttons of
// every method dialog. The soil layer window comes up at the first Proceed
// of every opening.

#include "piles/ui/pile_method_dialog.h"

class QLineEdit;

namespace sondrix {

class Dutch;

class DutchDialog : public PileMethodDialog {
    Q_OBJECT
public:
    static constexpr int kWidthTwips = 5355;
    static constexpr int kHeightTwips = 1260;

    DutchDialog(Dutch& parameters, Services services, QWidget* parent = nullptr);

    void SyncFromModel() override;

    QLineEdit* LowerZoneBox() const { return lowerZone_; }

protected:
    std::optional<std::string> UnusableBox() const override;

private:
    Dutch& parameters_;
    QLineEdit* lowerZone_ = nullptr;
};

} // namespace sondrix
