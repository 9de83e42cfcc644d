#pragma once
// The sounding: for every reading its depth, cone resistance qc, sleeve
// friction fs and pore pressure u2, with the ground water table, the net area
// ratio, the display unit of each quantity, running ranges and the comments
// of the CPT graph. Stored as section "CPT Data" of the project file.
//
// Values are kept in single precision, lengths in metres and pressures in
// pascals; every accessor converts to or from the unit its caller names
// (UnitFactor). A unit name that does not convert gives 0 on a get and
// stores 0 on a set.

#include "core/annotation.h"
#include "core/units.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sondrix {

class IniFile;
class Spinner;
class UiServices;

class Data {
public:
    static constexpr int kNoteCount = 16;

    // The ground water table applies: u0 is computed below it.
    bool Use_GWT = false;
    // Net area ratio of the cone; empty until set, and then counts as 0.
    std::optional<float> a;
    // The units in which the user sees each quantity; they never change the
    // stored values.
    std::string DepthUnit, qcUnit, fsUnit, uUnit;
    // Unit weight of water in kN/m³ for the hydrostatic pressure u0. The
    // core's state reaches it as CoreState::UnitWeight; it is saved
    // with the sounding.
    float UnitWeight = 10.0f;

    // Reading list. New readings are 0 everywhere; an empty sounding numbers
    // its readings from 0, a loaded one keeps the file's lower bound.
    void AddItem();
    // Room for that many readings in all, so that a long import does not
    // move the arrays while they grow.
    void Reserve(size_t readings);
    // AddItem followed by SetDepth, SetQc, and SetFs and SetU2 when given,
    // of the new reading, with each value times its factor to the base unit
    // (metres, pascals; UnitFactorOr0 of its unit): the same readings and
    // ranges, without a look-up of the units for every reading.
    struct BaseFactors {
        double depth = 1, qc = 1, fs = 1, u2 = 1;
    };
    void AppendReading(double depth, double qc, std::optional<double> fs, std::optional<double> u2,
                       const BaseFactors& toBase);
    // Inserts at index (LBnd..UBnd + 1, the latter appends); on an empty
    // sounding it appends whatever the index. Throws std::out_of_range.
    void InsertItem(int32_t index);
    // Nothing on an empty sounding; throws std::out_of_range for an index
    // outside the readings.
    void RemoveItem(int32_t index);
    // The same for a block of readings, in one pass over the arrays: count
    // readings of 0 inserted at index, or removed from index on (as many as
    // the sounding has there). A count of 0 or less does nothing.
    void InsertItems(int32_t index, int32_t count);
    void RemoveItems(int32_t index, int32_t count);
    // No readings, both quantities present, no water table, ranges cleared.
    // Unit labels, GWT, a, UnitWeight and the comments stay.
    void Reset();
    int32_t Count() const { return static_cast<int32_t>(In().depth.size()); }
    bool Uninitialized() const { return In().depth.empty(); }
    // Lowest and highest index, 0 for an empty sounding.
    int32_t LBnd() const { return In().depth.empty() ? 0 : lb_; }
    int32_t UBnd() const { return In().depth.empty() ? 0 : lb_ + (Count() - 1); }

    // A display unit looked up once, for a caller that reads many readings
    // in it: the factor from the stored base unit (metres, pascals) that
    // the accessors taking the unit's name look up on every call. The values
    // read through either are the same.
    class LengthUnit {
    public:
        explicit LengthUnit(std::string_view name);
        // A unit of length (0 for one of pressure, as its name gives).
        explicit LengthUnit(Unit unit);
        // Depths read in either unit are the same numbers.
        bool SameAs(const LengthUnit& other) const { return fromMetres_ == other.fromMetres_; }

    private:
        friend class Data;
        double fromMetres_;
    };
    class PressureUnit {
    public:
        explicit PressureUnit(std::string_view name);
        // A unit of pressure (0 for one of length, as its name gives).
        explicit PressureUnit(Unit unit);

    private:
        friend class Data;
        double fromPascal_;
    };

    // Readings. depth, qt and qE throw std::out_of_range for an index outside
    // the readings; the others answer 0 there. The setters throw for such an
    // index and widen the quantity's range with the stored value.
    float depth(int32_t index, std::string_view unit) const;
    void SetDepth(int32_t index, std::string_view unit, double value);
    float qc(int32_t index, std::string_view unit) const;
    void SetQc(int32_t index, std::string_view unit, double value);
    // 0 while fs is absent; the setter does nothing then.
    float fs(int32_t index, std::string_view unit) const;
    void SetFs(int32_t index, std::string_view unit, double value);
    // u0 while u2 is absent; the setter does nothing then.
    float u2(int32_t index, std::string_view unit) const;
    void SetU2(int32_t index, std::string_view unit, double value);

