#include "core/ascii_import.h"

#include "core/data.h"
#include "core/line_cache.h"
#include "core/reading_bounds.h"
#include "base/number_text.h"
#include "core/shared_routines.h"
#include "core/units.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <iterator>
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

bool StartsWithNoCase(std::string_view text, std::string_view prefix)
{
    if (text.size() < prefix.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(text[i])) != prefix[i])
            return false;
    return true;
}

std::string_view Trimmed(std::string_view text)
{
    const std::size_t from = text.find_first_not_of(" \t\r");
    if (from == std::string_view::npos)
        return {};
    const std::size_t to = text.find_last_not_of(" \t\r");
    return text.substr(from, to - from + 1);
}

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

std::optional<ColumnVoid> ColumnVoidOf(std::string_view line)
{
    constexpr std::string_view kKeyword = "#COLUMNVOID";
    line = Trimmed(line);
    if (!StartsWithNoCase(line, kKeyword))
        return std::nullopt;
    std::string_view rest = Trimmed(line.substr(kKeyword.size()));
    if (rest.empty() || rest.front() != '=')
        return std::nullopt;
    rest.remove_prefix(1);
    const std::size_t comma = rest.find(',');
    if (comma == std::string_view::npos)
        return std::nullopt;
    const NumberReading column = ReadNumber(rest.substr(0, comma));
    std::string_view valueText = Trimmed(rest.substr(comma + 1));
    // A record mark or a further field after the value is not part of it.
    valueText = Trimmed(valueText.substr(0, valueText.find_first_of(",;! \t")));
    const NumberReading value = ReadNumber(valueText);
    if (!column.isNumber || !column.finite || column.value < 1 || column.value != std::floor(column.value) ||
        column.value > std::numeric_limits<long>::max() || !value.isNumber || !value.finite)
        return std::nullopt;
    ColumnVoid v;
    v.column = static_cast<long>(column.value);
    v.value = value.value;
    v.text = std::string(valueText);
    return v;
}

namespace {

// The units that the options' boxes name, each resolved once for the whole
// import; refusal names the first box whose name is no unit of its
// quantity, and is empty when every box names one.
struct ImportUnits {
    std::optional<Unit> depth, qc, fs, u2;
    std::string refusal;
};

ImportUnits UnitsOf(const AsciiImportOptions& options)
{
    ImportUnits units;
    const struct {
        const char* box;
        const std::string& name;
        UnitKind kind;
        std::optional<Unit>& unit;
    } boxes[] = {{"depth", options.depthUnit, UnitKind::Length, units.depth},
                 {"qc", options.qcUnit, UnitKind::Pressure, units.qc},
                 {"fs", options.fsUnit, UnitKind::Pressure, units.fs},
                 {"u2", options.uUnit, UnitKind::Pressure, units.u2}};
    for (const auto& b : boxes) {
        b.unit = Unit::Parse(b.name, b.kind);
        if (!b.unit && units.refusal.empty())
            units.refusal = UnknownUnitMessage(std::string("The ") + b.box + " unit box", b.name, b.kind) +
                            " Choose a unit from its list.";
    }
    return units;
}

} // namespace

void LabelForImport(Data& sounding, const AsciiImportOptions& options)
{
    sounding.DepthUnit = options.depthUnit;
    sounding.qcUnit = options.qcUnit;
    sounding.fsUnit = options.fsUnit;
    sounding.uUnit = options.uUnit;
    sounding.SetU2Present(options.u2Present);
    sounding.SetFsPresent(options.fsPresent);
}

