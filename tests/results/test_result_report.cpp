#include "results/result_report.h"

#include "core/info_form.h"
#include "results/result_form.h"
#include "result_test_runs.h"
#include "support/fixtures.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <unistd.h>

namespace sondrix {
namespace {

using testing::ReadFileBytes;

InfoForm HeaderInfo()
{
    InfoForm info;
    info.SetInfoLine(0, "Site A: Harbour quay");
    info.SetInfoLine(1, "CPT 1, pre-drilled 0.5 m");
    info.SetInfoLine(2, "15 December 2026");
    info.SetInfoLine(3, "Operator: J. Smith");
    info.SetInfoLine(4, "a note that reports never print");
    return info;
}

TEST(ResultReport, PileReportIsByteExact)
{
    ResultForm form;
    testing::FillSmallPileResult(form);
    const std::string file = testing::MakeTempDir() + "/pile.txt";
    Print2File(form, HeaderInfo(), file);
    testing::ExpectMatchesFixture(ReadFileBytes(file), "results/pile_report.txt");
}

TEST(ResultReport, ProfilingReportIsByteExact)
{
    ResultForm form;
    testing::FillSmallProfileResult(form);
    const std::string file = testing::MakeTempDir() + "/profile.txt";
    Print2File(form, HeaderInfo(), file);
    testing::ExpectMatchesFixture(ReadFileBytes(file), "results/profile_report.txt");
}

TEST(ResultReport, ATumayWindowPrintsItsToeSectionAsResetLeftIt)
{
    ResultForm form;
    form.Reset();
    form.Method = "Tumay";
    form.Shaft_TitleList("Depth,fs");
    form.Shaft_UnitList("m,KPa");
    form.Add_ShaftLine({1.0, 20.0});
    form.Rt(0);
    form.Rs(12.0);
    form.Ru(12.0);
    const std::vector<ZonedLine> lines = ResultReportLines(form);
    ASSERT_GE(lines.size(), 6u);
    const std::string toeRow0 = ZonedLineText(lines[2]);
    EXPECT_EQ(toeRow0, std::string(14, ' ') + "#" + std::string(13, ' ') + std::string(14, ' '));
    EXPECT_EQ(ZonedLineText(lines[5]), "");
    EXPECT_EQ(ZonedLineText(lines[6]), "Unit Toe Resistance: ");
    EXPECT_EQ(ZonedLineText(lines.back()), "Total Pile Resistance: . KN + 12.KN =  12KN");
}

TEST(ResultReport, AReportThatCannotBeWrittenThrowsAndKeepsTheOldFile)
{
    ResultForm form;
    testing::FillSmallPileResult(form);
    const std::string dir = testing::MakeTempDir();
    EXPECT_THROW(Print2File(form, HeaderInfo(), dir + "/no/such/folder/r.txt"), std::runtime_error);
    EXPECT_THROW(Print2File(form, HeaderInfo(), dir), std::runtime_error); // a folder

    const std::string file = dir + "/kept.txt";
    testing::WriteFileBytes(file, "old report");
    std::filesystem::permissions(dir, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    bool threw = false;
    try {
        Print2File(form, HeaderInfo(), file);
    } catch (const std::runtime_error& e) {
        threw = true;
        EXPECT_NE(std::string(e.what()).find("kept.txt"), std::string::npos);
    }
    std::filesystem::permissions(dir, std::filesystem::perms::owner_all);
    if (::geteuid() != 0) { // root writes anywhere
        EXPECT_TRUE(threw);
    }
    if (threw) {
        EXPECT_EQ(ReadFileBytes(file), "old report");
    }
    // No temporary file is left beside the target.
    int entries = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir))
        ++entries;
    EXPECT_EQ(entries, 1);
}

} // namespace
} // namespace sondrix
