/*
 * Tests for the CPT graph model, run against recording surfaces so that positions, colours and
 * draw calls can be checked. Each test builds a GraphFixture, fills the sounding and, if it needs
 * one, a Robertson profile in a result form. It then creates a graph by key and calls Display or
 * state.Show before reading anything, because charts, series and controls only exist after that
 * call. The tests check the layout arithmetic, which series are drawn and how they share depth
 * arrays, the water-table marker, soil bands, pointer readouts, dividers and comments stored as
 * fractions, and which charts a rescale repaints.
 */
#include "graphs/cpt_graph.h"

#include "charting/recording_surface.h"
#include "core/data.h"
#include "core/scales.h"
#include "graphs/cpt_graph_layout.h"
#include "graphs/graphs_state.h"
#include "graph_test_support.h"
#include "results/result_forms.h"
#include "support/fake_ui_services.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace sondrix {
namespace {

using namespace cpt_design;
using testing::FakeUiServices;
using testing::GraphFixture;

// --- Layout ------------------------------------------------------------------

TEST(CPTGraphLayout, TheSetUpSizeGivesTheDesignedChartsAndAWiderWindowWiderCharts)
{
    // At the design window, charts are 855 twips wide and sit 495 apart, so each left edge steps
    // by 1350: 1065, 2415, 3765 and 5115, with the profile column at 6465.
    const CPTGraphLayout design = LayOutCPTGraph(kWindowWidth, kWindowHeight);
    EXPECT_DOUBLE_EQ(design.chartWidth, 855);
    EXPECT_DOUBLE_EQ(design.chartHeight, 4695);
    EXPECT_DOUBLE_EQ(design.chartLefts[0], 1065);
    EXPECT_DOUBLE_EQ(design.chartLefts[1], 1065 + 855 + 495);
    EXPECT_DOUBLE_EQ(design.chartLefts[3], 1065 + 3 * (855 + 495));
    EXPECT_DOUBLE_EQ(design.profileLeft, 1065 + 4 * (855 + 495));
    EXPECT_DOUBLE_EQ(design.top, 960);
    EXPECT_DOUBLE_EQ(design.bottom, 960 + 4695);
    EXPECT_DOUBLE_EQ(design.backgroundWidth, kFormWidth - 840);
    EXPECT_DOUBLE_EQ(design.backgroundHeight, kFormHeight - 345);

    // 1000 extra twips add 200 to each chart. Five columns share it: four charts plus a profile
    // column as wide as a chart (a divider spans the profile's left edge plus 855).
    const CPTGraphLayout wider = LayOutCPTGraph(kWindowWidth + 1000, kWindowHeight);
    EXPECT_DOUBLE_EQ(wider.chartWidth, 1055);
    EXPECT_DOUBLE_EQ(wider.chartHeight, 4695);
    EXPECT_DOUBLE_EQ(wider.chartLefts[1] - wider.chartLefts[0], 1055 + 495);
    EXPECT_DOUBLE_EQ(wider.profileLeft, 1065 + 4 * (1055 + 495));

    // A window too small for charts gives none, never negative sizes.
    const CPTGraphLayout tiny = LayOutCPTGraph(1000, 800);
    // With a 1000 x 800 window, the sizes are clamped to zero instead of going negative.
    EXPECT_EQ(tiny.chartWidth, 0);
    EXPECT_EQ(tiny.chartHeight, 0);
    // The background is the window less 120 and less the 840-twip toolbar, which gives 40 here.
    EXPECT_EQ(tiny.backgroundWidth, 1000 - 120 - 840);
}

TEST(CPTGraphLayout, TheModelPlacesChartsAndAnchorsWhereTheLayoutSays)
{
    GraphFixture f;
    f.FillSounding();
    CPTGraph& g = f.Graph(kCPTGraphKey);
    g.Display();
    for (int j = 0; j < 4; ++j) {
        EXPECT_NEAR(g.DataChart(j).Left(), 1065 + j * (855 + 495), 0.01) << j;
        EXPECT_NEAR(g.DataChart(j).Width(), 855, 0.01) << j;
        EXPECT_NEAR(g.DataChart(j).Top(), 960, 0.01) << j;
        EXPECT_NEAR(g.DataChart(j).Height(), 4695, 0.01) << j;
        EXPECT_NEAR(g.ChartAnchor(j).Height(), 4695, 0.01) << j;
    }
    EXPECT_NEAR(g.ProfileAnchor().Left(), 1065 + 4 * (855 + 495), 0.01);

    // Half a form height more (500 twips) makes every chart and axis 4695 + 500 = 5195 tall.
    g.Resize(kFormWidth + 1000, kFormHeight + 500);
    EXPECT_NEAR(g.DataChart(3).Width(), 1055, 0.01);
    EXPECT_NEAR(g.DataChart(3).Left(), 1065 + 3 * (1055 + 495), 0.01);
    EXPECT_NEAR(g.DepthAxis().Length(), 5195, 0.01);
    EXPECT_NEAR(g.ProfileAnchor().Height(), 5195, 0.01);
    // The water-table axis is laid over the u axis of chart 2 and must follow it after a resize.
    EXPECT_NEAR(g.GWTAxis().X(), g.XAxis(2).X(), 0.01);
    EXPECT_NEAR(g.GWTAxis().Length(), g.XAxis(2).Length(), 0.01);
}

TEST(CPTGraphLayout, LabelFormatsFollowTheSpan)
{
    struct Case {
        double min, max;
        const char* format;
    };
    // The pattern depends on the absolute span: 1 gives one decimal, 0.5 two, and 10 or more none.
    // A reversed range behaves like its forward one, while a zero span, NaN or infinity still
    // gives a usable pattern.
    const Case cases[] = {{0, 1, "0.0"},     {0, 0.5, "0.00"}, {0, 10, "0"},       {10, 0, "0"},
                          {2, 2, "0.00"},    {0, 9.99, "0.0"}, {-3, 40, "0"},      {0, NAN, "0"},
                          {0, INFINITY, "0"}};
    for (const Case& c : cases)
        EXPECT_EQ(LabelFormatForSpan(c.min, c.max), c.format) << c.min << ".." << c.max;
}

TEST(CPTGraphLayout, FontSizesComeFromTheDrawingsDiagonalWithHalvesToEven)
{
    // 7485 x 6030 twips: a diagonal of 641 pixels, labels 12.82 -> 13, titles
    // 19.5 -> 20.
    const AxisFontSizes design = FontSizesForDrawing(7485, 6030, 15);
    EXPECT_EQ(design.label, 13);
    EXPECT_EQ(design.title, 20);
    // A diagonal of 1000 pixels: labels 20, titles 30.
    const AxisFontSizes big = FontSizesForDrawing(15000 * 0.6, 15000 * 0.8, 15);
    EXPECT_EQ(big.label, 20);
    EXPECT_EQ(big.title, 30);
    // A diagonal of 625 pixels: 12.5 -> 12, 18 -> 18.
    const AxisFontSizes half = FontSizesForDrawing(9375 * 0.6, 9375 * 0.8, 15);
    EXPECT_EQ(half.label, 12);
    EXPECT_EQ(half.title, 18);
    // Zero sizes and zero twips per pixel must yield 0, with no division fault.
    EXPECT_EQ(FontSizesForDrawing(0, 0, 0).label, 0);

    GraphFixture f;
    CPTGraph& g = f.Graph(kCPTGraphKey);
    g.Display();
    // A resize away and back means the final fonts come from Resize at the design size, not only
    // from Display.
    g.Resize(kFormWidth, kFormHeight + 1);
    g.Resize(kFormWidth, kFormHeight);
    EXPECT_EQ(g.DepthAxis().LabelFont.FontSize, 13);
    EXPECT_EQ(g.DepthAxis().TitleFont.FontSize, 20);
    // The depth title is turned a quarter turn; the value-axis titles stay flat.
    EXPECT_EQ(g.DepthAxis().TitleFont.FontAngle, 90);
    EXPECT_EQ(g.XAxis(1).TitleFont.FontSize, 20);
    EXPECT_EQ(g.XAxis(1).TitleFont.FontAngle, 0);
    EXPECT_EQ(g.ProfileAxis().LabelFont.FontSize, 13);
}

// --- Series ------------------------------------------------------------------

TEST(CPTGraphSeries, TheDataViewDrawsQtTheHydrostaticLineUnderUAndTheWaterTable)
{
    GraphFixture f;
    f.FillSounding();
    CPTGraph& g = f.Graph(kCPTGraphKey);
    g.Display();
    const Data& d = f.sounding;

    const std::vector<ChartSeries>& qt = g.DataChart(0).Series();
    ASSERT_EQ(qt.size(), 1u);
    EXPECT_EQ(qt[0].Name, "raw");
    ASSERT_EQ(qt[0].X.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        // Each point is one reading: X is q_t in MPa and Y is depth in metres, for readings 0 to
        // 4.
        EXPECT_FLOAT_EQ(qt[0].X[static_cast<std::size_t>(i)], d.qt(i, "MPa")) << i;
        EXPECT_FLOAT_EQ(qt[0].Y[static_cast<std::size_t>(i)], d.depth(i, "m")) << i;
    }
    // qt, not qc: the pore pressure counts below the water table.
    EXPECT_NE(qt[0].X[4], d.qc(4, "MPa"));
    // Depth runs along Y on every data chart.
    EXPECT_TRUE(g.DataChart(0).TimeSeriesOnY());

    const std::vector<ChartSeries>& u = g.DataChart(2).Series();
    ASSERT_EQ(u.size(), 2u);
    EXPECT_EQ(u[0].Name, "hydrostatic"); // drawn first, so under "raw"
    EXPECT_EQ(u[1].Name, "raw");
    // The hydrostatic line is black and the measured u is red.
    EXPECT_EQ(u[0].LineColour, kBlack);
    EXPECT_EQ(u[1].LineColour, 0xFF0000u);
    for (int i = 0; i < 5; ++i)
        EXPECT_FLOAT_EQ(u[0].X[static_cast<std::size_t>(i)], d.u0(i, "MPa")) << i;
    // Rf is held as a fraction but drawn in percent, hence the factor of 100.
    EXPECT_FLOAT_EQ(g.DataChart(3).Series()[0].X[2], d.Rf(2) * 100);
    EXPECT_EQ(g.DataChart(1).Series()[0].LineColour, 0x0000FFu);
    EXPECT_EQ(g.DataChart(3).Series()[0].LineColour, 0x004F00u);
    EXPECT_EQ(g.XAxis(0).Title, "q_t (MPa)");
    EXPECT_EQ(g.XAxis(2).Title, "u (MPa)");
    EXPECT_EQ(g.DepthAxis().Title, "Depth (m)");

    const std::vector<ChartSeries>& gwt = g.GWTChart().Series();
    ASSERT_EQ(gwt.size(), 1u);
    // The water table is a level line: two points, both at 1.5 m.
    EXPECT_EQ(gwt[0].Y, (std::vector<float>{1.5f, 1.5f}));

    // In the data view the tools are off and the profile is not drawn.
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(g.Tool(i).Enabled()) << i;
        EXPECT_FALSE(g.Tool(i).Value()) << i;
    }
    EXPECT_FALSE(g.ProfileAxis().Visible);
    // Masks 0 and 2 are shown and mask 1 is hidden in the data view; the profile view hides 0 and
    // 2.
    EXPECT_TRUE(g.MaskVisible(0));
    EXPECT_FALSE(g.MaskVisible(1));
    EXPECT_TRUE(g.MaskVisible(2));
    // The data view's caption ends with a space, and the comparison is exact.
    EXPECT_EQ(g.Caption(), "CPT Data ");
}

