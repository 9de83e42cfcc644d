/*
 * Tests the main window, VorForm, through start-up, its menus, reset, New, saving, the ways out of
 * the program, recent files, the default folder, printer set-up and printing to PDF. Each test
 * works in a fresh temporary folder with program, settings and projects subfolders. It arranges
 * files, then calls Start, which runs the program's start-up with that settings folder and an
 * optional command-line project. The fake UI services record every message and answer questions
 * from the queued ui.answers. The scripted file dialog (files) records each request and replays
 * files->choices in order. Checks read back the raw bytes of the settings file and the project
 * files written into the projects folder. VorFormEnd runs each end-of-program test twice: once by
 * closing the window and once through File > Exit.
 */
#include "core/ui/vor_form.h"

#include "core/core_state.h"
#include "core/pile_info.h"
#include "core/project_file.h"
#include "core/ui/menu_bar_builder.h"
#include "core/unit_system.h"
#include "platform/printer_surface.h"
#include "platform/scripted_file_dialog.h"

#include "support/fake_ui_services.h"
#include "support/main_window_parts.h"
#include "support/fixtures.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace sondrix {
namespace {

namespace fs = std::filesystem;
using testing::ReadFileBytes;
using testing::WriteFileBytes;

// Collects only the visible actions, with each separator as "-", so the list matches what the user
// sees when the menu opens.
std::vector<std::string> VisibleTexts(QMenu* menu)
{
    std::vector<std::string> texts;
    for (QAction* a : menu->actions())
        if (a->isVisible())
            texts.push_back(a->isSeparator() ? "-" : a->text().toStdString());
    return texts;
}

class VorFormTest : public ::testing::Test, protected testing::MainWindowParts {
protected:
    // The settings folder is not created here. The first-start test relies on the program creating
    // it; tests that need an existing settings file create it themselves.
    void SetUp() override
    {
        root = testing::MakeTempDir();
        programFolder = root + "/prog";
        settingsFolder = root + "/config/Sondrix";
        projects = root + "/projects";
        fs::create_directories(programFolder);
        fs::create_directories(projects);
        MakeWindow(programFolder);
    }

    // An empty project means no project was named on the command line.
    void Start(const std::string& project = std::string()) { StartProgram(*form, settingsFolder, project); }
    std::string SettingsPath() const { return settingsFolder + "/Sondrix.ini"; }
    QAction* Action(MenuId id) { return form->MenuBar().Action(id); }
    // What the user finds when a menu opens.
    void Open(MenuId menu) { emit form->MenuBar().Menu(menu)->aboutToShow(); }

    // Queues the path as the next answer of the file dialog. Each dialog request takes the next
    // queued choice in order.
    void ChooseSaveAs(const std::string& path) { files->choices.push_back(FileDialogChoice{path, 0}); }
    // The project files the program has written into the projects folder.
    std::vector<std::string> Saved() const
    {
        // Only regular files whose bytes start with "[Sondrix]" count. A file holding other text,
        // such as the "earlier project" in the replace test, is not counted as a saved project.
        std::vector<std::string> saved;
        for (const auto& entry : fs::directory_iterator(projects))
            if (entry.is_regular_file() && ReadFileBytes(entry.path().string()).rfind("[Sondrix]", 0) == 0)
                saved.push_back(entry.path().string());
        // Sorted so the result can be compared with a fixed list.
        std::sort(saved.begin(), saved.end());
        return saved;
    }
    // A whole project, as another run of the program wrote it.
    static void WriteProject(const std::string& path)
    {
        // A separate program state with its own quiet fake, so writing the project adds nothing to
        // the test's ui. A failed ASSERT here ends only this helper.
        testing::FakeUiServices quiet;
        CoreState other(quiet);
        other.ApplyStartUpSettings();
        ASSERT_TRUE(SaveProject(path, other).saved);
    }
    // What the program holds while a project loads.
    struct DuringLoad {
        std::string file;
        std::string caption;
        int readings;
        int meyerhofWindow;
        bool visible;
    };
    std::vector<DuringLoad> loads;
    void WatchLoads()
    {
        // Registers one more handler for the project's Info section. It runs while a project file
        // loads and records the file name, the window title, the reading count, MethodIndex(4) and
        // the window's visibility at that moment.
        core.Sections.Register({"watching the load", ProjectSlot::Project(ProjectSection::Info), {},
                                [this](IniFile&, const std::string&) {
                                    loads.push_back({core.ProjectFileName, form->windowTitle().toStdString(),
                                                     static_cast<int>(core.CPTData.Count()),
                                                     core.CurrentSummary->MethodIndex(4), form->isVisible()});
                                },
                                {}});
    }
    std::vector<std::string> LoadedFiles() const
    {
        std::vector<std::string> files;
        for (const DuringLoad& l : loads)
            files.push_back(l.file);
        return files;
    }

