#pragma once
// The two soil profiling dialogs: "Soil Profiling: Eslami-Fellenius"
// (ProfileParamDialog over ProfileParam) and the Robertson (1991) one
// (RobertsonParamDialog over RobertsonParam). Thin windows over their
// models: every keystroke goes into the model's texts, which stay as typed
// when the dialog is cancelled or closed.
//
// Each showing reads the sounding's water table into its box. Enter in that
// box stores the depth in the sounding at once. Proceed checks what a run
// needs (no other run going on, a sounding, a whole number of points within
// its readings, for Robertson a density above 0) and tells the user what is
// wrong while the dialog stays open; otherwise it stores the water table
// and accepts the dialog, and the command that showed it runs the profiling.

#include "results/profile_param.h"

#include <QDialog>

#include <functional>

class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace sondrix {

class Data;
class UiServices;

inline constexpr const char* kProfilingBusyMessage =
    "An analysis is still running. Please wait until it has finished, then proceed again.";
inline constexpr const char* kNoSoundingToProfileMessage =
    "There are no CPT data to profile. Please import or enter a sounding first.";

// What the dialogs read and tell besides their models.
struct ProfilingDialogContext {
    Data& data;
    // The unit system in force: metric or English.
    std::function<bool()> metric;
    UiServices& ui;
    // True while an analysis fills its results (Proceed must wait).
    std::function<bool()> runInProgress;
};

class ProfilingDialog : public QDialog {
    Q_OBJECT
public:
    QLineEdit* FactorBox() const { return factor_; }
    QToolButton* FactorUpButton() const { return factorUp_; }
    QToolButton* FactorDownButton() const { return factorDown_; }
    QLabel* WaterTableLabel() const { return waterTableLabel_; }
    QLineEdit* WaterTableBox() const { return waterTable_; }
    QPushButton* CancelButton() const { return cancel_; }
    QPushButton* ProceedButton() const { return proceed_; }

    // Proceed as the button does.
    void Proceed();

protected:
    ProfilingDialog(ProfilePoints& model, ProfilingDialogContext context, const char* objectName,
                    const char* caption, const char* waterTableCaption, QWidget* parent);

    // A row of a caption and a box, below the number of points.
    QLineEdit* AddRow(QLabel* caption, const char* boxName);
    // Before the common checks of Proceed: false (the user told) stops it.
    virtual bool CheckBeforeProceed() { return true; }
    // Each showing: the boxes and labels from the models and the sounding.
    virtual void ShowModel();
    bool Metric() const { return context_.metric ? context_.metric() : true; }
    void Tell(const std::string& text);
    // The water-table box's refusal, naming it by its caption.
    std::optional<std::string> WaterTableProblem() const;
    ProfilingDialogContext& Context() { return context_; }

    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SetBoxText(QLineEdit* box, const std::string& text);

    ProfilePoints& model_;
    ProfilingDialogContext context_;
    QLineEdit* factor_ = nullptr;
    QToolButton* factorUp_ = nullptr;
    QToolButton* factorDown_ = nullptr;
    QLabel* waterTableLabel_ = nullptr;
    QLineEdit* waterTable_ = nullptr;
    QLineEdit* sliding_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QPushButton* proceed_ = nullptr;
    QGridLayout* grid_ = nullptr;
    int rows_ = 0;
};

class ProfileParamDialog : public ProfilingDialog {
    Q_OBJECT
public:
    ProfileParamDialog(ProfileParam& model, ProfilingDialogContext context, QWidget* parent = nullptr);
};

class RobertsonParamDialog : public ProfilingDialog {
    Q_OBJECT
public:
    RobertsonParamDialog(RobertsonParam& model, ProfilingDialogContext context, QWidget* parent = nullptr);

    QLabel* DensityLabel() const { return densityLabel_; }
    QLineEdit* DensityBox() const { return density_; }

protected:
    bool CheckBeforeProceed() override;
    void ShowModel() override;

private:
    RobertsonParam& model_;
    QLabel* densityLabel_ = nullptr;
    QLineEdit* density_ = nullptr;
};

} // namespace sondrix
