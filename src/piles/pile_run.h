#pragma once
// The run frame of the pile capacity methods. A run is a function of its
// inputs: the sounding, the pile, the method (its parameters and its soil
// layer window), the results it fills (the results window of the method, the
// method summary, the menus) and a host for the status line, the busy
// pointer and the chart files. It returns an outcome, done or refused with a
// message for the user; it never throws and never shows a window.
//
// How a method plugs in
// ---------------------
// A method derives from PileMethod and supplies only its law:
//
//   Info()        its row of kPileMethods (pile_method_table.h);
//   LayerWindow() the soil layer window it reads this run, or nullptr;
//                 SoilCode() maps a layer's soil type text to its code
//                 ("Clay" 3, "Sand" 1 unless overridden) and CheckLayer()
//                 refuses a layer it cannot use (code 0 by default);
//   ToeZone()     how far the toe zone reaches above and below the toe, in
//                 metres, and whether the law needs readings below the toe;
//   Prepare()     optional last checks (a chart file, a parameter), before
//                 anything is written;
//   Toe()         writes the toe table (WriteDepthQcToeTable() for the usual
//                 "Depth,qc" one) and returns the unit toe resistance in MPa
//                 (the frame writes rtt) and Rt in kN;
//   ShaftTable()  the shaft table's titles and units, the interval rule of
//                 the first reading, whether a mobilised curve is kept;
//   ShaftLaw()    rs in MPa for one reading (and a factor that only the sum
//                 takes, such as a material factor);
//   ShaftRow()    the row of one reading, in the display units.
//
// The frame does the rest, in this order: it checks the inputs (readings,
// the pile's width, a sounding that reaches the toe, a toe zone that holds
// readings, layers down to the toe and layers the method can use) and
// refuses before anything is reset; then it resets the results window, sets
// its method name, shows the toe status, calls Toe(), writes rtt, runs the
// shaft loop from the first reading down to the toe (dz the interval to the
// reading above, Rs += rs × dz × Ap × factor, the mobilised value 1000 × Rs
// in kN, the progress in the status line, a row for every reading but the
// first), writes Rt, Rs, Ru (kip in English units), the summary entry (kN),
// enables the method's Results and Graphic items and the Summary, and sets
// GotData.
//
// The readings are given in metres and MPa; the rows are written in the
// display units: metres, MPa, KPa and KN, or in English units feet, ksi and
// kip (PileRun's Display* helpers).
//
// A test can run a method with a RecordingRunHost-like host of its own and a
// ResultForms whose unit source it sets (tests/piles/pile_test_support.h).

#include "core/data.h"
#include "core/unit_system.h"
#include "core/units.h"
#include "piles/pile_method_table.h"
#include "piles/soil_layer_table.h"
#include "results/result_table.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace sondrix {

class MenuState;
class Pile_Info;
class ResultForm;
class ResultForms;
class ShaftRowWriter;
class SoilLayerModel;
class SummaryClass;
class UiServices;

// ------------------------------------------------------------ the outcome

struct RunOutcome {
    bool done = false;
    std::string message; // for the user: why the run did not complete
    static RunOutcome Done() { return {true, {}}; }
    static RunOutcome Refused(std::string why) { return {false, std::move(why)}; }
};

// ------------------------------------------------------------ the host

// What a run asks of the program around it.
class PileRunHost {
public:
    virtual ~PileRunHost() = default;
    // The status line (may let pending window events run).
    virtual void SetStatus(const std::string& text) = 0;
    // The hourglass; pushes and pops nest.
    virtual void PushBusyPointer() = 0;
    virtual void PopBusyPointer() = 0;
    // The full path of one of the program's chart files ("e-f.cla"), found
    // in the program folder or asked of the user; nothing when there is none.
    virtual std::optional<std::string> LocateChartFile(const std::string& fileName) = 0;
};

// The host of the running program: the status line and the pointer through
// the user-interface services; chart files through the locator given (none
// without one).
class UiPileRunHost : public PileRunHost {
public:
    using ChartLocator = std::function<std::optional<std::string>(const std::string& fileName)>;
    explicit UiPileRunHost(UiServices& ui, ChartLocator locator = {});
    void SetStatus(const std::string& text) override;
    void PushBusyPointer() override;
    void PopBusyPointer() override;
    std::optional<std::string> LocateChartFile(const std::string& fileName) override;

private:
    UiServices& ui_;
    ChartLocator locator_;
};

// One run at a time: a second run, started through pending window events
// while one is going on, is refused.
class PileRunGuard {
public:
    bool Busy() const { return busy_; }

private:
    friend class PileRunScope;
    bool busy_ = false;
};

class PileRunScope {
public:
    explicit PileRunScope(PileRunGuard& guard) : guard_(guard) { guard_.busy_ = true; }
    ~PileRunScope() { guard_.busy_ = false; }
    PileRunScope(const PileRunScope&) = delete;
    PileRunScope& operator=(const PileRunScope&) = delete;

private:
    PileRunGuard& guard_;
};

