/*
 * Keeps the grid's own state (counts, current cell, selected block, sizes in twips) and pushes it
 * into the QTableView, whose view rows and columns are only the scrolling cells: view column =
 * grid column - FixedCols, and view rows map to grid rows through the model. The fixed rows and
 * columns are drawn by the two headers and the corner. Every push runs under FlagScope on
 * syncing_, so that currentChanged, selectionChanged and OnSectionResized ignore changes the grid
 * makes itself and take only the user's. Moves of the current cell and hidden rows are deferred to
 * queued calls and flushed before keys or geometry questions.
 */
#include "platform/grid.h"

#include "platform/grid_parts.h"
#include "platform/input_codes.h"
#include "platform/twips.h"

#include <QAbstractButton>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>

#include <algorithm>
#include <climits>
#include <stdexcept>
#include <string>

namespace sondrix {

namespace {

// Restores a flag on every path out.
class FlagScope {
public:
    // Sets the flag for the scope's life and puts back its earlier value, so nested scopes leave
    // it true until the outermost ends.
    explicit FlagScope(bool& flag) : flag_(flag), old_(flag) { flag_ = true; }
    ~FlagScope() { flag_ = old_; }

private:
    bool& flag_;
    bool old_;
};

} // namespace

Grid::Grid(QWidget* parent) : QTableView(parent)
{
    model_ = new GridModel(this);
    columnHeader_ = new GridFixedHeader(Qt::Horizontal, this);
    rowHeader_ = new GridFixedHeader(Qt::Vertical, this);
    setHorizontalHeader(columnHeader_);
    setVerticalHeader(rowHeader_);
    setModel(model_);
    corner_ = new GridFixedCorner(this);
    setCornerButtonEnabled(false);

    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setTabKeyNavigation(false);
    setWordWrap(false);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    columnHeader_->setSectionResizeMode(QHeaderView::Interactive);
    rowHeader_->setSectionResizeMode(QHeaderView::Interactive);

    // The default row height is the font's line height plus 6 pixels, kept in twips like every
    // stored size.
    defaultRowTwips_ = PixelsToTwips(QFontMetrics(font()).height() + 6);
    rowHeader_->setDefaultSectionSize(TwipsToPixels(defaultRowTwips_));
    columnHeader_->setDefaultSectionSize(TwipsToPixels(defaultColTwips_));

    // Mouse events of the table, both headers and the corner all pass through eventFilter, so
    // every part of the control raises the same mouse signals.
    viewport()->installEventFilter(this);
    columnHeader_->viewport()->installEventFilter(this);
    rowHeader_->viewport()->installEventFilter(this);
    corner_->installEventFilter(this);

    connect(columnHeader_, &QHeaderView::sectionResized, this,
            [this](int logical, int, int size) { OnSectionResized(Qt::Horizontal, logical, size); });
    connect(rowHeader_, &QHeaderView::sectionResized, this,
            [this](int logical, int, int size) { OnSectionResized(Qt::Vertical, logical, size); });

    // A new grid has 2 rows, 2 columns, one of each fixed.
    SetRows(2);
    // The fixed counts come from requestedFixedRows_ and requestedFixedCols_ (1 each), so this
    // leaves one fixed row and one fixed column; the current cell and selection start at the first
    // scrolling cell.
    SetCols(2);
    row_ = col_ = 1;
    selR1_ = selR2_ = selC1_ = selC2_ = 1;
    SyncCurrentToView();
    ApplySelectionToView();
}

Grid::~Grid() = default;

// ---------------------------------------------------------------- checks

void Grid::CheckRow(int row) const
{
    // Range is the model's full count, fixed rows included.
    if (row < 0 || row >= model_->Rows())
        throw GridIndexError(kGridInvalidRowError, "Invalid Row value");
}

void Grid::CheckCol(int col) const
{
    if (col < 0 || col >= model_->Cols())
        throw GridIndexError(kGridInvalidColError, "Invalid Column value");
}

// ---------------------------------------------------------------- size

int Grid::Rows() const { return model_->Rows(); }
int Grid::Cols() const { return model_->Cols(); }
int Grid::FixedRows() const { return model_->FixedRows(); }
int Grid::FixedCols() const { return model_->FixedCols(); }

void Grid::SetRows(int rows)
{
    if (rows < 0)
        throw GridIndexError(kGridInvalidRowError, "Invalid Rows value");
    // New rows get -1, the default height, so a later change of the default reaches them.
    FlagScope sync(syncing_);
    int oldRows = model_->Rows();
    rowHeightTwips_.resize(rows, -1);
    // The fixed count is the requested one cut to the row count: with 3 requested, SetRows(2)
    // gives 2 fixed rows and a later SetRows(5) gives 3 again.
    bool reset = model_->Reshape(rows, model_->Cols(), std::min(requestedFixedRows_, rows), model_->FixedCols());
    // When the model reports a reset, every header section is rebuilt and all sizes and the fixed
    // layout are applied again.
    if (reset) {
        ApplyFixedLayout();
        ApplyAllSizes();
    } else {
        for (int r = std::min(oldRows, rows); r < rows; ++r)
            if (rowHeightTwips_[r] != -1)
                ApplyRowHeight(r);
    }
    ClampCurrentAndSelection();
}

void Grid::SetCols(int cols)
{
    if (cols < 0)
        throw GridIndexError(kGridInvalidColError, "Invalid Cols value");
    FlagScope sync(syncing_);
    int oldCols = model_->Cols();
    // New columns take the default width and each is applied at once.
    colWidthTwips_.resize(cols, defaultColTwips_);
    bool reset = model_->Reshape(model_->Rows(), cols, model_->FixedRows(), std::min(requestedFixedCols_, cols));
    if (reset) {
        ApplyFixedLayout();
        ApplyAllSizes();
    } else {
        for (int c = std::min(oldCols, cols); c < cols; ++c)
            ApplyColWidth(c);
    }
    ClampCurrentAndSelection();
}

void Grid::SetFixedRows(int rows)
{
    if (rows < 0)
        throw GridIndexError(kGridInvalidRowError, "Invalid FixedRows value");
    FlagScope sync(syncing_);
    // The request is kept even when it exceeds the rows, so that growing the grid later raises the
    // fixed count up to it.
    requestedFixedRows_ = rows;
    if (model_->Reshape(model_->Rows(), model_->Cols(), std::min(rows, model_->Rows()), model_->FixedCols())) {
        ApplyFixedLayout();
        ApplyAllSizes();
    }
    ClampCurrentAndSelection();
}

void Grid::SetFixedCols(int cols)
{
    if (cols < 0)
        throw GridIndexError(kGridInvalidColError, "Invalid FixedCols value");
    FlagScope sync(syncing_);
    requestedFixedCols_ = cols;
    if (model_->Reshape(model_->Rows(), model_->Cols(), model_->FixedRows(), std::min(cols, model_->Cols()))) {
        ApplyFixedLayout();
        ApplyAllSizes();
    }
    ClampCurrentAndSelection();
}

void Grid::ClampCurrentAndSelection()
{
    // With no rows or columns the limit is still 0, so row_ and col_ stay 0; Text() guards against
    // that cell.
    int maxRow = std::max(0, Rows() - 1), maxCol = std::max(0, Cols() - 1);
    int oldRow = row_, oldCol = col_;
    row_ = std::clamp(row_, 0, maxRow);
    col_ = std::clamp(col_, 0, maxCol);
    selR1_ = std::clamp(selR1_, 0, maxRow);
    selR2_ = std::clamp(selR2_, 0, maxRow);
    selC1_ = std::clamp(selC1_, 0, maxCol);
    selC2_ = std::clamp(selC2_, 0, maxCol);
    SyncCurrentToView();
    ApplySelectionToView();
    // Only a moved current cell raises RowColChange; a selection cut by the clamp raises no
    // SelChange.
    if (row_ != oldRow || col_ != oldCol)
        emit RowColChange();
}

// ---------------------------------------------------------------- current cell

void Grid::SetRow(int row)
{
    CheckRow(row);
    // Setting the cell that is already current raises no RowColChange.
    if (row == row_)
        return;
    row_ = row;
    ScheduleCurrentSync();
    emit RowColChange();
}

void Grid::SetCol(int col)
{
    CheckCol(col);
    if (col == col_)
        return;
    col_ = col;
    ScheduleCurrentSync();
    emit RowColChange();
}

// Code that walks the cells through Row and Col moves the current cell
// hundreds of thousands of times; the view follows once, when events run (or
// before a key is handled).
void Grid::ScheduleCurrentSync()
{
    if (currentSyncScheduled_)
        return;
    currentSyncScheduled_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // A direct SyncCurrentToView (from a key or ScrollToCell) clears the flag first, so
            // this queued call then does nothing.
            if (currentSyncScheduled_)
                SyncCurrentToView();
        },
        Qt::QueuedConnection);
}

