/*
 * Drives the CPT graph's print commands end to end through a real main window: first the Print
 * Scaled dialog on its own, then Print Window, Print Scaled and the Kurvex export chosen from the
 * menus. The fixture wires core state, the project controller, the graphs state and the graph
 * windows into a shown VorForm. It registers the CPT graph commands and swaps in a scripted file
 * dialog backend, so file choices are queued in files->choices and every request is recorded.
 * Printing goes to a PDF in a per-test folder, whose page count is read back; its text is checked
 * only where pdftotext is installed, and otherwise the text half of a test is skipped.
 */
#include "graphs/ui/cpt_graph_print_commands.h"
#include "graphs/ui/print_scaled_dialog.h"

#include "core/core_state.h"
#include "core/menu_table.h"
#include "core/project_controller.h"
#include "core/project_file.h"
#include "core/ui/active_window_tracker.h"
#include "core/ui/vor_form.h"
#include "graphs/cpt_kurvex.h"
#include "graphs/graphs_state.h"
#include "graphs/ui/cpt_graph_window.h"
#include "graphs/ui/cpt_graph_windows.h"
#include "platform/printer_surface.h"
#include "platform/scripted_file_dialog.h"
#include "results/result_forms.h"
#include "results/soil_profiling.h"
#include "results/ui/pdf_pages.h"
#include "support/fake_chart_file_host.h"
#include "support/fake_ui_services.h"
#include "support/fixtures.h"
#include "support/modal_script.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace sondrix {
namespace {

namespace fs = std::filesystem;

// ---- the dialog -----------------------------------------------------------------

TEST(PrintScaledDialogTest, EnterInABoxWorksOutTheOtherAndOkRefusesWhatPrintsNothing)
{
    // FakeUiServices collects each message box text in ui.messages, so each refusal below can be
    // checked through LastMessage.
    testing::FakeUiServices ui;
    // The third argument is a callback that answers 2 whatever depth and option it is given.
    PrintScaled model(4695, "m", [](double, bool) { return 2; });
    PrintScaledDialog dialog(model, ui);
    EXPECT_EQ(dialog.windowTitle(), "Print Scaled");
    EXPECT_EQ(dialog.UnitLabel()->text(), "m");
    EXPECT_EQ(dialog.ScaleVal()->text(), "100");
    EXPECT_EQ(dialog.AllDataOption()->text(), "Print full data set");
    dialog.show();
    // Processing events lets the shown dialog settle before keys are sent to it.
    QApplication::processEvents();

    // Enter in the scale box only works out the page depth from the scale: 100 gives 8.28.
    QTest::keyClick(dialog.ScaleVal(), Qt::Key_Return);
    EXPECT_EQ(dialog.PageDepth()->text(), "8.28");
    EXPECT_TRUE(dialog.isVisible()) << "Enter does not press OK";

    dialog.PageDepth()->setText("5");
    // The two boxes stay in proportion, so a page depth of 5 turns into a scale of about 5 × 100 /
    // 8.28, shown as 60.38.
    QTest::keyClick(dialog.PageDepth(), Qt::Key_Enter);
    EXPECT_EQ(dialog.ScaleVal()->text(), "60.38");
    EXPECT_TRUE(dialog.isVisible());

    // A zero page depth is refused with kPageDepthRefused and the dialog stays up.
    dialog.PageDepth()->setText("0");
    dialog.OkButton()->click();
    EXPECT_EQ(ui.LastMessage(), kPageDepthRefused);
    EXPECT_TRUE(dialog.isVisible()) << "a refused OK keeps the dialog open";
    // With the page depth valid again, a zero scale is refused next with kScaleRefused.
    dialog.ScaleVal()->setText("0");
    dialog.PageDepth()->setText("5");
    dialog.OkButton()->click();
    EXPECT_EQ(ui.LastMessage(), kScaleRefused);
    EXPECT_TRUE(dialog.isVisible());

    // With valid values and the full data option checked, OK closes the dialog as Accepted, and
    // ScaleValue reports allData as 1 with the page depth of 5 typed above.
    dialog.ScaleVal()->setText("100");
    dialog.AllDataOption()->setChecked(true);
    dialog.OkButton()->click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(model.ScaleValue().allData, 1);
    EXPECT_DOUBLE_EQ(model.ScaleValue().pageDepth, 5);
}

TEST(PrintScaledDialogTest, ScaleValueAnswersNothingAfterCancelOrEsc)
{
    testing::FakeUiServices ui;
    // The same check runs twice, once through the Cancel button and once through Esc, each round
    // with a fresh model and dialog.
    for (bool esc : {false, true}) {
        PrintScaled model(4695, "ft");
        PrintScaledDialog dialog(model, ui);
        // OnModal holds a script that acts on the PrintScaledDialog once it is shown modally, for
        // as long as modal lives.
        auto modal = testing::OnModal<PrintScaledDialog>([esc](PrintScaledDialog& d) {
            if (esc)
                QTest::keyClick(&d, Qt::Key_Escape);
            else
                d.CancelButton()->click();
        });
        // Either way out leaves ScaleValue empty.
        EXPECT_EQ(dialog.ScaleValue(), std::nullopt);
    }
    // Cancelling is silent: no message was shown in either round.
    EXPECT_TRUE(ui.messages.empty());
}

// ---- the commands in the main window -----------------------------------------------

std::string PdfText(const std::string& pdf)
{
    // pdftotext -v exits non-zero when the tool is missing; the empty result tells the caller to
    // skip its text checks.
    if (std::system("pdftotext -v >/dev/null 2>&1") != 0)
        return {};
    // The text goes next to the PDF with a .txt suffix; -layout keeps the page's physical layout,
    // so header and titles can be searched in it.
    const std::string txt = pdf + ".txt";
    if (std::system(("pdftotext -layout '" + pdf + "' '" + txt + "'").c_str()) != 0)
        return {};
    return testing::ReadFileBytes(txt);
}

class CPTGraphPrintTest : public ::testing::Test {
protected:
    CPTGraphPrintTest()
    {
        // The chart host looks for its files under the test data folder.
        charts.programFolder = testing::DataPath("");
        // The folder is emptied and recreated so the Kurvex test can check that nothing was
        // written into it.
        fs::remove_all(folder);
        fs::create_directories(folder);
        form = std::make_unique<VorForm>(core, project);
        form->resize(1280, 1000);
        form->show();
        // Menus follow the active MDI window, which is how the print items come on once a graph is
        // open.
        TrackActiveWindowMenus(*form->MdiArea(), form->Menus());
        RegisterCPTGraphCommands(*form, windows, state, core.Sections);
        // The scripted backend answers file dialogs from files->choices and records each request;
        // the form takes ownership, so files stays valid only while form lives.
        auto backend = std::make_unique<ScriptedFileDialogBackend>();
        files = backend.get();
        form->FileMan_dlg().SetBackend(std::move(backend));
        QApplication::processEvents();
    }
    ~CPTGraphPrintTest() override
    {
        // Graph windows close before the form that holds their MDI area is destroyed.
        windows.CloseAll();
        form.reset();
    }

