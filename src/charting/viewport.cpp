#include "charting/viewport.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <utility>
#include <vector>

namespace sondrix {

namespace {

struct ForeColourScope {
    Surface& surface;
    Colour kept;
    ForeColourScope(Surface& s, Colour c) : surface(s), kept(s.ForeColor()) { surface.SetForeColor(c); }
    ~ForeColourScope() { surface.SetForeColor(kept); }
};

// Floats in the order of their values as unsigned keys, for a search over
// them: -FLT_MAX has the smallest key of the finite floats, FLT_MAX the
// largest, -0 the key just below +0.
std::uint32_t KeyOf(float v)
{
    std::uint32_t u = 0;
    std::memcpy(&u, &v, sizeof u);
    return (u & 0x80000000u) ? ~u : (u | 0x80000000u);
}

float FloatOf(std::uint32_t key)
{
    const std::uint32_t u = (key & 0x80000000u) ? (key & 0x7FFFFFFFu) : ~key;
    float v = 0;
    std::memcpy(&v, &u, sizeof v);
    return v;
}

const std::uint32_t kLowestKey = KeyOf(-std::numeric_limits<float>::max());
const std::uint32_t kHighestKey = KeyOf(std::numeric_limits<float>::max());

// The first key of lo..hi at which `turned` holds, for a `turned` that stays
// true once true; hi + 1 where it never does.
template <class Turned>
std::uint32_t FirstKey(std::uint32_t lo, std::uint32_t hi, Turned turned)
{
    std::uint64_t a = lo, b = static_cast<std::uint64_t>(hi) + 1;
    while (a < b) {
        const std::uint64_t mid = a + (b - a) / 2;
        if (turned(FloatOf(static_cast<std::uint32_t>(mid))))
            b = mid;
        else
            a = mid + 1;
    }
    return static_cast<std::uint32_t>(a);
}

float LowBound(std::uint64_t key)
{
    return key > kHighestKey ? std::numeric_limits<float>::infinity() : FloatOf(static_cast<std::uint32_t>(key));
}

} // namespace

// Along one axis of a long series: the values that fall in each pixel cell
// (column or row) over the viewport's rectangle, as the smallest value of
// each cell, and the values that map to finite surface units. Mapping a
// value and taking its cell keep the values' order (rising or falling, as the
// scale runs), so a value lies in the cell whose bounds hold it; the bounds
// are found by a search over the floats with the mapping itself.
class Viewport::AxisCells {
public:
    struct Cell {
        bool known = false;
        float low = 0, high = 0;
        bool Holds(float v) const { return low <= v && v < high; }
    };

    // cellOf(v): the cell (a whole number, or infinite) of value v; map(v)
    // its surface units. A series of fewer points than cells is left to
    // map every point.
    template <class CellOfValue, class MapValue>
    AxisCells(bool usable, bool rising, std::size_t count, CellOfValue cellOf, MapValue map, double firstCell,
              double lastCell)
    {
        if (!usable)
            return;
        ordered_ = true;
        rising_ = rising;
        // Falling cells are searched as rising ones of their negatives.
        auto risingCell = [&](float v) { return rising ? cellOf(v) : -cellOf(v); };
        const double from = std::min(firstCell, lastCell) - 1, to = std::max(firstCell, lastCell) + 1;
        const double cells = to - from + 1;
        if (std::isfinite(cells) && cells < 65536 && cells * 16 <= static_cast<double>(count)) {
            first_ = from;
            last_ = to;
            const double base = rising ? from : -to;
            bounds_.reserve(static_cast<std::size_t>(cells) + 1);
            std::uint64_t lo = kLowestKey;
            for (std::size_t k = 0; k <= static_cast<std::size_t>(cells); ++k) {
                const double cell = base + static_cast<double>(k);
                const std::uint64_t key =
                    lo > kHighestKey ? lo
                                     : FirstKey(static_cast<std::uint32_t>(lo), kHighestKey,
                                                [&](float v) { return risingCell(v) >= cell; });
                bounds_.push_back(LowBound(key));
                lo = key;
            }
        }
        // The finite surface units lie between the infinite ones at the ends.
        const float inf = std::numeric_limits<float>::infinity();
        const float lowEnd = rising ? -inf : inf, highEnd = -lowEnd;
        const std::uint32_t firstFinite = FirstKey(kLowestKey, kHighestKey, [&](float v) { return map(v) != lowEnd; });
        const std::uint64_t firstInfinite =
            FirstKey(kLowestKey, kHighestKey, [&](float v) { return map(v) == highEnd; });
        if (firstFinite > kHighestKey || firstInfinite <= firstFinite)
            return;
        finiteLow_ = FloatOf(firstFinite);
        finiteHigh_ = FloatOf(static_cast<std::uint32_t>(firstInfinite - 1));
        finiteKnown_ = true;
    }

