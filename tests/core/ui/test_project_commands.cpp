/*
 * Tests the Open and save-reporting commands in two ways. ProjectCommandsTest calls
 * OpenProjectCommand and SaveProjectReporting directly. Its ProjectCommandSteps hooks record the
 * save question, the reset, the captions and the folder offered, and answer from fixture fields.
 * MainWindowProjectTest builds a VorForm over its own CoreState, gives its file dialog a scripted
 * backend and registers the commands. It then drives them through menu ids, StartProgram and
 * OpenRecentFile. Both check that a failed open leaves the current project as it was, and that a
 * successful one replaces it, names it and records it in the history.
 */
#include "core/ui/project_commands.h"

#include "core/core_state.h"
#include "core/ascii_format.h"
#include "core/file_history.h"
#include "core/menu_table.h"
#include "core/pile_info.h"
#include "core/scales.h"
#include "core/ui/dir_sel_dialog.h"
#include "core/ui/file_sel_dialog.h"
#include "core/ui/menu_bar_builder.h"
#include "core/ui/vor_form.h"
#include "core/unit_system.h"
#include "platform/scripted_file_dialog.h"
#include "support/fake_ui_services.h"
#include "support/fixtures.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>

namespace sondrix {
namespace {

namespace fs = std::filesystem;
using testing::FakeUiServices;
using testing::MakeTempDir;
using testing::ReadFileBytes;
using testing::WriteFileBytes;

// The commands with stand-ins for the main window, which record what was done.
class ProjectCommandsTest : public ::testing::Test {
protected:
    // The constructor first saves a project to disk, then changes the state so that an open has
    // something visible to replace.
    ProjectCommandsTest()
    {
        app().ApplyStartUpSettings();
        dir = MakeTempDir();

        // A project on disk: information, a pile, the Dutch method used.
        app().Info.SetInfoLine(0, "Quay wall");
        app().Pile_Info.SetDescription("Tube 406");
        app().ProjectSummary.SetUsed(2, true);
        EXPECT_TRUE(SaveProject(project(), app()).saved);
        // later.sdx holds only a header with a version the loader refuses, and notes.txt is no
        // project; both serve the failure cases below.
        WriteFileBytes(dir + "/later.sdx", "[Sondrix]\r\nVersion=2.0\r\n");
        WriteFileBytes(dir + "/notes.txt", "nothing to see\r\n");

        // The project open before the command.
        app().ProjectSummary.SetUsed(2, false);
        app().Info.SetInfoLine(0, "current project");
        app().ProjectFileName = dir + "/current.sdx";
        // Modified is true, so Open asks the save question unless a test clears it.
        app().Modified = true;

        // Counts the questions and returns answerToSave, which a case sets to false to cancel the
        // open.
        steps.askToSave = [this] {
            ++questions;
            return answerToSave;
        };
        // Counts calls and clears the file name and sounding; a count of 0 after a failed open
        // shows the state was never reset.
        steps.resetFile = [this] {
            ++resets;
            app().ProjectFileName.clear();
            app().CPTData.Reset();
        };
        steps.setCaption = [this](const std::string& c) { captions.push_back(c); };
        steps.history = &history;
        steps.menus = &menus;
        steps.fileDialog = &fileDialog;
        steps.defaultFolder = dir;
        // Records the folder offered and returns choice, where nullopt stands for a cancelled Open
        // dialog.
        steps.chooseProject = [this](const std::string& folder) -> std::optional<std::string> {
            askedFolder = folder;
            return choice;
        };
        // Disabled here so that ExpectOpened sees loading quay.sdx turn it on.
        menus.SetEnabled(MResults(2), false);
    }
    CoreState& app() { return core; }
    std::string project() const { return dir + "/quay.sdx"; }

    // The project before the command, untouched.
    void ExpectUnchanged()
    {
        // resetFile runs only once a project has loaded, so a failed open leaves resets at 0 along
        // with the flag, captions and history.
        EXPECT_EQ(resets, 0);
        EXPECT_EQ(app().ProjectFileName, dir + "/current.sdx");
        EXPECT_EQ(app().Info.InfoLine(0), "current project");
        EXPECT_TRUE(captions.empty());
        EXPECT_EQ(history.Count(), 0);
        EXPECT_TRUE(app().Modified);
        // An empty pointer stack means every pointer pushed during the command was taken off
        // again.
        EXPECT_TRUE(ui.pointerStack.empty());
    }

