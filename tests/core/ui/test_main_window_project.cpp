/*
 * Exercises the project commands through a full main window. The test reaches the form, core
 * state, project controller, UI services and file-dialog answers as members from MainWindowParts.
 * Each test first calls StartProgram with a config folder and an optional project path. It then
 * acts through menus, the recent-file history or the controller, and checks the loaded state,
 * window title, history list, menu enabling and shown messages. Save dialogs are answered by
 * choices queued through files, and the Open dialog by an OnModal script.
 */
#include "core/core_state.h"
#include "core/project_controller.h"
#include "core/project_file.h"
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
#include "support/main_window_parts.h"
#include "support/modal_script.h"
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

// ------------------------------------------------- with the main window --

class MainWindowProjectTest : public ::testing::Test, protected testing::MainWindowParts {
protected:
    // Each test gets a fresh temporary root, and the window is made over its prog folder, which is
    // created first so that it exists when MakeWindow receives it.
    void SetUp() override
    {
        root = MakeTempDir();
        fs::create_directories(root + "/prog");
        MakeWindow(root + "/prog");
    }

    // A project written by a state of its own.
    std::string WriteProject(const std::string& name, const std::string& line0)
    {
        // A separate CoreState with its own quiet services writes the file, so saving neither
        // touches the window's state nor adds messages to ui.
        FakeUiServices quiet;
        CoreState other(quiet);
        other.ApplyStartUpSettings();
        other.Info.SetInfoLine(0, line0);
        // One entry is marked used; after such a file loads, the tests expect the results menus to
        // be enabled.
        other.ProjectSummary.SetUsed(1, true);
        const std::string path = root + "/" + name;
        EXPECT_TRUE(SaveProject(path, other).saved);
        return path;
    }

    std::string root;
};

TEST_F(MainWindowProjectTest, TheCommandLineOpensAProjectAtStartUp)
{
    // The name holds a space, and the test still expects the file to load under that exact name.
    const std::string file = WriteProject("start project.sdx", "from the command line");
    StartProgram(*form, root + "/config", file);
    EXPECT_EQ(core.Info.InfoLine(0), "from the command line");
    EXPECT_EQ(core.ProjectFileName, file);
    EXPECT_EQ(form->windowTitle().toStdString(), "Sondrix");
    EXPECT_EQ(form->History().Count(), 0);
    EXPECT_TRUE(form->Menus().Enabled(menu::EslamiFelleniusPileResults));
    EXPECT_TRUE(form->Menus().Enabled(menu::ResultsSummary));
    EXPECT_FALSE(project.Modified());
    EXPECT_TRUE(ui.messages.empty()) << ui.LastMessage();
}

TEST_F(MainWindowProjectTest, ARejectedCommandLineFileLeavesAnUnnamedEmptyProject)
{
    const std::string later = root + "/later.sdx";
    // Only a header is written, naming a version the loader refuses; start-up must report it once
    // and fall back to an unnamed project.
    WriteFileBytes(later, "[Sondrix]\r\nVersion=3\r\n");
    StartProgram(*form, root + "/config", later);
    EXPECT_EQ(core.ProjectFileName, "");
    EXPECT_EQ(ui.messages.size(), 1u);
}

TEST_F(MainWindowProjectTest, SaveAllWritesTheProjectAndTheRecentFileOpensItAgain)
{
    StartProgram(*form, root + "/config", "");
    core.Info.SetInfoLine(0, "saved by Save All");
    project.MarkModified();
    const std::string target = root + "/saved.sdx";
    // The project has no file name yet, so Save All asks for one, and the queued choice is the
    // answer.
    files->choices.push_back(FileDialogChoice{target, 0});
    ASSERT_TRUE(form->Menus().Choose(menu::SaveAll));
    // "[Sondrix]" is 9 characters, so this checks that the written file begins with the project
    // header.
    EXPECT_EQ(ReadFileBytes(target).substr(0, 9), "[Sondrix]");
    EXPECT_FALSE(project.Modified());
    EXPECT_EQ(core.ProjectFileName, target);
    // A successful save adds the target to the history, which the recent-file open below relies
    // on.
    ASSERT_EQ(form->History().Count(), 1);

    project.New();
    EXPECT_EQ(core.Info.InfoLine(0), "");
    // Index 1 is the first history entry, here the only one: the file just saved.
    project.OpenRecentFile(1);
    EXPECT_EQ(core.Info.InfoLine(0), "saved by Save All");
    EXPECT_EQ(core.ProjectFileName, target);
    EXPECT_EQ(form->windowTitle().toStdString(), "Sondrix");
    EXPECT_TRUE(ui.messages.empty()) << ui.LastMessage();
}

