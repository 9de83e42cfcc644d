#include "charting/axis.h"
#include "surface/device_font_scope.h"
#include "charting/new_axis.h"

#include "charting/recording_surface.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace sondrix {
namespace {

using Kind = SurfaceCall::Kind;

// Recording metrics: the surface's own font at 10 points has lines of 230
// twips; a title font of 46 pixels is 690 twips high with characters of 300
// twips, its small font (0.75 x 46 = 34.5, to the even 34 pixels) 510 twips
// high with characters of 34 / 2.3 pixels.
constexpr int kTitleSize = 46;
constexpr double kOwnLine = 230;
constexpr double kNormalHeight = 690;
constexpr double kNormalChar = 300;
constexpr double kSmallHeight = 510;
constexpr double kSmallChar = 34.0 / 2.3 * 15;

enum class Link { Left, Top };

template <typename AxisType>
struct Rig {
    RecordingSurface surface;
    FixedAnchor anchor{&surface, 1000, 500, 3000, 4000};
    AxisType axis;
    Rig(Link link, const char* orientation, const std::string& title)
    {
        surface.SetFontSize(10);
        if (link == Link::Left)
            axis.LinkLeft(anchor);
        else
            axis.LinkTop(anchor);
        axis.Orientation(orientation);
        axis.SetTitleFont("Arial", kTitleSize, axis.IsVertical() ? 90.0f : 0.0f);
        axis.Title = title;
    }
    // Where the printed characters start: exact for the second generation,
    // at whole pixels for the first.
    std::vector<std::pair<double, double>> GlyphStarts() const
    {
        std::vector<std::pair<double, double>> out;
        if (axis.AxisGeneration() == ChartAxis::Generation::Second) {
            for (const auto& c : surface.CallsOf(Kind::Print))
                out.push_back({c.x1, c.y1});
        } else {
            for (const auto& c : surface.CallsOf(Kind::TextOut))
                out.push_back({c.x1 * 15, c.y1 * 15});
        }
        return out;
    }
};

// Where lines of a title start: the first character of each (given by its
// place among the characters printed).
struct LineStart {
    std::size_t glyph;
    double x, y;
};

template <typename AxisType>
void CheckStarts(Link link, const char* orientation, const std::string& title, const std::vector<LineStart>& want,
                 const char* what)
{
    Rig<AxisType> rig(link, orientation, title);
    rig.axis.PaintTitle();
    const auto starts = rig.GlyphStarts();
    const double tolerance = rig.axis.AxisGeneration() == ChartAxis::Generation::Second ? 0.01 : 7.5 + 0.01;
    for (const auto& w : want) {
        ASSERT_LT(w.glyph, starts.size()) << what;
        EXPECT_NEAR(starts[w.glyph].first, w.x, tolerance) << what << " glyph " << w.glyph;
        EXPECT_NEAR(starts[w.glyph].second, w.y, tolerance) << what << " glyph " << w.glyph;
    }
}

TEST(AxisTitle, IsCentredBesideTheMiddleOfTheAxis)
{
    // "Depth" is 1500 twips wide; the axis runs from (1000, 4500) over 3000
    // twips across or 4000 up; the title lies 1000 twips from it. The first
    // generation sets a one-line title 0.75 line further out.
    const double b = 0.75 * kOwnLine;
    CheckStarts<Axis>(Link::Left, "x", "Depth", {{0, 1750, 5500 + b}}, "Axis, below");
    CheckStarts<Axis>(Link::Top, "x", "Depth", {{0, 1750, -500 + b}}, "Axis, above");
    CheckStarts<Axis>(Link::Left, "y", "Depth", {{0, -b, 3250}}, "Axis, left");
    CheckStarts<Axis>(Link::Top, "y", "Depth", {{0, 5000 - b, 3250}}, "Axis, right");
    CheckStarts<NewAxis>(Link::Left, "x", "Depth", {{0, 1750, 5500}}, "NewAxis, below");
    CheckStarts<NewAxis>(Link::Top, "x", "Depth", {{0, 1750, -500}}, "NewAxis, above");
    CheckStarts<NewAxis>(Link::Left, "y", "Depth", {{0, 0, 3250}}, "NewAxis, left");
    CheckStarts<NewAxis>(Link::Top, "y", "Depth", {{0, 5000, 3250}}, "NewAxis, right");
}

TEST(AxisTitle, LinesOfSeveralLineTitles)
{
    // Two lines: TH is both lines of the surface's own font (460 twips).
    const double th = 2 * kOwnLine;
    // "AB" and "CD" are 600 twips wide: centred at 2500 - 300.
    CheckStarts<Axis>(Link::Left, "x", "AB\rCD", {{0, 2200, 5500 + 0.75 * 2 * th}, {2, 2200, 5500 + 0.75 * th}},
                      "Axis: the first line lowest");
    CheckStarts<NewAxis>(Link::Left, "x", "AB\rCD", {{0, 2200, 5500 - 0.75 * th}, {2, 2200, 5500}},
                         "NewAxis: the first line on top");
    // "Depth " is 1800 wide, "(m)" 900: each centred on the axis' middle.
    CheckStarts<NewAxis>(Link::Left, "y", "Depth \r(m)", {{0, -0.75 * th, 2500 + 900}, {6, 0, 2500 + 450}},
                         "NewAxis: the first line outward");
}

TEST(AxisTitle, AnEmptyTitleDrawsNothingAndLeavesTheTextPositionAtItsPlace)
{
    Rig<Axis> rig(Link::Left, "x", "");
    rig.axis.PaintTitle();
    EXPECT_TRUE(rig.surface.Calls().empty());
    EXPECT_NEAR(rig.surface.CurrentX(), 2500, 1e-3);
    EXPECT_NEAR(rig.surface.CurrentY(), 5500 + 0.75 * kOwnLine, 1e-3);
}

// One printed character: its text, its place relative to the line start
// (y in title lines of 690 twips), and whether it is in the small font.
struct Glyph {
    std::string text;
    double lines; // below the line
    bool small;
    std::string face = "Arial";
};

TEST(AxisTitle, MarkupRaisesLowersAndShrinksCharacters)
{
    struct Case {
        const char* title;
        std::vector<Glyph> glyphs;
    } cases[] = {
        {"q_t (MPa)",
         {{"q", 0, false}, {"t", 0.65, true}, {" ", 0, false}, {"(", 0, false}, {"M", 0, false},
          {"P", 0, false}, {"a", 0, false}, {")", 0, false}}},
        {"x^{10} y", {{"x", 0, false}, {"1", 0, true}, {"0", 0, true}, {" ", 0, false}, {"y", 0, false}}},
        // Down for the subscript, one line up for the superscript, and back
        // on the line at the blank.
        {"x_1^2 z", {{"x", 0, false}, {"1", 0.65, true}, {"2", -0.35, true}, {" ", 0, false}, {"z", 0, false}}},
        // A title that ends in a superscript still starts in the title font.
        {"10^3", {{"1", 0, false}, {"0", 0, false}, {"3", 0, true}}},
        // Inside a group a blank keeps the superscript.
        {"{a^2 b} c",
         {{"a", 0, false}, {"2", 0, true}, {" ", 0, true}, {"b", 0, true}, {" ", 0, false}, {"c", 0, false}}},
        {"a\\^b", {{"a", 0, false}, {"^", 0, false}, {"b", 0, false}}},
        {"ab&", {{"a", 0, false}, {"b", 0, false}}},
        {"ab\\", {{"a", 0, false}, {"b", 0, false}}},
        {"&bB&iI&uU&sS", {{"B", 0, false}, {"I", 0, false}, {"U", 0, false}, {"S", 0, false}}},
        // Greek from the symbol font; "&G" in capitals has no symbol font to use.
        {"&gD&gh", {{"D", 0, false, "symbol"}, {"h", 0, false}}},
        {"&gs&g_v", {{"s", 0, false, "symbol"}, {"v", 0.65, true}}},
        {"&GD", {{"D", 0, false}}},
    };
    for (const auto& c : cases) {
        Rig<NewAxis> rig(Link::Left, "x", c.title);
        rig.axis.PaintTitle();
        const auto prints = rig.surface.CallsOf(Kind::Print);
        ASSERT_EQ(prints.size(), c.glyphs.size()) << c.title;
        // Every title here starts with a character on the line.
        const double lineY = prints[0].y1;
        for (std::size_t i = 0; i < prints.size(); ++i) {
            const Glyph& g = c.glyphs[i];
            EXPECT_EQ(prints[i].text, g.text) << c.title << " #" << i;
            EXPECT_NEAR(prints[i].y1 - lineY, g.lines * kNormalHeight, 0.01) << c.title << " #" << i;
            EXPECT_EQ(prints[i].fontHeight, g.small ? kSmallHeight : kNormalHeight) << c.title << " #" << i;
            EXPECT_EQ(prints[i].fontFace, g.face) << c.title << " #" << i;
        }
        EXPECT_EQ(rig.surface.LiveDeviceFonts(), 0) << c.title;
    }
}

TEST(AxisTitle, CharactersAdvanceATenthMoreThanTheirWidth)
{
    Rig<NewAxis> rig(Link::Left, "x", "ab_cd e");
    rig.axis.PaintTitle();
    const auto prints = rig.surface.CallsOf(Kind::Print);
    const double x0 = 2500 - 0.5 * (4 * kNormalChar + 2 * kSmallChar); // centred on the middle
    ASSERT_EQ(prints.size(), 6u);
    const double a = x0, b = a + 1.1 * kNormalChar, c = b + 1.1 * kNormalChar, d = c + 1.1 * 0.75 * kSmallChar;
    // The blank moves on by its width as measured in the small font before
    // the subscript ended (at the full scale), is printed, and moves on 1.1
    // widths of the title font.
    const double blank = d + 1.1 * 0.75 * kSmallChar + kSmallChar;
    const double e = blank + 1.1 * kNormalChar;
    const double want[] = {a, b, c, d, blank, e};
    for (std::size_t i = 0; i < prints.size(); ++i)
        EXPECT_NEAR(prints[i].x1, want[i], 0.01) << prints[i].text;
}

TEST(AxisTitle, ColourCodesColourTheRestOfTheLine)
{
    Rig<NewAxis> rig(Link::Left, "x", "a&cFF0000 b&c00FF00 c&cFFFF d&c123456789 e&c");
    rig.surface.SetForeColor(0x102030);
    rig.axis.PaintTitle();
    const auto prints = rig.surface.CallsOf(Kind::Print);
    std::vector<std::pair<std::string, Colour>> got;
    for (const auto& p : prints)
        got.push_back({p.text, p.colour});
    const std::vector<std::pair<std::string, Colour>> want = {
        {"a", 0x102030}, {"b", 0xFF0000}, {"c", 0x00FF00}, {"d", 0x00FFFF}, {"e", 0x000000}};
    EXPECT_EQ(got, want);
    EXPECT_EQ(rig.surface.ForeColor(), 0x102030u);
}

TEST(AxisTitle, FormatedWidthLeavesTheMarkupOut)
{
    RecordingSurface s;
    Axis axis;
    axis.SetContainer(&s);
    axis.TitleFont.Handle = s.CreateDeviceFont(kTitleSize, 0, "Arial");
    axis.TitleFont.SmallHandle = s.CreateDeviceFont(34, 0, "Arial");
    struct Case {
        const char* text;
        double width;
    } cases[] = {
        {"", 0},
        {"abc", 3 * kNormalChar},
        {"q_t (MPa)", 7 * kNormalChar + kSmallChar},
        {"a&cFF0000 b", 2 * kNormalChar},
        {"a&c", kNormalChar},
        {"a\\&b", 3 * kNormalChar},
        {"{x^2 y}", kNormalChar + 3 * kSmallChar},
        {"&gab", 2 * kNormalChar},
        {"x^2\r", kNormalChar + kSmallChar},
    };
    for (const auto& c : cases) {
        s.SelectFont(axis.TitleFont.Handle);
        EXPECT_NEAR(axis.FormatedWidth(c.text), c.width, 1e-3) << c.text;
    }
}

TEST(AxisTitle, TheFirstGenerationDrawsCharactersAtWholePixels)
{
    Rig<Axis> rig(Link::Left, "x", "ab");
    rig.axis.PaintTitle();
    // "ab" starts at 2500 - 300 = 2200, 5500 + 0.75 x 230 = 5672.5 twips.
    const auto outs = rig.surface.CallsOf(Kind::TextOut);
    ASSERT_EQ(outs.size(), 2u);
    EXPECT_EQ(outs[0].text, "a");
    EXPECT_EQ(outs[0].x1, 147); // 146.67
    EXPECT_EQ(outs[0].y1, 378); // 378.17
    EXPECT_EQ(outs[1].x1, 169); // 2530 / 15 = 168.67
    EXPECT_EQ(outs[1].fontHeight, kTitleSize);
    EXPECT_TRUE(rig.surface.CallsOf(Kind::Print).empty());
}

TEST(AxisTitle, FontsAndColourAreGivenBackAfterEveryTitle)
{
    Rig<Axis> rig(Link::Left, "y", "&cFF &gab\r^2");
    const FontHandle mine = rig.surface.CreateDeviceFont(10, 0, "Arial");
    rig.surface.SelectFont(mine);
    rig.surface.SetTextColour(0x00FF00);
    rig.surface.SetForeColor(0x0000FF);
    rig.axis.Paint();
    EXPECT_EQ(rig.surface.LiveDeviceFonts(), 1);
    EXPECT_EQ(SelectedFontOf(rig.surface), mine);
    EXPECT_EQ(rig.surface.ForeColor(), 0x0000FFu);
}

} // namespace
} // namespace sondrix
