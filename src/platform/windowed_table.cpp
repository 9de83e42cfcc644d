#include "platform/windowed_table.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStyleOptionHeader>

#include <algorithm>

namespace sondrix {

// --- RowWindowModel ----------------------------------------------------------

// The rows [first, first + count) of the source model, as rows 0.. of this
// one; the vertical header's texts are the source's for the same rows.
class RowWindowModel : public QAbstractTableModel {
public:
    explicit RowWindowModel(QObject* parent) : QAbstractTableModel(parent) {}

    void SetSource(QAbstractItemModel* source)
    {
        beginResetModel();
        if (source_)
            disconnect(source_, nullptr, this, nullptr);
        source_ = source;
        first_ = 0;
        count_ = 0;
        ++headerGeneration_;
        if (source_) {
            // Any change of the source's shape is a new window.
            connect(source_, &QAbstractItemModel::modelAboutToBeReset, this, [this] { beginResetModel(); });
            connect(source_, &QAbstractItemModel::layoutAboutToBeChanged, this, [this] { beginResetModel(); });
            connect(source_, &QAbstractItemModel::modelReset, this, [this] { EndReset(); });
            connect(source_, &QAbstractItemModel::layoutChanged, this, [this] { EndReset(); });
            connect(source_, &QAbstractItemModel::rowsAboutToBeInserted, this, [this] { beginResetModel(); });
            connect(source_, &QAbstractItemModel::rowsAboutToBeRemoved, this, [this] { beginResetModel(); });
            connect(source_, &QAbstractItemModel::columnsAboutToBeInserted, this, [this] { beginResetModel(); });
            connect(source_, &QAbstractItemModel::columnsAboutToBeRemoved, this, [this] { beginResetModel(); });
            connect(source_, &QAbstractItemModel::rowsInserted, this, [this] { EndReset(); });
            connect(source_, &QAbstractItemModel::rowsRemoved, this, [this] { EndReset(); });
            connect(source_, &QAbstractItemModel::columnsInserted, this, [this] { EndReset(); });
            connect(source_, &QAbstractItemModel::columnsRemoved, this, [this] { EndReset(); });
            connect(source_, &QAbstractItemModel::dataChanged, this,
                    [this](const QModelIndex& topLeft, const QModelIndex& bottomRight) {
                        const int top = std::max(topLeft.row(), first_) - first_;
                        const int bottom = std::min(bottomRight.row(), first_ + count_ - 1) - first_;
                        if (top <= bottom)
                            emit dataChanged(index(top, topLeft.column()), index(bottom, bottomRight.column()));
                    });
            connect(source_, &QAbstractItemModel::headerDataChanged, this, [this](Qt::Orientation o, int a, int b) {
                if (o == Qt::Horizontal)
                    emit headerDataChanged(o, a, b);
                else if (count_ > 0)
                    emit headerDataChanged(o, 0, count_ - 1);
                ++headerGeneration_;
            });
        }
        endResetModel();
    }

    QAbstractItemModel* Source() const { return source_; }
    int SourceRows() const { return source_ ? source_->rowCount() : 0; }
    int First() const { return first_; }

    // Shows the source's rows [first, first + count); true when that moved.
    bool Show(int first, int count)
    {
        count = std::max(0, std::min(count, SourceRows()));
        first = std::max(0, std::min(first, SourceRows() - count));
        if (first == first_ && count == count_)
            return false;
        first_ = first;
        if (count > count_) {
            beginInsertRows(QModelIndex(), count_, count - 1);
            count_ = count;
            endInsertRows();
        } else if (count < count_) {
            beginRemoveRows(QModelIndex(), count, count_ - 1);
            count_ = count;
            endRemoveRows();
        }
        if (count_ > 0) {
            emit dataChanged(index(0, 0), index(count_ - 1, columnCount() - 1));
            emit headerDataChanged(Qt::Vertical, 0, count_ - 1);
        }
        return true;
    }

