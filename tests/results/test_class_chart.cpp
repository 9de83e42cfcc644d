/*
 * Tests the two classification charts, ClassChart and ClassRob, through their shared ChartPlot
 * interface. Plot and PlotAll store every reading, calibrate on first use, and draw only the
 * points inside the axes' ranges, using logarithmic positions between the layout's calibration
 * lines. PagePosition and LPrint give the same points as fractions of a printed page, drawn over
 * an SVG picture that is chosen by a colour question and found in a folder. A RecordingSurface
 * stands in for both the window and the printer, so the tests can compare the circles it was asked
 * to draw.
 */
#include "results/class_chart.h"

#include "charting/recording_surface.h"
#include "support/fake_ui_services.h"
#include "support/fixtures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace sondrix {
namespace {

using Kind = SurfaceCall::Kind;

// Every window test draws on a surface of this one size, so the twip positions in the cases can be
// compared from test to test.
RecordingSurface Picture()
{
    RecordingSurfaceOptions options;
    options.widthTwips = 4815;
    options.heightTwips = 4245;
    return RecordingSurface(options);
}

// One reading x, y, which chart it is plotted on, and the twips px, py where its circles are
// expected.
struct PicturePointCase {
    bool robertson;
    float x, y;
    double px, py;
};

// The twips of a point on each window's picture: the decade marks of the
// calibration lines, and points between them.
TEST(ClassChart, APlottedPointLiesWhereTheCalibrationLinesPutItsDecades)
{
    // Eslami: x from 1 to 1000 spans three decades over 885 to 4545 twips, 1220 each, and y from
    // 0.1 to 100 spans 3540 up to 90, 1150 each. So 40, 2.5 lies log10(40) = 1.602 decades right
    // and log10(25) = 1.398 decades up. Robertson: x from 0.1 to 10 gives 1942.5 twips a decade,
    // and y from 1 to 1000 gives 1190 twips a decade.
    const std::vector<PicturePointCase> cases = {
        {false, 1, 0.1f, 885, 3540},
        {false, 1000, 100, 4545, 90},
        {false, 10, 1, 885 + 1220, 3540 - 1150},
        {false, 40, 2.5f, 885 + 1220 * 1.6020599913279623, 3540 - 1150 * 1.3979400086720377},
        {true, 0.1f, 1, 720, 3615},
        {true, 10, 1000, 4605, 45},
        {true, 1, 10, 720 + 1942.5, 3615 - 1190},
        {true, 2.2f, 14, 720 + 1942.5 * 1.3424226808222062, 3615 - 1190 * 1.146128035678238},
    };
    for (const PicturePointCase& c : cases) {
        ClassChart eslami;
        ClassRob robertson;
        ChartPlot& chart = c.robertson ? static_cast<ChartPlot&>(robertson) : eslami;
        RecordingSurface picture = Picture();
        // A new chart is not calibrated; the first Plot calibrates it.
        EXPECT_FALSE(chart.Calibrated());
        chart.Plot(c.x, c.y, &picture);
        EXPECT_TRUE(chart.Calibrated());
        const std::vector<SurfaceCall> circles = picture.CallsOf(Kind::Circle);
        // Each drawn point gives two circles, a dot and a ring, and both are centred on the point.
        ASSERT_EQ(circles.size(), 2u) << c.x << " " << c.y;
        for (const SurfaceCall& circle : circles) {
            EXPECT_NEAR(circle.x1, c.px, 0.01) << c.robertson << " " << c.x;
            EXPECT_NEAR(circle.y1, c.py, 0.01) << c.robertson << " " << c.y;
        }
        ASSERT_EQ(chart.Count(), 1);
        // Points keeps the reading as it was given, not its twip position.
        EXPECT_EQ(chart.Points()[0].X, c.x);
    }
}

TEST(ClassChart, TheDotsOfTheTwoChartsAreDrawnTheirOwnWay)
{
    RecordingSurface picture = Picture();
    // The surface's colours are set beforehand: the Robertson dot takes this navy fore colour,
    // while the Eslami dot is black whatever the surface held.
    picture.SetForeColor(RgbColour(0, 0, 128));
    picture.SetFillColor(kBlack);
    picture.SetFillStyle(FillStyle::Solid);

    ClassChart eslami;
    eslami.Plot(100, 10, &picture);
    std::vector<SurfaceCall> circles = picture.CallsOf(Kind::Circle);
    ASSERT_EQ(circles.size(), 2u);
    // A filled black dot, then a white ring that is not filled.
    EXPECT_EQ(circles[0].x2, 40);
    EXPECT_EQ(circles[0].colour, kBlack);
    EXPECT_EQ(circles[0].fillStyle, FillStyle::Solid);
    EXPECT_EQ(circles[1].x2, 60);
    EXPECT_EQ(circles[1].colour, kWhite);
    EXPECT_EQ(circles[1].fillStyle, FillStyle::Transparent);

    picture.ClearCalls();
    // The fill style is set to Solid again, so the Robertson plot starts from the same state
    // whatever the Eslami plot left on the surface.
    picture.SetFillStyle(FillStyle::Solid);
    ClassRob robertson;
    robertson.Plot(2, 50, &picture);
    circles = picture.CallsOf(Kind::Circle);
    ASSERT_EQ(circles.size(), 2u);
    // Both filled: the larger one covers the first, outlined in white.
    EXPECT_EQ(circles[0].colour, RgbColour(0, 0, 128));
    EXPECT_EQ(circles[1].x2, 60);
    EXPECT_EQ(circles[1].colour, kWhite);
    EXPECT_EQ(circles[1].fillStyle, FillStyle::Solid);
    EXPECT_EQ(circles[1].fillColour, kBlack);
}

// A whole table plots in one batch: every point is stored in order, and
// the ones on the chart are drawn as single plots draw them, each point's
// dot and then its ring, at the places single plots give them.
TEST(ClassChart, PlotAllDrawsEachPointsDotThenItsRingAsSinglePlotsDo)
{
    // The point 0, 5 lies off both charts, so 3 of the 4 points are drawn, giving 6 circles. For
    // Robertson, x is divided by 50 (100 becomes 2, 150 becomes 3) to bring it into the 0.1 to 10
    // range.
    const std::vector<PlotPoint> points = {{100, 10}, {0, 5}, {20, 3}, {150, 20}};
    for (const bool robertson : {false, true}) {
        SCOPED_TRACE(robertson ? "Robertson" : "Eslami-Fellenius");
        ClassChart eslamiSingle, eslamiAll;
        ClassRob robSingle, robAll;
        ChartPlot& single = robertson ? static_cast<ChartPlot&>(robSingle) : eslamiSingle;
        ChartPlot& chart = robertson ? static_cast<ChartPlot&>(robAll) : eslamiAll;
        RecordingSurface one = Picture();
        for (const PlotPoint& p : points)
            single.Plot(p.X / (robertson ? 50 : 1), p.Y, &one);
        std::vector<PlotPoint> scaled = points;
        for (PlotPoint& p : scaled)
            p.X /= robertson ? 50 : 1;

        RecordingSurface picture = Picture();
        chart.PlotAll(scaled, &picture);
        ASSERT_EQ(chart.Count(), 4);
        EXPECT_EQ(chart.Points()[1].X, 0);
        EXPECT_EQ(chart.Points()[3].Y, 20);
        const std::vector<SurfaceCall> circles = picture.CallsOf(Kind::Circle);
        const std::vector<SurfaceCall> singles = one.CallsOf(Kind::Circle);
        ASSERT_EQ(circles.size(), 6u);
        ASSERT_EQ(singles.size(), 6u);
        for (std::size_t k = 0; k < circles.size(); ++k) {
            SCOPED_TRACE(k);
            // Even calls are dots (40) and odd calls are rings (60), since each drawn point gives
            // its dot and then its ring.
            EXPECT_EQ(circles[k].x2, k % 2 == 0 ? 40 : 60);
            EXPECT_EQ(circles[k].x1, singles[k].x1);
            EXPECT_EQ(circles[k].y1, singles[k].y1);
            EXPECT_EQ(circles[k].colour, singles[k].colour);
            EXPECT_EQ(circles[k].fillStyle, singles[k].fillStyle);
            EXPECT_EQ(circles[k].fillColour, singles[k].fillColour);
        }
        EXPECT_EQ(circles[1].colour, kWhite);
        // With no surface, PlotAll still stores the points: 4 more, 8 in all.
        chart.PlotAll(scaled, nullptr);
        EXPECT_EQ(chart.Count(), 8);
    }
}

// A long table repeats its values, and the chart keeps the positions it
// has found: each point still lies where a plot of its own puts it, for
// values that take each other's place in what the chart keeps, for the
// same numbers on both axes and for values met again later.
TEST(ClassChart, ALongPlotPlacesEachPointAsAPlotOfItsOwn)
{
    std::vector<PlotPoint> points;
    // k * 7919 % 5003 gives x values from 1 up to about 951 in a scattered order, and y runs from
    // 0.1 to 48.1. All of them lie on the Eslami chart; the next loop repeats every 13th earlier
    // point.
    for (int k = 0; k < 6000; ++k)
        points.push_back(
            {1.0f + static_cast<float>(k * 7919 % 5003) * 0.19f, 0.1f + static_cast<float>(k % 97) * 0.5f});
    for (int k = 0; k < 300; ++k)
        points.push_back(points[static_cast<std::size_t>(k * 13)]);
    ClassChart chart;
    RecordingSurface picture = Picture();
    chart.PlotAll(points, &picture);
    const std::vector<SurfaceCall> circles = picture.CallsOf(Kind::Circle);
    // Every point is on the chart, so each one adds exactly a dot and a ring.
    ASSERT_EQ(circles.size(), 2 * points.size());
    for (std::size_t k = 0; k < points.size(); ++k) {
        ClassChart own;
        RecordingSurface alone = Picture();
        own.Plot(points[k].X, points[k].Y, &alone);
        // The point's own dot is compared with circle 2k of the batch, the dot of the k-th point.
        const SurfaceCall dot = alone.CallsOf(Kind::Circle).at(0);
        ASSERT_EQ(circles[2 * k].x1, dot.x1) << k;
        ASSERT_EQ(circles[2 * k].y1, dot.y1) << k;
    }
}

TEST(ClassChart, APointOutsideTheChartIsStoredButNotDrawnAndResetForgetsThePoints)
{
    RecordingSurface picture = Picture();
    ClassChart chart;
    chart.Plot(0, 5, &picture);
    chart.Plot(12, -1, &picture);
    chart.Plot(20, 3, nullptr);
    EXPECT_EQ(chart.Count(), 3);
    EXPECT_TRUE(picture.CallsOf(Kind::Circle).empty());

    chart.Plot(20, 3, &picture);
    EXPECT_EQ(picture.CallsOf(Kind::Circle).size(), 2u);
    chart.Reset();
    EXPECT_EQ(chart.Count(), 0);
    // The calibration stays.
    EXPECT_TRUE(chart.Calibrated());
}

// A reading beyond an axis's range would lie on the axis titles or the
// legend, on the window and on paper: it is stored but drawn on neither.
// The axes' ends are on the chart.
TEST(ClassChart, APointBeyondTheAxesIsStoredButNeitherDrawnNorPrinted)
{
    struct Case {
        bool robertson;
        float x, y;
        bool onChart;
    };
    // The axes' end values are drawn. Each axis is also tried just below and just above its range:
    // Eslami x 1 to 1000 and y 0.1 to 100, Robertson x 0.1 to 10 and y 1 to 1000.
    const Case cases[] = {
        {false, 1, 0.1f, true},      {false, 1000, 100, true},    {false, 0.5f, 10, false},
        {false, 1500, 10, false},    {false, 50, 0.05f, false},   {false, 50, 150, false},
        {true, 0.1f, 1, true},       {true, 10, 1000, true},      {true, 0.05f, 10, false},
        {true, 12, 10, false},       {true, 1, 0.5f, false},      {true, 1, 2000, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.robertson) + ": " + std::to_string(c.x) + ", " + std::to_string(c.y));
        ClassChart eslami;
        ClassRob robertson;
        ChartPlot& chart = c.robertson ? static_cast<ChartPlot&>(robertson) : eslami;
        RecordingSurface picture = Picture();
        chart.Plot(c.x, c.y, &picture);
        // Plot and PlotAll each store the point, so the count is 2; an on-chart point is drawn
        // twice, giving 4 circles.
        chart.PlotAll({{c.x, c.y}}, &picture);
        EXPECT_EQ(chart.Count(), 2);
        EXPECT_EQ(picture.CallsOf(Kind::Circle).size(), c.onChart ? 4u : 0u);
        double fx = 0;
        double fy = 0;
        EXPECT_EQ(chart.PagePosition(c.x, c.y, fx, fy), c.onChart);
    }
}

