#pragma once
// The LCPC method's dialog over its parameters (piles/lcpc_parameters.h):
// the frames "Material" (Steel, Concrete) and "Installation" (Driven,
// Bored), and the buttons of every method dialog. The soil layer window
// comes up by itself at the first Proceed only, until the close box.

#include "piles/ui/pile_method_dialog.h"

class QRadioButton;

namespace sondrix {

class LCPC;

class LCPCDialog : public PileMethodDialog {
    Q_OBJECT
public:
    static constexpr int kWidthTwips = 5790;
    static constexpr int kHeightTwips = 1800;

    LCPCDialog(LCPC& parameters, Services services, QWidget* parent = nullptr);

    void SyncFromModel() override;

    // MatOp(0) "Steel", MatOp(1) "Concrete"; InstalOp(0) "Driven", InstalOp(1) "Bored".
    QRadioButton* MatOp(int index) const;
    QRadioButton* InstalOp(int index) const;

private:
    LCPC& parameters_;
    QRadioButton* steel_ = nullptr;
    QRadioButton* concrete_ = nullptr;
    QRadioButton* driven_ = nullptr;
    QRadioButton* bored_ = nullptr;
};

} // namespace sondrix
