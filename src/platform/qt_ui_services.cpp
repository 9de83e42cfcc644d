/*
 * Qt's side of the program's user services: message and input boxes, a throttled status line,
 * event processing during long work, a stack of override pointers, the clipboard and the screen
 * size in twips. Status text is stored by SetStatusText and sent to the sink by FlushStatus, at
 * once or later from a single-shot timer, so the sink is called at most once per interval.
 * LetEventsRun processes pending events at most once per interval, skips painting scopes, sends
 * overdue status first and runs with UserInputBlock installed. Pushed pointers are counted so that
 * pops never outnumber pushes and the destructor restores them all.
 */
#include "platform/qt_ui_services.h"

#include "platform/input_codes.h"
#include "platform/paint_guard.h"
#include "platform/twips.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QInputDialog>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <optional>

namespace sondrix {

namespace {

// A status change within 250 ms of the last one shown waits on the timer for the rest of that
// interval; set 100 ms after a flush, it goes out 150 ms later.
constexpr int kStatusIntervalMs = 250;
// A loop may call LetEventsRun on every step; events are processed at most once per 30 ms.
constexpr int kEventsIntervalMs = 30;

// While the program reads, writes or computes, it lets paint, timer and its
// own posted events run, never the user's: a command chosen then would run
// on data half read or half written. The user's input meanwhile is
// dropped, as a disabled window drops it.
class UserInputBlock : public QObject {
public:
    // Installed on the application object, the filter sees the events of every object for as long
    // as the block lives; LetEventsRun checks that an instance exists before making one.
    UserInputBlock() { QCoreApplication::instance()->installEventFilter(this); }
    ~UserInputBlock() override { QCoreApplication::instance()->removeEventFilter(this); }
    UserInputBlock(const UserInputBlock&) = delete;
    UserInputBlock& operator=(const UserInputBlock&) = delete;

protected:
    // Returning true consumes the event, so no widget receives it; the events are not queued for
    // later.
    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::NonClientAreaMouseButtonPress:
        case QEvent::NonClientAreaMouseButtonRelease:
        case QEvent::NonClientAreaMouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::Shortcut:
        case QEvent::ShortcutOverride:
        case QEvent::ContextMenu:
        case QEvent::InputMethod:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TabletPress:
        case QEvent::TabletRelease:
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop:
            return true;
        case QEvent::Close:
            // The window's close box is the user's too; a close the program
            // asks for itself goes through.
            return event->spontaneous();
        default:
            // Paint, timer and posted events pass through.
            return false;
        }
    }
};

// Lines in messages end with character 13 (or CR LF); Qt wants "\n".
QString MessageText(const std::string& text)
{
    QString s = QString::fromUtf8(text.data(), static_cast<int>(text.size()));
    // CR LF is replaced first; the other way round, "\r\n" would become two newlines.
    s.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return s;
}

QString TitleText(const std::string& title)
{
    // An empty title gives kDefaultMessageTitle.
    return title.empty() ? QString::fromLatin1(kDefaultMessageTitle) : QString::fromStdString(title);
}

} // namespace

QtUiServices::QtUiServices(QWidget* dialogParent) : parent_(dialogParent), statusTimer_(std::make_unique<QTimer>())
{
    statusTimer_->setSingleShot(true);
    // The timer is owned through statusTimer_ and dies with this object, so the captured this is
    // never called after destruction.
    QObject::connect(statusTimer_.get(), &QTimer::timeout, [this] { FlushStatus(); });
}

QtUiServices::~QtUiServices()
{
    // Each override pointer this object pushed is restored, so none outlives it.
    while (pointerDepth_ > 0)
        PopPointer();
}

// ---------------------------------------------------------------- boxes

