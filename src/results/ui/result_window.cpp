/*
 * Builds the Qt side of a results window. ResultTableModel presents a ResultTable to a table view
 * and moves the table's fixed row 0 and column 0 into the view's headers. ResultWindow places two
 * such grids, the total labels and the plot button where the form's twips layout says. The form's
 * change listener records what changed and schedules at most one refresh per pass of the event
 * loop. That refresh rereads table sizes and column widths only after a table change, and it
 * always rewrites the totals. Show, activation, state-change and resize events rerun ResizeForm,
 * which does nothing while the layout is LayoutBusy or the window is minimised.
 */
#include "results/ui/result_window.h"

#include "core/core_state.h"
#include "platform/twips.h"
#include "platform/windowed_table.h"
#include "results/result_report.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLocale>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QShortcut>
#include <QTableView>
#include <QTimer>

#include <algorithm>
#include <climits>

namespace sondrix {

namespace {

// Every result is vertically centred. Left, and any value no case handles, falls through to left
// alignment.
Qt::Alignment ToQt(CellAlignment alignment)
{
    switch (alignment) {
    case CellAlignment::Right:
        return Qt::AlignRight | Qt::AlignVCenter;
    case CellAlignment::Centre:
        return Qt::AlignHCenter | Qt::AlignVCenter;
    case CellAlignment::Left:
        break;
    }
    return Qt::AlignLeft | Qt::AlignVCenter;
}

// The separator is stored as a char, so the locale's decimal point is used only when it is a
// single ASCII character; otherwise '.' is used.
char LocaleDecimalSeparator()
{
    const QString point = QLocale().decimalPoint();
    if (point.size() == 1 && point.at(0).unicode() < 128)
        return static_cast<char>(point.at(0).unicode());
    return '.';
}

QString Q(const std::string& text)
{
    return QString::fromStdString(text);
}

// Converts the twips rectangle to pixels and clamps a negative width or height to 0, so
// setGeometry never gets a negative size. The rect's visible flag then shows or hides the widget.
void Place(QWidget* widget, const ControlRect& rect)
{
    widget->setGeometry(TwipsToPixels(rect.left), TwipsToPixels(rect.top), std::max(0, TwipsToPixels(rect.width)),
                        std::max(0, TwipsToPixels(rect.height)));
    widget->setVisible(rect.visible);
}

// The total is shown as plain text, so a value is never taken as rich text, right-aligned in a
// framed box on a grey background.
QLabel* TotalValueLabel(QWidget* parent, const char* name)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setAutoFillBackground(true);
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    label->setPalette(palette);
    label->setFrameShape(QFrame::Box);
    label->setLineWidth(1);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

QLabel* CaptionLabel(QWidget* parent, const char* name, const char* text, bool wrap)
{
    auto* label = new QLabel(QString::fromUtf8(text), parent);
    label->setObjectName(name);
    label->setWordWrap(wrap);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

// The inner rows view is set up read-only. The wrapper is what gets returned and stored as the
// grid.
QTableView* MakeGridView(QWidget* parent, const char* name, ResultTableModel* model)
{
    auto* table = new WindowedTableView(parent);
    table->setObjectName(name);
    QTableView* view = table->RowsView();
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setWordWrap(false);
    view->setCornerButtonEnabled(false);
    // Uniform rows keep a table of any length instant to show and scroll.
    // Set over a model's rows, each row was resized and announced one by one
    // (Proceed of the Dutch pile at 1,000,000 readings: 202 ms that way,
    // 76 ms with uniform rows). The view holds only the rows on screen: over
    // the whole table its header kept a section a row, 8 MB a window at
    // 1,000,000 readings, made again on every Proceed (Dutch pile 68 -> 51 ms,
    // medians of three; peak memory with the eight analyses 152 -> 121 MB).
    QHeaderView* rows = view->verticalHeader();
    rows->setSectionResizeMode(QHeaderView::Fixed);
    // Every row is fixed at one font line plus 4 pixels.
    rows->setDefaultSectionSize(view->fontMetrics().height() + 4);
    rows->setDefaultAlignment(Qt::AlignCenter);
    view->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    view->horizontalHeader()->setHighlightSections(false);
    view->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    table->setModel(model);
    return table;
}

} // namespace

// --- ResultTableModel --------------------------------------------------------

ResultTableModel::ResultTableModel(const ResultTable& table, QObject* parent)
    : QAbstractTableModel(parent), table_(table), separator_(LocaleDecimalSeparator())
{
    // The view's size leaves out the table's fixed row 0 and column 0, and max keeps a table with
    // no body at 0. Example: a table of 5 rows and 4 columns shows 4 rows and 3 columns.
    rows_ = std::max(0, table_.Rows() - 1);
    cols_ = std::max(0, table_.Cols() - 1);
}

// Begin/end reset brackets the size reread, so attached views drop their cached indexes and ask
// rowCount and columnCount again.
void ResultTableModel::Refresh()
{
    beginResetModel();
    rows_ = std::max(0, table_.Rows() - 1);
    cols_ = std::max(0, table_.Cols() - 1);
    endResetModel();
}

int ResultTableModel::rowCount(const QModelIndex& parent) const
{
    // The table is flat: only the invisible root has children.
    return parent.isValid() ? 0 : rows_;
}

int ResultTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : cols_;
}

QVariant ResultTableModel::data(const QModelIndex& index, int role) const
{
    // View cell (r, c) reads table cell (r + 1, c + 1). Example: view row 0 is table row 1, the
    // unit row.
    const int row = index.row() + 1;
    const int col = index.column() + 1;
    // The table may have been reset since the view last read its size.
    if (!index.isValid() || row >= table_.Rows() || col >= table_.Cols())
        return QVariant();
    switch (role) {
    case Qt::DisplayRole: {
        std::string text = table_.Text(row, col);
        // Only cells the table marks as numbers get the locale separator; text cells pass through
        // unchanged.
        if (table_.IsNumber(row, col))
            text = LocalizeNumberText(std::move(text), separator_);
        return Q(text);
    }
    case Qt::TextAlignmentRole:
        // The unit row takes the column's fixed-row alignment, like the header above it. Body rows
        // use the column's own alignment.
        return QVariant::fromValue(row == 1 ? ToQt(table_.FixedAlignment(col)) : ToQt(table_.ColAlignment(col)));
    case Qt::BackgroundRole:
        if (row == 1) // the unit row, as the title row looks
            return QColor(0xE0, 0xE0, 0xE0);
        break;
    default:
        break;
    }
    return QVariant();
}

QVariant ResultTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Horizontal headers are row 0's titles, and vertical headers are column 0's text of the same
    // table row. Both are shifted by one, as in data().
    if (orientation == Qt::Horizontal) {
        const int col = section + 1;
        if (col >= table_.Cols())
            return QVariant();
        if (role == Qt::DisplayRole)
            return Q(table_.Title(col));
        if (role == Qt::TextAlignmentRole)
            return QVariant::fromValue(ToQt(table_.FixedAlignment(col)));
        return QVariant();
    }
    const int row = section + 1;
    if (row >= table_.Rows())
        return QVariant();
    if (role == Qt::DisplayRole)
        return Q(table_.Text(row, 0));
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(ToQt(table_.FixedAlignment(0)));
    return QVariant();
}

