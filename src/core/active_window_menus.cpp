/*
 * Enables the graph menu items from the active window's kind alone: any graph window prints, and
 * only a CPT graph prints to scale.
 */
#include "core/active_window_menus.h"

#include "core/menu_table.h"

namespace sondrix {

void ApplyActiveWindowMenus(MenuState& menus, ActiveWindowKind kind)
{
    const bool graph = kind != ActiveWindowKind::None;
    const bool scaled = kind == ActiveWindowKind::CPTGraph;
    // Classification charts print but do not export.
    const bool exports = kind == ActiveWindowKind::CPTGraph || kind == ActiveWindowKind::PileGraph;
    menus.SetEnabled(menu::PrintGraph, graph);
    menus.SetEnabled(menu::PrintGraphScaled, scaled);
    menus.SetEnabled(menu::PrintGraphToKurvex, exports);
}

} // namespace sondrix
