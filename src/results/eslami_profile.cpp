#include "results/eslami_profile.h"

#include "core/data.h"
#include "core/units.h"
#include "results/classification_chart.h"
#include "results/eslami_chart.h"
#include "results/profile_sounding.h"
#include "results/profile_windows.h"
#include "results/result_form.h"

#include <cmath>
#include <algorithm>
#include <cstdint>
#include <vector>

namespace sondrix {

namespace {

struct EslamiMeans {
    std::vector<double> depth, fs, qt, u2, u0, qE;
};

EslamiMeans Average(const ProfileReadings& r, const ProfileWindows& w)
{
    EslamiMeans m;
    m.depth = WindowMeans(r.depth, w, WindowMean::Arithmetic);
    m.fs = WindowMeans(r.fs, w, WindowMean::Geometric);
    m.qt = WindowMeans(r.qt, w, WindowMean::Geometric);
    // The pore pressures follow the same rule: a reading of 0 in the window
    // (u0 above the water table, a u2 of 0) makes its mean 0. A window with
    // an odd number of negative u2 has a negative product, which has no
    // real root: it keeps the arithmetic mean, a value within its readings.
    m.u2 = WindowMeans(r.u2, w, WindowMean::Geometric);
    m.u0 = WindowMeans(r.u0, w, WindowMean::Geometric);
    m.qE = WindowMeans(r.qE, w, WindowMean::Geometric);
    return m;
}

std::vector<CellValue> MetricRow(double d, double q, double f, double u0, double u2, double qe,
                                 const std::string& soil)
{
    return {Plain(d), Plain(q), Plain(f * 1000.0), Plain(u0 * 1000.0), Plain(u2 * 1000.0), Plain(qe),
            Plain(f / q * 100.0), soil};
}

std::vector<CellValue> EnglishRow(double d, double q, double f, double u0, double u2, double qe,
                                  const std::string& soil)
{
    const double k = kKsiPerMPa;
    return {Plain(CutToThousandths(d * kProfileFeetPerMetre)),
            Plain(CutToThousandths(q * k)),
            Plain(CutToThousandths(f * k)),
            Plain(CutToThousandths(u0 * k)),
            Plain(CutToThousandths(u2 * k)),
            Plain(qe * k),
            Plain(f / q * 100.0),
            soil};
}

} // namespace

void RunEslamiProfile(const ProfilingInputs& inputs, const ClassificationChart& chart, ResultForm& window,
                      SummaryClass& summary, ProfileRunHost& host)
{
    window.Reset();
    window.Method = eslami_profile::kMethod;
    const bool fsMeasured = inputs.data.fsPresent();
    {
        window.Shaft_TitleList(eslami_profile::kTitles);
        window.ProfileForm();
        window.Shaft_UnitList(inputs.metric ? eslami_profile::kMetricUnits : eslami_profile::kEnglishUnits);
        host.Status(kDeterminingSoilProfile);
        ProfileBusy busy(host);

        const ProfileReadings readings = ReadProfileReadings(inputs.data);
        const ProfileWindows windows =
            MakeProfileWindows(static_cast<int64_t>(readings.depth.size()), inputs.points, inputs.sliding);
        const EslamiMeans m = Average(readings, windows);

        window.ReserveShaftRows(static_cast<int>(std::min<int64_t>(windows.averaged, INT32_MAX)));
        ProfileProgress progress(host, windows.slots);
        for (int64_t i = 0; i < windows.slots; ++i) {
            if (i < windows.averaged) {
                const auto s = static_cast<std::size_t>(i);
                const double d = m.depth[s], q = m.qt[s], f = m.fs[s], u2 = m.u2[s], u0 = m.u0[s], qe = m.qE[s];
                // The point classified is (fs, qt - u2) of the means, not
                // the mean of the readings' own qE.
                int soil = 0;
                if (fsMeasured && AllFinite({q, f, u2}))
                    soil = ChartSoilType(chart, q, f, u2);
                if (q != 0) {
                    const std::string name = chart.RegionName(soil);
                    window.Add_ShaftLine(inputs.metric ? MetricRow(d, q, f, u0, u2, qe, name)
                                                       : EnglishRow(d, q, f, u0, u2, qe, name));
                }
            }
            progress.At(i);
        }
        window.GotData = true;
    }
    host.Status(std::string());
    MarkProfileUsed(summary, eslami_profile::kSummaryEntry, eslami_profile::kSummaryName);
}

} // namespace sondrix
