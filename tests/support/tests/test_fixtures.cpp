/*
 * Tests of the comparison helpers: TextDifference on a table of cases, each listing texts that
 * must and must not appear in its account; CompareWithFile and its .actual file in a temporary
 * folder; and ExpectMatchesFile under the regeneration switch, which the test sets and then
 * restores.
 */
#include "support/fixtures.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace sondrix::testing {
namespace {

namespace fs = std::filesystem;

// A report of many lines, as the fixtures hold, with CR LF line ends.
std::string Report(int lines)
{
    std::string text;
    for (int i = 1; i <= lines; ++i)
        text += "row " + std::to_string(i) + "\t" + std::to_string(i * 1.5) + " KN\r\n";
    return text;
}

std::string Replaced(std::string text, const std::string& from, const std::string& to)
{
    // Replaces only the first occurrence. The tab after a row number keeps "row 3\t" from matching
    // "row 30", and "row 10\t" from matching "row 100".
    text.replace(text.find(from), from.size(), to);
    return text;
}

// What a failed comparison says: where the texts part, and the differing
// lines of each with their numbers and line ends, never the whole texts.
TEST(TextDifference, TellsTheFirstDifferingLinesWithTheirNumbers)
{
    const std::string report = Report(800); // some 20 KB
    // Once escaped, this line is 2005 characters, far over kShownChars, with the difference at
    // column 1000.
    const std::string longLine = std::string(1000, 'a') + "b" + std::string(1000, 'c') + "\r\n";
    const struct {
        const char* name;
        std::string expected, actual;
        std::vector<std::string> told;   // each in the account
        std::vector<std::string> untold; // none in it
    } cases[] = {
        {"the same", report, report, {}, {"line"}},
        {"one line changed", report, Replaced(report, "row 412\t", "row 412 \t"),
         {"the texts part at line 412: expected line 412 (of 800 lines), actual line 412 (of 800 lines)",
          "  expected 412: row 412\\t618.000000 KN\\r\\n\n", "  actual   412: row 412 \\t618.000000 KN\\r\\n\n"},
         {"row 411", "row 413"}},
        {"a line more", report, Replaced(report, "row 3\t", "inserted\r\nrow 3\t"),
         {"expected none (of 800 lines), actual line 3 (of 801 lines)", "  actual   3: inserted\\r\\n\n"},
         {"expected 3:"}},
        {"a line less", report, Replaced(report, "row 800\t1200.000000 KN\r\n", ""),
         {"the texts part at line 800: expected line 800 (of 800 lines), actual none (of 799 lines)",
          "  expected 800: row 800\\t1200.000000 KN\\r\\n\n"},
         {"actual   800"}},
        {"LF for CR LF", "a\r\nb\r\n", "a\nb\n", {"  expected 1: a\\r\\n\n", "  actual   1: a\\n\n", "expected 2:"}, {}},
        {"no line end after the last line", "a\r\nb\r\n", "a\r\nb",
         {"  expected 2: b\\r\\n\n", "  actual   2: b\n"}, {"expected 1:"}},
        {"control characters", "x\r\n", std::string("x\0\x01\r\n", 5), {"  actual   1: x\\x00\\x01\\r\\n\n"}, {}},
        {"a long line is cut where it differs", longLine, Replaced(longLine, "b", "B"),
         {"  expected 1: ...aaaa", "aaaabcccc", "  actual   1: ...aaaa", "aaaaBcccc", "cccc...\n"},
         {std::string(200, 'a'), std::string(200, 'c')}},
        {"many lines differ", report, Replaced(Replaced(report, "row 10\t", "x\t"), "row 20\t", "y\t"),
         {"expected lines 10-20 (of 800 lines)", "  expected 14:", "(and 6 more lines of the part that differs)"}, {"expected 15:"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string told = TextDifference(c.expected, c.actual);
        EXPECT_EQ(told.empty(), c.told.empty()) << told;
        for (const std::string& part : c.told)
            EXPECT_NE(told.find(part), std::string::npos) << "missing \"" << part << "\" in:\n" << told;
        for (const std::string& part : c.untold)
            EXPECT_EQ(told.find(part), std::string::npos) << "\"" << part << "\" in:\n" << told;
        // Even for texts of some 20 KB, the account stays under 1500 bytes.
        EXPECT_LT(told.size(), 1500u) << told;
    }
}

// A failed comparison leaves the text made beside the expected file, and the
// account says where; a later match removes it.
TEST(CompareWithFile, WritesTheTextMadeBesideTheFileAndTellsWhere)
{
    const std::string dir = MakeTempDir();
    const std::string expected = dir + "/report.txt";
    const std::string actualFile = expected + ".actual";
    WriteFileBytes(expected, Report(100));

    const std::string made = Replaced(Report(100), "row 57\t", "row 57 changed\t");
    const std::string told = CompareWithFile(made, expected);
    // rfind at position 0 checks that the account begins with this text.
    EXPECT_EQ(told.rfind(expected + " is not the text made; the texts part at line 57", 0), 0u) << told;
    EXPECT_NE(told.find("  actual   57: row 57 changed\\t85.500000 KN\\r\\n\n"), std::string::npos) << told;
    EXPECT_NE(told.find("the whole text made is in " + actualFile), std::string::npos) << told;
    EXPECT_EQ(ReadFileBytes(actualFile), made);
    EXPECT_EQ(ReadFileBytes(expected), Report(100));

    // This match also removes the .actual file that the failed comparison above wrote.
    EXPECT_EQ(CompareWithFile(Report(100), expected), "");
    EXPECT_FALSE(fs::exists(actualFile));

    const std::string missing = dir + "/missing.txt";
    const std::string none = CompareWithFile("new text\r\n", missing);
    EXPECT_EQ(none, "there is no file " + missing + "; the whole text made is in " + missing + ".actual");
    EXPECT_EQ(ReadFileBytes(missing + ".actual"), "new text\r\n");
}

// The one switch that writes every expected file anew.
TEST(ExpectMatchesFile, WritesTheExpectedFileAnewOnlyWithTheSwitch)
{
    // The variable is saved here and restored at the end, so later tests see it as before.
    const char* before = std::getenv("SONDRIX_REGENERATE_FIXTURES");
    const std::string kept = before ? before : "";
    const std::string dir = MakeTempDir();
    const std::string file = dir + "/new/folder/report.txt";

    // Sets "" and then "1" to check both cases, which leaves the switch on for the calls that
    // follow.
    for (const char* value : {"", "1"}) {
        setenv("SONDRIX_REGENERATE_FIXTURES", value, 1);
        EXPECT_EQ(RegeneratingFixtures(), *value != '\0') << "\"" << value << "\"";
    }
    // The file lies in folders that do not exist yet, so this also checks that regeneration
    // creates them.
    ExpectMatchesFile(Report(2), file);
    EXPECT_EQ(ReadFileBytes(file), Report(2));
    WriteFileBytes(file + ".actual", "left by a failed run");
    ExpectMatchesFile(Report(3), file);
    EXPECT_EQ(ReadFileBytes(file), Report(3));
    EXPECT_FALSE(fs::exists(file + ".actual"));
    unsetenv("SONDRIX_REGENERATE_FIXTURES");
    EXPECT_FALSE(RegeneratingFixtures());
    // With the switch off, a match leaves no .actual file.
    ExpectMatchesFile(Report(3), file);
    EXPECT_FALSE(fs::exists(file + ".actual"));

    if (before)
        setenv("SONDRIX_REGENERATE_FIXTURES", kept.c_str(), 1);
}

} // namespace
} // namespace sondrix::testing