    QModelIndex ToSource(const QModelIndex& index) const
    {
        if (!source_ || !index.isValid())
            return QModelIndex();
        return source_->index(first_ + index.row(), index.column());
    }
    // The source's index as a row of the window; invalid outside it.
    QModelIndex FromSource(const QModelIndex& index) const
    {
        if (!index.isValid() || index.row() < first_ || index.row() >= first_ + count_)
            return QModelIndex();
        return this->index(index.row() - first_, index.column());
    }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override { return parent.isValid() ? 0 : count_; }
    int columnCount(const QModelIndex& parent = QModelIndex()) const override
    {
        return parent.isValid() || !source_ ? 0 : source_->columnCount();
    }
    QVariant data(const QModelIndex& index, int role) const override { return ToSource(index).data(role); }
    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        const QModelIndex source = ToSource(index);
        return source.isValid() ? source_->flags(source) : Qt::NoItemFlags;
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (!source_)
            return QVariant();
        return source_->headerData(orientation == Qt::Vertical ? first_ + section : section, orientation, role);
    }

    // Counts the changes of the source's rows and header texts (the row
    // header's width may follow them).
    int HeaderGeneration() const { return headerGeneration_; }

private:
    void EndReset()
    {
        count_ = 0;
        first_ = 0;
        ++headerGeneration_;
        endResetModel();
    }

    QAbstractItemModel* source_ = nullptr;
    int first_ = 0;
    int count_ = 0;
    int headerGeneration_ = 0;
};

// --- RowWindowSelection ------------------------------------------------------

// The selection of the window's rows: every change the inner view makes goes
// to the whole table's selection model in its row numbers, and the window
// shows the part of that selection on its rows. The anchor of an extended
// selection is kept in whole-table rows too, since the row the inner view
// remembers may have scrolled away.
class RowWindowSelection : public QItemSelectionModel {
public:
    explicit RowWindowSelection(RowWindowModel* window) : QItemSelectionModel(window, window), window_(window) {}

    void SetWhole(QItemSelectionModel* whole)
    {
        if (whole_)
            disconnect(whole_, nullptr, this, nullptr);
        whole_ = whole;
        anchor_ = QPersistentModelIndex();
        if (whole_) {
            connect(whole_, &QItemSelectionModel::selectionChanged, this, [this] { Project(); });
            connect(whole_, &QItemSelectionModel::currentChanged, this, [this] { Project(); });
        }
        Project();
    }
    QItemSelectionModel* Whole() const { return whole_; }

    void select(const QItemSelection& selection, SelectionFlags command) override
    {
        if (projecting_ || !whole_) {
            QItemSelectionModel::select(selection, command);
            return;
        }
        QItemSelection whole;
        for (const QItemSelectionRange& range : selection)
            if (range.isValid())
                whole.append(QItemSelectionRange(window_->ToSource(range.topLeft()),
                                                 window_->ToSource(range.bottomRight())));
        NoteAnchor(command);
        whole_->select(whole, command);
        Project();
    }
    using QItemSelectionModel::select;

    void setCurrentIndex(const QModelIndex& index, SelectionFlags command) override
    {
        if (projecting_ || !whole_) {
            QItemSelectionModel::setCurrentIndex(index, command);
            return;
        }
        whole_->setCurrentIndex(window_->ToSource(index), QItemSelectionModel::NoUpdate);
        if (command != QItemSelectionModel::NoUpdate)
            select(QItemSelection(index, index), command);
        Project();
    }

    // Selects from the anchor to the whole table's current cell (an extended
    // selection: Shift with a key or a click, or a drag).
    bool ExtendToCurrent(SelectionFlags command)
    {
        if (!whole_ || !anchor_.isValid() || !whole_->currentIndex().isValid())
            return false;
        const QModelIndex current = whole_->currentIndex();
        const QAbstractItemModel* source = whole_->model();
        const QModelIndex topLeft = source->index(std::min(anchor_.row(), current.row()),
                                                  std::min(anchor_.column(), current.column()));
        const QModelIndex bottomRight = source->index(std::max(anchor_.row(), current.row()),
                                                      std::max(anchor_.column(), current.column()));
        whole_->select(QItemSelection(topLeft, bottomRight), command);
        Project();
        return true;
    }

    void SelectWholeTable(SelectionFlags command)
    {
        const QAbstractItemModel* source = whole_ ? whole_->model() : nullptr;
        if (!source || source->rowCount() == 0 || source->columnCount() == 0)
            return;
        whole_->select(QItemSelection(source->index(0, 0),
                                      source->index(source->rowCount() - 1, source->columnCount() - 1)),
                       command);
        Project();
    }