// ------------------------------------------------------------ the inputs

// The pile in SI units, as the run reads it once.
struct PileGeometry {
    float b = 0;  // width, m
    float d = 0;  // embedment (depth of the toe), m
    float Ap = 0; // shaft surface per metre, m²/m
    float At = 0; // toe area, m²
    float di = 0; // disregard depth, m
    int Shape = 0; // 1 Round, 2 Square, 3 Hexagonal, 4 Octagonal, 0 none
    bool ClosedToe = false;
    static PileGeometry Of(const Pile_Info& pile);
};

struct PileRunInputs {
    const Data& sounding;
    PileGeometry pile;
    UnitSystem units; // the display units
};

struct PileRunSinks {
    ResultForms& results; // the method's window is results(WindowIndex)
    SummaryClass& summary;
    MenuState* menus = nullptr; // the Results and Graphic items; none in some tests
};

// The toe zone: its reach around the toe, as a method asks for it.
struct ToeZoneSpec {
    double above = 0; // metres above the toe (k1 × b)
    double below = 0; // metres below the toe (k2 × b)
    // The law reads the readings below the toe (the minimum-path average):
    // the zone must hold at least one.
    bool needsReadingBelowToe = false;
    std::string status = "Calculating Toe Resistance...";
};

// The zone as found in the sounding.
struct ToeZone {
    double top = 0;         // m
    double bottom = 0;      // m, cut at the last reading when the zone reaches below it
    double askedBottom = 0; // m, the bottom the method asked for
    bool cut = false;
    int32_t i0 = 0;   // first reading at or below the top
    int32_t i1 = 0;   // last reading at or above the bottom
    int32_t iToe = 0; // last reading at or above the toe
};

// The shaft table and the loop's rules.
enum class ShaftInterval {
    Backward,  // dz = z(i) − z(i−1); the first reading takes firstInterval
    Tributary, // half the distance between the readings around (half the
               // interval to the one neighbour at either end of the sounding)
};

struct ShaftTableSpec {
    std::string titles; // comma-separated, as the results window takes them
    std::string units;
    ShaftInterval interval = ShaftInterval::Backward;
    double firstInterval = 0; // m
    bool mobilized = true;    // keeps the mobilised shaft resistance curve
    std::string status = "Calculating Shaft Resistance...";
    std::string progressPrefix = "Calculating Shaft Resistance... ";
    std::string progressSuffix = " %";
};

// One reading of the shaft loop.
struct ShaftPoint {
    int32_t index = 0;
    bool first = false; // the first reading: no row
    float z = 0;        // depth, m
    float depth = 0;    // depth in the display unit
    float qc = 0, fs = 0, u2 = 0, qt = 0, qE = 0; // MPa
    int32_t layer = 0;  // the layer's number at z (0 without layers or below them)
    int soilCode = 0;   // the layer's code at z (0 without layers)
    double dz = 0;      // m
};

struct ShaftStep {
    double rs = 0;       // unit shaft resistance of the row, MPa
    double factor = 1;   // taken by the sum only: Rs += rs × factor × dz × Ap
};

struct ToeResult {
    double rtt = 0; // unit toe resistance, MPa
    double Rt = 0;  // kN
};

class PileRun;

class PileMethod {
public:
    virtual ~PileMethod() = default;

    virtual const PileMethodInfo& Info() const = 0;
    // The soil layer window this run reads, or nullptr.
    virtual const SoilLayerModel* LayerWindow(bool /*fsMeasured*/) const { return nullptr; }
    virtual int SoilCode(const std::string& soilType) const { return ClaySandCode(soilType); }
    // A message that refuses the run for a layer the method cannot use.
    virtual std::optional<std::string> CheckLayer(const SoilLayerRecord& layer) const;

    virtual ToeZoneSpec ToeZone(const PileGeometry& pile) const = 0;
    virtual std::optional<std::string> Prepare(PileRun& /*run*/) { return std::nullopt; }
    virtual ToeResult Toe(PileRun& run) = 0;

    virtual ShaftTableSpec ShaftTable(const PileRun& run) const = 0;
    virtual ShaftStep ShaftLaw(PileRun& run, const ShaftPoint& point) = 0;
    // Rs is the sum so far, this reading included, in kN. The row goes
    // into the table through `out`; false when a number of it is not
    // finite (the row is then not added and the run is refused).
    virtual bool ShaftRow(const PileRun& run, const ShaftPoint& point, const ShaftStep& step, double RsKN,
                          ShaftRowWriter& out) const = 0;

