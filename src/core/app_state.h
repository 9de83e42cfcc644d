#pragma once
// The state that the whole program shares: the sounding, the method
// summaries, the test information, the INI engine, the project's flags and
// a few printing settings. It is one object, created once at start-up (or by
// a test) and reached through App(); nothing else in the program is global.
//
// Subsystems keep their own long-lived state (results models, method
// parameters, dialog models, windows) in the same object through Part<T>().

#include "core/data.h"
#include "core/info_form.h"
#include "core/ini_file.h"
#include "core/shared_routines.h"
#include "core/summary_class.h"
#include "core/ui_services.h"

#include <array>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

namespace sondrix {

struct PrinterFontsRecord {
    std::string TitleFontName;
    int TitleFontSize = 0; // points
    std::string LabelFontName;
    int LabelFontSize = 0; // points
};

class AppState {
public:
    AppState();
    ~AppState();
    AppState(const AppState&) = delete;
    AppState& operator=(const AppState&) = delete;

    Data CPTData; // the one sounding of the project
    SummaryClass ProjectSummary;
    SummaryClass PreviewSummary; // the file chosen in the Open dialog
    // The summary that all summary code reads and writes: the project's, or
    // briefly the preview while the Open dialog fills its table.
    SummaryClass* CurrentSummary = &ProjectSummary;
    InfoForm Info;
    IniFile Ini; // the one INI engine; Ini.IniError() is the result of the last read

    bool Modified = false; // the project changed since the last New or Save All
    std::string ProjectFileName; // empty when none
    // Unit weight of water in kN/m³; the sounding keeps it (it is saved with
    // the sounding), this is the same value under the program's name.
    float& UnitWeight = CPTData.UnitWeight;
    // The user answered No to the save question at exit: dialogs and results
    // windows unload instead of hiding.
    bool ClosingWithoutSave = false;
    int HeaderOffset = 0; // twips; 1440 from the first printout on
    PrinterFontsRecord PrinterFonts;
    bool GraphActive = false;
    std::string ImportFilePattern = "*.*";
    // Pile values carried through the project file and the pile exchange file.
    float PileExtra1 = 0;
    float PileExtra2 = 0;
    float PileE = 0;
    std::array<float, 10> PileExtra3{};        // the file's indices 1..10 at 0..9
    std::array<std::string, 11> PileGeom{};    // the file's indices 1..11 at 0..10
    Spinner spinner; // the busy indicator of progress texts

    UiServices* Ui = nullptr; // installed at start-up, or by a test
    std::string ProgramFolder; // the folder of the program's data files

    // The services; throws std::logic_error when none are installed.
    UiServices& RequireUi() const;

    // What start-up sets once the main window has loaded: the unit weight of
    // water, the project's summary as the current one with its six method
    // names and window indices, and the printer fonts (Arial 16 for titles,
    // Arial 12 for labels).
    void ApplyStartUpSettings();

    // The state of one subsystem, default-constructed on first use and the
    // same object for the life of this AppState. Parts are destroyed before
    // the members above, the latest created first.
    template <class T>
    T& Part()
    {
        std::type_index key(typeid(T));
        auto it = parts_.find(key);
        if (it != parts_.end())
            return *static_cast<T*>(it->second);
        // Constructed before it is registered, so that its constructor may
        // ask for other parts.
        auto made = std::make_shared<T>();
        T* raw = made.get();
        partsInOrder_.push_back(std::move(made));
        parts_.emplace(key, raw);
        return *raw;
    }
    // The part if it was ever asked for, else nullptr.
    template <class T>
    T* FindPart() const
    {
        auto it = parts_.find(std::type_index(typeid(T)));
        return it == parts_.end() ? nullptr : static_cast<T*>(it->second);
    }

private:
    std::unordered_map<std::type_index, void*> parts_;
    std::vector<std::shared_ptr<void>> partsInOrder_;
};

// The installed state; throws std::logic_error when none is installed.
AppState& App();
// Whether a state is installed.
bool HasApp();

// Installs a fresh AppState for its lifetime: main() holds one, and so does
// each test that needs the shared state. Scopes nest: the inner one's state
// is current until it ends, then the outer one's is again.
class AppStateScope {
public:
    AppStateScope();
    ~AppStateScope();
    AppStateScope(const AppStateScope&) = delete;
    AppStateScope& operator=(const AppStateScope&) = delete;
    AppState& state() { return *state_; }

private:
    std::unique_ptr<AppState> state_;
    AppState* previous_;
};

} // namespace sondrix
