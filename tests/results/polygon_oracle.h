#pragma once
// A chart's RegionAt against the polygons themselves, region by region, at
// points where a lookup that skips them could go wrong: a lattice over the
// chart and beyond it, and along every edge, on it, a few units in the last
// place beside it and a little off it on both sides.

#include "results/classification_chart.h"
#include "results/region_grid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <utility>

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
    // In double: the span of a chart near the floats' limits is not a float.
    const double spanX = std::max(double{maxX} - minX, 1e-3), spanY = std::max(double{maxY} - minY, 1e-3);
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
        // What RegionAround knows holds for every point within the grid's
        // least margin: here for the point across the edge.
        for (double off : {1e-7, 1e-6, 1e-5, 4e-5, 0.49 * RegionGrid::kLeastMargin}) {
            const float ax = static_cast<float>(x + off * normalX), ay = static_cast<float>(y + off * normalY);
            const float bx = static_cast<float>(x - off * normalX), by = static_cast<float>(y - off * normalY);
            for (const auto& [p, q] : {std::pair{std::pair{ax, ay}, std::pair{bx, by}},
                                       std::pair{std::pair{bx, by}, std::pair{ax, ay}}}) {
                const int around = chart.RegionAround(p.first, p.second);
                if (around >= 0 && failures < 10 && around != RegionByThePolygons(chart, q.first, q.second)) {
                    ++failures;
                    ADD_FAILURE() << "RegionAround(" << p.first << ", " << p.second << ") is " << around
                                  << ", the polygons say " << RegionByThePolygons(chart, q.first, q.second)
                                  << " at (" << q.first << ", " << q.second << ")";
                }
            }
        }
    });
}

} // namespace sondrix::testing
