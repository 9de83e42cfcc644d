#include "core/ascii_import.h"

#include "core/data.h"
#include "core/line_cache.h"
#include "base/number_text.h"
#include "core/shared_routines.h"
#include "core/units.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>
#include <cstdint>
#include <cstdio>

namespace sondrix {
namespace {

// The part of a file that the check examines.
constexpr std::size_t kCheckedBytes = 1 << 16;
// The most readings room is made for before the lines come; beyond, the
// arrays grow as they fill.
constexpr std::size_t kMaxReserve = std::size_t{1} << 24;

std::string Quoted(const std::string& path) { return "\"" + path + "\""; }

std::string NotTextMessage(const std::string& path)
{
    return "The file " + Quoted(path) + " is not a text file and cannot be imported.";
}

// What became of one chosen field of a line.
enum class Field { Taken, Missing, NotANumber, TooLarge };

// The number in field `column` (from 1) of the line, in the file's unit.
// A field the line lacks keeps the value of the line before; a field without
// a number reads 0; a number that the sounding's single precision cannot
// hold in its base unit is refused and keeps the value before too. The
// value stays a double, so that the unit factor is applied before the one
// rounding to single precision.
Field ReadColumn(const std::vector<std::string_view>& fields, long column, double toBase, double& value)
{
    if (column < 1 || static_cast<std::size_t>(column) > fields.size())
        return Field::Missing;
    const NumberReading r = ReadNumber(fields[static_cast<std::size_t>(column) - 1]);
    if (!r.isNumber) {
        value = 0;
        return Field::NotANumber;
    }
    if (!r.finite || !(std::fabs(r.value * toBase) <= std::numeric_limits<float>::max()))
        return Field::TooLarge;
    value = r.value;
    return Field::Taken;
}

std::string Lines(long long n) { return n == 1 ? "1 line" : std::to_string(n) + " lines"; }

std::string FirstIs(const LineTally& t) { return " (the first is line " + std::to_string(t.firstLine) + ")"; }

// Whole percent of the way through the file, as the status line shows it.
int PercentDone(const TextLineReader& reader)
{
    const std::uint64_t length = reader.Length();
    if (length == 0)
        return 100;
    const double p = std::floor((static_cast<double>(reader.Position()) + 1.0) / static_cast<double>(length) * 100.0);
    return p > 100.0 ? 100 : static_cast<int>(p);
}

} // namespace

// ---------------------------------------------------------- file checks --

std::optional<std::string> CheckImportFile(const std::string& path)
{
    const std::string cannotOpen = "The file " + Quoted(path) + " cannot be opened.";
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        return cannotOpen;
    std::vector<unsigned char> block(kCheckedBytes);
    const std::size_t n = std::fread(block.data(), 1, block.size(), f);
    const bool failed = std::ferror(f) != 0; // a folder
    std::fclose(f);
    if (failed)
        return cannotOpen;
    if (n == 0)
        return "The file " + Quoted(path) + " is empty: there is nothing to import.";
    std::size_t control = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const unsigned char c = block[i];
        if (c == 0)
            return NotTextMessage(path);
        if (c < 0x20 && c != '\t' && c != '\n' && c != '\r' && c != '\f' && c != '\v' && c != 0x1A)
            ++control;
    }
    // Text has the odd stray control character; a binary file has many.
    if (control * 10 > n)
        return NotTextMessage(path);
    return std::nullopt;
}

// ---------------------------------------------------------------- import --

const std::vector<std::string>& DepthUnitChoices()
{
    static const std::vector<std::string> units{"m", "ft"};
    return units;
}

const std::vector<std::string>& PressureUnitChoices()
{
    static const std::vector<std::string> units{"MPa", "KPa", "mwc", "at", "bar", "ksf",
                                                "ksi", "psf", "psi", "tsf", "fwc"};
    return units;
}

