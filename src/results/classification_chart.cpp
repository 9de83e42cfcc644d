#include "results/classification_chart.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <utility>

namespace sondrix {

double ChartLog10(double x) { return std::log(x) / std::log(10.0); }

namespace {

// log2 of the mantissas 1 + i / 128, i = 0..128: between two of them
// log2 lies within 1.2e-5 of its chord.
constexpr int kMantissaSteps = 128;
using Log2Table = std::array<float, kMantissaSteps + 1>;

Log2Table MakeLog2Table()
{
    Log2Table t{};
    for (int i = 0; i <= kMantissaSteps; ++i)
        t[static_cast<std::size_t>(i)] = static_cast<float>(std::log2(1.0 + static_cast<double>(i) / kMantissaSteps));
    return t;
}

} // namespace

float RoughChartLog10(float x)
{
    // x = 2^e × (1 + (i + f) / 128): log2 x = e + the chord of the table
    // at f. With the rounding of the floats it keeps within 8.1e-6 of the
    // exact log10 (the worst over the normal floats).
    uint32_t bits = 0;
    std::memcpy(&bits, &x, sizeof bits);
    const int exponent = static_cast<int>(bits >> 23) - 127;
    const std::size_t i = (bits >> 16) & (kMantissaSteps - 1);
    const float f = static_cast<float>(bits & 0xffffu) * (1.0f / 65536.0f);
    // Made at the first call, whatever else starts up before it.
    static const Log2Table log2OfMantissa = MakeLog2Table();
    const float low = log2OfMantissa[i], high = log2OfMantissa[i + 1];
    return (static_cast<float>(exponent) + (low + (high - low) * f)) * 0.30102999566398120f;
}

void RegionBounds(ChartRegion& region, const std::vector<ChartVertex>& vertices, int first, int last)
{
    region.MinX = region.MaxX = vertices[first].X;
    region.MinY = region.MaxY = vertices[first].Y;
    for (int i = first + 1; i <= last; ++i) {
        const ChartVertex& v = vertices[i];
        if (v.X < region.MinX)
            region.MinX = v.X;
        if (v.Y < region.MinY)
            region.MinY = v.Y;
        if (v.X > region.MaxX)
            region.MaxX = v.X;
        if (v.Y > region.MaxY)
            region.MaxY = v.Y;
    }
}

ChartEdge ChartEdge::Between(const ChartVertex& a, const ChartVertex& b)
{
    ChartEdge e{a.X, a.Y, b.X, b.Y, 0};
    if (e.x2 < e.x1) {
        std::swap(e.x1, e.x2);
        std::swap(e.y1, e.y2);
    }
    // Kept in single precision step by step, so that a shared edge gives
    // the same answer to both regions it bounds.
    if (e.x1 != e.x2)
        e.slope = (e.y2 - e.y1) / (e.x2 - e.x1);
    return e;
}

namespace {

bool InsideBox(float px, float py, const ChartRegion& region)
{
    return px >= region.MinX && px <= region.MaxX && py >= region.MinY && py <= region.MaxY;
}

// The crossing rule of InsidePolygon over `count` edges, edgeOf(k) the k-th,
// for a point within the region's box.
template <class EdgeOf>
bool InsideEdges(float px, float py, int count, EdgeOf edgeOf)
{
    int crossings = 0;
    for (int k = 0; k < count; ++k) {
        const ChartEdge& e = edgeOf(k);
        if (e.x1 == e.x2) {
            if (px != e.x1)
                continue;
            if (py == e.y1 || py == e.y2)
                return true;
            if ((py <= e.y1) != (py <= e.y2))
                ++crossings;
        } else if (e.x1 <= px && px < e.x2) {
            const float y = e.slope * (px - e.x1) + e.y1;
            if (y == py)
                return true;
            if (y > py)
                ++crossings;
        }
    }
    return crossings % 2 == 1;
}

} // namespace

bool InsidePolygon(float px, float py, const ChartRegion& region, const std::vector<ChartVertex>& vertices,
                   int first, int last)
{
    if (!InsideBox(px, py, region))
        return false;
    return InsideEdges(px, py, last - first + 1, [&](int k) {
        const int i = first + k;
        return ChartEdge::Between(vertices[i], vertices[i == last ? first : i + 1]);
    });
}

ClassificationChart::ClassificationChart(std::vector<ChartRegion> regions, std::vector<ChartVertex> vertices)
    : regions_(std::move(regions)), vertices_(std::move(vertices))
{
    if (regions_.empty())
        throw std::invalid_argument("a chart needs at least one region");
    std::size_t next = 0;
    for (const ChartRegion& r : regions_) {
        if (r.Points < 1 || r.FirstPoint < 0 || static_cast<std::size_t>(r.FirstPoint) != next)
            throw std::invalid_argument("chart regions and vertices do not fit together");
        next += static_cast<std::size_t>(r.Points);
    }
    if (next != vertices_.size())
        throw std::invalid_argument("chart regions and vertices do not fit together");
    for (ChartRegion& r : regions_)
        RegionBounds(r, vertices_, r.FirstPoint, r.FirstPoint + r.Points - 1);
    edges_.reserve(vertices_.size());
    for (const ChartRegion& r : regions_) {
        const int last = r.FirstPoint + r.Points - 1;
        for (int i = r.FirstPoint; i <= last; ++i)
            edges_.push_back(ChartEdge::Between(vertices_[static_cast<std::size_t>(i)],
                                                vertices_[static_cast<std::size_t>(i == last ? r.FirstPoint : i + 1)]));
    }
    bands_.reserve(regions_.size());
    for (const ChartRegion& r : regions_)
        bands_.push_back(EdgeBands::Of(r, edges_));
    grid_ = RegionGrid(regions_, edges_, [this](float x, float y) { return RegionByPolygons(x, y); });
}

ClassificationChart::EdgeBands ClassificationChart::EdgeBands::Of(const ChartRegion& r,
                                                                 const std::vector<ChartEdge>& edges)
{
    // A band for about every four edges, up to 64; a region of a few edges,
    // or of a box without width, has one band of them all.
    EdgeBands b;
    const double span = double{r.MaxX} - double{r.MinX};
    if (r.Points >= 8 && std::isfinite(span) && span > 0) {
        b.count = std::min(64, r.Points / 4);
        b.minX = r.MinX;
        b.perUnit = b.count / span;
    }
    std::vector<std::vector<uint32_t>> lists(static_cast<std::size_t>(b.count));
    for (int k = 0; k < r.Points; ++k) {
        const uint32_t e = static_cast<uint32_t>(r.FirstPoint + k);
        const ChartEdge& edge = edges[e];
        // The bands from that of x1 to that of x2: BandOf never decreases
        // in x, so every x of the edge falls in one of them. An edge whose
        // ends are not numbers stays in every band.
        int from = 0, to = b.count - 1;
        if (std::isfinite(edge.x1) && std::isfinite(edge.x2)) {
            from = b.BandOf(edge.x1);
            to = b.BandOf(edge.x2);
        }
        for (int band = from; band <= to; ++band)
            lists[static_cast<std::size_t>(band)].push_back(e);
    }
    b.starts.assign(1, 0);
    for (const std::vector<uint32_t>& list : lists) {
        b.edges.insert(b.edges.end(), list.begin(), list.end());
        b.starts.push_back(static_cast<uint32_t>(b.edges.size()));
    }
    return b;
}

bool ClassificationChart::InsideRegion(float px, float py, std::size_t index) const
{
    if (!InsideBox(px, py, regions_[index]))
        return false;
    const EdgeBands& b = bands_[index];
    const std::size_t band = static_cast<std::size_t>(b.BandOf(px));
    const uint32_t* list = b.edges.data() + b.starts[band];
    const int count = static_cast<int>(b.starts[band + 1] - b.starts[band]);
    return InsideEdges(px, py, count, [this, list](int k) -> const ChartEdge& { return edges_[list[k]]; });
}

const ChartRegion& ClassificationChart::Region(int number) const
{
    if (number < 1 || number > RegionCount())
        throw std::out_of_range("no chart region " + std::to_string(number));
    return regions_[static_cast<std::size_t>(number - 1)];
}

const std::string& ClassificationChart::RegionName(int number) const
{
    // A reference, as every row of a long table names its region.
    static const std::string unrecognized = kUnrecognizedSoil;
    if (number < 1 || number > RegionCount())
        return unrecognized;
    return regions_[static_cast<std::size_t>(number - 1)].SoilType;
}

int ClassificationChart::RegionAt(float x, float y) const
{
    if (!std::isfinite(x) || !std::isfinite(y))
        return 0;
    const int known = grid_.At(x, y);
    return known >= 0 ? known : RegionByPolygons(x, y);
}

int ChartRegionOfLogs(const ClassificationChart& chart, double x, double y)
{
    // The rough logarithms lie within 1e-5 of the exact ones for any
    // finite normal float, well inside the grid's margin. A value below
    // them keeps too few digits as a float for its rough logarithm.
    constexpr float kLeast = std::numeric_limits<float>::min(), kMost = std::numeric_limits<float>::max();
    const float singleX = static_cast<float>(x), singleY = static_cast<float>(y);
    if (singleX >= kLeast && singleX <= kMost && singleY >= kLeast && singleY <= kMost) {
        const int known = chart.RegionAround(RoughChartLog10(singleX), RoughChartLog10(singleY));
        if (known >= 0)
            return known;
    }
    return chart.RegionAt(static_cast<float>(ChartLog10(x)), static_cast<float>(ChartLog10(y)));
}

int ClassificationChart::RegionByPolygons(float x, float y) const
{
    for (std::size_t i = 0; i < regions_.size(); ++i)
        if (InsideRegion(x, y, i))
            return static_cast<int>(i) + 1;
    return 0;
}

} // namespace sondrix
