/*
 * Tests switching the program between metric and English units through Units::SetEnglish and
 * Units::SetMetric. A switch goes through the pile's texts and labels and through every registered
 * UnitConversion, whose relabel callback runs before its convert callback. A Yes to the
 * confirmation converts the values, a No only relabels, and the loading tag converts without
 * asking. The fixture shares one fake UI, one pile whose width text starts at 300, and one
 * modified flag, and it registers a recording layer window under "layers" before each test. The
 * last two tests read an English pile section from an INI file.
 */
#include "core/ini_file.h"
#include "base/number_text.h"
#include "core/pile_info.h"
#include "core/unit_system.h"
#include "support/fake_ui_services.h"
#include "support/fixtures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace sondrix {
namespace {

using testing::FakeUiServices;

// A window with one length value and one label, as the soil layer windows
// will have; it records every call of the switch.
struct FakeLayerWindow {
    // One header and one value stand for a window's labels and its length fields; both start
    // metric.
    std::string thicknessHeader = "Thickness (m)";
    double thickness = 2;
    // One entry per callback in call order, so tests can check which callbacks ran and that
    // relabel comes before convert.
    std::vector<std::string> calls;

    UnitConversion Conversion()
    {
        return UnitConversion{
            [this](UnitSystem to) {
                calls.push_back(std::string("relabel ") + UnitSystemName(to));
                thicknessHeader = to == UnitSystem::Metric ? "Thickness (m)" : "Thickness (ft)";
            },
            [this](UnitSystem from, UnitSystem to) {
                calls.push_back(std::string("convert ") + UnitSystemName(from) + ">" + UnitSystemName(to));
                // Multiplies the current value instead of recomputing it, so 2 m becomes 2 ×
                // kMetresToFeet, about 6.56168 ft, and the way back returns 2 within floating
                // error.
                thickness *= to == UnitSystem::Metric ? unit_switch_factors::kFeetToMetres
                                                      : unit_switch_factors::kMetresToFeet;
            }};
    }
};

class UnitSwitch : public ::testing::Test {
protected:
    FakeUiServices ui;
    Units units;
    Pile_Info pile;
    // Only the switch sets this flag; tests check that it stays false when the selection changes
    // nothing.
    bool modified = false;
    FakeLayerWindow layers;

    void SetUp() override
    {
        units.Register("layers", layers.Conversion());
        // Width is in millimetres. The other texts keep their defaults (depth 10, shaft and toe
        // areas 1, disregard depth 0, sample interval 25), and the expectations below are these
        // values converted.
        pile.SetWidthText("300");
    }
};

TEST_F(UnitSwitch, YesConvertsEveryValueAndRelabels)
{
    // Answers are used one per message box, so a single Yes answers the one question.
    ui.answers = {MsgResult::Yes};
    units.SetEnglish(true, ui, pile, modified);

    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "About to convert all pile and soil layering information.");
    EXPECT_EQ(ui.messages[0].buttons, MsgButtons::YesNo);
    EXPECT_EQ(ui.messages[0].icon, MsgIcon::Exclamation);
    EXPECT_TRUE(units.English());
    EXPECT_FALSE(units.Metric());

    // 300 mm / 25.4 gives 11.81102 in, 10 m gives 32.8084 ft, and 1 m² gives 10.76391 ft². The
    // shaft area 1 m²/m gives 3.28084 ft²/ft because one length cancels, and 25 mm gives 0.984252
    // in.
    EXPECT_EQ(pile.WidthText(), "11.81102");
    EXPECT_EQ(pile.DepthText(), "32.8084");
    EXPECT_EQ(pile.ShaftAreaText(), "3.28084");
    EXPECT_EQ(pile.SectionAreaText(), "10.76391");
    EXPECT_EQ(pile.ToeAreaText(), "10.76391");
    EXPECT_EQ(pile.DisregardDepthText(), "0");
    EXPECT_EQ(pile.SampleIntervalText(), "0.984252");
    const PileUnitLabels labels = pile.UnitLabels();
    EXPECT_STREQ(labels.width, "(in)");
    EXPECT_STREQ(labels.depth, "(ft)");
    EXPECT_STREQ(labels.shaftArea, "(ft\xC2\xB2/ft)");
    EXPECT_STREQ(labels.toeArea, "(ft\xC2\xB2)");
    EXPECT_STREQ(labels.disregardDepth, "(ft)");
    EXPECT_STREQ(labels.sampleInterval, "(in)");

