/*
 * Tests FileHistory, a bounded list of recent file paths. Adding a path moves an equal path to the
 * end and drops the oldest one past the maximum. Bound callbacks receive the menu elements, a
 * separator then the file names, on every change. LoadFrom and SaveTo move the list through an
 * IniFile under a section. Each settings case builds its own IniFile and FileHistory, and the save
 * test closes the IniFile before reading the bytes, since the file is replaced only on close.
 */
#include "core/file_history.h"
#include "core/ini_file.h"

#include "support/fixtures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace sondrix {
namespace {

using testing::FixturePath;

// Keeps the captions of visible elements only. The separator "-" is hidden while the list is
// empty, so it shows up here only once a file has been added.
std::vector<std::string> Captions(const std::vector<HistoryMenuElement>& elements)
{
    std::vector<std::string> captions;
    for (const auto& e : elements)
        if (e.visible)
            captions.push_back(e.caption);
    return captions;
}

TEST(FileHistory, AddMovesAnEqualPathToTheEndAndDropsTheOldest)
{
    FileHistory h;
    for (int i = 1; i <= 8; ++i)
        h.Add("/p/f" + std::to_string(i) + ".sdx");
    // Adding f3 again to the full list f1..f8 moves it to position 8 and shifts f4..f8 down one,
    // so position 3 now holds f4 and the count stays 8.
    h.Add("/p/f3.sdx");
    EXPECT_EQ(h.Count(), 8);
    EXPECT_EQ(h.GetFileName(8), "/p/f3.sdx");
    EXPECT_EQ(h.GetFileName(3), "/p/f4.sdx");

    h.Add("/p/f9.sdx"); // the ninth path drops the oldest
    EXPECT_EQ(h.Count(), 8);
    EXPECT_EQ(h.GetFileName(1), "/p/f2.sdx");
    EXPECT_EQ(h.GetFileName(8), "/p/f9.sdx");
    // Positions are 1-based, so both 0 and 9 lie outside the 8 entries.
    EXPECT_THROW(h.GetFileName(9), std::out_of_range);
    EXPECT_THROW(h.GetFileName(0), std::out_of_range);
}

TEST(FileHistory, PathsDifferingInLetterCaseAreDifferentFiles)
{
    FileHistory h;
    h.Add("/p/Site.sdx");
    h.Add("/p/site.sdx");
    // An empty path is not added, and the comparison is case-sensitive, so both spellings stay as
    // two entries.
    h.Add("");
    ASSERT_EQ(h.Count(), 2);
    EXPECT_EQ(h.GetFileName(1), "/p/Site.sdx");
    EXPECT_EQ(h.GetFileName(2), "/p/site.sdx");
}

TEST(FileHistory, BoundMenusShowTheSeparatorAndTheFileNamesInListOrder)
{
    FileHistory h;
    std::vector<std::vector<HistoryMenuElement>> drawn;
    // Associate draws the current elements once at binding and again after each Add; the returned
    // key is what Dissociate takes to unbind.
    const std::string key = h.Associate([&](const auto& elements) { drawn.push_back(elements); });
    ASSERT_EQ(drawn.size(), 1u);
    ASSERT_EQ(drawn[0].size(), 1u);
    EXPECT_EQ(drawn[0][0].caption, "-");
    EXPECT_FALSE(drawn[0][0].visible);

    h.Add("/data/site a/first.sdx");
    h.Add("C:\\old\\second.sdx");
    // One draw at binding plus one per Add gives three. The captions are base names whether the
    // path uses "/" or "\".
    ASSERT_EQ(drawn.size(), 3u);
    EXPECT_EQ(Captions(drawn.back()), (std::vector<std::string>{"-", "first.sdx", "second.sdx"}));

    h.Dissociate(key);
    h.Add("/x/third.sdx");
    // After Dissociate the callback gets no further draws, though MenuElements still reflects the
    // new path.
    EXPECT_EQ(drawn.size(), 3u);
    EXPECT_EQ(Captions(h.MenuElements()), (std::vector<std::string>{"-", "first.sdx", "second.sdx", "third.sdx"}));
}

struct LoadCase {
    const char* fixture;
    int maxItems;
    std::vector<std::string> files;
};

class FileHistoryLoad : public ::testing::TestWithParam<LoadCase> {};

TEST_P(FileHistoryLoad, KeepsTheLastMaxItemsPathsOfTheFile)
{
    const auto& c = GetParam();
    IniFile ini;
    FileHistory h;
    // The cases show that only the last MaxItems paths are kept, that a missing numbered item is
    // skipped rather than ending the list, and that an empty list gives the default maximum of 8.
    h.LoadFrom(ini, FixturePath(std::string("settings/") + c.fixture), "History");
    ini.CloseIniFiles();
    EXPECT_EQ(h.MaxItems(), c.maxItems);
    EXPECT_EQ(h.Files(), c.files);
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, FileHistoryLoad,
    ::testing::Values(
        LoadCase{"max3_five_items.ini", 3,
                 {"/home/user/cpt/three.sdx", "/home/user/cpt/four.sdx", "/home/user/cpt/five.sdx"}},
        LoadCase{"missing_item.ini", 8, {"/home/user/cpt/one.sdx", "/home/user/cpt/three.sdx"}},
        LoadCase{"ten_items_default_max.ini", 8,
                 {"/data/site 3/sounding3.sdx", "/data/site 4/sounding4.sdx", "/data/site 5/sounding5.sdx",
                  "/data/site 6/sounding6.sdx", "/data/site 7/sounding7.sdx", "/data/site 8/sounding8.sdx",
                  "/data/site 9/sounding9.sdx", "/data/site 10/sounding10.sdx"}},
        LoadCase{"empty_default_dir.ini", 8, {}}));

// A stored maximum within 0..99 is rounded (halves to the even one); one
// out of that range, or no number at all, is a damaged setting and gives the
// default: a maximum of 0 stays for the user who chose it, never for a typo.
TEST(FileHistory, StoredMaximumIsRoundedAndOutOfRangeGivesTheDefault)
{
    struct Case {
        const char* stored;
        int expected;
    } cases[] = {
        {"-5", 8},  {"1E+09", 8}, {"100", 8}, {"99", 99}, {"0", 0}, {"2.5", 2},
        {"3.5", 4}, {"", 8},      {"x", 8},   {"-0.4", 0}, {"1E+999", 8},
    };
    const std::string dir = testing::MakeTempDir();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        const std::string path = dir + "/h.ini";
        testing::WriteFileBytes(path, std::string("[History]\r\nMaxHistoryItems=") + c.stored +
                                          "\r\nHistoryItems=2\r\nHistoryItem1=/a.sdx\r\nHistoryItem2=/b.sdx\r\n");
        IniFile ini;
        FileHistory h;
        h.LoadFrom(ini, path, "History");
        EXPECT_EQ(h.MaxItems(), c.expected);
        // The file holds two paths, so the count is the smaller of the maximum and 2; the case
        // "-0.4" rounds to 0, inside the range, and so keeps nothing.
        EXPECT_EQ(h.Count(), std::min(c.expected, 2));
        // A maximum of 0 keeps nothing and does not loop.
        h.Add("/c.sdx");
        EXPECT_EQ(h.Count(), std::min(c.expected, 3));
    }
}

TEST(FileHistory, SavesItsKeysInOrderAndReadsThemBack)
{
    const std::string path = testing::MakeTempDir() + "/h.ini";
    FileHistory h;
    h.SetMaxItems(3);
    h.Add("/a/one.sdx");
    h.Add("/b c/two.sdx");
    IniFile ini;
    h.SaveTo(ini, path); // no section given: "Settings"
    ini.CloseIniFiles();
    // Keys come in this order: the maximum, the count, then HistoryItem1..N, with paths that
    // contain blanks written unquoted.
    EXPECT_EQ(testing::ReadFileBytes(path), "[Settings]\r\nMaxHistoryItems=3\r\nHistoryItems=2\r\n"
                                            "HistoryItem1=/a/one.sdx\r\nHistoryItem2=/b c/two.sdx\r\n");
    FileHistory back;
    // With no section given, LoadFrom also uses "Settings", which matches SaveTo's default.
    back.LoadFrom(ini, path);
    EXPECT_EQ(back.MaxItems(), 3);
    EXPECT_EQ(back.Files(), h.Files());
}

} // namespace
} // namespace sondrix
