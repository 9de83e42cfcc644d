#include "core/data.h"

#include "core/ini_file.h"
#include "base/number_text.h"
#include "core/reading_bounds.h"
#include "core/reading_keys.h"
#include "core/section_reader.h"
#include "core/shared_routines.h"
#include "base/ui_services.h"
#include "core/units.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <string_view>

namespace sondrix {
namespace {

const std::string kSection = "CPT Data";
constexpr const char* kBaseLength = "m";
constexpr const char* kBasePressure = "Pa";

// Memory is reserved for at most this many readings up front; a count beyond
// it grows the arrays only as far as the file really holds readings.
constexpr size_t kMaxReserve = size_t{1} << 20;

// The lines of one quantity's readings ("qc12=2501000" and CR LF each),
// built in a block of their own and handed to the file a block at a time.
class ReadingLines {
public:
    explicit ReadingLines(const char* prefix) : key_(prefix) { text_.resize(kBlock + kRoom); }

    void Add(int64_t index, float value)
    {
        char* o = text_.data() + used_;
        const std::string_view key = key_.At(index);
        std::memcpy(o, key.data(), key.size());
        o += key.size();
        *o++ = '=';
        o += NumTextLeadingZeroChars(value, o);
        *o++ = '\r';
        *o++ = '\n';
        used_ = static_cast<std::size_t>(o - text_.data());
    }
    bool Full() const { return used_ >= kBlock; }
    // The lines added since the last time; valid until the next Add.
    std::string_view Take()
    {
        const std::string_view lines(text_.data(), used_);
        used_ = 0;
        return lines;
    }

private:
    static constexpr std::size_t kBlock = std::size_t{1} << 16;
    // One more line: a key, '=', a number's text with the bytes its writer
    // may write past it, CR LF.
    static constexpr std::size_t kRoom = ReadingKey::kMaxChars + 1 + kNumberTextChars + 2;

    ReadingKey key_;
    std::string text_;
    std::size_t used_ = 0;
};

// The status line during a long save or load: the spinner turns at every
// step, but the line is redrawn only a few times a second, since each redraw
// also lets pending window events run.
class ProgressLine {
public:
    ProgressLine(UiServices* ui, Spinner& spinner) : ui_(ui), spinner_(spinner) {}

