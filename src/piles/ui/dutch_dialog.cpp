/*
 * Builds the Dutch method's dialog on the shared method dialog. It has one frame with the lower
 * zone box, whose edits go straight into the Dutch parameters. SyncFromModel copies the model's
 * text back into the box, and UnusableBox checks that text before the base dialog proceeds.
 */
#include "piles/ui/dutch_dialog.h"

#include "piles/dutch_parameters.h"
#include "base/typed_number.h"
#include "platform/twips.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace sondrix {

DutchDialog::DutchDialog(Dutch& parameters, Services services, QWidget* parent)
    : PileMethodDialog(QStringLiteral("Dutch Method"), parameters, LayerRule::EveryOpening, std::move(services),
                       parent),
      parameters_(parameters)
{
    auto* frame = new QGroupBox(this);
    auto* row = new QHBoxLayout(frame);
    row->addWidget(new QLabel(QStringLiteral("Lower Zone:"), frame));
    lowerZone_ = new QLineEdit(frame);
    lowerZone_->setObjectName("LowerZone_val");
    lowerZone_->setFixedWidth(lowerZone_->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 12);
    row->addWidget(lowerZone_);
    row->addWidget(new QLabel(QStringLiteral("x b"), frame));
    row->addStretch();
    Body()->addWidget(frame);
    // textEdited fires only for the user's typing and not for setText, so SyncFromModel writing
    // the box does not echo back into the model.
    connect(lowerZone_, &QLineEdit::textEdited, this,
            [this](const QString& text) { parameters_.SetLowerZoneText(text.toStdString()); });
    resize(kWidthTwips / kScreenTwipsPerPixel, kHeightTwips / kScreenTwipsPerPixel);
    SyncFromModel();
}

void DutchDialog::SyncFromModel()
{
    const QString text = QString::fromStdString(parameters_.LowerZoneText());
    // The box is written only when its text differs, so it is left untouched while it already
    // shows the model.
    if (lowerZone_->text() != text)
        lowerZone_->setText(text);
}

std::optional<std::string> DutchDialog::UnusableBox() const
{
    return TypedNumberProblem("Lower Zone (x b)", parameters_.LowerZoneText());
}

} // namespace sondrix
