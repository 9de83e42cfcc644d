#include "core/ini_file.h"

#include "support/fixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <optional>
#include <tuple>
#include <utility>
#include <stdexcept>
#include <string>

namespace sondrix {
namespace {

using testing::FixturePath;
using testing::MakeTempDir;
using testing::ReadFileBytes;
using testing::WriteFileBytes;

const std::string nul(1, '\0');

struct Lookup {
    const char* section;
    const char* key;
    const char* expected; // nullptr: missing
};

// Runs the lookups in order on one engine, since the engine's position
// carries from one read to the next.
void ExpectLookups(IniFile& ini, const std::string& file, std::initializer_list<Lookup> lookups)
{
    int step = 0;
    for (const Lookup& l : lookups) {
        ++step;
        std::string result;
        const int found = ini.ReadIniEntry(l.section, l.key, "<default>", result, 256, file);
        SCOPED_TRACE("step " + std::to_string(step) + ": [" + l.section + "] " + l.key);
        if (l.expected) {
            EXPECT_EQ(found, -1);
            EXPECT_EQ(result, std::string(l.expected) + nul);
        } else {
            EXPECT_EQ(found, 0);
            EXPECT_EQ(result, "<default>" + nul);
        }
    }
}

TEST(IniFileWriter, WritesCrLfLinesWithAnEmptyLineBeforeEveryLaterHeader)
{
    const std::string file = MakeTempDir() + "/out.ini";
    IniFile ini;
    ini.WriteIniEntry("Info" + nul, "Name" + nul, "Site 7" + nul, file + nul);
    ini.WriteIniEntry("info", "Depth", "  12", file); // same section, any case: no new header
    ini.WriteIniEntry("Second", "Eq", "a=b", file);
    ini.WriteIniEntry("Second", "Empty", "", file);
    ini.WriteIniEntry("Info", "Again", "x", file); // back to a section: a second header
    ini.WriteIniEntry("Info", "Broken", "one\r\ntwo\rthree\nfour", file);
    ini.CloseIniFiles();
    EXPECT_EQ(ReadFileBytes(file), "[Info]\r\nName=Site 7\r\nDepth=  12\r\n"
                                   "\r\n[Second]\r\nEq=a=b\r\nEmpty=\r\n"
                                   "\r\n[Info]\r\nAgain=x\r\nBroken=one  two three four\r\n");
}

// A run of keys takes the section and the file once; whatever comes between
// two of its keys (another section, another file, a close), the file holds
// the lines that single writes would have written.
TEST(IniFileWriter, ARunOfKeysWritesWhatSingleWritesWrite)
{
    const std::string dir = MakeTempDir();
    const std::string byRun = dir + "/run.ini", bySingles = dir + "/singles.ini", other = dir + "/other.ini";
    using Step = std::function<void(IniFile&, const std::string&)>;
    auto write = [](const char* section, const char* key, std::string value) -> Step {
        return [=](IniFile& ini, const std::string& file) { ini.WriteIniEntry(section, key, value, file); };
    };
    const Step steps[] = {
        write("A", "first", "0"),
        nullptr, nullptr,                          // keys of the run
        write("B", "between", "x"),                // another section
        nullptr,
        [&](IniFile& ini, const std::string&) { ini.WriteIniEntry("C", "k", "1", other); }, // another file
        nullptr, nullptr,
        [](IniFile& ini, const std::string&) { ini.CloseIniFiles(); },
        nullptr,
    };
    const std::pair<std::string, std::string> keys[] = {
        {"d0", "1.5"}, {"d1", "two\r\nlines"}, {"d2", "nul" + nul + "inside"}, {"d3", ""},
        {"d4", "4"}, {"d5", "5"}, {"d6", "6"}, {"d7", "7"},
    };
    for (const bool asRun : {true, false}) {
        const std::string& file = asRun ? byRun : bySingles;
        IniFile ini;
        IniFile::KeyRun run(ini, "R", file);
        std::size_t next = 0;
        for (const Step& step : steps) {
            if (step) {
                step(ini, file);
            } else if (asRun) {
                run.Write(keys[next].first, keys[next].second);
                ++next;
            } else {
                ini.WriteIniEntry("R", keys[next].first, keys[next].second, file);
                ++next;
            }
        }
        ini.CloseIniFiles();
    }
    EXPECT_EQ(ReadFileBytes(byRun), ReadFileBytes(bySingles));
    EXPECT_EQ(ReadFileBytes(byRun), "[R]\r\nd5=5\r\n"); // the close ended the file; the last key began it anew
}

// Lines a caller built itself go where the keys they hold would go: the first
// of them opens the run's section again after another section's key.
TEST(IniFileWriter, LinesOfARunGoWhereTheirKeysWould)
{
    const std::string dir = MakeTempDir();
    const std::string byLines = dir + "/lines.ini", byKeys = dir + "/keys.ini";
    {
        IniFile ini;
        IniFile::KeyRun run(ini, "R", byLines);
        run.WriteLines("d0=1\r\nd1=2\r\n");
        ini.WriteIniEntry("B", "between", "x", byLines);
        run.WriteLines("d2=3\r\nd3=\r\n");
        run.WriteLines("");
        run.WriteLines("d4=5\r\n");
        ini.CloseIniFiles();
    }
    {
        IniFile ini;
        for (const auto& [section, key, value] : {std::tuple{"R", "d0", "1"}, {"R", "d1", "2"}, {"B", "between", "x"},
                                                   {"R", "d2", "3"}, {"R", "d3", ""}, {"R", "d4", "5"}})
            ini.WriteIniEntry(section, key, value, byKeys);
        ini.CloseIniFiles();
    }
    EXPECT_EQ(ReadFileBytes(byLines), ReadFileBytes(byKeys));
    EXPECT_EQ(ReadFileBytes(byLines), "[R]\r\nd0=1\r\nd1=2\r\n\r\n[B]\r\nbetween=x\r\n\r\n[R]\r\nd2=3\r\nd3=\r\nd4=5\r\n");
}

TEST(IniFileWriter, ReplacesTheFileOnlyWhenClosedAndStartsAfreshOnReturn)
{
    const std::string dir = MakeTempDir();
    const std::string first = dir + "/first.ini";
    const std::string second = dir + "/second.ini";
    WriteFileBytes(first, "old contents\r\n");
    IniFile ini;
    ini.WriteIniEntry("A", "k", "1", first);
    EXPECT_EQ(ReadFileBytes(first), "old contents\r\n");
    ini.WriteIniEntry("B", "k", "2", second); // the switch closes the first file
    EXPECT_EQ(ReadFileBytes(first), "[A]\r\nk=1\r\n");
    ini.WriteIniEntry("C", "k", "3", first); // coming back empties it
    ini.CloseIniFiles();
    EXPECT_EQ(ReadFileBytes(first), "[C]\r\nk=3\r\n");
    EXPECT_EQ(ReadFileBytes(second), "[B]\r\nk=2\r\n");
    // Nothing but the two files is left in the folder.
    int files = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir))
        ++files;
    EXPECT_EQ(files, 2);
}