TEST(ClassChart, ThePrintedPageFractionsOfTheAxisEnds)
{
    struct Case {
        const ChartPlotLayout* layout;
        float x, y;
        double fx, fy;
    };
    // The last case checks that the fractions are linear in the logarithms: x 1 is halfway between
    // 0.1 and 10, and y 31.62 is halfway between 1 and 1000, so both fractions are the midpoints
    // of the axis ends.
    const std::vector<Case> cases = {
        {&kClassChartLayout, 1, 0.1f, 0.240102171136654, 0.609421000981354},
        {&kClassChartLayout, 1000, 100, 0.827586206896551, 0.158979391560353},
        {&kClassRobLayout, 0.1f, 1, 0.260536398467433, 0.620215897939156},
        {&kClassRobLayout, 10, 1000, 0.821200510855683, 0.18351324828263},
        {&kClassRobLayout, 1, 31.6227766f, (0.260536398467433 + 0.821200510855683) / 2,
         (0.620215897939156 + 0.18351324828263) / 2},
    };
    for (const Case& c : cases) {
        ChartPlot chart(*c.layout);
        double fx = 0;
        double fy = 0;
        ASSERT_TRUE(chart.PagePosition(c.x, c.y, fx, fy));
        EXPECT_NEAR(fx, c.fx, 1e-6);
        EXPECT_NEAR(fy, c.fy, 1e-6);
    }
    ClassChart chart;
    double fx = 0;
    double fy = 0;
    EXPECT_FALSE(chart.PagePosition(0, 5, fx, fy));
}