    // Hydrostatic pore pressure: UnitWeight × (depth − GWT) at or below the
    // table while it applies, else 0.
    float u0(int32_t index, std::string_view unit) const;
    // Corrected cone resistance qc + u × (1 − a), u being u2 or, without u2, u0.
    float qt(int32_t index, std::string_view unit) const;
    // Effective cone resistance qt − u2, never below 0.
    float qE(int32_t index, std::string_view unit) const;
    // The same readings in a unit looked up once.
    float depth(int32_t index, LengthUnit unit) const;
    float qc(int32_t index, PressureUnit unit) const;
    float fs(int32_t index, PressureUnit unit) const;
    float u2(int32_t index, PressureUnit unit) const;
    float u0(int32_t index, PressureUnit unit) const;
    float qt(int32_t index, PressureUnit unit) const;
    float qE(int32_t index, PressureUnit unit) const;
    // One reading with every quantity as the accessors above give it in
    // these units, its slot found once: for a caller that reads them all.
    // Throws std::out_of_range for an index outside the readings.
    struct Reading {
        float depth, qc, fs, u2, u0, qt, qE;
    };
    Reading At(int32_t index, LengthUnit length, PressureUnit pressure) const;
    // The first index from first to last whose reading a check of every
    // quantity must look at, last + 1 when none: one outside the readings,
    // or one with a value that is not finite, a negative qc, a measured
    // value beyond what a cone measures (core/reading_bounds.h), a depth
    // above that of the reading before it, or a depth so large (beyond 1e20
    // m) that the quantities derived from it might not be finite. Any other
    // reading, read through At, gives finite quantities and a qc of 0 or
    // more, in any unit. A scan of the stored values alone, for a check of
    // a long sounding.
    int32_t FirstReadingToCheck(int32_t first, int32_t last) const;
    // Friction ratio fs / qc as a plain ratio; 0 for qc 0, fs absent or an
    // index outside the readings.
    float Rf(int32_t index) const;
    // A friction ratio met while the readings come in: widens the range of
    // Rf (MinRf, MaxRf) to take it in; nothing else is stored.
    void WidenRfRange(double ratio);

    // The table's depth while it applies, else twice the deepest reading.
    float GWT(std::string_view unit) const;
    // Sets the depth of the table; it applies only when no deeper than the
    // deepest reading.
    void SetGWT(std::string_view unit, double value);
    // The stored depth of the table in metres, also while it does not apply.
    float StoredGWT() const { return gwt_; }

    bool fsPresent() const { return (presence_ & kFsAbsent) == 0; }
    bool u2Present() const { return (presence_ & kU2Absent) == 0; }
    // False marks the quantity absent until the next Reset; true changes nothing.
    void SetFsPresent(bool present);
    void SetU2Present(bool present);

    // Ranges: the setters only widen them; Reset clears them, but until the
    // next value they still answer the old numbers.
    float MinDepth(std::string_view unit) const;
    float MaxDepth(std::string_view unit) const;
    float Minqc(std::string_view unit) const;
    float Maxqc(std::string_view unit) const;
    float Minfs(std::string_view unit) const;
    float Maxfs(std::string_view unit) const;
    // Without u2: u0 at the shallowest and at the deepest reading.
    float Minu2(std::string_view unit) const;
    float Maxu2(std::string_view unit) const;
    float MinRf() const { return rfRange_.min; }
    float MaxRf() const { return rfRange_.max; }
    // Every range anew from the readings held, as an import would widen
    // them (R_f as fs / qc): after the readings were edited, and after a
    // damaged load.
    void RangesFromReadings();

    // The first index whose depth is at or below the depth given (0 when
    // none is that deep).
    int32_t FirstIndexBelow(double depth, std::string_view unit) const;
    // The last index of the leading run of readings at or above the depth
    // given; 0 when the depth lies above the first reading or below the last
    // (the last reading's own depth gives the last index).
    int32_t FirstIndexAbove(double depth, std::string_view unit) const;
    // The same two answers by a scan from the first reading: the rule itself,
    // which the lookups above follow by binary search while depths ascend.
    int32_t FirstIndexBelowByScan(double depth, std::string_view unit) const;
    int32_t FirstIndexAboveByScan(double depth, std::string_view unit) const;
    // No depth is smaller than the one before it.
    bool DepthsAscend() const { return descents_ == 0; }

