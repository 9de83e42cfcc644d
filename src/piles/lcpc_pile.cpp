/*
 * Implements the LCPC pile law. Prepare reads the installation and material from the dialog's
 * parameters and resets the shaft state. Toe averages the clipped cone resistance over the toe
 * zone and multiplies it by the bearing factor. ShaftLaw and then ShaftRow run for each reading
 * and share factors_ and limitMPa_, so each row shows the K and J that its own reading set.
 */
#include "piles/lcpc_pile.h"

#include "piles/shaft_row_writer.h"
#include "piles/lcpc_parameters.h"
#include "piles/soil_layers.h"
#include "results/result_form.h"

namespace sondrix {

// A clay or silt qeq of exactly 1 falls in the middle band (1 to 5), and a sand qeq of 12 falls in
// the lower band; for example, clay with qeq 4 under a driven pile gives 0.45.
std::optional<double> LcpcBearingFactor(int soilCode, double qeq, bool bored)
{
    if (lcpc_detail::ClayOrSilt(soilCode)) {
        if (qeq < 1)
            return bored ? 0.4 : 0.5;
        if (qeq <= 5)
            return bored ? 0.35 : 0.45;
        return bored ? 0.45 : 0.55;
    }
    if (soilCode == kSandCode) {
        if (qeq <= 12)
            return bored ? 0.4 : 0.5;
        return bored ? 0.3 : 0.4;
    }
    return std::nullopt;
}

const PileMethodInfo& LCPCPile::Info() const { return PileMethodRow(AnalysisId::LCPC); }

const SoilLayerModel* LCPCPile::LayerWindow(bool) const { return &layers_; }

ToeZoneSpec LCPCPile::ToeZone(const PileGeometry& pile) const
{
    ToeZoneSpec spec;
    spec.above = kToeZoneWidths * pile.b;
    spec.below = kToeZoneWidths * pile.b;
    return spec;
}

std::optional<std::string> LCPCPile::Prepare(PileRun&)
{
    bored_ = parameters_.Bored();
    drivenSteel_ = !bored_ && parameters_.Material() == LCPC::kSteel;
    // Resetting gives K and J of 0 at the start of each run, so readings before the first one of
    // known soil give rs = 0.
    factors_ = {};
    limitMPa_ = factors_.J / 1000.0;
    return std::nullopt;
}

ToeResult LCPCPile::Toe(PileRun& run)
{
    const PileGeometry& pile = run.Pile();
    const sondrix::ToeZone& zone = run.Zone();
    const double n = static_cast<double>(zone.i1 - zone.i0 + 1);
    const double qca = run.MeanQc(zone.i0, zone.i1);
    const double high = kClipHigh * qca;
    const double low = kClipLow * qca;
    run.WriteDepthQcToeTable();
    double qeq = 0;
    // Each reading is held to 0.7..1.3 times the plain mean before averaging: readings of 2, 4 and
    // 6 MPa give a mean of 4, bounds of 2.8 and 5.2, and qeq = (2.8 + 4 + 5.2) / 3 = 4.
    for (int32_t i = zone.i0; i <= zone.i1; ++i) {
        const double qc = run.qc(i);
        if (qc > high)
            qeq += high / n;
        else if (qc < low)
            qeq += low / n;
        else
            qeq += qc / n;
    }
    // A toe soil with no bearing factor gives kc = 0, so q and Rt come out as 0 and the run is not
    // refused.
    const double kc = LcpcBearingFactor(run.LayerSoilType(pile.d), qeq, bored_).value_or(0);
    const double q = kc * qeq;
    // q in MPa times At times 1000 gives Rt in kN, the same scale RunShaft uses for its total.
    return {q, 1000 * pile.At * q};
}

ShaftTableSpec LCPCPile::ShaftTable(const PileRun& run) const
{
    ShaftTableSpec spec;
    spec.titles = "Depth,qc,fs,J,K,rs,Rs,Soil Denotation";
    spec.units = run.Metric() ? "m,MPa,KPa,KPa,--,KPa,KN,--" : "ft,ksi,ksi,ksi,--,ksi,kip,--";
    spec.interval = ShaftInterval::Backward;
    spec.firstInterval = 0;
    if (drivenSteel_) {
        spec.progressSuffix = " %)";
    } else {
        spec.progressPrefix = "Calculation Shaft Resistance... ";
    }
    return spec;
}

ShaftStep LCPCPile::ShaftLaw(PileRun&, const ShaftPoint& point)
{
    if (auto factors = LcpcShaftFactorsOf(point.soilCode, point.qc, drivenSteel_)) {
        if (factors->J != factors_.J)
            limitMPa_ = factors->J / 1000.0;
        // Member by member: a copy of the whole pair goes through memory
        // and stalls on reading it back, at every reading.
        factors_.K = factors->K;
        factors_.J = factors->J;
    }
    // For example, a bored pile in sand with qc = 10 MPa has K = 1/100, which gives 0.1 MPa; this
    // is held to J = 80 kPa, that is 0.08 MPa.
    double rs = static_cast<double>(factors_.K) * point.qc;
    if (rs > limitMPa_)
        rs = limitMPa_;
    return {rs, 1};
}

bool LCPCPile::ShaftRow(const PileRun& run, const ShaftPoint& point, const ShaftStep& step, double RsKN,
                        ShaftRowWriter& out) const
{
    // RunShaft calls this right after ShaftLaw for the same reading, so limitMPa_ and factors_
    // belong to this row's reading.
    return out.Add(static_cast<double>(point.depth),
              run.DisplayPressure(point.qc),
              run.DisplayStress(point.fs),
              run.DisplayStress(limitMPa_),
              static_cast<double>(factors_.K),
              run.DisplayStress(step.rs),
              run.DisplayForce(RsKN),
              PileRun::SoilName(point.soilCode));
}

} // namespace sondrix
