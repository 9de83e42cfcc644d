/*
 * Runs the Eslami-Fellenius method for the pile run. Prepare locates the classification chart and,
 * on first use, loads it; it checks that the toe zone holds a reading with positive qE, and copies
 * the chart and the dialog's numbers for the run. Toe takes the geometric mean of qE over the
 * zone. ShaftLaw gives each reading its region, from the chart when sleeve friction is measured,
 * else from the layer's soil code, and takes its coefficient CS. code_ and cs_ carry from ShaftLaw
 * to ShaftRow, so each reading's row needs the ShaftLaw of that reading first.
 */
#include "piles/eslami_pile.h"

#include "piles/shaft_row_writer.h"
#include "piles/eslami_parameters.h"
#include "piles/soil_layers.h"
#include "results/chart_source.h"
#include "results/eslami_chart.h"
#include "results/result_form.h"

#include <cmath>
#include <utility>

namespace sondrix {
namespace {

// Hands the chart source the file the run host located: it is "found" in
// its own folder when it bears the chart's name, else it is the choice.
// The choice is given once: asked again, the file is no longer there (it
// went since the host looked), and the search ends instead of asking
// forever.
class LocatedChartFile : public ChartFileHost {
public:
    explicit LocatedChartFile(std::string path) : path_(std::move(path)) {}
    std::string ProgramFolder() override
    {
        // Only '/' separates folders here; a path without one is in the current folder ".".
        const auto slash = path_.find_last_of('/');
        return slash == std::string::npos ? std::string(".") : path_.substr(0, slash);
    }
    std::optional<std::string> ChooseChartFile(const std::string&, const std::string&) override
    {
        if (chosen_)
            return std::nullopt;
        chosen_ = true;
        return path_;
    }

private:
    std::string path_;
    bool chosen_ = false;
};

// Prepare and Toe both use this test, so both count the same readings.
bool PositiveQE(const PileRun& run, int32_t i) { return run.qE(i) > 0; }

} // namespace

int EslamiLayerCode(const std::string& soilType)
{
    // The code is the name's index plus one, so the order of the names fixes the codes: "Sand" is
    // 5.
    static const char* const kNames[] = {"Soft-Sensitive", "Clay", "Silty Clay-Stiff Clay", "Silty Sand-Sandy Silt",
                                         "Sand"};
    for (int code = 1; code <= 5; ++code)
        if (soilType == kNames[code - 1])
            return code;
    return 0;
}

const PileMethodInfo& EslamiPile::Info() const { return PileMethodRow(AnalysisId::EslamiFelleniusPile); }

// With measured fs the chart classifies each reading, so no layer window is asked for.
const SoilLayerModel* EslamiPile::LayerWindow(bool fsMeasured) const { return fsMeasured ? nullptr : &layers_; }

ToeZoneSpec EslamiPile::ToeZone(const PileGeometry& pile) const
{
    ToeZoneSpec spec;
    spec.above = static_cast<double>(parameters_.UpperZone()) * pile.b;
    spec.below = kToeZoneBelow * pile.b;
    spec.needsReadingBelowToe = false;
    return spec;
}

std::optional<std::string> EslamiPile::Prepare(PileRun& run)
{
    // The file is looked for at every run; it is read only the first time.
    const std::optional<std::string> path = run.Host().LocateChartFile(chart_.Kind().fileName);
    if (!path)
        return std::string("The chart file \"") + chart_.Kind().fileName +
               "\" was not found; the soil cannot be classified without it.";
    // chart_ is kept by the caller, so once it is loaded later runs skip both steps.
    if (!chart_.ChartLoaded()) {
        LocatedChartFile located(*path);
        if (ChartStep step = chart_.Locate(located); !step)
            return "The chart file \"" + *path + "\" is no longer there; the soil cannot be classified without it.";
        if (ChartStep step = chart_.Load(); !step)
            return step.message;
    }

    const sondrix::ToeZone& zone = run.Zone();
    bool anyPositive = false;
    // The loop stops at the first positive reading.
    for (int32_t i = zone.i0; i <= zone.i1 && !anyPositive; ++i)
        anyPositive = PositiveQE(run, i);
    if (!anyPositive)
        return "No reading of the toe zone from " + DepthForMessage(zone.top, run.Units()) + " to " +
               DepthForMessage(zone.bottom, run.Units()) +
               " has an effective cone resistance qt - u2 above 0: the toe resistance cannot be computed.";

    runChart_ = chart_.SharedChart();
    toeAdjust_ = parameters_.ToeAdjust();
    m_ = parameters_.m();
    // Each run starts with no region, a CS of 0 and an empty block, so the first ShaftLaw
    // classifies afresh.
    code_ = 0;
    cs_ = 0;
    blockFirst_ = blockEnd_ = 0;
    return std::nullopt;
}

void EslamiPile::ClassifyBlock(const PileRun& run, int32_t first)
{
    // Within the readings of the shaft loop, which the run has checked.
    const int32_t end = std::min<int64_t>(int64_t{first} + kBlock, int64_t{run.Zone().iToe} + 1);
    const ClassificationChart& chart = *runChart_;
    for (int32_t j = first; j < end; ++j) {
        float depth = 0;
        const Data::Reading r = run.Reading(j, depth);
        // j - first stays below kBlock because end is at most first + kBlock.
        blockCodes_[static_cast<std::size_t>(j - first)] = ChartSoilType(chart, r.qt, r.fs, r.u2);
    }
    blockFirst_ = first;
    blockEnd_ = end;
}

ToeResult EslamiPile::Toe(PileRun& run)
{
    const sondrix::ToeZone& zone = run.Zone();
    ResultForm& window = run.Window();
    window.Toe_TitleList("Depth,qt,fs,u2");
    window.Toe_UnitList(run.Metric() ? "m,MPa,KPa,KPa" : "ft,ksi,ksi,ksi");
    // n is counted first because each factor is an n-th root; Prepare has found at least one
    // positive reading, so n is at least 1.
    int n = 0;
    for (int32_t i = zone.i0; i <= zone.i1; ++i)
        if (PositiveQE(run, i))
            ++n;
    double P = 1;
    for (int32_t i = zone.i0; i <= zone.i1; ++i) {
        if (!PositiveQE(run, i))
            continue;
        window.Add_ToeLine({static_cast<double>(run.DisplayDepth(i)), run.DisplayPressure(run.qt(i)),
                            run.DisplayStress(run.fs(i)), run.DisplayStress(run.u2(i))});
        double qE = run.qE(i);
        if (qE < kLeastQE)
            qE = kLeastQE;
        // Multiplying the n-th roots instead of taking the root of the product keeps the running
        // product near the size of qE. Example: qE 4 and 9 give 4^0.5 × 9^0.5 = 6.
        P *= std::pow(qE, 1.0 / n);
    }
    const double qEg = P;
    return {qEg, toeAdjust_ * 1000 * run.Pile().At * qEg};
}

ShaftTableSpec EslamiPile::ShaftTable(const PileRun& run) const
{
    ShaftTableSpec spec;
    spec.titles = "Depth,qt,fs,u2,qE,CS,rs,Rs,Soil Denotation";
    spec.units = run.Metric() ? "m,MPa,KPa,KPa,MPa,--,KPa,KN,--" : "ft,ksi,ksi,ksi,ksi,--,ksi,kip,--";
    spec.interval = ShaftInterval::Backward;
    spec.firstInterval = run.NominalInterval();
    spec.mobilized = true;
    return spec;
}

ShaftStep EslamiPile::ShaftLaw(PileRun& run, const ShaftPoint& point)
{
    if (run.FsMeasured()) {
        // A reading outside the block held starts a new block at that reading.
        if (point.index < blockFirst_ || point.index >= blockEnd_)
            ClassifyBlock(run, point.index);
        code_ = blockCodes_[static_cast<std::size_t>(point.index - blockFirst_)];
    } else {
        code_ = point.soilCode;
    }
    // A code outside the chart's regions becomes 0 and keeps the previous cs_.
    if (code_ >= 1 && code_ <= runChart_->RegionCount())
        cs_ = runChart_->Region(code_).C;
    else
        code_ = 0;
    // rs = CS × qE, with the dialog's material factor as the step's second member.
    return {static_cast<double>(cs_) * point.qE, static_cast<double>(m_)};
}

bool EslamiPile::ShaftRow(const PileRun& run, const ShaftPoint& point, const ShaftStep& step, double RsKN,
                          ShaftRowWriter& out) const
{
    // cs_ and code_ are those of the ShaftLaw call for this reading; code 0 gives the name of no
    // region.
    return out.Add(static_cast<double>(point.depth),
              run.DisplayPressure(point.qt),
              run.DisplayStress(point.fs),
              run.DisplayStress(point.u2),
              run.DisplayPressure(point.qE),
              static_cast<double>(cs_),
              run.DisplayStress(step.rs),
              run.DisplayForce(RsKN),
              runChart_->RegionName(code_));
}

} // namespace sondrix