    // All four lie under the temporary root made in SetUp.
    std::string root, programFolder, settingsFolder, projects;
    const fs::path startFolder_ = fs::current_path(); // the process's folder, which nothing changes
};

TEST_F(VorFormTest, FirstStartCreatesTheSettingsAndEndsTheLoadWithTheResetCaption)
{
    std::vector<std::string> titlesAtReset;
    // The hook records the title each time a reset runs. A single entry means start-up reset the
    // project once.
    project.AddResetHook([&] { titlesAtReset.push_back(form->windowTitle().toStdString()); });
    Start();

    EXPECT_EQ(titlesAtReset, std::vector<std::string>{"Sondrix"});
    EXPECT_EQ(form->windowTitle().toStdString(), "Sondrix");
    // The first start writes the settings file with CRLF line ends, and the default folder is the
    // program folder.
    EXPECT_EQ(ReadFileBytes(SettingsPath()), "[Settings]\r\nVersion=Sondrix 1.0\r\nDefaultDir=" + programFolder + "\r\n");
    EXPECT_EQ(form->DefaultDir(), programFolder);
    // The file dialogs start there; the process's own folder is not changed.
    EXPECT_EQ(form->FileMan_dlg().CurrentFolder(), programFolder);
    EXPECT_EQ(core.LastFolder, programFolder); // kept in the program's state
    EXPECT_EQ(fs::current_path(), startFolder_);
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(ui.messages.empty());
    // Every pointer the program pushed during start-up was popped again.
    EXPECT_TRUE(ui.pointerStack.empty());
    // Start-up's own values are there.
    EXPECT_EQ(core.CurrentSummary->Method(6), "Tumay");
    EXPECT_TRUE(core.Units.Metric());
    EXPECT_FLOAT_EQ(core.UnitWeight, 10.0f);
    // The status label is the one progress texts reach.
    EXPECT_EQ(form->Status()->objectName().toStdString(), "Status");
    EXPECT_TRUE(form->Status()->font().bold());
    // It shows file names, never as markup.
    EXPECT_EQ(form->Status()->textFormat(), Qt::PlainText);
}

TEST_F(VorFormTest, MenuBarShowsEveryMenuWithItsCaptions)
{
    Start();
    std::vector<std::string> tops;
    // MenuChildren(MenuId::Bar) gives the top-level menus in their bar order.
    for (MenuId top : MenuChildren(MenuId::Bar))
        tops.push_back(Action(top)->text().toStdString());
    EXPECT_EQ(tops, (std::vector<std::string>{"&File", "&Input", "&Edit", "&Analysis", "&Results", "&Graphic", "&Help"}));
    // A new user's File menu: no recent files, so one separator before Exit.
    EXPECT_EQ(VisibleTexts(form->MenuBar().Menu(menu::FileMenu)),
              (std::vector<std::string>{"&New...", "-", "&Open...", "&Import ASCII...", "Import Pile", "-",
                                        "&Save All", "S&ave Pile", "-", "Print CP&T Data", "&Print Results",
                                        "Print &Graph", "Print &Summary", "P&rinter Setup...", "-",
                                        "&Default Directory...", "-", "E&xit"}));
    EXPECT_EQ(VisibleTexts(form->MenuBar().Menu(menu::CptGraphsMenu)),
              (std::vector<std::string>{"&CPT   Data Only", "-", "CPT + &Eslami-Fellenius",
                                        "CPT + &Robertson (1991)"}));
    EXPECT_EQ(VisibleTexts(form->MenuBar().Menu(menu::InputMenu)),
              (std::vector<std::string>{"Info...", "Pile...", "CP&T Data..."}));
    EXPECT_EQ(Action(menu::Pile)->shortcut().toString().toStdString(), "Ctrl+P");
    EXPECT_EQ(Action(menu::CopyRows)->shortcut().toString().toStdString(), "Ctrl+C");
}

TEST_F(VorFormTest, MenusAtStartUp)
{
    Start();
    struct Row {
        MenuId id;
        bool enabled;
    } rows[] = {
        // This window's own commands and the project's.
        {menu::New, true}, {menu::Open, true}, {menu::SaveAll, true}, {menu::DefaultDirectory, true}, {menu::Exit, true},
        {menu::HelpContents, true}, {menu::About, true},
        // Commands of parts not plugged in yet are there but disabled.
        {menu::ImportAscii, false}, {menu::RunDutchPile, false},
        // Reset and load: Print CPT Data, the Edit menu, the results and graph items.
        {menu::PrintCptData, false}, {menu::PrintResults, false}, {menu::PrintGraph, false}, {menu::EditMenu, false},
        {menu::EslamiFelleniusProfilingResults, false}, {menu::RobertsonProfilingResults, false}, {menu::EslamiFelleniusPileResults, false},
        {menu::MeyerhofPileResults, false}, {menu::ResultsSummary, false}, {menu::EslamiFelleniusPileGraph, false}, {menu::SchmertmannPileGraph, false}, {menu::CptOnlyGraph, false},
        {menu::CptEslamiFelleniusGraph, false}, {menu::CptRobertsonGraph, false},
        // Menus themselves open.
        {menu::FileMenu, true}, {menu::AnalysisMenu, true}, {menu::CptGraphsMenu, true}, {menu::ClassificationChartMenu, true},
    };
    // MenuControlName names the failing row in the output.
    for (const auto& r : rows)
        EXPECT_EQ(Action(r.id)->isEnabled(), r.enabled) << MenuControlName(r.id);
    EXPECT_TRUE(Action(menu::RunEslamiFelleniusPile)->isChecked());
    EXPECT_FALSE(Action(menu::RunDutchPile)->isChecked());
    EXPECT_FALSE(Action(menu::Units)->isVisible());
    EXPECT_FALSE(Action(menu::Soil)->isVisible());

    // An empty sounding: the menus that need readings stay shut.
    core.Menus.SetCommand(menu::CptData, [] {});
    core.Menus.SetCommand(menu::CptOnlyGraph, [] {});
    Open(menu::InputMenu);
    Open(menu::AnalysisMenu);
    Open(menu::CptGraphsMenu);
    EXPECT_FALSE(Action(menu::CptData)->isEnabled());
    EXPECT_FALSE(Action(menu::ProfilingAnalysisMenu)->isEnabled());
    EXPECT_FALSE(Action(menu::PileAnalysisMenu)->isEnabled());
    EXPECT_FALSE(Action(menu::CptOnlyGraph)->isEnabled());
    // One reading added. The enabled states are recomputed only when a menu's aboutToShow fires,
    // as the CptOnlyGraph check shows.
    core.CPTData.AddItem();
    Open(menu::InputMenu);
    Open(menu::AnalysisMenu);
    EXPECT_TRUE(Action(menu::CptData)->isEnabled());
    EXPECT_TRUE(Action(menu::PileAnalysisMenu)->isEnabled());
    EXPECT_FALSE(Action(menu::CptOnlyGraph)->isEnabled()); // its own menu has not opened
    Open(menu::CptGraphsMenu);
    EXPECT_TRUE(Action(menu::CptOnlyGraph)->isEnabled());
}

TEST_F(VorFormTest, RegisteredCommandsComeAliveAndTheirFailuresAreReported)
{
    Start();
    int runs = 0;
    form->SetCommand(menu::PrintSummary, [&] { ++runs; });
    ASSERT_TRUE(Action(menu::PrintSummary)->isEnabled());
    Action(menu::PrintSummary)->trigger();
    EXPECT_EQ(runs, 1);
    // A command that throws has its text shown to the user, and the window stays up.
    form->SetCommand(menu::PrintSummary, [] { throw std::runtime_error("The printer is not ready."); });
    Action(menu::PrintSummary)->trigger();
    EXPECT_EQ(ui.LastMessage(), "The printer is not ready.");
    EXPECT_TRUE(form->isVisible());
    // A command moves the check mark; the click alone does not.
    form->SetCommand(menu::RunLcpcPile, [this] { core.Menus.CheckOnly(menu::RunLcpcPile); });
    form->SetCommand(menu::RunMeyerhofPile, [] {});
    Action(menu::RunLcpcPile)->trigger();
    Action(menu::RunMeyerhofPile)->trigger();
    EXPECT_TRUE(Action(menu::RunLcpcPile)->isChecked());
    EXPECT_FALSE(Action(menu::RunEslamiFelleniusPile)->isChecked());
    EXPECT_FALSE(Action(menu::RunMeyerhofPile)->isChecked());
}

TEST_F(VorFormTest, RecentFilesFromTheSettingsShowInTheFileMenu)
{
    fs::create_directories(settingsFolder);
    // The settings come from a fixture file. Only the work-file actions that are visible count,
    // and the first of them is a separator.
    WriteFileBytes(SettingsPath(), ReadFileBytes(testing::FixturePath("settings/max3_five_items.ini")));
    Start();
    std::vector<std::string> shown;
    for (QAction* a : form->MenuBar().WorkFileActions())
        if (a->isVisible())
            shown.push_back(a->isSeparator() ? "-" : a->text().toStdString());
    EXPECT_EQ(shown, (std::vector<std::string>{"-", "three.sdx", "four.sdx", "five.sdx"}));
    EXPECT_EQ(form->DefaultDir(), "/home/user/cpt");
    // They stand just above the separator before Exit.
    auto texts = VisibleTexts(form->MenuBar().Menu(menu::FileMenu));
    // The last seven visible entries of the File menu.
    EXPECT_EQ(std::vector<std::string>(texts.end() - 7, texts.end()),
              (std::vector<std::string>{"&Default Directory...", "-", "three.sdx", "four.sdx", "five.sdx", "-",
                                        "E&xit"}));
}

TEST_F(VorFormTest, ResetForgetsTheProjectButNotTheInformationOrTheModifiedFlag)
{
    Start();
    int resets = 0;
    // The hook counts resets run after start-up, so the check below sees exactly the one ResetFile
    // call.
    project.AddResetHook([&] { ++resets; });
    MenuState& menus = core.Menus;
    for (MenuId id : {menu::LcpcPileResults, menu::ResultsSummary, menu::LcpcPileGraph, menu::CptOnlyGraph, menu::EslamiFelleniusProfilingResults, menu::PrintCptData})
        menus.SetEnabled(id, true);
    core.ProjectSummary.SetUsed(3, true);
    core.ProjectFileName = projects + "/a.sdx";
    core.Info.SetInfoLine(0, "Site 12");
    project.MarkModified();
    core.CPTData.AddItem();
    core.UnitWeight = 9.81f;
    core.CurrentSummary = &core.PreviewSummary;
    form->setWindowTitle("a.sdx");

    // Reset clears the menus, the used flags, the file name, the readings and the unit weight. It
    // points CurrentSummary back at ProjectSummary and restores the title, but keeps the
    // information lines and the modified flag.
    project.ResetFile();
    EXPECT_EQ(resets, 1);
    for (MenuId id : {menu::LcpcPileResults, menu::ResultsSummary, menu::LcpcPileGraph, menu::CptOnlyGraph, menu::EslamiFelleniusProfilingResults, menu::PrintCptData})
        EXPECT_FALSE(menus.Enabled(id)) << MenuControlName(id);
    EXPECT_FALSE(core.ProjectSummary.Used(3));
    EXPECT_EQ(core.CurrentSummary, &core.ProjectSummary);
    EXPECT_TRUE(core.ProjectFileName.empty());
    EXPECT_EQ(core.Info.InfoLine(0), "Site 12");
    EXPECT_TRUE(project.Modified());
    EXPECT_EQ(core.CPTData.Count(), 0);
    EXPECT_FLOAT_EQ(core.UnitWeight, 10.0f);
    EXPECT_EQ(form->windowTitle().toStdString(), "Sondrix");
    EXPECT_TRUE(ui.pointerStack.empty());
    // A pointer was pushed during the reset and popped again.
    EXPECT_GE(ui.maxPointerDepth, 1);
}

// The ways out of the program: closing the window and File > Exit.
enum class Way { Close, Exit };

class VorFormEnd : public VorFormTest, public ::testing::WithParamInterface<Way> {
protected:
    void Leave()
    {
        // The parameter picks the way out: closing the window or File > Exit.
        if (GetParam() == Way::Close)
            form->close();
        else
            Action(menu::Exit)->trigger();
    }
};

TEST_P(VorFormEnd, UnmodifiedProjectEndsWithoutAQuestionAndWritesTheSettings)
{
    Start();
    // Counts the finished signal, which is emitted once when the program ends.
    QSignalSpy ended(form.get(), &VorForm::finished);
    form->History().Add(projects + "/pier.sdx");
    Leave();
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(ended.count(), 1);
    EXPECT_FALSE(form->isVisible());
    // At the end the settings file gains a History section holding the one recent file.
    EXPECT_EQ(ReadFileBytes(SettingsPath()), "[Settings]\r\nVersion=Sondrix 1.0\r\nDefaultDir=" + programFolder +
                                                 "\r\n\r\n[History]\r\nMaxHistoryItems=8\r\nHistoryItems=1\r\n"
                                                 "HistoryItem1=" + projects + "/pier.sdx\r\n");
    // Once ended, nothing runs a second time.
    fs::remove(SettingsPath());
    // Finish and close after the end do nothing: the removed settings file stays gone and finished
    // is not emitted again.
    form->Finish();
    form->close();
    EXPECT_EQ(ended.count(), 1);
    EXPECT_FALSE(fs::exists(SettingsPath()));
}

// A folder where the settings file should be: the program runs on with the
// defaults, and the user hears once that the settings cannot be kept.
TEST_P(VorFormEnd, ASettingsFileThatCannotBeWrittenIsToldOnce)
{
    // A folder stands where the settings file should be, so writing it fails. Start-up still runs
    // on the defaults without a message.
    fs::create_directories(SettingsPath() + "/in the way");
    Start();
    EXPECT_TRUE(ui.messages.empty());
    Leave();
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_NE(ui.messages[0].text.find("The settings could not be saved in \"" + SettingsPath() + "\""),
              std::string::npos)
        << ui.messages[0].text;
    // A later Finish adds no second message, and the folder is left in place.
    form->Finish();
    EXPECT_EQ(ui.messages.size(), 1u);
    EXPECT_TRUE(fs::is_directory(SettingsPath()));
}

TEST_P(VorFormEnd, CancelKeepsTheProgramRunningWithItsChanges)
{
    Start();
    QSignalSpy ended(form.get(), &VorForm::finished);
    const std::string before = ReadFileBytes(SettingsPath());
    // The settings file stays byte-identical below, which shows it was not written.
    form->SetDefaultDir(projects); // would change the file if it were written
    project.MarkModified();
    // The queued answer the fake gives to the next question.
    ui.answers.push_back(MsgResult::Cancel);
    Leave();
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "Changes have been made to this file.  Do you want to save them?");
    EXPECT_EQ(ui.messages[0].buttons, MsgButtons::YesNoCancel);
    EXPECT_EQ(ui.messages[0].icon, MsgIcon::Question);
    EXPECT_EQ(ended.count(), 0);
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(project.Modified());
    EXPECT_EQ(ReadFileBytes(SettingsPath()), before);
}

