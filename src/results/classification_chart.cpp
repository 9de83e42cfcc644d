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

// log2 of the mantissas 1 + i / 128, i = 0..128, as std::log2 gives them
// rounded to singles: between two of them log2 lies within 1.2e-5 of its
// chord. A constant, so that no start-up order can read it empty and no
// reading asks whether it is made yet.
constexpr int kMantissaSteps = 128;
constexpr std::array<float, kMantissaSteps + 1> kLog2OfMantissa = {
    0x0p+0f, 0x1.6fe50cp-7f, 0x1.6e7968p-6f, 0x1.11cd1ep-5f, 0x1.6bad38p-5f, 0x1.c4dfacp-5f,
    0x1.0eb38ap-4f, 0x1.3aa2fep-4f, 0x1.663f7p-4f, 0x1.918a16p-4f, 0x1.bc8424p-4f, 0x1.e72ec2p-4f,
    0x1.08c588p-3f, 0x1.1dcd1ap-3f, 0x1.32ae9ep-3f, 0x1.476aap-3f, 0x1.5c01a4p-3f, 0x1.70742ep-3f,
    0x1.84c2bep-3f, 0x1.98eddp-3f, 0x1.acf5e2p-3f, 0x1.c0db6cp-3f, 0x1.d49ee4p-3f, 0x1.e840bep-3f,
    0x1.fbc16cp-3f, 0x1.0790aep-2f, 0x1.11307ep-2f, 0x1.1ac05cp-2f, 0x1.24407ap-2f, 0x1.2db11p-2f,
    0x1.37124cp-2f, 0x1.406464p-2f, 0x1.49a784p-2f, 0x1.52dbep-2f, 0x1.5c01a4p-2f, 0x1.6518fep-2f,
    0x1.6e221cp-2f, 0x1.771d2cp-2f, 0x1.800a56p-2f, 0x1.88e9c8p-2f, 0x1.91bba8p-2f, 0x1.9a8024p-2f,
    0x1.a3376p-2f, 0x1.abe188p-2f, 0x1.b47ecp-2f, 0x1.bd0f2ep-2f, 0x1.c592fap-2f, 0x1.ce0a4ap-2f,
    0x1.d6753ep-2f, 0x1.ded3fep-2f, 0x1.e726aap-2f, 0x1.ef6d68p-2f, 0x1.f7a856p-2f, 0x1.ffd79ap-2f,
    0x1.03fda8p-1f, 0x1.0809dp-1f, 0x1.0c105p-1f, 0x1.10113cp-1f, 0x1.140cap-1f, 0x1.18028cp-1f,
    0x1.1bf312p-1f, 0x1.1fde3ep-1f, 0x1.23c41ep-1f, 0x1.27a4cp-1f, 0x1.2b8034p-1f, 0x1.2f5688p-1f,
    0x1.3327c6p-1f, 0x1.36f4p-1f, 0x1.3abb4p-1f, 0x1.3e7d94p-1f, 0x1.423b08p-1f, 0x1.45f3aap-1f,
    0x1.49a784p-1f, 0x1.4d56a6p-1f, 0x1.510118p-1f, 0x1.54a6e8p-1f, 0x1.584822p-1f, 0x1.5be4dp-1f,
    0x1.5f7dp-1f, 0x1.6310b8p-1f, 0x1.66a008p-1f, 0x1.6a2afap-1f, 0x1.6db196p-1f, 0x1.7133eap-1f,
    0x1.74b1fep-1f, 0x1.782bdcp-1f, 0x1.7ba19p-1f, 0x1.7f1322p-1f, 0x1.82809ep-1f, 0x1.85ea0cp-1f,
    0x1.894f74p-1f, 0x1.8cb0e4p-1f, 0x1.900e62p-1f, 0x1.9367f6p-1f, 0x1.96bdaep-1f, 0x1.9a0f8ep-1f,
    0x1.9d5dap-1f, 0x1.a0a7eep-1f, 0x1.a3ee8p-1f, 0x1.a7315ep-1f, 0x1.aa709p-1f, 0x1.adac1ep-1f,
    0x1.b0e412p-1f, 0x1.b41874p-1f, 0x1.b74948p-1f, 0x1.ba769cp-1f, 0x1.bda072p-1f, 0x1.c0c6d4p-1f,
    0x1.c3e9cap-1f, 0x1.c7095ap-1f, 0x1.ca258ep-1f, 0x1.cd3e6ap-1f, 0x1.d053f6p-1f, 0x1.d3663cp-1f,
    0x1.d6753ep-1f, 0x1.d98106p-1f, 0x1.dc899ap-1f, 0x1.df8f02p-1f, 0x1.e29142p-1f, 0x1.e59064p-1f,
    0x1.e88c6cp-1f, 0x1.eb856p-1f, 0x1.ee7b48p-1f, 0x1.f16e28p-1f, 0x1.f45e08p-1f, 0x1.f74afp-1f,
    0x1.fa34e2p-1f, 0x1.fd1be4p-1f, 0x1p+0f,
};

