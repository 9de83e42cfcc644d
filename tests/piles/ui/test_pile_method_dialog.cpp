/*
 * Tests PileMethodDialog, the dialog the pile methods share, through a Services bundle whose
 * callbacks log "pile", "layers" and "run" into steps and answer with layerAnswer and runAnswer.
 * Each test can then read the order of work from one vector. Parameters saves and loads nothing
 * and only counts RestoreDefaults calls. OpenWith schedules the user's actions on a zero-time
 * timer because Open runs the dialog modally, and it rejects any dialog still showing so that no
 * test waits forever. The cases cover the three layer rules, Cancel, the close box, a cancelled
 * layer window, a refused run, RunPileAnalysisCommand, and the number check made on Proceed in the
 * Dutch, Schmertman, Eslami and Meyerhof dialogs.
 */
#include "piles/ui/pile_method_dialog.h"

#include "core/menu_table.h"
#include "piles/dutch_parameters.h"
#include "piles/eslami_parameters.h"
#include "piles/meytum_pile.h"
#include "piles/schmertman_parameters.h"
#include "piles/ui/dutch_dialog.h"
#include "piles/ui/eslami_dialog.h"
#include "piles/ui/meytum_dialogs.h"
#include "piles/ui/schmertman_dialog.h"
#include "support/fake_ui_services.h"

#include <QComboBox>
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

using testing::FakeUiServices;

// Section is null, SaveTo does nothing and LoadFrom succeeds, so only the restored count shows
// what the dialog did to its parameters.
struct Parameters : MethodParameters {
    int restored = 0;
    const char* Section() const override { return nullptr; }
    void SaveTo(IniFile&, const std::string&) const override {}
    bool LoadFrom(IniFile&, const std::string&, bool) override { return true; }
    void RestoreDefaults() override { ++restored; }
};

struct PileMethodDialogTest : ::testing::Test {
    FakeUiServices ui;
    bool modified = false;
    bool pileInitialized = true;
    Parameters parameters;
    std::vector<std::string> steps;
    SoilLayerWindow::Outcome layerAnswer = SoilLayerWindow::Outcome::Accepted;
    RunOutcome runAnswer = RunOutcome::Done();

    PileMethodDialog::Services Services()
    {
        // The order is: services, the modified flag, the pile-initialized query, the pile info
        // step, the layer window, an unset entry, and the run.
        return {ui,
                modified,
                [this] { return pileInitialized; },
                [this] { steps.push_back("pile"); },
                [this] {
                    steps.push_back("layers");
                    return layerAnswer;
                },
                {},
                [this] {
                    steps.push_back("run");
                    return runAnswer;
                }};
    }

    // Opens the dialog and lets `user` act on it once it is up; a dialog the
    // user left open is closed by force.
    PileMethodDialog::Ending OpenWith(PileMethodDialog& dialog, std::function<void()> user,
                                      bool* stillOpen = nullptr)
    {
        // stillOpen is read before the forced reject, so it reports only what the dialog did after
        // the user's actions.
        QTimer::singleShot(0, &dialog, [&dialog, user, stillOpen] {
            user();
            if (stillOpen)
                *stillOpen = dialog.isVisible();
            if (dialog.isVisible())
                dialog.done(QDialog::Rejected);
        });
        return dialog.Open();
    }
};

TEST_F(PileMethodDialogTest, TheFirstProceedOfAnOpeningShowsTheLayersThenRuns)
{
    // With the pile not yet initialized, the first Proceed shows pile info before the layers. The
    // pile info button is the default until then.
    pileInitialized = false;
    PileMethodDialog dialog("Dutch Method", parameters, PileMethodDialog::LayerRule::EveryOpening, Services());
    EXPECT_TRUE(dialog.PileInfoButton()->isDefault());
    auto ending = OpenWith(dialog, [&] { dialog.ProceedButton()->click(); });
    EXPECT_EQ(ending, PileMethodDialog::Ending::Proceeded);
    EXPECT_EQ(steps, (std::vector<std::string>{"pile", "layers", "run"}));
    EXPECT_TRUE(modified);

    // Every opening shows them again at its first Proceed, not at a second.
    pileInitialized = true;
    steps.clear();
    // Under EveryOpening, "layers" appears once even though the user opened the layers with the
    // button before Proceed. A later opening that goes straight to Proceed still shows them first.
    ending = OpenWith(dialog, [&] {
        dialog.SoilLayerButton()->click();
        dialog.ProceedButton()->click();
    });
    EXPECT_EQ(steps, (std::vector<std::string>{"layers", "run"}));
    steps.clear();
    OpenWith(dialog, [&] { dialog.ProceedButton()->click(); });
    EXPECT_EQ(steps, (std::vector<std::string>{"layers", "run"}));
}

