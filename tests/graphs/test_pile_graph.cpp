// The pile capacity graph: axis ends, the layout in page units, the curves
// of a hand-worked Dutch run in metric and English units, the scale dialog,
// the readout and printing, on recording surfaces.
#include "graphs/pile_graph.h"

#include "charting/recording_surface.h"
#include "core/info_form.h"
#include "core/pile_info.h"
#include "graphs/kurvex_file.h"
#include "support/fixtures.h"
#include "piles/dutch_pile.h"
#include "piles/pile_test_support.h"
#include "piles/soil_layers.h"
#include "results/result_form.h"
#include "support/fake_ui_services.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace sondrix {
namespace {

using Kind = SurfaceCall::Kind;
using testing::MakePile;
using testing::PileRunFixture;

// Each case rounds up to a multiple of half its leading decade: 1234 with step 500 gives 1500,
// 10.01 with step 5 gives 15, and 0.012 with step 0.005 gives 0.015. Values already on a step stay
// the same, as with 20, 0.3, 4 and 1000.
TEST(PileGraphNice, RoundsOutwardToHalfTheLeadingDecade)
{
    const struct {
        float v;
        float nice;
    } cases[] = {{18.3f, 20},   {96.4f, 100},  {1234, 1500}, {1260, 1500}, {17.5f, 20},  {9.96f, 10},
                 {457.2f, 500}, {0.37f, 0.4f}, {20, 20},     {0.3f, 0.3f}, {1000, 1000}, {10.01f, 15},
                 {2799.2f, 3000}, {4, 4},       {120, 150},   {0.012f, 0.015f}};
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(Nice(c.v), c.nice) << c.v;
    // Zero, negative, NaN and infinite values all give 0.
    for (float v : {0.0f, -3.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()})
        EXPECT_EQ(Nice(v), 0.0f) << v;
    // No value lies beyond its axis, and the axis is at most half as long again.
    for (double v = 0.0137; v < 2e5; v *= 1.0173) {
        const float f = static_cast<float>(v);
        EXPECT_GE(Nice(f), f) << f;
        EXPECT_LE(Nice(f), 1.5f * f * 1.000001f) << f;
    }
}

TEST(PileGraphNice, LabelFormatFollowsTheSpan)
{
    EXPECT_EQ(PileLabelFormatForSpan(0.05f), "0.000");
    EXPECT_EQ(PileLabelFormatForSpan(0.45f), "0.00");
    EXPECT_EQ(PileLabelFormatForSpan(0.1f), "0.00");
    EXPECT_EQ(PileLabelFormatForSpan(9.5f), "0.0");
    EXPECT_FALSE(PileLabelFormatForSpan(10).has_value());
    EXPECT_FALSE(PileLabelFormatForSpan(3000).has_value());
}

// Twelve readings every 0.5 m with the Dutch soil of the method's own
// hand-worked test: sand toe at 4 m, rs by row 60, 100, 120, 75, 75, 20,
// 120 KPa, Rs 570 KN and Rt 2229.17 KN.
Data DutchSounding() { return testing::TwelveReadingSounding(); }

void SandToeLayers(SoilEuro& window, bool metric)
{
    // The same thicknesses in feet for a window in English units.
    const std::vector<std::pair<const char*, const char*>> layers =
        metric ? std::vector<std::pair<const char*, const char*>>{{"2.25", "Clay"}, {"1", "Clay"}, {"4.75", "Sand"}}
               : std::vector<std::pair<const char*, const char*>>{
                     {"7.3819", "Clay"}, {"3.2808", "Clay"}, {"15.584", "Sand"}};
    // The layer count is set before rows 1 to 3 are filled.
    window.SetNumberText("3");
    for (size_t i = 0; i < layers.size(); ++i) {
        const auto row = static_cast<int32_t>(i + 1);
        window.SetCell(row, 1, layers[i].first);
        window.SetCell(row, 2, layers[i].second);
        // The third column gets NC, OC and nothing for the sand.
        window.SetCell(row, 3, i == 0 ? "NC" : i == 1 ? "OC" : "");
    }
    window.SetOcrText("1");
}

// The page of a 300 dpi printer, portrait: 8 in by 10.5 in printable.
RecordingSurfaceOptions PrinterPage() { return {true, "", 11520, 15120, 4.8, std::nullopt}; }

// Members are built in declaration order, so pile, info, headerOffset, metric and ui already exist
// when graph takes references to them. The metric lambda reads the member on each call, which lets
// a test flip it after Link.
struct PileGraphFixture {
    testing::FakeUiServices ui;
    Pile_Info pile;
    InfoForm info;
    int headerOffset = 0;
    bool metric = true;
    PileRunFixture run;
    RecordingSurface container{RecordingSurfaceOptions{false, "GraphContainer", 5820, 4815, 15, kWhite}};
    RecordingSurface printer{PrinterPage()};
    ResultGraphs graph{PileGraphInputs{pile, info, [this] { return metric; }, headerOffset, ui}};
    // Held by the fixture so the layers window outlives DutchRun's scope. Each new run replaces
    // it.
    std::unique_ptr<SoilEuro> layers;

    PileGraphFixture()
    {
        pile.ClickShape(1);
        pile.SetWidthText("500");
        pile.SetDepthText("4");
        // Load lays the graphs out on the container and is given the printer surface. The calls it
        // records are cleared so tests see only the drawing that follows.
        graph.Load(container, &printer);
        container.ClearCalls();
    }

