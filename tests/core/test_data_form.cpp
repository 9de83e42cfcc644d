#include "core/data_form.h"

#include "core/data.h"
#include "core/pile_info.h"
#include "core/scales.h"
#include "core/unit_system.h"
#include "base/typed_number.h"
#include "support/fake_ui_services.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace sondrix {
namespace {

using testing::FakeUiServices;

struct Reading {
    double depth; // m
    double qc, fs, u2; // MPa
};

Data MakeSounding(const std::vector<Reading>& readings, bool fs = true, bool u2 = true)
{
    Data d;
    if (!fs)
        d.SetFsPresent(false);
    if (!u2)
        d.SetU2Present(false);
    d.DepthUnit = "m";
    d.qcUnit = "MPa";
    d.fsUnit = "KPa";
    d.uUnit = "KPa";
    for (const Reading& r : readings) {
        d.AddItem();
        const int32_t i = d.UBnd();
        d.SetDepth(i, "m", r.depth);
        d.SetQc(i, "MPa", r.qc);
        d.SetFs(i, "MPa", r.fs);
        d.SetU2(i, "MPa", r.u2);
    }
    return d;
}

// The form with everything it works on.
struct Bench {
    explicit Bench(Data d) : sounding(std::move(d)), form(sounding, scales, units, [this] { modified = true; }, ui) {}
    Data sounding;
    Scales scales;
    Units units;
    bool modified = false;
    FakeUiServices ui;
    DataForm form;

