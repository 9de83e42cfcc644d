/*
 * Lays out the summary window in twips with a fixed size: a header, one row per SummaryForm row
 * (method name, Rt, Rs and Ru boxes and a Reset button), a copy button and painted table rules.
 * The constructor sets the model's change listener and the destructor clears it. While the
 * listener is set, ShowRows copies each row's texts and enabled state into the labels. Activation
 * calls the model's LoadStuff, either through the host's sub-window hook or, for a top-level
 * window, through changeEvent. Closing only hides the window unless closingWithoutSave reports
 * that the program is ending.
 */
#include "results/ui/summary_window.h"

#include "base/ui_services.h"
#include "platform/twips.h"
#include "results/result_table.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLocale>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPushButton>

#include <stdexcept>

namespace sondrix {

namespace {

// Converts each field separately; at 15 twips per pixel, a 1095 x 255 value box becomes 73 x 17
// pixels.
QRect TwipsRect(int left, int top, int width, int height)
{
    return QRect(TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width), TwipsToPixels(height));
}

// The font is set before adjustSize, so the label is sized in that font; only the position comes
// from twips.
QLabel* PlainLabel(QWidget* parent, const QString& text, int left, int top, const QFont& font)
{
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText); // method names as the project file gives them
    label->setText(text);
    label->setFont(font);
    label->adjustSize();
    label->move(TwipsToPixels(left), TwipsToPixels(top));
    return label;
}

// Every box in a column shares one object name, so a row's box is found by index through RtVal and
// the like, not by name.
QLabel* ValueLabel(QWidget* parent, const char* name, int left, int top)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setTextFormat(Qt::PlainText);
    label->setFrameShape(QFrame::Box);
    label->setLineWidth(1);
    label->setGeometry(TwipsRect(left, top, 1095, 255));
    return label;
}

// Falls back to '.' when the locale's separator is longer than one character or not ASCII, because
// the model takes a single char.
char LocaleDecimalSeparator()
{
    const QString point = QLocale().decimalPoint();
    if (point.size() == 1 && point.at(0).unicode() < 128)
        return static_cast<char>(point.at(0).unicode());
    return '.';
}

} // namespace

SummaryWindow::SummaryWindow(SummaryForm& model, UiServices& ui, std::function<bool()> closingWithoutSave,
                             QWidget* parent)
    : QWidget(parent), model_(model), ui_(ui), closingWithoutSave_(std::move(closingWithoutSave)),
      separator_(LocaleDecimalSeparator())
{
    setWindowTitle(QStringLiteral("Summary"));
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(9.75);
    font.setBold(true);
    setFont(font);
    QFont small = font;
    small.setPointSizeF(8.25);

    PlainLabel(this, QStringLiteral("Method"), 480, 360, font);
    PlainLabel(this, QStringLiteral("R"), 2370, 360, font);
    // Each small subscript letter sits lower than its R (480 against 360 twips), which gives the
    // headings Rt, Rs and Ru.
    PlainLabel(this, QStringLiteral("t"), 2520, 480, small);
    PlainLabel(this, QStringLiteral("R"), 3600, 360, font);
    PlainLabel(this, QStringLiteral("s"), 3720, 480, small);
    PlainLabel(this, QStringLiteral("R"), 4680, 375, font);
    PlainLabel(this, QStringLiteral("u"), 4800, 480, small);

    for (int i = 1; i <= SummaryForm::kRows; ++i) {
        // Row i starts at 840 + (i-1)*360 twips, so row 3 starts at 1560.
        const int y = RowTop(i);
        RowControls& row = rows_[static_cast<std::size_t>(i - 1)];
        row.name = PlainLabel(this, QString::fromStdString(model_.RowAt(i).MethodName), 240, y, font);
        row.name->setObjectName(QStringLiteral("Method_Name%1").arg(i));
        // The value boxes sit 45 twips below the top of the row's name label.
        row.rt = ValueLabel(this, "Rt_val", 2070, y + 45);
        row.rs = ValueLabel(this, "Rs_val", 3390, y + 45);
        row.ru = ValueLabel(this, "Ru_val", 4710, y + 45);
        row.reset = new QPushButton(QStringLiteral("Reset"), this);
        row.reset->setObjectName(QStringLiteral("ResetBtn%1").arg(i));
        row.reset->setGeometry(TwipsRect(5880, y, 735, 255));
        // i is captured by value, so each Reset button acts on its own 1-based row.
        connect(row.reset, &QPushButton::clicked, this, [this, i] { model_.ResetBtn(i); });
    }

    copyButton_ = new QPushButton(QStringLiteral("Copy to Clipboard"), this);
    copyButton_->setObjectName(QStringLiteral("CopyButton"));
    copyButton_->setGeometry(TwipsRect(4560, kTableBottom + 120, 2055, 255));
    connect(copyButton_, &QPushButton::clicked, this, [this] { model_.CopyStuff(ui_, separator_); });

    setFixedSize(TwipsToPixels(kClientWidth), TwipsToPixels(kClientHeight));
    // Set before the first ShowRows; from then on every call of the listener refreshes the labels.
    model_.SetChangeListener([this] { ShowRows(); });
    ShowRows();
}

