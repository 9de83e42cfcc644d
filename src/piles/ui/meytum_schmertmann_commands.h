#pragma once
// The Meyerhof, Tumay and Schmertmann methods in the running program: their
// Analysis items with their dialogs, their runs (also after an open) and
// their parameter sections. Start-up calls each once.

namespace sondrix {

class PilesUi;

void RegisterMeyerhofMethod(PilesUi& piles);
void RegisterTumayMethod(PilesUi& piles);
void RegisterSchmertmannMethod(PilesUi& piles);

} // namespace sondrix
