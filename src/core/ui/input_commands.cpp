#include "core/ui/input_commands.h"

#include "core/core_state.h"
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
    CoreState& core = form.Core();
    form.SetCommand(MenuId::MInput0, [&form, &core] {
        InfoFormDialog dialog(core.Info, core.Modified, &form);
        dialog.exec();
    });
    form.SetCommand(MenuId::MInput1, [&form, &core] {
        UnitsDialog dialog(core.Units, core.Pile_Info, core.Modified, core.Ui, &form);
        dialog.exec();
    });
    form.SetCommand(MenuId::MInput2, [&form, &core] {
        PileInfoDialog dialog(core.Pile_Info, core.Modified, &form);
        dialog.Run();
    });
}

} // namespace sondrix
