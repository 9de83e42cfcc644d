/*
 * Tests reading a Robertson soil-classification chart file and classifying points by it. ReadText
 * writes a chart text into a fresh temporary directory and reads it back. ClassOf turns a chart
 * point (Fr %, Qt) into the cone reading that RobertsonChartSoilType takes. The tests cover region
 * names, a point listed twice, clamping at the chart's frame, readings that give no point, and the
 * exact error text for each kind of malformed file.
 */
#include "results/robertson_chart.h"

#include "support/fixtures.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace sondrix {
namespace {

using testing::FixturePath;

// Reads the chart text through a real file, so the file reader itself is exercised; a read error
// is reported by the EXPECT.
ClassificationChart ReadText(const std::string& text)
{
    const std::string path = testing::MakeTempDir() + "/chart.dta";
    testing::WriteFileBytes(path, text);
    ChartReadResult read = ReadRobertsonChart(path);
    EXPECT_TRUE(read) << read.error;
    return *read.chart;
}

// The class of the point (Fr %, Qt) from a reading at sigmaV 0.5 MPa and
// u0 0.25 MPa.
int ClassOf(const ClassificationChart& chart, double fr, double qt)
{
    const double sigmaV = 0.5;
    const double u0 = 0.25;
    // The reading is built so that the chart sees the given point again: Fr 0.9, Qt 2 gives net 2
    // × 0.25 = 0.5, qt 1.0 and fs 0.9 × 0.5 / 100 = 0.0045.
    const double net = qt * (sigmaV - u0);
    // The arguments go in the order qt, fs, u0, sigmaV.
    return RobertsonChartSoilType(chart, sigmaV + net, fr * net / 100, u0, sigmaV);
}

TEST(RobertsonChart, SoilNamesByRegionNumber)
{
    const char* const names[] = {"Out of Range", "Sensitive Soil", "Organic Soil", "Clay", "Silty Clay",
                                 "Silty Sand", "Sand", "Gravel/Sand", "Clayey Sand", "Very Stiff Clay"};
    // The array is indexed by code, so codes 0..9 must match these ten names in order.
    for (int code = 0; code <= 9; ++code)
        EXPECT_EQ(RobertsonSoilName(code), names[code]);
    // Codes outside 0..9, above or below, give an empty name rather than an error.
    EXPECT_EQ(RobertsonSoilName(10), "");
    EXPECT_EQ(RobertsonSoilName(-1), "");
}

TEST(RobertsonChart, ALaterEntryOfAPointReplacesTheEarlierOne)
{
    // Point 2 comes twice, (0.5, 1) and then (1, 1); point 6 never comes and
    // no region uses it. Region 1 is the square Fr 0.1..1 by Qt 1..10,
    // region 2 the triangle (1, 1), (10, 1), (1, 10).
    ChartReadResult read = ReadRobertsonChart(FixturePath("charts/listed_twice.dta"));
    ASSERT_TRUE(read) << read.error;
    const ClassificationChart& chart = *read.chart;
    ASSERT_EQ(chart.RegionCount(), 2);
    EXPECT_EQ(chart.Region(1).Points, 4);
    EXPECT_EQ(chart.Region(2).FirstPoint, 4);
    EXPECT_EQ(chart.Vertices()[1].X, 0.0f); // point 2 at Fr 1: log 0
    // Bounds are kept in logarithms: MinX -1 is log Fr 0.1 and MaxY 1 is log Qt 10.
    EXPECT_EQ(chart.Region(1).MinX, -1.0f);
    EXPECT_EQ(chart.Region(1).MaxY, 1.0f);
    // With the first entry of point 2 this point would lie in region 2.
    EXPECT_EQ(ClassOf(chart, 0.9, 2), 1);
    EXPECT_EQ(ClassOf(chart, 3, 2), 2);
    // Qt 500 lies above both regions, so the class is 0.
    EXPECT_EQ(ClassOf(chart, 5, 500), 0);
}

TEST(RobertsonChart, ClampsBothAxesAtBothEnds)
{
    // Four thin strips just inside the frame, one beside each clamp limit.
    const ClassificationChart chart = ReadText(
        "16\n"
        "1,0.100005,5\n2,0.10002,5\n3,0.10002,20\n4,0.100005,20\n"     // left: Fr 0.10001 inside
        "5,9.9999,5\n6,10,5\n7,10,20\n8,9.9999,20\n"                    // right: Fr 10 on its right side
        "9,0.5,1.00005\n10,2,1.00005\n11,2,1.0002\n12,0.5,1.0002\n"     // bottom: Qt 1.0001 inside
        "13,0.5,999.99\n14,2,999.99\n15,2,999.9995\n16,0.5,999.9995\n"  // top: Qt 999.999 inside, 1000 not
        "4\n4 4 4 4\n1,2,3,4\n5,6,7,8\n9,10,11,12\n13,14,15,16\n");
    struct Case {
        double fr, qt;
        int region;
    };
    // Each row puts one point beyond a clamp limit, which lands in that limit's strip, one far
    // beyond it, and one just inside the limit but off the strip, which gives 0.
    const Case cases[] = {
        {0.05, 10, 1},  {-2, 10, 1},    {0.1001, 10, 0},  // Fr up to 0.1 is 0.10001
        {12, 10, 2},    {10.5, 10, 2},  {9.99, 10, 0},    // Fr from 10 on is 10
        {1, 0.5, 3},    {1, -3, 3},     {1, 1.001, 0},    // Qt up to 1 is 1.0001
        {1, 2000, 4},   {1, 1001, 4},   {1, 999.9, 0},    // Qt from 1000 on is 999.999
    };
    for (const Case& c : cases)
        EXPECT_EQ(ClassOf(chart, c.fr, c.qt), c.region) << c.fr << ", " << c.qt;
}

TEST(RobertsonChart, APointThatCannotBeFormedIsInNoRegion)
{
    // This chart covers the whole frame, so a 0 below can only come from a reading whose Fr or Qt
    // cannot be formed.
    const ClassificationChart whole = ReadText("4\n1,0.1,1\n2,10,1\n3,10,1000\n4,0.1,1000\n1\n4\n1,2,3,4\n");
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(RobertsonChartSoilType(whole, 2, 0.04, 0.05, 0.18), 1);
    EXPECT_EQ(RobertsonChartSoilType(whole, 2, 0.04, 0.3, 0.18), 1);   // u0 above sigmaV: Qt < 0, held to 1.0001
    // qt equal to sigmaV makes the net resistance 0, so Fr has nothing to divide by.
    EXPECT_EQ(RobertsonChartSoilType(whole, 0.18, 0.04, 0.05, 0.18), 0); // qt equal to sigmaV
    EXPECT_EQ(RobertsonChartSoilType(whole, 2, 0.04, 0.18, 0.18), 0);  // sigmaV equal to u0
    EXPECT_EQ(RobertsonChartSoilType(whole, 0, 0, 0, 0), 0);           // a slot at depth 0
    EXPECT_EQ(RobertsonChartSoilType(whole, nan, 0.04, 0.05, 0.18), 0);
    EXPECT_EQ(RobertsonChartSoilType(whole, 2, nan, 0.05, 0.18), 0);
    EXPECT_EQ(RobertsonChartSoilType(whole, 2, 0.04, 0.05, nan), 0);
}

// name labels the test instance, text is the whole file, and reason is the part of the error after
// "cannot be used: ".
struct BadChart {
    const char* name;
    const char* text;
    const char* reason;
};

class RobertsonChartRefusal : public ::testing::TestWithParam<BadChart> {};

TEST_P(RobertsonChartRefusal, NamesTheFileAndWhatIsWrong)
{
    const BadChart& bad = GetParam();
    const std::string path = testing::MakeTempDir() + "/bad.dta";
    testing::WriteFileBytes(path, bad.text);
    const ChartReadResult read = ReadRobertsonChart(path);
    EXPECT_FALSE(read.chart.has_value());
    // The message always names the full path, then the reason, then a closing period.
    EXPECT_EQ(read.error, "The soil description file \"" + path + "\" cannot be used: " + bad.reason + ".");
}

// The counts in the reasons count every number read: "3\n1,0.1,1\n2,1,1\n3,1" ends after 1 + 3 + 3
// + 2 = 9 numbers.
INSTANTIATE_TEST_SUITE_P(
    Cases, RobertsonChartRefusal,
    ::testing::Values(
        BadChart{"Empty", "", "the file ends after 0 numbers, before the number of points"},
        BadChart{"NoPoints", "0\n1\n3\n1,1,1\n", "the number of points is 0, outside 1..2147483647"},
        BadChart{"NotANumber", "3\n1,0.1,1\n2,abc,1\n",
                 "\"abc\" (the Fr of entry 2 of the points) is not a number"},
        BadChart{"PointNumberBeyondTheCount", "3\n1,0.1,1\n4,1,1\n3,1,10\n",
                 "the point number of entry 2 of the points is 4, outside 1..3"},
        BadChart{"CutShortInThePoints", "3\n1,0.1,1\n2,1,1\n3,1",
                 "the file ends after 9 numbers, before the Qt of entry 3 of the points"},
        BadChart{"NoRegions", "3\n1,0.1,1\n2,1,1\n3,1,10\n0\n", "the number of regions is 0, outside 1..32767"},
        BadChart{"RegionWithoutVertices", "3\n1,0.1,1\n2,1,1\n3,1,10\n2\n3,0\n1,2,3\n",
                 "the vertex count of region 2 is 0, outside 1..32767"},
        BadChart{"CutShortInTheVertices", "3\n1,0.1,1\n2,1,1\n3,1,10\n1\n3\n1,2\n",
                 "the file ends after 14 numbers, before the point number of vertex 3 of region 1"},
        BadChart{"VertexOfAPointNeverGiven", "3\n1,0.1,1\n2,1,1\n2,1,10\n1\n3\n1,2,3\n",
                 "vertex 3 of region 1 is point 3, which the file never gives"},
        BadChart{"VertexWithoutALogarithm", "3\n1,0.1,1\n2,0,1\n3,1,10\n1\n3\n1,2,3\n",
                 "vertex 2 of region 1 is point 2, whose Fr 0 or Qt 1 has no logarithm"}),
    [](const ::testing::TestParamInfo<BadChart>& info) { return std::string(info.param.name); });

TEST(RobertsonChart, AFileThatCannotBeReadIsRefused)
{
    // Nothing is written at this path, so the open itself fails.
    const std::string path = testing::MakeTempDir() + "/none.dta";
    EXPECT_EQ(ReadRobertsonChart(path).error,
              "The soil description file \"" + path + "\" cannot be used: it cannot be read.");
}

} // namespace
} // namespace sondrix
