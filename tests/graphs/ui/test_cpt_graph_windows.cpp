/*
 * Checks the CPT graph windows inside a shown main window with the CPT graph commands registered:
 * the data view opened from the CPT graphs menu, and the Eslami-Fellenius view opened directly
 * after a profiling run. The fixture builds the same chain of state objects as the print tests,
 * with menus following the active MDI window, and it closes every graph window before the form
 * goes. The tests read each window's model, its drawing surface pixels and its anchors to check
 * size, drawing, mouse readouts and the menu items each window enables.
 */
#include "graphs/ui/cpt_graph_windows.h"

#include "core/core_state.h"
#include "core/menu_table.h"
#include "core/project_controller.h"
#include "core/project_file.h"
#include "core/ui/active_window_tracker.h"
#include "core/ui/vor_form.h"
#include "graphs/graphs_state.h"
#include "graphs/ui/cpt_graph_window.h"
#include "platform/image_control.h"
#include "platform/picture_box.h"
#include "platform/twips.h"
#include "results/profile_run.h"
#include "results/result_forms.h"
#include "results/soil_profiling.h"
#include "support/fake_chart_file_host.h"
#include "support/fake_ui_services.h"
#include "support/fixtures.h"

#include <QApplication>
#include <QLabel>
#include <QMdiArea>
#include <QPointer>

#include <gtest/gtest.h>

#include <memory>

namespace sondrix {
namespace {

class CPTGraphWindowsTest : public ::testing::Test {
protected:
    CPTGraphWindowsTest()
    {
        charts.programFolder = testing::DataPath("");
        form = std::make_unique<VorForm>(core, project);
        form->resize(1280, 1000);
        form->show();
        TrackActiveWindowMenus(*form->MdiArea(), form->Menus());
        RegisterCPTGraphCommands(*form, windows, state, core.Sections);
        QApplication::processEvents();
    }
    ~CPTGraphWindowsTest() override
    {
        windows.CloseAll();
        form.reset();
    }

    void OpenSample()
    {
        ASSERT_TRUE(OpenProject(testing::DataPath("samples/sample.sdx"), core).loaded);
        ASSERT_GT(core.CPTData.Count(), 10);
    }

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
};

TEST_F(CPTGraphWindowsTest, TheDataViewOpensOncePerKeyFollowsTheMenusAndGoesWithTheReset)
{
    OpenSample();
    MenuState& menus = form->Menus();
    menus.MenuOpened(menu::CptGraphsMenu);
    ASSERT_TRUE(menus.Enabled(menu::CptOnlyGraph));
    ASSERT_TRUE(menus.Choose(menu::CptOnlyGraph));
    QApplication::processEvents();
    QPointer<CPTGraphWindow> first = windows.Find(kCPTGraphKey);
    ASSERT_NE(first, nullptr);
    // Choosing the item again replaces the window: the first one is destroyed, which the QPointer
    // shows as null, and only one window with the key remains.
    ASSERT_TRUE(menus.Choose(menu::CptOnlyGraph));
    QApplication::processEvents();
    EXPECT_TRUE(first.isNull());
    EXPECT_EQ(windows.Count(), 1);
    CPTGraphWindow* window = windows.Find(kCPTGraphKey);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle().toStdString(), "CPT Data ");
    EXPECT_EQ(windows.Active(), window);
    // The new window becomes the active one, and the shared state points at its model.
    EXPECT_EQ(state.ActiveGraph, &window->Model());

    // The window opens at its designed size, so the charts have theirs.
    EXPECT_EQ(window->width(), TwipsToPixels(8325));
    EXPECT_EQ(window->height(), TwipsToPixels(6375));
    CPTGraph& model = window->Model();
    // Chart coordinates are converted with TwipsToPixels before they are compared with widget
    // geometry.
    EXPECT_NEAR(model.DataChart(0).Width(), 855, 1);
    EXPECT_NEAR(model.DataChart(0).Height(), 4695, 1);
    // The mouse areas lie over the charts, and the frame is drawn there.
    EXPECT_EQ(window->ChartAnchor(1).geometry().left(), TwipsToPixels(model.DataChart(1).Left()));
    // A point 600 below the top of the second chart, on its left edge, must be black.
    EXPECT_EQ(window->Background().DrawingSurface().Point(model.DataChart(1).Left(), model.DataChart(1).Top() + 600),
              std::optional<Colour>(kBlack));

    // While it is active, Print Graph and both its items are on.
    EXPECT_TRUE(menus.Enabled(menu::PrintGraph));
    EXPECT_TRUE(menus.Enabled(menu::PrintGraphScaled));
    EXPECT_TRUE(menus.Enabled(menu::PrintGraphToKurvex));

