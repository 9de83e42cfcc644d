#include "results/eslami_chart.h"

#include "support/fixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace sondrix {
namespace {

using testing::FixturePath;

ClassificationChart Read(const std::string& fixture)
{
    ChartReadResult read = ReadEslamiChart(FixturePath("charts/" + fixture));
    EXPECT_TRUE(read) << read.error;
    return *read.chart;
}

TEST(EslamiChart, ReadsRegionsWithKeysInAnyCaseAndOrder)
{
    const ClassificationChart chart = Read("overlap.cla");
    ASSERT_EQ(chart.RegionCount(), 3);
    EXPECT_EQ(chart.RegionName(1), "First");
    EXPECT_EQ(chart.RegionName(2), "Second");
    EXPECT_EQ(chart.RegionName(3), "Third");
    EXPECT_EQ(chart.Region(3).Points, 3);
    EXPECT_EQ(chart.Region(3).FirstPoint, 8);
    EXPECT_FLOAT_EQ(chart.Region(1).C, 0.05f);
    EXPECT_EQ(chart.Region(2).C, 0); // no "c" key
    EXPECT_FLOAT_EQ(chart.Region(3).C, 0.01f);
    // X-Log set: a vertex x of 0.01 is stored as -2; the bounds follow.
    EXPECT_EQ(chart.Vertices()[4].X, -2.0f);
    const ChartRegion& first = chart.Region(1);
    EXPECT_EQ(first.MinX, -3.0f);
    EXPECT_EQ(first.MaxX, -1.0f);
    EXPECT_EQ(first.MinY, -1.0f);
    EXPECT_EQ(first.MaxY, 1.0f);
    // The triangle's keys came in reverse order; its vertices stay in point order.
    EXPECT_EQ(chart.Vertices()[8].X, -1.0f);
    EXPECT_EQ(chart.Vertices()[10].Y, 0.0f);
}

TEST(EslamiChart, ARegionWithoutAColourTakesTheOneBeforeIt)
{
    const ClassificationChart chart = Read("overlap.cla");
    EXPECT_EQ(chart.RegionColor(1), 0);      // the first region: black
    EXPECT_EQ(chart.RegionColor(2), 0xFF00); // green, &HBBGGRR
    EXPECT_EQ(chart.RegionColor(3), 0xFF00); // taken over from region 2
    EXPECT_EQ(Read("clamp_strips.cla").RegionColor(1), 0xFF); // "0000FF" is red
}

TEST(EslamiChart, ClassifiesByTheFirstRegionHoldingTheReading)
{
    const ClassificationChart chart = Read("overlap.cla");
    // qt, fs, u2 in MPa; the point is (log fs, log (qt - u2)).
    EXPECT_EQ(ChartSoilType(chart, 3.2, 0.03, 0.2), 1);  // in both squares
    EXPECT_EQ(ChartSoilType(chart, 50, 0.5, 0), 2);      // only in the second
    EXPECT_EQ(ChartSoilType(chart, 0.2, 0.8, 0), 3);     // the triangle
    EXPECT_EQ(ChartSoilType(chart, 50, 0.002, 0), 0);    // in no region
    EXPECT_EQ(ChartSoilType(chart, 10, 0.1, 0), 1);      // a corner of region 1, inside region 2
    EXPECT_EQ(ChartSoilType(chart, 10, 0.05, 0), 1);     // on the top edge of region 1
    EXPECT_EQ(ChartSoilType(chart, 5, 0.01, 0), 1);      // on the left edge of region 2, inside 1
    EXPECT_EQ(ChartSoilType(chart, 50, 0.01, 0), 0);     // on the left edge of region 2 only: outside
}

TEST(EslamiChart, ClampsBothAxesAtBothEnds)
{
    const ClassificationChart chart = Read("clamp_strips.cla");
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        double qt, fs, u2;
        int region;
    };
    const Case cases[] = {
        // fs up to 0.0010001 MPa is taken as 0.0010001, just right of the frame's 1 kPa
        {1, 0, 0, 1}, {1, -0.5, 0, 1}, {1, 0.0010001, 0, 1}, {1, 0.0010002, 0, 0},
        // fs from 1 MPa on is 1 MPa, on the frame's right edge
        {1, 5, 0, 2}, {1, 1, 0, 2}, {1, 0.999, 0, 0},
        // qt - u2 up to 0.10001 MPa is 0.10001, also when u2 exceeds qt
        {0.05, 0.03, 0, 3}, {1, 0.03, 4, 3}, {0.10001, 0.03, 0, 3}, {0.1002, 0.03, 0, 0},
        // qt - u2 from 99.999 MPa on is 99.999, just under the frame's 100 MPa
        {150, 0.03, 0, 4}, {99.999, 0.03, 0, 4}, {100.5, 0.03, 0.5, 4}, {99.99, 0.03, 0, 0},
        // values that are not finite classify nowhere
        {nan, 0.03, 0, 0}, {1, nan, 0, 0}, {1, 0.03, inf, 0}, {inf, 0.03, 0, 0}, {1, inf, 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChartSoilType(chart, c.qt, c.fs, c.u2), c.region) << c.qt << ", " << c.fs << ", " << c.u2;
}

struct BadChart {
    const char* name;
    const char* text;
    const char* reason;
};

class EslamiChartRefusal : public ::testing::TestWithParam<BadChart> {};

TEST_P(EslamiChartRefusal, NamesTheFileAndWhatIsWrong)
{
    const BadChart& bad = GetParam();
    const std::string path = testing::MakeTempDir() + "/bad.cla";
    testing::WriteFileBytes(path, bad.text);
    const ChartReadResult read = ReadEslamiChart(path);
    EXPECT_FALSE(read.chart.has_value());
    EXPECT_EQ(read.error, "The soil description file \"" + path + "\" cannot be used: " + bad.reason + ".");
}

const char* const kSquare = "points=4\npt1.x=0\npt1.y=-1\npt2.x=2\npt2.y=-1\npt3.x=2\npt3.y=0\npt4.x=0\npt4.y=0\n";

INSTANTIATE_TEST_SUITE_P(
    Cases, EslamiChartRefusal,
    ::testing::Values(
        BadChart{"NoRegionsKey", "[Settings]\nX-Log=True\n[Region1]\nSoilType=A\n",
                 "it has no regions (the key Regions of [Settings] is missing or below 1)"},
        BadChart{"ZeroRegions", "[Settings]\nRegions=0\n",
                 "it has no regions (the key Regions of [Settings] is missing or below 1)"},
        BadChart{"EmptyFile", "", "it has no regions (the key Regions of [Settings] is missing or below 1)"},
        BadChart{"RegionWithoutVertices", "[Settings]\nRegions=2\n[Region1]\npoints=1\npt1.x=1\npt1.y=1\n"
                                          "[Region2]\nSoilType=B\n",
                 "[Region2] has no vertices (its key points is missing or below 1)"},
        BadChart{"FewerVerticesThanCounted", "[Settings]\nRegions=1\n[Region1]\npoints=5\npt1.x=1\npt1.y=1\n"
                                             "pt2.x=2\npt2.y=1\npt3.x=2\npt3.y=2\npt4.x=1\npt4.y=2\n",
                 "[Region1] lacks the key pt5.x"},
        BadChart{"MoreVerticesThanCounted", "[Settings]\nRegions=1\n[Region1]\npoints=3\npt1.x=1\npt1.y=1\n"
                                            "pt2.x=2\npt2.y=1\npt3.x=2\npt3.y=2\npt4.x=1\npt4.y=2\n",
                 "[Region1] holds pt4 although its key points says 3"},
        BadChart{"MoreRegionsThanCounted", "[Settings]\nRegions=1\n[Region1]\npoints=1\npt1.x=1\npt1.y=1\n"
                                           "[Region2]\npoints=1\npt1.x=1\npt1.y=1\n",
                 "it holds [Region2] although its key Regions says 1"},
        BadChart{"CutShort", "[Settings]\nRegions=1\n[Region1]\npoints=3\npt1.x=1\npt1.y=1\npt2.x=2\npt2.y=1\npt3.x=2",
                 "[Region1] lacks the key pt3.y"},
        BadChart{"ZeroOnALogAxis", "[Settings]\nRegions=1\nX-Log=True\n[Region1]\npoints=2\npt1.x=1\npt1.y=1\n"
                                   "pt2.x=0\npt2.y=1\n",
                 "pt2.x of [Region1] is 0, which has no logarithm (X-Log is set)"},
        BadChart{"ColourBeyond32Bits", "[Settings]\nRegions=2\n[Region1]\ncolor=FF\npoints=1\npt1.x=1\npt1.y=1\n"
                                       "[Region2]\ncolor=A04672406\npoints=1\npt1.x=1\npt1.y=1\n",
                 "color of [Region2] is A04672406, which is no colour of 32 bits"},
        BadChart{"NegativeOnALogAxis", "[Settings]\nRegions=1\nY-Log=-1\n[Region1]\npoints=1\npt1.x=0\n"
                                       "pt1.y=-.5\n",
                 "pt1.y of [Region1] is -.5, which has no logarithm (Y-Log is set)"}),
    [](const ::testing::TestParamInfo<BadChart>& info) { return std::string(info.param.name); });

TEST(EslamiChart, AFileThatCannotBeReadIsRefused)
{
    const std::string path = testing::MakeTempDir() + "/none.cla";
    EXPECT_EQ(ReadEslamiChart(path).error,
              "The soil description file \"" + path + "\" cannot be used: it cannot be read.");
    // A linear axis takes zero and negative values.
    const std::string linear = testing::MakeTempDir() + "/linear.cla";
    testing::WriteFileBytes(linear, std::string("[Settings]\nRegions=1\n[Region1]\n") + kSquare);
    EXPECT_TRUE(ReadEslamiChart(linear));
}

} // namespace
} // namespace sondrix
