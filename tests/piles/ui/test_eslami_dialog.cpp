// The Eslami-Fellenius dialog: its visible and hidden controls, what the
// user types going into the parameters, the layer window only without
// sleeve friction (a Cancel there goes back to the dialog), and the close
// box bringing the dialog back as designed.
#include "piles/eslami_parameters.h"
#include "piles/ui/eslami_dialog.h"
#include "support/fake_ui_services.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace sondrix {
namespace {

struct EslamiDialogTest : ::testing::Test {
    testing::FakeUiServices ui;
    bool modified = false;
    // The layer predicate returns !fsMeasured, so the layer window is asked for only when no
    // sleeve friction was measured.
    bool fsMeasured = true;
    // This is the outcome the stub layer window reports; a test sets Cancelled to see Proceed stop
    // before the run.
    SoilLayerWindow::Outcome layerAnswer = SoilLayerWindow::Outcome::Accepted;
    std::vector<std::string> steps;

    PileMethodDialog::Services Services()
    {
        return {ui,
                modified,
                [] { return true; },
                [this] { steps.push_back("pile"); },
                [this] {
                    steps.push_back("layers");
                    return layerAnswer;
                },
                [this] { return !fsMeasured; },
                [this] {
                    steps.push_back("run");
                    return RunOutcome::Done();
                }};
    }

