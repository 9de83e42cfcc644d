/*
 * Exposes a grid's cells to a Qt table view and draws its fixed rows and columns in the style's
 * header look. GridModel stores the text of every cell in row-major order in cells_. For rows from
 * sourceFirstRow_ on, it asks a GridCellSource for the text instead. The view sees only the
 * non-fixed, non-hidden part. Fixed cells reach the screen through GridFixedHeader sections and
 * GridFixedCorner, which read Text and FixedAlignment directly. Hiding a row takes two steps:
 * SetRowHidden marks it, and PublishRows rebuilds the visible_/viewOf_ map inside one model reset.
 * Edits emit dataChanged or headerDataChanged only while redraw_ is on.
 */
#include "platform/grid_parts.h"

#include "platform/grid.h"
#include "platform/paint_guard.h"

#include <QPainter>

#include <algorithm>
#include <QStyleOptionHeader>

namespace sondrix {

// Any code other than right or centre, unknown ones included, gives left; text is always centred
// vertically.
Qt::Alignment QtAlignmentOf(int code)
{
    switch (code) {
    case kGridAlignRight: return Qt::AlignRight | Qt::AlignVCenter;
    case kGridAlignCentre: return Qt::AlignHCenter | Qt::AlignVCenter;
    default: return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

// ---------------------------------------------------------------- model

GridModel::GridModel(QObject* parent) : QAbstractTableModel(parent) {}

int GridModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid())
        return 0;
    // This counts from the published map, so rows hidden since the last PublishRows still count
    // here.
    return identity_ ? rows_ - fixedRows_ : static_cast<int>(visible_.size());
}

int GridModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : cols_ - fixedCols_; }

QVariant GridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return QVariant();
    // Model column 0 is grid column fixedCols_; for example, with one fixed column, model column 2
    // reads grid column 3, which also indexes alignment_.
    int col = index.column() + fixedCols_;
    if (role == Qt::DisplayRole)
        return Text(GridRowOf(index.row()), col);
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(QtAlignmentOf(alignment_[col]));
    return QVariant();
}

Qt::ItemFlags GridModel::flags(const QModelIndex& index) const
{
    return index.isValid() ? (Qt::ItemIsEnabled | Qt::ItemIsSelectable) : Qt::NoItemFlags;
}

int GridModel::ViewRowOf(int row) const
{
    // Fixed and out-of-range rows give -1 before viewOf_ is read; a hidden body row gives -1 from
    // viewOf_ itself.
    if (row < fixedRows_ || row >= rows_)
        return -1;
    return identity_ ? row - fixedRows_ : viewOf_[row];
}

// There is no range check here; viewRow must lie in [0, rowCount()).
int GridModel::GridRowOf(int viewRow) const { return identity_ ? viewRow + fixedRows_ : visible_[viewRow]; }

int GridModel::FirstViewRowFrom(int row) const
{
    row = std::max(row, fixedRows_);
    if (row >= rows_)
        return -1;
    if (identity_)
        return row - fixedRows_;
    // visible_ is built in ascending order, so lower_bound finds the first shown row at or after
    // row; with visible_ {2,5,9} and row 6 it stops at 9 and returns 2.
    auto it = std::lower_bound(visible_.begin(), visible_.end(), row);
    return it == visible_.end() ? -1 : static_cast<int>(it - visible_.begin());
}

int GridModel::LastViewRowUpTo(int row) const
{
    row = std::min(row, rows_ - 1);
    if (row < fixedRows_)
        return -1;
    if (identity_)
        return row - fixedRows_;
    // With visible_ {2,5,9} and row 6, upper_bound points at 9 (index 2), so the result is 1, the
    // model row of grid row 5.
    auto it = std::upper_bound(visible_.begin(), visible_.end(), row);
    return it == visible_.begin() ? -1 : static_cast<int>(it - visible_.begin()) - 1;
}

void GridModel::RebuildRowMap()
{
    visible_.clear();
    viewOf_.clear();
    // Only hidden body rows count; a hidden fixed row has no model row, so it leaves the map
    // unchanged.
    int hiddenBody = 0;
    for (int r = fixedRows_; r < rows_; ++r)
        hiddenBody += hidden_[r] ? 1 : 0;
    // With nothing hidden, visible_ and viewOf_ stay empty and every lookup uses plain arithmetic.
    identity_ = hiddenBody == 0;
    if (!identity_) {
        viewOf_.assign(rows_, -1);
        visible_.reserve(rows_ - fixedRows_ - hiddenBody);
        for (int r = fixedRows_; r < rows_; ++r) {
            if (!hidden_[r]) {
                // viewOf_ takes the index before the push, so visible_[viewOf_[r]] == r holds for
                // every shown row.
                viewOf_[r] = static_cast<int>(visible_.size());
                visible_.push_back(r);
            }
        }
    }
    visibilityDirty_ = false;
}

