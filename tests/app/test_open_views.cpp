// Windows left open while the project changes show what it holds now, over
// the whole running program: the summary window, the data grid and the CPT
// graph are read as they stand after each change, never activated first.

#include "app/program_fixture.h"

#include "core/summary_class.h"
#include "core/ui/dir_sel_dialog.h"
#include "core/ui/file_sel_dialog.h"
#include "core/ui/data_form_window.h"
#include "core/ui/units_dialog.h"
#include "graphs/cpt_graph.h"
#include "graphs/ui/cpt_graph_window.h"
#include "platform/grid.h"
#include "results/ui/summary_window.h"

#include <QLabel>

#include <ostream>
#include <string>
#include <vector>

namespace sondrix {
namespace {

struct SummaryRow {
    std::string rt, rs, ru;
    bool enabled;
    bool operator==(const SummaryRow& o) const
    {
        return rt == o.rt && rs == o.rs && ru == o.ru && enabled == o.enabled;
    }
    bool operator!=(const SummaryRow& o) const { return !(*this == o); }
};

void PrintTo(const SummaryRow& row, std::ostream* out)
{
    *out << "{" << row.rt << ", " << row.rs << ", " << row.ru << (row.enabled ? "" : ", disabled") << "}";
}

class OpenViewsTest : public testing::ProgramTest {
protected:
    // Results > Pile Capacity > Summary, then another window over it, so
    // that the summary is open but not the active window.
    SummaryWindow* OpenSummaryBehindTheData()
    {
        EXPECT_TRUE(Choose(menu::ResultsSummary));
        auto* summary = Form().findChild<SummaryWindow*>();
        EXPECT_NE(summary, nullptr);
        EXPECT_TRUE(Choose(menu::CptData));
        EXPECT_EQ(ActiveCaption(), "CPT Data");
        return summary;
    }

    static std::vector<SummaryRow> Shown(const SummaryWindow& window)
    {
        std::vector<SummaryRow> rows;
        for (int i = 1; i <= 6; ++i)
            rows.push_back({window.RtVal(i)->text().toStdString(), window.RsVal(i)->text().toStdString(),
                            window.RuVal(i)->text().toStdString(), window.RtVal(i)->isEnabled()});
        return rows;
    }

    // What the summary window shows once the user activates it: the
    // summary as the project holds it.
    std::vector<SummaryRow> ShownWhenActivated(SummaryWindow& window)
    {
        window.Activated();
        return Shown(window);
    }

    void ExpectNoRowShown(const SummaryWindow& window)
    {
        for (int i = 1; i <= 6; ++i) {
            SCOPED_TRACE("summary row " + std::to_string(i));
            EXPECT_EQ(window.RtVal(i)->text().toStdString(), "");
            EXPECT_FALSE(window.RtVal(i)->isEnabled());
        }
    }