void Grid::SyncCurrentToView()
{
    currentSyncScheduled_ = false;
    int viewRow = model_->ViewRowOf(row_);
    // A fixed or hidden row has no view row, and a fixed column no view column; the view's current
    // index is then left where it was.
    if (viewRow < 0 || col_ < FixedCols() || col_ >= Cols())
        return;
    FlagScope sync(syncing_);
    bool scroll = hasAutoScroll();
    // Auto-scroll is off during the move so that setting the current index does not scroll the
    // view, as Row and Col promise.
    setAutoScroll(false);
    selectionModel()->setCurrentIndex(model_->index(viewRow, col_ - FixedCols()), QItemSelectionModel::NoUpdate);
    setAutoScroll(scroll);
}

std::string Grid::Text() const
{
    // Guards the 0 row or 0 column grid, where the clamped current cell 0,0 does not exist.
    if (row_ >= Rows() || col_ >= Cols())
        return std::string();
    return TextAt(row_, col_);
}

void Grid::SetText(const std::string& text) { SetTextAt(row_, col_, text); }

std::string Grid::TextAt(int row, int col) const { return QTextAt(row, col).toStdString(); }

void Grid::SetTextAt(int row, int col, const std::string& text)
{
    SetQTextAt(row, col, QString::fromUtf8(text.data(), static_cast<int>(text.size())));
}

