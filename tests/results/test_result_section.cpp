#include "results/result_forms.h"

#include "core/ini_file.h"
#include "result_test_runs.h"
#include "support/fake_ui_services.h"
#include "support/fixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace sondrix {
namespace {

using testing::FakeUiServices;
using testing::FixturePath;

class ResultSection : public ::testing::Test {
protected:
    ResultSection() { forms.SetUi(&ui); }
    FakeUiServices ui;
    ResultForms forms;
    IniFile ini;
};

TEST_F(ResultSection, LoadReadsTheCampanellaSectionIntoTheProfilingLayout)
{
    ResultForm& form = forms(-2);
    form.ID = 10;
    form.Computed = true;
    form.Load_from(ini, FixturePath("results/campanella.sdx"));
    ini.CloseIniFiles();

    EXPECT_TRUE(ui.messages.empty());
    EXPECT_FLOAT_EQ(form.Ru(), 123.5f);
    EXPECT_DOUBLE_EQ(form.Density(), 0.019);
    const ResultLayout& layout = form.Layout();
    EXPECT_EQ(layout.TFdW, 400);
    EXPECT_EQ(layout.SGdH, 350);
    EXPECT_EQ(layout.HeightDifference, 1100);
    EXPECT_EQ(layout.HO, 6000);
    EXPECT_EQ(layout.WO, 8000);
    EXPECT_TRUE(layout.IsProfile());
    EXPECT_FALSE(layout.Ru_val.visible);
    EXPECT_FALSE(layout.Ru_label.visible);
    EXPECT_EQ(form.ToeGrid().Rows(), 6);
    EXPECT_EQ(form.ToeGrid().Cols(), 4);
    EXPECT_EQ(form.ShaftGrid().Rows(), 3); // the shaft sizes are not used
    EXPECT_EQ(form.ShaftGrid().Cols(), 5);
    EXPECT_TRUE(form.HaveFirstLine);
    EXPECT_TRUE(form.GotData);
    EXPECT_FALSE(form.Computed);
    EXPECT_EQ(ui.LastStatus(), "");
    // ID 10 has no analysis: the window keeps what the file gave it.
    EXPECT_FLOAT_EQ(form.Maxd(), 25.5f);
    EXPECT_EQ(form.DataCount(), 0);
}

TEST_F(ResultSection, AMissingRuWarnsAndAbsurdSizesAreIgnored)
{
    ResultForm& form = forms(-2);
    testing::FillSmallPileResult(form); // toe grid 4 x 3, depths up to 3 m
    form.Load_from(ini, FixturePath("results/campanella_absurd.sdx"));
    ini.CloseIniFiles();

    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "Warning! Missing or corrupted data for Profile/Campanella");
    EXPECT_EQ(ui.messages[0].icon, MsgIcon::Exclamation);
    EXPECT_FLOAT_EQ(form.Ru(), 18.01f);
    EXPECT_EQ(form.ToeGrid().Rows(), 4);
    EXPECT_EQ(form.ToeGrid().Cols(), 3);
    EXPECT_FLOAT_EQ(form.Maxd(), 3.0f); // the extremes kept their bounds and values
    EXPECT_EQ(form.Layout().TFdW, 450);
    EXPECT_EQ(form.Layout().HO, 5745);
}

TEST_F(ResultSection, SaveWritesWhatLoadReadsBack)
{
    ResultForm& source = forms(-1);
    testing::FillSmallProfileResult(source);
    source.Ru(42.25);
    source.Density(0.018);
    const std::string file = testing::MakeTempDir() + "/round.sdx";
    source.Save_to(ini, file);
    ini.CloseIniFiles();

    ResultForm& target = forms(-2);
    target.Load_from(ini, file);
    ini.CloseIniFiles();
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_FLOAT_EQ(target.Ru(), 42.25f);
    EXPECT_DOUBLE_EQ(target.Density(), 0.018);
    EXPECT_EQ(target.Layout().SGdH, source.Layout().SGdH);
    EXPECT_EQ(target.Layout().dv, source.Layout().dv);
    EXPECT_FLOAT_EQ(target.Maxd(), 1.2f);
}

