/*
 * Checks that a WindowedTableView, which keeps header sections only for the rows on screen, looks
 * and acts like a plain QTableView over every row. Pair builds both views over one NumberedRows
 * model, side by side in one window. ExpectSameLook compares their scroll bars, current cell,
 * selection and pixels. The tests scroll, resize, press keys, turn the wheel and click on both
 * views alike, then compare after each step. The windowed view's scroll bar, keys and clicks go
 * through its RowsView(), while current cell and selection are read from the windowed view itself.
 */
#include "platform/windowed_table.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QColor>
#include <QHeaderView>
#include <QImage>
#include <QKeyEvent>
#include <QScrollBar>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace sondrix {
namespace {

// Rows numbered from 1 in the row header, a grey first row, and texts of
// every width so that the row header's width counts.
class NumberedRows : public QAbstractTableModel {
public:
    explicit NumberedRows(int rows) : rows_(rows) {}
    int rowCount(const QModelIndex& parent = QModelIndex()) const override { return parent.isValid() ? 0 : rows_; }
    int columnCount(const QModelIndex& parent = QModelIndex()) const override { return parent.isValid() ? 0 : 4; }
    QVariant data(const QModelIndex& index, int role) const override
    {
        // Each cell shows its row times seven, a dot and its column, so row 3, column 2 reads
        // "21.2" and texts widen as rows grow.
        if (role == Qt::DisplayRole)
            return QString("%1.%2").arg(index.row() * 7).arg(index.column());
        if (role == Qt::TextAlignmentRole)
            return QVariant::fromValue(Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter));
        if (role == Qt::BackgroundRole && index.row() == 0)
            return QColor(0xE0, 0xE0, 0xE0);
        return QVariant();
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (role != Qt::DisplayRole)
            return QVariant();
        // Row sections are numbered from 1: section 199999 reads "200000", which the first test
        // expects of the last row.
        return orientation == Qt::Vertical ? QString::number(section + 1) : QString("Column %1").arg(section);
    }

private:
    int rows_;
};

// The look of a results table, on the view that shows the rows.
void SetUp(QTableView* view)
{
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setWordWrap(false);
    view->setCornerButtonEnabled(false);
    view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Fixed rows of one height in both views make their scroll ranges comparable in pixels.
    view->verticalHeader()->setDefaultSectionSize(view->fontMetrics().height() + 4);
    view->verticalHeader()->setDefaultAlignment(Qt::AlignCenter);
    view->horizontalHeader()->setHighlightSections(false);
    view->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
}