TEST(CPTGraphSeries, EverySeriesOfAViewReadsOneArrayOfDepths)
{
    // A long sounding's view holds its depths once, not once per series.
    GraphFixture f;
    f.FillSounding();
    ResultForm& profile = f.results(-1);
    testing::FillRobertsonProfile(profile, {{0.5, "Clay"}, {1.5, "Clay"}, {2.5, "Sand"}});
    CPTGraph& g = f.Graph(kRobertsonGraphKey);
    f.state.Show(g);

    // Pointers are compared rather than values, so a per-series copy of equal depths would fail.
    const float* depths = g.DataChart(0).Series()[0].Y.data();
    const float* profileDepths = g.ResultChart(0).Series()[0].Y.data();
    for (int j = 0; j < CPTGraph::kCharts; ++j) {
        SCOPED_TRACE(j);
        for (const ChartSeries& s : g.DataChart(j).Series())
            EXPECT_EQ(s.Y.data(), depths) << s.Name;
        ASSERT_EQ(g.ResultChart(j).Series().size(), 1u);
        EXPECT_EQ(g.ResultChart(j).Series()[0].Y.data(), profileDepths);
    }
    // Chart 2 has two series, and both must point at the same depths.
    EXPECT_EQ(g.DataChart(2).Series().size(), 2u); // the hydrostatic line as well
}

