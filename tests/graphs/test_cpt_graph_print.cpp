/*
 * Tests the printing of CPT graphs. PlanScaledPages splits a depth range into pages, and the
 * geometry helpers place the page label, depth axis and charts in twips. The PrintScaled model
 * keeps its scale and page-depth boxes in step and refuses values that print nothing. The CPTGraph
 * tests print to a RecordingSurface and read its recorded calls back to check the header, curves,
 * labels, page labels and status texts. They then check that the screen geometry is put back after
 * each job, whether it printed, failed or was refused.
 */
#include "graphs/cpt_graph_print.h"
#include "graphs/print_scaled.h"

#include "charting/recording_surface.h"
#include "core/info_form.h"
#include "base/number_text.h"
#include "graph_test_support.h"
#include "graphs/cpt_graph.h"

#include <gtest/gtest.h>

#include <set>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace sondrix {
namespace {

using testing::GraphFixture;

// ---- page plan ----------------------------------------------------------------

struct PlanCase {
    // The case's description, handed to SCOPED_TRACE so a failure names it.
    const char* what;
    // The depth each page covers, in the sounding's unit.
    double perPage;
    // When true, the pages cover the readings (the range's last two values) instead of the shown
    // range (its first two).
    bool allData;
    // The shown top and bottom, then the first and last reading, as the cases below fill it.
    ScaledPrintRange range;
    std::vector<std::pair<double, double>> pages; // top, bottom of each
};

// Each case checks the page count, 1-based numbers, the shared count on every page, and each
// page's top and bottom to within 1e-9.
TEST(ScaledPagePlan, PagesAndDepthRanges)
{
    // 20.0001 / 10 is 2.00001 and gives two pages, while 20.01 / 10 is 2.001 and gives three, so a
    // tiny overshoot is absorbed. For the full set from 3.2 to 17.5, the pages start at 0 and run
    // to 20, four in all; a single reading at 7 still gets the page from 5 to 10.
    const std::vector<PlanCase> cases = {
        {"the shown 0-20 m at 5 m a page", 5, false, {0, 20, 0, 30}, {{0, 5}, {5, 10}, {10, 15}, {15, 20}}},
        {"just over two pages rounds down", 10, false, {0, 20.0001, 0, 30}, {{0, 10}, {10, 20}}},
        {"a hundredth over two pages gives three", 10, false, {0, 20.01, 0, 30}, {{0, 10}, {10, 20}, {20, 30}}},
        {"just under two pages", 10, false, {0, 19.99, 0, 30}, {{0, 10}, {10, 20}}},
        {"the shown range starts at its top", 4, false, {2, 10, 0, 30}, {{2, 6}, {6, 10}}},
        // The full data set: from the multiple of the page depth at or above
        // the first reading, as many pages as reach the last.
        {"full set from 3.2 to 17.5 m", 5, true, {0, 2, 3.2, 17.5}, {{0, 5}, {5, 10}, {10, 15}, {15, 20}}},
        {"full set starting deep", 5, true, {0, 2, 12, 19.9}, {{10, 15}, {15, 20}}},
        {"full set ending on a page's edge", 5, true, {0, 2, 5, 15}, {{5, 10}, {10, 15}}},
        {"full set of an odd number of pages", 5, true, {0, 2, 0, 15}, {{0, 5}, {5, 10}, {10, 15}}},
        {"full set of one reading", 5, true, {0, 2, 7, 7}, {{5, 10}}},
    };
    for (const PlanCase& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<ScaledPage> pages = PlanScaledPages(c.perPage, c.allData, c.range);
        ASSERT_EQ(pages.size(), c.pages.size());
        // Numbers run from 1, and every page carries the same total count.
        for (std::size_t k = 0; k < pages.size(); ++k) {
            EXPECT_EQ(pages[k].number, static_cast<int>(k + 1));
            EXPECT_EQ(pages[k].count, static_cast<int>(pages.size()));
            EXPECT_NEAR(pages[k].top, c.pages[k].first, 1e-9);
            EXPECT_NEAR(pages[k].bottom, c.pages[k].second, 1e-9);
        }
    }
}

// A zero or negative page depth, an empty or upside-down range, or a page count too large to hold
// gives an empty plan.
TEST(ScaledPagePlan, ValuesThatGiveNoPageGiveNone)
{
    EXPECT_TRUE(PlanScaledPages(0, false, {0, 20, 0, 20}).empty());
    EXPECT_TRUE(PlanScaledPages(-5, true, {0, 20, 0, 20}).empty());
    EXPECT_TRUE(PlanScaledPages(5, false, {10, 10, 0, 20}).empty()) << "an empty range";
    EXPECT_TRUE(PlanScaledPages(5, false, {20, 0, 0, 20}).empty()) << "an upside-down range";
    // 20 / 1e-30 is 2e31 pages, more than a long can hold, so no plan is made.
    EXPECT_TRUE(PlanScaledPages(1e-30, false, {0, 20, 0, 20}).empty()) << "beyond a long";
    // 2.6 / 5 is 0.52 of a page, which still gives one page.
    EXPECT_EQ(PlanScaledPages(5, false, {0, 2.6, 0, 20}).size(), 1u) << "half a page and more gives one";
}

TEST(ScaledPagePlan, LabelsStatusAndPageGeometry)
{
    ScaledPage p;
    p.number = 3;
    p.count = 12;
    // The label is number/count, and the status text wraps that label.
    EXPECT_EQ(p.Label(), "3/12");
    EXPECT_EQ(p.StatusText(), "Printing page: 3/12...");

    const PageLabelPlace at = PlacePageLabel(12240, 600, 1440, 1440);
    // x is the page width less the label width and the right margin: 12240 - 600 - 1440 = 10200. y
    // is the top margin.
    EXPECT_DOUBLE_EQ(at.x, 12240 - 600 - 1440);
    EXPECT_DOUBLE_EQ(at.y, 1440);

    // A letter page (11 in), the header of eight 225-twip lines.
    const PrintedDepthAxis axis = PrintedDepthAxisFor(15840, 960, 1800, 1440, 1440);
    // With these values, the length is 15840 - 2880 - 1440 - 2340 = 9180 twips; the header takes
    // 1.3 times its 1800.
    EXPECT_DOUBLE_EQ(axis.length, 15840 - 2 * 1440 - 1440 - 1.3 * 1800);
    // y is the axis's bottom: 960 + 9180 + 2340 + 1440 = 13920.
    EXPECT_DOUBLE_EQ(axis.y, 960 + axis.length + 1.3 * 1800 + 1440);
    // The charts start 960 + 2340 + 1440 = 4740 twips down.
    EXPECT_DOUBLE_EQ(PrintedChartsTop(960, 1800, 1440), 960 + 2340 + 1440);

    // Screen font sizes are pixels of 15 twips; 300 dpi dots are 4.8 twips.
    EXPECT_EQ(PrinterFontSize(16, 15, 4.8), 50);
    EXPECT_EQ(PrinterFontSize(12, 15, 4.8), 38) << "37.5 to the even";
}

// ---- the dialog's model --------------------------------------------------------

TEST(PrintScaledValues, EnterInEitherBoxFollowsTheOtherInMetresAndFeet)
{
    // A paper height of 4695 twips with depths in metres; at scale 1, a metre of depth takes 56700
    // twips of paper.
    PrintScaled metric(4695, "m");
    EXPECT_EQ(metric.PaperPerUnit(), 56700);
    EXPECT_EQ(metric.UnitLabel(), "m");
    EXPECT_EQ(metric.ScaleVal, "100");
    // The opening page depth is paper height / paper per unit * scale: 4695 / 56700 * 100 =
    // 8.2804.
    EXPECT_NEAR(Val(metric.PageDepth), 4695.0 / 56700 * 100, 1e-5);
    // Enter in the scale box rewrites the page-depth box, shown to two decimals.
    metric.ScaleValEnter();
    EXPECT_EQ(metric.PageDepth, "8.28");
    metric.PageDepth = "5";
    // Enter in the page-depth box works back to the scale: 5 * 56700 / 4695 = 60.383.
    metric.PageDepthEnter();
    EXPECT_EQ(metric.ScaleVal, "60.38") << "60.383 cut, not rounded";
    EXPECT_FLOAT_EQ(static_cast<float>(metric.PageDepthValue()), 5);
    metric.PageDepth = "5.999";
    metric.PageDepthEnter();
    EXPECT_EQ(metric.ScaleVal, "72.44") << "72.449 cut";

    // A sounding in feet takes a foot of paper per foot, whatever the
    // pile's unit system.
    PrintScaled feet(4695, "ft");
    // 17280 is twelve inches of 1440 twips.
    EXPECT_EQ(feet.PaperPerUnit(), 17280);
    EXPECT_EQ(feet.UnitLabel(), "ft");
    feet.ScaleValEnter();
    // 4695 / 17280 * 100 = 27.170.
    EXPECT_EQ(feet.PageDepth, "27.17");
    feet.ScaleVal = "50";
    feet.ScaleValEnter();
    // 4695 / 17280 * 50 = 13.585, shown as 13.59: the page depth is rounded, where the scale box
    // is cut.
    EXPECT_EQ(feet.PageDepth, "13.59");
    feet.PageDepth = "5";
    feet.PageDepthEnter();
    // 5 * 17280 / 4695 = 18.402, cut to 18.40 and shown without its trailing zero.
    EXPECT_EQ(feet.ScaleVal, "18.4");
}

TEST(PrintScaledValues, OkTakesTheBoxesAsTheyStandAndRefusesValuesThatPrintNothing)
{
    int pagesAnswer = 3;
    double askedDepth = 0;
    bool askedAll = false;
    // The third argument answers how many pages a depth and all-data flag would print; here it
    // records what it was asked and returns pagesAnswer.
    PrintScaled d(4695, "m", [&](double depth, bool all) {
        askedDepth = depth;
        askedAll = all;
        return pagesAnswer;
    });
    d.ScaleVal = "200";
    d.PageDepth = "7.5"; // typed without Enter: the scale box no longer matches
    d.AllDataOption = true;
    // Refusal reads both boxes as typed, so the page count is asked for 7.5 even though the scale
    // box still says 200.
    EXPECT_EQ(d.Refusal(), std::nullopt);
    EXPECT_DOUBLE_EQ(askedDepth, 7.5);
    EXPECT_TRUE(askedAll);
    const PrintScaled::Values v = d.ScaleValue();
    // The scale is handed on as its reciprocal, 1/200.
    EXPECT_DOUBLE_EQ(v.reciprocalScale, 1.0 / 200);
    EXPECT_DOUBLE_EQ(v.pageDepth, 7.5);
    // allData comes back as an int, 1 for true.
    EXPECT_EQ(v.allData, 1);

    struct Refused {
        const char* scale;
        const char* depth;
        int pages;
        const char* message;
    };
    // A scale of 0, empty or negative names the scale. A depth of 0, negative or "x" names the
    // page depth, with "x" not counted as more than a number. A zero page count gives
    // kNoPagesRefused. The same d is reused, so each case sets both boxes.
    for (const Refused& r : {Refused{"0", "5", 3, kScaleRefused}, Refused{"", "5", 3, kScaleRefused},
                             Refused{"-100", "5", 3, kScaleRefused}, Refused{"100", "0", 3, kPageDepthRefused},
                             Refused{"100", "-2", 3, kPageDepthRefused}, Refused{"100", "x", 3, kPageDepthRefused},
                             Refused{"100", "5", 0, kNoPagesRefused}}) {
        SCOPED_TRACE(std::string(r.scale) + " / " + r.depth);
        d.ScaleVal = r.scale;
        d.PageDepth = r.depth;
        pagesAnswer = r.pages;
        EXPECT_EQ(d.Refusal(), std::optional<std::string>(r.message));
    }
}

// A box that holds more than a number is refused, named, before anything
// is worked out from the number it begins with.
TEST(PrintScaledValues, ABoxThatIsMoreThanANumberIsRefusedNamingIt)
{
    // Both boxes share this advice, after the box's label (with its unit for the depth box) and
    // its text in quotes.
    const std::string advice = ", which is not a number. Type the number alone, using a point as the decimal "
                               "separator (15.5, not 15,5).";
    const struct {
        const char* unit;
        const char* scale;
        const char* depth;
        std::string message;
    } cases[] = {
        {"m", "1:100", "5", "The box \"Scale (1 :)\" holds \"1:100\"" + advice},
        {"m", "100", "2,5", "The box \"Depth per page (m)\" holds \"2,5\"" + advice},
        {"ft", "100", "5 ft", "The box \"Depth per page (ft)\" holds \"5 ft\"" + advice},
    };
    for (const auto& c : cases) {
        PrintScaled d(4695, c.unit, [](double, bool) { return 3; });
        d.ScaleVal = c.scale;
        d.PageDepth = c.depth;
        // Refusal returns the same message, so the box check comes ahead of the scale, depth and
        // page checks.
        EXPECT_EQ(d.MoreThanANumberBox(), c.message) << c.scale << " / " << c.depth;
        EXPECT_EQ(d.Refusal(), c.message) << c.scale << " / " << c.depth;
    }
}

TEST(PrintScaledValues, ARefusalNamesTheBoxTheUserPressedEnterIn)
{
    // Enter in one box fills the other from it: a 0 there makes both boxes
    // unusable, and the message names the box typed in.
    struct Case {
        bool inPageDepth;
        const char* typed;
        const char* message;
    };
    for (const Case& c : {Case{true, "0", kPageDepthRefused}, Case{true, "-3", kPageDepthRefused},
                          Case{false, "0", kScaleRefused}, Case{false, "-100", kScaleRefused}}) {
        SCOPED_TRACE(std::string(c.inPageDepth ? "page depth " : "scale ") + c.typed);
        PrintScaled d(4695, "m");
        if (c.inPageDepth) {
            d.PageDepth = c.typed;
            d.PageDepthEnter();
        } else {
            d.ScaleVal = c.typed;
            d.ScaleValEnter();
        }
        // Enter filled the other box from the 0 or negative value, yet only the box typed in is
        // named.
        EXPECT_EQ(d.Refusal(), std::optional<std::string>(c.message));
    }
    // After Enter in the page depth box, a scale retyped to 0 alone is
    // still the scale's fault.
    PrintScaled d(4695, "m");
    d.PageDepth = "5";
    d.PageDepthEnter();
    d.ScaleVal = "0";
    EXPECT_EQ(d.Refusal(), std::optional<std::string>(kScaleRefused));
}

// ---- printing on a recording printer ------------------------------------------

struct PrintFixture : GraphFixture {
    // A 12240 by 15840 twip page, an 8.5 by 11 inch sheet, at 4.8 twips per dot.
    RecordingSurface printer{RecordingSurfaceOptions{true, "", 12240, 15840, 4.8, std::nullopt}};
    InfoForm info;
    // Returned by the job's failure check; set it to true to make the job fail.
    bool fail = false;
    // Counts calls of the job's abort callback.
    int aborts = 0;
    GraphPrintJob Job()
    {
        // Each call builds a new job over the same printer and info form, so a test can change a
        // field such as its fonts before printing.
        return GraphPrintJob{printer, info, PrinterFontsRecord{"Arial", 16, "Arial", 12}, [this] { return fail; },
                             [this] { ++aborts; }, {}};
    }
};

TEST(CPTGraphPrint, OnePageHasTheHeaderTheChartsOnPaperAndTheScreenBack)
{
    PrintFixture f;
    f.FillSounding();
    f.info.SetInfoLine(0, "Harbour quay, CPT 3");
    CPTGraph& g = f.Graph(kCPTGraphKey);
    g.Display();
    // The screen geometry is captured first so it can be compared after the job.
    const float screenX = g.XAxis(1).X();
    const float screenLength = g.DepthAxis().Length();
    const int screenTitle = g.XAxis(0).TitleFont.FontSize;

    // LPrint puts the window's view on a single page and ends one document.
    EXPECT_EQ(g.LPrint(f.Job()), GraphPrintOutcome::Printed);
    EXPECT_EQ(f.printer.DocumentsEnded(), 1);
    EXPECT_EQ(f.printer.PageNumber(), 1);
    const std::vector<std::string> texts = f.printer.PrintedTexts();
    ASSERT_FALSE(texts.empty());
    // The header's first info line is the first text printed.
    EXPECT_EQ(texts.front(), "Harbour quay, CPT 3");
    // The curves are drawn three dots wide, below the header.
    bool wide = false;
    double highest = 1e9;
    for (const SurfaceCall& c : f.printer.CallsOf(SurfaceCall::Kind::Line)) {
        // At least one line must carry the printed curve width.
        wide = wide || c.drawWidth == kPrintedCurveWidth;
        highest = std::min({highest, c.y1, c.y2});
    }
    EXPECT_TRUE(wide);
    // (the x axes' ticks reach a little above their line)
    EXPECT_GE(highest, PrintedChartsTop(960, f.info.PrintHeight(), 1440) - 100);
    // The topmost line also lies below the 1440 top margin plus the header's height.
    EXPECT_GT(highest, 1440 + f.info.PrintHeight());
    // The title of each axis, at the printer's size.
    bool titled = false;
    for (const SurfaceCall& c : f.printer.CallsOf(SurfaceCall::Kind::TextOut))
        titled = titled || c.text == "D";
    EXPECT_TRUE(titled);

    // The job changes the axes for the page and must put back their places, lengths, linking,
    // container, fonts and the chart's draw width of 0, and leave no busy pointer pushed.
    EXPECT_FLOAT_EQ(g.XAxis(1).X(), screenX);
    EXPECT_FLOAT_EQ(g.DepthAxis().Length(), screenLength);
    EXPECT_TRUE(g.DepthAxis().Linked());
    EXPECT_EQ(g.DepthAxis().Container(), &f.background);
    EXPECT_EQ(g.XAxis(0).TitleFont.FontSize, screenTitle);
    EXPECT_EQ(g.DataChart(0).DrawWidth, 0);
    EXPECT_TRUE(f.ui.pointerStack.empty());
}

TEST(CPTGraphPrint, AProfileViewPrintsItsSoilColumnAndAverageCurvesToo)
{
    PrintFixture f;
    f.FillSounding();
    // Four layers at 0.5 to 3.5 m, written into the results that the Robertson graph shows.
    testing::FillRobertsonProfile(f.results(-1), {{0.5, "Clay"}, {1.5, "Clay"}, {2.5, "Sand"}, {3.5, "Granite"}});
    CPTGraph& g = f.Graph(kRobertsonGraphKey);
    f.state.Show(g);
    // The profile tool must be on for the soil column to print.
    ASSERT_TRUE(g.Tool(CPTGraph::kProfileTool).Value());
    EXPECT_EQ(g.LPrint(f.Job()), GraphPrintOutcome::Printed);
    // The clay band in its colour, right of the last chart.
    bool clay = false;
    for (const SurfaceCall& c : f.printer.CallsOf(SurfaceCall::Kind::FilledBox))
        clay = clay || (c.colour == 0xFF0000 && std::min(c.x1, c.x2) >= g.Layout().profileLeft + 1440 - 1);
    EXPECT_TRUE(clay);
    bool profileTitle = false;
    for (const SurfaceCall& c : f.printer.CallsOf(SurfaceCall::Kind::TextOut))
        profileTitle = profileTitle || c.text == "P";
    EXPECT_TRUE(profileTitle);
}

// A header line of 194 characters, in words.
std::string LongHeaderLine()
{
    std::string line;
    // Adds words of 1 to 9 letters in turn, joined by spaces, until the line reaches 194
    // characters, then cuts it to exactly 194.
    for (int i = 0; line.size() < 194; ++i)
        line += (line.empty() ? "" : " ") + std::string(static_cast<std::size_t>(1 + i % 9), 'a');
    return line.substr(0, 194);
}

// The header's lines stay inside the printable width, clear of the page
// label of a scaled page and above everything the charts print.
TEST(CPTGraphPrint, ALongHeaderStaysInsideThePageClearOfThePageLabelAndTheCharts)
{
    // The window print gives one page. Scaled at 1.5 m a page over the 0 to 4 m axis gives three
    // pages, labelled n/3.
    for (const bool scaled : {false, true}) {
        SCOPED_TRACE(scaled ? "to scale" : "the window");
        PrintFixture f;
        f.FillSounding();
        f.info.SetInfoLine(0, LongHeaderLine());
        f.info.SetInfoLine(1, "Harbour quay, CPT 3");
        CPTGraph& g = f.Graph(kCPTGraphKey);
        g.Display();
        EXPECT_EQ(scaled ? g.PrintScaled(f.Job(), 1.5) : g.LPrint(f.Job()), GraphPrintOutcome::Printed);
        const std::vector<SurfaceCall> prints = f.printer.CallsOf(SurfaceCall::Kind::Print);
        std::map<int, double> labelLeft, headerBottom;
        std::string header;
        // Finds each page's label by its exact text and keeps its left edge.
        for (const SurfaceCall& c : prints)
            if (scaled && c.text == std::to_string(c.page) + "/3")
                labelLeft[c.page] = c.x1;
        for (const SurfaceCall& c : prints) {
            // Header texts start at kGraphHeaderOffset and lie above that offset plus the header's
            // print height; all other texts are skipped.
            if (c.x1 != kGraphHeaderOffset || c.y1 >= kGraphHeaderOffset + f.info.PrintHeight())
                continue;
            // Only page 1's header text is gathered, for the wrapping check below.
            if (c.page == 1)
                header += c.text + " ";
            // Characters are half an em wide on this surface; a line is 1.15 em.
            const double right = c.x1 + PrintColumns(c.text) * c.fontHeight / 1.15 * 0.5;
            EXPECT_LE(right, f.printer.ScaleWidth()) << c.text;
            if (scaled) {
                EXPECT_LT(right, labelLeft.at(c.page)) << c.text << " on page " << c.page;
            }
            // Tracks the lowest bottom of any header text on each page.
            headerBottom[c.page] = std::max(headerBottom[c.page], c.y1 + c.fontHeight);
        }
        // The tail of the long line, from its 150th character on, must appear, so the line is
        // wrapped and not cut.
        EXPECT_NE(header.find(LongHeaderLine().substr(150)), std::string::npos) << header;
        ASSERT_EQ(headerBottom.size(), scaled ? 3u : 1u);
        for (const SurfaceCall& c : f.printer.CallsOf(SurfaceCall::Kind::Line))
            EXPECT_GT(std::min(c.y1, c.y2), headerBottom.at(c.page));
        for (const SurfaceCall& c : f.printer.CallsOf(SurfaceCall::Kind::TextOut))
            EXPECT_GT(c.y1 * 4.8, headerBottom.at(c.page)) << c.text;
    }
}

TEST(CPTGraphPrint, ToScaleEachPageShowsItsDepthsWithItsLabelAndStatus)
{
    PrintFixture f;
    f.FillSounding();
    CPTGraph& g = f.Graph(kCPTGraphKey);
    g.Display();
    // Max is the top (0 m) and Min the bottom (4 m) of the depth axis.
    const float top = g.DepthAxis().Max, bottom = g.DepthAxis().Min;
    ASSERT_FLOAT_EQ(top, 0);
    ASSERT_FLOAT_EQ(bottom, 4);

    // At 1.5 m a page, 4 m needs 4 / 1.5 = 2.67 pages, so three pages and two page breaks.
    EXPECT_EQ(g.PrintScaled(f.Job(), 1.5), GraphPrintOutcome::Printed);
    EXPECT_EQ(f.printer.CallsOf(SurfaceCall::Kind::NewPage).size(), 2u);
    EXPECT_EQ(f.printer.DocumentsEnded(), 1);
    int labels = 0;
    for (const SurfaceCall& c : f.printer.CallsOf(SurfaceCall::Kind::Print)) {
        // Only the page labels contain a slash.
        if (c.text.find('/') == std::string::npos)
            continue;
        ++labels;
        EXPECT_EQ(c.text, std::to_string(c.page) + "/3");
        // Arial 10: three characters of 100 twips.
        EXPECT_NEAR(c.x1, 12240 - 1440 - 300, 1);
        // The label sits at the top margin.
        EXPECT_DOUBLE_EQ(c.y1, 1440);
    }
    EXPECT_EQ(labels, 3);
    // Each page's status, with one to three trailing dots, must appear somewhere in the status
    // history.
    for (const char* s : {"Printing page: 1/3.", "Printing page: 2/3..", "Printing page: 3/3..."})
        EXPECT_NE(std::find(f.ui.statusTexts.begin(), f.ui.statusTexts.end(), s), f.ui.statusTexts.end()) << s;
    // The depth labels of page 2 run from 1.5 to 3, ticks 0.15 apart.
    std::vector<std::string> page2;
    // Collects only page 2's Print and TextOut texts; ticks 0.15 apart are a tenth of the 1.5 m
    // page.
    for (const SurfaceCall& c : f.printer.Calls())
        if (c.page == 2 && (c.kind == SurfaceCall::Kind::Print || c.kind == SurfaceCall::Kind::TextOut))
            page2.push_back(c.text);
    EXPECT_NE(std::find(page2.begin(), page2.end(), "1.50"), page2.end());
    EXPECT_NE(std::find(page2.begin(), page2.end(), "1.65"), page2.end());
    EXPECT_NE(std::find(page2.begin(), page2.end(), "3.00"), page2.end());

    // The screen's depth range and status are put back. The busy pointer was pushed during the job
    // and popped by its end.
    EXPECT_FLOAT_EQ(g.DepthAxis().Max, top);
    EXPECT_FLOAT_EQ(g.DepthAxis().Min, bottom);
    EXPECT_EQ(f.ui.LastStatus(), "");
    EXPECT_TRUE(f.ui.pointerStack.empty());
    EXPECT_GE(f.ui.maxPointerDepth, 1);
}

TEST(CPTGraphPrint, AJobThatFailsPartWayIsAbortedWithAMessageAndTheScreenComesBack)
{
    PrintFixture f;
    f.FillSounding();
    CPTGraph& g = f.Graph(kCPTGraphKey);
    g.Display();
    const float length = g.DepthAxis().Length();
    // The failure check now reports failure, so the job stops at its first check.
    f.fail = true;
    EXPECT_EQ(g.PrintScaled(f.Job(), 1), GraphPrintOutcome::Failed);
    EXPECT_EQ(f.aborts, 1);
    EXPECT_TRUE(f.printer.CallsOf(SurfaceCall::Kind::NewPage).empty()) << "no further pages";
    ASSERT_EQ(f.ui.messages.size(), 1u);
    // The single message says the graph could not be printed.
    EXPECT_NE(f.ui.LastMessage().find("could not be printed"), std::string::npos);
    // Failing part way still puts back the depth axis's length, container and range.
    EXPECT_FLOAT_EQ(g.DepthAxis().Length(), length);
    EXPECT_EQ(g.DepthAxis().Container(), &f.background);
    EXPECT_FLOAT_EQ(g.DepthAxis().Min, 4);
    EXPECT_TRUE(f.ui.pointerStack.empty());

    f.ui.messages.clear();
    // The window print fails the same way, with a second abort and one new message.
    EXPECT_EQ(g.LPrint(f.Job()), GraphPrintOutcome::Failed);
    EXPECT_EQ(f.aborts, 2);
    EXPECT_EQ(f.ui.messages.size(), 1u);

    // Values that give no page are refused before anything is printed.
    f.fail = false;
    f.printer.ClearCalls();
    // A page depth of 0 gives no pages and is refused before the printer receives any call.
    EXPECT_EQ(g.PrintScaled(f.Job(), 0), GraphPrintOutcome::Refused);
    EXPECT_TRUE(f.printer.Calls().empty());
}


// The screen fits its axis texts to the window; a printout keeps the page's
// own offsets, so a window made wider prints its texts at the same heights.
TEST(CPTGraphPrint, TheTextsOfAPrintoutStandAtTheSameHeightsWhateverTheWindowsWidth)
{
    PrintFixture f;
    f.FillSounding();
    CPTGraph& g = f.Graph(kCPTGraphKey);
    g.Display();
    // Prints once and returns the sorted heights of every Print and TextOut text, so two runs
    // compare as lists.
    auto heights = [&f, &g] {
        f.printer.ClearCalls();
        EXPECT_EQ(g.LPrint(f.Job()), GraphPrintOutcome::Printed);
        std::vector<double> ys;
        for (SurfaceCall::Kind kind : {SurfaceCall::Kind::Print, SurfaceCall::Kind::TextOut})
            for (const SurfaceCall& c : f.printer.CallsOf(kind))
                ys.push_back(c.y1);
        std::sort(ys.begin(), ys.end());
        return ys;
    };
    const std::vector<double> designed = heights();
    ASSERT_FALSE(designed.empty());
    // Both the background and the graph are resized to four times the designed width, as the
    // window would be.
    const CPTGraphLayout wide = LayOutCPTGraphClient(4 * cpt_design::kFormWidth, cpt_design::kFormHeight);
    f.background.SetSize(wide.backgroundWidth, wide.backgroundHeight);
    g.Resize(4 * cpt_design::kFormWidth, cpt_design::kFormHeight);
    // The sorted heights must match exactly.
    EXPECT_EQ(heights(), designed);
}

// The tick labels a printout holds, as the recording printer measures them.
struct PrintedLabel {
    double left, right, y, height;
    std::string text;
};

std::vector<PrintedLabel> PrintedLabels(const RecordingSurface& printer)
{
    std::vector<PrintedLabel> labels;
    for (const SurfaceCall& c : printer.CallsOf(SurfaceCall::Kind::Print)) {
        const double w = static_cast<double>(c.text.size()) * c.fontHeight / 2.3;
        labels.push_back({c.x1, c.x1 + w, c.y1, c.fontHeight, c.text});
    }
    return labels;
}

TEST(CPTGraphPrint, TheLabelsOfEachPrintedAxisKeepApartPrintedAlike)
{
    // An fs axis of 0 to 0.071 MPa needs three decimals a label ("0.000",
    // "0.036", "0.071"), too long for a large printer label font on a chart
    // of the designed width: the labels are printed smaller, all alike.
    PrintFixture f;
    f.FillSounding();
    f.scales.SetMaxfs(0.071f);
    CPTGraph& g = f.Graph(kCPTGraphKey);
    g.Display();
    GraphPrintJob job = f.Job();
    // A larger label font than the fixture's, so the three-decimal labels no longer fit at full
    // size.
    job.fonts.LabelFontSize = 24;
    ASSERT_EQ(g.LPrint(job), GraphPrintOutcome::Printed);

    const std::vector<PrintedLabel> labels = PrintedLabels(f.printer);
    bool fsLabels = false;
    std::set<double> heights;
    for (const PrintedLabel& a : labels) {
        fsLabels = fsLabels || a.text == "0.036";
        // Collects the heights of the "0.036" and "0.0" labels; a single height means they printed
        // alike.
        if (a.text == "0.036" || a.text == "0.0")
            heights.insert(a.height);
        for (const PrintedLabel& b : labels) {
            // Two labels on the same line must leave a gap between the right edge of the left one
            // and the left edge of the other.
            if (&a != &b && a.y == b.y && a.left < b.left) {
                EXPECT_LT(a.right, b.left) << "\"" << a.text << "\" runs into \"" << b.text << "\"";
            }
        }
    }
    EXPECT_TRUE(fsLabels);
    EXPECT_EQ(heights.size(), 1u) << "the labels of the fs and depth axes print alike";
}

TEST(CPTGraphPrint, APrintedChartIsAsWideAsThePageDesignedForTheWindowsSize)
{
    // A wide window fits its screen layout to larger texts; the page keeps
    // the designed one, the charts' widths as well as their places.
    PrintFixture f;
    f.FillSounding();
    CPTGraph& g = f.Graph(kCPTGraphKey);
    g.Display();
    // The expected width is the chartWidth the layout gives for this window size.
    const double width = 4 * cpt_design::kFormWidth, height = cpt_design::kFormHeight;
    const CPTGraphLayout screen = LayOutCPTGraphClient(width, height);
    f.background.SetSize(screen.backgroundWidth, screen.backgroundHeight);
    g.Resize(width, height);
    ASSERT_EQ(g.LPrint(f.Job()), GraphPrintOutcome::Printed);

    // The charts' top and bottom lines, and the x axes.
    int lines = 0;
    for (const SurfaceCall& c : f.printer.CallsOf(SurfaceCall::Kind::Line))
        if (c.y1 == c.y2 && c.x2 - c.x1 > 1000) {
            ++lines;
            EXPECT_NEAR(c.x2 - c.x1, screen.chartWidth, 1.0) << "a line at " << c.x1 << ", " << c.y1;
        }
    EXPECT_GE(lines, 4);
}

} // namespace
} // namespace sondrix