    Cell CellOf(double cell) const
    {
        Cell c;
        if (bounds_.empty() || !(cell >= first_ && cell <= last_))
            return c;
        const auto k = static_cast<std::size_t>(rising_ ? cell - first_ : last_ - cell);
        c.known = true;
        c.low = bounds_[k];
        c.high = bounds_[k + 1];
        return c;
    }

    // The first points of values[first, end) that map lowest and highest
    // on this axis, given the least and greatest of those values. A long
    // run's are told by comparing the values with the bounds of the lowest
    // and the highest mapped units, found by a search (mapping every value
    // of a run along the depths, whose each value is a new greatest, took
    // most of a whole sounding's repaint).
    template <class MapValue>
    std::pair<std::size_t, std::size_t> Extremes(const float* values, std::size_t first, std::size_t end,
                                                  float least, float greatest, MapValue map) const
    {
        std::size_t lowAt = first, highAt = first;
        if (!ordered_ || end - first <= 64) {
            float low = map(values[first]), high = low;
            for (std::size_t k = first + 1; k < end; ++k) {
                const float m = map(values[k]);
                if (m < low) {
                    low = m;
                    lowAt = k;
                }
                if (m > high) {
                    high = m;
                    highAt = k;
                }
            }
            return {lowAt, highAt};
        }
        // Mapped units as rising ones: the least value maps to the least.
        auto risingUnits = [&](float v) { return rising_ ? map(v) : -map(v); };
        const float leastUnits = risingUnits(least), greatestUnits = risingUnits(greatest);
        const float lastOfLeast =
            FloatOf(FirstKey(kLowestKey, kHighestKey, [&](float v) { return risingUnits(v) > leastUnits; }) - 1);
        const float firstOfGreatest =
            FloatOf(FirstKey(kLowestKey, kHighestKey, [&](float v) { return risingUnits(v) >= greatestUnits; }));
        std::size_t firstLeast = end, firstGreatest = end;
        for (std::size_t k = first; k < end && (firstLeast == end || firstGreatest == end); ++k) {
            if (firstLeast == end && values[k] <= lastOfLeast)
                firstLeast = k;
            if (firstGreatest == end && values[k] >= firstOfGreatest)
                firstGreatest = k;
        }
        return rising_ ? std::make_pair(firstLeast, firstGreatest) : std::make_pair(firstGreatest, firstLeast);
    }