bool GridModel::SetRowHidden(int row, bool hidden)
{
    // Asking for the state the row already has changes nothing and returns false, so hiddenCount_
    // is never counted twice; row must lie in [0, rows_).
    if ((hidden_[row] != 0) == hidden)
        return false;
    hidden_[row] = hidden ? 1 : 0;
    hiddenCount_ += hidden ? 1 : -1;
    visibilityDirty_ = true;
    return true;
}

bool GridModel::PublishRows()
{
    // When nothing is pending there is no reset, so calling this after every batch costs nothing.
    if (!visibilityDirty_)
        return false;
    beginResetModel();
    RebuildRowMap();
    endResetModel();
    return true;
}

void GridModel::Relayout(int rows, int cols)
{
    // With a source set, StoredRows stops at sourceFirstRow_, so sourced rows take no room in
    // cells_.
    const int stored = StoredRows(rows);
    if (cols == cols_) {
        // The row stride is unchanged, so resizing keeps the existing cells at their indices.
        cells_.resize(static_cast<std::size_t>(stored) * cols);
    } else {
        // A new column count changes the row stride, so the overlap is moved cell by cell; in a
        // 4-column to 2-column change, cell (1,1) moves from index 5 to index 3.
        std::vector<QString> cells(static_cast<std::size_t>(stored) * cols);
        int keepRows = std::min(stored, StoredRows(rows_)), keepCols = std::min(cols, cols_);
        for (int r = 0; r < keepRows; ++r)
            for (int c = 0; c < keepCols; ++c)
                cells[static_cast<std::size_t>(r) * cols + c] = std::move(cells_[static_cast<std::size_t>(r) * cols_ + c]);
        cells_.swap(cells);
    }
    // Rows about to be cut are taken off hiddenCount_ before hidden_ shrinks; when rows grow, the
    // loop does nothing.
    for (int r = rows; r < rows_; ++r)
        hiddenCount_ -= hidden_[r] ? 1 : 0;
    // New rows start shown and new columns start left-aligned.
    hidden_.resize(rows, 0);
    alignment_.resize(cols, kGridAlignLeft);
    fixedAlignment_.resize(cols, kGridAlignLeft);
    rows_ = rows;
    cols_ = cols;
}

bool GridModel::Reshape(int rows, int cols, int fixedRows, int fixedCols)
{
    // Changed fixed counts shift every model index, so the model is reset. A row change with hides
    // still pending also takes this path. RebuildRowMap then publishes the pending visibility as
    // part of the same reset.
    if (fixedRows != fixedRows_ || fixedCols != fixedCols_ || (visibilityDirty_ && rows != rows_)) {
        beginResetModel();
        Relayout(rows, cols);
        fixedRows_ = fixedRows;
        fixedCols_ = fixedCols;
        RebuildRowMap();
        endResetModel();
        return true;
    }
    // Columns are changed first at the old row count, then rows at the new column count, so each
    // signal pair covers one kind of change.
    int oldBodyCols = cols_ - fixedCols_, newBodyCols = cols - fixedCols_;
    if (newBodyCols > oldBodyCols) {
        beginInsertColumns(QModelIndex(), oldBodyCols, newBodyCols - 1);
        Relayout(rows_, cols);
        endInsertColumns();
    } else if (newBodyCols < oldBodyCols) {
        beginRemoveColumns(QModelIndex(), newBodyCols, oldBodyCols - 1);
        Relayout(rows_, cols);
        endRemoveColumns();
    }
    if (rows > rows_) {
        // New rows are shown, after every shown row.
        int first = rowCount();
        // Appended rows are shown and lie below every existing row, so they go at the end of the
        // view.
        beginInsertRows(QModelIndex(), first, first + (rows - rows_) - 1);
        int oldRows = rows_;
        Relayout(rows, cols_);
        // Under the identity map the new shown rows need no entries.
        if (!identity_) {
            viewOf_.resize(rows, -1);
            for (int r = oldRows; r < rows; ++r) {
                viewOf_[r] = static_cast<int>(visible_.size());
                visible_.push_back(r);
            }
        }
        endInsertRows();
    } else if (rows < rows_) {
        // Because visible_ is ascending, every model row from first to the end is cut; -1 means
        // every removed row was hidden, so no remove signals are sent.
        int first = FirstViewRowFrom(rows);
        if (first >= 0)
            beginRemoveRows(QModelIndex(), first, rowCount() - 1);
        Relayout(rows, cols_);
        if (!identity_) {
            // Truncates visible_ at first, or leaves it whole when no shown row is removed.
            visible_.resize(first >= 0 ? first : visible_.size());
            viewOf_.resize(rows);
            // When the remaining shown rows equal all body rows, no hidden row is left, and the
            // rebuild switches back to the identity map.
            if (visible_.size() == static_cast<std::size_t>(rows - fixedRows_))
                RebuildRowMap();
        }
        if (first >= 0)
            endRemoveRows();
    }
    // This returns false whether or not anything changed.
    return false;
}