    // Every reading, first to last, as depth, fs, qt, u2, u0 and qE give it
    // in the units named (the same singles): one pass over the stored
    // arrays, each unit looked up once, for a caller that reads them all.
    struct ReadingColumns {
        std::vector<float> depth, fs, qt, u2, u0, qE;
    };
    ReadingColumns Columns(std::string_view lengthUnit, std::string_view pressureUnit) const;
    ReadingColumns Columns(LengthUnit length, PressureUnit pressure) const;
    // The same for `count` readings from the reading `first` places after
    // the first one (cut at the last).
    ReadingColumns Columns(std::string_view lengthUnit, std::string_view pressureUnit, size_t first,
                           size_t count) const;
    ReadingColumns Columns(LengthUnit length, PressureUnit pressure, size_t first, size_t count) const;

    // What a CPT chart shows of `count` readings from the reading `first`
    // places after the first one (all within the readings), written to out:
    // the values qt, fs, u2 and u0 give in the unit, or Rf times 100, for a
    // chart that computes its points whenever it draws them.
    enum class Shown { qt, fs, u2, u0, RfPercent };
    void ShownValues(Shown what, PressureUnit unit, size_t first, size_t count, float* out) const;

    // The sounding as it stands, for a results table that computes its rows
    // again when they are read: a copy that later changes leave alone, and
    // the same copy for every table that takes one while the sounding stays
    // as it is (while some table still holds it). The comments are not
    // followed: a snapshot holds those of its time, which no analysis reads.
    std::shared_ptr<const Data> Snapshot() const;

    // Comment slots 1..16; throws std::out_of_range outside. The getter gives
    // the slot itself, the setter copies into it.
    Annotation& Note(int index);
    const Annotation& Note(int index) const;
    void SetNote(int index, const Annotation& note);

    // Section "CPT Data". Progress goes to the status line when ui is given,
    // with the spinner's character; the spinner turns once per value either
    // way (a private one is used when none is given).
    void Save_to(IniFile& ini, const std::string& fileName, UiServices* ui = nullptr,
                 Spinner* spinner = nullptr) const;
    // Returns false when the section is damaged: missing, cut short, or
    // holding a key without a value it can take (a number that is not
    // finite, a count that the readings do not fill, bounds beyond the
    // 32-bit range); "File May be Corrupted" is then shown through ui. What
    // the file gives whole is kept: the readings before the first one with a
    // value missing, and ranges that cover them.
    bool Load_from(IniFile& ini, const std::string& fileName, UiServices* ui = nullptr,
                   Spinner* spinner = nullptr);
    // The same without the message, for a caller that reports the damage of
    // several sections at once.
    bool ReadSection(IniFile& ini, const std::string& fileName, UiServices* ui = nullptr,
                     Spinner* spinner = nullptr);
    // Whether the section read last held the keys that this program writes
    // after the readings (fsPresent, u2Present, UnitWeight), which earlier
    // writers never wrote: the file is one of this program's own, so the
    // other sections that only this program writes are promised too.
    bool ReadFromThisWriter() const { return readFromThisWriter_; }
    // The unit labels of the section read last that name no unit of their
    // quantity, each as a message naming the section and the key: a name
    // that is no unit of the quantity, or a key missing from a section with
    // readings whose label (as it was) is none either. The section counts
    // as damaged, and each such label became "m" or "MPa", so the readings
    // show as numbers rather than as 0. An empty label, which the writer
    // writes for a label never set, is taken as it stands.
    const std::vector<std::string>& RefusedUnits() const { return refusedUnits_; }

private:
    struct Range {
        bool set = false;
        float min = 0;
        float max = 0;
        void Apply(float value);
    };
    static constexpr unsigned char kU2Absent = 1;
    static constexpr unsigned char kFsAbsent = 2;

    // Position in the arrays, nullopt outside the readings.
    std::optional<size_t> Slot(int32_t index) const
    {
        const int64_t pos = int64_t{index} - lb_;
        if (pos < 0 || pos >= static_cast<int64_t>(In().depth.size()))
            return std::nullopt;
        return static_cast<size_t>(pos);
    }
    size_t SlotOrThrow(int32_t index) const;
    [[noreturn]] static void ThrowNoReading(int32_t index);
    float u0AtSlot(std::optional<size_t> slot) const; // in Pa
    float qtPascal(size_t slot) const;
    // Inline below the class, as At is: a run reads every reading through
    // At, and the compiler then takes what the readings share (the units,
    // whether fs and u2 are present) once for the run.
    float u0AtDepth(float depth) const; // in Pa
    float qtPascal(size_t slot, float u0) const;
    Reading AtSlot(size_t slot, LengthUnit length, PressureUnit pressure) const;
    static float ToMetres(double value, std::string_view unit);
    static float ToPascal(double value, std::string_view unit);
    static float FromMetres(float value, LengthUnit unit) { return static_cast<float>(double{value} * unit.fromMetres_); }
    static float FromPascal(float value, PressureUnit unit) { return static_cast<float>(double{value} * unit.fromPascal_); }