// A QTableView over every row beside the windowed view, over one model.
struct Pair {
    explicit Pair(int rows, QSize size = QSize(330, 250)) : model(rows)
    {
        // Both views are styled alike; on the windowed one the style goes to its rows view, which
        // draws the cells.
        SetUp(&plain);
        plain.setModel(&model);
        SetUp(windowed.RowsView());
        windowed.setModel(&model);
        // Neither takes the focus, which would make a current cell and draw it.
        for (QWidget* view : std::initializer_list<QWidget*>{&plain, &windowed, Rows()})
            view->setFocusPolicy(Qt::NoFocus);
        // In one window, so that both are drawn active or both inactive.
        plain.setParent(&window);
        windowed.setParent(&window);
        plain.resize(size);
        // The windowed view sits right of the plain one, at x equal to the width, in a window
        // twice as wide.
        windowed.setGeometry(size.width(), 0, size.width(), size.height());
        window.resize(2 * size.width(), size.height());
        window.show();
        // Lets the show and layout finish before any test reads scroll bars or grabs pictures.
        QApplication::processEvents();
    }
    QTableView* Rows() { return windowed.RowsView(); }
    void ExpectSameLook(const std::string& when)
    {
        // Clearing focus on both and processing events before grabbing keeps focus drawing out of
        // the comparison.
        plain.clearFocus();
        Rows()->clearFocus();
        QApplication::processEvents();
        const QImage a = plain.grab().toImage();
        const QImage b = windowed.grab().toImage();
        // The rows view's scroll bar must have the value and the range of one over every row, not
        // just those it keeps sections for.
        EXPECT_EQ(Rows()->verticalScrollBar()->value(), plain.verticalScrollBar()->value()) << when;
        EXPECT_EQ(Rows()->verticalScrollBar()->maximum(), plain.verticalScrollBar()->maximum()) << when;
        EXPECT_EQ(windowed.currentIndex(), plain.currentIndex()) << when;
        EXPECT_EQ(windowed.selectionModel()->selection(), plain.selectionModel()->selection()) << when;
        if (a != b) {
            a.save(QString("/tmp/windowed_plain_%1.png").arg(QString::fromStdString(when)));
            b.save(QString("/tmp/windowed_window_%1.png").arg(QString::fromStdString(when)));
            QRect differ;
            // Over the area both images share, each differing pixel widens a bounding rectangle,
            // which the failure reports by size and corner.
            for (int y = 0; y < std::min(a.height(), b.height()); ++y)
                for (int x = 0; x < std::min(a.width(), b.width()); ++x)
                    if (a.pixel(x, y) != b.pixel(x, y))
                        differ |= QRect(x, y, 1, 1);
            ADD_FAILURE() << "the pictures differ " << when << " in " << differ.width() << "x" << differ.height()
                          << " pixels from " << differ.x() << "," << differ.y() << " (see /tmp/windowed_*)";
        }
    }
    NumberedRows model;
    QWidget window;
    QTableView plain;
    WindowedTableView windowed;
};

void Key(QWidget* view, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // Only a press is sent; the views act on key presses, so no release is needed.
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(view, &press);
}

TEST(WindowedTableTest, KeepsAHeaderSectionOnlyForTheRowsOnScreen)
{
    // 200000 rows, yet the rows view keeps at most 20 header sections and the windowed view's own
    // vertical header keeps none.
    Pair pair(200000);
    EXPECT_EQ(pair.windowed.model()->rowCount(), 200000);
    EXPECT_LE(pair.Rows()->verticalHeader()->count(), 20);
    EXPECT_EQ(pair.windowed.verticalHeader()->count(), 0);
    pair.windowed.scrollToBottom();
    QApplication::processEvents();
    // After scrolling to the end, the last row of the rows view's model must be row 199999: header
    // "200000" and column 1 "1399993.1", since 199999 × 7 = 1399993.
    const int last = pair.Rows()->model()->rowCount() - 1;
    EXPECT_EQ(pair.Rows()->model()->headerData(last, Qt::Vertical).toString(), "200000");
    EXPECT_EQ(pair.Rows()->model()->index(last, 1).data().toString(), "1399993.1");
    EXPECT_LE(pair.Rows()->verticalHeader()->count(), 20);
}

TEST(WindowedTableTest, ScrollingLooksAsOverEveryRow)
{
    struct Case {
        const char* name;
        int rows;
        // A value of -1 stands for the bar's maximum, resolved per view below.
        int value; // of the scroll bar; -1 its end
    };
    for (const Case& c : {Case{"short", 5, 0}, Case{"top", 3000, 0}, Case{"middle", 3000, 1234},
                          Case{"near_end", 3000, 2989}, Case{"end", 3000, -1}, Case{"wide_numbers", 100000, -1}}) {
        Pair pair(c.rows);
        for (QTableView* view : {&pair.plain, pair.Rows()}) {
            QScrollBar* bar = view->verticalScrollBar();
            // The same value is set on both bars, so the windows and row headers must match.
            bar->setValue(c.value < 0 ? bar->maximum() : c.value);
        }
        pair.ExpectSameLook(c.name);
        // Narrower, the scroll bar's end moves and so does the window.
        pair.plain.resize(330, 170);
        pair.windowed.resize(330, 170);
        pair.ExpectSameLook(std::string(c.name) + "_resized");
    }
}