std::unique_ptr<QMessageBox> QtUiServices::MakeMessageBox(const std::string& text, MsgButtons buttons, MsgIcon icon,
                                                          const std::string& title, QWidget* parent)
{
    auto box = std::make_unique<QMessageBox>(parent);
    box->setWindowTitle(TitleText(title));
    // Plain text, so "<" or "&" in the message shows as written.
    box->setTextFormat(Qt::PlainText);
    box->setText(MessageText(text));
    switch (icon) {
    case MsgIcon::Exclamation: box->setIcon(QMessageBox::Warning); break;
    case MsgIcon::Information: box->setIcon(QMessageBox::Information); break;
    case MsgIcon::Question: box->setIcon(QMessageBox::Question); break;
    case MsgIcon::Critical: box->setIcon(QMessageBox::Critical); break;
    case MsgIcon::None: box->setIcon(QMessageBox::NoIcon); break;
    }
    // The first button is the default one; Esc gives Cancel where there is
    // one, else No, else OK.
    switch (buttons) {
    case MsgButtons::Ok:
        box->setStandardButtons(QMessageBox::Ok);
        box->setDefaultButton(QMessageBox::Ok);
        box->setEscapeButton(QMessageBox::Ok);
        break;
    case MsgButtons::OkCancel:
        box->setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        box->setDefaultButton(QMessageBox::Ok);
        box->setEscapeButton(QMessageBox::Cancel);
        break;
    case MsgButtons::YesNo:
        box->setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box->setDefaultButton(QMessageBox::Yes);
        box->setEscapeButton(QMessageBox::No);
        break;
    case MsgButtons::YesNoCancel:
        box->setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        box->setDefaultButton(QMessageBox::Yes);
        box->setEscapeButton(QMessageBox::Cancel);
        break;
    }
    return box;
}

MsgResult QtUiServices::ResultOf(int standardButton, MsgButtons buttons)
{
    switch (standardButton) {
    case QMessageBox::Ok: return MsgResult::Ok;
    case QMessageBox::Yes: return MsgResult::Yes;
    case QMessageBox::No: return MsgResult::No;
    case QMessageBox::Cancel: return MsgResult::Cancel;
    default: break;
    }
    // Closed some other way: the answer of Esc.
    switch (buttons) {
    case MsgButtons::Ok: return MsgResult::Ok;
    case MsgButtons::YesNo: return MsgResult::No;
    default: return MsgResult::Cancel;
    }
}

MsgResult QtUiServices::Message(const std::string& text, MsgButtons buttons, MsgIcon icon, const std::string& title)
{
    auto box = MakeMessageBox(text, buttons, icon, title, parent_.data());
    {
        // A busy pointer must not hide the box's buttons from the user; the
        // arrow goes again on every way out of the box.
        std::optional<BusyPointer> arrow;
        // Engaged only while a pointer is pushed; otherwise the box shows whatever pointer is
        // current.
        if (pointerDepth_ > 0)
            arrow.emplace(*this, MousePointer::Default);
        box->exec();
    }
    QAbstractButton* clicked = box->clickedButton();
    // A null clicked button gives 0, which matches no standard button, so ResultOf falls back to
    // the Esc answer.
    int standard = clicked ? static_cast<int>(box->standardButton(clicked)) : 0;
    return ResultOf(standard, buttons);
}

std::optional<std::string> QtUiServices::InputBox(const std::string& prompt, const std::string& title,
                                                  const std::string& defaultText)
{
    QInputDialog dialog(parent_.data());
    dialog.setWindowTitle(TitleText(title));
    dialog.setLabelText(MessageText(prompt));
    dialog.setTextValue(QString::fromStdString(defaultText));
    dialog.setInputMode(QInputDialog::TextInput);
    // Cancel or closing gives nullopt, which the caller can tell apart from an accepted empty
    // string.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.textValue().toStdString();
}

void QtUiServices::Beep() { QApplication::beep(); }

// ---------------------------------------------------------------- status

void QtUiServices::SetStatusSink(std::function<void(const std::string&)> sink)
{
    sink_ = std::move(sink);
    // Clearing shown_ makes FlushStatus send the current text to the new sink even when it equals
    // what the old sink last showed.
    shown_.clear();
    FlushStatus();
}

