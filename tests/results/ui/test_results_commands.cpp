/*
 * Tests the results commands on a main form that runs from a temporary program folder. The fixture
 * puts a scripted file dialog into the form, registers the results commands with the results state
 * and the window set, and then starts the program. The tests open and close results windows with
 * Show and Hide, and check four things: the Print Results menu follows the active window, printing
 * to a file and to a recording printer works, the main form can be destroyed while a results
 * window is active, and the project reset clears the windows. After each step that changes the
 * windows, processEvents runs so that pending Qt events are handled before the checks.
 */
#include "results/ui/results_commands.h"

#include "../result_test_runs.h"
#include "core/core_state.h"
#include "core/project_controller.h"
#include "core/ui/vor_form.h"
#include "platform/scripted_file_dialog.h"
#include "results/results_state.h"
#include "results/result_report.h"
#include "results/ui/result_window.h"
#include "charting/recording_surface.h"
#include "support/fake_ui_services.h"
#include "support/fixtures.h"

#include <QApplication>
#include <QMdiSubWindow>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <vector>

namespace sondrix {
namespace {

namespace fs = std::filesystem;

class ResultsCommandsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The working folder is saved here and restored in TearDown, so the next test starts from
        // the same folder.
        startFolder_ = fs::current_path();
        root = testing::MakeTempDir();
        core.ProgramFolder = root;
        form = std::make_unique<VorForm>(core, project);
        // A raw pointer to the backend is kept before its ownership moves into the form's file
        // dialog, so the test can queue choices and read requests afterwards.
        auto backend = std::make_unique<ScriptedFileDialogBackend>();
        files = backend.get();
        form->FileMan_dlg().SetBackend(std::move(backend));
        RegisterResultsCommands(*form, results, windows);
        StartProgram(*form, root + "/config", std::string());
        QApplication::processEvents();
    }
    void TearDown() override
    {
        // The form is destroyed before the working folder is restored. The error_code overload
        // keeps a failed restore from throwing in teardown.
        form.reset();
        std::error_code ec;
        fs::current_path(startFolder_, ec);
    }

    // These members are built in declaration order, and each later one takes a reference to an
    // earlier one: ui before core, core before project and results, results before windows.
    testing::FakeUiServices ui;
    CoreState core{ui};
    ProjectController project{core};
    ResultsState results{core};
    ResultWindows windows{results, core};
    std::string root;
    std::unique_ptr<VorForm> form;
    ScriptedFileDialogBackend* files = nullptr;

private:
    fs::path startFolder_;
};

// Every analysis of the table has a results window of its own, and no
// window index beyond the table's has one.
TEST_F(ResultsCommandsTest, EveryAnalysisHasItsOwnResultsWindow)
{
    // Each window pointer is checked against the ones already seen, so two rows that share a
    // window fail the test.
    std::vector<const ResultWindow*> made;
    for (const AnalysisRow& row : kAnalyses) {
        SCOPED_TRACE(std::string(row.Name));
        const ResultWindow* window = &windows.Window(row.WindowIndex);
        EXPECT_EQ(std::count(made.begin(), made.end(), window), 0);
        EXPECT_EQ(windows.Find(row.WindowIndex), window);
        made.push_back(window);
    }
    // Indices outside the range from kFirstWindowIndex to kLastWindowIndex throw out_of_range,
    // from both Window and Find.
    EXPECT_THROW(windows.Window(kLastWindowIndex + 1), std::out_of_range);
    EXPECT_THROW(windows.Find(kFirstWindowIndex - 1), std::out_of_range);
}

TEST_F(ResultsCommandsTest, PrintResultsFollowsTheActiveResultsWindowAndPrintsItToAFile)
{
    MenuState& menus = form->Menus();
    // No results window is shown yet, so Print Results starts disabled.
    EXPECT_FALSE(menus.Enabled(menu::PrintResults));

    ResultForm& model = results.Forms(3);
    testing::FillSmallPileResult(model);
    windows.Show(3, "Pile Capacity Results: LCPC");
    QApplication::processEvents();
    EXPECT_TRUE(menus.Enabled(menu::PrintResults));
    EXPECT_TRUE(menus.Usable(menu::PrintResultsToFile));

    core.ProjectFileName = root + "/quay.sdx";
    files->choices.push_back(FileDialogChoice{root + "/quay.txt", 0});
    EXPECT_TRUE(menus.Choose(menu::PrintResultsToFile));
    ASSERT_EQ(files->requests.size(), 1u);
    EXPECT_EQ(files->requests[0].fileName, "quay.txt");
    // The written file must match the report text of the model byte for byte.
    EXPECT_EQ(testing::ReadFileBytes(root + "/quay.txt"), ResultReportText(model, core.Info));

    // Hiding the only shown results window disables Print Results again.
    windows.Hide(3);
    QApplication::processEvents();
    EXPECT_FALSE(menus.Enabled(menu::PrintResults));
}

