#include "results/summary_form.h"

#include "charting/recording_surface.h"
#include "core/info_form.h"
#include "core/summary_class.h"
#include "result_test_runs.h"
#include "results/result_forms.h"
#include "support/fake_ui_services.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace sondrix {
namespace {

// Summary index 2 (Dutch, window 2) and 5 (Schmertmann, window 4) have run.
class SummaryFormTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        summary.FillMethodTable();
        forms.SetUnitSystemSource([this] { return metric; });
    }

    // A pile result with the totals given, in the unit system of the moment.
    void Run(int summaryIndex, double rt, double rs, double ru)
    {
        ResultForm& form = forms(summary.MethodIndex(summaryIndex));
        testing::FillSmallPileResult(form);
        form.Rt(rt);
        form.Rs(rs);
        form.Ru(ru);
        summary.SetUsed(summaryIndex, true);
    }

    bool metric = true;
    SummaryClass summary;
    ResultForms forms;
    SummaryForm model{[this]() -> SummaryClass& { return summary; }, forms};
};

TEST_F(SummaryFormTest, TheClipboardTextOfTwoMethodsInMetricAndEnglishUnits)
{
    Run(2, 812.46, 1530.2, 2342.66);
    Run(5, 95.0, 4.44, 99.44);
    model.LoadStuff();
    EXPECT_EQ(model.CopyText(), "\t\t\t\tRt\tRs\tRu\r\n"
                                "Dutch\t\t\t\t812. KN\t1530.KN\t 2342.6KN\t\r\n"
                                "Schmertmann\t\t\t95. KN\t4.KN\t 99.4KN\t\r\n");

    metric = false;
    Run(2, 182.6, 344.0, 526.6);
    Run(5, 21.36, 1.0, 22.36);
    model.LoadStuff();
    testing::FakeUiServices ui;
    model.CopyStuff(ui);
    EXPECT_EQ(ui.clipboard, "\t\t\t\tRt\tRs\tRu\r\n"
                            "Dutch\t\t\t\t182.6kip\t344kip\t 526.6kip\t\r\n"
                            "Schmertmann\t\t\t21.3kip\t1kip\t 22.3kip\t\r\n");

    // A window shown in a decimal-comma locale copies what it shows.
    EXPECT_EQ(model.CopyText(','), "\t\t\t\tRt\tRs\tRu\r\n"
                                   "Dutch\t\t\t\t182,6kip\t344kip\t 526.6kip\t\r\n"
                                   "Schmertmann\t\t\t21,3kip\t1kip\t 22.3kip\t\r\n");
}

TEST_F(SummaryFormTest, EveryNameGetsTheTabsThatBringRtUnderItsHeading)
{
    const std::vector<std::pair<std::string, int>> cases = {
        {"Eslami-Fellenius", 2}, {"Dutch", 4}, {"LCPC", 4}, {"Meyerhof", 3}, {"Schmertmann", 3}, {"Tumay", 4},
        {"", 4},                 {"A name much longer than the rest", 1}};
    for (const auto& [name, tabs] : cases)
        EXPECT_EQ(SummaryNameTabs(name), tabs) << name;
}

TEST_F(SummaryFormTest, ADroppedMethodIsGreyedOutAndLeavesTheTextWhileItsResultsStay)
{
    Run(1, 500.0, 250.0, 750.0);
    Run(2, 812.46, 1530.2, 2342.66);
    model.LoadStuff();
    ASSERT_TRUE(model.RowAt(1).Enabled);

    model.ResetBtn(1);
    EXPECT_FALSE(summary.Used(1));
    const SummaryForm::Row& dropped = model.RowAt(1);
    EXPECT_FALSE(dropped.Enabled);
    EXPECT_EQ(dropped.MethodName, "Eslami-Fellenius");
    EXPECT_EQ(dropped.Rt + dropped.Rs + dropped.Ru, "");
    EXPECT_TRUE(model.RowAt(2).Enabled);
    EXPECT_EQ(model.RowAt(2).Rt, "812. KN");
    for (int i = 3; i <= 6; ++i)
        EXPECT_FALSE(model.RowAt(i).Enabled) << i;
    EXPECT_EQ(model.CopyText(), "\t\t\t\tRt\tRs\tRu\r\n"
                                "Dutch\t\t\t\t812. KN\t1530.KN\t 2342.6KN\t\r\n");
    // The method's own results are untouched.
    EXPECT_EQ(forms(1).Rt_val(), "500. KN");
    EXPECT_EQ(forms(1).DataCount(), 3);

    // With nothing used the text is the heading alone.
    model.ResetBtn(2);
    EXPECT_EQ(model.CopyText(), "\t\t\t\tRt\tRs\tRu\r\n");
    EXPECT_THROW(model.ResetBtn(7), std::out_of_range);
}

