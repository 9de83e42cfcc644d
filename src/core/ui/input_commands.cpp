#include "core/ui/input_commands.h"

#include "core/app_state.h"
#include "core/menu_table.h"
#include "core/pile_info.h"
#include "core/ui/info_form_dialog.h"
#include "core/ui/pile_info_dialog.h"
#include "core/ui/units_dialog.h"
#include "core/ui/vor_form.h"
#include "core/unit_system.h"

namespace sondrix {

void RegisterInputCommands(VorForm& form)
{
    form.SetCommand(MenuId::MInput0, [&form] {
        InfoFormDialog dialog(App().Info, App().Modified, &form);
        dialog.exec();
    });
    form.SetCommand(MenuId::MInput1, [&form] {
        UnitsDialog dialog(App().Part<Units>(), App().RequireUi(), &form);
        dialog.exec();
    });
    form.SetCommand(MenuId::MInput2, [&form] {
        PileInfoDialog dialog(App().Part<Pile_Info>(), App().Modified, &form);
        dialog.Run();
    });
}

} // namespace sondrix
