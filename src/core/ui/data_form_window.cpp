/*
 * Shows a sounding's readings in a grid whose reading cells are not stored in the grid: the grid
 * asks CellText, which asks the DataForm, so the form stays the only copy. Load rebuilds the
 * grid's shape and header rows from the form, and RefreshCells only redraws the readings. Typing
 * goes into a line edit laid over the current cell, and StoreEditor hands its text to the form. A
 * click on the unit row opens that column's unit list over the cell. Side controls set the
 * groundwater table and the unit weight of water, filter faulty rows and recalibrate the selected
 * column. Activate and Deactivate switch the Edit and Print CPT Data menus through MenuState, and
 * the first close emits Closed.
 */
#include "core/ui/data_form_window.h"

#include "core/data.h"
#include "core/data_form.h"
#include "core/menu_table.h"
#include "platform/display_locale.h"
#include "platform/twips.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace sondrix {

namespace {

// Every column is as wide as the unit lists, and the unit row as high: a
// list then lies exactly over the unit cell it changes.
constexpr int kUnitListWidthTwips = 975;
// The lists show two rows; that height becomes the unit row's height in Activate and
// OnGridMouseUp.
constexpr int kUnitListRows = 2;
// The cell editor sits this far in from the cell's corner.
constexpr int kEditorInsetTwips = 20;

// Geometry of the controls, in twips.
constexpr int kMargin = 120;
constexpr int kGridWidth = 5220;
// The side column starts 120 twips right of the grid: 120 + 5220 + 120 = 5460 twips. Its width is
// whatever the form's width leaves after a right margin.
constexpr int kSideLeft = kMargin + kGridWidth + 120;
constexpr int kSideWidth = DataForm::kWidthTwips - kSideLeft - kMargin;

QString Q(const std::string& text) { return QString::fromStdString(text); }

// Digits, '-', '.' and the display decimal separator start an empty editor holding that key. Any
// other printable key opens the editor on the cell's current text, all selected. With a ','
// separator, both '5' and ',' start fresh typing.
bool StartsEditorWithKey(int key, char separator)
{
    return (key >= '0' && key <= '9') || key == '-' || key == '.' || key == separator;
}

} // namespace

// The decimal separator is read once here and used for every text shown or parsed afterwards. Load
// runs last, so the grid is filled before the window is first shown.
DataFormWindow::DataFormWindow(DataForm& form, MenuState& menus, const RowClipboard& clipboard, UiServices& ui,
                               QWidget* parent)
    : QWidget(parent), form_(form), menus_(menus), clipboard_(clipboard), ui_(ui),
      separator_(DisplayDecimalSeparator())
{
    setWindowTitle(DataForm::kCaption);
    BuildControls();
    Load();
}

DataFormWindow::~DataFormWindow()
{
    // The grid asks this window for texts until it goes. Without its
    // source it would keep a text of its own for every cell, so the rows
    // that the source gave go first (closing the window at 1,000,000
    // readings: 580-1,190 -> 12-22 ms in bench_data_form, three runs each).
    if (grid_) {
        grid_->SetRows(grid_->FixedRows());
        grid_->SetCellSource(nullptr, 0);
    }
}

