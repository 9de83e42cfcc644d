// The data grid window in the running program's main window, as a user
// works with it: from a new project to a typed-in sounding saved and opened
// again.

#include "core/core_state.h"
#include "core/data.h"
#include "core/menu_table.h"
#include "core/startup.h"
#include "core/ui/data_form_commands.h"
#include "core/ui/data_form_window.h"
#include "core/ui/menu_bar_builder.h"
#include "core/project_controller.h"
#include "core/ui/vor_form.h"
#include "platform/printer_surface.h"
#include "platform/scripted_file_dialog.h"
#include "support/fake_ui_services.h"
#include "support/fixtures.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace sondrix {
namespace {

namespace fs = std::filesystem;
using testing::FakeUiServices;

class DataFormInMainWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        startFolder_ = fs::current_path();
        root = testing::MakeTempDir();
        fs::create_directories(root + "/prog");
        core.ProgramFolder = root + "/prog";
        form = std::make_unique<VorForm>(core, project);
        auto backend = std::make_unique<ScriptedFileDialogBackend>();
        files = backend.get();
        form->FileMan_dlg().SetBackend(std::move(backend));
        dataForm = std::make_unique<DataFormCommands>(DataFormContextOf(*form), form->FileMan_dlg(),
                                                      [this]() -> Surface& { return form->Printer(); },
                                                      form->MdiArea());
        RegisterDataFormCommands(*form, *dataForm);
        StartProgram(*form, root + "/config", "");
    }
    void TearDown() override
    {
        dataForm.reset();
        form.reset();
        std::error_code ec;
        fs::current_path(startFolder_, ec);
    }

    QAction* Action(MenuId id) { return form->MenuBar().Action(id); }
    void Choose(MenuId menu, MenuId item)
    {
        emit form->MenuBar().Menu(menu)->aboutToShow(); // what the user finds when the menu opens
        ASSERT_TRUE(Action(item)->isEnabled()) << MenuControlName(item);
        Action(item)->trigger();
        QApplication::processEvents();
    }

    // Types one reading into the current row, cell by cell, Space between.
    void TypeReading(DataFormWindow& w, std::initializer_list<const char*> cells)
    {
        for (const char* cell : cells) {
            QTest::keyClicks(w.DataSet(), QString(cell).left(1));
            QTest::keyClicks(w.EditBox(), QString(cell).mid(1));
            QTest::keyClick(w.EditBox(), Qt::Key_Space);
        }
    }

    FakeUiServices ui;
    CoreState core{ui};
    ProjectController project{core};
    std::string root;
    std::unique_ptr<VorForm> form;
    std::unique_ptr<DataFormCommands> dataForm;
    ScriptedFileDialogBackend* files = nullptr;

private:
    fs::path startFolder_;
};

