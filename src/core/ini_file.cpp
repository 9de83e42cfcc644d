#include "core/ini_file.h"

#include "core/file_bytes.h"
#include "core/text_files.h"

#include "base/number_text.h"

#include <algorithm>
#include <filesystem>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <cmath>
#include <fstream>
#include <limits>
#include <optional>
#include <memory>
#include <stdexcept>
#include <string_view>
#include <system_error>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sondrix {
namespace fs = std::filesystem;

namespace {

char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualNoCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (LowerAscii(a[i]) != LowerAscii(b[i]))
            return false;
    return true;
}

std::string_view TrimBlanks(std::string_view s)
{
    if (s.empty() || (s.front() != ' ' && s.back() != ' '))
        return s;
    std::size_t first = s.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    std::size_t last = s.find_last_not_of(' ');
    return s.substr(first, last - first + 1);
}

// A key without the digits it ends in ("qc" of "qc12", "Comment1.X" itself).
std::string_view StemOf(std::string_view key)
{
    std::size_t end = key.size();
    while (end > 0 && key[end - 1] >= '0' && key[end - 1] <= '9')
        --end;
    return key.substr(0, end);
}

// Callers may pass their texts '\0'-terminated; the reader stops at the first one.
std::string_view CutAtNull(std::string_view s)
{
    // Names and values are short: a plain loop beats a call per text.
    for (std::size_t i = 0; i < s.size(); ++i)
        if (s[i] == '\0')
            return s.substr(0, i);
    return s;
}

// The text itself when it equals the one the engine holds already (which
// has no '\0'), else the text up to its first '\0'.
std::string_view CutAtNullUnless(std::string_view s, const std::string& held)
{
    return s == held ? s : CutAtNull(s);
}

bool HoldsErrorMarker(std::string_view s)
{
    constexpr std::string_view marker = "#ERROR#";
    for (std::size_t i = 0; i + marker.size() <= s.size(); ++i)
        if (s[i] == '#' && s.compare(i, marker.size(), marker) == 0)
            return true;
    return false;
}

// A key that the general search would look for as it stands and could find
// on a key line: not empty, no blanks around it, no '=' or '\0' in it, and
// not the start of a section header.
bool PlainInOrderKey(std::string_view key)
{
    if (key.empty() || key.front() == ' ' || key.back() == ' ' || key.front() == '[')
        return false;
    for (char c : key)
        if (c == '=' || c == '\0')
            return false;
    return true;
}

std::string RemoveNulls(std::string_view s)
{
    std::string out;
    out.reserve(s.size());
    for (char c : s)
        if (c != '\0')
            out.push_back(c);
    return out;
}

// Why the last write failed, for the user ("No space left on device").
std::string ErrnoReason(int error = errno)
{
    return error != 0 ? std::string(std::strerror(error)) : std::string("the data could not be written whole");
}

// A line break inside a written text would split its key line in two and
// corrupt everything after it, so it becomes a blank.
std::string OneLine(std::string s)
{
    for (char& c : s)
        if (c == '\r' || c == '\n')
            c = ' ';
    return s;
}

// A text as it is written: without '\0', line breaks as blanks. Nearly every
// text has none of them and is written as it stands, without a copy; spare
// holds the cleaned copy of one that has.
std::string_view WrittenText(std::string_view text, std::string& spare)
{
    for (char c : text) {
        if (static_cast<unsigned char>(c) <= '\r' && (c == '\0' || c == '\r' || c == '\n')) {
            spare = OneLine(RemoveNulls(text));
            return spare;
        }
    }
    return text;
}

// Whether the bytes hold a byte below 14, as '\0', CR and LF are.
bool MayHoldControl(const char* p, std::size_t n)
{
    return std::any_of(p, p + n, [](char c) { return static_cast<unsigned char>(c) < 14; });
}

// Whether a value holds '#' or '\0', which the general reader cuts it at.
bool HoldsCommentOrNull(std::string_view value)
{
    return std::any_of(value.begin(), value.end(), [](char c) { return c == '#' || c == '\0'; });
}

// The line ends are looked for eight bytes at a time: the sounding's section
// is hundreds of thousands of short lines. Measured against the plain loop
// on the Open of a project of 100,000 readings: 211 against 234 million
// instructions (callgrind), 22-24 against 24-30 ms in bench_files (medians
// of 13-15 alternated runs, four rounds; two identical builds differ by up
// to 1.5 ms). In a first Open in a fresh process (about 50 ms) the
// difference is within the noise. The names and values themselves are
// short: for them the plain forms above and the library's are as fast.
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "the first byte of a word is its lowest");
constexpr std::uint64_t kOnes = 0x0101010101010101u;
constexpr std::uint64_t kHighs = 0x8080808080808080u;

std::uint64_t LoadWord(const char* p)
{
    std::uint64_t word = 0;
    std::memcpy(&word, p, sizeof word);
    return word;
}

// The high bit of each byte of word that is c. Of the bytes flagged, the
// lowest is always one; one above it may be flagged only by the borrow from
// it.
std::uint64_t BytesEqual(std::uint64_t word, char c)
{
    const std::uint64_t x = word ^ (kOnes * static_cast<unsigned char>(c));
    return (x - kOnes) & ~x & kHighs;
}

// The position of the first CR or LF in p[i, n), or n.
std::size_t LineEnd(const char* p, std::size_t i, std::size_t n)
{
    for (; i + 8 <= n; i += 8) {
        const std::uint64_t word = LoadWord(p + i);
        const std::uint64_t found = BytesEqual(word, '\r') | BytesEqual(word, '\n');
        if (found != 0)
            return i + static_cast<std::size_t>(__builtin_ctzll(found)) / 8;
    }
    while (i < n && p[i] != '\r' && p[i] != '\n')
        ++i;
    return i;
}

