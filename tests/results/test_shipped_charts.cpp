// The chart files that lie beside the program, against the published charts
// they were built from.

#include "results/eslami_chart.h"
#include "results/robertson_chart.h"

#include "polygon_oracle.h"
#include "support/fixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace sondrix {
namespace {

ClassificationChart Shipped(const std::string& name, ChartReadResult (*read)(const std::string&))
{
    ChartReadResult result = read(testing::DataPath(name));
    if (!result)
        throw std::runtime_error(result.error);
    return *result.chart;
}

// The region of the values' exact logarithms, as the chart defines it.
int ExactRegion(const ClassificationChart& chart, double x, double y)
{
    return chart.RegionAt(static_cast<float>(ChartLog10(x)), static_cast<float>(ChartLog10(y)));
}

double DistanceToSegment(double px, double py, const ChartVertex& a, const ChartVertex& b)
{
    const double dx = b.X - a.X, dy = b.Y - a.Y;
    const double length2 = dx * dx + dy * dy;
    double t = length2 > 0 ? ((px - a.X) * dx + (py - a.Y) * dy) / length2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(px - (a.X + t * dx), py - (a.Y + t * dy));
}

double DistanceToBoundary(const ClassificationChart& chart, int number, double x, double y)
{
    const ChartRegion& r = chart.Region(number);
    double best = INFINITY;
    for (int i = 0; i < r.Points; ++i) {
        const ChartVertex& a = chart.Vertices()[r.FirstPoint + i];
        const ChartVertex& b = chart.Vertices()[r.FirstPoint + (i + 1) % r.Points];
        best = std::min(best, DistanceToSegment(x, y, a, b));
    }
    return best;
}

// Every point of a grid over the frame (the classifiers' clamp limits) lies
// in exactly one region, or on an edge shared by the regions holding it;
// the chart classifies it in the first.
void ExpectTheRegionsTileTheFrame(const ClassificationChart& chart, double x0, double x1, double y0, double y1)
{
    const int columns = 301, rows = 451;
    int failures = 0;
    for (int i = 0; i < columns && failures < 10; ++i) {
        for (int j = 0; j < rows && failures < 10; ++j) {
            const float x = static_cast<float>(x0 + (x1 - x0) * i / (columns - 1));
            const float y = static_cast<float>(y0 + (y1 - y0) * j / (rows - 1));
            std::vector<int> holders;
            for (int r = 1; r <= chart.RegionCount(); ++r) {
                const ChartRegion& region = chart.Region(r);
                if (InsidePolygon(x, y, region, chart.Vertices(), region.FirstPoint,
                                  region.FirstPoint + region.Points - 1))
                    holders.push_back(r);
            }
            // The chart's own lookup names the first of them.
            EXPECT_EQ(chart.RegionAt(x, y), holders.empty() ? 0 : holders.front()) << x << ", " << y;
            bool ok = holders.size() == 1;
            if (holders.size() > 1) {
                ok = true;
                for (int r : holders)
                    ok = ok && DistanceToBoundary(chart, r, x, y) < 1e-5;
            }
            if (!ok) {
                ++failures;
                ADD_FAILURE() << "(" << x << ", " << y << ") lies in " << holders.size() << " regions";
            }
        }
    }
}

// ---- Eslami-Fellenius ------------------------------------------------------

TEST(ShippedEslamiChart, FiveRegionsInThePileMethodsOrder)
{
    const ClassificationChart chart = Shipped("e-f.cla", ReadEslamiChart);
    ASSERT_EQ(chart.RegionCount(), 5);
    const char* const names[] = {"Soft-Sensitive", "Clay", "Silty Clay-Stiff Clay", "Silty Sand-Sandy Silt", "Sand"};
    const float cs[] = {0.08f, 0.05f, 0.025f, 0.01f, 0.004f};
    for (int i = 1; i <= 5; ++i) {
        EXPECT_EQ(chart.RegionName(i), names[i - 1]);
        EXPECT_FLOAT_EQ(chart.Region(i).C, cs[i - 1]);
        for (int j = 1; j < i; ++j)
            EXPECT_NE(chart.RegionColor(i), chart.RegionColor(j)) << "regions " << j << " and " << i;
    }
}

TEST(ShippedEslamiChart, TheRegionsTileTheFrame)
{
    const ClassificationChart chart = Shipped("e-f.cla", ReadEslamiChart);
    ExpectTheRegionsTileTheFrame(chart, ChartLog10(0.0010001), 0, ChartLog10(0.10001), ChartLog10(99.999));
}

TEST(ShippedCharts, EveryPointIsClassifiedAsThePolygonsHoldIt)
{
    testing::ExpectRegionAtAsThePolygons(Shipped("e-f.cla", ReadEslamiChart));
    testing::ExpectRegionAtAsThePolygons(Shipped("Robrtsn.dta", ReadRobertsonChart));
}

// The classifiers take the logarithms of their values roughly first: the
// region must be the one of the exact logarithms, also for values whose
// logarithms lie on an edge or within a hair of one.
TEST(ShippedCharts, ValuesAreClassifiedAsTheirExactLogarithmsAre)
{
    for (const ClassificationChart& chart :
         {Shipped("e-f.cla", ReadEslamiChart), Shipped("Robrtsn.dta", ReadRobertsonChart)}) {
        int failures = 0;
        auto check = [&](double logX, double logY) {
            const double x = std::pow(10.0, logX), y = std::pow(10.0, logY);
            const int exact = ExactRegion(chart, x, y);
            if (failures < 10 && ChartRegionOfLogs(chart, x, y) != exact) {
                ++failures;
                ADD_FAILURE() << "values " << x << ", " << y << ": " << ChartRegionOfLogs(chart, x, y)
                              << " against " << exact;
            }
        };
        for (int i = 0; i <= 400; ++i)
            for (int j = 0; j <= 400; ++j)
                check(-4 + 7.0 * i / 400, -2 + 6.0 * j / 400);
        testing::ForPointsAlongEdges(chart, 16, [&](double x, double y, double normalX, double normalY) {
            check(x, y);
            for (double off : {1e-7, 1e-6, 1e-5, 3e-5, 1e-4, 3e-4, 1e-3})
                for (double side : {1.0, -1.0})
                    check(x + side * off * normalX, y + side * off * normalY);
        });
    }
}

TEST(ShippedEslamiChart, ReadingsWellInsideEachZone)
{
    const ClassificationChart chart = Shipped("e-f.cla", ReadEslamiChart);
    struct Case {
        double fsKPa, qE;
        const char* soil;
    };
    const Case cases[] = {
        {5, 20, "Sand"},
        {1.5, 1.2, "Sand"},
        {3, 0.3, "Soft-Sensitive"},
        {50, 0.5, "Clay"},
        {500, 2, "Clay"},
        {100, 2.5, "Silty Clay-Stiff Clay"},
        {100, 4, "Silty Sand-Sandy Silt"},    // zone 4a
        {100, 6.5, "Silty Sand-Sandy Silt"},  // zone 4b
        {20, 2, "Silty Sand-Sandy Silt"},
        {0.1, 50, "Sand"},                    // fs below the frame
        {2000, 0.05, "Clay"},                 // beyond the frame on both axes
    };
    for (const Case& c : cases) {
        // qt - u2 = qE with a pore pressure of 0.1 MPa.
        const int code = ChartSoilType(chart, c.qE + 0.1, c.fsKPa / 1000, 0.1);
        EXPECT_EQ(chart.RegionName(code), c.soil) << c.fsKPa << " kPa, " << c.qE << " MPa";
    }
}

// ---- Robertson -------------------------------------------------------------

double Zone1CurveV(double u) { return std::log10(12 * std::exp(-1.4 * std::pow(10.0, u))); }

double Zone89Denominator(double fr) { return 0.005 * (fr - 1) - 0.0003 * (fr - 1) * (fr - 1) - 0.002; }

double Ic(double u, double v) { return std::hypot(3.47 - v, u + 1.22); }

TEST(ShippedRobertsonChart, TheRegionsTileTheFrame)
{
    const ClassificationChart chart = Shipped("Robrtsn.dta", ReadRobertsonChart);
    ASSERT_EQ(chart.RegionCount(), 9);
    ExpectTheRegionsTileTheFrame(chart, ChartLog10(0.10001), 1, ChartLog10(1.0001), ChartLog10(999.999));
}

// A reading held to a limit of an axis takes the limit's logarithm as a
// constant: it must be the logarithm the chart would take, and a held
// reading must land where the held values' exact logarithms do (the limits
// lie a hair inside the charts' frames, where the grid cannot answer).
TEST(ShippedCharts, ReadingsHeldToTheLimitsAreClassifiedAsTheLimitsAre)
{
    for (const LogAxisValue& limit : {kRobertsonLeastFr, kRobertsonMostFr, kRobertsonLeastQt, kRobertsonMostQt,
                                      kEslamiLeastFs, kEslamiMostFs, kEslamiLeastQE, kEslamiMostQE})
        EXPECT_EQ(limit.log, static_cast<float>(ChartLog10(limit.value))) << limit.value;

    const ClassificationChart robertson = Shipped("Robrtsn.dta", ReadRobertsonChart);
    const ClassificationChart eslami = Shipped("e-f.cla", ReadEslamiChart);
    struct Held {
        double qt, fs, u0, sigmaV; // the reading
        double fr, q;              // the values it is held to
    };
    const Held held[] = {
        // sigmaV 0.2 MPa, u0 0.1 MPa: Qt is 10 × the net resistance qt - 0.2.
        {0.1, 0.01, 0.1, 0.2, 0.10001, 1.0001},    // qt below sigmaV: both at their least
        {0.21, 0.01, 0.1, 0.2, 10, 1.0001},        // Fr 100 %, Qt 0.1
        {0.5, 0.00002, 0.1, 0.2, 0.10001, 3},      // Fr below its least, Qt free
        {0.5, 0.06, 0.1, 0.2, 10, 3},              // Fr 20 %, Qt free
        {0.5, 0.006, 0.1, 0.2, 2, 3},              // neither held
        {150, 0.1, 0.1, 0.2, 0.10001, 999.999},    // Qt above its most, Fr below its least
        {150, 30, 0.1, 0.2, 10, 999.999},          // both at their most
        // Each limit met exactly (every value here is a sum or quotient of
        // binary fractions): sigmaV 0.25 MPa, u0 0.125 MPa.
        {0.375, 0.00001, 0.125, 0.25, 0.10001, 1.0001}, // Qt 1, Fr 0.008 %
        {125.25, 0.5, 0.125, 0.25, 0.4, 999.999},       // Qt 1000
        {0.40625, 0.015625, 0.125, 0.25, 10, 1.25},     // Fr 10 %
        {1.2265625, 0.0009765625, 0.125, 0.25, 0.10001, 7.8125}, // Fr 0.1 %
    };
    for (const Held& h : held)
        EXPECT_EQ(RobertsonChartSoilType(robertson, h.qt, h.fs, h.u0, h.sigmaV), ExactRegion(robertson, h.fr, h.q))
            << h.qt << ", " << h.fs;

    // Eslami-Fellenius: fs against qt - u2, here with u2 0.
    for (double fs : {1e-5, 0.0010001, 0.02, 1.0, 3.0})
        for (double e : {0.01, 0.10001, 5.0, 99.999, 500.0})
            EXPECT_EQ(ChartSoilType(eslami, e, fs, 0),
                      ExactRegion(eslami, std::clamp(fs, 0.0010001, 1.0), std::clamp(e, 0.10001, 99.999)))
                << fs << ", " << e;
}

TEST(ShippedRobertsonChart, ReadingsWellInsideEachZone)
{
    const ClassificationChart chart = Shipped("Robrtsn.dta", ReadRobertsonChart);
    struct Case {
        double fr, qt;
        int zone;
    };
    const Case cases[] = {
        {0.3, 2, 1}, {5, 1.5, 2}, {3, 5, 3}, {2.198, 14, 4}, {1, 30, 5},
        {0.5, 200, 6}, {0.2, 700, 7}, {3, 500, 8}, {7, 300, 9},
    };
    for (const Case& c : cases) {
        // A reading at sigmaV 0.2 MPa and u0 0.1 MPa.
        const double net = c.qt * 0.1;
        EXPECT_EQ(RobertsonChartSoilType(chart, 0.2 + net, c.fr * net / 100, 0.1, 0.2), c.zone)
            << c.fr << " %, " << c.qt;
    }
    // qt 2 MPa, fs 0.04 MPa, u0 0.05 MPa at 10 m in a soil of 0.018 MN/m³:
    // Fr 2.198 %, Qt 14.0, Ic 2.80.
    EXPECT_EQ(RobertsonSoilName(RobertsonChartSoilType(chart, 2, 0.04, 0.05, 0.018 * 10)), "Silty Clay");
}

TEST(ShippedRobertsonChart, AgreesWithThePublishedBoundaries)
{
    const ClassificationChart chart = Shipped("Robrtsn.dta", ReadRobertsonChart);
    const double margin = 0.002; // log cycles, and units of Ic
    const double icBoundaries[] = {1.31, 2.05, 2.60, 2.95, 3.60};
    const int columns = 201, rows = 301;
    int checked = 0, failures = 0;
    for (int i = 0; i < columns; ++i) {
        for (int j = 0; j < rows; ++j) {
            const double u = -1 + 2.0 * (i + 0.5) / columns;
            const double v = 3.0 * (j + 0.5) / rows;
            int expected = 0;
            const double zone1 = Zone1CurveV(u);
            const double g = Zone89Denominator(std::pow(10.0, u));
            const double zone89 = g > 0 ? -std::log10(g) : INFINITY;
            if (std::fabs(v - zone1) < margin || std::fabs(v - zone89) < margin)
                continue;
            if (v < zone1) {
                expected = 1;
            } else if (v > zone89) {
                if (std::fabs(u - std::log10(4.5)) < margin)
                    continue;
                expected = u < std::log10(4.5) ? 8 : 9;
            } else {
                const double ic = Ic(u, v);
                if (std::any_of(std::begin(icBoundaries), std::end(icBoundaries),
                                [&](double b) { return std::fabs(ic - b) < margin; }))
                    continue;
                expected = ic < 1.31 ? 7 : ic < 2.05 ? 6 : ic < 2.60 ? 5 : ic < 2.95 ? 4 : ic < 3.60 ? 3 : 2;
            }
            ++checked;
            const int got = chart.RegionAt(static_cast<float>(u), static_cast<float>(v));
            if (got != expected && ++failures <= 10)
                ADD_FAILURE() << "Fr " << std::pow(10.0, u) << " %, Qt " << std::pow(10.0, v) << ": zone " << got
                              << ", published " << expected;
        }
    }
    EXPECT_GT(checked, columns * rows * 9 / 10);
}

} // namespace
} // namespace sondrix