QString Grid::QTextAt(int row, int col) const
{
    CheckRow(row);
    CheckCol(col);
    return model_->Text(row, col);
}

void Grid::SetQTextAt(int row, int col, const QString& text)
{
    CheckRow(row);
    CheckCol(col);
    // Rows given by a GridCellSource have no stored text to write.
    if (model_->Sourced(row))
        throw std::logic_error("Row " + std::to_string(row) + " of the grid shows texts it does not store");
    model_->SetText(row, col, text);
    // Cells in both a fixed row and a fixed column are drawn by the corner widget, which the
    // table's own repaint does not reach.
    if (row < FixedRows() && col < FixedCols())
        corner_->update();
}

void Grid::SetCellSource(const GridCellSource* source, int firstRow)
{
    FlagScope sync(syncing_);
    model_->SetSource(source, firstRow);
    // Sizes, the current cell and the selection are pushed to the view again after the model takes
    // the source.
    ApplyAllSizes();
    SyncCurrentToView();
    ApplySelectionToView();
    Refresh();
}

void Grid::CellsChanged(int firstRow, int lastRow)
{
    model_->SourceChanged(firstRow, lastRow);
    // Fixed rows are drawn by the header and corner widgets, so a change reaching them repaints
    // every part through Refresh.
    if (firstRow < FixedRows())
        Refresh();
}

// ---------------------------------------------------------------- cell geometry

int Grid::RowPixels(int row) const
{
    // No range check: callers pass rows already checked or looped within Rows.
    int twips = rowHeightTwips_[row];
    return TwipsToPixels(twips < 0 ? defaultRowTwips_ : twips);
}

int Grid::ColPixels(int col) const { return TwipsToPixels(colWidthTwips_[col]); }

int Grid::FixedRowsPixels() const
{
    // For example, fixed rows of 300 twips and of the default height sum RowPixels of 300 twips
    // and of defaultRowTwips_.
    int sum = 0;
    for (int r = 0; r < FixedRows(); ++r)
        sum += RowPixels(r);
    return sum;
}

int Grid::FixedColsPixels() const
{
    int sum = 0;
    for (int c = 0; c < FixedCols(); ++c)
        sum += ColPixels(c);
    return sum;
}

int Grid::ColWidth(int col) const
{
    CheckCol(col);
    return colWidthTwips_[col];
}

void Grid::SetColWidth(int col, int twips)
{
    CheckCol(col);
    // A negative width is stored as 0, which ApplyColWidth turns into a hidden column.
    colWidthTwips_[col] = std::max(twips, 0);
    ApplyColWidth(col);
}

int Grid::RowHeight(int row) const
{
    CheckRow(row);
    return rowHeightTwips_[row] < 0 ? defaultRowTwips_ : rowHeightTwips_[row];
}

