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

// The window means, read slot by slot as the rows are made. The pore
// pressures follow the same rule as qt: a reading of 0 in the window (u0
// above the water table, a u2 of 0) makes its mean 0. A window with an odd
// number of negative u2 has a negative product, which has no real root: it
// keeps the arithmetic mean, a value within its readings.
struct EslamiMeans {
    EslamiMeans(const ProfileReadings& r, const ProfileWindows& w)
        : depth(r.depth, w, WindowMean::Arithmetic), fs(r.fs, w, WindowMean::Geometric),
          qt(r.qt, w, WindowMean::Geometric), u2(r.u2, w, WindowMean::Geometric),
          u0(r.u0, w, WindowMean::Geometric), qE(r.qE, w, WindowMean::Geometric)
    {
    }
    WindowMeanReader depth, fs, qt, u2, u0, qE;
};

void AddMetricRow(ResultForm& window, double d, double q, double f, double u0, double u2, double qe,
                  const std::string& soil)
{
    window.AddShaftValues(Plain(d), Plain(q), Plain(f * 1000.0), Plain(u0 * 1000.0), Plain(u2 * 1000.0), Plain(qe),
                          Plain(f / q * 100.0), soil);
}

void AddEnglishRow(ResultForm& window, double d, double q, double f, double u0, double u2, double qe,
                   const std::string& soil)
{
    const double k = kKsiPerMPa;
    window.AddShaftValues(Plain(CutToThousandths(d * kProfileFeetPerMetre)),
              Plain(CutToThousandths(q * k)),
              Plain(CutToThousandths(f * k)),
              Plain(CutToThousandths(u0 * k)),
              Plain(CutToThousandths(u2 * k)),
              Plain(qe * k),
              Plain(f / q * 100.0),
              soil);
}

} // namespace

void RunEslamiProfile(const ProfilingInputs& inputs, const ClassificationChart& chart, ResultForm& window,
                      SummaryClass& summary, ProfileRunHost& host)
{
    window.ResetWithShaftTitles(eslami_profile::kTitles);
    window.Method = eslami_profile::kMethod;
    const bool fsMeasured = inputs.data.fsPresent();
    {
        window.ProfileForm();
        window.Shaft_UnitList(inputs.metric ? eslami_profile::kMetricUnits : eslami_profile::kEnglishUnits);
        host.Status(kDeterminingSoilProfile);
        ProfileBusy busy(host);

        const ProfileReadings readings = ReadProfileReadings(inputs.data);
        const ProfileWindows windows =
            MakeProfileWindows(static_cast<int64_t>(readings.depth.size()), inputs.points, inputs.sliding);
        EslamiMeans m(readings, windows);

        window.ReserveShaftRows(static_cast<int>(std::min<int64_t>(windows.averaged, INT32_MAX)));
        ProfileProgress progress(host, windows.slots);
        for (int64_t i = 0; i < windows.slots; ++i) {
            if (i < windows.averaged) {
                const double d = m.depth.Next(), q = m.qt.Next(), f = m.fs.Next(), u2 = m.u2.Next(),
                             u0 = m.u0.Next(), qe = m.qE.Next();
                // The point classified is (fs, qt - u2) of the means, not
                // the mean of the readings' own qE.
                int soil = 0;
                if (fsMeasured && AllFinite({q, f, u2}))
                    soil = ChartSoilType(chart, q, f, u2);
                if (q != 0) {
                    const std::string& name = chart.RegionName(soil);
                    if (inputs.metric)
                        AddMetricRow(window, d, q, f, u0, u2, qe, name);
                    else
                        AddEnglishRow(window, d, q, f, u0, u2, qe, name);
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
