#include "core/project_controller.h"

#include "core/core_state.h"
#include "core/menu_table.h"
#include "core/project_file.h"
#include "support/fake_ui_services.h"
#include "support/fixtures.h"

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace sondrix {
namespace {

namespace fs = std::filesystem;
using testing::FakeUiServices;
using testing::MakeTempDir;
using testing::WriteFileBytes;

// The windows as the controller sees them, recording what it asked.
struct FakeProjectWindows : ProjectWindows {
    std::vector<std::string> captions;
    std::optional<std::string> projectToOpen; // what the Open dialog answers
    std::string openFolder;                   // where the Open dialog started
    std::deque<std::optional<std::string>> filesToSave;
    std::vector<FileChoiceRequest> saveRequests;
    std::vector<std::string> openedFrom;

    void SetCaption(const std::string& caption) override { captions.push_back(caption); }
    std::optional<std::string> ChooseProjectToOpen(const std::string& folder) override
    {
        openFolder = folder;
        return projectToOpen;
    }
    std::optional<std::string> ChooseFileToSave(const FileChoiceRequest& request) override
    {
        saveRequests.push_back(request);
        if (filesToSave.empty())
            return std::nullopt;
        std::optional<std::string> file = filesToSave.front();
        filesToSave.pop_front();
        return file;
    }
    void ProjectOpenedFrom(const std::string& path) override { openedFrom.push_back(path); }
};

// A project on disk and another one open, modified, in the program.
class ProjectControllerTest : public ::testing::Test {
protected:
    ProjectControllerTest()
    {
        core.ApplyStartUpSettings();
        dir = MakeTempDir();
        core.Settings.DefaultDir = dir;

        // A project on disk: information, a pile, the Dutch method used.
        core.Info.SetInfoLine(0, "Quay wall");
        core.Pile_Info.SetDescription("Tube 406");
        core.ProjectSummary.SetUsed(2, true);
        EXPECT_TRUE(SaveProject(project(), core).saved);
        WriteFileBytes(dir + "/later.sdx", "[Sondrix]\r\nVersion=2.0\r\n");
        WriteFileBytes(dir + "/notes.txt", "nothing to see\r\n");

        // The project open before the command.
        core.ProjectSummary.SetUsed(2, false);
        core.Info.SetInfoLine(0, "current project");
        core.ProjectFileName = dir + "/current.sdx";
        controller.SetWindows(&windows);
        controller.AddResetHook([this] { ++resets; });
        controller.MarkModified();
        core.Menus.SetEnabled(menu::DutchPileResults, false);
    }
    std::string project() const { return dir + "/quay.sdx"; }
    int Questions() const
    {
        int n = 0;
        for (const testing::RecordedMessage& m : ui.messages)
            n += m.text == kSaveQuestion;
        return n;
    }

    // The project before the command, untouched.
    void ExpectUnchanged()
    {
        EXPECT_EQ(resets, 0);
        EXPECT_EQ(core.ProjectFileName, dir + "/current.sdx");
        EXPECT_EQ(core.Info.InfoLine(0), "current project");
        EXPECT_TRUE(windows.captions.empty());
        EXPECT_EQ(core.History.Count(), 0);
        EXPECT_TRUE(controller.Modified());
        EXPECT_TRUE(ui.pointerStack.empty());
    }

    void ExpectOpened()
    {
        EXPECT_EQ(resets, 1);
        EXPECT_EQ(core.ProjectFileName, project());
        EXPECT_EQ(core.Info.InfoLine(0), "Quay wall");
        EXPECT_EQ(core.Pile_Info.Description(), "Tube 406");
        ASSERT_FALSE(windows.captions.empty());
        EXPECT_EQ(windows.captions.back(), "Sondrix");
        EXPECT_TRUE(core.Menus.Enabled(menu::DutchPileResults));
        EXPECT_TRUE(ui.pointerStack.empty());
    }

    FakeUiServices ui;
    CoreState core{ui};
    FakeProjectWindows windows;
    ProjectController controller{core};
    std::string dir;
    int resets = 0;
};

TEST_F(ProjectControllerTest, OpenAsksFirstThenOpensTheChosenProject)
{
    windows.projectToOpen = project();
    ui.answers = {MsgResult::No}; // do not save the current project
    ASSERT_TRUE(controller.Open());
    EXPECT_EQ(Questions(), 1);
    EXPECT_EQ(windows.openFolder, dir);
    ExpectOpened();
    EXPECT_EQ(core.History.Files(), std::vector<std::string>{project()});
    EXPECT_EQ(windows.openedFrom, std::vector<std::string>{project()});
    // The reset's caption, then the project's.
    EXPECT_EQ(windows.captions, (std::vector<std::string>{"Sondrix", "Sondrix"}));
    // The project is the file's now: the No before it leaves nothing to
    // ask about, and the next New asks no question about it.
    EXPECT_FALSE(controller.Modified());
    EXPECT_EQ(ui.messages.size(), 1u);
    controller.New();
    EXPECT_EQ(Questions(), 1);

    // So too for a recent file after a No.
    controller.MarkModified();
    ui.answers = {MsgResult::No};
    ASSERT_TRUE(controller.OpenRecentFile(1));
    EXPECT_EQ(Questions(), 2);
    EXPECT_FALSE(controller.Modified());
}

TEST_F(ProjectControllerTest, OpenChangesNothingUntilAProjectLoads)
{
    struct Case {
        const char* name;
        MsgResult answer;                   // to the save question
        std::optional<std::string> chosen;  // in the Open dialog
        const char* message;                // shown after the question, or nullptr
    } cases[] = {
        {"save question cancelled", MsgResult::Cancel, project(), nullptr},
        {"Open dialog cancelled", MsgResult::No, std::nullopt, nullptr},
        {"OK without a file", MsgResult::No, dir + "/", nullptr},
        {"a file that is gone", MsgResult::No, dir + "/gone.sdx", nullptr},
        {"no project", MsgResult::No, dir + "/notes.txt", kNotAProjectMessage},
        {"a later version", MsgResult::No, dir + "/later.sdx", "The file was saved in a later version of Sondrix."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui.messages.clear();
        ui.answers = {c.answer};
        windows.projectToOpen = c.chosen;
        EXPECT_FALSE(controller.Open());
        ExpectUnchanged();
        ASSERT_GE(ui.messages.size(), 1u);
        EXPECT_EQ(ui.messages[0].text, kSaveQuestion);
        if (c.message) {
            ASSERT_EQ(ui.messages.size(), 2u);
            EXPECT_EQ(ui.messages[1].text.substr(0, std::string(c.message).size()), c.message);
        } else {
            EXPECT_EQ(ui.messages.size(), 1u);
        }
    }
}

TEST_F(ProjectControllerTest, WithoutChangesOpenAsksNoQuestion)
{
    ProjectController unmodified(core);
    unmodified.SetWindows(&windows);
    windows.projectToOpen = project();
    ASSERT_TRUE(unmodified.Open());
    EXPECT_EQ(Questions(), 0);
    EXPECT_FALSE(unmodified.Modified());
}

TEST_F(ProjectControllerTest, ASaveThatFailsIsReported)
{
    windows.filesToSave = {dir + "/no/folder/p.sdx"};
    EXPECT_FALSE(controller.SaveAll());
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_NE(ui.messages[0].text.find(dir + "/no/folder/p.sdx"), std::string::npos);
    EXPECT_EQ(ui.messages[0].icon, MsgIcon::Exclamation);
    EXPECT_TRUE(controller.Modified());
    EXPECT_EQ(core.ProjectFileName, dir + "/current.sdx");

    windows.filesToSave = {dir + "/ok.sdx"};
    EXPECT_TRUE(controller.SaveAll());
    EXPECT_EQ(ui.messages.size(), 1u);
    EXPECT_FALSE(controller.Modified());
    EXPECT_EQ(core.ProjectFileName, dir + "/ok.sdx");
    // The save dialog proposed the project's name, in the default folder.
    ASSERT_EQ(windows.saveRequests.size(), 2u);
    EXPECT_EQ(windows.saveRequests[0].fileName, dir + "/current.sdx");
    EXPECT_EQ(windows.saveRequests[0].initialFolder, dir);
    EXPECT_EQ(windows.saveRequests[0].title, kSaveProjectTitle);
    EXPECT_TRUE(windows.saveRequests[0].askBeforeOverwrite);
}

// The recent-file rule: opened from the Open dialog or the list, or saved,
// the project becomes the newest recent file; from the command line it
// does not.
TEST_F(ProjectControllerTest, OneRuleForTheRecentFiles)
{
    ProjectController quiet(core); // nothing modified: no questions
    quiet.SetWindows(&windows);
    ASSERT_TRUE(quiet.OpenAtStartUp(project()));
    EXPECT_EQ(core.History.Count(), 0);

    windows.projectToOpen = project();
    ASSERT_TRUE(quiet.Open());
    EXPECT_EQ(core.History.Files(), std::vector<std::string>{project()});

    windows.filesToSave = {dir + "/copy.sdx"};
    ASSERT_TRUE(quiet.SaveAll());
    EXPECT_EQ(core.History.Files(), (std::vector<std::string>{project(), dir + "/copy.sdx"}));

    ASSERT_TRUE(quiet.OpenRecentFile(1));
    EXPECT_EQ(core.History.Files(), (std::vector<std::string>{dir + "/copy.sdx", project()}));
    EXPECT_EQ(windows.openedFrom, (std::vector<std::string>{project(), project(), project()}));

    // A recent file that is gone is told and changes nothing.
    fs::remove(dir + "/copy.sdx");
    ui.messages.clear();
    EXPECT_FALSE(quiet.OpenRecentFile(1));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, MissingProjectMessage(dir + "/copy.sdx"));
    EXPECT_EQ(core.ProjectFileName, project());
    EXPECT_FALSE(quiet.OpenRecentFile(3)); // no such entry
}

TEST_F(ProjectControllerTest, NewAndSaveClearTheModifiedFlagAndTheResetDoesNot)
{
    ui.answers = {MsgResult::No};
    controller.ResetFile();
    EXPECT_TRUE(controller.Modified());
    controller.New();
    EXPECT_FALSE(controller.Modified());
    EXPECT_TRUE(core.Info.InfoLine(0).empty());
    EXPECT_EQ(resets, 2);

    // The question at the end of the program: No marks it closing without
    // saving; before a command it does not.
    controller.MarkModified();
    ui.answers = {MsgResult::No};
    EXPECT_TRUE(controller.AskToSaveChanges());
    EXPECT_FALSE(core.ClosingWithoutSave);
    ui.answers = {MsgResult::No};
    EXPECT_TRUE(controller.AskToSaveChanges(true));
    EXPECT_TRUE(core.ClosingWithoutSave);
    EXPECT_TRUE(controller.Modified());
}

// The views follow each change once it is over, and only a change: a step
// that changed nothing redraws nothing.
TEST_F(ProjectControllerTest, TheViewsFollowEveryChangeOnceAndNothingElse)
{
    int shown = 0;
    controller.AddViewHook([&] { ++shown; });
    controller.ViewsFollow();
    EXPECT_EQ(shown, 1) << "the change made before the hook was added";
    controller.ViewsFollow();
    EXPECT_EQ(shown, 1);

    struct Case {
        const char* change;
        std::function<void()> make;
    };
    const std::vector<Case> cases = {
        {"a change marked", [&] { controller.MarkModified(); }},
        {"an input the analyses followed", [&] { controller.InputChanged(ProjectController::AnalysisInput::Pile); }},
        {"a reset", [&] { controller.ResetFile(); }},
        {"File > New", [&] {
             ui.answers = {MsgResult::No};
             controller.New();
         }},
        {"File > Open", [&] {
             ui.answers = {MsgResult::No};
             windows.projectToOpen = project();
             ASSERT_TRUE(controller.Open());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        shown = 0;
        c.make();
        controller.ViewsFollow();
        EXPECT_EQ(shown, 1);
    }

    // A view that changes the project while it shows it is not run again
    // from inside itself.
    shown = 0;
    controller.AddViewHook([&] {
        controller.MarkModified();
        controller.ViewsFollow();
    });
    controller.MarkModified();
    controller.ViewsFollow();
    EXPECT_EQ(shown, 1);
}

} // namespace
} // namespace sondrix