// --- ResultWindow ------------------------------------------------------------

ResultWindow::ResultWindow(ResultForm& model, CoreState& core, QWidget* parent)
    : QWidget(parent), model_(model), core_(core), separator_(LocaleDecimalSeparator())
{
    setWindowTitle(QStringLiteral("Results"));
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(9.75);
    font.setBold(true);
    setFont(font);

    toeFrame_ = new QGroupBox(QStringLiteral("Toe Resistance"), this);
    toeFrame_->setObjectName("ToeFrame");
    // The model keeps a reference to the form's table rather than a copy, and it is deleted along
    // with the window, its parent.
    toeModel_ = new ResultTableModel(model_.ToeGrid(), this);
    toeGrid_ = MakeGridView(toeFrame_, "ToeGrid", toeModel_);
    rttLabel_ = CaptionLabel(toeFrame_, "rtt_label", "Unit Toe Resistance", true);
    rttVal_ = TotalValueLabel(toeFrame_, "rtt_val");
    rtLabel_ = CaptionLabel(toeFrame_, "Rt_label", "Toe Resistance", true);
    rtVal_ = TotalValueLabel(toeFrame_, "Rt_val");

    shaftFrame_ = new QGroupBox(QStringLiteral("Shaft Resistance"), this);
    shaftFrame_->setObjectName("ShaftFrame");
    shaftModel_ = new ResultTableModel(model_.ShaftGrid(), this);
    shaftGrid_ = MakeGridView(shaftFrame_, "ShaftGrid", shaftModel_);
    rsLabel_ = CaptionLabel(shaftFrame_, "Rs_label", "Total Shaft Resistance", true);
    rsVal_ = TotalValueLabel(shaftFrame_, "Rs_val");

    ruLabel_ = CaptionLabel(this, "Ru_label", "Pile Capacity, Ru =", false);
    ruVal_ = TotalValueLabel(this, "Ru_val");
    plotButton_ = new QPushButton(QStringLiteral("Plot Values"), this);
    plotButton_->setObjectName("PlotButton");
    connect(plotButton_, &QPushButton::clicked, this, &ResultWindow::PlotValues);

    // The window sees Esc before its controls do.
    auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    // With this context, Esc also fires while focus is in a grid or a button inside the window.
    esc->setContext(Qt::WidgetWithChildrenShortcut);
    connect(esc, &QShortcut::activated, this, &ResultWindow::HideWindow);

    const ResultLayout& layout = model_.Layout();
    // WO and HO are outer sizes in twips, so the non-client part is taken off and the result is
    // clamped to at least 1 pixel. Example: WO 9000 gives a client width of 8880 twips.
    resize(std::max(1, TwipsToPixels(layout.WO - kNonClientWidth)),
           std::max(1, TwipsToPixels(layout.HO - kNonClientHeight)));

    // The listener captures this, and the destructor clears it so the form never calls into a
    // deleted window.
    model_.SetChangeListener([this](ResultChange change) { OnModelChanged(change); });
    // tablesChanged_ starts true, so this first refresh reads the table sizes and column widths.
    RefreshNow();
    ResizeForm();
}

