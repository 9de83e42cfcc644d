/*
 * Builds the LCPC dialog on the shared method dialog with two option frames. Their radio buttons
 * write material and installation straight into the LCPC parameters when clicked, while
 * SyncFromModel checks the buttons that match the model.
 */
#include "piles/ui/lcpc_dialog.h"

#include "piles/lcpc_parameters.h"
#include "platform/twips.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

namespace sondrix {

LCPCDialog::LCPCDialog(LCPC& parameters, Services services, QWidget* parent)
    : PileMethodDialog(QStringLiteral("LCPC Method"), parameters, LayerRule::FirstOpeningOnly, std::move(services),
                       parent),
      parameters_(parameters)
{
    auto* frames = new QHBoxLayout;
    // OptionFrame fills steel_, concrete_, driven_ and bored_, so their object names can be set
    // only after these calls.
    frames->addWidget(OptionFrame(QStringLiteral("Material"), steel_, QStringLiteral("Steel"), concrete_,
                                  QStringLiteral("Concrete"), this));
    frames->addWidget(OptionFrame(QStringLiteral("Installation"), driven_, QStringLiteral("Driven"), bored_,
                                  QStringLiteral("Bored"), this));
    Body()->addLayout(frames);
    steel_->setObjectName("MatOp0");
    concrete_->setObjectName("MatOp1");
    driven_->setObjectName("InstalOp0");
    bored_->setObjectName("InstalOp1");

    // clicked comes from the user and not from setChecked, so SyncFromModel does not write back
    // into the model.
    connect(steel_, &QRadioButton::clicked, this, [this] { parameters_.SetMaterial(LCPC::kSteel); });
    connect(concrete_, &QRadioButton::clicked, this, [this] { parameters_.SetMaterial(LCPC::kConcrete); });
    connect(driven_, &QRadioButton::clicked, this, [this] { parameters_.SetBored(false); });
    connect(bored_, &QRadioButton::clicked, this, [this] { parameters_.SetBored(true); });
    resize(kWidthTwips / kScreenTwipsPerPixel, kHeightTwips / kScreenTwipsPerPixel);
    SyncFromModel();
}

QRadioButton* LCPCDialog::MatOp(int index) const
{
    // Any index other than 0 or 1 gives nullptr.
    return index == 0 ? steel_ : index == 1 ? concrete_ : nullptr;
}

QRadioButton* LCPCDialog::InstalOp(int index) const
{
    return index == 0 ? driven_ : index == 1 ? bored_ : nullptr;
}

void LCPCDialog::SyncFromModel()
{
    (parameters_.Material() == LCPC::kConcrete ? concrete_ : steel_)->setChecked(true);
    (parameters_.Bored() ? bored_ : driven_)->setChecked(true);
}

} // namespace sondrix
