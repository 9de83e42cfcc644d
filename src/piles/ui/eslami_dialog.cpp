/*
 * Builds the Eslami-Fellenius dialog on the shared method dialog and binds its boxes to the
 * Sondrix parameters. User edits flow one way, from each box's textEdited or the material list's
 * activated signal into a setter. SyncFromModel flows the other way: it writes the model's texts
 * and material back into the controls and opens the m factor box only for concrete. UnusableBox
 * checks the typed texts the run will read before the base dialog proceeds.
 */
#include "piles/ui/eslami_dialog.h"

#include "piles/eslami_parameters.h"
#include "base/typed_number.h"
#include "platform/twips.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace sondrix {

namespace {


// Makes a named number box wide enough for five digits plus 12 pixels of margin.
QLineEdit* NumberBox(const char* name, QWidget* parent)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setFixedWidth(box->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 12);
    return box;
}

// The text is written only when it differs, so a box already showing the model is left as it is.
void Show(QLineEdit* box, const std::string& text)
{
    const QString shown = QString::fromStdString(text);
    if (box->text() != shown)
        box->setText(shown);
}

} // namespace

EslamiDialog::EslamiDialog(Sondrix& parameters, Services services, QWidget* parent)
    : PileMethodDialog(QStringLiteral("Eslami-Fellenius Method"), parameters, LayerRule::EveryOpening,
                       std::move(services), parent),
      parameters_(parameters)
{
    SetLayerCancelReturnsToDialog(true);
    SoilLayerButton()->setVisible(false);

    auto* frame = new QGroupBox(this);
    auto* rows = new QVBoxLayout(frame);

    auto* upperRow = new QHBoxLayout;
    upperRow->addWidget(new QLabel(QStringLiteral("Upper Zone:"), frame));
    upperZone_ = NumberBox("UpperZone_val", frame);
    upperRow->addWidget(upperZone_);
    upperRow->addWidget(new QLabel(QStringLiteral("x b"), frame));
    upperRow->addStretch();
    rows->addLayout(upperRow);

    auto* toeRow = new QHBoxLayout;
    toeRow->addWidget(new QLabel(QStringLiteral("Toe Adjustment Factor"), frame));
    toeAdjust_ = NumberBox("ToeAdustment_Box", frame);
    toeRow->addWidget(toeAdjust_);
    toeRow->addStretch();
    rows->addLayout(toeRow);

    // Below the visible part of the frame: there, disabled, never seen.
    wtLabel_ = new QLabel(QStringLiteral("Depth to Water Table:"), frame);
    wtLabel_->setObjectName("WT_Label");
    wtValue_ = NumberBox("WT_value", frame);
    // The water table box still gets GWTText from SyncFromModel, though it can be neither seen nor
    // edited.
    wtValue_->setEnabled(false);
    wtUnits_ = new QLabel(QStringLiteral("m"), frame);
    wtUnits_->setObjectName("WT_units");
    wtUnits_->setEnabled(false);
    for (QWidget* w : {static_cast<QWidget*>(wtLabel_), static_cast<QWidget*>(wtValue_),
                       static_cast<QWidget*>(wtUnits_)})
        w->setVisible(false);
    Body()->addWidget(frame);

    // Outside the form and invisible.
    materialFrame_ = new QGroupBox(QStringLiteral("Pile Material"), this);
    auto* materialRow = new QHBoxLayout(materialFrame_);
    materialList_ = new QComboBox(materialFrame_);
    materialList_->setObjectName("Material_List");
    materialList_->addItems({QStringLiteral("Steel"), QStringLiteral("Concrete")});
    mLabel_ = new QLabel(QStringLiteral("m factor :"), materialFrame_);
    mLabel_->setObjectName("m_label");
    mValue_ = NumberBox("m_val", materialFrame_);
    mValue_->setAlignment(Qt::AlignRight);
    materialRow->addWidget(materialList_);
    materialRow->addWidget(mLabel_);
    materialRow->addWidget(mValue_);
    materialFrame_->setVisible(false);

    // textEdited and activated come only from the user, so the writes in SyncFromModel never loop
    // back into the model.
    connect(upperZone_, &QLineEdit::textEdited, this,
            [this](const QString& text) { parameters_.SetUpperZoneText(text.toStdString()); });
    connect(toeAdjust_, &QLineEdit::textEdited, this,
            [this](const QString& text) { parameters_.SetToeAdjustText(text.toStdString()); });
    connect(mValue_, &QLineEdit::textEdited, this,
            [this](const QString& text) { parameters_.SetmText(text.toStdString()); });
    connect(materialList_, QOverload<int>::of(&QComboBox::activated), this, &EslamiDialog::MaterialChosen);

    resize(kWidthTwips / kScreenTwipsPerPixel, kHeightTwips / kScreenTwipsPerPixel);
    SyncFromModel();
}

void EslamiDialog::MaterialChosen(int index)
{
    // The stored material code is the list position plus one: Steel at 0 is stored as 1 and
    // Concrete at 1 as 2. The sync right after then enables or disables the m factor to match.
    parameters_.SetMaterial(static_cast<int16_t>(index + 1));
    SyncFromModel();
}

void EslamiDialog::SyncFromModel()
{
    Show(upperZone_, parameters_.UpperZoneText());
    Show(toeAdjust_, parameters_.ToeAdjustText());
    Show(wtValue_, parameters_.GWTText());
    Show(mValue_, parameters_.mText());
    // Any material other than kConcrete shows as Steel, at list position 0.
    const bool concrete = parameters_.Material() == Sondrix::kConcrete;
    materialList_->setCurrentIndex(concrete ? 1 : 0);
    mLabel_->setEnabled(concrete);
    mValue_->setEnabled(concrete);
}

std::optional<std::string> EslamiDialog::UnusableBox() const
{
    // The m factor is read only for a concrete pile, when its box is open.
    if (auto why = TypedNumberProblem(
            {{"Upper Zone (x b)", parameters_.UpperZoneText()}, {"Toe Adjustment Factor", parameters_.ToeAdjustText()}}))
        return why;
    // The upper zone and toe factor are checked first, so a problem there is reported before any
    // about m.
    if (parameters_.Material() == Sondrix::kConcrete)
        return TypedNumberProblem("m factor", parameters_.mText());
    // With any material but concrete, the m text is not checked and cannot block Proceed.
    return std::nullopt;
}

} // namespace sondrix
