/*
 * Shows three rows, each a label with Min and Max boxes, for the pile graph scales, and returns
 * the edited texts. Display fills the rows from the given texts and runs the dialog modally. OK
 * checks the texts with PileScaleTextsProblem and stays open on a problem; only an OK that passes
 * makes Display return the texts read back from the controls.
 */
#include "graphs/ui/scale_pile_dialog.h"

#include "base/ui_services.h"
#include "platform/dialog_chrome.h"
#include "platform/twips.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace sondrix {

namespace {
// Dialog size in twips, converted to pixels when the dialog is resized.
constexpr double kDialogWidth = 4710;
constexpr double kDialogHeight = 3420;
} // namespace

ScalePileDialog::ScalePileDialog(UiServices& ui, QWidget* parent) : QDialog(parent), ui_(ui)
{
    setWindowTitle(QStringLiteral("Scales"));
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(9.75);
    font.setBold(true);
    setFont(font);

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Min"), this), 0, 1, Qt::AlignHCenter);
    grid->addWidget(new QLabel(QStringLiteral("Max"), this), 0, 2, Qt::AlignHCenter);
    // These fill grid rows 1 to 3; row 0 holds the Min and Max headings.
    for (int row = 0; row < 3; ++row) {
        const auto r = static_cast<std::size_t>(row);
        labels_[r] = new QLabel(this);
        labels_[r]->setObjectName(QStringLiteral("RowLabel%1").arg(row));
        grid->addWidget(labels_[r], row + 1, 0);
        min_[r] = new QLineEdit(this);
        max_[r] = new QLineEdit(this);
        min_[r]->setObjectName(QStringLiteral("Min%1").arg(row));
        max_[r]->setObjectName(QStringLiteral("Max%1").arg(row));
        grid->addWidget(min_[r], row + 1, 1);
        grid->addWidget(max_[r], row + 1, 2);
    }
    const OkCancelRow buttons = MakeOkCancelRow(this, Qt::Horizontal, QStringLiteral("&OK"));
    ok_ = buttons.ok;
    cancel_ = buttons.cancel;
    cancel_->setText(QStringLiteral("&Cancel"));
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addStretch();
    layout->addLayout(buttons.layout);
    connect(ok_, &QPushButton::clicked, this, [this] {
        if (const std::optional<std::string> problem = PileScaleTextsProblem(Texts())) {
            ui_.Message(*problem, MsgButtons::Ok, MsgIcon::Exclamation);
            return;
        }
        // confirmed_ is what Display reads; the result of exec is not used.
        confirmed_ = true;
        hide();
        done(Accepted);
    });
    connect(cancel_, &QPushButton::clicked, this, [this] {
        confirmed_ = false;
        reject();
    });
    resize(TwipsToPixels(kDialogWidth), TwipsToPixels(kDialogHeight));
}

std::optional<PileScaleTexts> ScalePileDialog::Display(const PileScaleTexts& texts)
{
    for (std::size_t r = 0; r < 3; ++r) {
        labels_[r]->setText(QString::fromStdString(texts.labels[r]));
        min_[r]->setText(QString::fromStdString(texts.min[r]));
        max_[r]->setText(QString::fromStdString(texts.max[r]));
    }
    // Reset on each Display, so Esc or the title bar's close, which do not go through OK, return
    // nothing.
    confirmed_ = false;
    CentreOnScreen(*this);
    exec();
    if (!confirmed_)
        return std::nullopt;
    return Texts();
}

PileScaleTexts ScalePileDialog::Texts() const
{
    PileScaleTexts out;
    for (std::size_t r = 0; r < 3; ++r) {
        // Labels are read back too, so a returned set carries the labels it was given.
        out.labels[r] = labels_[r]->text().toStdString();
        out.min[r] = min_[r]->text().toStdString();
        out.max[r] = max_[r]->text().toStdString();
    }
    return out;
}

} // namespace sondrix
