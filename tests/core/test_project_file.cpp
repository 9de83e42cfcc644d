#include "core/project_file.h"

#include "core/analysis_index.h"
#include "core/core_state.h"
#include "core/ascii_format.h"
#include "core/menu_table.h"
#include "core/pile_info.h"
#include "core/project_controller.h"
#include "core/project_sections.h"
#include "core/scales.h"
#include "core/unit_system.h"
#include "support/fake_ui_services.h"
#include "support/fixtures.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>
#include <stdexcept>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sondrix {
namespace {

namespace fs = std::filesystem;
using testing::FakeUiServices;
using testing::DataPath;
using testing::FixturePath;
using testing::MakeTempDir;
using testing::ReadFileBytes;
using testing::WriteFileBytes;

// The section headers of a file, in order.
std::vector<std::string> Headers(const std::string& bytes)
{
    std::vector<std::string> headers;
    size_t start = 0;
    while (start < bytes.size()) {
        size_t end = bytes.find("\r\n", start);
        if (end == std::string::npos)
            end = bytes.size();
        if (bytes[start] == '[')
            headers.push_back(bytes.substr(start + 1, end - start - 2));
        start = end + 2;
    }
    return headers;
}

// The file's bytes with the value of the line that begins with `line`
// (after a line end) replaced by `replacement`.
std::string WithLineReplaced(std::string bytes, const std::string& line, const std::string& replacement)
{
    const size_t at = bytes.find("\r\n" + line);
    if (at == std::string::npos)
        throw std::invalid_argument("no line " + line);
    const size_t end = bytes.find("\r\n", at + 2);
    bytes.replace(at + 2, end - at - 2, replacement);
    return bytes;
}

// The sections after the header of a whole project without a sounding,
// with Line0 of the test information "loaded".
std::string WholeProjectBody() { return ReadFileBytes(FixturePath("project/whole_project_body.part")); }

class ProjectFileTest : public ::testing::Test {
protected:
    ProjectFileTest()
    {
        app().ApplyStartUpSettings();
        dir = MakeTempDir();
    }
    CoreState& app() { return core; }
    std::string Path(const std::string& name) const { return dir + "/" + name; }

    // A small sounding in the units the ASCII import gives a CPTU file.
    void FillSounding()
    {
        Data& data = app().CPTData;
        data.DepthUnit = "m";
        data.qcUnit = "MPa";
        data.fsUnit = "KPa";
        data.uUnit = "KPa";
        const double depth[] = {1, 1.5, 2.25};
        const double qc[] = {5, 6.5, .25};
        const double fs[] = {50, 40, 12.5};
        const double u2[] = {10, 20, 30};
        for (int i = 0; i < 3; ++i) {
            data.AddItem();
            data.SetDepth(i, "m", depth[i]);
            data.SetQc(i, "MPa", qc[i]);
            data.SetFs(i, "KPa", fs[i]);
            data.SetU2(i, "KPa", u2[i]);
            data.WidenRfRange(fs[i] / 1000 / qc[i]);
        }
    }

