/*
 * Tests the pile analysis menu commands of PilesUi against a real VorForm, ResultsState and
 * ResultWindows, with a TrivialPileMethod registered at the Dutch position. SetUp builds the form,
 * registers the results and piles commands, and starts the program with a config folder under a
 * temporary root. It then sets a ten-reading sounding down to 5.0 m and a 3 m pile.
 * RegisterDutchLike's dialog step counts openings and runs the method only when it is told to end
 * as Proceeded. The tests follow the menu item through the window caption, the project summary and
 * the Results item.
 */
#include "piles/ui/pile_commands.h"

#include "core/core_state.h"
#include "core/project_controller.h"
#include "core/ui/vor_form.h"
#include "piles/pile_test_support.h"
#include "piles/piles_state.h"
#include "results/results_state.h"
#include "results/ui/result_window.h"
#include "results/ui/results_commands.h"
#include "support/fake_ui_services.h"
#include "support/fixtures.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace sondrix {
namespace {

namespace fs = std::filesystem;

class PileCommandsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Saved here and restored in TearDown, so a change of working folder during a test does
        // not reach later tests.
        startFolder_ = fs::current_path();
        root = testing::MakeTempDir();
        // Program-side files go under the temporary root.
        core.ProgramFolder = root;
        form = std::make_unique<VorForm>(core, project);
        RegisterResultsCommands(*form, results, windows);
        pilesUi = std::make_unique<PilesUi>(core, results, windows, piles, *form);
        RegisterPilesCommands(*pilesUi, core, results, windows, *form);
        StartProgram(*form, root + "/config", std::string());
        // Lets events queued by the startup run before the test acts.
        QApplication::processEvents();

        // Pairs are depth then value. The last reading at 5.0 m is what the 9 m toe in the refusal
        // test falls below.
        core.CPTData = testing::MakeSounding({{0.5, 2}, {1.0, 3}, {1.5, 4}, {2.0, 5}, {2.5, 4},
                                              {3.0, 6}, {3.5, 8}, {4.0, 7}, {4.5, 9}, {5.0, 12}});
        core.Pile_Info.SetDepthText("3");
        core.Pile_Info.SetWidthText("250");
        core.Pile_Info.SetShaftAreaText("0.8");
        core.Pile_Info.SetToeAreaText("0.05");
        method.above = 4;
        method.below = 4;
    }
    void TearDown() override
    {
        // Destroyed in reverse order of construction, because PilesUi was given *form.
        pilesUi.reset();
        form.reset();
        std::error_code ec;
        // The error_code overload keeps a failed restore from throwing in TearDown.
        fs::current_path(startFolder_, ec);
    }
    void RegisterDutchLike(PileMethodDialog::Ending ending)
    {
        // Position 2 is the Dutch item: menu::RunDutchPile and window 2 in the tests below. The
        // first callback returns the chosen ending whether or not it ran. The second runs the
        // method without a dialog.
        pilesUi->RegisterMethod({2, nullptr,
                                 [this, ending] {
                                     ++dialogs;
                                     if (ending == PileMethodDialog::Ending::Proceeded)
                                         lastRun = pilesUi->Run(method);
                                     return ending;
                                 },
                                 [this] { return pilesUi->Run(method); }});
    }
    // Empty when the window has not been created.
    QString Caption(int w) const { return windows.Find(w) ? windows.Find(w)->windowTitle() : QString(); }

    testing::FakeUiServices ui;
    CoreState core{ui};
    ProjectController project{core};
    ResultsState results{core};
    ResultWindows windows{results, core};
    PilesState piles;
    std::string root;
    std::unique_ptr<VorForm> form;
    std::unique_ptr<PilesUi> pilesUi;
    testing::TrivialPileMethod method;
    RunOutcome lastRun;
    int dialogs = 0;

private:
    fs::path startFolder_;
};

