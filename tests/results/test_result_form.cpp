#include "results/result_forms.h"

#include "core/core_state.h"
#include "core/menu_table.h"
#include "core/summary_class.h"
#include "base/number_text.h"
#include "core/unit_system.h"
#include "core/units.h"
#include "result_test_runs.h"
#include "results/results_state.h"
#include "support/fake_ui_services.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

namespace sondrix {
namespace {

using testing::FakeUiServices;

// --- Grid rows and the order of calls ----------------------------------------

TEST(ResultForm, ResetLeavesThreeRowsAndTheFirstLineGoesIntoRowTwo)
{
    ResultForm form;
    testing::FillSmallPileResult(form);
    form.Reset();
    for (const ResultTable* grid : {&form.ToeGrid(), &form.ShaftGrid()}) {
        EXPECT_EQ(grid->Rows(), 3);
        EXPECT_EQ(grid->Cols(), 2);
        EXPECT_EQ(grid->Text(2, 0), "");
    }
    EXPECT_FALSE(form.Computed);
    EXPECT_EQ(form.ShaftEntryCount(), 0);

    form.Shaft_TitleList("Depth,qt");
    form.Shaft_UnitList("m,MPa");
    form.Add_ShaftLine({1.0, 2.0});
    EXPECT_EQ(form.ShaftGrid().Rows(), 3);
    EXPECT_EQ(form.ShaftGrid().Text(2, 0), "1");
    form.Add_ShaftLine({2.0, 3.0});
    EXPECT_EQ(form.ShaftGrid().Rows(), 4);
    EXPECT_EQ(form.ShaftGrid().Text(3, 0), "2");
    EXPECT_TRUE(form.Computed);
}

TEST(ResultForm, APileRunFillsTitlesUnitsRowsAndTotalsInItsOrderOfCalls)
{
    ResultForms forms;
    std::vector<std::string> calls;
    forms.RegisterRun(4, [&] {
        calls.push_back("run");
        testing::FillSmallPileResult(forms(3));
    });
    ResultForm& form = forms(3);
    form.ID = 4;
    form.Update();
    ASSERT_EQ(calls.size(), 1u);

    EXPECT_EQ(form.Method, "LCPC");
    const ResultTable& toe = form.ToeGrid();
    ASSERT_EQ(toe.Rows(), 4);
    ASSERT_EQ(toe.Cols(), 3);
    const std::vector<std::vector<std::string>> toeCells = {
        {"#", "Depth", "qc"}, {"--", "m", "MPa"}, {"1", "9.75", "5.500"}, {"2", "10.25", "12.346"}};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(toe.Text(r, c), toeCells[r][c]) << r << "," << c;

    const ResultTable& shaft = form.ShaftGrid();
    ASSERT_EQ(shaft.Rows(), 5);
    ASSERT_EQ(shaft.Cols(), 7);
    const std::vector<std::string> firstRow = {"1", "1.000", "0.500", "25.0", "12.3", "1.5", "Sand"};
    for (int c = 0; c < 7; ++c)
        EXPECT_EQ(shaft.Text(2, c), firstRow[c]) << c;
    EXPECT_EQ(shaft.Text(0, 6), "Soil Denotation");
    EXPECT_EQ(shaft.Text(1, 4), "KPa");
    EXPECT_EQ(shaft.ColAlignment(3), CellAlignment::Centre);

    EXPECT_EQ(form.rtt_val(), "8.70 MPa");
    EXPECT_EQ(form.Rt_val(), "12. KN");
    EXPECT_EQ(form.Rs_val(), "6.KN");
    EXPECT_EQ(form.Ru_val(), " 18KN");
    EXPECT_FLOAT_EQ(form.Ru(), 18.01f);
    EXPECT_FLOAT_EQ(form.Mobilized(1), 0.0f);
    EXPECT_FLOAT_EQ(form.Mobilized(4), 6.0f);
    EXPECT_TRUE(form.GotData);
    EXPECT_TRUE(form.Computed);

    // Computed now: further lazy reads do not run again.
    EXPECT_EQ(form.DataCount(), 3);
    EXPECT_EQ(calls.size(), 1u);
}

TEST(ResultForm, TitleAndUnitTextsWidenTheirShaftColumns)
{
    ResultForm form;
    form.Shaft_TitleList("Depth,Soil Denotation");
    const int narrow = form.ShaftGrid().ColWidth(1);
    const int wide = form.ShaftGrid().ColWidth(2);
    EXPECT_EQ(narrow, ResultTable::kDefaultColWidth);
    EXPECT_EQ(wide, CLng(1.1 * ResultFontTextWidth("Soil Denotation")));
    form.Shaft_UnitList("m,--");
    form.Add_ShaftLine({1.0, std::string("*** Unrecognized ***")});
    EXPECT_EQ(form.ShaftGrid().ColWidth(2), CLng(1.25 * ResultFontTextWidth("*** Unrecognized ***")));
    EXPECT_EQ(form.ShaftGrid().ColWidth(1), narrow);
}

TEST(ResultForm, ColumnsWidenToTheTextTheyShow)
{
    // Widths are worked out from digit counts without writing the text; they
    // must match the width of the text the cell shows.
    struct Case {
        double value;
        const char* unit;
    } cases[] = {{123456.789, "KPa"}, {-0.0004, "MPa"}, {9.9996, "m"},     {0.9996, "MPa"},
                 {99.95, "KPa"},      {-12345.5, "ft"}, {1234567.1, "psi"}, {31415.9265, ""}};
    for (const Case& c : cases) {
        ResultForm form;
        form.Shaft_TitleList("v,Soil");
        form.Shaft_UnitList(std::string(c.unit) + ",--");
        form.Add_ShaftLine({c.value, std::string("x")});
        const std::string shown = form.ShaftGrid().Text(2, 1);
        EXPECT_EQ(shown, FormatByUnit(c.value, c.unit));
        const double w = ResultFontTextWidth(shown);
        const int expected = std::max(CLng(1.1 * ResultFontTextWidth(c.unit)), ResultTable::kDefaultColWidth);
        EXPECT_EQ(form.ShaftGrid().ColWidth(1), w > expected ? CLng(1.25 * w) : expected) << shown;
    }
}

// A run repeats its soil names row after row; each row still shows its own,
// and a table filled again after a reset shows the names of the new run.
TEST(ResultForm, SoilNamesShowRowByRowAndAgainAfterAReset)
{
    ResultForm form;
    const std::vector<std::vector<const char*>> runs = {{"Sand", "Sand", "Clay", "Sand", "Silt", "Silt"},
                                                        {"Clay", "Peat", "Peat", "Sand"}};
    for (const std::vector<const char*>& names : runs) {
        form.Reset();
        form.Shaft_TitleList("Depth,Soil Denotation");
        form.Shaft_UnitList("m,--");
        for (size_t i = 0; i < names.size(); ++i)
            form.Add_ShaftLine({0.5 * static_cast<double>(i + 1), std::string(names[i])});
        const ResultTable& shaft = form.ShaftGrid();
        ASSERT_EQ(shaft.DataRows(), static_cast<int>(names.size()));
        for (size_t i = 0; i < names.size(); ++i) {
            const int row = static_cast<int>(i) + 1;
            EXPECT_EQ(shaft.Text(row + 1, 2), names[i]) << "row " << row;
            EXPECT_EQ(shaft.TextValue(row, 2), names[i]) << "row " << row;
            EXPECT_FALSE(shaft.IsNumber(row + 1, 2));
        }
    }
}

// A run writes its rows value by value; a table so filled is the one that
// rows of variants give: every cell's text, the widths and the extremes,
// for numbers, soil names, an empty cell, numbers shown by the column's
// pattern and by another, and a value passed as a variant.
TEST(ResultForm, RowsOfSeparateValuesFillTheTableAsRowsOfVariants)
{
    const auto start = [](ResultForm& form) {
        form.Reset();
        form.Shaft_TitleList("Depth,qc,a,rs,Rs,Soil Denotation");
        form.Shaft_UnitList("m,MPa,--,KPa,KN,--");
    };
    ResultForm variants, values;
    start(variants);
    start(values);
    const CellValue adhesion = 0.75;
    variants.Add_ShaftLine({0.5, 1.25, std::string(), 3.5, NumberAsText{12.34, "0.#"}, std::string("Sand")});
    variants.Add_ShaftLine({1.0, 123456.5, adhesion, -2.0, NumberAsText{98765.4, "0.#"}, std::string("Sand")});
    variants.Add_ShaftLine({1.5, 0.001, 0.5, 27.5, NumberAsText{7.0, "#.#"}, std::string("Silty Clay-Stiff Clay")});
    variants.Add_ShaftLine({2.0, 3.0, std::string("n/a"), 1.0, 4.5, std::string("Sand"), 99.0});
    values.AddShaftValues(0.5, 1.25, std::string_view(), 3.5, NumberAsText{12.34, "0.#"}, "Sand");
    values.AddShaftValues(1.0f, 123456.5, adhesion, -2.0, NumberAsText{98765.4, "0.#"}, std::string("Sand"));
    values.AddShaftValues(1.5, 0.001, 0.5, 27.5, NumberAsText{7.0, "#.#"}, "Silty Clay-Stiff Clay");
    values.AddShaftValues(2, 3.0, "n/a", 1.0, 4.5, "Sand", 99.0);
    const ResultTable& a = variants.ShaftGrid();
    const ResultTable& b = values.ShaftGrid();
    ASSERT_EQ(a.Rows(), b.Rows());
    ASSERT_EQ(a.Cols(), b.Cols());
    for (int c = 0; c < a.Cols(); ++c) {
        EXPECT_EQ(a.ColWidth(c), b.ColWidth(c)) << c;
        for (int r = 0; r < a.Rows(); ++r) {
            EXPECT_EQ(a.Text(r, c), b.Text(r, c)) << r << "," << c;
            EXPECT_EQ(a.IsNumber(r, c), b.IsNumber(r, c)) << r << "," << c;
        }
    }
    EXPECT_FLOAT_EQ(values.Maxd(), 2.0f);
    EXPECT_FLOAT_EQ(values.Maxrs(), variants.Maxrs());
    EXPECT_FLOAT_EQ(values.Maxrs(), 27.5f);
    EXPECT_THROW(values.AddShaftValues(1.0, 2.0), std::out_of_range);
    EXPECT_EQ(values.ShaftEntryCount(), 4);
}

TEST(ResultForm, ARowWithTooFewValuesIsRefusedAndChangesNothing)
{
    ResultForm form;
    form.Reset();
    form.Shaft_TitleList("Depth,qt,fs");
    form.Shaft_UnitList("m,MPa,KPa");
    EXPECT_THROW(form.Add_ShaftLine({1.0, 2.0}), std::out_of_range);
    EXPECT_EQ(form.ShaftGrid().Rows(), 3);
    EXPECT_EQ(form.ShaftGrid().Text(2, 0), "");
    EXPECT_FALSE(form.Computed);
    EXPECT_THROW(form.Shaft_UnitList("m,MPa"), std::out_of_range);
    EXPECT_EQ(form.ShaftGrid().Text(1, 2), "MPa");
}

// --- Units of the stored rows ------------------------------------------------

TEST(ResultForm, MetricProfilingRowsAreKeptInBaseUnits)
{
    ResultForm form;
    testing::FillSmallProfileResult(form);
    EXPECT_EQ(form.ShaftUnit(8), "");
    EXPECT_DOUBLE_EQ(form.ShaftValue(1, 3), 40.0 * 0.0010000000474974513);
    EXPECT_DOUBLE_EQ(form.ShaftValue(1, 1), 1.1);
    EXPECT_NEAR(form.fs(1, "KPa"), 40.0f, 1e-5);
    EXPECT_FLOAT_EQ(form.u2(2, "MPa"), static_cast<float>(20.0 * 0.0010000000474974513));
    EXPECT_FLOAT_EQ(form.qt(2, "MPa"), 12.5f);
    EXPECT_FLOAT_EQ(form.depth(2, "m"), 1.2f);
    EXPECT_FLOAT_EQ(form.Rf(1), 5.0f);
    EXPECT_FLOAT_EQ(form.qt(1, "furlong"), 0.0f);
    EXPECT_THROW(form.depth(3, "m"), std::out_of_range);
    EXPECT_THROW(form.depth(0, "m"), std::out_of_range);
}

TEST(ResultForm, EnglishRowsAreConvertedWithTheKipBasedKsi)
{
    ResultForm form;
    form.Reset();
    form.Shaft_TitleList("Depth,qt,fs,u0,u2,Rf,Soil Denotation");
    form.Shaft_UnitList("ft,ksi,ksi,ksi,ksi,%,--");
    form.Add_ShaftLine({10.0, 1.5, 0.02, 0.0, 0.01, 1.3, std::string("Sand")});
    EXPECT_DOUBLE_EQ(form.ShaftValue(1, 1), 10.0 * 0.30479999999999996);
    EXPECT_DOUBLE_EQ(form.ShaftValue(1, 2), 1.5 * kMPaPerKsi);
    EXPECT_FLOAT_EQ(form.qt(1, "ksi"), 1.5f);
    EXPECT_FLOAT_EQ(form.depth(1, "ft"), 10.0f);
    EXPECT_NEAR(form.fs(1, "KPa"), 0.02 * kMPaPerKsi * 1000, 1e-3);
    EXPECT_FLOAT_EQ(form.Maxd(), 10.0f); // in the depth column's unit, feet
}

// --- Totals --------------------------------------------------------------------

struct TotalsCase {
    bool metric;
    double rtt, rt, rs, ru;
    const char *rttCaption, *rtCaption, *rsCaption, *ruCaption;
};

void PrintTo(const TotalsCase& c, std::ostream* out)
{
    *out << (c.metric ? "metric " : "English ") << c.rtt << " " << c.rt << " " << c.rs << " " << c.ru;
}

class TotalsCaptions : public ::testing::TestWithParam<TotalsCase> {};

class UnitSwitchHost : public ResultFormHost {
public:
    bool metric = true;
    bool MetricUnits() const override { return metric; }
    UiServices* Ui() override { return nullptr; }
    bool RunAnalysis(int, ResultForm&) override { return false; }
};

TEST_P(TotalsCaptions, AreCutToOneDecimalAndFormattedPerUnitSystem)
{
    const TotalsCase& c = GetParam();
    UnitSwitchHost host;
    host.metric = c.metric;
    ResultForm form(&host);
    form.rtt(c.rtt);
    form.Rt(c.rt);
    form.Rs(c.rs);
    form.Ru(c.ru);
    EXPECT_EQ(form.rtt_val(), c.rttCaption);
    EXPECT_EQ(form.Rt_val(), c.rtCaption);
    EXPECT_EQ(form.Rs_val(), c.rsCaption);
    EXPECT_EQ(form.Ru_val(), c.ruCaption);
    EXPECT_FLOAT_EQ(form.Ru(), static_cast<float>(c.ru));
}

INSTANTIATE_TEST_SUITE_P(
    BothUnitSystems, TotalsCaptions,
    ::testing::Values(TotalsCase{true, 8.765, 12.34, 5.67, 18.01, "8.70 MPa", "12. KN", "6.KN", " 18KN"},
                      TotalsCase{true, 12.345, 1234.56, 98.76, 1333.32, "12.30 MPa", "1235. KN", "99.KN",
                                 " 1333.3KN"},
                      TotalsCase{true, 0, 0, 0, 0, ".00 MPa", ". KN", ".KN", " 0KN"},
                      TotalsCase{true, -0.04, -0.04, -0.04, -0.04, "-.10 MPa", "-. KN", "-.KN", "-.1KN"},
                      TotalsCase{false, 1.2345, 277.55, 22.07, 299.62, "1.2ksi", "277.5kip", "22kip",
                                 " 299.6kip"},
                      TotalsCase{false, 0.55, 0, 0.09, 0, "0.5ksi", "0kip", "0kip", " 0kip"}));

TEST(ResultForm, MobilizedValuesRestartWithARunAndAreInKipInEnglishUnits)
{
    UnitSwitchHost host;
    ResultForm form(&host);
    form.Mobilized(0, 1.0);
    form.Mobilized(1, 2.0);
    form.Reset();
    form.Mobilized(0, 5.0);
    EXPECT_FLOAT_EQ(form.Mobilized(1), 5.0f);
    EXPECT_FLOAT_EQ(form.Mobilized(2), 0.0f); // outside the curve: 0 (error box when a UI is given)
    host.metric = false;
    form.Mobilized(1, 1000.0);
    EXPECT_FLOAT_EQ(form.Mobilized(2), 224.82014388489208f);
    form.Density(0.019);
    EXPECT_DOUBLE_EQ(form.Density(), 0.019 * 0.22482014388489208 / (3.280839895013124 * 3.280839895013124 *
                                                                      3.280839895013124));
}

// --- Readers -----------------------------------------------------------------

TEST(ResultForm, DepthIndexFindsTheFirstRowNotAboveTheDepth)
{
    ResultForm form;
    EXPECT_EQ(form.DepthIndex(0), 1); // empty table
    testing::FillSmallPileResult(form);
    struct {
        double depth;
        int row;
    } cases[] = {{1.5, 2}, {0, 1}, {1.0, 1}, {2.5, 3}, {10, 3}, {-1, 1}};
    for (const auto& c : cases)
        EXPECT_EQ(form.DepthIndex(c.depth), c.row) << c.depth;
}

TEST(ResultForm, AUnitLookedUpOnceReadsWhatItsNameReads)
{
    // Each column converts from its own base: depth from metres, the
    // pressures from MPa; a unit of the other family, or unknown, reads 0.
    ResultForm form;
    testing::FillSmallProfileResult(form);
    using Unit = ResultForm::ColumnUnit;
    for (const char* unit : {"m", "ft", "cm", "MPa", "KPa", "ksi", "furlong"})
        for (int row = 1; row <= 2; ++row) {
            SCOPED_TRACE(std::string(unit) + " row " + std::to_string(row));
            EXPECT_EQ(form.depth(row, Unit::Length(unit)), form.depth(row, unit));
            EXPECT_EQ(form.qt(row, Unit::Pressure(unit)), form.qt(row, unit));
            EXPECT_EQ(form.fs(row, Unit::Pressure(unit)), form.fs(row, unit));
            EXPECT_EQ(form.u2(row, Unit::Pressure(unit)), form.u2(row, unit));
        }
    EXPECT_NE(form.fs(1, Unit::Pressure("KPa")), form.fs(1, Unit::Pressure("MPa")));
    EXPECT_THROW(form.depth(3, Unit::Length("m")), std::out_of_range);
}

TEST(ResultForm, ReadersUseTheKeptNumbersNotTheRoundedDisplay)
{
    // The display rounds 1.0004 m to "1.000" and 12.34 KPa to "12.3"; reading
    // the display back would place 1.0002 below the first row and lose the
    // second decimal of rs. The kept numbers answer exactly, whatever decimal
    // separator the display uses.
    ResultForm form;
    form.Reset();
    form.Shaft_TitleList("Depth,rs,Soil");
    form.Shaft_UnitList("m,KPa,--");
    form.Add_ShaftLine({1.0004, 12.34, std::string("Sand")});
    form.Add_ShaftLine({2.0, 20.0, std::string("Sand")});
    EXPECT_EQ(form.ShaftGrid().Text(2, 1), "1.000");
    EXPECT_EQ(form.DepthIndex(1.0002), 1);
    EXPECT_FLOAT_EQ(form.rss(1), 12.34f);
    EXPECT_FLOAT_EQ(form.rss(2), 20.0f);
    EXPECT_EQ(LocalizeNumberText(form.ShaftGrid().Text(2, 2), ','), "12,3");
    EXPECT_EQ(form.rss(0), 0.0f); // the unit row reads as no number
}

TEST(ResultForm, MaxdMaxrsAndColCat)
{
    FakeUiServices ui;
    ResultForms forms;
    forms.SetUi(&ui);
    ResultForm& form = forms(3);
    testing::FillSmallPileResult(form);
    EXPECT_FLOAT_EQ(form.Maxd(), 3.0f);
    EXPECT_FLOAT_EQ(form.Maxrs(), 27.5f); // in KPa, the rs column's unit
    EXPECT_EQ(form.ColCat("Rs"), 5);
    EXPECT_EQ(form.ColCat("rs"), 4);
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(form.ColCat("RS"), 0);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_NE(ui.LastMessage().find("in module ResultForm"), std::string::npos);

    // A profiling table has no "rs": Maxrs shows the error and gives 0.
    testing::FillSmallProfileResult(form);
    EXPECT_FLOAT_EQ(form.Maxrs(), 0.0f);
    EXPECT_GE(ui.messages.size(), 2u);
}

// A run's own form hands its table to the window with the extremes of its
// rows, read or not, and takes the window's earlier ones in exchange.
TEST(ResultForm, ATakenRunBringsTheExtremesOfItsRows)
{
    ResultForms forms;
    ResultForm& window = forms(3);
    testing::FillSmallPileResult(window);
    EXPECT_FLOAT_EQ(window.Maxd(), 3.0f);
    ResultForm run(&forms);
    run.Shaft_TitleList("Depth,qt,fs,rs,Rs,Soil Denotation");
    run.Shaft_UnitList("m,MPa,KPa,KPa,KN,--");
    run.Add_ShaftLine({0.5, 1.0, 10.0, 7.0, 0.5, std::string("Clay")});
    window.TakeRunFrom(run);
    EXPECT_FLOAT_EQ(window.Maxd(), 0.5f);
    EXPECT_FLOAT_EQ(window.Maxrs(), 7.0f);
    EXPECT_FLOAT_EQ(run.Maxd(), 3.0f);
    EXPECT_FLOAT_EQ(run.Maxrs(), 27.5f);
}

// A run that starts its table afresh ends with the extremes of its own
// rows, whether the rows it drops were read or not; a plain Reset keeps
// the dropped rows' extremes for a reader until the next titles.
TEST(ResultForm, ATableStartedAfreshHasTheExtremesOfItsOwnRows)
{
    for (bool readBefore : {false, true}) {
        SCOPED_TRACE(readBefore ? "extremes read before" : "extremes not read before");
        ResultForms forms;
        ResultForm& window = forms(3);
        testing::FillSmallPileResult(window);
        if (readBefore) {
            EXPECT_FLOAT_EQ(window.Maxd(), 3.0f);
        }
        window.ResetWithShaftTitles("Depth,qt,fs,rs,Rs,Soil Denotation");
        window.Shaft_UnitList("m,MPa,KPa,KPa,KN,--");
        window.Add_ShaftLine({0.5, 1.0, 10.0, 7.0, 0.5, std::string("Clay")});
        window.Add_ShaftLine({0.25, 1.0, 10.0, 6.0, 0.75, std::string("Clay")});
        EXPECT_FLOAT_EQ(window.Maxd(), 0.5f);
        EXPECT_FLOAT_EQ(window.Maxrs(), 7.0f);
    }
    ResultForms forms;
    ResultForm& window = forms(3);
    testing::FillSmallPileResult(window);
    window.Reset();
    EXPECT_FLOAT_EQ(window.Maxd(), 3.0f);
}

TEST(ResultForm, SoilTypeColoursComeFromTheLastMapSet)
{
    ResultForm form;
    testing::FillSmallPileResult(form);
    form.SetColorMap({"Clay", "Silt"}, {0x0000FF, 0x00FF00});
    form.SetColorMap({"sand", "Silt"}, {0x00FFFF, 0x00FF00});
    EXPECT_EQ(form.SoilTypeColor(1), 0x00FFFF); // keys ignore letter case
    EXPECT_EQ(form.SoilTypeColor(2), 0xFFFFFF); // Clay left with the first map
    EXPECT_EQ(form.SoilTypeColor(9), 0xFFFFFF);
    EXPECT_THROW(form.SetColorMap({"Sand", "SAND"}, {1, 2}), std::invalid_argument);
    EXPECT_EQ(form.SoilTypeColor(1), 1); // what came before the repeated name stays
}

// A reader of every row's colour in parts gives what SoilTypeColor gives,
// row by row: soil names in any case, a name the map lacks, a number naming
// a map item by its position, a number shown as a text.
TEST(ResultForm, SoilColoursReadInPartsAreThoseOfEachRow)
{
    ResultForm form;
    form.ResetWithShaftTitles("Depth,Soil");
    form.Shaft_UnitList("m,--");
    const std::vector<CellValue> soils{std::string("Sand"), std::string("CLAY"), std::string("Sand"),
                                       std::string("peat"), 2.0,                std::string("clay"),
                                       0.4,                 NumberAsText{1.0, "0"}, 7.0};
    for (std::size_t k = 0; k < soils.size(); ++k)
        form.Add_ShaftLine({0.5 * static_cast<double>(k + 1), soils[k]});
    form.SetColorMap({"sand", "Clay"}, {0x00FFFF, 0x0000FF});
    std::vector<int32_t> colours(soils.size() + 1, -1);
    form.ReadShaftRowsInParts([&](const ResultForm::ShaftRowsPart& part) {
        for (int row = part.First(); row <= part.Last(); ++row)
            colours[static_cast<std::size_t>(row)] = part.SoilTypeColor(row);
    });
    for (int row = 1; row <= static_cast<int>(soils.size()); ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(colours[static_cast<std::size_t>(row)], form.SoilTypeColor(row));
    }
    EXPECT_EQ(colours[2], 0x0000FF);
    EXPECT_EQ(colours[4], 0xFFFFFF);
    EXPECT_EQ(colours[5], 0x0000FF);
    EXPECT_EQ(colours[8], 0xFFFFFF); // its text, "1", names no soil
}

TEST(ResultForm, NotesAndDividersHoldSixteenSlots)
{
    ResultForm form;
    EXPECT_EQ(form.Note(1).Comment, "");
    form.Note(16, Annotation{0.25f, 0.5f, "dense sand"});
    form.Divider(3, DividerInfo{0.75f, true});
    EXPECT_EQ(form.Note(16).Comment, "dense sand");
    EXPECT_FLOAT_EQ(form.Note(16).Y, 0.5f);
    EXPECT_TRUE(form.Divider(3).Visible);
    EXPECT_THROW(form.Note(17), std::out_of_range);
    EXPECT_THROW(form.Divider(0, DividerInfo{}), std::out_of_range);
    form.Reset();
    EXPECT_EQ(form.Note(16).Comment, "dense sand");
}

TEST(ResultForm, PlotValuesComeFromTheKeptNumbers)
{
    ResultForm form;
    testing::FillSmallProfileResult(form);
    const auto eslami = form.EslamiPlotPoints(1, 5);
    ASSERT_EQ(eslami.size(), 2u);
    EXPECT_NEAR(eslami[0].X, 40.0, 1e-5);
    EXPECT_DOUBLE_EQ(eslami[0].Y, 0.785);

    // Robertson: columns depth, qt, fs, u0. The second row has qt = sigma v
    // and the third, at depth 0, sigma v = u0 = 0: neither can be placed, so
    // neither is sent
    // (and the row after them is not given their neighbour's values).
    ResultForm rob;
    rob.Shaft_TitleList("Depth,qt,fs,u0,u2,Rf,Soil Denotation");
    rob.Shaft_UnitList("m,MPa,KPa,KPa,KPa,%,--");
    rob.Add_ShaftLine({1.0, 1.0, 20.0, 0.0, 0.0, 2.0, std::string("Clay")});
    rob.Add_ShaftLine({10.0, 0.2, 20.0, 10.0, 0.0, 2.0, std::string("Clay")});
    rob.Add_ShaftLine({0.0, 3.0, 20.0, 0.0, 0.0, 2.0, std::string("Clay")});
    rob.Add_ShaftLine({4.0, 2.08, 40.0, 30.0, 0.0, 2.0, std::string("Clay")});
    const auto points = rob.RobertsonPlotPoints(1, 4, 0.02);
    ASSERT_EQ(points.size(), 2u);
    EXPECT_NEAR(points[0].X, 0.02 / 0.98 * 100, 1e-6);
    EXPECT_NEAR(points[0].Y, 0.98 / 0.02, 1e-6);
    EXPECT_NEAR(points[1].X, 0.04 / 2.0 * 100, 1e-6);
    EXPECT_NEAR(points[1].Y, 2.0 / (0.08 - 0.03), 1e-5); // u0 through the single KPa factor
    EXPECT_EQ(rob.RobertsonPlotPoints(2, 3, 0.02).size(), 0u);
}

// In English units the tables hold feet and ksi; the points are the same
// KPa, MPa and stresses as in metric units (one ksi is 6.894757293168361 MPa).
TEST(ResultForm, PlotValuesOfEnglishTablesAreInTheChartsUnits)
{
    ResultForm eslami;
    eslami.Shaft_TitleList("Depth,qt,fs,u0,u2,qE,Rf,Soil Denotation");
    eslami.ProfileForm();
    eslami.Shaft_UnitList("ft,ksi,ksi,ksi,ksi,ksi,%, ");
    eslami.Add_ShaftLine({32.8, 0.725, 0.0058, 0.0, 0.0, 0.58, 0.8, std::string("Sand")});
    const auto points = eslami.EslamiPlotPoints(1, 1);
    ASSERT_EQ(points.size(), 1u);
    EXPECT_NEAR(points[0].X, 0.0058 * kMPaPerKsi * 1000, 1e-9);
    EXPECT_NEAR(points[0].Y, 0.58 * kMPaPerKsi, 1e-9);

    ResultForm robertson;
    robertson.Shaft_TitleList("Depth,qt,fs,u0,u2,Rf,Soil Denotation");
    robertson.Shaft_UnitList("ft,ksi,ksi,ksi,ksi,%,--");
    robertson.Add_ShaftLine({32.808398950131235, 2.0 * kKsiPerMPa, 0.04 * kKsiPerMPa, 0.05 * kKsiPerMPa, 0.0, 2.0,
                             std::string("Clay")});
    const auto rob = robertson.RobertsonPlotPoints(1, 1, 0.018);
    ASSERT_EQ(rob.size(), 1u);
    // 10 m at 0.018 MN/m3: sigma v = 0.18 MPa.
    EXPECT_NEAR(rob[0].X, 100 * 0.04 / 1.82, 1e-9);
    EXPECT_NEAR(rob[0].Y, 1.82 / 0.13, 1e-9);
}

// --- Lazy recompute ----------------------------------------------------------

TEST(ResultFormLazy, ResetKeepsTheIdAndUpdateRunsTheAnalysisAgain)
{
    ResultForms forms;
    int runs = 0;
    forms.RegisterRun(3, [&] {
        ++runs;
        testing::FillSmallPileResult(forms(2));
    });
    ResultForm& dutch = forms(2);
    dutch.ID = 3;
    testing::FillSmallPileResult(dutch);
    dutch.Reset();
    EXPECT_EQ(dutch.ID, 3);
    EXPECT_FALSE(dutch.Computed);
    EXPECT_EQ(dutch.DataCount(), 3);
    EXPECT_EQ(runs, 1);
    dutch.Update();
    EXPECT_FLOAT_EQ(dutch.Maxd(), 3.0f);
    EXPECT_EQ(runs, 1);

    // Each lazy reader triggers the run while nothing is computed.
    for (auto read : {+[](ResultForm& f) { f.Update(); }, +[](ResultForm& f) { f.Maxd(); },
                      +[](ResultForm& f) { f.Maxrs(); }, +[](ResultForm& f) { f.ColCat("qt"); }}) {
        dutch.Reset();
        const int before = runs;
        read(dutch);
        EXPECT_EQ(runs, before + 1);
    }
}

TEST(ResultFormLazy, ARunThatWritesNoLineRunsAgainAtEveryRead)
{
    ResultForms forms;
    int runs = 0;
    forms.RegisterRun(8, [&] {
        ++runs;
        forms(0).Reset();
    });
    ResultForm& form = forms(0);
    form.ID = 8;
    EXPECT_EQ(form.DataCount(), 0);
    EXPECT_EQ(form.DataCount(), 0);
    EXPECT_EQ(runs, 2);
}

TEST(ResultFormLazy, WindowsWithoutARunOrWithAnUnknownIdComputeNothing)
{
    ResultForms forms;
    int runs = 0;
    forms.RegisterRun(9, [&] { ++runs; });
    for (int id : {0, 1, 10, 11, 9}) {
        forms(-1).ID = id;
        forms(-1).Update();
    }
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(forms(-1).DataCount(), 0);
}

TEST(ResultFormLazy, AReadFromInsideTheRunDoesNotStartItAgain)
{
    // While a run fills window 0, pending events let the graph window read
    // the same window; the table is not computed yet, and a second run would
    // reset it under the first.
    ResultForms forms;
    int runs = 0;
    int seenInside = -1;
    forms.RegisterRun(8, [&] {
        ++runs;
        ResultForm& form = forms(0);
        form.Reset();
        form.Shaft_TitleList("Depth,qt");
        seenInside = form.DataCount(); // lazy read before the first line
        form.Shaft_UnitList("m,MPa");
        form.Add_ShaftLine({1.0, 2.0});
        form.Add_ShaftLine({2.0, 3.0});
    });
    forms(0).ID = 8;
    EXPECT_EQ(forms(0).DataCount(), 2);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(seenInside, 0);

    // The same holds for a run started directly (a dialog's Proceed) and a
    // read of the window from another window's run.
    forms(0).Reset();
    runs = 0;
    EXPECT_TRUE(forms.Run(8));
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(forms(0).DataCount(), 2);
    EXPECT_FALSE(forms.Run(5));
}

TEST(ResultFormLazy, NoRunStartsWhileAnotherFillsItsWindow)
{
    // The Robertson run lets events run; a graph window then reads the
    // Eslami-Fellenius window, and the user presses another Proceed.
    ResultForms forms;
    int eslamiRuns = 0;
    bool busyInside = false;
    forms.RegisterRun(8, [&] {
        ++eslamiRuns;
        forms(0).Reset();
        forms(0).Shaft_TitleList("Depth");
        forms(0).Shaft_UnitList("m");
        forms(0).Add_ShaftLine({1.0});
    });
    forms.RegisterRun(9, [&] {
        busyInside = forms.RunInProgress();
        forms(0).Update();
        EXPECT_TRUE(forms.Run(8));
    });
    forms(0).ID = 8;
    EXPECT_FALSE(forms.RunInProgress());
    EXPECT_TRUE(forms.Run(9));
    EXPECT_TRUE(busyInside);
    EXPECT_EQ(eslamiRuns, 0);
    EXPECT_FALSE(forms.RunInProgress());
    // Afterwards the read computes as before.
    EXPECT_EQ(forms(0).DataCount(), 1);
    EXPECT_EQ(eslamiRuns, 1);
}

TEST(ResultFormLazy, AFailingRunIsReportedAndTheReaderGoesOn)
{
    FakeUiServices ui;
    ResultForms forms;
    forms.SetUi(&ui);
    forms.RegisterRun(2, [] { throw std::runtime_error("no sounding"); });
    forms(1).ID = 2;
    EXPECT_EQ(forms(1).DataCount(), 0);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_NE(ui.LastMessage().find("no sounding"), std::string::npos);
}

TEST(ResultForms, WindowsAreCreatedOnFirstUseAndTheProjectResetClearsThem)
{
    ResultForms forms;
    EXPECT_FALSE(forms.Exists(3));
    std::vector<int> created;
    forms.SetCreationListener([&](int w, ResultForm&) { created.push_back(w); });
    ResultForm& a = forms(3);
    EXPECT_EQ(&a, &forms(3));
    EXPECT_TRUE(forms.Exists(3));
    EXPECT_THROW(forms(7), std::out_of_range);
    EXPECT_THROW(forms(-3), std::out_of_range);
    testing::FillSmallPileResult(a);
    a.ID = 4;
    forms(-1).GotData = true;
    forms.ProjectReset();
    EXPECT_FALSE(a.GotData);
    EXPECT_EQ(a.ShaftGrid().Rows(), 3);
    EXPECT_EQ(a.ID, 4);
    EXPECT_TRUE(forms(-1).GotData); // the reset clears GotData of windows 0..6 only
    EXPECT_EQ(created.front(), 3);
    EXPECT_EQ(created.size(), 9u);
}

} // namespace
} // namespace sondrix

