#include "results/robertson_profile.h"

#include "core/data.h"
#include "core/units.h"
#include "results/robertson_chart.h"
#include "results/profile_sounding.h"
#include "results/profile_windows.h"
#include "results/result_form.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace sondrix {

namespace {

// The window means, read slot by slot as the rows are made.
struct RobertsonMeans {
    RobertsonMeans(const ProfileReadings& r, const ProfileWindows& w)
        : depth(r.depth, w, WindowMean::Arithmetic),
          fs(WindowMeanReader::Shifted(r.fs, w, robertson_profile::kMeanShift)),
          qt(WindowMeanReader::Shifted(r.qt, w, robertson_profile::kMeanShift)),
          u0(WindowMeanReader::Shifted(r.u0, w, robertson_profile::kMeanShift)),
          u2(WindowMeanReader::Shifted(r.u2, w, robertson_profile::kMeanShift))
    {
    }
    WindowMeanReader depth, fs, qt, u0, u2;
};

void AddRow(ResultForm& window, bool metric, double d, double q, double f, double u0, double u2,
            std::string_view soil)
{
    const double rf = f / q * 100.0;
    if (metric) {
        window.AddShaftValues(Plain(d), Plain(q), Plain(f * 1000.0), Plain(u0 * 1000.0), Plain(u2 * 1000.0), Plain(rf),
                              soil);
        return;
    }
    const double k = kKsiPerMPa;
    window.AddShaftValues(Plain(d * kProfileFeetPerMetre), Plain(q * k), Plain(f * k), Plain(u0 * k), Plain(u2 * k),
                          Plain(rf), soil);
}

} // namespace

void RunRobertsonProfile(const ProfilingInputs& inputs, float unitWeight, const ClassificationChart& chart,
                         ResultForm& window, SummaryClass& summary, ProfileRunHost& host)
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

        const ProfileReadings readings = ReadProfileReadings(inputs.data);
        const ProfileWindows windows =
            MakeProfileWindows(static_cast<int64_t>(readings.depth.size()), inputs.points, inputs.sliding);
        RobertsonMeans m(readings, windows);
        const double weight = unitWeight;

        window.ReserveShaftRows(static_cast<int>(std::min<int64_t>(windows.averaged, INT32_MAX)));
        ProfileProgress progress(host, windows.slots);
        for (int64_t i = 0; i < windows.slots; ++i) {
            if (i < windows.averaged) {
                const double d = m.depth.Next(), q = m.qt.Next(), f = m.fs.Next(), u0 = m.u0.Next(),
                             u2 = m.u2.Next();
                // The total vertical stress of the soil above the mean depth.
                const double sigmaV = weight * d;
                int soil = 0;
                if (fsMeasured && AllFinite({q, f, u0, sigmaV}))
                    soil = RobertsonChartSoilType(chart, q, f, u0, sigmaV);
                if (q != 0) {
                    AddRow(window, inputs.metric, d, q, f, u0, u2, RobertsonSoilName(soil));
                }
            }
            progress.At(i);
        }
        window.GotData = true;
    }
    host.Status(std::string());
    MarkProfileUsed(summary, robertson_profile::kSummaryEntry, robertson_profile::kSummaryName);
}

} // namespace sondrix