// Output is gathered and handed to the stream in blocks of this size.
constexpr std::size_t kOutputBlock = std::size_t{1} << 18;

} // namespace

struct IniFile::State {
    // The output goes to a temporary file beside the target, which replaces
    // the target only once the whole file has been written and closed, so a
    // failed save never leaves a half-written project behind.
    std::string outPath;   // the name the callers use
    std::unique_ptr<FileReplacement> replacement;
    std::ofstream out;
    bool outOpen = false;
    // Written lines not yet handed to out: a block taken once and filled
    // up to its use, without growing a string line by line.
    struct LineBlock {
        std::string bytes;
        std::size_t used = 0;
        // n more bytes at the end, for the caller to fill.
        char* Extend(std::size_t n)
        {
            if (used + n > bytes.size())
                bytes.resize(std::max({used + n, 2 * bytes.size(), kOutputBlock + (kOutputBlock >> 4)}));
            char* room = bytes.data() + used;
            used += n;
            return room;
        }
        void Append(std::string_view text) { std::memcpy(Extend(text.size()), text.data(), text.size()); }
    };
    LineBlock pending;

    // The input file is held in memory (as UTF-8); positions are offsets
    // into it, so a section read in file order is one pass.
    std::string inPath;
    FileBytes read;        // the file's bytes as read
    std::string converted; // or, for a file in Latin-1, their UTF-8
    std::string_view text; // the input: in one of the two
    std::size_t pos = 0;
    bool inOpen = false;
    bool inputOpenFailed = false;
    bool skipUnendedLastLine = false;
    std::string endSection;
    std::vector<std::string> endAfterSections;
    std::size_t readLimit = std::numeric_limits<std::size_t>::max();
    bool skippedUnendedLine = false;
    std::string skippedLineSection;
    bool droppedUnendedLine = false; // the open input has been looked at for it

    std::string currentSection;
    std::size_t sectionStart = 0;

    // The sections of the input as one pass over its lines finds them, in
    // file order; the first holds the lines before the first header.
    struct Section {
        std::size_t header = std::string_view::npos; // where its header line starts
        std::size_t body = 0;                        // just after the header line
        std::size_t end = 0;                         // where the next header line starts
        std::size_t keyLines = 0;
        std::size_t strayLines = 0; // neither a key, a comment (";") nor blank
        // Its keys without their trailing digits, in lower case ("qc" for
        // qc1 to qc100000): a key whose stem is not among them is not in the
        // section, which a look-up then knows without reading it. A section
        // of many stems keeps none, and is read.
        std::vector<std::string> stems;
        bool manyStems = false;

        void NoteStem(std::string_view stem)
        {
            if (manyStems)
                return;
            std::string lower(stem);
            for (char& c : lower)
                c = LowerAscii(c);
            if (std::find(stems.begin(), stems.end(), lower) != stems.end())
                return;
            if (stems.size() == kMaxStems) {
                manyStems = true;
                stems = {};
                return;
            }
            stems.push_back(std::move(lower));
        }
        bool MayHold(std::string_view key) const
        {
            if (manyStems)
                return true;
            const std::string_view stem = StemOf(key);
            return std::any_of(stems.begin(), stems.end(), [&](const std::string& s) { return EqualNoCase(s, stem); });
        }
    };
    static constexpr std::size_t kMaxStems = 64;
    // The section whose header was found last (an index into sections).
    std::size_t currentIndex = std::string_view::npos;
    std::vector<Section> sections;
    // The key lines that a look-up took, as ordered spans of whole lines,
    // each taken once however often it was asked for.
    struct TakenLines {
        std::size_t start = 0, end = 0, lines = 0;
    };
    std::vector<TakenLines> taken;

    void IndexSections()
    {
        sections.assign(1, Section{});
        const std::size_t n = text.size();
        const char* p = text.data();
        std::string_view lastStem; // as the file spells it, of the last key line
        bool haveStem = false;      // lastStem is one of this section
        // The writer writes one empty line before a header and no other:
        // another one stood in a value (its last byte damaged into a line
        // end).
        std::size_t blanks = 0;
        for (std::size_t start = 0; start < n;) {
            const std::size_t end = LineEnd(p, start, n);
            std::size_t next = end;
            if (next < n)
                next += p[next] == '\r' && next + 1 < n && p[next + 1] == '\n' ? 2 : 1;
            const bool blank = end == start || (p[start] == ' ' && std::string_view(p + start, end - start)
                                                                           .find_first_not_of(' ') == std::string_view::npos);
            if (blank) {
                ++blanks;
            } else {
                const char first = p[start];
                sections.back().strayLines += first == '[' && blanks > 0 ? blanks - 1 : blanks;
                blanks = 0;
                if (first == '[') {
                    sections.back().end = start;
                    Section header;
                    header.header = start;
                    header.body = next;
                    sections.push_back(std::move(header));
                    haveStem = false;
                } else if (const void* eq = std::memchr(p + start, '=', end - start)) {
                    ++sections.back().keyLines;
                    const std::string_view key(p + start, static_cast<std::size_t>(static_cast<const char*>(eq) - (p + start)));
                    // Keys of one stem come in long runs: the stem is noted
                    // once per run.
                    const std::string_view stem = StemOf(TrimBlanks(key));
                    if (!haveStem || stem != lastStem) {
                        haveStem = true;
                        lastStem = stem;
                        sections.back().NoteStem(stem);
                    }
                } else if (first != ';') {
                    ++sections.back().strayLines;
                }
            }
            start = next;
        }
        sections.back().strayLines += blanks;
        sections.back().end = n;
    }

