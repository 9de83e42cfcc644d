#pragma once
// The results report: the same lines go to a text file (Print2File) and to
// the printer (LPrint), both after the test-information header. Tables are
// written in print zones (print_zones.h): the pile report starts each table
// line with one empty zone, the profiling report does not.

#include "results/print_zones.h"

#include <string>
#include <vector>

namespace sondrix {

class InfoForm;
class ResultForm;
class Surface;

// Left and top offset of the printed header, in twips.
inline constexpr int kReportHeaderOffset = 1440;

// The report's lines after the header: the pile report or, for a window in
// the profiling layout, the profiling report.
void WriteResultReport(const ResultForm& form, ZoneSink& sink);
std::vector<ZonedLine> ResultReportLines(const ResultForm& form);

// The whole report as a text file holds it: header, then the lines, CR LF.
std::string ResultReportText(const ResultForm& form, const InfoForm& info);

// Writes the report to the file, replacing it: the text goes to a temporary
// file beside the target, which is renamed over it once complete, so a
// failed write leaves an existing file as it was. Throws std::runtime_error
// naming the file when it cannot be written.
void Print2File(const ResultForm& form, const InfoForm& info, const std::string& fileName);

// Prints the header and the report on the device (the printer) and ends the
// document. The report's font is 12 points scaled by the printable part of
// the page (12 x scale height / page height), or smaller where the widest
// table would not fit the printable width; its zones are fitted to the
// texts (charting/fitted_zones.h).
void LPrint(const ResultForm& form, const InfoForm& info, Surface& device,
            double headerOffset = kReportHeaderOffset);


} // namespace sondrix