TEST_P(VorFormEnd, NoEndsWithoutSavingAndWritesTheSettingsOnce)
{
    Start();
    QSignalSpy ended(form.get(), &VorForm::finished);
    project.MarkModified();
    ui.answers.push_back(MsgResult::No);
    Leave();
    EXPECT_EQ(ui.messages.size(), 1u);
    // No: the program ends without a save dialog, marks ClosingWithoutSave and still writes the
    // settings with the history.
    EXPECT_TRUE(core.ClosingWithoutSave);
    EXPECT_TRUE(Saved().empty());
    EXPECT_TRUE(files->requests.empty());
    EXPECT_EQ(ended.count(), 1);
    EXPECT_NE(ReadFileBytes(SettingsPath()).find("[History]"), std::string::npos);
    EXPECT_TRUE(ui.pointerStack.empty());
}

TEST_P(VorFormEnd, YesSavesThenEnds)
{
    Start();
    QSignalSpy ended(form.get(), &VorForm::finished);
    project.MarkModified();
    core.ProjectFileName = projects + "/old.sdx";
    ui.answers.push_back(MsgResult::Yes);
    ChooseSaveAs(projects + "/pier 7"); // no point: the extension is added
    Leave();
    ASSERT_EQ(files->requests.size(), 1u);
    EXPECT_EQ(files->requests[0].kind, FileDialogKind::Save);
    EXPECT_EQ(files->requests[0].title, "Save Sondrix File");
    // The dialog offers the current project's file name and folder.
    EXPECT_EQ(files->requests[0].fileName, "old.sdx");
    EXPECT_EQ(files->requests[0].folder, projects);
    EXPECT_EQ(Saved(), std::vector<std::string>{projects + "/pier 7.sdx"});
    EXPECT_EQ(core.ProjectFileName, projects + "/pier 7.sdx");
    EXPECT_FALSE(project.Modified());
    EXPECT_FALSE(core.ClosingWithoutSave);
    EXPECT_EQ(ended.count(), 1);
    // The saved project is the newest recent file of the next start.
    EXPECT_NE(ReadFileBytes(SettingsPath()).find("HistoryItem1=" + projects + "/pier 7.sdx\r\n"), std::string::npos);
}

