#pragma once
// The "CPT Data" window: the grid DataSet over the data grid model (the
// cells are asked of the model as they are drawn, never copied), with the
// unit lists of the unit row, the in-place cell editor, and beside the grid
// the ground water table, the unit weight of water, the faulty-data filter
// and the recalibration frame. The window only routes events; the model
// (core/data_form.h) makes every change.

#include "core/data_edits.h"
#include "platform/grid.h"

#include <QWidget>

#include <array>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace sondrix {

class DataForm;
class MenuState;

class DataFormWindow : public QWidget, private GridCellSource {
    Q_OBJECT
public:
    // The model, the menus whose items the window enables (the Edit menu,
    // File > Print CPT Data) and the row clipboard that decides whether
    // Insert Copied Row(s) is offered; all outlive the window.
    DataFormWindow(DataForm& form, MenuState& menus, const RowClipboard& clipboard, UiServices& ui,
                   QWidget* parent = nullptr);
    ~DataFormWindow() override;

    // Builds the grid from the sounding as it is now: columns, rows, titles
    // and units; the readings' cells follow the model from then on.
    void Load();
    // Shows again what others may have changed while the window stood open
    // (an analysis's water table, the unit system): the readings' cells, the
    // water table with its label and the unit weight of water.
    void ShowSoundingAgain();
    // The rows the selection covers, for the Edit menu.
    RowSelection SelectedRows() const;
    // The window became the active one, or stopped being it (the MDI area
    // or the window system tells).
    void Activate();
    void Deactivate();

    DataForm& Model() { return form_; }
    Grid* DataSet() const { return grid_; }
    QLabel* GWTLabel() const { return gwtLabel_; }
    QLineEdit* GWTEdit() const { return gwtEdit_; }
    QLineEdit* UnitWeightBox() const { return unitWeightBox_; }
    QCheckBox* FaultyData() const { return faultyData_; }
    QCheckBox* Check1() const { return check1_; }
    QGroupBox* RecalFrame() const { return recalFrame_; }
    QRadioButton* CalOption(int index) const { return calOption_.at(static_cast<std::size_t>(index)); }
    QLineEdit* CalValue() const { return calValue_; }
    QPushButton* ReCal() const { return reCal_; }
    QPushButton* OkButton() const { return ok_; }
    QLineEdit* EditBox() const { return editBox_; }
    // The unit list of a value column (1 depth, 2.. pressures).
    QListWidget* UnitList(int col) const;

signals:
    // The window is closing (OK, the close box): its owner lets it go.
    void Closed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QString CellText(int row, int col) const override;

    void BuildControls();
    void RefreshCells();
    void ShowGWT(const char* pattern);
    // Keep what the box holds, or refuse it with a message.
    void EnterGWT();
    void EnterUnitWeight();
    void SetEditMenu(bool enabled);

    // The in-place editor.
    void OpenEditor(const QString& text, bool selectAll);
    void StoreEditor(bool moveRight);
    void HideEditor();
    void OnGridKey(int keyAscii);
    void MoveDown(bool beepAtEnd);

    // The unit row.
    void OnGridMouseDown();
    void OnGridMouseUp();
    void OnUnitChosen(int col);
    void HideUnitLists(int except = -1);

    void ApplyFaultyFilter();
    void OnSelChange();
    void OnRecalibrate(bool on);
    void OnApply();

    DataForm& form_;
    MenuState& menus_;
    const RowClipboard& clipboard_;
    UiServices& ui_;
    char separator_;

    Grid* grid_ = nullptr;
    QLabel* gwtLabel_ = nullptr;
    QLineEdit* gwtEdit_ = nullptr;
    QLabel* label1_ = nullptr;
    QLineEdit* unitWeightBox_ = nullptr;
    QCheckBox* faultyData_ = nullptr;
    QCheckBox* check1_ = nullptr;
    QGroupBox* recalFrame_ = nullptr;
    std::array<QRadioButton*, 2> calOption_{};
    QLineEdit* calValue_ = nullptr;
    QPushButton* reCal_ = nullptr;
    QPushButton* ok_ = nullptr;
    QLineEdit* editBox_ = nullptr;
    std::array<QListWidget*, 5> unitLists_{}; // [1] depth, [2..4] pressures
    int listCol_ = -1;    // the column whose list is shown
    int editRow_ = -1, editCol_ = -1;
    bool loading_ = false;
    bool selectingColumn_ = false;
    bool closed_ = false;
};

} // namespace sondrix
