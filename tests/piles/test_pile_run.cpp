#include "piles/pile_run.h"

#include "core/analysis_index.h"
#include "core/units.h"
#include "piles/pile_method_table.h"
#include "piles/pile_test_support.h"
#include "piles/shaft_row_writer.h"
#include "piles/soil_layers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace sondrix {
namespace {

using testing::MakePile;
using testing::MakeSounding;
using testing::PileRunFixture;
using testing::TrivialPileMethod;

// Ten readings every 0.5 m from 0.5 m; the pile toe at 3 m, 0.25 m wide, and
// a zone of 4 widths above and below the toe: 2.0 m to 4.0 m, readings 3..7
// with the toe at reading 5.
Data SmallSounding()
{
    return MakeSounding({{0.5, 2}, {1.0, 3}, {1.5, 4}, {2.0, 5}, {2.5, 4},
                         {3.0, 6}, {3.5, 8}, {4.0, 7}, {4.5, 9}, {5.0, 12}});
}

PileGeometry SmallPile() { return MakePile(0.25f, 3.0f, 0.8f, 0.05f); }

TrivialPileMethod SmallMethod()
{
    TrivialPileMethod method;
    method.above = 4;
    method.below = 4;
    return method;
}

TEST(PileMethodTable, AgreesWithTheAnalysisNumbering)
{
    for (const PileMethodInfo& m : kPileMethods) {
        const AnalysisRow* row = AnalysisByWindowIndex(m.WindowIndex);
        ASSERT_NE(row, nullptr) << m.Method;
        EXPECT_EQ(row->SummaryEntry, m.SummaryIndex) << m.Method;
        EXPECT_EQ(row->MenuPos, m.MenuPos) << m.Method;
        EXPECT_EQ(row->ResultFormID, m.ResultFormID) << m.Method;
        EXPECT_EQ(row->SummaryName, m.Method) << m.Method;
    }
    EXPECT_EQ(PileMethodByWindowIndex(0), nullptr);
    EXPECT_EQ(PileMethodByWindowIndex(4)->Method, "Schmertmann");
}

TEST(PileMethodTable, HoldsEveryPileRowOfTheAnalysesFoundByItsId)
{
    std::size_t n = 0;
    for (const AnalysisRow& row : kAnalyses) {
        if (row.Kind != SummaryKind::Pile)
            continue;
        ASSERT_LT(n, kPileMethods.size());
        EXPECT_EQ(kPileMethods[n].Id, row.Id) << row.Name;
        EXPECT_EQ(&PileMethodRow(row.Id), &kPileMethods[n]) << row.Name;
        ++n;
    }
    EXPECT_EQ(n, kPileMethods.size());
    static_assert(PileMethodRow(AnalysisId::Tumay).WindowIndex == 5);
    static_assert(!PileMethodRow(AnalysisId::EslamiFelleniusPile).GotData);
    EXPECT_THROW(PileMethodRow(AnalysisId::EslamiFelleniusProfile), std::invalid_argument);
}

TEST(PileRun, SmallSoundingWorkedByHand)
{
    PileRunFixture f;
    TrivialPileMethod method = SmallMethod();
    const Data data = SmallSounding();
    const RunOutcome outcome = f.Run(method, data, SmallPile());
    ASSERT_TRUE(outcome.done) << outcome.message;

    ResultForm& window = f.results(2);
    EXPECT_EQ(window.Method, "Dutch");
    // Toe zone 2.0 m .. 4.0 m: five toe rows, depth and qc.
    ASSERT_EQ(window.ToeEntryCount(), 5);
    EXPECT_DOUBLE_EQ(window.ToeGrid().Number(1, 1), 2.0);
    EXPECT_DOUBLE_EQ(window.ToeGrid().Number(5, 1), 4.0);
    EXPECT_DOUBLE_EQ(window.ToeGrid().Number(3, 2), 6.0);
    // Minimum-path average: below the toe qc1 = (8 + 7)/2, qcmin = 7; going
    // up from the toe the running minimum is 6, 4, 4, so qc2 = 14/3.
    const double q = ((7.5 + 7.0) / 2 + 14.0 / 3) / 2;
    EXPECT_NEAR(q, 5.958333, 1e-6);
    const double Rt = 1000 * 0.05 * q;
    EXPECT_EQ(window.rtt_val(), "5.90 MPa"); // cut to one decimal

    // Shaft: readings 0..5, dz 0.5 m but 0 for the first; rs = qc/100.
    // Rs = (0.03 + 0.04 + 0.05 + 0.04 + 0.06) × 0.5 × 0.8 × 1000 = 88 kN.
    ASSERT_EQ(window.ShaftEntryCount(), 5); // the first reading has no row
    EXPECT_DOUBLE_EQ(window.ShaftValue(1, 1), 1.0);
    EXPECT_NEAR(window.ShaftValue(1, 3), 0.03, 1e-8); // rs 30 KPa kept in MPa
    EXPECT_NEAR(window.ShaftValue(5, 4), 88.0, 1e-4);
    EXPECT_EQ(window.ShaftGrid().TextValue(5, 5), "");
    // The first reading has a mobilised value but no row.
    const double mobilised[] = {0, 12, 28, 48, 64, 88};
    for (int i = 0; i < 6; ++i)
        EXPECT_NEAR(window.Mobilized(i + 1), mobilised[i], 1e-3) << i;
    EXPECT_NEAR(window.Ru(), Rt + 88, 1e-3);

    // The summary entry in kN, the menus and GotData.
    EXPECT_TRUE(f.summary.Used(2));
    EXPECT_NEAR(f.summary.Rt(2), Rt, 1e-3);
    EXPECT_NEAR(f.summary.Rs(2), 88, 1e-3);
    EXPECT_NEAR(f.summary.R(2), Rt + 88, 1e-3);
    EXPECT_TRUE(f.menus.Enabled(menu::DutchPileResults));
    EXPECT_TRUE(f.menus.Enabled(menu::ResultsSummary));
    EXPECT_TRUE(f.menus.Enabled(menu::DutchPileGraph));
    EXPECT_FALSE(f.menus.Enabled(menu::LcpcPileResults));
    EXPECT_TRUE(window.GotData);

    // The status line: the toe, the shaft and its progress, cleared at the end.
    EXPECT_EQ(f.host.statuses.front(), "Calculating Toe Resistance...");
    EXPECT_EQ(f.host.statuses[1], "Calculating Shaft Resistance...");
    EXPECT_EQ(f.host.statuses[2], "Calculating Shaft Resistance... 0 %");
    EXPECT_EQ(f.host.statuses[f.host.statuses.size() - 2], "Calculating Shaft Resistance... 100 %");
    EXPECT_EQ(f.host.LastStatus(), "");
    EXPECT_EQ(f.host.pointerDepth, 0);
    EXPECT_EQ(f.host.maxPointerDepth, 1);
}

// The shaft's progress shows each whole percent of its readings once, as
// it is reached, for any count of readings.
TEST(PileRun, TheShaftProgressShowsEachWholePercentOnceAsItIsReached)
{
    const std::string prefix = "Calculating Shaft Resistance... ";
    for (int readings : {10, 17, 451}) {
        SCOPED_TRACE(readings);
        std::vector<testing::Reading> values;
        const double step = 5.0 / readings;
        for (int k = 1; k <= readings; ++k)
            values.push_back({step * k, 2.0 + 0.01 * k});
        PileRunFixture f;
        TrivialPileMethod method = SmallMethod();
        ASSERT_TRUE(f.Run(method, MakeSounding(values), SmallPile()).done);
        std::vector<std::string> shown;
        for (const std::string& status : f.host.statuses)
            if (status.size() > prefix.size() && status.compare(0, prefix.size(), prefix) == 0)
                shown.push_back(status.substr(prefix.size()));
        // The readings of the shaft are the first down to the toe's.
        const int last = f.results(2).ShaftEntryCount();
        std::vector<std::string> expected;
        int before = -1;
        for (int k = 0; k <= last; ++k) {
            const int percent = static_cast<int>(std::floor(100.0 * k / last));
            if (percent != before)
                expected.push_back(std::to_string(percent) + " %");
            before = percent;
        }
        EXPECT_EQ(shown, expected);
    }
}

TEST(PileRun, EnglishUnitsGiveKipTotalsAndKeepTheSummaryInKN)
{
    PileRunFixture f;
    f.units = UnitSystem::English;
    TrivialPileMethod method = SmallMethod();
    ASSERT_TRUE(f.Run(method, SmallSounding(), SmallPile()).done);
    ResultForm& window = f.results(2);
    const double Rt = 1000 * 0.05 * (((7.5 + 7.0) / 2 + 14.0 / 3) / 2);
    // 1 kip = 4.448 kN and 1 ksi = 6.894757293168361 MPa.
    EXPECT_NEAR(window.Ru(), (Rt + 88) / 4.448, 1e-3);
    EXPECT_EQ(window.Rt_val(), "66.9kip");
    EXPECT_EQ(window.rtt_val(), "0.8ksi");
    EXPECT_NEAR(f.summary.Rt(2), Rt, 1e-3);
    // The toe rows in ft and ksi, the shaft rows stored back in metres and MPa.
    EXPECT_NEAR(window.ToeGrid().Number(1, 1), 2.0 / 0.3048, 1e-4);
    EXPECT_NEAR(window.ToeGrid().Number(3, 2), 6.0 / kMPaPerKsi, 1e-6);
    EXPECT_NEAR(window.ShaftValue(1, 1), 1.0, 1e-6);
    EXPECT_NEAR(window.ShaftValue(5, 4), 88.0 / 4.448, 1e-4); // the Rs column in kip
    EXPECT_NEAR(window.Mobilized(6), 88.0 / 4.448, 1e-3);
}

TEST(PileRun, TheFirstReadingAddsItsIntervalRuleWithoutARow)
{
    PileRunFixture f;
    TrivialPileMethod method = SmallMethod();
    method.firstInterval = 0.25; // a method whose first reading counts a quarter metre
    ASSERT_TRUE(f.Run(method, SmallSounding(), SmallPile()).done);
    // 0.02 × 0.25 × 0.8 × 1000 = 4 kN more.
    EXPECT_NEAR(f.results(2).Mobilized(1), 4.0, 1e-4);
    EXPECT_NEAR(f.summary.Rs(2), 92.0, 1e-3);
    EXPECT_EQ(f.results(2).ShaftEntryCount(), 5);

    // Tributary lengths: half the interval at the first reading, the full
    // interval between neighbours.
    method.interval = ShaftInterval::Tributary;
    ASSERT_TRUE(f.Run(method, SmallSounding(), SmallPile()).done);
    EXPECT_NEAR(f.summary.Rs(2), 1000 * 0.8 * (0.02 * 0.25 + (0.03 + 0.04 + 0.05 + 0.04 + 0.06) * 0.5), 1e-3);
}

TEST(PileRun, ASecondRunResetsTheWindowAndOverwritesItsSummaryEntry)
{
    PileRunFixture f;
    TrivialPileMethod method = SmallMethod();
    ASSERT_TRUE(f.Run(method, SmallSounding(), SmallPile()).done);
    ASSERT_TRUE(f.Run(method, SmallSounding(), MakePile(0.25f, 2.0f, 0.8f, 0.05f)).done);
    EXPECT_EQ(f.results(2).ShaftEntryCount(), 3);
    EXPECT_NEAR(f.summary.Rs(2), 1000 * 0.8 * 0.5 * (0.03 + 0.04 + 0.05), 1e-3);
}

TEST(PileRun, AZoneReachingBelowTheLastReadingIsCutThereAndSaysSo)
{
    PileRunFixture f;
    TrivialPileMethod method = SmallMethod();
    // Toe at 4.5 m: the zone asks down to 5.5 m, the sounding ends at 5.0 m.
    ASSERT_TRUE(f.Run(method, SmallSounding(), MakePile(0.25f, 4.5f, 0.8f, 0.05f)).done);
    EXPECT_EQ(f.host.LastStatus(), "Toe zone cut at the last reading, 5.0 m (the zone reaches down to 5.5 m).");
    const ResultForm& window = f.results(2);
    EXPECT_EQ(window.ToeEntryCount(), 4); // 3.5 m .. 5.0 m
    // Below the toe only the reading at 5.0 m (qc 12): qc1 = qcmin = 12;
    // up from the toe (4.5, 4.0, 3.5 m) the running minimum is 9, 7, 7.
    const double q = ((12.0 + 12.0) / 2 + (9.0 + 7 + 7) / 3) / 2;
    EXPECT_NEAR(f.summary.Rt(2), 1000 * 0.05 * q, 1e-3);
}

struct Refusal {
    const char* name;
    Data data;
    PileGeometry pile;
    const char* message;
};

TEST(PileRun, RefusesBeforeAnythingIsResetWithAMessageNamingTheDepths)
{
    const Refusal cases[] = {
        {"empty sounding", Data(), SmallPile(),
         "The Dutch method needs a sounding: the project holds no readings."},
        {"toe below the last reading", SmallSounding(), MakePile(0.25f, 6.0f, 0.8f, 0.05f),
         "The pile toe lies at 6.0 m, below the last reading of the sounding at 5.0 m: the Dutch method needs "
         "readings down to 6.0 m at least."},
        {"toe above the first reading", SmallSounding(), MakePile(0.25f, 0.25f, 0.8f, 0.05f),
         "The pile toe lies at 0.25 m, above the first reading of the sounding at 0.5 m: the Dutch method needs "
         "readings down to the toe."},
        {"no reading below the toe", SmallSounding(), MakePile(0.25f, 5.0f, 0.8f, 0.05f),
         "The toe zone of the Dutch method, 4.0 m to 6.0 m, holds no reading below the pile toe at 5.0 m (the "
         "sounding reaches 5.0 m)."},
        {"no width", SmallSounding(), MakePile(0.0f, 3.0f, 0.8f, 0.05f),
         "The pile width must be greater than 0 for the Dutch method (Input > Pile...)."},
    };
    for (const Refusal& c : cases) {
        PileRunFixture f;
        TrivialPileMethod method = SmallMethod();
        ASSERT_TRUE(f.Run(method, SmallSounding(), SmallPile()).done);
        const int rows = f.results(2).ShaftEntryCount();
        const float rs = f.summary.Rs(2);
        f.host.statuses.clear();

        const RunOutcome outcome = f.Run(method, c.data, c.pile);
        EXPECT_FALSE(outcome.done) << c.name;
        EXPECT_EQ(outcome.message, c.message) << c.name;
        EXPECT_EQ(f.results(2).ShaftEntryCount(), rows) << c.name;
        EXPECT_EQ(f.summary.Rs(2), rs) << c.name;
        EXPECT_TRUE(f.host.statuses.empty()) << c.name;
        EXPECT_EQ(f.host.maxPointerDepth, 1) << c.name;
    }
}

// The sounding with one reading changed.
Data SmallSoundingWith(int index, double qc, double fs = 0)
{
    Data data = SmallSounding();
    data.SetQc(index, "MPa", static_cast<float>(qc));
    data.SetFs(index, "KPa", static_cast<float>(fs));
    return data;
}

Data SmallSoundingWithU2(int index, double u2MPa)
{
    Data data = SmallSounding();
    data.SetU2(index, "MPa", u2MPa);
    return data;
}

Data SmallSoundingWithDepth(int index, double depth)
{
    Data data = SmallSounding();
    data.SetDepth(index, "m", depth);
    return data;
}

// Inputs that no law can compute with, and numbers that overflow on the
// way: refused naming the width or the reading, the window, the summary
// and the menus as the run before left them, the status line cleared.
// A row with a number that is not finite goes nowhere: the run is refused
// on it, and the table keeps the rows before.
TEST(PileRun, TheShaftRowsWriterAddsOnlyRowsOfFiniteNumbers)
{
    ResultForm window;
    window.Shaft_TitleList("Depth,qc,Soil Denotation");
    window.Shaft_UnitList("m,MPa,--");
    ShaftRowWriter rows(window);
    EXPECT_TRUE(rows.Add(1.0, 2.5f, "Sand"));
    EXPECT_FALSE(rows.Add(1.5, std::numeric_limits<double>::infinity(), "Sand"));
    EXPECT_FALSE(rows.Add(std::numeric_limits<float>::quiet_NaN(), 2.0, "Sand"));
    EXPECT_FALSE(rows.Add(1.5, CellValue(std::nan("")), "Sand"));
    EXPECT_TRUE(rows.Add(2.0, CellValue(3.0), std::string("Clay")));
    ASSERT_EQ(window.ShaftEntryCount(), 2);
    EXPECT_EQ(window.ShaftGrid().Text(3, 3), "Clay");
}

// A total is usable where it, its single and its single in kip are all
// finite, to the last double before a single overflows.
TEST(PileRun, ATotalIsFiniteExactlyWhereItsSinglesAre)
{
    const double limit = 0x1.ffffffp+127;
    std::vector<double> values = {0, -0.0, 1, 1e300, std::numeric_limits<double>::infinity(), std::nan(""),
                                  std::numeric_limits<float>::max()};
    for (double v = limit; values.size() < 40; v = std::nextafter(v, 0.0))
        values.push_back(v);
    for (double v = std::nextafter(limit, 1e300), k = 0; k < 10; ++k, v = std::nextafter(v, 1e300))
        values.push_back(v);
    for (double v : std::vector<double>(values))
        values.push_back(-v);
    for (double kN : values) {
        const bool plain = std::isfinite(kN) && std::isfinite(static_cast<float>(kN)) &&
                           std::isfinite(static_cast<float>(kN * kKipPerKN));
        EXPECT_EQ(TotalFinite(kN), plain) << kN;
    }
    EXPECT_TRUE(TotalFinite(std::nextafter(limit, 0.0)));
    EXPECT_FALSE(TotalFinite(limit));
}

TEST(PileRun, RefusesUnusableReadingsAndResultsThatAreNotFiniteNumbers)
{
    const float inf = std::numeric_limits<float>::infinity();
    const Refusal cases[] = {
        {"negative qc along the shaft", SmallSoundingWith(2, -1e24), SmallPile(),
         "The reading 3 at 1.5 m holds qc = -1E+24 MPa: qc cannot be negative (a void marker of the sounding "
         "file?), so the Dutch method cannot use it (Input > CPT Data...)."},
        {"void marker in the toe zone below the toe", SmallSoundingWith(6, -999999), SmallPile(),
         "The reading 7 at 3.5 m holds qc = -999999.0 MPa: qc cannot be negative (a void marker of the sounding "
         "file?), so the Dutch method cannot use it (Input > CPT Data...)."},
        // Markers that no file declares, read as readings; the pile length
        // and the toe zone reach from the first reading to the eighth.
        {"qc marker 9999 along the shaft", SmallSoundingWith(2, 9999), SmallPile(),
         "The reading 3 at 1.5 m holds qc = 9999.0 MPa: no cone measures a qc above 200.0 MPa (a void marker of the "
         "sounding file?), so the Dutch method cannot use it (Input > CPT Data...)."},
        {"qc marker 1e10 in the toe zone below the toe", SmallSoundingWith(7, 1e10), SmallPile(),
         "The reading 8 at 4.0 m holds qc = 1E+10 MPa: no cone measures a qc above 200.0 MPa (a void marker of the "
         "sounding file?), so the Dutch method cannot use it (Input > CPT Data...)."},
        {"fs marker 99999 kPa", SmallSoundingWith(4, 3, 99999), SmallPile(),
         "The reading 5 at 2.5 m holds fs = 99.999 MPa: no cone measures an fs above 5.0 MPa (a void marker of the "
         "sounding file?), so the Dutch method cannot use it (Input > CPT Data...)."},
        {"fs below -1 MPa", SmallSoundingWith(0, 2, -1500), SmallPile(),
         "The reading 1 at 0.5 m holds fs = -1.5 MPa: no cone measures an fs below -1.0 MPa (a void marker of the "
         "sounding file?), so the Dutch method cannot use it (Input > CPT Data...)."},
        {"u2 marker -999999", SmallSoundingWithU2(5, -999999), SmallPile(),
         "The reading 6 at 3.0 m holds u2 = -999999.0 MPa: no cone measures a u2 below -1.0 MPa (a void marker of "
         "the sounding file?), so the Dutch method cannot use it (Input > CPT Data...)."},
        {"u2 marker 99.999", SmallSoundingWithU2(1, 99.999), SmallPile(),
         "The reading 2 at 1.0 m holds u2 = 99.999 MPa: no cone measures a u2 above 20.0 MPa (a void marker of the "
         "sounding file?), so the Dutch method cannot use it (Input > CPT Data...)."},
        // A depth typed 1.0 for 2.0: the shaft sum would take an interval
        // of -0.5 m there and +1.5 m after it.
        {"a depth that goes back up along the shaft", SmallSoundingWithDepth(3, 1.0), SmallPile(),
         "The reading 4 at 1.0 m lies above the reading 3 before it, at 1.5 m: the depths must go down along the "
         "pile (a depth typed wrong?), so the Dutch method cannot use it (Input > CPT Data...)."},
        {"a depth that goes back up in the toe zone", SmallSoundingWithDepth(7, 3.2), SmallPile(),
         "The reading 8 at 3.2 m lies above the reading 7 before it, at 3.5 m: the depths must go down along the "
         "pile (a depth typed wrong?), so the Dutch method cannot use it (Input > CPT Data...)."},
        {"qc not a number", SmallSoundingWith(1, std::nan("")), SmallPile(),
         "The reading 2 at 1.0 m holds a qc that is not a finite number: the Dutch method cannot use it (Input > "
         "CPT Data...)."},
        {"fs infinite", SmallSoundingWith(4, 3, inf), SmallPile(),
         "The reading 5 at 2.5 m holds an fs that is not a finite number: the Dutch method cannot use it (Input > "
         "CPT Data...)."},
        {"a width whose toe area overflows", SmallSounding(), MakePile(1e27f, 3.0f, 3.14e27f, inf),
         "The toe area of the pile is not a finite number (the pile width is 1E+30 mm): the Dutch method cannot "
         "compute with it (Input > Pile...)."},
        {"a toe typed as 1e30 m", SmallSounding(), MakePile(0.25f, 1e30f, 0.8f, 0.05f),
         "The pile toe lies at 1E+30 m, below the last reading of the sounding at 5.0 m: the Dutch method needs "
         "readings down to 1E+30 m at least."},
        {"a toe capacity beyond a single", SmallSounding(), MakePile(0.25f, 3.0f, 0.8f, 1e37f),
         "The toe capacity Rt of the Dutch method (the pile width is 250.0 mm) is "
         "not a finite number: the Dutch run is refused and its results stay as they were."},
        {"a shaft capacity beyond a single", SmallSounding(), MakePile(0.25f, 3.0f, 3e38f, 0.05f),
         "The shaft capacity of the Dutch method from the reading at 1.0 m on (the pile width is 250.0 mm) is not "
         "a finite number: the Dutch run is refused and its results stay as they were."},
    };
    for (const Refusal& c : cases) {
        PileRunFixture f;
        TrivialPileMethod method = SmallMethod();
        ASSERT_TRUE(f.Run(method, SmallSounding(), SmallPile()).done);
        const ResultForm& window = f.results(2);
        const int rows = window.ShaftEntryCount();
        const int toeRows = window.ToeEntryCount();
        const std::string rt = window.Rt_val();
        const float rs = f.summary.Rs(2);
        f.menus.SetEnabled(menu::ResultsSummary, false);

        const RunOutcome outcome = f.Run(method, c.data, c.pile);
        EXPECT_FALSE(outcome.done) << c.name;
        EXPECT_EQ(outcome.message, c.message) << c.name;
        EXPECT_EQ(window.ShaftEntryCount(), rows) << c.name;
        EXPECT_EQ(window.ToeEntryCount(), toeRows) << c.name;
        EXPECT_EQ(window.Rt_val(), rt) << c.name;
        EXPECT_TRUE(std::isfinite(window.Ru())) << c.name;
        EXPECT_EQ(f.summary.Rs(2), rs) << c.name;
        EXPECT_FALSE(f.menus.Enabled(menu::ResultsSummary)) << c.name;
        EXPECT_EQ(f.host.LastStatus(), "") << c.name;
        EXPECT_EQ(f.host.pointerDepth, 0) << c.name;
    }
}

TEST(PileRun, ANegativeQcBelowTheToeZoneAndANegativeFsAreUsed)
{
    PileRunFixture f;
    TrivialPileMethod method = SmallMethod();
    // Below the zone (2.0 m to 4.0 m): the law reads no reading there.
    EXPECT_TRUE(f.Run(method, SmallSoundingWith(9, -999999), SmallPile()).done);
    // A sleeve friction a little below 0 is a real reading.
    const RunOutcome outcome = f.Run(method, SmallSoundingWith(3, 5, -2.5), SmallPile());
    EXPECT_TRUE(outcome.done) << outcome.message;
}

// What a cone measures, to the bounds, and markers and depths that go back
// up where no law reads them, leave the run as it is.
TEST(PileRun, ReadingsWithinTheBoundsAndFaultsBelowTheZoneAreUsed)
{
    const struct {
        const char* name;
        Data data;
    } cases[] = {
        {"qc of 200 MPa", SmallSoundingWith(2, 200)},
        {"fs of 5 MPa", SmallSoundingWith(2, 3, 5000)},
        {"fs of -0.999 MPa", SmallSoundingWith(2, 3, -999)},
        {"u2 of 20 MPa", SmallSoundingWithU2(2, 20)},
        {"u2 of -1 MPa", SmallSoundingWithU2(2, -1)},
        {"two readings at one depth", SmallSoundingWithDepth(3, 1.5)},
        {"a marker below the toe zone", SmallSoundingWith(8, 9999)},
        {"a depth that goes back up below the toe zone", SmallSoundingWithDepth(9, 4.2)},
    };
    for (const auto& c : cases) {
        PileRunFixture f;
        TrivialPileMethod method = SmallMethod();
        const RunOutcome outcome = f.Run(method, c.data, SmallPile());
        EXPECT_TRUE(outcome.done) << c.name << ": " << outcome.message;
    }
    // Without u2 measured its column is not read.
    Data cpt = SmallSoundingWithU2(2, 99.999);
    cpt.SetU2Present(false);
    PileRunFixture f;
    TrivialPileMethod method = SmallMethod();
    EXPECT_TRUE(f.Run(method, cpt, SmallPile()).done);
}

TEST(PileRun, EnglishRefusalsNameTheDepthsInFeet)
{
    PileRunFixture f;
    f.units = UnitSystem::English;
    TrivialPileMethod method = SmallMethod();
    const RunOutcome outcome = f.Run(method, SmallSounding(), MakePile(0.25f, 6.096f, 0.8f, 0.05f));
    EXPECT_EQ(outcome.message, "The pile toe lies at 20.0 ft, below the last reading of the sounding at 16.404 ft: "
                               "the Dutch method needs readings down to 20.0 ft at least.");
    EXPECT_EQ(f.Run(method, SmallSoundingWith(2, 9999), SmallPile()).message,
              "The reading 3 at 4.921 ft holds qc = 1450.232 ksi: no cone measures a qc above 29.008 ksi (a void "
              "marker of the sounding file?), so the Dutch method cannot use it (Input > CPT Data...).");
    EXPECT_EQ(f.Run(method, SmallSoundingWithDepth(3, 1.0), SmallPile()).message,
              "The reading 4 at 3.281 ft lies above the reading 3 before it, at 4.921 ft: the depths must go down "
              "along the pile (a depth typed wrong?), so the Dutch method cannot use it (Input > CPT Data...).");
}

TEST(PileRun, ASecondRunWhileOneIsGoingOnIsRefused)
{
    PileRunFixture f;
    TrivialPileMethod method = SmallMethod();
    PileRunScope running(f.guard);
    const RunOutcome outcome = f.Run(method, SmallSounding(), SmallPile());
    EXPECT_FALSE(outcome.done);
    EXPECT_EQ(outcome.message, "A pile capacity run is already under way.");
    EXPECT_FALSE(f.summary.Used(2));
}

TEST(PileRun, LayersComeFromTheWindowAndMustReachTheToeWithUsableSoils)
{
    PileRunFixture f;
    SoilLCPC window;
    window.SetNumberText("2");
    window.SetCell(1, 1, "1.5");
    window.SetCell(1, 2, "Sand");
    window.SetCell(2, 1, "1");
    window.SetCell(2, 2, "Clay");
    TrivialPileMethod method = SmallMethod();
    method.layers = &window;

    RunOutcome outcome = f.Run(method, SmallSounding(), SmallPile());
    EXPECT_EQ(outcome.message,
              "The soil layers of the Dutch method reach down to 2.5 m; they must reach the pile toe at 3.0 m (Soil "
              "Layers).");

    window.SetCell(2, 1, "1.5"); // bottom at 3.0 m: the toe's layer is the clay
    ASSERT_TRUE(f.Run(method, SmallSounding(), SmallPile()).done);
    // The first layer whose bottom reaches the depth: 1.5 m is still sand.
    EXPECT_EQ(method.soilCodesSeen, (std::vector<int>{1, 1, 1, 3, 3, 3}));
    EXPECT_EQ(f.results(2).ShaftGrid().TextValue(2, 5), "Sand");
    EXPECT_EQ(f.results(2).ShaftGrid().TextValue(3, 5), "Clay");

    window.SetCell(2, 2, "Gravel");
    outcome = f.Run(method, SmallSounding(), SmallPile());
    EXPECT_EQ(outcome.message,
              "Soil layer 2 is \"Gravel\", a soil type that the Dutch method cannot use (Soil Layers).");
}

TEST(PileRun, EnglishLayerThicknessesAreFeet)
{
    PileRunFixture f;
    f.units = UnitSystem::English;
    SoilSchmer window(UnitSystem::English);
    window.SetNumberText("2");
    window.SetCell(1, 1, "5");   // 1.524 m
    window.SetCell(1, 2, "Sand");
    window.SetCell(2, 1, "10");  // down to 4.572 m
    TrivialPileMethod method = SmallMethod();
    method.layers = &window;
    ASSERT_TRUE(f.Run(method, SmallSounding(), SmallPile()).done);
    EXPECT_EQ(method.soilCodesSeen, (std::vector<int>{1, 1, 1, 3, 3, 3}));
}

TEST(SoilLayerTable, FirstLayerWhoseBottomReachesTheDepthEvenWhenBottomsGoUp)
{
    SoilSchmer window;
    window.SetNumberText("3");
    window.SetCell(1, 1, "2");
    window.SetCell(2, 1, "-1"); // a typing slip: its bottom lies above the first's
    window.SetCell(2, 2, "Sand");
    window.SetCell(3, 1, "3");
    const SoilLayerTable table = SoilLayerTable::From(window, UnitSystem::Metric, {});
    ASSERT_EQ(table.Count(), 3);
    EXPECT_FLOAT_EQ(table.Layer(2).Bottom, 1.0f);
    const struct {
        double depth;
        int32_t layer;
    } cases[] = {{0, 1}, {1.0, 1}, {2.0, 1}, {2.1, 3}, {4.0, 3}, {4.01, 0}};
    for (const auto& c : cases) {
        // The rule itself, layer by layer from the top.
        int32_t linear = 0;
        for (int32_t i = 1; i <= table.Count() && linear == 0; ++i)
            if (table.Layer(i).Bottom >= static_cast<float>(c.depth))
                linear = i;
        EXPECT_EQ(linear, c.layer) << c.depth;
        EXPECT_EQ(table.LayerAt(c.depth), c.layer) << c.depth;
        // Whatever layer the depth before lay in, or none, or a number of
        // no layer.
        for (int32_t near = -1; near <= table.Count() + 1; ++near)
            EXPECT_EQ(table.LayerNear(c.depth, near), c.layer) << c.depth << " near layer " << near;
    }
    for (int32_t near = 0; near <= table.Count(); ++near)
        EXPECT_EQ(table.LayerNear(std::nan(""), near), table.LayerAt(std::nan(""))) << near;
    EXPECT_EQ(table.LayerSoilType(4.01), 0);
}

} // namespace
} // namespace sondrix