    // The user's steps, run once the dialog is up; a dialog still open
    // afterwards is closed as by Cancel.
    PileMethodDialog::Ending OpenWith(PileMethodDialog& dialog, std::function<void()> user)
    {
        QTimer::singleShot(0, &dialog, [&dialog, user] {
            user();
            if (dialog.isVisible())
                dialog.done(QDialog::Rejected);
        });
        return dialog.Open();
    }
};

// Selecting all first makes the key clicks replace the box's text instead of adding to it.
void Type(QLineEdit* box, const char* text)
{
    box->selectAll();
    QTest::keyClicks(box, text);
}

TEST_F(EslamiDialogTest, ShowsTheTwoBoxesAndKeepsTheOtherControlsOutOfSight)
{
    Sondrix parameters;
    EslamiDialog dialog(parameters, Services());
    EXPECT_EQ(dialog.windowTitle(), "Eslami-Fellenius Method");
    EXPECT_EQ(dialog.UpperZoneBox()->objectName(), "UpperZone_val");
    EXPECT_EQ(dialog.UpperZoneBox()->text(), "8");
    EXPECT_EQ(dialog.ToeAdjustmentBox()->objectName(), "ToeAdustment_Box");
    EXPECT_EQ(dialog.ToeAdjustmentBox()->text(), "1");
    EXPECT_TRUE(dialog.PileInfoButton()->isDefault());

    bool checked = false;
    // Visibility holds only while the dialog is shown, so the checks run inside Open. The checked
    // flag proves that they ran.
    QTimer::singleShot(0, &dialog, [&] {
        EXPECT_TRUE(dialog.UpperZoneBox()->isVisible());
        EXPECT_TRUE(dialog.ToeAdjustmentBox()->isVisible());
        EXPECT_TRUE(dialog.ProceedButton()->isVisible());
        EXPECT_TRUE(dialog.PileInfoButton()->isVisible());
        EXPECT_FALSE(dialog.SoilLayerButton()->isVisible());
        EXPECT_FALSE(dialog.WaterTableBox()->isVisible());
        EXPECT_FALSE(dialog.WaterTableBox()->isEnabled());
        EXPECT_EQ(dialog.WaterTableBox()->text(), "0");
        EXPECT_FALSE(dialog.MaterialFrame()->isVisible());
        EXPECT_EQ(dialog.MaterialFrame()->title(), "Pile Material");
        EXPECT_EQ(dialog.MaterialList()->currentText(), "Steel");
        EXPECT_FALSE(dialog.mBox()->isEnabled());
        EXPECT_EQ(dialog.mBox()->text(), "1");
        checked = true;
        dialog.CancelButton()->click();
    });
    EXPECT_EQ(dialog.Open(), PileMethodDialog::Ending::Cancelled);
    EXPECT_TRUE(checked);
    // Cancel before Proceed runs no step at all.
    EXPECT_TRUE(steps.empty());
}

TEST_F(EslamiDialogTest, TypedValuesReachTheRunAndTheCloseBoxBringsBackTheDefaults)
{
    Sondrix parameters;
    EslamiDialog dialog(parameters, Services());
    OpenWith(dialog, [&] {
        Type(dialog.UpperZoneBox(), "6");
        Type(dialog.ToeAdjustmentBox(), "0.8");
        dialog.ProceedButton()->click();
    });
    EXPECT_EQ(parameters.UpperZone(), 6.0f);
    // The typed 0.8 is compared as a double, the type ToeAdjust returns.
    EXPECT_DOUBLE_EQ(parameters.ToeAdjust(), 0.8);
    EXPECT_TRUE(modified);
    // Sleeve friction measured: no layer window.
    EXPECT_EQ(steps, (std::vector<std::string>{"run"}));

    // Cancel keeps what was typed, as typed.
    OpenWith(dialog, [&] {
        Type(dialog.ToeAdjustmentBox(), "0.80");
        dialog.CancelButton()->click();
    });
    EXPECT_EQ(dialog.ToeAdjustmentBox()->text(), "0.80");
    // Both the box and the model keep the trailing zero of "0.80".
    EXPECT_EQ(parameters.ToeAdjustText(), "0.80");

    EXPECT_EQ(OpenWith(dialog, [&] { dialog.close(); }), PileMethodDialog::Ending::Closed);
    EXPECT_EQ(parameters.UpperZone(), Sondrix::kUpperZone);
    EXPECT_DOUBLE_EQ(parameters.ToeAdjust(), Sondrix::kToeAdjust);
    EXPECT_EQ(dialog.UpperZoneBox()->text(), "8");
    EXPECT_EQ(dialog.ToeAdjustmentBox()->text(), "1");
}

TEST_F(EslamiDialogTest, WithoutSleeveFrictionTheLayersComeAtEveryOpeningAndACancelReturnsToTheDialog)
{
    fsMeasured = false;
    Sondrix parameters;
    EslamiDialog dialog(parameters, Services());
    layerAnswer = SoilLayerWindow::Outcome::Cancelled;
    bool stayedOpen = false;
    const PileMethodDialog::Ending ending = OpenWith(dialog, [&] {
        dialog.ProceedButton()->click();
        // A cancelled layer window leaves the dialog open instead of ending the opening.
        stayedOpen = dialog.isVisible();
        // The layer window was shown once in this opening: Proceed now runs.
        dialog.ProceedButton()->click();
    });
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(ending, PileMethodDialog::Ending::Proceeded);
    EXPECT_EQ(steps, (std::vector<std::string>{"layers", "run"}));

    steps.clear();
    layerAnswer = SoilLayerWindow::Outcome::Accepted;
    OpenWith(dialog, [&] { dialog.ProceedButton()->click(); });
    // A new opening asks for the layers again, even after an earlier opening saw them.
    EXPECT_EQ(steps, (std::vector<std::string>{"layers", "run"}));
}

TEST_F(EslamiDialogTest, TheHiddenMaterialListStillGovernsTheMFactor)
{
    Sondrix parameters;
    EslamiDialog dialog(parameters, Services());
    parameters.SetMaterial(Sondrix::kConcrete);
    // The blanks are trimmed, so the box shows "0.9".
    parameters.Setm(std::string(" 0.9 "));
    dialog.SyncFromModel();
    EXPECT_EQ(dialog.MaterialList()->currentIndex(), 1);
    EXPECT_TRUE(dialog.mBox()->isEnabled());
    EXPECT_TRUE(dialog.mLabel()->isEnabled());
    EXPECT_EQ(dialog.mBox()->text(), "0.9");
    EXPECT_FLOAT_EQ(parameters.m(), 0.9f);

    // Steel brings m back to 1.
    dialog.MaterialList()->setCurrentIndex(0);
    // setCurrentIndex does not emit activated, which Qt sends only on a user's choice, so the
    // signal is emitted by hand to reach the dialog's handler.
    emit dialog.MaterialList()->activated(0);
    EXPECT_EQ(parameters.Material(), Sondrix::kSteel);
    EXPECT_EQ(dialog.mBox()->text(), "1");
    EXPECT_FALSE(dialog.mBox()->isEnabled());
    EXPECT_EQ(parameters.m(), 1.0f);
}

} // namespace
} // namespace sondrix
