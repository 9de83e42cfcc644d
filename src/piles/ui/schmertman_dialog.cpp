/*
 * The Schmertmann method's dialog adds a lower-zone box and three two-option frames to the shared
 * pile method frame. It writes each edit or click straight into the Schmertman parameters and
 * redraws every control from them in ShowParameters. Whether the clay-type frame is usable is
 * worked out by the parameters from the cone and from toeInClay, which is asked again whenever the
 * cone, the pile or the layers may have changed. ProceedAfterLayers holds the run once when new
 * layers make that frame usable, so that NC or OC can be chosen first.
 */
#include "piles/ui/schmertman_dialog.h"

#include "piles/schmertman_parameters.h"
#include "base/typed_number.h"
#include "platform/twips.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace sondrix {

SchmertmanDialog::SchmertmanDialog(Schmertman& parameters, Services services, std::function<bool()> toeInClay,
                                   QWidget* parent)
    : PileMethodDialog(QStringLiteral("Schmertman Method"), parameters, LayerRule::FirstOpeningOnly,
                       std::move(services), parent),
      parameters_(parameters), toeInClay_(std::move(toeInClay))
{
    auto* frame = new QGroupBox(this);
    auto* column = new QVBoxLayout(frame);
    auto* zone = new QHBoxLayout;
    zone->addWidget(new QLabel(QStringLiteral("Lower Zone:"), frame));
    lowerZone_ = new QLineEdit(frame);
    lowerZone_->setObjectName("LowerZone_val");
    lowerZone_->setFixedWidth(lowerZone_->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 12);
    zone->addWidget(lowerZone_);
    zone->addWidget(new QLabel(QStringLiteral("x b"), frame));
    zone->addStretch();
    column->addLayout(zone);

    auto* frames = new QHBoxLayout;
    frames->addWidget(OptionFrame(QStringLiteral("Pile Material"), steel_, QStringLiteral("Steel"), concrete_,
                                  QStringLiteral("Concrete"), frame));
    frames->addWidget(OptionFrame(QStringLiteral("Cone Type"), electrical_, QStringLiteral("Electrical"),
                                  mechanical_, QStringLiteral("Mechanical"), frame));
    ocFrame_ = OptionFrame(QStringLiteral("Type of Clay at Toe"), nc_, QStringLiteral("NC"), oc_,
                           QStringLiteral("OC"), frame);
    ocFrame_->setObjectName("OCLabel");
    frames->addWidget(ocFrame_);
    column->addLayout(frames);
    Body()->addWidget(frame);
    steel_->setObjectName("Material_List0");
    concrete_->setObjectName("Material_List1");
    electrical_->setObjectName("ConeTypeOp0");
    mechanical_->setObjectName("ConeTypeOp1");
    nc_->setObjectName("OC_List0");
    oc_->setObjectName("OC_List1");

    // The box's raw text is stored as typed, partial entries included; UnusableBox checks it as a
    // number only at Proceed. textEdited is not emitted by setText, so ShowParameters writing the
    // box does not feed back into the model.
    connect(lowerZone_, &QLineEdit::textEdited, this,
            [this](const QString& text) { parameters_.SetLowerZoneText(text.toStdString()); });
    connect(steel_, &QRadioButton::clicked, this, [this] { parameters_.SetMaterial(Schmertman::kSteel); });
    connect(concrete_, &QRadioButton::clicked, this, [this] { parameters_.SetMaterial(Schmertman::kConcrete); });
    // A cone change can turn the clay-type frame on or off, so the rule is applied and every
    // control redrawn; the material and clay-type clicks only write the model.
    auto chooseCone = [this](int16_t cone) {
        parameters_.SetConeType(cone);
        ApplyClayTypeRule();
        ShowParameters();
    };
    connect(electrical_, &QRadioButton::clicked, this, [chooseCone] { chooseCone(Schmertman::kElectrical); });
    connect(mechanical_, &QRadioButton::clicked, this, [chooseCone] { chooseCone(Schmertman::kMechanical); });
    connect(nc_, &QRadioButton::clicked, this, [this] { parameters_.SetClayType(Schmertman::kNC); });
    connect(oc_, &QRadioButton::clicked, this, [this] { parameters_.SetClayType(Schmertman::kOC); });
    // The size is given in twips and converted to pixels with the screen's twips per pixel.
    resize(kWidthTwips / kScreenTwipsPerPixel, kHeightTwips / kScreenTwipsPerPixel);
    ShowParameters();
}

QRadioButton* SchmertmanDialog::MaterialOption(int index) const
{
    // Index 0 and 1 give the two options; any other index gives nullptr.
    return index == 0 ? steel_ : index == 1 ? concrete_ : nullptr;
}

QRadioButton* SchmertmanDialog::ConeTypeOp(int index) const
{
    return index == 0 ? electrical_ : index == 1 ? mechanical_ : nullptr;
}

QRadioButton* SchmertmanDialog::OcOption(int index) const { return index == 0 ? nc_ : index == 1 ? oc_ : nullptr; }

bool SchmertmanDialog::ApplyClayTypeRule()
{
    // Without a toeInClay callback, the toe counts as not in clay.
    return parameters_.ApplyClayTypeRule(toeInClay_ && toeInClay_());
}

void SchmertmanDialog::SyncFromModel()
{
    // Called as the dialog opens and after the pile or the layers were
    // edited from it: the clay-type frame follows them.
    ApplyClayTypeRule();
    ShowParameters();
}

bool SchmertmanDialog::ProceedAfterLayers()
{
    // Example: with a mechanical cone, the user puts clay at the toe in the layer window that
    // Proceed opened. The frame becomes usable, so false is returned and the dialog stays open for
    // the NC/OC choice. The next Proceed runs, because ChildShown is now set.
    const bool becameUsable = ApplyClayTypeRule();
    ShowParameters();
    // The clay at the toe asks for its type before the run.
    return !becameUsable;
}

void SchmertmanDialog::ShowParameters()
{
    // The box is written only when its text differs, so an unchanged box keeps its cursor.
    const QString text = QString::fromStdString(parameters_.LowerZoneText());
    if (lowerZone_->text() != text)
        lowerZone_->setText(text);
    (parameters_.Material() == Schmertman::kConcrete ? concrete_ : steel_)->setChecked(true);
    (parameters_.Mechanical() ? mechanical_ : electrical_)->setChecked(true);
    (parameters_.ClayType() == Schmertman::kOC ? oc_ : nc_)->setChecked(true);
    // The frame and both of its options are enabled together; the checked option still shows the
    // stored clay type while disabled.
    const bool enabled = parameters_.ClayTypeEnabled();
    ocFrame_->setEnabled(enabled);
    nc_->setEnabled(enabled);
    oc_->setEnabled(enabled);
}

std::optional<std::string> SchmertmanDialog::UnusableBox() const
{
    return TypedNumberProblem("Lower Zone (x b)", parameters_.LowerZoneText());
}

} // namespace sondrix
