/*
 * Builds the shared profiling dialog as a grid: a points-to-average row with spin buttons, a
 * water-table row, a hidden sliding box, and a Cancel/Proceed row. Keystrokes go straight into the
 * model's text fields. Spin clicks and finished edits let the model rework FactorText, which
 * SetBoxText then shows without re-firing signals. Each showing refreshes the boxes through the
 * virtual ShowModel. Enter in the water-table box is caught by the event filter. Proceed runs its
 * checks in a fixed order, and RobertsonParamDialog adds a density row and an early check through
 * the CheckBeforeProceed hook.
 */
#include "results/ui/profile_param_dialog.h"

#include "core/data.h"
#include "base/ui_services.h"
#include "platform/dialog_chrome.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

namespace sondrix {

namespace {

QFont DialogFont()
{
    // Arial 9.75 points bold: an em of 13 pixels.
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(13);
    font.setBold(true);
    return font;
}

// Auto-repeat steps the value while the button is held; NoFocus means a click leaves keyboard
// focus where it was.
QToolButton* SpinButton(QWidget* parent, Qt::ArrowType arrow, const char* name)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setArrowType(arrow);
    button->setAutoRepeat(true);
    button->setFixedSize(18, 12);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

} // namespace

ProfilingDialog::ProfilingDialog(ProfilePoints& model, ProfilingDialogContext context, const char* objectName,
                                 const char* caption, const char* waterTableCaption, QWidget* parent)
    : QDialog(parent), model_(model), context_(std::move(context))
{
    setObjectName(objectName);
    setWindowTitle(caption);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFont(DialogFont());

    auto* top = new QVBoxLayout(this);
    top->setSizeConstraint(QLayout::SetFixedSize);
    grid_ = new QGridLayout;
    top->addLayout(grid_);

    auto* pointsLabel = new QLabel("Number of points to average:", this);
    pointsLabel->setObjectName("Label1");
    factor_ = new QLineEdit(this);
    factor_->setObjectName("Factor_Val");
    // Room for seven digits plus 8 pixels.
    factor_->setFixedWidth(fontMetrics().horizontalAdvance("0000000") + 8);
    auto* spin = new QVBoxLayout;
    spin->setSpacing(0);
    factorUp_ = SpinButton(this, Qt::UpArrow, "Factor_Spin_Up");
    factorDown_ = SpinButton(this, Qt::DownArrow, "Factor_Spin_Down");
    spin->addWidget(factorUp_);
    spin->addWidget(factorDown_);
    grid_->addWidget(pointsLabel, 0, 0);
    grid_->addWidget(factor_, 0, 1);
    grid_->addLayout(spin, 0, 2);
    // Row 0 holds the points row, so AddRow places the next rows from 1 down.
    rows_ = 1;

    waterTableLabel_ = new QLabel(waterTableCaption, this);
    waterTable_ = AddRow(waterTableLabel_, "GWT_Value");
    // The filter takes Enter from this box before the dialog sees it.
    waterTable_->installEventFilter(this);

    // The step between windows is kept, not offered.
    sliding_ = new QLineEdit(this);
    sliding_->setObjectName("Sliding_val");
    sliding_->hide();

    // Enter in a box must not start a run.
    const OkCancelRow buttons = MakeCancelOkRow(this, {}, QStringLiteral("P&roceed"), EnterKey::PressesNone);
    cancel_ = buttons.cancel;
    cancel_->setObjectName("Command1");
    proceed_ = buttons.ok;
    proceed_->setObjectName("Command2");
    top->addLayout(buttons.layout);

    // textEdited fires only on user typing, not on setText, so text written back by the dialog is
    // not copied into the model a second time.
    connect(factor_, &QLineEdit::textEdited, this,
            [this](const QString& text) { model_.FactorText = text.toStdString(); });
    // The model rewrites FactorText when an edit ends, and the box then shows that version.
    connect(factor_, &QLineEdit::editingFinished, this, [this] {
        model_.FinishIncrementEdit();
        SetBoxText(factor_, model_.FactorText);
    });
    connect(factorUp_, &QToolButton::clicked, this, [this] {
        model_.IncrementUp();
        SetBoxText(factor_, model_.FactorText);
    });
    connect(factorDown_, &QToolButton::clicked, this, [this] {
        model_.IncrementDown();
        SetBoxText(factor_, model_.FactorText);
    });
    connect(waterTable_, &QLineEdit::textEdited, this,
            [this](const QString& text) { model_.GwtText = text.toStdString(); });
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    connect(proceed_, &QPushButton::clicked, this, &ProfilingDialog::Proceed);
}

QLineEdit* ProfilingDialog::AddRow(QLabel* caption, const char* boxName)
{
    auto* box = new QLineEdit(this);
    box->setObjectName(boxName);
    box->setFixedWidth(fontMetrics().horizontalAdvance("00000000000") + 8);
    grid_->addWidget(caption, rows_, 0);
    grid_->addWidget(box, rows_, 1, 1, 2);
    ++rows_;
    return box;
}

// Unchanged text returns early so the cursor is not moved. Otherwise the signals are blocked and
// the cursor is clamped to the new length: a cursor at 5 with new text "12" ends at 2.
void ProfilingDialog::SetBoxText(QLineEdit* box, const std::string& text)
{
    const QString t = QString::fromStdString(text);
    if (box->text() == t)
        return;
    const int cursor = box->cursorPosition();
    const QSignalBlocker block(box);
    box->setText(t);
    box->setCursorPosition(std::min(cursor, static_cast<int>(t.size())));
}

// Reads the sounding's water table into GwtText first, so the box shows the data and not an older
// typed value.
void ProfilingDialog::ShowModel()
{
    model_.ShowWaterTableOf(context_.data, Metric());
    SetBoxText(factor_, model_.FactorText);
    SetBoxText(waterTable_, model_.GwtText);
    SetBoxText(sliding_, model_.SlidingText);
    waterTableLabel_->setEnabled(true);
    waterTable_->setEnabled(true);
}

void ProfilingDialog::showEvent(QShowEvent* event)
{
    ShowModel();
    QDialog::showEvent(event);
}

bool ProfilingDialog::eventFilter(QObject* watched, QEvent* event)
{
    // Enter copies the box into the model and checks it. Valid text is stored in the sounding at
    // once and the box shows the model's text. Returning true keeps Enter from reaching the
    // dialog, whether the text was valid or not.
    if (watched == waterTable_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            model_.GwtText = waterTable_->text().toStdString();
            if (const std::optional<std::string> problem = WaterTableProblem())
                Tell(*problem);
            else if (model_.EnterWaterTable(context_.data, Metric()))
                SetBoxText(waterTable_, model_.GwtText);
            return true; // Enter is used up here
        }
    }
    return QDialog::eventFilter(watched, event);
}