TEST_F(MainWindowProjectTest, SaveAllThatFailsKeepsTheModifiedFlag)
{
    StartProgram(*form, root + "/config", "");
    project.MarkModified();
    // The folder does not exist, so the write fails and the name, history and modified flag must
    // stay as they were.
    files->choices.push_back(FileDialogChoice{root + "/missing/folder/p.sdx", 0});
    form->Menus().Choose(menu::SaveAll);
    EXPECT_TRUE(project.Modified());
    EXPECT_EQ(core.ProjectFileName, "");
    EXPECT_EQ(form->History().Count(), 0);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].icon, MsgIcon::Exclamation);
}

TEST_F(MainWindowProjectTest, ARecentFileOpensAndBecomesTheNewest)
{
    const std::string quay = WriteProject("quay.sdx", "Quay wall");
    StartProgram(*form, root + "/config", "");
    // History keeps the order of adding, so quay is index 1 and other.sdx index 2; opening quay
    // moves it to the end, the newest place, as the expected list shows.
    form->History().Add(quay);
    form->History().Add(root + "/other.sdx");
    project.OpenRecentFile(1);
    EXPECT_EQ(core.Info.InfoLine(0), "Quay wall");
    EXPECT_EQ(core.ProjectFileName, quay);
    EXPECT_EQ(form->windowTitle().toStdString(), "Sondrix");
    EXPECT_EQ(form->History().Files(), (std::vector<std::string>{root + "/other.sdx", quay}));
    EXPECT_TRUE(form->Menus().Enabled(menu::EslamiFelleniusPileResults));
    EXPECT_TRUE(ui.messages.empty()) << ui.LastMessage();
}

TEST_F(MainWindowProjectTest, ARecentFileThatIsGoneOrRejectedChangesNothing)
{
    StartProgram(*form, root + "/config", "");
    WriteFileBytes(root + "/later.sdx", "[Sondrix]\r\nVersion=1.3\r\n");
    // gone.sdx is never written and later.sdx carries a refused version, so indexes 1 and 2 fail
    // for different reasons.
    const std::vector<std::string> recent = {root + "/gone.sdx", root + "/later.sdx"};
    for (const std::string& file : recent)
        form->History().Add(file);
    core.Info.SetInfoLine(0, "current project");
    core.ProjectFileName = root + "/current.sdx";
    core.CPTData.AddItem();
    // The title is set here so that a failed open which rewrote it would show up in the check
    // below.
    form->setWindowTitle("Sondrix");

    // Messages are cleared on each pass so each index is shown to give exactly one message, while
    // the failed files keep their place in the history.
    for (int index : {1, 2}) {
        ui.messages.clear();
        project.OpenRecentFile(index);
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(core.Info.InfoLine(0), "current project");
        EXPECT_EQ(core.ProjectFileName, root + "/current.sdx");
        EXPECT_EQ(core.CPTData.Count(), 1);
        EXPECT_EQ(form->windowTitle().toStdString(), "Sondrix");
        EXPECT_EQ(form->History().Files(), recent);
    }
    // After the loop only the later.sdx message remains, and it carries the information icon; the
    // gone-file wording is checked by opening index 1 once more.
    EXPECT_EQ(ui.messages[0].icon, MsgIcon::Information);
    project.OpenRecentFile(1);
    EXPECT_EQ(ui.LastMessage(), "The file \"" + root + "/gone.sdx\" no longer exists.");
}

