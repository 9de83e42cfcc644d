#pragma once
// The Robertson (1991) soil profiling: windows of n readings whose
// pressures are averaged as geometric means of the values shifted by
// 10 MPa (so negative pore pressures average too), the depth as the
// arithmetic mean; each window is classified on the Robertson chart by its
// normalised friction ratio and cone resistance, computed from the vertical
// stress of a soil of the given unit weight. One row per window into
// results window -1.

#include "results/profile_run.h"

#include <string>

namespace sondrix {

class ResultForm;
class SummaryClass;

// What the profiling asks of the Robertson chart.
class RobertsonSoilChart {
public:
    virtual ~RobertsonSoilChart() = default;
    // The zone (1..9) of qt, fs, u0 and the total vertical stress sigmaV,
    // all in MPa; 0 when the point lies in no zone or cannot be computed.
    virtual int SoilType(double qt, double fs, double u0, double sigmaV) const = 0;
    // The name of a zone; "Out of Range" for 0.
    virtual std::string SoilName(int zone) const = 0;
};

namespace robertson_profile {
inline constexpr int kWindowIndex = -1;
inline constexpr int kResultFormID = 9;
inline constexpr int kSummaryEntry = 2;
inline constexpr const char* kMethod = "Robertson";
inline constexpr const char* kSummaryName = "Robertson (1991)";
inline constexpr const char* kTitles = "Depth,qt,fs,u0,u2,Rf,Soil Denotation";
inline constexpr const char* kMetricUnits = "m,MPa,KPa,KPa,KPa,%,--";
inline constexpr const char* kEnglishUnits = "ft,ksi,ksi,ksi,ksi,%,--";
// The shift of the pressures' geometric means, in MPa.
inline constexpr double kMeanShift = 10.0;
} // namespace robertson_profile

// One whole run into `window`, as the Eslami-Fellenius run, with the soil
// unit weight (MN/m³) for the vertical stress; then the summary's
// profiling entry 2.
void RunRobertsonProfile(const ProfilingInputs& inputs, float unitWeight, const RobertsonSoilChart& chart,
                         ResultForm& window, SummaryClass& summary, ProfileRunHost& host);

} // namespace sondrix
