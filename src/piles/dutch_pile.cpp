/*
 * Implements the Dutch method's hooks for the pile run: a layer check, the toe zone width, a
 * Prepare check for a sand toe, the toe resistance, and the shaft law and row of each reading. Toe
 * and shaft both choose their formula by the soil code at the point. Clay's adhesion factor comes
 * from the layer's condition through DutchAdhesionFactor, which CheckLayer requires for a clay
 * layer.
 */
#include "piles/dutch_pile.h"

#include "piles/shaft_row_writer.h"
#include "core/data.h"
#include "base/number_text.h"
#include "piles/soil_layers.h"
#include "results/result_form.h"

#include <algorithm>

namespace sondrix {

// Example: an OCR of 3 fails the first test and passes the second, giving 0.67; a NaN fails both
// and gets 0.5.
double DutchToeWeight(double ocr)
{
    if (ocr < 2)
        return 1;
    if (ocr < 5)
        return 0.67;
    return 0.5;
}

std::optional<double> DutchAdhesionFactor(std::optional<int> condition)
{
    // An empty optional equals no int, so a layer without a condition falls through to nullopt.
    if (condition == 1)
        return 1.0;
    if (condition == 2)
        return 0.5;
    return std::nullopt;
}

const PileMethodInfo& DutchPile::Info() const { return PileMethodRow(AnalysisId::Dutch); }

const SoilLayerModel* DutchPile::LayerWindow(bool) const { return &layers_; }

std::optional<std::string> DutchPile::CheckLayer(const SoilLayerRecord& layer) const
{
    if (layer.Code == kClayCode && !DutchAdhesionFactor(layer.Condition)) {
        // The condition is quoted from the layer window's cell, so the message shows the text the
        // user sees.
        const std::string condition = layers_.Cell(layer.Number, 3);
        return "Soil layer " + NumText(static_cast<long>(layer.Number)) + " is clay " +
               (condition.empty() ? std::string("without a condition") : "with the condition \"" + condition + "\"") +
               ": the Dutch method needs NC or OC for a clay layer (Soil Layers).";
    }
    // Layers that pass this test still go through the base class's checks.
    return PileMethod::CheckLayer(layer);
}

ToeZoneSpec DutchPile::ToeZone(const PileGeometry& pile) const
{
    ToeZoneSpec spec;
    // Example: a width b of 0.3 gives a zone 0.6 above and 0.6 below the toe.
    spec.above = kToeZoneWidths * pile.b;
    spec.below = kToeZoneWidths * pile.b;
    return spec;
}

std::optional<std::string> DutchPile::Prepare(PileRun& run)
{
    // The sand toe takes the minimum path from below the toe: it needs a
    // reading there (the clay toe's mean does not).
    const PileMethodInfo& info = Info();
    const sondrix::ToeZone& zone = run.Zone();
    const double d = run.Pile().d;
    // i1 at or above iToe means the zone's last reading is not below the toe reading.
    if (run.LayerSoilType(d) == kSandCode && zone.i1 <= zone.iToe)
        return "The toe zone of the " + std::string(info.Method) + " method, " +
               DepthForMessage(zone.top, run.Units()) + " to " + DepthForMessage(zone.askedBottom, run.Units()) +
               ", holds no reading below the pile toe at " + DepthForMessage(d, run.Units()) +
               ", which a toe in sand needs (the sounding reaches " +
               DepthForMessage(run.z(run.Sounding().UBnd()), run.Units()) + ").";
    return std::nullopt;
}

ToeResult DutchPile::Toe(PileRun& run)
{
    const PileGeometry& pile = run.Pile();
    const sondrix::ToeZone& zone = run.Zone();
    double w = 1;
    double q = 0;
    switch (run.LayerSoilType(pile.d)) {
    case kClayCode:
        run.WriteDepthQcToeTable();
        // Example: a mean qc of 4 MPa gives 9 × 4 / 20 = 1.8 MPa.
        q = 9 * run.MeanQc(zone.i0, zone.i1) / kNk;
        break;
    case kSandCode:
        w = DutchToeWeight(layers_.OCR());
        q = std::min(run.MinimumPathAverage(), kSandToeCap);
        run.WriteDepthQcToeTable();
        break;
    default:
        // The layer checks leave no other soil at the toe.
        run.Window().Toe_TitleList("Depth,qc");
        break;
    }
    // Rt = w × 1000 × At × q; with q 1.8, At 0.09 and w 1, Rt is 162, in the units of the shaft
    // table's Rs.
    return {q, w * 1000 * pile.At * q};
}

ShaftTableSpec DutchPile::ShaftTable(const PileRun& run) const
{
    ShaftTableSpec spec;
    spec.titles = "Depth,qc,fs,a,rs,Rs,Soil Denotation";
    spec.units = run.Metric() ? "m,MPa,KPa,--,KPa,KN,--" : "ft,ksi,ksi,--,ksi,kip,--";
    spec.interval = ShaftInterval::Backward;
    spec.firstInterval = run.NominalInterval();
    return spec;
}

ShaftStep DutchPile::ShaftLaw(PileRun& run, const ShaftPoint& point)
{
    double rs = 0;
    if (point.soilCode == kClayCode) {
        // value_or(0) gives a clay layer with no factor no shaft resistance. Example: OC clay with
        // qc 2 MPa gives 0.5 × 2 / 20 = 0.05 MPa.
        const double a = DutchAdhesionFactor(run.Layers().Layer(point.layer).Condition).value_or(0);
        rs = a * (point.qc / kClayDivisor);
    } else {
        // Example: qc 6 MPa gives 0.02; a measured fs of 0.015 replaces it, as the smaller.
        rs = point.qc / kSandDivisor;
        if (run.FsMeasured() && point.fs < rs)
            rs = point.fs;
    }
    // The cap applies to clay and sand alike.
    return {std::min(rs, kShaftCap), 1};
}

bool DutchPile::ShaftRow(const PileRun& run, const ShaftPoint& point, const ShaftStep& step, double RsKN,
                         ShaftRowWriter& out) const
{
    // The lambda is generic so the adhesion cell can be a number or an empty text.
    const auto add = [&](const auto& adhesion) {
        return out.Add(static_cast<double>(point.depth),
                       run.DisplayPressure(point.qc),
                       run.DisplayStress(point.fs),
                       adhesion,
                       run.DisplayStress(step.rs),
                       run.DisplayForce(RsKN),
                       PileRun::SoilName(point.soilCode));
    };
    // A clay layer without a factor falls through to the empty cell as well.
    if (point.soilCode == kClayCode)
        if (auto factor = DutchAdhesionFactor(run.Layers().Layer(point.layer).Condition))
            return add(*factor);
    // No adhesion factor applies to sand: its cell stays empty.
    return add(std::string_view());
}

} // namespace sondrix
