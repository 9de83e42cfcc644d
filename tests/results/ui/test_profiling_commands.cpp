/*
 * Runs both soil profilings through the real menus and dialogs, on a sounding imported from a
 * registry file. The fixture copies the two chart files into a fresh program folder and builds the
 * main form with a scripted file-dialog backend. It then registers the results and profiling
 * commands and starts the program. Modal dialogs are driven by OnDialog, which queues the user's
 * actions before the menu command opens them. One test runs both profilings, saves, starts a new
 * project and opens the file again, comparing every table cell; the other removes a chart file and
 * checks that the run changes nothing.
 */
#include "results/ui/profiling_commands.h"

#include "core/core_state.h"
#include "core/ascii_import.h"
#include "core/menu_table.h"
#include "core/project_sections.h"
#include "core/summary_class.h"
#include "core/ui/menu_bar_builder.h"
#include "core/project_controller.h"
#include "core/ui/dir_sel_dialog.h"
#include "core/ui/file_sel_dialog.h"
#include "core/ui/vor_form.h"
#include "core/unit_system.h"
#include "platform/scripted_file_dialog.h"
#include "results/results_state.h"
#include "results/ui/profile_param_dialog.h"
#include "results/ui/result_window.h"
#include "results/ui/results_commands.h"
#include "support/fake_ui_services.h"
#include "support/fixtures.h"
#include "support/gef_soundings.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace sondrix {
namespace {

namespace fs = std::filesystem;

// Runs fn on the modal dialog of the given type once it is shown.
template <class Dialog, class Fn>
void OnDialog(Fn fn)
{
    // A zero-delay timer fires inside the modal dialog's own event loop, so this must be called
    // before the command that opens the dialog.
    QTimer::singleShot(0, [fn] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<Dialog*>(w); d && d->isVisible()) {
                fn(*d);
                return;
            }
        // No visible dialog of that type: the failure is recorded and any modal widget is closed
        // so the test does not hang.
        ADD_FAILURE() << "the dialog did not open";
        if (QWidget* modal = QApplication::activeModalWidget())
            modal->close();
    });
}

// Every cell of a results table, as the window shows it.
std::vector<std::string> Cells(const ResultForm& form)
{
    std::vector<std::string> cells;
    const ResultTable& t = form.ShaftGrid();
    // Cells are read row by row, so two lists compare equal only when each cell matches in its
    // place.
    for (int r = 0; r < t.Rows(); ++r)
        for (int c = 0; c < t.Cols(); ++c)
            cells.push_back(t.Text(r, c));
    return cells;
}

class ProfilingCommandsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        root = testing::MakeTempDir();
        // The chart files lie beside the program.
        for (const char* chart : {"e-f.cla", "Robrtsn.dta"})
            fs::copy_file(testing::DataPath(chart), root + "/" + chart);
        core.ProgramFolder = root;
        form = std::make_unique<VorForm>(core, project);
        auto backend = std::make_unique<ScriptedFileDialogBackend>();
        // The raw pointer is taken before the backend moves into the file manager, so tests can
        // still queue choices on it.
        files = backend.get();
        form->FileMan_dlg().SetBackend(std::move(backend));
        RegisterResultsCommands(*form, results, windows);
        RegisterProfilingCommands(*form, results, windows);
        // Starts the program with its config folder inside the temporary root.
        StartProgram(*form, root + "/config", std::string());
        QApplication::processEvents();
    }
    void TearDown() override { form.reset(); }

    // The registry sounding of 1261 lines, twelve of them void: length, qc,
    // fs and u2 in MPa.
    void ImportSounding()
    {
        const AsciiImportOptions options = testing::RegistrySoundingOptions();
        Data sounding;
        const ImportOutcome outcome = ReadSounding(
            testing::SoundingPath("GEOLibPlus_CPT000000217393_IMBRO.gef"), options, ui, sounding);
        ASSERT_EQ(outcome.status, ImportStatus::Imported);
        // The imported sounding replaces the program's current one.
        core.CPTData = sounding;
    }
    // Triggers the menu-bar action as a click would; any modal dialog it opens runs its loop
    // before the call returns.
    void Choose(MenuId id) { form->MenuBar().Action(id)->trigger(); }

    testing::FakeUiServices ui;
    CoreState core{ui};
    ResultsState results{core};
    ProjectController project{core};
    ResultWindows windows{results, core};
    SoilProfiling& profiling = results.Profiling;
    std::string root;
    std::unique_ptr<VorForm> form;
    ScriptedFileDialogBackend* files = nullptr;
};