TEST_F(SummaryFormTest, TheCopyUsesTheRowsAsTheLastRefreshLeftThem)
{
    Run(3, 100.0, 50.0, 150.0);
    model.LoadStuff();
    Run(3, 200.0, 80.0, 280.0);
    EXPECT_NE(model.CopyText().find("100. KN"), std::string::npos);
    model.LoadStuff();
    EXPECT_NE(model.CopyText().find("200. KN"), std::string::npos);
}

TEST_F(SummaryFormTest, ARefreshRecomputesTheResultsOfAProjectJustOpened)
{
    // As after an open: the method is used, its window knows its code but
    // holds no rows until its run is repeated.
    summary.SetUsed(3, true);
    ResultForm& lcpc = forms(3);
    lcpc.ID = 4;
    int runs = 0;
    forms.RegisterRun(4, [&] {
        ++runs;
        Run(3, 420.0, 180.0, 600.0);
    });
    int refreshes = 0;
    model.SetChangeListener([&] { ++refreshes; });

    model.LoadStuff();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(refreshes, 1);
    EXPECT_EQ(model.RowAt(3).Rt, "420. KN");
    EXPECT_EQ(model.RowAt(3).Ru, " 600KN");
    model.LoadStuff();
    EXPECT_EQ(runs, 1);
}

// The printout: header, heading with the lowered t, s, u, then one line per
// used method in summary order.
TEST_F(SummaryFormTest, ThePrintoutRefreshesFirstAndPrintsTheUsedMethodsInZones)
{
    InfoForm info;
    info.SetInfoLine(0, "Quay wall, sounding 7");
    summary.SetUsed(4, true);
    forms(6).ID = 7;
    forms.RegisterRun(7, [&] { Run(4, 310.0, 95.5, 405.5); });
    Run(2, 812.46, 1530.2, 2342.66);

    RecordingSurface printer(RecordingSurfaceOptions{true});
    model.LPrint(printer, info, 1440);

    EXPECT_EQ(printer.DocumentsEnded(), 1);
    const std::vector<std::string> texts = printer.PrintedTexts();
    ASSERT_GE(texts.size(), 15u);
    const std::vector<std::string> table(texts.end() - 15, texts.end());
    EXPECT_EQ(table, (std::vector<std::string>{"Method", "R", "t", "R", "s", "R", "u", "Dutch            ",
                                               "812. KN", "1530.KN", " 2342.6KN", "Meyerhof         ", "310. KN",
                                               "96.KN", " 405.5KN"}));
    EXPECT_EQ(texts.front(), "Quay wall, sounding 7");

    // The subscripts are smaller than their R, the rows as small; each
    // heading stands over its column, whatever the sizes and the lengths
    // of the names.
    std::vector<SurfaceCall> prints = printer.CallsOf(SurfaceCall::Kind::Print);
    const std::vector<SurfaceCall> last(prints.end() - 15, prints.end());
    EXPECT_LT(last[2].fontHeight, last[1].fontHeight);
    EXPECT_DOUBLE_EQ(last[7].fontHeight, last[2].fontHeight);
    EXPECT_GT(last[0].x1, 0); // one empty zone in
    for (std::size_t row : {7u, 11u}) {
        SCOPED_TRACE(last[row].text);
        EXPECT_DOUBLE_EQ(last[row].x1, last[0].x1);         // Method
        EXPECT_DOUBLE_EQ(last[row + 1].x1, last[1].x1);     // Rt
        EXPECT_DOUBLE_EQ(last[row + 2].x1, last[3].x1);     // Rs
        EXPECT_DOUBLE_EQ(last[row + 3].x1, last[5].x1);     // Ru
        EXPECT_GT(last[row + 1].x1, last[row].x1 + printer.TextWidth(last[row].text));
    }
    EXPECT_DOUBLE_EQ(last[2].x1, last[1].x1 + last[1].fontHeight / 1.15 * 0.5); // t right after its R
}

TEST_F(SummaryFormTest, WithNothingUsedThePrintHasTheHeaderAndTheHeadingOnly)
{
    InfoForm info;
    RecordingSurface printer(RecordingSurfaceOptions{true});
    model.LPrint(printer, info, 1440);
    const std::vector<std::string> texts = printer.PrintedTexts();
    ASSERT_GE(texts.size(), 7u);
    EXPECT_EQ(texts.back(), "u");
    EXPECT_EQ(printer.DocumentsEnded(), 1);
}

} // namespace
} // namespace sondrix