    // The Dutch run of the sounding above in the unit system given.
    ResultForm& DutchRun(UnitSystem units)
    {
        // The run and the layers window are given the same unit system.
        run.units = units;
        layers = std::make_unique<SoilEuro>(units);
        SandToeLayers(*layers, units == UnitSystem::Metric);
        DutchPile method(*layers);
        const RunOutcome outcome = run.Run(method, DutchSounding(), MakePile(0.5f, 4.0f, 2.0f, 0.25f));
        // A failed run is reported here with its message instead of failing later on missing
        // results.
        EXPECT_TRUE(outcome.done) << outcome.message;
        return run.results(2);
    }
};

// A linear search that returns the first series with the name, or nullptr when none has it.
const ChartSeries* SeriesOf(XYChart& chart, const std::string& name)
{
    for (const ChartSeries& s : chart.Series())
        if (s.Name == name)
            return &s;
    return nullptr;
}

TEST(PileGraph, LoadLaysTheGraphsOutOnThePageBelowTheHeader)
{
    PileGraphFixture f;
    ResultGraphs& g = f.graph;
    EXPECT_EQ(g.Caption, "Results");
    EXPECT_EQ(g.MarginW(), 1740);
    EXPECT_EQ(g.MarginH(), 1191);
    EXPECT_EQ(g.HalfWidth(), 2040);
    EXPECT_EQ(g.GraphHeight(), 3615);
    // The drawing area's user scale: the page's width, and as high (a
    // portrait page) less the header's eight lines.
    EXPECT_DOUBLE_EQ(f.container.ScaleWidth(), 11520);
    // The scale starts below the 1800-unit header and is 11520 − 1800 = 9720 high.
    EXPECT_DOUBLE_EQ(f.container.ScaleTop(), 1800);
    EXPECT_DOUBLE_EQ(f.container.ScaleHeight(), 11520 - 1800);
    // The graph areas keep their places in the window, in page units.
    const double sx = 11520.0 / 5820, sy = 9720.0 / 4815;
    EXPECT_NEAR(g.UnitRes().Left(), 1320 * sx, 1e-6);
    EXPECT_NEAR(g.UnitRes().Top(), 1800 + 960 * sy, 1e-6);
    EXPECT_NEAR(g.UnitRes().Width(), 1122 * sx, 1e-6);
    EXPECT_NEAR(g.UnitRes().Height(), 3615 * sy, 1e-6);
    // The total graph starts 255 window units right of the unit graph's right edge, at 2697 × sx.
    EXPECT_NEAR(g.TotRes().Left(), (1320 + 1122 + 255) * sx, 1e-6);
    EXPECT_NEAR(g.TotRes().Width(), 2805 * sx, 1e-6);

    // The axes took their places from the areas and keep them unlinked.
    NewAxis& depth = g.DepthAxis();
    EXPECT_FALSE(depth.Linked());
    EXPECT_TRUE(depth.IsVertical());
    EXPECT_NEAR(depth.X(), g.UnitRes().Left(), 0.01);
    // The vertical depth axis starts at the bottom-left corner of the unit graph and runs up its
    // full height.
    EXPECT_NEAR(depth.Y(), g.UnitRes().Top() + g.UnitRes().Height(), 0.01);
    EXPECT_NEAR(depth.Length(), g.UnitRes().Height(), 0.01);
    NewAxis& right = g.RightDepthAxis();
    EXPECT_TRUE(right.IsVertical());
    EXPECT_NEAR(right.X(), g.TotRes().Left() + g.TotRes().Width(), 0.01);
    // A single-space label format leaves the right depth axis with blank labels.
    EXPECT_EQ(right.LabelFormat, " ");
    NewAxis& unit = g.UnitXAxis();
    EXPECT_FALSE(unit.IsVertical());
    EXPECT_NEAR(unit.X(), g.UnitRes().Left(), 0.01);
    EXPECT_NEAR(unit.Y(), g.UnitRes().Top(), 0.01); // on the top edge
    EXPECT_NEAR(unit.Length(), g.UnitRes().Width(), 0.01);
    NewAxis& tot = g.TotXAxis();
    EXPECT_NEAR(tot.X(), g.TotRes().Left(), 0.01);
    EXPECT_NEAR(tot.Length(), g.TotRes().Width(), 0.01);

    // Min is the depth at the axis origin at the bottom and Max the depth at the top, so depth
    // grows downward. The readout test relies on this.
    EXPECT_EQ(depth.Min, 10);
    EXPECT_EQ(depth.Max, 0);
    EXPECT_EQ(depth.MajorDivisions, 5);
    EXPECT_EQ(unit.MajorDivisions, 2);
    EXPECT_EQ(tot.MajorDivisions, 3);
    for (NewAxis* a : {&depth, &right, &unit, &tot}) {
        EXPECT_EQ(a->MinorDivisions, 2);
        EXPECT_TRUE(a->AxisFlags & kAxisMinorTick);
        EXPECT_FLOAT_EQ(a->MinorTickLength, 0.5f * a->TickLength);
        EXPECT_EQ(a->LabelFont.FontFace, "Arial");
        EXPECT_EQ(a->LabelFont.FontSize, 14);
    }
    EXPECT_EQ(depth.LabelFormat, "0.00");
    EXPECT_EQ(unit.LabelFormat, "0");
    EXPECT_EQ(depth.TitleFont.FontSize, 18);
    EXPECT_EQ(depth.TitleFont.FontAngle, 90);
    EXPECT_EQ(unit.TitleFont.FontAngle, 0);
    EXPECT_FLOAT_EQ(depth.TitleOffset, 1152);
    EXPECT_FLOAT_EQ(unit.TitleOffset, 972);
    EXPECT_EQ(g.UnitChart().XAxis(), &unit);
    EXPECT_EQ(g.UnitChart().Yaxis(), &depth);
    EXPECT_EQ(g.TotalChart().XAxis(), &tot);
    EXPECT_EQ(g.TotalChart().Container(), &f.container);
}

TEST(PileGraph, LinkDrawsADutchRunInMetricUnits)
{
    PileGraphFixture f;
    ResultForm& results = f.DutchRun(UnitSystem::Metric);
    const float ru = results.Ru();
    ASSERT_NEAR(ru, 2229.1667 + 570, 0.01);
    // Link adds curves only with GotData set, as the test without it shows.
    f.graph.GotData = true;
    ASSERT_TRUE(f.graph.Link(results));
    EXPECT_TRUE(f.ui.messages.empty()) << f.ui.LastMessage();
    EXPECT_EQ(f.graph.DataObject(), &results);

    ResultGraphs& g = f.graph;
    EXPECT_EQ(g.DepthAxis().Title, "Depth (m)");
    EXPECT_EQ(g.UnitXAxis().Title, "Unit Shaft\rResistance (KPa)");
    EXPECT_EQ(g.TotXAxis().Title, "Total Resistance (KN)");
    // Rounded outward: 4 m, 120 KPa and 2799.2 KN.
    EXPECT_FLOAT_EQ(g.DepthAxis().Min, 4);
    EXPECT_FLOAT_EQ(g.DepthAxis().Max, 0);
    EXPECT_FLOAT_EQ(g.UnitXAxis().Min, 0);
    // The largest rs, 120 KPa, rounds to 150, and Ru of 2799.2 KN rounds to 3000.
    EXPECT_FLOAT_EQ(g.UnitXAxis().Max, 150);
    EXPECT_FLOAT_EQ(g.TotXAxis().Max, 3000);
    EXPECT_EQ(g.UnitXAxis().LabelFormat, "0");
    EXPECT_EQ(g.TotXAxis().LabelFormat, "0");

    const ChartSeries* unit = SeriesOf(g.UnitChart(), kUnitShaftSeries);
    const ChartSeries* total = SeriesOf(g.TotalChart(), kTotalSeries);
    ASSERT_TRUE(unit && total);
    EXPECT_EQ(unit->LineWidth, 1);
    EXPECT_EQ(total->LineWidth, 2);
    EXPECT_EQ(unit->LineColour, kBlack);
    // The rows down to the toe at 4 m, and the total from Ru itself less
    // what the shaft mobilised above each row.
    const std::vector<float> depths = {1.0f, 1.5f, 2.0f, 2.5f, 3.0f, 3.5f, 4.0f};
    const std::vector<float> rs = {60, 100, 120, 75, 75, 20, 120};
    // Each entry is the previous one plus the rs of the row above: 160 = 60 + 100. The last rs,
    // 120, brings the sum to the 570 of Rs.
    const std::vector<float> mobilised = {0, 60, 160, 280, 355, 430, 450};
    ASSERT_EQ(unit->Y.size(), depths.size());
    // The total curve has one point more than there are rows. The extra point closes the curve at
    // the toe with 0.
    ASSERT_EQ(total->Y.size(), depths.size() + 1);
    for (size_t i = 0; i < depths.size(); ++i) {
        EXPECT_FLOAT_EQ(unit->Y[i], depths[i]) << i;
        EXPECT_NEAR(unit->X[i], rs[i], 1e-3) << i;
        EXPECT_FLOAT_EQ(total->Y[i], depths[i]) << i;
        EXPECT_NEAR(total->X[i], ru - mobilised[i], 0.01) << i;
    }
    EXPECT_FLOAT_EQ(total->X.front(), ru); // not the axis end 3000
    EXPECT_FLOAT_EQ(total->Y.back(), 4.0f);
    EXPECT_FLOAT_EQ(total->X.back(), 0.0f);

    // Drawn once: the curves on the drawing area.
    EXPECT_FALSE(f.container.CallsOf(Kind::Cls).empty());
    EXPECT_FALSE(f.container.CallsOf(Kind::Line).empty());
}

TEST(PileGraph, LinkDrawsTheSameRunInEnglishUnits)
{
    PileGraphFixture f;
    ResultForm& results = f.DutchRun(UnitSystem::English);
    ASSERT_NE(results.rtt_val().find("ksi"), std::string::npos);
    f.graph.GotData = true;
    ASSERT_TRUE(f.graph.Link(results));
    ResultGraphs& g = f.graph;
    EXPECT_EQ(g.DepthAxis().Title, "Depth (ft)");
    EXPECT_EQ(g.UnitXAxis().Title, "Unit Shaft\rResistance (ksi)");
    EXPECT_EQ(g.TotXAxis().Title, "Total Resistance (kip)");
    const PileScaleTexts scaleTexts = g.ScaleTexts();
    EXPECT_EQ(scaleTexts.labels[0], "Depth (ft)");
    EXPECT_EQ(scaleTexts.labels[1], "Unit Shaft Resistance (ksi)");
    EXPECT_EQ(scaleTexts.labels[2], "Total Resistance (kip)");
    // 1 ksi is 6.894757 MPa, 1 kip is 4.448 KN and 1 ft is 0.3048 m.
    const double ksi = 6.894757293168361, kip = 4.448, ft = 0.3048;
    const float ru = results.Ru();
    // 2799.17 KN / 4.448 gives about 629.3 kip, which rounds up to the 650 checked below.
    EXPECT_NEAR(ru, 2799.1667 / kip, 0.01);
    EXPECT_FLOAT_EQ(g.DepthAxis().Min, Nice(static_cast<float>(4 / ft))); // 13.12 ft → 15
    EXPECT_FLOAT_EQ(g.DepthAxis().Min, 15);
    EXPECT_FLOAT_EQ(g.UnitXAxis().Max, 0.02f); // the largest rs, 120 KPa, is 0.0174 ksi
    EXPECT_FLOAT_EQ(g.TotXAxis().Max, 650);    // 629.3 kip
    // A span under 0.1 ksi labels with three decimals.
    EXPECT_EQ(g.UnitXAxis().LabelFormat, "0.000");
    EXPECT_EQ(g.TotXAxis().LabelFormat, "0");

    const ChartSeries* unit = SeriesOf(g.UnitChart(), kUnitShaftSeries);
    const ChartSeries* total = SeriesOf(g.TotalChart(), kTotalSeries);
    ASSERT_TRUE(unit && total);
    ASSERT_EQ(unit->Y.size(), 7u); // the toe at 13.12 ft is the last row
    EXPECT_NEAR(unit->Y[0], 1.0 / ft, 1e-4);
    // Row 2's rs of 120 KPa is 0.120 MPa, about 0.0174 ksi.
    EXPECT_NEAR(unit->X[2], 0.120 / ksi, 1e-4);
    EXPECT_NEAR(total->X[3], ru - 280 / kip, 0.01);
    EXPECT_NEAR(total->Y.back(), 4 / ft, 1e-4);
    EXPECT_FLOAT_EQ(total->X.back(), 0.0f);
}

TEST(PileGraph, ZeroResultsAreToldAndLeaveTheGraphAsItWas)
{
    PileGraphFixture f;
    ResultForm& results = f.DutchRun(UnitSystem::Metric);
    f.graph.GotData = true;
    ASSERT_TRUE(f.graph.Link(results));
    f.container.ClearCalls();

    // A results window whose capacity is 0.
    ResultForm empty;
    // A window with one shaft line but rtt and Ru both 0.
    empty.Reset();
    empty.Shaft_TitleList("Depth,rs");
    empty.Shaft_UnitList("m,KPa");
    empty.Add_ShaftLine({1.0, 10.0});
    empty.rtt(0);
    empty.Ru(0);
    // Link refuses it. The curves are cleared, while the axis ranges and the linked results from
    // the earlier Link remain and nothing is drawn.
    EXPECT_FALSE(f.graph.Link(empty));
    ASSERT_EQ(f.ui.messages.size(), 1u);
    EXPECT_EQ(f.ui.messages[0].text, "Corrupted data or analysis results.\rPlease retry the analysis or reload the "
                                     "CPT or pile  data.");
    EXPECT_EQ(f.ui.messages[0].icon, MsgIcon::Exclamation);
    EXPECT_EQ(f.ui.messages[0].buttons, MsgButtons::Ok);
    EXPECT_TRUE(f.graph.UnitChart().Series().empty());
    EXPECT_TRUE(f.graph.TotalChart().Series().empty());
    EXPECT_FLOAT_EQ(f.graph.DepthAxis().Min, 4);
    EXPECT_FLOAT_EQ(f.graph.TotXAxis().Max, 3000);
    EXPECT_EQ(f.graph.DataObject(), &results);
    EXPECT_TRUE(f.container.Calls().empty());

    // An empty results window too.
    ResultForm none;
    // A default-constructed window is refused too, with a second message.
    EXPECT_FALSE(f.graph.Link(none));
    EXPECT_EQ(f.ui.messages.size(), 2u);
}

TEST(PileGraph, WithoutGotDataLinkSetsTheAxesButAddsNoCurves)
{
    PileGraphFixture f;
    ResultForm& results = f.DutchRun(UnitSystem::Metric);
    ASSERT_TRUE(f.graph.Link(results));
    // The axes still follow the results: the total axis ends at 3000.
    EXPECT_TRUE(f.graph.UnitChart().Series().empty());
    EXPECT_FLOAT_EQ(f.graph.TotXAxis().Max, 3000);
}

TEST(PileGraph, ScaleDialogShowsTheAxesAndOkSetsThem)
{
    PileGraphFixture f;
    ResultForm& results = f.DutchRun(UnitSystem::Metric);
    f.graph.GotData = true;
    ASSERT_TRUE(f.graph.Link(results));
    ResultGraphs& g = f.graph;

    PileScaleTexts shown;
    // Cancel: nothing changes, but the graphs are drawn again.
    f.container.ClearCalls();
    // Cancelling returns no texts. ScaleSet stays false and the axes keep their ranges, yet the
    // graphs are redrawn.
    g.Rescale([&shown](const PileScaleTexts& t) -> std::optional<PileScaleTexts> {
        shown = t;
        return std::nullopt;
    });
    // The depth row's min is the top of the axis (its Max) and its max is the bottom (its Min).
    EXPECT_EQ(shown.min[0], "0");
    EXPECT_EQ(shown.max[0], "4");
    EXPECT_EQ(shown.min[1], "0");
    EXPECT_EQ(shown.max[1], "150");
    EXPECT_EQ(shown.min[2], "0");
    EXPECT_EQ(shown.max[2], "3000");
    // The rows name the units their numbers are in.
    EXPECT_EQ(shown.labels[0], "Depth (m)");
    EXPECT_EQ(shown.labels[1], "Unit Shaft Resistance (KPa)");
    EXPECT_EQ(shown.labels[2], "Total Resistance (KN)");
    EXPECT_FALSE(g.ScaleSet);
    EXPECT_FLOAT_EQ(g.UnitXAxis().Max, 150);
    EXPECT_FALSE(f.container.CallsOf(Kind::Cls).empty());

    // OK: depth 1 (top) to 3.5 (bottom), unit shaft 0.05 to 0.5, a total
    // that is no number.
    g.Rescale([](PileScaleTexts t) -> std::optional<PileScaleTexts> {
        t.min[0] = "1";
        t.max[0] = "3.5";
        t.min[1] = ".05";
        t.max[1] = "0.5";
        t.min[2] = "abc";
        t.max[2] = "2500";
        return t;
    });
    EXPECT_TRUE(g.ScaleSet);
    // Depth min "1" becomes the axis Max (top) and max "3.5" becomes Min (bottom).
    EXPECT_FLOAT_EQ(g.DepthAxis().Max, 1);
    EXPECT_FLOAT_EQ(g.DepthAxis().Min, 3.5f);
    EXPECT_FLOAT_EQ(g.UnitXAxis().Min, 0.05f);
    EXPECT_FLOAT_EQ(g.UnitXAxis().Max, 0.5f);
    // The unparsable "abc" leaves the total axis starting at 0.
    EXPECT_FLOAT_EQ(g.TotXAxis().Min, 0);
    EXPECT_FLOAT_EQ(g.TotXAxis().Max, 2500);
    // A span of 0.45 gives "0.00", as PileLabelFormatForSpan showed.
    EXPECT_EQ(g.UnitXAxis().LabelFormat, "0.00");
    EXPECT_EQ(g.RightDepthAxis().Min, 10); // its own range, blank labels

    // 0 to 200 afterwards keeps the pattern of the smaller span.
    g.Rescale([](PileScaleTexts t) -> std::optional<PileScaleTexts> {
        t.min[1] = "0";
        t.max[1] = "200";
        return t;
    });
    // PileLabelFormatForSpan(200) has no value, so the format set before stays.
    EXPECT_EQ(g.UnitXAxis().LabelFormat, "0.00");

    // A later Link replaces the ranges set here.
    ASSERT_TRUE(g.Link(results));
    EXPECT_FLOAT_EQ(g.UnitXAxis().Max, 150);
    EXPECT_FLOAT_EQ(g.DepthAxis().Max, 0);
}

TEST(PileGraph, ReadoutGivesTheValueAndDepthUnderTheMouse)
{
    PileGraphFixture f;
    ResultForm& results = f.DutchRun(UnitSystem::Metric);
    f.graph.GotData = true;
    ASSERT_TRUE(f.graph.Link(results));
    ResultGraphs& g = f.graph;
    PileScaleTexts t = g.ScaleTexts();
    // The depth axis now runs down to 10 m and the unit axis out to 100 KPa, which gives round
    // numbers for the readout.
    t.max[0] = "10";
    t.max[1] = "100";
    g.ApplyScaleTexts(t);
    f.container.ClearCalls();

    NewAxis& d = g.DepthAxis();
    NewAxis& u = g.UnitXAxis();
    NewAxis& tot = g.TotXAxis();
    // The bottom of the axis is 10 m and the top is 0, so 5.5 m lies (10 − 5.5) / 10 of the length
    // above the bottom.
    const double y = d.Y() - d.Length() * (10 - 5.5) / 10; // 5.5 m
    g.MouseMove(u.X() + 0.4 * u.Length(), y);
    // 0.4 of a 0 to 100 axis gives 40. The depth is shown with two decimals after two spaces.
    EXPECT_EQ(g.Readout(), "40 KPa,  5.50 m");
    EXPECT_EQ(g.GraphPointer(), MousePointer::Crosshair);

    g.MouseMove(tot.X() + tot.Length() / 3, d.Y()); // bottom edge: 10 m
    // A third of the total axis's 0 to 3000 is 1000.
    EXPECT_EQ(g.Readout(), "1000 KN,  10.00 m");

    // Between the graphs, above them and below them: nothing.
    for (auto p : {std::pair<double, double>{u.X() + u.Length() + 1, y}, {u.X() + 10, d.Y() - d.Length() - 1},
                   {u.X() + 10, d.Y() + 1}}) {
        g.MouseMove(p.first, p.second);
        EXPECT_EQ(g.Readout(), "");
        EXPECT_EQ(g.GraphPointer(), MousePointer::Default);
    }
    // The mouse draws nothing.
    EXPECT_TRUE(f.container.Calls().empty());
}

TEST(PileGraph, ReadoutFollowsTheUnitsOfTheLinkedResults)
{
    PileGraphFixture f;
    ResultForm& results = f.DutchRun(UnitSystem::English);
    f.graph.GotData = true;
    ASSERT_TRUE(f.graph.Link(results));
    // The program switched to metric after the run: the graph still shows feet.
    f.metric = true;
    NewAxis& d = f.graph.DepthAxis();
    NewAxis& u = f.graph.UnitXAxis();
    f.graph.MouseMove(u.X() + u.Length() / 2, d.Y());
    // Half of the 0 to 0.02 ksi axis, at the bottom depth of 15 ft. The value uses the axis's
    // three-decimal format.
    EXPECT_EQ(f.graph.Readout(), "0.010 ksi,  15.00 ft");
}

TEST(PileGraph, PrintsHeaderAndGraphsOnOnePageAndRestoresTheScreen)
{
    PileGraphFixture f;
    f.info.SetInfoLine(0, "Berth 4, CPT 12");
    ResultForm& results = f.DutchRun(UnitSystem::Metric);
    f.graph.GotData = true;
    ASSERT_TRUE(f.graph.Link(results));
    f.container.ClearCalls();

    ASSERT_TRUE(f.graph.LPrint(f.printer));
    // LPrint sets the shared header offset to 1440.
    EXPECT_EQ(f.headerOffset, 1440);
    EXPECT_EQ(f.printer.DocumentsEnded(), 1);
    EXPECT_EQ(f.printer.PageNumber(), 1);
    const std::vector<std::string> texts = f.printer.PrintedTexts();
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts[0], "Berth 4, CPT 12");
    // Every text after the header's four lines and its empty one, the axis
    // titles above the graphs among them, lies below the header.
    const std::vector<SurfaceCall> prints = f.printer.CallsOf(Kind::Print);
    ASSERT_GT(prints.size(), 5u);
    // The header is four lines plus an empty one in the first print's font, starting at the 1440
    // offset.
    const double headerBottom = 1440 + 5 * prints[0].fontHeight;
    bool unitTitle = false;
    for (std::size_t i = 1; i < prints.size(); ++i) {
        if (prints[i].text.empty())
            continue; // the header's empty lines
        EXPECT_GE(prints[i].y1, headerBottom) << prints[i].text;
        unitTitle = unitTitle || prints[i].text == "U"; // titles print letter by letter
    }
    EXPECT_TRUE(unitTitle);
    for (const SurfaceCall& t : f.printer.CallsOf(Kind::TextOut))
        EXPECT_GE(t.y1 * f.printer.TwipsPerPixelY(), headerBottom) << t.text;
    // The curves in 8 dots, on the page below the header; the graphs reach
    // down to the foot of the page.
    bool wide = false;
    double lowest = 0;
    for (const SurfaceCall& c : f.printer.CallsOf(Kind::Line)) {
        lowest = std::max({lowest, c.y1, c.y2});
        if (c.drawWidth == 8) {
            wide = true;
            EXPECT_GE(c.y1, headerBottom);
        }
    }
    EXPECT_TRUE(wide);
    EXPECT_LE(lowest, f.printer.ScaleHeight());
    // The lowest line ends within the last tenth of the page.
    EXPECT_GT(lowest, 0.9 * f.printer.ScaleHeight());
    // Printing draws nothing on the screen container.
    EXPECT_TRUE(f.container.Calls().empty());
    // The screen's charts and widths are back, and the pointer.
    EXPECT_EQ(f.graph.UnitChart().Container(), &f.container);
    EXPECT_EQ(f.graph.TotalChart().Container(), &f.container);
    EXPECT_EQ(f.graph.RightDepthAxis().Container(), &f.container);
    EXPECT_EQ(f.graph.DepthAxis().Container(), &f.container);
    EXPECT_EQ(SeriesOf(f.graph.UnitChart(), kUnitShaftSeries)->LineWidth, 1);
    EXPECT_EQ(SeriesOf(f.graph.TotalChart(), kTotalSeries)->LineWidth, 2);
    EXPECT_TRUE(f.ui.pointerStack.empty());
    // A pointer was pushed during printing and popped afterward.
    EXPECT_GE(f.ui.maxPointerDepth, 1);
    EXPECT_TRUE(f.ui.messages.empty());
}