TEST(WindowedTableTest, KeysWheelAndClicksActAsOverEveryRow)
{
    Pair pair(3000);
    struct Step {
        const char* name;
        int key;
        Qt::KeyboardModifiers modifiers;
    };
    const std::vector<Step> steps = {
        {"first_down", Qt::Key_Down, Qt::NoModifier},   {"page_down", Qt::Key_PageDown, Qt::NoModifier},
        {"down_past_the_window", Qt::Key_Down, Qt::NoModifier}, {"shift_down", Qt::Key_Down, Qt::ShiftModifier},
        {"shift_page_down", Qt::Key_PageDown, Qt::ShiftModifier}, {"page_up", Qt::Key_PageUp, Qt::NoModifier},
        {"ctrl_end", Qt::Key_End, Qt::ControlModifier}, {"up", Qt::Key_Up, Qt::NoModifier},
        {"shift_ctrl_home", Qt::Key_Home, Qt::ShiftModifier | Qt::ControlModifier},
        {"ctrl_home", Qt::Key_Home, Qt::ControlModifier}, {"tab", Qt::Key_Tab, Qt::NoModifier},
        {"right", Qt::Key_Right, Qt::NoModifier},
    };
    for (const Step& step : steps) {
        Key(&pair.plain, step.key, step.modifiers);
        Key(pair.Rows(), step.key, step.modifiers);
        // After a plain page down, twelve more downs move the current cell further on, ahead of
        // the next step "down_past_the_window".
        if (step.key == Qt::Key_PageDown && step.modifiers == Qt::NoModifier)
            for (int i = 0; i < 12; ++i) {
                Key(&pair.plain, Qt::Key_Down);
                Key(pair.Rows(), Qt::Key_Down);
            }
        pair.ExpectSameLook(step.name);
    }

    // The wheel scrolls the rows; the current cell stays on its row.
    const QModelIndex current = pair.windowed.currentIndex();
    for (QTableView* view : {&pair.plain, pair.Rows()}) {
        const QPointF at(view->viewport()->rect().center());
        // An angle delta of -120 × 4 is four wheel notches downward, sent to each viewport at its
        // centre.
        QWheelEvent wheel(at, view->viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120 * 4), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(view->viewport(), &wheel);
    }
    pair.ExpectSameLook("wheel");
    // The wheel scrolls without moving the current cell, and the window has moved off row 0.
    EXPECT_EQ(pair.windowed.currentIndex(), current);
    EXPECT_GT(pair.windowed.FirstShownRow(), 0);

    // A click, a scroll, and a Shift-click select the rows between.
    auto click = [&](QTableView* view, int row, Qt::KeyboardModifiers modifiers) {
        // Presses and releases the left button at the centre of the row's cell in column 1, with
        // the given modifiers.
        const QPoint at = view->visualRect(view->model()->index(row, 1)).center();
        QMouseEvent press(QEvent::MouseButtonPress, at, view->viewport()->mapToGlobal(at), Qt::LeftButton,
                          Qt::LeftButton, modifiers);
        QApplication::sendEvent(view->viewport(), &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, view->viewport()->mapToGlobal(at), Qt::LeftButton,
                            Qt::NoButton, modifiers);
        QApplication::sendEvent(view->viewport(), &release);
    };
    // Each view clicks the row under viewport y = 40 by its own rowAt, so both pick the row at
    // that height.
    click(&pair.plain, pair.plain.rowAt(40), Qt::NoModifier);
    click(pair.Rows(), pair.Rows()->rowAt(40), Qt::NoModifier);
    pair.ExpectSameLook("click");
    for (QTableView* view : {&pair.plain, pair.Rows()})
        view->verticalScrollBar()->setValue(view->verticalScrollBar()->value() + 100);
    // After scrolling 100 further, a Shift-click at y = 60 extends the selection from the first
    // click's row to the new one.
    click(&pair.plain, pair.plain.rowAt(60), Qt::ShiftModifier);
    click(pair.Rows(), pair.Rows()->rowAt(60), Qt::ShiftModifier);
    pair.ExpectSameLook("shift_click");
}

} // namespace
} // namespace sondrix