    // Bookkeeping of the depth order: descents_ counts neighbours (j, j + 1)
    // whose depths go down.
    bool DescendsAt(size_t j) const;
    void CountPairsAround(size_t slot, int sign);
    void RecountDescents();

    // The reading of section "CPT Data" by groups of keys (data.cpp).
    class SectionLoad;

    // Every change of the arrays counts here, so that a snapshot knows
    // whether it still holds the readings.
    void ReadingsChanged() { ++revision_; }
    // Whether the snapshot has this sounding's values besides the arrays.
    bool SameBesideReadings(const Data& other) const;
    // The snapshot taken last, while a table holds it, and the revision of
    // the arrays it copied. A copy or an assignment of the sounding starts
    // without one.
    struct SnapshotCache {
        std::weak_ptr<const Data> data;
        uint64_t revision = 0;
        SnapshotCache() = default;
        SnapshotCache(const SnapshotCache&) {}
        SnapshotCache& operator=(const SnapshotCache&)
        {
            data.reset();
            return *this;
        }
    };
    mutable SnapshotCache snapshot_;
    uint64_t revision_ = 0;

    int32_t lb_ = 0;
    // The readings' arrays, always of one length. The copies of the
    // sounding and its snapshots share them until one of them changes
    // them: the one that changes takes a copy of its own first (Out), so a
    // snapshot costs no copy of a million readings while the sounding stays
    // as it is.
    struct ReadingArrays {
        std::vector<float> depth, qc, fs, u2;
    };
    class SharedReadings {
    public:
        SharedReadings() = default;
        SharedReadings(const SharedReadings&) = default;
        SharedReadings& operator=(const SharedReadings&) = default;
        const ReadingArrays& Read() const { return *arrays_; }
        ReadingArrays& Own()
        {
            if (arrays_.use_count() > 1)
                arrays_ = std::make_shared<ReadingArrays>(*arrays_);
            return *arrays_;
        }
        // Emptied, keeping their memory where no one else holds them (a
        // snapshot keeps what it shares).
        ReadingArrays& OwnEmptied()
        {
            if (arrays_.use_count() > 1) {
                arrays_ = std::make_shared<ReadingArrays>();
            } else {
                for (std::vector<float>* v : {&arrays_->depth, &arrays_->qc, &arrays_->fs, &arrays_->u2})
                    v->clear();
            }
            return *arrays_;
        }

    private:
        // Never empty: a moved sounding is copied (no move is declared).
        std::shared_ptr<ReadingArrays> arrays_ = std::make_shared<ReadingArrays>();
    };
    const ReadingArrays& In() const { return readings_.Read(); }
    ReadingArrays& Out() { return readings_.Own(); }
    SharedReadings readings_;
    float gwt_ = 0;
    unsigned char presence_ = 0;
    bool readFromThisWriter_ = false;
    std::vector<std::string> refusedUnits_;
    Range depthRange_, qcRange_, fsRange_, u2Range_, rfRange_;
    std::array<Annotation, kNoteCount> notes_{};
    size_t descents_ = 0;
};

inline float Data::u0AtDepth(float depth) const
{
    if (Use_GWT && depth >= gwt_)
        return static_cast<float>(double{UnitWeight} * (double{depth} - double{gwt_}) * 1000.0);
    return 0.0f;
}

inline float Data::qtPascal(size_t slot, float u0) const
{
    const double u = u2Present() ? double{In().u2[slot]} : double{u0};
    const double ratio = a.value_or(0.0f);
    return static_cast<float>(double{In().qc[slot]} + u * (1.0 - ratio));
}

inline Data::Reading Data::AtSlot(size_t slot, LengthUnit length, PressureUnit pressure) const
{
    Reading r{};
    const float depthMetres = In().depth[slot];
    const float u0 = u0AtDepth(depthMetres);
    r.depth = FromMetres(depthMetres, length);
    r.qc = FromPascal(In().qc[slot], pressure);
    r.fs = fsPresent() ? FromPascal(In().fs[slot], pressure) : 0.0f;
    r.u0 = FromPascal(u0, pressure);
    r.u2 = u2Present() ? FromPascal(In().u2[slot], pressure) : r.u0;
    r.qt = FromPascal(qtPascal(slot, u0), pressure);
    const float qE = r.qt - r.u2;
    r.qE = qE < 0 ? 0.0f : qE;
    return r;
}

inline Data::Reading Data::At(int32_t index, LengthUnit length, PressureUnit pressure) const
{
    const std::optional<size_t> slot = Slot(index);
    if (!slot)
        ThrowNoReading(index);
    return AtSlot(*slot, length, pressure);
}

} // namespace sondrix
