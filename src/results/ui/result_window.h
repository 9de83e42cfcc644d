#pragma once
// The results window over one ResultForm: in the pile layout the toe table
// above the shaft table with their totals beside them and the capacity
// below; in the profiling layout one table filling the window and the "Plot
// Values" button. The geometry comes from the model's ResultLayout (twips).
//
// The tables are views over the model (no copy of the cells) that keep
// nothing per row, so a table of 1,000,000 rows shows at once; a run that
// fills the model refreshes the view at most once per pass of the event loop.
//
// Esc and closing only hide the window, unless the program ends without
// saving (ClosingWithoutSave).

#include "results/result_form.h"

#include <QAbstractTableModel>
#include <QWidget>

#include <functional>
#include <string>

class QGroupBox;
class QLabel;
class QPushButton;
class QTableView;

namespace sondrix {

class CoreState;
class Surface;

// The grid of one results table: fixed row 0 as the column header, fixed
// column 0 as the row header; the unit row is the first row of the body.
class ResultTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    ResultTableModel(const ResultTable& table, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // The table changed: the view reads it again.
    void Refresh();
    // The decimal separator of number cells (the user's locale by default).
    void SetDecimalSeparator(char separator) { separator_ = separator; }

private:
    const ResultTable& table_;
    char separator_ = '.';
    int rows_ = 0;
    int cols_ = 0;
};

class ResultWindow : public QWidget {
    Q_OBJECT
public:
    // The part of the window's outer size that is not client area, in twips
    // (the layout is measured on the outer size).
    static constexpr int kNonClientWidth = 120;
    static constexpr int kNonClientHeight = 405;

    // The core's state gives the reports their test-information header and
    // says whether the program ends without saving; it outlives the window.
    ResultWindow(ResultForm& model, CoreState& core, QWidget* parent = nullptr);
    ~ResultWindow() override;

    ResultForm& Model() { return model_; }

    // Lays the controls out for the current size and layout.
    void ResizeForm();
    // Hides the window (its sub-window inside the main window).
    void HideWindow();
    // The window's outer size in twips.
    double FormWidthTwips() const;
    double FormHeightTwips() const;

    // Reads the model again now (the view refreshes by itself after the
    // event loop has run).
    void RefreshNow();

    // The selected data rows of the shaft table (1-based; the current row
    // when nothing is selected); first > last when none.
    std::pair<int, int> SelectedDataRows() const;
    // Plot Values: the handler receives the selected data rows.
    void SetPlotHandler(std::function<void(int firstRow, int lastRow)> handler) { plotHandler_ = std::move(handler); }

    // The reports, with the test-information header of the core's state.
    void Print2File(const std::string& fileName);
    void LPrint(Surface& device);

    // The parts, for tests and for the classification charts.
    QTableView* ToeGrid() const { return toeGrid_; }
    QTableView* ShaftGrid() const { return shaftGrid_; }
    QPushButton* PlotButton() const { return plotButton_; }
    QLabel* TotalLabel(const char* name) const;
    void SetDecimalSeparator(char separator);

signals:
    // The window became the active one (true) or stopped being it (false).
    void ActiveChanged(bool active);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void OnModelChanged(ResultChange change);
    void ScheduleRefresh();
    void ApplyLayout();
    void ApplyTotals();
    void ApplyColumnWidths(QTableView* view, const ResultTable& table);
    void PlotValues();
    bool IsMinimised() const;

    ResultForm& model_;
    CoreState& core_;
    QGroupBox* toeFrame_ = nullptr;
    QGroupBox* shaftFrame_ = nullptr;
    QTableView* toeGrid_ = nullptr;
    QTableView* shaftGrid_ = nullptr;
    ResultTableModel* toeModel_ = nullptr;
    ResultTableModel* shaftModel_ = nullptr;
    QLabel* rttLabel_ = nullptr;
    QLabel* rttVal_ = nullptr;
    QLabel* rtLabel_ = nullptr;
    QLabel* rtVal_ = nullptr;
    QLabel* rsLabel_ = nullptr;
    QLabel* rsVal_ = nullptr;
    QLabel* ruLabel_ = nullptr;
    QLabel* ruVal_ = nullptr;
    QPushButton* plotButton_ = nullptr;
    std::function<void(int, int)> plotHandler_;
    char separator_ = '.';
    bool refreshPending_ = false;
    bool tablesChanged_ = true;
};

} // namespace sondrix
