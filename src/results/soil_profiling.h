#pragma once
// The soil profilings' part of the program's state: the parameters of the
// two dialogs and the two classification charts, each read on its first use
// and kept. A run here is the whole command: the chart step first (a chart
// that cannot be had refuses the run before the results are touched), then
// the profiling into its results window and the summary.

#include "results/chart_source.h"
#include "results/profile_param.h"
#include "results/profile_run.h"

namespace sondrix {

class Data;
class ResultForm;
class SummaryClass;

class SoilProfiling {
public:
    ProfileParam Eslami;
    RobertsonParam Robertson;

    // The Eslami-Fellenius profiling with the dialog's parameters: the chart
    // "e-f.cla" is read on the first run and kept.
    ProfileOutcome RunEslami(const Data& data, bool metric, ResultForm& window, SummaryClass& summary,
                             ProfileRunHost& host);
    // The Robertson (1991) profiling: "Robrtsn.dta" is looked for at every
    // run and read on the first.
    ProfileOutcome RunRobertson(const Data& data, bool metric, ResultForm& window, SummaryClass& summary,
                                ProfileRunHost& host);

    // Both dialogs' boxes as a fresh program shows them (File > New, an
    // open before the file is read); the charts read stay.
    void ForgetProjectInputs();

    ChartSource& EslamiChart() { return eslamiChart_; }
    ChartSource& RobertsonChart() { return robertsonChart_; }

private:
    ChartSource eslamiChart_{kEslamiChartFile};
    ChartSource robertsonChart_{kRobertsonChartFile};
};

} // namespace sondrix
