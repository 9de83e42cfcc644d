#include "results/classification_chart.h"

#include "polygon_oracle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <vector>

namespace sondrix {
namespace {

// Regions from plain vertex lists, in chart coordinates.
ClassificationChart MakeChart(const std::vector<std::vector<ChartVertex>>& polygons)
{
    std::vector<ChartRegion> regions;
    std::vector<ChartVertex> vertices;
    for (std::size_t i = 0; i < polygons.size(); ++i) {
        ChartRegion r;
        r.SoilType = "Region " + std::to_string(i + 1);
        r.Color = static_cast<int32_t>(i + 1) * 0x10;
        r.Points = static_cast<int32_t>(polygons[i].size());
        r.FirstPoint = static_cast<int32_t>(vertices.size());
        regions.push_back(r);
        vertices.insert(vertices.end(), polygons[i].begin(), polygons[i].end());
    }
    return ClassificationChart(regions, vertices);
}

const std::vector<ChartVertex> kUnitSquare = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};

TEST(InsidePolygon, UnitSquareEdgesCornersAndSides)
{
    const ClassificationChart chart = MakeChart({kUnitSquare});
    const ChartRegion& square = chart.Region(1);
    struct Case {
        float x, y;
        bool inside;
    };
    const Case cases[] = {
        {0.5f, 0.5f, true},                                               // centre
        {0.5f, 0.0f, true},  {0.5f, 1.0f, true},                          // bottom and top edges
        {0.0f, 0.0f, true},  {1.0f, 0.0f, true}, {1.0f, 1.0f, true}, {0.0f, 1.0f, true}, // corners
        {0.0f, 0.5f, false},                                              // left side: two crossings
        {1.0f, 0.5f, true},                                               // right side: one crossing
        {2.0f, 0.5f, false}, {0.5f, -0.1f, false}, {0.5f, 1.1f, false},   // outside the bounding box
    };
    for (const Case& c : cases)
        EXPECT_EQ(InsidePolygon(c.x, c.y, square, chart.Vertices(), 0, 3), c.inside) << c.x << ", " << c.y;
}

TEST(InsidePolygon, SlopedEdgesAndAConcavePolygon)
{
    // An arrow head pointing up: a notch at the bottom between x 1 and 3.
    const ClassificationChart chart = MakeChart({{{0, 0}, {2, 1}, {4, 0}, {2, 4}}});
    const ChartRegion& arrow = chart.Region(1);
    const std::vector<ChartVertex>& v = chart.Vertices();
    EXPECT_TRUE(InsidePolygon(2, 2, arrow, v, 0, 3));
    EXPECT_FALSE(InsidePolygon(2, 0.5f, arrow, v, 0, 3)); // in the notch
    EXPECT_TRUE(InsidePolygon(1, 0.5f, arrow, v, 0, 3));  // on the notch's left edge
    EXPECT_TRUE(InsidePolygon(2, 1, arrow, v, 0, 3));     // the notch's vertex
    EXPECT_FALSE(InsidePolygon(0.5f, 2, arrow, v, 0, 3)); // left of the left edge, inside the box
    EXPECT_TRUE(InsidePolygon(3, 2, arrow, v, 0, 3));     // on the right edge
}

TEST(ClassificationChart, BoundsAreFilledFromTheVertices)
{
    const ClassificationChart chart = MakeChart({{{3, -1}, {-2, 5}, {7, 2}, {0, -4}}, kUnitSquare});
    const ChartRegion& r = chart.Region(1);
    EXPECT_EQ(r.MinX, -2);
    EXPECT_EQ(r.MaxX, 7);
    EXPECT_EQ(r.MinY, -4);
    EXPECT_EQ(r.MaxY, 5);
    EXPECT_EQ(chart.Region(2).FirstPoint, 4);
    EXPECT_EQ(chart.Region(2).MaxX, 1);
}

TEST(ClassificationChart, TheFirstRegionHoldingAPointWins)
{
    const ClassificationChart chart =
        MakeChart({kUnitSquare, {{0.5f, 0.5f}, {2, 0.5f}, {2, 2}, {0.5f, 2}}, {{5, 5}, {6, 5}, {6, 6}}});
    EXPECT_EQ(chart.RegionAt(0.75f, 0.75f), 1); // in both squares
    EXPECT_EQ(chart.RegionAt(1.5f, 1.5f), 2);
    EXPECT_EQ(chart.RegionAt(5.9f, 5.1f), 3);
    EXPECT_EQ(chart.RegionAt(3, 3), 0);
    EXPECT_EQ(chart.RegionAt(std::numeric_limits<float>::quiet_NaN(), 0.5f), 0);
    EXPECT_EQ(chart.RegionAt(0.5f, std::numeric_limits<float>::infinity()), 0);
}

TEST(ClassificationChart, EveryPointIsClassifiedAsThePolygonsHoldIt)
{
    // Overlapping and nested regions, a concave one, edges nearly upright
    // and nearly flat, a sliver, regions of one and two vertices, a region
    // that crosses itself, and coordinates far from 0.
    const std::vector<std::vector<std::vector<ChartVertex>>> charts = {
        {kUnitSquare, {{0.5f, 0.5f}, {2, 0.5f}, {2, 2}, {0.5f, 2}}, {{0.2f, 0.2f}, {0.4f, 0.2f}, {0.3f, 0.4f}}},
        {{{0, 0}, {3, 0}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}}},
        {{{0, 0}, {1e-7f, 2}, {1, 2}, {1, 1e-6f}}, {{1, 0}, {2, 0.0001f}, {2, 0.0002f}}, {{0.5f, 0.5f}}},
        {{{0, 0}, {2, 2}, {2, 0}, {0, 2}}, {{1, 1}, {1.5f, 1}}, kUnitSquare},
        {{{1000, 1000}, {1003, 1000}, {1003, 1002}}, {{1000, 1000}, {1003, 1002}, {1000, 1002}}},
        // Near the floats' limits, where the rule's differences overflow.
        {{{-3e38f, -3e38f}, {3e38f, -3e38f}, {3e38f, 2e38f}, {-3e38f, -1e38f}}},
        // An edge so steep that its slope is not a float.
        {{{-1, 0}, {1, 0}, {1, 3}, {std::numeric_limits<float>::denorm_min(), 3}, {0, 2}, {-1, 2}}},
        // A vertex that is not a number, and a chart of one point alone.
        {kUnitSquare, {{2, 2}, {3, std::numeric_limits<float>::quiet_NaN()}, {3, 3}}},
        {{{0.5f, 0.5f}}},
    };
    for (std::size_t i = 0; i < charts.size(); ++i) {
        SCOPED_TRACE("chart " + std::to_string(i));
        testing::ExpectRegionAtAsThePolygons(MakeChart(charts[i]));
    }
}