// The extremes of the shaft columns, however often they are read while the
// rows come: every row counts, a text as 0, and a table started again counts
// from its own first row.
TEST_F(ResultSection, TheShaftExtremesHoldEveryRowWheneverTheyAreRead)
{
    ResultForm& form = forms(-1);
    const std::string file = testing::MakeTempDir() + "/extremes.sdx";
    auto extremes = [&](const char* prefix) {
        form.Save_to(ini, file);
        ini.CloseIniFiles();
        std::vector<float> values;
        for (int col = 1; col <= 4; ++col) {
            float v = -999;
            ini.ReadIniValue("Profile/Campanella", prefix + std::to_string(col), v, file);
            values.push_back(v);
        }
        ini.CloseIniFiles();
        return values;
    };
    form.Reset();
    form.Shaft_TitleList("Depth,qc,rs,Soil Denotation");
    form.Shaft_UnitList("m,MPa,KPa,--");
    form.AddShaftValues(1.0, 5.0, -2.0, "Sand");
    EXPECT_FLOAT_EQ(form.Maxd(), 1.0f);
    form.AddShaftValues(3.0, 2.0, 4.0, "Clay");
    form.AddShaftValues(2.0, "n/a", 1.0, "Sand");
    EXPECT_FLOAT_EQ(form.Maxd(), 3.0f);
    EXPECT_FLOAT_EQ(form.Maxrs(), 4.0f);
    form.AddShaftValues(2.5, 7.5, 0.5, "Silt");
    EXPECT_EQ(extremes("MaxShaft"), (std::vector<float>{3.0f, 7.5f, 4.0f, 0.0f}));
    EXPECT_EQ(extremes("MinShaft"), (std::vector<float>{1.0f, 0.0f, -2.0f, 0.0f}));

    form.Reset();
    form.Shaft_TitleList("Depth,qc,rs,Soil Denotation");
    form.Shaft_UnitList("m,MPa,KPa,--");
    form.AddShaftValues(0.5, 1.5, 0.25, "Sand");
    EXPECT_FLOAT_EQ(form.Maxd(), 0.5f);
    EXPECT_EQ(extremes("MinShaft"), (std::vector<float>{0.5f, 1.5f, 0.25f, 0.0f}));
}