    FakeUiServices ui;
    CoreState core{ui};
    std::string dir;
};

// ------------------------------------------------------------ the frame --

TEST_F(ProjectFileTest, FreshProjectHasTheFiveSectionsByteForByte)
{
    const std::string file = Path("fresh.sdx");
    ProjectSaveResult saved = SaveProject(file, app());
    ASSERT_TRUE(saved.saved) << saved.error;
    testing::ExpectMatchesFixture(ReadFileBytes(file), "project/fresh.sdx");
    // Nothing but the project is left in the folder.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

TEST_F(ProjectFileTest, ProjectWithASoundingWritesItsReadingsAfterThePile)
{
    FillSounding();
    const std::string file = Path("sounding.sdx");
    ASSERT_TRUE(SaveProject(file, app()).saved);
    testing::ExpectMatchesFixture(ReadFileBytes(file), "project/three_readings.sdx");
}

TEST_F(ProjectFileTest, AnalysisSectionsFollowInFileOrderOnlyWhenUsed)
{
    // Registered out of order, as independent subsystems would.
    ProjectSections& table = app().Sections;
    std::vector<std::string> calls;
    auto owner = [&](const std::string& name, int windowIndex, AnalysisStep step) {
        table.Register({name, ProjectSlot::Analysis(windowIndex, step),
                        [name, &calls](IniFile& ini, const std::string& file) {
                            calls.push_back("write " + name);
                            if (!name.empty() && name[0] != '#')
                                ini.WriteIniValue(name, "Key", std::string("value"), file);
                        },
                        {}, {}});
    };
    owner("Pile/Dutch:Soil_Layers", 2, AnalysisStep::SoilLayers);
    owner("Pile/LCPC:parameters", 3, AnalysisStep::Parameters);
    owner("Pile/Dutch:parameters", 2, AnalysisStep::Parameters);
    owner("#Dutch results window", 2, AnalysisStep::ResultWindow);
    owner("Pile/Meyerhoff:parameters", 6, AnalysisStep::Parameters);
    owner("Profile/Eslami-Fellenius:parameters", 0, AnalysisStep::Parameters);
    owner("Pile/Robertson-params", -1, AnalysisStep::Parameters);

    SummaryClass& summary = app().ProjectSummary;
    summary.SetUsed(2, true);             // Dutch
    summary.SetUsed(6, true);             // Tumay: no section of its own
    summary.SetUsed(4, true);             // Meyerhof
    summary.SetProfileUsed(1, true);      // Eslami-Fellenius profiling
    const std::string file = Path("order.sdx");
    ASSERT_TRUE(SaveProject(file, app()).saved);

    EXPECT_EQ(Headers(ReadFileBytes(file)),
              (std::vector<std::string>{"Sondrix", "Info", "Summary", "Pile Data", "CPT Data",
                                        "Profile/Eslami-Fellenius:parameters", "Pile/Dutch:parameters",
                                        "Pile/Dutch:Soil_Layers", "Pile/Meyerhoff:parameters"}));
    // The results window learns its code before its parameters are written.
    EXPECT_EQ(calls, (std::vector<std::string>{"write Profile/Eslami-Fellenius:parameters",
                                               "write #Dutch results window", "write Pile/Dutch:parameters",
                                               "write Pile/Dutch:Soil_Layers", "write Pile/Meyerhoff:parameters"}));
}

TEST(ProjectSectionsTable, StartsWithTheProjectsOwnSectionsAndReplacesARepeatedRegistration)
{
    FakeUiServices ui;
    CoreState core(ui);
    ProjectSections& table = core.Sections;
    auto names = [&] {
        std::vector<std::string> n;
        for (const ProjectSectionOwner& o : table.Owners())
            n.push_back(o.name);
        return n;
    };
    EXPECT_EQ(names(), (std::vector<std::string>{"Info", "Summary", "Pile Data", "CPT Data"}));
    table.Register({"Pile/Tumay", ProjectSlot::Analysis(5, AnalysisStep::Parameters), {}, {}, {}});
    table.Register({"Pile/Eslami-Fellenius:params", ProjectSlot::Analysis(1, AnalysisStep::Parameters), {}, {}, {}});
    table.Register({"Pile/Eslami-Fellenius:params", ProjectSlot::Analysis(1, AnalysisStep::Parameters), {}, {}, {}});
    EXPECT_EQ(names(), (std::vector<std::string>{"Info", "Summary", "Pile Data", "CPT Data",
                                                 "Pile/Eslami-Fellenius:params", "Pile/Tumay"}));
    table.Unregister("Pile/Tumay");
    EXPECT_EQ(table.Owners().size(), 5u);
    EXPECT_THROW(ProjectSlot::Analysis(7, AnalysisStep::Parameters), std::out_of_range);
}

// ------------------------------------------------------- the round trip --

TEST_F(ProjectFileTest, EverySectionComesBackAfterSaveAndOpen)
{
    FillSounding();
    app().CPTData.SetGWT("m", 1.25);
    app().CPTData.a = 0.8f;
    for (int i = 0; i < 6; ++i)
        app().Info.SetInfoLine(i, "line " + std::to_string(i) + " = with an equals sign");
    SummaryClass& summary = app().ProjectSummary;
    summary.SetUsed(3, true);
    summary.SetRt(3, 1234.5f);
    summary.SetRs(3, 321.25f);
    summary.SetR(3, 1555.75f);
    summary.SetProfileUsed(2, true);
    summary.SetProfileMethod(2, "Robertson (1991)");
    Pile_Info& pile = app().Pile_Info;
    pile.SetDescription("Steel pipe, closed toe");
    pile.ClickShape(0);
    pile.SetWidthText("300");
    pile.SetDepthText("12.5");
    app().Pile_Info.Carried.E = 210000;
    app().Pile_Info.Carried.Geom[2] = "1,2,3";

    // An analysis's own section and its after-load step, as a later
    // subsystem registers them.
    std::string lcpcValue = "stored";
    int recomputed = 0;
    auto registerLcpc = [&](ProjectSections& sections) {
        sections.Register(
            {"Pile/LCPC:parameters", ProjectSlot::Analysis(3, AnalysisStep::Parameters),
             [&](IniFile& ini, const std::string& f) { ini.WriteIniValue("Pile/LCPC:parameters", "x", lcpcValue, f); },
             [&](IniFile& ini, const std::string& f) { ini.ReadIniValue("Pile/LCPC:parameters", "x", lcpcValue, f); },
             [&]() { ++recomputed; }});
    };
    registerLcpc(app().Sections);

    const std::string file = Path("round.sdx");
    ASSERT_TRUE(SaveProject(file, app()).saved);

    CoreState loaded(ui);
    loaded.ApplyStartUpSettings();
    lcpcValue.clear();
    registerLcpc(loaded.Sections);
    bool reset = false;
    ProjectOpenResult opened = OpenProject(file, loaded, [&] { reset = true; });
    ASSERT_TRUE(opened.loaded);
    EXPECT_TRUE(reset);
    EXPECT_TRUE(opened.failedSections.empty());

    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(loaded.Info.InfoLine(i), app().Info.InfoLine(i));
    const SummaryClass& back = loaded.ProjectSummary;
    EXPECT_TRUE(back.Used(3));
    EXPECT_FLOAT_EQ(back.Rt(3), 1234.5f);
    EXPECT_FLOAT_EQ(back.Rs(3), 321.25f);
    EXPECT_FLOAT_EQ(back.R(3), 1555.75f);
    EXPECT_FALSE(back.Used(1));
    EXPECT_TRUE(back.ProfileUsed(2));
    EXPECT_EQ(back.ProfileMethod(2), "Robertson (1991)");
    const Pile_Info& pileBack = loaded.Pile_Info;
    EXPECT_EQ(pileBack.Description(), "Steel pipe, closed toe");
    EXPECT_EQ(pileBack.ShapeName(), "Round");
    EXPECT_EQ(pileBack.WidthText(), "300");
    EXPECT_EQ(pileBack.DepthText(), "12.5");
    EXPECT_EQ(pileBack.ShaftAreaText(), pile.ShaftAreaText());
    EXPECT_EQ(pileBack.ToeAreaText(), pile.ToeAreaText());
    EXPECT_FLOAT_EQ(loaded.Pile_Info.Carried.E, 210000);
    EXPECT_EQ(loaded.Pile_Info.Carried.Geom[2], "1,2,3");
    EXPECT_EQ(loaded.Pile_Info.Carried.Geom[0], "0,0,0,0,0,0");

    const Data& data = loaded.CPTData;
    ASSERT_EQ(data.Count(), 3);
    EXPECT_EQ(data.qcUnit, "MPa");
    EXPECT_EQ(data.fsUnit, "KPa");
    EXPECT_FLOAT_EQ(data.depth(2, "m"), 2.25f);
    EXPECT_FLOAT_EQ(data.qc(1, "MPa"), 6.5f);
    EXPECT_FLOAT_EQ(data.fs(2, "KPa"), 12.5f);
    EXPECT_FLOAT_EQ(data.u2(0, "KPa"), 10);
    EXPECT_TRUE(data.Use_GWT);
    EXPECT_FLOAT_EQ(data.GWT("m"), 1.25f);
    ASSERT_TRUE(data.a.has_value());
    EXPECT_FLOAT_EQ(*data.a, 0.8f);

    EXPECT_EQ(lcpcValue, "stored");
    EXPECT_EQ(recomputed, 1);
    EXPECT_TRUE(opened.soundingHasReadings);
    ASSERT_EQ(opened.usedAnalyses.size(), 2u);
    EXPECT_EQ(opened.usedAnalyses[0]->WindowIndex, -1);
    EXPECT_EQ(opened.usedAnalyses[1]->WindowIndex, 3);

    // The graph scales start from the whole sounding in its own units.
    const Scales& scales = loaded.Scales;
    EXPECT_EQ(scales.fsUnit, "KPa");
    EXPECT_FLOAT_EQ(scales.Maxd(), 2.25f);
    EXPECT_FLOAT_EQ(scales.Maxqc(), 6.5f);
    EXPECT_FLOAT_EQ(scales.Maxfs(), 50);
    EXPECT_FLOAT_EQ(scales.Maxu(), 30);
    EXPECT_FLOAT_EQ(scales.MaxRf(), 0.05f);
    EXPECT_FLOAT_EQ(scales.Mind(), 0);

    EXPECT_TRUE(ui.messages.empty());
    EXPECT_TRUE(ui.pointerStack.empty());
}

TEST_F(ProjectFileTest, AnOpenedProjectIsUnmodifiedAndSkipsUnusedAnalyses)
{
    int readsOfUnused = 0;
    app().Sections.Register({"Pile/Schmertmann.Params", ProjectSlot::Analysis(4, AnalysisStep::Parameters),
                                            {}, [&](IniFile&, const std::string&) { ++readsOfUnused; },
                                            [&]() { ++readsOfUnused; }});
    const std::string file = Path("plain.sdx");
    ASSERT_TRUE(SaveProject(file, app()).saved);
    // Through the project controller, the one owner of the flag: the
    // project is the file's, whatever the project before held.
    ProjectController project(app());
    for (bool modified : {false, true}) {
        if (modified)
            project.MarkModified();
        ASSERT_TRUE(project.OpenAtStartUp(file));
        EXPECT_FALSE(project.Modified());
    }
    EXPECT_EQ(readsOfUnused, 0);
}

// --------------------------------------------------- the version check --

struct VersionCase {
    const char* name;
    const char* bytes;
    ProjectCheck check;
    const char* message; // nullptr: loaded without a message
    MsgIcon icon;
};

class VersionCheck : public ProjectFileTest, public ::testing::WithParamInterface<VersionCase> {};

TEST_P(VersionCheck, DecidesWhetherTheFileIsLoaded)
{
    const VersionCase& c = GetParam();
    const std::string file = Path("version.sdx");
    // A file that opens is a whole project; the others need no more.
    WriteFileBytes(file, c.message ? std::string(c.bytes) : c.bytes + WholeProjectBody());
    app().Info.SetInfoLine(0, "the project before");
    bool reset = false;

    ProjectOpenResult opened = OpenProject(file, app(), [&] { reset = true; });

    EXPECT_EQ(opened.header.check, c.check);
    EXPECT_EQ(opened.loaded, c.message == nullptr);
    EXPECT_EQ(reset, c.message == nullptr);
    if (c.message) {
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(ui.messages[0].text, c.message);
        EXPECT_EQ(ui.messages[0].icon, c.icon);
        EXPECT_EQ(app().Info.InfoLine(0), "the project before");
    } else {
        EXPECT_TRUE(ui.messages.empty());
        EXPECT_EQ(app().Info.InfoLine(0), "loaded");
    }
    EXPECT_TRUE(ui.pointerStack.empty());

    // A refused file leaves a modified project modified; a loaded one is
    // the file's and unmodified.
    ProjectController project(app());
    project.MarkModified();
    EXPECT_EQ(project.OpenAtStartUp(file), c.message == nullptr);
    EXPECT_EQ(project.Modified(), c.message != nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    ThreeCases, VersionCheck,
    ::testing::Values(
        VersionCase{"NoVersionKey", "[Sondrix]\r\nRevision=7\r\n[Info]\r\nLine0=loaded\r\n", ProjectCheck::NotAProject,
                    "This file is not a valid Sondrix file.", MsgIcon::Exclamation},
        VersionCase{"NotAProjectAtAll", "depth,qc,fs\r\n1,2,3\r\n", ProjectCheck::NotAProject,
                    "This file is not a valid Sondrix file.", MsgIcon::Exclamation},
        VersionCase{"LaterVersion", "[Sondrix]\r\nVersion=9.9\r\n[Info]\r\nLine0=loaded\r\n", ProjectCheck::LaterVersion,
                    "The file was saved in a later version of Sondrix.\rYou can still try to open the file, but to "
                    "avoid losing information, save any changes under a new file name, or use Sondrix 9.9 instead.",
                    MsgIcon::Information},
        // 1.10 reads as the number 1.1, older than 1.2.
        VersionCase{"OneTenIsOlder", "[Sondrix]\r\nVersion=1.10\r\nUnits=Metric\r\n",
                    ProjectCheck::Valid, nullptr, MsgIcon::None},
        VersionCase{"SameVersion", "[Sondrix]\r\nVersion=1.2\r\nRevision=7\r\nUnits=Metric\r\n",
                    ProjectCheck::Valid, nullptr, MsgIcon::None}),
    [](const ::testing::TestParamInfo<VersionCase>& info) { return std::string(info.param.name); });

TEST_F(ProjectFileTest, AFileThatCannotBeReadIsRejectedWithNothingChanged)
{
    app().ProjectFileName = "before.sdx";
    bool reset = false;
    for (const std::string& path : {Path("missing.sdx"), dir}) {
        ui.messages.clear();
        ProjectOpenResult opened = OpenProject(path, app(), [&] { reset = true; });
        EXPECT_FALSE(opened.loaded);
        EXPECT_EQ(opened.header.check, ProjectCheck::Unreadable);
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(ui.messages[0].text, UnreadableProjectMessage(path));
    }
    EXPECT_FALSE(reset);
    EXPECT_EQ(app().ProjectFileName, "before.sdx");
}

// ------------------------------------------------------------ the units --

TEST_F(ProjectFileTest, AnEnglishProjectOpensInEnglishUnitsWithItsValuesAsStored)
{
    ASSERT_TRUE(SaveProject(Path("metric.sdx"), app()).saved);
    Units& units = app().Units;
    units.Tag = Units::kLoadingTag;
    bool switched = false;
    units.Select(UnitSystem::English, ui, app().Pile_Info, switched);
    units.Tag.clear();
    Pile_Info& pile = app().Pile_Info;
    pile.SetWidthText("12");
    pile.SetDepthText("40");
    const std::string file = Path("english.sdx");
    ASSERT_TRUE(SaveProject(file, app()).saved);
    EXPECT_NE(ReadFileBytes(file).find("[Sondrix]\r\nVersion=1.2\r\nRevision=7\r\nUnits=English\r\n"), std::string::npos);

    CoreState loaded(ui);
    loaded.ApplyStartUpSettings();
    ASSERT_TRUE(loaded.Units.Metric());
    ProjectController loadedProject(loaded);
    ui.messages.clear();
    ASSERT_TRUE(loadedProject.OpenAtStartUp(file));

    EXPECT_TRUE(loaded.Units.English());
    EXPECT_TRUE(loaded.Units.Tag.empty());
    const Pile_Info& back = loaded.Pile_Info;
    EXPECT_EQ(back.UnitSystemOfValues(), UnitSystem::English);
    EXPECT_EQ(back.WidthText(), "12");
    EXPECT_EQ(back.DepthText(), "40");
    EXPECT_STREQ(back.UnitLabels().width, "(in)");
    EXPECT_TRUE(ui.messages.empty()) << ui.LastMessage(); // no conversion question
    EXPECT_FALSE(loadedProject.Modified());

    // And a metric project opened after it is metric again, its values as stored.
    ASSERT_TRUE(OpenProject(Path("metric.sdx"), loaded).loaded);
    EXPECT_TRUE(loaded.Units.Metric());
    EXPECT_EQ(loaded.Pile_Info.WidthText(), "100");
}

TEST_F(ProjectFileTest, AFileWithoutUnitsOpensAsEnglish)
{
    const std::string file = Path("old.sdx");
    WriteFileBytes(file, "[Sondrix]\r\nVersion=1.1\r\n\r\n[Pile Data]\r\nDiameter=10\r\n");
    ASSERT_TRUE(OpenProject(file, app()).loaded);
    EXPECT_TRUE(app().Units.English());
    EXPECT_EQ(app().Pile_Info.WidthText(), "10");
}

// ------------------------------------------------------- failed saves --

TEST_F(ProjectFileTest, ASaveThatFailsReportsItAndLeavesTheTargetAsItWas)
{
    const std::string target = Path("kept.sdx");
    WriteFileBytes(target, "the old project");
    app().Sections.Register(
        {"Pile/Dutch:parameters", ProjectSlot::Project(ProjectSection::CPTData),
         [](IniFile&, const std::string&) { throw std::runtime_error("disk full"); }, {}, {}});

    ProjectSaveResult result = SaveProject(target, app());
    EXPECT_FALSE(result.saved);
    EXPECT_EQ(result.error, "The project could not be saved as \"" + target + "\". disk full.");
    EXPECT_EQ(ReadFileBytes(target), "the old project");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
    EXPECT_TRUE(ui.pointerStack.empty());
}

TEST_F(ProjectFileTest, ASaveWhereNothingCanBeWrittenFails)
{
    const std::string readOnly = Path("readonly.sdx");
    WriteFileBytes(readOnly, "locked");
    ::chmod(readOnly.c_str(), 0444);
    const bool root = ::geteuid() == 0;
    for (const std::string& target : {Path("no/such/folder/p.sdx"), dir, readOnly}) {
        if (root && target == readOnly)
            continue; // root writes through any permission
        ProjectSaveResult result = SaveProject(target, app());
        EXPECT_FALSE(result.saved) << target;
        EXPECT_FALSE(result.error.empty());
    }
    EXPECT_EQ(ReadFileBytes(readOnly), "locked");
    EXPECT_FALSE(fs::exists(Path("no")));
}

// A disk that fills up during the save (here: a file size limit, which
// fails the write the same way) is reported with its reason and the name
// the user chose, never the name the file is written under first.
TEST_F(ProjectFileTest, AFullDiskIsReportedWithTheReasonAndTheChosenName)
{
    Data& data = app().CPTData;
    data.DepthUnit = "m";
    for (int32_t i = 0; i < 20000; ++i) {
        data.AddItem();
        data.SetDepth(i, "m", 0.01 * i);
        data.SetQc(i, "MPa", 1.5 + 0.001 * i);
    }
    const std::string target = Path("full.sdx");
    WriteFileBytes(target, "the project before");

    struct sigaction ignore {}, before {};
    ignore.sa_handler = SIG_IGN;
    ASSERT_EQ(::sigaction(SIGXFSZ, &ignore, &before), 0);
    rlimit limit{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &limit), 0);
    const rlimit small{64 * 1024, limit.rlim_max};
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const ProjectSaveResult saved = SaveProject(target, app());
    ::setrlimit(RLIMIT_FSIZE, &limit);
    ::sigaction(SIGXFSZ, &before, nullptr);

    EXPECT_FALSE(saved.saved);
    EXPECT_NE(saved.error.find("\"" + target + "\""), std::string::npos) << saved.error;
    EXPECT_EQ(saved.error.find(".tmp"), std::string::npos) << saved.error;
    EXPECT_NE(saved.error.find(std::strerror(EFBIG)), std::string::npos) << saved.error;
    EXPECT_EQ(ReadFileBytes(target), "the project before");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

TEST_F(ProjectFileTest, TheTemporaryNameNeverTouchesAnotherFile)
{
    // A point in the folder's name, and files of the user under the names a
    // change of the file's or the whole path's extension would give: the
    // save leaves them all as they were and leaves nothing of its own.
    fs::create_directory(Path("site.v2"));
    WriteFileBytes(Path("site.v2/project.tmp"), "user's notes");
    WriteFileBytes(Path("site.tmp"), "another file");
    ASSERT_TRUE(SaveProject(Path("site.v2/project"), app()).saved);
    EXPECT_EQ(ReadFileBytes(Path("site.v2/project.tmp")), "user's notes");
    EXPECT_EQ(ReadFileBytes(Path("site.tmp")), "another file");
    EXPECT_EQ(ReadFileBytes(Path("site.v2/project")).substr(0, 9), "[Sondrix]");
    EXPECT_EQ(std::distance(fs::directory_iterator(Path("site.v2")), fs::directory_iterator()), 2);

    // A target that is itself a .tmp file is written as any other.
    ASSERT_TRUE(SaveProject(Path("x.tmp"), app()).saved);
    EXPECT_EQ(ReadFileBytes(Path("x.tmp")).substr(0, 9), "[Sondrix]");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 3);
}

TEST_F(ProjectFileTest, ASaveReplacesAnExistingProjectAndKeepsItsPermissions)
{
    const std::string target = Path("old.sdx");
    WriteFileBytes(target, "old");
    ::chmod(target.c_str(), 0640);
    ASSERT_TRUE(SaveProject(target, app()).saved);
    EXPECT_EQ(ReadFileBytes(target).substr(0, 9), "[Sondrix]");
    EXPECT_EQ(fs::status(target).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

// ------------------------------------------------------------- menus --

TEST_F(ProjectFileTest, AnOpenEnablesTheMenusOfWhatTheFileHolds)
{
    FillSounding();
    app().ProjectSummary.SetUsed(2, true);        // Dutch, menu position 2
    app().ProjectSummary.SetUsed(4, true);        // Meyerhof, menu position 4
    app().ProjectSummary.SetProfileUsed(1, true); // Eslami-Fellenius profiling
    const std::string file = Path("menus.sdx");
    ASSERT_TRUE(SaveProject(file, app()).saved);
    ProjectOpenResult opened = OpenProject(file, app());
    ASSERT_TRUE(opened.loaded);

    MenuState menus;
    for (MenuId id : {menu::CptOnlyGraph, menu::CptEslamiFelleniusGraph, menu::CptRobertsonGraph, menu::EslamiFelleniusProfilingResults,
                      menu::RobertsonProfilingResults, menu::DutchPileResults, menu::MeyerhofPileResults, menu::LcpcPileResults, menu::ResultsSummary, menu::DutchPileGraph, menu::MeyerhofPileGraph})
        menus.SetEnabled(id, false);
    menus.SetEnabled(menu::CptRobertsonGraph, true); // left from an earlier project
    EnableProjectMenus(menus, opened);

    for (MenuId id : {menu::CptOnlyGraph, menu::CptEslamiFelleniusGraph, menu::EslamiFelleniusProfilingResults, menu::DutchPileResults, menu::MeyerhofPileResults,
                      menu::ResultsSummary, menu::DutchPileGraph, menu::MeyerhofPileGraph})
        EXPECT_TRUE(menus.Enabled(id)) << MenuControlName(id);
    for (MenuId id : {menu::CptRobertsonGraph, menu::RobertsonProfilingResults, menu::LcpcPileResults})
        EXPECT_FALSE(menus.Enabled(id)) << MenuControlName(id);
}

// ----------------------------------------------------------- preview --

TEST_F(ProjectFileTest, ThePreviewReadsOnlyProjectFiles)
{
    app().Info.SetInfoLine(0, "Site A");
    app().Info.SetInfoLine(5, "note");
    app().Pile_Info.SetDescription("Precast 300");
    app().ProjectSummary.SetUsed(5, true);
    app().ProjectSummary.SetRt(5, 800);
    const std::string file = Path("preview.sdx");
    ASSERT_TRUE(SaveProject(file, app()).saved);

    SummaryClass preview;
    ProjectPreview shown = ReadProjectPreview(app().Ini, file, preview);
    EXPECT_TRUE(shown.isProject);
    EXPECT_EQ(shown.infoLines[0], "Site A");
    EXPECT_EQ(shown.infoLines[5], "note");
    EXPECT_EQ(shown.pileDescription, "Precast 300");
    EXPECT_TRUE(preview.Used(5));
    EXPECT_FLOAT_EQ(preview.Rt(5), 800);

    // Sections of the right names in a file that does not begin as a project.
    const std::string other = Path("other.ini");
    WriteFileBytes(other, "[Info]\r\nLine0=not ours\r\n[Summary]\r\nUsed1=True\r\n");
    shown = ReadProjectPreview(app().Ini, other, preview);
    EXPECT_FALSE(shown.isProject);
    EXPECT_EQ(shown.infoLines[0], "");
    for (int i = 1; i <= 6; ++i)
        EXPECT_FALSE(preview.Used(i));

    // A pile section without a description shows none, not another line.
    const std::string noDescription = Path("nodesc.sdx");
    WriteFileBytes(noDescription, "[sondrix]\nVersion=1.2\n[Info]\nLine4=four\nLine5=five\n[Pile Data]\nShape=Round\n");
    shown = ReadProjectPreview(app().Ini, noDescription, preview);
    EXPECT_TRUE(shown.isProject);
    EXPECT_EQ(shown.infoLines[5], "five");
    EXPECT_EQ(shown.pileDescription, "");
}

// A file that begins with the text and runs on, sparse, to a terabyte: no
// disk space is behind it, so a reader that reads it whole never ends.
void WriteTerabyteFile(const std::string& file, const std::string& text)
{
    WriteFileBytes(file, text);
    std::error_code ec;
    fs::resize_file(file, std::uintmax_t{1} << 40, ec);
    ASSERT_FALSE(ec) << ec.message();
}

// The preview reads the sections it shows and stops at the sounding: the
// readings after it, nearly all of a large project, are not read. (A file
// whose sounding section runs on for a terabyte, with no disk space behind
// it, shows whether the rest is read.)
TEST_F(ProjectFileTest, ThePreviewStopsAtTheSounding)
{
    const std::string sample = ReadFileBytes(DataPath("samples/sample.sdx"));
    const std::string file = Path("huge.sdx");
    ASSERT_NO_FATAL_FAILURE(WriteTerabyteFile(file, sample));

    IniFile ini;
    SummaryClass summary;
    const ProjectPreview preview = ReadProjectPreview(ini, file, summary);
    EXPECT_TRUE(preview.isProject);
    EXPECT_EQ(preview.infoLines[0], "Sondrix sample project");
    EXPECT_EQ(preview.pileDescription, "Precast concrete, square 400 mm");
    EXPECT_EQ(summary.Method(6), "Tumay");
    // The engine reads whole files again afterwards.
    WriteFileBytes(Path("small.sdx"), sample);
    std::string units;
    EXPECT_EQ(ini.ReadIniValue("CPT Data", "qc_unit", units, Path("small.sdx")), 0);
    EXPECT_EQ(units, "MPa");
    fs::remove(file);
}

// A project whose sounding header is damaged: the preview still stops, once
// it has the three sections it shows, wherever they stand (the terabyte
// behind the sounding would take the read for ever).
TEST_F(ProjectFileTest, ThePreviewStopsOnceItHasItsSectionsWhenTheSoundingHeaderIsDamaged)
{
    std::string sample = ReadFileBytes(DataPath("samples/sample.sdx"));
    const std::size_t at = sample.find("[CPT Data]");
    ASSERT_NE(at, std::string::npos);
    sample.replace(at, 10, "[CPT Dqta]");
    const std::string file = Path("huge_damaged.sdx");
    ASSERT_NO_FATAL_FAILURE(WriteTerabyteFile(file, sample));

    IniFile ini;
    SummaryClass summary;
    ProjectPreview preview = ReadProjectPreview(ini, file, summary);
    EXPECT_TRUE(preview.isProject);
    EXPECT_EQ(preview.infoLines[0], "Sondrix sample project");
    EXPECT_EQ(preview.pileDescription, "Precast concrete, square 400 mm");
    EXPECT_EQ(summary.Method(6), "Tumay");
    fs::remove(file);

    // The sections shown, in another order and after the damaged header.
    const std::string moved = Path("moved.sdx");
    WriteFileBytes(moved, "[Sondrix]\r\nVersion=1.2\r\n[Pile Data]\r\nDescription=Steel H\r\n[CPT Dqta]\r\n"
                          "Count=2\r\n[Info]\r\nLine0=Site B\r\n[Summary]\r\nUsed5=True\r\nRt5=321\r\n");
    preview = ReadProjectPreview(ini, moved, summary);
    EXPECT_EQ(preview.infoLines[0], "Site B");
    EXPECT_EQ(preview.pileDescription, "Steel H");
    EXPECT_TRUE(summary.Used(5));
    EXPECT_FLOAT_EQ(summary.Rt(5), 321);
}

TEST(ProjectHeaderTest, BeginsWithTheHeaderLineOnly)
{
    const std::string dir = MakeTempDir();
    struct Case {
        const char* bytes;
        bool project;
    } cases[] = {
        {"[Sondrix]\r\nVersion=1.2\r\n", true},
        {"\xEF\xBB\xBF[SONDRIX]\nVersion=1.2\n", true},
        {"[Sondrix]", true},
        {"\r\n[Sondrix]\r\n", false},
        {"[Sondrix] \r\n", false},
        {"[Sondrix2]\r\n", false},
        {"", false},
    };
    for (const Case& c : cases) {
        WriteFileBytes(dir + "/f", c.bytes);
        EXPECT_EQ(BeginsWithProjectHeader(dir + "/f"), c.project) << c.bytes;
    }
    EXPECT_FALSE(BeginsWithProjectHeader(dir + "/missing"));
}

// ------------------------------------------------------ sample project --

// The sample project beside the program is what the program writes for the
// sample sounding (a real CPTU sounding, every tenth reading), imported as a
// user would, with test information and a pile. When the writer changes on
// purpose, run this test with SONDRIX_REGENERATE_FIXTURES=1 to write the
// sample anew.
TEST(SampleProject, IsWhatTheProgramWritesForTheSampleSounding)
{
    FakeUiServices ui;
    CoreState app(ui);
    app.ApplyStartUpSettings();

    ASCII_Format import;
    import.SetFileName(DataPath("samples/sample_cpt.csv"));
    import.ClickDeli(1); // comma
    import.ChangeRowText("2");
    ASSERT_TRUE(import.Activate());
    bool imported = false;
    ASSERT_TRUE(import.Proceed(ui, app.CPTData, app.Scales, imported)) << ui.LastMessage();
    ASSERT_EQ(app.CPTData.Count(), 100);
    app.CPTData.SetGWT("m", 1.0);

    const char* info[] = {"Sondrix sample project",
                          "CPTU sounding from the pygef test data (every tenth reading)",
                          "Pile: precast concrete, square 400 mm, toe at 15 m",
                          "Ground water table 1.0 m below the surface",
                          "Test information for trying the program.",
                          "Sounding source and licence: samples/sample_cpt_LICENSE.txt"};
    for (int i = 0; i < 6; ++i)
        app.Info.SetInfoLine(i, info[i]);
    Pile_Info& pile = app.Pile_Info;
    pile.SetDescription("Precast concrete, square 400 mm");
    pile.ClickShape(1); // Square
    pile.SetWidthText("400");
    pile.SetDepthText("15");

    const std::string dir = MakeTempDir();
    ASSERT_TRUE(SaveProject(dir + "/sample.sdx", app).saved);
    const std::string written = ReadFileBytes(dir + "/sample.sdx");
    const std::string sample = DataPath("samples/sample.sdx");
    testing::ExpectMatchesFile(written, sample);
    ASSERT_TRUE(fs::exists(sample));

    // It opens again with everything in it.
    CoreState second(ui);
    second.ApplyStartUpSettings();
    ProjectOpenResult opened = OpenProject(sample, second);
    ASSERT_TRUE(opened.loaded);
    EXPECT_EQ(second.CPTData.Count(), 100);
    EXPECT_EQ(second.Info.InfoLine(0), "Sondrix sample project");
    EXPECT_EQ(second.Pile_Info.ShapeName(), "Square");
    EXPECT_EQ(second.Pile_Info.ShaftAreaText(), "1.6");
}

// A sounding whose numbers take every form the writer has: zero, negative
// numbers, values with and without a fraction, below one with the leading
// zero, and both ends of the exponent form, at the seven digits a single
// holds; with texts that carry a line break or a '\0' into the file.
void FillVariedSounding(CoreState& app)
{
    Data& data = app.CPTData;
    data.DepthUnit = "ft";
    data.qcUnit = "MPa";
    data.fsUnit = "kPa";
    data.uUnit = "psi";
    std::uint32_t state = 20261216u;
    auto next = [&] {
        state = state * 1664525u + 1013904223u;
        return state;
    };
    auto varied = [&]() -> double {
        const std::uint32_t r = next();
        const int scale = static_cast<int>(r % 19) - 9; // 1E-09 .. 1E+09
        const double mantissa = static_cast<double>(next() % 10000000u) / 1000000.0;
        double v = mantissa * std::pow(10.0, scale);
        if (r % 7 == 0)
            v = -v;
        if (r % 23 == 0)
            v = 0;
        if (r % 29 == 0)
            v = static_cast<double>(next() % 5000u); // whole numbers
        return v;
    };
    for (int i = 0; i < 1500; ++i) {
        data.AddItem();
        data.SetDepth(i, "m", 0.02 * (i + 1) + (i % 100 == 0 ? varied() : 0.0));
        data.SetQc(i, "Pa", varied());
        data.SetFs(i, "Pa", varied());
        data.SetU2(i, "Pa", varied());
        const float qc = data.qc(i, "Pa");
        if (qc != 0)
            data.WidenRfRange(data.fs(i, "Pa") / qc);
    }
    data.SetGWT("m", 1.25);
    data.a = 0.8f;
    app.Info.SetInfoLine(0, "two\r\nlines");
    app.Info.SetInfoLine(1, std::string("cut\0here", 8));
    app.Pile_Info.SetDescription("Steel pipe = 600 mm; [open]");
}

// The file of such a project, written by version 1.2.7 of the program: its
// writer and reader may get faster, never write other bytes.
TEST(VariedProject, IsWrittenByteForByteAsEarlierVersionsWroteItAndReadsBackTheSame)
{
    FakeUiServices ui;
    CoreState app(ui);
    app.ApplyStartUpSettings();
    FillVariedSounding(app);
    const std::string dir = MakeTempDir();
    const std::string file = dir + "/varied.sdx";
    ASSERT_TRUE(SaveProject(file, app).saved);
    const std::string earlier = FixturePath("project/varied_sounding.sdx");
    ASSERT_FALSE(ReadFileBytes(earlier).empty());
    // Never written anew: the bytes are those of earlier versions.
    const std::string differs = testing::CompareWithFile(ReadFileBytes(file), earlier);
    EXPECT_TRUE(differs.empty()) << "the bytes written differ from those of earlier versions: " << differs;

    CoreState second(ui);
    second.ApplyStartUpSettings();
    const ProjectOpenResult opened = OpenProject(earlier, second);
    ASSERT_TRUE(opened.loaded);
    EXPECT_TRUE(opened.failedSections.empty());
    ASSERT_EQ(second.CPTData.Count(), app.CPTData.Count());
    // Seven digits are what the file keeps of a single.
    auto near = [](float read, float written) { return std::fabs(read - written) <= 1e-6f * std::fabs(written); };
    for (int i = 0; i < app.CPTData.Count(); ++i) {
        ASSERT_TRUE(near(second.CPTData.depth(i, "m"), app.CPTData.depth(i, "m"))) << i;
        ASSERT_TRUE(near(second.CPTData.qc(i, "Pa"), app.CPTData.qc(i, "Pa"))) << i;
        ASSERT_TRUE(near(second.CPTData.fs(i, "Pa"), app.CPTData.fs(i, "Pa"))) << i;
        ASSERT_TRUE(near(second.CPTData.u2(i, "Pa"), app.CPTData.u2(i, "Pa"))) << i;
    }
    const std::string again = dir + "/again.sdx";
    ASSERT_TRUE(SaveProject(again, second).saved);
    EXPECT_TRUE(ReadFileBytes(again) == ReadFileBytes(earlier)) << "a project read back writes other bytes";
}

// A file cut short anywhere, as a full disk or an interrupted copy leaves
// it, either opens as the very project the whole file holds or gives the
// warning that names what is missing: never a different project without a
// word.
TEST(SampleProject, EveryCutOfTheFileIsReportedOrOpensTheSameProject)
{
    const std::string whole = ReadFileBytes(DataPath("samples/sample.sdx"));
    const std::string dir = MakeTempDir();

    struct Opened {
        bool loaded = false;
        std::vector<testing::RecordedMessage> messages;
        std::string savedAgain; // what the program writes for what it opened
        int32_t readings = 0;
    };
    auto open = [&](const std::string& bytes) {
        WriteFileBytes(dir + "/cut.sdx", bytes);
        FakeUiServices ui;
        CoreState app(ui);
        app.ApplyStartUpSettings();
        Opened o;
        o.loaded = OpenProject(dir + "/cut.sdx", app).loaded;
        o.messages = ui.messages;
        o.readings = app.CPTData.Count();
        if (o.loaded && SaveProject(dir + "/again.sdx", app).saved)
            o.savedAgain = ReadFileBytes(dir + "/again.sdx");
        return o;
    };

    const Opened reference = open(whole);
    ASSERT_TRUE(reference.loaded);
    ASSERT_TRUE(reference.messages.empty());
    ASSERT_EQ(reference.readings, 100);

    // Every line end, and a cut inside every line.
    std::vector<size_t> cuts;
    for (size_t start = 0; start < whole.size();) {
        size_t end = whole.find("\r\n", start);
        if (end == std::string::npos)
            end = whole.size();
        cuts.push_back(start + (end - start) / 2);
        cuts.push_back(end);
        start = end + 2;
    }
    int warned = 0;
    for (size_t cut : cuts) {
        if (cut >= whole.size())
            continue;
        SCOPED_TRACE("cut at byte " + std::to_string(cut) + " after \"" +
                     whole.substr(cut >= 20 ? cut - 20 : 0, cut >= 20 ? 20 : cut) + "\"");
        const Opened o = open(whole.substr(0, cut));
        if (!o.loaded) {
            // A cut within the first section: no project, and the user is told.
            EXPECT_EQ(o.messages.size(), 1u);
            continue;
        }
        if (!o.messages.empty()) {
            ASSERT_EQ(o.messages.size(), 1u);
            EXPECT_EQ(o.messages[0].text.rfind(kDamagedProjectMessage, 0), 0u) << o.messages[0].text;
            EXPECT_LE(o.readings, reference.readings);
            ++warned;
            continue;
        }
        EXPECT_EQ(o.savedAgain, reference.savedAgain) << "opened without a word, with other data";
    }
    EXPECT_GT(warned, 0);
}

// The warning names the section that is short, and keeps of the sounding
// only the readings the file gives whole.
TEST_F(ProjectFileTest, ACutInTheSoundingNamesItAndKeepsTheWholeReadings)
{
    const std::string whole = ReadFileBytes(DataPath("samples/sample.sdx"));
    struct Case {
        const char* cutBefore;
        int32_t readings;
    } cases[] = {
        {"\r\nqc0=", 0},        // depths only: no reading has its qc
        {"\r\nu57=", 57},       // the pore pressures stop at reading 57
        {"\r\nu99=", 99},       // the last u2 missing
        {"\r\nUnitWeight=", 100}, // the readings whole, the unit weight of water not
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cutBefore);
        const size_t at = whole.find(c.cutBefore);
        ASSERT_NE(at, std::string::npos);
        WriteFileBytes(Path("cut.sdx"), whole.substr(0, at + 2));
        ui.messages.clear();
        ProjectOpenResult opened = OpenProject(Path("cut.sdx"), app());
        ASSERT_TRUE(opened.loaded);
        EXPECT_EQ(opened.failedSections, std::vector<std::string>{"CPT Data"});
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(ui.messages[0].text, DamagedProjectMessage({"CPT Data"}));
        EXPECT_NE(ui.messages[0].text.find("CPT Data"), std::string::npos);
        EXPECT_EQ(app().CPTData.Count(), c.readings);
        if (c.readings > 0) {
            EXPECT_FLOAT_EQ(app().CPTData.MaxDepth("m"), app().CPTData.depth(c.readings - 1, "m"));
        }
    }
}

// A sounding long enough that its readings are read in many parts: the
// parts give what reading the keys one by one gives, also where the file is
// damaged far inside the readings, and every line is taken once.
TEST_F(ProjectFileTest, ALongSoundingOpensWholeAndDamageFarInsideItIsFound)
{
    constexpr int kReadings = 40000;
    Data& data = app().CPTData;
    data.DepthUnit = "m";
    data.qcUnit = "MPa";
    data.fsUnit = "KPa";
    data.uUnit = "KPa";
    for (int i = 0; i < kReadings; ++i) {
        data.AddItem();
        data.SetDepth(i, "m", 0.01 * (i + 1));
        data.SetQc(i, "MPa", 1 + (i * 37 % 1000) / 100.0);
        data.SetFs(i, "KPa", (i * 11 % 500) / 10.0);
        data.SetU2(i, "KPa", (i * 13 % 700) / 10.0 - 20);
    }
    const Data written = data;
    ASSERT_TRUE(SaveProject(Path("long.sdx"), app()).saved);
    const std::string whole = ReadFileBytes(Path("long.sdx"));
    ASSERT_NE(whole.find("\r\nqc0="), std::string::npos);

    auto lineOf = [&](const std::string& key) {
        const size_t at = whole.find("\r\n" + key + "=") + 2;
        return whole.substr(at, whole.find("\r\n", at) - at + 2);
    };
    auto without = [&](const std::string& key) {
        std::string bytes = whole;
        const std::string line = lineOf(key);
        return bytes.erase(bytes.find("\r\n" + line) + 2, line.size());
    };
    auto twice = [&](const std::string& key) {
        std::string bytes = whole;
        const std::string line = lineOf(key);
        return bytes.insert(bytes.find("\r\n" + line) + 2, line);
    };
    auto swapped = [&](const std::string& key, const std::string& nextKey) {
        const std::string first = lineOf(key), second = lineOf(nextKey);
        std::string bytes = whole;
        return bytes.replace(bytes.find("\r\n" + first) + 2, first.size() + second.size(), second + first);
    };
    auto withX = [&](const std::string& key) {
        const std::string line = lineOf(key);
        return WithLineReplaced(whole, key + "=", line.substr(0, line.size() - 2) + "x");
    };
    struct Case {
        const char* name;
        std::string bytes;
        bool damaged;
        int32_t readings;
    };
    const Case cases[] = {
        {"sound", whole, false, kReadings},
        {"a qc that is no number", WithLineReplaced(whole, "qc30000=", "qc30000=x"), true, 30000},
        {"an fs left out", without("fs35000"), true, 35000},
        {"a depth twice", twice("d25000"), true, kReadings},
        {"two depths swapped", swapped("d20000", "d20001"), false, kReadings},
        {"a pore pressure with characters after it", withX("u39000"), true, kReadings},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFileBytes(Path("read.sdx"), c.bytes);
        ui.messages.clear();
        const ProjectOpenResult opened = OpenProject(Path("read.sdx"), app(), [&] { app().CPTData.Reset(); });
        ASSERT_TRUE(opened.loaded);
        EXPECT_EQ(opened.failedSections, c.damaged ? std::vector<std::string>{"CPT Data"} : std::vector<std::string>{});
        ASSERT_EQ(app().CPTData.Count(), c.readings);
        for (int32_t i = 0; i < c.readings; ++i) {
            ASSERT_NEAR(app().CPTData.depth(i, "m"), written.depth(i, "m"), 1e-6 * written.depth(i, "m")) << i;
            ASSERT_NEAR(app().CPTData.qc(i, "MPa"), written.qc(i, "MPa"), 1e-6 * written.qc(i, "MPa")) << i;
            ASSERT_NEAR(app().CPTData.fs(i, "KPa"), written.fs(i, "KPa"), 1e-6 * written.fs(i, "KPa")) << i;
            ASSERT_NEAR(app().CPTData.u2(i, "KPa"), written.u2(i, "KPa"), 1e-6 * std::fabs(written.u2(i, "KPa")))
                << i;
        }
    }
}

// A value cut in the middle of its line is not taken as the shorter number.
TEST_F(ProjectFileTest, ALastLineWithoutItsLineEndIsNotRead)
{
    std::string whole = ReadFileBytes(DataPath("samples/sample.sdx"));
    ASSERT_EQ(whole.substr(whole.size() - 15), "UnitWeight=10\r\n");
    WriteFileBytes(Path("cut.sdx"), whole.substr(0, whole.size() - 3)); // "UnitWeight=1"
    app().CPTData.UnitWeight = 9.81f;
    ProjectOpenResult opened = OpenProject(Path("cut.sdx"), app());
    ASSERT_TRUE(opened.loaded);
    EXPECT_EQ(opened.failedSections, std::vector<std::string>{"CPT Data"});
    EXPECT_NE(app().CPTData.UnitWeight, 1.0f);
    EXPECT_EQ(app().CPTData.Count(), 100);
}

// "1e999", "nan", "inf" or nothing where the file should hold a number is
// no number: never read as 0 without a word.
TEST_F(ProjectFileTest, AValueThatIsNoFiniteNumberIsReported)
{
    const std::string whole = ReadFileBytes(DataPath("samples/sample.sdx"));
    // The readings before a bad value stay; a count of 1e999 keeps none.
    struct Case {
        const char* line;
        const char* replacement;
        const char* section;
        int32_t readings;
    } cases[] = {
        {"qc57=", "qc57=1e999", "CPT Data", 57}, {"u12=", "u12=nan", "CPT Data", 12},
        {"d3=", "d3=inf", "CPT Data", 3},        {"fs40=", "fs40=", "CPT Data", 40},
        {"GWT=", "GWT=1E+39", "CPT Data", 100},  {"Count=", "Count=1e999", "CPT Data", 0},
        {"Rt2=", "Rt2=Inf", "Summary", 100},     {"E=", "E=NaN", "Pile Data", 100},
        {"nItems=", "nItems=", "Info", 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.replacement);
        WriteFileBytes(Path("bad.sdx"), WithLineReplaced(whole, c.line, c.replacement));
        ui.messages.clear();
        ProjectOpenResult opened = OpenProject(Path("bad.sdx"), app(), [&] { app().CPTData.Reset(); });
        ASSERT_TRUE(opened.loaded);
        EXPECT_EQ(opened.failedSections, std::vector<std::string>{c.section});
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(ui.messages[0].text, DamagedProjectMessage({c.section}));
        EXPECT_EQ(app().CPTData.Count(), c.readings);
    }
}

// A unit label that names no unit of its quantity would show every value
// of the quantity as 0: the warning names the section and the key, and the
// values show in metres or megapascals.
TEST_F(ProjectFileTest, AUnitNameThatIsNotKnownIsReportedNamingItsKey)
{
    const std::string whole = ReadFileBytes(DataPath("samples/sample.sdx"));
    struct Case {
        const char* line;
        const char* replacement;
        const char* says;
    } cases[] = {
        {"qc_unit=", "qc_unit=kpa", "CPT Data, key qc_unit: \"kpa\" is not a unit of pressure that Sondrix knows. "
                                    "The values show in MPa."},
        {"depth_unit=", "depth_unit=M", "CPT Data, key depth_unit: \"M\" is not a unit of length that Sondrix "
                                        "knows. The values show in m."},
        {"fs_unit=", "fs_unit=m", "CPT Data, key fs_unit: \"m\" is not a unit of pressure that Sondrix knows. "
                                  "The values show in MPa."},
        // A label that is no unit after a key that is not there.
        {"u_unit=", "", "CPT Data, key u_unit: the key is missing. The values show in MPa."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.replacement);
        WriteFileBytes(Path("bad.sdx"), WithLineReplaced(whole, c.line, c.replacement));
        ui.messages.clear();
        ProjectOpenResult opened = OpenProject(Path("bad.sdx"), app(), [&] {
            app().CPTData.Reset();
            app().CPTData.uUnit.clear();
        });
        ASSERT_TRUE(opened.loaded);
        EXPECT_EQ(opened.failedSections, std::vector<std::string>{"CPT Data"});
        EXPECT_EQ(opened.damageDetails, std::vector<std::string>{c.says});
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(ui.messages[0].text, DamagedProjectMessage({"CPT Data"}, {}, {c.says}));
        // The readings are all there, and every label shows them as numbers.
        const Data& data = app().CPTData;
        ASSERT_EQ(data.Count(), 100);
        EXPECT_EQ(data.DepthUnit + data.qcUnit + data.fsUnit + data.uUnit, "mMPaMPaMPa");
        EXPECT_GT(data.MaxDepth(data.DepthUnit), 0);
        EXPECT_GT(data.Maxqc(data.qcUnit), 0);
        EXPECT_GT(data.Maxfs(data.fsUnit), 0);
        EXPECT_NE(data.Maxu2(data.uUnit), 0);
    }
    // A project saved before it had a sounding holds empty labels and no
    // readings: it opens without a word.
    ui.messages.clear();
    const ProjectOpenResult fresh = OpenProject(FixturePath("project/fresh.sdx"), app());
    ASSERT_TRUE(fresh.loaded);
    EXPECT_TRUE(fresh.failedSections.empty());
    EXPECT_TRUE(ui.messages.empty());
}

// What cannot be read back as it is never goes into a file: the save fails
// and names the value, and the file on disk stays as it was.
TEST_F(ProjectFileTest, ASoundingValueThatIsNotFiniteIsNeverWritten)
{
    FillSounding();
    const std::string file = Path("inf.sdx");
    ASSERT_TRUE(SaveProject(file, app()).saved);
    const std::string before = ReadFileBytes(file);
    for (int kind = 0; kind < 3; ++kind) {
        CoreState other(ui);
        other.ApplyStartUpSettings();
        other.CPTData = app().CPTData;
        if (kind == 0)
            other.CPTData.SetQc(1, "Pa", std::numeric_limits<double>::infinity());
        else if (kind == 1)
            other.CPTData.UnitWeight = std::numeric_limits<float>::quiet_NaN();
        else
            other.ProjectSummary.SetRt(2, std::numeric_limits<float>::infinity());
        ProjectSaveResult saved = SaveProject(file, other);
        EXPECT_FALSE(saved.saved) << kind;
        EXPECT_NE(saved.error.find("not a finite number"), std::string::npos) << saved.error;
        EXPECT_EQ(ReadFileBytes(file), before);
    }
}

} // namespace
} // namespace sondrix
