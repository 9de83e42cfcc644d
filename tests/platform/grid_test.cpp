#include "platform/grid.h"

#include "platform/event_helpers.h"

#include <QApplication>
#include <QHeaderView>

#include <gtest/gtest.h>

namespace sondrix {
namespace {

class GridTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        grid.resize(600, 400);
        grid.show();
        QApplication::processEvents();
    }
    Grid grid;
};

TEST_F(GridTest, StartsWithTwoByTwoAndOneFixedRowAndColumn)
{
    EXPECT_EQ(grid.Rows(), 2);
    EXPECT_EQ(grid.Cols(), 2);
    EXPECT_EQ(grid.FixedRows(), 1);
    EXPECT_EQ(grid.FixedCols(), 1);
    EXPECT_EQ(grid.Row(), 1);
    EXPECT_EQ(grid.Col(), 1);
    EXPECT_EQ(grid.Text(), "");
}

TEST_F(GridTest, ResizingKeepsTextsAndDropsCutCells)
{
    grid.SetRows(4);
    grid.SetCols(3);
    grid.SetTextAt(3, 2, "last");
    grid.SetTextAt(1, 1, "kept");
    grid.SetTextAt(0, 2, "title");
    grid.SetRows(3); // drops row 3 with its text
    grid.SetRows(5);
    EXPECT_EQ(grid.TextAt(3, 2), "");
    EXPECT_EQ(grid.TextAt(1, 1), "kept");
    EXPECT_EQ(grid.TextAt(0, 2), "title");
    grid.SetCols(2);
    grid.SetCols(3);
    EXPECT_EQ(grid.TextAt(0, 2), "");
    EXPECT_EQ(grid.TextAt(1, 1), "kept");
    EXPECT_EQ(grid.model()->rowCount(), 4); // the scrolling part
    EXPECT_EQ(grid.model()->columnCount(), 2);
}

TEST_F(GridTest, CurrentCellTextWritesOneCell)
{
    grid.SetRows(3);
    grid.SetCols(3);
    grid.SetRow(2);
    grid.SetCol(2);
    grid.SetText("2.50");
    EXPECT_EQ(grid.TextAt(2, 2), "2.50");
    EXPECT_EQ(grid.TextAt(1, 2), "");
    grid.SetRow(0); // a fixed cell can be current
    grid.SetCol(0);
    grid.SetText("#");
    EXPECT_EQ(grid.TextAt(0, 0), "#");
    EXPECT_EQ(grid.Text(), "#");
    grid.SetTextAt(1, 1, "\xC2\xB5m"); // UTF-8 in, UTF-8 out
    EXPECT_EQ(grid.TextAt(1, 1), "\xC2\xB5m");
}

TEST_F(GridTest, InvalidIndexRaisesAnErrorTheCallerCanCatch)
{
    grid.SetRows(3);
    grid.SetCols(3);
    EXPECT_THROW(grid.SetRow(3), GridIndexError);
    EXPECT_THROW(grid.SetRow(-1), GridIndexError);
    EXPECT_THROW(grid.SetCol(3), std::out_of_range);
    EXPECT_THROW(grid.TextAt(0, 5), GridIndexError);
    EXPECT_THROW(grid.SetColWidth(9, 100), GridIndexError);
    EXPECT_THROW(grid.SetRows(-1), GridIndexError);
    try {
        grid.SetCol(4);
        FAIL();
    } catch (const GridIndexError& e) {
        EXPECT_EQ(e.Number(), kGridInvalidColError);
    }
    // The current cell is unchanged by a refused move.
    EXPECT_EQ(grid.Row(), 1);
    EXPECT_EQ(grid.Col(), 1);
    // A search over the titles ends on the error (the results window's way).
    grid.SetTextAt(0, 1, "depth");
    grid.SetTextAt(0, 2, "rs");
    int found = 0;
    try {
        for (int c = 1;; ++c) {
            grid.SetCol(c);
            grid.SetRow(0);
            if (grid.Text() == "missing")
                found = c;
        }
    } catch (const GridIndexError&) {
    }
    EXPECT_EQ(found, 0);
}