    // checkEvery: look at the clock only at every n-th step of a fast loop.
    // force: show this step whatever the clock says.
    template <class MakeText>
    void Step(MakeText makeText, unsigned checkEvery = 1, bool force = false)
    {
        char c = spinner_.Next();
        if (!ui_)
            return;
        if (force) {
            last_ = Clock::now();
        } else if (!first_) {
            if (++steps_ < checkEvery)
                return;
            steps_ = 0;
            auto now = Clock::now();
            if (now - last_ < kInterval)
                return;
            last_ = now;
        } else {
            first_ = false;
            last_ = Clock::now();
        }
        SetStatus(*ui_, makeText(c));
    }
    void Clear()
    {
        if (ui_)
            SetStatus(*ui_, std::string());
    }

private:
    using Clock = std::chrono::steady_clock;
    static constexpr std::chrono::milliseconds kInterval{200};
    UiServices* ui_;
    Spinner& spinner_;
    bool first_ = true;
    unsigned steps_ = 0;
    Clock::time_point last_{};
};

} // namespace

// ---------------------------------------------------------------- helpers

void Data::Range::Apply(float value)
{
    if (!set) {
        set = true;
        min = max = value;
    } else if (value < min) {
        min = value;
    } else if (value > max) {
        max = value;
    }
}

void Data::ThrowNoReading(int32_t index)
{
    throw std::out_of_range("reading " + std::to_string(index) + " is not in the sounding");
}

size_t Data::SlotOrThrow(int32_t index) const
{
    auto slot = Slot(index);
    if (!slot)
        ThrowNoReading(index);
    return *slot;
}

float Data::ToMetres(double value, std::string_view unit)
{
    return static_cast<float>(value * UnitFactorOr0(unit, kBaseLength));
}
float Data::ToPascal(double value, std::string_view unit)
{
    return static_cast<float>(value * UnitFactorOr0(unit, kBasePressure));
}
Data::LengthUnit::LengthUnit(std::string_view name) : fromMetres_(UnitFactorOr0(kBaseLength, name)) {}
Data::PressureUnit::PressureUnit(std::string_view name) : fromPascal_(UnitFactorOr0(kBasePressure, name)) {}
Data::LengthUnit::LengthUnit(Unit unit) : fromMetres_(Unit::Metres().FactorTo(unit)) {}
Data::PressureUnit::PressureUnit(Unit unit) : fromPascal_(Unit::Pascals().FactorTo(unit)) {}

bool Data::DescendsAt(size_t j) const { return !(In().depth[j] <= In().depth[j + 1]); }

// Adds (sign +1) or removes (sign -1) the two neighbour pairs of one slot
// from the count of descents.
void Data::CountPairsAround(size_t slot, int sign)
{
    auto add = [&](size_t j) {
        if (DescendsAt(j))
            descents_ = sign > 0 ? descents_ + 1 : descents_ - 1;
    };
    if (slot > 0)
        add(slot - 1);
    if (slot + 1 < In().depth.size())
        add(slot);
}

void Data::RecountDescents()
{
    descents_ = 0;
    for (size_t j = 0; j + 1 < In().depth.size(); ++j)
        if (DescendsAt(j))
            ++descents_;
}

// ---------------------------------------------------------------- list

void Data::AddItem()
{
    ReadingsChanged();
    if (In().depth.empty())
        lb_ = 0;
    Out().depth.push_back(0);
    Out().qc.push_back(0);
    Out().fs.push_back(0);
    Out().u2.push_back(0);
    if (In().depth.size() >= 2 && DescendsAt(In().depth.size() - 2))
        ++descents_;
}

void Data::Reserve(size_t readings)
{
    for (auto* v : {&Out().depth, &Out().qc, &Out().fs, &Out().u2})
        v->reserve(readings);
}

void Data::AppendReading(double depth, double qc, std::optional<double> fs, std::optional<double> u2,
                         const BaseFactors& toBase)
{
    ReadingsChanged();
    if (In().depth.empty())
        lb_ = 0;
    // The conversions of ToMetres and ToPascal.
    Out().depth.push_back(static_cast<float>(depth * toBase.depth));
    Out().qc.push_back(static_cast<float>(qc * toBase.qc));
    Out().fs.push_back(fs && fsPresent() ? static_cast<float>(*fs * toBase.fs) : 0.0f);
    Out().u2.push_back(u2 && u2Present() ? static_cast<float>(*u2 * toBase.u2) : 0.0f);
    if (In().depth.size() >= 2 && DescendsAt(In().depth.size() - 2))
        ++descents_;
    depthRange_.Apply(In().depth.back());
    qcRange_.Apply(In().qc.back());
    if (fs && fsPresent())
        fsRange_.Apply(In().fs.back());
    if (u2 && u2Present())
        u2Range_.Apply(In().u2.back());
}

void Data::InsertItem(int32_t index)
{
    ReadingsChanged();
    if (In().depth.empty()) {
        AddItem();
        return;
    }
    int64_t pos64 = int64_t{index} - lb_;
    if (pos64 < 0 || pos64 > static_cast<int64_t>(In().depth.size()))
        throw std::out_of_range("cannot insert a reading at " + std::to_string(index));
    auto pos = static_cast<size_t>(pos64);
    if (pos > 0 && pos < In().depth.size() && DescendsAt(pos - 1))
        --descents_;
    for (auto* v : {&Out().depth, &Out().qc, &Out().fs, &Out().u2})
        v->insert(v->begin() + static_cast<std::ptrdiff_t>(pos), 0.0f);
    CountPairsAround(pos, +1);
}

void Data::RemoveItem(int32_t index)
{
    ReadingsChanged();
    if (In().depth.empty())
        return;
    size_t pos = SlotOrThrow(index);
    CountPairsAround(pos, -1);
    for (auto* v : {&Out().depth, &Out().qc, &Out().fs, &Out().u2})
        v->erase(v->begin() + static_cast<std::ptrdiff_t>(pos));
    if (pos > 0 && pos < In().depth.size() && DescendsAt(pos - 1))
        ++descents_;
    if (In().depth.empty())
        lb_ = 0;
}

void Data::InsertItems(int32_t index, int32_t count)
{
    ReadingsChanged();
    if (count <= 0)
        return;
    if (In().depth.empty()) {
        lb_ = 0;
        for (auto* v : {&Out().depth, &Out().qc, &Out().fs, &Out().u2})
            v->assign(static_cast<size_t>(count), 0.0f);
        descents_ = 0;
        return;
    }
    int64_t pos64 = int64_t{index} - lb_;
    if (pos64 < 0 || pos64 > static_cast<int64_t>(In().depth.size()))
        throw std::out_of_range("cannot insert a reading at " + std::to_string(index));
    auto pos = static_cast<std::ptrdiff_t>(pos64);
    for (auto* v : {&Out().depth, &Out().qc, &Out().fs, &Out().u2})
        v->insert(v->begin() + pos, static_cast<size_t>(count), 0.0f);
    RecountDescents();
}

void Data::RemoveItems(int32_t index, int32_t count)
{
    ReadingsChanged();
    if (In().depth.empty() || count <= 0)
        return;
    size_t pos = SlotOrThrow(index);
    size_t n = std::min(static_cast<size_t>(count), In().depth.size() - pos);
    for (auto* v : {&Out().depth, &Out().qc, &Out().fs, &Out().u2})
        v->erase(v->begin() + static_cast<std::ptrdiff_t>(pos), v->begin() + static_cast<std::ptrdiff_t>(pos + n));
    RecountDescents();
    if (In().depth.empty())
        lb_ = 0;
}

void Data::Reset()
{
    ReadingsChanged();
    lb_ = 0;
    // The arrays keep their memory for the readings that come next (an
    // import or an Open fills a sounding that has just been emptied):
    // memory given back and taken anew costs a page fault per page.
    readings_.OwnEmptied();
    for (Range* r : {&depthRange_, &qcRange_, &fsRange_, &u2Range_, &rfRange_})
        r->set = false;
    Use_GWT = false;
    presence_ = 0;
    descents_ = 0;
}

// ---------------------------------------------------------------- readings

float Data::depth(int32_t index, std::string_view unit) const { return depth(index, LengthUnit(unit)); }

float Data::depth(int32_t index, LengthUnit unit) const
{
    return FromMetres(In().depth[SlotOrThrow(index)], unit);
}

void Data::SetDepth(int32_t index, std::string_view unit, double value)
{
    ReadingsChanged();
    size_t slot = SlotOrThrow(index);
    CountPairsAround(slot, -1);
    Out().depth[slot] = ToMetres(value, unit);
    CountPairsAround(slot, +1);
    depthRange_.Apply(In().depth[slot]);
}

float Data::qc(int32_t index, std::string_view unit) const { return qc(index, PressureUnit(unit)); }

float Data::qc(int32_t index, PressureUnit unit) const
{
    auto slot = Slot(index);
    return slot ? FromPascal(In().qc[*slot], unit) : 0.0f;
}

void Data::SetQc(int32_t index, std::string_view unit, double value)
{
    ReadingsChanged();
    size_t slot = SlotOrThrow(index);
    Out().qc[slot] = ToPascal(value, unit);
    qcRange_.Apply(In().qc[slot]);
}

float Data::fs(int32_t index, std::string_view unit) const { return fs(index, PressureUnit(unit)); }

float Data::fs(int32_t index, PressureUnit unit) const
{
    auto slot = Slot(index);
    return (slot && fsPresent()) ? FromPascal(In().fs[*slot], unit) : 0.0f;
}

void Data::SetFs(int32_t index, std::string_view unit, double value)
{
    ReadingsChanged();
    if (!fsPresent())
        return;
    size_t slot = SlotOrThrow(index);
    Out().fs[slot] = ToPascal(value, unit);
    fsRange_.Apply(In().fs[slot]);
}

float Data::u2(int32_t index, std::string_view unit) const { return u2(index, PressureUnit(unit)); }

float Data::u2(int32_t index, PressureUnit unit) const
{
    if (!u2Present())
        return u0(index, unit);
    auto slot = Slot(index);
    return slot ? FromPascal(In().u2[*slot], unit) : 0.0f;
}

void Data::SetU2(int32_t index, std::string_view unit, double value)
{
    ReadingsChanged();
    if (!u2Present())
        return;
    size_t slot = SlotOrThrow(index);
    Out().u2[slot] = ToPascal(value, unit);
    u2Range_.Apply(In().u2[slot]);
}

float Data::u0AtSlot(std::optional<size_t> slot) const
{
    // A reading outside the sounding counts as depth 0.
    return u0AtDepth(slot ? In().depth[*slot] : 0.0f);
}

float Data::u0(int32_t index, std::string_view unit) const { return u0(index, PressureUnit(unit)); }

float Data::u0(int32_t index, PressureUnit unit) const { return FromPascal(u0AtSlot(Slot(index)), unit); }

float Data::qtPascal(size_t slot) const { return qtPascal(slot, u0AtSlot(slot)); }

float Data::qt(int32_t index, std::string_view unit) const { return qt(index, PressureUnit(unit)); }

float Data::qt(int32_t index, PressureUnit unit) const { return FromPascal(qtPascal(SlotOrThrow(index)), unit); }

float Data::qE(int32_t index, std::string_view unit) const { return qE(index, PressureUnit(unit)); }

float Data::qE(int32_t index, PressureUnit unit) const
{
    float value = qt(index, unit) - u2(index, unit);
    return value < 0 ? 0.0f : value;
}

int32_t Data::FirstReadingToCheck(int32_t first, int32_t last) const
{
    // With values up to 1e20 and these factors up to 1e6, u0 stays below
    // 1e30 and qt below 1e37: finite as floats.
    constexpr float kLargest = 1e20f;
    if (!(std::fabs(UnitWeight) <= 1e6f && std::fabs(gwt_) <= kLargest && std::fabs(a.value_or(0.0f)) <= 1e6f))
        return first;
    if (first > last)
        return last + 1;
    const std::optional<size_t> from = Slot(first), until = Slot(last);
    if (!from)
        return first;
    const bool fs = fsPresent(), u2 = u2Present();
    // The readings from `first` on, as far as `last` or the last reading;
    // past the last one, the first index outside the readings.
    const size_t to = until ? *until : In().depth.size() - 1;
    // An absent fs or u2 is not looked at: qc stands in for it, with the
    // bounds of qc, which every reading that the check of qc lets by holds.
    const float* depth = In().depth.data();
    const float* qc = In().qc.data();
    const float* fsValues = fs ? In().fs.data() : qc;
    const float* u2Values = u2 ? In().u2.data() : qc;
    const float qcLow = kMeasurableQc.LowPa(), qcHigh = kMeasurableQc.HighPa();
    const float fsLow = fs ? kMeasurableFs.LowPa() : qcLow, fsHigh = fs ? kMeasurableFs.HighPa() : qcHigh;
    const float u2Low = u2 ? kMeasurableU2.LowPa() : qcLow, u2High = u2 ? kMeasurableU2.HighPa() : qcHigh;
    // The first reading of the sounding has none before it to lie above.
    const auto plain = [=](size_t k) {
        const float before = depth[k - static_cast<size_t>(k > 0)];
        return static_cast<int>(std::fabs(depth[k]) <= kLargest) & static_cast<int>(depth[k] >= before) &
               static_cast<int>(qc[k] >= qcLow) & static_cast<int>(qc[k] <= qcHigh) &
               static_cast<int>(fsValues[k] >= fsLow) & static_cast<int>(fsValues[k] <= fsHigh) &
               static_cast<int>(u2Values[k] >= u2Low) & static_cast<int>(u2Values[k] <= u2High);
    };
    for (size_t k = *from; k <= to; ++k)
        if (!plain(k))
            return first + static_cast<int32_t>(k - *from);
    return first + static_cast<int32_t>(to - *from) + 1;
}

float Data::Rf(int32_t index) const
{
    auto slot = Slot(index);
    if (!slot || !fsPresent() || In().qc[*slot] == 0)
        return 0.0f;
    return In().fs[*slot] / In().qc[*slot];
}

void Data::ShownValues(Shown what, PressureUnit unit, size_t first, size_t count, float* out) const
{
    const size_t end = first + count;
    switch (what) {
    case Shown::qt:
        for (size_t slot = first; slot < end; ++slot)
            *out++ = FromPascal(qtPascal(slot), unit);
        break;
    case Shown::fs:
        for (size_t slot = first; slot < end; ++slot)
            *out++ = fsPresent() ? FromPascal(In().fs[slot], unit) : 0.0f;
        break;
    case Shown::u2:
        for (size_t slot = first; slot < end; ++slot)
            *out++ = u2Present() ? FromPascal(In().u2[slot], unit) : FromPascal(u0AtSlot(slot), unit);
        break;
    case Shown::u0:
        for (size_t slot = first; slot < end; ++slot)
            *out++ = FromPascal(u0AtSlot(slot), unit);
        break;
    case Shown::RfPercent:
        for (size_t slot = first; slot < end; ++slot)
            *out++ = (!fsPresent() || In().qc[slot] == 0 ? 0.0f : In().fs[slot] / In().qc[slot]) * 100;
        break;
    }
}

void Data::WidenRfRange(double ratio) { rfRange_.Apply(static_cast<float>(ratio)); }

// ---------------------------------------------------------------- water table, presence, ranges

float Data::GWT(std::string_view unit) const
{
    return Use_GWT ? FromMetres(gwt_, LengthUnit(unit)) : 2 * MaxDepth(unit);
}

void Data::SetGWT(std::string_view unit, double value)
{
    gwt_ = ToMetres(value, unit);
    Use_GWT = gwt_ <= depthRange_.max;
}

void Data::SetFsPresent(bool present)
{
    if (!present)
        presence_ |= kFsAbsent;
}

void Data::SetU2Present(bool present)
{
    if (!present)
        presence_ |= kU2Absent;
}

float Data::MinDepth(std::string_view unit) const { return FromMetres(depthRange_.min, LengthUnit(unit)); }
float Data::MaxDepth(std::string_view unit) const { return FromMetres(depthRange_.max, LengthUnit(unit)); }
float Data::Minqc(std::string_view unit) const { return FromPascal(qcRange_.min, PressureUnit(unit)); }
float Data::Maxqc(std::string_view unit) const { return FromPascal(qcRange_.max, PressureUnit(unit)); }
float Data::Minfs(std::string_view unit) const { return FromPascal(fsRange_.min, PressureUnit(unit)); }
float Data::Maxfs(std::string_view unit) const { return FromPascal(fsRange_.max, PressureUnit(unit)); }

float Data::Minu2(std::string_view unit) const
{
    if (u2Present())
        return FromPascal(u2Range_.min, PressureUnit(unit));
    // In the stored unit: a depth taken to feet and back in single
    // precision may land beside the reading it came from.
    return u0(FirstIndexAbove(MinDepth(kBaseLength), kBaseLength), unit);
}

float Data::Maxu2(std::string_view unit) const
{
    if (u2Present())
        return FromPascal(u2Range_.max, PressureUnit(unit));
    return u0(FirstIndexBelow(MaxDepth(kBaseLength), kBaseLength), unit);
}

// ---------------------------------------------------------------- depth lookups

int32_t Data::FirstIndexBelowByScan(double depth, std::string_view unit) const
{
    float d = ToMetres(depth, unit);
    for (size_t j = 0; j < In().depth.size(); ++j)
        if (In().depth[j] >= d)
            return lb_ + static_cast<int32_t>(j);
    return 0;
}

int32_t Data::FirstIndexAboveByScan(double depth, std::string_view unit) const
{
    float d = ToMetres(depth, unit);
    size_t n = In().depth.size();
    size_t j = 0;
    while (j < n && In().depth[j] <= d)
        ++j;
    if (j < n)
        return j == 0 ? 0 : lb_ + static_cast<int32_t>(j - 1);
    // The whole sounding lies at or above d: only the last reading's own
    // depth counts as found.
    return (n > 0 && In().depth[n - 1] == d) ? lb_ + static_cast<int32_t>(n - 1) : 0;
}

int32_t Data::FirstIndexBelow(double depth, std::string_view unit) const
{
    float d = ToMetres(depth, unit);
    if (!DepthsAscend() || std::isnan(d))
        return FirstIndexBelowByScan(depth, unit);
    auto it = std::lower_bound(In().depth.begin(), In().depth.end(), d);
    return it == In().depth.end() ? 0 : lb_ + static_cast<int32_t>(it - In().depth.begin());
}

int32_t Data::FirstIndexAbove(double depth, std::string_view unit) const
{
    float d = ToMetres(depth, unit);
    if (!DepthsAscend() || std::isnan(d))
        return FirstIndexAboveByScan(depth, unit);
    size_t n = In().depth.size();
    auto j = static_cast<size_t>(std::upper_bound(In().depth.begin(), In().depth.end(), d) - In().depth.begin());
    if (j < n)
        return j == 0 ? 0 : lb_ + static_cast<int32_t>(j - 1);
    return (n > 0 && In().depth[n - 1] == d) ? lb_ + static_cast<int32_t>(n - 1) : 0;
}

// ---------------------------------------------------------------- comments

Annotation& Data::Note(int index)
{
    if (index < 1 || index > kNoteCount)
        throw std::out_of_range("comment slot " + std::to_string(index) + " out of range");
    return notes_[static_cast<size_t>(index - 1)];
}

const Annotation& Data::Note(int index) const { return const_cast<Data*>(this)->Note(index); }

void Data::SetNote(int index, const Annotation& note) { Note(index) = note; }

// ---------------------------------------------------------------- section "CPT Data"

void Data::Save_to(IniFile& ini, const std::string& fileName, UiServices* ui, Spinner* spinner) const
{
    Spinner ownSpinner;
    ProgressLine progress(ui, spinner ? *spinner : ownSpinner);
    auto savingText = [](char c) { return std::string("Saving Data ...") + c; };

    auto put = [&](const std::string& key, const std::string& value) {
        ini.WriteIniEntry(kSection, key, value, fileName);
    };
    // A value that is not a finite number has no text that reads back as
    // it: the save fails rather than write "Inf" that would come back as
    // something else.
    auto putNumber = [&](const std::string& key, float value) {
        if (!std::isfinite(value))
            throw std::runtime_error("The value of " + key + " in the sounding is not a finite number.");
        put(key, NumTextLeadingZero(value));
    };
    auto putFlag = [&](const std::string& key, bool value) { put(key, BoolText(value)); };
    auto putRange = [&](const char* flagKey, const char* minKey, const char* maxKey, const Range& r) {
        putFlag(flagKey, r.set);
        putNumber(minKey, r.min);
        putNumber(maxKey, r.max);
    };

    progress.Step(savingText);
    put("depth_unit", DepthUnit);
    put("qc_unit", qcUnit);
    put("fs_unit", fsUnit);
    put("u_unit", uUnit);
    putNumber("GWT", gwt_);
    putFlag("Use_GWT", Use_GWT);
    put("area_ratio", a ? NumTextLeadingZero(*a) : std::string());
    put("Count", std::to_string(Count()));
    putRange("depth_Count", "MinDepth", "MaxDepth", depthRange_);
    putRange("qcCount", "Minqc", "Maxqc", qcRange_);
    putRange("fsCount", "Minfs", "Maxfs", fsRange_);
    putRange("u2Count", "Minu2", "Maxu2", u2Range_);
    putRange("RfCount", "MinRf", "MaxRf", rfRange_);
    put("lb", std::to_string(LBnd()));

    auto putArray = [&](const char* prefix, const std::vector<float>& values) {
        IniFile::KeyRun run(ini, kSection, fileName);
        ReadingLines lines(prefix);
        for (size_t j = 0; j < values.size(); ++j) {
            const int64_t index = int64_t{lb_} + static_cast<int64_t>(j);
            if (!std::isfinite(values[j])) {
                run.WriteLines(lines.Take());
                putNumber(prefix + std::to_string(index), values[j]); // which says so
            }
            lines.Add(index, values[j]);
            if (lines.Full())
                run.WriteLines(lines.Take());
            progress.Step(savingText, 64);
        }
        run.WriteLines(lines.Take());
    };
    putArray("d", In().depth);
    putArray("qc", In().qc);
    if (fsPresent())
        putArray("fs", In().fs);
    if (u2Present())
        putArray("u", In().u2);

    // Which quantities were measured, and the unit weight of water that u0
    // rests on: without them a reopened sounding would compute other values.
    putFlag("fsPresent", fsPresent());
    putFlag("u2Present", u2Present());
    putNumber("UnitWeight", UnitWeight);
    progress.Clear();
}

bool Data::Load_from(IniFile& ini, const std::string& fileName, UiServices* ui, Spinner* spinner)
{
    const bool whole = ReadSection(ini, fileName, ui, spinner);
    if (!whole && ui) {
        std::string text = "File May be Corrupted";
        for (const std::string& refused : refusedUnits_)
            text += "\r\r" + refused;
        ui->Message(text, MsgButtons::Ok, MsgIcon::Critical);
    }
    return whole;
}

// The reading of the section, one group of keys at a time in the order the
// file holds them: the header keys, the passes over the readings, then the
// keys written after the readings that say what was measured.
class Data::SectionLoad {
public:
    SectionLoad(Data& data, IniFile& ini, const std::string& fileName, ProgressLine& progress)
        : data_(data), ini_(ini), fileName_(fileName), progress_(progress), in_(ini, kSection, fileName)
    {
    }

