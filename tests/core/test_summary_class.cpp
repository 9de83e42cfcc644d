/*
 * Tests SummaryClass, which keeps the names and values of the pile methods and the names and use
 * flags of the profiling methods. It also tests saving the summary to and loading it from an
 * IniFile, and the analysis table that ties each entry to windows, result forms, menu positions
 * and callers. A last test checks how a project file's header decides which summary entries the
 * file is expected to hold. FixtureSummary builds in code the summary that summary.ini holds, so a
 * save can be compared byte for byte and a load checked value by value.
 */
#include "core/summary_class.h"

#include "core/analysis_index.h"
#include "core/ini_file.h"
#include "core/project_file.h"
#include "support/fixtures.h"

#include <gtest/gtest.h>

#include <string>

namespace sondrix {
namespace {

using testing::FixturePath;
using testing::MakeTempDir;
using testing::ReadFileBytes;
using testing::WriteFileBytes;

// The summary that the fixture summary.ini holds.
SummaryClass FixtureSummary()
{
    SummaryClass s;
    // Fills names and window indices, but only the names are saved, as the load test shows with
    // MethodIndex 0.
    s.FillMethodTable();
    s.SetProfileMethod(1, "Eslami-Fellenius");
    s.SetProfileUsed(1, true);
    s.SetProfileMethod(2, "Robertson (1991)");
    s.SetUsed(1, true);
    s.SetRt(1, 1234.5f);
    s.SetRs(1, 0.25f);
    s.SetR(1, 1234.75f);
    s.SetUsed(3, true);
    s.SetRt(3, 10);
    s.SetRs(3, 20.5f);
    s.SetR(3, 30.5f);
    return s;
}

void Load(SummaryClass& s, const std::string& path)
{
    IniFile ini;
    s.Load_from(ini, path);
    ini.CloseIniFiles();
}

TEST(SummaryClass, WritesTheFixtureAndReadsItBack)
{
    std::string path = MakeTempDir() + "/p.sdx";
    {
        IniFile ini;
        FixtureSummary().Save_to(ini, path);
        ini.CloseIniFiles();
    }
    testing::ExpectMatchesFixture(ReadFileBytes(path), "sections/summary.ini");

    SummaryClass s;
    Load(s, FixturePath("sections/summary.ini"));
    EXPECT_EQ(s.Method(4), "Meyerhof");
    EXPECT_EQ(s.MethodIndex(4), 0); // not stored in the file
    EXPECT_TRUE(s.Used(1));
    EXPECT_FALSE(s.Used(2));
    EXPECT_FLOAT_EQ(s.Rt(1), 1234.5f);
    EXPECT_FLOAT_EQ(s.Rs(1), 0.25f);
    EXPECT_FLOAT_EQ(s.R(3), 30.5f);
    EXPECT_EQ(s.ProfileMethod(2), "Robertson (1991)");
    EXPECT_TRUE(s.ProfileUsed(1));
}

TEST(SummaryClass, MissingKeysClearPileEntriesButKeepProfilingEntries)
{
    std::string text = ReadFileBytes(FixturePath("sections/summary.ini"));
    // Removes one pile key and one profiling key, line end included, so those keys are missing
    // from the copy.
    for (const char* key : {"Used3=True\r\n", "Profile_Used1=True\r\n"})
        text.erase(text.find(key), std::string(key).size());
    std::string path = MakeTempDir() + "/damaged.sdx";
    WriteFileBytes(path, text);

    SummaryClass s;
    // Values set before the load show what a missing key does: the pile flag is cleared, while the
    // profiling flag keeps its old value.
    s.SetUsed(3, true);
    s.SetRt(3, 99);
    s.SetProfileUsed(1, true);
    s.SetProfileUsed(2, true);
    Load(s, path);
    EXPECT_FALSE(s.Used(3));
    EXPECT_FLOAT_EQ(s.Rt(3), 10); // the keys that are there still count
    EXPECT_TRUE(s.ProfileUsed(1)); // as it was before the read
    EXPECT_FALSE(s.ProfileUsed(2));
}

TEST(SummaryClass, ResetClearsOnlyUsedAndIndicesAreChecked)
{
    SummaryClass s = FixtureSummary();
    s.SetUsed(2, true);
    s.SetRt(2, 5);
    s.Reset(2);
    EXPECT_FALSE(s.Used(2));
    EXPECT_FLOAT_EQ(s.Rt(2), 5);
    EXPECT_TRUE(s.Used(1));
    // Pile indices run from 1 to 6 and profiling indices from 1 to 3; any other index throws
    // out_of_range.
    for (int32_t bad : {0, 7, -1})
        EXPECT_THROW(s.Used(bad), std::out_of_range) << bad;
    for (int32_t bad : {0, 4})
        EXPECT_THROW(s.SetProfileUsed(bad, true), std::out_of_range) << bad;
}

TEST(SummaryClass, MethodTableFollowsTheIndexTable)
{
    SummaryClass s;
    s.FillMethodTable();
    const char* names[] = {"Eslami-Fellenius", "Dutch", "LCPC", "Meyerhof", "Schmertmann", "Tumay"};
    const int32_t windows[] = {1, 2, 3, 6, 4, 5};
    for (int32_t i = 1; i <= 6; ++i) {
        EXPECT_EQ(s.Method(i), names[i - 1]);
        EXPECT_EQ(s.MethodIndex(i), windows[i - 1]);
    }
}

TEST(AnalysisIndex, LookupsAgreeWithEachOther)
{
    // Every row must be found again through each lookup that applies to it: pile rows by summary
    // index and menu position, profiling rows by profile entry, and any row with a caller by that
    // caller.
    for (const AnalysisRow& row : kAnalyses) {
        SCOPED_TRACE(std::string(row.Name));
        EXPECT_EQ(AnalysisByWindowIndex(row.WindowIndex), &row);
        EXPECT_EQ(AnalysisByResultFormID(row.ResultFormID), &row);
        if (row.Kind == SummaryKind::Pile) {
            EXPECT_EQ(AnalysisBySummaryIndex(row.SummaryEntry), &row);
            EXPECT_EQ(AnalysisByMenuPos(row.MenuPos), &row);
        } else {
            EXPECT_EQ(AnalysisByProfileEntry(row.SummaryEntry), &row);
        }
        if (row.Caller != kNoCaller) {
            EXPECT_EQ(AnalysisByCaller(row.Caller), &row);
        }
    }
    // These lookups are constexpr, so the table is checked at compile time too.
    static_assert(AnalysisByWindowIndex(6)->ResultFormID == 7);
    static_assert(AnalysisBySummaryIndex(5)->WindowIndex == 4);
    static_assert(AnalysisByMenuPos(4)->Caller == 5);
    // Menu position 1 belongs to no analysis.
    EXPECT_EQ(AnalysisByMenuPos(1), nullptr);
    EXPECT_EQ(AnalysisByMenuPos(kSummaryMenuPos), nullptr);
    EXPECT_EQ(AnalysisByMenuPos(kNoMenuPos), nullptr);
    EXPECT_EQ(AnalysisByWindowIndex(7), nullptr);
    EXPECT_EQ(AnalysisByCaller(kNoCaller), nullptr);
}

// Code names an analysis by its AnalysisId; each id has exactly one row.
TEST(AnalysisIndex, EachAnalysisIsFoundByItsId)
{
    for (const AnalysisRow& row : kAnalyses) {
        SCOPED_TRACE(std::string(row.Name));
        EXPECT_EQ(&Analysis(row.Id), &row);
    }
    static_assert(Analysis(AnalysisId::Meyerhof).SummaryEntry == 4);
    static_assert(Analysis(AnalysisId::Robertson1991Profile).WindowIndex == -1);
    // A test, not a static_assert: a seventh method fails it alone instead
    // of keeping the whole test program from building.
    EXPECT_EQ(kPileMethodCount, 6);
    EXPECT_EQ(kProfileMethodCount, 3);
}

// A file's header tells its writer; an analysis newer than that writer has
// no entry in the file, every other one has.
TEST(SummaryClass, AnEntryIsExpectedFromTheWritersThatCameWithOrAfterItsAnalysis)
{
    AnalysisRow newer = Analysis(AnalysisId::Meyerhof);
    // A copy of an existing row, given a later SummaryFrom of version 1.3 revision 2, stands for
    // an analysis newer than the older writers.
    newer.SummaryFrom = {1.3, 2};
    constexpr WriterVersion thisProgram = {kVersionNumber, kVersionRevision};
    // Headers that cannot be read give this program's own version. Since those cases expect no
    // entry, this program comes before 1.3 revision 2.
    const struct {
        const char* version;
        const char* revision; // nullptr: no key
        WriterVersion writer;
        bool holds;
    } cases[] = {
        {"1.2", "7", {1.2, 7}, false},
        {"1.3", "1", {1.3, 1}, false},
        {"1.3", nullptr, {1.3, 0}, false},
        {"0.9", "40", {0.9, 40}, false},
        {"1.3", "2", {1.3, 2}, true},
        {"1.4", "0", {1.4, 0}, true},
        // As the header check reads it: 1.1, which came before 1.3.
        {"1.10", "0", {1.1, 0}, false},
        {"2.0", nullptr, {2.0, 0}, true},
        // A header that does not tell counts as this program's own.
        {"1.x", "7", thisProgram, false},
        {"-12", "7", thisProgram, false},
        {"-1.2", "7", thisProgram, false},
        {"12", "7", thisProgram, false},
        {"1.3", "2a", thisProgram, false},
        {"", "7", thisProgram, false},
    };
    const std::string dir = MakeTempDir();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.version) + " " + (c.revision ? c.revision : "-"));
        const std::string path = dir + "/writer.sdx";
        // Writes a header with a Version key and, when the case has one, a Revision key.
        std::string text = std::string("[Sondrix]\r\nVersion=") + c.version + "\r\n";
        if (c.revision)
            text += std::string("Revision=") + c.revision + "\r\n";
        WriteFileBytes(path, text);
        IniFile ini;
        const WriterVersion writer = ProjectFileWriter(ini, path);
        ini.CloseIniFiles();
        EXPECT_DOUBLE_EQ(writer.Version, c.writer.Version);
        EXPECT_EQ(writer.Revision, c.writer.Revision);
        EXPECT_EQ(WriterHoldsSummaryEntry(writer, newer), c.holds);
        // Every writer wrote the analyses up to Meyerhof: a file without one
        // of their entries stays damaged.
        for (const AnalysisRow& row : kAnalyses) {
            // Rows are compared by their numeric order in AnalysisId.
            if (static_cast<int>(row.Id) <= static_cast<int>(AnalysisId::Meyerhof)) {
                EXPECT_TRUE(WriterHoldsSummaryEntry(writer, row)) << row.Name;
            }
        }
    }
    IniFile ini;
    const WriterVersion missing = ProjectFileWriter(ini, dir + "/missing.sdx");
    // A missing file compares neither less nor greater than this program, so it counts as written
    // by this program.
    EXPECT_FALSE(missing < thisProgram || thisProgram < missing);
}

} // namespace
} // namespace sondrix
