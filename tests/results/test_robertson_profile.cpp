#include "results/robertson_profile.h"

#include "core/summary_class.h"
#include "core/units.h"
#include "profile_test_support.h"
#include "results/classification_chart.h"
#include "results/result_form.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

namespace sondrix {
namespace {

using testing::RecordingProfileHost;
using testing::SoundingOf;
using testing::SplitRobertsonChart;

// Readings around 10 m below a water table at the surface (u0 0.1 MPa at
// 10 m) with qc 1 and u2 0.5 MPa, so qt = 1.5 MPa; in a soil of 18 kN/m³
// sigma v = 0.18 and sigma' v = 0.08 MPa. The normalised cone resistance is
// (1.5 - 0.18) / 0.08 = 16.5, above the chart's split at 12; taking sigma v
// for sigma' v gives 7.3, qc for qt 10.25 and u2 for u0 a negative value,
// all below it.
Data SoundingAtTenMetres()
{
    Data data = SoundingOf({{9.9, 1.0, 0.04, 0.5}, {10.0, 1.0, 0.04, 0.5}, {10.1, 1.0, 0.04, 0.5}, {10.2, 1.0, 0.04, 0.5}});
    data.SetGWT("m", 0.0);
    return data;
}

TEST(RobertsonProfile, TheRowClassifiesQtFsU0AndTheTotalStressOfTheMeanDepth)
{
    const Data data = SoundingAtTenMetres();
    const auto chart = std::make_shared<const ClassificationChart>(SplitRobertsonChart(12.0));
    ResultForm form;
    SummaryClass summary;
    RecordingProfileHost host;
    RunRobertsonProfile({data, 3, 1, true}, 0.018f, chart, form, summary, host);

    ASSERT_EQ(form.ShaftEntryCount(), 1);
    const ResultTable& t = form.ShaftGrid();
    EXPECT_NEAR(t.Number(1, 1), 10.0, 1e-6);
    EXPECT_NEAR(t.Number(1, 2), 1.5, 1e-6);
    EXPECT_NEAR(t.Number(1, 3), 40.0, 1e-4);
    EXPECT_NEAR(t.Number(1, 4), 100.0, 1e-3); // u0 in KPa
    EXPECT_NEAR(t.Number(1, 5), 500.0, 1e-3);
    EXPECT_NEAR(t.Number(1, 6), 0.04 / 1.5 * 100.0, 1e-5);
    EXPECT_EQ(t.TextValue(1, 7), "Organic Soil");

    EXPECT_EQ(form.Method, "Robertson");
    EXPECT_EQ(t.Title(7), "Soil Denotation");
    EXPECT_EQ(t.Unit(7), "--");
    EXPECT_NEAR(form.Density(), 0.018, 1e-9);
    EXPECT_TRUE(form.GotData);
    EXPECT_TRUE(summary.ProfileUsed(2));
    EXPECT_EQ(summary.ProfileMethod(2), "Robertson (1991)");
}

TEST(RobertsonProfile, EnglishRowsAreNotCutAndUnclassifiableRowsAreOutOfRange)
{
    Data data = SoundingAtTenMetres();
    const auto chart = std::make_shared<const ClassificationChart>(SplitRobertsonChart(12.0));
    ResultForm form;
    SummaryClass summary;
    RecordingProfileHost host;
    RunRobertsonProfile({data, 1, 1, false}, 0.018f, chart, form, summary, host);
    ASSERT_EQ(form.ShaftEntryCount(), 4);
    const ResultTable& t = form.ShaftGrid();
    EXPECT_EQ(t.Unit(1), "ft");
    EXPECT_NEAR(t.Number(2, 1), 32.80839895013124, 1e-5);
    EXPECT_NEAR(t.Number(2, 3), 0.04 / kMPaPerKsi, 1e-9);

    // A reading where sigma v equals u0 cannot be classified.
    const Data surface = SoundingOf({{0.0, 1.0, 0.04, 0.0}, {1.0, 1.0, 0.04, 0.0}});
    RunRobertsonProfile({surface, 1, 1, true}, 0.018f, chart, form, summary, host);
    ASSERT_EQ(form.ShaftEntryCount(), 2);
    EXPECT_EQ(t.TextValue(1, 7), "Out of Range");
    EXPECT_EQ(t.TextValue(2, 7), "Organic Soil");

    // Without measured fs no row is classified, none keeps an earlier soil.
    data.SetFsPresent(false);
    RunRobertsonProfile({data, 1, 1, true}, 0.018f, chart, form, summary, host);
    ASSERT_EQ(form.ShaftEntryCount(), 4);
    for (int row = 1; row <= 4; ++row)
        EXPECT_EQ(t.TextValue(row, 7), "Out of Range");
}

TEST(RobertsonProfile, ConstantZeroPorePressuresShowZeroNotMinusZero)
{
    // Zero u2 and no water table: the shifted means of zeros.
    const Data data = SoundingOf({{1.0, 2.0, 0.02, 0.0}, {1.1, 2.0, 0.02, 0.0}, {1.2, 2.0, 0.02, 0.0}, {1.3, 2.0, 0.02, 0.0}});
    const auto chart = std::make_shared<const ClassificationChart>(SplitRobertsonChart(12.0));
    ResultForm form;
    SummaryClass summary;
    RecordingProfileHost host;
    for (int points : {2, 3}) {
        RunRobertsonProfile({data, points, 1, true}, 0.018f, chart, form, summary, host);
        ASSERT_GE(form.ShaftEntryCount(), 1);
        const ResultTable& t = form.ShaftGrid();
        for (int column : {4, 5}) {
            EXPECT_EQ(t.Number(1, column), 0.0) << points << " points, column " << column;
            EXPECT_FALSE(std::signbit(t.Number(1, column)));
            EXPECT_EQ(t.Text(2, column), "0.0");
        }
        EXPECT_EQ(t.Text(2, 2), "2.0");
    }
}

} // namespace
} // namespace sondrix
