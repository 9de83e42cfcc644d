// The Eslami-Fellenius method as a user reaches it: a sounding imported,
// the pile entered, Analysis > Pile Capacity > Eslami-Fellenius with the
// toe adjustment typed, Proceed; then Save All, New and Open, after which
// the results window holds the same totals again. And the chart file
// question when "e-f.cla" is not beside the program.
#include "piles/ui/eslami_commands.h"
#include "piles/ui/eslami_dialog.h"
#include "piles/ui/pile_main_window_fixture.h"
#include "results/ui/chart_file_dialog.h"

#include <QComboBox>

namespace sondrix {
namespace {

namespace fs = std::filesystem;
using testing::Type;

class EslamiInMainWindowTest : public testing::PileMainWindowTest {
protected:
    void RegisterMethods() override
    {
        chartFiles = std::make_unique<CommonDialogChartFileHost>(form->FileMan_dlg(), root);
        pilesUi->SetChartLocator(ChartFileLocator(*chartFiles));
        RegisterEslamiMethod(*pilesUi);
    }

    void ShipTheChart() { fs::copy_file(testing::DataPath("e-f.cla"), root + "/e-f.cla"); }

    void ImportSoundingAndEnterPile()
    {
        ASSERT_NO_FATAL_FAILURE(PileMainWindowTest::ImportSoundingAndEnterPile());
        ASSERT_TRUE(core.CPTData.fsPresent());
    }

    void SaveNewAndOpen()
    {
        ASSERT_NO_FATAL_FAILURE(SaveAllAs("quay.sdx"));
        project.New();
        ASSERT_EQ(core.CPTData.Count(), 0);
        ASSERT_FALSE(core.ProjectSummary.Used(1));
        ASSERT_EQ(results.Forms(1).ShaftEntryCount(), 0);
        OpenFromList("quay.sdx");
    }

    std::unique_ptr<CommonDialogChartFileHost> chartFiles;
};

TEST_F(EslamiInMainWindowTest, RoundTripShowsTheSameTotalsAfterOpen)
{
    ShipTheChart();
    ImportSoundingAndEnterPile();
    {
        auto dialog = testing::OnModal<EslamiDialog>([](EslamiDialog& d) {
            Type(d.UpperZoneBox(), "6");
            Type(d.ToeAdjustmentBox(), "0.8");
            d.ProceedButton()->click();
        });
        ASSERT_TRUE(form->Menus().Choose(menu::RunEslamiFelleniusPile));
    }
    ASSERT_TRUE(ui.messages.empty()) << ui.LastMessage();
    EXPECT_TRUE(files->requests.empty()); // the chart was beside the program
    ASSERT_TRUE(core.ProjectSummary.Used(1));
    ASSERT_TRUE(windows.Find(1) && windows.Find(1)->isVisible());
    EXPECT_EQ(windows.Find(1)->windowTitle(), "Pile Capacity Results: Eslami-Fellenius");
    EXPECT_TRUE(form->Menus().Enabled(menu::EslamiFelleniusPileResults));
    EXPECT_TRUE(form->Menus().Checked(menu::RunEslamiFelleniusPile));
    EXPECT_EQ(results.Forms(1).Method, "Eslami-Fellenius");
    EXPECT_FALSE(results.Forms(1).GotData);
    const Totals before = TotalsOf(1);
    const float Rt = core.ProjectSummary.Rt(1);
    const float Rs = core.ProjectSummary.Rs(1);
    EXPECT_GT(Rt, 0);
    EXPECT_GT(Rs, 0);
    EXPECT_GT(before.rows, 0);

    // File > Print Results prints the window that is up.
    QApplication::processEvents();
    ASSERT_TRUE(form->Menus().Enabled(menu::PrintResults));
    core.ProjectFileName = root + "/quay.sdx";
    files->choices.push_back(FileDialogChoice{root + "/quay.txt", 0});
    ASSERT_TRUE(form->Menus().Choose(menu::PrintResultsToFile));
    const std::string report = testing::ReadFileBytes(root + "/quay.txt");
    EXPECT_NE(report.find("Toe Resistance Computation"), std::string::npos);
    EXPECT_NE(report.find("Soil Denotation"), std::string::npos);
    EXPECT_NE(report.find("Silty Sand-Sandy Silt"), std::string::npos);

    SaveNewAndOpen();
    EXPECT_EQ(piles.sondrix.UpperZone(), 6.0f);
    EXPECT_DOUBLE_EQ(piles.sondrix.ToeAdjust(), 0.8);
    // Results > Pile Capacity > Eslami-Fellenius shows the window computed again.
    ASSERT_TRUE(form->Menus().Choose(menu::EslamiFelleniusPileResults));
    EXPECT_EQ(windows.Find(1)->windowTitle(), "Pile Capacity: Eslami-Fellenius");
    const Totals after = TotalsOf(1);
    EXPECT_EQ(after.rtt, before.rtt);
    EXPECT_EQ(after.Rt, before.Rt);
    EXPECT_EQ(after.Rs, before.Rs);
    EXPECT_EQ(after.Ru, before.Ru);
    EXPECT_EQ(after.rows, before.rows);
    EXPECT_EQ(core.ProjectSummary.Rt(1), Rt);
    EXPECT_EQ(core.ProjectSummary.Rs(1), Rs);
    EXPECT_TRUE(ui.messages.empty()) << ui.LastMessage();
}

// A sounding without sleeve friction: Proceed shows the Eslami-Fellenius
// layer window, the soil of each reading comes from its layer, and the
// layers come back with the project.
TEST_F(EslamiInMainWindowTest, WithoutSleeveFrictionTheLayersAreAskedForAndComeBackWithTheProject)
{
    ShipTheChart();
    ImportSoundingAndEnterPile();
    core.CPTData.SetFsPresent(false);
    {
        auto dialog = testing::OnModal<EslamiDialog>([](EslamiDialog& d) { d.ProceedButton()->click(); });
        auto layers = testing::OnModal<SoilLayerWindow>([](SoilLayerWindow& w) {
            Type(w.NumberBox(), "2");
            const struct {
                const char* thickness;
                int soil;
            } typed[] = {{"12", 1}, {"8", 3}}; // Clay, Silty Sand-Sandy Silt
            for (int k = 0; k < 2; ++k) {
                Type(w.IndexBox(), std::to_string(k + 1).c_str());
                Type(w.ThicknessBox(), typed[k].thickness);
                w.SoilList()->setCurrentIndex(typed[k].soil);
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
    EXPECT_EQ(shaft.TextValue(1, 9), "Clay");
    EXPECT_EQ(shaft.TextValue(shaft.DataRows(), 9), "Silty Sand-Sandy Silt");
    const Totals before = TotalsOf(1);

    SaveNewAndOpen();
    EXPECT_FALSE(core.CPTData.fsPresent());
    EXPECT_EQ(piles.soilPile.Number(), 2);
    EXPECT_EQ(piles.soilPile.SoilType(2), "Silty Sand-Sandy Silt");
    ASSERT_TRUE(form->Menus().Choose(menu::EslamiFelleniusPileResults));
    const Totals after = TotalsOf(1);
    EXPECT_EQ(after.Rt, before.Rt);
    EXPECT_EQ(after.Rs, before.Rs);
    EXPECT_EQ(after.rows, before.rows);
    EXPECT_TRUE(ui.messages.empty()) << ui.LastMessage();
}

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