// File > Print Results > Print Window heads the page with the test
// information once: the report of the window brings its own header.
TEST_F(ResultsCommandsTest, PrintWindowPrintsTheTestInformationOnceAndEndsTheDocument)
{
    core.Info.SetInfoLine(0, "Quay wall north");
    core.Info.SetInfoLine(1, "Sounding CPT-7");
    ResultForm& model = results.Forms(3);
    testing::FillSmallPileResult(model);
    windows.Show(3, "Pile Capacity Results: LCPC");
    QApplication::processEvents();
    ASSERT_NE(windows.Active(), nullptr);

    // 11520 by 15120 twips is 8 by 10.5 inches, at 1440 twips per inch.
    RecordingSurfaceOptions sheet;
    sheet.printer = true;
    sheet.widthTwips = 11520;
    sheet.heightTwips = 15120;
    RecordingSurface printer(sheet);
    PrintResultsWindow(windows.Active(), printer, ui);
    const std::vector<std::string> texts = printer.PrintedTexts();
    // A count of two for either line would mean both the print command and the window's report
    // printed the header.
    for (const char* line : {"Quay wall north", "Sounding CPT-7"})
        EXPECT_EQ(std::count(texts.begin(), texts.end(), std::string(line)), 1) << line;
    EXPECT_EQ(printer.DocumentsEnded(), 1);
    // The printout raised no message box. On failure, the last message is printed.
    EXPECT_TRUE(ui.messages.empty()) << ui.LastMessage();
}

// The main window may go while a results window is the active one: the
// windows then deactivate as the main window's children are destroyed, and
// nothing may reach the main window's menus, already gone by then.
TEST_F(ResultsCommandsTest, TheMainWindowCanGoWhileAResultsWindowIsActive)
{
    ResultForm& model = results.Forms(3);
    testing::FillSmallPileResult(model);
    windows.Show(3, "Pile Capacity Results: LCPC");
    QApplication::processEvents();
    ASSERT_NE(windows.Active(), nullptr);
    ASSERT_TRUE(form->Menus().Enabled(menu::PrintResults));

    // The form is destroyed while window 3 is still active.
    form.reset();
    QApplication::processEvents();
    // After the form goes, the window set no longer has an activation listener and reports no
    // active window.
    EXPECT_FALSE(windows.HasActiveListener());
    EXPECT_EQ(windows.Active(), nullptr);
    // A window made afterwards stands on its own, with no main window left
    // to tell.
    ResultWindow& later = windows.Window(2);
    // A window created after the form is gone has no parent widget.
    EXPECT_EQ(later.parentWidget(), nullptr);
    // Showing and hiding this window must not reach the destroyed form. The test passes if these
    // calls complete.
    windows.Show(2, "Pile Capacity Results: Dutch");
    windows.Hide(2);
    QApplication::processEvents();
}

TEST_F(ResultsCommandsTest, TheProjectResetHidesAndEmptiesTheResultsWindows)
{
    ResultForms& forms = results.Forms;
    // Index 3 holds a pile result and index -1 a profiling result, so the reset is checked on both
    // kinds.
    testing::FillSmallPileResult(forms(3));
    testing::FillSmallProfileResult(forms(-1));
    windows.Show(3, "Pile Capacity Results: LCPC");
    windows.Show(-1, "Soil Profiling Results: Robertson (1991)");
    QApplication::processEvents();

    project.ResetFile();
    QApplication::processEvents();
    EXPECT_FALSE(forms(3).GotData);
    EXPECT_EQ(forms(3).DataCount(), 0);
    EXPECT_EQ(forms(-1).DataCount(), 0);
    // Visibility is checked on the parent widget, the MDI frame, because hiding acts on the frame
    // and not on the inner window.
    EXPECT_FALSE(windows.Find(3)->parentWidget()->isVisible());
    EXPECT_FALSE(windows.Find(-1)->parentWidget()->isVisible());
    // The layout of a profiling window stays.
    EXPECT_TRUE(forms(-1).Layout().IsProfile());
}

} // namespace
} // namespace sondrix
