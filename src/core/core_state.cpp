/*
 * Registers the four project-file sections with the save and load callbacks that each one runs,
 * and sets the start-up defaults. Each loader turns a failed read into a DamagedSection exception
 * naming its section, so the open can report it with the others. The folder for file dialogs comes
 * from the settings, falling back to the program folder.
 */
#include "core/core_state.h"

namespace sondrix {

CoreState::CoreState(UiServices& ui) : Ui(ui)
{
    // The project's own sections, always written and read, in this order.
    // A reader that finds its section damaged keeps what it could read and
    // says so; the open reports it with the other damaged sections.
    Sections.Register({InfoForm::kSection, ProjectSlot::Project(ProjectSection::Info),
                       [this](IniFile& ini, const std::string& file) { Info.Save_to(ini, file); },
                       [this](IniFile& ini, const std::string& file) {
                           if (!Info.Load_from(ini, file))
                               throw DamagedSection(InfoForm::kSection);
                       },
                       {}});
    Sections.Register({"Summary", ProjectSlot::Project(ProjectSection::Summary),
                       [this](IniFile& ini, const std::string& file) { CurrentSummary->Save_to(ini, file); },
                       [this](IniFile& ini, const std::string& file) {
                           // CurrentSummary is dereferenced here, so it must point at a summary
                           // whenever the section is saved or read.
                           if (!CurrentSummary->Load_from(ini, file))
                               throw DamagedSection("Summary");
                       },
                       {}});
    Sections.Register({sondrix::Pile_Info::kSection, ProjectSlot::Project(ProjectSection::PileData),
                       [this](IniFile& ini, const std::string& file) { Pile_Info.Save_to(ini, file, &Ui); },
                       [this](IniFile& ini, const std::string& file) {
                           if (!Pile_Info.Load_from(ini, file, &Ui))
                               throw DamagedSection(sondrix::Pile_Info::kSection);
                       },
                       {}});
    // ReadSection is used rather than Load_from, so no "File May be Corrupted" box shows here; the
    // refused unit messages travel with DamagedSection to the open's report instead.
    Sections.Register({"CPT Data", ProjectSlot::Project(ProjectSection::CPTData),
                       [this](IniFile& ini, const std::string& file) { CPTData.Save_to(ini, file, &Ui, &spinner); },
                       [this](IniFile& ini, const std::string& file) {
                           // The sounding keeps only the readings the file gives whole.
                           if (!CPTData.ReadSection(ini, file, &Ui, &spinner))
                               throw DamagedSection("CPT Data", CPTData.RefusedUnits());
                       },
                       {}});
}

const std::string& CoreState::DefaultFolder() const
{
    // An empty DefaultDir means no default folder is set.
    return Settings.DefaultDir.empty() ? ProgramFolder : Settings.DefaultDir;
}

void CoreState::ApplyStartUpSettings()
{
    UnitWeight = 10.0f;
    // Pointing back at the project's summary first makes FillMethodTable fill that summary, not
    // the Open dialog's preview.
    CurrentSummary = &ProjectSummary;
    CurrentSummary->FillMethodTable();
    PrinterFonts.TitleFontName = "Arial";
    PrinterFonts.TitleFontSize = 16;
    PrinterFonts.LabelFontName = "Arial";
    PrinterFonts.LabelFontSize = 12;
}

} // namespace sondrix
