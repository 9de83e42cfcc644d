// The Dutch and LCPC methods as a user reaches them, beyond the round trip
// that every pile method makes (test_pile_methods_in_main_window.cpp): a
// layer window cancelled.
#include "piles/ui/dutch_dialog.h"
#include "piles/ui/dutch_lcpc_commands.h"
#include "piles/ui/pile_main_window_fixture.h"

namespace sondrix {
namespace {

class DutchLcpcInMainWindowTest : public testing::PileMainWindowTest {
protected:
    void RegisterMethods() override
    {
        RegisterDutchMethod(*pilesUi);
        RegisterLcpcMethod(*pilesUi);
    }
};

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