ResultWindow::~ResultWindow()
{
    model_.SetChangeListener(nullptr);
}

double ResultWindow::FormWidthTwips() const
{
    // The non-client width is added back because the layout works on the outer size.
    return PixelsToTwips(width()) + kNonClientWidth;
}

double ResultWindow::FormHeightTwips() const
{
    return PixelsToTwips(height()) + kNonClientHeight;
}

bool ResultWindow::IsMinimised() const
{
    // Inside an MDI area, the minimised state belongs to the sub-window, not to this widget.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
        return sub->isMinimized();
    return isMinimized();
}

void ResultWindow::ResizeForm()
{
    ResultLayout& layout = model_.Layout();
    // While minimised, the window's small size is never passed to the layout.
    if (layout.LayoutBusy || IsMinimised())
        return;
    // The layout computes the control rectangles from the outer size, and ApplyLayout then moves
    // the widgets to them.
    layout.ResizeForm(FormWidthTwips(), FormHeightTwips());
    ApplyLayout();
}

void ResultWindow::ApplyLayout()
{
    const ResultLayout& layout = model_.Layout();
    Place(toeFrame_, layout.ToeFrame);
    Place(toeGrid_, layout.ToeGrid);
    Place(rttLabel_, layout.rtt_label);
    Place(rttVal_, layout.rtt_val);
    Place(rtLabel_, layout.Rt_label);
    Place(rtVal_, layout.Rt_val);
    Place(shaftFrame_, layout.ShaftFrame);
    Place(shaftGrid_, layout.ShaftGrid);
    Place(rsLabel_, layout.Rs_label);
    Place(rsVal_, layout.Rs_val);
    Place(ruLabel_, layout.Ru_label);
    Place(ruVal_, layout.Ru_val);
    Place(plotButton_, layout.PlotButton);
    // The frame titles are read from the layout on each apply rather than fixed at construction.
    toeFrame_->setTitle(Q(layout.ToeFrameCaption));
    shaftFrame_->setTitle(Q(layout.ShaftFrameCaption));
}

