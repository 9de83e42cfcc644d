// The pile capacity graph window in the main window: the sample project, a
// Dutch run, Graphic > Pile Capacity > Dutch, the menus it enables, the
// Scale button's dialog, Esc, printing to PDF, and the window going away
// with a new run and with the project reset.
#include "graphs/ui/pile_graph_windows.h"

#include "core/core_state.h"
#include "core/menu_table.h"
#include "base/number_text.h"
#include "core/project_controller.h"
#include "core/project_file.h"
#include "core/ui/active_window_tracker.h"
#include "core/ui/vor_form.h"
#include "graphs/ui/pile_graph_window.h"
#include "graphs/ui/scale_pile_dialog.h"
#include "piles/piles_state.h"
#include "piles/ui/dutch_lcpc_commands.h"
#include "piles/ui/pile_commands.h"
#include "platform/picture_box.h"
#include "platform/printer_surface.h"
#include "platform/scripted_file_dialog.h"
#include "results/result_forms.h"
#include "results/results_state.h"
#include "results/ui/results_commands.h"
#include "support/fake_chart_file_host.h"
#include "support/fake_ui_services.h"
#include "support/fixtures.h"
#include "support/modal_script.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace sondrix {
namespace {

namespace fs = std::filesystem;

// Builds a shown main window with the results, piles, Dutch, LCPC and pile graph commands
// registered, so Graphic menu items open real pile graph windows.
class PileGraphWindowsTest : public ::testing::Test {
protected:
    PileGraphWindowsTest()
    {
        // root is a fresh temporary folder for the PDF, its text and the Kurvex file.
        root = testing::MakeTempDir();
        core.ProgramFolder = testing::DataPath("");
        form = std::make_unique<VorForm>(core, project);
        form->resize(1280, 1000);
        form->show();
        TrackActiveWindowMenus(*form->MdiArea(), form->Menus());
        RegisterResultsCommands(*form, results, resultWindows);
        // PilesUi needs the results state, result windows, piles state and the form, and both
        // methods register through it, so it is built before them.
        pilesUi = std::make_unique<PilesUi>(core, results, resultWindows, piles, *form);
        RegisterPilesCommands(*pilesUi, core, results, resultWindows, *form);
        RegisterDutchMethod(*pilesUi);
        RegisterLcpcMethod(*pilesUi);
        // The graph windows take the pile and project info, a metric test read on each call, the
        // header offset and the UI; the printer is fetched through a lambda, so each print uses
        // the form's printer.
        windows = std::make_unique<ResultGraphWindows>(
            PileGraphInputs{core.Pile_Info, core.Info, [this] { return core.Units.Metric(); }, core.HeaderOffset, ui},
            [this]() -> Surface* { return &form->Printer(); });
        RegisterPileGraphCommands(*form, *windows, results.Forms, *pilesUi);
        QApplication::processEvents();
    }
    ~PileGraphWindowsTest() override
    {
        // Windows close first, then PilesUi, which refers to the form, then the form, and last the
        // graph windows object.
        windows->CloseAll();
        pilesUi.reset();
        form.reset();
        windows.reset();
    }

    // The sample project with its 400 mm pile to 15 m, and Dutch layers:
    // clay (NC) to 8 m, sand below.
    void OpenSampleAndRunDutch()
    {
        ASSERT_TRUE(OpenProject(testing::DataPath("samples/sample.sdx"), core).loaded);
        SoilEuro& layers = piles.soilEuro;
        // Cells go by row and then column: column 1 is the depth, column 2 the soil, column 3 its
        // state.
        layers.SetNumberText("2");
        layers.SetCell(1, 1, "8");
        layers.SetCell(1, 2, "Clay");
        layers.SetCell(1, 3, "NC");
        layers.SetCell(2, 1, "12");
        layers.SetCell(2, 2, "Sand");
        layers.SetOcrText("1");
        // The run that an open makes of a used method.
        ResultForm& dutch = results.Forms(2);
        // The form gets the Dutch method's result form ID before it recomputes, and once it is
        // computed, the Graphic item MPr(2) is enabled.
        dutch.ID = PileMethodRow(AnalysisId::Dutch).ResultFormID;
        dutch.Recompute();
        ASSERT_TRUE(dutch.Computed) << ui.LastMessage();
        ASSERT_TRUE(form->Menus().Enabled(MPr(2)));
    }

