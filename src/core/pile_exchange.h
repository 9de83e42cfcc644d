#pragma once
// The pile exchange file (.pil), shared with the separate pile program: the
// pile (its boxes and its carried values) written as a quoted list, and read
// back.
//
// Also the two File menu commands around it, with the file choice behind a
// callback (base/file_choice.h).

#include "base/file_choice.h"
#include "base/ui_services.h"

#include <functional>
#include <optional>
#include <string>

namespace sondrix {

class Pile_Info;
class Units;

inline constexpr const char* kPileFileHeader = "PALVION 2.0. PILE DATA";
inline constexpr const char* kPileFileMissingMessage = "File does not exist";
inline constexpr const char* kPileFileFormatMessage = "Incompatible file format";
inline constexpr const char* kPileFileVersionMessage = "Incompatible file version";

// The file's bytes for this pile: CR LF line ends, numbers in the invariant
// form, an empty geometry line written as "0,0,0,0,0,0".
std::string PileExchangeText(const Pile_Info& pile);

// Writes the pile to path, through a temporary file in the same folder that
// then replaces the target, so a failed write leaves the target as it was.
// False, after a message naming the file, when it cannot be written.
bool ExportPileData(const Pile_Info& pile, const std::string& path, UiServices& ui);

// Reads a pile file into the pile. A missing file, a file of another format
// or of another version is refused with its message and changes nothing (the
// format is told from the first line alone); an unreadable one, or one that
// ends early or does not parse (a quote not closed, a number item without a
// number), is refused with a message naming it and changes nothing either.
// Otherwise the file's unit system is selected first (the unit switch runs
// when it changes the system), then everything is taken, and the project is
// marked modified. True when the file was read.
bool ImportPileData(const std::string& path, UiServices& ui, Units& units, Pile_Info& pile, bool& modified);
std::string DamagedPileFileMessage(const std::string& path);

FileChoiceRequest ImportPileDialogRequest(const std::string& defaultFolder);
FileChoiceRequest SavePileDialogRequest(const std::string& defaultFolder);

// File > Import Pile and File > Save Pile: ask for the file, then read or
// write it. Cancel does nothing. Save Pile gives a name without an extension
// the extension "pil", asking before it replaces a file of that name (No
// asks for the file again). True when a file was read or written.
bool ImportPileCommand(const FileChooser& chooseFileToOpen, const std::string& defaultFolder, UiServices& ui,
                       Units& units, Pile_Info& pile, bool& modified);
bool SavePileCommand(const FileChooser& chooseFileToSave, const std::string& defaultFolder, UiServices& ui,
                     const Pile_Info& pile);

} // namespace sondrix