TEST(CPTGraphSeries, TheViewsOfOneSoundingShareItsDepthsUntilItOrTheirUnitChanges)
{
    GraphFixture f;
    f.FillSounding();
    ResultForm& profile = f.results(-1);
    testing::FillRobertsonProfile(profile, {{0.5, "Clay"}, {1.5, "Clay"}, {2.5, "Sand"}});
    CPTGraph& data = f.Graph(kCPTGraphKey);
    CPTGraph& robertson = f.Graph(kRobertsonGraphKey);
    f.state.Show(data);
    f.state.Show(robertson);
    auto depths = [](CPTGraph& g) { return g.DataChart(0).Series()[0].Y; };
    // Both views were built from the same readings and unit, so they hold one array.
    EXPECT_EQ(depths(data).data(), depths(robertson).data());

    // Another reading depth, or another depth unit, gives the view its own.
    f.sounding.SetDepth(4, "m", 4.5);
    // Only the data view is shown again; the Robertson view keeps the array it was built with.
    f.state.Show(data);
    EXPECT_NE(depths(data).data(), depths(robertson).data());
    EXPECT_FLOAT_EQ(depths(data)[4], 4.5f);
    EXPECT_FLOAT_EQ(depths(robertson)[4], 4.0f);
    f.sounding.DepthUnit = "ft";
    // Taken before Show, so the array built for feet can be told apart from the metre one.
    const SeriesPoints metres = depths(data);
    f.state.Show(data);
    EXPECT_NE(depths(data).data(), metres.data());
    // 4.5 m is 4.5 / 0.3048, about 14.76 ft.
    EXPECT_NEAR(depths(data)[4], 4.5f / 0.3048f, 1e-4);
}