    // Shows the whole table's selection and current cell on the window's rows.
    void Project()
    {
        if (projecting_)
            return;
        projecting_ = true;
        QItemSelection shown;
        if (whole_) {
            const int first = window_->First();
            const int last = first + window_->rowCount() - 1;
            for (const QItemSelectionRange& range : whole_->selection()) {
                const int top = std::max(range.top(), first);
                const int bottom = std::min(range.bottom(), last);
                if (top <= bottom)
                    shown.append(QItemSelectionRange(window_->index(top - first, range.left()),
                                                     window_->index(bottom - first, range.right())));
            }
        }
        QItemSelectionModel::select(shown, QItemSelectionModel::ClearAndSelect);
        const QModelIndex current = whole_ ? window_->FromSource(whole_->currentIndex()) : QModelIndex();
        if (current != currentIndex())
            QItemSelectionModel::setCurrentIndex(current, QItemSelectionModel::NoUpdate);
        projecting_ = false;
    }

    bool Projecting() const { return projecting_; }

private:
    void NoteAnchor(SelectionFlags command)
    {
        // As the item views do: a selection that is not an extension starts
        // at the current cell.
        if (command != QItemSelectionModel::NoUpdate && !(command & QItemSelectionModel::Current))
            anchor_ = whole_->currentIndex();
    }

    RowWindowModel* window_;
    QItemSelectionModel* whole_ = nullptr;
    QPersistentModelIndex anchor_;
    bool projecting_ = false;
};

// --- RowWindowHeader ---------------------------------------------------------

// The inner view's row header: as wide as a header over every row would be
// (its widest text among the first and the last hundred rows), and drawn as
// that header draws the same rows.
class RowWindowHeader : public QHeaderView {
public:
    explicit RowWindowHeader(RowWindowModel* window, QWidget* parent)
        : QHeaderView(Qt::Vertical, parent), window_(window)
    {
        setSectionsClickable(true);
        setHighlightSections(true);
    }

    QSize sizeHint() const override
    {
        if (cachedFor_ == window_->HeaderGeneration() && cachedFont_ == font() && cached_.isValid())
            return cached_;
        QSize hint(0, 0);
        const int rows = window_->SourceRows();
        const int head = std::min(rows, kSampled);
        for (int row = 0; row < head; ++row)
            hint = hint.expandedTo(RowSectionSize(row));
        for (int row = std::max(head, rows - kSampled); row < rows; ++row)
            hint = hint.expandedTo(RowSectionSize(row));
        cached_ = hint;
        cachedFor_ = window_->HeaderGeneration();
        cachedFont_ = font();
        return hint;
    }

protected:
    void initStyleOptionForIndex(QStyleOptionHeader* option, int logicalIndex) const override
    {
        QHeaderView::initStyleOptionForIndex(option, logicalIndex);
        // Where the row stands in the whole table, not in the window.
        const int row = window_->First() + logicalIndex;
        const int rows = window_->SourceRows();
        if (rows == 1)
            option->position = QStyleOptionHeader::OnlyOneSection;
        else if (row == 0)
            option->position = QStyleOptionHeader::Beginning;
        else if (row == rows - 1)
            option->position = QStyleOptionHeader::End;
        else
            option->position = QStyleOptionHeader::Middle;
    }

private:
    // QHeaderView::sizeHint's samples.
    static constexpr int kSampled = 100;

    // QHeaderView::sectionSizeFromContents for a row of the whole table.
    QSize RowSectionSize(int row) const
    {
        const QAbstractItemModel* source = window_->Source();
        const QVariant size = source->headerData(row, Qt::Vertical, Qt::SizeHintRole);
        if (size.isValid())
            return size.toSize();
        QStyleOptionHeader option;
        initStyleOption(&option);
        option.section = row;
        const QVariant font = source->headerData(row, Qt::Vertical, Qt::FontRole);
        QFont bold = font.isValid() && font.canConvert<QFont>() ? font.value<QFont>() : this->font();
        bold.setBold(true);
        option.fontMetrics = QFontMetrics(bold);
        option.text = source->headerData(row, Qt::Vertical, Qt::DisplayRole).toString();
        const QVariant decoration = source->headerData(row, Qt::Vertical, Qt::DecorationRole);
        option.icon = decoration.value<QIcon>();
        if (option.icon.isNull())
            option.icon = decoration.value<QPixmap>();
        return style()->sizeFromContents(QStyle::CT_HeaderSection, &option, QSize(), this);
    }

