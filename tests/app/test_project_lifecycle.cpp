// What one project leaves to the next, and what the summary shows after a
// change of the analyses' inputs, in the whole program: an opened project,
// File > New and Import ASCII after a project with every analysis, and a
// new pile under the analyses that ran.

#include "app/program_fixture.h"

#include "core/ini_file.h"
#include "core/project_controller.h"
#include "core/project_file.h"
#include "core/summary_class.h"
#include "core/text_files.h"
#include "core/ui/data_form_window.h"
#include "platform/grid.h"

#include <QLabel>

#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace sondrix {
namespace {

// A project file's sections by name, each the text of its lines.
std::map<std::string, std::string> SectionsOf(const std::string& path)
{
    std::map<std::string, std::string> sections;
    std::istringstream in(testing::ReadFileBytes(path));
    std::string line, current;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.size() > 1 && line.front() == '[' && line.back() == ']') {
            current = line.substr(1, line.size() - 2);
            sections[current];
            continue;
        }
        if (!line.empty())
            sections[current] += line + "\n";
    }
    return sections;
}

void ExpectSameSections(const std::string& expectedPath, const std::string& actualPath)
{
    const auto expected = SectionsOf(expectedPath);
    const auto actual = SectionsOf(actualPath);
    for (const auto& [name, text] : expected) {
        const auto found = actual.find(name);
        if (found == actual.end())
            ADD_FAILURE() << "[" << name << "] is missing";
        else
            EXPECT_EQ(found->second, text) << "[" << name << "]";
    }
    for (const auto& [name, text] : actual)
        EXPECT_TRUE(expected.count(name)) << "[" << name << "] is written besides:\n" << text;
}

// The file's text up to its first section after the readings: the project's
// own four sections, without those of the analyses.
std::string WithoutAnalysisSections(const std::string& project)
{
    const std::size_t readings = project.find("[CPT Data]");
    const std::size_t next = project.find("\n[", readings);
    return next == std::string::npos ? project : project.substr(0, next + 1);
}

struct Entry {
    bool used;
    float rt, rs, r;
};

std::vector<Entry> PileEntries(const SummaryClass& summary)
{
    std::vector<Entry> entries;
    for (int i = SummaryClass::kPileLb; i <= SummaryClass::kPileUb; ++i)
        entries.push_back({summary.Used(i), summary.Rt(i), summary.Rs(i), summary.R(i)});
    return entries;
}

void ExpectSameTotals(const std::vector<Entry>& expected, const std::vector<Entry>& actual, const char* what)
{
    SCOPED_TRACE(what);
    ASSERT_EQ(expected.size(), actual.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE("summary entry " + std::to_string(i + 1));
        EXPECT_EQ(expected[i].used, actual[i].used);
        EXPECT_NEAR(expected[i].rt, actual[i].rt, 0.05);
        EXPECT_NEAR(expected[i].rs, actual[i].rs, 0.05);
        EXPECT_NEAR(expected[i].r, actual[i].r, 0.05);
    }
}

bool Asked(const testing::FakeUiServices& ui, const std::string& text)
{
    for (const auto& m : ui.messages)
        if (m.text == text)
            return true;
    return false;
}

class ProjectLifecycleTest : public testing::ProgramTest {
protected:
    // The project as the file gives it, opened the way every open goes.
    void OpenProject(const std::string& path) { ASSERT_TRUE(Form().Project().OpenAtStartUp(path)); }

    // Save All, the Open dialog's preview of the file and the project opened
    // from it again show the totals the summary showed before the save.
    void ExpectTheFileShowsTheSummary(const std::string& path)
    {
        const std::vector<Entry> before = PileEntries(Core().ProjectSummary);
        SaveAllAs(path);
        IniFile ini;
        SummaryClass preview;
        ASSERT_TRUE(ReadProjectPreview(ini, path, preview).isProject);
        ExpectSameTotals(before, PileEntries(preview), "the Open dialog's preview");
        OpenProject(path);
        ExpectSameTotals(before, PileEntries(Core().ProjectSummary), "the project opened again");
    }
};

