/*
 * Runs File > Import ASCII as a chain of replaceable steps: the save question, the file dialog,
 * the file check, the format dialog, and then restoring the previous water table and marking the
 * project. MainWindowImportSteps fills those steps for the running program, wiring them to the
 * project controller, the shared file dialog and AsciiFormatDialog. The chosen file's pattern is
 * stored in CoreState whether or not the import completes, and ImportFilterFor turns it into the
 * filter and filter index offered the next time. RegisterImportCommands also binds the pile import
 * and pile save commands.
 */
#include "core/ui/import_commands.h"

#include "core/core_state.h"
#include "core/ascii_format.h"
#include "core/pile_exchange.h"
#include "core/scales.h"
#include "core/shared_routines.h"
#include "core/ui/ascii_format_dialog.h"
#include "core/ui/vor_form.h"
#include "platform/common_dialog.h"

#include <algorithm>
#include <cctype>

namespace sondrix {

ImportFilter ImportFilterFor(const std::string& pattern)
{
    // An empty pattern is treated as "*.*", so it selects the first filter.
    const std::string p = pattern.empty() ? "*.*" : pattern;
    if (p == "*.*")
        return {kImportAsciiFilter, 1};
    if (p == "*.dat")
        return {kImportAsciiFilter, 2};
    if (p == "*.txt")
        return {kImportAsciiFilter, 3};
    // For example "*.csv" appends "| User (*.csv) |*.csv" to the three standard filters and
    // selects entry 4.
    return {std::string(kImportAsciiFilter) + "| User (" + p + ") |" + p, 4};
}

std::string ImportPatternOf(const std::string& path)
{
    const std::string name = StripPath(path);
    // find, not rfind: "data.v2.DAT" keeps ".v2.DAT", which becomes "*.v2.dat".
    const std::size_t point = name.find('.');
    if (point == std::string::npos)
        return "*.*";
    std::string rest = name.substr(point);
    for (char& c : rest)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const std::size_t last = rest.find_last_not_of(' ');
    // Trailing spaces are cut, so ".TXT  " becomes ".txt"; rest always starts with '.', so last is
    // never npos here.
    rest.erase(last == std::string::npos ? 0 : last + 1);
    return "*" + rest;
}

bool ImportAscii(CoreState& app, const ImportAsciiSteps& steps)
{
    UiServices& ui = app.Ui;

    // Nothing is dropped without the question.
    if (steps.askToSave && !steps.askToSave())
        return false;

    // The previous sounding's water table carries over to the new one.
    const bool usedGwt = app.CPTData.Use_GWT;
    // Both are read before the dialog because the import replaces CPTData; restoreGwt writes the
    // table back in metres, and only if the old sounding used one.
    const float gwtMetres = app.CPTData.StoredGWT();
    const auto restoreGwt = [&] {
        if (!usedGwt)
            return;
        app.CPTData.Use_GWT = true;
        app.CPTData.SetGWT("m", gwtMetres);
    };

    if (app.ImportFilePattern.empty())
        app.ImportFilePattern = "*.*";
    CommonDialog& files = *steps.fileDialog;
    const ImportFilter filter = ImportFilterFor(app.ImportFilePattern);
    files.SetFlags(kFlagFileMustExist);
    files.SetDialogTitle(kImportAsciiTitle);
    files.SetFilter(filter.filter);
    files.SetFilterIndex(filter.index);
    // The pattern stands in the dialog's name box, so the dialog opens listing only files of that
    // kind, for example "*.dat".
    files.SetFileName(app.ImportFilePattern);
    files.SetInitDir(steps.defaultFolder);
    if (files.ChooseOpen() != DialogResult::Chosen)
        return false;
    const std::string path = files.FileName();
    // A name the dialog returns for a file that is not there ends the command without a message.
    if (!FileExists(path))
        return false;
    if (const auto problem = CheckImportFile(path)) {
        ui.Message(*problem, MsgButtons::Ok, MsgIcon::Exclamation, kImportAsciiTitle);
        return false;
    }

    // The project is reset only when the import takes its sounding: Cancel
    // leaves everything as it was.
    const auto resetFile = [&steps] {
        if (steps.resetFile)
            steps.resetFile();
    };
    ASCII_Format& dialog = app.ASCII_Format;
    dialog.SetFileName(path);
    // A missing showDialog counts as no import; resetFile is passed on and runs only when the
    // dialog takes the sounding.
    const bool imported = steps.showDialog && steps.showDialog(dialog, resetFile);
    // Stored before the result is checked, so a Cancel in the import dialog still remembers the
    // chosen file's pattern for next time.
    app.ImportFilePattern = ImportPatternOf(path);
    if (!imported)
        return false;
    // This has to come after the dialog, which has already put the new sounding into CPTData.
    restoreGwt();
    // The pore pressure scale follows the water table kept (a CPT sounding's
    // u is the hydrostatic pressure below it).
    app.Scales.FollowSounding(app.CPTData);
    if (steps.imported)
        steps.imported();
    return true;
}

ImportAsciiSteps MainWindowImportSteps(VorForm& form)
{
    ImportAsciiSteps steps;
    ProjectController& project = form.Project();
    steps.askToSave = [&project] { return project.AskToSaveChanges(); };
    steps.resetFile = [&project] { project.ResetFile(); };
    steps.fileDialog = &form.FileMan_dlg();
    steps.defaultFolder = form.DefaultDir();
    // The lambdas capture form and project by reference, so the steps must not be used after the
    // main window is gone.
    steps.showDialog = [&form](ASCII_Format& model, const std::function<void()>& beforeTaking) {
        CoreState& app = form.Core();
        bool changed = false;
        AsciiFormatDialog dialog(model,
                                 AsciiFormatDialog::Target{app.Ui, app.CPTData, app.Scales, changed, beforeTaking},
                                 &form);
        // The result of Run is the result of the import.
        return dialog.Run();
    };
    // The project the import made is saved nowhere yet: leaving it asks.
    steps.imported = [&project] { project.MarkModified(); };
    return steps;
}

void RegisterImportCommands(VorForm& form)
{
    CoreState& core = form.Core();
    form.SetCommand(menu::ImportAscii, [&form, &core] { ImportAscii(core, MainWindowImportSteps(form)); });
    form.SetCommand(menu::ImportPile, [&form, &core] {
        bool changed = false;
        // changed reports whether the pile was replaced; only then is the project marked and the
        // controller told that the pile input changed.
        ImportPileCommand(CommonDialogChooser(form.FileMan_dlg()), form.DefaultDir(), core.Ui, core.Units,
                          core.Pile_Info, changed);
        // The analyses that ran follow the new pile.
        if (changed) {
            form.Project().MarkModified();
            form.Project().InputChanged(ProjectController::AnalysisInput::Pile);
        }
    });
    form.SetCommand(menu::SavePile, [&form, &core] {
        SavePileCommand(CommonDialogChooser(form.FileMan_dlg()), form.DefaultDir(), core.Ui, core.Pile_Info);
    });
}

} // namespace sondrix