namespace sondrix {
namespace {

TEST(ResultForms, FollowTheProgramsUnitSystemInTheResultsState)
{
    FakeUiServices ui;
    CoreState core(ui);
    Units& units = core.Units;
    units.Tag = Units::kLoadingTag;
    bool switched = false;
    units.SetMetric(false, ui, core.Pile_Info, switched);
    ResultsState results(core);
    ResultForms& forms = results.Forms;
    forms(3).Rt(277.55);
    EXPECT_EQ(forms(3).Rt_val(), "277.5kip");
    units.SetMetric(true, ui, core.Pile_Info, switched);
    forms(3).Rt(277.55);
    EXPECT_EQ(forms(3).Rt_val(), "278. KN");
    EXPECT_EQ(forms.Ui(), &ui);
}

// What follows a change of the analyses' inputs: the used pile methods run
// again for a pile or readings, the profilings for readings only, and the
// Robertson-Campanella results, which nothing computes, leave the project
// when the readings change.
TEST(ResultForms, AChangedInputRunsAgainWhatUsedItAndDropsWhatCannotRun)
{
    struct Case {
        bool readingsChanged;
        std::vector<int> runs; // result codes, in the order they ran
        bool campanellaKept;
    };
    for (const Case& c : {Case{false, {3}, true}, Case{true, {9, 8, 3}, false}}) {
        SCOPED_TRACE(c.readingsChanged ? "readings" : "pile");
        FakeUiServices ui;
        ResultForms forms;
        forms.SetUi(&ui);
        std::vector<int> runs;
        for (int id : {3, 4, 8, 9})
            forms.RegisterRun(id, [&runs, id] { runs.push_back(id); });
        SummaryClass summary;
        summary.SetUsed(2, true); // Dutch (code 3); LCPC (code 4) not used
        for (int entry : {1, 2, 3})
            summary.SetProfileUsed(entry, true);
        MenuState menus;
        menus.SetEnabled(menu::RobertsonCampanellaProfilingResults, true);

        RecomputeUsedAnalyses(forms, summary, menus, c.readingsChanged);

        EXPECT_EQ(runs, c.runs);
        EXPECT_EQ(summary.ProfileUsed(3), c.campanellaKept);
        EXPECT_EQ(menus.Enabled(menu::RobertsonCampanellaProfilingResults), c.campanellaKept);
        EXPECT_TRUE(summary.Used(2));
        EXPECT_TRUE(summary.ProfileUsed(1));
        if (c.campanellaKept) {
            EXPECT_TRUE(ui.messages.empty()) << ui.LastMessage();
        } else {
            ASSERT_EQ(ui.messages.size(), 1u);
            EXPECT_EQ(ui.messages[0].text.rfind("Robertson-Campanella profiling could not be computed again", 0), 0u)
                << ui.messages[0].text;
        }
    }
}

} // namespace
} // namespace sondrix
