#pragma once
// A chart's RegionAt against the polygons themselves, region by region, at
// points where a lookup that skips them could go wrong: a lattice over the
// chart and beyond it, and along every edge, on it, a few units in the last
// place beside it and a little off it on both sides.

#include "results/classification_chart.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace sondrix::testing {

inline int RegionByThePolygons(const ClassificationChart& chart, float x, float y)
{
    for (int r = 1; r <= chart.RegionCount(); ++r) {
        const ChartRegion& region = chart.Region(r);
        if (InsidePolygon(x, y, region, chart.Vertices(), region.FirstPoint, region.FirstPoint + region.Points - 1))
            return r;
    }
    return 0;
}

// visit(x, y, normalX, normalY) at steps + 1 points along every edge of
// every region, its ends included, with the edge's unit normal (0, 0 for
// an edge of no length).
template <class Visit>
void ForPointsAlongEdges(const ClassificationChart& chart, int steps, Visit visit)
{
    for (const ChartRegion& region : chart.Regions()) {
        for (int k = 0; k < region.Points; ++k) {
            const ChartVertex& a = chart.Vertices()[static_cast<std::size_t>(region.FirstPoint + k)];
            const ChartVertex& b =
                chart.Vertices()[static_cast<std::size_t>(region.FirstPoint + (k + 1) % region.Points)];
            const double dx = double{b.X} - a.X, dy = double{b.Y} - a.Y;
            const double length = std::hypot(dx, dy);
            const double normalX = length > 0 ? -dy / length : 0, normalY = length > 0 ? dx / length : 0;
            for (int t = 0; t <= steps; ++t)
                visit(a.X + dx * t / steps, a.Y + dy * t / steps, normalX, normalY);
        }
    }
}

inline void ExpectRegionAtAsThePolygons(const ClassificationChart& chart)
{
    float minX = std::numeric_limits<float>::infinity(), minY = minX, maxX = -minX, maxY = -minX;
    for (const ChartVertex& v : chart.Vertices()) {
        minX = std::min(minX, v.X);
        minY = std::min(minY, v.Y);
        maxX = std::max(maxX, v.X);
        maxY = std::max(maxY, v.Y);
    }
    int failures = 0;
    auto check = [&](float x, float y) {
        if (failures >= 10)
            return;
        const int expected = RegionByThePolygons(chart, x, y);
        if (chart.RegionAt(x, y) != expected) {
            ++failures;
            ADD_FAILURE() << "RegionAt(" << x << ", " << y << ") is " << chart.RegionAt(x, y) << ", the polygons say "
                          << expected;
        }
    };
    const double spanX = std::max(maxX - minX, 1e-3f), spanY = std::max(maxY - minY, 1e-3f);
    const int steps = 700;
    for (int i = 0; i <= steps; ++i)
        for (int j = 0; j <= steps; ++j)
            check(static_cast<float>(minX - 0.1 * spanX + 1.2 * spanX * i / steps),
                  static_cast<float>(minY - 0.1 * spanY + 1.2 * spanY * j / steps));
    const float inf = std::numeric_limits<float>::infinity();
    ForPointsAlongEdges(chart, 32, [&](double x, double y, double normalX, double normalY) {
        for (float px = static_cast<float>(x), n = 0; n < 3; ++n, px = std::nextafter(px, inf))
            for (float py = static_cast<float>(y), m = 0; m < 3; ++m, py = std::nextafter(py, inf)) {
                check(px, py);
                check(std::nextafter(px, -inf), std::nextafter(py, -inf));
            }
        for (double off : {1e-6, 1e-5, 1e-4, 3e-4, 1e-3, 3e-3})
            for (double side : {1.0, -1.0})
                check(static_cast<float>(x + side * off * normalX), static_cast<float>(y + side * off * normalY));
    });
}

} // namespace sondrix::testing