void Grid::SetRowHeight(int row, int twips)
{
    CheckRow(row);
    rowHeightTwips_[row] = std::max(twips, 0);
    ApplyRowHeight(row);
}

void Grid::ApplyRowHeight(int row)
{
    FlagScope sync(syncing_);
    // Fixed rows are drawn in the column header, which lays them all out again instead of resizing
    // one section.
    if (row < FixedRows()) {
        ApplyFixedLayout();
        return;
    }
    int px = RowPixels(row);
    // A height under one pixel hides the row in the model; when that changes its state, publishing
    // the view rows waits for the queued PublishRows so that many rows can change together.
    if (model_->SetRowHidden(row, px <= 0))
        SchedulePublishRows();
    int section = model_->ViewRowOf(row);
    // Resizes only a shown row whose section differs, sparing a resize and its sectionResized
    // signal.
    if (px > 0 && section >= 0 && rowHeader_->sectionSize(section) != px)
        rowHeader_->resizeSection(section, px);
}

bool Grid::RowVisible(int row)
{
    CheckRow(row);
    // Pending hidden rows are published first, so the answer matches what the view will show.
    PublishRows();
    return row < FixedRows() ? RowPixels(row) > 0 : model_->ViewRowOf(row) >= 0;
}

void Grid::SchedulePublishRows()
{
    if (publishScheduled_)
        return;
    publishScheduled_ = true;
    QMetaObject::invokeMethod(this, [this] { PublishRows(); }, Qt::QueuedConnection);
}

void Grid::PublishRows()
{
    publishScheduled_ = false;
    FlagScope sync(syncing_);
    // Nothing was pending; otherwise view rows were renumbered and sizes, current cell and
    // selection must follow them.
    if (!model_->PublishRows())
        return;
    ApplyAllSizes();
    SyncCurrentToView();
    ApplySelectionToView();
}

void Grid::ApplyColWidth(int col)
{
    FlagScope sync(syncing_);
    if (col < FixedCols()) {
        ApplyFixedLayout();
        return;
    }
    // Fixed columns are drawn in the row header, so they are laid out with it and have no table
    // column.
    int section = col - FixedCols();
    int px = ColPixels(col);
    if (px <= 0) {
        if (!isColumnHidden(section))
            setColumnHidden(section, true);
        return;
    }
    if (isColumnHidden(section))
        setColumnHidden(section, false);
    if (columnHeader_->sectionSize(section) != px)
        columnHeader_->resizeSection(section, px);
}

void Grid::ApplyAllSizes()
{
    for (int c = FixedCols(); c < Cols(); ++c)
        ApplyColWidth(c);
    int defaultPx = TwipsToPixels(defaultRowTwips_);
    // Rows at the default height need no call, since the header's default section size covers
    // them; a grid of 100,000 default rows loops without resizing any.
    for (int r = FixedRows(); r < Rows(); ++r)
        if (rowHeightTwips_[r] != -1 && RowPixels(r) != defaultPx)
            ApplyRowHeight(r);
}

void Grid::ApplyFixedLayout()
{
    // A header with nothing to draw is hidden, which removes its space from the view.
    columnHeader_->setVisible(FixedRows() > 0);
    rowHeader_->setVisible(FixedCols() > 0);
    columnHeader_->updateGeometry();
    rowHeader_->updateGeometry();
    updateGeometries();
    columnHeader_->viewport()->update();
    rowHeader_->viewport()->update();
    corner_->update();
}

void Grid::updateGeometries()
{
    QTableView::updateGeometries();
    // corner_ is null until the constructor makes it; geometry updates before that only lay out
    // the table.
    if (!corner_)
        return;
    int w = FixedCols() > 0 ? rowHeader_->width() : 0;
    int h = FixedRows() > 0 ? columnHeader_->height() : 0;
    // The corner covers the crossing of the two headers, so it exists only while both are shown,
    // placed inside the frame.
    if (w > 0 && h > 0) {
        corner_->setGeometry(frameWidth(), frameWidth(), w, h);
        corner_->show();
        corner_->raise();
    } else {
        corner_->hide();
    }
}