TEST_F(GridTest, FixedCellsAreHeadersThatCannotBeSelected)
{
    grid.SetRows(10);
    grid.SetCols(4);
    grid.SetFixedRows(2);
    grid.SetTextAt(0, 1, "depth");
    grid.SetTextAt(1, 1, "m");
    EXPECT_EQ(grid.FixedRows(), 2);
    EXPECT_EQ(grid.model()->rowCount(), 8);
    EXPECT_EQ(grid.model()->columnCount(), 3);
    // The fixed rows are painted by the column header, not by the table.
    EXPECT_EQ(grid.model()->data(grid.model()->index(0, 0)).toString(), "");
    EXPECT_EQ(grid.horizontalHeader()->height(), grid.RowHeight(0) / 15 + grid.RowHeight(1) / 15);
    // A block that reaches into the fixed rows shows only its scrolling cells selected.
    grid.SelectBlock(0, 1, 3, 2);
    EXPECT_EQ(grid.SelStartRow(), 0);
    auto selected = grid.selectionModel()->selectedIndexes();
    EXPECT_EQ(selected.size(), 4); // rows 2..3, columns 1..2
    for (const auto& i : selected)
        EXPECT_GE(i.row() + grid.FixedRows(), 2);
    // A fixed count above the rows takes effect as far as there are rows.
    grid.SetFixedRows(1);
    grid.SetRows(1);
    EXPECT_EQ(grid.FixedRows(), 1);
    EXPECT_EQ(grid.model()->rowCount(), 0);
    grid.SetFixedRows(3);
    EXPECT_EQ(grid.FixedRows(), 1);
    grid.SetRows(5);
    EXPECT_EQ(grid.FixedRows(), 3);
}

TEST_F(GridTest, SizesAreInTwipsAndARowOfOneTwipIsHidden)
{
    grid.SetRows(5);
    grid.SetCols(3);
    grid.SetColWidth(1, 1500);
    EXPECT_EQ(grid.ColWidth(1), 1500);
    EXPECT_EQ(grid.columnWidth(0), 100); // body column 0 is grid column 1
    grid.SetColWidth(0, 600); // a fixed column sizes the row header
    EXPECT_EQ(grid.verticalHeader()->width(), 40);

    grid.SetTextAt(3, 1, "third");
    int normal = grid.RowHeight(0);
    grid.SetRowHeight(2, 1);
    grid.SetRowHeight(3, normal + 1); // "row 0 plus 1 twip" stays visible
    EXPECT_EQ(grid.RowHeight(2), 1);
    EXPECT_FALSE(grid.RowVisible(2));
    EXPECT_TRUE(grid.RowVisible(3));
    EXPECT_EQ(grid.model()->rowCount(), 3);
    // The shown rows keep their cells: row 3 is now the second shown row.
    EXPECT_EQ(grid.model()->data(grid.model()->index(1, 0)).toString(), "third");
    EXPECT_EQ(grid.CellRect(2, 1).height(), 0);
    EXPECT_EQ(grid.CellRect(2, 1).top(), grid.CellRect(3, 1).top());
    grid.SetRowHeight(2, normal);
    EXPECT_TRUE(grid.RowVisible(2));
    EXPECT_EQ(grid.rowHeight(1), normal / 15);
    grid.SetRowHeight(4, 600);
    EXPECT_EQ(grid.CellRect(4, 1).height(), 40);
}

TEST_F(GridTest, AlignmentCodesReachTheCells)
{
    grid.SetCols(4);
    grid.SetColAlignment(1, kGridAlignRight);
    grid.SetColAlignment(2, kGridAlignCentre);
    grid.SetFixedAlignment(2, kGridAlignCentre);
    auto align = [&](int col) {
        return grid.model()->data(grid.model()->index(0, col - 1), Qt::TextAlignmentRole).value<Qt::Alignment>();
    };
    EXPECT_TRUE(align(1) & Qt::AlignRight);
    EXPECT_TRUE(align(2) & Qt::AlignHCenter);
    EXPECT_TRUE(align(3) & Qt::AlignLeft);
    EXPECT_EQ(grid.FixedAlignment(2), kGridAlignCentre);
    EXPECT_EQ(grid.FixedAlignment(1), kGridAlignLeft);
}

