/*
 * Implements the Meyerhof and Tumay pile laws and the dialog values Meyerhof reads.
 * MeyTumPile::RunAnalysis builds one method from the name in MeyTumMethod and hands it to
 * RunPileMethod. The frame then calls Prepare, Toe, and ShaftLaw followed by ShaftRow for each
 * reading, in that order. Meyerhof reads its parameters through a reference to the dialog's
 * values. Tumay carries decay_ from each ShaftLaw call to the ShaftRow call for the same reading.
 */
#include "piles/meytum_pile.h"

#include "piles/shaft_row_writer.h"
#include "core/ini_file.h"
#include "core/section_reader.h"

#include <cmath>

namespace sondrix {

// ------------------------------------------------------------ parameters

void MeyerhofParameters::SaveTo(IniFile& ini, const std::string& fileName) const
{
    // The two list choices are stored as whole numbers.
    ini.WriteIniValue(Section(), "Condition", static_cast<int32_t>(SoilCondition), fileName);
    ini.WriteIniValue(Section(), "Bored", static_cast<int32_t>(Bored), fileName);
    ini.WriteIniValue(Section(), "Penetration", Penetration, fileName);
}

bool MeyerhofParameters::LoadFrom(IniFile& ini, const std::string& fileName, bool /*fromThisWriter*/)
{
    // The locals start at the current values, so a missing key leaves its parameter unchanged.
    SectionReader in(ini, Section(), fileName);
    int32_t condition = SoilCondition;
    int32_t bored = Bored;
    float penetration = Penetration;
    in.Whole("Condition", condition);
    in.Whole("Bored", bored);
    in.Number("Penetration", penetration);
    // The lists hold three and two entries, and 0 and -1 are no choice; the
    // writer writes nothing else.
    if (condition < 0 || condition > 3 || bored < -1 || bored > 1)
        in.NoteDamage();
    // A damaged value falls back to no choice: for example, a condition of 5 marks the section
    // damaged and sets SoilCondition to 0.
    SoilCondition = condition >= 1 && condition <= 3 ? condition : 0;
    Bored = bored == 0 || bored == 1 ? bored : -1;
    // A penetration that is not finite keeps the current value but does not mark the section as
    // damaged.
    if (std::isfinite(penetration))
        Penetration = penetration;
    return !in.Damaged();
}

void MeyerhofParameters::RestoreDefaults()
{
    SoilCondition = 0;
    Bored = -1;
    Penetration = 1;
}

// ------------------------------------------------------------ Meyerhof

const PileMethodInfo& MeyerhofMethod::Info() const { return PileMethodRow(AnalysisId::Meyerhof); }

ToeZoneSpec MeyerhofMethod::ToeZone(const PileGeometry& pile) const
{
    ToeZoneSpec spec;
    // The zone runs from 4 widths above the toe to 1 width below it.
    spec.above = 4.0 * pile.b;
    spec.below = pile.b;
    return spec;
}

double MeyerhofMethod::WidthFactor(double b, int soilCondition)
{
    if (b <= 0.5)
        return 1;
    // For example, b = 1 m with dense sand (3) gives 0.75³ ≈ 0.42. With no condition chosen (0)
    // the power is 1 at any width.
    return std::pow((b + 0.5) / (2 * b), soilCondition);
}

std::optional<std::string> MeyerhofMethod::Prepare(PileRun&)
{
    // IsBored counts no choice (-1) as bored.
    bored_ = parameters_.IsBored();
    return std::nullopt;
}

ToeResult MeyerhofMethod::Toe(PileRun& run)
{
    run.WriteDepthQcToeTable();
    const double qca = run.MeanQc(run.Zone().i0, run.Zone().i1);
    const double Cbored = bored_ ? 0.33 : 1.0;
    const double Cb = WidthFactor(run.Pile().b, parameters_.SoilCondition);
    // For example, with Cb = 1, Penetration = 1, driven, At = 0.09 m² and qca = 10 MPa, Rt = 900
    // kN; the same pile bored gives 297 kN.
    const double Rt = Cb * parameters_.Penetration * Cbored * 1000 * run.Pile().At * qca;
    // The unit toe resistance shown is the plain mean, without the factors.
    return {qca, Rt};
}

ShaftTableSpec MeyerhofMethod::ShaftTable(const PileRun& run) const
{
    ShaftTableSpec spec;
    spec.titles = "Depth,qc,fs,rs,Rs,Soil Denotation";
    spec.units = run.Metric() ? "m,MPa,KPa,KPa,KN,--" : "ft,ksi,ksi,ksi,kip,--";
    spec.interval = ShaftInterval::Backward;
    spec.firstInterval = 0;
    return spec;
}

ShaftStep MeyerhofMethod::ShaftLaw(PileRun& run, const ShaftPoint& point)
{
    // qc/200 is capped by the measured fs: qc = 10 MPa gives 0.05 MPa, fs = 0.03 lowers it to
    // 0.03, and a bored pile halves that to 0.015.
    double rs = point.qc / 200.0;
    if (run.FsMeasured() && point.fs < rs)
        rs = point.fs;
    // A bored pile takes half the shaft resistance; halving each row keeps
    // the table, the mobilised curve and the total in agreement.
    if (bored_)
        rs *= 0.5;
    return {rs, 1};
}

bool MeyerhofMethod::ShaftRow(const PileRun& run, const ShaftPoint& point, const ShaftStep& step, double RsKN,
                              ShaftRowWriter& out) const
{
    return out.Add(static_cast<double>(point.depth), run.DisplayPressure(point.qc), run.DisplayStress(point.fs),
                   run.DisplayStress(step.rs), run.DisplayForce(RsKN), "Sand");
}

// ------------------------------------------------------------ Tumay

const PileMethodInfo& TumayMethod::Info() const { return PileMethodRow(AnalysisId::Tumay); }

ToeZoneSpec TumayMethod::ToeZone(const PileGeometry& pile) const
{
    ToeZoneSpec spec;
    spec.above = 8.0 * pile.b;
    spec.below = 4.0 * pile.b;
    // The frame refuses the run when the zone holds no reading below the toe, so
    // MinimumPathAverage always has readings to average below it.
    spec.needsReadingBelowToe = true;
    return spec;
}

ToeResult TumayMethod::Toe(PileRun& run)
{
    // No toe table: the law reads the zone through its minimum path.
    const double q = run.MinimumPathAverage();
    return {q, 1000 * run.Pile().At * q};
}

ShaftTableSpec TumayMethod::ShaftTable(const PileRun& run) const
{
    ShaftTableSpec spec;
    spec.titles = "Depth,qc,fs,exp(-90fs),K,rs";
    spec.units = run.Metric() ? "m,MPa,KPa,-,-,KPa" : "ft,ksi,ksi,-,-,ksi";
    spec.interval = ShaftInterval::Backward;
    spec.firstInterval = 0;
    // With mobilized off, RunShaft collects no mobilised curve points for Tumay.
    spec.mobilized = false;
    return spec;
}

namespace {

// K runs from 10 at fs = 0 down toward 0.5 as fs grows.
double ShaftFactorOfDecay(double decay) { return 0.5 + 9.5 * decay; }

} // namespace

double TumayMethod::ShaftFactor(double fsMPa) { return ShaftFactorOfDecay(std::exp(-90.0 * fsMPa)); }

ShaftStep TumayMethod::ShaftLaw(PileRun&, const ShaftPoint& point)
{
    // For example, fs = 0.01 MPa gives a decay of exp(-0.9) ≈ 0.407, K ≈ 4.36 and rs ≈ 0.0436 MPa.
    decay_ = std::exp(-90.0 * static_cast<double>(point.fs));
    return {ShaftFactorOfDecay(decay_) * point.fs, 1};
}

bool TumayMethod::ShaftRow(const PileRun& run, const ShaftPoint& point, const ShaftStep& step, double,
                           ShaftRowWriter& out) const
{
    return out.Add(static_cast<double>(point.depth), run.DisplayPressure(point.qc), run.DisplayStress(point.fs), decay_,
                   ShaftFactorOfDecay(decay_), run.DisplayStress(step.rs));
}

// ------------------------------------------------------------ the shared run

RunOutcome MeyTumPile::RunAnalysis(const PileRunInputs& inputs, const PileRunSinks& sinks, PileRunHost& host,
                                   PileRunGuard& guard)
{
    // The name must match exactly; any other text, including an empty one, is refused below.
    if (MeyTumMethod == "Meyerhof") {
        MeyerhofMethod method(meyerhof);
        return RunPileMethod(method, inputs, sinks, host, guard);
    }
    if (MeyTumMethod == "Tumay") {
        TumayMethod method;
        return RunPileMethod(method, inputs, sinks, host, guard);
    }
    return RunOutcome::Refused("No pile method chosen: Meyerhof or Tumay.");
}

} // namespace sondrix