    void ExpectOpened()
    {
        // resetFile ran exactly once, and the loaded file's information, pile and used entry
        // replaced what the fixture set.
        EXPECT_EQ(resets, 1);
        EXPECT_EQ(app().ProjectFileName, project());
        EXPECT_EQ(app().Info.InfoLine(0), "Quay wall");
        EXPECT_EQ(app().Pile_Info.Description(), "Tube 406");
        ASSERT_FALSE(captions.empty());
        EXPECT_EQ(captions.back(), "Sondrix ");
        EXPECT_TRUE(menus.Enabled(MResults(2)));
        EXPECT_TRUE(ui.pointerStack.empty());
    }

    // ui is declared first because core and fileDialog are built from it in declaration order.
    FakeUiServices ui;
    CoreState core{ui};
    std::string dir;
    ProjectCommandSteps steps;
    FileHistory history;
    MenuState menus;
    CommonDialog fileDialog{ui, std::make_unique<ScriptedFileDialogBackend>()};
    // What the Open dialog hook returns; empty means the dialog was cancelled.
    std::optional<std::string> choice;
    std::string askedFolder;
    bool answerToSave = true;
    int questions = 0;
    int resets = 0;
    std::vector<std::string> captions;
};

TEST_F(ProjectCommandsTest, OpenAsksFirstThenOpensTheChosenProject)
{
    choice = project();
    // answerToSave is true and Modified is set, so the save question is asked once before the
    // dialog hook receives the default folder.
    ASSERT_TRUE(OpenProjectCommand(core, steps));
    EXPECT_EQ(questions, 1);
    EXPECT_EQ(askedFolder, dir);
    ExpectOpened();
    EXPECT_EQ(history.Files(), std::vector<std::string>{project()});
    EXPECT_EQ(fileDialog.FileName(), project());
    EXPECT_EQ(captions, std::vector<std::string>{"Sondrix "});
    // Open leaves the modified flag as it was.
    EXPECT_TRUE(app().Modified);
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(ProjectCommandsTest, OpenChangesNothingUntilAProjectLoads)
{
    // Each case must change nothing; an expected message, when given, is compared by prefix, so
    // the rest of its text may vary.
    struct Case {
        const char* name;
        bool answer;                        // of the save question
        std::optional<std::string> chosen;  // in the Open dialog
        const char* message;                // shown, or nullptr
    } cases[] = {
        {"save question cancelled", false, project(), nullptr},
        {"Open dialog cancelled", true, std::nullopt, nullptr},
        {"OK without a file", true, dir + "/", nullptr},
        {"a file that is gone", true, dir + "/gone.sdx", nullptr},
        {"no project", true, dir + "/notes.txt", kNotAProjectMessage},
        {"a later version", true, dir + "/later.sdx", "The file was saved in a later version of Sondrix."},
    };
    // The fixture state is shared across cases, and each case must leave it untouched; messages
    // are cleared per case so counts start fresh.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui.messages.clear();
        answerToSave = c.answer;
        choice = c.chosen;
        EXPECT_FALSE(OpenProjectCommand(core, steps));
        ExpectUnchanged();
        if (c.message) {
            ASSERT_EQ(ui.messages.size(), 1u);
            // Only the expected message's length is compared, so text following
            // kNotAProjectMessage or the version sentence is not checked.
            EXPECT_EQ(ui.messages[0].text.substr(0, std::string(c.message).size()), c.message);
        } else {
            EXPECT_TRUE(ui.messages.empty());
        }
    }
}

TEST_F(ProjectCommandsTest, WithoutChangesOpenAsksNoQuestion)
{
    // With no changes pending, askToSave is never called and Open leaves the flag false.
    app().Modified = false;
    choice = project();
    ASSERT_TRUE(OpenProjectCommand(core, steps));
    EXPECT_EQ(questions, 0);
    EXPECT_FALSE(app().Modified);
}

TEST_F(ProjectCommandsTest, ASaveThatFailsIsReported)
{
    // The folder does not exist, so the save fails, and its one message names the path with the
    // exclamation icon.
    EXPECT_FALSE(SaveProjectReporting(core, dir + "/no/folder/p.sdx"));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_NE(ui.messages[0].text.find(dir + "/no/folder/p.sdx"), std::string::npos);
    EXPECT_EQ(ui.messages[0].icon, MsgIcon::Exclamation);
    // A successful save adds no message, so the count stays at one.
    EXPECT_TRUE(SaveProjectReporting(core, dir + "/ok.sdx"));
    EXPECT_EQ(ui.messages.size(), 1u);
}

// ------------------------------------------------- with the main window --

class MainWindowProjectTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The current folder is remembered so TearDown can restore it should a command change it.
        startFolder_ = fs::current_path();
        root = MakeTempDir();
        fs::create_directories(root + "/prog");
        core.ProgramFolder = root + "/prog";
        form = std::make_unique<VorForm>(core);
        auto backend = std::make_unique<ScriptedFileDialogBackend>();
        // files keeps a plain pointer to the backend after ownership moves into the form's file
        // dialog; tests queue answers through it while form lives.
        files = backend.get();
        form->FileMan_dlg().SetBackend(std::move(backend));
        RegisterProjectCommands(*form);
    }
    void TearDown() override
    {
        // The window is destroyed before the folder is restored, and a failure to restore is
        // ignored through ec.
        form.reset();
        std::error_code ec;
        fs::current_path(startFolder_, ec);
    }

