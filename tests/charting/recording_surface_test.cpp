#include "charting/recording_surface.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace sondrix {
namespace {

TEST(BoxModeFromText, AcceptsTheTwoModesInAnyCaseAndBlanks)
{
    EXPECT_EQ(BoxModeFromText("B"), BoxMode::Box);
    EXPECT_EQ(BoxModeFromText(" bf "), BoxMode::FilledBox);
    EXPECT_EQ(BoxModeFromText("Bf"), BoxMode::FilledBox);
    EXPECT_FALSE(BoxModeFromText("X"));
    EXPECT_FALSE(BoxModeFromText(""));
    EXPECT_FALSE(BoxModeFromText("BFF"));
}

TEST(PrintZones, TextLinesArePaddedToWhereTheNextItemStarts)
{
    // Each case is a row of items, every one followed by a zone step.
    struct Case {
        std::vector<std::string> items;
        std::size_t length;
    } cases[] = {
        {{""}, 14},                  // an empty zone
        {{"abc"}, 14},
        {{"1234567890123"}, 14},
        {{"12345678901234"}, 14},    // fills its zone: the next item follows directly
        {{"123456789012345"}, 28},   // longer: the next items move a zone on
        {{"12345678901234", ""}, 28}, // an empty item after it still takes a zone
        {{"", "", "x"}, 42},
        {{"   ", "depth", "qc"}, 42},
        {{"\xC2\xB5m"}, 15},          // two characters in three bytes: padded by characters
    };
    for (const auto& c : cases) {
        std::string line;
        for (const auto& item : c.items)
            AppendPrintZoneItem(line, item);
        EXPECT_EQ(line.size(), c.length) << ::testing::PrintToString(c.items);
    }
    std::string line = "12345678901234";
    PadToNextPrintZone(line); // a step with nothing printed before it
    EXPECT_EQ(line.size(), 28u);

    EXPECT_DOUBLE_EQ(NextPrintZoneStart(0, 0, 100), 100);
    EXPECT_DOUBLE_EQ(NextPrintZoneStart(99.5, 0, 100), 100);
    EXPECT_DOUBLE_EQ(NextPrintZoneStart(100, 0, 100), 200);
    EXPECT_DOUBLE_EQ(NextPrintZoneStart(250, 50, 100), 350);
    // With the start of the text before the step.
    EXPECT_DOUBLE_EQ(NextPrintZoneStart(100, 0, 0, 100), 100);
    EXPECT_DOUBLE_EQ(NextPrintZoneStart(100.0000001, 0, 0, 100), 100);
    EXPECT_DOUBLE_EQ(NextPrintZoneStart(101, 0, 0, 100), 200);
    EXPECT_DOUBLE_EQ(NextPrintZoneStart(130, 120, 0, 100), 200);
    EXPECT_DOUBLE_EQ(NextPrintZoneStart(150, 150, 50, 100), 250);
}

TEST(RecordingSurface, ZoneStepsFollowTheTextsPrintedSinceTheLastStep)
{
    RecordingSurface s;
    s.SetFontSize(12); // 120 twips a character: zones of 1680
    s.Print("12345678901234");
    s.NextPrintZone();
    EXPECT_DOUBLE_EQ(s.CurrentX(), 1680);
    s.NextPrintZone(); // an empty item
    EXPECT_DOUBLE_EQ(s.CurrentX(), 3360);
    s.Print("123456789012345");
    s.NextPrintZone();
    EXPECT_DOUBLE_EQ(s.CurrentX(), 6720);
    // A text printed in pieces is one item ("R" and a smaller "t").
    s.EndLine();
    s.Print("1234567890123");
    s.Print("4");
    s.NextPrintZone();
    EXPECT_DOUBLE_EQ(s.CurrentX(), 1680);
    // A move of the text position starts a new item.
    s.SetCurrentX(0);
    s.Print("ab");
    s.SetCurrentX(1680);
    s.NextPrintZone();
    EXPECT_DOUBLE_EQ(s.CurrentX(), 3360);
}

TEST(RecordingSurface, LineCallsRecordStateAndMoveTheTextPosition)
{
    RecordingSurface s;
    s.SetForeColor(RgbColour(255, 0, 0));
    s.SetDrawWidth(3);
    s.Line(10, 20, 30, 40);
    s.Line(0, 0, 5, 5, kWhite, BoxMode::FilledBox);
    s.LineTo(50, 60);
    ASSERT_EQ(s.Calls().size(), 3u);
    EXPECT_EQ(s.Calls()[0].kind, SurfaceCall::Kind::Line);
    EXPECT_EQ(s.Calls()[0].colour, 0x0000FFu);
    EXPECT_EQ(s.Calls()[0].drawWidth, 3);
    EXPECT_EQ(s.Calls()[1].kind, SurfaceCall::Kind::FilledBox);
    EXPECT_EQ(s.Calls()[1].colour, kWhite);
    EXPECT_DOUBLE_EQ(s.Calls()[2].x1, 5);
    EXPECT_DOUBLE_EQ(s.Calls()[2].y2, 60);
    EXPECT_DOUBLE_EQ(s.CurrentX(), 50);
    EXPECT_DOUBLE_EQ(s.CurrentY(), 60);
}

TEST(RecordingSurface, TextMetricsFollowFontAndScale)
{
    RecordingSurface s;
    s.SetFontSize(12); // em 240 twips
    EXPECT_DOUBLE_EQ(s.TextWidth("abcd"), 4 * 120);
    EXPECT_DOUBLE_EQ(s.TextHeight("H"), 276);
    EXPECT_DOUBLE_EQ(s.TextHeight("a\rb"), 2 * 276);
    EXPECT_DOUBLE_EQ(s.TextWidth("ab\r\nabc"), 3 * 120);

    s.Scale(0, 0, 1, 1); // the whole surface is the unit square
    EXPECT_DOUBLE_EQ(s.TextWidth("abcd"), 480 / s.Width());

    s.SetScaleTwips();
    FontHandle f = s.CreateDeviceFont(30, 900, "Arial");
    ASSERT_NE(f, kNoFont);
    EXPECT_EQ(s.SelectFont(f), kSurfaceFont);
    EXPECT_DOUBLE_EQ(s.TextHeight("H"), 30 * 15);
    s.Print("x");
    EXPECT_EQ(s.Calls().back().escapement, 900);
    EXPECT_EQ(s.SelectFont(12345), kNoFont); // unknown handle: no change
    EXPECT_DOUBLE_EQ(s.TextHeight("H"), 30 * 15);
    s.SetFontSize(12); // writing the own font selects it again
    EXPECT_DOUBLE_EQ(s.TextHeight("H"), 276);
    s.DeleteFont(f);
    EXPECT_EQ(s.LiveDeviceFonts(), 0);
}

TEST(RecordingSurface, PrintAdvancesAndLineEndsReturnToTheLeftEdge)
{
    RecordingSurface s;
    s.SetFontSize(12);
    s.SetCurrentX(100);
    s.SetCurrentY(200);
    s.Print("ab");
    EXPECT_DOUBLE_EQ(s.CurrentX(), 340);
    s.NextPrintZone();
    EXPECT_DOUBLE_EQ(s.CurrentX(), 14 * 120);
    s.EndLine();
    EXPECT_DOUBLE_EQ(s.CurrentX(), 0);
    EXPECT_DOUBLE_EQ(s.CurrentY(), 476);
    s.Print("one\rtwo");
    auto texts = s.PrintedTexts();
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[2], "two");
    EXPECT_DOUBLE_EQ(s.Calls().back().y1, 476 + 276);
}

