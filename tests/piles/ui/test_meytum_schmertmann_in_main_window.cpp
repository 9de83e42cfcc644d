// The Meyerhof, Tumay and Schmertmann methods as a user reaches them, beyond
// the round trip that every pile method makes
// (test_pile_methods_in_main_window.cpp): a method run again overwrites
// only its own results.
#include "piles/ui/meytum_dialogs.h"
#include "piles/ui/meytum_schmertmann_commands.h"
#include "piles/ui/pile_main_window_fixture.h"

namespace sondrix {
namespace {

class MeyTumSchmertmannInMainWindowTest : public testing::PileMainWindowTest {
protected:
    void RegisterMethods() override
    {
        RegisterMeyerhofMethod(*pilesUi);
        RegisterSchmertmannMethod(*pilesUi);
        RegisterTumayMethod(*pilesUi);
    }
};

TEST_F(MeyTumSchmertmannInMainWindowTest, TumayAgainOverwritesOnlyItsOwnResults)
{
    ImportSoundingAndEnterPile();
    auto proceed = [this](int menuPos, auto dialogType) {
        using Dialog = typename decltype(dialogType)::type;
        auto modal = testing::OnModal<Dialog>([](Dialog& d) { d.ProceedButton()->click(); });
        ASSERT_TRUE(form->Menus().Choose(MAnalysis(menuPos)));
    };
    struct MeytumType {
        using type = MeytumDialog;
    };
    struct TumayType {
        using type = TumayDialog;
    };
    proceed(4, MeytumType{});
    proceed(6, TumayType{});
    const Totals meyerhof = TotalsOf(6, 4);
    const Totals tumay = TotalsOf(5, 6);
    EXPECT_EQ(results.Forms(6).Method, "Meyerhof");
    EXPECT_EQ(results.Forms(5).Method, "Tumay");
    // Each method filled its own window and summary entry.
    EXPECT_NE(meyerhof.summaryR, tumay.summaryR);

    // A longer pile: Tumay again changes its own window and entry only.
    core.Pile_Info.SetDepthText("16");
    proceed(6, TumayType{});
    EXPECT_NE(TotalsOf(5, 6).summaryR, tumay.summaryR);
    const Totals meyerhofAfter = TotalsOf(6, 4);
    EXPECT_EQ(meyerhofAfter.Ru, meyerhof.Ru);
    EXPECT_EQ(meyerhofAfter.summaryR, meyerhof.summaryR);
    EXPECT_EQ(results.Forms(6).Method, "Meyerhof");
    EXPECT_TRUE(ui.messages.empty()) << ui.LastMessage();
}

} // namespace
} // namespace sondrix