void Grid::OnSectionResized(Qt::Orientation orientation, int logical, int newSize)
{
    // Sizes set by the grid itself, and a drag down to nothing, leave the stored twips unchanged.
    if (syncing_ || newSize <= 0)
        return;
    // The user dragged a boundary: the new size becomes the cell's measure.
    if (orientation == Qt::Horizontal) {
        // The section is a view column: for example, with 1 fixed column, section 0 is grid column
        // 1.
        int col = logical + FixedCols();
        if (col < Cols())
            colWidthTwips_[col] = PixelsToTwips(newSize);
    } else {
        if (logical < model_->rowCount())
            rowHeightTwips_[model_->GridRowOf(logical)] = PixelsToTwips(newSize);
    }
}

int Grid::ColAlignment(int col) const
{
    CheckCol(col);
    return model_->Alignment(col);
}

void Grid::SetColAlignment(int col, int alignment)
{
    CheckCol(col);
    // Out-of-range codes are cut to the nearest valid one: 5 becomes 2 (centred), -1 becomes 0
    // (left).
    model_->SetAlignment(col, std::clamp(alignment, 0, 2));
}

int Grid::FixedAlignment(int col) const
{
    CheckCol(col);
    return model_->FixedAlignment(col);
}

void Grid::SetFixedAlignment(int col, int alignment)
{
    CheckCol(col);
    model_->SetFixedAlignment(col, std::clamp(alignment, 0, 2));
    // Fixed cells of a fixed column are drawn by the row header, and those in fixed rows of fixed
    // columns by the corner.
    if (col < FixedCols())
        rowHeader_->viewport()->update();
    corner_->update();
}

// ---------------------------------------------------------------- selection

int Grid::SelStartRow() const { return std::min(selR1_, selR2_); }
// The two anchors may stand in either order; reading sorts them, so anchors 5 and 2 read as start
// 2, end 5.
int Grid::SelEndRow() const { return std::max(selR1_, selR2_); }
int Grid::SelStartCol() const { return std::min(selC1_, selC2_); }
int Grid::SelEndCol() const { return std::max(selC1_, selC2_); }

void Grid::SetSelStartRow(int row)
{
    CheckRow(row);
    // Only one anchor moves: with anchors 5 and 2, SetSelStartRow(7) selects rows 2 to 7.
    SetSelection(row, selC1_, selR2_, selC2_);
}

void Grid::SetSelEndRow(int row)
{
    CheckRow(row);
    SetSelection(selR1_, selC1_, row, selC2_);
}

void Grid::SetSelStartCol(int col)
{
    CheckCol(col);
    SetSelection(selR1_, col, selR2_, selC2_);
}

void Grid::SetSelEndCol(int col)
{
    CheckCol(col);
    SetSelection(selR1_, selC1_, selR2_, col);
}

void Grid::SelectBlock(int startRow, int startCol, int endRow, int endCol)
{
    CheckRow(startRow);
    CheckRow(endRow);
    CheckCol(startCol);
    CheckCol(endCol);
    SetSelection(startRow, startCol, endRow, endCol);
}

void Grid::SetSelection(int r1, int c1, int r2, int c2)
{
    // Comparing the sorted block means swapping two anchors raises no SelChange.
    int before[4] = {SelStartRow(), SelEndRow(), SelStartCol(), SelEndCol()};
    selR1_ = r1;
    selC1_ = c1;
    selR2_ = r2;
    selC2_ = c2;
    ApplySelectionToView();
    int after[4] = {SelStartRow(), SelEndRow(), SelStartCol(), SelEndCol()};
    if (!std::equal(before, before + 4, after))
        emit SelChange();
}

void Grid::ApplySelectionToView()
{
    FlagScope sync(syncing_);
    // Hidden and fixed rows have no view rows, so the block is cut to the view rows inside it;
    // fixed columns are cut off by left.
    int top = model_->FirstViewRowFrom(SelStartRow()), bottom = model_->LastViewRowUpTo(SelEndRow());
    int left = std::max(SelStartCol(), FixedCols()), right = SelEndCol();
    // A block that lies wholly in fixed or hidden cells shows nothing: with 1 fixed column,
    // columns 0 to 0 give left 1 after right 0.
    if (top < 0 || bottom < 0 || top > bottom || left > right || right >= Cols()) {
        selectionModel()->clearSelection();
        return;
    }
    QItemSelection sel(model_->index(top, left - FixedCols()), model_->index(bottom, right - FixedCols()));
    selectionModel()->select(sel, QItemSelectionModel::ClearAndSelect);
}

