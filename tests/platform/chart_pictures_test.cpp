// The chart classes drawn on image surfaces as the windows draw them. Each
// test saves its picture (chart_*.png beside the test program's working
// folder) for a person to look at, and checks a few pixels: an axis line, a
// curve inside its chart and none outside it, a band's colour.
#include "charting/axis.h"
#include "charting/new_axis.h"
#include "charting/profile_chart.h"
#include "charting/push_button.h"
#include "charting/xy_chart.h"
#include "platform/image_control.h"
#include "platform/image_surface.h"
#include "platform/picture_box.h"

#include <QApplication>
#include <QImage>

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <random>
#include <vector>

namespace sondrix {
namespace {

constexpr Colour kRed = 0x0000FF;
constexpr Colour kBlue = 0xFF0000;
constexpr Colour kGreen = 0x008000;
constexpr Colour kYellow = 0x00FFFF;

Colour PixelAt(ImageSurface& s, int x, int y) { return FromQColor(QColor(s.Image().pixel(x, y))); }

void Save(ImageSurface& s, const char* name)
{
    const std::string path = (std::filesystem::current_path() / name).string();
    EXPECT_TRUE(s.Image().save(QString::fromStdString(path)));
    std::printf("picture: %s\n", path.c_str());
}

int CountOf(ImageSurface& s, Colour c, QRect region)
{
    const QImage& image = s.Image();
    region = region.intersected(image.rect());
    int n = 0;
    for (int y = region.top(); y <= region.bottom(); ++y)
        for (int x = region.left(); x <= region.right(); ++x)
            if (FromQColor(QColor(image.pixel(x, y))) == c)
                ++n;
    return n;
}

// A sounding-like curve: cone resistance rising with depth, with noise.
void Sounding(int count, float depth, std::vector<float>& qt, std::vector<float>& z, unsigned seed)
{
    std::mt19937 random(seed);
    std::normal_distribution<float> noise(0, 1.2f);
    qt.clear();
    z.clear();
    for (int i = 0; i < count; ++i) {
        const float d = depth * static_cast<float>(i) / static_cast<float>(count - 1);
        z.push_back(d);
        qt.push_back(std::max(0.0f, 2 + 0.6f * d + 4 * std::sin(d / 2) + noise(random)));
    }
}

// The CPT graph window's way: x axes on the top edge of each chart's anchor,
// one depth axis on the left edge, charts linked to the anchors.
TEST(ChartPictures, XYChartOnFirstGenerationAxes)
{
    ImageSurface s(600, 500); // 9000 x 7500 twips
    FixedAnchor area(&s, 1500, 1500, 3000, 5250); // 200 x 350 pixels from (100, 100)
    FixedAnchor area2(&s, 5250, 1500, 3000, 5250);
    Axis depth, qtAxis, fsAxis;
    depth.LinkLeft(area);
    depth.Orientation("y");
    depth.Min = 30;
    depth.Max = 0;
    depth.MajorDivisions = 6;
    depth.SetMinorTick(true);
    depth.TickLength = 52;
    depth.LabelOffset = 262;
    depth.TitleOffset = 787;
    depth.Title = "Depth (m)";
    depth.SetTitleFont("Arial", 20, 90);
    depth.SetLabelFont("Arial", 14, 0);
    for (Axis* x : {&qtAxis, &fsAxis}) {
        x->LinkTop(x == &qtAxis ? area : area2);
        x->Orientation("x");
        x->Min = 0;
        x->Max = 30;
        x->MajorDivisions = 3;
        x->TickLength = 52;
        x->LabelOffset = 393;
        x->TitleOffset = 1180;
        x->LabelFormat = "0";
        x->SetTitleFont("Arial", 20, 0);
        x->SetLabelFont("Arial", 14, 0);
    }
    qtAxis.Title = "q_t (MPa)";
    fsAxis.Title = "R_f (%)";
    fsAxis.Max = 6;
    fsAxis.LabelFormat = "0.0";
    XYChart qt, fs;
    for (XYChart* chart : {&qt, &fs}) {
        chart->SetYaxis(depth);
        chart->SetXAxis(chart == &qt ? qtAxis : fsAxis);
        chart->SetContainer(&s);
        chart->SetTransparent(false);
        chart->SetBackColor(kWhite);
        chart->SetBorder(true);
    }
    std::vector<float> qc, z, rf, z2;
    Sounding(20000, 34, qc, z, 1); // deeper than the axis: cut at the bottom
    Sounding(2000, 30, rf, z2, 2);
    for (float& v : rf)
        v = v / 6;
    qt.YTimeSeries();
    qt.AddSeries("qt", qc, z, kRed);
    qt.AddSeries("trend", {2, 20}, {0, 30}, kBlue, 2);
    fs.AddSeries("Rf", rf, z2, kGreen);
    qt.Paint();
    fs.Paint();
    Save(s, "chart_xy.png");

    // The depth axis line on the chart's left edge, the curve inside the
    // chart and never below or beside it.
    EXPECT_EQ(PixelAt(s, 100, 300), kBlack);
    EXPECT_EQ(PixelAt(s, 350, 300), kBlack); // the second chart's left edge
    EXPECT_GT(CountOf(s, kRed, QRect(101, 101, 199, 349)), 500);
    EXPECT_EQ(CountOf(s, kRed, QRect(0, 451, 600, 49)), 0);
    EXPECT_EQ(CountOf(s, kRed, QRect(301, 0, 299, 500)), 0);
    EXPECT_GT(CountOf(s, kGreen, QRect(351, 101, 199, 349)), 300);
    EXPECT_GT(CountOf(s, kBlue, QRect(101, 101, 199, 349)), 200);
}

TEST(ChartPictures, SoilProfileColumn)
{
    ImageSurface s(300, 500);
    FixedAnchor chartArea(&s, 1500, 1500, 750, 5250);  // the depth axis's anchor
    FixedAnchor column(&s, 2700, 1500, 900, 5250);      // 60 x 350 pixels from (180, 100)
    Axis depth, across;
    depth.LinkLeft(chartArea);
    depth.Orientation("y");
    depth.Min = 20;
    depth.Max = 0;
    depth.MajorDivisions = 4;
    depth.Title = "Depth (m)";
    depth.SetTitleFont("Arial", 20, 90);
    depth.SetLabelFont("Arial", 14, 0);
    depth.TitleOffset = 800;
    across.LinkTop(column);
    across.Orientation("x");
    across.MajorDivisions = 0;
    across.Min = 0;
    across.Max = 1;
    across.Title = "Profile";
    across.TitleOffset = 400;
    across.SetTitleFont("Arial", 20, 0);
    ProfileChart profile;
    profile.SetTransparent(false);
    profile.SetBackColor(kWhite);
    profile.SetBorder(true);
    profile.SetYaxis(depth);
    profile.SetXAxis(across);
    profile.SetContainer(&s);
    profile.Orientation("Vertical");
    // Clay from 0 to 6 m, sand to 14 m, silt below (to 25 m, cut at 20 m).
    const std::pair<float, Colour> rows[] = {{0, kYellow}, {2, kGreen}, {6, kGreen}, {10, kYellow},
                                              {14, kYellow}, {25, kBlue}};
    for (const auto& [d, c] : rows)
        profile.Add(d, c);
    profile.Paint();
    across.Paint();
    Save(s, "chart_profile.png");

    // 17.5 pixels a metre from y = 100.
    EXPECT_EQ(PixelAt(s, 210, 100 + 3 * 17), kGreen);
    EXPECT_EQ(PixelAt(s, 210, 100 + 10 * 17), kYellow);
    EXPECT_EQ(PixelAt(s, 210, 100 + 18 * 17), kBlue);
    EXPECT_EQ(PixelAt(s, 180, 200), kBlack); // the frame
    EXPECT_EQ(CountOf(s, kBlue, QRect(0, 451, 300, 49)), 0);
    EXPECT_EQ(PixelAt(s, 100, 300), kBlack); // the depth axis line
}

// The pile capacity graph window's way: second-generation axes, unlinked
// after set-up, a depth axis on each side, titles with Greek letters.
TEST(ChartPictures, XYChartOnSecondGenerationAxes)
{
    ImageSurface s(500, 500);
    FixedAnchor area(&s, 1500, 1500, 4500, 5250); // 300 x 350 pixels from (100, 100)
    NewAxis depth, right, x;
    depth.LinkLeft(area);
    right.LinkRight(area);
    x.LinkTop(area);
    for (NewAxis* a : {&depth, &right}) {
        a->Orientation("y");
        a->Min = 25;
        a->Max = 0;
        a->MajorDivisions = 5;
        a->MinorDivisions = 2;
        a->SetMinorTick(true);
        a->MinorTickLength = 40;
        a->SetLabelFont("Arial", 14, 0);
        a->SetTitleFont("Arial", 18, 90);
        a->Unlink();
    }
    depth.Title = "Depth\r(m)";
    depth.TitleOffset = 700;
    right.LabelFormat = " ";
    x.Orientation("x");
    x.Min = 0;
    x.Max = 150;
    x.MajorDivisions = 3;
    x.MinorDivisions = 2;
    x.LabelFormat = "0";
    x.TitleOffset = 900;
    x.Title = "Unit shaft resistance &gt&g_s (kPa)";
    x.SetLabelFont("Arial", 14, 0);
    x.SetTitleFont("Arial", 18, 0);
    x.Unlink();
    XYChart chart;
    chart.SetYaxis(depth);
    chart.SetXAxis(x);
    chart.SetContainer(&s);
    chart.SetTransparent(false);
    chart.SetBackColor(kWhite);
    std::vector<float> fs, z;
    for (int i = 0; i <= 250; ++i) {
        z.push_back(i * 0.1f);
        fs.push_back(20 + 4 * i * 0.1f + 15 * std::sin(i * 0.1f));
    }
    chart.AddSeries("rs", fs, z, kBlue, 2);
    chart.Paint();
    right.Paint();
    Save(s, "chart_pile.png");

    EXPECT_EQ(PixelAt(s, 100, 250), kBlack); // left depth axis
    EXPECT_EQ(PixelAt(s, 400, 250), kBlack); // right depth axis
    EXPECT_GT(CountOf(s, kBlue, QRect(101, 101, 299, 349)), 300);
    // The blank labels and empty title of the right axis leave its side empty.
    EXPECT_EQ(CountOf(s, kBlack, QRect(420, 0, 80, 500)), 0);
}

TEST(ChartPictures, ThinningLongSeriesLeavesThePictureAsItIs)
{
    std::vector<float> qc, z;
    Sounding(100000, 30, qc, z, 3);
    auto draw = [&](bool polyline) {
        auto s = std::make_unique<ImageSurface>(400, 600);
        FixedAnchor area(s.get(), 750, 750, 4500, 7500);
        Viewport v;
        v.Link(area);
        v.ScaleLeft = 0;
        v.ScaleWidth = 30;
        v.ScaleTop = 0;
        v.ScaleHeight = 30;
        v.SetForecolor(kRed);
        if (polyline) {
            v.Polyline(qc.data(), z.data(), qc.size());
        } else {
            v.MoveTo(qc[0], z[0]);
            for (std::size_t i = 1; i < qc.size(); ++i)
                v.LineTo(qc[i], z[i]);
        }
        return s;
    };
    auto thinned = draw(true), whole = draw(false);
    const QImage& a = thinned->Image();
    const QImage& b = whole->Image();
    int differing = 0, red = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            differing += a.pixel(x, y) != b.pixel(x, y);
            red += FromQColor(QColor(b.pixel(x, y))) == kRed;
        }
    EXPECT_GT(red, 10000);
    EXPECT_LE(differing, red / 1000) << differing << " of " << red << " pixels differ";
}

TEST(ToolbarButtons, BevelsAroundAnImageControlOnItsPictureBox)
{
    PictureBox toolbar;
    toolbar.resize(60, 120);
    toolbar.show();
    QApplication::processEvents();
    toolbar.SetBackColor(0xC0C0C0);
    toolbar.DrawingSurface().Cls();
    ImageControl image(toolbar);
    QImage picture(25, 24, QImage::Format_RGB32);
    picture.fill(QColor(0, 0, 160));
    image.MoveTwips(225, 135, 0, 0);
    image.SetPicture(picture); // takes the picture's size
    EXPECT_EQ(image.Width(), 375);
    EXPECT_EQ(image.Height(), 360);
    EXPECT_EQ(image.Container(), &toolbar.AsSurface());

    EventNotification mailbox;
    PushButton tool;
    tool.Name = "Tool";
    tool.SetIndex(0);
    tool.SetImage(image);
    tool.Notification(mailbox);
    ImageSurface& s = toolbar.DrawingSurface();

    // The frame is one pixel around the image at pixels 15..39 x 9..32.
    tool.GotFocus(std::nullopt);
    EXPECT_EQ(PixelAt(s, 20, 8), kBevelLight);   // top band
    EXPECT_EQ(PixelAt(s, 14, 20), kBevelLight);  // left band
    EXPECT_EQ(PixelAt(s, 40, 20), kBevelShadow); // right band
    EXPECT_EQ(PixelAt(s, 20, 33), kBevelShadow); // bottom band
    EXPECT_EQ(PixelAt(s, 20, 40), 0xC0C0C0u);    // the toolbar around it

    tool.Click();
    EXPECT_EQ(mailbox.Description, "Tool_Click");
    EXPECT_EQ(PixelAt(s, 20, 8), kBevelShadow);
    EXPECT_EQ(PixelAt(s, 20, 33), kBevelLight);

    tool.SetEnabled(false);
    EXPECT_EQ(PixelAt(s, 20, 8), 0xC0C0C0u);
    // Raised under the mouse, as a person sees it.
    tool.SetEnabled(true);
    tool.Click();
    const std::string path = (std::filesystem::current_path() / "toolbar_button.png").string();
    EXPECT_TRUE(toolbar.grab().save(QString::fromStdString(path)));
    std::printf("picture: %s\n", path.c_str());
    EXPECT_EQ(PixelAt(s, 20, 8), kBevelLight);

    tool.SetVisible(false);
    EXPECT_FALSE(image.Visible());
}

TEST(ImageControl, AnAxisLinkedToItFollowsItAndMovesIt)
{
    PictureBox box;
    box.resize(400, 300);
    ImageControl anchor(box);
    anchor.MoveTwips(1065, 960, 855, 4695);
    Axis axis;
    axis.LinkLeft(anchor);
    axis.Orientation("y");
    EXPECT_EQ(axis.Container(), &box.AsSurface());
    EXPECT_EQ(axis.X(), 1065);
    EXPECT_EQ(axis.Y(), 960 + 4695);
    axis.SetLength(3000);
    axis.SetY(4000);
    EXPECT_EQ(anchor.Height(), 3000);
    EXPECT_EQ(anchor.Top(), 1000);
    EXPECT_EQ(anchor.geometry(), QRect(71, 67, 57, 200));
}

} // namespace
} // namespace sondrix