TEST_P(VorFormEnd, YesWhoseSaveIsCancelledOrFailsKeepsTheProgramRunning)
{
    Start();
    QSignalSpy ended(form.get(), &VorForm::finished);

    // The save dialog cancelled.
    project.MarkModified();
    ui.answers.push_back(MsgResult::Yes);
    // An empty choice means the save dialog was cancelled, so the program keeps running.
    files->choices.push_back(std::nullopt);
    Leave();
    EXPECT_TRUE(Saved().empty());

    // The save failed (its folder is gone): the user is told.
    ui.answers.push_back(MsgResult::Yes);
    // The "gone" subfolder does not exist, so writing the project fails.
    ChooseSaveAs(projects + "/gone/b.sdx");
    Leave();
    EXPECT_NE(ui.LastMessage().find("could not be saved"), std::string::npos) << ui.LastMessage();
    EXPECT_TRUE(Saved().empty());

    EXPECT_EQ(ended.count(), 0);
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(project.Modified());
    // A failed or cancelled save leaves the project's file name as it was.
    EXPECT_TRUE(core.ProjectFileName.empty());
    EXPECT_FALSE(core.ClosingWithoutSave);
    EXPECT_TRUE(ui.pointerStack.empty());
}

// The parameter names become "Close" and "Exit" in the test names.
INSTANTIATE_TEST_SUITE_P(Ways, VorFormEnd, ::testing::Values(Way::Close, Way::Exit),
                         [](const auto& info) { return info.param == Way::Close ? "Close" : "Exit"; });

