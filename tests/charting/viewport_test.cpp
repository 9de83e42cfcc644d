/*
 * Tests Viewport, which maps user-scale coordinates onto a linked rectangle of a surface and draws
 * clipped lines, boxes and polylines there through a RecordingSurface. MoveTo sets the pen. Each
 * LineTo maps both ends onto the rectangle, cuts the segment or box to it, and moves the pen to
 * the given end whether or not anything is drawn. Unit gives a 100 by 100 rectangle whose user
 * units equal surface units, so clipped coordinates read straight off. Later tests check flipped
 * scales, non-finite points, frame painting, and that Polyline's thinning matches PlainThinning, a
 * slow reference of the same rule.
 */
#include "charting/viewport.h"

#include "charting/recording_surface.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <algorithm>
#include <optional>
#include <random>
#include <vector>

namespace sondrix {
namespace {

using Kind = SurfaceCall::Kind;

// Two end points, compared field by field, with operator<< printing them in failure messages.
struct Segment {
    double x1, y1, x2, y2;
};

std::ostream& operator<<(std::ostream& os, const Segment& s)
{
    return os << "(" << s.x1 << ", " << s.y1 << ")-(" << s.x2 << ", " << s.y2 << ")";
}

// A viewport on a 100 x 100 rectangle at the surface's origin whose user
// units are the surface's units.
struct Unit {
    RecordingSurface surface;
    FixedAnchor rect{&surface, 0, 0, 100, 100};
    Viewport viewport;
    // A 100-unit scale over a 100-twip rectangle at the origin makes the mapping the identity.
    Unit()
    {
        viewport.Link(rect);
        viewport.ScaleLeft = 0;
        viewport.ScaleTop = 0;
        viewport.ScaleWidth = 100;
        viewport.ScaleHeight = 100;
    }
    std::vector<Segment> Lines() const
    {
        std::vector<Segment> out;
        for (const auto& c : surface.CallsOf(Kind::Line))
            out.push_back({c.x1, c.y1, c.x2, c.y2});
        return out;
    }
};

void ExpectSegment(const Segment& actual, const Segment& expected, const std::string& what)
{
    // A thousandth of a unit absorbs float rounding in the clip intersections.
    EXPECT_NEAR(actual.x1, expected.x1, 1e-3) << what << ": " << actual;
    EXPECT_NEAR(actual.y1, expected.y1, 1e-3) << what << ": " << actual;
    EXPECT_NEAR(actual.x2, expected.x2, 1e-3) << what << ": " << actual;
    EXPECT_NEAR(actual.y2, expected.y2, 1e-3) << what << ": " << actual;
}

TEST(Viewport, LinesAreClippedToTheRectangleInEveryCase)
{
    // The drawn field holds the segment the surface should receive, or nullopt for none. Segments
    // start from the lower x, or from the lower y when vertical, whatever the drawing direction.
    // For the left edge the slope is 50 / 100, so at x 0, y is 20 + 50 * 0.5 = 45. Top and bottom
    // at slope 20 / 140 give x 40 + 20 * 20 / 140 = 42.857 and 40 + 120 * 20 / 140 = 57.143.
    struct Case {
        const char* what;
        float fromX, fromY, toX, toY;
        std::optional<Segment> drawn;
    } cases[] = {
        {"inside", 10, 20, 80, 60, Segment{10, 20, 80, 60}},
        {"inside, drawn left to right", 80, 60, 10, 20, Segment{10, 20, 80, 60}},
        {"crossing the left edge", -50, 20, 50, 70, Segment{0, 45, 50, 70}},
        {"crossing the right edge", 50, 20, 150, 70, Segment{50, 20, 100, 45}},
        {"crossing the top edge", 40, -20, 60, 20, Segment{50, 0, 60, 20}},
        {"crossing the bottom edge", 40, 80, 60, 120, Segment{40, 80, 50, 100}},
        {"crossing two edges", -50, 20, 150, 60, Segment{0, 30, 100, 50}},
        {"crossing top and bottom", 40, -20, 60, 120, Segment{42.857143f, 0, 57.142857f, 100}},
        {"diagonal through two corners", -10, -10, 110, 110, Segment{0, 0, 100, 100}},
        {"diagonal from corner to corner", 0, 100, 100, 0, Segment{0, 100, 100, 0}},
        {"touching a corner only", -10, 10, 10, -10, Segment{0, 0, 0, 0}},
        {"outside, sloped", 120, 10, 180, 90, std::nullopt},
        {"outside, cutting past a corner", -20, 10, 10, -20, std::nullopt},
        {"vertical, clamped at both ends", 50, -20, 50, 120, Segment{50, 0, 50, 100}},
        {"vertical, upward", 50, 80, 50, 30, Segment{50, 30, 50, 80}},
        {"vertical, right of the rectangle", 150, 20, 150, 80, std::nullopt},
        {"vertical, wholly above", 50, -40, 50, -10, std::nullopt},
        {"vertical on the right edge", 100, 20, 100, 30, Segment{100, 20, 100, 30}},
        {"horizontal below", 20, 150, 80, 150, std::nullopt},
        {"horizontal, clamped", -30, 40, 130, 40, Segment{0, 40, 100, 40}},
        {"horizontal, wholly left", -30, 40, -10, 40, std::nullopt},
        {"zero length inside", 30, 30, 30, 30, Segment{30, 30, 30, 30}},
    };
    // The corner-touching line passes exactly through (0, 0) and yields a zero-length segment,
    // while the line x + y = -10 misses the rectangle entirely.
    for (const auto& c : cases) {
        Unit u;
        u.viewport.MoveTo(c.fromX, c.fromY);
        u.viewport.LineTo(c.toX, c.toY);
        const auto lines = u.Lines();
        if (!c.drawn) {
            // The ternary prints the stray segment only when one was drawn.
            EXPECT_TRUE(lines.empty()) << c.what << ": " << (lines.empty() ? Segment{} : lines[0]);
        } else {
            ASSERT_EQ(lines.size(), 1u) << c.what;
            ExpectSegment(lines[0], *c.drawn, c.what);
        }
        // The current point is the end given, drawn or not.
        EXPECT_EQ(u.viewport.PenX(), c.toX) << c.what;
        EXPECT_EQ(u.viewport.PenY(), c.toY) << c.what;
    }
}

TEST(Viewport, MapsUserUnitsOntoTheRectangleWithEitherSignOfExtent)
{
    RecordingSurface surface;
    FixedAnchor rect(&surface, 1000, 500, 2000, 4000);
    Viewport v;
    v.Link(rect);
    // A depth axis: 0 at the top, 20 at the bottom; x from 0 to 10.
    v.ScaleLeft = 0;
    v.ScaleWidth = 10;
    v.ScaleTop = 0;
    v.ScaleHeight = 20;
    // x maps as 1000 + x * 2000 / 10 and y as 500 + y * 4000 / 20, so (5, 5) to (5, 15) lands at x
    // 2000, y 1500 to 3500.
    v.MoveTo(5, 5);
    v.LineTo(5, 15);
    // A value axis with Max at the top: larger y lie higher.
    v.ScaleTop = 100;
    // A negative extent flips the axis: y 25 maps to 500 + (25 - 100) * 4000 / -100 = 3500 and y
    // 75 to 1500, while x 0 to 10 spans 1000 to 3000.
    v.ScaleHeight = -100;
    v.MoveTo(0, 25);
    v.LineTo(10, 75);
    const auto lines = surface.CallsOf(Kind::Line);
    ASSERT_EQ(lines.size(), 2u);
    ExpectSegment({lines[0].x1, lines[0].y1, lines[0].x2, lines[0].y2}, {2000, 1500, 2000, 3500}, "depth");
    ExpectSegment({lines[1].x1, lines[1].y1, lines[1].x2, lines[1].y2}, {1000, 3500, 3000, 1500}, "value");
}

TEST(Viewport, ReadsTheRectangleAgainBeforeEveryLine)
{
    Unit u;
    // The line still shifts by 1000 because the rectangle's position is read when the line is
    // drawn, not when it is linked.
    u.rect.SetLeft(1000); // moved after linking
    u.viewport.MoveTo(0, 50);
    u.viewport.LineTo(100, 50);
    const auto lines = u.Lines();
    ASSERT_EQ(lines.size(), 1u);
    ExpectSegment(lines[0], {1000, 50, 1100, 50}, "moved");
}

TEST(Viewport, LinesUseTheViewportColourAndLeaveTheSurfaceColour)
{
    Unit u;
    u.surface.SetForeColor(0x00FF00);
    u.viewport.SetForecolor(0x12345678); // only 24 bits count
    EXPECT_EQ(u.viewport.Forecolor(), 0x345678u);
    u.viewport.MoveTo(10, 10);
    u.viewport.LineTo(90, 90);
    const auto lines = u.surface.CallsOf(Kind::Line);
    ASSERT_EQ(lines.size(), 1u);
    // The line takes the masked viewport colour while the surface's own fore colour stays as it
    // was.
    EXPECT_EQ(lines[0].colour, 0x345678u);
    EXPECT_EQ(u.surface.ForeColor(), 0x00FF00u);
}

TEST(Viewport, BoxesAreCutToTheRectangle)
{
    // Mode text is trimmed and compared without case: BF gives a filled box, B an outline, and any
    // other text draws nothing. Boxes are cut to the rectangle with the top corner first, so (10,
    // 70) to (60, -20) becomes (10, 0) to (60, 70). A box wholly outside on any side draws
    // nothing, yet the pen still moves.
    struct Case {
        const char* what;
        const char* mode;
        float fromX, fromY, toX, toY;
        std::optional<Segment> drawn; // the two corners drawn
        Kind kind;
    } cases[] = {
        {"filled, inside", "BF", 10, 20, 60, 70, Segment{10, 20, 60, 70}, Kind::FilledBox},
        {"filled, lower case with blanks", " bf ", 10, 20, 60, 70, Segment{10, 20, 60, 70}, Kind::FilledBox},
        {"outline", "b", 10, 20, 60, 70, Segment{10, 20, 60, 70}, Kind::Box},
        {"straddling the top", "BF", 10, -20, 60, 30, Segment{10, 0, 60, 30}, Kind::FilledBox},
        {"straddling the bottom and right", "BF", 50, 50, 150, 150, Segment{50, 50, 100, 100}, Kind::FilledBox},
        {"corners bottom first", "BF", 10, 70, 60, -20, Segment{10, 0, 60, 70}, Kind::FilledBox},
        {"both below", "BF", 10, 120, 60, 150, std::nullopt, Kind::FilledBox},
        {"both above", "BF", 10, -50, 60, -1, std::nullopt, Kind::FilledBox},
        {"wholly left", "BF", -60, 10, -10, 50, std::nullopt, Kind::FilledBox},
        {"wholly right", "BF", 110, 10, 160, 50, std::nullopt, Kind::FilledBox},
        {"another mode", "X", 10, 20, 60, 70, std::nullopt, Kind::FilledBox},
    };
    for (const auto& c : cases) {
        Unit u;
        u.viewport.SetForecolor(0x0000FF);
        u.viewport.MoveTo(c.fromX, c.fromY);
        u.viewport.LineTo(c.toX, c.toY, c.mode);
        const auto& calls = u.surface.Calls();
        EXPECT_EQ(u.viewport.PenX(), c.toX) << c.what;
        EXPECT_EQ(u.viewport.PenY(), c.toY) << c.what;
        if (!c.drawn) {
            EXPECT_TRUE(calls.empty()) << c.what;
            continue;
        }
        ASSERT_EQ(calls.size(), 1u) << c.what;
        EXPECT_EQ(calls[0].kind, c.kind) << c.what;
        EXPECT_EQ(calls[0].colour, 0x0000FFu) << c.what;
        ExpectSegment({calls[0].x1, calls[0].y1, calls[0].x2, calls[0].y2}, *c.drawn, c.what);
    }
}

TEST(Viewport, ABandAcrossTheFullWidthBetweenTwoDepths)
{
    RecordingSurface surface;
    FixedAnchor rect(&surface, 6405, 960, 855, 4695);
    Viewport v;
    v.Link(rect);
    v.ScaleLeft = 0;
    v.ScaleWidth = 1;
    v.ScaleTop = 0;
    v.ScaleHeight = 30;
    v.MoveTo(0, 10);
    // With 30 units over 4695 twips, depths 10 and 20 map to 960 + 10 * 4695 / 30 = 960 + 1565 and
    // 960 + 3130, and x 0 to 1 covers the full 855-twip width.
    v.LineTo(1, 20, "bf");
    const auto boxes = surface.CallsOf(Kind::FilledBox);
    ASSERT_EQ(boxes.size(), 1u);
    ExpectSegment({boxes[0].x1, boxes[0].y1, boxes[0].x2, boxes[0].y2}, {6405, 960 + 1565, 7260, 960 + 3130}, "band");
}

TEST(Viewport, NothingIsDrawnWherePointsMapToNoFinitePlace)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    {
        Unit u;
        u.viewport.ScaleWidth = 0; // an axis with Min = Max
        u.viewport.MoveTo(10, 10);
        u.viewport.LineTo(20, 20);
        // Filled boxes are skipped too when the scale has no width.
        u.viewport.LineTo(30, 30, "BF");
        EXPECT_TRUE(u.surface.Calls().empty());
    }
    {
        Unit u;
        u.viewport.MoveTo(10, 10);
        // A step is skipped when either end is not finite. So the step to NaN, the step from it,
        // the step to infinity and the step from that all draw nothing.
        u.viewport.LineTo(nan, 20);
        u.viewport.LineTo(30, 30); // from a point that is not a number
        u.viewport.LineTo(inf, 30);
        u.viewport.LineTo(40, 40);
        u.viewport.LineTo(50, 50); // drawn
        const auto lines = u.Lines();
        ASSERT_EQ(lines.size(), 1u);
        ExpectSegment(lines[0], {40, 40, 50, 50}, "after the gaps");
    }
}

TEST(Viewport, PaintDrawsTheBackgroundAndFrameAsItsFlagsSay)
{
    Unit u;
    EXPECT_EQ(u.viewport.ColourFlags(), 0xC0000000u); // transparent, bordered, black
    u.viewport.SetBackColor(0xFFFFFF);
    u.viewport.SetTransparent(false);
    // Clearing transparency and setting a white back colour puts 0xFFFFFF in the low 24 bits and
    // leaves 0x40 in the top byte.
    EXPECT_EQ(u.viewport.ColourFlags(), 0x40FFFFFFu);
    u.surface.SetForeColor(0x112233);
    // Opaque and bordered, Paint fills the rectangle in the back colour and then outlines it in
    // the surface's current fore colour.
    u.viewport.Paint();
    auto calls = u.surface.Calls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].kind, Kind::FilledBox);
    EXPECT_EQ(calls[0].colour, 0xFFFFFFu);
    EXPECT_EQ(calls[1].kind, Kind::Box);
    EXPECT_EQ(calls[1].colour, 0x112233u);

    u.surface.ClearCalls();
    u.viewport.SetTransparent(true);
    u.viewport.SetBorder(false);
    u.viewport.Paint();
    u.viewport.PaintBorder();
    EXPECT_TRUE(u.surface.Calls().empty());

    u.viewport.SetBorder(true);
    // PaintBorder draws the frame as four separate lines, going clockwise from the top-left
    // corner.
    u.viewport.PaintBorder();
    const auto lines = u.Lines();
    ASSERT_EQ(lines.size(), 4u);
    ExpectSegment(lines[0], {0, 0, 100, 0}, "top, left to right");
    ExpectSegment(lines[1], {100, 0, 100, 100}, "right, downward");
    ExpectSegment(lines[2], {100, 100, 0, 100}, "bottom, right to left");
    ExpectSegment(lines[3], {0, 100, 0, 0}, "left, upward");
}