TEST(IniFileWriter, AFileThatCannotBeWrittenThrowsWithItsName)
{
    const std::string dir = MakeTempDir();
    for (const std::string& file : {dir + "/no such folder/x.ini", dir}) {
        IniFile ini;
        try {
            ini.WriteIniEntry("A", "k", "1", file);
            ADD_FAILURE() << "no error for " << file;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(file), std::string::npos) << e.what();
        }
        ini.CloseIniFiles(); // nothing left half-open
    }
}

TEST(IniFileWriter, AFailedCloseThrowsAndCreatesNothing)
{
    const std::string folder = MakeTempDir() + "/vanishing";
    std::filesystem::create_directory(folder);
    IniFile ini;
    ini.WriteIniEntry("A", "k", "1", folder + "/x.ini");
    std::filesystem::remove_all(folder);
    EXPECT_THROW(ini.CloseIniFiles(), std::runtime_error);
    EXPECT_FALSE(std::filesystem::exists(folder + "/x.ini"));
    EXPECT_NO_THROW(ini.CloseIniFiles());
}

TEST(IniFileReader, FollowsSectionsAndKeysAsTheyStandInAHandWrittenFile)
{
    IniFile ini;
    ExpectLookups(ini, FixturePath("ini/hand_written.ini"),
                  {
                      {"Info", "name", "Site 7"},        // key without regard to case
                      {"info", " depth ", " 12.5"},      // trimmed key, untrimmed value
                      {"INFO", "Eq", "a=b=c"},           // only the first "=" separates
                      {"Info", "Blank", ""},             // found, empty
                      {"Info", "Lead", "  two"},         // leading blanks kept
                      {"Info", "Name", "Site 7"},        // earlier in the section: the wrap
                      {"Info", "Trail", nullptr},        // "[Info] " is another header
                      {"Info ", "Trail", nullptr},       // and matches no section either
                      {"Second", "y", "2"},
                      {"Second", "x", "1"},              // wrap within the section
                      {"Info", "Later", "only in the second Info"}, // the occurrence met first
                      {"Info", "Name", "duplicate"},     // keys of that occurrence only
                      {"Third", "z", "3"},
                      {"Second", "Shared", "second"},    // earlier in the file: wrap to the start
                      {"Info", "Lead", nullptr},         // forward search meets the second Info
                      {"Nowhere", "x", nullptr},
                      {"Info", "Name", "duplicate"},     // a missing section changes nothing
                  });
}

