#pragma once
// The main window's menu items that act on the active child window: File >
// Print Graph with its Print Scaled and export items. They are set in one
// place, from the kind of window that is active, so that the order in which
// windows report their activation and deactivation cannot leave them wrong.

namespace sondrix {

class MenuState;

enum class ActiveWindowKind {
    None,               // no graph window is active
    CPTGraph,           // a CPT graph window: prints, prints to scale, exports
    PileGraph,          // a pile capacity graph window: prints and exports
    ClassificationChart // a classification chart window: prints only
};

// Enables File > Print Graph and its Print Scaled and export items as the
// kind of the active window allows.
void ApplyActiveWindowMenus(MenuState& menus, ActiveWindowKind kind);

} // namespace sondrix
