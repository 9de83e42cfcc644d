#include "results/eslami_profile.h"

#include "core/info_form.h"
#include "core/summary_class.h"
#include "core/units.h"
#include "profile_test_support.h"
#include "results/classification_chart.h"
#include "results/result_form.h"
#include "results/result_report.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace sondrix {
namespace {

using testing::Reading;
using testing::RecordingProfileHost;
using testing::SoundingOf;
using testing::SplitEslamiChart;

std::string SoilOf(const ResultForm& form, int row)
{
    return form.ShaftGrid().TextValue(row, 8);
}

TEST(EslamiProfile, AWindowShowsItsMeansAndIsClassifiedByMeanQtLessMeanU2)
{
    // With a = 0, qt = qc + u2: qt 1, 4, 16 and u2 0.5, 1, 2 MPa.
    const Data data = SoundingOf({{1.0, 0.5, 0.02, 0.5},
                                  {1.1, 3.0, 0.04, 1.0},
                                  {1.2, 14.0, 0.08, 2.0},
                                  {1.3, 10.0, 0.05, 1.0}});
    // Mean qt 4 less mean u2 1 is 3, above the split; the mean of the
    // readings' own qE (0.5, 3, 14) is 21^(1/3) = 2.76, below it.
    const auto chart = std::make_shared<const ClassificationChart>(SplitEslamiChart(2.9));
    ResultForm form;
    SummaryClass summary;
    RecordingProfileHost host;
    RunEslamiProfile({data, 3, 1, true}, chart, form, summary, host);

    ASSERT_EQ(form.ShaftEntryCount(), 1); // 4 readings, 3 points: one window
    const ResultTable& t = form.ShaftGrid();
    EXPECT_NEAR(t.Number(1, 1), 1.1, 1e-6);       // depth, arithmetic mean
    EXPECT_NEAR(t.Number(1, 2), 4.0, 1e-6);       // qt
    EXPECT_NEAR(t.Number(1, 3), 40.0, 1e-4);      // fs in KPa
    EXPECT_EQ(t.Number(1, 4), 0.0);               // u0: no water table
    EXPECT_NEAR(t.Number(1, 5), 1000.0, 1e-3);    // u2 in KPa
    EXPECT_NEAR(t.Number(1, 6), std::cbrt(21.0), 1e-6); // qE column: its own mean
    EXPECT_NEAR(t.Number(1, 7), 1.0, 1e-6);       // Rf = fs / qt in %
    EXPECT_EQ(SoilOf(form, 1), "Upper");

    EXPECT_EQ(form.Method, "Eslami-Fellenius");
    EXPECT_TRUE(form.GotData);
    EXPECT_TRUE(form.Computed);
    EXPECT_TRUE(form.Layout().IsProfile());
    EXPECT_TRUE(summary.ProfileUsed(1));
    EXPECT_EQ(summary.ProfileMethod(1), "Eslami-Fellenius");
    EXPECT_FALSE(summary.ProfileUsed(2));
}

TEST(EslamiProfile, APoreReadingOfZeroMakesTheWindowsMeanZero)
{
    // u2 0, 0.2 and 0.8 MPa in the first window, -0.1, 0.2, 0.8 in the
    // second; the water table at 1.05 m puts the first reading's u0 at 0.
    Data data = SoundingOf({{1.0, 5.0, 0.05, 0.0},
                            {1.1, 5.0, 0.05, 0.2},
                            {1.2, 5.0, 0.05, 0.8},
                            {1.3, 5.0, 0.05, -0.1},
                            {1.4, 5.0, 0.05, 0.3}});
    data.Use_GWT = true;
    data.SetGWT("m", 1.05);
    const auto chart = std::make_shared<const ClassificationChart>(SplitEslamiChart(2.9));
    ResultForm form;
    SummaryClass summary;
    RecordingProfileHost host;
    RunEslamiProfile({data, 3, 1, true}, chart, form, summary, host);

    ASSERT_EQ(form.ShaftEntryCount(), 2);
    const ResultTable& t = form.ShaftGrid();
    EXPECT_EQ(t.Number(1, 4), 0.0); // u0: the first reading lies above the table
    EXPECT_EQ(t.Number(1, 5), 0.0); // u2: a reading of 0
    // The second window: u0 at 0.05, 0.15 and 0.25 m below the table (at
    // 10 kN/m³), their geometric mean; u2 with one negative reading has no
    // real root and takes the arithmetic mean, 0.3 MPa.
    EXPECT_NEAR(t.Number(2, 4), std::cbrt(0.5 * 1.5 * 2.5), 1e-3);
    EXPECT_NEAR(t.Number(2, 5), 300.0, 1e-3);
}

TEST(EslamiProfile, OnePointRowsInEnglishUnitsAndNoRowForQtZero)
{
    const Data data = SoundingOf({{10.0, 4.0, 0.04, 1.0},  // qt 5, qE 4
                                  {10.5, 0.0, 0.03, 0.0},  // qt 0: no row
                                  {11.0, 2.0, 0.005, 0.5}});
    const auto chart = std::make_shared<const ClassificationChart>(SplitEslamiChart(3.0));
    ResultForm form;
    SummaryClass summary;
    RecordingProfileHost host;
    RunEslamiProfile({data, 1, 1, false}, chart, form, summary, host);

    ASSERT_EQ(form.ShaftEntryCount(), 2);
    const ResultTable& t = form.ShaftGrid();
    EXPECT_EQ(t.Unit(1), "ft");
    EXPECT_EQ(t.Unit(3), "ksi");
    EXPECT_EQ(t.Unit(8), ""); // the list's last unit is a blank
    // Depth, qt and the pressures cut to three decimals; qE and Rf not.
    EXPECT_DOUBLE_EQ(t.Number(1, 1), 32.808);
    EXPECT_DOUBLE_EQ(t.Number(1, 2), 0.725); // 5 MPa = 0.72518869 ksi
    EXPECT_DOUBLE_EQ(t.Number(1, 3), 0.005); // 0.04 MPa = 0.0058015 ksi
    EXPECT_DOUBLE_EQ(t.Number(1, 5), 0.145); // 1 MPa
    EXPECT_NEAR(t.Number(1, 6), 4.0 / kMPaPerKsi, 1e-7);
    EXPECT_NEAR(t.Number(1, 7), 0.8, 1e-6);
    EXPECT_EQ(SoilOf(form, 1), "Upper");
    EXPECT_EQ(SoilOf(form, 2), "Lower"); // 2.5 - 0.5 = 2 MPa
    // Kept in metres and MPa whatever the table shows.
    EXPECT_NEAR(form.depth(1, "m"), 32.808 * 0.3048, 1e-5);
    EXPECT_NEAR(form.depth(2, "m"), 11.0, 1e-3);
}

TEST(EslamiProfile, WithoutMeasuredFsEveryRowIsUnrecognizedEvenAfterAClassifiedRun)
{
    Data data = SoundingOf({{1.0, 5.0, 0.05, 0.1}, {1.1, 5.0, 0.05, 0.1}});
    const auto chart = std::make_shared<const ClassificationChart>(SplitEslamiChart(1.0));
    ResultForm form;
    SummaryClass summary;
    RecordingProfileHost host;
    RunEslamiProfile({data, 1, 1, true}, chart, form, summary, host);
    ASSERT_EQ(form.ShaftEntryCount(), 2);
    EXPECT_EQ(SoilOf(form, 2), "Upper");

    data.SetFsPresent(false);
    RunEslamiProfile({data, 1, 1, true}, chart, form, summary, host);
    ASSERT_EQ(form.ShaftEntryCount(), 2);
    EXPECT_EQ(SoilOf(form, 1), "*** Unrecognized ***");
    EXPECT_EQ(SoilOf(form, 2), "*** Unrecognized ***");
}

TEST(EslamiProfile, ProgressRunsFromZeroToOneHundredUnderTheHourglass)
{
    const Data data = SoundingOf({{1, 1, .01, 0}, {2, 1, .01, 0}, {3, 1, .01, 0}, {4, 1, .01, 0}, {5, 1, .01, 0}});
    const auto chart = std::make_shared<const ClassificationChart>(SplitEslamiChart(1.0));
    ResultForm form;
    SummaryClass summary;
    RecordingProfileHost host;
    RunEslamiProfile({data, 1, 1, true}, chart, form, summary, host);
    const std::vector<std::string> expected = {
        "Determining Soil Profile...", "Determining Profile... 0 %",  "Determining Profile... 25 %",
        "Determining Profile... 50 %", "Determining Profile... 75 %", "Determining Profile... 100 %",
        ""};
    EXPECT_EQ(host.statusTexts, expected);
    EXPECT_EQ(host.busyAtFirstRowStatus, 1);
    EXPECT_EQ(host.depth, 0);

    // Three points on five readings: four slots, of which the first two are
    // averaged; the progress still ends at 100. One slot alone counts as done.
    host.statusTexts.clear();
    RunEslamiProfile({data, 3, 1, true}, chart, form, summary, host);
    EXPECT_EQ(form.ShaftEntryCount(), 2);
    EXPECT_EQ(host.statusTexts[1], "Determining Profile... 0 %");
    EXPECT_EQ(host.statusTexts[host.statusTexts.size() - 2], "Determining Profile... 100 %");
    const Data single = SoundingOf({{1, 1, .01, 0}});
    host.statusTexts.clear();
    RunEslamiProfile({single, 1, 1, true}, chart, form, summary, host);
    EXPECT_EQ(host.statusTexts[1], "Determining Profile... 100 %");
}

// Slot after slot, the progress shows each percent once, as the slot where
// it starts gives it, whatever the number of slots.
TEST(EslamiProfile, ProgressShowsEachPercentOnceAtItsFirstSlot)
{
    for (int64_t slots : {1, 2, 3, 7, 99, 100, 101, 199, 1000, 12345, 100003}) {
        SCOPED_TRACE(slots);
        RecordingProfileHost host;
        ProfileProgress progress(host, slots);
        std::vector<std::string> expected;
        for (int64_t slot = 0; slot < slots; ++slot) {
            progress.At(slot);
            const std::string text = ProfileProgressText(slot, slots);
            if (expected.empty() || expected.back() != text)
                expected.push_back(text);
        }
        EXPECT_EQ(host.statusTexts, expected);
    }
}

TEST(EslamiProfile, AnEmptyOrShortSoundingGivesTitlesAndUnitsOnly)
{
    const auto chart = std::make_shared<const ClassificationChart>(SplitEslamiChart(1.0));
    ResultForm form;
    SummaryClass summary;
    RecordingProfileHost host;
    const Data empty;
    RunEslamiProfile({empty, 5, 1, true}, chart, form, summary, host);
    EXPECT_EQ(form.ShaftEntryCount(), 0);
    EXPECT_EQ(form.ShaftGrid().Title(8), "Soil Denotation");
    EXPECT_EQ(form.ShaftGrid().Unit(2), "MPa");
    EXPECT_TRUE(form.GotData);
    EXPECT_TRUE(summary.ProfileUsed(1));

    const Data six = SoundingOf({{1, 1, .01, 0}, {2, 1, .01, 0}, {3, 1, .01, 0},
                                 {4, 1, .01, 0}, {5, 1, .01, 0}, {6, 1, .01, 0}});
    RunEslamiProfile({six, 5, 1, true}, chart, form, summary, host); // 6 < 5 + 2
    EXPECT_EQ(form.ShaftEntryCount(), 0);
}

TEST(EslamiProfile, PrintToFileListsTheTable)
{
    const Data data = SoundingOf({{1.0, 0.5, 0.02, 0.5}, {1.1, 3.0, 0.04, 1.0}, {1.2, 14.0, 0.08, 2.0}});
    const auto chart = std::make_shared<const ClassificationChart>(SplitEslamiChart(2.9));
    ResultForm form;
    SummaryClass summary;
    RecordingProfileHost host;
    RunEslamiProfile({data, 1, 1, true}, chart, form, summary, host);
    InfoForm info;
    info.SetInfoLine(0, "Harbour quay");
    const std::string text = ResultReportText(form, info);
    const std::string table =
        "\r\nSoil Profiling Results\r\n"
        "#             Depth         qt            fs            u0            u2            qE            Rf"
        "            Soil Denotation             \r\n"
        "--            m             MPa           KPa           KPa           KPa           MPa           %"
        "                           \r\n"
        "1             1.000         1.0           20.0          0.0           500.0         0.500         2.0"
        "           Lower         \r\n"
        "2             1.100         4.0           40.0          0.0           1000.0        3.0           1.0"
        "           Upper         \r\n"
        "3             1.200         16.0          80.0          0.0           2000.0        14.0          0.5"
        "           Upper         \r\n";
    EXPECT_NE(text.find(table), std::string::npos) << text;
}

} // namespace
} // namespace sondrix
