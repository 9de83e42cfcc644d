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
    EXPECT_NEAR(actual.x1, expected.x1, 1e-3) << what << ": " << actual;
    EXPECT_NEAR(actual.y1, expected.y1, 1e-3) << what << ": " << actual;
    EXPECT_NEAR(actual.x2, expected.x2, 1e-3) << what << ": " << actual;
    EXPECT_NEAR(actual.y2, expected.y2, 1e-3) << what << ": " << actual;
}

TEST(Viewport, LinesAreClippedToTheRectangleInEveryCase)
{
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
    for (const auto& c : cases) {
        Unit u;
        u.viewport.MoveTo(c.fromX, c.fromY);
        u.viewport.LineTo(c.toX, c.toY);
        const auto lines = u.Lines();
        if (!c.drawn) {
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
    v.MoveTo(5, 5);
    v.LineTo(5, 15);
    // A value axis with Max at the top: larger y lie higher.
    v.ScaleTop = 100;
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
    EXPECT_EQ(lines[0].colour, 0x345678u);
    EXPECT_EQ(u.surface.ForeColor(), 0x00FF00u);
}

TEST(Viewport, BoxesAreCutToTheRectangle)
{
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
        u.viewport.LineTo(30, 30, "BF");
        EXPECT_TRUE(u.surface.Calls().empty());
    }
    {
        Unit u;
        u.viewport.MoveTo(10, 10);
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
    EXPECT_EQ(u.viewport.ColourFlags(), 0x40FFFFFFu);
    u.surface.SetForeColor(0x112233);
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
    EXPECT_EQ(v.PenX(), 1);
}

// The pixels that a drawing's lines pass through, sampled finely along each.
std::set<std::pair<int, int>> PixelsTouched(const std::vector<SurfaceCall>& lines, double pixel)
{
    std::set<std::pair<int, int>> out;
    for (const auto& l : lines) {
        const double length = std::hypot(l.x2 - l.x1, l.y2 - l.y1);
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
        EXPECT_EQ(whole.size(), xs.size() - 1);
        EXPECT_LT(thinned.size(), whole.size() / 10) << depthSeries;
        EXPECT_EQ(PixelsTouched(thinned, 15), PixelsTouched(whole, 15)) << depthSeries;
    }
}

TEST(Viewport, APolylineOfOnePointDrawsThatPoint)
{
    Unit u;
    const float x = 40, y = 60;
    u.viewport.Polyline(&x, &y, 1);
    const auto lines = u.Lines();
    ASSERT_EQ(lines.size(), 1u);
    ExpectSegment(lines[0], {40, 60, 40, 60}, "dot");
}

} // namespace
} // namespace sondrix