    // Notes that the key line [start, end) was taken by a look-up.
    void Take(std::size_t start, std::size_t end)
    {
        // Nearly every key is the line after the one taken last.
        if (!taken.empty() && taken.back().end == start) {
            taken.back().end = end;
            ++taken.back().lines;
            return;
        }
        auto after = std::upper_bound(taken.begin(), taken.end(), start,
                                      [](std::size_t at, const TakenLines& t) { return at < t.start; });
        if (after != taken.begin() && std::prev(after)->end > start)
            return; // taken before
        const bool joinsBefore = after != taken.begin() && std::prev(after)->end == start;
        const bool joinsAfter = after != taken.end() && after->start == end;
        if (joinsBefore && joinsAfter) {
            auto before = std::prev(after);
            before->end = after->end;
            before->lines += after->lines + 1;
            taken.erase(after);
        } else if (joinsBefore) {
            std::prev(after)->end = end;
            ++std::prev(after)->lines;
        } else if (joinsAfter) {
            after->start = start;
            ++after->lines;
        } else {
            taken.insert(after, TakenLines{start, end, 1});
        }
    }

    // Notes that the `lines` key lines [start, end) were taken, as taking
    // them one by one would.
    void TakeLines(std::size_t start, std::size_t end, std::size_t lines)
    {
        if (taken.empty() || taken.back().end < start) {
            taken.push_back(TakenLines{start, end, lines});
            return;
        }
        if (taken.back().end == start) {
            taken.back().end = end;
            taken.back().lines += lines;
            return;
        }
        // Some of them may have been taken before: each is counted once.
        for (std::size_t at = start; at < end;) {
            const std::size_t line = at;
            NextInputLine(text, at);
            Take(line, at);
        }
    }

    std::size_t TakenWithin(std::size_t from, std::size_t to) const
    {
        auto t = std::lower_bound(taken.begin(), taken.end(), from,
                                  [](const TakenLines& span, std::size_t at) { return span.start < at; });
        std::size_t count = 0;
        for (; t != taken.end() && t->start < to; ++t)
            count += t->lines;
        return count;
    }

    bool AtEnd() const { return pos >= text.size(); }

    // Counts the general lookups and the opens and closes of the input: a
    // run of reads knows by it that it is still where its last key left it.
    std::uint64_t readSerial = 0;

    void ReleaseInput()
    {
        ++readSerial;
        text = std::string_view();
        read.Clear();
        converted = std::string();
        pos = 0;
        sections.clear();
        taken.clear();
        currentIndex = std::string_view::npos;
    }

    // The next line without its line end; CR LF, LF and CR all end a line.
    std::string_view NextLine() { return NextInputLine(text, pos); }

    bool OpenInput(std::string_view nameView)
    {
        inPath.clear();
        ReleaseInput();
        inOpen = false;
        droppedUnendedLine = false;
        const std::string name(nameView);
        std::error_code ec;
        if (name.empty() || !fs::is_regular_file(name, ec))
            return false;
        if (!endSection.empty() || !endAfterSections.empty() || readLimit != std::numeric_limits<std::size_t>::max()) {
            std::ifstream in(name, std::ios::binary);
            std::string bytes;
            if (!in || !ReadUpToHeader(in, endSection.empty() ? std::string() : "[" + endSection + "]",
                                       endAfterSections, readLimit, bytes))
                return false;
            read.Assign(std::move(bytes));
        } else if (!read.Read(name)) {
            return false;
        }
        std::string_view bytes = read.View();
        // A byte-order mark from a text editor would hide the first header.
        if (bytes.substr(0, 3) == "\xEF\xBB\xBF")
            bytes.remove_prefix(3);
        // Nearly every file is UTF-8 (our own always are): it is kept as
        // read, without a second copy of a large file.
        if (IsValidUtf8(bytes)) {
            text = bytes;
        } else {
            converted = Latin1ToUtf8(bytes);
            read.Clear();
            text = converted;
        }
        skippedUnendedLine = false;
        skippedLineSection.clear();
        if (skipUnendedLastLine)
            DropUnendedLastLine();
        else
            IndexSections();
        inPath = name;
        inOpen = true;
        return true;
    }

    // The file's bytes before the line that is the header given, or before
    // the first header that follows every section of `after` (when that
    // list is not empty), and at most the whole lines within the first
    // `limit` bytes; the rest of the file is not read. A line is a header
    // when it begins with "[", as the reader takes it, so a header that lost
    // its closing bracket ends the sections as well.
    static bool ReadUpToHeader(std::ifstream& in, const std::string& header, const std::vector<std::string>& after,
                               std::size_t limit, std::string& bytes)
    {
        std::vector<bool> seen(after.size(), false);
        std::size_t seenCount = 0;
        std::size_t lineStart = 0; // of the first line not yet looked at
        bool atEnd = false;
        constexpr std::size_t kBlock = std::size_t{1} << 16;
        while (true) {
            for (;;) {
                const std::size_t end = LineEnd(bytes.data(), lineStart, bytes.size());
                if (end == bytes.size() && !atEnd)
                    break; // the line goes on in the next block
                const std::string_view line(bytes.data() + lineStart, end - lineStart);
                if (!line.empty() && line.front() == '[') {
                    if ((!header.empty() && EqualNoCase(line, header)) ||
                        (!after.empty() && seenCount == after.size())) {
                        bytes.resize(lineStart);
                        return true;
                    }
                    if (line.size() >= 2 && line.back() == ']') {
                        const std::string_view name = line.substr(1, line.size() - 2);
                        for (std::size_t k = 0; k < after.size(); ++k)
                            if (!seen[k] && EqualNoCase(name, after[k])) {
                                seen[k] = true;
                                ++seenCount;
                            }
                    }
                }
                if (end == bytes.size())
                    return true; // the end of the file
                lineStart = end + 1;
            }
            if (bytes.size() >= limit) {
                bytes.resize(lineStart);
                return true;
            }
            const std::size_t had = bytes.size();
            bytes.resize(had + kBlock);
            in.read(bytes.data() + had, static_cast<std::streamsize>(kBlock));
            bytes.resize(had + static_cast<std::size_t>(in.gcount()));
            if (in.bad())
                return false;
            atEnd = bytes.size() < had + kBlock;
        }
    }

