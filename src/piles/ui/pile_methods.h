#pragma once
// Every pile method's dialogs and run, registered once by start-up.

namespace sondrix {

class PilesUi;

void RegisterPileMethods(PilesUi& piles);

} // namespace sondrix