TEST(IniFileReader, ASectionAskedTwiceInARowIsNotSearchedAgain)
{
    const std::string file = MakeTempDir() + "/twice.ini";
    WriteFileBytes(file, "[A]\r\na=1\r\n[A]\r\nb=2\r\n");
    IniFile ini;
    ExpectLookups(ini, file, {{"A", "a", "1"}, {"A", "b", nullptr}});
    ini.CloseIniFiles();
    ExpectLookups(ini, file, {{"A", "b", nullptr}, {"A", "a", "1"}});
}

TEST(IniFileReader, AMissingKeyNeverLeadsIntoTheNextSection)
{
    const std::string file = MakeTempDir() + "/next.ini";
    WriteFileBytes(file, "[A]\r\na=1\r\n\r\n[B]\r\nk=from B\r\n");
    IniFile ini;
    ExpectLookups(ini, file,
                  {
                      {"A", "k", nullptr}, // first key of a freshly found section, missing
                      {"A", "k", nullptr}, // must not find B's key
                      {"A", "x", nullptr},
                      {"A", "k", nullptr},
                      {"A", "a", "1"},
                      {"B", "k", "from B"},
                  });
}

// A section that a file may hold at its place is asked for by the header
// that comes next, and only that one: the reads of its keys start there.
TEST(IniFileReader, ASectionFollowsOnlyWhereItsHeaderIsTheNextOne)
{
    const std::string file = MakeTempDir() + "/follows.ini";
    WriteFileBytes(file, "[A]\r\na=1\r\nb=2\r\n\r\n[B]\r\nk=from B\r\n[C]\r\nc=3\r\n");
    IniFile ini;
    ExpectLookups(ini, file, {{"A", "a", "1"}});
    EXPECT_FALSE(ini.SectionFollows("C", file)) << "[B] stands between";
    EXPECT_TRUE(ini.SectionFollows("b", file)) << "headers without regard to case, past A's last key";
    ExpectLookups(ini, file, {{"B", "k", "from B"}});
    EXPECT_FALSE(ini.SectionFollows("Nowhere", file));
    EXPECT_TRUE(ini.SectionFollows("C", file));
    ExpectLookups(ini, file, {{"C", "c", "3"}});
    EXPECT_FALSE(ini.SectionFollows("C", file)) << "nothing follows the last section";
    ini.CloseIniFiles();
    EXPECT_TRUE(ini.SectionFollows("A", file)) << "a file opened afresh starts at its first header";
    EXPECT_FALSE(ini.SectionFollows("A", MakeTempDir() + "/missing.ini"));
}