TEST_F(GridTest, SelectionBlockIsReadNormalisedAndWrittenPartByPart)
{
    grid.SetRows(10);
    grid.SetCols(5);
    int selChanges = 0;
    QObject::connect(&grid, &Grid::SelChange, [&] { ++selChanges; });
    grid.SetSelStartRow(6);
    grid.SetSelEndRow(3); // start after end: read back in order
    grid.SetSelStartCol(1);
    grid.SetSelEndCol(4);
    EXPECT_EQ(grid.SelStartRow(), 3);
    EXPECT_EQ(grid.SelEndRow(), 6);
    EXPECT_EQ(grid.SelStartCol(), 1);
    EXPECT_EQ(grid.SelEndCol(), 4);
    EXPECT_EQ(grid.selectionModel()->selectedIndexes().size(), 4 * 4);
    EXPECT_GE(selChanges, 1);
    // Moving the current cell keeps the block (select a row, then make column 0 current).
    grid.SetCol(0);
    EXPECT_EQ(grid.SelStartCol(), 1);
    EXPECT_EQ(grid.SelEndRow(), 6);
}

TEST_F(GridTest, UserClicksMoveTheCurrentCellAndFireTheEventsInOrder)
{
    grid.SetRows(20);
    grid.SetCols(4);
    std::vector<std::string> events;
    QObject::connect(&grid, &Grid::MouseDown, [&](int button, int, double, double) {
        events.push_back("MouseDown" + std::to_string(button));
    });
    QObject::connect(&grid, &Grid::RowColChange, [&] { events.push_back("RowColChange"); });
    QObject::connect(&grid, &Grid::SelChange, [&] { events.push_back("SelChange"); });
    QObject::connect(&grid, &Grid::MouseUp, [&](int, int, double, double) { events.push_back("MouseUp"); });
    QObject::connect(&grid, &Grid::Click, [&] { events.push_back("Click"); });

    QRect cell = grid.CellRect(3, 2);
    QPoint inViewport = grid.viewport()->mapFrom(&grid, cell.center());
    testing::Click(grid.viewport(), inViewport);
    EXPECT_EQ(grid.Row(), 3);
    EXPECT_EQ(grid.Col(), 2);
    EXPECT_EQ(grid.MouseRow(), 3);
    EXPECT_EQ(grid.MouseCol(), 2);
    EXPECT_EQ(grid.SelStartRow(), 3);
    EXPECT_EQ(grid.SelEndCol(), 2);
    std::vector<std::string> expected = {"MouseDown1", "RowColChange", "SelChange", "MouseUp", "Click"};
    EXPECT_EQ(events, expected);

    // A press on a fixed cell tells where it fell but moves nothing.
    events.clear();
    QRect title = grid.CellRect(0, 2);
    QWidget* header = grid.horizontalHeader()->viewport();
    testing::SendMouse(header, QEvent::MouseButtonPress, header->mapFrom(&grid, title.center()));
    EXPECT_EQ(grid.MouseRow(), 0);
    EXPECT_EQ(grid.MouseCol(), 2);
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.front(), "MouseDown1");
    testing::SendMouse(header, QEvent::MouseButtonRelease, header->mapFrom(&grid, title.center()));
}

TEST_F(GridTest, KeysReachTheHandlersAndEnterStaysInTheGrid)
{
    grid.SetRows(5);
    grid.SetCols(3);
    std::vector<int> pressed, released;
    QObject::connect(&grid, &Grid::KeyPress, [&](int k) { pressed.push_back(k); });
    QObject::connect(&grid, &Grid::KeyUp, [&](int k, int) { released.push_back(k); });
    grid.setFocus();
    testing::KeyClick(&grid, Qt::Key_5, "5");
    testing::KeyClick(&grid, Qt::Key_Return, "\r");
    testing::KeyClick(&grid, Qt::Key_Down);
    EXPECT_EQ(pressed, (std::vector<int>{'5', 13}));
    EXPECT_EQ(released, (std::vector<int>{53, 13, 40}));
    EXPECT_EQ(grid.Row(), 2); // the arrow moved the current cell
}

