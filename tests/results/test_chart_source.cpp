/*
 * Tests how ChartSource finds, reads and keeps a soil chart file for a FakeChartFileHost. A file
 * already in the host's program folder is read without asking. A missing file is asked for through
 * the host's questions until one exists or no answer is given. A chart that was read is kept and
 * not read again, and a refused or cancelled file leaves nothing kept, so the next call tries
 * again. The fixture gives each test a fresh program folder and a second folder outside it.
 */
#include "results/chart_source.h"

#include "results/eslami_chart.h"
#include "support/fake_chart_file_host.h"
#include "support/fixtures.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>

namespace sondrix {
namespace {

namespace fs = std::filesystem;
using testing::FixturePath;

// host records each question it is asked in questions, and the tests queue its answers in choices;
// elsewhere is a folder the source never looks in by itself.
class ChartSourceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        host.programFolder = testing::MakeTempDir();
        elsewhere = testing::MakeTempDir();
    }
    // Joined with "/" so that the result compares equal to the path ChartPath reports for a file
    // found in the program folder.
    std::string InProgramFolder(const std::string& name) const { return host.programFolder + "/" + name; }
    void PutInProgramFolder(const std::string& fixture, const std::string& name)
    {
        // copy_file refuses to overwrite an existing file, so the tests remove a chart before
        // putting another under the same name.
        fs::copy_file(FixturePath("charts/" + fixture), InProgramFolder(name));
    }

    testing::FakeChartFileHost host;
    std::string elsewhere;
};

TEST_F(ChartSourceTest, TheFileBesideTheProgramIsReadWithoutAQuestion)
{
    PutInProgramFolder("overlap.cla", "e-f.cla");
    ChartSource source(kEslamiChartFile);
    EXPECT_FALSE(source.ChartLoaded());
    const ChartStep step = source.LoadChart(host);
    EXPECT_TRUE(step) << step.message;
    EXPECT_TRUE(host.questions.empty());
    EXPECT_TRUE(source.ChartLoaded());
    EXPECT_EQ(source.ChartPath(), InProgramFolder("e-f.cla"));
    EXPECT_EQ(source.RegionCount(), 3);
    EXPECT_EQ(source.RegionName(2), "Second");
    // The reading 50, 0.5 falls in region 2 of overlap.cla, the region named "Second" above.
    EXPECT_EQ(ChartSoilType(source.Chart(), 50, 0.5, 0), 2);
}

TEST_F(ChartSourceTest, AMissingFileIsAskedForUntilOneExistsOrTheUserCancels)
{
    const std::string chosen = elsewhere + "/mine.cla";
    fs::copy_file(FixturePath("charts/overlap.cla"), chosen);
    // The first answer names a file that does not exist, so the source asks a second time and
    // takes the second answer: two questions in all.
    host.choices = {elsewhere + "/no such file.cla", chosen};
    ChartSource source(kEslamiChartFile);
    ASSERT_TRUE(source.LoadChart(host));
    ASSERT_EQ(host.questions.size(), 2u);
    EXPECT_EQ(host.questions[0].filter, "*.cla | *.cla");
    EXPECT_EQ(host.questions[0].title, "Soil Description File");
    EXPECT_EQ(source.ChartPath(), chosen);
    EXPECT_EQ(source.RegionCount(), 3);

    ChartSource robertson(kRobertsonChartFile);
    host.questions.clear();
    const ChartStep cancelled = robertson.LoadChart(host); // no answer queued: Cancel
    EXPECT_FALSE(cancelled);
    ASSERT_EQ(host.questions.size(), 1u);
    EXPECT_EQ(host.questions[0].filter, "*.dta | *.dta");
    EXPECT_EQ(host.questions[0].title, "Soil Description File");
    // On cancel the message names only the bare file name, together with the program folder that
    // was searched.
    EXPECT_EQ(cancelled.message, "The soil description file \"Robrtsn.dta\" is not in the program folder (" +
                                     host.programFolder +
                                     ") and no other file was chosen, so the soil cannot be classified.");
    EXPECT_FALSE(robertson.ChartLoaded());
    EXPECT_EQ(robertson.ChartPath(), "");
    // The next command asks again.
    EXPECT_FALSE(robertson.LoadChart(host));
    EXPECT_EQ(host.questions.size(), 2u);
}