    // False when the section is damaged.
    bool Read();

private:
    // What the header keys say of the readings.
    struct Header {
        // The unit keys, in the order of the file.
        std::array<bool, 4> unitFound{};
        bool countFound = false;
        int32_t count = 0;
        int32_t lb = 0;
    };
    // The keys written after the readings; a flag is true until the file
    // says otherwise.
    struct Presence {
        bool fs = true, u2 = true;
        bool fsKnown = false, u2Known = false;
    };
    // How many readings the fs and u2 passes gave; nullopt where the first
    // key was missing.
    struct MeasuredReads {
        std::optional<size_t> fs, u2;
    };

    Header ReadHeaderKeys();
    void CheckUnits(const Header& header);
    void ReadAreaRatio();
    void ReadRange(const char* flagKey, const char* minKey, const char* maxKey, Range& r);
    void CheckReadingBounds(Header& header);
    void StartReadings(const Header& header);
    size_t ReadDepthAndQc(size_t count);
    MeasuredReads ReadFsAndU2(size_t slots);
    std::optional<size_t> ReadPass(const char* prefix, std::vector<float>& values, size_t slots, bool growing,
                                   bool mayBeAbsent);
    size_t ReadAhead(IniFile::ReadRun& run, const char* prefix, std::vector<float>& values, size_t from,
                     size_t slots);
    void ShowProgress(size_t slot);
    Presence ReadPresenceKeys();
    size_t SettleMeasured(Presence& presence, const MeasuredReads& reads, size_t whole);
    void Settle(bool& flag, bool known, bool rangeSet, const std::optional<size_t>& read,
                std::vector<float>& values, size_t& whole);