TEST_F(ProfilingCommandsTest, BothProfilingsFromTheirDialogsComeBackWithTheProject)
{
    ImportSounding();
    const int readings = core.CPTData.Count();
    // 1261 lines less the twelve void ones leave 1249 readings.
    ASSERT_EQ(readings, 1261 - 12);
    ResultForms& forms = results.Forms;
    MenuState& menus = form->Menus();
    EXPECT_FALSE(menus.Enabled(menu::EslamiFelleniusProfilingResults));

    // Queued before the command: five points averaged and a 1.5 m water table.
    OnDialog<ProfileParamDialog>([](ProfileParamDialog& d) {
        d.FactorBox()->setText("5");
        d.WaterTableBox()->setText("1.5");
        d.ProceedButton()->click();
    });
    Choose(menu::RunEslamiFelleniusProfiling);
    ResultForm& eslami = forms(0);
    // With 1249 readings and five points, the table has 1249 - 2 - 5 + 1 = 1243 rows.
    EXPECT_EQ(eslami.ShaftEntryCount(), readings - 2 - 5 + 1);
    EXPECT_EQ(eslami.ID, 8);
    EXPECT_TRUE(menus.Enabled(menu::EslamiFelleniusProfilingResults));
    EXPECT_TRUE(menus.Enabled(menu::CptEslamiFelleniusGraph));
    EXPECT_TRUE(project.Modified());
    // The summary records that profiling 1 was used.
    EXPECT_TRUE(core.CurrentSummary->ProfileUsed(1));
    ResultWindow* window = windows.Find(0);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), "Eslami-Fellenius Profiling Results");
    EXPECT_FLOAT_EQ(core.CPTData.GWT("m"), 1.5f);

    // The Robertson dialog keeps the 1.5 m water table from the Eslami run, which its saved
    // section shows too.
    OnDialog<RobertsonParamDialog>([](RobertsonParamDialog& d) {
        d.FactorBox()->setText("3");
        d.DensityBox()->setText("1900");
        d.ProceedButton()->click();
    });
    Choose(menu::RunRobertsonProfiling);
    ResultForm& robertson = forms(-1);
    // Three points give 1249 - 1 - 3 + 1 = 1246 rows.
    EXPECT_EQ(robertson.ShaftEntryCount(), readings - 1 - 3 + 1);
    EXPECT_TRUE(menus.Enabled(menu::RobertsonProfilingResults));
    EXPECT_EQ(windows.Find(-1)->windowTitle(), "Soil Profiling Results: Robertson (1991)");
    EXPECT_TRUE(ui.messages.empty()) << ui.LastMessage();

    const std::vector<std::string> eslamiCells = Cells(eslami);
    const std::vector<std::string> robertsonCells = Cells(robertson);

    // Save All, New, Open: the rows come back when the windows are read.
    const std::string file = root + "/site.sdx";
    files->choices.push_back(FileDialogChoice{file, 0});
    ASSERT_TRUE(form->Menus().Choose(menu::SaveAll));
    EXPECT_FALSE(project.Modified());
    const std::string saved = testing::ReadFileBytes(file);
    // Sections are matched byte for byte, CRLF line ends included; the Robertson values carry a
    // leading space.
    EXPECT_NE(saved.find("[Profile/Eslami-Fellenius:parameters]\r\nIncrement=5\r\nGWT=1.5\r\n"), std::string::npos);
    EXPECT_NE(saved.find("[Pile/Robertson-params]\r\nIncrement= 3\r\nGWT= 1.5\r\nDensity= .018639\r\n"),
              std::string::npos);

    // New empties the tables and turns the results items off; the two texts are moved away from
    // their saved values so Open must restore them.
    project.New();
    EXPECT_EQ(eslami.ShaftEntryCount(), 0);
    EXPECT_FALSE(menus.Enabled(menu::EslamiFelleniusProfilingResults));
    profiling.Eslami.FactorText = "1";
    profiling.Robertson.DensityText = "specify";

    // The Open dialog: the user clicks the file.
    form->SetDefaultDir(root);
    // FileSel is the form's child that Open shows; the timer picks site.sdx in its list and
    // presses OK.
    QTimer::singleShot(0, form.get(), [&] {
        FileSel* dialog = form->findChild<FileSel*>();
        ASSERT_NE(dialog, nullptr);
        for (int i = 0; i < dialog->FileList()->count(); ++i)
            if (dialog->FileList()->item(i)->text() == "site.sdx")
                dialog->ClickFile(i);
        dialog->OkButton()->click();
    });
    ASSERT_TRUE(form->Menus().Choose(menu::Open));
    EXPECT_EQ(core.ProjectFileName, file);
    EXPECT_EQ(profiling.Eslami.FactorText, "5");
    EXPECT_EQ(profiling.Robertson.DensityText, "1900");
    EXPECT_TRUE(menus.Enabled(menu::EslamiFelleniusProfilingResults));
    EXPECT_TRUE(menus.Enabled(menu::RobertsonProfilingResults));
    EXPECT_FALSE(eslami.Computed); // computed when first read

    Choose(menu::EslamiFelleniusProfilingResults);
    // Opened from the menu, the Eslami window carries a different title from the one it had after
    // the run.
    EXPECT_EQ(windows.Find(0)->windowTitle(), "Soil Profiling Results: Eslami-Fellenius");
    EXPECT_EQ(Cells(eslami), eslamiCells);
    EXPECT_EQ(robertson.DataCount(), readings - 1 - 3 + 1); // a lazy read
    EXPECT_EQ(Cells(robertson), robertsonCells);
    EXPECT_TRUE(ui.messages.empty()) << ui.LastMessage();
}

TEST_F(ProfilingCommandsTest, WithoutTheChartFileTheRunStopsAndSaysWhy)
{
    ImportSounding();
    fs::remove(root + "/e-f.cla");
    // The common dialog asks for the file once; the user cancels.
    OnDialog<ProfileParamDialog>([](ProfileParamDialog& d) { d.ProceedButton()->click(); });
    Choose(menu::RunEslamiFelleniusProfiling);
    // The one message names the missing chart file; the menu, the project and the summary stay
    // untouched.
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_NE(ui.messages[0].text.find("e-f.cla"), std::string::npos) << ui.messages[0].text;
    EXPECT_FALSE(form->Menus().Enabled(menu::EslamiFelleniusProfilingResults));
    EXPECT_FALSE(project.Modified());
    EXPECT_FALSE(core.CurrentSummary->ProfileUsed(1));
    ResultWindow* window = windows.Find(0);
    // The cancelled file question leaves no visible results window, whether or not one was made.
    EXPECT_TRUE(window == nullptr || !window->isVisible());
}

} // namespace
} // namespace sondrix
