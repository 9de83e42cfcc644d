#pragma once
// Follows the main window's active child window and sets the menu items
// that act on it (core/active_window_menus.h) from the kind of that window,
// in this one place. Each kind of window marks itself once with its kind;
// windows that carry no mark count as no graph window.

#include "core/active_window_menus.h"
#include "core/menu_table.h"

#include <functional>

class QMdiArea;
class QWidget;

namespace sondrix {

class MenuState;
class VorForm;

void SetActiveWindowKind(QWidget& window, ActiveWindowKind kind);
// The kind a child window (or its frame in the MDI area) was marked with.
ActiveWindowKind ActiveWindowKindOf(const QWidget* window);
// From now on every change of the window the user works in (the area's
// active child window while it is shown and not minimised) sets the items;
// they are set once now for the window active at the call.
void TrackActiveWindowMenus(QMdiArea& area, MenuState& menus);

// A menu item that acts on the active child window (File > Print Graph's
// items) has one handler per kind of window: choosing it runs the handler
// of the kind of the window active then, with that window (its widget, not
// its frame); nothing for a kind without a handler, nor when the active
// window is hidden or minimised. Each kind's windows
// register their own handlers, so none needs to know the others. The first
// handler of an item sets the item's command: register before any code
// that wraps the item's command with its own.
void SetActiveWindowCommand(VorForm& form, MenuId id, ActiveWindowKind kind,
                            std::function<void(QWidget& window)> handler);

} // namespace sondrix