    void DropUnendedLastLine()
    {
        droppedUnendedLine = true;
        if (text.empty() || text.back() == '\r' || text.back() == '\n') {
            // Nothing is dropped: an index the open built holds as it is
            // (indexing it again took 45 ms of an Open at 1,000,000 readings).
            if (sections.empty())
                IndexSections();
            return;
        }
        const std::size_t lastEnd = text.find_last_of("\r\n");
        const std::size_t lineStart = lastEnd == std::string::npos ? 0 : lastEnd + 1;
        skippedUnendedLine = true;
        if (text[lineStart] != '[') {
            // The section the cut line stood in: the last header before it.
            std::size_t pos = lineStart;
            while (pos > 0) {
                std::size_t end = pos;
                while (end > 0 && (text[end - 1] == '\r' || text[end - 1] == '\n'))
                    --end;
                if (end == 0)
                    break;
                const std::size_t before = text.find_last_of("\r\n", end - 1);
                const std::size_t start = before == std::string::npos ? 0 : before + 1;
                const std::string_view line(text.data() + start, end - start);
                if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
                    skippedLineSection.assign(line.substr(1, line.size() - 2));
                    break;
                }
                pos = start;
            }
        }
        text = text.substr(0, lineStart);
        if (pos > text.size())
            pos = text.size();
        if (sectionStart > text.size())
            sectionStart = text.size();
        IndexSections();
    }

    // Counts the writes, closes and switches of output: a run of keys
    // knows by it that nothing came between two of its keys.
    std::uint64_t writeSerial = 0;

    // Appends "key=value" and its line end to the gathered lines, handing
    // them on in blocks. '\0' is removed from both, CR and LF become blanks.
    void AppendKeyLine(std::string_view key, std::string_view value)
    {
        const std::size_t at = pending.used;
        char* o = pending.Extend(key.size() + value.size() + 3);
        std::memcpy(o, key.data(), key.size());
        o += key.size();
        *o++ = '=';
        std::memcpy(o, value.data(), value.size());
        o += value.size();
        *o++ = '\r';
        *o = '\n';
        // Nearly every key and value is clean and stays as copied.
        if (MayHoldControl(pending.bytes.data() + at, key.size() + 1 + value.size())) {
            std::string keySpare, valueSpare;
            const std::string_view cleanKey = WrittenText(key, keySpare);
            const std::string_view cleanValue = WrittenText(value, valueSpare);
            if (cleanKey.data() != key.data() || cleanValue.data() != value.data()) {
                pending.used = at;
                pending.Append(cleanKey);
                pending.Append("=");
                pending.Append(cleanValue);
                pending.Append("\r\n");
            }
        }
        if (pending.used >= kOutputBlock && !FlushPending())
            throw std::runtime_error(CannotWriteMessage(outPath, ErrnoReason()));
    }

    // Hands the gathered lines to the stream; false when it failed.
    bool FlushPending()
    {
        if (pending.used == 0)
            return static_cast<bool>(out);
        errno = 0;
        out.write(pending.bytes.data(), static_cast<std::streamsize>(pending.used));
        pending.used = 0;
        return static_cast<bool>(out);
    }

    void OpenOutput(const std::string& name)
    {
        auto next = std::make_unique<FileReplacement>(name);
        out.open(next->TempPath(), std::ios::binary | std::ios::trunc);
        if (!out) {
            out = std::ofstream();
            throw std::runtime_error(CannotWriteMessage(name, ErrnoReason()));
        }
        replacement = std::move(next);
        outPath = name;
        outOpen = true;
    }

    // Closes both files; returns the error text when the output could not be
    // completed, empty when all went well. Without commit, an open output is
    // dropped: its target stays as it was.
    std::string Close(bool commit = true)
    {
        ++writeSerial;
        std::string failure;
        if (outOpen) {
            if (commit)
                FlushPending();
            pending = LineBlock();
            errno = 0;
            out.flush();
            const bool written = static_cast<bool>(out);
            const int flushError = errno;
            out.close();
            if (!commit) {
                // Dropped: the temporary file goes below.
            } else if (!written || out.fail()) {
                failure = CannotWriteMessage(outPath, ErrnoReason(written ? errno : flushError));
            } else {
                try {
                    replacement->Commit();
                } catch (const std::exception& e) {
                    failure = e.what();
                }
            }
            out = std::ofstream();
            replacement.reset(); // an uncommitted temporary file goes with it
        }
        outOpen = false;
        outPath.clear();
        inOpen = false;
        inPath.clear();
        ReleaseInput();
        currentSection.clear();
        sectionStart = 0;
        return failure;
    }

    // The first section of that name that a reader of the lines from the
    // current position on meets, going round to the start of the file once;
    // npos when the file has none. Only the index is looked at.
    std::size_t FindSection(std::string_view name) const
    {
        const std::size_t count = sections.size();
        // The first header at or after the current position.
        std::size_t first = static_cast<std::size_t>(
            std::lower_bound(sections.begin() + (count > 0 ? 1 : 0), sections.end(), pos,
                             [](const Section& sec, std::size_t at) { return sec.header < at; }) -
            sections.begin());
        for (std::size_t k = 0; k + 1 < count; ++k) {
            std::size_t i = first + k;
            if (i >= count)
                i -= count - 1;
            if (HeaderNames(sections[i], name))
                return i;
        }
        return std::string_view::npos;
    }

    // The section whose keys begin at body (just after its header line);
    // npos for none.
    std::size_t SectionWithBodyAt(std::size_t body) const
    {
        if (sections.empty())
            return std::string_view::npos;
        const auto it = std::lower_bound(sections.begin() + 1, sections.end(), body,
                                         [](const Section& sec, std::size_t at) { return sec.body < at; });
        return it != sections.end() && it->body == body ? static_cast<std::size_t>(it - sections.begin())
                                                        : std::string_view::npos;
    }

    // Whether the header line of the section is "[" name "]", letter case aside.
    bool HeaderNames(const Section& sec, std::string_view name) const
    {
        std::size_t length = sec.body - sec.header;
        while (length > 0 && (text[sec.header + length - 1] == '\r' || text[sec.header + length - 1] == '\n'))
            --length;
        return length == name.size() + 2 && text[sec.header + length - 1] == ']' &&
               EqualNoCase(text.substr(sec.header + 1, name.size()), name);
    }

    // Reads key lines from the current position until the key, the next
    // header or the end of the file (or stopAt).
    bool SeekKey(std::string_view key, std::size_t stopAt, std::string_view& value)
    {
        // A line that begins with the key itself and "=" is the one looked
        // for; that is how the program writes its keys.
        bool plainKey = true;
        for (char c : key)
            plainKey = plainKey && c != '=';
        while (!AtEnd() && pos < stopAt) {
            const std::size_t start = pos;
            std::string_view line = NextLine();
            if (!line.empty() && line[0] == '[')
                return false;
            // A line that begins with another letter than the key (and no
            // blank) cannot hold it.
            if (!key.empty() && !line.empty() && line[0] != ' ' && LowerAscii(line[0]) != LowerAscii(key[0]))
                continue;
            if (plainKey && line.size() > key.size() && line[key.size()] == '=' &&
                std::memcmp(line.data(), key.data(), key.size()) == 0) {
                value = line.substr(key.size() + 1);
                Take(start, pos);
                return true;
            }
            const std::size_t eq = line.find('=');
            if (eq == std::string_view::npos)
                continue;
            if (EqualNoCase(TrimBlanks(line.substr(0, eq)), key)) {
                value = line.substr(eq + 1);
                Take(start, pos);
                return true;
            }
        }
        return false;
    }
};

