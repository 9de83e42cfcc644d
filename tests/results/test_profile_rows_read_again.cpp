// A profiling too long for its table to keep its rows: the table computes
// them again when they are read, and every reader must see what a table
// that keeps them holds, whatever the window, the step, the unit system and
// the presence of fs, and still after the sounding changes.
#include "core/data.h"
#include "core/summary_class.h"
#include "profile_test_support.h"
#include "results/chart_source.h"
#include "results/eslami_profile.h"
#include "results/profile_windows.h"
#include "results/result_form.h"
#include "results/robertson_profile.h"
#include "results/same_results.h"
#include "support/fixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace sondrix {
namespace {

// Reads a chart file of the given kind from the data directory, fails the test with the reader's
// message if it cannot, and shares the chart as const so every run uses the same one.
std::shared_ptr<const ClassificationChart> ShippedChart(const ChartFileKind& kind, const char* file)
{
    ChartReadResult read = ReadChartFile(kind, testing::DataPath(file));
    EXPECT_TRUE(read) << read.error;
    return std::make_shared<const ClassificationChart>(std::move(*read.chart));
}

// Readings 1 cm apart that pass through the charts' regions; every 37th
// has qc and u2 of 0, a window of which has no row.
Data Sounding(int readings, bool fsPresent)
{
    std::vector<testing::Reading> r;
    for (int i = 0; i < readings; ++i) {
        const double z = 0.01 * (i + 1);
        // This picks indices 5, 42, 79 and so on; with one point per window each such reading
        // makes a window of zero qt.
        const bool none = i % 37 == 5;
        // qc swings between 0.3 and 12.3 MPa and fs between 0.004 and 0.124 MPa. u2 rises from
        // -0.05 to 0.55 MPa over each 4 m, so some pore readings are negative.
        const double qc = none ? 0.0 : 0.3 + 12 * (0.5 + 0.5 * std::sin(z / 1.3));
        const double fs = 0.004 + 0.12 * (0.5 + 0.5 * std::cos(z));
        r.push_back({z, qc, fs, none ? 0.0 : -0.05 + 0.6 * std::fmod(z, 4.0) / 4});
    }
    Data data = testing::SoundingOf(r);
    // A water table at 2 m puts the first 200 readings above it and the rest below.
    data.SetGWT("m", 2.0);
    data.SetFsPresent(fsPresent);
    return data;
}

using ProfilingRun = void (*)(const ProfilingInputs&, const std::shared_ptr<const ClassificationChart>&, ResultForm&);

// Gives both methods the one ProfilingRun signature; the summary and host each run gets are
// discarded.
void RunEslami(const ProfilingInputs& in, const std::shared_ptr<const ClassificationChart>& chart, ResultForm& w)
{
    SummaryClass summary;
    testing::RecordingProfileHost host;
    RunEslamiProfile(in, chart, w, summary, host);
}

void RunRobertson(const ProfilingInputs& in, const std::shared_ptr<const ClassificationChart>& chart, ResultForm& w)
{
    SummaryClass summary;
    testing::RecordingProfileHost host;
    // The same density, 0.019, is later passed to RobertsonPlotPoints.
    RunRobertsonProfile(in, 0.019f, chart, w, summary, host);
}

// A plot reads every row in parts, on several threads where the table
// computes its rows again: each row once, with the values and colours that
// the form gives for it.
void ExpectPartsReadEveryRowAsTheFormDoes(const ResultForm& form)
{
    const int rows = form.ShaftEntryCount();
    const int columns = form.ShaftGrid().Cols();
    // Rows are numbered from 1, so entry 0 stays unused. The vectors are sized before the read so
    // the callback never resizes them.
    std::vector<int> visits(static_cast<std::size_t>(rows) + 1, 0);
    std::vector<int32_t> colours(visits.size(), 0);
    std::vector<std::vector<double>> values(visits.size());
    form.ReadShaftRowsInParts([&](const ResultForm::ShaftRowsPart& part) {
        for (int r = part.First(); r <= part.Last(); ++r) {
            const auto k = static_cast<std::size_t>(r);
            ++visits[k];
            colours[k] = part.SoilTypeColor(r);
            // Column 0 is skipped; values[k] holds column c at index c - 1.
            for (int c = 1; c < columns; ++c)
                values[k].push_back(part.Value(r, c));
        }
    });
    for (int r = 1; r <= rows; ++r) {
        const auto k = static_cast<std::size_t>(r);
        ASSERT_EQ(visits[k], 1) << r;
        ASSERT_EQ(colours[k], form.SoilTypeColor(r)) << r;
        for (int c = 1; c < columns; ++c) {
            const double expected = form.ShaftValue(r, c);
            // NaN never equals itself, so two NaNs count as the same value.
            ASSERT_TRUE(values[k][static_cast<std::size_t>(c - 1)] == expected ||
                        (std::isnan(expected) && std::isnan(values[k][static_cast<std::size_t>(c - 1)])))
                << r << ", " << c;
        }
    }
}

TEST(ProfileRowsReadAgain, AreTheRowsATableKeepsWhateverChangesAfterTheRun)
{
    struct Profiling {
        const char* name;
        ProfilingRun run;
        std::shared_ptr<const ClassificationChart> chart;
    };
    const Profiling profilings[] = {
        {"Eslami-Fellenius", RunEslami, ShippedChart(kEslamiChartFile, "e-f.cla")},
        {"Robertson (1991)", RunRobertson, ShippedChart(kRobertsonChartFile, "Robrtsn.dta")},
    };
    struct Windows {
        int64_t points, sliding;
    };
    // Two methods, three window shapes, two unit systems, and fs present or not: 24 runs, each on
    // a fresh sounding.
    for (const Profiling& profiling : profilings)
        for (const Windows windows : {Windows{1, 1}, Windows{3, 1}, Windows{4, 3}})
            for (const bool metric : {true, false})
                for (const bool fsPresent : {true, false}) {
                    SCOPED_TRACE(::testing::Message() << profiling.name << ", " << windows.points << " points, step "
                                                      << windows.sliding << (metric ? ", metric" : ", English")
                                                      << (fsPresent ? ", fs" : ", no fs"));
                    Data data = Sounding(1500, fsPresent);
                    const ProfilingInputs inputs{data, windows.points, windows.sliding, metric};
                    ResultForm keeps, computes;
                    // This storage setting makes computes compute its rows when read, as checked
                    // below, while keeps stores them.
                    computes.SetShaftRowStorage({0, 5});
                    profiling.run(inputs, profiling.chart, keeps);
                    profiling.run(inputs, profiling.chart, computes);
                    ASSERT_FALSE(keeps.ShaftGrid().ComputesRowsWhenRead());
                    ASSERT_TRUE(computes.ShaftGrid().ComputesRowsWhenRead());
                    // 1500 readings give enough windows that the computed table spans many rows
                    // even with step 3.
                    ASSERT_GT(computes.ShaftEntryCount(), 300);
                    testing::ExpectSameResults(keeps, computes);
                    // The soil bands read every row's colour.
                    std::vector<std::string> names;
                    // Soil names are gathered in first-seen order without duplicates.
                    for (const ChartRegion& region : profiling.chart->Regions())
                        if (std::find(names.begin(), names.end(), region.SoilType) == names.end())
                            names.push_back(region.SoilType);
                    // Dropping the last name leaves at least one region's soil without a colour,
                    // so a missing-colour row is also read.
                    names.pop_back(); // a soil the map lacks
                    std::vector<int32_t> mapColours;
                    for (std::size_t k = 0; k < names.size(); ++k)
                        mapColours.push_back(static_cast<int32_t>(0x010203 * (k + 1)));
                    computes.SetColorMap(names, mapColours);
                    ExpectPartsReadEveryRowAsTheFormDoes(computes);
                    // The storing form is checked too, so reading in parts is tested on both kinds
                    // of table.
                    ExpectPartsReadEveryRowAsTheFormDoes(keeps);
                    // Plot Values takes whole columns.
                    const int rows = keeps.ShaftEntryCount();
                    for (const bool eslami : {true, false}) {
                        // Both kinds of plot points are taken from each form, whichever method
                        // filled it.
                        const std::vector<ChartPoint> kept = eslami ? keeps.EslamiPlotPoints(1, rows)
                                                                    : keeps.RobertsonPlotPoints(1, rows, 0.019);
                        const std::vector<ChartPoint> read = eslami ? computes.EslamiPlotPoints(1, rows)
                                                                    : computes.RobertsonPlotPoints(1, rows, 0.019);
                        ASSERT_EQ(kept.size(), read.size());
                        for (std::size_t k = 0; k < kept.size(); ++k)
                            ASSERT_TRUE(kept[k].X == read[k].X && kept[k].Y == read[k].Y) << k;
                    }

                    // After every second qc, the water table and a are changed, the recomputed
                    // rows must still equal the kept ones, so the run's values cannot come from
                    // the changed sounding.
                    for (int32_t i = data.LBnd(); i <= data.UBnd(); i += 2)
                        data.SetQc(i, "MPa", 2.0);
                    data.SetGWT("m", 0.5);
                    data.a = 0.75f;
                    testing::ExpectSameTable(keeps.ShaftGrid(), computes.ShaftGrid());
                    // An ASSERT inside a helper only leaves the helper, so this stops the loops at
                    // the first combination that failed.
                    if (::testing::Test::HasFatalFailure())
                        return;
                }
}

// The runs read the sounding a part at a time: the means of the windows
// across the parts' ends are those of the whole sounding at once.
TEST(ProfileRowsReadAgain, TheRunsMeansAcrossTheirPartsAreThoseOfTheWholeSounding)
{
    // 9000 readings make the run read the sounding in several parts, so some windows cross a
    // part's end.
    const Data data = Sounding(9000, true);
    // Metres and MPa match the metric run below.
    const Data::ReadingColumns all = data.Columns("m", "MPa");
    for (const int64_t points : {1, 3}) {
        SCOPED_TRACE(points);
        ResultForm form;
        RunEslami({data, points, 1, true}, ShippedChart(kEslamiChartFile, "e-f.cla"), form);
        const ProfileWindows windows = MakeProfileWindows(data.Count(), points, 1);
        // Depth takes the arithmetic mean, and qt and fs take the geometric mean, as the profile
        // table shows them.
        const std::vector<double> depth = WindowMeans(all.depth, windows, WindowMean::Arithmetic);
        const std::vector<double> qt = WindowMeans(all.qt, windows, WindowMean::Geometric);
        const std::vector<double> fs = WindowMeans(all.fs, windows, WindowMean::Geometric);
        int row = 0;
        for (std::size_t k = 0; k < qt.size(); ++k) {
            // A window whose mean qt is zero gives no row, so the row counter moves only on the
            // others.
            if (qt[k] == 0)
                continue;
            ++row;
            ASSERT_EQ(form.ShaftGrid().Number(row, 1), depth[k] + 0.0) << k;
            ASSERT_EQ(form.ShaftGrid().Number(row, 2), qt[k] + 0.0) << k;
            // The fs column is in kPa, so the mean in MPa is multiplied by 1000.
            ASSERT_EQ(form.ShaftGrid().Number(row, 3), fs[k] * 1000.0 + 0.0) << k;
        }
        EXPECT_EQ(row, form.ShaftEntryCount());
        // More than 8000 rows out of about 9000 windows shows that few windows are skipped.
        EXPECT_GT(row, 8000);
    }
}

} // namespace
} // namespace sondrix