std::optional<std::string> ProfilingDialog::WaterTableProblem() const
{
    std::string caption = waterTableLabel_->text().toStdString();
    // Trailing colons and spaces are cut: "Depth to Groundwater Table :" becomes "Depth to
    // Groundwater Table". A caption made only of those characters gives npos+1 = 0, so the result
    // is empty.
    caption.erase(caption.find_last_not_of(": ") + 1);
    return model_.WaterTableProblem(caption);
}

void ProfilingDialog::Tell(const std::string& text)
{
    context_.ui.Message(text, MsgButtons::Ok, MsgIcon::Exclamation);
}

// The checks stop at the first problem, with the dialog still open: water table, then the subclass
// check, a running analysis, an empty sounding, then the point count against the sounding's
// readings. Only when all pass is the water table stored and the dialog accepted.
void ProfilingDialog::Proceed()
{
    // An edit ends with Proceed, also one the keyboard shortcut left open.
    model_.FactorText = factor_->text().toStdString();
    model_.FinishIncrementEdit();
    SetBoxText(factor_, model_.FactorText);
    model_.GwtText = waterTable_->text().toStdString();

    if (const std::optional<std::string> problem = WaterTableProblem()) {
        Tell(*problem);
        waterTable_->setFocus();
        return;
    }
    if (!CheckBeforeProceed())
        return;
    // An empty runInProgress counts as no run going on.
    if (context_.runInProgress && context_.runInProgress()) {
        Tell(kProfilingBusyMessage);
        return;
    }
    if (context_.data.Uninitialized()) {
        Tell(kNoSoundingToProfileMessage);
        return;
    }
    if (const auto problem = model_.IncrementProblem(context_.data.Count())) {
        Tell(*problem);
        factor_->setFocus();
        factor_->selectAll();
        return;
    }
    model_.StoreWaterTable(context_.data, Metric());
    accept();
}

// ------------------------------------------------------------- the dialogs --

ProfileParamDialog::ProfileParamDialog(ProfileParam& model, ProfilingDialogContext context, QWidget* parent)
    : ProfilingDialog(model, std::move(context), "ProfileParam", ProfileParam::kCaption,
                      "Depth to Groundwater Table :", parent)
{
    WaterTableLabel()->setObjectName("Label3");
}

RobertsonParamDialog::RobertsonParamDialog(RobertsonParam& model, ProfilingDialogContext context, QWidget* parent)
    : ProfilingDialog(model, std::move(context), "RobertsonParam", RobertsonParam::kCaption,
                      "Depth to Groundwater Table :", parent),
      model_(model)
{
    WaterTableLabel()->setObjectName("GWTLabel");
    densityLabel_ = new QLabel("Soil Density", this);
    densityLabel_->setObjectName("DensityLabel");
    density_ = AddRow(densityLabel_, "Density_Value");
    // The keyboard goes down the boxes, then to the buttons.
    setTabOrder(WaterTableBox(), density_);
    setTabOrder(density_, CancelButton());
    connect(density_, &QLineEdit::textEdited, this,
            [this](const QString& text) { model_.DensityText = text.toStdString(); });
}

// The base runs first so the water-table box is filled before its caption is changed to suit the
// unit system.
void RobertsonParamDialog::ShowModel()
{
    ProfilingDialog::ShowModel();
    const bool metric = Metric();
    densityLabel_->setText(QString::fromStdString(RobertsonParam::DensityCaption(metric)));
    WaterTableLabel()->setText(QString::fromStdString(RobertsonParam::WaterTableCaption(metric)));
    if (density_->text().toStdString() != model_.DensityText)
        density_->setText(QString::fromStdString(model_.DensityText));
}

// Reads the density box into the model before the check, so a value still being edited is the one
// judged.
bool RobertsonParamDialog::CheckBeforeProceed()
{
    model_.DensityText = density_->text().toStdString();
    const std::optional<std::string> problem = model_.DensityProblem(Metric());
    if (!problem)
        return true;
    Tell(*problem);
    return false;
}

} // namespace sondrix