IniFile::IniFile() : state_(std::make_unique<State>()) {}

IniFile::~IniFile()
{
    // A writer that forgot to close still gets its file; errors cannot be
    // reported from here.
    state_->Close();
}

bool IniFile::InputOpenFailed() const { return state_->inputOpenFailed; }

void IniFile::SetSkipUnendedLastLine(bool skip)
{
    State& s = *state_;
    s.skipUnendedLastLine = skip;
    if (skip && s.inOpen && !s.droppedUnendedLine)
        s.DropUnendedLastLine();
}

void IniFile::SetInputEndsAtSection(const std::string& section) { state_->endSection = std::string(CutAtNull(section)); }
void IniFile::SetInputEndsAfterSections(std::vector<std::string> sections)
{
    state_->endAfterSections = std::move(sections);
}

void IniFile::SetInputReadLimit(std::size_t bytes) { state_->readLimit = bytes; }

std::vector<std::string> IniFile::SectionsWithUnreadLines() const
{
    const State& s = *state_;
    std::vector<std::string> names;
    if (!s.inOpen)
        return names;
    for (const State::Section& section : s.sections) {
        if (section.strayLines == 0 && s.TakenWithin(section.body, section.end) == section.keyLines)
            continue;
        std::string name;
        if (section.header != std::string_view::npos) {
            std::string_view line = s.text.substr(section.header + 1, section.body - section.header - 1);
            while (!line.empty() && (line.back() == '\r' || line.back() == '\n'))
                line.remove_suffix(1);
            if (!line.empty() && line.back() == ']')
                line.remove_suffix(1);
            name.assign(line);
        }
        if (std::find(names.begin(), names.end(), name) == names.end())
            names.push_back(std::move(name));
    }
    return names;
}

bool IniFile::SkippedUnendedLine() const { return state_->skippedUnendedLine; }

const std::string& IniFile::SkippedLineSection() const { return state_->skippedLineSection; }

