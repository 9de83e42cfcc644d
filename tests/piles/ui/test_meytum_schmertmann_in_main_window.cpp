// The Meyerhof, Tumay and Schmertmann methods as a user reaches them: a
// sounding imported, the pile entered, Analysis > Pile Capacity > the method,
// its dialog's choices, Proceed (Schmertmann's soil layers typed into its
// layer window); then Save All, New and Open, after which the results
// window and the summary hold the same totals again.
#include "piles/ui/meytum_dialogs.h"
#include "piles/ui/meytum_schmertmann_commands.h"
#include "piles/ui/pile_main_window_fixture.h"
#include "piles/ui/schmertman_dialog.h"

#include <QComboBox>
#include <QGroupBox>

#include <functional>

namespace sondrix {
namespace {

using testing::OnLayerWindow;
using testing::Type;

class MeyTumSchmertmannInMainWindowTest : public testing::PileMainWindowTest {
protected:
    void RegisterMethods() override
    {
        RegisterMeyerhofMethod(*pilesUi);
        RegisterSchmertmannMethod(*pilesUi);
        RegisterTumayMethod(*pilesUi);
    }

    void SaveNewAndOpen()
    {
        ASSERT_NO_FATAL_FAILURE(SaveAllAs("quay.sdx"));
        project.New();
        ASSERT_EQ(core.CPTData.Count(), 0);
        for (int s = 1; s <= 6; ++s)
            ASSERT_FALSE(core.ProjectSummary.Used(s));
        // The dialogs back to their design, so that only the project can
        // bring the choices back.
        piles.meyTum.meyerhof.Unload();
        piles.schmertman.Unload();
        OpenFromList("quay.sdx");
    }

