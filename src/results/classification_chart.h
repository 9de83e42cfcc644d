#pragma once
// A soil classification chart: soil classes as closed polygons in a plane
// whose axes are two measured quantities. A point belongs to the first
// region, in file order, whose polygon holds it; 0 means no region.
//
// Coordinates are chart coordinates: the base-10 logarithm of a value on a
// logarithmic axis, the value itself on a linear one. All geometry is single
// precision, as the chart files and the classification rule have it.
//
// A ClassificationChart is a plain value, complete and consistent once made:
// the readers of the chart files (eslami_chart.h, robertson_chart.h) either
// give a whole chart or an error, never part of one. Who keeps a chart for
// how long is the caller's business (ChartSource in chart_source.h keeps one
// for the life of the program run).

#include "results/region_grid.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace sondrix {

// The soil name of a number that names no region.
inline constexpr const char* kUnrecognizedSoil = "*** Unrecognized ***";

// One region of a chart.
struct ChartRegion {
    std::string SoilType; // the soil name shown in the results and the legend
    int32_t Color = 0;    // &HBBGGRR: red in the low byte, then green, then blue
    float C = 0;          // shaft correlation coefficient CS (Eslami-Fellenius pile method)
    int32_t Points = 0;   // number of vertices of the polygon
    float MinX = 0;       // bounding box, chart coordinates
    float MaxX = 0;
    float MaxY = 0;
    float MinY = 0;
    int32_t FirstPoint = 0; // index of the first vertex in the chart's vertex list (0-based)
};

// One polygon vertex in chart coordinates.
struct ChartVertex {
    float X = 0;
    float Y = 0;
};

// Base-10 logarithm in double precision, as log(x) / log(10). NaN for x < 0,
// -inf for 0; the callers keep their values above 0.
double ChartLog10(double x);
// The same within 1e-5, of a finite normal float above 0 (anything else
// gives a number of no meaning): for finding the cell of a chart's grid,
// whose margin is 1e-4, at every reading.
float RoughChartLog10(float x);

// Fills the region's bounding box from vertices[first..last] (0-based,
// inclusive; first <= last < vertices.size()).
void RegionBounds(ChartRegion& region, const std::vector<ChartVertex>& vertices, int first, int last);

// Whether the point lies in the closed polygon vertices[first..last] (the
// last vertex joins the first), whose bounding box the region holds.
//
// The rule counts crossings of the upward vertical through the point, in
// single precision: a point on an edge or a vertex is inside; a non-vertical
// edge counts when x1 <= px < x2 (so a vertex shared by two edges counts
// once); a vertical edge at px counts once when py lies in its half-open y
// range, so a point on the left side of a square is outside (its top is a
// second crossing) and one on the right side inside.
bool InsidePolygon(float px, float py, const ChartRegion& region, const std::vector<ChartVertex>& vertices,
                   int first, int last);

// A polygon edge as InsidePolygon takes it: left end first, with its slope
// (single precision; 0 for an upright edge).
struct ChartEdge {
    float x1, y1, x2, y2;
    float slope;
    static ChartEdge Between(const ChartVertex& a, const ChartVertex& b);
};

class ClassificationChart {
public:
    // Regions in file order, each with Points >= 1 and FirstPoint following
    // the region before (0 for the first); the vertices of all regions one
    // after the other. The bounding boxes are filled here (RegionBounds).
    // Throws std::invalid_argument when the lists do not fit together that way.
    ClassificationChart(std::vector<ChartRegion> regions, std::vector<ChartVertex> vertices);