// The values of a long column, taken in at once, give the extremes of its
// rows taken one after the other: a NaN is passed over, a text counts as
// 0, and of equal extremes (0 and -0) the first row's stays. So too in a
// table that keeps its rows a block at a time.
TEST_F(ResultSection, ALongColumnsExtremesAreThoseOfItsRowsOneAfterTheOther)
{
    struct Rows : ResultRowSource {
        std::vector<double> values;
        void WriteRows(int first, int last, ResultTable::RowSink& out) const override
        {
            for (int r = first; r <= last; ++r)
                out.Append(values[static_cast<std::size_t>(r - 1)], "Sand");
        }
    };
    std::mt19937 random(7);
    // Columns of numbers of both signs, and columns whose highest is a zero
    // (which one then depends on the order).
    const std::vector<double> kinds[] = {{0.0, -0.0, std::nan(""), 2.5, -1.5, 0.0, -0.0, 4.0},
                                         {0.0, -0.0, std::nan(""), -1.5, -3.0}};
    const std::string file = testing::MakeTempDir() + "/long.sdx";
    for (int column = 0; column < 240; ++column) {
        const std::vector<double>& values = kinds[column % 2];
        const int length = 1 + column / 4;
        auto rows = std::make_shared<Rows>();
        rows->values.push_back(column % 4 < 2 ? -1.5 : values[random() % values.size()]);
        for (int r = 1; r < length; ++r)
            rows->values.push_back(values[random() % values.size()]);
        float lowest = static_cast<float>(rows->values[0]), highest = lowest;
        for (double v : rows->values) {
            const float f = static_cast<float>(v);
            lowest = f < lowest ? f : lowest;
            highest = highest < f ? f : highest;
        }
        for (const bool blocks : {false, true}) {
            SCOPED_TRACE(::testing::Message() << length << (blocks ? " rows in blocks" : " rows"));
            ResultForm& form = forms(-1);
            form.Reset();
            form.SetShaftRowStorage({0, 4});
            form.Shaft_TitleList("Depth,Soil Denotation");
            form.Shaft_UnitList("m,--");
            if (blocks)
                form.ComputeShaftRowsWhenRead(rows);
            for (double v : rows->values)
                form.AddShaftValues(v, "Sand");
            // The depth column's highest as it is kept, sign and all.
            const float high = form.Maxd();
            EXPECT_TRUE(high == highest || (std::isnan(high) && std::isnan(highest))) << high;
            EXPECT_EQ(std::signbit(high), std::signbit(highest));
            // The lowest only as the project section writes it, a number.
            if (std::isnan(lowest))
                continue;
            form.Save_to(ini, file);
            ini.CloseIniFiles();
            float low = 99;
            ini.ReadIniValue("Profile/Campanella", "MinShaft1", low, file);
            ini.CloseIniFiles();
            EXPECT_EQ(low, lowest);
        }
    }
}

} // namespace
} // namespace sondrix

#include "core/core_state.h"
#include "results/results_state.h"
#include "core/project_file.h"
#include "core/project_sections.h"

namespace sondrix {
namespace {

TEST(ResultProjectSections, OpeningAProjectGivesTheWindowsTheirCodesAndRunsTheUsedPileMethods)
{
    testing::FakeUiServices ui;
    CoreState core(ui);
    ResultsState results(core);
    RegisterResultSections(core.Sections, results.Forms);
    RegisterResultSections(core.Sections, results.Forms); // twice does no harm
    ResultForms& forms = results.Forms;
    int lcpcRuns = 0;
    forms.RegisterRun(4, [&] {
        ++lcpcRuns;
        testing::FillSmallPileResult(forms(3));
    });

    // LCPC (summary entry 3) and the third profiling are used.
    core.CurrentSummary->SetUsed(3, true);
    core.CurrentSummary->SetProfileUsed(3, true);
    const std::string file = testing::MakeTempDir() + "/project.sdx";
    ASSERT_TRUE(SaveProject(file, core).saved);
    EXPECT_EQ(forms(3).ID, 4);
    EXPECT_EQ(forms(-2).ID, 10);
    EXPECT_EQ(lcpcRuns, 0);
    // Another version wrote the third profiling's section.
    std::string text = testing::ReadFileBytes(file);
    const std::string campanella = testing::ReadFileBytes(testing::FixturePath("results/campanella.sdx"));
    text += campanella.substr(campanella.find("[Profile/Campanella]"));
    testing::WriteFileBytes(file, text);

    forms(3).ID = 0;
    forms(-2).ID = 0;
    const ProjectOpenResult opened = OpenProject(file, core, [&] { forms.ProjectReset(); });
    ASSERT_TRUE(opened.loaded);
    EXPECT_TRUE(opened.failedSections.empty());
    EXPECT_EQ(forms(3).ID, 4);
    EXPECT_EQ(lcpcRuns, 1);
    EXPECT_EQ(forms(3).DataCount(), 3);
    EXPECT_EQ(forms(-2).ID, 10);
    EXPECT_FLOAT_EQ(forms(-2).Ru(), 123.5f);
    EXPECT_TRUE(forms(-2).Layout().IsProfile());
    EXPECT_TRUE(ui.messages.empty()) << ui.LastMessage();
}

} // namespace
} // namespace sondrix