// The long sections are read key by key with ReadIniView, which takes a key
// standing on the next line at once: every line that is not plainly that
// key must read as the general lookup reads it.
TEST(IniFileReader, ViewsOfKeysInFileOrderReadAsTheGeneralLookup)
{
    const std::string file = MakeTempDir() + "/order.ini";
    const char bytes[] = "[A]\r\nd0=1\r\nd1=#ERROR#\r\nd2=2\0" "5\r\nD3=3\r\n d4 =4\r\nd5=a#b\r\nd6=6\nd7=7\r"
                         "d9=9\r\nd8=8\r\nd9=late\r\nd6=again\r\ne0=12345678#\r\ne1=#2345678901\r\ne2=123456789012\0" "x\r\n"
                         "e3=123456789012345\r\nlongerkey12=value\r\n[B]\r\nd10=from B\r\nd0=B0\r\n";
    WriteFileBytes(file, std::string(bytes, sizeof bytes - 1));
    const std::pair<const char*, const char*> reads[] = {
        {"A", "d0"}, {"A", "d1"}, {"A", "d2"}, {"A", "d3"}, {"A", "d4"}, {"A", "d5"}, {"A", "d6"},
        {"A", "d7"}, {"A", "d8"}, {"A", "d9"}, {"A", "d6"}, {"A", "d10"}, {"A", "d0"}, {"B", "d10"},
        {"B", "d0"}, {"B", "d0"}, {"A", "=d0"}, {"A", ""}, {"A", "e0"}, {"A", "e1"}, {"A", "e2"},
        {"A", "e3"}, {"A", "longerkey12"}, {"A", "longerkey13"},
    };
    IniFile viewed, general;
    for (const auto& [section, key] : reads) {
        SCOPED_TRACE(std::string("[") + section + "] " + key);
        std::string expected;
        const bool found = general.ReadIniValue(section, key, expected, file) == 0;
        const std::optional<std::string_view> view = viewed.ReadIniView(section, key, file);
        ASSERT_EQ(view.has_value(), found);
        EXPECT_EQ(viewed.IniError(), !found);
        if (found) {
            EXPECT_EQ(std::string(*view), expected);
        }
    }
}

// A file of megabytes is read another way than a small one: its lines, at
// every position a line end can take, read the same, and so do a byte-order
// mark, Latin-1 text and keys whose first letter differs only in case or
// which stand after blanks.
TEST(IniFileReader, AFileOfMegabytesReadsAsASmallOne)
{
    const char* ends[] = {"\r\n", "\n", "\r"};
    for (const bool latin1 : {false, true}) {
        SCOPED_TRACE(latin1 ? "Latin-1" : "UTF-8 with a byte-order mark");
        std::string bytes = latin1 ? "[A]\r\n" : "\xEF\xBB\xBF[A]\r\n";
        const int count = 320000;
        for (int i = 0; i < count; ++i) {
            bytes += "k" + std::to_string(i) + "=" + std::string(static_cast<std::size_t>(i % 11), 'v');
            bytes += ends[i % 3];
        }
        bytes += latin1 ? " Blank = M\xFCller\r\n" : " Blank = M\xC3\xBCller\r\n";
        bytes += "Upper=U\r\n[B]\r\nk0=from B";
        ASSERT_GT(bytes.size(), std::size_t{4} << 20);
        const std::string file = MakeTempDir() + "/large.ini";
        WriteFileBytes(file, bytes);

        IniFile ini;
        // The general lookup, past every reading, first.
        EXPECT_EQ(ini.GetIniString("A", "blank", "", file), " M\xC3\xBCller"); // the value keeps its blank
        EXPECT_EQ(ini.GetIniString("A", "upper", "", file), "U");
        EXPECT_EQ(ini.GetIniString("A", "K319999", "", file), std::string(319999 % 11, 'v'));
        int wrong = 0;
        for (int i = 0; i < count; ++i) {
            const std::optional<std::string_view> v = ini.ReadIniView("A", "k" + std::to_string(i), file);
            if (!v || *v != std::string(static_cast<std::size_t>(i % 11), 'v'))
                ++wrong;
        }
        EXPECT_EQ(wrong, 0);
        EXPECT_EQ(ini.GetIniString("B", "k0", "", file), "from B");
    }
}

