#pragma once
// The LCPC method. The soil comes from the layers of the SoilLCPC window,
// clay or sand; the pile's material and installation from the LCPC dialog.
//
// Toe, over the zone from 1.5 widths above to 1.5 widths below the toe: the
// equivalent cone resistance qeq is the mean of qc with every reading held
// to 0.7..1.3 times the plain mean, and q = kc × qeq with the bearing factor
// kc of the toe's soil, qeq and the installation.
// Shaft: rs = qc / (1/K), at most J, both by soil and qc band; bored piles
// and driven concrete piles share one table, driven steel has its own.

#include "piles/pile_run.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace sondrix {

class LCPC;
class SoilLCPC;

// The toe bearing factor kc by the toe's soil code (3 clay and 2 silt share
// the clay rows, 1 sand), qeq in MPa and the installation; nothing for any
// other code.
std::optional<double> LcpcBearingFactor(int soilCode, double qeq, bool bored);

struct LcpcShaftFactors {
    float K = 0; // rs = K × qc
    int J = 0;   // the limit of rs, KPa
};
namespace lcpc_detail {
inline bool ClayOrSilt(int code) { return code == kClayCode || code == kSiltCode; }
inline LcpcShaftFactors Factors(int oneOverK, int J) { return {static_cast<float>(1.0 / oneOverK), J}; }
} // namespace lcpc_detail

// The shaft factors by soil code and qc (MPa): the table of driven steel
// piles, or that of bored piles and driven concrete ones. Nothing for a code
// other than 1, 2 and 3. Inline, as the shaft loop asks at every reading:
// a call returns its optional through memory and stalls on reading it back.
inline std::optional<LcpcShaftFactors> LcpcShaftFactorsOf(int soilCode, double qc, bool drivenSteel)
{
    using lcpc_detail::Factors;
    if (lcpc_detail::ClayOrSilt(soilCode)) {
        if (qc <= 1)
            return drivenSteel ? Factors(30, 15) : Factors(90, 15);
        if (qc <= 5)
            return drivenSteel ? Factors(80, 35) : Factors(40, 35);
        return drivenSteel ? Factors(120, 35) : Factors(60, 35);
    }
    if (soilCode == kSandCode) {
        if (qc <= 5)
            return drivenSteel ? Factors(120, 35) : Factors(60, 35);
        if (qc <= 12)
            return drivenSteel ? Factors(200, 80) : Factors(100, 80);
        return drivenSteel ? Factors(200, 120) : Factors(150, 120);
    }
    return std::nullopt;
}

class LCPCPile : public PileMethod {
public:
    static constexpr double kToeZoneWidths = 1.5; // above and below the toe
    static constexpr double kClipHigh = 1.3;       // × the plain mean
    static constexpr double kClipLow = 0.7;

    LCPCPile(const LCPC& parameters, const SoilLCPC& layers) : parameters_(parameters), layers_(layers) {}

    const PileMethodInfo& Info() const override;
    const SoilLayerModel* LayerWindow(bool fsMeasured) const override;
    ToeZoneSpec ToeZone(const PileGeometry& pile) const override;
    std::optional<std::string> Prepare(PileRun& run) override;
    ToeResult Toe(PileRun& run) override;
    ShaftTableSpec ShaftTable(const PileRun& run) const override;
    ShaftStep ShaftLaw(PileRun& run, const ShaftPoint& point) override;
    bool ShaftRow(const PileRun& run, const ShaftPoint& point, const ShaftStep& step, double RsKN,
                  ShaftRowWriter& out) const override;
    std::unique_ptr<PileMethod> Clone() const override { return std::make_unique<LCPCPile>(*this); }

private:
    const LCPC& parameters_;
    const SoilLCPC& layers_;
    // What the run read of the dialog.
    bool bored_ = false;
    bool drivenSteel_ = true;
    // The factors of the reading last computed (a reading of no known soil
    // keeps those of the one before).
    LcpcShaftFactors factors_;
    // The limit J of factors_ in MPa, divided out when J changes rather
    // than twice at every reading.
    double limitMPa_ = 0;
};

} // namespace sondrix