TEST_F(VorFormTest, SaveAllAsksBeforeReplacingTheFileItsAddedExtensionNames)
{
    Start();
    ASSERT_TRUE(Action(menu::SaveAll)->isEnabled());
    WriteFileBytes(projects + "/site.sdx", "an earlier project");
    // "site" gets the .sdx extension and so names the existing file, which brings up the replace
    // question.
    ChooseSaveAs(projects + "/site");
    ui.answers.push_back(MsgResult::No); // do not replace: the dialog again
    // Answering No opens the save dialog again, and this empty choice cancels it. That makes two
    // requests and writes nothing.
    files->choices.push_back(std::nullopt);
    project.MarkModified();
    Action(menu::SaveAll)->trigger();
    // The two lines of the question are joined by a carriage return.
    EXPECT_EQ(ui.LastMessage(), "site.sdx already exists.\rDo you want to replace it?");
    EXPECT_EQ(files->requests.size(), 2u);
    EXPECT_TRUE(Saved().empty());
    EXPECT_EQ(ReadFileBytes(projects + "/site.sdx"), "an earlier project");
    EXPECT_TRUE(project.Modified());
}

TEST_F(VorFormTest, NewAsksFirstAndEmptiesTheProject)
{
    Start();
    int newHooks = 0;
    project.AddNewProjectHook([&] { ++newHooks; });
    core.Info.SetInfoLine(4, "note");
    core.ProjectFileName = projects + "/a.sdx";
    ResetPileInfo(core.Pile_Info, core.Units.System()).SetDescription("Pipe pile");
    core.Menus.SetEnabled(menu::CptData, true);
    project.MarkModified();

    // Cancel leaves the project as it was and runs no new-project hook.
    ui.answers.push_back(MsgResult::Cancel);
    Action(menu::New)->trigger();
    EXPECT_EQ(ui.LastMessage(), "Changes have been made to this file.  Do you want to save them?");
    EXPECT_EQ(core.ProjectFileName, projects + "/a.sdx");
    EXPECT_EQ(core.Info.InfoLine(4), "note");
    EXPECT_TRUE(project.Modified());
    EXPECT_EQ(newHooks, 0);

    // No empties the project without saving. The file name, the information lines, the pile
    // description, the menus and the modified flag are all reset, and the hook runs once.
    ui.answers.push_back(MsgResult::No);
    Action(menu::New)->trigger();
    EXPECT_TRUE(core.ProjectFileName.empty());
    EXPECT_EQ(core.Info.InfoLine(4), "");
    EXPECT_NE(core.Pile_Info.Description(), "Pipe pile");
    EXPECT_FALSE(project.Modified());
    EXPECT_FALSE(core.ClosingWithoutSave);
    EXPECT_FALSE(core.Menus.Enabled(menu::CptData));
    EXPECT_EQ(newHooks, 1);
    EXPECT_TRUE(form->isVisible());

    // Unmodified: no question.
    const size_t asked = ui.messages.size();
    // An unmodified project is emptied without a question.
    Action(menu::New)->trigger();
    EXPECT_EQ(ui.messages.size(), asked);
    EXPECT_EQ(newHooks, 2);
}