TEST(IniFileReader, TakesTheArgumentsUpToTheirFirstNull)
{
    const std::string file = MakeTempDir() + "/nul.ini";
    WriteFileBytes(file, "[A]\r\nkey=value\r\n");
    IniFile ini;
    std::string result;
    EXPECT_EQ(ini.ReadIniEntry("A" + nul + "junk", "key" + nul, "d" + nul, result, 255, file + nul), -1);
    EXPECT_EQ(result, "value" + nul);
    EXPECT_EQ(ini.GetIniString("A", "key", "d", file), "value");
    EXPECT_EQ(ini.GetIniString("A", "none", "d" + nul, file), "d");
}

TEST(IniFileReader, AcceptsEveryLineEnd)
{
    struct Case {
        const char* name;
        std::string bytes;
    };
    const Case cases[] = {
        {"CR LF", "[A]\r\na=1\r\n\r\n[B]\r\nb=2\r\nc=3\r\n"},
        {"LF", "[A]\na=1\n\n[B]\nb=2\nc=3\n"},
        {"CR", "[A]\ra=1\r\r[B]\rb=2\rc=3\r"},
        {"mixed, no final line end", "[A]\ra=1\n\r\n[B]\r\nb=2\nc=3"},
    };
    const std::string dir = MakeTempDir();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = dir + "/ends.ini";
        WriteFileBytes(file, c.bytes);
        IniFile ini;
        ExpectLookups(ini, file, {{"B", "c", "3"}, {"B", "b", "2"}, {"A", "a", "1"}, {"B", "x", nullptr}});
    }
}

TEST(IniFileReader, ReadsAFileThatIsNotUtf8AsLatin1)
{
    const std::string dir = MakeTempDir();
    WriteFileBytes(dir + "/latin1.ini", "[Stra\xDF" "e]\r\nName=M\xFCller\r\n");
    WriteFileBytes(dir + "/utf8.ini", "\xEF\xBB\xBF[Stra\xC3\x9F" "e]\r\nName=M\xC3\xBCller\r\n");
    for (const char* name : {"/latin1.ini", "/utf8.ini"}) {
        SCOPED_TRACE(name);
        IniFile ini;
        EXPECT_EQ(ini.GetIniString("Stra\xC3\x9F" "e", "Name", "", dir + name), "M\xC3\xBCller");
    }
}

TEST(IniFileReader, AMissingFileReadsAsMissingKeysEveryTimeUntilItExists)
{
    const std::string file = MakeTempDir() + "/later.ini";
    IniFile ini;
    ExpectLookups(ini, file, {{"A", "a", nullptr}, {"A", "a", nullptr}});
    EXPECT_TRUE(ini.InputOpenFailed());
    WriteFileBytes(file, "[A]\r\na=1\r\n");
    ExpectLookups(ini, file, {{"A", "a", "1"}});
    EXPECT_FALSE(ini.InputOpenFailed());
}