// The rough logarithm keeps within 1e-5 of the exact one over the finite
// normal floats: every 997th of them, and the powers of two with their
// neighbours.
TEST(ClassificationChart, RoughLogarithmsLieWithinAHundredThousandthOfTheExactOnes)
{
    const uint32_t least = 0x00800000u, most = 0x7f7fffffu;
    std::vector<float> values;
    for (uint32_t bits = least; bits <= most && bits >= least; bits += 997) {
        float v = 0;
        std::memcpy(&v, &bits, sizeof v);
        values.push_back(v);
    }
    for (int e = -126; e <= 127; ++e) {
        const float v = std::ldexp(1.0f, e);
        for (float w : {std::nextafter(v, 0.0f), v, std::nextafter(v, std::numeric_limits<float>::infinity())})
            if (std::isfinite(w) && w >= std::numeric_limits<float>::min())
                values.push_back(w);
    }
    values.push_back(std::numeric_limits<float>::max());
    double worst = 0;
    for (float v : values)
        worst = std::max(worst, std::fabs(double{RoughChartLog10(v)} - ChartLog10(v)));
    EXPECT_LT(worst, 1e-5);
    EXPECT_GT(values.size(), 2000000u);
}

// Values below the normal floats keep too few digits as floats for a rough
// logarithm: they are classified by their exact ones.
TEST(ClassificationChart, ValuesBelowTheNormalFloatsTakeTheirExactLogarithms)
{
    const ClassificationChart chart = MakeChart({{{-44.9f, 0}, {-44.0f, 0}, {-44.0f, 1}, {-44.9f, 1}}});
    for (double x : {1e-45, 1e-44, 5e-40, 1.2e-38}) {
        const int exact = chart.RegionAt(static_cast<float>(ChartLog10(x)), 0.5f);
        EXPECT_EQ(ChartRegionOfLogs(chart, x, std::sqrt(10.0)), exact) << x;
    }
}

TEST(ClassificationChart, NamesAndColoursByRegionNumber)
{
    const ClassificationChart chart = MakeChart({kUnitSquare, kUnitSquare});
    EXPECT_EQ(chart.RegionCount(), 2);
    EXPECT_EQ(chart.RegionName(1), "Region 1");
    EXPECT_EQ(chart.RegionName(2), "Region 2");
    for (int outside : {0, 3, -1})
        EXPECT_EQ(chart.RegionName(outside), kUnrecognizedSoil);
    EXPECT_EQ(chart.RegionColor(2), 0x20);
    EXPECT_THROW(chart.RegionColor(0), std::out_of_range);
    EXPECT_THROW(chart.RegionColor(3), std::out_of_range);
}

TEST(ClassificationChart, RefusesRegionsThatDoNotFitTheVertices)
{
    ChartRegion r;
    r.Points = 4;
    EXPECT_THROW(ClassificationChart({}, {}), std::invalid_argument);
    EXPECT_THROW(ClassificationChart({r}, {{0, 0}, {1, 0}, {1, 1}}), std::invalid_argument);
    r.Points = 0;
    EXPECT_THROW(ClassificationChart({r}, {}), std::invalid_argument);
    r.Points = 2;
    r.FirstPoint = 1;
    EXPECT_THROW(ClassificationChart({r}, {{0, 0}, {1, 0}, {1, 1}}), std::invalid_argument);
}

TEST(ChartLog10, IsTheDoubleQuotientOfNaturalLogarithms)
{
    EXPECT_EQ(static_cast<float>(ChartLog10(0.01)), -2.0f);
    EXPECT_EQ(ChartLog10(2.5), std::log(2.5) / std::log(10.0));
}

} // namespace
} // namespace sondrix