TEST_F(ProjectLifecycleTest, AProjectOpenedAfterAnotherSavesWhatItSavesOpenedAlone)
{
    AnalyseEverything();
    const std::string first = root + "/first.sdx";
    SaveAllAs(first);
    // The second project promises every analysis but holds none of their
    // sections: each comes from the defaults, never from the project before.
    const std::string second = root + "/second.sdx";
    testing::WriteFileBytes(second, WithoutAnalysisSections(testing::ReadFileBytes(first)));

    OpenProject(second);
    const std::string afterFirst = root + "/second-after-first.sdx";
    SaveAllAs(afterFirst);

    StartProgram();
    OpenProject(second);
    const std::string alone = root + "/second-alone.sdx";
    SaveAllAs(alone);

    ExpectSameSections(alone, afterFirst);
}

TEST_F(ProjectLifecycleTest, NewAfterAProjectWithEveryAnalysisSavesWhatNewSavesInAFreshProgram)
{
    ASSERT_TRUE(Choose(menu::New));
    const std::string fresh = root + "/fresh-new.sdx";
    SaveAllAs(fresh);

    AnalyseEverything();
    ui.answers.push_back(MsgResult::No); // the save question of New
    ASSERT_TRUE(Choose(menu::New));
    const std::string afterProject = root + "/new-after-project.sdx";
    SaveAllAs(afterProject);

    ExpectSameSections(fresh, afterProject);
}

TEST_F(ProjectLifecycleTest, ImportAsciiAfterAnAnalysedProjectKeepsThePileAndNothingTheOldSoundingComputed)
{
    AnalyseEverything();
    const std::string analysed = root + "/analysed.sdx";
    SaveAllAs(analysed);
    ASSERT_FALSE(Form().Project().Modified());

    ImportSampleSounding();
    // The project the import made is saved nowhere: Exit asks.
    ui.answers.push_back(MsgResult::Cancel);
    ui.messages.clear();
    ASSERT_TRUE(Choose(menu::Exit));
    EXPECT_TRUE(Asked(ui, kSaveQuestion));
    EXPECT_TRUE(Form().Project().Modified());

    const std::string imported = root + "/imported.sdx";
    SaveAllAs(imported);
    const auto before = SectionsOf(analysed);
    const auto after = SectionsOf(imported);
    EXPECT_EQ(after.at("Info"), before.at("Info"));
    EXPECT_EQ(after.at("Pile Data"), before.at("Pile Data"));
    std::istringstream summary(after.at("Summary"));
    for (std::string line; std::getline(summary, line);) {
        const std::string key = line.substr(0, line.find('='));
        const std::string value = line.substr(line.find('=') + 1);
        if (key.rfind("Used", 0) == 0 || key.rfind("Profile_Used", 0) == 0) {
            EXPECT_EQ(value, "False") << line;
        }
        if (key.rfind("Rt", 0) == 0 || key.rfind("Rs", 0) == 0 || key.rfind("Ru", 0) == 0) {
            EXPECT_EQ(value, "0") << line;
        }
    }
    // No analysis ran on the new sounding: none of their sections is written.
    EXPECT_EQ(after.size(), 5u) << "the header and the project's own four sections";
}

TEST_F(ProjectLifecycleTest, ImportPileComputesWhatRanAgainAsTheSavedFileOpens)
{
    AnalyseEverything();
    const std::vector<Entry> oldPile = PileEntries(Core().ProjectSummary);

    files->choices.push_back(FileDialogChoice{testing::FixturePath("pile/round_300_metric.pil"), 0});
    ASSERT_TRUE(Choose(menu::ImportPile));
    NoMessages();
    EXPECT_TRUE(Form().Project().Modified());
    const std::vector<Entry> newPile = PileEntries(Core().ProjectSummary);
    for (std::size_t i = 0; i < newPile.size(); ++i) {
        EXPECT_TRUE(newPile[i].used) << "summary entry " << i + 1;
        EXPECT_NE(newPile[i].rt, oldPile[i].rt) << "summary entry " << i + 1 << " keeps the old pile's toe";
    }
    ExpectTheFileShowsTheSummary(root + "/new-pile.sdx");
}

