#pragma once
// A table view over a model of any number of rows that keeps nothing per
// row. A QTableView keeps one header section per row of its model (8 bytes
// each, and the time to make them on every reset); this one shows its model
// through an inner QTableView whose model is only the rows on screen plus
// one, with a scroll bar over the whole row count.
//
// The view itself is the table's face for its owner: model(), the
// selection model and currentIndex() are the whole table's, in its row
// numbers, and the column widths are its horizontal header's. What the user
// sees and does — the rows, the row header's texts and width, the wheel,
// the keys (Up, Down, PageUp, PageDown, Ctrl+Home, Ctrl+End), the scroll
// bar, clicking and extending a selection — is the inner view's, as a
// QTableView with every row would show and do it. Rows are of one fixed
// height (the inner view's vertical header's default section size).

#include <QTableView>

namespace sondrix {

class RowWindowModel;
class RowWindowSelection;
class RowWindowRows;

class WindowedTableView : public QTableView {
public:
    explicit WindowedTableView(QWidget* parent = nullptr);
    ~WindowedTableView() override;

    // The view that draws the rows on screen and takes the user's input; set
    // its look (headers, modes, fonts) there.
    QTableView* RowsView() const;
    // The rows of the whole table the inner view's model holds now.
    int FirstShownRow() const;

    void setModel(QAbstractItemModel* model) override;
    void setSelectionModel(QItemSelectionModel* selectionModel) override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void updateGeometries() override;

private:
    // The face's scroll bar takes the inner one's range and value.
    void FollowRows();

    RowWindowModel* window_ = nullptr;
    RowWindowSelection* windowSelection_ = nullptr;
    RowWindowRows* rows_ = nullptr;
    bool followingRows_ = false;
};

} // namespace sondrix
