#include "platform/mdi_child.h"
#include "platform/mdi_child_watcher.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include <algorithm>
#include <utility>

namespace sondrix {

namespace {

QMdiArea* AreaOf(const QMdiSubWindow& sub) { return sub.mdiArea(); }

// The rule for the window that has just become the active one.
void ApplyMdiRule(QMdiArea& area, QMdiSubWindow& active)
{
    if (!active.isVisible())
        return;
    bool wasMaximized = false;
    for (QMdiSubWindow* other : area.subWindowList()) {
        if (other == &active || !other->isMaximized())
            continue;
        wasMaximized = wasMaximized || other->isVisible();
        other->showNormal();
    }
    if (IsFixedSizeMdiChild(active)) {
        if (active.isMaximized())
            active.showNormal();
    } else if (wasMaximized && !active.isMaximized()) {
        active.showMaximized();
    }
    // A window given back its frame comes forward; the active one stays on top.
    active.raise();
}

// A window in its normal frame stands inside the area where it fits: the
// area's own placement may put it past an edge (it places a window by the
// size it had when it was added), where the user could not reach it. A
// window larger than the area stands at the area's left or top edge, and
// the area scrolls to the rest.
void KeepInsideArea(QMdiArea& area, QMdiSubWindow& sub)
{
    if (sub.isMaximized() || sub.isMinimized())
        return;
    const QSize room = area.viewport()->size();
    const QRect frame = sub.geometry();
    const QPoint inside(std::clamp(frame.x(), 0, std::max(0, room.width() - frame.width())),
                        std::clamp(frame.y(), 0, std::max(0, room.height() - frame.height())));
    if (inside != frame.topLeft())
        sub.move(inside);
}

} // namespace

void FollowMdiRule(QMdiArea& area)
{
    // The area's own rule would stretch a window of fixed size too.
    area.setOption(QMdiArea::DontMaximizeSubWindowOnActivation, true);
    area.setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    area.setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    QObject::connect(&area, &QMdiArea::subWindowActivated, &area, [&area](QMdiSubWindow* sub) {
        if (sub)
            ApplyMdiRule(area, *sub);
    });
}

bool IsFixedSizeMdiChild(const QMdiSubWindow& sub)
{
    const QWidget* widget = sub.widget();
    return widget && widget->minimumSize() == widget->maximumSize();
}

QMdiSubWindow& AddMdiChild(QMdiArea& area, QWidget& widget, Qt::WindowFlags flags)
{
    if (widget.minimumSize() == widget.maximumSize()) {
        if (flags == Qt::WindowFlags())
            flags = Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                    Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint;
        flags &= ~Qt::WindowMaximizeButtonHint;
    }
    QMdiSubWindow* sub = area.addSubWindow(&widget, flags);
    sub->setWindowTitle(widget.windowTitle());
    sub->hide();
    MdiChildWatcher::Of(area).Watch(*sub);
    return *sub;
}

void SetMdiChildGeometry(QMdiSubWindow& sub, QSize client, MdiPlace place)
{
    // The frame of the normal state: its title bar and borders.
    const QMargins frame = sub.contentsMargins();
    const QSize size = client + QSize(frame.left() + frame.right(), frame.top() + frame.bottom());
    QPoint at = sub.pos();
    if (QMdiArea* area = AreaOf(sub); area && place != MdiPlace::AreaChooses) {
        const QSize room = area->viewport()->size();
        at.setX(std::max(0, (room.width() - size.width()) / 2));
        at.setY(place == MdiPlace::Centre ? std::max(0, (room.height() - size.height()) / 2) : 0);
    }
    sub.setGeometry(QRect(at, size));
}

void ShowMdiChild(QMdiSubWindow& sub)
{
    if (sub.isMinimized())
        sub.showNormal();
    sub.show();
    if (QWidget* widget = sub.widget())
        widget->show();
    QMdiArea* area = AreaOf(sub);
    if (!area)
        return;
    KeepInsideArea(*area, sub);
    area->setActiveSubWindow(&sub);
    // A window that was the active one already gets no activation of its own.
    if (area->activeSubWindow() == &sub)
        ApplyMdiRule(*area, sub);
}

QMdiSubWindow* ShownActiveMdiChild(const QMdiArea& area)
{
    QMdiSubWindow* sub = area.currentSubWindow();
    if (!sub || !sub->isVisible() || sub->isMinimized())
        return nullptr;
    return sub;
}

QMetaObject::Connection OnShownActiveMdiChildChange(QMdiArea& area, QObject& context,
                                                    std::function<void()> changed)
{
    return QObject::connect(&MdiChildWatcher::Of(area), &MdiChildWatcher::changed, &context, std::move(changed));
}

} // namespace sondrix