void DataFormWindow::BuildControls()
{
    // The size is fixed, and every control is placed at absolute twip-derived positions rather
    // than by a layout.
    setFixedSize(TwipsToPixels(DataForm::kWidthTwips), TwipsToPixels(DataForm::kHeightTwips));
    const int sideX = TwipsToPixels(kSideLeft), sideW = TwipsToPixels(kSideWidth);

    grid_ = new Grid(this);
    grid_->setObjectName("DataSet");
    grid_->MoveTwips(kMargin, kMargin, kGridWidth, DataForm::kHeightTwips - 2 * kMargin);
    // From kFirstReadingRow down, the grid asks this window for cell texts; the title and unit
    // rows above hold texts that Load sets.
    grid_->SetCellSource(this, DataForm::kFirstReadingRow);
    grid_->installEventFilter(this);

    int y = TwipsToPixels(kMargin);
    // Stacks the side controls from the top, each one 4 pixels below the one before, by advancing
    // y.
    const auto place = [&](QWidget* w, int height) {
        w->setGeometry(sideX, y, sideW, height);
        y += height + 4;
    };
    gwtLabel_ = new QLabel(this);
    gwtLabel_->setObjectName("GWTLabel");
    gwtLabel_->setWordWrap(true);
    place(gwtLabel_, 34);
    gwtEdit_ = new QLineEdit(this);
    gwtEdit_->setObjectName("GWTEdit");
    gwtEdit_->installEventFilter(this);
    place(gwtEdit_, 22);
    label1_ = new QLabel(QStringLiteral("Unit Weight of Water (kN/m³)"), this);
    label1_->setObjectName("Label1");
    label1_->setWordWrap(true);
    place(label1_, 34);
    unitWeightBox_ = new QLineEdit(this);
    unitWeightBox_->setObjectName("UnitWeightBox");
    place(unitWeightBox_, 22);
    y += 6;
    faultyData_ = new QCheckBox(QStringLiteral("Show Faulty Data"), this);
    faultyData_->setObjectName("FaultyData");
    place(faultyData_, 22);
    check1_ = new QCheckBox(QStringLiteral("Recalibrate"), this);
    check1_->setObjectName("Check1");
    place(check1_, 22);

    recalFrame_ = new QGroupBox(QStringLiteral("Recalibration"), this);
    recalFrame_->setObjectName("RecalFrame");
    auto* frameLayout = new QVBoxLayout(recalFrame_);
    frameLayout->setContentsMargins(6, 4, 6, 6);
    frameLayout->setSpacing(2);
    calOption_[0] = new QRadioButton(QStringLiteral("Add"), recalFrame_);
    calOption_[1] = new QRadioButton(QStringLiteral("Multiply by"), recalFrame_);
    // Add is checked first, so the value box starts at its neutral "0". The toggled handlers below
    // switch it to 0 for adding and 1 for multiplying.
    calOption_[0]->setChecked(true);
    calValue_ = new QLineEdit(QStringLiteral("0"), recalFrame_);
    calValue_->setObjectName("CalValue");
    reCal_ = new QPushButton(QStringLiteral("Apply"), recalFrame_);
    reCal_->setObjectName("ReCal");
    for (QWidget* w : {static_cast<QWidget*>(calOption_[0]), static_cast<QWidget*>(calOption_[1]),
                       static_cast<QWidget*>(calValue_), static_cast<QWidget*>(reCal_)})
        frameLayout->addWidget(w);
    place(recalFrame_, 122);
    // Stays disabled until Recalibrate is ticked (OnRecalibrate).
    recalFrame_->setEnabled(false);

    ok_ = new QPushButton(QStringLiteral("&OK"), this);
    ok_->setObjectName("OK");
    // Pinned to the bottom of the side column, independent of the y that place advances.
    ok_->setGeometry(sideX, height() - TwipsToPixels(kMargin) - 26, sideW, 26);

    // A child of the grid, so CellRect's grid coordinates place it directly. It stays hidden until
    // OpenEditor.
    editBox_ = new QLineEdit(grid_);
    editBox_->setObjectName("EditBox");
    editBox_->setFrame(false);
    editBox_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    editBox_->hide();
    editBox_->installEventFilter(this);

    // Lists exist only for columns 1 and up; slot 0, the fixed column, stays null, and UnitList
    // returns nullptr for it.
    for (int col = 1; col < static_cast<int>(unitLists_.size()); ++col) {
        auto* list = new QListWidget(grid_);
        list->setObjectName(QStringLiteral("UnitList%1").arg(col));
        for (const std::string& unit : DataForm::UnitList(col))
            list->addItem(Q(unit));
        // Falls back to 16 pixels when no row height can be measured.
        const int itemHeight = list->sizeHintForRow(0) > 0 ? list->sizeHintForRow(0) : 16;
        // Two rows plus the frame at top and bottom.
        list->resize(TwipsToPixels(kUnitListWidthTwips), kUnitListRows * itemHeight + 2 * list->frameWidth());
        list->hide();
        connect(list, &QListWidget::itemClicked, this, [this, col] { OnUnitChosen(col); });
        connect(list, &QListWidget::itemActivated, this, [this, col] { OnUnitChosen(col); });
        unitLists_[static_cast<std::size_t>(col)] = list;
    }

    connect(grid_, &Grid::KeyPress, this, &DataFormWindow::OnGridKey);
    connect(grid_, &Grid::DblClick, this, [this] {
        // Only reading rows of value columns open the editor, holding the cell's edit text all
        // selected.
        if (grid_->MouseRow() >= DataForm::kFirstReadingRow && form_.IsValueCol(grid_->MouseCol()))
            OpenEditor(Q(form_.EditText(grid_->Row(), grid_->Col(), separator_)), true);
    });
    connect(grid_, &Grid::MouseDown, this, [this] { OnGridMouseDown(); });
    connect(grid_, &Grid::MouseUp, this, [this] { OnGridMouseUp(); });
    connect(grid_, &Grid::SelChange, this, &DataFormWindow::OnSelChange);
    // Focus in the grid enables the Edit menu; eventFilter disables it on a real focus loss.
    connect(grid_, &Grid::GotFocus, this, [this] { SetEditMenu(true); });

    connect(gwtEdit_, &QLineEdit::returnPressed, this, &DataFormWindow::EnterGWT);
    connect(unitWeightBox_, &QLineEdit::returnPressed, this, &DataFormWindow::EnterUnitWeight);
    unitWeightBox_->installEventFilter(this);
    connect(faultyData_, &QCheckBox::toggled, this, [this] { ApplyFaultyFilter(); });
    connect(check1_, &QCheckBox::toggled, this, &DataFormWindow::OnRecalibrate);
    connect(calOption_[0], &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            calValue_->setText(QStringLiteral("0"));
    });
    connect(calOption_[1], &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            calValue_->setText(QStringLiteral("1"));
    });
    connect(reCal_, &QPushButton::clicked, this, &DataFormWindow::OnApply);
    connect(ok_, &QPushButton::clicked, this, [this] {
        // The sub-window of the main window closes with its window.
        if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
            sub->close();
        else
            close();
    });

    // Also refreshed by showEvent and ShowSoundingAgain.
    unitWeightBox_->setText(Q(form_.UnitWeightText(separator_)));
}