TEST(CPTGraphSeries, TheWaterTableMarkerStandsOnlyStrictlyInsideTheShownRange)
{
    GraphFixture f;
    f.FillSounding(); // water table at 1.5 m, shown 0..4 m
    CPTGraph& g = f.Graph(kCPTGraphKey);
    g.Display();
    auto marker = g.WaterTableMarkerNow();
    ASSERT_TRUE(marker.has_value());
    // The apex sits at 1.5 m of 0..4 m: 960 + 0.375 x 4695 = 2720.625 twips down, centred on the u
    // axis.
    const double y = 960 + 1.5 / 4 * 4695;
    const double x = g.XAxis(2).X() + 0.5 * g.XAxis(2).Length();
    EXPECT_NEAR((*marker)[0].x1, x, 0.01);
    EXPECT_NEAR((*marker)[0].y1, y, 0.01);
    // The triangle's arms run 75 twips to each side and 120 twips up from the apex.
    EXPECT_NEAR((*marker)[0].x2, x + 75, 0.01);
    EXPECT_NEAR((*marker)[0].y2, y - 120, 0.01);
    EXPECT_NEAR((*marker)[1].x2, x - 75, 0.01);

    // The triangle is drawn, in black, with its apex on the water level.
    bool drawn = false;
    for (const SurfaceCall& c : f.background.CallsOf(SurfaceCall::Kind::Line))
        drawn = drawn || (std::abs(c.x1 - x) < 0.5 && std::abs(c.y1 - y) < 0.5 && std::abs(c.x2 - (x + 75)) < 0.5 &&
                          c.colour == kBlack);
    EXPECT_TRUE(drawn);

    // At the top or the bottom of the range there is no marker, and the
    // line is still added.
    for (const char* top : {"1.5", "0"}) {
        // First the water table lies on the top of the range (1.5..4), then on its bottom
        // (0..1.5); both count as outside.
        f.scales.ChangeText(Scales::DepthMin, top);
        f.scales.ChangeText(Scales::DepthMax, top == std::string("0") ? "1.5" : "4");
        g.RefreshCharts();
        EXPECT_FALSE(g.WaterTableMarkerNow().has_value()) << top;
        EXPECT_EQ(g.GWTChart().Series().size(), 1u);
    }
    // A range that is one depth divides by nothing.
    f.scales.ChangeText(Scales::DepthMin, "1.5");
    f.scales.ChangeText(Scales::DepthMax, "1.5");
    g.RefreshCharts();
    EXPECT_FALSE(g.WaterTableMarkerNow().has_value());
    // A zero span must not raise a message for the user.
    EXPECT_TRUE(f.ui.messages.empty());
}

TEST(CPTGraphSeries, AnEmptySoundingDrawsAxesWithoutSeriesAndAOneReadingSoundingOneOfEach)
{
    GraphFixture f;
    CPTGraph& g = f.Graph(kCPTGraphKey);
    g.Display();
    // With no readings, each chart keeps its axes and has no series.
    for (int j = 0; j < 4; ++j)
        EXPECT_TRUE(g.DataChart(j).Series().empty()) << j;
    EXPECT_FALSE(f.background.CallsOf(SurfaceCall::Kind::TextOut).empty()); // the axes' labels
    EXPECT_TRUE(f.ui.messages.empty());

    GraphFixture one;
    one.sounding.AddItem();
    one.sounding.SetDepth(0, "m", 2);
    one.sounding.SetQc(0, "MPa", 5);
    one.sounding.DepthUnit = "m";
    one.sounding.qcUnit = "MPa";
    one.scales.FollowSounding(one.sounding);
    one.scales.SetMind(2);
    one.scales.SetMaxd(2);
    one.scales.SetMinqc(5);
    one.scales.SetMaxqc(5);
    CPTGraph& g1 = one.Graph(kCPTGraphKey);
    // Depth 2..2 and q_c 5..5 are zero-width ranges, which must not divide by zero.
    g1.Display(); // a depth range of one depth and ranges of one value
    EXPECT_EQ(g1.DataChart(0).Series()[0].X.size(), 1u);
    EXPECT_TRUE(one.ui.messages.empty());
    // With both spans zero, any point reads the single reading's values; the number text keeps its
    // trailing point.
    g1.ChartReadout(0, 100, 100);
    EXPECT_EQ(g1.Coords(), "5.MPa, 2.m");
}

