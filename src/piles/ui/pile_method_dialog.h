#pragma once
// The frame that the pile method dialogs share: a fixed dialog centred
// on the screen with the buttons "&Pile Info." (the default), "Soil &Layers"
// (where the method has a layer window), "&Cancel" and "P&roceed", and room
// for the method's own controls above them.
//
// A method's dialog derives from PileMethodDialog, puts its controls into
// Body(), shows its parameters in SyncFromModel() and writes edits straight
// into its MethodParameters model.
//
// The sequence is driven here, once per opening, never from window
// activation:
//   Open(): the pile dialog first while the pile has not been entered, then
//           this dialog, modal;
//   Proceed: the soil layer window first when the method reads one and the
//           dialog has not shown it yet (LayerRule), then the dialog closes
//           and the run goes; a refused run is told to the user;
//   Soil Layers: the layer window, at any time;
//   Cancel (and Escape): the dialog closes and keeps its settings;
//   the close box: the dialog closes and comes back with its designed
//           defaults (MethodParameters::Unload).
// A Cancel in the layer window shown by Proceed ends the dialog with
// LayersCancelled (the Analysis menu then shows no results window), or,
// where the method says so, returns to the dialog.

#include "piles/method_parameters.h"
#include "piles/pile_run.h"
#include "piles/ui/soil_layer_window.h"

#include <QDialog>

#include <functional>
#include <optional>

class QGroupBox;
class QPushButton;
class QRadioButton;
class QString;
class QVBoxLayout;

namespace sondrix {

class UiServices;

class PileMethodDialog : public QDialog {
    Q_OBJECT
public:
    // When the soil layer window opens by itself.
    enum class LayerRule {
        None,             // the method has no layer window
        EveryOpening,     // at the first Proceed of every opening
        FirstOpeningOnly, // at the first Proceed until the close box
    };
    enum class Ending { Proceeded, Cancelled, Closed, LayersCancelled };

    struct Services {
        UiServices& ui;
        bool& modified; // set by Proceed: the project changed
        std::function<bool()> pileInitialized;
        std::function<void()> showPileInfo;
        // The method's layer window, modal; empty for a method without one.
        std::function<SoilLayerWindow::Outcome()> showSoilLayers;
        // Whether this run reads the layers (Eslami-Fellenius: only without
        // sleeve friction); empty means always.
        std::function<bool()> usesLayers;
        // The method's run.
        std::function<RunOutcome()> run;
    };

    PileMethodDialog(const QString& caption, MethodParameters& parameters, LayerRule rule, Services services,
                     QWidget* parent = nullptr);
    ~PileMethodDialog() override;

    // A Cancel in the layer window shown by Proceed returns to this dialog
    // instead of ending it.
    void SetLayerCancelReturnsToDialog(bool on) { layerCancelReturns_ = on; }

    // The Analysis menu's opening: the whole sequence, the run included.
    Ending Open();
    // The outcome of the last run started by Proceed (done when none ran).
    const RunOutcome& LastRun() const { return lastRun_; }

    QVBoxLayout* Body() const { return body_; }
    QPushButton* PileInfoButton() const { return pileInfo_; }
    QPushButton* SoilLayerButton() const { return soilLayer_; }
    QPushButton* CancelButton() const { return cancel_; }
    QPushButton* ProceedButton() const { return proceed_; }

    // Shows the parameters again.
    virtual void SyncFromModel() {}

public slots:
    void reject() override;

protected:
    // The layer window shown by Proceed has closed with OK: true lets the
    // run go, false keeps the dialog open (a control that the new layers
    // made usable asks for the user's choice first).
    virtual bool ProceedAfterLayers() { return true; }
    // The message refusing a box that holds no number, naming it; Proceed
    // then starts nothing.
    virtual std::optional<std::string> UnusableBox() const { return std::nullopt; }
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool UsesLayers() const;

private:
    void Proceed();
    void ShowSoilLayers();

    MethodParameters& parameters_;
    LayerRule rule_;
    Services services_;
    bool layerCancelReturns_ = false;
    Ending ending_ = Ending::Cancelled;
    RunOutcome lastRun_ = RunOutcome::Done();

    QVBoxLayout* body_ = nullptr;
    QPushButton* pileInfo_ = nullptr;
    QPushButton* soilLayer_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QPushButton* proceed_ = nullptr;
};

// The Analysis > Pile Capacity item of a method: the check mark on its item,
// its results window hidden and its graph window closed, its dialog, and
// then, unless the layer window was cancelled, its results window captioned
// "Pile Capacity Results: " and the item's caption, and shown.
struct PileAnalysisCommand {
    int menuPos = 0;
    int windowIndex = 0;
    std::function<void(int windowIndex)> hideResults;
    std::function<void(int windowIndex)> closeGraph; // may be empty
    std::function<PileMethodDialog::Ending()> openDialog;
    std::function<void(int windowIndex, const std::string& caption)> showResults;
};

// A frame of two options, one above the other; each frame is its own group,
// so the methods' dialogs can set its options apart.
QGroupBox* OptionFrame(const QString& title, QRadioButton*& first, const QString& firstCaption,
                       QRadioButton*& second, const QString& secondCaption, QWidget* parent);

class MenuState;
void RunPileAnalysisCommand(MenuState& menus, const PileAnalysisCommand& command);

} // namespace sondrix