// RoughChartLog10, inline for the classifications of a long run, which
// take two at every reading. Measured against std::log10 with callgrind,
// bench_analyses 100000: the Eslami-Fellenius profiling takes 64 M
// instructions against 80 M, its pile run 14 M fewer, the Robertson (1991)
// profiling 73 M against 77 M; in alternated timed runs about 3.5 ms of
// each step that classifies.
inline float RoughLog10(float x)
{
    // x = 2^e × (1 + (i + f) / 128): log2 x = e + the chord of the table
    // at f. With the rounding of the floats it keeps within 8.1e-6 of the
    // exact log10 (the worst over the normal floats).
    uint32_t bits = 0;
    std::memcpy(&bits, &x, sizeof bits);
    const int exponent = static_cast<int>(bits >> 23) - 127;
    const std::size_t i = (bits >> 16) & (kMantissaSteps - 1);
    const float f = static_cast<float>(bits & 0xffffu) * (1.0f / 65536.0f);
    const float low = kLog2OfMantissa[i], high = kLog2OfMantissa[i + 1];
    return (static_cast<float>(exponent) + (low + (high - low) * f)) * 0.30102999566398120f;
}

} // namespace

float RoughChartLog10(float x) { return RoughLog10(x); }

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

void ClassificationChart::ThrowNoRegion(int number)
{
    throw std::out_of_range("no chart region " + std::to_string(number));
}

int ClassificationChart::RegionAt(float x, float y) const
{
    if (!std::isfinite(x) || !std::isfinite(y))
        return 0;
    const int known = grid_.At(x, y);
    return known >= 0 ? known : RegionByPolygons(x, y);
}

int ChartRegionOfLogs(const ClassificationChart& chart, LogAxisValue x, LogAxisValue y)
{
    const bool knownX = !std::isnan(x.log), knownY = !std::isnan(y.log);
    // Both held to limits: the exact point is known, and RegionAt asks the
    // grid about it first.
    if (knownX && knownY)
        return chart.RegionAt(x.log, y.log);
    // The rough logarithms lie within 1e-5 of the exact ones for any
    // finite normal float, well inside the grid's margin. A value below
    // them keeps too few digits as a float for its rough logarithm.
    constexpr float kLeast = std::numeric_limits<float>::min(), kMost = std::numeric_limits<float>::max();
    const float singleX = static_cast<float>(x.value), singleY = static_cast<float>(y.value);
    if ((knownX || (singleX >= kLeast && singleX <= kMost)) && (knownY || (singleY >= kLeast && singleY <= kMost))) {
        const int known = chart.RegionAround(knownX ? x.log : RoughLog10(singleX), knownY ? y.log : RoughLog10(singleY));
        if (known >= 0)
            return known;
    }
    return chart.RegionAt(knownX ? x.log : static_cast<float>(ChartLog10(x.value)),
                          knownY ? y.log : static_cast<float>(ChartLog10(y.value)));
}

int ClassificationChart::RegionByPolygons(float x, float y) const
{
    for (std::size_t i = 0; i < regions_.size(); ++i)
        if (InsideRegion(x, y, i))
            return static_cast<int>(i) + 1;
    return 0;
}

} // namespace sondrix