TEST(CPTGraphSeries, ProfileBandsStandAtTheRowsOwnDepthsAndAnUnknownSoilIsWhite)
{
    GraphFixture f;
    f.FillSounding();
    ResultForm& profile = f.results(-1);
    testing::FillRobertsonProfile(profile, {{0.5, "Clay"}, {1.5, "Clay"}, {2.5, "Sand"}, {3.5, "Granite"}});
    CPTGraph& g = f.Graph(kRobertsonGraphKey);
    f.state.Show(g);

    EXPECT_EQ(g.Caption(), "Robertson Profiling Results");
    const ProfileChart& column = g.ProfileColumn();
    // Boundaries at the first row, halfway between rows, and the last row.
    EXPECT_EQ(column.BandBounds(), (std::vector<float>{0.5f, 2.0f, 3.0f, 3.5f}));
    EXPECT_EQ(column.BandColours(), (std::vector<Colour>{0xFF0000, 0xFF0000, 0x00FFFF, 0xFFFFFF}));
    // Granite has no soil colour, so row 4 is white.
    EXPECT_EQ(profile.SoilTypeColor(4), 0xFFFFFF);

    // The averaged curves go on the result charts in their own colours.
    ASSERT_EQ(g.ResultChart(0).Series().size(), 1u);
    EXPECT_EQ(g.ResultChart(0).Series()[0].Name, "average");
    EXPECT_EQ(g.ResultChart(0).Series()[0].LineColour, 0x70u);
    // Series points count from 0 and form rows from 1: point 2 is row 3, whose q_t is 2 x 2.5 = 5
    // MPa.
    EXPECT_FLOAT_EQ(g.ResultChart(0).Series()[0].X[2], profile.qt(3, "MPa"));
    // Point 1 is row 2, with Rf = depth = 1.5 %.
    EXPECT_FLOAT_EQ(g.ResultChart(3).Series()[0].X[1], profile.Rf(2));
    EXPECT_EQ(g.ResultChart(2).Series()[0].LineColour, 0x7F0000u);

    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(g.Tool(i).Enabled()) << i;
    // The profile view opens with the profile tool down, so the column is drawn.
    EXPECT_TRUE(g.Tool(CPTGraph::kProfileTool).Value());
    EXPECT_FALSE(g.MaskVisible(0));
    EXPECT_FALSE(g.MaskVisible(2));

    // The white band is painted as a filled box in white.
    bool white = false;
    // The Granite band starts at 3.0 m of 0..4 m, which is 960 + 0.75 x 4695 = 4481.25 twips down
    // at the profile's left.
    for (const SurfaceCall& c : f.background.CallsOf(SurfaceCall::Kind::FilledBox))
        white = white || (c.colour == kWhite && std::abs(c.x1 - g.ProfileAnchor().Left()) < 1 &&
                          std::abs(c.y1 - (960 + 3.0 / 4 * 4695)) < 1);
    EXPECT_TRUE(white);
}

// --- Readouts ----------------------------------------------------------------

TEST(CPTGraphReadouts, ChartsReadValueAndDepthAndTheColumnTheSoil)
{
    GraphFixture f;
    f.FillSounding();
    testing::FillRobertsonProfile(f.results(-1), {{0.5, "Clay"}, {1.5, "Sand"}, {2.5, "Sand"}, {3.5, "Sand"}});
    CPTGraph& g = f.Graph(kRobertsonGraphKey);
    f.state.Show(g);
    // The depth range becomes 0..10 m so that readout fractions map onto whole metres.
    f.scales.ChangeText(Scales::DepthMax, "10");
    g.RefreshCharts();

    // Chart 0 shows 0..20 MPa over 855 twips, depth 0..10 m over 4695.
    g.ChartReadout(0, 855 * 0.33, 4695 * 0.25);
    EXPECT_EQ(g.Coords(), "6.6MPa, 2.5m");
    // Chart 3 shows R_f 0..10 %, so the middle of the chart reads 5 % at 5 m.
    g.ChartReadout(3, 855 * 0.5, 4695 * 0.5);
    EXPECT_EQ(g.Coords(), "5.%, 5.m");

    // The column: the band under the pointer (depth 1 m lies in Clay).
    g.ProfileReadout(400, 4695 * 0.1);
    EXPECT_EQ(g.Coords(), "Clay, 1.m");
    // 0.3 of 0..10 m is 3 m, inside the Sand rows.
    g.ProfileReadout(400, 4695 * 0.3);
    EXPECT_EQ(g.Coords(), "Sand, 3.m");

    // With the profile tool up the column gives no readout, the charts do.
    g.ClearReadout();
    g.ToolClick(CPTGraph::kProfileTool);
    EXPECT_FALSE(g.Tool(CPTGraph::kProfileTool).Value());
    g.ProfileReadout(400, 4695 * 0.1);
    EXPECT_EQ(g.Coords(), "");
    // The top-left corner of chart 1 reads the minimum of both ranges.
    g.ChartReadout(1, 0, 0);
    EXPECT_EQ(g.Coords(), "0.MPa, 0.m");
}

// --- Dividers ----------------------------------------------------------------