// Returns nullptr outside 1..size-1. Activate and OnGridMouseDown use the result without a check,
// for column 1 and for value columns.
QListWidget* DataFormWindow::UnitList(int col) const
{
    if (col < 1 || col >= static_cast<int>(unitLists_.size()))
        return nullptr;
    return unitLists_[static_cast<std::size_t>(col)];
}

// The grid's cell source: reading texts are formatted with the display separator each time they
// are asked for.
QString DataFormWindow::CellText(int row, int col) const { return Q(form_.CellText(row, col, separator_)); }

// ---------------------------------------------------------------- the grid

void DataFormWindow::Load()
{
    // While this is set, OnSelChange ignores the selection changes the grid makes as its rows and
    // columns are reset.
    loading_ = true;
    BusyPointer busy(ui_);
    HideEditor();
    HideUnitLists();
    form_.Load();
    // Redraw is off while the shape and header texts change, so the grid paints once.
    grid_->SetRedraw(false);
    grid_->SetCols(form_.Cols());
    grid_->SetRows(form_.Rows());
    grid_->SetFixedRows(DataForm::kFirstReadingRow);
    grid_->SetFixedCols(1);
    for (int c = 0; c < form_.Cols(); ++c) {
        // Only the title and unit rows are stored as grid texts; reading rows come from the cell
        // source.
        grid_->SetTextAt(DataForm::kTitleRow, c, form_.CellText(DataForm::kTitleRow, c));
        grid_->SetTextAt(DataForm::kUnitRow, c, form_.CellText(DataForm::kUnitRow, c));
        grid_->SetColAlignment(c, kGridAlignCentre);
        grid_->SetFixedAlignment(c, kGridAlignCentre);
    }
    grid_->SetRedraw(true);
    RefreshCells();
    // The filter sets a height for each reading row, so it is applied again over the rebuilt rows.
    if (faultyData_->isChecked())
        ApplyFaultyFilter();
    // "0.00" is the display pattern passed to the form; leaving the GWT box uses "0.##" instead.
    ShowGWT("0.00");
    loading_ = false;
}

