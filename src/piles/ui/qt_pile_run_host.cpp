/*
 * Connects a pile run to the running program. PushBusyPointer and PopBusyPointer keep a depth
 * count: the first push installs an event filter on the main window and the last pop removes it.
 * While the count is above zero, the filter refuses the window's close and SetStatus lets only
 * non-input events run.
 */
#include "piles/ui/qt_pile_run_host.h"

#include "base/ui_services.h"
#include "platform/paint_guard.h"

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QWidget>

namespace sondrix {

namespace {

// Often enough for the status line and the window to repaint, seldom enough
// to cost nothing against a run.
constexpr int kEventsIntervalMs = 40;

} // namespace

QtPileRunHost::QtPileRunHost(UiServices& ui, QWidget* mainWindow, ChartLocator locator)
    : ui_(ui), mainWindow_(mainWindow), locator_(std::move(locator))
{
}

QtPileRunHost::~QtPileRunHost()
{
    // The filter is still installed only while depth_ is above zero.
    if (mainWindow_ && depth_ > 0)
        mainWindow_->removeEventFilter(this);
}

void QtPileRunHost::SetStatus(const std::string& text)
{
    ui_.SetStatusText(text);
    if (PaintEventScope::Active())
        return;
    // Pending events run at most once every 40 ms; the first call, before the timer has started,
    // always lets them run.
    if (sinceEvents_.isValid() && sinceEvents_.elapsed() < kEventsIntervalMs)
        return;
    if (depth_ > 0)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    else
        ui_.LetEventsRun();
    sinceEvents_.start();
}

void QtPileRunHost::PushBusyPointer()
{
    if (depth_++ == 0 && mainWindow_)
        mainWindow_->installEventFilter(this);
    ui_.PushPointer(MousePointer::Hourglass);
}

void QtPileRunHost::PopBusyPointer()
{
    ui_.PopPointer();
    if (depth_ > 0 && --depth_ == 0 && mainWindow_)
        mainWindow_->removeEventFilter(this);
}

std::optional<std::string> QtPileRunHost::LocateChartFile(const std::string& fileName)
{
    if (!locator_)
        return std::nullopt;
    return locator_(fileName);
}

bool QtPileRunHost::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == mainWindow_ && event->type() == QEvent::Close && depth_ > 0) {
        event->ignore();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace sondrix
