#include "core/reading_keys.h"

#include "base/number_text.h"
#include "base/work_on_threads.h"
#include "core/ini_file.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <vector>

namespace sondrix {

bool SingleOf(std::string_view text, float& value, bool& trailing)
{
    const NumberReading r = ReadNumber(text);
    if (!r.isNumber || !r.finite || std::fabs(r.value) > std::numeric_limits<float>::max())
        return false;
    trailing = trailing || !r.whole;
    value = static_cast<float>(r.value);
    return true;
}

namespace {

// Parts of about 9,000 lines of readings: a thread's start is paid for many
// times over, and the lines past the run cost little.
constexpr std::size_t kPartBytes = std::size_t{1} << 17;

// A part of the lines, read on its own: it begins at a line start, and
// where its first key is the one the part before ends with, the two join.
struct LinesPart {
    std::size_t begin = 0, end = 0; // in the lines
    int64_t firstIndex = 0;
    std::vector<float> values;             // room for every line the part can hold
    std::size_t read = 0;                  // the values read
    std::size_t bytes = 0;                 // of the lines read
    std::size_t firstTrailing = SIZE_MAX;  // the first value with characters after its number
    bool whole = false;                    // every line of the part was read

    void Start(std::string_view lines, std::size_t at, std::size_t prefixSize)
    {
        begin = at;
        end = begin;
        if (begin + kPartBytes >= lines.size()) {
            end = lines.size();
        } else {
            end = begin + kPartBytes - 1;
            IniFile::NextInputLine(lines, end); // to the start of the line after
        }
        // The shortest line: the prefix, a digit, '=', a digit and a line
        // end (none on the last line).
        const std::size_t most = (end - begin) / (prefixSize + 3) + 1;
        if (values.size() < most)
            values.resize(most);
        read = bytes = 0;
        firstTrailing = SIZE_MAX;
        whole = false;
    }
};

// The index of the key on the line at `at`, when it is prefix and a number.
bool IndexOnLine(std::string_view lines, std::size_t at, std::string_view prefix, int64_t& index)
{
    const std::string_view line = IniFile::NextInputLine(lines, at);
    if (line.substr(0, prefix.size()) != prefix)
        return false;
    const char* digits = line.data() + prefix.size();
    const char* end = line.data() + line.size();
    const auto [stop, error] = std::from_chars(digits, end, index);
    return error == std::errc() && stop != end && *stop == '=';
}

void ReadPart(std::string_view lines, const char* prefix, std::size_t most, LinesPart& part)
{
    std::size_t pos = part.begin;
    ReadingKey key(prefix);
    int64_t index = part.firstIndex;
    bool trailing = false;
    most = std::min(most, part.values.size());
    while (pos < part.end && part.read < most) {
        std::size_t next = pos;
        const std::optional<std::string_view> value =
            IniFile::InOrderKeyValue(IniFile::NextInputLine(lines, next), key.At(index));
        float v = 0;
        if (!value || !SingleOf(*value, v, trailing))
            break;
        if (trailing && part.firstTrailing == SIZE_MAX)
            part.firstTrailing = part.read;
        part.values[part.read++] = v;
        pos = next;
        if (index == std::numeric_limits<int64_t>::max())
            break;
        ++index;
    }
    part.bytes = pos - part.begin;
    part.whole = pos >= part.end;
}

// Reads the parts on several threads, in order of their start: one that
// does not read to its end ends the run there, and the parts after it are
// not read.
void ReadParts(std::string_view lines, const char* prefix, std::size_t most, std::vector<LinesPart>& parts,
               std::size_t count, unsigned threads)
{
    std::atomic<std::size_t> next{0};
    std::atomic<std::size_t> stop{count};
    auto work = [&] {
        for (std::size_t k = next++; k < count && k < stop; k = next++) {
            LinesPart& part = parts[k];
            if (k > 0 && !IndexOnLine(lines, part.begin, prefix, part.firstIndex))
                part.whole = false;
            else
                ReadPart(lines, prefix, most, part);
            if (!part.whole) {
                std::size_t was = stop;
                while (k < was && !stop.compare_exchange_weak(was, k)) {
                }
            }
        }
    };
    WorkOnThreads(static_cast<unsigned>(std::min<std::size_t>(threads, count)), work);
}

} // namespace

NumberedRun ReadNumberedValues(std::string_view lines, const char* prefix, int64_t first, std::size_t most,
                               const TakeValues& take)
{
    NumberedRun run;
    const std::size_t prefixSize = std::strlen(prefix);
    const unsigned threads = ThreadsFor(lines.size() / kPartBytes + 1);
    // The parts go a few for each thread at a time, with room made here:
    // memory that a thread at work takes stays with its own heap once let go
    // (14 MB more at the peak of an Open of 1,000,000 readings).
    std::vector<LinesPart> parts(4 * std::size_t{threads});
    int64_t expected = first;
    for (std::size_t begin = 0; begin < lines.size() && run.count < most;) {
        std::size_t count = 0;
        for (; count < parts.size() && begin < lines.size(); ++count) {
            parts[count].Start(lines, begin, prefixSize);
            begin = parts[count].end;
        }
        parts.front().firstIndex = expected;
        ReadParts(lines, prefix, most - run.count, parts, count, threads);
        for (std::size_t k = 0; k < count; ++k) {
            const LinesPart& part = parts[k];
            if (part.firstIndex != expected || part.read == 0)
                return run;
            const std::size_t taken = std::min(part.read, most - run.count);
            take(part.values.data(), taken);
            run.count += taken;
            run.trailing = run.trailing || part.firstTrailing < taken;
            run.bytes = part.begin + part.bytes;
            if (taken < part.read) {
                run.bytes = part.begin;
                for (std::size_t line = 0; line < taken; ++line)
                    IniFile::NextInputLine(lines, run.bytes);
            }
            if (taken < part.read || !part.whole)
                return run;
            expected += static_cast<int64_t>(taken);
        }
    }
    return run;
}

} // namespace sondrix
