#pragma once
// File > Print Graph for a CPT graph window: Print Window (one page), Print
// Scaled (the "Print Scaled" dialog, then the pages to scale) and Print to
// Kurvex (the export). They print on the program's printer, which prints to
// a PDF file when no printer is installed, as every printout does.

namespace sondrix {

class CommonDialog;
class CoreState;
class CPTGraphWindow;
class PrinterSurface;
class VorForm;

void PrintCPTGraphWindow(CPTGraphWindow& window, CoreState& core, PrinterSurface& printer);
void PrintCPTGraphScaled(CPTGraphWindow& window, CoreState& core, PrinterSurface& printer);
void ExportCPTGraphKurvex(CPTGraphWindow& window, CoreState& core, CommonDialog& dialog);

// The three items' handlers for the CPT graph windows: they act on the
// active one (core/ui/active_window_tracker.h).
void RegisterCPTGraphPrintCommands(VorForm& form);

} // namespace sondrix
