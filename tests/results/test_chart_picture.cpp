/*
 * Checks the SVG pictures of the Eslami-Fellenius and Robertson charts drawn by ChartPictureSvg
 * from the chart files. Draw reads a chart file, builds its picture regions and renders them in
 * colour or black and white. FilledPolygons reads back the filled polygons and their fill colours.
 * The tests hold the drawn pictures to the shipped files, the region corners to where ClassChart
 * places the same values, the label points to RegionAt, and the legends and fill colours to the
 * charts.
 */
#include "results/chart_picture.h"

#include "results/class_chart.h"
#include "results/eslami_chart.h"
#include "results/robertson_chart.h"
#include "support/fixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace sondrix {
namespace {

// Reads a chart file from the test data with the given reader and throws its error text if reading
// fails.
ClassificationChart Shipped(const std::string& name, ChartReadResult (*read)(const std::string&))
{
    ChartReadResult result = read(testing::DataPath(name));
    if (!result)
        throw std::runtime_error(result.error);
    return *result.chart;
}

struct Picture {
    const char* file;
    bool robertson;
    bool colour;
};

// Eslami-Fellenius and Robertson, each in colour and in black and white; the colour
// Eslami-Fellenius picture comes first and is used as kPictures[0] below.
const std::vector<Picture> kPictures = {
    {"ef_c.svg", false, true},
    {"ef_b.svg", false, false},
    {"rob_c.svg", true, true},
    {"rob_b.svg", true, false},
};

std::string Draw(const Picture& p)
{
    if (p.robertson) {
        const ClassificationChart chart = Shipped("Robrtsn.dta", ReadRobertsonChart);
        return ChartPictureSvg(RobertsonPictureRegions(chart), RobertsonPictureSpec(), p.colour);
    }
    const ClassificationChart chart = Shipped("e-f.cla", ReadEslamiChart);
    return ChartPictureSvg(EslamiPictureRegions(chart), EslamiPictureSpec(), p.colour);
}

// The filled polygons of a picture (its regions, in order), in page units.
std::vector<std::vector<std::pair<double, double>>> FilledPolygons(const std::string& svg,
                                                                   std::vector<std::string>* fills = nullptr)
{
    std::vector<std::vector<std::pair<double, double>>> polygons;
    const std::string start = "<polygon points=\"";
    for (std::size_t at = svg.find(start); at != std::string::npos; at = svg.find(start, at + 1)) {
        const std::size_t end = svg.find('"', at + start.size());
        const std::size_t fillAt = svg.find("fill=\"", end);
        // Takes the seven characters after fill=", a "#rrggbb" colour; an unfilled outline reads
        // as `none" s` and is skipped.
        const std::string fill = svg.substr(fillAt + 6, 7);
        if (fill == "none\" s")
            continue;
        if (fills != nullptr)
            fills->push_back(fill);
        std::vector<std::pair<double, double>> ring;
        const std::string points = svg.substr(at + start.size(), end - at - start.size());
        const char* p = points.c_str();
        // Points are "x,y" pairs split by spaces: x is read, one separator skipped, y read, then a
        // space skipped, so "10,20 30,40" gives (10,20) and (30,40).
        while (*p != '\0') {
            char* next = nullptr;
            const double x = std::strtod(p, &next);
            const double y = std::strtod(next + 1, &next);
            ring.emplace_back(x, y);
            p = *next == ' ' ? next + 1 : next;
        }
        polygons.push_back(ring);
    }
    return polygons;
}

// The shipped pictures are what the generator draws from the shipped chart
// files; after a change of the charts: `make_chart_pictures data`.
TEST(ChartPicture, TheShippedPicturesAreDrawnFromTheShippedChartFiles)
{
    for (const Picture& p : kPictures) {
        SCOPED_TRACE(std::string(p.file) + " is not what tools/make_chart_pictures draws: regenerate it");
        testing::ExpectMatchesFile(Draw(p), testing::DataPath(p.file));
    }
}

// A region's corners on the picture are where the printout puts a point of
// the same values, so the dots land in the region the classifier chose.
TEST(ChartPicture, RegionCornersLieWherePrintedPointsOfTheSameValuesLie)
{
    const ClassificationChart chart = Shipped("e-f.cla", ReadEslamiChart);
    const auto polygons = FilledPolygons(Draw(kPictures[0]));
    ASSERT_EQ(polygons.size(), static_cast<std::size_t>(chart.RegionCount()));
    ClassChart plot;
    int checked = 0;
    for (int number = 1; number <= chart.RegionCount(); ++number) {
        const ChartRegion& r = chart.Region(number);
        for (int i = 0; i < r.Points; ++i) {
            const ChartVertex& v = chart.Vertices()[static_cast<std::size_t>(r.FirstPoint + i)];
            // The file's fs is in MPa, the chart's axis in KPa.
            double fx = 0;
            double fy = 0;
            // Vertex coordinates are logarithms: X = -2 is 0.01 MPa, passed as 10 KPa; Y is passed
            // as 10 to the power Y.
            ASSERT_TRUE(plot.PagePosition(static_cast<float>(std::pow(10.0, v.X) * 1000), static_cast<float>(std::pow(10.0, v.Y)), fx, fy));
            bool found = false;
            for (const auto& [x, y] : polygons[static_cast<std::size_t>(number - 1)])
                found = found || (std::abs(x - fx * 1000) < 0.02 && std::abs(y - fy * 1300) < 0.02);
            EXPECT_TRUE(found) << "region " << number << " vertex " << i + 1;
            ++checked;
        }
    }
    // At least 20 corners are checked, so an empty chart cannot pass.
    EXPECT_GE(checked, 20);
}

// Every region's number stands inside that region, as the classifier sees it.
TEST(ChartPicture, EachRegionNumberStandsInItsRegion)
{
    struct Case {
        ClassificationChart chart;
        ChartPictureSpec spec;
    };
    std::vector<Case> cases;
    cases.push_back({Shipped("e-f.cla", ReadEslamiChart), EslamiPictureSpec()});
    cases.push_back({Shipped("Robrtsn.dta", ReadRobertsonChart), RobertsonPictureSpec()});
    for (const Case& c : cases) {
        const std::vector<PictureRegion> regions =
            c.spec.layout == &kClassChartLayout ? EslamiPictureRegions(c.chart) : RobertsonPictureRegions(c.chart);
        for (std::size_t k = 0; k < regions.size(); ++k) {
            const auto [x, y] = RegionLabelPoint(regions[k], c.spec);
            // Regions are numbered from 1, so the label of region k + 1 must fall in that region
            // by RegionAt, and strictly inside the x axis's range.
            EXPECT_EQ(c.chart.RegionAt(static_cast<float>(x), static_cast<float>(y)), static_cast<int>(k + 1))
                << c.spec.title << " region " << k + 1;
            EXPECT_GT(x, c.spec.x.logMin);
            EXPECT_LT(x, c.spec.x.logMax);
        }
    }
}

TEST(ChartPicture, TheBlackAndWhitePicturesFillNoRegionInColour)
{
    for (const Picture& p : kPictures) {
        std::vector<std::string> fills;
        FilledPolygons(Draw(p), &fills);
        ASSERT_FALSE(fills.empty());
        // Counts white fills: a colour picture must have at least one that is not white, a black
        // and white one only white.
        int white = 0;
        for (const std::string& fill : fills)
            white += fill == "#ffffff";
        EXPECT_EQ(white == static_cast<int>(fills.size()), !p.colour) << p.file;
    }
}

TEST(ChartPicture, TheLegendsNameEveryRegionOfTheChartFile)
{
    const ClassificationChart eslami = Shipped("e-f.cla", ReadEslamiChart);
    const std::vector<std::string> names = EslamiLegend(eslami);
    // The shipped Eslami-Fellenius chart has five regions, named in the legend in region order.
    ASSERT_EQ(names.size(), 5u);
    for (int number = 1; number <= 5; ++number)
        EXPECT_EQ(names[static_cast<std::size_t>(number - 1)], eslami.RegionName(number));

    const std::vector<std::string> robertson = RobertsonLegend(Shipped("Robrtsn.dta", ReadRobertsonChart));
    ASSERT_EQ(robertson.size(), 9u);
    EXPECT_EQ(robertson.front(), "Sensitive");
    EXPECT_EQ(robertson.back(), "Very Stiff, Fine Grained");
}

TEST(ChartPicture, TheRegionsAreFilledInTheColoursTheProgramShowsTheirSoilsIn)
{
    const std::vector<PictureRegion> robertson = RobertsonPictureRegions(Shipped("Robrtsn.dta", ReadRobertsonChart));
    ASSERT_EQ(robertson.size(), 9u);
    EXPECT_EQ(robertson[0].Color, 0x0000FF);
    EXPECT_EQ(robertson[5].Color, 0x00FFFF);
    EXPECT_EQ(robertson[8].Color, 0xFF8080);
    // Soil numbers 0 and 10, outside the nine zones, are expected in white.
    EXPECT_EQ(RobertsonSoilColor(0), 0xFFFFFF);
    EXPECT_EQ(RobertsonSoilColor(10), 0xFFFFFF);
    const ClassificationChart eslami = Shipped("e-f.cla", ReadEslamiChart);
    const std::vector<PictureRegion> regions = EslamiPictureRegions(eslami);
    for (int number = 1; number <= eslami.RegionCount(); ++number)
        EXPECT_EQ(regions[static_cast<std::size_t>(number - 1)].Color, eslami.RegionColor(number));
}

TEST(ChartPicture, RegionsReachingBeyondTheFrameAreClippedToIt)
{
    PictureRegion wide;
    wide.Name = "Wide & <odd>";
    wide.Color = 0x0000FF;
    // A square from -5 to 5 in logarithms reaches past the frame on every side, and its name holds
    // characters that SVG must escape.
    wide.Vertices = {{-5, -1}, {5, -1}, {5, 5}, {-5, 5}};
    const ChartPictureSpec spec = EslamiPictureSpec();
    const std::string svg = ChartPictureSvg({wide}, spec, true);
    const auto polygons = FilledPolygons(svg);
    ASSERT_EQ(polygons.size(), 1u);
    for (const auto& [x, y] : polygons[0]) {
        // After clipping, every corner lies within the layout's x span and between yEnd and yStart
        // in page units, with 0.01 of slack.
        EXPECT_GE(x, spec.layout->xStart * 1000 - 0.01);
        EXPECT_LE(x, spec.layout->xEnd * 1000 + 0.01);
        EXPECT_GE(y, spec.layout->yEnd * 1300 - 0.01);
        EXPECT_LE(y, spec.layout->yStart * 1300 + 0.01);
    }
    EXPECT_NE(svg.find("Wide &amp; &lt;odd&gt;"), std::string::npos);
    // The colour 0x0000FF fills as "#ff8c8c", lightened.
    EXPECT_NE(svg.find("fill=\"#ff8c8c\""), std::string::npos); // red, lightened
}

} // namespace
} // namespace sondrix