// A reader of a few sections stops at the first header after the last of
// them, in whatever order they stand; the end section still ends the read
// when it comes first.
TEST(IniFileReader, EndsAfterTheSectionsAskedForWhereverTheyStand)
{
    const std::string file = MakeTempDir() + "/some.ini";
    WriteFileBytes(file, "[B]\r\nb=1\r\n[X]\r\nx=2\r\n[a]\r\na=3\r\n[C]\r\nc=4\r\n[B]\r\nlate=5\r\n");
    IniFile ini;
    ini.SetInputEndsAfterSections({"A", "B"});
    ExpectLookups(ini, file, {{"B", "b", "1"}, {"X", "x", "2"}, {"A", "a", "3"}, {"C", "c", nullptr},
                              {"B", "late", nullptr}});
    ini.CloseIniFiles();
    ini.SetInputEndsAtSection("X");
    ExpectLookups(ini, file, {{"B", "b", "1"}, {"X", "x", nullptr}, {"A", "a", nullptr}});
    ini.CloseIniFiles();
    ini.SetInputEndsAtSection(std::string());
    ini.SetInputEndsAfterSections({});
    ExpectLookups(ini, file, {{"C", "c", "4"}});
}

TEST(IniFileReader, ReadingTheFileBeingWrittenClosesItFirst)
{
    const std::string file = MakeTempDir() + "/both.ini";
    IniFile ini;
    ini.WriteIniEntry("A", "a", "1", file);
    ini.WriteIniEntry("B", "b", "2", file);
    ExpectLookups(ini, file, {{"B", "b", "2"}, {"A", "a", "1"}});
    // Writing to it again starts a new file; reading it again starts at its top.
    ini.WriteIniEntry("C", "c", "3", file);
    ExpectLookups(ini, file, {{"C", "c", "3"}, {"A", "a", nullptr}});
}

} // namespace
} // namespace sondrix

