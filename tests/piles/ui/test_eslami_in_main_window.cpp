// The Eslami-Fellenius method as a user reaches it, beyond the round trip
// that every pile method makes (test_pile_methods_in_main_window.cpp): a
// sounding without sleeve friction, and the chart file question when
// "e-f.cla" is not beside the program.
#include "piles/ui/eslami_commands.h"
#include "piles/ui/eslami_dialog.h"
#include "piles/ui/pile_main_window_fixture.h"
#include "results/ui/chart_file_dialog.h"

#include <QComboBox>

namespace sondrix {
namespace {

namespace fs = std::filesystem;
using testing::Type;

// Registers only the Eslami-Fellenius method. Its chart locator asks for the chart through the
// form's file dialog host, rooted at the test's temporary root.
class EslamiInMainWindowTest : public testing::PileMainWindowTest {
protected:
    void RegisterMethods() override
    {
        // The host is kept in the chartFiles member so it lives as long as the fixture.
        chartFiles = std::make_unique<CommonDialogChartFileHost>(form->FileMan_dlg(), root);
        pilesUi->SetChartLocator(ChartFileLocator(*chartFiles));
        RegisterEslamiMethod(*pilesUi);
    }

    // The root is the folder beside the program, so only tests that call this find the chart
    // without asking. copy_file with default options fails if the target exists, so call it once
    // per test.
    void ShipTheChart() { fs::copy_file(testing::DataPath("e-f.cla"), root + "/e-f.cla"); }

    void ImportSoundingAndEnterPile()
    {
        // Stops here if the base import failed. It then requires sleeve friction, so that clearing
        // it in a test is a real change.
        ASSERT_NO_FATAL_FAILURE(PileMainWindowTest::ImportSoundingAndEnterPile());
        ASSERT_TRUE(core.CPTData.fsPresent());
    }

    void SaveNewAndOpen()
    {
        // After New, the project must hold no readings, no summary slot 1 and no shaft entries.
        // Anything seen after OpenFromList therefore comes from the saved file.
        ASSERT_NO_FATAL_FAILURE(SaveAllAs("quay.sdx"));
        project.New();
        ASSERT_EQ(core.CPTData.Count(), 0);
        ASSERT_FALSE(core.ProjectSummary.Used(1));
        ASSERT_EQ(results.Forms(1).ShaftEntryCount(), 0);
        OpenFromList("quay.sdx");
    }