TEST(CPTGraphDividers, ADividerIsStoredAsAFractionThatKeepsItsPlaceOnTheAxis)
{
    GraphFixture f;
    f.FillSounding();
    ResultForm& profile = f.results(0);
    testing::FillRobertsonProfile(profile, {{1, "Clay"}, {2, "Clay"}});
    CPTGraph& g = f.Graph(kEslamiGraphKey);
    f.state.Show(g);
    // The Eslami view is used, with its profile in result form 0; the divider tool turns the
    // pointer into a crosshair.
    g.ToolClick(CPTGraph::kDividerTool);
    ASSERT_TRUE(g.Tool(CPTGraph::kDividerTool).Value());
    EXPECT_EQ(g.BackgroundPointer(), MousePointer::Crosshair);

    // 0.4 down the 4695-twip axis is 960 + 1878 = 2838 twips.
    const double y = 960 + 0.4 * 4695;
    g.MouseDownAt(g.ProfileAnchor().Left() + 10, y);
    // The click places a divider at the last mouse-down point, in the first free slot (1),
    // spanning the 855-twip profile column.
    g.ClickProfile();
    const DividerControl& d = g.Divider(1);
    EXPECT_TRUE(d.Visible);
    EXPECT_NEAR(d.Y1, y, 0.01);
    EXPECT_NEAR(d.X1, g.ProfileAnchor().Left(), 0.01);
    EXPECT_NEAR(d.X2, g.ProfileAnchor().Left() + 855, 0.01);
    // The grab zone starts 82.5 twips above the line.
    EXPECT_NEAR(d.ZoneTop, y - 82.5, 0.01);
    EXPECT_TRUE(profile.Divider(1).Visible);
    // It is stored as (2838 - 960) / 4695 = 0.4 of the axis, not as a depth.
    EXPECT_NEAR(profile.Divider(1).Y, 0.4, 1e-6);
    EXPECT_EQ(g.TakeFocusRequest(), FocusRequest::Background);

    // A taller window: the same fraction of the longer axis.
    g.Resize(kFormWidth + 1000, kFormHeight + 1000);
    EXPECT_NEAR(g.Divider(1).Y1, 960 + 0.4 * 5695, 0.01);
    EXPECT_NEAR(g.Divider(1).X1, g.ProfileAnchor().Left(), 0.01);

    // Another depth range: the same place, so another depth.
    f.scales.ChangeText(Scales::DepthMax, "20");
    g.RefreshCharts();
    EXPECT_NEAR(g.Divider(1).Y1, 960 + 0.4 * 5695, 0.01);
    EXPECT_NEAR(profile.Divider(1).Y, 0.4, 1e-6);

    // A new window of the same view shows it again.
    CPTGraph& again = f.Graph(kEslamiGraphKey);
    f.state.Show(again);
    EXPECT_TRUE(again.Divider(1).Visible);
}

TEST(CPTGraphDividers, DraggingSelectingDeletingAndASeventeenthDivider)
{
    GraphFixture f;
    f.FillSounding();
    ResultForm& profile = f.results(0);
    testing::FillRobertsonProfile(profile, {{1, "Clay"}, {2, "Clay"}});
    CPTGraph& g = f.Graph(kEslamiGraphKey);
    f.state.Show(g);
    g.ToolClick(CPTGraph::kDividerTool);
    const double left = g.ProfileAnchor().Left();
    // Clicks go at 1200, 1400, ... 4400 twips; there are only 16 slots.
    for (int k = 1; k <= 17; ++k) {
        g.MouseDownAt(left + 5, 1000 + 200 * k);
        g.ClickProfile();
    }
    EXPECT_NEAR(g.Divider(15).Y1, 1000 + 200 * 15, 0.01);
    // The 17th takes over slot 16, which moves that divider.
    EXPECT_NEAR(g.Divider(16).Y1, 1000 + 200 * 17, 0.01);
    // 4400 twips is (4400 - 960) / 4695, about 0.733 of the axis.
    EXPECT_NEAR(profile.Divider(16).Y, (1000 + 200 * 17 - 960) / 4695.0, 1e-6);

    // Select divider 3 by its zone, then drag it down and let it go over
    // the profile column.
    g.ZoneMouseDown(3, 10, 82.5);
    g.ClickDividerZone(3);
    EXPECT_EQ(g.SelectedDivider(), 3);
    EXPECT_TRUE(g.Handle(0).Visible);
    // The handles sit 37.5 twips off the line and past its right end.
    EXPECT_NEAR(g.Handle(0).Top, 1600 - 37.5, 0.01);
    EXPECT_NEAR(g.Handle(1).Left, g.Divider(3).X2 + 37.5, 0.01);
    g.ZoneMouseDown(3, 10, 82.5);
    // The first move with the button down only enters drag mode; the line stays at 1600.
    g.ZoneMouseMove(3, true, 10, 90); // starts the drag only
    EXPECT_TRUE(g.Dragging());
    EXPECT_EQ(f.ui.LastStatus(), "Dragging...");
    EXPECT_NEAR(g.Divider(3).Y1, 1600, 0.01);
    // The offset of 82.5 from the grab point is kept, so the line moves to 1600 + 100 = 1700.
    g.ZoneMouseMove(3, true, 10, 182.5);
    EXPECT_NEAR(g.Divider(3).Y1, 1600 - 82.5 + 182.5, 0.01);
    EXPECT_NEAR(g.Handle(0).Top, g.Divider(3).Y1 - 37.5, 0.01);
    // Profile-local y 940 is 1900 on the background; the stored fraction becomes 940 / 4695.
    g.ProfileMouseUp(10, 1900 - 960);
    EXPECT_FALSE(g.Dragging());
    EXPECT_EQ(f.ui.LastStatus(), "");
    EXPECT_NEAR(g.Divider(3).Y1, 1900, 0.01);
    EXPECT_NEAR(g.Divider(3).ZoneTop, 1900 - 82.5, 0.01);
    EXPECT_NEAR(profile.Divider(3).Y, (1900 - 960) / 4695.0, 1e-6);
    g.RefreshCharts();
    EXPECT_NEAR(g.Divider(3).Y1, 1900, 0.01);

    // Delete hides it and its storage; a second Delete does no more.
    g.KeyDownBackground(kDeleteKey);
    EXPECT_FALSE(g.Divider(3).Visible);
    EXPECT_FALSE(g.Handle(0).Visible);
    EXPECT_FALSE(profile.Divider(3).Visible);
    // With nothing left selected, a second Delete must leave divider 4 alone.
    g.KeyDownBackground(kDeleteKey);
    EXPECT_FALSE(profile.Divider(3).Visible);
    EXPECT_TRUE(g.Divider(4).Visible);
    g.RefreshCharts();
    EXPECT_FALSE(g.Divider(3).Visible);

    // A click elsewhere ends a selection.
    g.ClickDividerZone(4);
    EXPECT_EQ(g.SelectedDivider(), 4);
    // A background click clears the selection to 0 and hides both handles.
    g.ClickBackground();
    EXPECT_EQ(g.SelectedDivider(), 0);
    EXPECT_FALSE(g.Handle(1).Visible);
}

