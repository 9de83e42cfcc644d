/*
 * Runs the Print Scaled dialog over a PrintScaled model it does not own. The boxes are filled from
 * the model, copied back into it before every check, and refilled after Enter. Enter in a box is
 * caught by an event filter and sent to the model's ScaleValEnter or PageDepthEnter. OK passes
 * through the model's Refusal, and ScaleValue returns the model's values only after the dialog is
 * accepted.
 */
#include "graphs/ui/print_scaled_dialog.h"

#include "base/ui_services.h"
#include "platform/dialog_chrome.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace sondrix {

namespace {

QString Text(const std::string& s) { return QString::fromStdString(s); }

} // namespace

PrintScaledDialog::PrintScaledDialog(PrintScaled& model, UiServices& ui, QWidget* parent)
    : QDialog(parent), model_(model), ui_(ui)
{
    setWindowTitle(QString::fromLatin1(kPrintScaledCaption));
    setModal(true);

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Scale:"), this), 0, 0);
    auto* scaleRow = new QHBoxLayout;
    scaleRow->addWidget(new QLabel(QStringLiteral("1"), this));
    scaleRow->addWidget(new QLabel(QStringLiteral(":"), this));
    scaleVal_ = new QLineEdit(this);
    scaleVal_->setObjectName(QStringLiteral("ScaleVal"));
    scaleRow->addWidget(scaleVal_);
    grid->addLayout(scaleRow, 0, 1);

    grid->addWidget(new QLabel(QStringLiteral("Depth per page:"), this), 1, 0);
    pageDepth_ = new QLineEdit(this);
    pageDepth_->setObjectName(QStringLiteral("PageDepth"));
    grid->addWidget(pageDepth_, 1, 1);
    unit_ = new QLabel(Text(model_.UnitLabel()), this);
    unit_->setObjectName(QStringLiteral("Label4"));
    grid->addWidget(unit_, 1, 2);

    allData_ = new QCheckBox(QStringLiteral("Print full data set"), this);
    allData_->setObjectName(QStringLiteral("AllDataOption"));
    grid->addWidget(allData_, 2, 0, 1, 3);

    const OkCancelRow row = MakeOkCancelRow(this);
    ok_ = row.ok;
    cancel_ = row.cancel;
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(row.layout);

    // The filter sees Enter in these two boxes before the dialog can treat it as a press of the
    // default button.
    scaleVal_->installEventFilter(this);
    pageDepth_->installEventFilter(this);
    // The boxes start from the model's current values.
    ShowBoxes();
}

void PrintScaledDialog::ReadBoxes()
{
    // All three are copied even when only one box changed, so the model checks the whole set.
    model_.ScaleVal = scaleVal_->text().toStdString();
    model_.PageDepth = pageDepth_->text().toStdString();
    model_.AllDataOption = allData_->isChecked();
}

void PrintScaledDialog::ShowBoxes()
{
    scaleVal_->setText(Text(model_.ScaleVal));
    pageDepth_->setText(Text(model_.PageDepth));
    allData_->setChecked(model_.AllDataOption);
}

bool PrintScaledDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && (watched == scaleVal_ || watched == pageDepth_)) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // Enter works out the other box; it does not press OK.
            ReadBoxes();
            // On a refusal the message is shown and neither box is worked out; the boxes are still
            // refilled from the model.
            if (const std::optional<std::string> refusal = model_.MoreThanANumberBox())
                ui_.Message(*refusal, MsgButtons::Ok, MsgIcon::Exclamation);
            else if (watched == scaleVal_)
                model_.ScaleValEnter();
            else
                model_.PageDepthEnter();
            ShowBoxes();
            // Consumed, so the dialog never sees this Enter.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void PrintScaledDialog::accept()
{
    ReadBoxes();
    // A refusal keeps the dialog open; Cancel and Esc go to reject and skip this check.
    if (const std::optional<std::string> refusal = model_.Refusal()) {
        ui_.Message(*refusal, MsgButtons::Ok, MsgIcon::Exclamation);
        return;
    }
    QDialog::accept();
}

std::optional<PrintScaled::Values> PrintScaledDialog::ScaleValue()
{
    adjustSize();
    CentreOnScreen(*this);
    // Cancel, Esc or closing the window return nothing, whatever the boxes hold.
    if (exec() != QDialog::Accepted)
        return std::nullopt;
    return model_.ScaleValue();
}

} // namespace sondrix