// The default folder is the program's setting, not the project's: neither
// Cancel nor OK marks the project as changed.
TEST_F(VorFormTest, DefaultDirectoryIsKeptOnCancelAndSavedAtTheEnd)
{
    Start();
    // The chooser returns these in turn: first a cancel, then the projects folder. Each time it is
    // offered the current default folder.
    std::vector<std::optional<std::string>> answers = {std::nullopt, projects};
    std::vector<std::string> offered;
    form->SetFolderChooser([&](const std::string& current) {
        offered.push_back(current);
        auto a = answers.front();
        answers.erase(answers.begin());
        return a;
    });
    Action(menu::DefaultDirectory)->trigger();
    EXPECT_EQ(form->DefaultDir(), programFolder);
    EXPECT_FALSE(project.Modified());
    Action(menu::DefaultDirectory)->trigger();
    EXPECT_EQ(offered, (std::vector<std::string>{programFolder, programFolder}));
    EXPECT_EQ(form->DefaultDir(), projects);
    EXPECT_FALSE(project.Modified());
    // Nothing to save: the program ends without the save question.
    const size_t asked = ui.messages.size();
    form->close();
    EXPECT_EQ(ui.messages.size(), asked);
    // The new default folder reaches the settings file when the program ends.
    EXPECT_NE(ReadFileBytes(SettingsPath()).find("DefaultDir=" + projects + "\r\n"), std::string::npos);
}