void DataFormWindow::ShowSoundingAgain()
{
    // Redraws the reading cells without rebuilding the grid's shape, unlike Load.
    RefreshCells();
    // A box the user is typing in keeps the typing: leaving it stores it.
    if (gwtEdit_->isModified())
        gwtLabel_->setText(Q(form_.GWTLabel()));
    else
        ShowGWT("0.00");
    if (!unitWeightBox_->isModified())
        unitWeightBox_->setText(Q(form_.UnitWeightText(separator_)));
}

// Marks every reading row changed, so the grid asks the source for their texts again.
void DataFormWindow::RefreshCells() { grid_->CellsChanged(DataForm::kFirstReadingRow, grid_->Rows() - 1); }

// Start and end rows as the grid reports them.
RowSelection DataFormWindow::SelectedRows() const { return RowSelection{grid_->SelStartRow(), grid_->SelEndRow()}; }

void DataFormWindow::EnterGWT()
{
    // Cleared first so that the FocusOut handler in eventFilter does not enter the same value a
    // second time when the box later loses focus.
    gwtEdit_->setModified(false);
    const std::optional<std::string> shown = form_.EnterGWT(gwtEdit_->text().toStdString(), separator_);
    // The form refused the text; the box keeps what was typed.
    if (!shown)
        return;
    gwtEdit_->setText(Q(*shown));
    RefreshCells();
}

void DataFormWindow::EnterUnitWeight()
{
    unitWeightBox_->setModified(false);
    // A refused value is replaced by the form's current unit weight.
    if (form_.EnterUnitWeight(unitWeightBox_->text().toStdString(), separator_))
        RefreshCells();
    else
        unitWeightBox_->setText(Q(form_.UnitWeightText(separator_)));
}

void DataFormWindow::ShowGWT(const char* pattern)
{
    gwtLabel_->setText(Q(form_.GWTLabel()));
    gwtEdit_->setText(Q(form_.GWTText(pattern, separator_)));
}

// ---------------------------------------------------------------- activation

void DataFormWindow::Activate()
{
    // Enabled while the window is active; closeEvent disables it again.
    menus_.SetEnabled(menu::PrintCptData, true);
    const QListWidget* list = UnitList(1);
    // Widths are set in twips, converted from the pixel width of the first unit list.
    for (int c = 0; c < grid_->Cols(); ++c) {
        grid_->SetFixedAlignment(c, kGridAlignCentre);
        grid_->SetColWidth(c, PixelsToTwips(list->width()));
    }
    grid_->SetRowHeight(DataForm::kUnitRow, PixelsToTwips(list->height()));
    // Puts the cursor on the first reading, column 1.
    grid_->SetRow(DataForm::kFirstReadingRow);
    grid_->SetCol(1);
    SetEditMenu(true);
    // The unit system may have changed while another window was active.
    ShowGWT("0.00");
}

void DataFormWindow::Deactivate() { SetEditMenu(false); }