void Grid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
    if (syncing_ || !current.isValid())
        return;
    // The user moved the current index in the view; it is turned back into grid row and column.
    int row = model_->GridRowOf(current.row()), col = current.column() + FixedCols();
    if (row != row_ || col != col_) {
        row_ = row;
        col_ = col;
        emit RowColChange();
    }
}

void Grid::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected)
{
    QTableView::selectionChanged(selected, deselected);
    if (syncing_)
        return;
    const QItemSelection all = selectionModel()->selection();
    // The user cleared the view's selection, so the block shrinks to the current cell.
    if (all.isEmpty()) {
        SetSelection(row_, col_, row_, col_);
        return;
    }
    // The grid keeps one block, so the user's ranges are merged into their bounding rectangle; the
    // anchors become its corners and the drag direction is lost.
    int top = INT_MAX, bottom = -1, left = INT_MAX, right = -1;
    for (const QItemSelectionRange& range : all) {
        top = std::min(top, range.top());
        bottom = std::max(bottom, range.bottom());
        left = std::min(left, range.left());
        right = std::max(right, range.right());
    }
    int before[4] = {SelStartRow(), SelEndRow(), SelStartCol(), SelEndCol()};
    selR1_ = model_->GridRowOf(top);
    selR2_ = model_->GridRowOf(bottom);
    selC1_ = left + FixedCols();
    selC2_ = right + FixedCols();
    int after[4] = {SelStartRow(), SelEndRow(), SelStartCol(), SelEndCol()};
    if (!std::equal(before, before + 4, after))
        emit SelChange();
}

// ---------------------------------------------------------------- the control

int Grid::LeftTwips() const { return PixelsToTwips(x()); }
// Positions and sizes are the widget's geometry in its parent, converted to twips.
int Grid::TopTwips() const { return PixelsToTwips(y()); }
int Grid::WidthTwips() const { return PixelsToTwips(width()); }
int Grid::HeightTwips() const { return PixelsToTwips(height()); }

void Grid::MoveTwips(int left, int top, int width, int height)
{
    setGeometry(TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width), TwipsToPixels(height));
}

void Grid::SetMousePointer(MousePointer pointer)
{
    QCursor cursor(CursorShapeFor(pointer));
    setCursor(cursor);
    // The viewport has its own cursor, so both are set for the cursor to show over the cells.
    viewport()->setCursor(cursor);
}

void Grid::Refresh()
{
    viewport()->update();
    columnHeader_->viewport()->update();
    rowHeader_->viewport()->update();
    corner_->update();
}

void Grid::SetRedraw(bool on)
{
    model_->SetRedraw(on);
    setUpdatesEnabled(on);
    if (on)
        Refresh();
}

void Grid::ScrollToCell(int row, int col)
{
    CheckRow(row);
    CheckCol(col);
    PublishRows();
    if (currentSyncScheduled_)
        SyncCurrentToView();
    int r = model_->FirstViewRowFrom(row);
    int c = std::max(col, FixedCols()) - FixedCols();
    // A hidden row scrolls to the next shown row; a fixed column scrolls to the first scrolling
    // column, since c becomes 0.
    if (r >= 0 && c < model_->columnCount())
        scrollTo(model_->index(r, c));
}

QRect Grid::CellRect(int row, int col)
{
    CheckRow(row);
    CheckCol(col);
    PublishRows();
    int x, y, h = RowPixels(row);
    if (col < FixedCols()) {
        // Fixed columns start at the row header's left edge and add each earlier fixed column's
        // width.
        x = rowHeader_->geometry().left();
        for (int c = 0; c < col; ++c)
            x += ColPixels(c);
    } else {
        // Scrolling columns take the section's position in the scrolled viewport, so the rectangle
        // can lie outside the visible area.
        x = viewport()->geometry().left() + columnHeader_->sectionViewportPosition(col - FixedCols());
    }
    if (row < FixedRows()) {
        y = columnHeader_->geometry().top();
        for (int r = 0; r < row; ++r)
            y += RowPixels(r);
    } else {
        // A hidden row has no height, at the top of the next shown row.
        int viewRow = model_->FirstViewRowFrom(row);
        if (model_->ViewRowOf(row) < 0)
            h = 0;
        // With no shown row at or after it, the row sits just past the last section, at the
        // header's length less its scroll offset.
        y = viewport()->geometry().top() +
            (viewRow >= 0 ? rowHeader_->sectionViewportPosition(viewRow) : rowHeader_->length() - rowHeader_->offset());
    }
    return QRect(x, y, ColPixels(col), h);
}