TEST(Viewport, WithoutASurfaceNothingHappens)
{
    Viewport v;
    v.ScaleWidth = v.ScaleHeight = 1;
    v.MoveTo(0, 0);
    v.LineTo(1, 1);
    v.LineTo(1, 1, "BF");
    v.Paint();
    v.PaintBorder();
    const float xs[] = {0, 1}, ys[] = {0, 1};
    v.Polyline(xs, ys, 2);
    // With no linked rectangle nothing is drawn, yet LineTo still moves the pen.
    EXPECT_EQ(v.PenX(), 1);
}

// The pixels that a drawing's lines pass through, sampled finely along each.
std::set<std::pair<int, int>> PixelsTouched(const std::vector<SurfaceCall>& lines, double pixel)
{
    // Each line is sampled along its length, and each sample's coordinates divided by the pixel
    // size and floored give its cell. Two drawings look the same on screen when their cell sets
    // match.
    std::set<std::pair<int, int>> out;
    for (const auto& l : lines) {
        const double length = std::hypot(l.x2 - l.x1, l.y2 - l.y1);
        // The ceil keeps the spacing at or under a sixteenth of a pixel, and the max gives a
        // zero-length line one step.
        const int steps = std::max(1, static_cast<int>(std::ceil(length / (pixel / 16))));
        for (int k = 0; k <= steps; ++k) {
            const double t = static_cast<double>(k) / steps;
            out.insert({static_cast<int>(std::floor((l.x1 + t * (l.x2 - l.x1)) / pixel)),
                        static_cast<int>(std::floor((l.y1 + t * (l.y2 - l.y1)) / pixel))});
        }
    }
    return out;
}