void DataFormWindow::SetEditMenu(bool enabled)
{
    menus_.SetEnabled(menu::EditMenu, enabled);
    // Insert Copied Rows follows the clipboard's state whether the Edit menu is being enabled or
    // disabled.
    menus_.SetEnabled(menu::InsertCopiedRows, clipboard_.ClipboardFull());
}

// Each showing refreshes the GWT and unit weight texts from the form.
void DataFormWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    ShowGWT("0.00");
    unitWeightBox_->setText(Q(form_.UnitWeightText(separator_)));
}

void DataFormWindow::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // A window of its own (not in the main window's MDI area) learns of its
    // activation from the window system.
    if (event->type() == QEvent::ActivationChange && isWindow()) {
        if (isActiveWindow())
            Activate();
        else
            Deactivate();
    }
}

void DataFormWindow::closeEvent(QCloseEvent* event)
{
    HideEditor();
    SetEditMenu(false);
    // File > Print CPT Data prints this window's grid: not without it.
    menus_.SetEnabled(menu::PrintCptData, false);
    event->accept();
    // closed_ makes sure Closed is emitted only once, even if the window receives a second close
    // event. DataFormCommands::WindowClosed drops its pointers on it.
    if (!closed_) {
        closed_ = true;
        emit Closed();
    }
}

bool DataFormWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == grid_ && event->type() == QEvent::FocusOut) {
        // Opening a menu takes the focus for a moment: the Edit menu must
        // stay usable then.
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // An activation change is also excluded: Activate and Deactivate set the menu state in
        // that case.
        if (reason != Qt::PopupFocusReason && reason != Qt::MenuBarFocusReason &&
            reason != Qt::ActiveWindowFocusReason)
            SetEditMenu(false);
    } else if (watched == editBox_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Return and Enter store the cell and move down; Space stores and moves right. Returning
        // true keeps the key from the line edit.
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
            StoreEditor(key == Qt::Key_Space);
            return true;
        }
        if (key == Qt::Key_Escape) {
            HideEditor();
            grid_->setFocus();
            return true;
        }
    } else if (watched == editBox_ && event->type() == QEvent::FocusOut) {
        // Clicking elsewhere leaves the cell as it was.
        if (static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason)
            HideEditor();
    } else if ((watched == gwtEdit_ || watched == unitWeightBox_) && event->type() == QEvent::FocusOut) {
        // Tab or a click keeps a typed value as Enter does; a menu opening
        // for a moment does not end the edit.
        auto* box = static_cast<QLineEdit*>(watched);
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        const bool editGoesOn = reason == Qt::PopupFocusReason || reason == Qt::MenuBarFocusReason;
        if (box->isModified() && !editGoesOn) {
            if (box == gwtEdit_)
                EnterGWT();
            else
                EnterUnitWeight();
        }
        // After leaving, the GWT box is shown with "0.##". The exception is a menu taking the
        // focus while a typed value is still pending, which keeps the text.
        if (watched == gwtEdit_ && !(box->isModified() && editGoesOn))
            ShowGWT("0.##");
    }
    return QWidget::eventFilter(watched, event);
}

// ---------------------------------------------------------------- cell editor

void DataFormWindow::OpenEditor(const QString& text, bool selectAll)
{
    // Opens on the current cell rather than the mouse cell, and only on reading rows of value
    // columns.
    const int row = grid_->Row(), col = grid_->Col();
    if (row < DataForm::kFirstReadingRow || !form_.IsValueCol(col))
        return;
    editRow_ = row;
    editCol_ = col;
    grid_->ScrollToCell(row, col);
    const QRect cell = grid_->CellRect(row, col);
    const int inset = TwipsToPixels(kEditorInsetTwips);
    editBox_->setGeometry(cell.left() + inset, cell.top() + inset, cell.width(), cell.height());
    editBox_->setText(text);
    editBox_->show();
    editBox_->raise();
    editBox_->setFocus();
    if (selectAll)
        editBox_->selectAll();
    else
        editBox_->end(false);
}