    // A project written by a state of its own.
    std::string WriteProject(const std::string& name, const std::string& line0)
    {
        // Saving from a separate CoreState keeps the window's state and messages untouched; used
        // entry 1 is set because the tests expect results menus enabled once such a file loads.
        FakeUiServices quiet;
        CoreState other(quiet);
        other.ApplyStartUpSettings();
        other.Info.SetInfoLine(0, line0);
        other.ProjectSummary.SetUsed(1, true);
        const std::string path = root + "/" + name;
        EXPECT_TRUE(SaveProject(path, other).saved);
        return path;
    }

    FakeUiServices ui;
    CoreState core{ui};
    std::string root;
    std::unique_ptr<VorForm> form;
    ScriptedFileDialogBackend* files = nullptr;

private:
    fs::path startFolder_;
};

TEST_F(MainWindowProjectTest, TheCommandLineOpensAProjectAtStartUp)
{
    const std::string project = WriteProject("start project.sdx", "from the command line");
    // The expected title, here and below, ends in a space, like the caption the steps tests
    // record.
    StartProgram(*form, root + "/config", project);
    EXPECT_EQ(core.Info.InfoLine(0), "from the command line");
    EXPECT_EQ(core.ProjectFileName, project);
    EXPECT_EQ(form->windowTitle().toStdString(), "Sondrix ");
    EXPECT_EQ(form->History().Count(), 0);
    EXPECT_TRUE(form->Menus().Enabled(MResults(0)));
    EXPECT_TRUE(form->Menus().Enabled(MResults(8)));
    EXPECT_FALSE(core.Modified);
    EXPECT_TRUE(ui.messages.empty()) << ui.LastMessage();
}

TEST_F(MainWindowProjectTest, ARejectedCommandLineFileLeavesAnUnnamedEmptyProject)
{
    const std::string later = root + "/later.sdx";
    // The header names a version the loader refuses, so start-up shows one message and keeps no
    // file name.
    WriteFileBytes(later, "[Sondrix]\r\nVersion=3\r\n");
    StartProgram(*form, root + "/config", later);
    EXPECT_EQ(core.ProjectFileName, "");
    EXPECT_EQ(ui.messages.size(), 1u);
}

