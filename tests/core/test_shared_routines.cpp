/*
 * Tests the text, path and file helpers by looping over local tables of inputs and expected
 * outputs, and reports the failing input with each expectation. The user-interface helpers are
 * tested through a fake UI service that records what it is asked to do. OrderedFakeUi extends that
 * fake so the order of calls can be checked as well. Spinner is the only helper here that keeps
 * state between calls.
 */
#include "core/shared_routines.h"

#include "support/fake_ui_services.h"
#include "support/fixtures.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace sondrix {
namespace {

using Fields = std::vector<std::string>;

TEST(SplitLine, FieldsWithAndWithoutCollapsing)
{
    // The line is first trimmed of blanks at both ends, so "    " gives one empty field.
    // Collapsing keeps the first field even when it is empty and drops every later empty field:
    // ";;;" gives four empty fields plain but one collapsed.
    struct Case {
        const char* line;
        char delimiter;
        Fields plain;
        Fields collapsed;
    } cases[] = {
        {"a,,b", ',', {"a", "", "b"}, {"a", "b"}},
        {"", ',', {""}, {""}},
        {"    ", ' ', {""}, {""}},
        {"  1   2  3 ", ' ', {"1", "", "", "2", "", "3"}, {"1", "2", "3"}},
        {",a,b", ',', {"", "a", "b"}, {"", "a", "b"}},
        {"  ,a", ',', {"", "a"}, {"", "a"}},
        {"x, ", ',', {"x", ""}, {"x"}}, // trimmed first, so the trailing delimiter gives an empty field
        {"a,,", ',', {"a", "", ""}, {"a"}},
        {";;;", ';', {"", "", "", ""}, {""}},
        {"a\tb\t\tc", '\t', {"a", "b", "", "c"}, {"a", "b", "c"}},
        {" a ; b ", ';', {"a ", " b"}, {"a ", " b"}}, // only the ends are trimmed
        {"\ta,b", ',', {"\ta", "b"}, {"\ta", "b"}},  // trimming removes blanks, not tabs
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SplitLine(c.line, c.delimiter), c.plain) << '"' << c.line << '"';
        EXPECT_EQ(SplitLine(c.line, c.delimiter, true), c.collapsed) << '"' << c.line << "\" collapsed";
    }
}

TEST(SplitLine, HasNoFieldLimit)
{
    std::string line;
    for (int i = 0; i < 300; ++i)
        line += (i ? "," : "") + std::to_string(i);
    Fields fields = SplitLine(line, ',');
    ASSERT_EQ(fields.size(), 300u);
    EXPECT_EQ(fields[0], "0");
    EXPECT_EQ(fields[256], "256");
    EXPECT_EQ(fields[299], "299");
}

TEST(FileNames, StripPath)
{
    // Slash and backslash both count as separators, whichever comes last, and a path ending in a
    // separator has an empty name.
    const char* const cases[][2] = {
        {"/home/user/data/file.sdx", "file.sdx"},
        {"C:\\data\\file.sdx", "file.sdx"},
        {"a/b\\c.txt", "c.txt"},
        {"file.sdx", "file.sdx"},
        {"/home/user/", ""},
        {"C:\\data\\", ""},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StripPath(c[0]), c[1]) << c[0];
}