    // The results window's totals with the method's summary entry.
    struct Totals {
        std::string rtt, Rt, Rs, Ru;
        int rows = 0;
        float summaryRt = 0, summaryRs = 0, summaryR = 0;
    };
    Totals TotalsOf(int w, int s)
    {
        ResultForm& r = results.Forms(w);
        return {r.rtt_val(),           r.Rt_val(),           r.Rs_val(),          r.Ru_val(), r.ShaftEntryCount(),
                core.ProjectSummary.Rt(s), core.ProjectSummary.Rs(s), core.ProjectSummary.R(s)};
    }
};

struct RoundTrip {
    const char* method;
    int menuPos, window, summary;
    // The user's part while the Analysis item is open (the scripts live
    // until the item returns).
    std::function<std::vector<std::unique_ptr<testing::ModalScript>>()> script;
    // What the opened project shows of the dialog's choices.
    std::function<void(PilesState&)> checkParameters;
};

const RoundTrip kRoundTrips[] = {
    {"Meyerhof", 4, 6, 4,
     [] {
         std::vector<std::unique_ptr<testing::ModalScript>> s;
         s.push_back(testing::OnModal<MeytumDialog>([](MeytumDialog& d) {
             d.SoilConditionList()->setCurrentIndex(1);
             d.BoredList()->setCurrentIndex(0);
             Type(d.PenetrationEdit(), "1.5");
             d.ProceedButton()->click();
         }));
         return s;
     },
     [](PilesState& p) {
         EXPECT_EQ(p.meyTum.meyerhof.SoilCondition, 2);
         EXPECT_EQ(p.meyTum.meyerhof.Bored, 0);
         EXPECT_FLOAT_EQ(p.meyTum.meyerhof.Penetration, 1.5f);
     }},
    {"Tumay", 6, 5, 6,
     [] {
         std::vector<std::unique_ptr<testing::ModalScript>> s;
         s.push_back(testing::OnModal<TumayDialog>([](TumayDialog& d) { d.ProceedButton()->click(); }));
         return s;
     },
     [](PilesState&) {}},
    // Concrete, mechanical cone, lower zone 3, clay at the toe: the frame of
    // the clay type becomes usable once the layers are in, and the dialog
    // stays for the user to choose OC before the run.
    {"Schmertmann", 5, 4, 5,
     [] {
         std::vector<std::unique_ptr<testing::ModalScript>> s;
         s.push_back(OnLayerWindow({{"12.3", 1}, {"5.7", 0}, {"4", 1}}));
         s.push_back(testing::OnModal<SchmertmanDialog>([](SchmertmanDialog& d) {
             Type(d.LowerZoneBox(), "3");
             d.MaterialOption(1)->click();
             d.ConeTypeOp(1)->click();
             EXPECT_FALSE(d.OcFrame()->isEnabled());
             d.ProceedButton()->click(); // the layer window, then back here
             ASSERT_TRUE(d.isVisible());
             EXPECT_TRUE(d.OcFrame()->isEnabled());
             EXPECT_TRUE(d.OcOption(0)->isChecked());
             d.OcOption(1)->click();
             d.ProceedButton()->click();
         }));
         return s;
     },
     [](PilesState& p) {
         EXPECT_EQ(p.schmertman.LowerZoneText(), "3");
         EXPECT_EQ(p.schmertman.Material(), Schmertman::kConcrete);
         EXPECT_EQ(p.schmertman.ConeType(), Schmertman::kMechanical);
         EXPECT_EQ(p.schmertman.ClayType(), Schmertman::kOC);
         EXPECT_EQ(p.soilSchmer.Number(), 3);
     }},
};

TEST_F(MeyTumSchmertmannInMainWindowTest, RoundTripThroughSaveNewAndOpenShowsTheSameTotals)
{
    ImportSoundingAndEnterPile();
    std::vector<Totals> before;
    for (const RoundTrip& r : kRoundTrips) {
        SCOPED_TRACE(r.method);
        {
            auto scripts = r.script();
            ASSERT_TRUE(form->Menus().Choose(MAnalysis(r.menuPos)));
        }
        ASSERT_TRUE(ui.messages.empty()) << ui.LastMessage();
        ASSERT_TRUE(core.ProjectSummary.Used(r.summary));
        ASSERT_TRUE(windows.Find(r.window) && windows.Find(r.window)->isVisible());
        EXPECT_EQ(windows.Find(r.window)->windowTitle().toStdString(), "Pile Capacity Results: " + std::string(r.method));
        EXPECT_EQ(results.Forms(r.window).Method, r.method);
        EXPECT_TRUE(form->Menus().Enabled(MResults(r.menuPos)));
        EXPECT_TRUE(form->Menus().Enabled(MPr(r.menuPos)));
        before.push_back(TotalsOf(r.window, r.summary));
        EXPECT_GT(before.back().summaryRt, 0);
        EXPECT_GT(before.back().summaryRs, 0);
    }
    // Each method filled its own window and summary entry.
    EXPECT_NE(before[0].summaryR, before[1].summaryR);

    SaveNewAndOpen();
    for (size_t k = 0; k < std::size(kRoundTrips); ++k) {
        const RoundTrip& r = kRoundTrips[k];
        SCOPED_TRACE(r.method);
        r.checkParameters(piles);
        ASSERT_TRUE(form->Menus().Choose(MResults(r.menuPos)));
        EXPECT_EQ(windows.Find(r.window)->windowTitle().toStdString(), "Pile Capacity: " + std::string(r.method));
        const Totals after = TotalsOf(r.window, r.summary);
        EXPECT_EQ(after.rtt, before[k].rtt);
        EXPECT_EQ(after.Rt, before[k].Rt);
        EXPECT_EQ(after.Rs, before[k].Rs);
        EXPECT_EQ(after.Ru, before[k].Ru);
        EXPECT_EQ(after.rows, before[k].rows);
        EXPECT_EQ(after.summaryRt, before[k].summaryRt);
        EXPECT_EQ(after.summaryRs, before[k].summaryRs);
        EXPECT_EQ(after.summaryR, before[k].summaryR);
    }
    EXPECT_TRUE(ui.messages.empty()) << ui.LastMessage();
}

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