void DataFormWindow::HideEditor()
{
    // -1 marks that no cell is being edited; StoreEditor returns early on it.
    editRow_ = editCol_ = -1;
    if (editBox_)
        editBox_->hide();
}

void DataFormWindow::StoreEditor(bool moveRight)
{
    // Copied before HideEditor resets editRow_ and editCol_ to -1.
    const int row = editRow_, col = editCol_;
    const std::string typed = editBox_->text().toStdString();
    HideEditor();
    grid_->setFocus();
    if (row < 0)
        return;
    const int32_t before = form_.Sounding().Count();
    if (!form_.StoreCell(row, col, typed, separator_))
        return; // refused and told; the cell keeps its text
    // A changed count means a reading was added, so the row count changes and a full Load is
    // needed; otherwise only that row is redrawn.
    if (form_.Sounding().Count() != before)
        Load(); // the blank row became a reading
    else
        grid_->CellsChanged(row, row);
    // The cursor goes back to the stored cell before it moves on.
    grid_->SetRow(row);
    grid_->SetCol(col);
    const int lastRow = grid_->Rows() - 1, lastCol = grid_->Cols() - 1;
    // Space wraps: with lastCol 4, storing column 4 of row 10 of 20 moves to row 11, column 1. At
    // the last cell it beeps and stays.
    if (!moveRight) {
        MoveDown(true);
    } else if (col < lastCol) {
        grid_->SetCol(col + 1);
    } else if (row < lastRow) {
        grid_->SetRow(row + 1);
        grid_->SetCol(1);
    } else {
        ui_.Beep();
    }
    grid_->ScrollToCell(grid_->Row(), grid_->Col());
}

void DataFormWindow::MoveDown(bool beepAtEnd)
{
    if (grid_->Row() < grid_->Rows() - 1)
        grid_->SetRow(grid_->Row() + 1);
    else if (beepAtEnd)
        ui_.Beep();
    // Scrolls even when the cursor did not move, so the current cell stays visible.
    grid_->ScrollToCell(grid_->Row(), grid_->Col());
}

void DataFormWindow::OnGridKey(int keyAscii)
{
    // Enter in the grid moves down, without a beep at the last row.
    if (keyAscii == '\r') {
        MoveDown(false);
        return;
    }
    // Characters below space, and DEL, open no editor.
    if (keyAscii < ' ' || keyAscii == 127)
        return; // control keys (Ctrl+C and the like) belong to the menus
    if (StartsEditorWithKey(keyAscii, separator_))
        OpenEditor(QString(QChar(keyAscii)), false);
    else
        OpenEditor(Q(form_.EditText(grid_->Row(), grid_->Col(), separator_)), true);
}

// ---------------------------------------------------------------- unit row

void DataFormWindow::OnGridMouseDown()
{
    HideEditor();
    const int row = grid_->MouseRow(), col = grid_->MouseCol();
    if (row != DataForm::kUnitRow || !form_.IsValueCol(col)) {
        HideUnitLists();
        return;
    }
    selectingColumn_ = true;
    // Clicking a unit cell selects that column's readings. selectingColumn_ keeps OnSelChange from
    // widening the selection to whole rows.
    grid_->SelectBlock(DataForm::kFirstReadingRow, col, grid_->Rows() - 1, col);
    selectingColumn_ = false;
    // Hides the other lists but keeps listCol_; only a call with a negative except clears it.
    HideUnitLists(col);
    QListWidget* list = UnitList(col);
    const QRect cell = grid_->CellRect(DataForm::kUnitRow, col);
    list->setGeometry(cell.left(), cell.top(), cell.width(), list->height());
    // Marks the column's present unit as current, or none if that unit is not in the list.
    const QList<QListWidgetItem*> match = list->findItems(Q(form_.ColumnUnit(col)), Qt::MatchExactly);
    list->clearSelection();
    list->setCurrentItem(match.isEmpty() ? nullptr : match.front());
    list->show();
    list->raise();
    list->setFocus();
    listCol_ = col;
}