    // The meaning is kept: the computations still get 300 mm and 10 m.
    EXPECT_NEAR(pile.B(), 0.3, 1e-6);
    EXPECT_NEAR(pile.d(), 10, 1e-5);

    EXPECT_EQ(layers.thicknessHeader, "Thickness (ft)");
    EXPECT_NEAR(layers.thickness, 6.56168, 1e-5);
    EXPECT_EQ(layers.calls, (std::vector<std::string>{"relabel English", "convert Metric>English"}));
    EXPECT_TRUE(modified);
}

TEST_F(UnitSwitch, NoRelabelsOnlyAndStillMarksTheProject)
{
    ui.answers = {MsgResult::No};
    units.SetEnglish(true, ui, pile, modified);

    EXPECT_TRUE(units.English());
    EXPECT_STREQ(pile.UnitLabels().width, "(in)");
    // With No the digits stay as they were but are now read as inches and feet, so width 300
    // becomes B() = 300 × 0.0254 = 7.62 m.
    EXPECT_EQ(pile.WidthText(), "300");
    EXPECT_EQ(pile.DepthText(), "10");
    EXPECT_EQ(pile.ToeAreaText(), "1");
    // The numbers now count in inches and feet.
    EXPECT_FLOAT_EQ(pile.B(), 7.62f);
    EXPECT_EQ(layers.thicknessHeader, "Thickness (ft)");
    EXPECT_EQ(layers.thickness, 2);
    EXPECT_EQ(layers.calls, (std::vector<std::string>{"relabel English"}));
    EXPECT_TRUE(modified);
}

TEST_F(UnitSwitch, WhileLoadingConvertsWithoutAsking)
{
    // The loading tag marks a switch made while a project is read. No question is asked, and the
    // values are converted as on Yes.
    units.Tag = Units::kLoadingTag;
    units.SetEnglish(true, ui, pile, modified);

    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(pile.WidthText(), "11.81102");
    EXPECT_EQ(layers.calls, (std::vector<std::string>{"relabel English", "convert Metric>English"}));
    EXPECT_TRUE(modified);
}

TEST_F(UnitSwitch, SelectingTheSystemInForceDoesNothing)
{
    // SetMetric(true) while metric, and SetEnglish(false), which also means metric, are both
    // no-ops: no question, no callback, and modified stays false.
    units.SetMetric(true, ui, pile, modified);
    units.SetEnglish(false, ui, pile, modified);

    EXPECT_TRUE(ui.messages.empty());
    EXPECT_TRUE(layers.calls.empty());
    EXPECT_EQ(pile.WidthText(), "300");
    EXPECT_FALSE(modified);

    ui.answers = {MsgResult::Yes};
    units.SetEnglish(true, ui, pile, modified);
    units.SetEnglish(true, ui, pile, modified); // a second selection converts nothing again
    EXPECT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(pile.WidthText(), "11.81102");
    // Both calls come from the first switch only.
    EXPECT_EQ(layers.calls.size(), 2u);
}

TEST_F(UnitSwitch, AssigningFalseSelectsTheOtherSystem)
{
    units.Tag = Units::kLoadingTag;
    // Assigning false to one system selects the other, so SetMetric(false) switches to English.
    units.SetMetric(false, ui, pile, modified);
    EXPECT_TRUE(units.English());
    units.SetEnglish(false, ui, pile, modified);
    EXPECT_TRUE(units.Metric());
}