TEST_F(MainWindowProjectTest, SaveAllWritesTheProjectAndTheRecentFileOpensItAgain)
{
    StartProgram(*form, root + "/config", "");
    core.Info.SetInfoLine(0, "saved by Save All");
    core.Modified = true;
    const std::string target = root + "/saved.sdx";
    // The project is unnamed, so Save All, MFile(6), asks for a file, and the queued choice
    // answers it.
    files->choices.push_back(FileDialogChoice{target, 0});
    ASSERT_TRUE(form->Menus().Choose(MFile(6)));
    // "[Sondrix]" is 9 characters, so the file must start with the project header.
    EXPECT_EQ(ReadFileBytes(target).substr(0, 9), "[Sondrix]");
    EXPECT_FALSE(core.Modified);
    EXPECT_EQ(core.ProjectFileName, target);
    ASSERT_EQ(form->History().Count(), 1);

    form->NewProject();
    EXPECT_EQ(core.Info.InfoLine(0), "");
    // Index 1 is the only history entry, added by the save.
    form->OpenRecentFile(1);
    EXPECT_EQ(core.Info.InfoLine(0), "saved by Save All");
    EXPECT_EQ(core.ProjectFileName, target);
    EXPECT_EQ(form->windowTitle().toStdString(), "Sondrix ");
    EXPECT_TRUE(ui.messages.empty()) << ui.LastMessage();
}

TEST_F(MainWindowProjectTest, SaveAllThatFailsKeepsTheModifiedFlag)
{
    StartProgram(*form, root + "/config", "");
    core.Modified = true;
    // The folder does not exist, so the save fails and the flag, name and history must stay as
    // they were.
    files->choices.push_back(FileDialogChoice{root + "/missing/folder/p.sdx", 0});
    form->Menus().Choose(MFile(6));
    EXPECT_TRUE(core.Modified);
    EXPECT_EQ(core.ProjectFileName, "");
    EXPECT_EQ(form->History().Count(), 0);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].icon, MsgIcon::Exclamation);
}

TEST_F(MainWindowProjectTest, ARecentFileOpensAndBecomesTheNewest)
{
    const std::string quay = WriteProject("quay.sdx", "Quay wall");
    StartProgram(*form, root + "/config", "");
    // Entries keep the order added; opening index 1 moves quay to the end, the newest place.
    form->History().Add(quay);
    form->History().Add(root + "/other.sdx");
    form->OpenRecentFile(1);
    EXPECT_EQ(core.Info.InfoLine(0), "Quay wall");
    EXPECT_EQ(core.ProjectFileName, quay);
    EXPECT_EQ(form->windowTitle().toStdString(), "Sondrix ");
    EXPECT_EQ(form->History().Files(), (std::vector<std::string>{root + "/other.sdx", quay}));
    EXPECT_TRUE(form->Menus().Enabled(MResults(0)));
    EXPECT_TRUE(ui.messages.empty()) << ui.LastMessage();
}

TEST_F(MainWindowProjectTest, ARecentFileThatIsGoneOrRejectedChangesNothing)
{
    StartProgram(*form, root + "/config", "");
    WriteFileBytes(root + "/later.sdx", "[Sondrix]\r\nVersion=1.3\r\n");
    // gone.sdx is never written and later.sdx carries a refused version, so both indexes fail, for
    // different reasons.
    const std::vector<std::string> recent = {root + "/gone.sdx", root + "/later.sdx"};
    for (const std::string& file : recent)
        form->History().Add(file);
    core.Info.SetInfoLine(0, "current project");
    core.ProjectFileName = root + "/current.sdx";
    core.CPTData.AddItem();
    // Set here so a failed open that rewrote the title would show up below.
    form->setWindowTitle("Sondrix ");

    for (int index : {1, 2}) {
        ui.messages.clear();
        form->OpenRecentFile(index);
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(core.Info.InfoLine(0), "current project");
        EXPECT_EQ(core.ProjectFileName, root + "/current.sdx");
        EXPECT_EQ(core.CPTData.Count(), 1);
        EXPECT_EQ(form->windowTitle().toStdString(), "Sondrix ");
        EXPECT_EQ(form->History().Files(), recent);
    }
    // After the loop only the later.sdx message remains; opening index 1 again checks the
    // gone-file wording.
    EXPECT_EQ(ui.messages[0].icon, MsgIcon::Information);
    form->OpenRecentFile(1);
    EXPECT_EQ(ui.LastMessage(), "The file \"" + root + "/gone.sdx\" no longer exists.");
}