TEST(Viewport, APolylineOfManyPointsIsThinnedWithoutChangingThePixelsItTouches)
{
    // 20,000 noisy readings down 150 pixel rows, so that most points share a
    // row with their neighbours, and a series that stays on few columns.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> noise(0, 10);
    std::vector<float> depthXs, depthYs, flatXs, flatYs;
    // The depth series steps y by 0.001 over 20 units drawn into 150 rows, about 133 points a row,
    // with x noise from 0 to 10 and a 30-unit shift on the first five of every 3000 points. The
    // flat series steps x by 0.0025 over 100 columns, 200 points a column.
    for (int i = 0; i < 20000; ++i) {
        depthYs.push_back(static_cast<float>(i) * 0.001f);
        depthXs.push_back(noise(random) + (i % 3000 < 5 ? 30.0f : 0.0f));
        flatXs.push_back(static_cast<float>(i) * 0.0025f);
        flatYs.push_back(noise(random) * 2);
    }
    auto draw = [](const std::vector<float>& xs, const std::vector<float>& ys, bool asPolyline) {
        RecordingSurface s;
        FixedAnchor rect(&s, 300, 300, 1500, 2250); // 100 x 150 pixels
        Viewport v;
        v.Link(rect);
        v.ScaleLeft = 0;
        v.ScaleWidth = 50;
        v.ScaleTop = 0;
        v.ScaleHeight = 20;
        if (asPolyline) {
            v.Polyline(xs.data(), ys.data(), xs.size());
        } else {
            v.MoveTo(xs[0], ys[0]);
            for (std::size_t i = 1; i < xs.size(); ++i)
                v.LineTo(xs[i], ys[i]);
        }
        return s.CallsOf(Kind::Line);
    };
    for (bool depthSeries : {true, false}) {
        const auto& xs = depthSeries ? depthXs : flatXs;
        const auto& ys = depthSeries ? depthYs : flatYs;
        const auto thinned = draw(xs, ys, true);
        const auto whole = draw(xs, ys, false);
        // Every point lies inside the scale, so the line-by-line drawing yields one line per step.
        EXPECT_EQ(whole.size(), xs.size() - 1);
        EXPECT_LT(thinned.size(), whole.size() / 10) << depthSeries;
        // Thinning must cut the line count more than tenfold yet touch exactly the same 15-twip
        // cells.
        EXPECT_EQ(PixelsTouched(thinned, 15), PixelsTouched(whole, 15)) << depthSeries;
    }
}