    RowWindowModel* window_;
    mutable QSize cached_;
    mutable QFont cachedFont_;
    mutable int cachedFor_ = -1;
};

// --- RowWindowRows -----------------------------------------------------------

// The inner view: a QTableView over the window, whose vertical scroll bar
// runs over the whole table (one step a row, as a QTableView scrolls per
// item) and moves the window.
class RowWindowRows : public QTableView {
public:
    explicit RowWindowRows(QWidget* parent) : QTableView(parent), window_(new RowWindowModel(this))
    {
        setVerticalHeader(new RowWindowHeader(window_, this));
        setModel(window_);
        selection_ = new RowWindowSelection(window_);
        selectionModel()->deleteLater();
        setSelectionModel(selection_);
        connect(window_, &QAbstractItemModel::modelReset, this, [this] { updateGeometries(); });
    }

    RowWindowModel* Window() const { return window_; }
    RowWindowSelection* Selection() const { return selection_; }
    // QTableView is sizing the scroll bar to the window's rows.
    bool InBaseGeometry() const { return baseGeometry_; }

    // Scrolls so that row `row` of the whole table shows, as QTableView does
    // with one section a row.
    void ScrollToRow(int row, ScrollHint hint)
    {
        const int height = RowHeight();
        const int viewportHeight = viewport()->height();
        const int position = row * height - contentOffset_;
        if (position < 0 || height > viewportHeight) {
            if (hint == EnsureVisible)
                hint = PositionAtTop;
        } else if (position + height > viewportHeight) {
            if (hint == EnsureVisible)
                hint = PositionAtBottom;
        }
        if (hint == EnsureVisible)
            return;
        int top = row;
        if (hint == PositionAtBottom || hint == PositionAtCenter) {
            const int room = hint == PositionAtCenter ? viewportHeight / 2 : viewportHeight;
            for (int y = height + height; top > 0 && y <= room; y += height)
                --top;
        }
        verticalScrollBar()->setValue(top);
    }

    // Scrolls to the whole table's cell, the row first, then sideways.
    void ScrollToCell(const QModelIndex& cell, ScrollHint hint)
    {
        if (!cell.isValid())
            return;
        ScrollToRow(cell.row(), hint);
        // Sideways as QTableView does; up or down it would count the
        // window's rows, so only once the row shows whole.
        const QModelIndex shown = window_->FromSource(cell);
        if (shown.isValid() && RowHeight() <= viewport()->height())
            QTableView::scrollTo(shown, EnsureVisible);
    }

    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override
    {
        if (selection_->Projecting() || !index.isValid())
            return;
        ScrollToCell(window_->ToSource(index), hint);
    }

    void selectAll() override
    {
        if (selectionMode() == MultiSelection || selectionMode() == ExtendedSelection)
            selection_->SelectWholeTable(QItemSelectionModel::ClearAndSelect | RowsOrColumns());
        else if (selectionMode() != NoSelection)
            QTableView::selectAll();
    }

protected:
    void updateGeometries() override
    {
        // QTableView sizes the scroll bar to the window's rows; set it to the
        // whole table's after, and place the window by it.
        // (It may come back here while it sizes the viewport.)
        if (baseGeometry_) {
            QTableView::updateGeometries();
            return;
        }
        baseGeometry_ = true;
        QTableView::updateGeometries();
        baseGeometry_ = false;
        const int rows = window_->SourceRows();
        const int height = RowHeight();
        QSize room = viewport()->size();
        const QSize most = maximumViewportSize();
        if (most.width() >= horizontalHeader()->length() && most.height() >= rows * height)
            room = most;
        const int rowsInViewport = std::max(1, std::min(rows, room.height() / height));
        QScrollBar* bar = verticalScrollBar();
        bar->setRange(0, std::max(0, rows - rowsInViewport));
        bar->setPageStep(rowsInViewport);
        bar->setSingleStep(1);
        bar->setValue(top_);
        PlaceWindow();
    }