    // Number of regions (at least 1).
    int RegionCount() const { return static_cast<int>(regions_.size()); }
    // Region 1..RegionCount(); throws std::out_of_range for any other number.
    // Inline: the Eslami-Fellenius law takes its region's CS at every reading.
    const ChartRegion& Region(int number) const
    {
        if (number < 1 || number > RegionCount())
            ThrowNoRegion(number);
        return regions_[static_cast<std::size_t>(number - 1)];
    }
    // The region's soil name; kUnrecognizedSoil for a number outside
    // 1..RegionCount() (0 included). Never throws. Inline, a reference:
    // every row of a long table names its region.
    const std::string& RegionName(int number) const
    {
        if (number < 1 || number > RegionCount())
            return unrecognized_;
        return regions_[static_cast<std::size_t>(number - 1)].SoilType;
    }
    // The region's colour; throws std::out_of_range for a number outside
    // 1..RegionCount().
    int32_t RegionColor(int number) const { return Region(number).Color; }

    const std::vector<ChartRegion>& Regions() const { return regions_; }
    const std::vector<ChartVertex>& Vertices() const { return vertices_; }

    // The number of the first region whose polygon holds the point (chart
    // coordinates), 0 when none does or a coordinate is not finite.
    int RegionAt(float x, float y) const;
    // What RegionAt gives for every point within RegionGrid::kLeastMargin
    // of (x, y), where the chart knows it without the polygons; -1 where it
    // does not. A caller that has the point only roughly (a rough
    // logarithm) asks this first, and RegionAt of the exact point only on
    // -1.
    int RegionAround(float x, float y) const { return grid_.At(x, y); }

private:
    [[noreturn]] static void ThrowNoRegion(int number);
    // InsidePolygon on the edges taken once, of region regions_[index]:
    // classifying a long sounding asks the same edges again for every
    // reading near an edge.
    bool InsideRegion(float px, float py, std::size_t index) const;
    // RegionAt by the polygons alone.
    int RegionByPolygons(float x, float y) const;

    std::vector<ChartRegion> regions_;
    std::vector<ChartVertex> vertices_;
    std::string unrecognized_ = kUnrecognizedSoil;
    std::vector<ChartEdge> edges_; // edge k from vertex k to the next of its region
    // Each region's edges by vertical band of its box: the crossing rule
    // counts, at x, only the edges whose x-range holds x, so a point is
    // tested against the edges that meet its band alone (in region order).
    struct EdgeBands {
        // Of a region, whose edges are edges[FirstPoint ..].
        static EdgeBands Of(const ChartRegion& region, const std::vector<ChartEdge>& edges);
        double minX = 0;
        double perUnit = 0; // bands per chart unit
        int count = 1;
        std::vector<uint32_t> starts; // count + 1 offsets into `edges`
        std::vector<uint32_t> edges;  // indexes into edges_
        int BandOf(double x) const
        {
            const double b = std::floor((x - minX) * perUnit);
            if (!(b > 0)) // a point left of the box, or no number
                return 0;
            return b >= count - 1 ? count - 1 : static_cast<int>(b);
        }
    };
    std::vector<EdgeBands> bands_;
    // Most points are answered here, without the polygons.
    RegionGrid grid_;
};

// A coordinate of a point on a chart of logarithmic axes, above 0, with its
// logarithm as the chart takes it (static_cast<float>(ChartLog10(value)))
// where the caller knows it already: a value held to a limit of its axis,
// whose logarithm is a constant. NaN where it is not known.
struct LogAxisValue {
    double value = 0;
    float log = std::numeric_limits<float>::quiet_NaN();
};

// RegionAt(ChartLog10(x), ChartLog10(y)) of a chart of two logarithmic
// axes, for x and y above 0; the logarithms are taken in double precision
// only where the chart does not know the region around their single
// precision estimate, and only where the caller does not give them.
int ChartRegionOfLogs(const ClassificationChart& chart, LogAxisValue x, LogAxisValue y);
inline int ChartRegionOfLogs(const ClassificationChart& chart, double x, double y)
{
    return ChartRegionOfLogs(chart, LogAxisValue{x}, LogAxisValue{y});
}

// What a chart reader gives: the whole chart, or the reason there is none
// (a text that names the file and what is wrong with it).
struct ChartReadResult {
    std::optional<ClassificationChart> chart;
    std::string error;

    explicit operator bool() const { return chart.has_value(); }
};

} // namespace sondrix