// The thinning a polyline does, point by point: each point mapped as the
// viewport maps it (surface = (v - ScaleLeft) * Width / ScaleWidth + Left),
// runs of points on one pixel column (else row) kept as their first, last,
// lowest and highest across the run. The indices of the kept points.
std::vector<std::size_t> PlainThinning(const Viewport& v, const Surface& c, const std::vector<float>& xs,
                                       const std::vector<float>& ys, double left, double top, double width,
                                       double height)
{
    struct P {
        float x, y;
    };
    // Each point is mapped in double and rounded to float before any cell test, so cell membership
    // is decided on the float values.
    auto map = [&](std::size_t i) {
        return P{static_cast<float>((static_cast<double>(xs[i]) - v.ScaleLeft) * width / v.ScaleWidth + left),
                 static_cast<float>((static_cast<double>(ys[i]) - v.ScaleTop) * height / v.ScaleHeight + top)};
    };
    // One pixel in the surface's scale units is its scale extent times twips per pixel over its
    // width in twips. It is made positive so that a flipped scale still gives a cell size, and
    // cells are counted by floor from ScaleLeft and ScaleTop.
    const double columnWidth = std::abs(c.ScaleWidth() * c.TwipsPerPixelX() / c.Width());
    const double rowHeight = std::abs(c.ScaleHeight() * c.TwipsPerPixelY() / c.Height());
    auto columnOf = [&](const P& p) { return std::floor((p.x - c.ScaleLeft()) / columnWidth); };
    auto rowOf = [&](const P& p) { return std::floor((p.y - c.ScaleTop()) / rowHeight); };
    auto finite = [](const P& p) { return std::isfinite(p.x) && std::isfinite(p.y); };
    std::vector<std::size_t> kept;
    const std::size_t n = xs.size();
    std::size_t i = 0;
    while (i < n) {
        const P start = map(i);
        // A point mapping to infinity or NaN is kept on its own and never joins a run.
        if (!finite(start)) {
            kept.push_back(i++);
            continue;
        }
        int run = 0; // 1 a column, 2 a row
        std::size_t j = i + 1;
        for (; j < n; ++j) {
            const P p = map(j);
            if (!finite(p))
                break;
            const bool column = columnOf(p) == columnOf(start), row = rowOf(p) == rowOf(start);
            // The first neighbour fixes the run's kind: the same column makes a column run,
            // otherwise the same row makes a row run. If it shares neither, the run is just the
            // start point.
            if (run == 0)
                run = column ? 1 : row ? 2 : 0;
            // Once fixed, the run continues only while each point stays in the start's column, or
            // row. A point that changes cell or fails to map ends it.
            if (run == 0 || (run == 1 ? !column : !row))
                break;
        }
        // Runs of four or fewer points are kept whole, since the summary below keeps up to four
        // points anyway.
        if (j - i <= 4) {
            for (std::size_t k = i; k < j; ++k)
                kept.push_back(k);
        } else {
            // The across value is the coordinate that varies inside the run: y in a column run, x
            // in a row run.
            auto across = [&](std::size_t k) { return run == 1 ? map(k).y : map(k).x; };
            std::size_t low = i, high = i;
            for (std::size_t k = i + 1; k < j; ++k) {
                // Strict comparisons keep the earliest index among ties.
                if (across(k) < across(low))
                    low = k;
                if (across(k) > across(high))
                    high = k;
            }
            // The extremes are kept in index order, dropping any that coincide with the first or
            // last. A six-point run whose lowest point is i + 2 and highest is i + 4 keeps i, i +
            // 2, i + 4 and i + 5.
            const std::size_t a = std::min(low, high), b = std::max(low, high);
            kept.push_back(i);
            if (a != i && a != j - 1)
                kept.push_back(a);
            if (b != a && b != i && b != j - 1)
                kept.push_back(b);
            kept.push_back(j - 1);
        }
        i = j;
    }
    return kept;
}

