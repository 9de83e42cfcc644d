#include "core/ascii_import.h"

#include "core/data.h"
#include "core/line_cache.h"
#include "core/number_text.h"
#include "core/shared_routines.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

namespace sondrix {
namespace {

// The part of a file that the check examines.
constexpr std::size_t kCheckedBytes = 1 << 16;

std::string Quoted(const std::string& path) { return "\"" + path + "\""; }

std::string NotTextMessage(const std::string& path)
{
    return "The file " + Quoted(path) + " is not a text file and cannot be imported.";
}

// The number in field `column` (from 1) of the line, or the value kept from
// the line before when the line has no such field.
void ReadColumn(const std::vector<std::string>& fields, long column, float& value)
{
    if (column < 1 || static_cast<std::size_t>(column) > fields.size())
        return;
    value = static_cast<float>(Val(fields[static_cast<std::size_t>(column) - 1]));
}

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

    std::string line;
    const long start = options.valuesStart < 1 ? 1 : options.valuesStart;
    for (long skipped = 1; skipped < start; ++skipped) {
        if (!reader.ReadLine(line))
            break;
        showProgress();
    }

    float depth = 0.0f, qc = 0.0f, fs = 0.0f, u = 0.0f;
    long long n = 0;
    while (reader.ReadLine(line)) {
        if (reader.SawNul())
            break;
        ++n;
        const std::vector<std::string> fields = SplitLine(line, options.delimiter, options.collapse);
        ReadColumn(fields, options.depthColumn, depth);
        ReadColumn(fields, options.qcColumn, qc);
        if (options.u2Present)
            ReadColumn(fields, options.uColumn, u);

        const auto index = static_cast<long>(n - 1);
        sounding.AddItem();
        sounding.SetDepth(index, options.depthUnit, depth);
        sounding.SetQc(index, options.qcUnit, qc);
        if (options.fsPresent) {
            ReadColumn(fields, options.fsColumn, fs);
            sounding.SetFs(index, options.fsUnit, fs);
        }
        if (options.u2Present)
            sounding.SetU2(index, options.uUnit, u);
        if (options.fsPresent) {
            const float qcStored = sounding.qc(index, options.qcUnit);
            if (qcStored != 0.0f)
                sounding.SetRf(index, sounding.fs(index, options.qcUnit) / qcStored);
        }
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

} // namespace sondrix
