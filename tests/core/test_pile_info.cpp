/*
 * Tests for Pile_Info, which keeps a pile's shape, width, depth and area fields as text and works
 * out the areas from the shape and width. The area tests drive it through setters and clicks in
 * either order and check the text that results, including the cut decimals. The getter tests check
 * SI conversion. The fixture tests save a filled pile to a temp file, compare it with a stored
 * fixture, read it back into a fresh pile, and read from a file with unknown and missing keys.
 */
#include "core/ini_file.h"
#include "core/pile_info.h"
#include "support/fake_ui_services.h"
#include "support/fixtures.h"

#include <gtest/gtest.h>

#include <string>

namespace sondrix {
namespace {

using testing::FakeUiServices;

// One row is a width in mm (metric) or inches (English) and the expected texts, with areas in m²
// or ft². English Round 12 is a 1 ft diameter: shaft π·1 gives "3.141", and section π/4 gives
// "0.785".
struct AreaCase {
    UnitSystem system;
    const char* shape;
    const char* width;
    const char* shaftArea;
    const char* sectionArea; // and the toe area, which follows it
};

// Every shape in both systems; most areas are cut, not rounded (0.9424…,
// 0.0625, 0.07794, 1.3256, 2.7616 would round to another value).
const AreaCase kAreaCases[] = {
    {UnitSystem::Metric, "Round", "100", "0.314", "0.007"},
    {UnitSystem::Metric, "Round", "300", "0.942", "0.07"},
    {UnitSystem::Metric, "Square", "250", "1", "0.062"},
    {UnitSystem::Metric, "Square", "100", "0.4", "0.01"},
    {UnitSystem::Metric, "Hexagonal", "300", "1.039", "0.077"},
    {UnitSystem::Metric, "Octagonal", "400", "1.325", "0.132"},
    {UnitSystem::English, "Round", "12", "3.141", "0.785"},
    {UnitSystem::English, "Square", "12", "4", "1"},
    {UnitSystem::English, "Hexagonal", "18", "5.196", "1.948"},
    {UnitSystem::English, "Octagonal", "10", "2.761", "0.575"},
};

TEST(PileAreas, FollowTheWidthForEveryShapeAndSystem)
{
    // The trace names the failing row, since every row runs in the same loop.
    for (const AreaCase& c : kAreaCases) {
        SCOPED_TRACE(std::string(UnitSystemName(c.system)) + " " + c.shape + " " + c.width);
        // Width first, then the shape click, and the other way round.
        Pile_Info widthFirst = Pile_Info::Fresh(c.system);
        widthFirst.SetWidthText(c.width);
        ASSERT_TRUE(widthFirst.SelectShapeByName(c.shape));
        Pile_Info shapeFirst = Pile_Info::Fresh(c.system);
        // Not asserted here, because widthFirst has already checked that the name is known.
        shapeFirst.SelectShapeByName(c.shape);
        shapeFirst.SetWidthText(c.width);
        // Setting the shape and the width in either order must give the same three areas.
        for (const Pile_Info* pile : {&widthFirst, &shapeFirst}) {
            EXPECT_EQ(pile->ShaftAreaText(), c.shaftArea);
            EXPECT_EQ(pile->SectionAreaText(), c.sectionArea);
            EXPECT_EQ(pile->ToeAreaText(), c.sectionArea);
        }
    }
}

TEST(PileAreas, NeedAShape)
{
    // A default pile has no shape. Setting a width marks it Changed, but the areas stay "1" and it
    // stays uninitialised until a shape is clicked.
    Pile_Info pile;
    EXPECT_FALSE(pile.Initialized);
    EXPECT_FALSE(pile.Changed());
    pile.SetWidthText("300");
    EXPECT_EQ(pile.ShaftAreaText(), "1");
    EXPECT_EQ(pile.ToeAreaText(), "1");
    EXPECT_TRUE(pile.Changed());
    EXPECT_FALSE(pile.Initialized);
    // An unknown name fails and leaves Shape 0 with an empty name.
    EXPECT_FALSE(pile.SelectShapeByName("Triangular"));
    EXPECT_EQ(pile.Shape(), 0);
    EXPECT_EQ(pile.ShapeName(), "");

    // ClickShape takes a zero-based button index and Shape() is one-based, so button 2 is shape 3,
    // Hexagonal.
    pile.ClickShape(2);
    EXPECT_TRUE(pile.Initialized);
    EXPECT_EQ(pile.Shape(), 3);
    EXPECT_EQ(pile.ShapeName(), "Hexagonal");
}

TEST(PileAreas, TheToeAreaFollowsTheSectionAreaUntilTyped)
{
    Pile_Info pile;
    // Typing a section area also counts as initialising the pile.
    pile.SetSectionAreaText("0.05");
    EXPECT_EQ(pile.ToeAreaText(), "0.05");
    EXPECT_TRUE(pile.Initialized);
    pile.SetToeAreaText("0.04");
    EXPECT_EQ(pile.ToeAreaText(), "0.04");
    EXPECT_EQ(pile.SectionAreaText(), "0.05");
}

TEST(PileAreas, TickingClosedToeWritesFullAreasOfRoundAndSquarePiles)
{
    Pile_Info square;
    // A fresh pile starts with the closed toe ticked.
    EXPECT_TRUE(square.ClosedToe());
    square.ClickShape(1);
    square.SetWidthText("100");
    square.ClickClosedToe(false);
    // Unticking enables the area boxes, and ticking again disables them.
    EXPECT_TRUE(square.AreaBoxesEnabled());
    EXPECT_FALSE(square.ClosedToe());
    square.ClickClosedToe(true);
    EXPECT_FALSE(square.AreaBoxesEnabled());
    EXPECT_EQ(square.ShaftAreaText(), "0.4");
    EXPECT_EQ(square.ToeAreaText(), "0.01");

    Pile_Info round = Pile_Info::Fresh(UnitSystem::English);
    round.ClickShape(0);
    round.SetWidthText("12");
    round.ClickClosedToe(true);
    // For Round, ticking writes the full π values, not the cut "3.141" and "0.785".
    EXPECT_EQ(round.ShaftAreaText(), "3.141592654");
    EXPECT_EQ(round.ToeAreaText(), "0.7853981635");

    Pile_Info hexagonal;
    hexagonal.ClickShape(2);
    hexagonal.SetWidthText("300");
    hexagonal.ClickClosedToe(true);
    // Hexagonal keeps the cut texts.
    EXPECT_EQ(hexagonal.ShaftAreaText(), "1.039");
    EXPECT_EQ(hexagonal.ToeAreaText(), "0.077");
}

TEST(PileGetters, GiveSIValuesInBothSystems)
{
    Pile_Info metric;
    metric.SetWidthText("300");
    metric.SetDepthText("12.5");
    metric.SetShaftAreaText("0.942");
    metric.SetToeAreaText("0.07");
    // A trailing unit is ignored: "1.5m" reads as 1.5.
    metric.SetDisregardDepthText("1.5m");
    // Metric widths are mm, so 300 becomes 0.3 m.
    EXPECT_FLOAT_EQ(metric.B(), 0.3f);
    EXPECT_FLOAT_EQ(metric.d(), 12.5f);
    EXPECT_FLOAT_EQ(metric.Ap(), 0.942f);
    EXPECT_FLOAT_EQ(metric.At(), 0.07f);
    EXPECT_FLOAT_EQ(metric.di(), 1.5f);

    Pile_Info english = Pile_Info::Fresh(UnitSystem::English);
    english.ClickShape(0);
    english.SetWidthText("12");
    english.SetDepthText("10");
    english.SetDisregardDepthText("2");
    EXPECT_EQ(english.ShaftAreaText(), "3.141");
    EXPECT_FLOAT_EQ(english.B(), 0.3048f);
    // The getters convert the cut text, not the exact area: 3.141 ft²/ft × 0.3048 = 0.9573768
    // m²/m.
    EXPECT_FLOAT_EQ(english.Ap(), 0.9573768f);
    EXPECT_FLOAT_EQ(english.At(), 0.07292888f); // 0.785 ft²
    // Feet to metres: 10 × 0.3048 = 3.048.
    EXPECT_FLOAT_EQ(english.d(), 3.048f);
    EXPECT_FLOAT_EQ(english.di(), 0.6096f);
    EXPECT_EQ(english.Shape(), 1);

    Pile_Info empty;
    empty.SetWidthText("none");
    empty.SetDepthText("");
    // Text that is not a number, and empty text, read as 0.
    EXPECT_EQ(empty.B(), 0.0f);
    EXPECT_EQ(empty.d(), 0.0f);
}

TEST(PileLabels, NameTheUnitsOfEachSystem)
{
    const PileUnitLabels m = PileUnitLabelsFor(UnitSystem::Metric);
    EXPECT_STREQ(m.depth, "(m)");
    EXPECT_STREQ(m.width, "(mm)");
    EXPECT_STREQ(m.shaftArea, "(m\xC2\xB2/m)");
    EXPECT_STREQ(m.sectionArea, "(m\xC2\xB2)");
    EXPECT_STREQ(m.toeArea, "(m\xC2\xB2)");
    EXPECT_STREQ(m.disregardDepth, "(m)");
    EXPECT_STREQ(m.sampleInterval, "(mm)");
    const PileUnitLabels e = PileUnitLabelsFor(UnitSystem::English);
    EXPECT_STREQ(e.sectionArea, "(ft\xC2\xB2)");
}

class PileSection : public ::testing::Test {
protected:
    FakeUiServices ui;
    std::string file = testing::MakeTempDir() + "/project.sdx";

