#pragma once
// Follows the main window's active child window and sets the menu items
// that act on it (core/active_window_menus.h) from the kind of that window,
// in this one place. Each kind of window marks itself once with its kind;
// windows that carry no mark count as no graph window.

#include "core/active_window_menus.h"

class QMdiArea;
class QWidget;

namespace sondrix {

class MenuState;

void SetActiveWindowKind(QWidget& window, ActiveWindowKind kind);
// The kind a child window (or its frame in the MDI area) was marked with.
ActiveWindowKind ActiveWindowKindOf(const QWidget* window);
// From now on every change of the area's active child window sets the
// items; they are set once now for the window active at the call.
void TrackActiveWindowMenus(QMdiArea& area, MenuState& menus);

} // namespace sondrix