    template <class Mapped>
    bool MapsFinite(float v, Mapped mapped) const
    {
        return finiteKnown_ ? (finiteLow_ <= v && v <= finiteHigh_) : std::isfinite(mapped());
    }

private:
    bool ordered_ = false; // mapping keeps the values' order (rising or falling)
    bool rising_ = true;
    double first_ = 0, last_ = -1;
    std::vector<float> bounds_; // the smallest value of each cell, and of the one after the last
    bool finiteKnown_ = false;
    float finiteLow_ = 0, finiteHigh_ = 0;
};

void Viewport::Link(Placement& linkObject)
{
    linked_ = true;
    linkObject_ = &linkObject;
    container_ = linkObject.Container();
    RefreshRect();
}

void Viewport::SetBackColor(Colour c) { colourFlags_ = (colourFlags_ & 0xFF000000u) | (c & 0xFFFFFF); }

void Viewport::SetTransparent(bool on)
{
    colourFlags_ = on ? (colourFlags_ | kViewportTransparent) : (colourFlags_ & ~kViewportTransparent);
}

void Viewport::SetBorder(bool on)
{
    colourFlags_ = on ? (colourFlags_ | kViewportBorder) : (colourFlags_ & ~kViewportBorder);
}

void Viewport::RefreshRect()
{
    if (!linked_ || !linkObject_)
        return;
    left_ = static_cast<float>(linkObject_->Left());
    top_ = static_cast<float>(linkObject_->Top());
    width_ = static_cast<float>(linkObject_->Width());
    height_ = static_cast<float>(linkObject_->Height());
}

float Viewport::MapX(float x) const
{
    return static_cast<float>((static_cast<double>(x) - ScaleLeft) * width_ / ScaleWidth + left_);
}

float Viewport::MapY(float y) const
{
    return static_cast<float>((static_cast<double>(y) - ScaleTop) * height_ / ScaleHeight + top_);
}

Viewport::Point Viewport::Map(float x, float y) const { return Point{MapX(x), MapY(y)}; }

void Viewport::MoveTo(float x, float y)
{
    RefreshRect();
    penX_ = x;
    penY_ = y;
}

void Viewport::LineTo(float x, float y)
{
    RefreshRect();
    if (container_) {
        ForeColourScope colour(*container_, forecolor_);
        DrawClippedLine(Map(penX_, penY_), Map(x, y));
    }
    penX_ = x;
    penY_ = y;
}

void Viewport::LineTo(float x, float y, std::string_view boxMode)
{
    RefreshRect();
    const std::optional<BoxMode> mode = BoxModeFromText(boxMode);
    if (container_ && mode)
        DrawClippedBox(Map(penX_, penY_), Map(x, y), *mode);
    penX_ = x;
    penY_ = y;
}

void Viewport::DrawClippedBox(Point a, Point b, BoxMode mode)
{
    if (!std::isfinite(a.x) || !std::isfinite(a.y) || !std::isfinite(b.x) || !std::isfinite(b.y))
        return;
    if (b.x < a.x)
        std::swap(a, b);
    float x0 = a.x, y0 = a.y, x1 = b.x, y1 = b.y;
    if (y1 < y0)
        std::swap(y0, y1);
    const float right = left_ + width_, bottom = top_ + height_;
    if ((y0 < top_ && y1 < top_) || (y0 > bottom && y1 > bottom) || x1 < left_ || x0 > right)
        return;
    x0 = std::max(x0, left_);
    x1 = std::min(x1, right);
    y0 = std::max(y0, top_);
    y1 = std::min(y1, bottom);
    container_->Line(x0, y0, x1, y1, forecolor_, mode);
}

void Viewport::DrawClippedLine(Point a, Point b)
{
    if (!std::isfinite(a.x) || !std::isfinite(a.y) || !std::isfinite(b.x) || !std::isfinite(b.y))
        return;
    if (b.x < a.x)
        std::swap(a, b);
    float x0 = a.x, y0 = a.y, x1 = b.x, y1 = b.y;
    const float left = left_, top = top_, right = left_ + width_, bottom = top_ + height_;
    Surface& c = *container_;

    if (x0 == x1) {
        if (y1 < y0)
            std::swap(y0, y1);
        if (x0 < left || x0 > right)
            return;
        y0 = std::max(y0, top);
        y1 = std::min(y1, bottom);
        if (y0 >= top && y0 <= bottom && y1 >= top && y1 <= bottom)
            c.Line(x0, y0, x1, y1);
        return;
    }
    if (y0 == y1) {
        if (y0 < top || y0 > bottom)
            return;
        x0 = std::max(x0, left);
        x1 = std::min(x1, right);
        if (x0 >= left && x0 <= right && x1 >= left && x1 <= right)
            c.Line(x0, y0, x1, y1);
        return;
    }

    // Sloped: the segment's end points and its crossings with the four edge
    // lines that lie on it; the visible piece runs between the inside
    // candidates farthest apart (a crossing through a corner is found twice,
    // once for each edge).
    const float ylo = std::min(y0, y1), yhi = std::max(y0, y1);
    const float slope = (y1 - y0) / (x1 - x0);
    Point candidates[6];
    int n = 0;
    candidates[n++] = Point{x0, y0};
    auto cross = [&](float x, float y) {
        if (x0 <= x && x <= x1 && ylo <= y && y <= yhi)
            candidates[n++] = Point{x, y};
    };
    cross(left, y0 + slope * (left - x0));
    cross(x0 + (bottom - y0) / slope, bottom);
    cross(right, y0 + slope * (right - x0));
    cross(x0 + (top - y0) / slope, top);
    candidates[n++] = Point{x1, y1};

    int first = -1, last = -1;
    for (int i = 0; i < n; ++i) {
        const Point& p = candidates[i];
        if (!(left <= p.x && p.x <= right && top <= p.y && p.y <= bottom))
            continue;
        if (first < 0 || p.x < candidates[first].x)
            first = i;
        if (last < 0 || p.x >= candidates[last].x)
            last = i;
    }
    if (first >= 0 && first != last)
        c.Line(candidates[first].x, candidates[first].y, candidates[last].x, candidates[last].y);
}

void Viewport::Polyline(const float* xs, const float* ys, std::size_t count)
{
    if (count == 0)
        return;
    RefreshRect();
    penX_ = xs[count - 1];
    penY_ = ys[count - 1];
    if (!container_)
        return;
    Draw(Thinned(xs, ys, count, Grid()));
}

Viewport::PixelGrid Viewport::Grid()
{
    RefreshRect();
    PixelGrid grid;
    if (!container_)
        return grid;
    // The size of a device pixel in surface units.
    const Surface& c = *container_;
    grid.columnWidth = std::abs(c.ScaleWidth() * c.TwipsPerPixelX() / c.Width());
    grid.rowHeight = std::abs(c.ScaleHeight() * c.TwipsPerPixelY() / c.Height());
    grid.thin = std::isfinite(grid.columnWidth) && grid.columnWidth > 0 && std::isfinite(grid.rowHeight) &&
                grid.rowHeight > 0;
    grid.originX = c.ScaleLeft();
    grid.originY = c.ScaleTop();
    return grid;
}

void Viewport::Draw(const PolylinePoints& points)
{
    if (points.points_.empty())
        return;
    penX_ = points.lastX_;
    penY_ = points.lastY_;
    if (!container_)
        return;
    ForeColourScope colour(*container_, forecolor_);
    const std::vector<Point>& p = points.points_;
    if (points.dot_) {
        DrawClippedLine(p[0], p[0]);
        return;
    }
    for (std::size_t k = 1; k < p.size(); ++k)
        DrawClippedLine(p[k - 1], p[k]);
}

Viewport::PolylinePoints Viewport::Thinned(const float* xs, const float* ys, std::size_t count,
                                           const PixelGrid& grid)
{
    PolylinePoints out;
    if (count == 0)
        return out;
    out.lastX_ = xs[count - 1];
    out.lastY_ = ys[count - 1];
    auto mapped = [&](std::size_t i) { return Map(xs[i], ys[i]); };
    if (count == 1) {
        out.points_.push_back(mapped(0));
        out.dot_ = true;
        return out;
    }

    // Runs of points on one pixel column (or row) keep only their first and
    // last point and the two that reach farthest along the column: the lines
    // between the others lie within what those draw.
    const double columnWidth = grid.columnWidth, rowHeight = grid.rowHeight;
    const double originX = grid.originX, originY = grid.originY;
    auto columnOf = [&](float px) { return std::floor((px - originX) / columnWidth); };
    auto rowOf = [&](float py) { return std::floor((py - originY) / rowHeight); };
    auto finite = [](const Point& p) { return std::isfinite(p.x) && std::isfinite(p.y); };

    // Kept points, each to be joined to the one before.
    std::vector<Point>& kept = out.points_;
    auto keep = [&](const Point& p) { kept.push_back(p); };
    if (!grid.thin) {
        kept.reserve(count);
        for (std::size_t i = 0; i < count; ++i)
            keep(mapped(i));
        return out;
    }

    // A point's pixel column and row, and whether it maps to finite surface
    // units, are told from its own values by comparisons with bounds found
    // once per series; the points are mapped only where kept or where a run
    // of them turns. Mapping keeps the order of values, so the answers are
    // those of mapping each point (a test draws the same lines as a plain
    // thinning does). At 1,000,000 readings, CPT Data Only shown: 298 ->
    // 154 ms; its full repaint 156 -> 63 ms (one round each, whole program).
    auto usable = [](double scaleStart, double scaleSize, double start, double size) {
        return std::isfinite(scaleStart) && std::isfinite(scaleSize) && scaleSize != 0 && std::isfinite(start) &&
               std::isfinite(size) && size != 0;
    };
    auto mapX = [&](float v) { return MapX(v); };
    auto mapY = [&](float v) { return MapY(v); };
    const AxisCells columns(usable(ScaleLeft, ScaleWidth, left_, width_), (width_ > 0) == (ScaleWidth > 0), count,
                            [&](float v) { return columnOf(MapX(v)); }, mapX, columnOf(left_),
                            columnOf(left_ + width_));
    const AxisCells rows(usable(ScaleTop, ScaleHeight, top_, height_), (height_ > 0) == (ScaleHeight > 0), count,
                         [&](float v) { return rowOf(MapY(v)); }, mapY, rowOf(top_), rowOf(top_ + height_));

    std::size_t i = 0;
    Point start = mapped(0);
    while (i < count) {
        if (!finite(start)) {
            keep(start);
            if (++i < count)
                start = mapped(i);
            continue;
        }
        const double column = columnOf(start.x), row = rowOf(start.y);
        const AxisCells::Cell inColumn = columns.CellOf(column), inRow = rows.CellOf(row);
        auto sameColumn = [&](std::size_t k) {
            return inColumn.known ? inColumn.Holds(xs[k]) : columnOf(MapX(xs[k])) == column;
        };
        auto sameRow = [&](std::size_t k) { return inRow.known ? inRow.Holds(ys[k]) : rowOf(MapY(ys[k])) == row; };
        auto finiteAt = [&](std::size_t k) {
            return columns.MapsFinite(xs[k], [&] { return MapX(xs[k]); }) &&
                   rows.MapsFinite(ys[k], [&] { return MapY(ys[k]); });
        };

        enum class Run { Unknown, Column, Row } run = Run::Unknown;
        const float* across = nullptr;
        bool acrossIsX = false;
        float lowValue = 0, highValue = 0; // the values across the run
        std::size_t j = i + 1;
        for (; j < count; ++j) {
            if (!finiteAt(j))
                break;
            if (run == Run::Unknown) {
                if (sameColumn(j))
                    run = Run::Column;
                else if (sameRow(j))
                    run = Run::Row;
                else
                    break;
                acrossIsX = run == Run::Row;
                across = acrossIsX ? xs : ys;
                lowValue = highValue = across[i];
            } else if (run == Run::Column ? !sameColumn(j) : !sameRow(j)) {
                break;
            }
            lowValue = std::min(lowValue, across[j]);
            highValue = std::max(highValue, across[j]);
        }
        keep(start);
        if (j - i <= 4) {
            for (std::size_t k = i + 1; k < j; ++k)
                keep(mapped(k));
        } else {
            const auto [lowAt, highAt] = acrossIsX ? columns.Extremes(across, i, j, lowValue, highValue, mapX)
                                                   : rows.Extremes(across, i, j, lowValue, highValue, mapY);
            const std::size_t a = std::min(lowAt, highAt), b = std::max(lowAt, highAt);
            if (a != i && a != j - 1)
                keep(mapped(a));
            if (b != a && b != i && b != j - 1)
                keep(mapped(b));
            keep(mapped(j - 1));
        }
        i = j;
        if (i < count)
            start = mapped(i);
    }
    return out;
}

void Viewport::Paint()
{
    RefreshRect();
    if (!container_)
        return;
    const float right = left_ + width_, bottom = top_ + height_;
    if (width_ == 0 || height_ == 0 || !std::isfinite(right) || !std::isfinite(bottom) || !std::isfinite(left_) ||
        !std::isfinite(top_))
        return;
    Surface& c = *container_;
    if (!Transparent())
        c.Line(left_, top_, right, bottom, BackColor(), BoxMode::FilledBox);
    if (Border())
        c.Line(left_, top_, right, bottom, c.ForeColor(), BoxMode::Box);
}

void Viewport::PaintBorder()
{
    if (!container_ || !Border())
        return;
    const float right = left_ + width_, bottom = top_ + height_;
    if (width_ == 0 || height_ == 0 || !std::isfinite(right) || !std::isfinite(bottom) || !std::isfinite(left_) ||
        !std::isfinite(top_))
        return;
    Surface& c = *container_;
    c.Line(left_, top_, right, top_);
    c.Line(right, top_, right, bottom);
    c.Line(right, bottom, left_, bottom);
    c.Line(left_, bottom, left_, top_);
}

} // namespace sondrix
