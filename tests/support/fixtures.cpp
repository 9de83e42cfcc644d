/*
 * Test helpers: folder paths built from build-time macros, temporary folders removed at process
 * exit, whole-file reads and writes, and comparison against expected files. TextDifference sets
 * aside the lines alike at both ends and shows at most five of the differing lines, escaped and
 * clipped. CompareWithFile reads the expected file and asks TextDifference; on a mismatch or a
 * missing file it writes the actual text to path + ".actual". ExpectMatchesFile turns that account
 * into a gtest failure, or, when the environment switch is set, overwrites the expected file
 * instead.
 */
#include "support/fixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace sondrix::testing {
namespace fs = std::filesystem;

// Each path is the build-time folder macro, a slash and the name, with no check that the file
// exists.
std::string FixturePath(const std::string& name) { return std::string(SONDRIX_FIXTURE_DIR) + "/" + name; }
std::string SoundingPath(const std::string& name) { return std::string(SONDRIX_SOUNDINGS_DIR) + "/" + name; }
std::string DataPath(const std::string& name) { return std::string(SONDRIX_DATA_DIR) + "/" + name; }
std::string HelpPath(const std::string& name) { return std::string(SONDRIX_HELP_DIR) + "/" + name; }

namespace {
// Holds the folders made by MakeTempDir; the destructor removes each one with its contents, using
// an error_code so that a failure neither throws nor stops the rest.
struct TempDirs {
    std::vector<fs::path> made;
    ~TempDirs()
    {
        std::error_code ec;
        for (const auto& p : made)
            fs::remove_all(p, ec);
    }
};
TempDirs& tempDirs()
{
    // A function-local static, built on first use, so its destructor runs at process exit after
    // the tests have run.
    static TempDirs dirs;
    return dirs;
}
} // namespace

std::string MakeTempDir()
{
    std::string pattern = (fs::temp_directory_path() / "sondrix-test-XXXXXX").string();
    // mkdtemp replaces the trailing XXXXXX in place, so it needs a writable, NUL-terminated copy
    // of the pattern.
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    if (!mkdtemp(buf.data()))
        throw std::runtime_error("cannot make a temporary folder");
    tempDirs().made.emplace_back(buf.data());
    return buf.data();
}

std::string ReadFileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path);
    // Binary mode reads every byte to end of file, so CR LF line ends come back unchanged.
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFileBytes(const std::string& path, const std::string& bytes)
{
    // Truncates an existing file; binary mode writes the bytes exactly as given.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out)
        throw std::runtime_error("cannot write " + path);
    out << bytes;
}

bool RegeneratingFixtures()
{
    const char* value = std::getenv("SONDRIX_REGENERATE_FIXTURES");
    // A variable set to an empty value counts as unset.
    return value != nullptr && *value != '\0';
}

namespace {

constexpr std::size_t kShownLines = 5;
constexpr std::size_t kShownChars = 160;

// The lines of a text, each with its line end.
std::vector<std::string_view> SplitLines(std::string_view text)
{
    // Each view keeps its '\n', so "a\r\nb" gives "a\r\n" and "b"; an empty text gives no lines.
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::size_t length = end == std::string_view::npos ? text.size() : end + 1;
        lines.push_back(text.substr(0, length));
        text.remove_prefix(length);
    }
    return lines;
}

std::string Escaped(std::string_view line)
{
    std::string out;
    for (const char c : line) {
        switch (c) {
        case '\r': out += "\\r"; break;
        case '\n': out += "\\n"; break;
        case '\t': out += "\\t"; break;
        case '\\': out += "\\\\"; break;
        default:
            // Other control characters and DEL become \xHH; byte 1, for example, becomes \x01.
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
                char code[8];
                std::snprintf(code, sizeof code, "\\x%02X", static_cast<unsigned char>(c));
                out += code;
            } else {
                out += c;
            }
        }
    }
    return out;
}

// A shown line: at most kShownChars of it, from a little before the column
// where it parts from the line it is compared with.
std::string Clipped(const std::string& line, std::size_t differsAt)
{
    if (line.size() <= kShownChars)
        return line;
    // Starts a quarter of the width before the difference: a 2005-character line that differs at
    // 1000 shows characters 960 to 1119, with "..." on both sides.
    const std::size_t from = differsAt > kShownChars / 4 ? differsAt - kShownChars / 4 : 0;
    return (from > 0 ? "..." : "") + line.substr(from, kShownChars) + (from + kShownChars < line.size() ? "..." : "");
}