// A printer that fails on the first line it is asked to draw.
class FailingPrinter : public RecordingSurface {
public:
    FailingPrinter() : RecordingSurface(PrinterPage()) {}

protected:
    // Every line throws, so printing stops at the first line drawn.
    void DrawLine(double, double, double, double, Colour, BoxMode) override
    {
        throw std::runtime_error("the printer is out of paper");
    }
};

TEST(PileGraph, APrintingFailureIsToldAndTheScreenComesBack)
{
    PileGraphFixture f;
    ResultForm& results = f.DutchRun(UnitSystem::Metric);
    f.graph.GotData = true;
    ASSERT_TRUE(f.graph.Link(results));
    FailingPrinter printer;
    // The exception is caught inside LPrint, which returns false.
    EXPECT_FALSE(f.graph.LPrint(printer));
    ASSERT_EQ(f.ui.messages.size(), 1u);
    // The message is the fixed prefix followed by the exception's text.
    EXPECT_EQ(f.ui.LastMessage(), "The graph could not be printed: the printer is out of paper");
    // After the failure the charts are back on the screen container, the screen line widths are
    // restored and the pointer is popped.
    EXPECT_EQ(f.graph.UnitChart().Container(), &f.container);
    EXPECT_EQ(f.graph.RightDepthAxis().Container(), &f.container);
    EXPECT_EQ(SeriesOf(f.graph.UnitChart(), kUnitShaftSeries)->LineWidth, 1);
    EXPECT_EQ(SeriesOf(f.graph.TotalChart(), kTotalSeries)->LineWidth, 2);
    EXPECT_TRUE(f.ui.pointerStack.empty());
}

