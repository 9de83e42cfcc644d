// The test information as the printouts' header: lines that stay inside the
// printable width, on the recording surface (a character is half an em:
// 120 twips at 12 points).

#include "core/info_form.h"
#include "core/wrapped_lines.h"

#include "charting/recording_surface.h"
#include "support/a4_printer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace sondrix {
namespace {

using Kind = SurfaceCall::Kind;

using testing::A4Printer;

TEST(WrapToWidth, BreaksAtBlanksAndInsideAWordOnlyWhereItAloneIsWider)
{
    struct Case {
        const char* text;
        double columns; // the width, in characters of 12 points
        std::vector<std::string> pieces;
    };
    const Case cases[] = {
        {"", 5, {""}},
        {"fits exactly", 12, {"fits exactly"}},
        {"  indented fits", 15, {"  indented fits"}},
        {"one two three", 8, {"one two", "three"}},
        {"one  two   three", 9, {"one  two", "three"}},
        {"  indented text goes on", 12, {"  indented", "text goes on"}},
        {"abcdefghij", 4, {"abcd", "efgh", "ij"}},
        {"ab abcdefghij c", 4, {"ab", "abcd", "efgh", "ij c"}},
        {"trailing blanks   ", 8, {"trailing", "blanks"}},
        {"\xC3\xA9t\xC3\xA9 \xC3\xA0 Li\xC3\xA8ge", 5, {"\xC3\xA9t\xC3\xA9 \xC3\xA0", "Li\xC3\xA8ge"}},
        {"\xC3\xA9\xC3\xA9\xC3\xA9", 2, {"\xC3\xA9\xC3\xA9", "\xC3\xA9"}},
        {"no room", 0, {"no room"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        RecordingSurface printer = A4Printer();
        printer.SetFontSize(12);
        EXPECT_EQ(WrapToWidth(printer, c.text, c.columns * 120), c.pieces);
    }
}

InfoForm Header(const std::vector<std::string>& lines)
{
    InfoForm info;
    for (std::size_t i = 0; i < lines.size(); ++i)
        info.SetInfoLine(static_cast<int>(i), lines[i]);
    info.SetInfoLine(4, "a note never printed");
    return info;
}

// A line of that many characters, in words of up to nine letters.
std::string LongLine(std::size_t characters)
{
    std::string line;
    for (std::size_t i = 0; line.size() < characters; ++i)
        line += (line.empty() ? "" : " ") + std::string(1 + i % 9, static_cast<char>('a' + i % 26));
    return line.substr(0, characters);
}

// The texts' characters but their blanks, in order.
std::string Letters(const std::vector<std::string>& texts)
{
    std::string letters;
    for (const std::string& t : texts)
        for (char ch : t)
            if (ch != ' ')
                letters += ch;
    return letters;
}

TEST(InfoForm, ShortHeaderLinesPrintOneEachFromTheOffset)
{
    RecordingSurface printer = A4Printer();
    printer.SetFontSize(12);
    const InfoForm info = Header({"Harbour quay, berth 4", "CPT-1", "", "Operator: J. Smith"});
    info.LPrint(printer, 1440);
    const std::vector<SurfaceCall> prints = printer.CallsOf(Kind::Print);
    ASSERT_EQ(prints.size(), 5u);
    const double line = 1.15 * 20 * 12;
    const char* texts[] = {"Harbour quay, berth 4", "CPT-1", "", "Operator: J. Smith", ""};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(prints[i].text, texts[i]);
        EXPECT_DOUBLE_EQ(prints[i].x1, 1440);
        EXPECT_NEAR(prints[i].y1, 1440 + line * static_cast<double>(i), 1e-9);
        EXPECT_NEAR(prints[i].fontHeight, line, 1e-9);
    }
    EXPECT_DOUBLE_EQ(prints[4].x1, 0);
    EXPECT_NEAR(printer.CurrentY(), 1440 + 5 * line, 1e-9);
}

// Long lines go on in lines of their own inside the printable width, or
// the right edge given; when they take more than the header's room, in a
// smaller font. The font is given back for what follows the header.
TEST(InfoForm, LongHeaderLinesStayInsideThePrintableWidthAndTheHeadersRoom)
{
    struct Case {
        const char* what;
        std::vector<std::string> lines;
        double right; // 0 for the printable area's edge
        bool smaller; // printed in a smaller font
    };
    const Case cases[] = {
        {"a line of 194 characters", {LongLine(194), "CPT-1", "16 December 2026", "Operator"}, 0, false},
        {"short of a page label", {LongLine(120), "CPT-1", "", ""}, 9000, false},
        {"four long lines", {LongLine(194), LongLine(300), LongLine(150), LongLine(400)}, 0, true},
        {"a word wider than the page", {std::string(150, 'w'), "", "", ""}, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecordingSurface printer = A4Printer();
        printer.SetFontSize(12);
        const InfoForm info = Header(c.lines);
        const double right = c.right > 0 ? c.right : printer.ScaleWidth();
        if (c.right > 0)
            info.LPrint(printer, 1440, c.right);
        else
            info.LPrint(printer, 1440);
        const std::vector<SurfaceCall> prints = printer.CallsOf(Kind::Print);
        ASSERT_GT(prints.size(), 5u);
        std::vector<std::string> texts;
        double bottom = 0;
        for (std::size_t i = 0; i + 1 < prints.size(); ++i) {
            const SurfaceCall& p = prints[i];
            const double width = static_cast<double>(PrintColumns(p.text)) * p.fontHeight / 1.15 * 0.5;
            EXPECT_DOUBLE_EQ(p.x1, 1440) << p.text;
            EXPECT_LE(p.x1 + width, right + 1e-6) << p.text;
            EXPECT_EQ(p.page, 1);
            if (i > 0) {
                EXPECT_NEAR(p.y1, prints[i - 1].y1 + prints[i - 1].fontHeight, 1e-6) << p.text;
            }
            bottom = p.y1 + p.fontHeight;
            texts.push_back(p.text);
            EXPECT_EQ(p.fontHeight < 1.15 * 20 * 12 - 1e-9, c.smaller) << p.text;
        }
        // Nothing is lost, nothing is added.
        EXPECT_EQ(Letters(texts), Letters(c.lines));
        EXPECT_LE(bottom - 1440, info.PrintHeight() + 1e-6);
        // The empty line after them, and what follows, in the caller's font.
        EXPECT_DOUBLE_EQ(printer.FontSize(), 12);
        EXPECT_NEAR(prints.back().fontHeight, 1.15 * 20 * 12, 1e-9);
    }
}

} // namespace
} // namespace sondrix