    static void FillPile(Pile_Info& pile)
    {
        pile.SetDescription("Test pile, 300");
        pile.ClickShape(0);
        pile.SetDepthText("12.5");
        pile.SetWidthText("300");
        pile.SetToeAreaText("0.06");
        // The Carried values have no setters. They are set directly so that the round trip covers
        // them, including a negative value, a tiny value and the last Extra3 slot.
        pile.Carried.Extra1 = 0.5f;
        pile.Carried.Extra2 = -0.25f;
        pile.Carried.E = 30000;
        pile.Carried.Extra3[0] = 1.5f;
        pile.Carried.Extra3[9] = 1e-6f;
        pile.Carried.Geom[0] = "1,2,3,4,5,6";
    }
};

TEST_F(PileSection, IsWrittenKeyByKey)
{
    Pile_Info pile;
    FillPile(pile);
    IniFile ini;
    pile.Save_to(ini, file, &ui);
    ini.CloseIniFiles();

    testing::ExpectMatchesFixture(testing::ReadFileBytes(file), "pile/pile_section_round_300.ini");
    // An empty line is what the files hold as "0,0,0,0,0,0"; saving only
    // reads the pile.
    EXPECT_EQ(pile.GeometryLine(10), "0,0,0,0,0,0");
    // GeometryLine gives "0,0,0,0,0,0" for an empty entry without writing it back.
    EXPECT_EQ(pile.Carried.Geom[10], "");

    // Saving shows a status, clears it at the end, and pushes and pops the busy pointer exactly
    // once.
    EXPECT_EQ(ui.statusTexts.front(), "Saving Pile Data...");
    EXPECT_EQ(ui.LastStatus(), "");
    EXPECT_TRUE(ui.pointerStack.empty());
    EXPECT_EQ(ui.maxPointerDepth, 1);
}

TEST_F(PileSection, ReadsBackIntoAFreshPile)
{
    {
        Pile_Info pile;
        FillPile(pile);
        IniFile ini;
        pile.Save_to(ini, file, &ui);
        ini.CloseIniFiles();
    }
    Pile_Info pile;
    IniFile ini;
    pile.Load_from(ini, file, &ui);
    ini.CloseIniFiles();

    EXPECT_EQ(pile.Description(), "Test pile, 300");
    EXPECT_EQ(pile.ShapeName(), "Round");
    EXPECT_EQ(pile.DepthText(), "12.5");
    EXPECT_EQ(pile.WidthText(), "300");
    // The shaft and section areas are recomputed from the stored shape and width, while the toe
    // keeps its stored value.
    EXPECT_EQ(pile.ShaftAreaText(), "0.942");
    EXPECT_EQ(pile.SectionAreaText(), "0.07");
    EXPECT_EQ(pile.ToeAreaText(), "0.06"); // the stored toe area wins
    EXPECT_TRUE(pile.Initialized);
    EXPECT_EQ(pile.Carried.Extra1, 0.5f);
    EXPECT_EQ(pile.Carried.Extra2, -0.25f);
    EXPECT_EQ(pile.Carried.E, 30000.0f);
    EXPECT_EQ(pile.Carried.Extra3[0], 1.5f);
    EXPECT_EQ(pile.Carried.Extra3[9], 1e-6f);
    EXPECT_EQ(pile.Carried.Geom[0], "1,2,3,4,5,6");
    // An entry saved empty reads back as the zero line.
    EXPECT_EQ(pile.Carried.Geom[1], "0,0,0,0,0,0");
    EXPECT_TRUE(ui.pointerStack.empty());
}

TEST_F(PileSection, MissingKeysLeaveTheirValues)
{
    // The file has an unknown shape and only a Diameter key, so everything else must survive the
    // load.
    testing::WriteFileBytes(file, "[Pile Data]\r\nShape=Pentagonal\r\nDiameter=250\r\n");
    Pile_Info pile;
    pile.SetDescription("kept");
    pile.ClickShape(1);
    pile.Carried.E = 7;
    pile.Carried.Geom[3] = "9,9";
    IniFile ini;
    pile.Load_from(ini, file, &ui);
    ini.CloseIniFiles();

    EXPECT_EQ(pile.Description(), "kept");
    // The unknown "Pentagonal" keeps the Square clicked before loading.
    EXPECT_EQ(pile.ShapeName(), "Square");
    EXPECT_EQ(pile.WidthText(), "250");
    EXPECT_EQ(pile.ShaftAreaText(), "1"); // recomputed from the width
    EXPECT_EQ(pile.SectionAreaText(), "0.062");
    // No depth key, so the depth keeps the value the pile already had.
    EXPECT_EQ(pile.DepthText(), "10");
    EXPECT_EQ(pile.Carried.E, 7.0f);
    EXPECT_EQ(pile.Carried.Geom[3], "9,9");
    // Geom[3] keeps its value, while an empty entry reads back as the zero line.
    EXPECT_EQ(pile.Carried.Geom[4], "0,0,0,0,0,0");
}

} // namespace
} // namespace sondrix