    std::unique_ptr<CommonDialogChartFileHost> chartFiles;
};

// A sounding without sleeve friction: Proceed shows the Eslami-Fellenius
// layer window, the soil of each reading comes from its layer, and the
// layers come back with the project.
TEST_F(EslamiInMainWindowTest, WithoutSleeveFrictionTheLayersAreAskedForAndComeBackWithTheProject)
{
    ShipTheChart();
    ImportSoundingAndEnterPile();
    // Clearing the sleeve friction flag after the import is what makes Proceed open the layer
    // window.
    core.CPTData.SetFsPresent(false);
    {
        // Both modal handlers are set up before the menu choice opens the dialogs. The braces end
        // their lifetime once the run is over.
        auto dialog = testing::OnModal<EslamiDialog>([](EslamiDialog& d) { d.ProceedButton()->click(); });
        auto layers = testing::OnModal<SoilLayerWindow>([](SoilLayerWindow& w) {
            // Two layers, 12 thick then 8 thick, with soils at list positions 1 and 3.
            Type(w.NumberBox(), "2");
            const struct {
                const char* thickness;
                int soil;
            } typed[] = {{"12", 1}, {"8", 3}}; // Clay, Silty Sand-Sandy Silt
            for (int k = 0; k < 2; ++k) {
                Type(w.IndexBox(), std::to_string(k + 1).c_str());
                Type(w.ThicknessBox(), typed[k].thickness);
                w.SoilList()->setCurrentIndex(typed[k].soil);
                // setCurrentIndex does not emit activated in Qt, so the signal is sent as a user's
                // pick would send it.
                emit w.SoilList()->activated(typed[k].soil);
            }
            w.OkButton()->click();
        });
        ASSERT_TRUE(form->Menus().Choose(menu::RunEslamiFelleniusPile));
    }
    ASSERT_TRUE(ui.messages.empty()) << ui.LastMessage();
    ASSERT_TRUE(core.ProjectSummary.Used(1));
    const ResultTable& shaft = results.Forms(1).ShaftGrid();
    ASSERT_GT(shaft.DataRows(), 0);
    // Column 9 holds the soil of each reading: the first row lies in the upper clay layer and the
    // last in the lower one.
    EXPECT_EQ(shaft.TextValue(1, 9), "Clay");
    EXPECT_EQ(shaft.TextValue(shaft.DataRows(), 9), "Silty Sand-Sandy Silt");
    // Totals taken before saving, compared with those after reopening.
    const Totals before = TotalsOf(1);

    SaveNewAndOpen();
    EXPECT_FALSE(core.CPTData.fsPresent());
    EXPECT_EQ(piles.soilPile.Number(), 2);
    EXPECT_EQ(piles.soilPile.SoilType(2), "Silty Sand-Sandy Silt");
    // After reopening, the Results item must give the same Rt, Rs and row count as the run before
    // saving.
    ASSERT_TRUE(form->Menus().Choose(menu::EslamiFelleniusPileResults));
    const Totals after = TotalsOf(1);
    EXPECT_EQ(after.Rt, before.Rt);
    EXPECT_EQ(after.Rs, before.Rs);
    EXPECT_EQ(after.rows, before.rows);
    EXPECT_TRUE(ui.messages.empty()) << ui.LastMessage();
}

// No chart was copied beside the program. The run asks once through the file dialog, and with no
// choice queued nothing is computed: one message naming e-f.cla, slot 1 unused, no shaft entries
// and the Results item disabled.
TEST_F(EslamiInMainWindowTest, WithoutTheChartBesideTheProgramTheUserIsAskedOnceAndACancelChangesNothing)
{
    ImportSoundingAndEnterPile();
    {
        auto dialog = testing::OnModal<EslamiDialog>([](EslamiDialog& d) { d.ProceedButton()->click(); });
        ASSERT_TRUE(form->Menus().Choose(menu::RunEslamiFelleniusPile));
    }
    ASSERT_EQ(files->requests.size(), 1u);
    EXPECT_EQ(files->requests[0].title, "Soil Description File");
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_NE(ui.LastMessage().find("e-f.cla"), std::string::npos) << ui.LastMessage();
    EXPECT_FALSE(core.ProjectSummary.Used(1));
    EXPECT_EQ(results.Forms(1).ShaftEntryCount(), 0);
    EXPECT_FALSE(form->Menus().Enabled(menu::EslamiFelleniusPileResults));

    // The chart chosen elsewhere: the next run reads it.
    const std::string elsewhere = root + "/charts";
    fs::create_directories(elsewhere);
    fs::copy_file(testing::DataPath("e-f.cla"), elsewhere + "/my-e-f.cla");
    // The queued choice uses another folder and another file name. A request count of 2 shows that
    // the second run asked again and read the chosen file.
    files->choices.push_back(FileDialogChoice{elsewhere + "/my-e-f.cla", 0});
    ui.messages.clear();
    {
        auto dialog = testing::OnModal<EslamiDialog>([](EslamiDialog& d) { d.ProceedButton()->click(); });
        ASSERT_TRUE(form->Menus().Choose(menu::RunEslamiFelleniusPile));
    }
    EXPECT_TRUE(ui.messages.empty()) << ui.LastMessage();
    EXPECT_TRUE(core.ProjectSummary.Used(1));
    EXPECT_EQ(files->requests.size(), 2u);
}

} // namespace
} // namespace sondrix
