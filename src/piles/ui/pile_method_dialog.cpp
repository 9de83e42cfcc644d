/*
 * Builds the frame shared by the pile method dialogs and drives one opening of a method. The
 * button handlers, reject and closeEvent each set ending_ before the dialog closes, and Open reads
 * it after exec to decide whether the run starts. RunPileAnalysisCommand wraps Open for the
 * Analysis menu, and OptionFrame makes the two-option frames that the method dialogs place in
 * Body().
 */
#include "piles/ui/pile_method_dialog.h"

#include "core/menu_table.h"
#include "core/shared_routines.h"
#include "base/ui_services.h"
#include "platform/dialog_chrome.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace sondrix {

PileMethodDialog::PileMethodDialog(const QString& caption, MethodParameters& parameters, LayerRule rule,
                                   Services services, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      parameters_(parameters), rule_(rule), services_(std::move(services))
{
    setWindowTitle(caption);
    setModal(true);
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(9.75);
    font.setBold(true);
    setFont(font);

    auto* top = new QVBoxLayout(this);
    body_ = new QVBoxLayout;
    top->addLayout(body_);

    soilLayer_ = new QPushButton(QStringLiteral("Soil &Layers"), this);
    soilLayer_->setObjectName("SoilLayer");
    soilLayer_->setVisible(rule_ != LayerRule::None);
    pileInfo_ = new QPushButton(QStringLiteral("&Pile Info."), this);
    pileInfo_->setObjectName("PileInfo");
    const OkCancelRow buttons =
        MakeCancelOkRow(this, {soilLayer_, pileInfo_}, QStringLiteral("P&roceed"), EnterKey::PressesNone);
    cancel_ = buttons.cancel;
    proceed_ = buttons.ok;
    // Enter asks for the pile's information, never starts a run.
    pileInfo_->setDefault(true);
    top->addLayout(buttons.layout);

    connect(pileInfo_, &QPushButton::clicked, this, [this] {
        if (services_.showPileInfo)
            services_.showPileInfo();
        // A changed pile can change what the method's controls allow, so the derived dialog shows
        // its parameters again.
        SyncFromModel();
    });
    connect(soilLayer_, &QPushButton::clicked, this, &PileMethodDialog::ShowSoilLayers);
    connect(cancel_, &QPushButton::clicked, this, [this] {
        ending_ = Ending::Cancelled;
        done(QDialog::Rejected);
    });
    connect(proceed_, &QPushButton::clicked, this, &PileMethodDialog::Proceed);
}

PileMethodDialog::~PileMethodDialog() = default;

bool PileMethodDialog::UsesLayers() const
{
    // An empty usesLayers means every run reads the layers; otherwise it is asked at each call, so
    // the answer follows the dialog's current settings.
    return rule_ != LayerRule::None && services_.showSoilLayers && (!services_.usesLayers || services_.usesLayers());
}

PileMethodDialog::Ending PileMethodDialog::Open()
{
    lastRun_ = RunOutcome::Done();
    ending_ = Ending::Cancelled;
    if (services_.pileInitialized && !services_.pileInitialized() && services_.showPileInfo)
        services_.showPileInfo();
    // Clearing ChildShown makes the first Proceed of this opening show the layer window again.
    if (rule_ == LayerRule::EveryOpening)
        parameters_.ChildShown = false;
    soilLayer_->setEnabled(UsesLayers());
    SyncFromModel();
    exec();
    // The run starts only after exec returns, with the dialog already closed; modified is set
    // before it, so a refused run still marks the project changed.
    if (ending_ == Ending::Proceeded && services_.run) {
        services_.modified = true;
        lastRun_ = services_.run();
        if (!lastRun_.done)
            services_.ui.Message(lastRun_.message, MsgButtons::Ok, MsgIcon::Exclamation);
    }
    return ending_;
}

void PileMethodDialog::Proceed()
{
    if (const std::optional<std::string> why = UnusableBox()) {
        services_.ui.Message(*why, MsgButtons::Ok, MsgIcon::Exclamation);
        return;
    }
    // ChildShown is set before the window opens, so with layerCancelReturns_ a cancelled window
    // still counts as shown and the next Proceed goes straight to the run.
    if (UsesLayers() && !parameters_.ChildShown) {
        parameters_.ChildShown = true;
        if (services_.showSoilLayers() == SoilLayerWindow::Outcome::Cancelled) {
            if (layerCancelReturns_)
                return;
            // The analysis is abandoned: the dialog closes as by its close box.
            parameters_.Unload();
            ending_ = Ending::LayersCancelled;
            done(QDialog::Rejected);
            return;
        }
        // When this holds the dialog open, the next Proceed skips the layer window, since
        // ChildShown is already set.
        if (!ProceedAfterLayers())
            return;
    }
    ending_ = Ending::Proceeded;
    done(QDialog::Accepted);
}

void PileMethodDialog::ShowSoilLayers()
{
    // usesLayers is asked again here, as the settings may have changed since Open enabled the
    // button.
    if (!UsesLayers())
        return;
    parameters_.ChildShown = true;
    services_.showSoilLayers();
    SyncFromModel();
}

void PileMethodDialog::reject()
{
    // Escape answers Cancel.
    ending_ = Ending::Cancelled;
    QDialog::reject();
}

void PileMethodDialog::showEvent(QShowEvent* event)
{
    CentreOnScreen(*this);
    QDialog::showEvent(event);
}

void PileMethodDialog::closeEvent(QCloseEvent* event)
{
    parameters_.Unload();
    SyncFromModel();
    ending_ = Ending::Closed;
    event->accept();
    // done is called directly, so the reject override, which would set ending_ back to Cancelled,
    // is not reached.
    done(QDialog::Rejected);
}

void RunPileAnalysisCommand(MenuState& menus, const PileAnalysisCommand& command)
{
    const MenuId item = MAnalysis(command.menuPos);
    menus.CheckOnly(item);
    if (command.hideResults)
        command.hideResults(command.windowIndex);
    if (command.closeGraph)
        command.closeGraph(command.windowIndex);
    const PileMethodDialog::Ending ending =
        command.openDialog ? command.openDialog() : PileMethodDialog::Ending::Cancelled;
    // After Cancel or the close box the results window is shown again without a new run.
    if (ending == PileMethodDialog::Ending::LayersCancelled)
        return;
    if (command.showResults)
        command.showResults(command.windowIndex, "Pile Capacity Results: " + PlainCaption(menus.Caption(item)));
}

QGroupBox* OptionFrame(const QString& title, QRadioButton*& first, const QString& firstCaption,
                       QRadioButton*& second, const QString& secondCaption, QWidget* parent)
{
    // Both buttons start unchecked; the caller gets them through the reference arguments and
    // checks one from its parameters.
    auto* frame = new QGroupBox(title, parent);
    auto* column = new QVBoxLayout(frame);
    first = new QRadioButton(firstCaption, frame);
    second = new QRadioButton(secondCaption, frame);
    column->addWidget(first);
    column->addWidget(second);
    return frame;
}

} // namespace sondrix