    std::string root;
    testing::FakeUiServices ui;
    CoreState core{ui};
    ProjectController project{core};
    ResultsState results{core};
    ResultWindows resultWindows{results, core};
    PilesState piles;
    std::unique_ptr<VorForm> form;
    std::unique_ptr<PilesUi> pilesUi;
    std::unique_ptr<ResultGraphWindows> windows;
};

TEST_F(PileGraphWindowsTest, GraphicMenuShowsTheDutchGraphWithTheMenusOfItsKind)
{
    OpenSampleAndRunDutch();
    MenuState& menus = form->Menus();
    // Results still to be computed are computed before the graph reads them.
    results.Forms(2).Computed = false;
    ASSERT_TRUE(menus.Choose(MPr(2)));
    QApplication::processEvents();
    ASSERT_TRUE(ui.messages.empty()) << ui.LastMessage();
    ResultForm& dutch = results.Forms(2);
    ASSERT_TRUE(dutch.Computed);
    ASSERT_GT(dutch.ShaftEntryCount(), 10);

    // Windows are found by method index, here 2 for the Dutch results.
    QPointer<ResultGraphWindow> window = windows->Find(2);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), "Pile Capacity: Dutch");
    ResultGraphs& g = window->Model();
    EXPECT_EQ(g.MethodIndex, 2);
    EXPECT_TRUE(g.GotData);
    EXPECT_EQ(g.DataObject(), &dutch);
    ASSERT_EQ(g.UnitChart().Series().size(), 1u);
    ASSERT_EQ(g.TotalChart().Series().size(), 1u);
    // Every row down to the toe at 15 m (the last reading above it).
    const ChartSeries& unit = g.UnitChart().Series()[0];
    // The unit chart has one point for each shaft entry, and its last depth is that of the last
    // entry.
    ASSERT_EQ(static_cast<int>(unit.Y.size()), dutch.ShaftEntryCount());
    EXPECT_FLOAT_EQ(unit.Y.back(), dutch.depth(dutch.ShaftEntryCount(), "m"));
    EXPECT_GT(unit.Y.back(), 14.5f);
    EXPECT_LE(unit.Y.back(), 15.0f);
    // The total chart starts at the full resistance Ru less the first mobilized value.
    EXPECT_FLOAT_EQ(g.TotalChart().Series()[0].X.front(), dutch.Ru() - dutch.Mobilized(1));
    // The total axis reaches at least Ru, and the depth axis Min lies at or beyond Maxd.
    EXPECT_GE(g.TotXAxis().Max, dutch.Ru());
    EXPECT_GE(g.DepthAxis().Min, dutch.Maxd());
    // Something was drawn in the drawing area.
    auto darkPixels = [&window] {
        const QImage& image = window->GraphContainer().DrawingSurface().Image();
        int dark = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qGray(image.pixel(x, y)) < 100)
                    ++dark;
        return dark;
    };
    const int dark = darkPixels();
    EXPECT_GT(dark, 200);

    // The window's kind: Print Window and the export, no scaled print.
    EXPECT_EQ(windows->Active(), window.data());
    // MPrintGraph 0 and 2 are on for this window, and 1 is off.
    EXPECT_TRUE(menus.Enabled(MPrintGraph(0)));
    EXPECT_FALSE(menus.Enabled(MPrintGraph(1)));
    EXPECT_TRUE(menus.Enabled(MPrintGraph(2)));

    // The readout in the message bar.
    NewAxis& d = g.DepthAxis();
    NewAxis& u = g.UnitXAxis();
    // The point lies halfway along the unit axis and half the depth axis length above the depth
    // axis Y.
    window->MouseOverGraph(u.X() + u.Length() / 2, d.Y() - d.Length() / 2);
    EXPECT_FALSE(window->LocationIndicator()->text().isEmpty());
    // The readout gives the shaft resistance in KPa and the depth in m.
    EXPECT_TRUE(window->LocationIndicator()->text().contains(" KPa,  "));
    EXPECT_TRUE(window->LocationIndicator()->text().endsWith(" m"));

    // A larger window: the drawing area follows and the graphs stretch with
    // it, on the same page.
    const QSize before = window->GraphContainer().size();
    const float depthAxisX = g.DepthAxis().X();
    // The graph window sits in a QMdiSubWindow, so the frame is resized and the window follows it;
    // under any other parent nothing changes and the size check fails.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget()))
        sub->resize(sub->size() + QSize(200, 150));
    QApplication::processEvents();
    EXPECT_EQ(window->GraphContainer().size(), before + QSize(200, 150));
    EXPECT_EQ(window->GraphContainer().DrawingSurface().Image().size(), window->GraphContainer().size());
    // The depth axis keeps its X, while the larger area holds more dark pixels.
    EXPECT_FLOAT_EQ(g.DepthAxis().X(), depthAxisX);
    EXPECT_GT(darkPixels(), dark);

    // Esc hides it; the menu item shows the same window again.
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // Esc only hides the window: the QPointer is still set, and choosing MPr(2) shows that same
    // window, so there is still only one.
    QApplication::sendEvent(window.data(), &esc);
    QApplication::processEvents();
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->isVisible());
    ASSERT_TRUE(menus.Choose(MPr(2)));
    QApplication::processEvents();
    EXPECT_EQ(windows->Find(2), window.data());
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(windows->Count(), 1);
}