void ResultWindow::ApplyTotals()
{
    // Format and plain text follow the locale; Str (Ru) never does.
    rttVal_->setText(Q(LocalizeNumberText(model_.rtt_val(), separator_)));
    rtVal_->setText(Q(LocalizeNumberText(model_.Rt_val(), separator_)));
    rsVal_->setText(Q(LocalizeNumberText(model_.Rs_val(), separator_)));
    // Ru_val is shown exactly as the form formats it, with no separator change.
    ruVal_->setText(Q(model_.Ru_val()));
}

void ResultWindow::ApplyColumnWidths(QTableView* view, const ResultTable& table)
{
    // Column 0 is the vertical header, so table column c is view column c - 1. Widths are
    // converted from twips and are at least 1 pixel.
    for (int c = 1; c < table.Cols(); ++c)
        view->setColumnWidth(c - 1, std::max(1, TwipsToPixels(table.ColWidth(c))));
}

void ResultWindow::RefreshNow()
{
    // The flag is cleared first, so a timer that is still pending sees that the refresh has run
    // and skips it.
    refreshPending_ = false;
    // The models are reset and the widths reapplied only after a table change; the totals are
    // rewritten on every refresh.
    if (tablesChanged_) {
        toeModel_->Refresh();
        shaftModel_->Refresh();
        ApplyColumnWidths(toeGrid_, model_.ToeGrid());
        ApplyColumnWidths(shaftGrid_, model_.ShaftGrid());
        tablesChanged_ = false;
    }
    ApplyTotals();
}

void ResultWindow::ScheduleRefresh()
{
    // However many changes arrive before the event loop runs, they produce one timer and one
    // refresh.
    if (refreshPending_)
        return;
    refreshPending_ = true;
    // Tying the timer to this means it never fires after the window is gone.
    QTimer::singleShot(0, this, [this] {
        if (refreshPending_)
            RefreshNow();
    });
}

void ResultWindow::OnModelChanged(ResultChange change)
{
    // Tables marks the models for a reset, and Totals needs nothing more than the refresh below.
    // Layout is applied at once, then ResizeForm lays the window out for its current size.
    switch (change) {
    case ResultChange::Tables:
        tablesChanged_ = true;
        break;
    case ResultChange::Totals:
        break;
    case ResultChange::Layout:
        ApplyLayout();
        ResizeForm();
        break;
    }
    ScheduleRefresh();
}

void ResultWindow::SetDecimalSeparator(char separator)
{
    // The window keeps a separator for the totals and each model keeps one for its cells. The
    // forced table refresh redraws both grids with the new separator at once.
    separator_ = separator;
    toeModel_->SetDecimalSeparator(separator);
    shaftModel_->SetDecimalSeparator(separator);
    tablesChanged_ = true;
    RefreshNow();
}

QLabel* ResultWindow::TotalLabel(const char* name) const
{
    // Finds a total label by object name, for example "rtt_val" or "Ru_val"; the result is null
    // when no child has that name.
    return findChild<QLabel*>(QString::fromLatin1(name));
}

