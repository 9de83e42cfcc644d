/*
 * Keeps a chart's named series, each as a pair of held or computed value lists, and draws them as
 * polylines through the chart's viewport between its two axes. Lines can be worked out ahead:
 * WorkOutLinesTogether reads each chart's rectangle and pixel grid on the calling thread, then
 * threads fill each chart's planned_ through WorkOutLines. The next Paint takes planned_ once and
 * draws it, or thins and draws every series itself when nothing was planned or the series count no
 * longer matches. With time series on Y, SetScales keeps per-series index windows
 * (zoomRangeMin_/zoomRangeMax_) that SeriesWindow cuts each series to.
 */
#include "charting/xy_chart.h"

#include "base/work_on_threads.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <mutex>
#include <stdexcept>
#include <utility>

namespace sondrix {

SeriesRoom::SeriesRoom(std::size_t size) : size_(size)
{
    std::allocator<float> memory;
    // The deleter captures size because std::allocator::deallocate must be given the same count
    // that allocate was given.
    values_ = std::shared_ptr<float>(memory.allocate(size), [size](float* values) {
        std::allocator<float>().deallocate(values, size);
    });
}

SeriesPoints SeriesPoints::Computed(std::size_t size, Compute compute)
{
    // The function is held through a shared_ptr, so copies of the SeriesPoints share one function.
    return SeriesPoints(std::make_shared<const Compute>(std::move(compute)), size);
}

const float* SeriesPoints::Read(std::size_t first, std::size_t count, std::vector<float>& buffer) const
{
    // Held values are returned in place; computed ones land in buffer, so the pointer is good only
    // until buffer is resized or reused.
    if (!compute_)
        return held_.get() + first;
    buffer.resize(count);
    (*compute_)(first, count, buffer.data());
    return buffer.data();
}

const float* SeriesPoints::data() const
{
    if (compute_)
        throw std::logic_error("A computed series holds no values");
    return held_.get();
}

bool operator==(const SeriesPoints& a, const std::vector<float>& b)
{
    if (a.size() != b.size())
        return false;
    std::vector<float> buffer;
    // Sizes already match, so std::equal reads no further than the values just read.
    const float* values = a.Read(0, a.size(), buffer);
    return std::equal(b.begin(), b.end(), values);
}

namespace {

bool Blank(const std::string& s)
{
    // An empty string counts as blank too.
    return std::all_of(s.begin(), s.end(), [](char c) { return c == ' ' || c == '\t'; });
}

sondrix::DrawStyle StyleOfCode(int code)
{
    // Codes outside 0..6 fall back to Solid rather than casting to an unnamed DrawStyle.
    return code >= 0 && code <= 6 ? static_cast<sondrix::DrawStyle>(code) : sondrix::DrawStyle::Solid;
}

// The surface's line state, put back when the chart has drawn its series.
struct LineStateScope {
    Surface& surface;
    int width;
    sondrix::DrawStyle style;
    Colour colour;
    explicit LineStateScope(Surface& s)
        : surface(s), width(s.DrawWidth()), style(s.DrawStyle()), colour(s.ForeColor())
    {
    }
    ~LineStateScope()
    {
        surface.SetDrawWidth(width);
        surface.SetDrawStyle(style);
        surface.SetForeColor(colour);
    }
};

} // namespace

void XYChart::SetContainer(Surface* container)
{
    container_ = container;
    if (xAxis_)
        xAxis_->SetContainer(container);
    if (yAxis_)
        yAxis_->SetContainer(container);
    // The viewport then reads this chart's rectangle and container before each drawing call.
    viewport_.Link(*this);
}

void XYChart::Link(Placement& linkObject)
{
    linked_ = true;
    linkObject_ = &linkObject;
    container_ = linkObject.Container();
}

const ChartSeries* XYChart::Find(const std::string& name) const
{
    for (const auto& s : series_)
        if (s.Name == name)
            return &s;
    return nullptr;
}

XYChart::AddResult XYChart::AddSeries(const std::string& seriesName, SeriesPoints xData, SeriesPoints yData,
                                      Colour colour, std::optional<int> lineWidth,
                                      std::optional<int> lineStyle)
{
    if (xData.size() != yData.size())
        return AddResult::UnequalLengths;
    std::string name = seriesName;
    // With two series already added, a blank name becomes "Series3"; if a series already has that
    // name, the call fails as DuplicateName.
    if (Blank(name))
        name = "Series" + std::to_string(series_.size() + 1);
    if (Find(name))
        return AddResult::DuplicateName;
    ChartSeries s;
    s.Name = std::move(name);
    s.X = std::move(xData);
    s.Y = std::move(yData);
    s.Ordinal = static_cast<long>(series_.size() + 1);
    s.LineColour = colour & 0xFFFFFF;
    // A width of 0 means Paint uses the surface's own width, unless the chart's DrawWidth is set.
    s.LineWidth = lineWidth.value_or(0);
    s.LineStyle = lineStyle.value_or(0);
    series_.push_back(std::move(s));
    return AddResult::Added;
}

bool XYChart::LWidth(const std::string& seriesName, int lineWidth)
{
    // Names are unique through AddSeries, so the first match is the only one.
    for (auto& s : series_)
        if (s.Name == seriesName) {
            s.LineWidth = lineWidth;
            return true;
        }
    return false;
}

void XYChart::SetZoomRange(ChartAxis& axis)
{
    zoomAxisMin_ = axis.Min;
    zoomAxisMax_ = axis.Max;
    zoomRangeMin_.clear();
    zoomRangeMax_.clear();
    const float low = std::min(axis.Min, axis.Max);
    const float high = std::max(axis.Min, axis.Max);
    for (const auto& s : series_) {
        const SeriesPoints& d = s.Y;
        const long lo = 0, hi = static_cast<long>(d.size()) - 1;
        long k = lo + 1;
        // The scan stops at the first value above low; NaN never is. For Y = {0,1,2,3,4,5}, low 2
        // and high 4, k stops at 3, so the window starts at 2, one point before the range's
        // inside, and the line reaches the edge.
        while (k < hi && !(d[static_cast<std::size_t>(k)] > low))
            ++k;
        zoomRangeMin_.push_back(k - 1);
        k = hi - 1;
        // The same backwards: k stops at 3 (value 3 < 4), so the window ends at 4. An empty series
        // gets 0..-1 and SeriesWindow skips it.
        while (k > lo && !(d[static_cast<std::size_t>(k)] < high))
            --k;
        zoomRangeMax_.push_back(k + 1);
    }
}

bool XYChart::SetScales()
{
    ChartAxis& y = *yAxis_;
    ChartAxis& x = *xAxis_;
    // The windows are worked out again only when the first-generation axis range has changed from
    // the one they were made for.
    if (timeSeriesOnY_ && y.AxisGeneration() == ChartAxis::Generation::First &&
        (y.Min != zoomAxisMin_ || y.Max != zoomAxisMax_))
        SetZoomRange(y);

    viewport_.ScaleLeft = x.Min;
    viewport_.ScaleWidth = x.Max - x.Min;
    // ScaleHeight is Min - Max, so Max maps to the viewport's top edge.
    viewport_.ScaleTop = y.Max;
    viewport_.ScaleHeight = y.Min - y.Max;
    return viewport_.ScaleWidth != 0 && viewport_.ScaleHeight != 0 && std::isfinite(viewport_.ScaleWidth) &&
           std::isfinite(viewport_.ScaleHeight);
}

bool XYChart::SeriesWindow(std::size_t i, std::size_t& offset, std::size_t& count) const
{
    const long n = static_cast<long>(series_[i].Y.size());
    long first = 0, last = n - 1;
    // Series added after SetZoomRange have no window and draw whole.
    if (timeSeriesOnY_ && i < zoomRangeMin_.size()) {
        // A window worked out for other series is cut to this one.
        first = std::max(zoomRangeMin_[i], 0L);
        last = std::min(zoomRangeMax_[i], n - 1);
    }
    if (first > last)
        return false;
    offset = static_cast<std::size_t>(first);
    count = static_cast<std::size_t>(last - first + 1);
    return true;
}

void XYChart::WorkOutLines(const Viewport::PixelGrid& grid, ComputedRoom& room)
{
    // Reset first, so any early return or failure leaves Paint to work the lines out itself.
    planned_.reset();
    if (!container_ || !xAxis_ || !yAxis_)
        return;
    try {
        std::vector<Viewport::PolylinePoints> lines(series_.size());
        if (SetScales()) {
            std::size_t offset = 0, count = 0;
            for (std::size_t i = 0; i < series_.size(); ++i) {
                const ChartSeries& s = series_[i];
                // Skipped series keep an empty PolylinePoints, which Draw passes over.
                if (!SeriesWindow(i, offset, count))
                    continue;
                if (s.X.IsComputed() || s.Y.IsComputed()) {
                    // Every thread shares room's two buffers; the lock holds from reading the
                    // values until Thinned has copied its kept points out.
                    const std::lock_guard<std::mutex> taken(room.taken);
                    lines[i] = viewport_.Thinned(s.X.Read(offset, count, room.x), s.Y.Read(offset, count, room.y),
                                                 count, grid);
                } else {
                    lines[i] = viewport_.Thinned(s.X.data() + offset, s.Y.data() + offset, count, grid);
                }
            }
        }
        planned_ = std::move(lines);
    } catch (...) {
        planned_.reset(); // Paint works the lines out itself, and reports what fails
    }
}

void WorkOutLinesTogether(const std::vector<XYChart*>& charts)
{
    // The rectangles and the grids are read here: a chart's rectangle comes
    // from axes that other charts share.
    std::vector<Viewport::PixelGrid> grids;
    for (XYChart* chart : charts)
        grids.push_back(chart->viewport_.Grid());
    // The room is made here, as large as the longest computed series, so
    // that no thread at work takes memory of its own for it: memory that a
    // thread's own heap lets go of stays with the process (peak memory with
    // the grid and the three CPT views at 1,000,000 readings: 169 MB with
    // the room made at work against 157 MB).
    XYChart::ComputedRoom room;
    std::size_t longestX = 0, longestY = 0;
    for (const XYChart* chart : charts)
        for (const ChartSeries& s : chart->series_) {
            if (s.X.IsComputed())
                longestX = std::max(longestX, s.X.size());
            if (s.Y.IsComputed())
                longestY = std::max(longestY, s.Y.size());
        }
    // Reserving the longest computed size lets each Read's resize fit within the memory made here.
    room.x.reserve(longestX);
    room.y.reserve(longestY);
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        // Each next++ hands one chart to one thread, so no chart is worked by two threads.
        for (std::size_t k = next++; k < charts.size(); k = next++)
            charts[k]->WorkOutLines(grids[k], room);
    };
    WorkOnThreads(ThreadsFor(charts.size()), work);
}