// The printer set-up works on the program's own printer; its print set-up
// flag and a Cancel leave the file dialogs as they were.
TEST_F(VorFormTest, PrinterSetupSetsUpTheProgramsPrinterAndLeavesTheFileDialogAsItWas)
{
    Start();
    CommonDialog& dialog = form->FileMan_dlg();
    // The file dialog's flags are captured so the test can show that printer set-up leaves them
    // unchanged.
    const int flags = dialog.Flags();
    dialog.SetCancelError(true); // as an earlier file dialog may have left it
    // The first set-up is accepted and the second cancelled, in that order.
    files->printerAnswers = {true, false};

    Action(menu::PrinterSetup)->trigger();
    EXPECT_EQ(files->printerSetUps, 1);
    EXPECT_EQ(dialog.Flags(), flags);
    Action(menu::PrinterSetup)->trigger(); // cancelled
    EXPECT_EQ(files->printerSetUps, 2);
    EXPECT_EQ(dialog.Flags(), flags);
    // Neither the accepted nor the cancelled set-up shows a message.
    EXPECT_TRUE(ui.messages.empty()) << ui.LastMessage();
}

TEST_F(VorFormTest, RecentFileResetsThenOpensAndMovesToTheEnd)
{
    // The settings name three recent files; the second entry is missing.
    const std::string one = projects + "/one.sdx";
    const std::string three = projects + "/three.sdx";
    WriteProject(one);
    WriteProject(three);
    fs::create_directories(settingsFolder);
    // There is no HistoryItem2 line, so only one and three are listed. Entry 0 of the work-file
    // actions is the separator.
    WriteFileBytes(SettingsPath(), "[Settings]\r\nVersion=Sondrix 1.0\r\nDefaultDir=" + projects +
                                       "\r\n\r\n[History]\r\nMaxHistoryItems=8\r\nHistoryItems=3\r\n"
                                       "HistoryItem1=" + one + "\r\nHistoryItem3=" + three + "\r\n");
    Start();
    QAction* first = form->MenuBar().WorkFileActions().at(1);
    ASSERT_EQ(first->text().toStdString(), "one.sdx");

    WatchLoads();
    // A kept information line and one reading are set before opening. The load snapshot then shows
    // the reading count after the reset.
    core.Info.SetInfoLine(0, "kept");
    core.CPTData.AddItem();
    first->trigger();
    ASSERT_EQ(loads.size(), 1u);
    EXPECT_EQ(loads[0].file, one);
    EXPECT_EQ(loads[0].caption, "one.sdx"); // the caption names the file while it loads
    EXPECT_EQ(loads[0].readings, 0);       // reset first
    EXPECT_EQ(form->windowTitle().toStdString(), "Sondrix");
    // After opening, the history lists three then one, and the menu's first recent entry now names
    // three.
    EXPECT_EQ(form->History().Files(), (std::vector<std::string>{three, one}));
    EXPECT_EQ(form->MenuBar().WorkFileActions().at(1)->text().toStdString(), "three.sdx");

    // With changes, the save question comes first; Cancel opens nothing.
    project.MarkModified();
    ui.answers.push_back(MsgResult::Cancel);
    // With changes and a Cancel answer, the load handler never runs again.
    form->MenuBar().WorkFileActions().at(1)->trigger();
    EXPECT_EQ(loads.size(), 1u);
}