TEST_F(PileGraphWindowsTest, ScaleButtonRunsTheDialogAndDrawsTheNewRanges)
{
    OpenSampleAndRunDutch();
    ASSERT_TRUE(form->Menus().Choose(MPr(2)));
    QApplication::processEvents();
    ResultGraphWindow* window = windows->Find(2);
    ASSERT_NE(window, nullptr);
    const float bottom = window->Model().DepthAxis().Min;
    {
        // A box that is more than a number keeps the dialog open, named;
        // the axes take nothing from it.
        const std::size_t before = ui.messages.size();
        // The script runs while the dialog is modal; before is captured so only messages from this
        // dialog are counted.
        auto modal = testing::OnModal<ScalePileDialog>([this, before](ScalePileDialog& dialog) {
            dialog.MaxBox(0)->setText("15,5");
            dialog.OkButton()->click();
            EXPECT_TRUE(dialog.isVisible());
            ASSERT_EQ(ui.messages.size(), before + 1);
            EXPECT_EQ(ui.LastMessage(),
                      "The box \"Depth Max\" holds \"15,5\", which is not a number. Type the number alone, using a "
                      "point as the decimal separator (15.5, not 15,5).");
            // A unit after the number is refused too, with one more message, and Cancel then
            // leaves the axes and ScaleSet untouched.
            dialog.MaxBox(0)->setText("15 m");
            dialog.OkButton()->click();
            EXPECT_EQ(ui.messages.size(), before + 2);
            dialog.CancelButton()->click();
        });
        window->CallScale()->click();
    }
    EXPECT_FLOAT_EQ(window->Model().DepthAxis().Min, bottom);
    EXPECT_FALSE(window->Model().ScaleSet);
    {
        auto modal = testing::OnModal<ScalePileDialog>([bottom](ScalePileDialog& dialog) {
            EXPECT_EQ(dialog.windowTitle(), "Scales");
            EXPECT_EQ(dialog.RowLabel(0)->text(), "Depth (m)");
            EXPECT_EQ(dialog.RowLabel(1)->text(), "Unit Shaft Resistance (KPa)");
            EXPECT_EQ(dialog.RowLabel(2)->text(), "Total Resistance (KN)");
            // The dialog opens with the depth range from 0 to the current bottom, written by
            // NumText.
            EXPECT_EQ(dialog.MinBox(0)->text(), "0");
            EXPECT_EQ(dialog.MaxBox(0)->text().toStdString(), NumText(bottom));
            // A leading point is accepted, and a unit axis maximum of 0.5 gives labels with two
            // decimals.
            dialog.MinBox(1)->setText(".05");
            dialog.MaxBox(1)->setText("0.5");
            dialog.MaxBox(0)->setText("10");
            dialog.OkButton()->click();
        });
        window->CallScale()->click();
    }
    ResultGraphs& g = window->Model();
    EXPECT_TRUE(g.ScaleSet);
    EXPECT_FLOAT_EQ(g.DepthAxis().Min, 10);
    EXPECT_FLOAT_EQ(g.UnitXAxis().Max, 0.5f);
    EXPECT_EQ(g.UnitXAxis().LabelFormat, "0.00");
    {
        auto modal = testing::OnModal<ScalePileDialog>([](ScalePileDialog& dialog) {
            // A changed box is dropped when the dialog is cancelled.
            dialog.MaxBox(1)->setText("999");
            dialog.CancelButton()->click();
        });
        window->CallScale()->click();
    }
    EXPECT_FLOAT_EQ(g.UnitXAxis().Max, 0.5f);
}