TEST_F(MainWindowProjectTest, SaveAllAddsTheExtensionToAFileNameWithoutOne)
{
    StartProgram(*form, root + "/config", "");
    fs::create_directories(root + "/site.v2");
    // The folder name holds a dot, so the extension check must look at the last part only; quay
    // still gets .sdx.
    files->choices.push_back(FileDialogChoice{root + "/site.v2/quay", 0});
    ASSERT_TRUE(form->Menus().Choose(MFile(6)));
    EXPECT_EQ(core.ProjectFileName, root + "/site.v2/quay.sdx");
    EXPECT_TRUE(fs::exists(root + "/site.v2/quay.sdx"));
}

// A new user's round: a real sounding, the test information and a pile,
// Save All, File > New, then File > Open through the Open dialog.
TEST_F(MainWindowProjectTest, WhatIsSavedComesBackThroughTheOpenDialog)
{
    StartProgram(*form, root + "/config", "");
    CoreState& app = core;
    ASCII_Format import;
    import.SetFileName(testing::DataPath("samples/sample_cpt.csv"));
    import.ClickDeli(1);
    import.ChangeRowText("2");
    ASSERT_TRUE(import.Activate());
    // Proceed is given app.Modified as its flag, and the check below expects it set before Save
    // All.
    ASSERT_TRUE(import.Proceed(ui, app.CPTData, app.Scales, app.Modified));
    app.Info.SetInfoLine(0, "Berth 4");
    app.Pile_Info.SetDescription("Square 400");
    app.Pile_Info.ClickShape(1);
    app.Pile_Info.SetWidthText("400");
    ASSERT_TRUE(app.Modified);

    const std::string target = root + "/berth4.sdx";
    files->choices.push_back(FileDialogChoice{target, 0});
    ASSERT_TRUE(form->Menus().Choose(MFile(6)));
    EXPECT_FALSE(app.Modified);
    // New empties the sounding and pile description, so the checks after Open can only pass if
    // they are read back from the file.
    form->NewProject();
    ASSERT_EQ(app.CPTData.Count(), 0);
    EXPECT_EQ(app.Pile_Info.Description(), "");

    // The Open dialog starts in the default folder; the user clicks the file.
    form->SetDefaultDir(root);
    std::string shownFolder;
    // Choose(MFile(2)) blocks while the Open dialog runs modally; the zero-delay timer fires
    // inside that dialog's event loop, finds it as a child of the form and plays the user's part.
    QTimer::singleShot(0, form.get(), [&] {
        FileSel* dialog = form->findChild<FileSel*>();
        ASSERT_NE(dialog, nullptr);
        shownFolder = dialog->InitDir();
        for (int i = 0; i < dialog->FileList()->count(); ++i)
            if (dialog->FileList()->item(i)->text() == "berth4.sdx")
                dialog->ClickFile(i);
        dialog->OkButton()->click();
    });
    ASSERT_TRUE(form->Menus().Choose(MFile(2)));
    EXPECT_EQ(shownFolder, root);
    // 100 is the row count the sample gives with the import settings above, kept through save and
    // reopen.
    EXPECT_EQ(app.CPTData.Count(), 100);
    EXPECT_EQ(app.Info.InfoLine(0), "Berth 4");
    EXPECT_EQ(app.Pile_Info.Description(), "Square 400");
    EXPECT_EQ(app.Pile_Info.WidthText(), "400");
    EXPECT_EQ(app.ProjectFileName, target);
    EXPECT_EQ(form->windowTitle().toStdString(), "Sondrix ");
    EXPECT_FALSE(app.Modified);
    EXPECT_TRUE(form->Menus().Enabled(MenuId::MCPTOnly));
    // The opened file is the only history entry: the save put it there, and opening it again added
    // no second copy.
    EXPECT_EQ(form->History().Files(), std::vector<std::string>{target});
    EXPECT_EQ(form->FileMan_dlg().FileName(), target);
    EXPECT_TRUE(ui.messages.empty()) << ui.LastMessage();
}

TEST_F(MainWindowProjectTest, TheCommandsAreRegistered)
{
    // MenuControlName puts the failing id's name into the test output.
    for (MenuId id : {MFile(2), MFile(6), MenuId::Help_About})
        EXPECT_TRUE(form->Menus().HasCommand(id)) << MenuControlName(id);
}

} // namespace
} // namespace sondrix