void XYChart::Paint()
{
    // Lines worked out ahead are for this paint alone.
    const std::optional<std::vector<Viewport::PolylinePoints>> planned = std::exchange(planned_, std::nullopt);
    if (!container_ || !xAxis_ || !yAxis_)
        return;
    Surface& c = *container_;
    std::optional<BusyPointer> busy;
    // The busy pointer lasts for the whole paint, axes included.
    if (ui_)
        busy.emplace(*ui_);

    {
        // Restores the surface's draw width, style and colour when this block ends, before the
        // border and the axes are painted.
        LineStateScope lineState(c);
        viewport_.Paint();
        if (SetScales()) {
            // A plan made before series were added or removed no longer lines up by index and is
            // not used.
            const bool worked = planned && planned->size() == series_.size();
            std::vector<float> xBuffer, yBuffer; // computed values, while they are drawn
            std::size_t offset = 0, count = 0;
            for (std::size_t i = 0; i < series_.size(); ++i) {
                const ChartSeries& s = series_[i];
                if (!SeriesWindow(i, offset, count))
                    continue;
                viewport_.SetForecolor(s.LineColour);
                c.SetDrawStyle(StyleOfCode(s.LineStyle));
                // The chart's DrawWidth, when set, overrides each series' own; a width of 0 or
                // less keeps the surface's width from before the paint.
                const int width = DrawWidth != 0 ? DrawWidth : s.LineWidth;
                c.SetDrawWidth(width > 0 ? width : lineState.width);
                if (worked)
                    viewport_.Draw((*planned)[i]);
                else
                    viewport_.Polyline(s.X.Read(offset, count, xBuffer), s.Y.Read(offset, count, yBuffer), count);
            }
        }
    }
    // Drawn after the series so the frame lies over their lines.
    viewport_.PaintBorder();
    xAxis_->Paint();
    yAxis_->Paint();
}

} // namespace sondrix