    CPTGraphWindow& OpenGraph()
    {
        EXPECT_TRUE(OpenProject(testing::DataPath("samples/sample.sdx"), core).loaded);
        core.Info.SetInfoLine(0, "Sample quay sounding");
        // The CPT graphs menu is opened first so its items are enabled before CptOnlyGraph is
        // chosen.
        form->Menus().MenuOpened(menu::CptGraphsMenu);
        EXPECT_TRUE(form->Menus().Choose(menu::CptOnlyGraph));
        QApplication::processEvents();
        return *windows.Find(kCPTGraphKey);
    }

    // One folder a test: ctest runs the tests side by side.
    std::string folder = (fs::path(::testing::TempDir()) /
                          (std::string("cpt_graph_print_") +
                           ::testing::UnitTest::GetInstance()->current_test_info()->name()))
                             .string();
    // Members are built in this order and lean on earlier ones: core needs ui, project needs core,
    // and state reads core's data and scales, project's modified flag, forms, the Eslami chart and
    // the chart host.
    testing::FakeUiServices ui;
    testing::FakeChartFileHost charts;
    CoreState core{ui};
    ProjectController project{core};
    SoilProfiling profiling;
    ResultForms forms;
    GraphsState state{CPTGraphInputs{core.CPTData, core.Scales, [this] { return project.Modified(); }, ui}, forms,
                      &profiling.EslamiChart(), &charts};
    CPTGraphWindows windows{state};
    std::unique_ptr<VorForm> form;
    ScriptedFileDialogBackend* files = nullptr;
};

TEST_F(CPTGraphPrintTest, PrintWindowPrintsOnePageToPdfWithTheHeaderAndTheAxisTitles)
{
    CPTGraphWindow& window = OpenGraph();
    // The on-screen depth axis length is kept so the test can tell that printing restores the
    // screen layout afterwards.
    const float length = window.Model().DepthAxis().Length();
    const std::string pdf = folder + "/graph.pdf";
    form->Printer().SetPdfOutputFile(pdf);
    ASSERT_TRUE(form->Menus().Choose(menu::PrintGraphWindow));
    EXPECT_EQ(testing::PdfPageCount(pdf), 1);
    EXPECT_TRUE(ui.messages.empty()) << ui.LastMessage();
    EXPECT_EQ(core.HeaderOffset, 1440);
    EXPECT_FLOAT_EQ(window.Model().DepthAxis().Length(), length) << "the screen's layout is back";
    // An empty pointerStack shows that each pointer pushed while printing was popped again.
    EXPECT_TRUE(ui.pointerStack.empty());

    const std::string text = PdfText(pdf);
    if (text.empty())
        GTEST_SKIP() << "pdftotext is not installed";
    EXPECT_NE(text.find("Sample quay sounding"), std::string::npos) << text;
    // Titles are matched as substrings, so the single letters can be found anywhere in the page
    // text.
    for (const char* title : {"Depth", "q", "f", "R"})
        EXPECT_NE(text.find(title), std::string::npos) << title << "\n" << text;
}

TEST_F(CPTGraphPrintTest, PrintScaledPrintsAPageADepthIntervalAndCancelPrintsNothing)
{
    CPTGraphWindow& window = OpenGraph();
    const std::string pdf = folder + "/scaled.pdf";
    form->Printer().SetPdfOutputFile(pdf);
    // The deepest reading, in the data's own depth unit, sets the depth per page below.
    const double deepest = core.CPTData.MaxDepth(core.CPTData.DepthUnit);

    {
        // Cancelling the dialog must leave no PDF at all.
        auto modal = testing::OnModal<PrintScaledDialog>([](PrintScaledDialog& d) { d.CancelButton()->click(); });
        ASSERT_TRUE(form->Menus().Choose(menu::PrintGraphScaled));
    }
    EXPECT_FALSE(fs::exists(pdf));

    // The full data set at a fifth of the sounding a page, plus a little.
    const double perPage = deepest / 5 + 0.01;
    {
        // The page depth is typed with three decimals; a 20 m sounding, for example, gives 4.010
        // per page.
        auto modal = testing::OnModal<PrintScaledDialog>([perPage](PrintScaledDialog& d) {
            d.PageDepth()->setText(QString::number(perPage, 'f', 3));
            d.AllDataOption()->setChecked(true);
            d.OkButton()->click();
        });
        ASSERT_TRUE(form->Menus().Choose(menu::PrintGraphScaled));
    }
    // The expected count is asked of the model with the same three-decimal value the box held, so
    // rounding in the dialog cannot make the counts differ; just over a fifth per page must give
    // at least five pages.
    const int expected = static_cast<int>(window.Model().PagesFor(std::round(perPage * 1000) / 1000, true).size());
    EXPECT_GE(expected, 5);
    EXPECT_EQ(testing::PdfPageCount(pdf), expected);
    EXPECT_TRUE(window.Model().PrintAllData);
    EXPECT_TRUE(ui.messages.empty()) << ui.LastMessage();
    EXPECT_TRUE(ui.pointerStack.empty());

    const std::string text = PdfText(pdf);
    if (text.empty())
        GTEST_SKIP() << "pdftotext is not installed";
    // Each page carries its number out of the total, so both 1/N and N/N must appear.
    EXPECT_NE(text.find("1/" + std::to_string(expected)), std::string::npos);
    EXPECT_NE(text.find(std::to_string(expected) + "/" + std::to_string(expected)), std::string::npos);
}

TEST_F(CPTGraphPrintTest, PrintToKurvexWritesTheChosenFileAndCancelWritesNone)
{
    OpenGraph();
    // With no choice queued, the scripted dialog records the request and chooses nothing, so no
    // file is written.
    ASSERT_TRUE(form->Menus().Choose(menu::PrintGraphToKurvex));
    ASSERT_EQ(files->requests.size(), 1u);
    EXPECT_TRUE(fs::is_empty(folder));

    const std::string file = folder + "/CPT.kvx";
    // The queued choice answers the next dialog; its suggested file name must be CPT.kvx, and the
    // file must match KurvexText of a document built from the same data and info.
    files->choices.push_back(FileDialogChoice{file, 0});
    ASSERT_TRUE(form->Menus().Choose(menu::PrintGraphToKurvex));
    EXPECT_EQ(files->requests.back().fileName, "CPT.kvx");
    EXPECT_EQ(testing::ReadFileBytes(file), KurvexText(CPTKurvexDocument(core.CPTData, core.Info, true)));
}

} // namespace
} // namespace sondrix