std::pair<int, int> Grid::CellAt(const QPoint& point)
{
    PublishRows();
    int row = -1, col = -1;
    QRect vp = viewport()->geometry();
    // Points at or right of the viewport's left edge are found by the view; points left of it are
    // searched among the fixed columns.
    if (point.x() >= vp.left()) {
        int c = columnAt(point.x() - vp.left());
        if (c >= 0)
            col = c + FixedCols();
    } else if (FixedCols() > 0) {
        int x = rowHeader_->geometry().left();
        for (int c = 0; c < FixedCols(); ++c) {
            int w = ColPixels(c);
            if (point.x() >= x && point.x() < x + w) {
                col = c;
                break;
            }
            x += w;
        }
    }
    if (point.y() >= vp.top()) {
        int r = rowAt(point.y() - vp.top());
        if (r >= 0)
            row = model_->GridRowOf(r);
    } else if (FixedRows() > 0) {
        int y = columnHeader_->geometry().top();
        for (int r = 0; r < FixedRows(); ++r) {
            int h = RowPixels(r);
            if (point.y() >= y && point.y() < y + h) {
                row = r;
                break;
            }
            y += h;
        }
    }
    // A point must hit both a row and a column, or the answer is -1, -1.
    if (row < 0 || col < 0)
        return {-1, -1};
    return {row, col};
}

// ---------------------------------------------------------------- events

void Grid::keyPressEvent(QKeyEvent* event)
{
    // A pending current-cell move is applied first, so navigation keys start from the cell the
    // code set.
    if (currentSyncScheduled_)
        SyncCurrentToView();
    const QString text = event->text();
    const int key = event->key();
    // Every key with text raises KeyPress with its first UTF-16 unit, Enter and Escape included,
    // before the key is handled.
    if (!text.isEmpty())
        emit KeyPress(text.at(0).unicode());
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter belongs to the grid's handlers, not to a dialog's default button.
        event->accept();
        return;
    case Qt::Key_Escape:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        QTableView::keyPressEvent(event);
        return;
    default:
        break;
    }
    // Ctrl and Alt combinations still reach the base class and its shortcuts.
    if (!text.isEmpty() && text.at(0).isPrint() && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        // Typed characters are the handlers' to interpret (no jumping to a
        // row that starts with the letter).
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

void Grid::keyReleaseEvent(QKeyEvent* event)
{
    // Held keys repeat releases; only the final one raises KeyUp.
    if (!event->isAutoRepeat())
        emit KeyUp(VirtualKeyCode(event->key()), ShiftStateCode(event->modifiers()));
    QTableView::keyReleaseEvent(event);
}

void Grid::focusInEvent(QFocusEvent* event)
{
    QTableView::focusInEvent(event);
    emit GotFocus();
}

void Grid::focusOutEvent(QFocusEvent* event)
{
    QTableView::focusOutEvent(event);
    emit LostFocus();
}

bool Grid::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
        HandleMouse(watched, event);
        break;
    default:
        break;
    }
    // The filter only observes: every event continues to its widget.
    return QTableView::eventFilter(watched, event);
}

void Grid::HandleMouse(QObject* watched, QEvent* event)
{
    auto* widget = qobject_cast<QWidget*>(watched);
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (!widget)
        return;
    // Positions from the headers and corner are mapped to the grid's own coordinates, so x, y,
    // MouseRow and MouseCol share one frame.
    QPoint pos = widget->mapTo(this, mouse->position().toPoint());
    auto cell = CellAt(pos);
    mouseRow_ = cell.first;
    mouseCol_ = cell.second;
    double x = PixelsToTwips(pos.x()), y = PixelsToTwips(pos.y());
    int button = MouseButtonCode(mouse->button());
    int shift = ShiftStateCode(mouse->modifiers());
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        // A release raises Click only after a press seen by the grid's widgets, so a press
        // elsewhere released over the grid is no click.
        pressInside_ = true;
        emit MouseDown(button, shift, x, y);
        break;
    case QEvent::MouseButtonRelease:
        emit MouseUp(button, shift, x, y);
        if (pressInside_) {
            pressInside_ = false;
            emit Click();
        }
        break;
    case QEvent::MouseButtonDblClick:
        // The release that follows a double click is no second click.
        pressInside_ = false;
        emit DblClick();
        break;
    default:
        break;
    }
}

} // namespace sondrix