    void scrollContentsBy(int dx, int dy) override
    {
        if (dx != 0)
            QTableView::scrollContentsBy(dx, 0);
        if (dy != 0 && !baseGeometry_)
            PlaceWindow();
    }

    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override
    {
        QItemSelectionModel* whole = selection_->Whole();
        const int rows = window_->SourceRows();
        const QModelIndex current = whole ? whole->currentIndex() : QModelIndex();
        if (!whole || rows == 0 || !current.isValid()) {
            // QTableView starts at the first cell.
            ScrollToRow(0, PositionAtTop);
            return ShowTarget(current, window_->ToSource(QTableView::moveCursor(action, modifiers)));
        }
        const bool control = modifiers & Qt::ControlModifier;
        int row = current.row();
        int column = current.column();
        switch (action) {
        case MoveUp:
            row = std::max(0, row - 1);
            break;
        case MoveDown:
            row = std::min(rows - 1, row + 1);
            break;
        case MovePageUp: {
            // The row a viewport above the cell's bottom, as QTableView
            // finds it (its bottom is a pixel short of the grid line).
            const int y = row * RowHeight() + RowHeight() - (showGrid() ? 2 : 1) - viewport()->height();
            row = y < 0 ? 0 : y / RowHeight();
            break;
        }
        case MovePageDown:
            row = std::min(rows - 1, row + viewport()->height() / RowHeight());
            break;
        case MoveNext:
        case MovePrevious: {
            // Tab and Backtab go on to the next row past the row's end.
            const int last = window_->columnCount() - 1;
            const bool next = action == MoveNext;
            if (column != (next ? last : 0) || isRightToLeft())
                return MoveSideways(current, action, modifiers);
            row = next ? (row + 1) % rows : (row + rows - 1) % rows;
            column = next ? 0 : last;
            break;
        }
        case MoveHome:
        case MoveEnd:
            if (!control)
                return MoveSideways(current, action, modifiers);
            row = action == MoveHome ? 0 : rows - 1;
            column = action == MoveHome ? 0 : window_->columnCount() - 1;
            break;
        default:
            return MoveSideways(current, action, modifiers);
        }
        return ShowTarget(current, window_->Source()->index(row, column));
    }

    void setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) override
    {
        if ((command & QItemSelectionModel::Current) && selection_->ExtendToCurrent(command))
            return;
        QTableView::setSelection(rect, command);
    }

private:
    // The whole table's cell `target` as a row of the window, scrolled to as
    // QTableView scrolls to the new current cell (which it cannot here: the
    // window's current cell is set as the window shows the whole table's).
    QModelIndex ShowTarget(const QModelIndex& current, const QModelIndex& target)
    {
        if (target != current)
            ScrollToCell(target, EnsureVisible);
        return window_->FromSource(target);
    }

    // A move within the current cell's row: QTableView's, from the current
    // cell brought into the window.
    QModelIndex MoveSideways(const QModelIndex& current, CursorAction action, Qt::KeyboardModifiers modifiers)
    {
        ScrollToCell(current, EnsureVisible);
        return ShowTarget(current, window_->ToSource(QTableView::moveCursor(action, modifiers)));
    }

    int RowHeight() const { return std::max(1, verticalHeader()->defaultSectionSize()); }

    QItemSelectionModel::SelectionFlags RowsOrColumns() const
    {
        switch (selectionBehavior()) {
        case SelectRows:
            return QItemSelectionModel::Rows;
        case SelectColumns:
            return QItemSelectionModel::Columns;
        case SelectItems:
            break;
        }
        return QItemSelectionModel::NoUpdate;
    }

    // Puts the window where the scroll bar says: its value is the top row,
    // and at its end the last row sits on the viewport's bottom edge (as a
    // header scrolled per item places its sections).
    void PlaceWindow()
    {
        const int rows = window_->SourceRows();
        const int height = RowHeight();
        const int viewportHeight = viewport()->height();
        // The rows on screen, a part of one at the top and at the bottom.
        const int count = std::min(rows, std::max(viewport()->height(), maximumViewportSize().height()) / height + 2);
        QScrollBar* bar = verticalScrollBar();
        top_ = bar->value();
        int first = 0;
        int offset = 0;
        if (bar->maximum() > 0 && top_ >= bar->maximum()) {
            first = rows - count;
            offset = std::max(0, count * height - viewportHeight);
        } else {
            first = std::max(0, std::min(top_, rows - count));
            offset = (top_ - first) * height;
        }
        const bool moved = window_->Show(first, count);
        contentOffset_ = window_->First() * height + offset;
        if (verticalHeader()->offset() != offset)
            verticalHeader()->setOffset(offset);
        if (moved)
            selection_->Project();
        viewport()->update();
    }

    RowWindowModel* window_;
    RowWindowSelection* selection_ = nullptr;
    int top_ = 0;           // the scroll bar's value: the top row of the whole table
    int contentOffset_ = 0; // the whole table's pixels above the viewport
    bool baseGeometry_ = false;
};

