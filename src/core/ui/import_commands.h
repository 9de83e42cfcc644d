#pragma once
// File > Import ASCII: the save question, the file dialog, the check of the
// chosen file, the reset of the project and the "Import ASCII File" dialog,
// with the ground water table of the previous sounding kept.

#include "core/pile_exchange.h"

#include <functional>
#include <string>

namespace sondrix {

class ASCII_Format;
class CommonDialog;
class CoreState;
class VorForm;

inline constexpr const char* kImportAsciiTitle = "Import ASCII File";
inline constexpr const char* kImportAsciiFilter = "All (*.*)|*.*|Data (*.dat)|*.dat|Text (*.txt)|*.txt";

// What the command needs from the main window. Each piece can be replaced,
// so that tests run the command without windows.
struct ImportAsciiSteps {
    // The save question (asked only when the project is modified): false to
    // stop.
    std::function<bool()> askToSave;
    // Forgets the current project (the controller's reset); run only when
    // the import has read its file and takes the sounding.
    std::function<void()> resetFile;
    // The shared file dialog (FileMan_dlg).
    CommonDialog* fileDialog = nullptr;
    std::string defaultFolder;
    // Shows the import dialog modally, whose Proceed runs beforeTaking once
    // the file is read; true when a sounding was imported.
    std::function<bool(ASCII_Format&, const std::function<void()>& beforeTaking)> showDialog;
    // A sounding was imported: the project it made is saved nowhere yet.
    std::function<void()> imported;
};

// True when a sounding was imported. Nothing of the project changes before a
// sounding is taken: a Cancel of the save question, of the file dialog or
// of the import dialog, or a file that is empty, not text or without
// readings (the user is told), leaves it as it was. The ground water table
// of the sounding before carries over to the new one, and the graph scales
// follow it.
bool ImportAscii(CoreState& core, const ImportAsciiSteps& steps);

// The filter text and the filter shown first (from 1) for the pattern the
// last import left; any other pattern than the three offered is added as a
// fourth entry "User (...)".
struct ImportFilter {
    std::string filter;
    int index = 1;
};
ImportFilter ImportFilterFor(const std::string& pattern);
// The pattern the next import offers after the file at path: "*" and the
// lower-case file name from its first "." on, or "*.*" for a name without
// a point. Only the file-name part counts, never a folder name.
std::string ImportPatternOf(const std::string& path);

// The steps of the running program: the project controller's save question
// and reset, the main window's FileMan_dlg and default folder, and the Qt
// dialog; a completed import leaves the project unmodified.
ImportAsciiSteps MainWindowImportSteps(VorForm& form);
// Registers File > Import ASCII ("&Import ASCII..."), File > Import Pile and
// File > Save Pile ("S&ave Pile") with the main window.
void RegisterImportCommands(VorForm& form);

} // namespace sondrix