TEST(RecordingSurface, ThePrinterHasNoBackColourAndBreaksPages)
{
    RecordingSurfaceOptions o;
    o.printer = true;
    o.widthTwips = 11906;
    o.heightTwips = 1000; // three lines of 276 twips fit
    o.twipsPerPixel = 4.8;
    RecordingSurface printer(o);
    EXPECT_FALSE(printer.BackColor());
    EXPECT_EQ(printer.Name(), "");
    printer.SetFontSize(12);
    for (int i = 0; i < 5; ++i)
        printer.PrintLine("line");
    auto prints = printer.CallsOf(SurfaceCall::Kind::Print);
    ASSERT_EQ(prints.size(), 5u);
    EXPECT_EQ(prints[2].page, 1);
    EXPECT_EQ(prints[3].page, 2);
    EXPECT_DOUBLE_EQ(prints[3].y1, 0);
    printer.EndDoc();
    EXPECT_EQ(printer.DocumentsEnded(), 1);
    EXPECT_EQ(printer.PageNumber(), 1);
}

TEST(RecordingSurface, ARowThatStartsANewPageKeepsItsColumns)
{
    RecordingSurfaceOptions o;
    o.printer = true;
    o.heightTwips = 1000; // three lines of 276 twips fit
    RecordingSurface printer(o);
    printer.SetFontSize(12);
    // Rows that begin with an empty zone, as the pile tables do.
    for (int row = 1; row <= 4; ++row) {
        printer.NextPrintZone();
        printer.Print(std::to_string(row));
        printer.NextPrintZone();
        printer.Print("9.75");
        printer.EndLine();
    }
    const auto prints = printer.CallsOf(SurfaceCall::Kind::Print);
    ASSERT_EQ(prints.size(), 8u);
    EXPECT_EQ(prints[6].page, 2);
    EXPECT_DOUBLE_EQ(prints[6].y1, 0);
    for (std::size_t i = 2; i < prints.size(); i += 2) {
        EXPECT_DOUBLE_EQ(prints[i].x1, prints[0].x1) << prints[i].text;
        EXPECT_DOUBLE_EQ(prints[i + 1].x1, prints[1].x1) << prints[i + 1].text;
    }
}

} // namespace
} // namespace sondrix