ImportOutcome ReadSounding(const std::string& path, const AsciiImportOptions& options, UiServices& ui,
                           Data& sounding)
{
    ImportOutcome outcome;
    TextLineReader reader;
    if (!reader.Open(path)) {
        outcome.status = ImportStatus::CannotOpen;
        outcome.message = "The file " + Quoted(path) + " cannot be opened.";
        return outcome;
    }
    if (reader.Length() == 0) {
        outcome.status = ImportStatus::Empty;
        outcome.message = "The file " + Quoted(path) + " is empty: there is nothing to import.";
        return outcome;
    }

    ui.SetStatusText("Importing: " + path);
    BusyPointer busy(ui);
    int shownPercent = -1;
    const auto showProgress = [&] {
        const int percent = PercentDone(reader);
        if (percent != shownPercent) {
            shownPercent = percent;
            ui.SetStatusText("Importing: " + std::to_string(percent) + "%");
        }
    };

    std::string_view line;
    const long start = options.valuesStart < 1 ? 1 : options.valuesStart;
    for (long skipped = 1; skipped < start; ++skipped) {
        if (!reader.ReadLine(line))
            break;
        showProgress();
    }

    // Each column's unit is looked up once, for every line.
    Data::BaseFactors toBase;
    toBase.depth = UnitFactorOr0(options.depthUnit, "m");
    toBase.qc = UnitFactorOr0(options.qcUnit, "Pa");
    toBase.fs = UnitFactorOr0(options.fsUnit, "Pa");
    toBase.u2 = UnitFactorOr0(options.uUnit, "Pa");
    const double depthFactor = toBase.depth, qcFactor = toBase.qc, fsFactor = toBase.fs, uFactor = toBase.u2;
    // The friction ratio of a reading is fs / qc as the sounding gives them
    // in the unit of qc.
    const double pascalToQcUnit = UnitFactorOr0("Pa", options.qcUnit);
    double depth = 0, qc = 0, fs = 0, u = 0;
    long long n = 0;
    long long lineNo = start - 1;
    bool haveDepth = false;
    float lastDepth = 0;
    std::vector<std::string_view> fields;
    const std::uint64_t valuesFrom = reader.Position();
    while (reader.ReadLine(line)) {
        if (reader.SawNul())
            break;
        ++n;
        ++lineNo;
        if (n == 1) {
            // Room for as many readings as lines of this length fill the
            // file, and a few more.
            const std::uint64_t lineBytes = std::max<std::uint64_t>(reader.Position() - valuesFrom, 1);
            const std::uint64_t estimate = (reader.Length() - valuesFrom) / lineBytes;
            sounding.Reserve(static_cast<std::size_t>(std::min<std::uint64_t>(estimate + estimate / 8 + 16, kMaxReserve)));
        }
        SplitLineViews(line, options.delimiter, options.collapse, fields);
        bool missing = false, notANumber = false, tooLarge = false;
        auto read = [&](long column, double factor, double& value) {
            switch (ReadColumn(fields, column, factor, value)) {
            case Field::Taken: break;
            case Field::Missing: missing = true; break;
            case Field::NotANumber: notANumber = true; break;
            case Field::TooLarge: tooLarge = true; break;
            }
        };
        read(options.depthColumn, depthFactor, depth);
        read(options.qcColumn, qcFactor, qc);
        if (options.u2Present)
            read(options.uColumn, uFactor, u);
        if (options.fsPresent)
            read(options.fsColumn, fsFactor, fs);
        if (missing)
            outcome.missingFields.Add(lineNo);
        if (notANumber)
            outcome.notNumbers.Add(lineNo);
        if (tooLarge)
            outcome.tooLarge.Add(lineNo);

        sounding.AppendReading(depth, qc, options.fsPresent ? std::optional<double>(fs) : std::nullopt,
                               options.u2Present ? std::optional<double>(u) : std::nullopt, toBase);
        // The values as the sounding stores them (the conversions of its
        // setters) and gives them back in the unit of qc.
        if (options.fsPresent) {
            const float qcStored = static_cast<float>(double{static_cast<float>(qc * qcFactor)} * pascalToQcUnit);
            const float fsStored = sounding.fsPresent()
                                       ? static_cast<float>(double{static_cast<float>(fs * fsFactor)} * pascalToQcUnit)
                                       : 0.0f;
            if (qcStored != 0.0f)
                sounding.WidenRfRange(fsStored / qcStored);
        }

        if (qc < 0)
            outcome.negativeQc.Add(lineNo);
        const auto stored = static_cast<float>(depth * depthFactor);
        if (stored < 0)
            outcome.negativeDepths.Add(lineNo);
        if (haveDepth && stored < lastDepth)
            outcome.shallowerDepths.Add(lineNo);
        haveDepth = true;
        lastDepth = stored;

        if (n % 20 == 0) {
            showProgress();
            ui.LetEventsRun();
        }
    }
    ui.SetStatusText("");

    if (reader.SawNul()) {
        outcome.status = ImportStatus::NotText;
        outcome.message = NotTextMessage(path);
        return outcome;
    }
    outcome.readings = n;
    if (n == 0) {
        outcome.status = ImportStatus::NoReadings;
        outcome.message = "The file " + Quoted(path) + " has no lines from row " + std::to_string(start) +
                          " on: nothing was imported.";
    }
    return outcome;
}

void LineTally::Add(long long lineNo)
{
    if (lines == 0)
        firstLine = lineNo;
    ++lines;
}

std::string ImportNotes(const ImportOutcome& outcome)
{
    std::vector<std::string> notes;
    if (outcome.missingFields.lines > 0)
        notes.push_back(Lines(outcome.missingFields.lines) + " lacked a chosen column" + FirstIs(outcome.missingFields) +
                        ": such a value keeps that of the line before, 0 on the first line.");
    if (outcome.notNumbers.lines > 0)
        notes.push_back(Lines(outcome.notNumbers.lines) + " held no number in a chosen column" +
                        FirstIs(outcome.notNumbers) + ": such a value reads as 0.");
    if (outcome.tooLarge.lines > 0)
        notes.push_back(Lines(outcome.tooLarge.lines) + " held a number too large to be stored" +
                        FirstIs(outcome.tooLarge) + ": it was not taken, the value of the line before stands.");
    const bool setUp = !notes.empty();
    if (outcome.negativeDepths.lines > 0)
        notes.push_back(Lines(outcome.negativeDepths.lines) + " gave a negative depth" +
                        FirstIs(outcome.negativeDepths) + ".");
    if (outcome.shallowerDepths.lines > 0)
        notes.push_back(Lines(outcome.shallowerDepths.lines) + " gave a depth above that of the line before" +
                        FirstIs(outcome.shallowerDepths) + ".");
    if (outcome.negativeQc.lines > 0)
        notes.push_back(Lines(outcome.negativeQc.lines) + " gave a negative qc" + FirstIs(outcome.negativeQc) +
                        ": no cone measures one, so it may be the file's marker of a missing value; the pile "
                        "capacity methods refuse such a reading.");
    if (notes.empty())
        return std::string();
    std::string text = std::to_string(outcome.readings) + (outcome.readings == 1 ? " reading was" : " readings were") +
                       " imported.";
    for (const std::string& note : notes)
        text += "\r" + note;
    if (setUp)
        text += "\rCheck the columns and the row where the values start.";
    return text;
}

} // namespace sondrix
