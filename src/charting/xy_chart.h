#pragma once
// Named series of (x, y) points drawn as polylines between two axes. The axes
// (either generation) give the chart its place and its scale:
//
//   Left = XAxis.X, Width = XAxis.Length,
//   Top = Yaxis.Y - Yaxis.Length, Height = Yaxis.Length,
//
// and user x runs from XAxis.Min at the left edge to Max at the right, user
// y from Yaxis.Max at the top to Min at the bottom (so a depth axis whose Min
// is the greater depth shows depth growing downward). The lines are clipped
// to that rectangle by the chart's own viewport.
//
// Calling order: both axes (either order), then the container, then the
// colour flags where wanted, series with AddSeries, Paint whenever the
// window is drawn. A chart shares its axes with others; it owns neither.
//
// In time-series mode (YTimeSeries) every series' y values ascend and only
// the window of points that the y axis shows is drawn, from the point just
// before the first one inside to the point just after the last one, so that
// the lines into and out of the range are drawn and clipped. The windows are
// worked out when the y axis's Min or Max has changed since the last paint;
// they need a first-generation Axis as the y axis (with a NewAxis every
// series is drawn whole).

#include "charting/axis_chart.h"

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace sondrix {

// Room for the values of a series that its maker writes in place, on
// several threads at once if it likes, before it hands them to a series:
// the room is not set to 0 first, so every value must be written before it
// is read. A series of a million points then costs no pass over its memory
// before the values go in.
class SeriesRoom {
public:
    explicit SeriesRoom(std::size_t size);
    float* data() { return values_.get(); }
    float& operator[](std::size_t i) { return values_.get()[i]; }
    std::size_t size() const { return size_; }

private:
    friend class SeriesPoints;
    std::shared_ptr<float> values_;
    std::size_t size_ = 0;
};

// The values of one coordinate of a series, which never change once added:
// held by the series alone, or shared with the other series over the same
// values (the depths of a sounding's four charts), which then keep no copy;
// or computed whenever they are read, from values the program keeps
// elsewhere (a sounding's readings in the units shown).
class SeriesPoints {
public:
    using const_iterator = const float*;
    using iterator = const_iterator;
    using value_type = float;
    // Writes the values first .. first + count - 1 to out.
    using Compute = std::function<void(std::size_t first, std::size_t count, float* out)>;

    SeriesPoints() : SeriesPoints(std::vector<float>()) {}
    SeriesPoints(std::vector<float> values)
        : SeriesPoints(std::make_shared<const std::vector<float>>(std::move(values)))
    {
    }
    SeriesPoints(std::initializer_list<float> values) : SeriesPoints(std::vector<float>(values)) {}
    // The values written into the room.
    SeriesPoints(SeriesRoom written) : held_(std::move(written.values_)), size_(written.size_) {}
    // Values held elsewhere as well (shared with another chart's series).
    static SeriesPoints Shared(std::shared_ptr<const std::vector<float>> values)
    {
        return SeriesPoints(std::move(values));
    }
    static SeriesPoints Computed(std::size_t size, Compute compute);

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    bool IsComputed() const { return compute_ != nullptr; }
    float operator[](std::size_t i) const
    {
        if (!compute_)
            return held_.get()[i];
        float v = 0;
        (*compute_)(i, 1, &v);
        return v;
    }
    float front() const { return (*this)[0]; }
    float back() const { return (*this)[size_ - 1]; }
    // The values first .. first + count - 1: the held ones themselves, or
    // computed values written to `buffer`.
    const float* Read(std::size_t first, std::size_t count, std::vector<float>& buffer) const;
    // The values held (none for computed ones: std::logic_error).
    const float* data() const;
    const_iterator begin() const { return data(); }
    const_iterator end() const { return data() + size_; }
    friend bool operator==(const SeriesPoints& a, const std::vector<float>& b);

private:
    explicit SeriesPoints(std::shared_ptr<const std::vector<float>> values)
        : held_(values, values->data()), size_(values->size())
    {
    }
    SeriesPoints(std::shared_ptr<const Compute> compute, std::size_t size) : compute_(std::move(compute)), size_(size)
    {
    }
    // The held values (owning whatever holds them), or the rule that
    // computes them.
    std::shared_ptr<const float> held_;
    std::shared_ptr<const Compute> compute_;
    std::size_t size_ = 0;
};

struct ChartSeries {
    std::string Name;
    SeriesPoints X;
    SeriesPoints Y;
    // 1 for the first series added.
    long Ordinal = 0;
    Colour LineColour = kBlack;
    // 0: the surface's own width.
    int LineWidth = 0;
    // The surface's line style codes (DrawStyle), 0 solid.
    int LineStyle = 0;
};

class XYChart : public AxisChart {
public:
    enum class AddResult { Added, UnequalLengths, DuplicateName };

    // Transparent, bordered, white.
    XYChart() = default;

    // Gives the surface to both axes (filling their unset fonts) and links
    // the viewport to the chart. Set the axes first.
    void SetContainer(Surface* container);

    // A window control the chart belongs to; it takes the control's
    // container. The chart's rectangle still comes from its axes.
    void Link(Placement& linkObject);
    void Unlink() { linked_ = false; }
    bool Linked() const { return linked_; }

    // A line width for every series; 0 lets each series use its own.
    int DrawWidth = 0;

    void YTimeSeries() { timeSeriesOnY_ = true; }
    bool TimeSeriesOnY() const { return timeSeriesOnY_; }

    // Adds the points (a SeriesPoints given is shared, not copied). x and y of unequal lengths are refused, and
    // so is a name already held (the chart is unchanged then). An empty or
    // blank name becomes "Series" and the number of the series.
    AddResult AddSeries(const std::string& seriesName, SeriesPoints xData, SeriesPoints yData,
                        Colour colour, std::optional<int> lineWidth = std::nullopt,
                        std::optional<int> lineStyle = std::nullopt);
    // Replaces a series' line width; false for a name the chart does not hold.
    bool LWidth(const std::string& seriesName, int lineWidth);
    // Removes every series (the time-series windows stay until the y axis's
    // range changes; a window that no longer fits its series is cut to it).
    void Reset() { series_.clear(); }
    const std::vector<ChartSeries>& Series() const { return series_; }

    // Background and frame, the series (none while an axis has no range),
    // the frame again and both axes. Draws nothing without axes and surface.
    void Paint();

    // The time-series windows: first and last index of each series, and
    // the y axis range they were worked out for.
    const std::vector<long>& ZoomRangeMin() const { return zoomRangeMin_; }
    const std::vector<long>& ZoomRangeMax() const { return zoomRangeMax_; }
    float ZoomAxisMin() const { return zoomAxisMin_; }
    float ZoomAxisMax() const { return zoomAxisMax_; }

private:
    friend void WorkOutLinesTogether(const std::vector<XYChart*>& charts);
    // Room for the computed values of one series, which the charts working
    // out their lines at once take in turn: no more memory than painting
    // them in turn takes (both profile views at 1,000,000 readings, peak
    // memory with the grid and the three CPT views: 176-184 MB with a room
    // for each chart at work against 158 before).
    struct ComputedRoom {
        std::mutex taken;
        std::vector<float> x, y;
    };
    // Works out the thinned lines of every series as the next Paint draws
    // them, without drawing, in the rectangle and on the pixel grid read
    // beforehand (Viewport::Grid); it touches this chart alone, its axes and
    // series only read, so the charts of one window can work theirs out at
    // once on several threads. The next Paint draws those lines and forgets
    // them.
    void WorkOutLines(const Viewport::PixelGrid& grid, ComputedRoom& room);
    void SetZoomRange(ChartAxis& axis);
    // The zoom windows and the viewport's scales from the axes; false while
    // an axis has no range to draw in.
    bool SetScales();
    // The points of series i that a paint draws, false for none.
    bool SeriesWindow(std::size_t i, std::size_t& offset, std::size_t& count) const;
    const ChartSeries* Find(const std::string& name) const;

    bool linked_ = false;
    Placement* linkObject_ = nullptr;
    bool timeSeriesOnY_ = false;
    float zoomAxisMin_ = 0;
    float zoomAxisMax_ = 0;
    std::vector<ChartSeries> series_;
    std::vector<long> zoomRangeMin_;
    std::vector<long> zoomRangeMax_;
    std::optional<std::vector<Viewport::PolylinePoints>> planned_; // for the next Paint
};

// The lines of the charts' next paints, worked out at once, the charts
// shared among the machine's threads: the charts then paint in turn, on
// this thread, as they would without it. Each must be painted next, before
// anything changes it, its axes or its surface.
void WorkOutLinesTogether(const std::vector<XYChart*>& charts);

} // namespace sondrix