TEST_F(MainWindowProjectTest, SaveAllAddsTheExtensionToAFileNameWithoutOne)
{
    StartProgram(*form, root + "/config", "");
    // The folder name holds a dot, so whether the chosen name has an extension must be judged by
    // its last part only; quay still gets .sdx.
    fs::create_directories(root + "/site.v2");
    files->choices.push_back(FileDialogChoice{root + "/site.v2/quay", 0});
    ASSERT_TRUE(form->Menus().Choose(menu::SaveAll));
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
    // Proceed reports the import through imported, and the project is marked modified separately
    // here before Save All.
    bool imported = false;
    ASSERT_TRUE(import.Proceed(ui, app.CPTData, app.Scales, imported));
    project.MarkModified();
    app.Info.SetInfoLine(0, "Berth 4");
    app.Pile_Info.SetDescription("Square 400");
    app.Pile_Info.ClickShape(1);
    app.Pile_Info.SetWidthText("400");
    ASSERT_TRUE(imported);
    ASSERT_TRUE(project.Modified());

    const std::string target = root + "/berth4.sdx";
    files->choices.push_back(FileDialogChoice{target, 0});
    ASSERT_TRUE(form->Menus().Choose(menu::SaveAll));
    EXPECT_FALSE(project.Modified());
    // New empties the sounding and the pile description, so the checks after Open can only pass if
    // they are read back from the file.
    project.New();
    ASSERT_EQ(app.CPTData.Count(), 0);
    EXPECT_EQ(app.Pile_Info.Description(), "");

    // The Open dialog starts in the default folder; the user clicks the file.
    form->SetDefaultDir(root);
    // Filled inside the modal script and checked once Choose returns.
    std::string shownFolder;
    {
        auto modal = testing::OnModal<FileSel>([&](FileSel& dialog) {
            EXPECT_EQ(form->findChild<FileSel*>(), &dialog); // the main window owns it
            shownFolder = dialog.InitDir();
            // The dialog lists bare file names; the row reading berth4.sdx is clicked before OK,
            // so OK carries that selection.
            for (int i = 0; i < dialog.FileList()->count(); ++i)
                if (dialog.FileList()->item(i)->text() == "berth4.sdx")
                    dialog.ClickFile(i);
            dialog.OkButton()->click();
        });
        ASSERT_TRUE(form->Menus().Choose(menu::Open));
    }
    EXPECT_EQ(shownFolder, root);
    // 100 is the row count the sample gives with the import settings above, and it must survive
    // the save and the reopen.
    EXPECT_EQ(app.CPTData.Count(), 100);
    EXPECT_EQ(app.Info.InfoLine(0), "Berth 4");
    EXPECT_EQ(app.Pile_Info.Description(), "Square 400");
    EXPECT_EQ(app.Pile_Info.WidthText(), "400");
    EXPECT_EQ(app.ProjectFileName, target);
    EXPECT_EQ(form->windowTitle().toStdString(), "Sondrix");
    EXPECT_FALSE(project.Modified());
    EXPECT_TRUE(form->Menus().Enabled(menu::CptOnlyGraph));
    // The opened file is the only history entry: the save put it there, and opening it again did
    // not add a second copy.
    EXPECT_EQ(form->History().Files(), std::vector<std::string>{target});
    EXPECT_EQ(form->FileMan_dlg().FileName(), target);
    EXPECT_TRUE(ui.messages.empty()) << ui.LastMessage();
}

TEST_F(MainWindowProjectTest, TheCommandsAreRegistered)
{
    // MenuControlName puts the failing id's name into the test output.
    for (MenuId id : {menu::Open, menu::SaveAll, menu::About})
        EXPECT_TRUE(form->Menus().HasCommand(id)) << MenuControlName(id);
}

} // namespace
} // namespace sondrix