std::size_t FirstDifference(const std::string& a, const std::string& b)
{
    std::size_t i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i])
        ++i;
    return i;
}

std::string LineRange(std::size_t first, std::size_t count, std::size_t total)
{
    const std::string of = " (of " + std::to_string(total) + (total == 1 ? " line)" : " lines)");
    if (count == 0)
        return "none" + of;
    if (count == 1)
        return "line " + std::to_string(first) + of;
    return "lines " + std::to_string(first) + "-" + std::to_string(first + count - 1) + of;
}

} // namespace

std::string TextDifference(const std::string& expected, const std::string& actual)
{
    if (expected == actual)
        return {};
    const std::vector<std::string_view> want = SplitLines(expected);
    const std::vector<std::string_view> got = SplitLines(actual);
    // The lines alike at the start and at the end leave the part that differs.
    std::size_t head = 0;
    while (head < want.size() && head < got.size() && want[head] == got[head])
        ++head;
    std::size_t tail = 0;
    while (tail < want.size() - head && tail < got.size() - head &&
           want[want.size() - 1 - tail] == got[got.size() - 1 - tail])
        ++tail;
    const std::size_t wantCount = want.size() - head - tail;
    const std::size_t gotCount = got.size() - head - tail;

    std::ostringstream out;
    out << "the texts part at line " << (head + 1) << ": expected " << LineRange(head + 1, wantCount, want.size())
        << ", actual " << LineRange(head + 1, gotCount, got.size()) << "\n";
    // Shows at most kShownLines rows; where one side has run out of differing lines, only the
    // other side's line is printed.
    const std::size_t shown = std::min(std::max(wantCount, gotCount), kShownLines);
    for (std::size_t k = 0; k < shown; ++k) {
        const std::size_t at = head + k;
        const std::string e = k < wantCount ? Escaped(want[at]) : std::string();
        const std::string a = k < gotCount ? Escaped(got[at]) : std::string();
        // Both lines are clipped around the same column, so their shown parts line up.
        const std::size_t differsAt = FirstDifference(e, a);
        if (k < wantCount)
            out << "  expected " << (at + 1) << ": " << Clipped(e, differsAt) << "\n";
        if (k < gotCount)
            out << "  actual   " << (at + 1) << ": " << Clipped(a, differsAt) << "\n";
    }
    if (std::max(wantCount, gotCount) > shown)
        out << "  (and " << std::max(wantCount, gotCount) - shown << " more lines of the part that differs)\n";
    return out.str();
}

std::string CompareWithFile(const std::string& actual, const std::string& path)
{
    const std::string actualPath = path + ".actual";
    std::string account;
    // A missing expected file is not treated as a read error: the account says so, and the actual
    // text is still written out.
    if (!fs::exists(path)) {
        account = "there is no file " + path + "; ";
    } else {
        account = TextDifference(ReadFileBytes(path), actual);
        if (account.empty()) {
            std::error_code ec;
            // A match removes any .actual file left by an earlier failed run; the error_code makes
            // its absence no error.
            fs::remove(actualPath, ec);
            return {};
        }
        account = path + " is not the text made; " + account;
    }
    try {
        WriteFileBytes(actualPath, actual);
        return account + "the whole text made is in " + actualPath;
    } catch (const std::exception&) {
        return account + "the text made could not be written to " + actualPath;
    }
}

void ExpectMatchesFile(const std::string& actual, const std::string& path)
{
    if (RegeneratingFixtures()) {
        // Creates any missing parent folders first, so a new fixture can go into a new folder; no
        // comparison runs in this mode.
        fs::create_directories(fs::path(path).parent_path());
        WriteFileBytes(path, actual);
        std::error_code ec;
        fs::remove(path + ".actual", ec);
        return;
    }
    const std::string mismatch = CompareWithFile(actual, path);
    EXPECT_TRUE(mismatch.empty()) << mismatch
                                  << "\n(after an intended change, run with SONDRIX_REGENERATE_FIXTURES=1)";
}

void ExpectMatchesFixture(const std::string& actual, const std::string& name)
{
    ExpectMatchesFile(actual, FixturePath(name));
}

} // namespace sondrix::testing
