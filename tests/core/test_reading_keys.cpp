// A long run of reading keys, read in parts on several threads, must give
// what reading its keys one by one gives, wherever the run is damaged.
#include "core/ini_file.h"
#include "core/reading_keys.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <string_view>
#include <vector>

namespace sondrix {
namespace {

// What one way of reading a run gives: the values in key order, the byte offset just past the last
// accepted line, and the trailing flag as SingleOf last left it, which may be from the call that
// ended the run.
struct NumberedValues {
    std::vector<float> values;
    std::size_t bytes = 0;
    bool trailing = false;
};

// The run as the in-order reads take it, one key after the other.
NumberedValues KeyByKey(std::string_view lines, const char* prefix, int64_t first, std::size_t most)
{
    NumberedValues run;
    std::size_t pos = 0;
    // The loop stops after `most` values or at the end of the text. The wanted key climbs with the
    // index, so with first = -1000 it goes "qc-1000", "qc-999", and on through "qc0".
    for (int64_t index = first; run.values.size() < most && pos < lines.size(); ++index) {
        // NextInputLine moves `next` on, but `pos` takes it only once the value is accepted, so a
        // rejected line never counts toward `bytes`.
        std::size_t next = pos;
        const std::string key = std::string(prefix) + std::to_string(index);
        const std::optional<std::string_view> value =
            IniFile::InOrderKeyValue(IniFile::NextInputLine(lines, next), key);
        float v = 0;
        // The run ends at the first line whose key differs from the wanted one, or whose value
        // SingleOf rejects.
        if (!value || !SingleOf(*value, v, run.trailing))
            break;
        run.values.push_back(v);
        pos = next;
    }
    run.bytes = pos;
    return run;
}

// Lines "qc<index>=<value>" from index `first` on, each with `end`, and a
// line of another key after them.
std::vector<std::string> RunLines(int count, int64_t first)
{
    std::vector<std::string> lines;
    for (int k = 0; k < count; ++k)
        lines.push_back("qc" + std::to_string(first + k) + "=" + std::to_string((k * 7919) % 100003) + "." +
                        std::to_string(k % 97));
    // Its key has another prefix, so the run ends here whatever `most` allows.
    lines.push_back("fs" + std::to_string(first) + "=1");
    return lines;
}

// The default "\r\n" is the two bytes per line that LinesAroundEveryQuarterMegabyte counts.
std::string Joined(const std::vector<std::string>& lines, const std::string& end = "\r\n")
{
    std::string text;
    for (const std::string& line : lines)
        text += line + end;
    return text;
}

NumberedValues InParts(std::string_view lines, const char* prefix, int64_t first, std::size_t most)
{
    // The buffer is filled with zeros so the check below can see any write past `read.count`.
    std::vector<float> room(most, 0.0f);
    const NumberedRun read = ReadNumberedValues(lines, prefix, first, room.data(), most);
    EXPECT_LE(read.count, most);
    // The room past the run holds 0 still.
    EXPECT_TRUE(std::all_of(room.begin() + static_cast<std::ptrdiff_t>(read.count), room.end(),
                            [](float v) { return v == 0.0f; }));
    NumberedValues run;
    run.values.assign(room.begin(), room.begin() + static_cast<std::ptrdiff_t>(read.count));
    run.bytes = read.bytes;
    run.trailing = read.trailing;
    return run;
}

void ExpectAlike(const std::string& text, int64_t first, std::size_t most)
{
    const NumberedValues expected = KeyByKey(text, "qc", first, most);
    const NumberedValues read = InParts(text, "qc", first, most);
    // This is an ASSERT, so on a count mismatch it returns before the element comparison.
    ASSERT_EQ(read.values.size(), expected.values.size());
    EXPECT_EQ(read.values, expected.values);
    // The byte counts must match too, so the parallel reader must stop at the same line, not only
    // give the same values.
    EXPECT_EQ(read.bytes, expected.bytes);
    EXPECT_EQ(read.trailing, expected.trailing);
}

// The lines whose start lies nearest each quarter MiB: where the text is
// cut into parts, and a few lines around them.
std::vector<std::size_t> LinesAroundEveryQuarterMegabyte(const std::vector<std::string>& lines)
{
    std::vector<std::size_t> around;
    std::size_t at = 0;
    std::size_t mark = std::size_t{1} << 18;
    for (std::size_t k = 0; k < lines.size(); ++k) {
        // The +2 is the "\r\n" that Joined adds by default, so `at` is the end offset of line k.
        // The first mark is 1 << 18 = 262144 bytes.
        at += lines[k].size() + 2;
        if (at >= mark) {
            // This takes lines k-2 .. k+2, clamped at 0 and at the last line, so the damage falls
            // on, just before and just after the line that crosses each mark.
            for (std::size_t d = k > 2 ? k - 2 : 0; d <= k + 2 && d < lines.size(); ++d)
                around.push_back(d);
            mark += std::size_t{1} << 18;
        }
    }
    // The first two lines and one line a third of the way in are checked as well, away from any
    // mark.
    around.push_back(0);
    around.push_back(1);
    around.push_back(lines.size() / 3);
    return around;
}

TEST(ReadingKeys, ALongRunReadsAsKeyByKeyWhereverItIsDamaged)
{
    // Below 0 and past it: the sounding's first index may be negative.
    const int64_t first = -1000;
    const std::vector<std::string> sound = RunLines(90000, first);
    // Four quarter-MiB marks ensure the text is long enough to be cut into several parts.
    ASSERT_GT(Joined(sound).size(), std::size_t{4} << 18);
    {
        SCOPED_TRACE("sound");
        ExpectAlike(Joined(sound), first, 90000);
        // The undamaged run must give all 90000 values; the trailing "fs" line is never reached as
        // a value.
        const NumberedValues whole = InParts(Joined(sound), "qc", first, 90000);
        EXPECT_EQ(whole.values.size(), 90000u);
    }
    // A named edit to a copy of the lines at one index.
    struct Damage {
        const char* name;
        void (*apply)(std::vector<std::string>& lines, std::size_t at);
    };
    const Damage damages[] = {
        {"a value that is no number",
         [](auto& l, std::size_t at) { l[at] = l[at].substr(0, l[at].find('=') + 1) + "x"; }},
        {"a line left out", [](auto& l, std::size_t at) { l.erase(l.begin() + static_cast<std::ptrdiff_t>(at)); }},
        {"a line twice", [](auto& l, std::size_t at) { l.insert(l.begin() + static_cast<std::ptrdiff_t>(at), l[at]); }},
        {"two lines swapped", [](auto& l, std::size_t at) { std::swap(l[at], l[at + 1]); }},
        {"a comment in the value", [](auto& l, std::size_t at) { l[at] += " # note"; }},
        {"characters after the number", [](auto& l, std::size_t at) { l[at] += "x"; }},
        {"a key with a leading zero", [](auto& l, std::size_t at) { l[at].insert(2, "0"); }},
        {"a blank line", [](auto& l, std::size_t at) { l.insert(l.begin() + static_cast<std::ptrdiff_t>(at), ""); }},
        {"a header", [](auto& l, std::size_t at) { l.insert(l.begin() + static_cast<std::ptrdiff_t>(at), "[Next]"); }},
        {"the largest index", [](auto& l, std::size_t at) { l[at] = "qc9223372036854775807=1"; }},
    };
    for (const Damage& damage : damages)
        for (std::size_t at : LinesAroundEveryQuarterMegabyte(sound)) {
            SCOPED_TRACE(std::string(damage.name) + " at line " + std::to_string(at));
            // Each damage is applied to a fresh copy, so only one fault is in the text at a time.
            std::vector<std::string> lines = sound;
            damage.apply(lines, at);
            ExpectAlike(Joined(lines), first, 90000);
        }
}

TEST(ReadingKeys, ALongRunEndsWhereItIsToldAndTakesEveryLineEnd)
{
    const std::vector<std::string> lines = RunLines(60000, -5);
    // The run without its closing "fs" line.
    const std::vector<std::string> runOnly(lines.begin(), lines.end() - 1);
    // After qc59994 the text starts over at qc-5, so with most = 120000 the reading must stop at
    // the repeat, not go on.
    std::vector<std::string> twice(runOnly);
    twice.insert(twice.end(), runOnly.begin(), runOnly.end());
    std::vector<std::string> blockBack(runOnly.begin(), runOnly.begin() + 20000);
    blockBack.insert(blockBack.end(), runOnly.begin() + 40000, runOnly.end());
    blockBack.insert(blockBack.end(), runOnly.begin() + 20000, runOnly.begin() + 40000);
    std::vector<std::string> trailingLater = lines;
    // This line lies past the 45000 values asked for, so its bad ending must not reach the
    // trailing flag.
    trailingLater[45010] += "x";
    // This drops the final "\r\n". The case then asks for 60001 values, one more than the text
    // holds.
    const std::string unended = Joined(runOnly).substr(0, Joined(runOnly).size() - 2);
    struct Case {
        const char* name;
        std::string text;
        int64_t first;
        std::size_t most;
    };
    const Case cases[] = {
        {"fewer keys than the lines", Joined(lines), -5, 45000},
        {"one key", Joined(lines), -5, 1},
        {"the run written twice", Joined(twice), -5, 120000},
        {"a block of the run moved to its end", Joined(blockBack), -5, 60000},
        {"characters after a number past the last key asked for", Joined(trailingLater), -5, 45000},
        {"none", Joined(lines), -5, 0},
        {"a first key that is not the first line's", Joined(lines), -4, 60000},
        {"line feeds", Joined(lines, "\n"), -5, 60000},
        {"carriage returns", Joined(lines, "\r"), -5, 60000},
        {"the last line without its end", unended, -5, 60001},
        {"no lines", "", -5, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectAlike(c.text, c.first, c.most);
    }
    // Mixed line ends, different on either side of every cut.
    std::string mixed;
    for (std::size_t k = 0; k < lines.size(); ++k)
        mixed += lines[k] + (k % 3 == 0 ? "\r\n" : k % 3 == 1 ? "\n" : "\r");
    SCOPED_TRACE("mixed line ends");
    ExpectAlike(mixed, -5, 60000);
}

} // namespace
} // namespace sondrix