    // A copy of the method as it stands in the middle of a run, for a table
    // too long to keep its rows, which computes a block of them again from
    // the copy taken at the block's first reading: ShaftLaw and ShaftRow of
    // a copy read nothing but the run and the copy's own members (what
    // Prepare and Toe took of the dialogs and charts), so that the copy
    // gives the run's rows whatever the dialogs say later. Nothing for a
    // method that cannot be copied: its table keeps every row.
    virtual std::unique_ptr<PileMethod> Clone() const { return nullptr; }
};

// What a method's laws see of the run.
class PileRun {
public:
    PileRun(const Data& sounding, const PileGeometry& pile, UnitSystem units, const SoilLayerTable& layers,
            const ToeZone& zone, ResultForm& window, PileRunHost& host);

    const Data& Sounding() const { return sounding_; }
    const PileGeometry& Pile() const { return pile_; }
    UnitSystem Units() const { return units_; }
    bool Metric() const { return units_ == UnitSystem::Metric; }
    // The sounding's own sleeve friction. Inline: some laws ask at every
    // reading.
    bool FsMeasured() const { return sounding_.fsPresent(); }
    // The nominal reading interval of the import, which is not set: 0.
    double NominalInterval() const { return 0.0; }
    const SoilLayerTable& Layers() const { return layers_; }
    const ToeZone& Zone() const { return zone_; }
    ResultForm& Window() { return window_; }
    PileRunHost& Host() { return host_; }
    void Status(const std::string& text) { host_.SetStatus(text); }

    // Readings in metres and MPa.
    float z(int32_t i) const;
    float qc(int32_t i) const;
    float fs(int32_t i) const;
    float u2(int32_t i) const;
    float qt(int32_t i) const;
    float qE(int32_t i) const;
    // All of them for one reading, found once; its depth also in the
    // display unit.
    Data::Reading Reading(int32_t i, float& displayDepth) const
    {
        // Inline, as Data::At is: a run reads every reading through it.
        const Data::Reading reading = sounding_.At(i, metres_, megapascals_);
        displayDepth = displayLength_.SameAs(metres_) ? reading.depth : DisplayDepth(i);
        return reading;
    }

    // Display units of the rows.
    float DisplayDepth(int32_t i) const;
    // MPa to MPa or ksi; kN to kN or kip. Every cell of a row takes one,
    // so they are here to be inlined.
    double DisplayPressure(double mpa) const { return Metric() ? mpa : mpa * kKsiPerMPa; }
    double DisplayForce(double kN) const { return Metric() ? kN : kN * kKipPerKN; }
    // MPa to KPa (metric) or ksi: the unit of fs and rs columns.
    double DisplayStress(double mpa) const { return Metric() ? 1000 * mpa : mpa * kKsiPerMPa; }

    // The code of the layer at a depth (m); 0 without layers.
    int LayerSoilType(double depth) const { return layers_.LayerSoilType(depth); }
    // "Sand", "Silt", "Clay" for codes 1..3; empty for any other.
    // Inline: the rows of most methods name their soil.
    static std::string_view SoilName(int code)
    {
        switch (code) {
        case kSandCode:
            return "Sand";
        case kSiltCode:
            return "Silt";
        case kClayCode:
            return "Clay";
        default:
            return "";
        }
    }

    // The frame's shared toe rules, over the zone.
    // The minimum-path average of qc: ((qc1 + qcmin)/2 + qc2)/2 with qc1 the
    // mean and qcmin the least qc below the toe, qc2 the mean of the running
    // minimum going up from the toe to the top of the zone (starting at qcmin).
    double MinimumPathAverage() const;
    // Sum of qc(i)/n over first..last, each term rounded to a single.
    double MeanQc(int32_t first, int32_t last) const;
    // The toe table "Depth,qc" in m and MPa (ft and ksi), a row per reading
    // of the zone.
    void WriteDepthQcToeTable();

private:
    const Data& sounding_;
    PileGeometry pile_;
    UnitSystem units_;
    // The units of the readings, looked up once for the run.
    Data::LengthUnit metres_;
    Data::LengthUnit displayLength_;
    Data::PressureUnit megapascals_;
    const SoilLayerTable& layers_;
    ToeZone zone_;
    ResultForm& window_;
    PileRunHost& host_;
};

// One complete run of the method.
RunOutcome RunPileMethod(PileMethod& method, const PileRunInputs& inputs, const PileRunSinks& sinks,
                         PileRunHost& host, PileRunGuard& guard);

// A depth in metres as the messages show it, in the display unit ("12.5 m",
// "41.01 ft").
std::string DepthForMessage(double metres, UnitSystem units);

// A force in kN that stays finite as every reader keeps it: a double, a
// single, and its display value as a single (in kip, never larger). One
// compare, as the shaft loop asks at every reading: a double rounds to an
// infinite single from 2^128 - 2^103 on.
inline bool TotalFinite(double kN)
{
    static_assert(kKipPerKN < 1, "a force in kip is never larger than in kN");
    return std::fabs(kN) < 0x1.ffffffp+127;
}

} // namespace sondrix