    // The readout over a chart.
    window->ChartAnchor(0).MouseMove(0, 0, 0, 0);
    // Moving over the first chart fills the coordinate readout, which ends in the sample's depth
    // unit, m.
    EXPECT_FALSE(window->Coords()->text().isEmpty());
    EXPECT_TRUE(window->Coords()->text().endsWith(QStringLiteral("m")));

    // A wider window: wider charts, repainted.
    window->resize(window->width() + TwipsToPixels(1000), window->height());
    QApplication::processEvents();
    // A window 1000 wider should widen each data chart by roughly 200, give or take 15.
    EXPECT_NEAR(model.DataChart(0).Width(), 855 + 200, 15);

    // Resetting the project file closes every graph window, clears ActiveGraph and switches Print
    // Graph off again.
    project.ResetFile();
    QApplication::processEvents();
    EXPECT_EQ(windows.Count(), 0);
    EXPECT_EQ(state.ActiveGraph, nullptr);
    EXPECT_FALSE(menus.Enabled(menu::PrintGraph));
}

TEST_F(CPTGraphWindowsTest, TheEslamiViewOfARealSoundingDrawsItsProfileAndTakesDividers)
{
    OpenSample();
    UiProfileRunHost host(ui, charts);
    // The Eslami profiling run fills forms(0), which the Eslami view then draws.
    ASSERT_TRUE(profiling.RunEslami(core.CPTData, true, forms(0), core.ProjectSummary, host).done);
    ASSERT_GT(forms(0).DataCount(), 10);

    CPTGraphWindow& window = windows.Open(kEslamiGraphKey);
    QApplication::processEvents();
    CPTGraph& model = window.Model();
    EXPECT_EQ(window.windowTitle().toStdString(), "Eslami-Fellenius Profiling Results");
    ASSERT_FALSE(model.ColourMap().names.empty());
    // Masks 0 and 2 stay hidden in this view.
    EXPECT_FALSE(window.Mask(0).isVisible());
    EXPECT_FALSE(window.Mask(2).isVisible());

    // The column is painted in the soil of the row at that depth.
    ResultForm& profile = forms(0);
    // A middle row is picked, and its depth is converted to the data's depth unit.
    const int row = profile.DataCount() / 2;
    const double depth = profile.depth(row, core.CPTData.DepthUnit);
    const double top = model.DepthAxis().Max, bottom = model.DepthAxis().Min;
    // Depth maps linearly from the axis Max at the top to Min at the bottom, below an offset of
    // 960: with Max 0, Min 20 and length 4000, a depth of 10 lands at 960 + 0.5 × 4000 = 2960.
    const double y = 960 + (depth - top) / (bottom - top) * model.DepthAxis().Length();
    const FixedAnchor& column = model.ProfileAnchor();
    // The colour is read halfway across the profile column.
    const std::optional<Colour> colour =
        window.Background().DrawingSurface().Point(column.Left() + 0.5 * column.Width(), y);
    ASSERT_TRUE(colour.has_value());
    // The soil colour is masked to its low 24 bits before it is compared with the pixel.
    EXPECT_EQ(*colour, static_cast<Colour>(profile.SoilTypeColor(row)) & 0xFFFFFF);

    // The readout over the column names the soil there.
    window.ProfileAnchor().MouseMove(0, 0, 0.5 * column.Width(), y - column.Top());
    // MouseMove takes positions relative to the anchor, so y is shifted up by the column's top.
    EXPECT_TRUE(window.Coords()->text().startsWith(QString::fromStdString(model.ColourMap().NameOf(*colour))));

    // The divider tool, then a click on the column draws a divider there.
    window.ToolImage(CPTGraph::kDividerTool).Click();
    // Clicking the tool image switches the divider tool on.
    EXPECT_TRUE(model.Tool(CPTGraph::kDividerTool).Value());
    // A press 1500 below the column top, followed by a click, places divider 1 there: a line, a
    // zone and a visible flag on the profile.
    window.ProfileAnchor().MouseDown(1, 0, 10, 1500);
    window.ProfileAnchor().Click();
    QApplication::processEvents();
    ASSERT_TRUE(window.DividerLine(1)->isVisible());
    EXPECT_NEAR(window.DividerLine(1)->geometry().center().y(), TwipsToPixels(column.Top() + 1500), 1);
    EXPECT_TRUE(window.DividerZone(1).isVisible());
    EXPECT_TRUE(profile.Divider(1).Visible);
}

} // namespace
} // namespace sondrix
