#include "results/print_zones.h"

#include <gtest/gtest.h>

namespace sondrix {
namespace {

TEST(PrintZones, TheNextItemStartsAtTheFirstZoneAfterTheTextAndPastItsStart)
{
    struct Case {
        std::size_t start, end, next;
    } cases[] = {
        {0, 0, 14},   // an empty text takes a whole zone
        {14, 14, 28},
        {0, 1, 14},
        {0, 13, 14},
        {0, 14, 14},  // a text that fills its zone exactly is followed directly
        {0, 15, 28},  // a longer one pushes the rest a zone further
        {14, 27, 28},
        {14, 29, 42},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NextPrintZoneColumn(c.start, c.end), c.next) << c.start << ".." << c.end;
}

TEST(PrintZones, LinesPadEveryZoneStepAndKeepTrailingBlanks)
{
    struct Case {
        ZonedLine line;
        std::string text;
    } cases[] = {
        {ZonedLine().Zone("").Zone("#").Zone("Depth"),
         std::string(14, ' ') + "#" + std::string(13, ' ') + "Depth" + std::string(9, ' ')},
        // a text that fills its zone exactly is followed directly by the next
        {ZonedLine().Zone("12345678901234").Zone("x"), "12345678901234x" + std::string(13, ' ')},
        // texts without a step between them count as one item
        {ZonedLine().Text("1234567").Zone("8901234").Zone("x"), "12345678901234x" + std::string(13, ' ')},
        // a longer text pushes the rest one zone further
        {ZonedLine().Zone("Soil Denotation").Text("z"), "Soil Denotation" + std::string(13, ' ') + "z"},
        {ZonedLine("no step"), "no step"},
        // characters, not bytes, count
        {ZonedLine().Zone("Sand \xC3\xA4").Text("|"), "Sand \xC3\xA4" + std::string(8, ' ') + "|"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ZonedLineText(c.line), c.text);
    EXPECT_EQ(ZonedLinesText({ZonedLine("a"), ZonedLine()}), "a\r\n\r\n");
}

} // namespace
} // namespace sondrix