TEST(PileGraph, ResizeDrawsAgainUnlessMinimised)
{
    PileGraphFixture f;
    ResultForm& results = f.DutchRun(UnitSystem::Metric);
    f.graph.GotData = true;
    ASSERT_TRUE(f.graph.Link(results));
    f.container.ClearCalls();
    // Passing true marks the window as minimised, and nothing is drawn.
    f.graph.Resize(true);
    EXPECT_TRUE(f.container.Calls().empty());
    f.container.SetSize(8000, 6000);
    f.graph.Resize();
    EXPECT_FALSE(f.container.CallsOf(Kind::Line).empty());
    // The page stays the user scale, so the axes keep their places on it.
    EXPECT_DOUBLE_EQ(f.container.ScaleWidth(), 11520);
    EXPECT_DOUBLE_EQ(f.container.ScaleHeight(), 9720);
    // The window sizes map to container sizes 870 and 360 units smaller.
    EXPECT_EQ(ResultGraphs::ContainerWidthFor(6690), 5820);
    EXPECT_EQ(ResultGraphs::ContainerHeightFor(5166), 4806);
}


// The lines of a file, split at CR LF (a line end that is not CR LF fails).
std::vector<std::string> CrLfLines(const std::string& text)
{
    // A final piece without CR LF records a failure and is dropped. Text ending in CR LF gives no
    // trailing empty entry.
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find("\r\n", start);
        EXPECT_NE(end, std::string::npos) << "a line without CR LF at " << start;
        if (end == std::string::npos)
            break;
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

std::vector<double> Numbers(const std::string& line)
{
    std::vector<double> values;
    std::stringstream in(line);
    std::string item;
    // Splits at every comma with no quote handling, and strtod turns a quoted or non-numeric item
    // into 0. Use it only on numeric lines.
    while (std::getline(in, item, ','))
        values.push_back(std::strtod(item.c_str(), nullptr));
    return values;
}

std::string ReadAll(const std::string& path)
{
    // The binary read keeps CR LF for CrLfLines, and a file that cannot be opened reads as an
    // empty string.
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(PileGraphKurvex, WritesTheCurvesLinkDrewWhateverTheScalesSetLater)
{
    PileGraphFixture f;
    f.info.SetInfoLine(0, "Berth 4");
    f.info.SetInfoLine(2, "CPT 12");
    ResultForm& results = f.DutchRun(UnitSystem::Metric);
    const float ru = results.Ru();
    f.graph.GotData = true;
    ASSERT_TRUE(f.graph.Link(results));
    // The file name comes from the Dutch results linked.
    EXPECT_EQ(f.graph.KurvexFileName(), "Dut.kvx");
    // The scale dialog changes the axes but not the curves written.
    PileScaleTexts t = f.graph.ScaleTexts();
    t.max[2] = "2500";
    // The total axis ends at 2500 instead of the 3000 Link set.
    f.graph.ApplyScaleTexts(t);

    const std::string path = testing::MakeTempDir() + "/Dut.kvx";
    std::vector<FileChoiceRequest> asked;
    ASSERT_TRUE(f.graph.Kurvex([&](const FileChoiceRequest& r) -> std::optional<std::string> {
        asked.push_back(r);
        return path;
    }));
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].title, "Export Kurvex File");
    EXPECT_EQ(asked[0].filter, "Kurvex (*.kv*)|*.kv*");
    EXPECT_EQ(asked[0].fileName, "Dut.kvx");
    EXPECT_TRUE(asked[0].askBeforeOverwrite);

    const std::vector<std::string> lines = CrLfLines(ReadAll(path));
    // 63 header lines, 2 curve and 4 column records, blocks of 1 + 7 and
    // 1 + 8 lines, and 4 empty lines.
    ASSERT_EQ(lines.size(), 90u);
    // Line numbers are 1-based, and at() throws past the end.
    auto line = [&lines](int n) { return lines.at(static_cast<std::size_t>(n - 1)); };
    EXPECT_EQ(line(1), "\"KURVEX 2.0\"");
    EXPECT_EQ(line(2), "2");
    EXPECT_EQ(line(3), "\"Berth 4\"");
    EXPECT_EQ(line(4), "\"\"");
    EXPECT_EQ(line(5), "\"\"");
    EXPECT_EQ(line(6), "\"CPT 12\"");
    // The remaining sixteen flags are zero-initialised.
    const int flags[20] = {1, 1, 0, 1};
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(line(8 + i), std::to_string(flags[i])) << 8 + i;
    // Each axis gives 0, its end and a fifth of the end twice. The x2 axis follows the scale
    // dialog's 2500, giving 500, while the curves below keep Link's values.
    const double axes[16] = {0, 150, 30, 30, 0, 4, 0.8, 0.8, 0, 2500, 500, 500, 0, 4, 0.8, 0.8};
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(Numbers(line(28 + i)).at(0), axes[i], 1e-5) << 28 + i;
    EXPECT_EQ(line(44), "0,0,0,0");
    EXPECT_EQ(line(45), "4,1,1,1,1,1");
    EXPECT_EQ(line(46), "\"Unit Shaft Resistance (KPa)\"");
    EXPECT_EQ(line(47), "\"Depth (m)\"");
    EXPECT_EQ(line(48), "\"Total Resistance (KN)\"");
    EXPECT_EQ(line(49), "\"Depth (m)\"");
    for (int n = 50; n <= 53; ++n)
        EXPECT_EQ(line(n), "\"\"") << n;
    EXPECT_EQ(line(54), "-1,-1");
    EXPECT_EQ(line(55), "-1,-1");
    for (int n = 56; n <= 63; ++n)
        EXPECT_EQ(line(n), "0,0") << n;
    EXPECT_EQ(line(64), "1,\"Graph 1\",-1,-1,0,0,1,12,1,0");
    // Graph 2 has 0 in the third field, where Graph 1 has -1.
    EXPECT_EQ(line(65), "2,\"Graph 2\",0,-1,0,0,1,14,1,0");
    EXPECT_EQ(line(66), "1,\"Depth\",\"(m)\",2");
    EXPECT_EQ(line(67), "2,\"Unit Shaft Resistance\",\"(KPa)\",2");
    EXPECT_EQ(line(68), "1,\"Depth\",\"(m)\",2");
    // The total's title keeps its trailing space.
    EXPECT_EQ(line(69), "4,\"Total Resistance \",\"(KN)\",2");
    // Curve 1 has 7 points in value column 2, and curve 2 has 8 points in column 4.
    EXPECT_EQ(line(70), "1,7,1,2");
    const std::vector<double> depths = {1.0, 1.5, 2.0, 2.5, 3.0, 3.5, 4.0};
    const std::vector<double> rs = {60, 100, 120, 75, 75, 20, 120};
    const std::vector<double> mobilised = {0, 60, 160, 280, 355, 430, 450};
    for (int i = 0; i < 7; ++i) {
        const std::vector<double> v = Numbers(line(71 + i));
        ASSERT_EQ(v.size(), 2u);
        EXPECT_NEAR(v[0], depths[static_cast<std::size_t>(i)], 1e-6);
        EXPECT_NEAR(v[1], rs[static_cast<std::size_t>(i)], 1e-3);
    }
    EXPECT_EQ(line(78), "2,8,1,4");
    for (int i = 0; i < 7; ++i) {
        const std::vector<double> v = Numbers(line(79 + i));
        EXPECT_NEAR(v[0], depths[static_cast<std::size_t>(i)], 1e-6);
        EXPECT_NEAR(v[1], ru - mobilised[static_cast<std::size_t>(i)], 0.01) << i;
    }
    // The eighth point of the total curve closes it at the toe with 0.
    EXPECT_EQ(Numbers(line(86)), (std::vector<double>{4, 0}));
    for (int n = 87; n <= 90; ++n)
        EXPECT_EQ(line(n), "") << n;
    EXPECT_TRUE(f.ui.messages.empty());
}