TEST_F(UnitSwitch, ThereAndBackReturnsTheValuesWithinSinglePrecision)
{
    ui.answers = {MsgResult::Yes, MsgResult::Yes};
    units.SetEnglish(true, ui, pile, modified);
    units.SetMetric(true, ui, pile, modified);

    EXPECT_TRUE(units.Metric());
    EXPECT_STREQ(pile.UnitLabels().width, "(mm)");
    EXPECT_STREQ(pile.UnitLabels().shaftArea, "(m\xC2\xB2/m)");
    EXPECT_NEAR(Val(pile.WidthText()), 300, 1e-3);
    EXPECT_NEAR(Val(pile.DepthText()), 10, 1e-5);
    EXPECT_NEAR(Val(pile.ToeAreaText()), 1, 1e-6);
    // The thickness passes through both double factors and comes back within 1e-9. The pile texts
    // only agree to about six digits.
    EXPECT_NEAR(layers.thickness, 2, 1e-9);
    EXPECT_EQ(layers.thicknessHeader, "Thickness (m)");
    EXPECT_EQ(layers.calls, (std::vector<std::string>{"relabel English", "convert Metric>English", "relabel Metric",
                                                      "convert English>Metric"}));
}

TEST_F(UnitSwitch, WithAShapeTheAreasFollowTheConvertedWidth)
{
    // With a shape the areas are derived from the width. After conversion they must equal what a
    // fresh English pile computes from the converted width: π × 11.81102 / 12 gives a shaft area
    // of 3.092 ft²/ft.
    pile.ClickShape(0); // Round
    ui.answers = {MsgResult::Yes};
    units.SetEnglish(true, ui, pile, modified);

    Pile_Info reference = Pile_Info::Fresh(UnitSystem::English);
    reference.ClickShape(0);
    reference.SetWidthText(pile.WidthText());
    EXPECT_EQ(pile.ShaftAreaText(), reference.ShaftAreaText());
    EXPECT_EQ(pile.SectionAreaText(), reference.SectionAreaText());
    EXPECT_EQ(pile.ToeAreaText(), reference.SectionAreaText());
    EXPECT_EQ(pile.ShaftAreaText(), "3.092");
}

TEST_F(UnitSwitch, ARegistrationIsConvertedOnceAndCanBeWithdrawn)
{
    FakeLayerWindow other;
    // Registering a name again replaces the earlier entry; the two expected calls show that layers
    // is converted once, not twice.
    units.Register("layers", layers.Conversion()); // again under the same name
    units.Register("other", other.Conversion());
    ui.answers = {MsgResult::Yes, MsgResult::Yes};
    units.SetEnglish(true, ui, pile, modified);
    EXPECT_EQ(layers.calls.size(), 2u);
    EXPECT_NEAR(layers.thickness, 6.56168, 1e-5);
    EXPECT_EQ(other.calls.size(), 2u);

    // After Unregister the other window gets no more calls, while layers is relabelled and
    // converted again.
    units.Unregister("other");
    EXPECT_FALSE(units.IsRegistered("other"));
    EXPECT_TRUE(units.IsRegistered("layers"));
    units.SetMetric(true, ui, pile, modified);
    EXPECT_EQ(other.calls.size(), 2u);
    EXPECT_EQ(layers.calls.size(), 4u);
}

TEST_F(UnitSwitch, AClassParticipantIsReached)
{
    struct Participant : UnitConversionParticipant {
        int relabels = 0;
        int conversions = 0;
        void RelabelUnits(UnitSystem) override { ++relabels; }
        void ConvertUnits(UnitSystem, UnitSystem) override { ++conversions; }
    } participant;
    // UnitConversionOf adapts a UnitConversionParticipant into the callback pair, so RelabelUnits
    // and ConvertUnits are each reached once.
    units.Register("class", UnitConversionOf(participant));
    units.Tag = Units::kLoadingTag;
    units.SetEnglish(true, ui, pile, modified);
    EXPECT_EQ(participant.relabels, 1);
    EXPECT_EQ(participant.conversions, 1);
}