TEST(FileNames, GetExtensionLooksAtTheFileNameOnly)
{
    // A point in a folder name never counts, only one in the last path part, and a trailing point
    // gives an empty extension.
    const char* const cases[][2] = {
        {"file.dat", "dat"},
        {"file", ""},
        {"a.b.dat", "dat"},
        {"file.", ""},
        {"/x/y.z/f.pro", "pro"},
        {"/x/my.folder/file", ""},
        {"C:\\my.dir\\file", ""},
        {"/x/my.folder/", ""},
        {"C:\\my.dir\\f.txt", "txt"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetExtension(c[0]), c[1]) << c[0];
}

TEST(FileNames, ChangeExtension)
{
    // The new extension replaces what follows the last point of the file name, or is appended with
    // a point when there is none. One leading point of the new extension is dropped, and an empty
    // one leaves the bare point.
    const char* const cases[][3] = {
        {"file.dat", "pro", "file.pro"},
        {"file.dat", ".pro", "file.pro"},
        {"file", "pro", "file.pro"},
        {"file.", "pro", "file.pro"},
        {"file.dat", "", "file."},
        {"file", "..pro", "file..pro"}, // only one leading point is dropped
        {"/x/my.folder/file", "sdx", "/x/my.folder/file.sdx"},
        {"C:\\my.dir\\file.txt", ".sdx", "C:\\my.dir\\file.sdx"},
        {"/x/a.b/c.d.e", "pil", "/x/a.b/c.d.pil"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ChangeExtension(c[0], c[1]), c[2]) << c[0] << " + " << c[1];
}

TEST(Substitute, ReplacesEveryOccurrenceAndAlwaysEnds)
{
    // The length is given explicitly so the string keeps its embedded null characters.
    const std::string withNulls("a\0b\0", 4);
    struct Case {
        std::string input, search, replacement, expected;
    } cases[] = {
        {withNulls, std::string(1, '\0'), "", "ab"},
        {"\"name\"", "\"", "", "name"},
        {"hello", "xyz", "", "hello"},
        {"a;;;b", ";;", ";", "a;b"}, // occurrences that a shorter replacement creates go too
        {"aabb", "ab", "", ""},
        {"abc", "", "x", "abc"},      // nothing to search for
        {"x", "x", "xx", "xx"},       // a replacement holding the search text is applied once
        {"aa", "a", "aa", "aaaa"},
        {"ab ab", "ab", "ba", "ba ba"},
        {"aab", "ab", "ba", "aba"},   // same length: one pass
        {"", "a", "b", ""},
    };
    // Passes repeat while the replacement is shorter than the search text, so "aabb" loses "ab"
    // twice and ends empty. An equal or longer replacement gets a single pass, which keeps the
    // loop finite.
    for (const Case& c : cases)
        EXPECT_EQ(Substitute(c.input, c.search, c.replacement), c.expected)
            << '"' << c.input << "\" / \"" << c.search << "\" -> \"" << c.replacement << '"';
}

TEST(FileExists, OnlyForAReadableRegularFile)
{
    namespace fs = std::filesystem;
    const std::string dir = testing::MakeTempDir();
    const std::string file = dir + "/sounding.sdx";
    testing::WriteFileBytes(file, "x");
    // Beside the plain file come a folder, a link to the file and a link to nothing, all ending in
    // .sdx, so the name alone cannot decide.
    fs::create_directory(dir + "/folder.sdx");
    fs::create_symlink(file, dir + "/link.sdx");
    fs::create_symlink(dir + "/gone", dir + "/dangling.sdx");

    EXPECT_TRUE(FileExists(file));
    EXPECT_TRUE(FileExists(dir + "/link.sdx"));
    EXPECT_FALSE(FileExists(dir + "/folder.sdx"));
    EXPECT_FALSE(FileExists(dir));
    EXPECT_FALSE(FileExists(dir + "/dangling.sdx"));
    EXPECT_FALSE(FileExists(dir + "/missing.sdx"));
    EXPECT_FALSE(FileExists(""));

    if (geteuid() != 0) { // root reads any file
        const std::string locked = dir + "/locked.sdx";
        testing::WriteFileBytes(locked, "x");
        // Mode 0 removes read permission: the file exists but must not count.
        chmod(locked.c_str(), 0);
        EXPECT_FALSE(FileExists(locked));
    }
}

// Records the order of the calls that the fake only counts.
class OrderedFakeUi : public testing::FakeUiServices {
public:
    // Each override records its call, with the text for status, then passes it on so the fake's
    // own counts and records stay as they were.
    std::vector<std::string> calls;
    void Beep() override
    {
        calls.push_back("beep");
        FakeUiServices::Beep();
    }
    void LetEventsRun() override
    {
        calls.push_back("events");
        FakeUiServices::LetEventsRun();
    }
    void SetStatusText(const std::string& text) override
    {
        calls.push_back("status " + text);
        FakeUiServices::SetStatusText(text);
    }
    MsgResult Message(const std::string& text, MsgButtons buttons, MsgIcon icon,
                      const std::string& title = std::string()) override
    {
        calls.push_back("message");
        return FakeUiServices::Message(text, buttons, icon, title);
    }
};

TEST(UiRoutines, SetStatusLetsEventsRunFirst)
{
    OrderedFakeUi ui;
    SetStatus(ui, "Loading Data /");
    SetStatus(ui, "");
    // Every status change lets pending events run first, and an empty text is still set.
    EXPECT_EQ(ui.calls, (std::vector<std::string>{"events", "status Loading Data /", "events", "status "}));
}

TEST(UiRoutines, ShowErrorBeepsThenShowsTheExclamationBox)
{
    OrderedFakeUi ui;
    ShowError(ui, 53, "File not found", "VorForm");
    EXPECT_EQ(ui.calls, (std::vector<std::string>{"beep", "message"}));
    ASSERT_EQ(ui.messages.size(), 1u);
    // The error number and message are joined by a comma and two blanks, then a carriage return
    // comes before the module name.
    EXPECT_EQ(ui.messages[0].text, "Error 53,  File not found\rin module VorForm");
    EXPECT_EQ(ui.messages[0].buttons, MsgButtons::Ok);
    EXPECT_EQ(ui.messages[0].icon, MsgIcon::Exclamation);
    EXPECT_EQ(ui.messages[0].title, kDefaultMessageTitle);
}

TEST(UiRoutines, CenterForm)
{
    testing::FakeUiServices ui;
    ui.screenWidthTwips = 28800;
    ui.screenHeightTwips = 16200;
    // Half the screen minus half the form: (28800-6000)/2 = 11400 and (16200-4001)/2 = 6099.5.
    FormPosition p = CenterForm(ui, 6000, 4001);
    EXPECT_EQ(p.left, 11400);
    EXPECT_EQ(p.top, 6100); // 6099.5 to the even whole number
    p = CenterForm(ui, 30000, 16200); // larger than the screen: off its left edge
    EXPECT_EQ(p.left, -600);
    EXPECT_EQ(p.top, 0);
}

TEST(SmallHelpers, SpinnerTurns)
{
    Spinner spinner;
    std::string turned;
    // Nine calls run the four-character cycle twice and start it again, showing that it wraps.
    for (int i = 0; i < 9; ++i)
        turned += spinner.Next();
    EXPECT_EQ(turned, "/-\\|/-\\|/");
}

TEST(SmallHelpers, NullTerminateAndSelectValue)
{
    EXPECT_EQ(NullTerminate("12.5"), std::string("12.5\0", 5));
    EXPECT_EQ(NullTerminate(""), std::string(1, '\0'));
    // A nonzero selector, here -1, picks the first value and zero picks the second.
    EXPECT_EQ(SelectValue(-1, 1.5, 2.5), 1.5);
    EXPECT_EQ(SelectValue(0, std::string("a"), std::string("b")), "b");
}

} // namespace
} // namespace sondrix