TEST(PileGraphKurvex, EnglishTitlesAndUnits)
{
    PileGraphFixture f;
    ResultForm& results = f.DutchRun(UnitSystem::English);
    f.graph.GotData = true;
    ASSERT_TRUE(f.graph.Link(results));
    // Builds the document without asking for a file.
    const std::optional<KurvexDocument> doc = f.graph.KurvexDocumentNow();
    ASSERT_TRUE(doc.has_value());
    EXPECT_EQ(doc->x1Title, "Unit Shaft Resistance (ksi)");
    EXPECT_EQ(doc->y1Title, "Depth (ft)");
    EXPECT_EQ(doc->x2Title, "Total Resistance (kip)");
    EXPECT_EQ(doc->y2Title, "Depth (ft)");
    ASSERT_EQ(doc->curves.size(), 2u);
    EXPECT_EQ(doc->curves[0].depthColumn.unit, "ft");
    EXPECT_EQ(doc->curves[0].valueColumn.unit, "ksi");
    EXPECT_EQ(doc->curves[1].valueColumn.unit, "kip");
    EXPECT_NEAR(doc->curves[0].points[0].depth, 1 / 0.3048, 1e-4);
    EXPECT_NEAR(doc->curves[0].points[0].value, 0.060 / 6.894757293168361, 1e-6);
    EXPECT_EQ(doc->curves[1].points.size(), 8u);
    EXPECT_DOUBLE_EQ(doc->y1.start, 0);
    // The depth axis runs to 15 ft, the rounded-up 13.12 ft toe.
    EXPECT_DOUBLE_EQ(doc->y1.end, 15);
}

