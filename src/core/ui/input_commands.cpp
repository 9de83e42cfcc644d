/*
 * Binds Input > Info, Units and Pile to modal dialogs over the models in CoreState. Each dialog
 * gets a local changed flag; when it closes, a set flag marks the project modified, and for the
 * pile it also tells the controller that the pile input changed.
 */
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
    ProjectController& project = form.Project();
    // Each dialog says through its flag whether it changed the project.
    form.SetCommand(menu::Info, [&form, &core, &project] {
        bool changed = false;
        InfoFormDialog dialog(core.Info, changed, &form);
        // The dialog lives on the stack, so each command builds a fresh one and destroys it when
        // exec returns.
        dialog.exec();
        if (changed)
            project.MarkModified();
    });
    form.SetCommand(menu::Units, [&form, &core, &project] {
        bool changed = false;
        UnitsDialog dialog(core.Units, core.Pile_Info, changed, core.Ui, &form);
        dialog.exec();
        if (changed)
            project.MarkModified();
    });
    form.SetCommand(menu::Pile, [&form, &core, &project] {
        bool changed = false;
        PileInfoDialog dialog(core.Pile_Info, changed, core.Ui, &form);
        // The return value of Run is not used; the changed flag alone decides what follows.
        dialog.Run();
        // The analyses that ran follow the pile the user accepted.
        if (changed) {
            project.MarkModified();
            project.InputChanged(ProjectController::AnalysisInput::Pile);
        }
    });
}

} // namespace sondrix
