/*
 * Tests the four soil-layer windows (SoilPile, SoilEuro, SoilLCPC and SoilSchmer) through their
 * common SoilLayerModel interface. The tests cover how typed thicknesses and totals are rounded,
 * how Ok and CloseBox refuse bad boxes and rows or too shallow layers, and which layer a depth
 * falls in. They also cover count clamping, Cancel restoring a showing, byte-exact saving and
 * loading of ini sections, and the unit switch. Make builds a window of a kind, and SetThicknesses
 * writes cells past the thickness box. Within a case the order of calls matters: the count comes
 * before the index and thickness boxes, and Activate comes before Ok or CloseBox.
 */
#include "piles/soil_layers.h"

#include "core/ini_file.h"
#include "core/pile_info.h"
#include "core/project_sections.h"
#include "core/unit_system.h"
#include "piles/decimal_rounding.h"
#include "piles/piles_sections.h"
#include "piles/piles_state.h"
#include "support/fake_ui_services.h"
#include "support/fixtures.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace sondrix {
namespace {

using testing::FakeUiServices;
using testing::FixturePath;
using testing::MakeTempDir;
using testing::ReadFileBytes;

// Only Pile, Euro and LCPC return inside the switch. Schmer breaks out to the final return, so
// Schmer and any other value of the enum yield a SoilSchmer.
std::unique_ptr<SoilLayerModel> Make(SoilLayerKind kind, UnitSystem units = UnitSystem::Metric)
{
    switch (kind) {
    case SoilLayerKind::Pile:
        return std::make_unique<SoilPile>(units);
    case SoilLayerKind::Euro:
        return std::make_unique<SoilEuro>(units);
    case SoilLayerKind::LCPC:
        return std::make_unique<SoilLCPC>(units);
    case SoilLayerKind::Schmer:
        break;
    }
    return std::make_unique<SoilSchmer>(units);
}

// Layers typed straight into the grid, as a project file gives them.
void SetThicknesses(SoilLayerModel& window, const std::vector<std::string>& thicknesses)
{
    // The count is set first so that rows 1..n exist before SetCell writes column 1, the thickness
    // column below the title row 0. SetCell stores the text exactly as given, without the rounding
    // that SetThicknessText applies.
    window.SetNumberText(std::to_string(thicknesses.size()));
    for (size_t i = 0; i < thicknesses.size(); ++i)
        window.SetCell(static_cast<int32_t>(i + 1), 1, thicknesses[i]);
}

// When `single` is set, the value is first narrowed to float, so the rounding has to act on the
// float's shortest decimal text. For example 2.09f is stored as 2.0899999..., yet rounding Down to
// 2 decimals still gives 2.09. Likewise 2.675 counts as an exact tie and goes to the even 8.
TEST(DecimalRounding, RoundsTheDecimalTextNotTheBinaryValue)
{
    const struct {
        double value;
        bool single;
        int decimals;
        DecimalRounding mode;
        double expected;
    } cases[] = {
        {2.09, true, 2, DecimalRounding::Down, 2.09},       // binary 2.0899999...
        {2.09, true, 3, DecimalRounding::Down, 2.09},
        {2.675, true, 2, DecimalRounding::NearestEven, 2.68}, // a tie, to the even 8
        {2.665, false, 2, DecimalRounding::NearestEven, 2.66},
        {2.005, true, 2, DecimalRounding::NearestEven, 2.0},
        {-1.234, false, 2, DecimalRounding::Down, -1.24},     // towards minus infinity
        {42.65091863517, false, 3, DecimalRounding::NearestEven, 42.651},
        {12, false, 3, DecimalRounding::NearestEven, 12},
        {0, false, 2, DecimalRounding::Down, 0},
    };
    for (const auto& c : cases) {
        // The float overload is chosen by the cast; the double overload gets the value unchanged.
        const double got = c.single ? RoundDecimals(static_cast<float>(c.value), c.decimals, c.mode)
                                    : RoundDecimals(c.value, c.decimals, c.mode);
        EXPECT_EQ(got, c.expected) << c.value << " to " << c.decimals;
    }
    // Widening 0.3f directly would give 0.30000001192...; DecimalOf must give exactly the double
    // 0.3.
    EXPECT_EQ(DecimalOf(0.3f), 0.3);
}

// The totals show the rules at work: 1.005 + 1 = 2.005 ties and goes to the even 2.00; 1.0009 + 1
// = 2.0009 goes down to 2.000 at 3 decimals; 1.999 + 3 = 4.999 goes down to 4.99; 1.004 + 2 =
// 3.004 goes to the nearest, 3.00.
TEST(SoilLayers, EachWindowRoundsItsTotalItsOwnWay)
{
    const struct {
        SoilLayerKind kind;
        std::vector<std::string> thicknesses;
        double total;
    } cases[] = {
        // SoilPile: to 2 decimals, the nearest (a tie to even).
        {SoilLayerKind::Pile, {"1.005", "1"}, 2.0},
        {SoilLayerKind::Pile, {"1.006", "1"}, 2.01},
        // SoilEuro: down to 3 decimals; 2.09 stays 2.09.
        {SoilLayerKind::Euro, {"2.09"}, 2.09},
        {SoilLayerKind::Euro, {"1.0009", "1"}, 2.0},
        // SoilLCPC: down to 2 decimals.
        {SoilLayerKind::LCPC, {"2.09"}, 2.09},
        {SoilLayerKind::LCPC, {"1.999", "3"}, 4.99},
        // SoilSchmer: to 2 decimals, the nearest.
        {SoilLayerKind::Schmer, {"2.675"}, 2.68},
        {SoilLayerKind::Schmer, {"1.004", "2"}, 3.0},
    };
    for (const auto& c : cases) {
        // Each case gets a fresh window so no layer count or grid text carries over between cases.
        auto window = Make(c.kind);
        SetThicknesses(*window, c.thicknesses);
        EXPECT_EQ(window->TotalThickness(), c.total) << window->Design().name << " " << c.thicknesses[0];
    }
}

// SetThicknessText writes the window's rounded form into the shown layer's cell while the box
// keeps the typed text. The Euro cell rounds to 2 decimals by nearest-even even though the Euro
// total rounds down to 3, so cell and total roundings are separate.
TEST(SoilLayers, TypedThicknessTakesTheWindowsRounding)
{
    const struct {
        SoilLayerKind kind;
        const char* typed;
        const char* cell;
    } cases[] = {
        {SoilLayerKind::Pile, "2.123456789", "2.123457"},   // single precision
        {SoilLayerKind::Euro, "2.125", "2.12"},            // 2 decimals, a tie to even
        {SoilLayerKind::LCPC, "2.126", "2.13"},
        {SoilLayerKind::Schmer, "2.123456789", "2.123456789"}, // double precision
        {SoilLayerKind::Euro, "abc", "abc"}, // no number: kept for OK to refuse
        {SoilLayerKind::Pile, "15,5", "15,5"},
    };
    for (const auto& c : cases) {
        auto window = Make(c.kind);
        // No index was typed, so the thickness goes to layer 1, the layer shown at first.
        window->SetThicknessText(c.typed);
        EXPECT_EQ(window->Cell(1, 1), c.cell) << window->Design().name;
        EXPECT_EQ(window->ThicknessText(), c.typed);
    }
}

// The layer-count and index boxes take no leading number of a text that
// holds more ("3,5" is not 3 layers): the grid and the layer shown stay as
// they are, and OK and the close box refuse the box, naming it.
TEST(SoilLayers, TheCountAndIndexBoxesRefuseMoreThanANumberNamingTheBox)
{
    // This advice closes every "not a number" message, and the expected text must match it
    // character for character.
    const char* advice = " Type the number alone, using a point as the decimal separator (15.5, not 15,5).";
    const struct {
        bool countBox;
        std::string typed;
    } cases[] = {{true, "3,5"}, {true, "2x"}, {true, "4 layers"}, {false, "1,5"}, {false, "2x"}};
    for (const SoilLayerKind kind : {SoilLayerKind::Pile, SoilLayerKind::Euro, SoilLayerKind::LCPC, SoilLayerKind::Schmer}) {
        for (const auto& c : cases) {
            auto window = Make(kind);
            const std::string what = window->Design().name + std::string(": ") + c.typed;
            // Width 0.3 and embedment 10 require 11.8 m of layers. The 6 m and 30 m typed next
            // give 36 m, so only the bad box can cause a refusal.
            window->Activate(0.3f, 10.0f);
            window->SetNumberText("2");
            window->SetIndexText("1");
            window->SetThicknessText("6");
            window->SetIndexText("2");
            window->SetThicknessText("30");
            if (c.countBox)
                window->SetNumberText(c.typed);
            else
                window->SetIndexText(c.typed);
            // Rows counts the title row, so 3 means the 2 layers are still there.
            EXPECT_EQ(window->Rows(), 3) << what;
            EXPECT_EQ(window->Number(), 2) << what;
            EXPECT_EQ(window->CurrentLayer(), 2) << what;
            // The refused text stays in its box so that Ok and CloseBox can quote it.
            EXPECT_EQ(c.countBox ? window->NumberText() : window->IndexText(), c.typed) << what;
            // The thickness box still writes into the layer shown.
            window->SetThicknessText("31");
            EXPECT_EQ(window->Cell(2, 1), "31") << what;
            EXPECT_EQ(window->Cell(1, 1), "6") << what;
            // A fresh FakeUiServices for each button makes LastMessage come from this call alone.
            for (const bool closeBox : {false, true}) {
                FakeUiServices ui;
                bool modified = false;
                EXPECT_FALSE(closeBox ? window->CloseBox(ui, modified) : window->Ok(ui, modified)) << what;
                EXPECT_EQ(ui.LastMessage(), std::string("The box \"") + (c.countBox ? "Number of Layers" : "Index") +
                                                "\" holds \"" + c.typed + "\", which is not a number." + advice)
                    << what;
            }
            // A number again is taken as before.
            if (c.countBox)
                window->SetNumberText("3");
            else
                window->SetIndexText("1");
            // A count of 3 adds a row, and the index stays on layer 2; a typed index of 1 shows
            // layer 1.
            EXPECT_EQ(window->Rows(), c.countBox ? 4 : 3) << what;
            EXPECT_EQ(window->CurrentLayer(), c.countBox ? 2 : 1) << what;
        }
    }
}

// OK and the close box refuse a layer whose thickness is no positive
// number, naming its row: "-6 m of clay over 30 m of sand" is not 30 m of
// sand, and "15,5" is not 15.
TEST(SoilLayers, OkRefusesALayerThatIsNoPositiveNumberNamingItsRow)
{
    const char* advice = " Type the number alone, using a point as the decimal separator (15.5, not 15,5).";
    const struct {
        std::vector<std::string> typed;
        // An empty message means both Ok and CloseBox must accept and post nothing.
        std::string message; // empty: accepted
    } cases[] = {
        {{"-6", "30"}, "The thickness of layer 1 (m) is \"-6\": a layer's thickness must be a positive number."},
        {{"30", "0"}, "The thickness of layer 2 (m) is \"0\": a layer's thickness must be a positive number."},
        {{"15,5", "30"}, std::string("The thickness of layer 1 (m) is \"15,5\", which is not a number.") + advice},
        {{"30", "2 m"}, std::string("The thickness of layer 2 (m) is \"2 m\", which is not a number.") + advice},
        {{"30", "1e999"}, "The thickness of layer 2 (m) is \"1e999\", a number too large or too small to compute with."},
        {{"6", "30"}, ""},
    };
    for (const SoilLayerKind kind : {SoilLayerKind::Pile, SoilLayerKind::Euro, SoilLayerKind::LCPC, SoilLayerKind::Schmer}) {
        for (const auto& c : cases) {
            auto window = Make(kind);
            // The 36 m from the valid case clears the 11.8 m requirement, so only the row check
            // decides acceptance there.
            window->Activate(0.3f, 10.0f); // 11.8 m of layers needed
            // Layers are entered through the count, index and thickness boxes, as a user would,
            // rather than by SetCell.
            window->SetNumberText(std::to_string(c.typed.size()));
            for (size_t i = 0; i < c.typed.size(); ++i) {
                window->SetIndexText(std::to_string(i + 1));
                window->SetThicknessText(c.typed[i]);
            }
            for (const bool closeBox : {false, true}) {
                FakeUiServices ui;
                bool modified = false;
                const bool accepted = closeBox ? window->CloseBox(ui, modified) : window->Ok(ui, modified);
                // Every case holds exactly two entries, so indexing [1] is in range.
                const std::string what = window->Design().name + std::string(": ") + c.typed[0] + ", " + c.typed[1];
                EXPECT_EQ(accepted, c.message.empty()) << what;
                EXPECT_EQ(ui.LastMessage(), c.message) << what;
                if (!c.message.empty()) {
                    // Row refusals use the Exclamation icon, unlike the depth message, which uses
                    // Information.
                    EXPECT_EQ(ui.messages.at(0).icon, MsgIcon::Exclamation) << what;
                }
            }
        }
    }
    // A fresh layer of 0 first hears of the depth the layers must reach.
    FakeUiServices ui;
    bool modified = false;
    SoilLCPC fresh;
    fresh.Activate(0.3f, 10.0f);
    // A fresh window's layer thickness reads 0, yet the message must be the depth shortfall rather
    // than the positive-thickness refusal, so the depth check comes first here.
    EXPECT_FALSE(fresh.Ok(ui, modified));
    // rfind(text, 0) == 0 is a starts-with test; the rest of the message is not checked.
    EXPECT_EQ(ui.LastMessage().rfind("The cumulative thickness of the layers must be greater than 11.8m", 0), 0u)
        << ui.LastMessage();
}

// Layers of 2 m and 3 m span 0–2 and 2–5. Depth 2 belongs to layer 2, the bottom 5 is still in
// layer 2, and depths below 0 or beyond 5 give 0.
TEST(SoilLayers, GetLayerGivesTheLowerLayerAtASharedBoundary)
{
    SoilSchmer schmer;
    SetThicknesses(schmer, {"2", "3"});
    SoilEuro euro;
    SetThicknesses(euro, {"2", "3"});
    const struct {
        double depth;
        int32_t layer;
    } cases[] = {{0, 1}, {1, 1}, {2, 2}, {5, 2}, {5.1, 0}, {-0.1, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(schmer.GetLayer(c.depth), c.layer) << c.depth;
        EXPECT_EQ(euro.GetLayer(c.depth), c.layer) << c.depth;
    }
    // SoilEuro takes metres and looks in feet in English units: 2 m is 6.56 ft.
    SoilEuro english(UnitSystem::English);
    // Layers of 5 ft and 10 ft: 2 m is 6.56 ft, which is past 5 ft, so it falls in layer 2; 1.5 m
    // is 4.92 ft, so it falls in layer 1.
    SetThicknesses(english, {"5", "10"});
    EXPECT_EQ(english.GetLayer(2), 2);
    EXPECT_EQ(english.GetLayer(1.5), 1);
    // SoilSchmer takes the display unit as it is.
    SoilSchmer schmerFeet(UnitSystem::English);
    SetThicknesses(schmerFeet, {"5", "10"});
    // 6.56 is past the 5 ft boundary, so layer 2, while 2 falls in layer 1; no metre-to-feet
    // conversion happens.
    EXPECT_EQ(schmerFeet.GetLayer(6.56), 2);
    EXPECT_EQ(schmerFeet.GetLayer(2), 1);
}

TEST(SoilLayers, ThicknessCheckMessagesInMetricAndEnglishUnits)
{
    FakeUiServices ui;
    bool modified = false;
    // Required 9 m + 6 × 0.5 m = 12 m.
    SoilLCPC lcpc;
    lcpc.Activate(0.5f, 9.0f);
    SetThicknesses(lcpc, {"11.99"});
    EXPECT_FALSE(lcpc.Ok(ui, modified));
    // modified is set even though Ok refuses.
    EXPECT_TRUE(modified);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text,
              "The cumulative thickness of the layers must be greater than 12m due to the pile length and  diameter.");
    EXPECT_EQ(ui.messages[0].icon, MsgIcon::Information);
    EXPECT_EQ(ui.messages[0].buttons, MsgButtons::Ok);
    // The close box's message tells how to abort; SoilEuro's has two blanks.
    EXPECT_FALSE(lcpc.CloseBox(ui, modified));
    EXPECT_EQ(ui.LastMessage(), "The cumulative thickness of the layers must be greater than 12m due to the pile "
                                "length and  diameter. Press Cancel to abort analysis.");
    SoilEuro euro;
    euro.Activate(0.5f, 9.0f);
    EXPECT_FALSE(euro.CloseBox(ui, modified));
    EXPECT_EQ(ui.LastMessage(), "The cumulative thickness of the layers must be greater than 12m due to the pile "
                                "length and  diameter.  Press Cancel to abort analysis.");
    // 12 equals the requirement and is accepted, despite the message's "greater than".
    lcpc.SetCell(1, 1, "12");
    modified = false;
    EXPECT_TRUE(lcpc.Ok(ui, modified));
    EXPECT_TRUE(modified);
    // One message from Ok and two from the CloseBox calls: an accepted Ok posts none.
    EXPECT_EQ(ui.messages.size(), 3u);

    // English: d = 10 m, b = 0.5 m need 13 m, that is 42.651 ft.
    SoilSchmer english(UnitSystem::English);
    english.Activate(0.5f, 10.0f);
    SetThicknesses(english, {"42"});
    // 42 ft falls short of 42.651 ft, which is 13 m expressed in feet; 42.66 then passes.
    EXPECT_FALSE(english.Ok(ui, modified));
    EXPECT_EQ(ui.LastMessage(),
              "The cumulative thickness of the layers must be greater than 42.651ft due to the pile length and  "
              "diameter.");
    english.SetCell(1, 1, "42.66");
    EXPECT_TRUE(english.Ok(ui, modified));

    // A width and embedment typed as decimals: 11.8 m of layers meet 11.8 m.
    SoilSchmer exact;
    exact.Activate(0.3f, 10.0f);
    SetThicknesses(exact, {"11.8"});
    // 0.3f is binary 0.30000001192..., so 10 + 6 × 0.3 would reach slightly past 11.8 if widened
    // directly. The exact 11.8 must still show no shortfall.
    EXPECT_FALSE(exact.ThicknessShortfall().has_value());
}

TEST(SoilLayers, TheLayerCountClampsAndFillsNewLayersWithDefaults)
{
    SoilEuro euro;
    euro.SetNumberText("3");
    euro.SetIndexText("3");
    euro.SetThicknessText("4");
    euro.SetIndexText("2");
    euro.ChooseSoil(1); // sand
    // Shrinking to one layer leaves 2 rows and pulls the index back from 2 to 1.
    euro.SetNumberText("1");
    EXPECT_EQ(euro.Rows(), 2);
    EXPECT_EQ(euro.IndexText(), "1");
    euro.SetNumberText("3");
    // Rows that come back get defaults (their number, 0, Clay and NC), not the 4 m or the sand
    // they held before.
    for (int32_t row = 2; row <= 3; ++row) {
        EXPECT_EQ(euro.Cell(row, 0), std::to_string(row));
        EXPECT_EQ(euro.Cell(row, 1), "0");
        EXPECT_EQ(euro.Cell(row, 2), "Clay");
        EXPECT_EQ(euro.Cell(row, 3), "NC");
    }
    SoilLCPC lcpc;
    const struct {
        const char* typed;
        const char* shown;
        int32_t number;
    } cases[] = {{"0", "1", 1}, {"x", "1", 1}, {"-4", "1", 1}, {"40000", "32767", 32767}, {"2.5", "2.5", 2}};
    for (const auto& c : cases) {
        lcpc.SetNumberText(c.typed);
        EXPECT_EQ(lcpc.NumberText(), c.shown) << c.typed;
        EXPECT_EQ(lcpc.Number(), c.number) << c.typed;
        EXPECT_EQ(lcpc.Rows(), c.number + 1) << c.typed;
    }
    // LCPC has no condition column, unlike SoilEuro's column 3.
    EXPECT_EQ(lcpc.Columns(), 3);
}

TEST(SoilLayers, ShowingALayerLeavesItsSoilAndConditionAsStored)
{
    SoilEuro euro;
    euro.SetNumberText("2");
    euro.SetIndexText("1");
    euro.ChooseSoil(1); // layer 1 sand
    // A sand layer has no condition: its cell is empty and the condition box is disabled.
    EXPECT_EQ(euro.Cell(1, 3), "");
    EXPECT_FALSE(euro.ConditionEnabled());
    euro.SetIndexText("2");
    euro.ChooseCondition(1); // layer 2 clay, OC
    euro.SetIndexText("1");
    // Showing a layer reads its soil and condition choices back from the grid, so each layer keeps
    // its own.
    EXPECT_EQ(euro.SoilChoice(), 1);
    euro.SetIndexText("2");
    EXPECT_EQ(euro.SoilChoice(), 0);
    EXPECT_EQ(euro.ConditionChoice(), 1);
    EXPECT_TRUE(euro.ConditionEnabled());
    EXPECT_EQ(euro.Cell(2, 3), "OC");
    // SoilCondition numbers conditions from 1 (OC is 2) and gives nullopt for a layer without one.
    EXPECT_EQ(euro.SoilCondition(2), 2);
    EXPECT_EQ(euro.SoilCondition(1), std::nullopt);

    // A text that matches no choice selects none and stays as it is.
    euro.SetCell(2, 2, "Peat");
    euro.SetIndexText("1");
    euro.SetIndexText("2");
    // Peat matches no option, so SoilChoice is -1, and the cell is not overwritten by a default.
    EXPECT_EQ(euro.SoilChoice(), -1);
    EXPECT_EQ(euro.Cell(2, 2), "Peat");
    SoilPile pile;
    EXPECT_EQ(pile.Cell(1, 2), "Soft-Sensitive");
    pile.SetCell(1, 2, " Silty Sand-Sandy Silt ");
    pile.SetIndexText("1");
    // Blanks around the cell text are ignored when it is matched to an option, and SoilType
    // returns the trimmed name.
    EXPECT_EQ(pile.SoilChoice(), 3);
    EXPECT_EQ(pile.SoilType(1), "Silty Sand-Sandy Silt");
}

TEST(SoilLayers, TypingAThicknessAfterAChangeOfTheCountGoesToTheShownLayer)
{
    SoilSchmer schmer;
    schmer.SetNumberText("4");
    schmer.SetIndexText("4");
    // Dropping the count below the shown index clamps the index to the last layer.
    schmer.SetNumberText("2"); // the index follows the count
    EXPECT_EQ(schmer.IndexText(), "2");
    schmer.SetThicknessText("7.5");
    EXPECT_EQ(schmer.Cell(2, 1), "7.5");
    EXPECT_EQ(schmer.Cell(1, 1), "0");
    EXPECT_EQ(schmer.TotalText(), "7.5");
    // Row 0 is the title row, and selecting it shows layer 1.
    schmer.SelectRow(0); // the title row selects the first layer
    EXPECT_EQ(schmer.IndexText(), "1");
    schmer.SpinIndex(+1);
    EXPECT_EQ(schmer.ThicknessText(), "7.5");
    // Spinning past the last layer leaves the index at the count.
    schmer.SpinIndex(+1); // beyond the last layer: clamped
    EXPECT_EQ(schmer.IndexText(), "2");
}

TEST(SoilLayers, TheDutchOcrBoxIsUsableOnlyWhenTheToeIsInSand)
{
    SoilEuro euro;
    euro.SetNumberText("2");
    euro.SetIndexText("1");
    euro.SetThicknessText("5");
    euro.SetIndexText("2");
    euro.SetThicknessText("10");
    // With layers of 5 m and 10 m, a toe at 8 m lies in layer 2, which is still the default clay.
    euro.Activate(0.3f, 8.0f);
    EXPECT_FALSE(euro.OcrEnabled());
    // Layer 2 is the layer shown, so choosing sand there makes the toe's layer sand.
    euro.ChooseSoil(1);
    EXPECT_TRUE(euro.OcrEnabled());
    // Activate works out the toe's layer again, so moving the toe to 4 m puts it in clay.
    euro.Activate(0.3f, 4.0f); // the toe in layer 1, clay
    EXPECT_FALSE(euro.OcrEnabled());
}

TEST(SoilLayers, CancelBringsBackTheLayersOfTheShowingAndTheFlagClearsAtTheNext)
{
    SoilEuro euro;
    SetThicknesses(euro, {"2", "3"});
    euro.SetOcrText("2");
    // BeginShowing takes the state that Cancel returns to: two layers and an OCR of 2.
    euro.BeginShowing();
    EXPECT_FALSE(euro.Cancelled());
    euro.SetNumberText("5");
    euro.SetIndexText("1");
    euro.SetThicknessText("9");
    euro.SetOcrText("4");
    euro.Cancel();
    EXPECT_TRUE(euro.Cancelled());
    EXPECT_EQ(euro.Number(), 2);
    EXPECT_EQ(euro.Rows(), 3);
    EXPECT_EQ(euro.Cell(1, 1), "2");
    EXPECT_EQ(euro.OCR(), 2);
    // The next showing clears the flag that Cancel set.
    euro.BeginShowing();
    EXPECT_FALSE(euro.Cancelled());
}

std::string SectionText(const SoilLayerModel& window)
{
    // Each call writes into a new temporary folder, so sections from earlier calls cannot mix in.
    const std::string path = MakeTempDir() + "/layers.sdx";
    IniFile ini;
    window.SaveTo(ini, path);
    // The bytes are read only after CloseIniFiles.
    ini.CloseIniFiles();
    return ReadFileBytes(path);
}

TEST(SoilLayers, ASectionOfTwoLayersIsWrittenByteForByte)
{
    SoilEuro euro;
    euro.SetNumberText("2");
    euro.SetIndexText("1");
    euro.SetThicknessText("2.5");
    euro.SetIndexText("2");
    euro.SetThicknessText("0.75");
    euro.ChooseSoil(1);
    euro.SetOcrText("3");
    testing::ExpectMatchesFixture(SectionText(euro), "piles/dutch_two_layers.ini");

    SoilLCPC lcpc;
    lcpc.SetNumberText("2");
    lcpc.SetIndexText("2");
    lcpc.SetThicknessText("4");
    // Only layer 2 is set; layer 1 keeps the default thickness and soil, which the fixture records
    // too.
    lcpc.ChooseSoil(1);
    testing::ExpectMatchesFixture(SectionText(lcpc), "piles/lcpc_two_layers.ini");
}

TEST(SoilLayers, LoadFromFollowsTheFileAndKeepsWhatItLacks)
{
    SoilEuro euro;
    IniFile ini;
    euro.LoadFrom(ini, FixturePath("piles/dutch_two_layers.ini"));
    ini.CloseIniFiles();
    EXPECT_EQ(euro.Number(), 2);
    EXPECT_EQ(euro.Cell(1, 1), "2.5");
    EXPECT_EQ(euro.SoilType(2), "Sand");
    EXPECT_EQ(euro.OCR(), 3);
    // Saving what was loaded reproduces the fixture byte for byte.
    testing::ExpectMatchesFixture(SectionText(euro), "piles/dutch_two_layers.ini");

    // "Rows" 5 gives four layers; a missing cell is empty; no OCR reads 1.
    SoilEuro five;
    // The OCR of 6 set beforehand must be overwritten: a file without an OCR gives 1.
    five.SetOcrText("6");
    five.LoadFrom(ini, FixturePath("piles/dutch_five_rows.ini"));
    ini.CloseIniFiles();
    EXPECT_EQ(five.Number(), 4);
    // "Rows" counts the title row, so 5 rows mean 4 layers.
    EXPECT_EQ(five.Rows(), 5);
    EXPECT_EQ(five.Cell(3, 1), "");
    EXPECT_EQ(five.Cell(4, 2), "Sand");
    EXPECT_EQ(five.OCR(), 1);

    // A file without the section leaves the window as it is.
    SoilPile pile;
    SetThicknesses(pile, {"3", "4"});
    // The Euro fixture has no section for SoilPile, so the two layers and the metric title stay.
    pile.LoadFrom(ini, FixturePath("piles/dutch_two_layers.ini"));
    ini.CloseIniFiles();
    EXPECT_EQ(pile.Number(), 2);
    EXPECT_EQ(pile.Cell(2, 1), "4");
    EXPECT_EQ(pile.Cell(0, 1), "Thickness (m)");
}

TEST(SoilLayers, TheUnitSwitchRelabelsAndConvertsEveryWindow)
{
    Pile_Info pileInfo; // the switch also converts the pile
    bool modified = false;
    PilesState piles;
    for (SoilLayerKind kind : {SoilLayerKind::Pile, SoilLayerKind::Euro, SoilLayerKind::LCPC, SoilLayerKind::Schmer})
        SetThicknesses(piles.LayerWindow(kind), {"2", "0.5"});
    Units units;
    // The registration links all four windows of PilesState to the unit switch.
    RegisterSoilLayerUnits(units, piles);
    FakeUiServices ui;
    // Answering Yes converts the numbers: 2 m becomes 6.56168 ft and 0.5 m becomes 1.64042 ft.
    ui.answers = {MsgResult::Yes};
    units.Select(UnitSystem::English, ui, pileInfo, modified);
    for (SoilLayerKind kind : {SoilLayerKind::Pile, SoilLayerKind::Euro, SoilLayerKind::LCPC, SoilLayerKind::Schmer}) {
        const SoilLayerModel& window = piles.LayerWindow(kind);
        EXPECT_EQ(window.Cell(0, 1), "Thickness (ft)") << window.Design().name;
        EXPECT_EQ(window.Cell(1, 1), "6.56168") << window.Design().name;
        EXPECT_EQ(window.Cell(2, 1), "1.64042") << window.Design().name;
        EXPECT_EQ(window.Units(), UnitSystem::English);
    }
    // No: relabelled, the numbers left as they are.
    ui.answers = {MsgResult::No};
    units.Select(UnitSystem::Metric, ui, pileInfo, modified);
    EXPECT_EQ(piles.soilEuro.Cell(0, 1), "Thickness (m)");
    EXPECT_EQ(piles.soilEuro.Cell(1, 1), "6.56168");
    UnregisterSoilLayerUnits(units);
    // After unregistering, the switch no longer holds the SoilEuro entry.
    EXPECT_FALSE(units.IsRegistered("Soil layers: SoilEuro"));
}

} // namespace
} // namespace sondrix