TEST(ClassChart, ThePictureFileIsPaintedSoItsDecadesFallOnTheCalibrationLines)
{
    for (const ChartPlotLayout* layout : {&kClassChartLayout, &kClassRobLayout}) {
        ChartPlot chart(*layout);
        // The picture rectangle is placed so that its xStart..xEnd and yStart..yEnd fractions land
        // exactly on the calibration lines.
        const ChartPlot::Rect r = chart.PictureFileRect();
        EXPECT_NEAR(r.left + layout->xStart * r.width, layout->XCal.X1, 1e-6);
        EXPECT_NEAR(r.left + layout->xEnd * r.width, layout->XCal.X2, 1e-6);
        EXPECT_NEAR(r.top + layout->yStart * r.height, layout->YCal.Y1, 1e-6);
        EXPECT_NEAR(r.top + layout->yEnd * r.height, layout->YCal.Y2, 1e-6);
    }
}

class ClassChartPrintTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Only the two Eslami pictures are written, as empty SVG files; the Robertson pictures are
        // left absent for the NoPicture test.
        folder = testing::MakeTempDir();
        for (const char* name : {"ef_c.svg", "ef_b.svg"})
            testing::WriteFileBytes(folder + "/" + name, "<svg xmlns='http://www.w3.org/2000/svg'/>");
    }
    std::string folder;
    testing::FakeUiServices ui;
    RecordingSurface printer{RecordingSurfaceOptions{true}};
};

