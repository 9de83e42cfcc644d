#include "results/robertson_profile.h"

#include "core/data.h"
#include "core/units.h"
#include "results/robertson_chart.h"
#include "results/profile_sounding.h"
#include "results/profile_windows.h"
#include "results/result_form.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace sondrix {

namespace {

// The window means, read slot by slot as the rows are made.
struct RobertsonMeans {
    RobertsonMeans(const ProfileReadings& r, const ProfileWindows& w, const WindowPart& part = {})
        : depth(r.depth, w, WindowMean::Arithmetic, part),
          fs(WindowMeanReader::Shifted(r.fs, w, robertson_profile::kMeanShift, part)),
          qt(WindowMeanReader::Shifted(r.qt, w, robertson_profile::kMeanShift, part)),
          u0(WindowMeanReader::Shifted(r.u0, w, robertson_profile::kMeanShift, part)),
          u2(WindowMeanReader::Shifted(r.u2, w, robertson_profile::kMeanShift, part))
    {
    }
    WindowMeanReader depth, fs, qt, u0, u2;
};

// What a row reads besides the means of its slot.
struct RobertsonRowRules {
    const ClassificationChart& chart;
    bool metric;
    bool fsMeasured;
    double weight; // MN/m3
};

template <class Rows>
void AddRow(Rows& rows, bool metric, double d, double q, double f, double u0, double u2, std::string_view soil)
{
    const double rf = f / q * 100.0;
    if (metric) {
        rows.AddShaftValues(Plain(d), Plain(q), Plain(f * 1000.0), Plain(u0 * 1000.0), Plain(u2 * 1000.0), Plain(rf),
                            soil);
        return;
    }
    const double k = kKsiPerMPa;
    rows.AddShaftValues(Plain(d * kProfileFeetPerMetre), Plain(q * k), Plain(f * k), Plain(u0 * k), Plain(u2 * k),
                        Plain(rf), soil);
}

// The row of the next slot of the means, if it has one (a mean qt not 0).
template <class Rows>
bool AddSlotRow(RobertsonMeans& m, const RobertsonRowRules& rules, Rows& rows)
{
    const double d = m.depth.Next(), q = m.qt.Next(), f = m.fs.Next(), u0 = m.u0.Next(), u2 = m.u2.Next();
    // The total vertical stress of the soil above the mean depth.
    const double sigmaV = rules.weight * d;
    int soil = 0;
    if (rules.fsMeasured && AllFinite(q, f, u0, sigmaV))
        soil = RobertsonChartSoilType(rules.chart, q, f, u0, sigmaV);
    if (q == 0)
        return false;
    AddRow(rows, rules.metric, d, q, f, u0, u2, RobertsonSoilName(soil));
    return true;
}

} // namespace

void RunRobertsonProfile(const ProfilingInputs& inputs, float unitWeight,
                         std::shared_ptr<const ClassificationChart> chart, ResultForm& window, SummaryClass& summary,
                         ProfileRunHost& host)
{
    window.ResetWithShaftTitles(robertson_profile::kTitles);
    window.Method = robertson_profile::kMethod;
    const bool fsMeasured = inputs.data.fsPresent();
    {
        window.ProfileForm(std::string("Robertson"));
        window.Density(unitWeight);
        window.Shaft_UnitList(inputs.metric ? robertson_profile::kMetricUnits : robertson_profile::kEnglishUnits);
        host.Status(kDeterminingSoilProfile);
        ProfileBusy busy(host);

        const ProfileWindows windows = MakeProfileWindows(inputs.data.Count(), inputs.points, inputs.sliding);

        // The rules refer to the chart that the lambda, kept for the rows
        // read again, holds.
        const RobertsonRowRules rules{*chart, inputs.metric, fsMeasured, unitWeight};
        const auto addRow = [chart, rules](auto& means, auto& rows) { return AddSlotRow(means, rules, rows); };
        WriteProfileRows<RobertsonMeans>(inputs, windows, window, host, addRow);
        window.GotData = true;
    }
    host.Status(std::string());
    MarkProfileUsed(summary, robertson_profile::kSummaryEntry, robertson_profile::kSummaryName);
}

} // namespace sondrix