TEST_F(ProjectLifecycleTest, AToeTheLayersNoLongerReachDropsTheMethodsThatCannotRunAndSaysWhich)
{
    AnalyseEverything("250", "10", {{"4", 0}, {"4", 1}, {"4", 1}});
    NoMessages();
    // The layers reach 12 m, the toe goes to 14 m.
    EnterSquarePile("250", "14");
    const SummaryClass& summary = Core().ProjectSummary;
    for (const char* method : {"Dutch", "LCPC", "Schmertmann"}) {
        SCOPED_TRACE(method);
        bool told = false;
        for (const auto& m : ui.messages)
            told = told || m.text.rfind(std::string(method) + " could not be computed again", 0) == 0;
        EXPECT_TRUE(told);
    }
    EXPECT_FALSE(summary.Used(2)); // Dutch
    EXPECT_FALSE(summary.Used(3)); // LCPC
    EXPECT_FALSE(summary.Used(5)); // Schmertmann
    EXPECT_FALSE(Core().Menus.Enabled(menu::DutchPileResults));
    EXPECT_TRUE(summary.Used(4)) << "Meyerhof has no layers to reach the toe";
    ui.messages.clear();
    ExpectTheFileShowsTheSummary(root + "/wide-pile.sdx");
}

// The sample pile file with its toe moved to the depth given (m).
std::string PileFileWithToeAt(const std::string& folder, const char* toe)
{
    std::string text = testing::ReadFileBytes(testing::FixturePath("pile/round_300_metric.pil"));
    const std::size_t at = text.find("\n12.5,");
    EXPECT_NE(at, std::string::npos);
    text.replace(at + 1, 4, toe);
    const std::string path = folder + "/toe-" + toe + ".pil";
    testing::WriteFileBytes(path, text);
    return path;
}

TEST_F(ProjectLifecycleTest, TheLayersAndParametersOfADroppedMethodAreSavedAndOpenedWithoutARun)
{
    AnalyseEverything("400", "15", {{"6", 0}, {"6", 1}, {"6", 1}});
    NoMessages();
    // Import Pile with the toe at 19 m: the 18 m of layers no longer reach.
    files->choices.push_back(FileDialogChoice{PileFileWithToeAt(root, "19"), 0});
    ASSERT_TRUE(Choose(menu::ImportPile));
    ASSERT_EQ(ui.messages.size(), 3u) << "Dutch, LCPC and Schmertmann are dropped, each with its message";
    ui.messages.clear();
    ASSERT_FALSE(Core().ProjectSummary.Used(2));

    const std::string dropped = root + "/dropped.sdx";
    SaveAllAs(dropped);
    const auto sections = SectionsOf(dropped);
    for (const char* method : {"Dutch", "LCPC", "Schmertmann"}) {
        const std::string layers = std::string("Pile/") + method + ":Soil_Layers";
        ASSERT_TRUE(sections.count(layers)) << "[" << layers << "] is not written";
        const std::string& text = sections.at(layers);
        EXPECT_NE(text.find("Rows=4\n"), std::string::npos) << layers << ":\n" << text;
        for (const char* cell : {"R1C1=6\n", "R2C1=6\n", "R3C1=6\n"})
            EXPECT_NE(text.find(cell), std::string::npos) << layers << ":\n" << text;
    }
    for (const char* parameters : {"Pile/Dutch:parameters", "Pile/LCPC:parameters", "Pile/Schmertmann.Params"})
        EXPECT_TRUE(sections.count(parameters)) << "[" << parameters << "] is not written";

    // Opened in a fresh program, the layers stand in the windows; the
    // methods are not run and stay out of the summary and the menus.
    StartProgram();
    OpenProject(dropped);
    NoMessages();
    EXPECT_FALSE(Core().ProjectSummary.Used(2));
    EXPECT_FALSE(Core().ProjectSummary.Used(3));
    EXPECT_FALSE(Core().ProjectSummary.Used(5));
    EXPECT_FALSE(Core().Menus.Enabled(menu::DutchPileResults));
    EXPECT_TRUE(Core().ProjectSummary.Used(4));
    // And they are kept for the next save: the file comes out as it went in.
    const std::string again = root + "/dropped-again.sdx";
    SaveAllAs(again);
    EXPECT_EQ(testing::ReadFileBytes(again), testing::ReadFileBytes(dropped));

    // What the Dutch window shows: three layers, 18 m.
    std::string layers, total;
    {
        auto window = testing::OnModal<SoilLayerWindow>([&](SoilLayerWindow& w) {
            layers = w.NumberBox()->text().toStdString();
            total = w.TotalValue()->text().toStdString();
            w.CancelButton()->click();
        });
        auto dialog = testing::OnModal<PileMethodDialog>([](PileMethodDialog& d) {
            d.SoilLayerButton()->click();
            d.CancelButton()->click();
        });
        ASSERT_TRUE(Choose(menu::RunDutchPile));
    }
    EXPECT_EQ(layers, "3");
    EXPECT_EQ(total, "18");
}

