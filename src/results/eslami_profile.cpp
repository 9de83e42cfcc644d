#include "results/eslami_profile.h"

#include "core/data.h"
#include "core/units.h"
#include "results/classification_chart.h"
#include "results/eslami_chart.h"
#include "results/profile_sounding.h"
#include "results/profile_windows.h"
#include "results/result_form.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace sondrix {

namespace {

// The window means, read slot by slot as the rows are made. The pore
// pressures follow the same rule as qt: a reading of 0 in the window (u0
// above the water table, a u2 of 0) makes its mean 0. A window with an odd
// number of negative u2 has a negative product, which has no real root: it
// keeps the arithmetic mean, a value within its readings.
struct EslamiMeans {
    EslamiMeans(const ProfileReadings& r, const ProfileWindows& w, const WindowPart& part = {})
        : depth(r.depth, w, WindowMean::Arithmetic, part), fs(r.fs, w, WindowMean::Geometric, part),
          qt(r.qt, w, WindowMean::Geometric, part), u2(r.u2, w, WindowMean::Geometric, part),
          u0(r.u0, w, WindowMean::Geometric, part), qE(r.qE, w, WindowMean::Geometric, part)
    {
    }
    WindowMeanReader depth, fs, qt, u2, u0, qE;
};

// What a row reads besides the means of its slot.
struct EslamiRowRules {
    const ClassificationChart& chart;
    bool metric;
    bool fsMeasured;
};

template <class Rows>
void AddMetricRow(Rows& rows, double d, double q, double f, double u0, double u2, double qe, const std::string& soil)
{
    rows.AddShaftValues(Plain(d), Plain(q), Plain(f * 1000.0), Plain(u0 * 1000.0), Plain(u2 * 1000.0), Plain(qe),
                        Plain(f / q * 100.0), soil);
}

template <class Rows>
void AddEnglishRow(Rows& rows, double d, double q, double f, double u0, double u2, double qe,
                   const std::string& soil)
{
    const double k = kKsiPerMPa;
    rows.AddShaftValues(Plain(CutToThousandths(d * kProfileFeetPerMetre)),
              Plain(CutToThousandths(q * k)),
              Plain(CutToThousandths(f * k)),
              Plain(CutToThousandths(u0 * k)),
              Plain(CutToThousandths(u2 * k)),
              Plain(qe * k),
              Plain(f / q * 100.0),
              soil);
}

// The row of the next slot of the means, if it has one (a mean qt not 0).
template <class Rows>
bool AddSlotRow(EslamiMeans& m, const EslamiRowRules& rules, Rows& rows)
{
    const double d = m.depth.Next(), q = m.qt.Next(), f = m.fs.Next(), u2 = m.u2.Next(), u0 = m.u0.Next(),
                 qe = m.qE.Next();
    // The point classified is (fs, qt - u2) of the means, not the mean of
    // the readings' own qE.
    int soil = 0;
    if (rules.fsMeasured && AllFinite(q, f, u2))
        soil = ChartSoilType(rules.chart, q, f, u2);
    if (q == 0)
        return false;
    const std::string& name = rules.chart.RegionName(soil);
    if (rules.metric)
        AddMetricRow(rows, d, q, f, u0, u2, qe, name);
    else
        AddEnglishRow(rows, d, q, f, u0, u2, qe, name);
    return true;
}

} // namespace

void RunEslamiProfile(const ProfilingInputs& inputs, std::shared_ptr<const ClassificationChart> chart,
                      ResultForm& window, SummaryClass& summary, ProfileRunHost& host)
{
    window.ResetWithShaftTitles(eslami_profile::kTitles);
    window.Method = eslami_profile::kMethod;
    const bool fsMeasured = inputs.data.fsPresent();
    {
        window.ProfileForm();
        window.Shaft_UnitList(inputs.metric ? eslami_profile::kMetricUnits : eslami_profile::kEnglishUnits);
        host.Status(kDeterminingSoilProfile);
        ProfileBusy busy(host);

        const ProfileWindows windows = MakeProfileWindows(inputs.data.Count(), inputs.points, inputs.sliding);

        // The rules refer to the chart that the lambda, kept for the rows
        // read again, holds.
        const EslamiRowRules rules{*chart, inputs.metric, fsMeasured};
        const auto addRow = [chart, rules](auto& means, auto& rows) { return AddSlotRow(means, rules, rows); };
        WriteProfileRows<EslamiMeans>(inputs, windows, window, host, addRow);
        window.GotData = true;
    }
    host.Status(std::string());
    MarkProfileUsed(summary, eslami_profile::kSummaryEntry, eslami_profile::kSummaryName);
}

} // namespace sondrix
