#pragma once
// The Eslami-Fellenius pile method in the running program: its Analysis
// item with its dialog, its runs (also after an open) and its parameter
// section. Start-up calls it once; its runs find the chart file "e-f.cla"
// through the locator start-up gives PilesUi (ChartFileLocator).

namespace sondrix {

class PilesUi;

void RegisterEslamiMethod(PilesUi& piles);

} // namespace sondrix
