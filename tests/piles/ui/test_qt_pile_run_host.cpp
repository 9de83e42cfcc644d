/*
 * Checks that the run host ties pushing the busy pointer to a running state, passes status text to
 * the UI services, and refuses to let the main window close until the pointer is popped again.
 */
#include "piles/ui/qt_pile_run_host.h"

#include "support/fake_ui_services.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMainWindow>

#include <gtest/gtest.h>

namespace sondrix {
namespace {

TEST(QtPileRunHost, TheMainWindowDoesNotCloseWhileARunIsUnderWay)
{
    testing::FakeUiServices ui;
    QMainWindow main;
    main.show();
    QtPileRunHost host(ui, &main);
    host.PushBusyPointer();
    EXPECT_TRUE(host.Running());
    EXPECT_EQ(ui.pointerStack.size(), 1u);
    host.SetStatus("Calculating Shaft Resistance... 5 %");
    EXPECT_EQ(ui.LastStatus(), "Calculating Shaft Resistance... 5 %");
    // While the run is under way the close is refused, so the window stays shown.
    EXPECT_FALSE(main.close());
    EXPECT_TRUE(main.isVisible());
    host.PopBusyPointer();
    EXPECT_FALSE(host.Running());
    EXPECT_TRUE(ui.pointerStack.empty());
    EXPECT_TRUE(main.close());
}

} // namespace
} // namespace sondrix
