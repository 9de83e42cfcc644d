#include "platform/image_surface.h"
#include "platform/picture_box.h"

#include "platform/event_helpers.h"
#include "support/fixtures.h"

#include <QApplication>
#include <cmath>
#include <QFontMetricsF>

#include <gtest/gtest.h>

namespace sondrix {
namespace {

constexpr Colour kRed = 0x0000FF;
constexpr Colour kBlue = 0xFF0000;

Colour PixelAt(ImageSurface& s, int x, int y) { return FromQColor(QColor(s.Image().pixel(x, y))); }

bool Dark(QRgb p) { return qGray(p) < 128; }

// The bounding box of dark pixels inside a region of the image.
QRect InkBox(const QImage& image, QRect region)
{
    region = region.intersected(image.rect());
    int left = INT_MAX, top = INT_MAX, right = -1, bottom = -1;
    for (int y = region.top(); y <= region.bottom(); ++y)
        for (int x = region.left(); x <= region.right(); ++x)
            if (Dark(image.pixel(x, y))) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

TEST(ImageSurface, TwipsMapToScreenPixelsAndTheLineMethodDrawsLinesAndBoxes)
{
    ImageSurface s(200, 100);
    EXPECT_DOUBLE_EQ(s.Width(), 3000);
    EXPECT_DOUBLE_EQ(s.ScaleWidth(), 3000);
    EXPECT_DOUBLE_EQ(s.TwipsPerPixelX(), 15);

    s.SetForeColor(kRed);
    s.Line(150, 150, 1500, 150); // pixels (10, 10) to (100, 10)
    EXPECT_EQ(PixelAt(s, 50, 10), kRed);
    EXPECT_EQ(PixelAt(s, 5, 10), kWhite);
    EXPECT_EQ(PixelAt(s, 50, 12), kWhite);
    EXPECT_DOUBLE_EQ(s.CurrentX(), 1500);

    s.Line(1650, 300, 2250, 900, kBlue, BoxMode::Box); // pixels 110..150 x 20..60
    EXPECT_EQ(PixelAt(s, 110, 40), kBlue);
    EXPECT_EQ(PixelAt(s, 130, 40), kWhite);
    s.Line(300, 450, 600, 750, kBlue, BoxMode::FilledBox); // pixels 20..40 x 30..50
    EXPECT_EQ(PixelAt(s, 30, 40), kBlue);
    EXPECT_EQ(PixelAt(s, 45, 40), kWhite);
    EXPECT_EQ(s.Point(450, 600), kBlue);
    EXPECT_EQ(s.Point(-10, 600), std::nullopt);

    s.SetDrawWidth(5);
    s.SetForeColor(kBlack);
    s.Line(150, 1200, 2850, 1200);
    EXPECT_EQ(PixelAt(s, 100, 82), kBlack); // 5 pixels wide around y = 80
    EXPECT_EQ(PixelAt(s, 100, 86), kWhite);

    s.Cls();
    EXPECT_EQ(PixelAt(s, 30, 40), kWhite);
    EXPECT_DOUBLE_EQ(s.CurrentX(), 0);
}

TEST(ImageSurface, UserScaleMapsTheWholeSurface)
{
    ImageSurface s(200, 100);
    s.Scale(0, 0, 1, 1);
    s.Line(0.5, 0.5, 1, 1, kRed, BoxMode::FilledBox);
    EXPECT_EQ(PixelAt(s, 150, 75), kRed);
    EXPECT_EQ(PixelAt(s, 50, 75), kWhite);
    EXPECT_NEAR(s.TextWidth("abc") * 200 * 15, s.TextWidth("abc") * 3000, 1e-9);

    // Depth-style scale: y grows upward from 0 at the bottom.
    s.Scale(0, 10, 10, 0);
    s.Line(0, 0, 2, 2, kBlue, BoxMode::FilledBox);
    EXPECT_EQ(PixelAt(s, 10, 95), kBlue);
    EXPECT_EQ(PixelAt(s, 10, 5), kWhite);

    s.SetScaleTwips();
    EXPECT_DOUBLE_EQ(s.ScaleHeight(), 1500);
    // Writing one part of the scale keeps the others.
    s.SetScaleTop(100);
    EXPECT_DOUBLE_EQ(s.ScaleWidth(), 3000);
    EXPECT_DOUBLE_EQ(s.ScaleTop(), 100);
}

TEST(ImageSurface, CirclesFollowFillStyleAndColour)
{
    ImageSurface s(200, 200);
    s.SetFillStyle(FillStyle::Solid);
    s.SetFillColor(kBlue);
    s.Circle(1500, 1500, 600, kRed); // radius 40 pixels at (100, 100)
    EXPECT_EQ(PixelAt(s, 100, 100), kBlue);
    EXPECT_EQ(PixelAt(s, 100, 60), kRed);
    EXPECT_EQ(PixelAt(s, 100, 50), kWhite);
    s.SetFillStyle(FillStyle::Transparent);
    s.Cls();
    s.Circle(1500, 1500, 600, kRed);
    EXPECT_EQ(PixelAt(s, 100, 100), kWhite);
}

// A batch of circles draws what a Circle call for each draws, in order:
// exactly where the centres lie on pixel centres (the twips 15 k + 7.5),
// for the plain fills that a batch draws as copies of one circle and for a
// hatched fill, which it draws circle by circle.
TEST(ImageSurface, ABatchOfCirclesDrawsWhatOneCircleCallForEachDraws)
{
    struct Case {
        const char* what;
        FillStyle fill;
        double radius; // twips
        int drawWidth;
    };
    const Case cases[] = {
        {"solid dots", FillStyle::Solid, 40, 1},
        {"rings", FillStyle::Transparent, 60, 1},
        {"wide rings", FillStyle::Transparent, 60, 3},
        {"hatched", FillStyle::DiagonalCross, 300, 1},
        {"large", FillStyle::Solid, 900, 1},
    };
    // Overlapping circles, one partly and one wholly outside the picture,
    // and the first drawn again over the others.
    const std::vector<Surface::Centre> centres = {{1507.5, 1507.5}, {1552.5, 1522.5}, {7.5, 2992.5},
                                                  {2002.5, 907.5},  {1537.5, 1507.5}, {-6000, 1507.5},
                                                  {1522.5, 1507.5}, {1507.5, 1507.5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ImageSurface one(200, 200), batch(200, 200);
        for (ImageSurface* s : {&one, &batch}) {
            s->SetFillStyle(c.fill);
            s->SetFillColor(kBlue);
            s->SetDrawWidth(c.drawWidth);
        }
        for (const Surface::Centre& p : centres)
            one.Circle(p.x, p.y, c.radius, kRed);
        batch.Circles(centres, c.radius, kRed);
        EXPECT_TRUE(one.Image() == batch.Image());
        EXPECT_DOUBLE_EQ(batch.CurrentX(), centres.back().x);
        EXPECT_DOUBLE_EQ(batch.CurrentY(), centres.back().y);
    }
}

// Sets of circles at the same centres draw what a Circle call of each set
// at each centre in turn, point after point, draws, under each set's fill
// style, and leave the last one named; centres just off the picture, where
// only the wider set can reach, too.
TEST(ImageSurface, CircleSetsDrawWhatCircleCallsPointByPointDraw)
{
    const std::vector<Surface::Centre> centres = {{1507.5, 1507.5}, {1552.5, 1522.5}, {7.5, 2992.5},
                                                  {2002.5, 907.5},  {-6000, 1507.5},  {1e300, 5.0},
                                                  {-82.5, 1507.5},  {3067.5, 2992.5}, {1522.5, 1507.5},
                                                  {1507.5, 1507.5}};
    struct Case {
        const char* what;
        std::vector<Surface::CircleSet> sets;
        FillStyle last;
    };
    const Case cases[] = {
        {"a dot and its ring", {{40, kBlack, FillStyle::Solid}, {60, kWhite, FillStyle::Transparent}},
         FillStyle::Transparent},
        {"the surface's fill style", {{40, kRed, std::nullopt}, {60, kBlue, std::nullopt}}, FillStyle::Solid},
        {"a hatched set among them", {{300, kRed, FillStyle::DiagonalCross}, {60, kBlack, FillStyle::Solid}},
         FillStyle::Solid},
        {"a dot in a wide ring", {{40, kBlack, FillStyle::Solid}, {300, kRed, FillStyle::Transparent}},
         FillStyle::Transparent},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ImageSurface inTurn(200, 200), sets(200, 200);
        for (ImageSurface* s : {&inTurn, &sets}) {
            s->SetFillStyle(FillStyle::Solid);
            s->SetFillColor(0x00FF00);
        }
        for (const Surface::Centre& p : centres)
            for (const Surface::CircleSet& set : c.sets) {
                if (set.fill)
                    inTurn.SetFillStyle(*set.fill);
                inTurn.Circle(p.x, p.y, set.radius, set.colour);
            }
        sets.CircleSets(centres, c.sets);
        EXPECT_TRUE(inTurn.Image() == sets.Image());
        EXPECT_EQ(sets.FillStyle(), c.last);
        EXPECT_DOUBLE_EQ(sets.CurrentX(), centres.back().x);
    }
}

// Elsewhere a circle of the batch lies on the pixel that holds its centre:
// at most half a pixel from where a circle of its own lies.
TEST(ImageSurface, ABatchCircleLiesOnThePixelThatHoldsItsCentre)
{
    for (double offset : {0.0, 3.0, 7.0, 11.0, 14.0}) {
        SCOPED_TRACE(offset);
        ImageSurface one(100, 100), batch(100, 100);
        for (ImageSurface* s : {&one, &batch})
            s->SetFillStyle(FillStyle::Solid);
        one.Circle(750 + offset, 750 + offset, 40, kBlack);
        batch.Circles({{750 + offset, 750 + offset}}, 40, kBlack);
        const QRect a = InkBox(one.Image(), QRect(0, 0, 100, 100));
        const QRect b = InkBox(batch.Image(), QRect(0, 0, 100, 100));
        ASSERT_FALSE(b.isNull());
        EXPECT_LE(std::abs(a.center().x() - b.center().x()), 1);
        EXPECT_LE(std::abs(a.center().y() - b.center().y()), 1);
        EXPECT_LE(std::abs(a.width() - b.width()), 1);
        EXPECT_TRUE(b.contains(QPoint(50, 50)));
    }
}

// The pixel of a batch circle is the floor of its device position, as
// ToDevice gives it: on a pixel's edge, a unit in the last place to either
// side of one, and under user scales whose divisions are not exact.
TEST(ImageSurface, ABatchCircleTakesThePixelThatHoldsItsDevicePosition)
{
    struct Scale {
        const char* what;
        double left, top, width, height; // width 0: the twips scale
    };
    const Scale scales[] = {
        {"twips", 0, 0, 0, 0},
        {"thirds and sevenths", 0, 0, 3, 7},
        {"upward y", 0, 10, 10, -10},
        {"offset and negative", -1.5, 2, 1.3, -0.9},
    };
    const double edges[] = {50.0, 37.0, 63.0, 12.5};
    for (const Scale& scale : scales) {
        SCOPED_TRACE(scale.what);
        ImageSurface probe(100, 100);
        if (scale.width != 0)
            probe.Scale(scale.left, scale.top, scale.left + scale.width, scale.top + scale.height);
        for (double edge : edges) {
            const QPointF onEdge = probe.FromDevice(QPointF(edge, edge));
            for (int nudge : {-1, 0, 1}) {
                Surface::Centre centre{onEdge.x(), onEdge.y()};
                for (int k = 0; k < std::abs(nudge); ++k) {
                    centre.x = std::nextafter(centre.x, nudge * HUGE_VAL);
                    centre.y = std::nextafter(centre.y, -nudge * HUGE_VAL);
                }
                const QPointF device = probe.ToDevice(centre.x, centre.y);
                const QPointF pixelCentre = probe.FromDevice(
                    QPointF(std::floor(device.x()) + 0.5, std::floor(device.y()) + 0.5));
                ImageSurface batch(100, 100), reference(100, 100);
                for (ImageSurface* s : {&batch, &reference}) {
                    s->SetFillStyle(FillStyle::Solid);
                    if (scale.width != 0)
                        s->Scale(scale.left, scale.top, scale.left + scale.width, scale.top + scale.height);
                }
                batch.Circles({centre}, 40 * probe.ScaleWidth() / 1500, kBlack);
                reference.Circles({{pixelCentre.x(), pixelCentre.y()}}, 40 * probe.ScaleWidth() / 1500, kBlack);
                EXPECT_TRUE(batch.Image() == reference.Image()) << edge << " nudged " << nudge;
            }
        }
    }
}

TEST(ImageSurface, TextPrintsAtTheTextPositionAndMeasuresInUserUnits)
{
    ImageSurface s(400, 200);
    s.SetFontName("Arial");
    s.SetFontSize(12); // 16 pixels em on the screen
    double w = s.TextWidth("Depth");
    double h = s.TextHeight("H");
    EXPECT_NEAR(h, 18 * 15, 2 * 15); // Arial's cell is about 1.15 em
    EXPECT_DOUBLE_EQ(s.TextHeight("a\rb"), 2 * h);

    s.SetCurrentX(300);
    s.SetCurrentY(300);
    s.Print("Depth");
    EXPECT_NEAR(s.CurrentX(), 300 + w, 1e-6);
    QRect ink = InkBox(s.Image(), QRect(0, 0, 400, 200));
    ASSERT_FALSE(ink.isNull());
    EXPECT_GE(ink.left(), 20 - 1);
    EXPECT_GE(ink.top(), 20 - 1);
    EXPECT_LE(ink.right(), 20 + w / 15 + 1);
    EXPECT_LE(ink.bottom(), 20 + h / 15 + 1);

    s.EndLine();
    EXPECT_DOUBLE_EQ(s.CurrentX(), 0);
    EXPECT_NEAR(s.CurrentY(), 300 + h, 1e-6);
    s.Print("ab");
    s.NextPrintZone();
    double zone = s.CurrentX();
    EXPECT_GT(zone, s.TextWidth("ab"));
    s.NextPrintZone();
    EXPECT_NEAR(s.CurrentX(), 2 * zone, 1e-6);
}

TEST(ImageSurface, DeviceFontsHaveTheCellHeightAndTurnAboutTheTextPosition)
{
    ImageSurface s(300, 300);
    FontHandle font = s.CreateDeviceFont(30, 900, "Arial");
    ASSERT_NE(font, kNoFont);
    EXPECT_EQ(s.SelectFont(font), kSurfaceFont);
    EXPECT_NEAR(s.TextHeight("H"), 30 * 15, 15);
    double width = s.TextWidth("HELLO"); // along the text, as unrotated

    s.SetCurrentX(100 * 15);
    s.SetCurrentY(250 * 15);
    s.Print("HELLO");
    QRect ink = InkBox(s.Image(), QRect(0, 0, 300, 300));
    ASSERT_FALSE(ink.isNull());
    // Turned 90 degrees counter-clockwise: the text runs upward from the
    // position, its cell lies to the right of it.
    EXPECT_GT(ink.height(), 2 * ink.width());
    EXPECT_NEAR(ink.bottom(), 250, 3);
    EXPECT_NEAR(ink.top(), 250 - width / 15, 4);
    EXPECT_GE(ink.left(), 100 - 1);
    EXPECT_LE(ink.right(), 100 + 30 + 1);

    // TextOut draws at device pixels in the text colour; the text position stays.
    s.Cls();
    FontHandle flat = s.CreateDeviceFont(20, 0, "Arial");
    s.SelectFont(flat);
    s.SetTextColour(kRed);
    s.SetCurrentX(0);
    s.TextOutPixels(10, 10, "W");
    EXPECT_DOUBLE_EQ(s.CurrentX(), 0);
    QRect w = InkBox(s.Image(), QRect(0, 0, 300, 300));
    ASSERT_FALSE(w.isNull());
    EXPECT_NEAR(w.top(), 10, 6);
    EXPECT_NEAR(w.left(), 10, 3);
    bool reddish = false;
    for (int y = w.top(); y <= w.bottom(); ++y)
        for (int x = w.left(); x <= w.right(); ++x) {
            QColor c(s.Image().pixel(x, y));
            reddish = reddish || (c.red() > 200 && c.blue() < 80);
        }
    EXPECT_TRUE(reddish);

    // Setting the own font selects it again; deleting the selected font too.
    s.SetFontSize(8);
    EXPECT_EQ(s.SelectFont(flat), kSurfaceFont);
    s.DeleteFont(flat);
    EXPECT_EQ(s.SelectFont(flat), kNoFont);
    EXPECT_NEAR(s.TextHeight("H"), 12 * 15, 2 * 15); // 8 points: an em of 10.7 pixels
}

TEST(ImageSurface, CellHeightChoosesThePixelSizeWhoseAscentPlusDescentMatches)
{
    QImage device(10, 10, QImage::Format_RGB32);
    for (int cell : {12, 20, 42, 100}) {
        int px = QtSurface::PixelSizeForCellHeight("Arial", cell, &device);
        QFont f("Arial");
        f.setPixelSize(px);
        QFontMetricsF fm(f, &device);
        EXPECT_NEAR(fm.ascent() + fm.descent(), cell, 1.0) << cell;
        EXPECT_LT(px, cell);
    }
}

TEST(ImageSurface, SymbolFaceShowsGreekLetters)
{
    ImageSurface s(100, 50);
    FontHandle symbol = s.CreateDeviceFont(30, 0, "symbol");
    FontHandle arial = s.CreateDeviceFont(30, 0, "Arial");
    s.SelectFont(symbol);
    double mu = s.TextWidth("m");
    s.SelectFont(arial);
    double m = s.TextWidth("m");
    s.SelectFont(symbol);
    s.Print("m");
    EXPECT_FALSE(InkBox(s.Image(), QRect(0, 0, 100, 50)).isNull());
    EXPECT_NE(mu, m); // a mu, not an m
}

TEST(ImageSurface, PaintsSvgPicturesAndFindsTheSvgOfAMetafileName)
{
    std::string folder = testing::MakeTempDir();
    testing::WriteFileBytes(folder + "/chart.svg",
                            "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10' viewBox='0 0 10 10'>"
                            "<rect x='0' y='0' width='10' height='10' fill='#ff0000'/></svg>");
    ImageSurface s(100, 100);
    s.Scale(0, 0, 1, 1);
    EXPECT_TRUE(s.PaintPicture(folder + "/chart.wmf", 0, 0, 0.5, 1));
    EXPECT_EQ(PixelAt(s, 25, 50), kRed);
    EXPECT_EQ(PixelAt(s, 75, 50), kWhite);
    EXPECT_FALSE(s.PaintPicture(folder + "/missing.wmf", 0, 0, 1, 1));
    EXPECT_EQ(PixelAt(s, 75, 50), kWhite);
}

TEST(PictureBox, KeepsItsDrawingAcrossRepaintsAndResizes)
{
    PictureBox box;
    box.resize(100, 80);
    box.show();
    QApplication::processEvents();
    Surface& s = box.AsSurface();
    EXPECT_DOUBLE_EQ(s.Width(), 1500);
    s.Line(150, 150, 600, 600, kRed, BoxMode::FilledBox);
    s.Refresh();
    QImage shown = box.grab().toImage();
    EXPECT_EQ(FromQColor(QColor(shown.pixel(20, 20))), kRed);

    box.resize(200, 160);
    QApplication::processEvents();
    EXPECT_DOUBLE_EQ(s.Width(), 3000);
    shown = box.grab().toImage();
    EXPECT_EQ(FromQColor(QColor(shown.pixel(20, 20))), kRed);
    EXPECT_EQ(FromQColor(QColor(shown.pixel(150, 120))), kWhite);

    // Mouse positions arrive in the surface's scale.
    s.Scale(0, 0, 1, 1);
    double gotX = -1, gotY = -1;
    int gotButton = 0;
    QObject::connect(&box, &PictureBox::MouseDown, [&](int button, int, double x, double y) {
        gotButton = button;
        gotX = x;
        gotY = y;
    });
    testing::SendMouse(&box, QEvent::MouseButtonPress, QPoint(100, 40), Qt::RightButton);
    EXPECT_EQ(gotButton, 2);
    EXPECT_NEAR(gotX, 0.5, 1e-9);
    EXPECT_NEAR(gotY, 0.25, 1e-9);
}

} // namespace
} // namespace sondrix