TEST_F(PileCommandsTest, TheAnalysisItemRunsTheDialogAndShowsTheResults)
{
    RegisterDutchLike(PileMethodDialog::Ending::Proceeded);
    MenuState& menus = form->Menus();
    ASSERT_TRUE(menus.Choose(menu::RunDutchPile));
    EXPECT_EQ(dialogs, 1);
    ASSERT_TRUE(lastRun.done) << lastRun.message;
    EXPECT_TRUE(menus.Checked(menu::RunDutchPile));
    // A run captions the window "Pile Capacity Results:", while the Results item captions it "Pile
    // Capacity:".
    EXPECT_EQ(Caption(2), "Pile Capacity Results: Dutch");
    EXPECT_TRUE(windows.Find(2)->isVisible());
    EXPECT_TRUE(core.ProjectSummary.Used(2));
    EXPECT_NEAR(core.ProjectSummary.Rs(2), 88, 1e-3);
    // The run enabled the method's Results item, which shows the window.
    windows.Hide(2);
    ASSERT_TRUE(menus.Choose(menu::DutchPileResults));
    EXPECT_EQ(Caption(2), "Pile Capacity: Dutch");
    EXPECT_TRUE(windows.Find(2)->isVisible());
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(PileCommandsTest, LayersCancelledShowNoResultsWindow)
{
    RegisterDutchLike(PileMethodDialog::Ending::LayersCancelled);
    ASSERT_TRUE(form->Menus().Choose(menu::RunDutchPile));
    EXPECT_EQ(dialogs, 1);
    // The window may never have been created, so a missing window counts as not shown.
    EXPECT_TRUE(windows.Find(2) == nullptr || !windows.Find(2)->isVisible());
}

TEST_F(PileCommandsTest, AfterAnOpenTheWindowComputesItselfAndARefusalIsTold)
{
    RegisterDutchLike(PileMethodDialog::Ending::Proceeded);
    ResultForm& form2 = results.Forms(2);
    // The ID is set and Update is called with no menu choice, so form 2 computes on its own.
    form2.ID = 3;
    form2.Update();
    EXPECT_EQ(form2.ShaftEntryCount(), 5);
    EXPECT_TRUE(ui.messages.empty());

    // A 9 m toe lies below the last reading at 5.0 m, so the recompute after Reset is refused.
    core.Pile_Info.SetDepthText("9");
    form2.Reset();
    form2.Update();
    ASSERT_EQ(ui.messages.size(), 1u);
    // The totals of the run before belong to another pile: the entry goes,
    // and the message says which method and why.
    EXPECT_EQ(ui.messages[0].text, "Dutch could not be computed again for the project as it is now: "
                                   "The pile toe lies at 9.0 m, below the last reading of the sounding at 5.0 m: "
                                   "the Dutch method needs readings down to 9.0 m at least.\r"
                                   "Its results are no longer part of the project.");
    EXPECT_EQ(ui.messages[0].icon, MsgIcon::Exclamation);
    EXPECT_FALSE(core.ProjectSummary.Used(2));
    EXPECT_FLOAT_EQ(core.ProjectSummary.Rt(2), 0);
    // The Results item is checked in core.Menus here, not through form->Menus().
    EXPECT_FALSE(core.Menus.Enabled(menu::DutchPileResults));
}

TEST_F(PileCommandsTest, TheLayerWindowsFollowTheUnitSwitch)
{
    piles.soilLCPC.SetThicknessText("2");
    // Answers Yes to the question the unit switch asks.
    ui.answers = {MsgResult::Yes};
    bool changed = false;
    core.Units.Select(UnitSystem::English, ui, core.Pile_Info, changed);
    EXPECT_EQ(piles.soilLCPC.Cell(0, 1), "Thickness (ft)");
    // 2 m is shown as 6.56168 ft (2 / 0.3048), and the header takes the new unit.
    EXPECT_EQ(piles.soilLCPC.Cell(1, 1), "6.56168");
}

} // namespace
} // namespace sondrix