TEST_F(PileMethodDialogTest, FirstOpeningOnlyShowsTheLayersOnceUntilTheCloseBox)
{
    PileMethodDialog dialog("LCPC Method", parameters, PileMethodDialog::LayerRule::FirstOpeningOnly, Services());
    OpenWith(dialog, [&] { dialog.ProceedButton()->click(); });
    OpenWith(dialog, [&] { dialog.ProceedButton()->click(); });
    // FirstOpeningOnly: the second opening runs without the layer window.
    EXPECT_EQ(steps, (std::vector<std::string>{"layers", "run", "run"}));

    steps.clear();
    // The close box ends as Closed, restores the defaults once and runs nothing. The next Proceed
    // shows the layers again, as on a first opening.
    const auto ending = OpenWith(dialog, [&] { dialog.close(); });
    EXPECT_EQ(ending, PileMethodDialog::Ending::Closed);
    EXPECT_EQ(parameters.restored, 1);
    EXPECT_TRUE(steps.empty());
    OpenWith(dialog, [&] { dialog.ProceedButton()->click(); });
    EXPECT_EQ(steps, (std::vector<std::string>{"layers", "run"}));
}

TEST_F(PileMethodDialogTest, ACancelledLayerWindowEndsTheDialogOrReturnsToIt)
{
    // By default a cancelled layer window ends the dialog as LayersCancelled. It restores the
    // defaults, leaves ChildShown false and leaves modified alone.
    layerAnswer = SoilLayerWindow::Outcome::Cancelled;
    PileMethodDialog dialog("Schmertman Method", parameters, PileMethodDialog::LayerRule::FirstOpeningOnly,
                            Services());
    bool open = true;
    auto ending = OpenWith(dialog, [&] { dialog.ProceedButton()->click(); }, &open);
    EXPECT_EQ(ending, PileMethodDialog::Ending::LayersCancelled);
    EXPECT_FALSE(open);
    EXPECT_EQ(steps, (std::vector<std::string>{"layers"}));
    EXPECT_EQ(parameters.restored, 1);
    EXPECT_FALSE(parameters.ChildShown);
    EXPECT_FALSE(modified);

    steps.clear();
    // Now the dialog stays open after the cancel, and the layers are asked for again because none
    // were accepted. The ending then comes from OpenWith's forced reject.
    dialog.SetLayerCancelReturnsToDialog(true);
    ending = OpenWith(dialog, [&] { dialog.ProceedButton()->click(); }, &open);
    EXPECT_TRUE(open);
    EXPECT_EQ(steps, (std::vector<std::string>{"layers"}));
}

TEST_F(PileMethodDialogTest, CancelKeepsTheSettingsAndARefusedRunIsToldToTheUser)
{
    PileMethodDialog dialog("Tumay Method", parameters, PileMethodDialog::LayerRule::None, Services());
    // LayerRule::None hides the layer button, and Cancel ends without restoring defaults.
    EXPECT_FALSE(dialog.SoilLayerButton()->isVisibleTo(&dialog));
    auto ending = OpenWith(dialog, [&] { dialog.CancelButton()->click(); });
    EXPECT_EQ(ending, PileMethodDialog::Ending::Cancelled);
    EXPECT_EQ(parameters.restored, 0);
    EXPECT_TRUE(steps.empty());

    // A refused run still ends as Proceeded. The refusal text is shown with an exclamation icon,
    // and LastRun reports it as not done.
    runAnswer = RunOutcome::Refused("The sounding ends above the toe.");
    ending = OpenWith(dialog, [&] { dialog.ProceedButton()->click(); });
    EXPECT_EQ(ending, PileMethodDialog::Ending::Proceeded);
    EXPECT_EQ(steps, (std::vector<std::string>{"run"}));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "The sounding ends above the toe.");
    EXPECT_EQ(ui.messages[0].icon, MsgIcon::Exclamation);
    EXPECT_FALSE(dialog.LastRun().done);
}