TEST(Viewport, APolylineDrawsTheLinesOfThePlainThinningOnAnyScaleAndValues)
{
    // Long series, so that the polyline tells pixel cells by bounds found
    // once, on scales either way up, with values on the cells' edges, far off
    // the chart, infinite, not a number and mapping beyond a float.
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    std::mt19937 random(11);
    std::uniform_real_distribution<float> noise(0, 1);
    const int n = 60000;
    auto series = [&](int kind, std::vector<float>& xs, std::vector<float>& ys) {
        for (int i = 0; i < n; ++i) {
            float x = 0, y = static_cast<float>(i) * (20.0f / n);
            switch (kind) {
            case 0: x = 50 * noise(random); break;                             // noisy, down the depth
            // A column is 50 units / 100 = 0.5, so rounding to halves puts every x on a cell edge.
            case 1: x = std::round(noise(random) * 100) * 0.5f; break;          // on the cells' edges (0.5 a column)
            case 2: x = 25 + 0.01f * std::sin(i * 0.01f); y = 20 * noise(random); break; // along one column
            // Every seventh point goes far left and the rest far right, at up to a million units.
            case 3: x = (i % 7 == 0 ? -1e6f : 1e6f) * noise(random); break;    // far off both sides
            // This series mixes infinities, NaNs and negative zero into ordinary noise. The next
            // one adds ±3e38 values, which on the first scale are multiplied by 1500 / 50 = 30 and
            // so overflow a float.
            case 4: x = i % 97 == 0 ? inf : i % 89 == 0 ? nan : i % 83 == 0 ? -0.0f : 10 * noise(random); break;
            case 5: x = i % 50 == 0 ? 3e38f : i % 51 == 0 ? -3e38f : 50 * noise(random); break;
            }
            xs.push_back(x);
            ys.push_back(y);
        }
    };
    struct Scale {
        float left, width, top, height;
    } scales[] = {{0, 50, 0, 20}, {0, 50, 20, -20}, {50, -50, 0, 20}, {-3, 1e-30f, 20, -20}};
    for (int kind = 0; kind < 6; ++kind)
        for (const Scale& scale : scales) {
            std::vector<float> xs, ys;
            series(kind, xs, ys);
            // A viewport on 100 x 150 pixels of the surface, on the scale.
            auto scaled = [&scale](Viewport& v, FixedAnchor& rect) {
                v.Link(rect);
                v.ScaleLeft = scale.left;
                v.ScaleWidth = scale.width;
                v.ScaleTop = scale.top;
                v.ScaleHeight = scale.height;
            };
            RecordingSurface s;
            FixedAnchor rect(&s, 300, 300, 1500, 2250);
            Viewport v;
            scaled(v, rect);
            v.Polyline(xs.data(), ys.data(), xs.size());
            const auto thinned = s.CallsOf(Kind::Line);

            RecordingSurface plainSurface;
            FixedAnchor plainRect(&plainSurface, 300, 300, 1500, 2250);
            Viewport plain;
            scaled(plain, plainRect);
            // The reference runs on its own surface of the same geometry, and its kept points are
            // then drawn one LineTo at a time.
            const auto kept = PlainThinning(plain, plainSurface, xs, ys, 300, 300, 1500, 2250);
            plain.MoveTo(xs[kept[0]], ys[kept[0]]);
            for (std::size_t k = 1; k < kept.size(); ++k)
                plain.LineTo(xs[kept[k]], ys[kept[k]]);
            const auto expected = plainSurface.CallsOf(Kind::Line);

            const std::string what = "series " + std::to_string(kind) + ", scale " + std::to_string(scale.width) +
                                     " x " + std::to_string(scale.height);
            ASSERT_EQ(thinned.size(), expected.size()) << what;
            // The thinning must at least halve the lines for every series and scale.
            EXPECT_LT(thinned.size(), xs.size() / 2) << what;
            for (std::size_t k = 0; k < thinned.size(); ++k) {
                const Segment a{thinned[k].x1, thinned[k].y1, thinned[k].x2, thinned[k].y2};
                const Segment b{expected[k].x1, expected[k].y1, expected[k].x2, expected[k].y2};
                // Exact equality is required, so the polyline must give the very same segments, in
                // order, as the reference's kept points.
                ASSERT_TRUE(a.x1 == b.x1 && a.y1 == b.y1 && a.x2 == b.x2 && a.y2 == b.y2)
                    << what << ", line " << k << ": " << a << " where the plain thinning draws " << b;
            }
        }
}

TEST(Viewport, APolylineOfOnePointDrawsThatPoint)
{
    Unit u;
    const float x = 40, y = 60;
    // A single point draws a zero-length line at its own position.
    u.viewport.Polyline(&x, &y, 1);
    const auto lines = u.Lines();
    ASSERT_EQ(lines.size(), 1u);
    ExpectSegment(lines[0], {40, 60, 40, 60}, "dot");
}

} // namespace
} // namespace sondrix
