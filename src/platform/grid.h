#pragma once
// The grid control: a table of text cells with leading fixed (title) rows and
// columns, a current cell, a selected block, column widths and row heights in
// twips, and the control's events as signals. It is a QTableView over a table
// model of strings, so that 100,000 rows scroll at once.
//
// Cells are addressed by grid row and column from 0, the fixed ones included.
// The fixed rows are drawn as the view's column header and the fixed columns
// as its row header: they do not scroll and cannot be selected.

#include "base/ui_services.h"

#include <QString>
#include <QTableView>

#include <stdexcept>
#include <string>
#include <vector>

namespace sondrix {

class GridModel;
class GridFixedHeader;
class GridFixedCorner;

inline constexpr int kGridInvalidRowError = 30009;
inline constexpr int kGridInvalidColError = 30010;

// An invalid row or column index; Number() is the grid's error number.
class GridIndexError : public std::out_of_range {
public:
    GridIndexError(int number, const std::string& message) : std::out_of_range(message), number_(number) {}
    int Number() const { return number_; }

private:
    int number_;
};

// Alignment codes of ColAlignment and FixedAlignment.
enum GridAlignment { kGridAlignLeft = 0, kGridAlignRight = 1, kGridAlignCentre = 2 };

// Where a grid's rows can take their texts from instead of storing them: the
// grid asks for the texts of the cells it draws, so a table of any length
// costs the grid no memory of its own.
class GridCellSource {
public:
    virtual ~GridCellSource() = default;
    virtual QString CellText(int row, int col) const = 0;
};

class Grid : public QTableView {
    Q_OBJECT
public:
    explicit Grid(QWidget* parent = nullptr);
    ~Grid() override;

    // --- Size -------------------------------------------------------------
    // More rows or columns add empty cells at the end; fewer drop the last
    // ones with their texts. Negative counts raise GridIndexError.
    int Rows() const;
    void SetRows(int rows);
    int Cols() const;
    void SetCols(int cols);
    // Leading title rows and columns. A count above Rows (Cols) takes effect
    // as far as the grid has rows (columns).
    int FixedRows() const;
    void SetFixedRows(int rows);
    int FixedCols() const;
    void SetFixedCols(int cols);

    // --- The current cell and its text -----------------------------------
    // Raise GridIndexError outside 0 .. Rows - 1 (Cols - 1). Moving the
    // current cell does not change the selection or scroll the view.
    int Row() const { return row_; }
    void SetRow(int row);
    int Col() const { return col_; }
    void SetCol(int col);
    // The text of the current cell; a cell never written is empty.
    std::string Text() const;
    void SetText(const std::string& text);
    // Any cell, without moving the current cell.
    std::string TextAt(int row, int col) const;
    void SetTextAt(int row, int col, const std::string& text);
    QString QTextAt(int row, int col) const;
    void SetQTextAt(int row, int col, const QString& text);

    // Rows from firstRow on show the source's texts (fixed columns too);
    // writing one of their cells is a fault of the caller (std::logic_error).
    // The source must outlive its use; nullptr stores every row again, empty.
    void SetCellSource(const GridCellSource* source, int firstRow);
    // The source's texts of rows first..last changed: they are drawn again.
    void CellsChanged(int firstRow, int lastRow);

    // --- Geometry of cells, in twips --------------------------------------
    int ColWidth(int col) const;
    void SetColWidth(int col, int twips);
    // A row lower than half a pixel (1 twip, say) is hidden. Rows hidden or
    // shown again take effect together when events next run, or at once when
    // the grid is asked about its cells' geometry.
    int RowHeight(int row) const;
    void SetRowHeight(int row, int twips);
    // False for a hidden row.
    bool RowVisible(int row);
    // 0 left, 1 right, 2 centred: of a column's cells, and of its fixed cells.
    int ColAlignment(int col) const;
    void SetColAlignment(int col, int alignment);
    int FixedAlignment(int col) const;
    void SetFixedAlignment(int col, int alignment);

    // --- The selected block ------------------------------------------------
    // Start is never after end on reading. Writing one selects the block the
    // four values give; the cells of fixed rows and columns are never shown
    // selected.
    int SelStartRow() const;
    int SelEndRow() const;
    int SelStartCol() const;
    int SelEndCol() const;
    void SetSelStartRow(int row);
    void SetSelEndRow(int row);
    void SetSelStartCol(int col);
    void SetSelEndCol(int col);
    // All four at once (one SelChange).
    void SelectBlock(int startRow, int startCol, int endRow, int endCol);

    // --- The control --------------------------------------------------------
    int LeftTwips() const;
    int TopTwips() const;
    int WidthTwips() const;
    int HeightTwips() const;
    void MoveTwips(int left, int top, int width, int height);
    void SetMousePointer(MousePointer pointer);
    void Refresh();
    // While off, cell writes do not repaint; turning it on repaints once.
    void SetRedraw(bool on);
    // Scrolls so that the cell is in view.
    void ScrollToCell(int row, int col);
    // The cell under the mouse at the last mouse event; -1 outside the cells.
    int MouseRow() const { return mouseRow_; }
    int MouseCol() const { return mouseCol_; }
    // The cell's rectangle in pixels of this widget (for laying an editor or
    // a list over it); fixed cells included.
    QRect CellRect(int row, int col);
    // The cell at a point in pixels of this widget; -1 where there is none.
    std::pair<int, int> CellAt(const QPoint& point);

signals:
    void Click();
    void DblClick();
    void KeyPress(int keyAscii);
    void KeyUp(int keyCode, int shift);
    // Button and shift codes of input_codes.h; x and y in twips of the grid.
    void MouseDown(int button, int shift, double x, double y);
    void MouseUp(int button, int shift, double x, double y);
    void RowColChange();
    void SelChange();
    void GotFocus();
    void LostFocus();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;
    void updateGeometries() override;

private:
    friend class GridFixedHeader;
    friend class GridFixedCorner;

    void CheckRow(int row) const;
    void CheckCol(int col) const;
    int RowPixels(int row) const;
    int ColPixels(int col) const;
    int FixedRowsPixels() const;
    int FixedColsPixels() const;
    int DefaultRowHeightTwips() const { return defaultRowTwips_; }
    void ApplyRowHeight(int row);
    void ApplyColWidth(int col);
    void ApplyAllSizes();
    void ApplyFixedLayout();
    void ApplySelectionToView();
    void SyncCurrentToView();
    void ScheduleCurrentSync();
    void SetSelection(int r1, int c1, int r2, int c2);
    void ClampCurrentAndSelection();
    void OnSectionResized(Qt::Orientation orientation, int logical, int newSize);
    void HandleMouse(QObject* watched, QEvent* event);
    void SchedulePublishRows();
    void PublishRows();

    GridModel* model_ = nullptr;
    GridFixedHeader* columnHeader_ = nullptr;
    GridFixedHeader* rowHeader_ = nullptr;
    GridFixedCorner* corner_ = nullptr;
    std::vector<int> colWidthTwips_;
    std::vector<int> rowHeightTwips_; // -1: the default height
    int defaultRowTwips_ = 255;
    int defaultColTwips_ = 975;
    int requestedFixedRows_ = 1;
    int requestedFixedCols_ = 1;
    int row_ = 1;
    int col_ = 1;
    int selR1_ = 1, selR2_ = 1, selC1_ = 1, selC2_ = 1;
    int mouseRow_ = -1;
    int mouseCol_ = -1;
    bool syncing_ = false;
    bool pressInside_ = false;
    bool publishScheduled_ = false;
    bool currentSyncScheduled_ = false;
};

} // namespace sondrix
