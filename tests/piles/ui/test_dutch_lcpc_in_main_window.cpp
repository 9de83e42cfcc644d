// The Dutch and LCPC methods as a user reaches them: a sounding imported,
// the pile entered, Analysis > Pile Capacity > Dutch (or LCPC) with its soil
// layers typed into the layer window, Proceed; then Save All, New and Open,
// after which the results window holds the same totals again.
#include "piles/ui/dutch_dialog.h"
#include "piles/ui/dutch_lcpc_commands.h"
#include "piles/ui/lcpc_dialog.h"
#include "piles/ui/pile_main_window_fixture.h"

namespace sondrix {
namespace {

using testing::OnLayerWindow;
using testing::Type;

class DutchLcpcInMainWindowTest : public testing::PileMainWindowTest {
protected:
    void RegisterMethods() override
    {
        RegisterDutchMethod(*pilesUi);
        RegisterLcpcMethod(*pilesUi);
    }

    void SaveNewAndOpen()
    {
        ASSERT_NO_FATAL_FAILURE(SaveAllAs("berth.sdx"));
        project.New();
        ASSERT_EQ(core.CPTData.Count(), 0);
        ASSERT_FALSE(core.ProjectSummary.Used(2));
        ASSERT_FALSE(core.ProjectSummary.Used(3));
        ASSERT_EQ(results.Forms(2).ShaftEntryCount(), 0);
        ASSERT_EQ(results.Forms(3).ShaftEntryCount(), 0);
        OpenFromList("berth.sdx");
    }
};

TEST_F(DutchLcpcInMainWindowTest, DutchRoundTripShowsTheSameTotalsAfterOpen)
{
    ImportSoundingAndEnterPile();
    {
        auto dialog = testing::OnModal<DutchDialog>([](DutchDialog& d) {
            Type(d.LowerZoneBox(), "3");
            d.ProceedButton()->click();
        });
        auto layers = OnLayerWindow({{"12.3", 0, 0}, {"5.7", 1, 0}, {"4", 1, 0}}, "3");
        ASSERT_TRUE(form->Menus().Choose(menu::RunDutchPile));
    }
    ASSERT_TRUE(ui.messages.empty()) << ui.LastMessage();
    ASSERT_TRUE(core.ProjectSummary.Used(2));
    ASSERT_TRUE(windows.Find(2) && windows.Find(2)->isVisible());
    EXPECT_EQ(windows.Find(2)->windowTitle(), "Pile Capacity Results: Dutch");
    EXPECT_TRUE(form->Menus().Enabled(menu::DutchPileResults));
    const Totals before = TotalsOf(2);
    const float Rt = core.ProjectSummary.Rt(2);
    const float Rs = core.ProjectSummary.Rs(2);
    EXPECT_GT(Rt, 0);
    EXPECT_GT(Rs, 0);

    SaveNewAndOpen();
    EXPECT_EQ(piles.dutch.LowerZoneText(), "3");
    EXPECT_EQ(piles.soilEuro.OCR(), 3.0);
    EXPECT_EQ(piles.soilEuro.Number(), 3);
    // Results > Pile Capacity > Dutch shows the window computed again.
    ASSERT_TRUE(form->Menus().Choose(menu::DutchPileResults));
    EXPECT_EQ(windows.Find(2)->windowTitle(), "Pile Capacity: Dutch");
    const Totals after = TotalsOf(2);
    EXPECT_EQ(after.rtt, before.rtt);
    EXPECT_EQ(after.Rt, before.Rt);
    EXPECT_EQ(after.Rs, before.Rs);
    EXPECT_EQ(after.Ru, before.Ru);
    EXPECT_EQ(after.rows, before.rows);
    EXPECT_EQ(core.ProjectSummary.Rt(2), Rt);
    EXPECT_EQ(core.ProjectSummary.Rs(2), Rs);
    EXPECT_TRUE(ui.messages.empty()) << ui.LastMessage();
}

TEST_F(DutchLcpcInMainWindowTest, LcpcRoundTripKeepsMaterialInstallationAndTotals)
{
    ImportSoundingAndEnterPile();
    {
        auto dialog = testing::OnModal<LCPCDialog>([](LCPCDialog& d) {
            d.MatOp(1)->click();
            d.InstalOp(1)->click();
            d.ProceedButton()->click();
        });
        auto layers = OnLayerWindow({{"12.3", 0, 0}, {"5.7", 1, 0}, {"4", 1, 0}});
        ASSERT_TRUE(form->Menus().Choose(menu::RunLcpcPile));
    }
    ASSERT_TRUE(ui.messages.empty()) << ui.LastMessage();
    ASSERT_TRUE(core.ProjectSummary.Used(3));
    EXPECT_EQ(windows.Find(3)->windowTitle(), "Pile Capacity Results: LCPC");
    const Totals before = TotalsOf(3);

    SaveNewAndOpen();
    EXPECT_EQ(piles.lcpc.Material(), LCPC::kConcrete);
    EXPECT_TRUE(piles.lcpc.Bored());
    ASSERT_TRUE(form->Menus().Choose(menu::LcpcPileResults));
    const Totals after = TotalsOf(3);
    EXPECT_EQ(after.Rt, before.Rt);
    EXPECT_EQ(after.Rs, before.Rs);
    EXPECT_EQ(after.Ru, before.Ru);
    EXPECT_EQ(after.rows, before.rows);
    EXPECT_TRUE(ui.messages.empty()) << ui.LastMessage();
}

TEST_F(DutchLcpcInMainWindowTest, ACancelledLayerWindowShowsNoResults)
{
    ImportSoundingAndEnterPile();
    {
        auto dialog = testing::OnModal<DutchDialog>([](DutchDialog& d) { d.ProceedButton()->click(); });
        auto layers = testing::OnModal<SoilLayerWindow>([](SoilLayerWindow& w) { w.CancelButton()->click(); });
        ASSERT_TRUE(form->Menus().Choose(menu::RunDutchPile));
    }
    EXPECT_FALSE(core.ProjectSummary.Used(2));
    EXPECT_TRUE(windows.Find(2) == nullptr || !windows.Find(2)->isVisible());
}

} // namespace
} // namespace sondrix