void DataFormWindow::OnGridMouseUp()
{
    // The grid may have changed the unit row's height on the click; it is set back to the list's
    // height.
    if (const QListWidget* list = UnitList(1))
        grid_->SetRowHeight(DataForm::kUnitRow, PixelsToTwips(list->height()));
}

void DataFormWindow::OnUnitChosen(int col)
{
    QListWidget* list = UnitList(col);
    // Choices from a hidden list, or with no current item, are ignored.
    if (!list || !list->isVisible() || !list->currentItem() || !form_.IsValueCol(col))
        return;
    const std::string unit = list->currentItem()->text().toStdString();
    selectingColumn_ = true;
    grid_->SelectBlock(DataForm::kFirstReadingRow, col, grid_->Rows() - 1, col);
    selectingColumn_ = false;
    // If the form refuses the unit, the lists close and the grid is left as it was.
    if (!form_.ChangeUnit(col, unit)) {
        HideUnitLists();
        return;
    }
    grid_->SetTextAt(DataForm::kUnitRow, col, unit);
    // Alignment is reapplied to the value columns after the unit text changes.
    for (int c = 1; c < grid_->Cols(); ++c)
        grid_->SetColAlignment(c, kGridAlignCentre);
    RefreshCells();
    if (faultyData_->isChecked())
        ApplyFaultyFilter();
    HideUnitLists();
    grid_->setFocus();
}

// With except negative, every list hides and listCol_ is cleared.
void DataFormWindow::HideUnitLists(int except)
{
    for (int col = 1; col < static_cast<int>(unitLists_.size()); ++col)
        if (col != except && unitLists_[static_cast<std::size_t>(col)])
            unitLists_[static_cast<std::size_t>(col)]->hide();
    if (except < 0)
        listCol_ = -1;
}

// ---------------------------------------------------------------- filter, selection, recalibration

void DataFormWindow::ApplyFaultyFilter()
{
    // Off, every reading row gets the title row's height. On, faulty rows get one more and all
    // other rows 1, which collapses them: with a title height of 240, faulty rows are 241 and the
    // rest 1.
    const bool on = faultyData_->isChecked();
    const int titleHeight = grid_->RowHeight(DataForm::kTitleRow);
    for (int r = DataForm::kFirstReadingRow; r < grid_->Rows(); ++r)
        grid_->SetRowHeight(r, !on ? titleHeight : form_.IsFaultyRow(r) ? titleHeight + 1 : 1);
}

void DataFormWindow::OnSelChange()
{
    if (loading_)
        return; // the grid's own clamping while it is rebuilt
    const int lastCol = grid_->Cols() - 1;
    // A selection spanning several rows is widened to columns 1..lastCol. With 5 columns, rows 5–7
    // × columns 2–3 becomes rows 5–7 × columns 1–4; the SelectBlock raises SelChange again.
    if (!selectingColumn_ && grid_->SelEndRow() > grid_->SelStartRow() &&
        (grid_->SelStartCol() != 1 || grid_->SelEndCol() != lastCol)) {
        // A selection of several rows takes whole readings.
        grid_->SelectBlock(grid_->SelStartRow(), 1, grid_->SelEndRow(), lastCol);
        return;
    }
    // An empty caption leaves the frame's title as it was.
    const std::string caption = form_.RecalCaption(grid_->SelStartCol());
    if (!caption.empty())
        recalFrame_->setTitle(Q(caption));
}

void DataFormWindow::OnRecalibrate(bool on) { recalFrame_->setEnabled(on); }

void DataFormWindow::OnApply()
{
    // Multiplies when the second option is checked and adds otherwise. A successful recalibration
    // changes values, so the grid is fully reloaded.
    if (form_.Recalibrate(grid_->SelStartCol(), calOption_[1]->isChecked(), calValue_->text().toStdString(),
                          separator_))
        Load();
}

} // namespace sondrix