    std::vector<std::string> Row(int row) const
    {
        std::vector<std::string> cells;
        for (int c = 0; c < form.Cols(); ++c)
            cells.push_back(form.CellText(row, c));
        return cells;
    }
};

using Cells = std::vector<std::string>;

TEST(DataForm, ColumnsFollowTheQuantitiesMeasured)
{
    struct Case {
        bool fs, u2;
        Cells titles;
        int fsCol, u2Col;
    };
    const Case cases[] = {
        {true, true, {"", "depth", "qt", "fs", "u2"}, 3, 4},
        {false, true, {"", "depth", "qt", "u2"}, -1, 3},
        {true, false, {"", "depth", "qt", "fs"}, 3, -1},
        {false, false, {"", "depth", "qt"}, -1, -1},
    };
    for (const Case& c : cases) {
        Bench b(MakeSounding({{1, 5, 0.05, 0.1}}, c.fs, c.u2));
        EXPECT_EQ(b.Row(DataForm::kTitleRow), c.titles) << c.fs << c.u2;
        EXPECT_EQ(b.form.dCol(), 1);
        EXPECT_EQ(b.form.qcCol(), 2);
        EXPECT_EQ(b.form.fsCol(), c.fsCol);
        EXPECT_EQ(b.form.u2Col(), c.u2Col);
        EXPECT_EQ(b.form.Rows(), 3);
    }
}

TEST(DataForm, CellsShowEachReadingInItsColumnUnit)
{
    Bench b(MakeSounding({{1.5, 0.5, 0.012, 0.1}, {2.25, 12.34, 0.1, -0.02}}));
    EXPECT_EQ(b.Row(DataForm::kUnitRow), (Cells{"", "m", "MPa", "KPa", "KPa"}));
    // qt = qc + u2 with no area ratio; "MPa" shows three decimals below 1.
    EXPECT_EQ(b.Row(2), (Cells{"1", "1.500", "0.600", "12.0", "100.0"}));
    EXPECT_EQ(b.Row(3), (Cells{"2", "2.250", "12.3", "100.0", "-20.0"}));
    EXPECT_EQ(b.form.CellText(3, 1, ','), "2,250"); // the screen's separator
    EXPECT_EQ(b.form.CellText(4, 1), ""); // past the last row
    EXPECT_EQ(b.form.EditText(3, 2), "12.32");
}

TEST(DataForm, AQtTypedIsStoredAsQcThroughTheAreaRatio)
{
    Bench b(MakeSounding({{1, 3, 0.05, 0.2}, {2, 4, 0.05, 0.2}}));
    b.sounding.a = 0.8f;
    ASSERT_TRUE(b.form.StoreCell(2, b.form.qcCol(), "5"));
    EXPECT_NEAR(b.sounding.qc(0, "MPa"), 4.96, 1e-6);
    EXPECT_EQ(b.form.CellText(2, b.form.qcCol()), "5.0");
    EXPECT_NEAR(b.sounding.qc(1, "MPa"), 4, 1e-6); // the other reading is untouched
    EXPECT_NEAR(b.sounding.MaxRf(), 0.05 / 4, 1e-6); // the Rf range follows fs / qc of the readings
    EXPECT_TRUE(b.modified);

    // Each other column stores what was typed, in its unit.
    ASSERT_TRUE(b.form.StoreCell(3, 1, " 2.5 "));
    ASSERT_TRUE(b.form.StoreCell(3, 3, "75"));
    ASSERT_TRUE(b.form.StoreCell(3, 4, "-12,5", ','));
    EXPECT_FLOAT_EQ(b.sounding.depth(1, "m"), 2.5f);
    EXPECT_FLOAT_EQ(b.sounding.fs(1, "MPa"), 0.075f);
    EXPECT_FLOAT_EQ(b.sounding.u2(1, "KPa"), -12.5f);
}

TEST(DataForm, ATextThatIsNotANumberIsRefusedAndChangesNothing)
{
    Bench b(MakeSounding({{1, 3, 0.05, 0.2}}));
    // A number beyond a double would be stored as 0.
    for (const char* typed : {"abc", "", "  ", "1.2.3", "5x", "-", ".", "1e", "1E+999"}) {
        b.ui.messages.clear();
        EXPECT_FALSE(b.form.StoreCell(2, 1, typed)) << typed;
        ASSERT_EQ(b.ui.messages.size(), 1u) << typed;
        EXPECT_EQ(b.ui.messages[0].text, "The box \"depth (m)\" of row 1 holds \"" + std::string(typed == std::string("  ") ? "" : typed) +
                                             "\", which is not a number. " + kTypedNumberAdvice +
                                             " The value was not changed.")
            << typed;
    }
    EXPECT_EQ(b.form.CellText(2, 1), "1.000");
    EXPECT_FALSE(b.modified);
    for (const char* typed : {"7", "-.5", "+3.", "1E-3", "2e+2"})
        EXPECT_TRUE(IsNumberText(typed)) << typed;
}

TEST(DataForm, ARefusedCellIsNamedByItsColumnAsTheGridShowsItAndItsRow)
{
    std::vector<Reading> readings;
    for (int i = 1; i <= 12; ++i)
        readings.push_back({0.1 * i, 3, 0.05, 0.2});
    Bench b(MakeSounding(readings));
    const struct {
        int row;
        int col;
        const char* typed;
        const char* box;
    } cases[] = {
        {13, b.form.qcCol(), "1,5", "\"qt (MPa)\" of row 12"},
        {2, b.form.fsCol(), "400 mm", "\"fs (KPa)\" of row 1"},
        {5, b.form.u2Col(), "18x", "\"u2 (KPa)\" of row 4"},
    };
    for (const auto& c : cases) {
        b.ui.messages.clear();
        EXPECT_FALSE(b.form.StoreCell(c.row, c.col, c.typed)) << c.typed;
        ASSERT_EQ(b.ui.messages.size(), 1u) << c.typed;
        EXPECT_EQ(b.ui.messages[0].text, std::string("The box ") + c.box + " holds \"" + c.typed +
                                             "\", which is not a number. " + kTypedNumberAdvice +
                                             " The value was not changed.");
    }
    EXPECT_EQ(b.form.CellText(13, b.form.qcCol()), "3.2"); // qt: 3 MPa of qc and the share of u2
    EXPECT_FALSE(b.modified);
}

TEST(DataForm, TheBlankRowOfAnEmptySoundingTakesANewReading)
{
    Data empty;
    empty.DepthUnit = "m";
    empty.qcUnit = "MPa";
    empty.fsUnit = "KPa";
    empty.uUnit = "KPa";
    Bench b(std::move(empty));
    EXPECT_EQ(b.form.Rows(), 3);
    EXPECT_EQ(b.Row(2), (Cells{"", "", "", "", ""}));
    EXPECT_EQ(b.form.EditText(2, 1), "");
    ASSERT_TRUE(b.form.StoreCell(2, 1, "0.5"));
    ASSERT_EQ(b.sounding.Count(), 1);
    EXPECT_FLOAT_EQ(b.sounding.depth(0, "m"), 0.5f);
    EXPECT_EQ(b.Row(2), (Cells{"1", "0.500", "0.000", "0.0", "0.0"}));
}

TEST(DataForm, AUnitChangeConvertsTheCellsAndTheAxisButNotTheReadings)
{
    Bench b(MakeSounding({{3.048, 2, 0.05, 0.1}, {6.096, 4, 0.05, 0.1}}));
    b.scales.SetMind(0);
    b.scales.SetMaxd(10);
    b.scales.SetMaxqc(20);

    b.form.ChangeUnit(1, "ft");
    EXPECT_EQ(b.form.CellText(2, 1), "10.000");
    EXPECT_EQ(b.form.CellText(3, 1), "20.000");
    EXPECT_EQ(b.form.CellText(DataForm::kUnitRow, 1), "ft");
    EXPECT_EQ(b.sounding.DepthUnit, "ft");
    EXPECT_EQ(b.scales.DepthUnit, "ft");
    EXPECT_FLOAT_EQ(b.scales.Maxd(), static_cast<float>(10 * 3.280839895013124));
    EXPECT_FLOAT_EQ(b.sounding.depth(0, "m"), 3.048f);
    EXPECT_TRUE(b.modified);

    b.form.ChangeUnit(1, "m");
    EXPECT_EQ(b.form.CellText(2, 1), "3.048");
    EXPECT_NEAR(b.scales.Maxd(), 10, 1e-5);

    b.form.ChangeUnit(2, "KPa");
    EXPECT_EQ(b.form.CellText(2, 2), "2100.0"); // qt = 2 MPa + 0.1 MPa
    EXPECT_EQ(b.scales.qtUnit, "KPa");
    EXPECT_FLOAT_EQ(b.scales.Maxqc(), 20000);
    EXPECT_FLOAT_EQ(b.sounding.qc(0, "MPa"), 2);

    // A label that does not convert: the unit is taken, the axis kept.
    b.sounding.fsUnit = "kpa";
    b.scales.SetMaxfs(0.5f);
    b.form.ChangeUnit(3, "MPa");
    EXPECT_EQ(b.sounding.fsUnit, "MPa");
    EXPECT_FLOAT_EQ(b.scales.Maxfs(), 0.5f);
    EXPECT_EQ(b.form.CellText(2, 3), "0.050");
}

// A name that is no unit of the column's quantity would show the column as
// 0: it is refused naming the list, and the column, the axis and the flag
// stay as they were.
TEST(DataForm, AUnitThatIsNotKnownForTheColumnIsRefused)
{
    const struct {
        int col;
        const char* unit;
        const char* says;
    } cases[] = {
        {1, "MPa", "The unit list of the depth column: \"MPa\" is not a unit of length that Sondrix knows."},
        {1, "FT", "The unit list of the depth column: \"FT\" is not a unit of length that Sondrix knows."},
        {2, "kpa", "The unit list of the qt column: \"kpa\" is not a unit of pressure that Sondrix knows."},
        {3, "m", "The unit list of the fs column: \"m\" is not a unit of pressure that Sondrix knows."},
        {4, "", "The unit list of the u2 column: no unit is given; it must name a unit of pressure."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.says);
        Bench b(MakeSounding({{3.048, 2, 0.05, 0.1}}));
        b.scales.SetMaxqc(20);
        const std::string before = b.form.CellText(2, c.col);
        EXPECT_FALSE(b.form.ChangeUnit(c.col, c.unit));
        ASSERT_EQ(b.ui.messages.size(), 1u);
        EXPECT_EQ(b.ui.messages[0].text, c.says);
        EXPECT_EQ(b.form.CellText(2, c.col), before);
        EXPECT_EQ(b.sounding.DepthUnit + b.sounding.qcUnit + b.sounding.fsUnit + b.sounding.uUnit, "mMPaKPaKPa");
        EXPECT_FLOAT_EQ(b.scales.Maxqc(), 20);
        EXPECT_FALSE(b.modified);
    }
}

TEST(DataForm, WaterTableAndUnitWeightBoxesDriveTheHydrostaticPressure)
{
    // Without u2 the u2 column is absent and qt takes u0 below the table.
    Bench b(MakeSounding({{1.5, 0.5, 0.05, 0}, {5, 0.5, 0.05, 0}}, true, false));
    b.sounding.UnitWeight = 10;
    EXPECT_EQ(b.form.GWTLabel(), "Depth to Ground Water Table (m):");
    EXPECT_EQ(b.form.GWTText("0.00"), "none");
    EXPECT_EQ(b.form.UnitWeightText(), "10");

    EXPECT_EQ(b.form.EnterGWT(" 2 "), std::optional<std::string>("2.00"));
    EXPECT_TRUE(b.sounding.Use_GWT);
    EXPECT_TRUE(b.modified);
    EXPECT_FLOAT_EQ(b.sounding.u0(1, "KPa"), 30);
    EXPECT_EQ(b.form.CellText(2, 2), "0.500"); // above the table
    EXPECT_EQ(b.form.CellText(3, 2), "0.530");
    EXPECT_EQ(b.form.GWTText("0.00"), "2.00");
    EXPECT_EQ(b.form.GWTText("0.##"), "2.");

    ASSERT_TRUE(b.form.EnterUnitWeight("9.81"));
    EXPECT_FLOAT_EQ(b.sounding.UnitWeight, 9.81f);
    EXPECT_EQ(b.form.CellText(3, 2), "0.529");

    EXPECT_EQ(b.form.EnterGWT("None"), std::optional<std::string>("None"));
    EXPECT_FALSE(b.sounding.Use_GWT);
    EXPECT_EQ(b.form.CellText(3, 2), "0.500");

    // Deeper than the deepest reading: the table does not apply.
    EXPECT_EQ(b.form.EnterGWT("100"), std::optional<std::string>("100.00"));
    EXPECT_FALSE(b.sounding.Use_GWT);

    // Not a number: refused, nothing changes.
    b.sounding.Use_GWT = true;
    b.sounding.SetGWT("m", 2);
    EXPECT_EQ(b.form.EnterGWT("two"), std::nullopt);
    EXPECT_FALSE(b.form.EnterUnitWeight("heavy"));
    EXPECT_EQ(b.ui.messages.size(), 2u);
    EXPECT_TRUE(b.sounding.Use_GWT);
    EXPECT_FLOAT_EQ(b.sounding.GWT("m"), 2);
    EXPECT_FLOAT_EQ(b.sounding.UnitWeight, 9.81f);

    // In the English system the box speaks feet.
    Pile_Info pile;
    bool switched = false;
    b.units.Tag = Units::kLoadingTag;
    b.units.SetMetric(false, b.ui, pile, switched);
    EXPECT_EQ(b.form.GWTLabel(), "Depth to Ground Water Table (ft):");
    EXPECT_EQ(b.form.GWTText("0.00"), "6.56");
    EXPECT_EQ(b.form.EnterGWT("3.28084"), std::optional<std::string>("3.28"));
    EXPECT_NEAR(b.sounding.GWT("m"), 1, 1e-5);
}

TEST(DataForm, FaultyRowsAreThoseWithoutPositiveQtOrFs)
{
    Bench b(MakeSounding({{1, 5, 0.05, 0}, {2, 0, 0.05, 0}, {3, 5, 0, 0}, {4, 5, -0.01, 0}}));
    EXPECT_FALSE(b.form.IsFaultyRow(2));
    EXPECT_TRUE(b.form.IsFaultyRow(3));
    EXPECT_TRUE(b.form.IsFaultyRow(4));
    EXPECT_TRUE(b.form.IsFaultyRow(5));
    EXPECT_FALSE(b.form.IsFaultyRow(6)); // no reading
    // Without fs every reading counts as faulty, so the filter shows all.
    Bench noFs(MakeSounding({{1, 5, 0.05, 0}}, false, true));
    EXPECT_TRUE(noFs.form.IsFaultyRow(2));
}

TEST(DataForm, RecalibrationAddsOrMultipliesAWholeColumnInItsUnit)
{
    Bench b(MakeSounding({{1, 2, 0.05, 0.1}, {2, 3, 0.06, 0.2}}));
    EXPECT_EQ(b.form.RecalCaption(1), "depth");
    EXPECT_EQ(b.form.RecalCaption(2), "qc");
    EXPECT_EQ(b.form.RecalCaption(3), "fs");
    EXPECT_EQ(b.form.RecalCaption(4), "u2");

    ASSERT_TRUE(b.form.Recalibrate(3, false, "0.1")); // fs in KPa
    EXPECT_NEAR(b.sounding.fs(0, "KPa"), 50.1, 1e-3);
    EXPECT_NEAR(b.sounding.fs(1, "KPa"), 60.1, 1e-3);
    ASSERT_TRUE(b.form.Recalibrate(2, true, "2")); // the qt column doubles qc, not qt
    EXPECT_NEAR(b.sounding.qc(0, "MPa"), 4, 1e-6);
    EXPECT_NEAR(b.sounding.qt(1, "MPa"), 6.2, 1e-5);
    EXPECT_TRUE(b.modified);

    struct Refusal {
        int col;
        const char* unit; // the column's label, or nullptr to keep it
        const char* value;
    };
    const Refusal refusals[] = {
        {2, "kpa", "2"},      // a unit that does not convert would zero the column
        {1, nullptr, "abc"},  // not a number
        {0, nullptr, "1"},    // the number column
        {5, nullptr, "1"},    // no such column
    };
    for (const Refusal& r : refusals) {
        Bench fresh(MakeSounding({{1, 2, 0.05, 0.1}}));
        if (r.unit)
            fresh.sounding.qcUnit = r.unit;
        EXPECT_FALSE(fresh.form.Recalibrate(r.col, true, r.value)) << r.col << r.value;
        EXPECT_EQ(fresh.ui.messages.size(), 1u);
        EXPECT_FLOAT_EQ(fresh.sounding.qc(0, "MPa"), 2);
        EXPECT_FLOAT_EQ(fresh.sounding.depth(0, "m"), 1);
        EXPECT_FALSE(fresh.modified);
    }
    // Without u2 there is no u2 column to recalibrate: column 4 is past the end.
    Bench noU2(MakeSounding({{1, 2, 0.05, 0.1}}, true, false));
    EXPECT_FALSE(noU2.form.Recalibrate(4, false, "1"));
}

TEST(DataForm, AnEditOfTheReadingsMovesTheRangesAndTheScalesThatFollowThem)
{
    // A sounding written with negative depths, imported: the scales were
    // taken from it (depth 0 to -1).
    Bench b(MakeSounding({{-1, 2, 0.05, 0.1}, {-2, 3, 0.06, 0.2}, {-3, 4, 0.04, 0.3}}));
    b.scales.FollowSounding(b.sounding);
    b.scales.SetMaxqc(50); // the user's own q_t scale
    ASSERT_FLOAT_EQ(b.scales.Maxd(), -1);

    ASSERT_TRUE(b.form.Recalibrate(b.form.dCol(), true, "-1"));
    EXPECT_FLOAT_EQ(b.sounding.MinDepth("m"), 1);
    EXPECT_FLOAT_EQ(b.sounding.MaxDepth("m"), 3);
    EXPECT_FLOAT_EQ(b.scales.Mind(), 0);
    EXPECT_FLOAT_EQ(b.scales.Maxd(), 3);
    EXPECT_EQ(b.scales.Text(Scales::DepthMax), "3");
    EXPECT_FLOAT_EQ(b.scales.Maxqc(), 50); // its readings did not move
    b.scales.Reset(b.sounding);
    EXPECT_EQ(b.scales.Text(Scales::DepthMin), "0");
    EXPECT_EQ(b.scales.Text(Scales::DepthMax), "3");

    // A typed cell narrows the ranges as well as widening them: the deepest
    // reading comes up to 2.5 m, the largest qc goes from 4 to 1 MPa.
    ASSERT_TRUE(b.form.StoreCell(4, b.form.dCol(), "2.5"));
    EXPECT_FLOAT_EQ(b.sounding.MaxDepth("m"), 2.5);
    EXPECT_FLOAT_EQ(b.scales.Maxd(), 2.5);
    ASSERT_TRUE(b.form.StoreCell(4, b.form.qcCol(), "1.3")); // qt 1.3 = qc 1 + u2 0.3
    EXPECT_NEAR(b.sounding.Maxqc("MPa"), 3, 1e-6);
    EXPECT_NEAR(b.sounding.Minqc("MPa"), 1, 1e-6);
    EXPECT_NEAR(b.scales.Maxqc(), 3, 1e-6);
    EXPECT_NEAR(b.sounding.MaxRf(), 0.04, 1e-6); // fs 0.04 / qc 1
    EXPECT_NEAR(b.scales.MaxRf(), 0.04, 1e-6);
}

} // namespace
} // namespace sondrix
