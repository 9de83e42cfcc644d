#pragma once
// The CPT graph window's export to the plotting program: the sounding's four
// curves (q_c, f_s, R_f and u against depth) in a Kurvex file
// (graphs/kurvex_file.h), in metric units (MPa, KPa, m) or English units
// (ksi, psi, ft) whatever units the sounding is shown in.

#include "base/file_choice.h"
#include "graphs/kurvex_file.h"

#include <string>

namespace sondrix {

class Data;
class InfoForm;
class UiServices;

inline constexpr const char* kCPTKurvexFileName = "CPT.kvx";
inline constexpr const char* kNoDataToExport = "There are no CPT data to export.";

// The document of the sounding: the measured cone resistance q_c (not the
// corrected q_t the window shows), f_s, R_f in percent and u2, with the test
// information's header lines.
KurvexDocument CPTKurvexDocument(const Data& sounding, const InfoForm& info, bool metric);

// File > Print Graph > Print to Kurvex for a CPT graph window: asks for the
// file and writes it. An empty sounding is refused before the dialog; a
// cancelled dialog writes nothing; a file that cannot be written is told.
// True when a file was written.
bool ExportCPTKurvex(const Data& sounding, const InfoForm& info, bool metric, const FileChooser& choose,
                     UiServices& ui);

} // namespace sondrix