TEST(PileGraphKurvex, NothingToExportCancelAndAnUnwritableFile)
{
    PileGraphFixture f;
    int asked = 0;
    auto cancel = [&asked](const FileChoiceRequest&) -> std::optional<std::string> {
        ++asked;
        return std::nullopt;
    };
    // Before any results are linked.
    EXPECT_FALSE(f.graph.Kurvex(cancel));
    EXPECT_EQ(asked, 0);
    ASSERT_EQ(f.ui.messages.size(), 1u);
    EXPECT_EQ(f.ui.LastMessage(), kNoPileGraphToExport);

    ResultForm& results = f.DutchRun(UnitSystem::Metric);
    f.graph.GotData = true;
    ASSERT_TRUE(f.graph.Link(results));
    const std::string folder = testing::MakeTempDir();
    // A cancel opens the dialog once, writes nothing and shows no message.
    EXPECT_FALSE(f.graph.Kurvex(cancel));
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(f.ui.messages.size(), 1u);
    EXPECT_TRUE(std::filesystem::is_empty(folder));

    // A folder that does not exist: told, naming the file.
    const std::string path = folder + "/no such folder/Dut.kvx";
    // The missing folder makes the write fail, and the message uses the exclamation icon.
    EXPECT_FALSE(f.graph.Kurvex([&path](const FileChoiceRequest&) -> std::optional<std::string> { return path; }));
    ASSERT_EQ(f.ui.messages.size(), 2u);
    EXPECT_NE(f.ui.LastMessage().find("Dut.kvx"), std::string::npos) << f.ui.LastMessage();
    EXPECT_EQ(f.ui.messages.back().icon, MsgIcon::Exclamation);
}

} // namespace
} // namespace sondrix