TEST_F(ClassChartPrintTest, OnePageWithTheChosenPictureAndTheStoredPositivePoints)
{
    ClassChart chart;
    // Reset drops this point, and 0, 5 is off the chart, so only 1, 0.1 and 1000, 100 are printed,
    // giving 4 circles.
    chart.Plot(5, 0.5f, nullptr); // before the reset: not printed
    chart.Reset();
    chart.Plot(1, 0.1f, nullptr);
    chart.Plot(0, 5, nullptr);
    chart.Plot(1000, 100, nullptr);

    int shown = 0;
    ui.answers.push_back(MsgResult::No);
    EXPECT_EQ(chart.LPrint(printer, ui, folder, [&] { ++shown; }), ChartPlot::PrintOutcome::Printed);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "Do you want to print the chart in color?");
    EXPECT_EQ(ui.messages[0].buttons, MsgButtons::YesNo);
    EXPECT_EQ(shown, 1);

    const std::vector<SurfaceCall> pictures = printer.CallsOf(Kind::Picture);
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_EQ(pictures[0].text, folder + "/ef_b.svg");
    // The picture spans the whole page, from fraction 0 to fraction 1 on both axes.
    EXPECT_EQ(pictures[0].x1, 0);
    EXPECT_EQ(pictures[0].y1, 0);
    EXPECT_EQ(pictures[0].x2, 1);
    EXPECT_EQ(pictures[0].y2, 1);

    const std::vector<SurfaceCall> circles = printer.CallsOf(Kind::Circle);
    ASSERT_EQ(circles.size(), 4u);
    // These are the same fractions PagePosition gives for 1, 0.1 in the test above.
    EXPECT_NEAR(circles[0].x1, 0.240102171136654, 1e-6);
    EXPECT_NEAR(circles[0].y1, 0.609421000981354, 1e-6);
    // On paper the white ring of size 0.008 comes first and the black dot of 0.0072 follows, both
    // filled black: the opposite order to the window.
    EXPECT_NEAR(circles[0].x2, 0.008, 1e-7);
    EXPECT_EQ(circles[0].colour, kWhite);
    EXPECT_NEAR(circles[1].x2, 0.0072, 1e-7);
    EXPECT_EQ(circles[1].colour, kBlack);
    for (const SurfaceCall& c : circles) {
        EXPECT_EQ(c.fillStyle, FillStyle::Solid);
        EXPECT_EQ(c.fillColour, kBlack);
        EXPECT_EQ(c.page, 1);
    }
    EXPECT_NEAR(circles[2].x1, 0.827586206896551, 1e-6);
    EXPECT_EQ(printer.DocumentsEnded(), 1);
    // The shared printer is given back in twips.
    EXPECT_DOUBLE_EQ(printer.ScaleWidth(), printer.Width());

    ui.answers.push_back(MsgResult::Yes);
    printer.ClearCalls();
    chart.LPrint(printer, ui, folder, nullptr);
    EXPECT_EQ(printer.CallsOf(Kind::Picture).at(0).text, folder + "/ef_c.svg");
}