void QtUiServices::SetStatusLabel(QLabel* label)
{
    // The QPointer goes null when the label is destroyed, so later status text is dropped instead
    // of reaching it.
    QPointer<QLabel> guarded(label);
    // The status line shows file names and file text: never as markup.
    if (label)
        label->setTextFormat(Qt::PlainText);
    SetStatusSink([guarded](const std::string& text) {
        if (guarded)
            guarded->setText(QString::fromStdString(text));
    });
}

void QtUiServices::SetStatusText(const std::string& text)
{
    status_ = text;
    // Empty text, the first text ever, or text arriving 250 ms or more after the last flush goes
    // out at once; anything else is deferred.
    if (text.empty() || !sinceStatus_.isValid() || sinceStatus_.elapsed() >= kStatusIntervalMs) {
        statusTimer_->stop();
        FlushStatus();
    } else if (!statusTimer_->isActive()) {
        // A running timer keeps its deadline; when it fires, FlushStatus sends the latest status_,
        // so intermediate texts are skipped.
        statusTimer_->start(kStatusIntervalMs - static_cast<int>(sinceStatus_.elapsed()));
    }
}

void QtUiServices::FlushStatus()
{
    // sinceStatus_ restarts only when something is actually sent, so an unchanged text does not
    // delay the next change.
    if (!sink_ || status_ == shown_)
        return;
    shown_ = status_;
    sinceStatus_.start();
    sink_(status_);
}

void QtUiServices::LetEventsRun()
{
    if (PaintEventScope::Active())
        return;
    // The first call always proceeds, because sinceEvents_ has not been started.
    if (sinceEvents_.isValid() && sinceEvents_.elapsed() < kEventsIntervalMs)
        return;
    // A status text held back by the throttle goes out with these events.
    if (statusTimer_->isActive() && sinceStatus_.elapsed() >= kStatusIntervalMs) {
        statusTimer_->stop();
        FlushStatus();
    }
    if (QCoreApplication::instance()) {
        // The block lives only for this processEvents call; user input is accepted again once it
        // returns.
        UserInputBlock block;
        QCoreApplication::processEvents();
    }
    // Started after processing, so the 30 ms count from the end of the last run.
    sinceEvents_.start();
}

// ---------------------------------------------------------------- pointer

void QtUiServices::PushPointer(MousePointer pointer)
{
    // Qt's override pointers stack; each push here is matched by exactly one restoreOverrideCursor
    // in PopPointer.
    QGuiApplication::setOverrideCursor(QCursor(CursorShapeFor(pointer)));
    ++pointerDepth_;
}

void QtUiServices::PopPointer()
{
    // More pops than pushes would take away a pointer that someone else set.
    if (pointerDepth_ == 0)
        return;
    QGuiApplication::restoreOverrideCursor();
    --pointerDepth_;
}

// ---------------------------------------------------------------- clipboard, screen

void QtUiServices::SetClipboardText(const std::string& text)
{
    if (QClipboard* c = QGuiApplication::clipboard()) {
        c->clear();
        c->setText(QString::fromUtf8(text.data(), static_cast<int>(text.size())));
    }
}

std::string QtUiServices::ClipboardText()
{
    QClipboard* c = QGuiApplication::clipboard();
    return c ? c->text().toStdString() : std::string();
}

int QtUiServices::ScreenWidthTwips()
{
    QScreen* s = QGuiApplication::primaryScreen();
    // With no primary screen, a 1920 by 1080 pixel size is converted instead.
    return PixelsToTwips(s ? s->size().width() : 1920);
}

int QtUiServices::ScreenHeightTwips()
{
    QScreen* s = QGuiApplication::primaryScreen();
    return PixelsToTwips(s ? s->size().height() : 1080);
}

} // namespace sondrix