ImportOutcome ReadSounding(const std::string& path, const AsciiImportOptions& options, UiServices& ui,
                           Data& sounding)
{
    ImportOutcome outcome;
    // A unit that does not convert would import every value of its column
    // as 0.
    const ImportUnits units = UnitsOf(options);
    if (!units.refusal.empty()) {
        outcome.status = ImportStatus::UnknownUnit;
        outcome.message = units.refusal;
        return outcome;
    }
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
    std::vector<ColumnVoid> declared;
    for (long skipped = 1; skipped < start; ++skipped) {
        if (!reader.ReadLine(line))
            break;
        if (std::optional<ColumnVoid> v = ColumnVoidOf(line)) {
            const auto same = std::find_if(declared.begin(), declared.end(),
                                           [&v](const ColumnVoid& d) { return d.column == v->column; });
            if (same != declared.end())
                *same = std::move(*v);
            else
                declared.push_back(std::move(*v));
        }
        showProgress();
    }

    // Each column's unit is looked up once, for every line.
    Data::BaseFactors toBase;
    toBase.depth = units.depth->FactorTo(Unit::Metres());
    toBase.qc = units.qc->FactorTo(Unit::Pascals());
    toBase.fs = units.fs->FactorTo(Unit::Pascals());
    toBase.u2 = units.u2->FactorTo(Unit::Pascals());
    const double depthFactor = toBase.depth, qcFactor = toBase.qc, fsFactor = toBase.fs, uFactor = toBase.u2;
    // The friction ratio of a reading is fs / qc as the sounding gives them
    // in the unit of qc.
    const double pascalToQcUnit = Unit::Pascals().FactorTo(*units.qc);
    double depth = 0, qc = 0, fs = 0, u = 0;
    // The quantities as chosen; fs and u2 only when measured.
    struct Chosen {
        std::string_view quantity;
        long column;
        double factor;
        double& value;
        bool read;
    };
    const Chosen chosen[] = {{"depth", options.depthColumn, depthFactor, depth, true},
                             {"qc", options.qcColumn, qcFactor, qc, true},
                             {"fs", options.fsColumn, fsFactor, fs, options.fsPresent},
                             {"u2", options.uColumn, uFactor, u, options.u2Present}};
    constexpr std::size_t kChosen = std::size(chosen);
    // The chosen columns that the file declares a void value for, each
    // with its tally (outcome.voids[k]).
    std::vector<std::size_t> voidOf;
    for (std::size_t q = 0; q < kChosen; ++q) {
        const auto v = std::find_if(declared.begin(), declared.end(),
                                    [&](const ColumnVoid& d) { return d.column == chosen[q].column; });
        if (chosen[q].read && v != declared.end()) {
            outcome.voids.push_back(VoidTally{chosen[q].quantity, *v, {}});
            voidOf.push_back(q);
        }
    }
    long long n = 0;
    long long linesRead = 0;
    long long lineNo = start - 1;
    bool haveDepth = false;
    float lastDepth = 0;
    std::vector<std::string_view> fields;
    const std::uint64_t valuesFrom = reader.Position();
    while (reader.ReadLine(line)) {
        if (reader.SawNul())
            break;
        ++linesRead;
        ++lineNo;
        if (linesRead == 1) {
            // Room for as many readings as lines of this length fill the
            // file, and a few more.
            const std::uint64_t lineBytes = std::max<std::uint64_t>(reader.Position() - valuesFrom, 1);
            const std::uint64_t estimate = (reader.Length() - valuesFrom) / lineBytes;
            sounding.Reserve(static_cast<std::size_t>(std::min<std::uint64_t>(estimate + estimate / 8 + 16, kMaxReserve)));
        }
        if (linesRead % 20 == 0) {
            showProgress();
            ui.LetEventsRun();
        }
        SplitLineViews(line, options.delimiter, options.collapse, fields);
        const double before[kChosen] = {depth, qc, fs, u};
        Field got[kChosen] = {Field::Taken, Field::Taken, Field::Taken, Field::Taken};
        for (std::size_t q = 0; q < kChosen; ++q)
            if (chosen[q].read)
                got[q] = ReadColumn(fields, chosen[q].column, chosen[q].factor, chosen[q].value);
        // A line that holds a declared void value is no reading: left out,
        // and the values of the line before stand for the next one.
        bool isVoid = false;
        for (std::size_t k = 0; k < voidOf.size(); ++k) {
            const std::size_t q = voidOf[k];
            if (got[q] == Field::Taken && chosen[q].value == outcome.voids[k].declared.value) {
                outcome.voids[k].lines.Add(lineNo);
                isVoid = true;
            }
        }
        if (isVoid) {
            for (std::size_t q = 0; q < kChosen; ++q)
                chosen[q].value = before[q];
            outcome.voidLines.Add(lineNo);
            continue;
        }
        ++n;
        const auto gotAny = [&got](Field f) { return std::find(std::begin(got), std::end(got), f) != std::end(got); };
        if (gotAny(Field::Missing))
            outcome.missingFields.Add(lineNo);
        if (gotAny(Field::NotANumber))
            outcome.notNumbers.Add(lineNo);
        if (gotAny(Field::TooLarge))
            outcome.tooLarge.Add(lineNo);

        sounding.AppendReading(depth, qc, options.fsPresent ? std::optional<double>(fs) : std::nullopt,
                               options.u2Present ? std::optional<double>(u) : std::nullopt, toBase);
        // The values as the sounding stores them (the conversions of its
        // setters), and as it gives them back in the unit of qc.
        const float qcPa = static_cast<float>(qc * qcFactor);
        const float fsPa = static_cast<float>(fs * fsFactor);
        const float uPa = static_cast<float>(u * uFactor);
        if (options.fsPresent) {
            const float qcStored = static_cast<float>(double{qcPa} * pascalToQcUnit);
            const float fsStored = sounding.fsPresent() ? static_cast<float>(double{fsPa} * pascalToQcUnit) : 0.0f;
            if (qcStored != 0.0f)
                sounding.WidenRfRange(fsStored / qcStored);
        }

        if (qc < 0)
            outcome.negativeQc.Add(lineNo);
        // A value that no cone measures; a negative qc is told of above.
        const std::size_t beyond = qcPa > kMeasurableQc.HighPa()                           ? 1
                                   : options.fsPresent && !kMeasurableFs.Holds(fsPa)       ? 2
                                   : options.u2Present && !kMeasurableU2.Holds(uPa)        ? 3
                                                                                           : 0;
        if (beyond != 0) {
            if (outcome.beyondMeasurable.lines == 0) {
                const std::string& unit = beyond == 1 ? options.qcUnit : beyond == 2 ? options.fsUnit : options.uUnit;
                // Seven digits, as the file's marker was written: "1E+10".
                outcome.firstBeyond = std::string(chosen[beyond].quantity) + " = " +
                                      NumTextLeadingZero(static_cast<float>(chosen[beyond].value)) + " " + unit;
            }
            outcome.beyondMeasurable.Add(lineNo);
        }
        const auto stored = static_cast<float>(depth * depthFactor);
        if (stored < 0)
            outcome.negativeDepths.Add(lineNo);
        if (haveDepth && stored < lastDepth)
            outcome.shallowerDepths.Add(lineNo);
        haveDepth = true;
        lastDepth = stored;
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
        outcome.message = outcome.voidLines.lines > 0
                              ? "Every line of the file " + Quoted(path) + " from row " + std::to_string(start) +
                                    " on holds a value that the file declares void in a chosen column: nothing "
                                    "was imported."
                              : "The file " + Quoted(path) + " has no lines from row " + std::to_string(start) +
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
    // Lines that the set-up could not read: the user checks it.
    const bool setUp = outcome.missingFields.lines > 0 || outcome.notNumbers.lines > 0 || outcome.tooLarge.lines > 0;
    if (outcome.voidLines.lines > 0) {
        std::string note = Lines(outcome.voidLines.lines) + " held a value that the file declares void (no value)" +
                           FirstIs(outcome.voidLines) +
                           (outcome.voidLines.lines == 1 ? " and was left out:" : " and were left out:");
        const char* separator = " ";
        for (const VoidTally& v : outcome.voids) {
            if (v.lines.lines == 0)
                continue;
            note += separator + Lines(v.lines.lines) + " with " + std::string(v.quantity) + " " + v.declared.text +
                    " in column " + std::to_string(v.declared.column) + FirstIs(v.lines);
            separator = ", ";
        }
        notes.push_back(note + ".");
    }
    if (outcome.missingFields.lines > 0)
        notes.push_back(Lines(outcome.missingFields.lines) + " lacked a chosen column" + FirstIs(outcome.missingFields) +
                        ": such a value keeps that of the line before, 0 on the first line.");
    if (outcome.notNumbers.lines > 0)
        notes.push_back(Lines(outcome.notNumbers.lines) + " held no number in a chosen column" +
                        FirstIs(outcome.notNumbers) + ": such a value reads as 0.");
    if (outcome.tooLarge.lines > 0)
        notes.push_back(Lines(outcome.tooLarge.lines) + " held a number too large to be stored" +
                        FirstIs(outcome.tooLarge) + ": it was not taken, the value of the line before stands.");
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
    if (outcome.beyondMeasurable.lines > 0)
        notes.push_back(Lines(outcome.beyondMeasurable.lines) + " gave a value beyond what a cone measures (" +
                        "the first is line " + std::to_string(outcome.beyondMeasurable.firstLine) + ", " +
                        outcome.firstBeyond + "; " + MeasurableBoundsText() +
                        "): it may be the file's marker of a missing value; the pile capacity methods refuse such "
                        "a reading.");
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