TEST_F(ClassChartPrintTest, AMissingPictureIsToldAndNothingIsSent)
{
    ClassRob chart;
    chart.Plot(2, 20, nullptr);
    ui.answers.push_back(MsgResult::Yes);
    // Yes asks for rob_c.svg, which was never written, so a second message names the missing path;
    // no call reaches the printer and no document is ended.
    EXPECT_EQ(chart.LPrint(printer, ui, folder, nullptr), ChartPlot::PrintOutcome::NoPicture);
    ASSERT_EQ(ui.messages.size(), 2u);
    EXPECT_EQ(ui.messages[1].text, "The chart cannot be printed: its picture " + folder + "/rob_c.svg is missing.");
    EXPECT_TRUE(printer.Calls().empty());
    EXPECT_EQ(printer.DocumentsEnded(), 0);
}

TEST(ClassChart, ProgramFolderFilesAcceptEitherSeparatorAtTheEnd)
{
    // A separator is added only when the folder does not already end in one, and a trailing
    // backslash is kept as it is.
    EXPECT_EQ(ProgramFolderFile("/opt/sondrix", "ef_c.svg"), "/opt/sondrix/ef_c.svg");
    EXPECT_EQ(ProgramFolderFile("/opt/sondrix/", "ef_c.svg"), "/opt/sondrix/ef_c.svg");
    EXPECT_EQ(ProgramFolderFile("C:\\Sondrix\\", "ef_c.svg"), "C:\\Sondrix\\ef_c.svg");
}

} // namespace
} // namespace sondrix
