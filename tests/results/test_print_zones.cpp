#include "results/print_zones.h"

#include <gtest/gtest.h>

namespace sondrix {
namespace {

TEST(PrintZones, NextZoneIsAlwaysAfterThePosition)
{
    struct Case {
        std::size_t column, next;
    } cases[] = {{0, 14}, {1, 14}, {13, 14}, {14, 28}, {15, 28}, {27, 28}, {28, 42}};
    for (const Case& c : cases)
        EXPECT_EQ(NextZoneColumn(c.column), c.next) << c.column;
    EXPECT_DOUBLE_EQ(NextZoneX(0, 100), 100);
    EXPECT_DOUBLE_EQ(NextZoneX(250, 100), 300);
    EXPECT_DOUBLE_EQ(NextZoneX(300, 100), 400);
}

TEST(PrintZones, LinesPadEveryZoneStepAndKeepTrailingBlanks)
{
    struct Case {
        ZonedLine line;
        std::string text;
    } cases[] = {
        {ZonedLine().Zone("").Zone("#").Zone("Depth"),
         std::string(14, ' ') + "#" + std::string(13, ' ') + "Depth" + std::string(9, ' ')},
        // a text that fills its zone moves the next item a whole zone on
        {ZonedLine().Zone("12345678901234").Zone("x"), "12345678901234" + std::string(14, ' ') + "x" + std::string(13, ' ')},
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