TEST(PileAnalysisCommand, ShowsTheResultsUnlessTheLayerWindowWasCancelled)
{
    // Only the callbacks below are set. Position 3 is the LCPC item, which the command checks
    // while leaving the Eslami item unchecked.
    MenuState menus;
    std::vector<std::string> steps;
    PileMethodDialog::Ending ending = PileMethodDialog::Ending::Proceeded;
    PileAnalysisCommand command;
    command.menuPos = 3;
    command.windowIndex = 3;
    command.hideResults = [&](int w) { steps.push_back("hide " + std::to_string(w)); };
    command.closeGraph = [&](int w) { steps.push_back("graph " + std::to_string(w)); };
    command.openDialog = [&] {
        steps.push_back("dialog");
        return ending;
    };
    command.showResults = [&](int w, const std::string& caption) {
        steps.push_back("show " + std::to_string(w) + " " + caption);
    };
    RunPileAnalysisCommand(menus, command);
    EXPECT_EQ(steps,
              (std::vector<std::string>{"hide 3", "graph 3", "dialog", "show 3 Pile Capacity Results: LCPC"}));
    EXPECT_TRUE(menus.Checked(menu::RunLcpcPile));
    EXPECT_FALSE(menus.Checked(menu::RunEslamiFelleniusPile));

    steps.clear();
    ending = PileMethodDialog::Ending::Closed; // closed without a run: shown all the same
    RunPileAnalysisCommand(menus, command);
    EXPECT_EQ(steps.back(), "show 3 Pile Capacity Results: LCPC");
    steps.clear();
    // Only LayersCancelled stops the command after the dialog, with no show step.
    ending = PileMethodDialog::Ending::LayersCancelled;
    RunPileAnalysisCommand(menus, command);
    EXPECT_EQ(steps, (std::vector<std::string>{"hide 3", "graph 3", "dialog"}));
}

// Proceed runs nothing while a number box of the method holds more than a
// number (or none): the message names the box and says what to type.
TEST_F(PileMethodDialogTest, ProceedRefusesANumberBoxThatIsNotWhollyANumber)
{
    Dutch dutch;
    Schmertman schmertman;
    Sondrix eslami;
    MeyTumPile meytum;
    DutchDialog dutchDialog(dutch, Services());
    // The toe is never in clay for this dialog.
    SchmertmanDialog schmertmanDialog(schmertman, Services(), [] { return false; });
    EslamiDialog eslamiDialog(eslami, Services());
    MeytumDialog meytumDialog(meytum, Services());
    const struct {
        PileMethodDialog* dialog;
        QLineEdit* box;
        const char* caption;
    } cases[] = {
        {&dutchDialog, dutchDialog.LowerZoneBox(), "Lower Zone (x b)"},
        {&schmertmanDialog, schmertmanDialog.LowerZoneBox(), "Lower Zone (x b)"},
        {&eslamiDialog, eslamiDialog.UpperZoneBox(), "Upper Zone (x b)"},
        {&eslamiDialog, eslamiDialog.ToeAdjustmentBox(), "Toe Adjustment Factor"},
        {&meytumDialog, meytumDialog.PenetrationEdit(), "Penetration in dense layer (Dp/10b)"},
    };
    for (const auto& c : cases) {
        // A decimal comma, trailing text and no digits at all: each must leave the dialog open,
        // run nothing and give exactly one message naming the box.
        for (const char* typed : {"2,5", "3 b", "x"}) {
            ui.messages.clear();
            steps.clear();
            bool stillOpen = false;
            OpenWith(*c.dialog, [&] {
                c.box->selectAll();
                QTest::keyClicks(c.box, typed);
                c.dialog->ProceedButton()->click();
            }, &stillOpen);
            EXPECT_TRUE(stillOpen) << c.caption << " " << typed;
            EXPECT_TRUE(steps.empty()) << c.caption << " " << typed;
            ASSERT_EQ(ui.messages.size(), 1u) << c.caption << " " << typed;
            EXPECT_EQ(ui.messages[0].text, std::string("The box \"") + c.caption + "\" holds \"" + typed +
                                               "\", which is not a number. Type the number alone, using a point "
                                               "as the decimal separator (15.5, not 15,5).");
        }
        // Mended, the run goes.
        steps.clear();
        // Once the box holds "2.5" the run happens. steps.back() is checked because a layer window
        // may come first, depending on the dialog's rule.
        OpenWith(*c.dialog, [&] {
            c.box->selectAll();
            QTest::keyClicks(c.box, "2.5");
            c.dialog->ProceedButton()->click();
        });
        EXPECT_EQ(steps.back(), "run") << c.caption;
    }
    // The m factor of a concrete pile.
    ui.messages.clear();
    steps.clear();
    bool stillOpen = false;
    OpenWith(eslamiDialog, [&] {
        // Material index 1 is the concrete pile whose m factor box is then typed into. activated
        // is emitted because setCurrentIndex alone does not send it.
        eslamiDialog.MaterialList()->setCurrentIndex(1);
        emit eslamiDialog.MaterialList()->activated(1); // as a user choice sends it
        eslamiDialog.mBox()->selectAll();
        QTest::keyClicks(eslamiDialog.mBox(), "0,5");
        eslamiDialog.ProceedButton()->click();
    }, &stillOpen);
    EXPECT_TRUE(stillOpen);
    EXPECT_TRUE(steps.empty());
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "The box \"m factor\" holds \"0,5\", which is not a number. Type the number alone, "
                                   "using a point as the decimal separator (15.5, not 15,5).");
}

} // namespace
} // namespace sondrix
