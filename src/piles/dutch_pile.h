#pragma once
// The Dutch method. The soil comes from the layers of the SoilEuro window:
// clay (NC or OC) or sand, and the overconsolidation ratio at the toe.
//
// Toe, over the zone from 2 widths above to 2 widths below the toe: in clay
// q = 9 × (mean qc) / Nk with Nk = 20; in sand the minimum-path average,
// at most 15 MPa, and Rt reduced by the weight of the OCR.
// Shaft: clay rs = a × qc / 20 (a = 1 NC, 0.5 OC), sand rs = qc / 300 or the
// measured fs where that is less; rs at most 0.12 MPa.

#include "piles/pile_run.h"

#include <memory>
#include <optional>

namespace sondrix {

class SoilEuro;

// The weight of the sand toe by the overconsolidation ratio: 1 below 2,
// 0.67 from 2 to below 5, 0.5 from 5 on.
double DutchToeWeight(double ocr);
// The adhesion factor of a clay layer by its condition (1 NC, 2 OC);
// nothing for any other condition.
std::optional<double> DutchAdhesionFactor(std::optional<int> condition);

class DutchPile : public PileMethod {
public:
    static constexpr double kToeZoneWidths = 2;  // above and below the toe
    static constexpr double kNk = 20;            // cone factor of clay
    static constexpr double kClayDivisor = 20;   // qc / rs of NC clay
    static constexpr double kSandDivisor = 300;  // qc / rs of sand
    static constexpr double kShaftCap = 0.12;    // MPa
    static constexpr double kSandToeCap = 15;    // MPa

    explicit DutchPile(const SoilEuro& layers) : layers_(layers) {}

    const PileMethodInfo& Info() const override;
    const SoilLayerModel* LayerWindow(bool fsMeasured) const override;
    std::optional<std::string> CheckLayer(const SoilLayerRecord& layer) const override;
    ToeZoneSpec ToeZone(const PileGeometry& pile) const override;
    std::optional<std::string> Prepare(PileRun& run) override;
    ToeResult Toe(PileRun& run) override;
    ShaftTableSpec ShaftTable(const PileRun& run) const override;
    ShaftStep ShaftLaw(PileRun& run, const ShaftPoint& point) override;
    bool ShaftRow(const PileRun& run, const ShaftPoint& point, const ShaftStep& step, double RsKN,
                  ShaftRowWriter& out) const override;
    std::unique_ptr<PileMethod> Clone() const override { return std::make_unique<DutchPile>(*this); }

private:
    const SoilEuro& layers_;
};

} // namespace sondrix
