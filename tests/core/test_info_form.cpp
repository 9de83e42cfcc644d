/*
 * Tests InfoForm, which holds six text lines indexed 0 to 5. Save_to writes them through an
 * IniFile, and the output must match the section fixtures byte for byte. Load_from reads them back
 * without setting Changed. Print2File prints the header lines with CRLF ends, and SetInfoLine sets
 * Changed only when the text differs; after that Changed stays set.
 */
#include "core/info_form.h"

#include "core/ini_file.h"
#include "support/fixtures.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace sondrix {
namespace {

using testing::FixturePath;
using testing::MakeTempDir;
using testing::ReadFileBytes;

const char* const kLines[] = {"Harbour quay, berth 4", "Sounding CPT-1 (piezocone)", "Date: 2024-05-01", "",
                              "Ground level +2.5 m = datum", "  two leading blanks"};

// Closes the IniFile before reading the bytes back, because the file is replaced only when its
// files are closed.
std::string SaveToText(const InfoForm& info)
{
    std::string path = MakeTempDir() + "/p.sdx";
    IniFile ini;
    info.Save_to(ini, path);
    ini.CloseIniFiles();
    return ReadFileBytes(path);
}

TEST(InfoForm, SectionMatchesTheFixtures)
{
    InfoForm info;
    testing::ExpectMatchesFixture(SaveToText(info), "sections/info_empty.ini");
    for (int i = 0; i < 6; ++i)
        info.SetInfoLine(i, kLines[i]);
    testing::ExpectMatchesFixture(SaveToText(info), "sections/info.ini");

    InfoForm back;
    IniFile ini;
    back.Load_from(ini, FixturePath("sections/info.ini"));
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(back.InfoLine(i), kLines[i]) << i;
    EXPECT_FALSE(back.Changed()); // reading a project is no edit
}

TEST(InfoForm, MissingLineReadsEmpty)
{
    InfoForm info;
    for (int i = 0; i < 6; ++i)
        info.SetInfoLine(i, "old");
    IniFile ini;
    info.Load_from(ini, FixturePath("sections/info_without_line2.ini"));
    EXPECT_EQ(info.InfoLine(1), kLines[1]);
    // Lines absent from the section replace the earlier "old" text with an empty string rather
    // than keeping it.
    EXPECT_EQ(info.InfoLine(2), "");
    EXPECT_EQ(info.InfoLine(3), "");
    EXPECT_EQ(info.InfoLine(4), kLines[4]);
}

TEST(InfoForm, PrintsTheFourHeaderLinesAndAnEmptyOne)
{
    InfoForm info;
    for (int i = 0; i < 6; ++i)
        info.SetInfoLine(i, kLines[i]);
    std::ostringstream out;
    info.Print2File(out);
    EXPECT_EQ(out.str(), "Harbour quay, berth 4\r\nSounding CPT-1 (piezocone)\r\nDate: 2024-05-01\r\n\r\n\r\n");
    EXPECT_EQ(info.PrintHeight(), 1800);
}

TEST(InfoForm, ChangedStaysSetAndResetEmptiesTheLines)
{
    InfoForm info;
    info.SetInfoLine(0, "");
    EXPECT_FALSE(info.Changed()); // the same text is no change
    info.SetInfoLine(5, "note");
    EXPECT_TRUE(info.Changed());
    // Reset empties every line but leaves Changed set.
    info.Reset();
    EXPECT_EQ(info.InfoLine(5), "");
    EXPECT_TRUE(info.Changed());
    EXPECT_THROW(info.InfoLine(6), std::out_of_range);
    EXPECT_THROW(info.SetInfoLine(-1, "x"), std::out_of_range);
}

} // namespace
} // namespace sondrix
