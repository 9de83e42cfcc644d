#include "piles/pile_run.h"

#include "core/data.h"
#include "core/menu_table.h"
#include "base/number_text.h"
#include "core/pile_info.h"
#include "core/reading_bounds.h"
#include "core/shared_routines.h"
#include "core/summary_class.h"
#include "base/ui_services.h"
#include "core/units.h"
#include "results/result_form.h"
#include "results/result_forms.h"
#include "piles/shaft_loop.h"
#include "piles/shaft_row_writer.h"
#include "piles/soil_layers.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <memory>

namespace sondrix {
namespace {

class BusyScope {
public:
    explicit BusyScope(PileRunHost& host) : host_(host) { host_.PushBusyPointer(); }
    ~BusyScope() { host_.PopBusyPointer(); }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    PileRunHost& host_;
};

constexpr double kMetresPerInch = kMetresPerFoot / 12;

// A number for a message: the pattern's short text while the number stays
// within a few digits, the general form ("1E+30") beyond, where the pattern
// would write all thirty digits of a single.
std::string NumberForMessage(double value, std::string_view pattern = "0.0##")
{
    if (std::isfinite(value) && std::fabs(value) < 1e7)
        return Format(value, pattern);
    return NumText(static_cast<float>(value));
}

std::string MethodName(const PileMethod& method) { return std::string(method.Info().Method); }

// The width as the pile dialog shows it: mm, or inches in English units.
std::string WidthForMessage(double metres, UnitSystem units)
{
    if (units == UnitSystem::English)
        return NumberForMessage(metres / kMetresPerInch) + " in";
    return NumberForMessage(1000 * metres) + " mm";
}

// A pile whose numbers overflow in the laws (a width of 1E+30 mm gives a toe
// area beyond a single) is refused naming the box it came from.
std::optional<std::string> CheckGeometry(const std::string& name, const PileGeometry& pile, UnitSystem units)
{
    const std::string tail = ": the " + name + " method cannot compute with it (Input > Pile...).";
    if (!std::isfinite(pile.b))
        return "The pile width is not a finite number" + tail;
    if (!std::isfinite(pile.d))
        return "The depth to the pile toe is not a finite number" + tail;
    const std::string fromWidth = " (the pile width is " + WidthForMessage(pile.b, units) + ")";
    if (!std::isfinite(pile.Ap))
        return "The shaft area of the pile is not a finite number" + fromWidth + tail;
    if (!std::isfinite(pile.At))
        return "The toe area of the pile is not a finite number" + fromWidth + tail;
    return std::nullopt;
}

// The message refusing reading i when it lies above the reading before it
// (the interval of the shaft sum would be negative; two readings at one
// depth give an interval of 0).
std::optional<std::string> DepthGoesBackUp(const std::string& name, const Data& data, int32_t i, UnitSystem units)
{
    if (i <= data.LBnd())
        return std::nullopt;
    const Data::LengthUnit metres(Unit::Metres());
    const float z = data.depth(i, metres), above = data.depth(i - 1, metres);
    if (!(z < above))
        return std::nullopt;
    return "The reading " + NumText(static_cast<long>(i - data.LBnd() + 1)) + " at " + DepthForMessage(z, units) +
           " lies above the reading " + NumText(static_cast<long>(i - data.LBnd())) + " before it, at " +
           DepthForMessage(above, units) + ": the depths must go down along the pile (a depth typed wrong?), so the " +
           name + " method cannot use it (Input > CPT Data...).";
}

// The first reading of first..last that a law cannot use: a value that is
// not a finite number, a negative qc (fs and u2 may lie a little below 0,
// qc cannot), a measured value beyond what a cone measures, or a depth above
// that of the reading before it.
std::optional<std::string> CheckReadings(const std::string& name, const Data& data, int32_t first, int32_t last,
                                         UnitSystem units)
{
    const bool metric = units == UnitSystem::Metric;
    const char* pressureUnit = metric ? "MPa" : "ksi";
    const Data::LengthUnit metres(Unit::Metres());
    const Data::PressureUnit megapascals(Unit::Megapascals()), pascals(Unit::Pascals());
    auto pressure = [&](double mpa) {
        return NumberForMessage(metric ? mpa : mpa * kKsiPerMPa) + " " + pressureUnit;
    };
    // The message is written only for the reading that refuses the run.
    auto where = [&](int32_t i, float z) {
        return "The reading " + NumText(static_cast<long>(i - data.LBnd() + 1)) +
               (std::isfinite(z) ? " at " + DepthForMessage(z, units) : std::string());
    };
    const std::string cannotUse = " method cannot use it (Input > CPT Data...).";
    for (int32_t i = data.FirstReadingToCheck(first, last); i <= last; i = data.FirstReadingToCheck(i + 1, last)) {
        const Data::Reading reading = data.At(i, metres, megapascals);
        const float z = reading.depth;
        const float qc = reading.qc;
        const char* bad = nullptr;
        if (!std::isfinite(z))
            bad = "a depth";
        else if (!std::isfinite(qc))
            bad = "a qc";
        else if (!std::isfinite(reading.fs))
            bad = "an fs";
        else if (!std::isfinite(reading.u2))
            bad = "a u2";
        else if (!std::isfinite(reading.qt) || !std::isfinite(reading.qE))
            bad = "a qt";
        if (bad)
            return where(i, z) + " holds " + bad + " that is not a finite number: the " + name + cannotUse;
        if (qc < 0)
            return where(i, z) + " holds qc = " + pressure(qc) +
                   ": qc cannot be negative (a void marker of the sounding file?), so the " + name + cannotUse;
        // The bounds as the stored values meet them, as the scan took them.
        const Data::Reading stored = data.At(i, metres, pascals);
        struct Measured {
            const MeasurableRange& range;
            bool present;
            float pascals, mpa;
        } const measured[] = {{kMeasurableQc, true, stored.qc, qc},
                              {kMeasurableFs, data.fsPresent(), stored.fs, reading.fs},
                              {kMeasurableU2, data.u2Present(), stored.u2, reading.u2}};
        for (const Measured& m : measured) {
            if (!m.present || m.range.Holds(m.pascals))
                continue;
            const bool high = m.pascals > m.range.HighPa();
            const std::string q(m.range.quantity);
            return where(i, z) + " holds " + q + " = " + pressure(m.mpa) + ": no cone measures " +
                   (q == "fs" ? "an " : "a ") + q + (high ? " above " : " below ") +
                   pressure(high ? m.range.highMPa : m.range.lowMPa) +
                   " (a void marker of the sounding file?), so the " + name + cannotUse;
        }
        if (auto why = DepthGoesBackUp(name, data, i, units))
            return why;
    }
    return std::nullopt;
}

// The checks of the sounding and the zone; a message refuses the run.
std::optional<std::string> FindToeZone(const PileMethod& method, const Data& data, const PileGeometry& pile,
                                       UnitSystem units, ToeZone& zone)
{
    const std::string name = MethodName(method);
    if (data.Uninitialized())
        return "The " + name + " method needs a sounding: the project holds no readings.";
    if (!(pile.b > 0))
        return "The pile width must be greater than 0 for the " + name + " method (Input > Pile...).";
    if (auto why = CheckGeometry(name, pile, units))
        return why;
    const double first = data.depth(data.LBnd(), "m");
    const double last = data.depth(data.UBnd(), "m");
    const double d = pile.d;
    if (d > last)
        return "The pile toe lies at " + DepthForMessage(d, units) + ", below the last reading of the sounding at " +
               DepthForMessage(last, units) + ": the " + name + " method needs readings down to " +
               DepthForMessage(d, units) + " at least.";
    if (d < first)
        return "The pile toe lies at " + DepthForMessage(d, units) + ", above the first reading of the sounding at " +
               DepthForMessage(first, units) + ": the " + name + " method needs readings down to the toe.";

    const ToeZoneSpec spec = method.ToeZone(pile);
    zone.top = d - spec.above;
    zone.askedBottom = d + spec.below;
    zone.bottom = zone.askedBottom;
    if (zone.bottom > last) {
        zone.bottom = last;
        zone.cut = true;
    }
    zone.iToe = data.FirstIndexAbove(d, "m");
    zone.i0 = zone.top <= first ? data.LBnd() : data.FirstIndexBelow(zone.top, "m");
    zone.i1 = data.FirstIndexAbove(zone.bottom, "m");
    // Every reading a law reads: the pile length and the toe zone. A reading
    // that is no measurement, or a depth that goes back up, is named before
    // the zone that it may have emptied.
    const int32_t lastRead = std::max(zone.iToe, zone.i1);
    if (auto why = CheckReadings(name, data, data.LBnd(), lastRead, units))
        return why;
    // A depth typed too deep ends the depth searches before it, so the
    // readings after it that go back up into the zone are read by no law.
    const double zoneEnd = std::max(static_cast<double>(zone.bottom), d);
    for (int32_t i = lastRead + 1; i <= std::min(lastRead + 2, data.UBnd()); ++i) {
        if (data.depth(i, "m") <= zoneEnd)
            if (auto why = DepthGoesBackUp(name, data, i, units))
                return why;
    }
    const std::string range = DepthForMessage(zone.top, units) + " to " + DepthForMessage(zone.askedBottom, units);
    if (spec.needsReadingBelowToe && zone.i1 <= zone.iToe)
        return "The toe zone of the " + name + " method, " + range + ", holds no reading below the pile toe at " +
               DepthForMessage(d, units) + " (the sounding reaches " + DepthForMessage(last, units) + ").";
    if (zone.i0 > zone.i1 || data.depth(zone.i0, "m") > zone.bottom)
        return "The toe zone of the " + name + " method, " + range + ", holds no reading.";
    return std::nullopt;
}

std::optional<std::string> CheckLayers(const PileMethod& method, const SoilLayerTable& layers, double d,
                                       UnitSystem units)
{
    const std::string name = MethodName(method);
    const int32_t toeLayer = layers.LayerAt(d);
    if (layers.Empty() || toeLayer == 0)
        return "The soil layers of the " + name + " method reach down to " +
               DepthForMessage(layers.Depth(), units) + "; they must reach the pile toe at " +
               DepthForMessage(d, units) + " (Soil Layers).";
    // The layers the run reads: from the surface down to the one at the toe.
    for (int32_t i = 1; i <= toeLayer; ++i)
        if (auto why = method.CheckLayer(layers.Layer(i)))
            return why;
    return std::nullopt;
}

// Every number a table holds, as its readers take it back.
bool TableFinite(const ResultTable& table)
{
    for (int r = 1; r <= table.DataRows(); ++r)
        for (int c = 1; c < table.Cols(); ++c)
            if (!table.IsTextValue(r, c) && !std::isfinite(table.Number(r, c)))
                return false;
    return true;
}

struct ShaftOutcome {
    double Rs = 0; // kN
    // The first reading whose row or running sum is not a finite number.
    std::optional<int32_t> unusable;
};

// The shaft loop.
ShaftOutcome RunShaft(PileMethod& method, PileRun& run, ResultForm& window)
{
    const Data& data = run.Sounding();
    const ShaftTableSpec spec = method.ShaftTable(run);
    run.Status(spec.status);
    window.HaveFirstLine = false;
    window.Shaft_TitleList(spec.titles);
    window.Shaft_UnitList(spec.units);

    const int32_t lb = data.LBnd();
    const int32_t iToe = run.Zone().iToe;
    int64_t nextPercentAt = 0; // readings after lb
    // A row for every reading after the first down to the toe: all of them
    // kept, or, for a run too long for that, written again when read, from
    // a snapshot of the readings and the loop kept at each block's start.
    const int64_t rowCount = iToe > lb ? int64_t{iToe} - lb : 0;
    std::shared_ptr<ShaftReplay> replay;
    if (!window.KeepsShaftRowsOf(rowCount) && method.Clone()) {
        replay = std::make_shared<ShaftReplay>(data.Snapshot(), run, spec, window.ShaftRowStorage().blockRows);
        window.ComputeShaftRowsWhenRead(replay);
    } else if (rowCount > 0) {
        window.ReserveShaftRows(static_cast<int>(rowCount));
    }
    int64_t nextBlockAt = replay ? int64_t{lb} + 1 : INT64_MAX;
    ShaftRowWriter rows(window);
    ResultForm::MobilizedPoints mobilized(window, spec.mobilized && iToe >= lb ? iToe - lb + 1 : 0);
    ShaftLoopState state;
    state.i = lb;
    while (state.i <= iToe) {
        const int32_t i = state.i;
        if (i == nextBlockAt) {
            replay->KeepBlockStart(state, method);
            nextBlockAt += replay->BlockRows();
        }
        const ShaftPoint point = NextShaftPoint(run, spec, state);
        const ShaftStep step = method.ShaftLaw(run, point);
        AddToShaftSum(run, point, step, state);
        const double RsKN = 1000 * state.Rs;
        if (!TotalFinite(RsKN))
            return {RsKN, i};
        if (spec.mobilized)
            mobilized.Add(RsKN);

        // The progress goes out only when its number changes: a hundred
        // texts at most, whatever the number of readings. The number is
        // the whole percent of the readings done, and the reading at which
        // it next changes is known.
        if (i - lb >= nextPercentAt) {
            const int64_t done = i - lb, all = iToe - lb;
            const int percent = all > 0 ? static_cast<int>(100 * done / all) : 100;
            run.Status(spec.progressPrefix + NumText(percent) + spec.progressSuffix);
            nextPercentAt = all > 0 ? ((percent + 1) * all + 99) / 100 : std::numeric_limits<int64_t>::max();
        }
        if (!point.first && !method.ShaftRow(run, point, step, RsKN, rows))
            return {RsKN, i};
    }
    return {1000 * state.Rs, std::nullopt};
}

std::string NotFiniteTail(const std::string& name)
{
    return " is not a finite number: the " + name + " run is refused and its results stay as they were.";
}

} // namespace

// ------------------------------------------------------------ host

UiPileRunHost::UiPileRunHost(UiServices& ui, ChartLocator locator) : ui_(ui), locator_(std::move(locator)) {}

void UiPileRunHost::SetStatus(const std::string& text) { sondrix::SetStatus(ui_, text); }
void UiPileRunHost::PushBusyPointer() { ui_.PushPointer(MousePointer::Hourglass); }
void UiPileRunHost::PopBusyPointer() { ui_.PopPointer(); }

std::optional<std::string> UiPileRunHost::LocateChartFile(const std::string& fileName)
{
    if (!locator_)
        return std::nullopt;
    return locator_(fileName);
}

// ------------------------------------------------------------ inputs

PileGeometry PileGeometry::Of(const Pile_Info& pile)
{
    PileGeometry g;
    g.b = pile.B();
    g.d = pile.d();
    g.Ap = pile.Ap();
    g.At = pile.At();
    g.di = pile.di();
    g.Shape = pile.Shape();
    g.ClosedToe = pile.ClosedToe();
    return g;
}

std::optional<std::string> PileMethod::CheckLayer(const SoilLayerRecord& layer) const
{
    if (layer.Code != 0)
        return std::nullopt;
    return "Soil layer " + NumText(static_cast<long>(layer.Number)) + " is \"" + layer.SoilType +
           "\", a soil type that the " + std::string(Info().Method) + " method cannot use (Soil Layers).";
}

std::string DepthForMessage(double metres, UnitSystem units)
{
    if (units == UnitSystem::English)
        return NumberForMessage(metres / kMetresPerFoot) + " ft";
    return NumberForMessage(metres) + " m";
}

// ------------------------------------------------------------ the run's view

PileRun::PileRun(const Data& sounding, const PileGeometry& pile, UnitSystem units, const SoilLayerTable& layers,
                 const ToeZone& zone, ResultForm& window, PileRunHost& host)
    : sounding_(sounding), pile_(pile), units_(units), metres_(Unit::Metres()), displayLength_(LengthUnitOf(units)),
      megapascals_(Unit::Megapascals()), layers_(layers), zone_(zone), window_(window), host_(host)
{
}

float PileRun::z(int32_t i) const { return sounding_.depth(i, metres_); }
float PileRun::qc(int32_t i) const { return sounding_.qc(i, megapascals_); }
float PileRun::fs(int32_t i) const { return sounding_.fs(i, megapascals_); }
float PileRun::u2(int32_t i) const { return sounding_.u2(i, megapascals_); }
float PileRun::qt(int32_t i) const { return sounding_.qt(i, megapascals_); }
float PileRun::qE(int32_t i) const { return sounding_.qE(i, megapascals_); }

float PileRun::DisplayDepth(int32_t i) const { return sounding_.depth(i, displayLength_); }

double PileRun::MinimumPathAverage() const
{
    const int32_t i0 = zone_.i0;
    const int32_t iToe = zone_.iToe;
    const int32_t i1 = zone_.i1;
    // The frame's checks leave at least one reading on each side.
    double sumBelow = 0;
    double qcmin = std::numeric_limits<double>::infinity();
    for (int32_t i = iToe + 1; i <= i1; ++i) {
        const double q = qc(i);
        sumBelow += q;
        qcmin = std::min(qcmin, q);
    }
    const double qc1 = i1 > iToe ? sumBelow / (i1 - iToe) : 0.0;
    if (i1 <= iToe)
        qcmin = 0;
    double m = qcmin;
    double sumAbove = 0;
    for (int32_t j = iToe; j >= i0; --j) {
        m = std::min(m, static_cast<double>(qc(j)));
        sumAbove += m;
    }
    const double qc2 = iToe >= i0 ? sumAbove / (iToe - i0 + 1) : 0.0;
    return ((qc1 + qcmin) / 2 + qc2) / 2;
}

double PileRun::MeanQc(int32_t first, int32_t last) const
{
    if (last < first)
        return 0;
    const double n = static_cast<double>(last - first + 1);
    double sum = 0;
    for (int32_t i = first; i <= last; ++i)
        sum += static_cast<float>(qc(i) / n);
    return sum;
}

void PileRun::WriteDepthQcToeTable()
{
    window_.Toe_TitleList("Depth,qc");
    window_.Toe_UnitList(Metric() ? "m,MPa" : "ft,ksi");
    for (int32_t i = zone_.i0; i <= zone_.i1; ++i)
        window_.Add_ToeLine({static_cast<double>(DisplayDepth(i)), DisplayPressure(qc(i))});
}

// ------------------------------------------------------------ the run

RunOutcome RunPileMethod(PileMethod& method, const PileRunInputs& inputs, const PileRunSinks& sinks,
                         PileRunHost& host, PileRunGuard& guard)
{
    const PileMethodInfo& info = method.Info();
    if (guard.Busy())
        return RunOutcome::Refused("A pile capacity run is already under way.");
    PileRunScope running(guard);
    bool started = false;
    try {
        const Data& data = inputs.sounding;
        const UnitSystem units = inputs.units;
        ToeZone zone;
        if (auto why = FindToeZone(method, data, inputs.pile, units, zone))
            return RunOutcome::Refused(*why);

        SoilLayerTable layers;
        if (const SoilLayerModel* window = method.LayerWindow(data.fsPresent())) {
            layers = SoilLayerTable::From(*window, units,
                                          [&method](const std::string& text) { return method.SoilCode(text); });
            if (auto why = CheckLayers(method, layers, inputs.pile.d, units))
                return RunOutcome::Refused(*why);
        }

        ResultForm& window = sinks.results(info.WindowIndex);
        // The run fills a form of its own: the window takes it over only
        // when every number in it is usable.
        ResultForm filled(window.Host());
        filled.ID = window.ID;
        filled.SetShaftRowStorage(window.ShaftRowStorage());
        PileRun run(data, inputs.pile, units, layers, zone, filled, host);
        if (auto why = method.Prepare(run))
            return RunOutcome::Refused(*why);

        BusyScope busy(host);
        ResultForm::FillGuard filling(window);
        ResultForm::FillGuard fillingOwn(filled);
        started = true;
        filled.Method = std::string(info.Method);
        const std::string name = MethodName(method);
        auto refuse = [&host](const std::string& why) {
            host.SetStatus(std::string());
            return RunOutcome::Refused(why);
        };

        host.SetStatus(method.ToeZone(inputs.pile).status);
        const ToeResult toe = method.Toe(run);
        const std::string zoneText = DepthForMessage(zone.top, units) + " to " + DepthForMessage(zone.bottom, units);
        if (!std::isfinite(toe.rtt) || !std::isfinite(static_cast<float>(run.DisplayPressure(toe.rtt))) ||
            !TableFinite(filled.ToeGrid()))
            return refuse("The toe resistance of the " + name + " method, from the readings " + zoneText +
                          NotFiniteTail(name));
        if (!TotalFinite(toe.Rt))
            return refuse("The toe capacity Rt of the " + name + " method (the pile width is " +
                          WidthForMessage(inputs.pile.b, units) + ")" + NotFiniteTail(name));
        filled.rtt(run.DisplayPressure(toe.rtt));

        const double Rt = toe.Rt;
        const ShaftOutcome shaft = RunShaft(method, run, filled);
        if (shaft.unusable)
            return refuse("The shaft capacity of the " + name + " method from the reading at " +
                          DepthForMessage(data.depth(*shaft.unusable, "m"), units) + " on (the pile width is " +
                          WidthForMessage(inputs.pile.b, units) + ")" + NotFiniteTail(name));
        const double Rs = shaft.Rs;
        const double Ru = Rt + Rs;
        if (!TotalFinite(Ru))
            return refuse("The capacity Ru = Rt + Rs of the " + name + " method" + NotFiniteTail(name));
        // A zone cut at the last reading stays in the status line, so the
        // user sees that the toe was computed on fewer readings.
        host.SetStatus(zone.cut ? "Toe zone cut at the last reading, " + DepthForMessage(zone.bottom, units) +
                                      " (the zone reaches down to " + DepthForMessage(zone.askedBottom, units) +
                                      ")."
                                : std::string());

        filled.Rt(static_cast<float>(run.DisplayForce(Rt)));
        filled.Rs(static_cast<float>(run.DisplayForce(Rs)));
        filled.Ru(static_cast<float>(run.DisplayForce(Ru)));
        window.TakeRunFrom(filled);

        const int s = info.SummaryIndex;
        sinks.summary.SetUsed(s, true);
        sinks.summary.SetRt(s, static_cast<float>(Rt));
        sinks.summary.SetRs(s, static_cast<float>(Rs));
        sinks.summary.SetR(s, static_cast<float>(Ru));

        if (sinks.menus) {
            sinks.menus->SetEnabled(MResults(info.MenuPos), true);
            sinks.menus->SetEnabled(menu::ResultsSummary, true);
            sinks.menus->SetEnabled(MPr(info.MenuPos), true);
        }
        window.GotData = info.GotData;
        return RunOutcome::Done();
    } catch (const std::exception& e) {
        if (started)
            host.SetStatus(std::string());
        return RunOutcome::Refused("The " + std::string(info.Method) + " run stopped: " + e.what());
    }
}

} // namespace sondrix