TEST_F(GridTest, HiddenRowsKeepCurrentCellSelectionAndTextsInGridRows)
{
    grid.SetRows(12);
    grid.SetCols(3);
    grid.SetFixedRows(2);
    for (int r = 2; r < 12; ++r)
        grid.SetTextAt(r, 1, std::to_string(r));
    for (int r = 2; r < 12; ++r)
        grid.SetRowHeight(r, r % 3 == 0 ? grid.RowHeight(0) + 1 : 1); // rows 3, 6, 9 stay
    EXPECT_EQ(grid.SelStartRow(), 1); // the selection is untouched by hiding
    grid.SelectBlock(3, 1, 9, 2);
    EXPECT_TRUE(grid.RowVisible(6));
    EXPECT_EQ(grid.model()->rowCount(), 3);
    EXPECT_EQ(grid.selectionModel()->selectedIndexes().size(), 3 * 2);

    // A click on the second shown row makes grid row 6 current.
    QRect cell = grid.CellRect(6, 1);
    testing::Click(grid.viewport(), grid.viewport()->mapFrom(&grid, cell.center()));
    EXPECT_EQ(grid.Row(), 6);
    EXPECT_EQ(grid.Text(), "6");
    // Rows added now are shown; rows dropped leave the map consistent.
    grid.SetRows(14);
    grid.SetTextAt(13, 1, "13");
    EXPECT_EQ(grid.model()->rowCount(), 5);
    grid.SetRows(7);
    EXPECT_EQ(grid.model()->rowCount(), 2);
    EXPECT_EQ(grid.model()->data(grid.model()->index(1, 0)).toString(), "6");
    for (int r = 2; r < 7; ++r)
        grid.SetRowHeight(r, grid.RowHeight(0));
    QApplication::processEvents(); // the rows come back when events run
    EXPECT_EQ(grid.model()->rowCount(), 5);
    EXPECT_EQ(grid.model()->data(grid.model()->index(0, 0)).toString(), "2");
}

TEST_F(GridTest, RowsFromASourceAreAskedForNotStored)
{
    // "r:c" for every cell of the rows from 2 on, counting what is asked.
    struct Source : GridCellSource {
        mutable int asked = 0;
        QString suffix;
        QString CellText(int row, int col) const override
        {
            ++asked;
            return QString::number(row) + ":" + QString::number(col) + suffix;
        }
    } source;
    grid.SetCols(3);
    grid.SetRows(3);
    grid.SetFixedRows(2);
    grid.SetTextAt(0, 1, "depth");
    grid.SetTextAt(2, 1, "stored, then dropped");
    grid.SetCellSource(&source, 2);
    grid.SetRows(100002);
    EXPECT_EQ(grid.TextAt(0, 1), "depth"); // fixed rows stay stored
    EXPECT_EQ(grid.TextAt(2, 1), "2:1");
    EXPECT_EQ(grid.TextAt(100001, 0), "100001:0");
    EXPECT_THROW(grid.SetTextAt(5, 1, "x"), std::logic_error);
    grid.SetTextAt(1, 2, "m"); // the unit row is the grid's own
    EXPECT_EQ(grid.TextAt(1, 2), "m");

    // Only what is drawn is asked for: a screenful, not 100,000 rows.
    source.asked = 0;
    grid.viewport()->repaint();
    EXPECT_GT(source.asked, 0);
    EXPECT_LT(source.asked, 1000);
    EXPECT_EQ(grid.model()->data(grid.model()->index(0, 1)).toString(), "2:2");

    // Hidden rows map to grid rows as for stored texts.
    grid.SetRows(12);
    for (int r = 2; r < 12; ++r)
        grid.SetRowHeight(r, r % 3 == 0 ? grid.RowHeight(0) : 1);
    EXPECT_TRUE(grid.RowVisible(6));
    EXPECT_EQ(grid.model()->data(grid.model()->index(1, 0)).toString(), "6:1");

    source.suffix = "!";
    grid.CellsChanged(2, 11);
    EXPECT_EQ(grid.TextAt(6, 1), "6:1!");

    grid.SetCellSource(nullptr, 0); // stored again, empty
    EXPECT_EQ(grid.TextAt(6, 1), "");
    EXPECT_EQ(grid.TextAt(0, 1), "depth");
    grid.SetTextAt(6, 1, "typed");
    EXPECT_EQ(grid.TextAt(6, 1), "typed");
}

} // namespace
} // namespace sondrix