int IniFile::WriteIniEntry(std::string_view section, std::string_view key, std::string_view value,
                           std::string_view fileName)
{
    State& s = *state_;
    std::string sectionSpare;
    // The next key of the section being written to the file being written
    // (a long section is hundreds of thousands of them): those names were
    // cleaned when they were first taken, and stand as they are.
    const bool sameSection = s.outOpen && section == s.currentSection && fileName == s.outPath;
    const std::string_view sectionText = sameSection ? section : WrittenText(section, sectionSpare);
    if (!sameSection) {
        std::string nameSpare;
        const std::string_view name = fileName.find('\0') == std::string_view::npos
                                          ? fileName
                                          : std::string_view(nameSpare = RemoveNulls(fileName));
        if (!s.outOpen || name != s.outPath) {
            CloseIniFiles();
            s.OpenOutput(std::string(name));
        }
    }
    if (!sameSection && sectionText != s.currentSection && !EqualNoCase(sectionText, s.currentSection)) {
        if (!s.currentSection.empty())
            s.pending.Append("\r\n");
        s.pending.Append("[");
        s.pending.Append(sectionText);
        s.pending.Append("]\r\n");
        s.currentSection.assign(sectionText);
    }
    ++s.writeSerial;
    s.AppendKeyLine(key, value);
    return 0;
}

IniFile::KeyRun::KeyRun(IniFile& ini, std::string_view section, std::string_view fileName)
    : ini_(ini), section_(section), fileName_(fileName)
{
}

void IniFile::KeyRun::Write(std::string_view key, std::string_view value)
{
    State& s = *ini_.state_;
    if (output_ == 0 || output_ != s.writeSerial) {
        ini_.WriteIniEntry(section_, key, value, fileName_);
        output_ = s.writeSerial;
        return;
    }
    s.AppendKeyLine(key, value);
}

std::optional<std::string_view> IniFile::LookUp(std::string_view section, std::string_view key,
                                                std::string_view fileName)
{
    State& s = *state_;
    ++s.readSerial;
    const std::string_view sectionText = CutAtNullUnless(section, s.currentSection);
    const std::string_view keyText = CutAtNull(key);
    const std::string_view name = CutAtNullUnless(fileName, s.inPath);

    if (!InputOpenFor(name))
        return std::nullopt;

    // The sections are found through the index made as the file was read,
    // so that a section the file lacks costs no read of it: File > Open asks
    // for the CPT graph's notes, which nearly no project holds, and the
    // search for them went through the whole file twice (a quarter of an
    // Open of 1,000,000 readings). bench_files, old and new build in turn on
    // a loaded machine: the Open of 100,000 readings 253 and 295 ms before,
    // 89 and 180 ms after (at 1,000,000 the load drowned the difference).
    std::size_t entry = s.pos;
    bool sectionFound = sectionText == s.currentSection || EqualNoCase(sectionText, s.currentSection);
    if (!sectionFound) {
        const std::size_t found = s.FindSection(sectionText);
        if (found != std::string_view::npos) {
            sectionFound = true;
            s.currentSection.assign(sectionText);
            s.currentIndex = found;
            s.pos = s.sections[found].body;
            s.sectionStart = s.pos;
            entry = s.pos;
        }
    }

    if (sectionFound) {
        const std::string_view wanted = TrimBlanks(keyText);
        // A key of a stem the section lacks is not looked for line by line
        // (an unmeasured fs or u2 of a large sounding, the keys an earlier
        // writer did not write).
        if (s.currentIndex < s.sections.size() && !s.sections[s.currentIndex].MayHold(wanted))
            return std::nullopt;
        std::string_view value;
        bool keyFound = s.SeekKey(wanted, std::string::npos, value);
        if (!keyFound && s.sectionStart < entry) {
            s.pos = s.sectionStart;
            keyFound = s.SeekKey(wanted, entry, value);
        }
        if (keyFound)
            return value;
        // The search ran on past the section's end; stay inside the section
        // so the next search of it cannot take a key of the next section.
        s.pos = entry;
    }
    return std::nullopt;
}

bool IniFile::InputOpenFor(std::string_view fileName)
{
    State& s = *state_;
    if (!s.inOpen || fileName != s.inPath) {
        CloseIniFiles();
        s.inputOpenFailed = !s.OpenInput(fileName);
    } else {
        s.inputOpenFailed = false;
    }
    return !s.inputOpenFailed;
}

bool IniFile::SectionFollows(std::string_view section, std::string_view fileName)
{
    State& s = *state_;
    ++s.readSerial;
    const std::string_view sectionText = CutAtNull(section);
    const std::string_view name = CutAtNullUnless(fileName, s.inPath);
    if (!InputOpenFor(name))
        return false;
    const std::size_t from = s.pos;
    while (!s.AtEnd()) {
        const std::string_view line = s.NextLine();
        if (line.empty() || line[0] != '[')
            continue;
        if (line.size() == sectionText.size() + 2 && line.back() == ']' &&
            EqualNoCase(line.substr(1, sectionText.size()), sectionText)) {
            s.currentSection.assign(sectionText);
            s.currentIndex = s.SectionWithBodyAt(s.pos);
            s.sectionStart = s.pos;
            return true;
        }
        break;
    }
    s.pos = from;
    return false;
}

int IniFile::ReadIniEntry(std::string_view section, std::string_view key, std::string_view defaultValue,
                          std::string& result, int /*size*/, std::string_view fileName)
{
    const std::optional<std::string_view> value = LookUp(section, key, fileName);
    const std::string_view text = value ? *value : CutAtNull(defaultValue);
    result.reserve(text.size() + 1);
    result.assign(text);
    result.push_back('\0');
    return value ? -1 : 0;
}

void IniFile::CloseIniFiles()
{
    const std::string failure = state_->Close();
    if (!failure.empty())
        throw std::runtime_error(failure);
}

void IniFile::AbandonOutput() { state_->Close(false); }

std::string IniFile::GetIniString(const std::string& section, const std::string& key,
                                  const std::string& defaultValue, const std::string& fileName)
{
    std::string result;
    ReadIniEntry(section, key, defaultValue, result, 256, fileName);
    return RemoveNulls(result);
}

// ---- Typed wrappers ------------------------------------------------------