TEST_F(DataFormInMainWindowTest, ANewSoundingTypedInIsSavedAndComesBack)
{
    Choose(menu::FileMenu, menu::New); // File > New
    ASSERT_TRUE(core.CPTData.Uninitialized());
    Choose(menu::InputMenu, menu::CptData); // Input > CPT Data: reachable without a sounding
    DataFormWindow* w = dataForm->Window();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(form->MdiArea()->subWindowList().size(), 1);
    EXPECT_TRUE(Action(menu::EditMenu)->isEnabled()); // the Edit menu, with the grid active
    EXPECT_TRUE(Action(menu::PrintCptData)->isEnabled());

    const char* readings[3][4] = {{"0.5", "2", "20", "10"}, {"1", "3.5", "30", "25"}, {"1.5", "4", "35", "-5"}};
    for (int r = 0; r < 3; ++r) {
        if (r > 0) {
            Choose(menu::EditMenu, menu::AddRows); // Edit > Add Row(s)
            w->DataSet()->SetRow(2 + r);
            w->DataSet()->SetCol(1);
        }
        TypeReading(*w, {readings[r][0], readings[r][1], readings[r][2], readings[r][3]});
    }
    ASSERT_EQ(core.CPTData.Count(), 3);
    EXPECT_EQ(w->DataSet()->TextAt(4, 1), "1.500");
    EXPECT_EQ(w->DataSet()->TextAt(4, 2), "4.0"); // qt typed in MPa
    EXPECT_TRUE(project.Modified());
    // qt was typed before u2, so it is the qc stored then that stays.
    EXPECT_FLOAT_EQ(core.CPTData.qc(0, "MPa"), 2);
    const Data typed = core.CPTData;

    const std::string target = root + "/typed.sdx";
    files->choices.push_back(FileDialogChoice{target, 0});
    Choose(menu::FileMenu, menu::SaveAll); // Save All
    EXPECT_FALSE(project.Modified());

    Choose(menu::FileMenu, menu::New); // File > New closes the window and empties the sounding
    EXPECT_EQ(dataForm->Window(), nullptr);
    EXPECT_TRUE(core.CPTData.Uninitialized());
    project.OpenRecentFile(1);
    ASSERT_EQ(core.CPTData.Count(), 3);
    Choose(menu::InputMenu, menu::CptData);
    w = dataForm->Window();
    ASSERT_NE(w, nullptr);
    for (int r = 0; r < 3; ++r) {
        EXPECT_FLOAT_EQ(core.CPTData.depth(r, "m"), static_cast<float>(std::stod(readings[r][0]))) << r;
        EXPECT_FLOAT_EQ(core.CPTData.fs(r, "KPa"), static_cast<float>(std::stod(readings[r][2]))) << r;
        EXPECT_FLOAT_EQ(core.CPTData.u2(r, "KPa"), static_cast<float>(std::stod(readings[r][3]))) << r;
        EXPECT_EQ(core.CPTData.qc(r, "Pa"), typed.qc(r, "Pa")) << r;
        EXPECT_EQ(core.CPTData.qt(r, "Pa"), typed.qt(r, "Pa")) << r;
    }
    EXPECT_EQ(core.CPTData.DepthUnit, "m");
    EXPECT_EQ(core.CPTData.fsUnit, "KPa");
    EXPECT_EQ(w->DataSet()->TextAt(3, 4), "25.0");
    EXPECT_TRUE(ui.messages.empty()) << ui.LastMessage();
}

TEST_F(DataFormInMainWindowTest, TheWindowClosesWithItsOkAndWithAProjectReset)
{
    core.CPTData.AddItem();
    Choose(menu::InputMenu, menu::CptData);
    ASSERT_NE(dataForm->Window(), nullptr);
    dataForm->Window()->OkButton()->click();
    QApplication::processEvents();
    EXPECT_EQ(dataForm->Window(), nullptr);
    EXPECT_TRUE(form->MdiArea()->subWindowList().isEmpty());
    EXPECT_FALSE(Action(menu::EditMenu)->isEnabled());

    Choose(menu::InputMenu, menu::CptData);
    dataForm->Clipboard().Fill({CopiedRow{}});
    project.ResetFile();
    QApplication::processEvents();
    EXPECT_EQ(dataForm->Window(), nullptr);
    EXPECT_TRUE(form->MdiArea()->subWindowList().isEmpty());
    EXPECT_FALSE(dataForm->Clipboard().ClipboardFull());
}

TEST_F(DataFormInMainWindowTest, AnotherChildWindowTakesTheEditMenuAwayAndADialogDoesNot)
{
    core.CPTData.InsertItems(0, 5);
    Choose(menu::InputMenu, menu::CptData);
    DataFormWindow* w = dataForm->Window();
    ASSERT_NE(w, nullptr);
    QMdiSubWindow* data = form->MdiArea()->activeSubWindow();
    ASSERT_NE(data, nullptr);
    w->DataSet()->SetRow(5);

    // The main window loses the activation for a moment (a message box):
    // the grid stays where the user was, the Edit menu usable.
    emit form->MdiArea()->subWindowActivated(nullptr);
    emit form->MdiArea()->subWindowActivated(data);
    EXPECT_EQ(w->DataSet()->Row(), 5);
    EXPECT_TRUE(form->Menus().Enabled(menu::EditMenu));

    // Another child window: no Edit menu until the data window is active again.
    QMdiSubWindow* other = form->MdiArea()->addSubWindow(new QWidget);
    other->show();
    form->MdiArea()->setActiveSubWindow(other);
    EXPECT_FALSE(form->Menus().Enabled(menu::EditMenu));
    form->MdiArea()->setActiveSubWindow(data);
    EXPECT_TRUE(form->Menus().Enabled(menu::EditMenu));
}

} // namespace
} // namespace sondrix
