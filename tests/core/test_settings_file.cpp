/*
 * Tests the settings file that carries the default folder and the file history between runs.
 * ReadOrCreateSettings reads the Settings section, or creates the file when it is missing.
 * LoadHistory fills a FileHistory from the same path, and WriteSettings replaces the file with
 * both at the end of a run. One IniFile serves every call of a test, in the order a run makes
 * them. Results are checked against literal CRLF bytes or fixture files.
 */
#include "core/file_history.h"
#include "core/ini_file.h"
#include "core/settings_file.h"

#include "support/fixtures.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace sondrix {
namespace {

using testing::ReadFileBytes;

TEST(SettingsFile, FirstStartCreatesTheFileWithTheProgramFolder)
{
    // The configuration folder does not exist yet on a new user's machine.
    const std::string path = SettingsFilePath(testing::MakeTempDir() + "/config/Sondrix");
    IniFile ini;
    AppSettings s = ReadOrCreateSettings(ini, path, "/opt/sondrix/share");
    EXPECT_EQ(s.Version, "Sondrix 1.0");
    EXPECT_EQ(s.DefaultDir, "/opt/sondrix/share");
    // On first start the file holds only the Settings section with its two keys; no history
    // section is written yet.
    EXPECT_EQ(ReadFileBytes(path), "[Settings]\r\nVersion=Sondrix 1.0\r\nDefaultDir=/opt/sondrix/share\r\n");

    FileHistory h;
    LoadHistory(ini, path, h);
    EXPECT_EQ(h.Count(), 0);
    // A file without history gives an empty list that still has room for eight entries.
    EXPECT_EQ(h.MaxItems(), 8);
}

TEST(SettingsFile, ExistingFileGivesItsDefaultFolderAndIsNotRewrittenAtStart)
{
    const std::string dir = testing::MakeTempDir();
    struct Case {
        const char* fixture;
        const char* defaultDir;
    } cases[] = {
        {"max3_five_items.ini", "/home/user/cpt"},
        {"empty_default_dir.ini", "/prog"}, // empty means the program folder
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fixture);
        // Each fixture's bytes overwrite the same path, so a case never sees what the case before
        // it left there.
        const std::string bytes = ReadFileBytes(testing::FixturePath(std::string("settings/") + c.fixture));
        const std::string path = SettingsFilePath(dir);
        testing::WriteFileBytes(path, bytes);
        IniFile ini;
        AppSettings s = ReadOrCreateSettings(ini, path, "/prog");
        EXPECT_EQ(s.DefaultDir, c.defaultDir);
        EXPECT_EQ(s.Version, "Sondrix 1.0");
        EXPECT_EQ(ReadFileBytes(path), bytes);
    }
}

TEST(SettingsFile, WrittenAnewAtTheEndWithBothSections)
{
    const std::string path = SettingsFilePath(testing::MakeTempDir());
    testing::WriteFileBytes(path, "[Settings]\r\nVersion=Sondrix 0.9\r\nDefaultDir=/old\r\nExtra=1\r\n");
    AppSettings s;
    s.DefaultDir = "/home/user/projects";
    FileHistory h;
    h.Add("/home/user/projects/pier 4.sdx");
    h.Add("/home/user/projects/abutment.sdx");
    IniFile ini;
    WriteSettings(ini, path, s, h);
    testing::ExpectMatchesFixture(ReadFileBytes(path), "settings/written_anew.ini");
    // And read back as the next start reads it.
    FileHistory back;
    EXPECT_EQ(ReadOrCreateSettings(ini, path, "/prog").DefaultDir, "/home/user/projects");
    LoadHistory(ini, path, back);
    EXPECT_EQ(back.Files(), h.Files());
}

TEST(SettingsFile, UnwritableFolderIsReportedAndLeavesNoFile)
{
    const std::string dir = testing::MakeTempDir();
    // A regular file stands where the settings folder has to be, so the write cannot create that
    // folder.
    testing::WriteFileBytes(dir + "/blocker", "a file where the folder should be");
    const std::string path = SettingsFilePath(dir + "/blocker");
    IniFile ini;
    // Start-up goes on with the defaults.
    EXPECT_EQ(ReadOrCreateSettings(ini, path, "/prog").DefaultDir, "/prog");
    try {
        WriteSettings(ini, path, AppSettings{}, FileHistory{});
        FAIL() << "no error reported";
    } catch (const std::runtime_error& e) {
        // The message has to name the failing path.
        EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
    }
    // The engine is usable afterwards.
    const std::string good = SettingsFilePath(dir);
    WriteSettings(ini, good, AppSettings{"Sondrix 1.0", "/d"}, FileHistory{});
    EXPECT_TRUE(std::filesystem::exists(good));
}

} // namespace
} // namespace sondrix
