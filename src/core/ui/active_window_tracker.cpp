/*
 * Marks each child window with its kind in a Qt dynamic property and reads that kind back from
 * either the widget or its MDI frame. TrackActiveWindowMenus re-applies the active-window menu
 * items whenever the shown active child changes. SetActiveWindowCommand keeps handlers keyed by
 * menu item and kind in a table object that is a hidden child of the form. The first handler of an
 * item installs a single form command, which looks up the handler for the current window's kind
 * each time the item is chosen.
 */
#include "core/ui/active_window_tracker.h"

#include "core/menu_table.h"
#include "core/ui/vor_form.h"
#include "platform/mdi_child.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QVariant>

#include <algorithm>
#include <map>
#include <utility>

namespace sondrix {

namespace {

constexpr const char* kKindProperty = "sondrixActiveWindowKind";

// The handlers of the main window's active-window items, owned by the main
// window.
class ActiveWindowCommandTable : public QObject {
public:
    explicit ActiveWindowCommandTable(QObject* parent) : QObject(parent)
    {
        setObjectName(QStringLiteral("sondrixActiveWindowCommands"));
    }
    // One handler per (menu item, kind) pair, both stored as ints. Registering the same pair again
    // replaces the earlier handler.
    std::map<std::pair<int, int>, std::function<void(QWidget&)>> handlers;
};

// The table is found by object name among the form's direct children. On first use it is created
// as a child of the form, so it lives as long as the form, and the command set at 291 can hold it
// by reference.
ActiveWindowCommandTable& CommandTableOf(VorForm& form)
{
    auto* table = form.findChild<ActiveWindowCommandTable*>(QStringLiteral("sondrixActiveWindowCommands"),
                                                             Qt::FindDirectChildrenOnly);
    return table ? *table : *new ActiveWindowCommandTable(&form);
}

} // namespace

void SetActiveWindowKind(QWidget& window, ActiveWindowKind kind)
{
    window.setProperty(kKindProperty, static_cast<int>(kind));
}

ActiveWindowKind ActiveWindowKindOf(const QWidget* window)
{
    if (!window)
        return ActiveWindowKind::None;
    // A QMdiSubWindow frame is read through the widget it holds. A frame with no widget is read
    // itself.
    if (const auto* sub = qobject_cast<const QMdiSubWindow*>(window); sub && sub->widget())
        window = sub->widget();
    const QVariant kind = window->property(kKindProperty);
    if (!kind.isValid())
        return ActiveWindowKind::None;
    // Kinds round-trip through the int stored by SetActiveWindowKind.
    return static_cast<ActiveWindowKind>(kind.toInt());
}

void TrackActiveWindowMenus(QMdiArea& area, MenuState& menus)
{
    // Hiding or minimising a window sends no activation: the items follow
    // what the user sees.
    OnShownActiveMdiChildChange(area, area, [&area, &menus] {
        ApplyActiveWindowMenus(menus, ActiveWindowKindOf(ShownActiveMdiChild(area)));
    });
    ApplyActiveWindowMenus(menus, ActiveWindowKindOf(ShownActiveMdiChild(area)));
}

void SetActiveWindowCommand(VorForm& form, MenuId id, ActiveWindowKind kind,
                            std::function<void(QWidget& window)> handler)
{
    ActiveWindowCommandTable& table = CommandTableOf(form);
    const int item = static_cast<int>(id);
    // This is checked before the insert, across all kinds. For example, registering (item, kind A)
    // and then (item, kind B) sets the command only on the first call.
    const bool first = std::none_of(table.handlers.begin(), table.handlers.end(),
                                    [item](const auto& entry) { return entry.first.first == item; });
    table.handlers[{item, static_cast<int>(kind)}] = std::move(handler);
    if (!first)
        return;
    // The handler is chosen when the item is picked, not when it is registered, so kinds
    // registered later take effect without touching the command.
    form.SetCommand(id, [&form, &table, item] {
        QMdiSubWindow* sub = form.MdiArea() ? ShownActiveMdiChild(*form.MdiArea()) : nullptr;
        QWidget* window = sub ? sub->widget() : nullptr;
        if (!window)
            return;
        auto it = table.handlers.find({item, static_cast<int>(ActiveWindowKindOf(window))});
        // An empty std::function is skipped, the same as a kind with no entry.
        if (it != table.handlers.end() && it->second)
            it->second(*window);
    });
}

} // namespace sondrix