void ResultWindow::HideWindow()
{
    // Hiding the MDI frame leaves no empty sub-window behind. The window then reports itself
    // inactive, so it stops being the one printing acts on.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
        sub->hide();
    else
        hide();
    emit ActiveChanged(false);
}

void ResultWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    ResizeForm();
}

void ResultWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) {
        // Activation of a child window of the main window is its
        // sub-window's; connect once.
        if (!sub->property("sondrixResultWindow").toBool()) {
            // The property marks the sub-window, so showing it again does not add a second
            // connection.
            sub->setProperty("sondrixResultWindow", true);
            connect(sub, &QMdiSubWindow::windowStateChanged, this,
                    [this](Qt::WindowStates before, Qt::WindowStates now) {
                        const bool was = before.testFlag(Qt::WindowActive);
                        const bool is = now.testFlag(Qt::WindowActive);
                        // The window is laid out again when it becomes active and when it leaves
                        // the minimised state.
                        if (is && !was)
                            ResizeForm();
                        if (is != was)
                            emit ActiveChanged(is);
                        if (before.testFlag(Qt::WindowMinimized) && !now.testFlag(Qt::WindowMinimized))
                            ResizeForm();
                    });
        }
    }
    RefreshNow();
    ResizeForm();
}

void ResultWindow::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // A top-level window reports its own activation here; inside an MDI area, the sub-window's
    // handler in showEvent does this instead.
    if (event->type() == QEvent::ActivationChange && qobject_cast<QMdiSubWindow*>(parentWidget()) == nullptr) {
        if (isActiveWindow())
            ResizeForm();
        emit ActiveChanged(isActiveWindow());
    } else if (event->type() == QEvent::WindowStateChange) {
        ResizeForm();
    }
}

void ResultWindow::closeEvent(QCloseEvent* event)
{
    // The close goes ahead only when the program is ending without saving. Otherwise it is refused
    // and the window is just hidden, so the window and its slot stay.
    if (core_.ClosingWithoutSave) {
        event->accept();
        return;
    }
    event->ignore();
    HideWindow();
}

std::pair<int, int> ResultWindow::SelectedDataRows() const
{
    // View row r shows grid row r + 1, which is data row r (row 0 is the
    // unit row).
    int first = INT_MAX;
    // first starts at INT_MAX and last at -1, so any range narrows them. A last still below 0
    // after the loop means nothing is selected.
    int last = -1;
    if (QItemSelectionModel* selection = shaftGrid_->selectionModel()) {
        for (const QItemSelectionRange& range : selection->selection()) {
            // Several ranges merge into one span from the topmost row to the bottommost, including
            // any rows between them.
            first = std::min(first, range.top());
            last = std::max(last, range.bottom());
        }
    }
    if (last < 0) {
        const QModelIndex current = shaftGrid_->currentIndex();
        // With no selection and no current cell the result is {1, 0}, where first is greater than
        // last, meaning no rows.
        if (!current.isValid())
            return {1, 0};
        first = last = current.row();
    }
    // The lower bound 1 drops the unit row, and the upper end is clamped to the shaft table's data
    // rows. Example: view rows 0 to 3 give data rows 1 to 3.
    return {std::max(first, 1), std::min(last, model_.ShaftGrid().DataRows())};
}

void ResultWindow::PlotValues()
{
    const auto [first, last] = SelectedDataRows();
    // Without a handler, Plot Values does nothing; ResultWindows::Window sets one when it creates
    // the window.
    if (plotHandler_)
        plotHandler_(first, last);
}

void ResultWindow::Print2File(const std::string& fileName)
{
    sondrix::Print2File(model_, core_.Info, fileName);
}

void ResultWindow::LPrint(Surface& device)
{
    // The core's shared HeaderOffset is reset to kReportHeaderOffset before each print and then
    // passed to the report.
    core_.HeaderOffset = kReportHeaderOffset;
    sondrix::LPrint(model_, core_.Info, device, core_.HeaderOffset);
}

} // namespace sondrix
