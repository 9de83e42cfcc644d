// The main window's work area on a screen of its own size: every window the
// user opens there stands where the user can reach it.

#include "program_fixture.h"

#include <QScrollBar>

namespace sondrix {
namespace {

class WorkAreaTest : public testing::ProgramTest {};

TEST_F(WorkAreaTest, EveryWindowOpensInsideTheVisibleWorkArea)
{
    // A main window of 1600 x 1000 (a screen of that size).
    Form().setGeometry(0, 0, 1600, 1000);
    QApplication::processEvents();
    AnalyseEverything();
    NoMessages();

    QMdiArea& area = *Form().MdiArea();
    const QSize room = area.viewport()->size();
    ASSERT_GT(room.width(), 1000);
    ASSERT_GT(room.height(), 600);
    std::vector<MenuId> items;
    for (const testing::PileMethodItems& m : testing::EveryPileMethod()) {
        items.push_back(m.results);
        if (m.graph != MenuId::Bar)
            items.push_back(m.graph);
    }
    for (MenuId item : {menu::CptOnlyGraph, menu::CptEslamiFelleniusGraph, menu::ResultsSummary,
                        menu::EslamiFelleniusChart, menu::CptData})
        items.push_back(item);
    for (MenuId item : items) {
        ASSERT_TRUE(Choose(item));
        QMdiSubWindow* sub = area.activeSubWindow();
        ASSERT_NE(sub, nullptr);
        const QRect frame = sub->geometry();
        SCOPED_TRACE(sub->windowTitle().toStdString() + " at " + std::to_string(frame.x()) + ", " +
                     std::to_string(frame.y()) + ", " + std::to_string(frame.width()) + " x " +
                     std::to_string(frame.height()));
        // Inside where it fits; a window larger than the area at its edge.
        EXPECT_GE(frame.left(), 0);
        EXPECT_GE(frame.top(), 0);
        if (frame.width() <= room.width())
            EXPECT_LE(frame.right(), room.width() - 1);
        else
            EXPECT_EQ(frame.left(), 0);
        if (frame.height() <= room.height())
            EXPECT_LE(frame.bottom(), room.height() - 1);
        else
            EXPECT_EQ(frame.top(), 0);
    }

    // A window that must stand past the area's edge is reached by scrolling.
    ASSERT_TRUE(Choose(menu::EslamiFelleniusPileResults));
    QMdiSubWindow* last = area.activeSubWindow();
    ASSERT_NE(last, nullptr);
    last->resize(room.width() + 200, room.height() + 200);
    QApplication::processEvents();
    EXPECT_TRUE(area.horizontalScrollBar()->isVisible());
    EXPECT_TRUE(area.verticalScrollBar()->isVisible());
    EXPECT_GE(area.verticalScrollBar()->maximum(), 200);
}

} // namespace
} // namespace sondrix
