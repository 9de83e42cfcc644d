#include "core/reading_keys.h"

#include "base/number_text.h"
#include "base/work_on_threads.h"
#include "core/ini_file.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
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

// Parts of about 18,000 lines of readings: a thread's start is paid for many
// times over, and the lines past the run cost little.
constexpr std::size_t kPartBytes = std::size_t{1} << 18;

// A part of the lines, read on its own: it begins at a line start, and
// where its first key is the one the part before ends with, the two join.
struct LinesPart {
    std::size_t begin = 0, end = 0; // in the lines
    int64_t firstIndex = 0;
    std::size_t offset = 0;                // of its first value in the run
    std::size_t limit = 0;                 // values it may write: up to the next part's first
    std::size_t read = 0;                  // the values read
    std::size_t bytes = 0;                 // of the lines read
    std::size_t firstTrailing = SIZE_MAX;  // the first value with characters after its number
    bool whole = false;                    // every line of the part was read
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

// Where the part that begins at `begin` ends: at the start of the first line
// from kPartBytes on.
std::size_t PartEnd(std::string_view lines, std::size_t begin)
{
    if (begin + kPartBytes >= lines.size())
        return lines.size();
    std::size_t end = begin + kPartBytes - 1;
    IniFile::NextInputLine(lines, end); // to the start of the line after
    return end;
}

// The lines from `begin` on cut into parts, each placed in the run by the
// index of its first key; the first of them holds the run's value
// `offset`. A part whose first line is no key of the run, or whose index
// does not come after the part before's, ends the parts: the run cannot
// reach past it in order.
std::vector<LinesPart> PartsOf(std::string_view lines, std::size_t begin, const char* prefix, int64_t first,
                               std::size_t offset, std::size_t room)
{
    std::vector<LinesPart> parts;
    while (begin < lines.size()) {
        LinesPart part;
        part.begin = begin;
        part.end = PartEnd(lines, begin);
        part.offset = offset;
        part.firstIndex = first + static_cast<int64_t>(offset);
        if (!parts.empty()) {
            if (!IndexOnLine(lines, begin, prefix, part.firstIndex) || part.firstIndex <= parts.back().firstIndex)
                break;
            // Above the one before, so after `first`: the distance is
            // positive, though it may not fit a signed number.
            const std::uint64_t distance =
                static_cast<std::uint64_t>(part.firstIndex) - static_cast<std::uint64_t>(first);
            if (distance >= room)
                break;
            part.offset = static_cast<std::size_t>(distance);
            parts.back().limit = part.offset - parts.back().offset;
        }
        part.limit = room - part.offset;
        begin = part.end;
        parts.push_back(part);
    }
    return parts;
}

void ReadPart(std::string_view lines, const char* prefix, float* out, LinesPart& part)
{
    std::size_t pos = part.begin;
    ReadingKey key(prefix);
    int64_t index = part.firstIndex;
    bool trailing = false;
    float* values = out + part.offset;
    while (pos < part.end && part.read < part.limit) {
        std::size_t next = pos;
        const std::optional<std::string_view> value =
            IniFile::InOrderKeyValue(IniFile::NextInputLine(lines, next), key.At(index));
        float v = 0;
        if (!value || !SingleOf(*value, v, trailing))
            break;
        if (trailing && part.firstTrailing == SIZE_MAX)
            part.firstTrailing = part.read;
        values[part.read++] = v;
        pos = next;
        if (index == std::numeric_limits<int64_t>::max())
            break;
        ++index;
    }
    part.bytes = pos - part.begin;
    part.whole = pos >= part.end;
}

// Reads the parts on several threads, in order of their start: one that
// does not read on into the next ends the run there, and the parts after it
// are not read.
void ReadParts(std::string_view lines, const char* prefix, float* out, std::vector<LinesPart>& parts)
{
    std::atomic<std::size_t> next{0};
    std::atomic<std::size_t> stop{parts.size()};
    auto work = [&] {
        for (std::size_t k = next++; k < parts.size() && k < stop; k = next++) {
            LinesPart& part = parts[k];
            ReadPart(lines, prefix, out, part);
            if (!part.whole || part.read < part.limit) {
                std::size_t was = stop;
                while (k < was && !stop.compare_exchange_weak(was, k)) {
                }
            }
        }
    };
    WorkOnThreads(ThreadsFor(parts.size()), work);
}

} // namespace

NumberedRun ReadNumberedValues(std::string_view lines, const char* prefix, int64_t first, float* out,
                               std::size_t room)
{
    NumberedRun run;
    if (room == 0 || lines.empty())
        return run;
    // The first part is read here: a run that ends in it (a file that must
    // be read key by key for a while, a key at a time) starts no thread and
    // cuts no more parts, so that each key costs no more than before.
    LinesPart head;
    head.end = PartEnd(lines, 0);
    head.firstIndex = first;
    head.limit = room;
    ReadPart(lines, prefix, out, head);
    run.count = head.read;
    run.bytes = head.bytes;
    run.trailing = head.firstTrailing < head.read;
    if (!head.whole || head.read == room)
        return run;

    // The rest in parts on several threads, each writing straight into the
    // room between its own first value and the next part's: no room of its
    // own, which a thread's heap would keep once let go (14 MB more at the
    // peak of an Open of 1,000,000 readings), nor one made here (4 MB more).
    std::vector<LinesPart> parts = PartsOf(lines, head.end, prefix, first, head.read, room);
    ReadParts(lines, prefix, out, parts);
    std::size_t k = 0;
    bool more = false; // the part that ended the parts stopped at the next one's first key
    for (; k < parts.size(); ++k) {
        const LinesPart& part = parts[k];
        run.count = part.offset + part.read;
        run.bytes = part.begin + part.bytes;
        run.trailing = run.trailing || part.firstTrailing < part.read;
        more = !part.whole && part.read == part.limit;
        if (!part.whole || part.read < part.limit)
            break;
    }
    // What the parts past the run's end wrote goes back to 0.
    for (std::size_t after = k + 1; after < parts.size(); ++after)
        std::fill(out + parts[after].offset, out + parts[after].offset + parts[after].read, 0.0f);
    if (more) {
        // The next part began with a key the run had not reached yet (a
        // line written twice): the run goes on here, key by key, over the
        // lines left.
        LinesPart rest;
        rest.begin = run.bytes;
        rest.end = lines.size();
        rest.firstIndex = first + static_cast<int64_t>(run.count);
        rest.offset = run.count;
        rest.limit = room - run.count;
        ReadPart(lines, prefix, out, rest);
        run.count += rest.read;
        run.bytes += rest.bytes;
        run.trailing = run.trailing || rest.firstTrailing < rest.read;
    }
    return run;
}

} // namespace sondrix
