#pragma once
// The watcher behind OnShownActiveMdiChildChange (platform/mdi_child.h); a
// header of its own so that its signal is built.

#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QObject>

namespace sondrix {

inline constexpr const char* kMdiChildWatcherName = "sondrixMdiChildWatcher";

// Tells when one of the area's child windows is shown, hidden, minimised
// or restored, or another one becomes active; owned by the area. Used by
// platform/mdi_child only.
class MdiChildWatcher : public QObject {
    Q_OBJECT
public:
    explicit MdiChildWatcher(QMdiArea& area) : QObject(&area)
    {
        setObjectName(QString::fromLatin1(kMdiChildWatcherName));
        QObject::connect(&area, &QMdiArea::subWindowActivated, this, &MdiChildWatcher::changed);
    }
    static MdiChildWatcher& Of(QMdiArea& area)
    {
        auto* watcher =
            area.findChild<MdiChildWatcher*>(QString::fromLatin1(kMdiChildWatcherName), Qt::FindDirectChildrenOnly);
        return watcher ? *watcher : *new MdiChildWatcher(area);
    }
    void Watch(QMdiSubWindow& sub) { sub.installEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::WindowStateChange:
            emit changed();
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

signals:
    void changed();
};

} // namespace sondrix
