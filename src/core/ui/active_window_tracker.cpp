#include "core/ui/active_window_tracker.h"

#include "core/menu_table.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QVariant>

namespace sondrix {

namespace {

constexpr const char* kKindProperty = "sondrixActiveWindowKind";

} // namespace

void SetActiveWindowKind(QWidget& window, ActiveWindowKind kind)
{
    window.setProperty(kKindProperty, static_cast<int>(kind));
}

ActiveWindowKind ActiveWindowKindOf(const QWidget* window)
{
    if (!window)
        return ActiveWindowKind::None;
    if (const auto* sub = qobject_cast<const QMdiSubWindow*>(window); sub && sub->widget())
        window = sub->widget();
    const QVariant kind = window->property(kKindProperty);
    if (!kind.isValid())
        return ActiveWindowKind::None;
    return static_cast<ActiveWindowKind>(kind.toInt());
}

void TrackActiveWindowMenus(QMdiArea& area, MenuState& menus)
{
    QObject::connect(&area, &QMdiArea::subWindowActivated, &area, [&menus](QMdiSubWindow* sub) {
        ApplyActiveWindowMenus(menus, ActiveWindowKindOf(sub));
    });
    ApplyActiveWindowMenus(menus, ActiveWindowKindOf(area.activeSubWindow()));
}

} // namespace sondrix