TEST_F(ProjectLifecycleTest, APileChangedFromAMethodsDialogComputesTheOthersAgainToo)
{
    AnalyseEverything();
    const std::vector<Entry> before = PileEntries(Core().ProjectSummary);
    {
        // Analysis > Pile Capacity > Meyerhof: Pile..., a toe at 12 m, then
        // Cancel: the pile stays, the run does not go.
        auto pile = testing::OnModal<PileInfoDialog>([](PileInfoDialog& d) {
            testing::Type(d.DepthBox(), "12");
            d.OkButton()->click();
        });
        auto dialog = testing::OnModal<PileMethodDialog>([](PileMethodDialog& d) {
            d.PileInfoButton()->click();
            d.CancelButton()->click();
        });
        ASSERT_TRUE(Choose(menu::RunMeyerhofPile));
    }
    NoMessages();
    const std::vector<Entry> after = PileEntries(Core().ProjectSummary);
    for (std::size_t i = 0; i < after.size(); ++i)
        EXPECT_NE(after[i].rt, before[i].rt) << "summary entry " << i + 1 << " keeps the old toe";
    ExpectTheFileShowsTheSummary(root + "/pile-from-a-dialog.sdx");
}

TEST_F(ProjectLifecycleTest, ReadingsDeletedInTheDataGridComputeWhatRanAgainAsTheSavedFileOpens)
{
    AnalyseEverything();
    const std::vector<Entry> before = PileEntries(Core().ProjectSummary);
    ASSERT_TRUE(Choose(menu::CptData));
    auto* grid = Form().MdiArea()->findChild<DataFormWindow*>();
    ASSERT_NE(grid, nullptr);
    // The readings from 14.61 m to 15.01 m, at the toe (grid row = reading
    // + 2), go with Edit > Delete Row(s).
    grid->DataSet()->SelectBlock(75, 1, 77, 4);
    ASSERT_TRUE(Choose(menu::DeleteRows));
    ASSERT_EQ(Core().CPTData.Count(), 97);
    NoMessages();
    const std::vector<Entry> after = PileEntries(Core().ProjectSummary);
    for (std::size_t i = 0; i < after.size(); ++i) {
        EXPECT_TRUE(after[i].used) << "summary entry " << i + 1;
        EXPECT_NE(after[i].rt, before[i].rt) << "summary entry " << i + 1 << " keeps the deleted readings' toe";
    }
    ExpectTheFileShowsTheSummary(root + "/fewer-readings.sdx");
}

// A save that was killed left its hidden temporary file beside the project;
// the next Save All removes it, and leaves the one a save still running in
// this program is writing.
TEST_F(ProjectLifecycleTest, SaveAllRemovesWhatAKilledSaveOfTheProjectLeftButNotARunningSave)
{
    StartProgram(SampleProject());
    const std::string project = root + "/quay.sdx";
    const std::string leftover = root + "/.quay.sdx.k1LLed";
    testing::WriteFileBytes(leftover, "[Sondrix]\r\nVersion=1.0\r\n");
    FileReplacement running(project);

    SaveAllAs(project);
    NoMessages();
    EXPECT_FALSE(std::filesystem::exists(leftover));
    EXPECT_TRUE(std::filesystem::exists(running.TempPath()));
    EXPECT_FALSE(Form().Project().Modified());
}

} // namespace
} // namespace sondrix
