#pragma once
// The Eslami-Fellenius soil profiling: windows of n readings averaged with
// geometric means (the depth with the arithmetic mean), each window
// classified on the Eslami-Fellenius chart by its mean fs against
// qE = mean qt - mean u2, one row per window into results window 0.

#include "core/analysis_index.h"
#include "results/profile_run.h"

#include <memory>

namespace sondrix {

class ClassificationChart;
class ResultForm;
class SummaryClass;

namespace eslami_profile {
inline constexpr const AnalysisRow& kRow = Analysis(AnalysisId::EslamiFelleniusProfile);
inline constexpr int kWindowIndex = kRow.WindowIndex;
inline constexpr int kResultFormID = kRow.ResultFormID;
inline constexpr int kSummaryEntry = kRow.SummaryEntry;
inline constexpr const char* kMethod = "Eslami-Fellenius";
inline constexpr const char* kSummaryName = kRow.SummaryName.data();
inline constexpr const char* kTitles = "Depth,qt,fs,u0,u2,qE,Rf,Soil Denotation";
inline constexpr const char* kMetricUnits = "m,MPa,KPa,KPa,KPa,MPa,%, ";
inline constexpr const char* kEnglishUnits = "ft,ksi,ksi,ksi,ksi,ksi,%, ";
} // namespace eslami_profile

// One whole run into `window`: reset, method name, titles, the profiling
// layout, units, one row per averaged window whose mean qt is not 0, the
// progress texts, GotData; then the summary's profiling entry 1. A window
// is classified only when the sounding has measured fs and its means are
// numbers; any other window shows "*** Unrecognized ***", as does a window
// that lies in no region.
void RunEslamiProfile(const ProfilingInputs& inputs, std::shared_ptr<const ClassificationChart> chart,
                      ResultForm& window, SummaryClass& summary, ProfileRunHost& host);

} // namespace sondrix
