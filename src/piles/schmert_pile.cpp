/*
 * Computes a pile's toe and shaft resistance by the Schmertmann rules. A run calls Prepare first,
 * then Toe, then ShaftLaw and ShaftRow for each reading. ShaftLaw leaves the reading's fsx, K,
 * alpha and rs in members that ShaftRow prints, so the two calls stay paired.
 */
#include "piles/schmert_pile.h"

#include "piles/shaft_row_writer.h"
#include "base/number_text.h"
#include "core/units.h"
#include "piles/schmertman_parameters.h"
#include "piles/soil_layers.h"

#include <algorithm>
#include <cmath>

namespace sondrix {

// Example: fsx = 0.1 makes 10 × fsx = 1, so alpha is 0.365 for steel and 0.52 for concrete. Above
// 0.2 it is fixed at 0.2 or 0.4.
double SchmertmannAlpha(double fsx, bool steel)
{
    if (fsx < 0.05)
        return steel ? 1.25 - 11 * fsx : 1.25 - 10 * fsx;
    if (fsx <= 0.2)
        return steel ? 0.365 * std::pow(10 * fsx, -0.77) : 0.52 * std::pow(10 * fsx, -0.44);
    return steel ? 0.2 : 0.4;
}

// Example: d/b = 10 gives 8 × 10^-0.79 ≈ 1.30 for steel and 4.5 × 10^-0.57 ≈ 1.21 for concrete.
double SchmertmannK(double embedmentRatio, bool steel)
{
    if (embedmentRatio < 5)
        return steel ? 2.25 : 1.7;
    if (embedmentRatio <= 20)
        return steel ? 8 * std::pow(embedmentRatio, -0.79) : 4.5 * std::pow(embedmentRatio, -0.57);
    return steel ? 0.75 : 0.85;
}

double SchmertmannConeFactor(bool mechanical, int soilCode, bool overconsolidated)
{
    if (!mechanical)
        return 1;
    if (soilCode == kClayCode)
        return overconsolidated ? 0.8 : 1;
    return 0.6;
}

bool SchmertmannToeInClay(const SoilSchmer& layers, double dMetres)
{
    const double d = layers.Units() == UnitSystem::English ? dMetres / kMetresPerFoot : dMetres;
    return layers.SoilType(layers.GetLayer(d)) == kClay;
}

const PileMethodInfo& SchmertPile::Info() const { return PileMethodRow(AnalysisId::Schmertmann); }

const SoilLayerModel* SchmertPile::LayerWindow(bool) const { return &layers_; }

ToeZoneSpec SchmertPile::ToeZone(const PileGeometry& pile) const
{
    ToeZoneSpec spec;
    spec.above = kToeZoneAbove * pile.b;
    spec.below = static_cast<double>(parameters_.LowerZone()) * pile.b;
    spec.needsReadingBelowToe = true;
    spec.status = "Calculating Toe Resistance";
    return spec;
}

// K of sand depends only on d/b, so it is taken once per run. The reading factors are zeroed so
// that a first reading of no known soil shows zeros.
std::optional<std::string> SchmertPile::Prepare(PileRun& run)
{
    steel_ = parameters_.Material() == Schmertman::kSteel;
    sandK_ = SchmertmannK(static_cast<double>(run.Pile().d) / run.Pile().b, steel_);
    mechanical_ = parameters_.Mechanical();
    overconsolidated_ = mechanical_ && parameters_.ClayType() == Schmertman::kOC;
    K_ = alpha_ = fsx_ = rs_ = 0;
    return std::nullopt;
}

ToeResult SchmertPile::Toe(PileRun& run)
{
    const PileGeometry& pile = run.Pile();
    run.WriteDepthQcToeTable();
    const double q = std::min(run.MinimumPathAverage(), kToeCap);
    // The cone's reduction holds for clay at the toe only.
    const double f = mechanical_ && run.LayerSoilType(pile.d) == kClayCode ? kMechanicalClayToe : 1.0;
    // Example: q = 10, At = 0.1 and clay under a mechanical cone give 10 × 0.1 × 1000 × 0.6 = 600.
    return {q, q * pile.At * 1000 * f};
}

ShaftTableSpec SchmertPile::ShaftTable(const PileRun& run) const
{
    ShaftTableSpec spec;
    spec.titles = "Depth,qc,fs,K,alpha,rs,Rs,Soil Denotation";
    spec.units = run.Metric() ? "m,MPa,KPa,-- ,-- ,KPa,KN,--" : "ft,ksi,ksi,-- ,-- ,ksi,kip,--";
    spec.interval = ShaftInterval::Tributary;
    return spec;
}

ShaftStep SchmertPile::ShaftLaw(PileRun& run, const ShaftPoint& point)
{
    const PileGeometry& pile = run.Pile();
    // Example: b = 0.5 ramps over 4, so a reading at z = 2 gets half of its rs.
    const double ramp = point.z < kRampWidths * pile.b ? point.z / (kRampWidths * pile.b) : 1.0;
    const bool fsMeasured = run.FsMeasured();
    // A reading of any other code keeps the factors of the reading before and returns its rs
    // again.
    if (point.soilCode == kClayCode) {
        fsx_ = fsMeasured ? point.fs : point.qc / 10.0;
        K_ = 0;
        alpha_ = SchmertmannAlpha(fsx_, steel_);
        rs_ = alpha_ * fsx_ * ramp;
    } else if (point.soilCode == kSandCode) {
        fsx_ = fsMeasured ? point.fs : 0.007 * point.qc;
        alpha_ = 0;
        K_ = sandK_;
        rs_ = std::min(K_ * fsx_ * ramp, kSandShaftCap);
    }
    const double fc = SchmertmannConeFactor(mechanical_, point.soilCode, overconsolidated_);
    return {rs_ * fc, 1};
}

// Reads fsx, K and alpha as ShaftLaw left them, so it must follow ShaftLaw for the same point.
// Returns false, with no row added, when a number is not finite.
bool SchmertPile::ShaftRow(const PileRun& run, const ShaftPoint& point, const ShaftStep& step, double RsKN,
                           ShaftRowWriter& out) const
{
    const auto add = [&](const auto& Rs) {
        return out.Add(static_cast<double>(point.depth),
                       run.DisplayPressure(point.qc),
                       run.DisplayStress(fsx_),
                       K_,
                       alpha_,
                       run.DisplayStress(step.rs),
                       Rs,
                       PileRun::SoilName(point.soilCode));
    };
    // The electrical cone's rows carry Rs as a text of one decimal.
    if (!mechanical_)
        return add(NumberAsText{run.DisplayForce(RsKN),
                                run.Metric() ? std::string_view("0.#") : std::string_view("#.#")});
    return add(run.DisplayForce(RsKN));
}

} // namespace sondrix