TEST_F(UnitSwitch, AFreshPileTakesTheSystemInForce)
{
    units.Tag = Units::kLoadingTag;
    units.SetEnglish(true, ui, pile, modified);
    // ResetPileInfo resets the given pile in place and returns it, with the labels of the system
    // passed in. Its B() of 0.1 m is the fresh width held in metres.
    Pile_Info& fresh = ResetPileInfo(pile, units.System());
    EXPECT_EQ(&fresh, &pile);
    EXPECT_FALSE(fresh.Initialized);
    EXPECT_FALSE(fresh.Changed());
    EXPECT_STREQ(fresh.UnitLabels().width, "(in)");
    EXPECT_NEAR(fresh.B(), 0.1, 1e-6);

    // Clearing Tag brings the question back; it is answered Yes here.
    units.Tag.clear();
    ui.answers = {MsgResult::Yes};
    units.SetMetric(true, ui, pile, modified);
    // The fresh English values convert back to the metric defaults of 100 mm and 10 m.
    EXPECT_EQ(fresh.WidthText(), "100");
    EXPECT_EQ(fresh.DepthText(), "10");
}

// A project stored in English units and opened as the project reader does:
// the system is selected while loading, then the section is read.
TEST_F(UnitSwitch, AnEnglishProjectKeepsItsEnglishValues)
{
    const std::string dir = testing::MakeTempDir();
    const std::string file = dir + "/english.sdx";
    testing::WriteFileBytes(file, "[Pile Data]\r\nUnits=English\r\nShape=Round\r\nEmbedment=40\r\n"
                                  "Diameter=12\r\nShaft_Area=3.141\r\nSection_Area=.785\r\nToe_Area=.785\r\n");
    units.Tag = Units::kLoadingTag;
    // English is selected under the loading tag and the tag is then cleared, as the project reader
    // does before reading the section.
    units.SetMetric(false, ui, pile, modified);
    units.Tag.clear();
    IniFile ini;
    pile.Load_from(ini, file, &ui);
    ini.CloseIniFiles();

    EXPECT_TRUE(ui.messages.empty());
    // The section's units match the system in force, so its texts are kept as written. B() is 12
    // in = 0.3048 m, and Ap() is the shaft area 3.141 ft²/ft × 0.3048 = 0.9573768 m²/m.
    EXPECT_EQ(pile.WidthText(), "12");
    EXPECT_EQ(pile.DepthText(), "40");
    EXPECT_EQ(pile.ShaftAreaText(), "3.141");
    EXPECT_STREQ(pile.UnitLabels().width, "(in)");
    EXPECT_FLOAT_EQ(pile.B(), 0.3048f);
    EXPECT_FLOAT_EQ(pile.Ap(), 0.9573768f);
}

// The same section read while the program counts in metric units is not
// misread as metric.
TEST_F(UnitSwitch, AnEnglishSectionReadInMetricIsConverted)
{
    const std::string dir = testing::MakeTempDir();
    const std::string file = dir + "/english.sdx";
    // No switch is made here, so the program is still metric when this English section is read.
    testing::WriteFileBytes(file, "[Pile Data]\r\nUnits=English\r\nEmbedment=40\r\nDiameter=12\r\n");
    pile.SetDisregardDepthText("2");
    IniFile ini;
    pile.Load_from(ini, file, &ui);
    ini.CloseIniFiles();

    EXPECT_TRUE(units.Metric());
    // Only the keys present in the file are converted: 12 in becomes 304.8 mm and 40 ft becomes
    // 12.192 m.
    EXPECT_EQ(pile.WidthText(), "304.8");
    EXPECT_EQ(pile.DepthText(), "12.192");
    EXPECT_FLOAT_EQ(pile.B(), 0.3048f);
    // What the file does not hold was metric already and stays as it was.
    EXPECT_EQ(pile.ShaftAreaText(), "1");
    EXPECT_EQ(pile.ToeAreaText(), "1");
    EXPECT_EQ(pile.DisregardDepthText(), "2");
    EXPECT_EQ(pile.SampleIntervalText(), "25");
}

} // namespace
} // namespace sondrix