QString GridModel::Text(int row, int col) const
{
    // Rows below sourceFirstRow_ (all rows when no source is set) are read from cells_.
    if (Sourced(row))
        return source_->CellText(row, col);
    return cells_[static_cast<std::size_t>(row) * cols_ + col];
}

void GridModel::SetSource(const GridCellSource* source, int firstRow)
{
    beginResetModel();
    std::vector<QString> old;
    old.swap(cells_);
    // The old stored count is taken before source_ changes, since StoredRows depends on it.
    const int oldStored = StoredRows(rows_);
    source_ = source;
    sourceFirstRow_ = std::max(firstRow, 0);
    const int stored = StoredRows(rows_);
    cells_.resize(static_cast<std::size_t>(stored) * cols_);
    const int keep = std::min(stored, oldStored);
    // Only rows stored both before and after keep their text. For example, with 10 rows, the old
    // source from row 4 and the new source nullptr, keep is 4, so rows 4 to 9 come back empty.
    std::move(old.begin(), old.begin() + static_cast<std::ptrdiff_t>(keep) * cols_, cells_.begin());
    endResetModel();
}

void GridModel::SourceChanged(int firstRow, int lastRow)
{
    // While redraw is off nothing is sent, and SetRedraw repaints the whole body when it is turned
    // back on.
    if (!redraw_ || columnCount() == 0)
        return;
    // Rows before sourceFirstRow_ are not sourced; the two lookups skip fixed and hidden rows and
    // clamp the range to the body.
    const int top = FirstViewRowFrom(std::max(firstRow, sourceFirstRow_));
    const int bottom = LastViewRowUpTo(lastRow);
    if (top < 0 || bottom < top)
        return;
    emit dataChanged(index(top, 0), index(bottom, columnCount() - 1), {Qt::DisplayRole});
    // The vertical header draws these rows' fixed columns, so it is repainted whenever any fixed
    // columns exist.
    if (fixedCols_ > 0)
        emit headerDataChanged(Qt::Vertical, top, bottom);
}

void GridModel::SetText(int row, int col, const QString& text)
{
    // Writes to sourced rows are dropped.
    if (Sourced(row))
        return;
    QString& cell = cells_[static_cast<std::size_t>(row) * cols_ + col];
    if (cell == text)
        return;
    cell = text;
    if (!redraw_)
        return;
    int viewRow = ViewRowOf(row);
    // A body cell updates its model cell if shown, a fixed row over a body column updates that
    // column's header section, and a fixed column of a shown row updates that row's header
    // section; corner cells send no signal.
    if (row >= fixedRows_ && col >= fixedCols_) {
        if (viewRow >= 0) {
            QModelIndex i = index(viewRow, col - fixedCols_);
            emit dataChanged(i, i, {Qt::DisplayRole});
        }
    } else if (row < fixedRows_ && col >= fixedCols_) {
        emit headerDataChanged(Qt::Horizontal, col - fixedCols_, col - fixedCols_);
    } else if (col < fixedCols_ && viewRow >= 0) {
        emit headerDataChanged(Qt::Vertical, viewRow, viewRow);
    }
}

void GridModel::SetAlignment(int col, int code)
{
    alignment_[col] = code;
    // Only body columns have model cells to notify.
    if (redraw_ && col >= fixedCols_ && rowCount() > 0)
        emit dataChanged(index(0, col - fixedCols_), index(rowCount() - 1, col - fixedCols_), {Qt::TextAlignmentRole});
}

