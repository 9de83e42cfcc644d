#pragma once
// What a command asks of a file dialog, and the dialog as a callback, so that
// model code chooses files without knowing the window that asks: the main
// window plugs its common dialog in, tests script the choice. (Its own name:
// the platform's file dialog has a request type of its own, and two classes
// of one name in one program would share their inline members.)

#include <functional>
#include <optional>
#include <string>

namespace sondrix {

struct FileChoiceRequest {
    std::string title;
    std::string filter; // "Description (*.ext)|*.ext" pairs
    int filterIndex = 1;
    std::string fileName; // proposed name
    std::string initialFolder;
    bool fileMustExist = false;      // an open dialog
    bool askBeforeOverwrite = false; // a save dialog
};

// Shows the dialog; nothing when the user cancels.
using FileChooser = std::function<std::optional<std::string>(const FileChoiceRequest&)>;

} // namespace sondrix