TEST_F(PileGraphWindowsTest, PrintWindowPrintsOnePageToPdf)
{
    OpenSampleAndRunDutch();
    core.Info.SetInfoLine(0, "Sample sounding, Dutch method");
    ASSERT_TRUE(form->Menus().Choose(MPr(2)));
    QApplication::processEvents();
    const std::string pdf = root + "/graph.pdf";
    form->Printer().SetPdfOutputFile(pdf);
    // MPrintGraph(0) prints the active graph window to the PDF set just above.
    ASSERT_TRUE(form->Menus().Choose(MPrintGraph(0)));
    QApplication::processEvents();
    EXPECT_TRUE(ui.messages.empty()) << ui.LastMessage();
    ASSERT_TRUE(fs::exists(pdf));
    EXPECT_EQ(form->Printer().PageCount(), 1);
    EXPECT_EQ(core.HeaderOffset, 1440);
    // The header and the axis titles are on the page.
    const std::string txt = root + "/graph.txt";
    // The text check runs only when pdftotext succeeds; without it, the test rests on the PDF
    // checks alone.
    const std::string command = "pdftotext '" + pdf + "' '" + txt + "' 2>/dev/null";
    if (std::system(command.c_str()) == 0) {
        std::ifstream in(txt);
        std::stringstream text;
        text << in.rdbuf();
        EXPECT_NE(text.str().find("Sample sounding, Dutch method"), std::string::npos);
        EXPECT_NE(text.str().find("Total Resistance (KN)"), std::string::npos);
        EXPECT_NE(text.str().find("Depth (m)"), std::string::npos);
    }
    // The screen's charts are back.
    ResultGraphs& g = windows->Find(2)->Model();
    // After printing, the unit chart is back in the window's container, and its line width is 1
    // again.
    EXPECT_EQ(g.UnitChart().Container(), g.Container());
    EXPECT_EQ(g.UnitChart().Series()[0].LineWidth, 1);
}

TEST_F(PileGraphWindowsTest, PrintToKurvexExportsTheActiveGraph)
{
    OpenSampleAndRunDutch();
    ASSERT_TRUE(form->Menus().Choose(MPr(2)));
    QApplication::processEvents();
    auto backend = std::make_unique<ScriptedFileDialogBackend>();
    ScriptedFileDialogBackend* files = backend.get();
    // The scripted backend goes in after the graph is open, and it answers the save dialog with
    // target.
    form->FileMan_dlg().SetBackend(std::move(backend));
    const std::string target = root + "/Dut.kvx";
    files->choices.push_back(FileDialogChoice{target, 0});
    ASSERT_TRUE(form->Menus().Choose(MPrintGraph(2)));
    QApplication::processEvents();
    EXPECT_TRUE(ui.messages.empty()) << ui.LastMessage();
    ASSERT_EQ(files->requests.size(), 1u);
    // One save request, titled Export Kurvex File, suggests the method's file name Dut.kvx.
    EXPECT_EQ(files->requests[0].kind, FileDialogKind::Save);
    EXPECT_EQ(files->requests[0].title, "Export Kurvex File");
    EXPECT_EQ(files->requests[0].fileName, "Dut.kvx");
    ASSERT_TRUE(fs::exists(target));
    std::ifstream in(target, std::ios::binary);
    std::string first;
    // Read as binary, getline stops at the newline and leaves the carriage return, so the first
    // line shows CRLF line endings.
    std::getline(in, first);
    EXPECT_EQ(first, "\"KURVEX 2.0\"\r");
}

