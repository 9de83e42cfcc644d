#pragma once
// The Dutch and LCPC methods in the running program: their Analysis items
// with their dialogs, their runs (also after an open) and their parameter
// sections. Start-up calls each once.

namespace sondrix {

class PilesUi;

void RegisterDutchMethod(PilesUi& piles);
void RegisterLcpcMethod(PilesUi& piles);

} // namespace sondrix