    Data& data_;
    IniFile& ini_;
    const std::string& fileName_;
    ProgressLine& progress_;
    SectionReader in_;
    bool trailing_ = false; // a number with other characters after it
    size_t n_ = 0; // readings that the depth pass found
    int pass_ = 0; // the pass over the readings under way, 0 to 3
};

bool Data::SectionLoad::Read()
{
    Header header = ReadHeaderKeys();
    CheckReadingBounds(header);
    CheckUnits(header);
    // The passes over the readings come before the presence keys, which the
    // file holds after the readings: looked for before, each would be
    // searched for past hundreds of thousands of lines.
    std::optional<size_t> whole;
    MeasuredReads reads;
    if (header.countFound) {
        StartReadings(header);
        if (header.count > 0) {
            whole = ReadDepthAndQc(static_cast<size_t>(header.count));
            reads = ReadFsAndU2(*whole);
        }
    }
    Presence presence = ReadPresenceKeys();
    if (header.countFound) {
        if (whole) {
            // The readings that the file gives whole: a reading with a value
            // missing, and every one after it, is left out rather than
            // filled in with a value the file does not hold.
            const size_t kept = SettleMeasured(presence, reads, *whole);
            if (kept < static_cast<size_t>(header.count))
                in_.NoteDamage();
            for (auto* v : {&data_.Out().depth, &data_.Out().qc, &data_.Out().fs, &data_.Out().u2})
                v->resize(kept);
        }
        if (data_.In().depth.empty())
            data_.lb_ = 0;
        data_.presence_ =
            static_cast<unsigned char>((presence.fs ? 0 : kFsAbsent) | (presence.u2 ? 0 : kU2Absent));
        data_.RecountDescents();
    }
    if (trailing_)
        in_.NoteDamage();
    return !in_.Damaged();
}

// Units, water table, area ratio, Count, the ranges and lb.
Data::SectionLoad::Header Data::SectionLoad::ReadHeaderKeys()
{
    Header header;
    header.unitFound = {in_.Text("depth_unit", data_.DepthUnit), in_.Text("qc_unit", data_.qcUnit),
                        in_.Text("fs_unit", data_.fsUnit), in_.Text("u_unit", data_.uUnit)};
    in_.Number("GWT", data_.gwt_);
    in_.Flag("Use_GWT", data_.Use_GWT);
    ReadAreaRatio();
    header.countFound = in_.Whole("Count", header.count);
    ReadRange("depth_Count", "MinDepth", "MaxDepth", data_.depthRange_);
    ReadRange("qcCount", "Minqc", "Maxqc", data_.qcRange_);
    ReadRange("fsCount", "Minfs", "Maxfs", data_.fsRange_);
    ReadRange("u2Count", "Minu2", "Maxu2", data_.u2Range_);
    ReadRange("RfCount", "MinRf", "MaxRf", data_.rfRange_);
    in_.Whole("lb", header.lb);
    return header;
}

void Data::SectionLoad::CheckUnits(const Header& header)
{
    struct Label {
        const char* key;
        UnitKind kind;
        std::string& text;
    };
    const Label labels[] = {{"depth_unit", UnitKind::Length, data_.DepthUnit},
                            {"qc_unit", UnitKind::Pressure, data_.qcUnit},
                            {"fs_unit", UnitKind::Pressure, data_.fsUnit},
                            {"u_unit", UnitKind::Pressure, data_.uUnit}};
    data_.refusedUnits_.clear();
    const bool readings = header.countFound && header.count > 0;
    for (size_t k = 0; k < std::size(labels); ++k) {
        const Label& label = labels[k];
        const bool found = header.unitFound[k];
        // An empty label is what the writer writes for one never set.
        if (Unit::Parse(label.text, label.kind) || (found && label.text.empty()) || (!found && !readings))
            continue;
        in_.NoteDamage();
        const std::string where = kSection + ", key " + label.key;
        const Unit shown = label.kind == UnitKind::Length ? Unit::Metres() : Unit::Megapascals();
        data_.refusedUnits_.push_back((found ? UnknownUnitMessage(where, label.text, label.kind)
                                             : where + ": the key is missing.") +
                                      " The values show in " + std::string(shown.Name()) + ".");
        label.text = shown.Name();
    }
}

void Data::SectionLoad::ReadAreaRatio()
{
    std::string ratioText;
    if (!in_.Text("area_ratio", ratioText))
        return;
    // An empty value is an area ratio that was never set.
    float ratio = 0;
    if (ratioText.find_first_not_of(' ') == std::string::npos)
        data_.a.reset();
    else if (SingleOf(ratioText, ratio, trailing_))
        data_.a = ratio;
    else
        in_.NoteDamage();
}

void Data::SectionLoad::ReadRange(const char* flagKey, const char* minKey, const char* maxKey, Range& r)
{
    in_.Flag(flagKey, r.set);
    in_.Number(minKey, r.min);
    in_.Number(maxKey, r.max);
}

void Data::SectionLoad::CheckReadingBounds(Header& header)
{
    if (header.count < 0) {
        in_.NoteDamage();
        header.count = 0;
    }
    // Every index, and the one after the last, must be a 32-bit number, or
    // the loops over the readings could not end.
    if (header.count > 0 && (header.lb == std::numeric_limits<int32_t>::min() ||
                             int64_t{header.lb} + header.count > int64_t{std::numeric_limits<int32_t>::max()})) {
        in_.NoteDamage();
        header.count = 0;
    }
}

void Data::SectionLoad::StartReadings(const Header& header)
{
    data_.lb_ = header.count > 0 ? header.lb : 0;
    data_.readings_.OwnEmptied();
}

// The depths, then qc over the readings that gave a depth; returns how many
// readings both gave.
size_t Data::SectionLoad::ReadDepthAndQc(size_t count)
{
    n_ = std::min(count, kMaxReserve);
    pass_ = 0;
    size_t whole = *ReadPass("d", data_.Out().depth, count, true, false);
    n_ = data_.In().depth.size();
    for (auto* v : {&data_.Out().qc, &data_.Out().fs, &data_.Out().u2})
        v->assign(n_, 0.0f);
    pass_ = 1;
    whole = std::min(whole, *ReadPass("qc", data_.Out().qc, whole, false, false));
    return whole;
}

// fs and u2 are read before the presence keys that say whether they were
// measured, each over the readings that depth and qc gave: such a pass tells
// whether its first key is missing, and gives what a pass over fewer
// readings would have given too.
Data::SectionLoad::MeasuredReads Data::SectionLoad::ReadFsAndU2(size_t slots)
{
    MeasuredReads reads;
    pass_ = 2;
    reads.fs = ReadPass("fs", data_.Out().fs, slots, false, true);
    pass_ = 3;
    reads.u2 = ReadPass("u", data_.Out().u2, slots, false, true);
    return reads;
}

// Reads one quantity up to its first missing or unreadable key and returns
// how many readings it gave. With mayBeAbsent, a missing first key means the
// quantity was not measured (files that do not say so): nothing then.
std::optional<size_t> Data::SectionLoad::ReadPass(const char* prefix, std::vector<float>& values, size_t slots,
                                                  bool growing, bool mayBeAbsent)
{
    ReadingKey key(prefix);
    IniFile::ReadRun run(ini_, kSection, fileName_);
    const int32_t lb = data_.lb_;
    // A growing pass (the depths) starts with room for the readings the
    // count announces, up to a bound, and doubles it as far as the file
    // really holds readings; it is cut back to them at the end.
    if (growing)
        values.assign(std::min(slots, kMaxReserve), 0.0f);
    auto read = [&](size_t count) {
        if (growing)
            values.resize(count);
        return count;
    };
    for (size_t j = 0; j < slots; ++j) {
        ShowProgress(j);
        float v = 0;
        const std::optional<std::string_view> text = run.Read(key.At(int64_t{lb} + static_cast<int64_t>(j)));
        if (!text && j == 0 && mayBeAbsent)
            return std::nullopt;
        if (!text || !SingleOf(*text, v, trailing_))
            return read(j);
        if (j == values.size())
            values.resize(std::min(slots, 2 * values.size() + 1));
        values[j] = v;
        j += ReadAhead(run, prefix, values, j + 1, slots);
    }
    return read(slots);
}

// The keys that stand in order on the lines after the one read last, read
// at once, on several threads, from slot `from` on, into the room the
// values have (set to 0); returns how many. The four passes of 1,000,000
// readings in an Open (bench_program, eight threads): 39-51 ms against
// 140-185 ms key by key.
size_t Data::SectionLoad::ReadAhead(IniFile::ReadRun& run, const char* prefix, std::vector<float>& values,
                                    size_t from, size_t slots)
{
    const size_t room = std::min(values.size(), slots);
    if (from >= room)
        return 0;
    const int64_t first = int64_t{data_.lb_} + static_cast<int64_t>(from);
    const NumberedRun ahead = ReadNumberedValues(run.Ahead(), prefix, first, values.data() + from, room - from);
    const size_t count = ahead.count;
    if (count == 0)
        return 0;
    run.TakeAhead(ahead.bytes, count);
    trailing_ = trailing_ || ahead.trailing;
    // The status line turns as it would have turned key by key.
    for (size_t j = from; j < from + count; ++j)
        ShowProgress(j);
    return count;
}

void Data::SectionLoad::ShowProgress(size_t slot)
{
    const int64_t index = int64_t{data_.lb_} + static_cast<int64_t>(slot);
    if (index % 128 != 0)
        return;
    // The share of the four passes done; the start of each pass is always
    // shown.
    progress_.Step(
        [&](char c) {
            double total = 4.0 * static_cast<double>(std::max<size_t>(n_, 1));
            double done = static_cast<double>(pass_) * static_cast<double>(n_) + static_cast<double>(slot);
            return std::string("Loading Data ") + c + "  " + Format(done / total, "0.0%");
        },
        1, slot == 0);
}

// Written after the readings by this program; older files lack all three,
// and then the keys of the readings tell what was measured. A file with only
// some of them was cut short.
Data::SectionLoad::Presence Data::SectionLoad::ReadPresenceKeys()
{
    Presence presence;
    presence.fsKnown = in_.OptionalFlag("fsPresent", presence.fs);
    presence.u2Known = in_.OptionalFlag("u2Present", presence.u2);
    float unitWeight = 10.0f;
    const bool weightKnown = in_.OptionalNumber("UnitWeight", unitWeight);
    const int known = int{presence.fsKnown} + int{presence.u2Known} + int{weightKnown};
    if (known != 0 && known != 3)
        in_.NoteDamage();
    data_.readFromThisWriter_ = known != 0;
    data_.UnitWeight = unitWeight;
    return presence;
}

// Which of fs and u2 were measured, from the presence keys, the ranges and
// what the passes found; returns how many readings are whole.
size_t Data::SectionLoad::SettleMeasured(Presence& presence, const MeasuredReads& reads, size_t whole)
{
    Settle(presence.fs, presence.fsKnown, data_.fsRange_.set, reads.fs, data_.Out().fs, whole);
    Settle(presence.u2, presence.u2Known, data_.u2Range_.set, reads.u2, data_.Out().u2, whole);
    return whole;
}

// A quantity the file says was not measured keeps no values. A range that
// was ever set says the quantity was measured, whatever a file without the
// presence keys holds.
void Data::SectionLoad::Settle(bool& flag, bool known, bool rangeSet, const std::optional<size_t>& read,
                               std::vector<float>& values, size_t& whole)
{
    if (!flag) {
        std::fill(values.begin(), values.end(), 0.0f);
        return;
    }
    // What a pass over the first `whole` readings gives: a missing first
    // key says the quantity was not measured only when the file does not
    // say it was; otherwise no reading is whole.
    const bool mayBeAbsent = !known && !rangeSet;
    std::optional<size_t> r;
    if (whole == 0)
        r = size_t{0};
    else if (!read)
        r = mayBeAbsent ? std::nullopt : std::optional<size_t>(0);
    else
        r = std::min(*read, whole);
    if (r)
        whole = std::min(whole, *r);
    else
        flag = false;
}

bool Data::ReadSection(IniFile& ini, const std::string& fileName, UiServices* ui, Spinner* spinner)
{
    ReadingsChanged();
    Spinner ownSpinner;
    Spinner& turn = spinner ? *spinner : ownSpinner;
    std::optional<BusyPointer> busy;
    if (ui)
        busy.emplace(*ui);
    ProgressLine progress(ui, turn);
    progress.Step([](char c) { return std::string("Loading Data ...") + c; });

    const bool whole = SectionLoad(*this, ini, fileName, progress).Read();
    if (!whole)
        RangesFromReadings();
    progress.Clear();
    return whole;
}

void Data::RangesFromReadings()
{
    for (Range* r : {&depthRange_, &qcRange_, &fsRange_, &u2Range_, &rfRange_})
        *r = Range{};
    for (size_t j = 0; j < In().depth.size(); ++j) {
        depthRange_.Apply(In().depth[j]);
        qcRange_.Apply(In().qc[j]);
        if (fsPresent()) {
            fsRange_.Apply(In().fs[j]);
            if (In().qc[j] != 0)
                rfRange_.Apply(In().fs[j] / In().qc[j]);
        }
        if (u2Present())
            u2Range_.Apply(In().u2[j]);
    }
}

// ---------------------------------------------------------------- snapshot

bool Data::SameBesideReadings(const Data& other) const
{
    // Bit for bit: a unit weight of -0 gives readings of -0 where one of 0
    // gives 0.
    auto sameBits = [](float x, float y) { return std::memcmp(&x, &y, sizeof x) == 0; };
    auto sameRange = [&](const Range& x, const Range& y) {
        return x.set == y.set && sameBits(x.min, y.min) && sameBits(x.max, y.max);
    };
    return Use_GWT == other.Use_GWT && a.has_value() == other.a.has_value() &&
           sameBits(a.value_or(0.0f), other.a.value_or(0.0f)) && DepthUnit == other.DepthUnit &&
           qcUnit == other.qcUnit && fsUnit == other.fsUnit && uUnit == other.uUnit &&
           sameBits(UnitWeight, other.UnitWeight) && lb_ == other.lb_ && sameBits(gwt_, other.gwt_) &&
           presence_ == other.presence_ && descents_ == other.descents_ &&
           readFromThisWriter_ == other.readFromThisWriter_ && sameRange(depthRange_, other.depthRange_) &&
           sameRange(qcRange_, other.qcRange_) && sameRange(fsRange_, other.fsRange_) &&
           sameRange(u2Range_, other.u2Range_) && sameRange(rfRange_, other.rfRange_);
}

std::shared_ptr<const Data> Data::Snapshot() const
{
    if (std::shared_ptr<const Data> kept = snapshot_.data.lock())
        if (snapshot_.revision == revision_ && SameBesideReadings(*kept))
            return kept;
    auto taken = std::make_shared<const Data>(*this);
    snapshot_.data = taken;
    snapshot_.revision = revision_;
    return taken;
}

// ---------------------------------------------------------------- every reading at once

Data::ReadingColumns Data::Columns(std::string_view lengthUnit, std::string_view pressureUnit) const
{
    return Columns(LengthUnit(lengthUnit), PressureUnit(pressureUnit), 0, In().depth.size());
}

Data::ReadingColumns Data::Columns(LengthUnit length, PressureUnit pressure) const
{
    return Columns(length, pressure, 0, In().depth.size());
}

Data::ReadingColumns Data::Columns(std::string_view lengthUnit, std::string_view pressureUnit, size_t first,
                                   size_t count) const
{
    return Columns(LengthUnit(lengthUnit), PressureUnit(pressureUnit), first, count);
}

Data::ReadingColumns Data::Columns(LengthUnit length, PressureUnit pressure, size_t first, size_t count) const
{
    ReadingColumns c;
    first = std::min(first, In().depth.size());
    const size_t n = std::min(count, In().depth.size() - first);
    for (std::vector<float>* v : {&c.depth, &c.fs, &c.qt, &c.u2, &c.u0, &c.qE})
        v->resize(n);
    for (size_t j = 0; j < n; ++j) {
        const Reading r = AtSlot(first + j, length, pressure);
        c.depth[j] = r.depth;
        c.fs[j] = r.fs;
        c.qt[j] = r.qt;
        c.u2[j] = r.u2;
        c.u0[j] = r.u0;
        c.qE[j] = r.qE;
    }
    return c;
}

} // namespace sondrix
