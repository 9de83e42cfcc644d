// The CPT graph's labels and titles at the sizes a window can take, on the
// recording surface: every label names its own tick, and no two texts are
// drawn over each other.

#include "graphs/cpt_graph.h"

#include "base/number_text.h"
#include "charting/recording_surface.h"
#include "core/ascii_format.h"
#include "graph_test_support.h"
#include "support/fixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace sondrix {
namespace {

using namespace cpt_design;
using testing::GraphFixture;
using Kind = SurfaceCall::Kind;

// The public CSV sounding as File > Import ASCII reads it: 100 readings to
// 19.81 m, the graph scales following it.
void ImportPublicSounding(GraphFixture& f)
{
    ASCII_Format import;
    import.SetFileName(testing::DataPath("samples/sample_cpt.csv"));
    import.ClickDeli(1); // comma
    import.ChangeRowText("2");
    ASSERT_TRUE(import.Activate());
    bool imported = false;
    ASSERT_TRUE(import.Proceed(f.ui, f.sounding, f.scales, imported)) << f.ui.LastMessage();
    ASSERT_EQ(f.sounding.Count(), 100);
}

TEST(CPTGraphLabels, APatternGivesEachTickTheDigitsItNeeds)
{
    struct Case {
        double min, max;
        int divisions;
        const char* format;
    };
    const Case cases[] = {
        {0, 20, 10, "0"},       // ticks 2 apart: the span's pattern names them
        {0, 4, 10, "0.0"},      // ticks 0.4 apart
        {0, 17.83, 10, "0.00"}, // ticks 1.783 apart: 1.78, 3.57, 5.35
        {19.81, 0, 10, "0.0"},  // a depth axis runs from its bottom: 19.8, 17.8
        {0, 25, 2, "0.0"},      // 12.5 in the middle
        {0, 0.25, 2, "0.000"},  // 0.125
        {0, 24, 2, "0"},
        {0, 0.3, 3, "0.00"},
        {0, 0.0002, 2, "0.0000"}, // no more than four decimals
        {0, 10, 0, "0"},          // no ticks: the span's pattern
        {0, NAN, 2, "0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TickLabelFormat(c.min, c.max, c.divisions), c.format)
            << c.min << ".." << c.max << " in " << c.divisions;
}

TEST(CPTGraphLabels, EachDepthLabelOfThePublicSoundingNamesItsOwnTick)
{
    GraphFixture f;
    ImportPublicSounding(f);
    CPTGraph& g = f.Graph(kCPTGraphKey);
    g.Display();
    Axis& depth = g.DepthAxis();
    const std::vector<std::string> labels = depth.TickLabels();
    ASSERT_EQ(labels.size(), static_cast<std::size_t>(depth.MajorDivisions) + 1);
    const double step = (static_cast<double>(depth.Max) - depth.Min) / depth.MajorDivisions;
    const std::vector<std::string> printed = f.background.PrintedTexts();
    for (std::size_t i = 0; i < labels.size(); ++i) {
        const double tick = depth.Min + static_cast<double>(i) * step;
        EXPECT_NEAR(Val(labels[i]), tick, 0.025 * std::fabs(step)) << labels[i];
        EXPECT_NE(std::find(printed.begin(), printed.end(), labels[i]), printed.end()) << labels[i];
    }
}

// One text drawn on the drawing: a tick label, or a character of a title.
struct TextBox {
    double left, top, right, bottom;
    std::string text;
    int item; // the characters of one title share it
};

// The texts the recording holds, in twips of the drawing. A label is
// printed at its cell's corner; a title character is drawn at a device
// pixel, turned by its font's escapement.
std::vector<TextBox> DrawnTexts(const RecordingSurface& surface)
{
    std::vector<TextBox> boxes;
    int item = 0;
    bool inTitle = false;
    for (const SurfaceCall& c : surface.Calls()) {
        const bool title = c.kind == Kind::TextOut;
        const bool label = c.kind == Kind::Print;
        if (!title)
            inTitle = false;
        if ((!title && !label) || c.text.find_first_not_of(' ') == std::string::npos)
            continue;
        if (!(title && inTitle))
            ++item;
        inTitle = title;
        const double h = c.fontHeight;
        const double w = static_cast<double>(c.text.size()) * h / 2.3;
        const double x = title ? c.x1 * surface.TwipsPerPixelX() : c.x1;
        const double y = title ? c.y1 * surface.TwipsPerPixelY() : c.y1;
        if (c.escapement == 900)
            boxes.push_back({x, y - w, x + h, y, c.text, item});
        else
            boxes.push_back({x, y, x + w, y + h, c.text, item});
    }
    return boxes;
}

bool Overlap(const TextBox& a, const TextBox& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

bool SameText(const TextBox& a, const TextBox& b)
{
    // The depth axis is drawn by every chart, its labels in the same places.
    return a.text == b.text && a.left == b.left && a.top == b.top;
}

std::string Describe(const TextBox& b)
{
    return "\"" + b.text + "\" at " + std::to_string(b.left) + ".." + std::to_string(b.right) + " x " +
           std::to_string(b.top) + ".." + std::to_string(b.bottom);
}

TEST(CPTGraphLabels, TitlesAndLabelsKeepApartAtEverySizeAWindowCanTake)
{
    GraphFixture f;
    ImportPublicSounding(f);
    testing::FillRobertsonProfile(f.results(-1), {{1, "Clay"}, {5, "Sand"}, {10, "Silty Sand"}, {19, "Clay"}});
    CPTGraph& data = f.Graph(kCPTGraphKey);
    data.Display();
    CPTGraph& profile = f.Graph(kRobertsonGraphKey);
    f.state.Show(profile);

    const double widths[] = {kLeastClientWidth, 6600, 7485, kFormWidth, 9600, 12000, 15000, 19200, 24000, 28800, 38400};
    const double heights[] = {kLeastClientHeight, 5200, kFormHeight, 7500, 9000, 12000, 15000, 18000, 24000};
    for (CPTGraph* g : {&data, &profile}) {
        for (double width : widths) {
            for (double height : heights) {
                SCOPED_TRACE(g->Caption() + " at " + std::to_string(width / 15) + " x " +
                             std::to_string(height / 15) + " pixels");
                const CPTGraphLayout next = LayOutCPTGraphClient(width, height);
                f.background.SetSize(next.backgroundWidth, next.backgroundHeight);
                f.background.ClearCalls();
                g->Resize(width, height);
                const std::vector<TextBox> boxes = DrawnTexts(f.background);
                ASSERT_FALSE(boxes.empty());
                int overlaps = 0;
                for (std::size_t i = 0; i < boxes.size() && overlaps < 3; ++i) {
                    const TextBox& a = boxes[i];
                    EXPECT_TRUE(a.left >= 0 && a.top >= 0 && a.right <= next.backgroundWidth &&
                                a.bottom <= next.backgroundHeight)
                        << Describe(a) << " leaves the drawing";
                    for (std::size_t k = i + 1; k < boxes.size(); ++k) {
                        const TextBox& b = boxes[k];
                        if (a.item == b.item || SameText(a, b) || !Overlap(a, b))
                            continue;
                        ADD_FAILURE() << Describe(a) << " over " << Describe(b);
                        ++overlaps;
                    }
                }
            }
        }
    }
}

} // namespace
} // namespace sondrix
