#pragma once
// Input > Info..., Units... and Pile...: the dialogs that edit the test
// information, the unit system and the pile, each shown modally over the
// model kept in the core's state.

namespace sondrix {

class VorForm;

void RegisterInputCommands(VorForm& form);

} // namespace sondrix