// --- Comments ----------------------------------------------------------------

TEST(CPTGraphComments, CommentsAreStoredAsFractionsAndTheSeventeenthReusesSlotSixteen)
{
    GraphFixture f;
    f.FillSounding();
    ResultForm& profile = f.results(-1);
    testing::FillRobertsonProfile(profile, {{1, "Clay"}, {2, "Sand"}});
    CPTGraph& g = f.Graph(kRobertsonGraphKey);
    f.state.Show(g);

    // The divider and comment tools are never down together.
    g.ToolClick(CPTGraph::kDividerTool);
    g.ToolClick(CPTGraph::kCommentTool);
    EXPECT_TRUE(g.Tool(CPTGraph::kCommentTool).Value());
    EXPECT_FALSE(g.Tool(CPTGraph::kDividerTool).Value());

    // Taken at the old size so the stored fractions can be checked after the resize.
    const double w = g.BackgroundWidth(), h = g.BackgroundHeight();
    for (int k = 1; k <= 17; ++k) {
        // The k-th click is at (100 + 20k, 300k); the comment is centred vertically on the click.
        g.MouseDownAt(100 + 20 * k, 300 * k);
        g.ClickBackground();
        EXPECT_TRUE(g.Editor().Visible);
        EXPECT_EQ(g.TakeFocusRequest(), FocusRequest::Editor);
        g.EditorEnter("note " + std::to_string(k));
        EXPECT_FALSE(g.Editor().Visible);
    }
    EXPECT_EQ(g.Comment(15).Caption, "note 15");
    // Slots run 1..16, so the 17th comment overwrites slot 16.
    EXPECT_EQ(g.Comment(16).Caption, "note 17");
    EXPECT_NEAR(g.Comment(16).Left, 100 + 20 * 17, 0.01);
    EXPECT_NEAR(g.Comment(16).Top, 300 * 17 - 0.5 * g.CommentHeight(), 0.01);
    EXPECT_EQ(profile.Note(16).Comment, "note 17");
    // Positions are stored as fractions of the background's width and height.
    EXPECT_NEAR(profile.Note(16).X, (100 + 20 * 17) / w, 1e-6);
    EXPECT_NEAR(profile.Note(16).Y, (300 * 17 - 0.5 * g.CommentHeight()) / h, 1e-6);

    // A wider window keeps each comment at its fraction.
    g.Resize(kFormWidth + 1500, kFormHeight);
    // Comment 2 was placed at 140 twips; its fraction of the old width is scaled to the new width,
    // to within half a twip.
    EXPECT_NEAR(g.Comment(2).Left, (100 + 40) / w * g.BackgroundWidth(), 0.5);

    // Editing to blanks hides the comment and frees its slot.
    g.ClickComment(2);
    // Clicking a comment opens the editor on its text, fully selected.
    EXPECT_TRUE(g.Editor().SelectAll);
    EXPECT_EQ(g.Editor().Text, "note 2");
    // Text of only blanks removes the comment and empties the stored note.
    g.EditorEnter("   ");
    EXPECT_FALSE(g.Comment(2).Visible);
    EXPECT_EQ(profile.Note(2).Comment, "");
    g.RefreshCharts();
    EXPECT_FALSE(g.Comment(2).Visible);

    // Dropped onto another place (taken 30, 40 inside the label).
    g.CommentMouseDown(5, 30, 40);
    g.DropComment(5, 2000, 3000);
    // The grab offset of (30, 40) is subtracted from the drop point (2000, 3000).
    EXPECT_NEAR(g.Comment(5).Left, 1970, 0.01);
    EXPECT_NEAR(g.Comment(5).Top, 2960, 0.01);
    g.RefreshCharts();
    // A refresh rebuilds the comment from its stored fractions, so small rounding is allowed.
    EXPECT_NEAR(g.Comment(5).Left, 1970, 0.5);
    EXPECT_NEAR(g.Comment(5).Top, 2960, 0.5);
}