    // The units window from the Dutch method's soil layers: English, Yes to
    // the conversion; then both windows are left by Cancel.
    void SwitchToEnglishUnits()
    {
        ui.answers.push_back(MsgResult::Yes);
        auto units = testing::OnModal<UnitsDialog>([](UnitsDialog& d) {
            d.EnglishOption()->click();
            d.accept();
        });
        auto layers = testing::OnModal<SoilLayerWindow>([](SoilLayerWindow& w) {
            w.UnitsButton()->click();
            w.CancelButton()->click();
        });
        auto dialog = testing::OnModal<PileMethodDialog>([](PileMethodDialog& d) {
            d.SoilLayerButton()->click();
            d.CancelButton()->click();
        });
        ASSERT_TRUE(Choose(menu::RunDutchPile));
        ASSERT_FALSE(Core().Units.Metric());
    }
};

TEST_F(OpenViewsTest, AnOpenSummaryShowsWhatEachChangeLeavesInTheSummary)
{
    AnalyseEverything();
    NoMessages();
    SummaryWindow* summary = OpenSummaryBehindTheData();
    ASSERT_NE(summary, nullptr);
    const std::vector<SummaryRow> analysed = Shown(*summary);
    ASSERT_FALSE(analysed[0].rt.empty());

    // Readings deleted at the toe: every method runs again.
    auto* grid = Form().MdiArea()->findChild<DataFormWindow*>();
    ASSERT_NE(grid, nullptr);
    grid->DataSet()->SelectBlock(75, 1, 77, 4);
    ASSERT_TRUE(Choose(menu::DeleteRows));
    NoMessages();
    std::vector<SummaryRow> shown = Shown(*summary);
    EXPECT_NE(shown, analysed) << "the totals of the readings before the edit";
    EXPECT_EQ(shown, ShownWhenActivated(*summary));

    // Import Pile: every method runs again for the new pile.
    files->choices.push_back(FileDialogChoice{testing::FixturePath("pile/round_300_metric.pil"), 0});
    ASSERT_TRUE(Choose(menu::ImportPile));
    NoMessages();
    ASSERT_TRUE(Choose(menu::CptData));
    const std::vector<SummaryRow> before = shown;
    shown = Shown(*summary);
    EXPECT_NE(shown, before) << "the totals of the pile before";
    EXPECT_EQ(shown, ShownWhenActivated(*summary));

    // A pile method run again from its dialog, with the summary behind.
    ASSERT_TRUE(Choose(menu::CptData));
    {
        auto pile = testing::OnModal<PileInfoDialog>([](PileInfoDialog& d) {
            testing::Type(d.DepthBox(), "11");
            d.OkButton()->click();
        });
        auto dialog = testing::OnModal<PileMethodDialog>([](PileMethodDialog& d) {
            d.PileInfoButton()->click();
            d.ProceedButton()->click();
        });
        ASSERT_TRUE(Choose(menu::RunMeyerhofPile));
    }
    NoMessages();
    EXPECT_NE(ActiveCaption(), "Summary");
    EXPECT_NE(Shown(*summary)[3], shown[3]) << "Meyerhof's totals at the toe before";
    EXPECT_EQ(Shown(*summary), ShownWhenActivated(*summary));

    // Save All, then File > New: nothing is left to show.
    const std::string saved = root + "/shown.sdx";
    SaveAllAs(saved);
    const std::vector<SummaryRow> savedRows = Shown(*summary);
    ASSERT_TRUE(Choose(menu::New));
    ExpectNoRowShown(*summary);

    // File > Open of the saved project: its totals, at once.
    Form().SetDefaultDir(root);
    {
        auto open = testing::OnModal<FileSel>([](FileSel& dialog) {
            for (int i = 0; i < dialog.FileList()->count(); ++i)
                if (dialog.FileList()->item(i)->text() == "shown.sdx")
                    dialog.ClickFile(i);
            dialog.OkButton()->click();
        });
        ASSERT_TRUE(Choose(menu::Open));
    }
    ASSERT_EQ(Core().ProjectFileName, saved);
    NoMessages();
    EXPECT_EQ(Shown(*summary), savedRows);

    // Import ASCII: the new sounding has no results.
    ui.answers.push_back(MsgResult::No); // nothing to save, but the import may ask
    ImportSampleSounding();
    ui.answers.clear();
    ExpectNoRowShown(*summary);
}

TEST_F(OpenViewsTest, AnOpenDataGridShowsTheWaterTableAnAnalysisOrAUnitSwitchLeaves)
{
    ImportSampleSounding();
    EnterSquarePile("400", "15");
    ASSERT_TRUE(Choose(menu::CptData));
    auto* grid = Form().MdiArea()->findChild<DataFormWindow*>();
    ASSERT_NE(grid, nullptr);
    ASSERT_EQ(grid->GWTEdit()->text().toStdString(), "none");

    // The Eslami-Fellenius profiling with the water table at 2.5 m.
    {
        auto dialog = testing::OnModal<ProfilingDialog>([](ProfilingDialog& d) {
            testing::Type(d.WaterTableBox(), "2.5");
            d.ProceedButton()->click();
        });
        ASSERT_TRUE(Choose(menu::RunEslamiFelleniusProfiling));
    }
    NoMessages();
    ASSERT_TRUE(Core().CPTData.Use_GWT);
    EXPECT_NE(ActiveCaption(), "CPT Data");
    EXPECT_EQ(grid->GWTEdit()->text().toStdString(), "2.50");

    // A switch to English units: the table in feet, under its label in feet.
    SwitchToEnglishUnits();
    ASSERT_FALSE(HasFailure());
    EXPECT_EQ(grid->GWTLabel()->text().toStdString(), "Depth to Ground Water Table (ft):");
    EXPECT_EQ(grid->GWTEdit()->text().toStdString(), "8.20");
}

TEST_F(OpenViewsTest, AnOpenCptGraphFollowsAReadingTypedIntoTheGrid)
{
    ImportSampleSounding();
    ASSERT_TRUE(Choose(menu::CptData));
    auto* grid = Form().MdiArea()->findChild<DataFormWindow*>();
    ASSERT_NE(grid, nullptr);
    ASSERT_TRUE(Choose(menu::CptOnlyGraph));
    auto* graph = Form().findChild<CPTGraphWindow*>();
    ASSERT_NE(graph, nullptr);
    ASSERT_NEAR(graph->Model().DepthAxis().Min, 19.81, 0.01);

    // The last reading's depth typed as 25 m: the depth axis reaches it.
    const int lastRow = grid->DataSet()->Rows() - 1;
    grid->DataSet()->SetRow(lastRow);
    grid->DataSet()->SetCol(1);
    QTest::keyClicks(grid->DataSet(), "2");
    ASSERT_TRUE(grid->EditBox()->isVisible());
    QTest::keyClicks(grid->EditBox(), "5");
    QTest::keyClick(grid->EditBox(), Qt::Key_Return);
    QApplication::processEvents();
    NoMessages();
    ASSERT_FLOAT_EQ(Core().CPTData.MaxDepth("m"), 25.0f);

    ASSERT_EQ(Form().findChild<CPTGraphWindow*>(), graph);
    EXPECT_FLOAT_EQ(graph->Model().DepthAxis().Min, 25.0f);
}

// The water table that a profiling's dialog sets is drawn at once on the
// CPT graph left open, the line of the table and the hydrostatic line.
TEST_F(OpenViewsTest, AnOpenCptGraphDrawsTheWaterTableAProfilingSets)
{
    ImportSampleSounding();
    ASSERT_TRUE(Choose(menu::CptOnlyGraph));
    auto* graph = Form().findChild<CPTGraphWindow*>();
    ASSERT_NE(graph, nullptr);
    auto tableDepth = [graph] {
        const std::vector<ChartSeries>& series = graph->Model().GWTChart().Series();
        return series.empty() ? -1.0f : series.front().Y.front();
    };
    ASSERT_NEAR(tableDepth(), 2 * 19.81, 0.01) << "no table: below the sounding";

    auto dialog = testing::OnModal<ProfilingDialog>([](ProfilingDialog& d) {
        testing::Type(d.WaterTableBox(), "2.5");
        d.ProceedButton()->click();
    });
    ASSERT_TRUE(Choose(menu::RunEslamiFelleniusProfiling));
    NoMessages();
    ASSERT_EQ(Form().findChild<CPTGraphWindow*>(), graph);
    EXPECT_FLOAT_EQ(tableDepth(), 2.5f);
}

} // namespace
} // namespace sondrix