TEST_F(ChartSourceTest, AChartIsReadOnceAndKept)
{
    PutInProgramFolder("overlap.cla", "e-f.cla");
    ChartSource source(kEslamiChartFile);
    ASSERT_TRUE(source.LoadChart(host));
    // The file on disk is replaced after the first read; the following LoadChart and Load calls
    // return true without reading it again.
    fs::remove(InProgramFolder("e-f.cla"));
    PutInProgramFolder("clamp_strips.cla", "e-f.cla");
    EXPECT_TRUE(source.LoadChart(host));
    EXPECT_TRUE(source.Load());
    EXPECT_EQ(source.RegionName(1), "First"); // the changed file takes effect at the next start
    EXPECT_TRUE(host.questions.empty());
}

TEST_F(ChartSourceTest, LocatingAgainAsksForAFileRemovedSinceTheChartWasRead)
{
    PutInProgramFolder("listed_twice.dta", "Robrtsn.dta");
    ChartSource source(kRobertsonChartFile);
    // Locate only finds the file and asks when it is missing; Load then reads the file that Locate
    // found.
    ASSERT_TRUE(source.Locate(host));
    ASSERT_TRUE(source.Load());
    EXPECT_EQ(source.RegionCount(), 2);
    fs::remove(InProgramFolder("Robrtsn.dta"));
    EXPECT_FALSE(source.Locate(host));
    EXPECT_EQ(host.questions.size(), 1u);
    EXPECT_TRUE(source.ChartLoaded()); // what was read stays
    EXPECT_EQ(source.ChartPath(), InProgramFolder("Robrtsn.dta"));
}

TEST_F(ChartSourceTest, ABadFileLeavesNoChartAndIsReadAgainNextTime)
{
    // A Regions count of 0 is refused, and this message names the full path of the file, unlike
    // the message for a missing file.
    testing::WriteFileBytes(InProgramFolder("e-f.cla"), "[Settings]\nRegions=0\n");
    ChartSource source(kEslamiChartFile);
    const ChartStep step = source.LoadChart(host);
    EXPECT_FALSE(step);
    EXPECT_EQ(step.message, "The soil description file \"" + InProgramFolder("e-f.cla") +
                                "\" cannot be used: it has no regions (the key Regions of [Settings] is missing "
                                "or below 1).");
    EXPECT_FALSE(source.ChartLoaded());
    EXPECT_THROW(source.Chart(), std::logic_error);
    EXPECT_EQ(source.LoadedChart(), nullptr);

    fs::remove(InProgramFolder("e-f.cla"));
    PutInProgramFolder("overlap.cla", "e-f.cla");
    // The refused read kept neither a chart nor a path, so this call finds the replaced file in
    // the program folder and reads it without asking.
    EXPECT_TRUE(source.LoadChart(host));
    EXPECT_EQ(source.RegionCount(), 3);
    EXPECT_TRUE(host.questions.empty());
}

TEST_F(ChartSourceTest, RegionEntriesWithoutAndWithAChart)
{
    ChartSource source(kEslamiChartFile);
    // With no chart, the count is 0, any name is kUnrecognizedSoil, and a colour request throws.
    EXPECT_EQ(source.RegionCount(), 0);
    EXPECT_EQ(source.RegionName(1), kUnrecognizedSoil);
    EXPECT_THROW(source.RegionColor(1), std::out_of_range);
    EXPECT_FALSE(source.Load()); // nothing located yet

    std::string why;
    // GetRegionCount loads through the host first; when loading fails it returns 0 and writes the
    // reason into why.
    EXPECT_EQ(source.GetRegionCount(host, &why), 0); // asks, and is cancelled
    EXPECT_NE(why.find("\"e-f.cla\" is not in the program folder"), std::string::npos);

    PutInProgramFolder("overlap.cla", "e-f.cla");
    EXPECT_EQ(source.GetRegionCount(host), 3);
    // After loading, a number past the last region gives kUnrecognizedSoil, while a colour request
    // for region 0 throws out_of_range.
    EXPECT_EQ(source.GetRegionName(3), "Third");
    EXPECT_EQ(source.GetRegionName(4), kUnrecognizedSoil);
    EXPECT_EQ(source.GetRegionColor(2), 0xFF00);
    EXPECT_THROW(source.GetRegionColor(0), std::out_of_range);
}

} // namespace
} // namespace sondrix
