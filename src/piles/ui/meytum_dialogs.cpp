/*
 * Builds the Meyerhof and Tumay dialogs over the shared MeyTumPile. Both wrap the given run so
 * that it first stores their method name in the pile and then calls the shared run. The Meyerhof
 * dialog binds two lists and the penetration box to the Meyerhof parameters, resyncs them with
 * signals blocked, and checks the box's text before proceeding.
 */
#include "piles/ui/meytum_dialogs.h"

#include "base/number_text.h"
#include "base/typed_number.h"
#include "platform/twips.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

namespace sondrix {

namespace {


// The shared run, told which method it computes.
PileMethodDialog::Services NamingTheMethod(PileMethodDialog::Services services, MeyTumPile& pile,
                                           const char* method)
{
    // The run is moved out and captured by value, so the wrapper stored in services.run calls the
    // old run and not itself.
    auto run = std::move(services.run);
    services.run = [&pile, method, run]() {
        pile.MeyTumMethod = method;
        // With no run given, naming the method is all Proceed does, and it reports done.
        return run ? run() : RunOutcome::Done();
    };
    return services;
}

} // namespace

MeytumDialog::MeytumDialog(MeyTumPile& pile, Services services, QWidget* parent)
    : PileMethodDialog(QStringLiteral("Meyerhof Method"), pile.meyerhof, LayerRule::None,
                       NamingTheMethod(std::move(services), pile, "Meyerhof"), parent),
      parameters_(pile.meyerhof)
{
    auto* frame = new QGroupBox(this);
    auto* form = new QFormLayout(frame);
    soilCondition_ = new QComboBox(frame);
    soilCondition_->setObjectName("SoilCondition_List");
    soilCondition_->addItems({QStringLiteral("Loose Sand"), QStringLiteral("Medium Sand"), QStringLiteral("DenseSand")});
    bored_ = new QComboBox(frame);
    bored_->setObjectName("Bored_List");
    bored_->addItems({QStringLiteral("Driven"), QStringLiteral("Bored")});
    penetration_ = new QLineEdit(frame);
    penetration_->setObjectName("Penetration_val");
    penetration_->setAlignment(Qt::AlignRight);
    auto* penetrationLabel = new QLabel(QStringLiteral("Penetration in dense layer (Dp/10b):"), frame);
    penetrationLabel->setWordWrap(true);
    // A form row does not grow for a wrapped label by itself: room for two lines.
    penetrationLabel->setMinimumHeight(2 * penetrationLabel->fontMetrics().lineSpacing() + 2);
    form->addRow(new QLabel(QStringLiteral("Soil Condition:"), frame), soilCondition_);
    form->addRow(new QLabel(QStringLiteral("Installation:"), frame), bored_);
    form->addRow(penetrationLabel, penetration_);
    Body()->addWidget(frame);

    connect(soilCondition_, qOverload<int>(&QComboBox::currentIndexChanged), this,
            [this](int index) { parameters_.SoilCondition = index + 1; });
    connect(bored_, qOverload<int>(&QComboBox::currentIndexChanged), this,
            [this](int index) { parameters_.Bored = index; });
    // The box reads as its leading number, a text that is no number as 0.
    connect(penetration_, &QLineEdit::textEdited, this, [this](const QString& text) {
        parameters_.Penetration = static_cast<float>(Val(text.toStdString()));
    });
    resize(kWidthTwips / kScreenTwipsPerPixel, kHeightTwips / kScreenTwipsPerPixel);
    SyncFromModel();
}

void MeytumDialog::SyncFromModel()
{
    // The lists' currentIndexChanged handlers write into the model, so they are blocked while the
    // model is copied into the lists.
    const QSignalBlocker a(soilCondition_), b(bored_);
    soilCondition_->setCurrentIndex(parameters_.SoilCondition - 1);
    bored_->setCurrentIndex(parameters_.Bored);
    // For example, a typed "2.50" with Penetration 2.5 is kept, while an empty box, or one reading
    // as another number, gets NumText of the model value.
    const QString text = QString::fromStdString(NumText(parameters_.Penetration));
    // What the user typed stays while it reads as the same number.
    if (static_cast<float>(Val(penetration_->text().toStdString())) != parameters_.Penetration ||
        penetration_->text().isEmpty())
        penetration_->setText(text);
}

TumayDialog::TumayDialog(MeyTumPile& pile, TumayParameters& parameters, Services services, QWidget* parent)
    : PileMethodDialog(QStringLiteral("Tumay Method"), parameters, LayerRule::None,
                       NamingTheMethod(std::move(services), pile, "Tumay"), parent)
{
    // The Tumay dialog shows only the shared buttons; its parameters go to the base dialog.
    resize(kWidthTwips / kScreenTwipsPerPixel, kHeightTwips / kScreenTwipsPerPixel);
}

std::optional<std::string> MeytumDialog::UnusableBox() const
{
    // The box's text is checked, not the model's Penetration, where Val has already turned a
    // non-number into 0.
    return TypedNumberProblem("Penetration in dense layer (Dp/10b)", penetration_->text().toStdString());
}

} // namespace sondrix