TEST_F(VorFormTest, CommandLineProjectOpensAfterTheSummaryIsFilled)
{
    // A folder and file name with spaces, passed as the command-line project.
    const std::string project = projects + "/my site/pier 1.sdx";
    fs::create_directories(projects + "/my site");
    WriteProject(project);
    WatchLoads();
    Start(project);
    ASSERT_EQ(LoadedFiles(), std::vector<std::string>{project});
    EXPECT_EQ(loads[0].meyerhofWindow, 6); // Meyerhof's results window
    EXPECT_TRUE(loads[0].visible);
    EXPECT_EQ(form->windowTitle().toStdString(), "Sondrix");
    EXPECT_EQ(core.ProjectFileName, project);
    EXPECT_TRUE(form->History().Files().empty()); // not a recent file
}

TEST_F(VorFormTest, MissingCommandLineProjectIsIgnored)
{
    WatchLoads();
    // A command-line project that does not exist is skipped without a message.
    Start(projects + "/nothing here.sdx");
    EXPECT_TRUE(loads.empty());
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_TRUE(core.ProjectFileName.empty());
    EXPECT_EQ(form->windowTitle().toStdString(), "Sondrix");
}

TEST_F(VorFormTest, EveryPrintoutToAFileSaysWhichFile)
{
    PrinterSurface& printer = form->Printer();
    // The test runs only when printing goes to PDF.
    if (!printer.PrintsToPdf())
        GTEST_SKIP() << "a printer is installed";
    // No printer: the program names the file, and says so in a message.
    const std::string chosen = root + "/Sondrix printout.pdf";
    // With no file named, the chooser supplies one, and both the status line and an information
    // message name it.
    printer.SetPdfFileChooser([&] { return chosen; });
    printer.Line(0, 0, 1440, 1440);
    printer.EndDoc();
    EXPECT_EQ(ui.LastStatus(), "Printed to " + chosen);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_NE(ui.LastMessage().find(chosen), std::string::npos);
    EXPECT_EQ(ui.messages[0].icon, MsgIcon::Information);

    // A file the user named: the status line is enough.
    ui.messages.clear();
    const std::string named = root + "/named.pdf";
    // A file named beforehand is reported only on the status line.
    printer.SetPdfOutputFile(named);
    printer.Line(0, 0, 1440, 1440);
    printer.EndDoc();
    EXPECT_EQ(ui.LastStatus(), "Printed to " + named);
    EXPECT_TRUE(ui.messages.empty()) << ui.LastMessage();
}

} // namespace
} // namespace sondrix
