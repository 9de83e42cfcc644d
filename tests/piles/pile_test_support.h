#pragma once
// Test doubles for the pile run frame, for the frame's own tests and for the
// tests of each method's law:
//   - RecordingRunHost: records the status texts and the pointer, answers
//     the chart-file question from a script;
//   - MakeSounding: a sounding from a table of depths and qc (fs and u2 given
//     or absent);
//   - TrivialPileMethod: a method-agnostic law (rs = 1 % of qc, toe = the
//     minimum-path average) with a configurable zone and interval rule;
//   - PileRunFixture: the sinks a run writes into (results, summary, menus)
//     with the results' unit system tied to the run's.

#include "core/data.h"
#include "core/menu_table.h"
#include "core/summary_class.h"
#include "core/unit_system.h"
#include "piles/pile_run.h"
#include "piles/shaft_row_writer.h"
#include "results/result_form.h"
#include "results/result_forms.h"

#include <optional>
#include <string>
#include <vector>

namespace sondrix::testing {

class RecordingRunHost : public PileRunHost {
public:
    std::vector<std::string> statuses;
    int pointerDepth = 0;
    int maxPointerDepth = 0;
    // The answer to every chart-file question (nothing: the user gave none).
    std::optional<std::string> chartFile;
    std::vector<std::string> chartQuestions;

    void SetStatus(const std::string& text) override { statuses.push_back(text); }
    void PushBusyPointer() override
    {
        ++pointerDepth;
        if (pointerDepth > maxPointerDepth)
            maxPointerDepth = pointerDepth;
    }
    void PopBusyPointer() override { --pointerDepth; }
    std::optional<std::string> LocateChartFile(const std::string& fileName) override
    {
        chartQuestions.push_back(fileName);
        return chartFile;
    }
    std::string LastStatus() const { return statuses.empty() ? std::string() : statuses.back(); }
};

struct Reading {
    double depth; // m
    double qc;    // MPa
    double fs = 0; // KPa
    double u2 = 0; // KPa
};

// A sounding in m, MPa and KPa, numbered from 0 like a loaded one.
inline Data MakeSounding(const std::vector<Reading>& readings, bool fsPresent = true, bool u2Present = true)
{
    Data data;
    data.DepthUnit = "m";
    data.qcUnit = "MPa";
    data.fsUnit = "KPa";
    data.uUnit = "KPa";
    for (size_t k = 0; k < readings.size(); ++k) {
        data.AddItem();
        const auto i = static_cast<int32_t>(k);
        data.SetDepth(i, "m", readings[k].depth);
        data.SetQc(i, "MPa", readings[k].qc);
        data.SetFs(i, "KPa", readings[k].fs);
        data.SetU2(i, "KPa", readings[k].u2);
    }
    data.SetFsPresent(fsPresent);
    data.SetU2Present(u2Present);
    return data;
}

// Twelve readings every 0.5 m from 0.5 m to 6 m, soft above 3.5 m and stiff
// around 4 m (9, 45 and 12 MPa from 3.5 m to 4.5 m), the methods' hand-worked
// sounding. The qc at 4.5 m and at 5 m may be changed, and fs left unmeasured.
inline Data TwelveReadingSounding(double qcAt4_5 = 12, double qcAt5 = 10, bool fsPresent = true)
{
    return MakeSounding({{0.5, 1.0, 20},
                         {1.0, 1.2, 30},
                         {1.5, 2.0, 40},
                         {2.0, 3.0, 50},
                         {2.5, 3.0, 60},
                         {3.0, 3.0, 60},
                         {3.5, 9.0, 20},
                         {4.0, 45.0, 300},
                         {4.5, qcAt4_5, 250},
                         {5.0, qcAt5, 200},
                         {5.5, 20, 100},
                         {6.0, 20, 100}},
                        fsPresent);
}

inline PileGeometry MakePile(float b, float d, float Ap, float At)
{
    PileGeometry pile;
    pile.b = b;
    pile.d = d;
    pile.Ap = Ap;
    pile.At = At;
    return pile;
}

// rs = 1 % of qc; Rt = 1000 × At × the minimum-path average. The zone and
// the shaft rules are the test's to set.
class TrivialPileMethod : public PileMethod {
public:
    explicit TrivialPileMethod(const PileMethodInfo& info = PileMethodRow(AnalysisId::Dutch)) : info_(info) {}

    double above = 0;  // in pile widths
    double below = 0;
    bool needsBelow = true;
    ShaftInterval interval = ShaftInterval::Backward;
    double firstInterval = 0;
    const SoilLayerModel* layers = nullptr;
    std::vector<int> soilCodesSeen;

    const PileMethodInfo& Info() const override { return info_; }
    const SoilLayerModel* LayerWindow(bool) const override { return layers; }
    ToeZoneSpec ToeZone(const PileGeometry& pile) const override
    {
        ToeZoneSpec spec;
        spec.above = above * pile.b;
        spec.below = below * pile.b;
        spec.needsReadingBelowToe = needsBelow;
        return spec;
    }
    ToeResult Toe(PileRun& run) override
    {
        run.WriteDepthQcToeTable();
        const double q = run.MinimumPathAverage();
        return {q, 1000 * run.Pile().At * q};
    }
    ShaftTableSpec ShaftTable(const PileRun& run) const override
    {
        ShaftTableSpec spec;
        spec.titles = "Depth,qc,rs,Rs,Soil Denotation";
        spec.units = run.Metric() ? "m,MPa,KPa,KN,--" : "ft,ksi,ksi,kip,--";
        spec.interval = interval;
        spec.firstInterval = firstInterval;
        return spec;
    }
    ShaftStep ShaftLaw(PileRun&, const ShaftPoint& point) override
    {
        soilCodesSeen.push_back(point.soilCode);
        return {0.01 * point.qc, 1};
    }
    bool ShaftRow(const PileRun& run, const ShaftPoint& point, const ShaftStep& step, double RsKN,
                  ShaftRowWriter& out) const override
    {
        return out.Add(static_cast<double>(point.depth), run.DisplayPressure(point.qc), run.DisplayStress(step.rs),
                       run.DisplayForce(RsKN), std::string(PileRun::SoilName(point.soilCode)));
    }

private:
    PileMethodInfo info_;
};

// What a run writes into, with the results' unit system following `units`.
struct PileRunFixture {
    UnitSystem units = UnitSystem::Metric;
    ResultForms results;
    SummaryClass summary;
    MenuState menus;
    RecordingRunHost host;
    PileRunGuard guard;

    PileRunFixture()
    {
        results.SetUnitSystemSource([this] { return units == UnitSystem::Metric; });
        summary.FillMethodTable();
    }
    PileRunSinks Sinks() { return PileRunSinks{results, summary, &menus}; }
    RunOutcome Run(PileMethod& method, const Data& data, const PileGeometry& pile)
    {
        return RunPileMethod(method, PileRunInputs{data, pile, units}, Sinks(), host, guard);
    }
};

} // namespace sondrix::testing