TEST(CPTGraphComments, TheDataViewReadsTheSoundingsNotesAndItsToolsOnlyBeep)
{
    GraphFixture f;
    f.FillSounding();
    Annotation note;
    note.X = 0.5f;
    note.Y = 0.25f;
    note.Comment = "sand lens";
    // The note goes into the sounding's slot 3 at half the width and a quarter of the height.
    f.sounding.SetNote(3, note);
    CPTGraph& g = f.Graph(kCPTGraphKey);
    g.Display();
    EXPECT_TRUE(g.Comment(3).Visible);
    EXPECT_NEAR(g.Comment(3).Left, 0.5 * g.BackgroundWidth(), 0.01);
    EXPECT_EQ(g.Comment(3).Caption, "sand lens");

    g.ToolClick(CPTGraph::kCommentTool);
    // In the data view the comment tool only beeps once and stays up.
    EXPECT_EQ(f.ui.beeps, 1);
    EXPECT_FALSE(g.Tool(CPTGraph::kCommentTool).Value());

    // Editing in the data view goes to the sounding.
    g.ClickComment(3);
    g.EditorEnter("silt lens");
    // An edit made in the data view is stored in the sounding's note, not in a result form.
    EXPECT_EQ(f.sounding.Note(3).Comment, "silt lens");
}

// --- Rescaling ---------------------------------------------------------------

TEST(CPTGraphRescale, OnlyTheChangedChartsAreRepaintedAndTheProjectIsNeverMarked)
{
    GraphFixture f;
    f.FillSounding();
    CPTGraph& g = f.Graph(kCPTGraphKey);
    g.Display();
    auto paintedChart = [&](int j) {
        // A chart counts as painted if a filled box starts at its top-left corner.
        for (const SurfaceCall& c : f.background.CallsOf(SurfaceCall::Kind::FilledBox))
            if (std::abs(c.x1 - g.DataChart(j).Left()) < 1 && std::abs(c.y1 - g.DataChart(j).Top()) < 1)
                return true;
        return false;
    };

    // OK after a change of the q_t range: only the q_t chart is repainted.
    f.background.ClearCalls();
    // Rescale runs the callback as the dialog: it is on display and "changed" starts false.
    g.Rescale([&](bool& changed) {
        EXPECT_TRUE(f.scales.OnDisplay);
        EXPECT_FALSE(changed);
        f.scales.Activate();
        f.scales.ChangeText(Scales::qtMax, "40");
        f.scales.OK(changed);
    });
    // Changing scales does not mark the project as modified.
    EXPECT_FALSE(f.modified);
    EXPECT_FALSE(f.scales.OnDisplay);
    EXPECT_FLOAT_EQ(g.XAxis(0).Max, 40);
    // No Cls call means the window was not cleared; only chart 0 was redrawn.
    EXPECT_TRUE(f.background.CallsOf(SurfaceCall::Kind::Cls).empty());
    EXPECT_TRUE(paintedChart(0));
    EXPECT_FALSE(paintedChart(1));

    // A change of the depth range repaints everything.
    f.background.ClearCalls();
    g.Rescale([&](bool& changed) {
        f.scales.Activate();
        f.scales.ChangeText(Scales::DepthMax, "8");
        f.scales.OK(changed);
    });
    // After the change, the depth axis Min is 8, which matches DepthMax 8.
    EXPECT_FLOAT_EQ(g.DepthAxis().Min, 8);
    // A depth change affects every chart, so one Cls clears the whole drawing.
    EXPECT_EQ(f.background.CallsOf(SurfaceCall::Kind::Cls).size(), 1u);

    // Cancel after typing: nothing is repainted while the project has no
    // unsaved changes; with unsaved changes the typed range's chart is,
    // with its stored range.
    auto cancelAfterTyping = [&](bool& changed) {
        f.scales.Activate();
        f.scales.ChangeText(Scales::fsMax, "9");
        f.scales.Cancel();
        (void)changed;
    };
    f.background.ClearCalls();
    g.Rescale(cancelAfterTyping);
    // With no unsaved changes, Cancel repaints nothing.
    EXPECT_FALSE(paintedChart(1));
    f.modified = true;
    g.Rescale(cancelAfterTyping);
    // With unsaved changes, chart 1 is repainted using its stored 0.1 and not the typed 9.
    EXPECT_TRUE(paintedChart(1));
    EXPECT_FLOAT_EQ(g.XAxis(1).Max, 0.1f);
    // Rescale leaves the modified flag set.
    EXPECT_TRUE(f.modified);

    // A dialog closed some other way counts as Cancel.
    g.Rescale([&](bool&) { f.scales.ChangeText(Scales::qtMax, "99"); });
    EXPECT_FALSE(f.scales.OnDisplay);
    EXPECT_EQ(f.scales.Text(Scales::qtMax), Scales::RangeText(Scales::QtAxis, 40));
}

} // namespace
} // namespace sondrix
