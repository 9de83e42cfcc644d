/*
 * Checks XYChart by painting onto a RecordingSurface and comparing the recorded calls, in order,
 * against coordinates worked out by hand. Most tests build a ChartRig: its anchor fixes the chart
 * rectangle, and its two axes, linked to the anchor's edges, give the value ranges. The chart
 * reads its rectangle and scale from the axes at each Paint, so a test may change a range or move
 * the anchor between paints. Other tests cover how AddSeries names and rejects series, the ways
 * SeriesPoints can hold values, lines worked out ahead by WorkOutLinesTogether, and the index
 * windows kept for time series.
 */
#include "charting/xy_chart.h"

#include "charting/axis.h"
#include "charting/new_axis.h"
#include "charting/recording_surface.h"
#include "support/fake_ui_services.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <limits>
#include <string>
#include <vector>

namespace sondrix {
namespace {

using Kind = SurfaceCall::Kind;
using Result = XYChart::AddResult;

constexpr Colour kRed = 0x0000FF;
constexpr Colour kBlue = 0xFF0000;

// A chart as the CPT graph window builds one: an x axis on the top edge of
// the chart's anchor and a depth axis on its left edge, 0 m at the top and
// 20 m at the bottom. The chart spans 1000..4000 across and 500..4500 down.
template <typename AxisType = Axis>
struct ChartRig {
    // Records every drawing call together with the surface state at that call, so a test can read
    // back the colour, width and style of each line.
    RecordingSurface surface;
    // Left 1000, top 500, width 3000, height 4000. With the ranges set below, one x unit is 300
    // across and one metre of depth is 200 down.
    FixedAnchor anchor{&surface, 1000, 500, 3000, 4000};
    AxisType xAxis, depthAxis;
    XYChart chart;
    ChartRig()
    {
        // The x axis takes the anchor's top edge and the depth axis its left edge, which is why
        // only the depth axis reports IsVertical.
        xAxis.LinkTop(anchor);
        depthAxis.LinkLeft(anchor);
        xAxis.Min = 0;
        xAxis.Max = 10;
        // Min is the bottom of the depth axis and Max its top, so depth 0 lands at y 500 and depth
        // 20 at y 4500.
        depthAxis.Min = 20;
        depthAxis.Max = 0;
        chart.SetYaxis(depthAxis);
        chart.SetXAxis(xAxis);
        chart.SetContainer(&surface);
    }
    // The lines in a colour, in order.
    std::vector<SurfaceCall> LinesIn(Colour c) const
    {
        // Keeps the Line calls of one colour in recording order, so index 0 is the first segment
        // drawn for that series.
        std::vector<SurfaceCall> out;
        for (const auto& call : surface.CallsOf(Kind::Line))
            if (call.colour == c)
                out.push_back(call);
        return out;
    }
};

// All four ends are compared within 0.01, which allows for float scaling but still catches any
// coordinate that is off by a unit.
void ExpectLine(const SurfaceCall& l, double x1, double y1, double x2, double y2, const std::string& what)
{
    EXPECT_NEAR(l.x1, x1, 1e-2) << what;
    EXPECT_NEAR(l.y1, y1, 1e-2) << what;
    EXPECT_NEAR(l.x2, x2, 1e-2) << what;
    EXPECT_NEAR(l.y2, y2, 1e-2) << what;
}

TEST(XYChart, SeriesNamesLengthsAndWidths)
{
    XYChart chart;
    // Each step adds one series and states what the chart must hold afterwards. Steps run in
    // order, so counts and generated names carry over from one step to the next.
    struct Step {
        const char* name;
        std::size_t xCount, yCount;
        Result result;
        std::size_t seriesAfter;
        const char* heldAs; // name of the last series afterwards
    } steps[] = {
        {"", 3, 3, Result::Added, 1, "Series1"},
        {"  ", 2, 2, Result::Added, 2, "Series2"},
        {"qt", 4, 4, Result::Added, 3, "qt"},
        {"qt", 4, 4, Result::DuplicateName, 3, "qt"},
        {"fs", 10, 9, Result::UnequalLengths, 3, "qt"},
        {"Series4", 1, 1, Result::Added, 4, "Series4"},
        {"", 1, 1, Result::Added, 5, "Series5"},
        {"", 0, 0, Result::Added, 6, "Series6"},
        {"Series6", 2, 2, Result::DuplicateName, 6, "Series6"},
    };
    for (const auto& s : steps) {
        // A rejected add leaves the chart as it was: both the second "qt" and the 10-against-9
        // "fs" leave three series, with "qt" last.
        EXPECT_EQ(chart.AddSeries(s.name, std::vector<float>(s.xCount), std::vector<float>(s.yCount), kRed), s.result)
            << s.name;
        ASSERT_EQ(chart.Series().size(), s.seriesAfter) << s.name;
        EXPECT_EQ(chart.Series().back().Name, s.heldAs) << s.name;
        // The ordinal equals the count after adding, and a blank or whitespace name becomes
        // "Series" plus that ordinal. After an explicit "Series4", the next blank gives Series5,
        // and the final "Series6" collides with a generated name.
        EXPECT_EQ(chart.Series().back().Ordinal, static_cast<long>(s.seriesAfter)) << s.name;
    }
    // The third series still holds the four points of the first "qt", so a duplicate name never
    // replaces a series already held.
    EXPECT_EQ(chart.Series()[2].X.size(), 4u);

    XYChart widths;
    widths.AddSeries("a", {0}, {0}, kRed);
    // The arguments after the colour are width, then style. Omitted ones stay 0, as series "a"
    // shows.
    widths.AddSeries("b", {0}, {0}, kRed, 2, 1);
    widths.AddSeries("c", {0}, {0}, kRed, 3);
    EXPECT_EQ(widths.Series()[0].LineWidth, 0);
    EXPECT_EQ(widths.Series()[0].LineStyle, 0);
    EXPECT_EQ(widths.Series()[1].LineStyle, 1);
    // LWidth finds a series by name and returns false when no series has that name.
    EXPECT_TRUE(widths.LWidth("b", 5));
    EXPECT_FALSE(widths.LWidth("d", 5));
    std::vector<int> got;
    for (const auto& s : widths.Series())
        got.push_back(s.LineWidth);
    EXPECT_EQ(got, (std::vector<int>{0, 5, 3}));
    widths.Reset();
    EXPECT_TRUE(widths.Series().empty());
}

TEST(XYChart, TakesItsRectangleAndScaleFromItsAxes)
{
    // A chart with no axes reports a zero width.
    XYChart unset;
    EXPECT_EQ(unset.Width(), 0);
    ChartRig<> rig;
    EXPECT_EQ(rig.chart.Left(), 1000);
    EXPECT_EQ(rig.chart.Top(), 500);
    EXPECT_EQ(rig.chart.Width(), 3000);
    EXPECT_EQ(rig.chart.Height(), 4000);
    EXPECT_FALSE(rig.xAxis.IsVertical());
    EXPECT_TRUE(rig.depthAxis.IsVertical());
    EXPECT_EQ(rig.xAxis.Container(), &rig.surface);

    rig.chart.AddSeries("qt", {0, 5, 10}, {0, 10, 20}, kRed);
    rig.chart.Paint();
    auto lines = rig.LinesIn(kRed);
    ASSERT_EQ(lines.size(), 2u);
    // Worked: point (5, 10) maps to x 1000 + 5·300 = 2500 and y 500 + 10·200 = 2500; point (10,
    // 20) maps to (4000, 4500).
    ExpectLine(lines[0], 1000, 500, 2500, 2500, "first segment");
    ExpectLine(lines[1], 2500, 2500, 4000, 4500, "second segment");

    // A new range and a moved anchor are taken at the next paint.
    rig.surface.ClearCalls();
    rig.xAxis.Max = 20;
    rig.anchor.SetLeft(2000);
    rig.chart.Paint();
    lines = rig.LinesIn(kRed);
    ASSERT_EQ(lines.size(), 2u);
    // With x at 0..20 over 3000, one unit is 150 across from the new left edge of 2000. So x 5
    // gives 2750 and x 10 gives 3500, while the depths are unchanged.
    ExpectLine(lines[1], 2750, 2500, 3500, 4500, "rescaled");
}

TEST(XYChart, PaintsBackgroundSeriesFrameAndAxesInThatOrder)
{
    ChartRig<> rig;
    // An opaque chart paints its background first, which gives the FilledBox at call 0.
    rig.chart.SetTransparent(false);
    rig.chart.SetBackColor(0xEEEEEE);
    rig.chart.AddSeries("qt", {1, 2}, {1, 2}, kRed);
    rig.chart.Paint();
    const auto& calls = rig.surface.Calls();
    ASSERT_GE(calls.size(), 8u);
    EXPECT_EQ(calls[0].kind, Kind::FilledBox);
    EXPECT_EQ(calls[0].colour, 0xEEEEEEu);
    EXPECT_EQ(calls[1].kind, Kind::Box);
    // The single segment of "qt" comes before the frame, so the frame and axes are drawn over the
    // series.
    EXPECT_EQ(calls[2].colour, kRed);
    // Calls 3 to 6 are the four sides of the frame, starting with the top edge.
    for (int i = 3; i < 7; ++i)
        EXPECT_EQ(calls[static_cast<std::size_t>(i)].kind, Kind::Line) << "frame";
    ExpectLine(calls[3], 1000, 500, 4000, 500, "frame top");
    // Then the x axis's line (on the top edge) and the depth axis.
    ExpectLine(calls[7], 1000, 500, 4000, 500, "x axis line");
    EXPECT_FALSE(rig.surface.PrintedTexts().empty());
}

TEST(XYChart, LineWidthsAndStylesPerSeriesOrForAll)
{
    ChartRig<> rig;
    // This surface state must come through the paint unchanged.
    rig.surface.SetDrawWidth(2);
    rig.surface.SetDrawStyle(DrawStyle::Dot);
    rig.surface.SetForeColor(0x00FF00);
    rig.chart.AddSeries("a", {1, 2}, {1, 2}, kRed, 4, 1);
    rig.chart.AddSeries("b", {1, 2}, {1, 2}, kBlue); // width 0: the surface's own
    rig.chart.Paint();
    auto a = rig.LinesIn(kRed), b = rig.LinesIn(kBlue);
    ASSERT_EQ(a.size(), 1u);
    ASSERT_EQ(b.size(), 1u);
    EXPECT_EQ(a[0].drawWidth, 4);
    // Style 1 is recorded as Dash. Series b's style of 0 gives Solid, not the surface's Dot,
    // whereas its width of 0 takes the surface's width.
    EXPECT_EQ(a[0].drawStyle, DrawStyle::Dash);
    EXPECT_EQ(b[0].drawWidth, 2);
    EXPECT_EQ(b[0].drawStyle, DrawStyle::Solid);
    // The surface's own state is given back.
    EXPECT_EQ(rig.surface.DrawWidth(), 2);
    EXPECT_EQ(rig.surface.DrawStyle(), DrawStyle::Dot);
    EXPECT_EQ(rig.surface.ForeColor(), 0x00FF00u);

    rig.surface.ClearCalls();
    // A non-zero chart-wide DrawWidth overrides the width of every series.
    rig.chart.DrawWidth = 3;
    rig.chart.Paint();
    EXPECT_EQ(rig.LinesIn(kRed).at(0).drawWidth, 3);
    EXPECT_EQ(rig.LinesIn(kBlue).at(0).drawWidth, 3);
    rig.surface.ClearCalls();
    rig.chart.DrawWidth = 0;
    rig.chart.Paint();
    // Setting it back to 0 restores each series' own width, so the override is never written into
    // the series.
    EXPECT_EQ(rig.LinesIn(kRed).at(0).drawWidth, 4);
}

TEST(XYChart, NoSeriesIsDrawnWhileAnAxisHasNoRange)
{
    for (bool xRange : {false, true}) {
        ChartRig<> rig;
        // Setting Max equal to Min leaves an axis with no range; the loop tries one axis at a
        // time.
        if (xRange)
            rig.xAxis.Max = rig.xAxis.Min;
        else
            rig.depthAxis.Max = rig.depthAxis.Min;
        rig.chart.AddSeries("qt", {1, 2}, {1, 2}, kRed);
        rig.chart.Paint();
        // No series segment is drawn, yet the frame and the axis labels still are.
        EXPECT_TRUE(rig.LinesIn(kRed).empty());
        EXPECT_FALSE(rig.surface.CallsOf(Kind::Box).empty()); // the frame
        EXPECT_FALSE(rig.surface.PrintedTexts().empty());     // the axes
    }
}

// A single point and a NaN value in the middle of a series.
TEST(XYChart, OnePointIsDrawnAsADotAndValuesThatAreNotNumbersAreSkipped)
{
    ChartRig<> rig;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    rig.chart.AddSeries("one", {5}, {10}, kRed);
    // The NaN x at index 2 drops that point and breaks the polyline. Segments 0–1 and 3–4 are
    // drawn, but none from point 1 to point 3.
    rig.chart.AddSeries("gap", {0, 5, nan, 5, 10}, {0, 10, 12, 14, 20}, kBlue);
    rig.chart.Paint();
    const auto dot = rig.LinesIn(kRed);
    ASSERT_EQ(dot.size(), 1u);
    // A lone point becomes a zero-length line at (5, 10), which maps to (2500, 2500).
    ExpectLine(dot[0], 2500, 2500, 2500, 2500, "dot");
    const auto gap = rig.LinesIn(kBlue);
    ASSERT_EQ(gap.size(), 2u);
    ExpectLine(gap[0], 1000, 500, 2500, 2500, "before the gap");
    // Point 3 is (5, 14), so y is 500 + 14·200 = 3300.
    ExpectLine(gap[1], 2500, 3300, 4000, 4500, "after the gap");
}

// Values held, shared, computed when drawn or written in place into a
// room read alike and draw the same lines; a series made from a room keeps
// the room's memory rather than a copy.
TEST(XYChart, SeriesPointsReadAlikeHowEverTheyAreKept)
{
    const std::vector<float> xs{0, 5, 2, 8, 10, 3}, ys{0, 4, 8, 12, 16, 20};
    SeriesRoom room(xs.size());
    for (std::size_t k = 0; k < xs.size(); ++k)
        room[k] = xs[k];
    // Taken before the move so the test can check that the series keeps the room's buffer.
    const float* roomMemory = room.data();
    const auto shared = std::make_shared<const std::vector<float>>(xs);
    // The same values held four ways: a vector, a shared vector, a callback that fills count
    // values starting at index first, and a moved room.
    const SeriesPoints kinds[] = {
        SeriesPoints(xs),
        SeriesPoints::Shared(shared),
        SeriesPoints::Computed(xs.size(), [&](std::size_t first, std::size_t count, float* out) {
            std::copy(xs.begin() + static_cast<long>(first), xs.begin() + static_cast<long>(first + count), out);
        }),
        SeriesPoints(std::move(room)),
    };
    EXPECT_EQ(kinds[1].data(), shared->data());
    EXPECT_EQ(kinds[3].data(), roomMemory);
    // Computed values have no buffer to point at, so data() throws; their values are reached
    // through the other accessors instead.
    EXPECT_THROW(kinds[2].data(), std::logic_error);
    std::vector<std::vector<SurfaceCall>> drawn;
    for (const SeriesPoints& kind : kinds) {
        // Every kind must compare equal to the plain vector and give the same size and last value.
        EXPECT_TRUE(kind == xs);
        EXPECT_EQ(kind.size(), xs.size());
        EXPECT_EQ(kind.back(), xs.back());
        ChartRig<> rig;
        rig.chart.AddSeries("x", kind, ys, kRed);
        rig.chart.Paint();
        drawn.push_back(rig.LinesIn(kRed));
    }
    // Six points give five segments, and every other kind must draw exactly these.
    ASSERT_EQ(drawn[0].size(), xs.size() - 1);
    for (std::size_t k = 1; k < drawn.size(); ++k) {
        ASSERT_EQ(drawn[k].size(), drawn[0].size()) << k;
        for (std::size_t i = 0; i < drawn[0].size(); ++i)
            ExpectLine(drawn[k][i], drawn[0][i].x1, drawn[0][i].y1, drawn[0][i].x2, drawn[0][i].y2,
                       "kind " + std::to_string(k));
    }
}

// Every call of a surface, in order, as a text to compare.
std::string CallsText(const RecordingSurface& surface)
{
    // Width and style are written for each call, so two paints match only if they drew alike in
    // every respect.
    std::string text;
    for (const SurfaceCall& c : surface.Calls())
        text += std::to_string(static_cast<int>(c.kind)) + " " + std::to_string(c.x1) + " " + std::to_string(c.y1) +
                " " + std::to_string(c.x2) + " " + std::to_string(c.y2) + " " + std::to_string(c.colour) + " " +
                std::to_string(c.drawWidth) + " " + std::to_string(static_cast<int>(c.drawStyle)) + "\n";
    return text;
}

// Charts whose lines were worked out ahead, together on several threads,
// paint exactly what they paint without: long series thinned, a zoom
// window, computed values, several widths and styles, an axis without a
// range. A paint after a change works its lines out afresh.
TEST(XYChart, LinesWorkedOutAheadOnThreadsAreTheLinesAPaintDraws)
{
    // Each series gets twenty thousand points.
    constexpr std::size_t kPoints = 20000;
    std::vector<float> depths(kPoints), wave(kPoints), steps(kPoints);
    for (std::size_t k = 0; k < kPoints; ++k) {
        depths[k] = 20.0f * static_cast<float>(k) / kPoints;
        wave[k] = 5 + 4.5f * std::sin(0.013f * static_cast<float>(k));
        // Depths rise from 0 to just under 20; steps is a sawtooth that climbs from 0 towards 10
        // and restarts every 700 points.
        steps[k] = static_cast<float>(k % 700) / 70.0f;
    }
    struct Setup {
        float top, bottom, xMin, xMax;
        bool timeSeries;
    };
    // The four setups: the full range; depth 4..9 with windows; x 2..6 with windows; and x 3..3,
    // an axis with no range.
    const Setup setups[] = {
        {0, 20, 0, 10, false}, {4, 9, 0, 10, true}, {0, 20, 2, 6, true}, {0, 20, 3, 3, true}};
    auto build = [&](ChartRig<>& rig, const Setup& setup) {
        rig.depthAxis.Max = setup.top;
        rig.depthAxis.Min = setup.bottom;
        rig.xAxis.Min = setup.xMin;
        rig.xAxis.Max = setup.xMax;
        if (setup.timeSeries)
            rig.chart.YTimeSeries();
        rig.chart.AddSeries("wave", wave, depths, kRed, 2);
        rig.chart.AddSeries("steps",
                            SeriesPoints::Computed(kPoints, [&](std::size_t first, std::size_t count, float* out) {
                                std::copy(steps.begin() + static_cast<long>(first),
                                          steps.begin() + static_cast<long>(first + count), out);
                            }),
                            depths, kBlue, 1, 2);
        // A one-point series sits alongside the long ones.
        rig.chart.AddSeries("dot", {5}, {10}, kBlack);
    };
    for (const Setup& setup : setups) {
        SCOPED_TRACE(::testing::Message() << setup.top << ".." << setup.bottom << " m, x " << setup.xMin << ".."
                                          << setup.xMax);
        // plain paints on its own. ahead and other get their lines worked out together first, and
        // both must record the same calls as plain.
        ChartRig<> plain, ahead, other;
        build(plain, setup);
        build(ahead, setup);
        build(other, setup);
        plain.chart.Paint();
        WorkOutLinesTogether({&ahead.chart, &other.chart});
        ahead.chart.Paint();
        other.chart.Paint();
        EXPECT_EQ(CallsText(ahead.surface), CallsText(plain.surface));
        EXPECT_EQ(CallsText(other.surface), CallsText(plain.surface));
        EXPECT_GT(plain.surface.CallsOf(Kind::Line).size(), 4u);

        // The lines worked out were for that paint alone.
        for (ChartRig<>* rig : {&plain, &ahead}) {
            // Both ranges move after the first paint. An ahead chart that reused its earlier lines
            // would no longer match plain.
            rig->xAxis.Min = setup.xMin - 1;
            rig->depthAxis.Max = setup.top + 1;
            rig->surface.ClearCalls();
            rig->chart.Paint();
        }
        EXPECT_EQ(CallsText(ahead.surface), CallsText(plain.surface));
    }
}

TEST(XYChart, TimeSeriesWindowsFollowTheDepthAxis)
{
    const std::vector<float> ys = {0, 1, 2, 3, 4, 5};
    struct Case {
        float max, min; // top and bottom of the axis
        long first, last;
    } cases[] = {
        {1.5f, 3.5f, 1, 4},
        {-1, 10, 0, 5},
        {3.5f, 1.5f, 1, 4}, // the same range upside down
        {2, 3, 2, 3},       // ends on points: the window ends on them
    };
    // For 1.5..3.5 the window runs from index 1 to 4, keeping the last point above the range and
    // the first below it so the edge segments can be cut. A range past both ends clamps to 0..5,
    // and a range ending on points 2 and 3 keeps just those two.
    for (const auto& c : cases) {
        ChartRig<> rig;
        rig.depthAxis.Max = c.max;
        rig.depthAxis.Min = c.min;
        rig.chart.YTimeSeries();
        rig.chart.AddSeries("d", {1, 2, 3, 4, 5, 6}, ys, kRed);
        rig.chart.Paint();
        // The chart holds one window per series, giving the indices of the first and last points
        // to draw.
        ASSERT_EQ(rig.chart.ZoomRangeMin().size(), 1u);
        EXPECT_EQ(rig.chart.ZoomRangeMin()[0], c.first) << c.max << ".." << c.min;
        EXPECT_EQ(rig.chart.ZoomRangeMax()[0], c.last) << c.max << ".." << c.min;
        // The window also records the axis range it was worked out for.
        EXPECT_EQ(rig.chart.ZoomAxisMin(), c.min);
        EXPECT_EQ(rig.chart.ZoomAxisMax(), c.max);
    }

    // Range 1.5 at the top to 3.5 at the bottom: the polyline through points
    // 1 to 4, cut at both edges.
    ChartRig<> rig;
    rig.depthAxis.Max = 1.5f;
    rig.depthAxis.Min = 3.5f;
    rig.chart.YTimeSeries();
    rig.chart.AddSeries("d", {1, 2, 3, 4, 5, 6}, ys, kRed);
    rig.chart.Paint();
    auto lines = rig.LinesIn(kRed);
    ASSERT_EQ(lines.size(), 3u);
    // Depth now spans 1.5..3.5 over 4000, so 2000 per metre. Segment (2,1)–(3,2) crosses depth 1.5
    // halfway along, at x 2.5, giving (1750, 500); point (3,2) maps to (1900, 1500).
    ExpectLine(lines[0], 1750, 500, 1900, 1500, "cut at the top");
    ExpectLine(lines[1], 1900, 1500, 2200, 3500, "inside");
    // Point (5,4) lies below the range. The segment is cut at depth 3.5, where x is 4.5, giving
    // (2350, 4500).
    ExpectLine(lines[2], 2200, 3500, 2350, 4500, "cut at the bottom");

    // A series added after the windows were worked out is drawn whole, and a
    // window left from before a reset is cut to the new series.
    rig.chart.Reset();
    rig.chart.AddSeries("short", {2, 3, 4}, {0, 2, 3}, kRed);
    rig.chart.AddSeries("late", {1, 2}, {2, 3}, kBlue);
    rig.surface.ClearCalls();
    rig.chart.Paint();
    lines = rig.LinesIn(kRed);
    // The old window 1..4 is cut to index 2, the last of three points, leaving points 1 and 2:
    // (3,2) to (4,3).
    ASSERT_EQ(lines.size(), 1u); // points 1 and 2 of three
    ExpectLine(lines[0], 1900, 1500, 2200, 3500, "stale window");
    // Both points of "late" are used, so it is drawn as one whole segment.
    EXPECT_EQ(rig.LinesIn(kBlue).size(), 1u);
}

TEST(XYChart, TimeSeriesWindowsNeedAFirstGenerationDepthAxis)
{
    ChartRig<NewAxis> rig;
    rig.depthAxis.Max = 1.5f;
    rig.depthAxis.Min = 3.5f;
    rig.chart.YTimeSeries();
    rig.chart.AddSeries("d", {1, 2, 3, 4, 5, 6}, {0, 1, 2, 3, 4, 5}, kRed);
    rig.chart.Paint();
    // With a NewAxis as the depth axis no window is kept, yet the same three segments are drawn,
    // cut at the edges.
    EXPECT_TRUE(rig.chart.ZoomRangeMin().empty());
    EXPECT_EQ(rig.LinesIn(kRed).size(), 3u);
}

TEST(XYChart, WithoutAxesOrSurfaceAPaintDoesNothing)
{
    XYChart chart;
    chart.AddSeries("a", {1, 2}, {1, 2}, kRed);
    chart.Paint();
    // Each paint here lacks something: first the axes, then the surface, then the y axis. None of
    // them may draw anything.
    chart.SetContainer(nullptr);
    chart.Paint();
    RecordingSurface s;
    Axis x;
    x.SetContainer(&s);
    chart.SetXAxis(x); // no y axis yet
    chart.SetContainer(&s);
    chart.Paint();
    EXPECT_TRUE(s.Calls().empty());
}

TEST(XYChart, ShowsTheHourglassWhileItPaints)
{
    ChartRig<> rig;
    sondrix::testing::FakeUiServices ui;
    rig.chart.SetUiServices(&ui);
    rig.chart.Paint();
    // The busy pointer is pushed once for the paint and popped again by its end.
    EXPECT_EQ(ui.maxPointerDepth, 1);
    EXPECT_TRUE(ui.pointerStack.empty());
    EXPECT_EQ(ui.eventRuns, 0); // never inside a paint
}

} // namespace
} // namespace sondrix
