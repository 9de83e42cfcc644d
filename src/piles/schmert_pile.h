#pragma once
// The Schmertmann method. The soil comes from the layers of the SoilSchmer
// window, clay or sand; the pile's material, the cone and the lower zone of
// the toe from the Schmertman dialog.
//
// Toe: the minimum-path average of qc from 8 widths above the toe to the
// lower zone below it, at most 15 MPa; a mechanical cone with clay at the
// toe takes 0.6 of it.
// Shaft: rs = alpha × fs in clay, K × fs in sand (at most 0.12 MPa), both by
// the pile's material, reduced in proportion to the depth above 8 widths;
// a mechanical cone's sleeve friction counts 0.6 in sand and 1 (NC) or 0.8
// (OC) in clay. Each reading stands for half the intervals to its
// neighbours.

#include "piles/pile_run.h"

#include <cstdint>
#include <memory>

namespace sondrix {

class Schmertman;
class SoilSchmer;

// The clay adhesion factor alpha by the sleeve friction fsx (MPa).
double SchmertmannAlpha(double fsx, bool steel);
// The sand factor K by the pile's embedment ratio d/b.
double SchmertmannK(double embedmentRatio, bool steel);
// The cone factor of a reading's sleeve friction.
double SchmertmannConeFactor(bool mechanical, int soilCode, bool overconsolidated);

// Whether the layer of the window that holds the pile toe (d in metres) is
// clay: the dialog's clay-type frame follows it.
bool SchmertmannToeInClay(const SoilSchmer& layers, double dMetres);

class SchmertPile : public PileMethod {
public:
    static constexpr double kToeZoneAbove = 8;     // pile widths
    static constexpr double kToeCap = 15;          // MPa
    static constexpr double kMechanicalClayToe = 0.6;
    static constexpr double kSandShaftCap = 0.12;  // MPa
    static constexpr double kRampWidths = 8;       // rs grows to its full value at 8 widths

    SchmertPile(const Schmertman& parameters, const SoilSchmer& layers) : parameters_(parameters), layers_(layers) {}

    const PileMethodInfo& Info() const override;
    const SoilLayerModel* LayerWindow(bool fsMeasured) const override;
    ToeZoneSpec ToeZone(const PileGeometry& pile) const override;
    std::optional<std::string> Prepare(PileRun& run) override;
    ToeResult Toe(PileRun& run) override;
    ShaftTableSpec ShaftTable(const PileRun& run) const override;
    ShaftStep ShaftLaw(PileRun& run, const ShaftPoint& point) override;
    bool ShaftRow(const PileRun& run, const ShaftPoint& point, const ShaftStep& step, double RsKN,
                  ShaftRowWriter& out) const override;
    std::unique_ptr<PileMethod> Clone() const override { return std::make_unique<SchmertPile>(*this); }

private:
    const Schmertman& parameters_;
    const SoilSchmer& layers_;
    // What the run read of the dialog.
    bool steel_ = true;
    bool mechanical_ = false;
    bool overconsolidated_ = false;
    // K of the sand readings: of the pile's embedment ratio alone, so
    // taken once a run.
    double sandK_ = 0;
    // The factors of the reading last computed (a reading of no known soil
    // keeps those of the one before).
    double K_ = 0;
    double alpha_ = 0;
    double fsx_ = 0;
    double rs_ = 0;
};

} // namespace sondrix