TEST_F(PileGraphWindowsTest, EachMethodHasItsOwnWindow)
{
    OpenSampleAndRunDutch();
    // The LCPC layers repeat the Dutch depths and soils without a state column, and their results
    // go in Forms(3).
    SoilLCPC& layers = piles.soilLCPC;
    layers.SetNumberText("2");
    layers.SetCell(1, 1, "8");
    layers.SetCell(1, 2, "Clay");
    layers.SetCell(2, 1, "12");
    layers.SetCell(2, 2, "Sand");
    ResultForm& lcpc = results.Forms(3);
    lcpc.ID = PileMethodRow(AnalysisId::LCPC).ResultFormID;
    lcpc.Recompute();
    ASSERT_TRUE(lcpc.Computed) << ui.LastMessage();

    ASSERT_TRUE(form->Menus().Choose(MPr(2)));
    // Both methods' items are chosen; each gets its own window, and the last one chosen becomes
    // active.
    ASSERT_TRUE(form->Menus().Choose(MPr(3)));
    QApplication::processEvents();
    ASSERT_TRUE(ui.messages.empty()) << ui.LastMessage();
    EXPECT_EQ(windows->Count(), 2);
    ResultGraphWindow* window = windows->Find(3);
    ASSERT_NE(window, nullptr);
    EXPECT_NE(window, windows->Find(2));
    EXPECT_EQ(window->windowTitle(), "Pile Capacity: LCPC");
    EXPECT_EQ(windows->Active(), window);
    ResultGraphs& g = window->Model();
    EXPECT_EQ(g.MethodIndex, 3);
    EXPECT_EQ(g.DataObject(), &lcpc);
    // The Kurvex file name comes from the method, here LCP.kvx.
    EXPECT_EQ(g.KurvexFileName(), "LCP.kvx");
    ASSERT_EQ(g.TotalChart().Series().size(), 1u);
    EXPECT_FLOAT_EQ(g.TotalChart().Series()[0].X.front(), lcpc.Ru() - lcpc.Mobilized(1));

    // A new LCPC run closes the LCPC graph only.
    lcpc.Recompute();
    // Recomputing the LCPC results closes only the LCPC window.
    QApplication::processEvents();
    EXPECT_EQ(windows->Find(3), nullptr);
    EXPECT_NE(windows->Find(2), nullptr);
}

TEST_F(PileGraphWindowsTest, ANewRunAndTheResetCloseTheWindow)
{
    OpenSampleAndRunDutch();
    ASSERT_TRUE(form->Menus().Choose(MPr(2)));
    QApplication::processEvents();
    QPointer<ResultGraphWindow> window = windows->Find(2);
    ASSERT_NE(window, nullptr);
    // The method runs again (as after an open): its graph goes.
    results.Forms(2).Recompute();
    // Recomputing the Dutch results destroys their window, so the QPointer goes null and the
    // lookup finds nothing.
    QApplication::processEvents();
    EXPECT_TRUE(window.isNull());
    EXPECT_EQ(windows->Find(2), nullptr);

    ASSERT_TRUE(form->Menus().Choose(MPr(2)));
    QApplication::processEvents();
    window = windows->Find(2);
    ASSERT_NE(window, nullptr);
    // project.New closes every pile graph window.
    project.New();
    QApplication::processEvents();
    EXPECT_TRUE(window.isNull());
    EXPECT_EQ(windows->Count(), 0);
}

TEST(ChartFileLocator, FindsTheProgramsChartOrAsksForIt)
{
    // This host looks in the test data folder, where e-f.cla exists; a name that is not there
    // gives no path.
    testing::FakeChartFileHost files;
    files.programFolder = testing::DataPath("");
    const QtPileRunHost::ChartLocator locate = ChartFileLocator(files);
    const std::optional<std::string> found = locate("e-f.cla");
    ASSERT_TRUE(found.has_value());
    EXPECT_TRUE(fs::exists(*found));
    EXPECT_EQ(fs::path(*found).filename(), "e-f.cla");
    EXPECT_FALSE(locate("nothing.cla").has_value());

    testing::FakeChartFileHost empty;
    // In an empty temporary folder the locator asks for the file once, with the title Soil
    // Description File; the question is recorded and the result is empty.
    empty.programFolder = testing::MakeTempDir();
    EXPECT_FALSE(ChartFileLocator(empty)("e-f.cla").has_value());
    ASSERT_EQ(empty.questions.size(), 1u);
    EXPECT_EQ(empty.questions[0].title, "Soil Description File");
}

} // namespace
} // namespace sondrix