namespace sondrix {
namespace {

TEST(IniFileTypedValues, WritesTheInvariantShortForm)
{
    const std::string file = testing::MakeTempDir() + "/typed.ini";
    IniFile ini;
    ini.WriteIniValue("Pile Data", "Half", 0.5f, file);
    ini.WriteIniValue("Pile Data", "Quarter", -0.25, file);
    ini.WriteIniValue("Pile Data", "Minus", int16_t{-1}, file);
    ini.WriteIniValue("Pile Data", "Long", int32_t{100000}, file);
    ini.WriteIniValue("Pile Data", "Small", 1e-6, file);
    ini.WriteIniValue("Pile Data", "Flag", true, file);
    ini.WriteIniValue("Pile Data", "Text", " as is ", file);
    ini.WriteIniVariant("Settings", "Off", false, file);
    ini.CloseIniFiles();
    EXPECT_EQ(testing::ReadFileBytes(file), "[Pile Data]\r\nHalf=.5\r\nQuarter=-.25\r\nMinus=-1\r\nLong=100000\r\n"
                                            "Small=1E-06\r\nFlag=True\r\nText= as is \r\n"
                                            "\r\n[Settings]\r\nOff=False\r\n");
}

// What a variable holds after reading the value text, nothing when the read
// counts as missing (IniError set, variable unchanged).
template <typename T>
std::optional<T> ReadAs(const std::string& file, const std::string& value, T before)
{
    testing::WriteFileBytes(file, "[S]\r\nk=" + value + "\r\n");
    IniFile ini;
    ini.SetIniError(false);
    T variable = before;
    const int rc = ini.ReadIniValue("S", "k", variable, file);
    EXPECT_EQ(rc == 1, ini.IniError());
    if (rc == 1) {
        EXPECT_EQ(variable, before) << "a missing read changed the variable";
        return std::nullopt;
    }
    return variable;
}

TEST(IniFileTypedValues, ReadsByTheReceivingType)
{
    const std::string file = testing::MakeTempDir() + "/read.ini";
    using B = std::optional<bool>;
    const std::pair<const char*, B> booleans[] = {
        {"True", true}, {"false", false}, {"TRUE", true}, {"0", false}, {"-1", true}, {"2.5", true},
        {"", std::nullopt}, {"yes", std::nullopt}, {"1x", std::nullopt}, {"#ERROR#", std::nullopt},
    };
    for (const auto& [text, expected] : booleans)
        EXPECT_EQ(ReadAs(file, text, true), expected) << "Boolean of \"" << text << '"';

    using I16 = std::optional<int16_t>;
    const std::pair<const char*, I16> shorts[] = {
        {"-1", int16_t{-1}}, {"32767", int16_t{32767}}, {"2.5", int16_t{2}}, {"3.5", int16_t{4}},
        {"12abc", int16_t{12}}, {"abc", int16_t{0}}, {"", int16_t{0}},
        {"32768", std::nullopt}, {"40000", std::nullopt}, {"-32769", std::nullopt},
    };
    for (const auto& [text, expected] : shorts)
        EXPECT_EQ(ReadAs(file, text, int16_t{7}), expected) << "int16 of \"" << text << '"';

    EXPECT_EQ(ReadAs(file, "100000", int32_t{7}), 100000);
    EXPECT_EQ(ReadAs(file, "3000000000", int32_t{7}), std::nullopt);
    EXPECT_EQ(ReadAs(file, "3000000000", int64_t{7}), int64_t{3000000000});
    EXPECT_EQ(ReadAs(file, "1E-06", 0.0), 1e-6);
    EXPECT_EQ(ReadAs(file, " -.25 m", 0.0), -0.25);
    EXPECT_EQ(ReadAs(file, ".1", 0.0f), 0.1f);
    EXPECT_EQ(ReadAs(file, "1E+39", 0.0f), std::nullopt);
    EXPECT_EQ(ReadAs(file, "", std::string("before")), std::string());
    EXPECT_EQ(ReadAs(file, "  two", std::string("before")), std::string("  two"));
    EXPECT_EQ(ReadAs(file, "x#ERROR#y", std::string("before")), std::nullopt);
}

TEST(IniFileTypedValues, AMissingKeyOrFileSetsIniErrorAndKeepsTheVariable)
{
    const std::string dir = testing::MakeTempDir();
    const std::string file = dir + "/keys.ini";
    testing::WriteFileBytes(file, "[S]\r\nk=5\r\n");
    IniFile ini;
    double value = 9;
    EXPECT_EQ(ini.ReadIniValue("S", "k", value, file), 0);
    EXPECT_FALSE(ini.IniError());
    EXPECT_EQ(value, 5);
    EXPECT_EQ(ini.ReadIniValue("S", "other", value, file), 1);
    EXPECT_TRUE(ini.IniError());
    EXPECT_EQ(value, 5);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(ini.ReadIniValue("S", "k", value, dir + "/absent.ini"), 1);
        EXPECT_TRUE(ini.IniError());
    }
    EXPECT_EQ(value, 5);
}

TEST(IniFileTypedValues, ValuesReadBackAsWritten)
{
    const std::string file = testing::MakeTempDir() + "/round.ini";
    const double doubles[] = {0.1, -1.0 / 3, 12345.678901234, 1e-300, 6.894757293168361};
    const float floats[] = {0.1f, 0.5f, -1.0f / 3, 1e-6f, 3.4e38f};
    IniFile ini;
    for (std::size_t i = 0; i < std::size(doubles); ++i)
        ini.WriteIniValue("D", "d" + std::to_string(i), doubles[i], file);
    for (std::size_t i = 0; i < std::size(floats); ++i)
        ini.WriteIniValue("F", "f" + std::to_string(i), floats[i], file);
    ini.CloseIniFiles();
    for (std::size_t i = 0; i < std::size(doubles); ++i) {
        double d = 0;
        ini.ReadIniValue("D", "d" + std::to_string(i), d, file);
        EXPECT_NEAR(d, doubles[i], std::abs(doubles[i]) * 1e-14);
    }
    for (std::size_t i = 0; i < std::size(floats); ++i) {
        float f = 0;
        ini.ReadIniValue("F", "f" + std::to_string(i), f, file);
        EXPECT_FLOAT_EQ(f, floats[i]); // 7 digits come within a few units of the last place
    }
}

} // namespace
} // namespace sondrix
