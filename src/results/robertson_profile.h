#pragma once
// The Robertson (1991) soil profiling: windows of n readings whose
// pressures are averaged as geometric means of the values shifted by
// 10 MPa (so negative pore pressures average too), the depth as the
// arithmetic mean; each window is classified on the Robertson chart by its
// normalised friction ratio and cone resistance, computed from the vertical
// stress of a soil of the given unit weight. One row per window into
// results window -1.

#include "core/analysis_index.h"
#include "results/profile_run.h"

#include <memory>

namespace sondrix {

class ClassificationChart;
class ResultForm;
class SummaryClass;

namespace robertson_profile {
inline constexpr const AnalysisRow& kRow = Analysis(AnalysisId::Robertson1991Profile);
inline constexpr int kWindowIndex = kRow.WindowIndex;
inline constexpr int kResultFormID = kRow.ResultFormID;
inline constexpr int kSummaryEntry = kRow.SummaryEntry;
inline constexpr const char* kMethod = "Robertson";
inline constexpr const char* kSummaryName = kRow.SummaryName.data();
inline constexpr const char* kTitles = "Depth,qt,fs,u0,u2,Rf,Soil Denotation";
inline constexpr const char* kMetricUnits = "m,MPa,KPa,KPa,KPa,%,--";
inline constexpr const char* kEnglishUnits = "ft,ksi,ksi,ksi,ksi,%,--";
// The shift of the pressures' geometric means, in MPa.
inline constexpr double kMeanShift = 10.0;
} // namespace robertson_profile

// One whole run into `window`, as the Eslami-Fellenius run, with the soil
// unit weight (MN/m³) for the vertical stress; then the summary's
// profiling entry 2. A window that cannot be classified, or lies in no
// zone, shows "Out of Range".
void RunRobertsonProfile(const ProfilingInputs& inputs, float unitWeight,
                         std::shared_ptr<const ClassificationChart> chart, ResultForm& window, SummaryClass& summary,
                         ProfileRunHost& host);

} // namespace sondrix
