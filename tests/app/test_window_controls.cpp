// The controls of a window used as a user uses them: after the menu command
// that opened the window has returned, over the whole running program and
// the sample project.

#include "app/program_fixture.h"

#include "core/core_state.h"
#include "core/menu_table.h"
#include "core/scales.h"
#include "core/ui/scales_dialog.h"
#include "core/ui/vor_form.h"
#include "graphs/cpt_graph.h"
#include "graphs/ui/cpt_graph_window.h"

#include "support/modal_script.h"

#include <QApplication>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

namespace sondrix {
namespace {

class WindowControlsTest : public testing::ProgramTest {
protected:
    // The user clicks "Scales" on the graph's toolbar.
    static void ClickScales(CPTGraphWindow& graph)
    {
        QLabel* button = graph.CallScale();
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->isVisible());
        QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, button->rect().center());
    }
};

// Graphic > CPT & Profiling > CPT Data Only, then "Scales": the dialog comes
// up over the graph window, each time, and what it takes reaches the graph.
TEST_F(WindowControlsTest, TheCptGraphsScalesButtonShowsItsDialogOverTheGraphAfterTheMenuCommand)
{
    StartProgram(SampleProject());
    ASSERT_GT(Core().CPTData.Count(), 0);
    ASSERT_TRUE(Choose(menu::CptOnlyGraph));
    QApplication::processEvents();
    auto* graph = Form().findChild<CPTGraphWindow*>();
    ASSERT_NE(graph, nullptr);

    QWidget* owner = nullptr;
    {
        auto scales = testing::OnModal<ScalesDialog>([&owner](ScalesDialog& d) {
            owner = d.parentWidget();
            d.reject();
        });
        ClickScales(*graph);
    }
    EXPECT_EQ(owner, graph);

    owner = nullptr;
    {
        auto scales = testing::OnModal<ScalesDialog>([&owner](ScalesDialog& d) {
            owner = d.parentWidget();
            testing::Type(d.Box(Scales::qtMax), "77");
            d.accept();
        });
        ClickScales(*graph);
    }
    EXPECT_EQ(owner, graph);
    EXPECT_FLOAT_EQ(graph->Model().XAxis(0).Max, 77.0f);
    NoMessages();
}

} // namespace
} // namespace sondrix
