/*
 * Tests the two axis generations, Axis and NewAxis, by painting them onto a RecordingSurface and
 * checking the calls it records: lines for the axis and its ticks, filled boxes and prints for the
 * labels, and text output for the title. Each Rig links an axis to a FixedAnchor, sets its
 * orientation and value range, two major divisions and a label font of known size. A test then
 * calls PaintArithmetic or Paint and reads the recorded calls back in the order they were made.
 * The geometry tests also check that a linked axis reads its position from the anchor each time
 * and writes moves back to it.
 */
#include "charting/axis.h"
#include "surface/device_font_scope.h"
#include "charting/new_axis.h"

#include "charting/recording_surface.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace sondrix {
namespace {

using Kind = SurfaceCall::Kind;

// The recording surface measures a device font of cell height h pixels as h
// pixels high and h / 2.3 pixels a character: a label font of 23 pixels is
// 345 twips high and 150 twips a character.
constexpr int kLabelSize = 23;
// 23 pixels at 15 twips a pixel; the width is 23 / 2.3 = 10 pixels, or 150 twips.
constexpr double kLabelHeight = 345;
constexpr double kCharWidth = 150;

// Both ends of one recorded line, in twips.
struct Tick {
    double x1, y1, x2, y2;
};

// What a label should print and where the centre of its text should fall.
struct Label {
    std::string text;
    double cx, cy; // centre of its box (first generation)
};

// Keeps the lines in the order they were drawn, so index 0 is the axis line and the ticks follow,
// as the expected cases list them.
std::vector<Tick> LinesOf(const RecordingSurface& s)
{
    std::vector<Tick> out;
    for (const auto& c : s.CallsOf(Kind::Line))
        out.push_back({c.x1, c.y1, c.x2, c.y2});
    return out;
}

void ExpectTick(const Tick& actual, const Tick& expected, const std::string& what)
{
    EXPECT_NEAR(actual.x1, expected.x1, 1e-3) << what;
    EXPECT_NEAR(actual.y1, expected.y1, 1e-3) << what;
    EXPECT_NEAR(actual.x2, expected.x2, 1e-3) << what;
    EXPECT_NEAR(actual.y2, expected.y2, 1e-3) << what;
}

// Picks which linking call the Rig makes: LinkLeft or LinkTop.
enum class Link { Left, Top };

// An axis on the anchor at 1000, 500, 3000 x 4000 with 2 major divisions and
// a label font of known metrics.
template <typename AxisType>
struct Rig {
    // The surface is declared before the anchor, so the anchor's pointer refers to a member that
    // is already built.
    RecordingSurface surface;
    FixedAnchor anchor{&surface, 1000, 500, 3000, 4000};
    AxisType axis;
    Rig(Link link, const char* orientation, float min, float max)
    {
        if (link == Link::Left)
            axis.LinkLeft(anchor);
        else
            axis.LinkTop(anchor);
        axis.Orientation(orientation);
        axis.Min = min;
        axis.Max = max;
        // Two divisions give three major ticks at min, middle and max; for example, at x = 1000,
        // 2500 and 4000 on a horizontal axis 3000 twips long.
        axis.MajorDivisions = 2;
        // The label font is set explicitly, so the label metrics are the known 23-pixel ones and
        // not whatever the surface supplies.
        axis.SetLabelFont("Arial", kLabelSize, 0);
    }
};

// Worked geometry for the cases below. LinkLeft places a horizontal axis on the anchor's bottom
// edge (y = 500 + 4000 = 4500). Its major ticks reach 80 twips to each side, and the label centres
// sit 400 twips further out, at 4900. Falling values reverse the labels but leave the ticks where
// they are.
TEST(Axis, TicksAndLabelsOnEverySideInBothDirections)
{
    struct Case {
        const char* what;
        Link link;
        const char* orientation;
        float min, max;
        std::vector<Tick> ticks; // axis line first
        std::vector<Label> labels;
    } cases[] = {
        {"horizontal, labels below",
         Link::Left,
         "x",
         0,
         10,
         {{1000, 4500, 4000, 4500}, {1000, 4580, 1000, 4420}, {2500, 4580, 2500, 4420}, {4000, 4580, 4000, 4420}},
         {{"0.00", 1000, 4900}, {"5.00", 2500, 4900}, {"10.00", 4000, 4900}}},
        {"horizontal, labels above",
         Link::Top,
         "x",
         0,
         10,
         {{1000, 500, 4000, 500}, {1000, 580, 1000, 420}, {2500, 580, 2500, 420}, {4000, 580, 4000, 420}},
         {{"0.00", 1000, 100}, {"5.00", 2500, 100}, {"10.00", 4000, 100}}},
        {"horizontal, falling values",
         Link::Left,
         "x",
         10,
         0,
         {{1000, 4500, 4000, 4500}, {1000, 4580, 1000, 4420}, {2500, 4580, 2500, 4420}, {4000, 4580, 4000, 4420}},
         {{"10.00", 1000, 4900}, {"5.00", 2500, 4900}, {"0.00", 4000, 4900}}},
        {"vertical, labels left",
         Link::Left,
         "y",
         0,
         10,
         {{1000, 4500, 1000, 500}, {920, 4500, 1080, 4500}, {920, 2500, 1080, 2500}, {920, 500, 1080, 500}},
         {{"0.00", 600, 4500}, {"5.00", 600, 2500}, {"10.00", 600, 500}}},
        {"vertical depth axis, greatest depth at the bottom",
         Link::Left,
         "y",
         20,
         0,
         {{1000, 4500, 1000, 500}, {920, 4500, 1080, 4500}, {920, 2500, 1080, 2500}, {920, 500, 1080, 500}},
         {{"20.00", 600, 4500}, {"10.00", 600, 2500}, {"0.00", 600, 500}}},
        {"vertical, labels right",
         Link::Top,
         "y",
         0,
         10,
         {{4000, 4500, 4000, 500}, {3920, 4500, 4080, 4500}, {3920, 2500, 4080, 2500}, {3920, 500, 4080, 500}},
         {{"0.00", 4400, 4500}, {"5.00", 4400, 2500}, {"10.00", 4400, 500}}},
    };
    for (const auto& c : cases) {
        Rig<Axis> rig(c.link, c.orientation, c.min, c.max);
        rig.axis.PaintArithmetic();
        const auto lines = LinesOf(rig.surface);
        // The count is asserted first, so that the loop below never indexes past either vector.
        ASSERT_EQ(lines.size(), c.ticks.size()) << c.what;
        for (std::size_t i = 0; i < lines.size(); ++i)
            ExpectTick(lines[i], c.ticks[i], std::string(c.what) + " line " + std::to_string(i));

        // Each label gets a filled box behind it, so boxes and prints must pair up one to one.
        const auto boxes = rig.surface.CallsOf(Kind::FilledBox);
        const auto prints = rig.surface.CallsOf(Kind::Print);
        ASSERT_EQ(boxes.size(), c.labels.size()) << c.what;
        ASSERT_EQ(prints.size(), c.labels.size()) << c.what;
        for (std::size_t i = 0; i < c.labels.size(); ++i) {
            const Label& want = c.labels[i];
            // Text width is the character count times 150; "10.00" is 750 twips.
            const double width = kCharWidth * static_cast<double>(want.text.size());
            EXPECT_EQ(prints[i].text, want.text) << c.what;
            // A print starts at the top-left corner of its text. For "0.00" centred at (1000,
            // 4900), that is x = 1000 - 300 = 700 and y = 4900 - 172.5 = 4727.5.
            EXPECT_NEAR(prints[i].x1, want.cx - width / 2, 1e-3) << c.what << " " << want.text;
            EXPECT_NEAR(prints[i].y1, want.cy - kLabelHeight / 2, 1e-3) << c.what << " " << want.text;
            EXPECT_NEAR((boxes[i].x1 + boxes[i].x2) / 2, want.cx, 1e-3) << c.what;
            EXPECT_NEAR((boxes[i].y1 + boxes[i].y2) / 2, want.cy, 1e-3) << c.what;
            // The box corners may come in either order, so only the span is compared.
            EXPECT_NEAR(std::abs(boxes[i].x2 - boxes[i].x1), width, 1e-3) << c.what;
            EXPECT_NEAR(std::abs(boxes[i].y2 - boxes[i].y1), kLabelHeight, 1e-3) << c.what;
            EXPECT_EQ(prints[i].fontHeight, kLabelHeight) << c.what;
        }
    }
}

// With ticks at 4500, 2500 and 500 and two minor intervals, each major interval gets one minor
// tick at its middle (3500 and 1500). Three intervals give two ticks each, at thirds such as 4500
// - 2000 / 3 = 3833.33. Zero or one interval gives none.
TEST(Axis, MinorTicksLieBetweenTheMajorOnesAndStopAtTheFarEnd)
{
    struct Case {
        const char* what;
        Link link;
        const char* orientation;
        int minorDivisions;
        std::vector<Tick> minor;
    } cases[] = {
        {"vertical, own half-length", Link::Left, "y", 2, {{970, 3500, 1030, 3500}, {970, 1500, 1030, 1500}}},
        {"horizontal top, own half-length", Link::Top, "x", 2, {{1750, 530, 1750, 470}, {3250, 530, 3250, 470}}},
        {"horizontal bottom, half the major tick's",
         Link::Left,
         "x",
         2,
         {{1750, 4540, 1750, 4460}, {3250, 4540, 3250, 4460}}},
        {"three minor intervals",
         Link::Left,
         "y",
         3,
         {{970, 3833.3333, 1030, 3833.3333},
          {970, 3166.6667, 1030, 3166.6667},
          {970, 1833.3333, 1030, 1833.3333},
          {970, 1166.6667, 1030, 1166.6667}}},
        {"no minor intervals", Link::Left, "y", 0, {}},
        {"one minor interval", Link::Left, "y", 1, {}},
    };
    for (const auto& c : cases) {
        Rig<Axis> rig(c.link, c.orientation, 0, 10);
        rig.axis.MinorDivisions = c.minorDivisions;
        // A minor length of 30 gives ticks reaching 30 to each side. The bottom horizontal case
        // instead reaches 40 to each side, half the major tick's 80.
        rig.axis.MinorTickLength = 30;
        rig.axis.SetMinorTick(true);
        rig.axis.PaintArithmetic();
        auto lines = LinesOf(rig.surface);
        // The axis line and the three major ticks come first or between.
        std::vector<Tick> minor;
        for (const auto& l : lines) {
            // Measures the half-length along the line's own direction; a vertical line has x1 ==
            // x2.
            const double half = l.x1 == l.x2 ? std::abs(l.y2 - l.y1) / 2 : std::abs(l.x2 - l.x1) / 2;
            // Major ticks are exactly 80 to each side and the axis line is far longer, so anything
            // shorter is a minor tick. The 1e-3 margin keeps an 80-twip tick out.
            if (half < 80 - 1e-3)
                minor.push_back(l);
        }
        ASSERT_EQ(minor.size(), c.minor.size()) << c.what;
        for (std::size_t i = 0; i < minor.size(); ++i)
            ExpectTick(minor[i], c.minor[i], c.what);
    }
}

// A scale needs a positive number of divisions and a usable length. Any of the cases below makes
// PaintArithmetic record nothing at all.
TEST(Axis, NoScaleIsDrawnWithoutDivisionsOrLength)
{
    struct Case {
        const char* what;
        int majorDivisions;
        float length;
    } cases[] = {
        {"no divisions", 0, 3000},
        {"negative divisions", -2, 3000},
        {"zero length", 2, 0},
        {"length not a number", 2, std::numeric_limits<float>::quiet_NaN()},
    };
    for (const auto& c : cases) {
        RecordingSurface s;
        Axis axis;
        axis.SetContainer(&s);
        axis.MajorDivisions = c.majorDivisions;
        axis.SetLength(c.length);
        axis.PaintArithmetic();
        EXPECT_TRUE(s.Calls().empty()) << c.what;
        // Paint still draws the title.
        axis.Title = "T";
        axis.Paint();
        // The title still takes one TextOut when the length is finite. A NaN length places no
        // title either.
        EXPECT_EQ(s.CallsOf(Kind::TextOut).size(), std::isfinite(c.length) ? 1u : 0u) << c.what;
        EXPECT_EQ(s.CallsOf(Kind::Line).size(), 0u) << c.what;
        // Every device font created during the paint has been deleted again.
        EXPECT_EQ(s.LiveDeviceFonts(), 0) << c.what;
    }
}

// With a NaN minimum, the axis line and its three ticks are still drawn, but no label is printed.
TEST(Axis, LabelsWhoseValueIsNotANumberAreLeftOut)
{
    Rig<Axis> rig(Link::Left, "x", std::numeric_limits<float>::quiet_NaN(), 10);
    rig.axis.PaintArithmetic();
    EXPECT_EQ(LinesOf(rig.surface).size(), 4u);
    EXPECT_TRUE(rig.surface.CallsOf(Kind::Print).empty());
}

// The cases show that names are trimmed and matched regardless of case. Unknown text, including an
// empty string, keeps the orientation the axis had before. Of the numbers tried, 0 gives
// horizontal, 1 and 2.5 give vertical, and -1 keeps the previous orientation.
TEST(Axis, OrientationByNameOrNumber)
{
    struct Case {
        const char* text; // nullptr: use the number
        double number;
        bool startVertical;
        bool vertical;
    } cases[] = {
        {" y ", 0, false, true},       {"VERTICAL", 0, false, true}, {"vErTiCaL", 0, false, true},
        {"Y", 0, false, true},         {"x", 0, true, false},        {" Horizontal", 0, true, false},
        {"diagonal", 0, true, true},   {"diagonal", 0, false, false}, {"", 0, true, true},
        {nullptr, 0, true, false},     {nullptr, 1, false, true},    {nullptr, 2.5, false, true},
        {nullptr, -1, true, true},     {nullptr, -1, false, false},
    };
    for (const auto& c : cases) {
        Axis axis;
        axis.Orientation(c.startVertical ? "y" : "x");
        if (c.text)
            axis.Orientation(c.text);
        else
            axis.Orientation(c.number);
        EXPECT_EQ(axis.IsVertical(), c.vertical) << (c.text ? c.text : std::to_string(c.number));
    }
}

// Turned upright, the axis stands on the anchor's right edge: X = 1000 + 3000 = 4000, Y = 500 +
// 2000 = 2500 (the bottom), and the length is the height, 2000.
TEST(Axis, GeometryFollowsTheAnchorAndMovesIt)
{
    RecordingSurface s;
    // The horizontal axis on the top edge of an anchor, then turned upright:
    // it stands on the anchor's right edge.
    FixedAnchor anchor(&s, 1000, 500, 3000, 2000);
    Axis axis;
    axis.LinkTop(anchor);
    EXPECT_EQ(axis.Container(), &s);
    EXPECT_EQ(axis.X(), 1000);
    EXPECT_EQ(axis.Y(), 500);
    EXPECT_EQ(axis.Length(), 3000);
    axis.Orientation("y");
    EXPECT_EQ(axis.X(), 4000);
    EXPECT_EQ(axis.Y(), 2500);
    EXPECT_EQ(axis.Length(), 2000);
    anchor.SetHeight(2500); // the anchor is read again at every use
    EXPECT_EQ(axis.Y(), 3000);
    EXPECT_EQ(axis.Length(), 2500);

    struct Case {
        const char* what;
        Link link;
        const char* orientation;
        float x, y, length;
        double left, top, width, height; // the anchor afterwards
    } cases[] = {
        {"vertical on the left edge", Link::Left, "y", 200, 3000, 1500, 200, 1500, 3000, 1500},
        {"vertical on the right edge", Link::Top, "y", 5000, 3000, 1500, 2000, 1500, 3000, 1500},
        {"horizontal on the bottom edge", Link::Left, "x", 100, 3000, 2500, 100, 1000, 2500, 2000},
        {"horizontal on the top edge", Link::Top, "x", 100, 800, 2500, 100, 800, 2500, 2000},
    };
    // Writes move and resize the anchor. For example, a vertical axis on the left edge set to Y =
    // 3000 and length 1500 gives height 1500 and top 3000 - 1500 = 1500. With the old height of
    // 2000, the top would instead be 1000.
    for (const auto& c : cases) {
        FixedAnchor a(&s, 1000, 500, 3000, 2000);
        Axis moved;
        if (c.link == Link::Left)
            moved.LinkLeft(a);
        else
            moved.LinkTop(a);
        moved.Orientation(c.orientation);
        moved.SetLength(c.length); // sized first, so that the moves use the new size
        moved.SetX(c.x);
        moved.SetY(c.y);
        EXPECT_EQ(a.Left(), c.left) << c.what;
        EXPECT_EQ(a.Top(), c.top) << c.what;
        EXPECT_EQ(a.Width(), c.width) << c.what;
        EXPECT_EQ(a.Height(), c.height) << c.what;
        EXPECT_EQ(moved.X(), c.x) << c.what;
        EXPECT_EQ(moved.Y(), c.y) << c.what;
        EXPECT_EQ(moved.Length(), c.length) << c.what;
    }
}

TEST(Axis, AnUnlinkedAxisDrawsWhereItWasPutWhateverTheAnchorDoes)
{
    RecordingSurface s;
    FixedAnchor anchor(&s, 1000, 500, 3000, 2000);
    Axis axis;
    axis.LinkLeft(anchor);
    axis.Orientation("x");
    // After Unlink the axis keeps the values it last read, and its writes no longer reach the
    // anchor.
    axis.Unlink();
    EXPECT_EQ(axis.X(), 1000); // the values last read stay
    axis.SetX(200);
    axis.SetY(300);
    axis.SetLength(1000);
    anchor.SetLeft(5000);
    EXPECT_EQ(anchor.Left(), 5000);
    EXPECT_EQ(anchor.Width(), 3000); // writing no longer sizes it
    axis.MajorDivisions = 1;
    axis.PaintArithmetic();
    const auto lines = LinesOf(s);
    ASSERT_FALSE(lines.empty());
    // The axis line runs from X = 200 to 200 + 1000 = 1200 at Y = 300, ignoring the anchor's new
    // left of 5000.
    ExpectTick(lines[0], {200, 300, 1200, 300}, "axis line");
}

// The axis here has only a container, no anchor. One major division gives two labels, so there are
// two boxes.
TEST(Axis, LabelBoxesTakeTheBackgroundColourAndAreWhiteOnThePrinter)
{
    for (bool printer : {false, true}) {
        RecordingSurfaceOptions options;
        options.printer = printer;
        RecordingSurface s(options);
        s.SetBackColor(0xC0C0C0);
        Axis axis;
        axis.SetContainer(&s);
        axis.SetLength(1000);
        axis.MajorDivisions = 1;
        axis.PaintArithmetic();
        const auto boxes = s.CallsOf(Kind::FilledBox);
        ASSERT_EQ(boxes.size(), 2u);
        // A label box takes the surface's back colour on the screen, but is white when the surface
        // is a printer.
        EXPECT_EQ(boxes[0].colour, printer ? 0xFFFFFFu : 0xC0C0C0u);
    }
}

TEST(Axis, AnInvisibleAxisDrawsNothing)
{
    RecordingSurface s;
    Axis axis;
    axis.SetContainer(&s);
    axis.SetLength(1000);
    axis.Title = "Depth (m)";
    axis.Visible = false;
    axis.Paint();
    EXPECT_TRUE(s.Calls().empty());
}

// With no container, Paint records nowhere and must not fail. FormatedWidth returns 0, and the
// label font face stays empty because no surface can supply one.
TEST(Axis, WithoutASurfaceNothingIsDrawnAndNothingFails)
{
    Axis axis;
    axis.Orientation("y");
    axis.SetLength(1000);
    axis.Title = "q_t";
    axis.Paint();
    EXPECT_EQ(axis.FormatedWidth("abc"), 0);
    EXPECT_TRUE(axis.LabelFont.FontFace.empty());
}

TEST(Axis, UnsetFontsComeFromTheSurfaceAndEveryFontIsGivenBack)
{
    RecordingSurface s;
    s.SetFontName("Liberation Sans");
    s.SetFontSize(9.5); // rounds to 10 (halves to even)
    Axis axis;
    axis.Orientation("y");
    // The title font is set before the container, so SetContainer must not replace it.
    axis.SetTitleFont("Arial", 20, 90);
    axis.SetContainer(&s);
    EXPECT_EQ(axis.LabelFont.FontFace, "Liberation Sans");
    EXPECT_EQ(axis.LabelFont.FontSize, 10);
    EXPECT_EQ(axis.LabelFont.FontAngle, 0);
    EXPECT_EQ(axis.TitleFont.FontFace, "Arial"); // already set: kept
    EXPECT_EQ(axis.TitleFont.FontSize, 20);

    Axis horizontal;
    horizontal.SetContainer(&s);
    // An unset title font gets angle 0 on a horizontal axis and 90 on a vertical one.
    EXPECT_EQ(horizontal.TitleFont.FontAngle, 0);
    Axis vertical;
    vertical.Orientation("y");
    vertical.SetContainer(&s);
    EXPECT_EQ(vertical.TitleFont.FontAngle, 90);

    // A device font selected before the paint is selected again after it.
    const FontHandle own = s.CreateDeviceFont(12, 0, "Arial");
    s.SelectFont(own);
    axis.SetLength(3000);
    // The title uses a line break, a symbol-font letter and a superscript, so the paint creates
    // the title, small and symbol fonts besides the label font.
    axis.Title = "q_t (MPa)\r&gs&g^2 \\& more";
    axis.Paint();
    // Only the test's own font is still alive, it is selected again, and the axis has released
    // every handle it held.
    EXPECT_EQ(s.LiveDeviceFonts(), 1);
    EXPECT_EQ(SelectedFontOf(s), own);
    EXPECT_EQ(axis.LabelFont.Handle, kNoFont);
    EXPECT_EQ(axis.TitleFont.Handle, kNoFont);
    EXPECT_EQ(axis.TitleFont.SmallHandle, kNoFont);
}

// With a 90-degree label font, the box's sides swap: it is 345 twips across and as tall as the
// text is long.
TEST(Axis, ATurnedLabelIsDrawnInsideItsBox)
{
    Rig<Axis> rig(Link::Left, "y", 0, 10);
    rig.axis.SetLabelFont("Arial", kLabelSize, 90);
    rig.axis.PaintArithmetic();
    const auto boxes = rig.surface.CallsOf(Kind::FilledBox);
    const auto prints = rig.surface.CallsOf(Kind::Print);
    ASSERT_EQ(prints.size(), 3u);
    for (std::size_t i = 0; i < prints.size(); ++i) {
        // Turned a quarter to the left, the text runs up from its start and
        // its cell lies to the right: the start is the box's lower left corner.
        const double width = kCharWidth * static_cast<double>(prints[i].text.size());
        const double left = std::min(boxes[i].x1, boxes[i].x2), bottom = std::max(boxes[i].y1, boxes[i].y2);
        EXPECT_NEAR(std::abs(boxes[i].x2 - boxes[i].x1), kLabelHeight, 1e-2);
        EXPECT_NEAR(std::abs(boxes[i].y2 - boxes[i].y1), width, 1e-2);
        EXPECT_NEAR(prints[i].x1, left, 1e-2) << prints[i].text;
        EXPECT_NEAR(prints[i].y1, bottom, 1e-2) << prints[i].text;
        // The escapement is ten times the 90-degree font angle.
        EXPECT_EQ(prints[i].escapement, 900);
    }
}

// A range of 0 to 5 with two divisions gives labels for 0, 2.5 and 5. The whole-number pattern
// prints 2.5 as "3", and a pattern of a blank prints only the blank.
TEST(Axis, LabelsFollowTheirPatternAndDecimalSeparator)
{
    struct Case {
        const char* format;
        char separator;
        std::vector<std::string> texts;
    } cases[] = {
        {"0.00", '.', {"0.00", "2.50", "5.00"}},
        {"0.0", ',', {"0,0", "2,5", "5,0"}},
        {"0", '.', {"0", "3", "5"}},
        {"0.000", '.', {"0.000", "2.500", "5.000"}},
        {" ", '.', {" ", " ", " "}},
    };
    for (const auto& c : cases) {
        Rig<Axis> rig(Link::Left, "x", 0, 5);
        rig.axis.LabelFormat = c.format;
        rig.axis.DecimalSeparator = c.separator;
        rig.axis.PaintArithmetic();
        EXPECT_EQ(rig.surface.PrintedTexts(), c.texts) << c.format;
    }
}

// NewAxis draws no boxes, yet it centres labels at the same points Axis uses. On a vertical axis
// linked on the left, that is x = 600, 400 twips out.
TEST(NewAxis, LabelsAreCentredOnTheirPointWithoutABox)
{
    Rig<NewAxis> rig(Link::Left, "y", 10, 0); // a depth axis: 10 at the bottom
    rig.axis.PaintArithmetic();
    EXPECT_TRUE(rig.surface.CallsOf(Kind::FilledBox).empty());
    const auto prints = rig.surface.CallsOf(Kind::Print);
    ASSERT_EQ(prints.size(), 3u);
    const std::vector<std::pair<std::string, double>> want = {{"10.00", 4500}, {"5.00", 2500}, {"0.00", 500}};
    for (std::size_t i = 0; i < prints.size(); ++i) {
        const double width = kCharWidth * static_cast<double>(want[i].first.size());
        EXPECT_EQ(prints[i].text, want[i].first);
        EXPECT_NEAR(prints[i].x1, 600 - width / 2, 1e-3);
        EXPECT_NEAR(prints[i].y1, want[i].second - kLabelHeight / 2, 1e-3);
    }
    // The ticks are those of the first generation.
    Rig<Axis> first(Link::Left, "y", 10, 0);
    first.axis.PaintArithmetic();
    const auto a = LinesOf(rig.surface), b = LinesOf(first.surface);
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i)
        ExpectTick(a[i], b[i], "tick " + std::to_string(i));
}

