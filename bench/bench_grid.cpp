// Fills and shows a grid of 100,000 readings offscreen and prints how long
// each step takes: the data grid of a long sounding must appear at once.

#include "platform/grid.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QScrollBar>

#include <cstdio>
#include <string>

using sondrix::Grid;

namespace {

constexpr int kReadings = 100000;
constexpr int kCols = 5;

// For row 2, column 1, v = 14 + 131 = 145, which gives "1." followed by 10 + 145 % 90 = 55, so
// "1.65". The part after the point always has two digits, from 10 to 99.
std::string Cell(int row, int col)
{
    // Texts as the data grid shows them: "12.34" and the like.
    int v = row * 7 + col * 131;
    return std::to_string(v / 100) + "." + std::to_string(10 + v % 90);
}

double Step(const char* what, QElapsedTimer& t)
{
    double ms = t.nsecsElapsed() / 1e6;
    std::printf("%-52s %9.1f ms\n", what, ms);
    t.restart();
    return ms;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The row count adds two fixed header rows above the 100,000 readings.
    std::printf("Grid of %d rows x %d columns (2 fixed rows, 1 fixed column)\n", kReadings + 2, kCols);

    Grid grid;
    grid.resize(800, 600);
    grid.show();
    QApplication::processEvents();

    QElapsedTimer t;
    t.start();
    // Timing starts only after show and the first event pass, so creating the window is not
    // counted.
    grid.SetCols(kCols);
    grid.SetRows(kReadings + 2);
    grid.SetFixedRows(2);
    Step("set rows and columns", t);

    for (int r = 2; r < kReadings + 2; ++r) {
        // Column 0 holds the reading's number: 1 on row 2.
        grid.SetTextAt(r, 0, std::to_string(r - 1));
        for (int c = 1; c < kCols; ++c)
            grid.SetTextAt(r, c, Cell(r, c));
    }
    Step("fill 500,000 cells with SetTextAt (shown)", t);

    QApplication::processEvents();
    Step("first paint", t);

    grid.verticalScrollBar()->setValue(grid.verticalScrollBar()->maximum());
    QApplication::processEvents();
    Step("scroll to the last row and paint", t);

    // Cell(r + 1, c) adds 7 to v, so every cell gets a text that differs from the one it holds.
    for (int r = 2; r < kReadings + 2; ++r) {
        grid.SetRow(r);
        for (int c = 1; c < kCols; ++c) {
            grid.SetCol(c);
            grid.SetText(Cell(r + 1, c));
        }
    }
    Step("refill 400,000 cells through Row, Col and Text", t);

    // Redraw is off for the whole loop and back on after it, so the grid paints once, and that
    // paint is timed with the refill.
    grid.SetRedraw(false);
    for (int r = 2; r < kReadings + 2; ++r)
        for (int c = 1; c < kCols; ++c)
            grid.SetTextAt(r, c, Cell(r + 2, c));
    grid.SetRedraw(true);
    QApplication::processEvents();
    Step("refill 400,000 cells with redraw off, then paint", t);

    // Row 0's height serves as the normal height to restore later.
    int normal = grid.RowHeight(0);
    for (int r = 2; r < kReadings + 2; ++r)
        grid.SetRowHeight(r, r % 10 == 0 ? normal + 1 : 1);
    grid.RowVisible(2);
    QApplication::processEvents();
    Step("hide 9 of 10 rows (1 twip) and paint", t);

    for (int r = 2; r < kReadings + 2; ++r)
        grid.SetRowHeight(r, normal);
    grid.RowVisible(2);
    QApplication::processEvents();
    Step("show every row again and paint", t);

    // The block spans every reading row, 2 to 100,001, and columns 1 to 4, leaving out the fixed
    // column.
    grid.SelectBlock(2, 1, kReadings + 1, kCols - 1);
    QApplication::processEvents();
    Step("select all readings and paint", t);

    // Three rows leaves the two fixed rows and one reading.
    grid.SetRows(3);
    QApplication::processEvents();
    Step("drop to 3 rows", t);
    return 0;
}
