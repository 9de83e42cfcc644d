/*
 * Tests ProfileChart, a column of coloured bands between boundary depths. Add builds the lists of
 * bounds and colours and Reset empties them. Orientation picks the axis the bands run along, and
 * Paint draws through a RecordingSurface so each filled box, line and printed label can be read
 * back. ColumnRig links the column to a depth axis and a cross axis the way a chart window would,
 * and its Bands filter keeps only the coloured boxes so their corners can be checked against the
 * axis scale.
 */
#include "charting/profile_chart.h"

#include "charting/axis.h"
#include "charting/recording_surface.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace sondrix {
namespace {

using Kind = SurfaceCall::Kind;

constexpr Colour kRed = 0x0000FF;
constexpr Colour kBlue = 0xFF0000;
constexpr Colour kGreen = 0x00FF00;

// Add appends a boundary unless it comes after the second and its colour equals the last band's,
// in which case the last bound moves to the new x. Tracing the first case: 0 and 1 append as {0,
// 1}; red at 2 moves 1 to 2; blue at 3 appends; blue at 4 moves 3 to 4, giving {0, 2, 4} and {red,
// red, blue}.
TEST(ProfileChart, ABoundaryInTheColourOfTheLastBandMakesThatBandGrow)
{
    struct Case {
        const char* what;
        std::vector<std::pair<float, Colour>> adds;
        std::vector<float> bounds;
        std::vector<Colour> colours;
    } cases[] = {
        {"two red and two blue",
         {{0, kRed}, {1, kRed}, {2, kRed}, {3, kBlue}, {4, kBlue}},
         {0, 2, 4},
         {kRed, kRed, kBlue}},
        {"the first two always append", {{0, kRed}, {1, kRed}}, {0, 1}, {kRed, kRed}},
        {"alternating colours", {{0, kRed}, {1, kBlue}, {2, kRed}}, {0, 1, 2}, {kRed, kBlue, kRed}},
        {"one boundary", {{5, kGreen}}, {5}, {kGreen}},
    };
    for (const auto& c : cases) {
        ProfileChart chart;
        for (const auto& [x, colour] : c.adds)
            chart.Add(x, colour);
        EXPECT_EQ(chart.BandBounds(), c.bounds) << c.what;
        EXPECT_EQ(chart.BandColours(), c.colours) << c.what;
        chart.Reset();
        EXPECT_TRUE(chart.BandBounds().empty());
        EXPECT_TRUE(chart.BandColours().empty());
    }
}

// Names match without regard to case, Y or vertical giving Vertical and X or horizontal giving
// Horizontal. An unknown or empty word leaves the previous orientation, so each case can set a
// starting one first.
TEST(ProfileChart, OrientationByName)
{
    struct Case {
        const char* word;
        const char* before;
        const char* after;
    } cases[] = {
        {"Y", "", "Vertical"},           {"vertical", "", "Vertical"}, {"VERTICAL", "Horizontal", "Vertical"},
        {"x", "Vertical", "Horizontal"}, {"Horizontal", "", "Horizontal"},
        {"diagonal", "Vertical", "Vertical"}, {"", "Horizontal", "Horizontal"},
    };
    for (const auto& c : cases) {
        ProfileChart chart;
        // An empty before skips the first call, so the word is tried on a freshly made chart.
        if (*c.before)
            chart.Orientation(c.before);
        chart.Orientation(c.word);
        EXPECT_EQ(chart.OrientationName(), c.after) << c.word;
    }
}

// The column as the CPT graph window sets it up: opaque, bordered, on the
// depth axis (5 m at the top edge, 15 m at the bottom) of the charts' anchor
// and a short axis across the column's own anchor at 6405, 500, 855 x 4000.
struct ColumnRig {
    RecordingSurface surface;
    FixedAnchor chartAnchor{&surface, 1000, 500, 855, 4000};
    FixedAnchor columnAnchor{&surface, 6405, 500, 855, 4000};
    Axis depthAxis, columnAxis;
    ProfileChart column;
    // The depth axis runs from Min 15 to Max 5 over the chart anchor's 4000 twips, so 5 m lands at
    // y 500 and 15 m at 4500, 400 twips a metre. The column axis spans 0 to 1 across the column's
    // 855-twip width.
    explicit ColumnRig(const char* orientation = "Vertical")
    {
        depthAxis.LinkLeft(chartAnchor);
        depthAxis.Min = 15;
        depthAxis.Max = 5;
        depthAxis.MajorDivisions = 2;
        columnAxis.LinkTop(columnAnchor);
        columnAxis.MajorDivisions = 0;
        columnAxis.Min = 0;
        columnAxis.Max = 1;
        column.SetTransparent(false);
        column.SetBackColor(0xFFFFFF);
        column.SetBorder(true);
        column.SetYaxis(depthAxis);
        column.SetXAxis(columnAxis);
        column.SetContainer(&surface);
        // An empty name passed here leaves the chart's starting orientation in place.
        column.Orientation(orientation);
    }
    std::vector<SurfaceCall> Bands() const
    {
        std::vector<SurfaceCall> out;
        for (const auto& c : surface.CallsOf(Kind::FilledBox))
            if (c.colour != 0xFFFFFF) // not the background or a label box
                out.push_back(c);
        return out;
    }
};

void ExpectBox(const SurfaceCall& b, double x1, double y1, double x2, double y2, Colour colour, const char* what)
{
    EXPECT_NEAR(b.x1, x1, 1e-2) << what;
    EXPECT_NEAR(b.y1, y1, 1e-2) << what;
    EXPECT_NEAR(b.x2, x2, 1e-2) << what;
    EXPECT_NEAR(b.y2, y2, 1e-2) << what;
    EXPECT_EQ(b.colour, colour) << what;
}

TEST(ProfileChart, BandsFillTheColumnBetweenTheirDepthsCutToTheAxis)
{
    ColumnRig rig;
    EXPECT_EQ(rig.column.Left(), 6405);
    EXPECT_EQ(rig.column.Top(), 500);
    EXPECT_EQ(rig.column.Width(), 855);
    EXPECT_EQ(rig.column.Height(), 4000);
    // 0 to 10 red, 10 to 20 blue, 20 to 30 green (below the axis).
    rig.column.Add(0, kGreen); // the first colour is never drawn
    // The band from 0 to 10 takes red, the colour of its lower boundary. Cut at the top edge, it
    // spans y 500 to 500 + (10 - 5) * 400 = 2500.
    rig.column.Add(10, kRed);
    rig.column.Add(20, kBlue);
    // The band from 20 to 30 lies wholly past the 15 m edge, so only two bands survive clipping.
    rig.column.Add(30, kGreen);
    rig.column.Paint();
    const auto bands = rig.Bands();
    ASSERT_EQ(bands.size(), 2u);
    ExpectBox(bands[0], 6405, 500, 7260, 2500, kRed, "from the top edge down to 10 m");
    ExpectBox(bands[1], 6405, 2500, 7260, 4500, kBlue, "from 10 m to the bottom edge");

    // Background first, the frame over the bands, then the depth axis.
    const auto& calls = rig.surface.Calls();
    EXPECT_EQ(calls[0].kind, Kind::FilledBox);
    EXPECT_EQ(calls[0].colour, 0xFFFFFFu);
    EXPECT_EQ(calls[1].kind, Kind::Box);
    EXPECT_EQ(calls[4].kind, Kind::Line); // the frame's top edge after both bands
    EXPECT_EQ(calls[4].y1, 500);
    // With two major divisions the depth axis prints three labels, from Min to Max, with two
    // decimals.
    EXPECT_EQ(rig.surface.PrintedTexts(), (std::vector<std::string>{"15.00", "10.00", "5.00"}));
}

TEST(ProfileChart, BandsGivenFromTheBottomUpAreDrawnTheSame)
{
    ColumnRig rig;
    // Added deepest first, the boundaries still give one band from 8 to 12 m in the second colour:
    // y 500 + 3 * 400 = 1700 to 500 + 7 * 400 = 3300.
    rig.column.Add(12, kRed);
    rig.column.Add(8, kBlue);
    rig.column.Paint();
    const auto bands = rig.Bands();
    ASSERT_EQ(bands.size(), 1u);
    ExpectBox(bands[0], 6405, 1700, 7260, 3300, kBlue, "8 m to 12 m");
}

TEST(ProfileChart, WithoutBandsOnlyTheColumnAndItsAxisAreDrawn)
{
    ColumnRig single;
    // A single boundary makes no band, yet Paint still draws the column and prints the depth axis
    // labels.
    single.column.Add(7, kRed);
    single.column.Paint();
    EXPECT_TRUE(single.Bands().empty());
    EXPECT_FALSE(single.surface.PrintedTexts().empty());

    ColumnRig canvas;
    canvas.column.Add(0, kRed);
    canvas.column.Add(10, kBlue);
    // PaintCanvas draws only the background and frame, with neither bands nor labels.
    canvas.column.PaintCanvas();
    ASSERT_EQ(canvas.surface.Calls().size(), 2u); // background and frame
    EXPECT_TRUE(canvas.surface.PrintedTexts().empty());

    // The chart keeps its initial orientation, under which Paint draws just the same two calls.
    ColumnRig none("");
    none.column.Add(0, kRed);
    none.column.Add(10, kBlue);
    none.column.Paint();
    EXPECT_EQ(none.surface.Calls().size(), 2u);
}

TEST(ProfileChart, AHorizontalColumnRunsAlongItsXAxis)
{
    // Horizontally the bands follow the column axis, 0 to 1 over x 6405 to 7260. The band from 0
    // to 0.5 therefore ends at 6405 + 855 / 2 = 6832.5 and fills the full height.
    ColumnRig rig("x");
    rig.column.Add(0, kRed);
    rig.column.Add(0.5f, kBlue);
    rig.column.Paint();
    const auto bands = rig.Bands();
    ASSERT_EQ(bands.size(), 1u);
    ExpectBox(bands[0], 6405, 500, 6832.5, 4500, kBlue, "half the width, the whole height");
}

TEST(ProfileChart, ADepthAxisWithoutRangeDrawsNoBands)
{
    ColumnRig rig;
    // With Min equal to Max the depth axis has no extent to map depths onto.
    rig.depthAxis.Min = rig.depthAxis.Max;
    rig.column.Add(0, kRed);
    rig.column.Add(10, kBlue);
    rig.column.Paint();
    EXPECT_TRUE(rig.Bands().empty());
}

TEST(ProfileChart, WithoutAxesOrSurfaceAPaintDoesNothing)
{
    // With no axis linked, neither Paint nor PaintCanvas draws anything, before or after a surface
    // is attached.
    ProfileChart chart;
    chart.Orientation("y");
    chart.Add(0, kRed);
    chart.Add(1, kBlue);
    chart.Paint();
    chart.PaintCanvas();
    RecordingSurface s;
    chart.SetContainer(&s);
    chart.Paint();
    EXPECT_TRUE(s.Calls().empty());
}

} // namespace
} // namespace sondrix