TEST(NewAxis, LabelValuesAreSinglePrecision)
{
    Rig<Axis> first(Link::Left, "x", 0, 1);
    Rig<NewAxis> second(Link::Left, "x", 0, 1);
    // Sets the shared fields through the common ChartAxis base, so both generations get identical
    // settings.
    for (ChartAxis* axis : {static_cast<ChartAxis*>(&first.axis), static_cast<ChartAxis*>(&second.axis)}) {
        axis->MajorDivisions = 3;
        axis->LabelFormat = "0.000000000";
    }
    first.axis.PaintArithmetic();
    second.axis.PaintArithmetic();
    EXPECT_EQ(first.surface.PrintedTexts()[1], "0.333333333");
    // One third with nine decimals: Axis prints all nine threes, while NewAxis keeps about seven
    // significant digits and fills the rest with zeros.
    EXPECT_EQ(second.surface.PrintedTexts()[1], "0.333333300");
}

TEST(NewAxis, FontsAreScaledByTheDeviceFontFactor)
{
    RecordingSurfaceOptions printerOptions;
    printerOptions.printer = true;
    printerOptions.twipsPerPixel = 4.8;
    printerOptions.widthTwips = 11906;
    printerOptions.heightTwips = 16838;
    RecordingSurface printer(printerOptions);
    RecordingSurface screen; // 7455 twips wide

    EXPECT_FLOAT_EQ(DeviceFontFactor(&printer, nullptr), 3);
    EXPECT_FLOAT_EQ(DeviceFontFactor(&printer, &printer), 3);
    EXPECT_FLOAT_EQ(DeviceFontFactor(&screen, nullptr), 1);
    EXPECT_NEAR(DeviceFontFactor(&screen, &printer), 7455.0 / 11906.0 / 1.5, 1e-6);
    // A null container gives a factor of 0. For the screen beside the printer, the factor is about
    // 7455 / 11906 / 1.5 = 0.417.
    EXPECT_FLOAT_EQ(DeviceFontFactor(nullptr, &printer), 0);
    // Both surfaces keep their own font size.
    EXPECT_EQ(screen.FontSize(), 9.75);
    EXPECT_EQ(printer.FontSize(), 9.75);

    struct Case {
        const char* what;
        RecordingSurface* container;
        Surface* printer;
        double labelHeightPixels;
    } cases[] = {
        {"on the printer", &printer, nullptr, 42},
        {"on the screen with no printer", &screen, nullptr, 14},
        {"on the screen beside the printer", &screen, &printer, 6}, // 14 x 0.417 = 5.84
    };
    for (const auto& c : cases) {
        // The two surfaces are shared by every case, so earlier calls are cleared before each
        // paint.
        c.container->ClearCalls();
        NewAxis axis;
        axis.SetContainer(c.container);
        axis.SetPrinter(c.printer);
        axis.SetLength(2000);
        axis.MajorDivisions = 1;
        // A 14-pixel label font scales by the factor: 42 pixels on the printer (14 x 3), 14 on the
        // screen alone, and 6 on the screen beside the printer.
        axis.SetLabelFont("Arial", 14, 0);
        axis.PaintArithmetic();
        const auto prints = c.container->CallsOf(Kind::Print);
        ASSERT_FALSE(prints.empty()) << c.what;
        // The recorded font height is in twips, so the expected pixels are converted with the
        // container's own twips per pixel.
        EXPECT_NEAR(prints[0].fontHeight, c.labelHeightPixels * c.container->TwipsPerPixelY(), 1e-6) << c.what;
    }
}

TEST(NewAxis, LinkRightPutsAVerticalAxisOnTheAnchorsRightEdge)
{
    RecordingSurface s;
    FixedAnchor anchor(&s, 1000, 500, 3000, 2000);
    NewAxis axis;
    // LinkRight followed by a vertical orientation puts the axis on the right edge, as LinkTop
    // does for Axis: X = 1000 + 3000 and Y = 500 + 2000.
    axis.LinkRight(anchor);
    axis.Orientation("y");
    EXPECT_TRUE(axis.IsRightTopLinked());
    EXPECT_EQ(axis.X(), 4000);
    EXPECT_EQ(axis.Y(), 2500);
    EXPECT_EQ(axis.Length(), 2000);
}

} // namespace
} // namespace sondrix