// --- WindowedTableView -------------------------------------------------------

WindowedTableView::WindowedTableView(QWidget* parent) : QTableView(parent)
{
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    horizontalHeader()->hide();
    verticalHeader()->hide();
    // The inner view scrolls as the user acts; the face follows it.
    setAutoScroll(false);
    rows_ = new RowWindowRows(this);
    window_ = rows_->Window();
    windowSelection_ = rows_->Selection();
    setFocusProxy(rows_);

    // The column widths are one: the face's (its owner sets them) and the
    // inner view's (the user drags them).
    connect(horizontalHeader(), &QHeaderView::sectionResized, rows_,
            [this](int column, int, int width) { rows_->setColumnWidth(column, width); });
    connect(rows_->horizontalHeader(), &QHeaderView::sectionResized, this,
            [this](int column, int, int width) { setColumnWidth(column, width); });
    connect(window_, &QAbstractItemModel::modelReset, this, [this] {
        for (int column = 0; column < horizontalHeader()->count(); ++column)
            rows_->setColumnWidth(column, columnWidth(column));
    });
    // The face's scroll bar stands for the inner one (scrollToBottom and the
    // like move the rows on screen).
    QScrollBar* inner = rows_->verticalScrollBar();
    connect(inner, &QScrollBar::rangeChanged, this, [this] { FollowRows(); });
    connect(inner, &QScrollBar::valueChanged, this, [this] { FollowRows(); });
    connect(verticalScrollBar(), &QScrollBar::valueChanged, inner, [this, inner](int value) {
        if (!followingRows_ && !rows_->InBaseGeometry())
            inner->setValue(value);
    });
}

void WindowedTableView::FollowRows()
{
    const QScrollBar* inner = rows_->verticalScrollBar();
    followingRows_ = true;
    verticalScrollBar()->setRange(inner->minimum(), inner->maximum());
    verticalScrollBar()->setValue(inner->value());
    followingRows_ = false;
}

WindowedTableView::~WindowedTableView() = default;

QTableView* WindowedTableView::RowsView() const
{
    return rows_;
}

int WindowedTableView::FirstShownRow() const
{
    return window_->First();
}

void WindowedTableView::setModel(QAbstractItemModel* model)
{
    if (model == this->model())
        return;
    // Not QTableView::setModel: the vertical header would make a section a row.
    horizontalHeader()->setModel(model);
    QAbstractItemView::setModel(model);
    window_->SetSource(model);
    windowSelection_->SetWhole(selectionModel());
}

void WindowedTableView::setSelectionModel(QItemSelectionModel* selectionModel)
{
    horizontalHeader()->setSelectionModel(selectionModel);
    QAbstractItemView::setSelectionModel(selectionModel);
    windowSelection_->SetWhole(selectionModel);
}

void WindowedTableView::scrollTo(const QModelIndex& index, ScrollHint hint)
{
    rows_->ScrollToCell(index, hint);
}

void WindowedTableView::resizeEvent(QResizeEvent* event)
{
    QTableView::resizeEvent(event);
    rows_->setGeometry(rect());
}

void WindowedTableView::paintEvent(QPaintEvent*)
{
    // The inner view covers the face.
}

void WindowedTableView::updateGeometries()
{
    // QTableView sizes the face's scroll bar to its rowless header.
    followingRows_ = true;
    QTableView::updateGeometries();
    followingRows_ = false;
    FollowRows();
}

} // namespace sondrix