namespace {

std::string TrimmedNumber(std::string text) { return std::string(TrimBlanks(text)); }

// The text-to-Boolean conversion: "True" or "False" in any case, or a number
// (not zero is True). Anything else, the empty text included, is no Boolean.
std::optional<bool> ParseBool(std::string_view text)
{
    std::string_view t = TrimBlanks(text);
    if (EqualNoCase(t, "true"))
        return true;
    if (EqualNoCase(t, "false"))
        return false;
    if (!t.empty() && t[0] == '+')
        t.remove_prefix(1);
    if (t.empty())
        return std::nullopt;
    double v = 0;
    const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    if (ec != std::errc() || end != t.data() + t.size())
        return std::nullopt;
    return v != 0;
}

// A 64-bit integer: nearest whole number, halves to the even one, when it fits.
std::optional<int64_t> RoundToInt64(double v)
{
    if (!std::isfinite(v))
        return std::nullopt;
    double r = std::floor(v);
    const double rest = v - r;
    if (rest > 0.5 || (rest == 0.5 && std::fmod(r, 2.0) != 0))
        r += 1;
    // 2^63 is exact in a double; the largest int64 is not.
    const double limit = std::ldexp(1.0, 63);
    if (r < -limit || r >= limit)
        return std::nullopt;
    return static_cast<int64_t>(r);
}

// "Inf" or "NaN" in a file would read back as 0: such a value is not
// written, and the write fails instead.
void RequireFinite(const std::string& section, const std::string& key, double value)
{
    if (!std::isfinite(value))
        throw std::runtime_error("The value of " + key + " in section \"" + section + "\" is not a finite number.");
}

} // namespace

int IniFile::WriteIniValue(const std::string& section, const std::string& key, const std::string& value,
                           const std::string& fileName)
{
    return WriteIniEntry(section, key, value, fileName);
}

int IniFile::WriteIniValue(const std::string& section, const std::string& key, const char* value,
                           const std::string& fileName)
{
    return WriteIniEntry(section, key, value ? std::string(value) : std::string(), fileName);
}

int IniFile::WriteIniValue(const std::string& section, const std::string& key, bool value,
                           const std::string& fileName)
{
    return WriteIniEntry(section, key, BoolText(value), fileName);
}

int IniFile::WriteIniValue(const std::string& section, const std::string& key, int16_t value,
                           const std::string& fileName)
{
    return WriteIniEntry(section, key, TrimmedNumber(NumText(static_cast<short>(value))), fileName);
}

int IniFile::WriteIniValue(const std::string& section, const std::string& key, int32_t value,
                           const std::string& fileName)
{
    return WriteIniEntry(section, key, TrimmedNumber(NumText(static_cast<int>(value))), fileName);
}

int IniFile::WriteIniValue(const std::string& section, const std::string& key, int64_t value,
                           const std::string& fileName)
{
    return WriteIniEntry(section, key, TrimmedNumber(NumText(static_cast<long long>(value))), fileName);
}

int IniFile::WriteIniValue(const std::string& section, const std::string& key, float value,
                           const std::string& fileName)
{
    RequireFinite(section, key, value);
    return WriteIniEntry(section, key, TrimmedNumber(NumText(value)), fileName);
}

int IniFile::WriteIniValue(const std::string& section, const std::string& key, double value,
                           const std::string& fileName)
{
    RequireFinite(section, key, value);
    return WriteIniEntry(section, key, TrimmedNumber(NumText(value)), fileName);
}

std::optional<std::string_view> IniFile::ReadIniText(std::string_view section, std::string_view key,
                                                     std::string_view fileName)
{
    const std::optional<std::string_view> value = LookUp(section, key, fileName);
    // The typed readers tell a missing key by the default "#ERROR#", so a
    // stored value that holds the marker reads as missing too.
    if (!value || HoldsErrorMarker(*value))
        return std::nullopt;
    return CutAtNull(*value);
}

std::optional<std::string_view> IniFile::ReadIniView(std::string_view section, std::string_view key,
                                                     std::string_view fileName)
{
    // A long section read key by key in the order it was written finds each
    // key on the very next line: that line is taken here without the general
    // search. Everything else (another section or file, a key in another
    // place, a name or value that needs cleaning) goes the general way, which
    // gives the same result for this line too.
    State& s = *state_;
    if (s.inOpen && section == s.currentSection && fileName == s.inPath) {
        if (const std::optional<std::string_view> value = NextLineKey(key))
            return value;
    }
    const std::optional<std::string_view> text = ReadIniText(section, key, fileName);
    iniError_ = !text;
    return text;
}

std::optional<std::string_view> IniFile::NextLineKey(std::string_view key)
{
    State& s = *state_;
    if (s.AtEnd() || !PlainInOrderKey(key))
        return std::nullopt;
    const std::size_t start = s.pos;
    if (const std::optional<std::string_view> value = InOrderKeyValue(s.NextLine(), key)) {
        s.inputOpenFailed = false;
        iniError_ = false;
        s.Take(start, s.pos);
        return value;
    }
    s.pos = start;
    return std::nullopt;
}

std::string_view IniFile::NextInputLine(std::string_view text, std::size_t& pos)
{
    const std::size_t start = pos;
    const std::size_t n = text.size();
    std::size_t i = LineEnd(text.data(), start, n);
    const std::string_view line(text.data() + start, i - start);
    if (i < n) {
        if (text[i] == '\r' && i + 1 < n && text[i + 1] == '\n')
            i += 2;
        else
            ++i;
    }
    pos = i;
    return line;
}

