#pragma once
// The Eslami-Fellenius pile method in the running program: its Analysis
// item with its dialog, its runs (also after an open), its parameter
// section, and where its runs look for the chart file "e-f.cla": the
// program folder, else the user's choice through the chart file host.
// Start-up calls it once; the host must outlive the program's runs.

namespace sondrix {

class ChartFileHost;
class PilesUi;

void RegisterEslamiMethod(PilesUi& piles, ChartFileHost& chartFiles);

} // namespace sondrix
