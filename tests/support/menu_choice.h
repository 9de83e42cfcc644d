#pragma once
// Choosing a menu item as the user does it, in the whole program's tests:
// the menus open down to the item (their open rules run), then the item is
// chosen, and the events it leaves run. (Brings in Qt.)

#include "core/menu_table.h"
#include "core/ui/menu_bar_builder.h"
#include "core/ui/vor_form.h"

#include <QApplication>
#include <QMenu>

#include <vector>

namespace sondrix::testing {

// False when the item could not be chosen (hidden, disabled, no command).
inline bool ChooseMenuItem(VorForm& form, MenuState& menus, MenuId id)
{
    std::vector<MenuId> path;
    for (MenuId menu = MenuRowOf(id).parent; menu != MenuId::Bar; menu = MenuRowOf(menu).parent)
        path.insert(path.begin(), menu);
    for (MenuId menu : path)
        emit form.MenuBar().Menu(menu)->aboutToShow();
    const bool chosen = menus.Choose(id);
    QApplication::processEvents();
    return chosen;
}

} // namespace sondrix::testing
