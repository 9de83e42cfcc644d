#pragma once
// The inner parts of Grid: the table model of the cell texts, and the header
// views that draw the fixed rows and columns. Only grid.cpp uses them.

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QString>
#include <QWidget>

#include <algorithm>
#include <vector>

namespace sondrix {

class Grid;
class GridCellSource;

Qt::Alignment QtAlignmentOf(int code);

// Every cell of the grid, fixed ones included; the model's rows and columns
// are the scrolling (non-fixed) part only, without its hidden rows. Hidden
// rows are left out of the model rather than given a height of 0: the header
// view takes time in proportion to the rows for every section it hides, and
// a grid hides most of 100,000 rows at a time.
//
// Hiding or showing a row takes effect at PublishRows, which resets the
// model once for any number of changes; until then the view keeps the rows
// it has.
class GridModel : public QAbstractTableModel {
public:
    explicit GridModel(QObject* parent);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    int Rows() const { return rows_; }
    int Cols() const { return cols_; }
    int FixedRows() const { return fixedRows_; }
    int FixedCols() const { return fixedCols_; }
    // New size and fixed counts; True when the model was reset (the fixed
    // counts changed), False when rows and columns were only added or removed.
    bool Reshape(int rows, int cols, int fixedRows, int fixedCols);

    // Hidden as asked (published or not).
    bool RowHidden(int row) const { return hidden_[row] != 0; }
    // True when the visibility changed since the last publication.
    bool SetRowHidden(int row, bool hidden);
    bool VisibilityPending() const { return visibilityDirty_; }
    // Makes the asked visibility the model's; True when the model was reset.
    bool PublishRows();
    // The model row of a grid row (-1 for a fixed or hidden row), and back.
    int ViewRowOf(int row) const;
    int GridRowOf(int viewRow) const;
    // The first model row at or after a grid row, the last at or before it;
    // -1 where there is none.
    int FirstViewRowFrom(int row) const;
    int LastViewRowUpTo(int row) const;

    QString Text(int row, int col) const;
    void SetText(int row, int col, const QString& text);

    // Rows from firstRow on take their texts from the source (nullptr: all
    // rows are stored again, empty); their stored texts are dropped.
    void SetSource(const GridCellSource* source, int firstRow);
    bool Sourced(int row) const { return source_ != nullptr && row >= sourceFirstRow_; }
    // The source's texts of the rows changed: views draw them again.
    void SourceChanged(int firstRow, int lastRow);
    int Alignment(int col) const { return alignment_[col]; }
    void SetAlignment(int col, int code);
    int FixedAlignment(int col) const { return fixedAlignment_[col]; }
    void SetFixedAlignment(int col, int code);

    void SetRedraw(bool on);

private:
    void Relayout(int rows, int cols);
    int StoredRows(int rows) const { return source_ ? std::min(rows, sourceFirstRow_) : rows; }
    void RebuildRowMap();

    std::vector<QString> cells_; // the stored rows only
    const GridCellSource* source_ = nullptr;
    int sourceFirstRow_ = 0;
    std::vector<int> alignment_;
    std::vector<int> fixedAlignment_;
    int rows_ = 0;
    int cols_ = 0;
    int fixedRows_ = 0;
    int fixedCols_ = 0;
    bool redraw_ = true;
    std::vector<char> hidden_;
    int hiddenCount_ = 0;
    bool visibilityDirty_ = false;
    // The published map: none while every row is shown.
    bool identity_ = true;
    std::vector<int> visible_; // model row -> grid row
    std::vector<int> viewOf_;  // grid row -> model row, or -1
};

// Draws the fixed rows above each scrolling column (the column header) or the
// fixed columns beside each scrolling row (the row header).
class GridFixedHeader : public QHeaderView {
public:
    GridFixedHeader(Qt::Orientation orientation, Grid* grid);
    QSize sizeHint() const override;

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;

private:
    Grid* grid_;
};

// The fixed cells where fixed rows and fixed columns meet.
class GridFixedCorner : public QWidget {
public:
    explicit GridFixedCorner(Grid* grid);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Grid* grid_;
};

// Draws one fixed cell with the style's header look.
void PaintFixedCell(QPainter* painter, QWidget* widget, const QRect& rect, const QString& text, int alignment);

} // namespace sondrix