std::optional<std::string_view> IniFile::InOrderKeyValue(std::string_view line, std::string_view key)
{
    if (line.size() <= key.size() || line[key.size()] != '=' || line.compare(0, key.size(), key) != 0)
        return std::nullopt;
    const std::string_view value = line.substr(key.size() + 1);
    if (HoldsCommentOrNull(value))
        return std::nullopt;
    return value;
}

void IniFile::KeyRun::WriteLines(std::string_view lines)
{
    State& s = *ini_.state_;
    if (lines.empty())
        return;
    if (output_ == 0 || output_ != s.writeSerial) {
        // The first line takes the section and the file.
        const std::size_t end = lines.find("\r\n");
        const std::string_view first = lines.substr(0, end);
        const std::size_t eq = first.find('=');
        Write(first.substr(0, eq), eq == std::string_view::npos ? std::string_view() : first.substr(eq + 1));
        lines.remove_prefix(end == std::string_view::npos ? lines.size() : end + 2);
    }
    s.pending.Append(lines);
    if (s.pending.used >= kOutputBlock && !s.FlushPending())
        throw std::runtime_error(CannotWriteMessage(s.outPath, ErrnoReason()));
}

IniFile::ReadRun::ReadRun(IniFile& ini, std::string_view section, std::string_view fileName)
    : ini_(ini), section_(section), fileName_(fileName)
{
}

std::optional<std::string_view> IniFile::ReadRun::Read(std::string_view key)
{
    State& s = *ini_.state_;
    if (input_ != 0 && input_ == s.readSerial) {
        if (const std::optional<std::string_view> value = ini_.NextLineKey(key))
            return value;
    }
    const std::optional<std::string_view> value = ini_.ReadIniView(section_, key, fileName_);
    // Found, the key's section and file are the current ones.
    input_ = value ? s.readSerial : 0;
    return value;
}

std::string_view IniFile::ReadRun::Ahead() const
{
    const State& s = *ini_.state_;
    if (input_ == 0 || input_ != s.readSerial || s.AtEnd())
        return {};
    std::size_t end = s.text.size();
    if (s.currentIndex < s.sections.size())
        end = std::min(end, s.sections[s.currentIndex].end);
    return end > s.pos ? s.text.substr(s.pos, end - s.pos) : std::string_view();
}

void IniFile::ReadRun::TakeAhead(std::size_t bytes, std::size_t lines)
{
    State& s = *ini_.state_;
    if (lines == 0)
        return;
    s.TakeLines(s.pos, s.pos + bytes, lines);
    s.pos += bytes;
    s.inputOpenFailed = false;
    ini_.iniError_ = false;
}

template <typename Convert>
int IniFile::ReadIniConverted(const std::string& section, const std::string& key, const std::string& fileName,
                              Convert convert)
{
    const std::optional<std::string_view> text = ReadIniText(section, key, fileName);
    // A value that the variable cannot take (no Boolean, a number beyond the
    // integer's range) is treated like a missing key, so the caller keeps
    // its default instead of a wrapped or invented value.
    if (!text || !convert(*text)) {
        iniError_ = true;
        return 1;
    }
    iniError_ = false;
    return 0;
}

int IniFile::ReadIniValue(const std::string& section, const std::string& key, std::string& variable,
                          const std::string& fileName)
{
    return ReadIniConverted(section, key, fileName, [&](std::string_view t) {
        variable.assign(t);
        return true;
    });
}

int IniFile::ReadIniValue(const std::string& section, const std::string& key, bool& variable,
                          const std::string& fileName)
{
    return ReadIniConverted(section, key, fileName, [&](std::string_view t) {
        const std::optional<bool> b = ParseBool(t);
        if (b)
            variable = *b;
        return b.has_value();
    });
}

namespace {
// The rounding of the 16- and 32-bit conversions; out of range is no value.
template <typename T, typename Round>
bool AssignInteger(std::string_view text, T& variable, Round round)
{
    try {
        variable = round(Val(text));
        return true;
    } catch (const std::overflow_error&) {
        return false;
    }
}
} // namespace

int IniFile::ReadIniValue(const std::string& section, const std::string& key, int16_t& variable,
                          const std::string& fileName)
{
    return ReadIniConverted(section, key, fileName,
                            [&](std::string_view t) { return AssignInteger(t, variable, CInt); });
}

int IniFile::ReadIniValue(const std::string& section, const std::string& key, int32_t& variable,
                          const std::string& fileName)
{
    return ReadIniConverted(section, key, fileName,
                            [&](std::string_view t) { return AssignInteger(t, variable, CLng); });
}

int IniFile::ReadIniValue(const std::string& section, const std::string& key, int64_t& variable,
                          const std::string& fileName)
{
    return ReadIniConverted(section, key, fileName,
                            [&](std::string_view t) {
                                const std::optional<int64_t> v = RoundToInt64(Val(t));
                                if (v)
                                    variable = *v;
                                return v.has_value();
                            });
}

int IniFile::ReadIniValue(const std::string& section, const std::string& key, float& variable,
                          const std::string& fileName)
{
    return ReadIniConverted(section, key, fileName, [&](std::string_view t) {
        const double v = Val(t);
        if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max())
            return false;
        variable = static_cast<float>(v);
        return true;
    });
}

int IniFile::ReadIniValue(const std::string& section, const std::string& key, double& variable,
                          const std::string& fileName)
{
    return ReadIniConverted(section, key, fileName, [&](std::string_view t) {
        const double v = Val(t);
        if (!std::isfinite(v))
            return false;
        variable = v;
        return true;
    });
}

} // namespace sondrix
