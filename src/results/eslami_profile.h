#pragma once
// The Eslami-Fellenius soil profiling: windows of n readings averaged with
// geometric means (the depth with the arithmetic mean), each window
// classified on the Eslami-Fellenius chart by its mean fs against
// qE = mean qt - mean u2, one row per window into results window 0.

#include "results/profile_run.h"

#include <string>

namespace sondrix {

class ResultForm;
class SummaryClass;

// What the profiling asks of the Eslami-Fellenius chart.
class EslamiSoilChart {
public:
    virtual ~EslamiSoilChart() = default;
    // The region holding the point (fs, qt - u2), all in MPa; 0 for none.
    virtual int SoilType(double qt, double fs, double u2) const = 0;
    // The soil name of a region; "*** Unrecognized ***" for 0 and for a
    // number that names no region.
    virtual std::string RegionName(int region) const = 0;
};

namespace eslami_profile {
inline constexpr int kWindowIndex = 0;
inline constexpr int kResultFormID = 8;
inline constexpr int kSummaryEntry = 1;
inline constexpr const char* kMethod = "Eslami-Fellenius";
inline constexpr const char* kSummaryName = "Eslami-Fellenius";
inline constexpr const char* kTitles = "Depth,qt,fs,u0,u2,qE,Rf,Soil Denotation";
inline constexpr const char* kMetricUnits = "m,MPa,KPa,KPa,KPa,MPa,%, ";
inline constexpr const char* kEnglishUnits = "ft,ksi,ksi,ksi,ksi,ksi,%, ";
} // namespace eslami_profile

// One whole run into `window`: reset, method name, titles, the profiling
// layout, units, one row per averaged window whose mean qt is not 0, the
// progress texts, GotData; then the summary's profiling entry 1. A window
// is classified only when the sounding has measured fs and its means are
// numbers; any other window shows the soil of region 0.
void RunEslamiProfile(const ProfilingInputs& inputs, const EslamiSoilChart& chart, ResultForm& window,
                      SummaryClass& summary, ProfileRunHost& host);

} // namespace sondrix