void GridModel::SetFixedAlignment(int col, int code)
{
    fixedAlignment_[col] = code;
    // Only header sections above body columns are notified; fixed columns have no section of their
    // own.
    if (redraw_ && col >= fixedCols_)
        emit headerDataChanged(Qt::Horizontal, col - fixedCols_, col - fixedCols_);
}

void GridModel::SetRedraw(bool on)
{
    if (on == redraw_)
        return;
    redraw_ = on;
    // Turning redraw on sends one dataChanged over the whole body with no roles, covering whatever
    // changed while it was off; turning it off sends nothing.
    if (on && rowCount() > 0 && columnCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

// ---------------------------------------------------------------- fixed cells

void PaintFixedCell(QPainter* painter, QWidget* widget, const QRect& rect, const QString& text, int alignment)
{
    // Zero-size rows or columns draw nothing.
    if (rect.width() <= 0 || rect.height() <= 0)
        return;
    QStyleOptionHeader opt;
    opt.initFrom(widget);
    opt.rect = rect;
    opt.section = 0;
    // Every cell is drawn as a middle section, so a cell looks the same whatever its place in the
    // header.
    opt.position = QStyleOptionHeader::Middle;
    opt.text = text;
    opt.textAlignment = QtAlignmentOf(alignment);
    opt.state |= QStyle::State_Raised;
    painter->save();
    // The clip keeps the style's drawing inside this cell, and restore removes it before the next
    // cell.
    painter->setClipRect(rect, Qt::IntersectClip);
    widget->style()->drawControl(QStyle::CE_Header, &opt, painter, widget);
    painter->restore();
}

GridFixedHeader::GridFixedHeader(Qt::Orientation orientation, Grid* grid) : QHeaderView(orientation, grid), grid_(grid)
{
    setSectionsClickable(true);
    setHighlightSections(false);
    // A minimum of 1 lets sections follow very narrow grid columns and rows.
    setMinimumSectionSize(1);
}

QSize GridFixedHeader::sizeHint() const
{
    // The header's thickness is the total pixel size of the fixed rows, or of the fixed columns
    // for the vertical header.
    if (orientation() == Qt::Horizontal)
        return QSize(length(), grid_->FixedRowsPixels());
    return QSize(grid_->FixedColsPixels(), length());
}

void GridFixedHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const
{
    PaintEventScope scope;
    const GridModel& m = *grid_->model_;
    // PaintFixedCell takes a non-const widget for its style options.
    auto* self = const_cast<GridFixedHeader*>(this);
    if (orientation() == Qt::Horizontal) {
        int col = logicalIndex + m.FixedCols();
        int y = rect.top();
        // Stacks each fixed row from the section's top, each at its own pixel height.
        for (int r = 0; r < m.FixedRows(); ++r) {
            int h = grid_->RowPixels(r);
            PaintFixedCell(painter, self, QRect(rect.left(), y, rect.width(), h), m.Text(r, col), m.FixedAlignment(col));
            y += h;
        }
    } else {
        // The section index is a model row, mapped back to a grid row across hidden rows.
        int row = m.GridRowOf(logicalIndex);
        int x = rect.left();
        for (int c = 0; c < m.FixedCols(); ++c) {
            int w = grid_->ColPixels(c);
            PaintFixedCell(painter, self, QRect(x, rect.top(), w, rect.height()), m.Text(row, c), m.FixedAlignment(c));
            x += w;
        }
    }
}

GridFixedCorner::GridFixedCorner(Grid* grid) : QWidget(grid), grid_(grid) {}

void GridFixedCorner::paintEvent(QPaintEvent*)
{
    PaintEventScope scope;
    QPainter p(this);
    // The button colour is filled first, so any area beyond the fixed cells still gets a
    // background.
    p.fillRect(rect(), palette().button());
    const GridModel& m = *grid_->model_;
    int y = 0;
    for (int r = 0; r < m.FixedRows(); ++r) {
        int h = grid_->RowPixels(r);
        int x = 0;
        for (int c = 0; c < m.FixedCols(); ++c) {
            int w = grid_->ColPixels(c);
            PaintFixedCell(&p, this, QRect(x, y, w, h), m.Text(r, c), m.FixedAlignment(c));
            x += w;
        }
        y += h;
    }
}

} // namespace sondrix