SummaryWindow::~SummaryWindow()
{
    // Cleared so that the model never calls back into a destroyed window.
    model_.SetChangeListener(nullptr);
}

const SummaryWindow::RowControls& SummaryWindow::Controls(int index) const
{
    // Rows are 1-based like the model's RowAt; an index of 0 or kRows+1 throws instead of reading
    // outside rows_.
    if (index < 1 || index > SummaryForm::kRows)
        throw std::out_of_range("Subscript out of range: summary row " + std::to_string(index));
    return rows_[static_cast<std::size_t>(index - 1)];
}

QLabel* SummaryWindow::MethodName(int index) const { return Controls(index).name; }
QLabel* SummaryWindow::RtVal(int index) const { return Controls(index).rt; }
QLabel* SummaryWindow::RsVal(int index) const { return Controls(index).rs; }
QLabel* SummaryWindow::RuVal(int index) const { return Controls(index).ru; }
QPushButton* SummaryWindow::ResetBtn(int index) const { return Controls(index).reset; }

void SummaryWindow::ShowRows()
{
    for (int i = 1; i <= SummaryForm::kRows; ++i) {
        const SummaryForm::Row& row = model_.RowAt(i);
        const RowControls& c = Controls(i);
        // Rt and Rs are shown with the window's separator; Ru is shown exactly as the model holds
        // it.
        c.rt->setText(QString::fromStdString(LocalizeNumberText(row.Rt, separator_)));
        c.rs->setText(QString::fromStdString(LocalizeNumberText(row.Rs, separator_)));
        c.ru->setText(QString::fromStdString(row.Ru));
        // A disabled row greys out its four labels but leaves its Reset button enabled.
        for (QLabel* label : {c.name, c.rt, c.rs, c.ru})
            label->setEnabled(row.Enabled);
    }
}

void SummaryWindow::SetDecimalSeparator(char separator)
{
    separator_ = separator;
    // Redrawn at once, so the new separator appears without waiting for a model change.
    ShowRows();
}

void SummaryWindow::HideWindow()
{
    // Inside the MDI area the sub-window frame is hidden rather than just its contents.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
        sub->hide();
    else
        hide();
}

void SummaryWindow::Activated()
{
    model_.LoadStuff();
}

void SummaryWindow::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    QPainter painter(this);
    painter.setPen(QPen(palette().color(QPalette::WindowText), 1));
    auto line = [&](int x1, int y1, int x2, int y2) {
        painter.drawLine(TwipsToPixels(x1), TwipsToPixels(y1), TwipsToPixels(x2), TwipsToPixels(y2));
    };
    // The vertical rules separate the method, Rt, Rs and Ru columns over the whole table height.
    // The header rule runs at 720 twips, and the bottom rule runs across 6600 twips at
    // kTableBottom.
    for (int x : {1920, 3240, 4560})
        line(x, 0, x, kTableBottom);
    line(0, 720, 6000, 720);
    line(0, kTableBottom, 6600, kTableBottom);
}

void SummaryWindow::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // Only a top-level window reacts to activation here; inside the MDI area the host's
    // windowStateChanged hook calls Activated instead.
    if (event->type() == QEvent::ActivationChange && qobject_cast<QMdiSubWindow*>(parentWidget()) == nullptr &&
        isActiveWindow())
        Activated();
}

void SummaryWindow::closeEvent(QCloseEvent* event)
{
    // An empty closingWithoutSave counts as false, so the window then only hides.
    if (closingWithoutSave_ && closingWithoutSave_()) {
        event->accept();
        return;
    }
    // Ignoring the close keeps the widget and its controls alive for the next Show.
    event->ignore();
    HideWindow();
}

} // namespace sondrix
