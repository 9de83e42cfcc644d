#pragma once
// The core's state: what the whole program shares and every subsystem above
// the core may read: the sounding, the method summaries, the test
// information, the pile, the unit system, the graph scales, the import
// dialog's settings, the INI engine, the project's name and sections, the
// settings and the recent-file list, the menu bar's state and a few printing
// values.
//
// Start-up (src/app/main.cpp) makes one and hands it to the code that needs
// it, as it does with the state of each higher subsystem (ResultsState in
// src/results, and so on); tests make their own. Nothing here is global and
// nothing here is a window: the Qt side keeps its own objects.

#include "core/ascii_format.h"
#include "core/data.h"
#include "core/file_history.h"
#include "core/info_form.h"
#include "core/ini_file.h"
#include "core/menu_table.h"
#include "core/pile_info.h"
#include "core/project_sections.h"
#include "core/scales.h"
#include "core/settings_file.h"
#include "core/shared_routines.h"
#include "core/summary_class.h"
#include "base/ui_services.h"
#include "core/unit_system.h"

#include <string>

namespace sondrix {

struct PrinterFontsRecord {
    std::string TitleFontName;
    int TitleFontSize = 0; // points
    std::string LabelFontName;
    int LabelFontSize = 0; // points
};

class CoreState {
public:
    // The user-interface services the core's model code reports through;
    // they outlive the state.
    explicit CoreState(UiServices& ui);
    CoreState(const CoreState&) = delete;
    CoreState& operator=(const CoreState&) = delete;

    UiServices& Ui;

    // --- The project -------------------------------------------------------
    Data CPTData; // the one sounding of the project
    SummaryClass ProjectSummary;
    SummaryClass PreviewSummary; // the file chosen in the Open dialog
    // The summary that all summary code reads and writes: the project's, or
    // briefly the preview while the Open dialog fills its table.
    SummaryClass* CurrentSummary = &ProjectSummary;
    InfoForm Info;
    sondrix::Pile_Info Pile_Info;
    // The unit system of the pile analysis and its switch.
    sondrix::Units Units;
    sondrix::Scales Scales; // the CPT graph's axis ranges
    // The "Import ASCII File" dialog's settings, which analyses read too.
    sondrix::ASCII_Format ASCII_Format;
    std::string ProjectFileName; // absolute; empty when none
    // Whether the project changed since it was saved is the project
    // controller's to know (core/project_controller.h).
    // Unit weight of water in kN/m³; the sounding keeps it (it is saved with
    // the sounding), this is the same value under the program's name.
    float& UnitWeight = CPTData.UnitWeight;
    // The owners of the project file's sections, in file order; it starts
    // with the core's own four (test information, summary, pile, sounding).
    ProjectSections Sections;

    // --- The program ---------------------------------------------------------
    IniFile Ini; // the one INI engine; Ini.IniError() is the result of the last read
    // The folder of the program's data files (charts, pictures, help).
    std::string ProgramFolder;
    std::string HelpFile; // the help's first page, under the program folder
    // The settings file's values: the default folder of the file dialogs
    // (absolute; the program never changes the process's current folder).
    AppSettings Settings;
    // The folder of the file the user last chose in a file dialog
    // (absolute): where the next dialog starts when nothing else names one.
    // The main window's load sets it to the default folder. (The program
    // never changes the process's current folder, which would do this job
    // behind everyone's back.)
    std::string LastFolder;
    FileHistory History;
    MenuState Menus;
    std::string ImportFilePattern = "*.*"; // what the next Import ASCII offers
    // The user answered No to the save question at exit: dialogs and results
    // windows unload instead of hiding.
    bool ClosingWithoutSave = false;
    int HeaderOffset = 0; // twips; 1440 from the first printout on
    PrinterFontsRecord PrinterFonts;
    Spinner spinner; // the busy indicator of progress texts

    // The folder file dialogs start in when nothing else names one: the
    // default folder, or the program folder while there is none.
    const std::string& DefaultFolder() const;

    // What start-up sets once the main window has loaded: the unit weight of
    // water, the project's summary as the current one with its pile method
    // names and window indices, and the printer fonts (Arial 16 for titles,
    // Arial 12 for labels).
    void ApplyStartUpSettings();
};

} // namespace sondrix
