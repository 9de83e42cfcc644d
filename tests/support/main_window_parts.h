#pragma once
// What the widget tests of the main window start from: a core state and a
// project controller of the test's own, the main window over them, and its
// common dialog answering from a script. (For the widget tests only: it
// brings in Qt.)

#include "core/core_state.h"
#include "core/project_controller.h"
#include "core/ui/vor_form.h"
#include "platform/common_dialog.h"
#include "platform/scripted_file_dialog.h"
#include "support/fake_ui_services.h"

#include <memory>
#include <string>

namespace sondrix::testing {

struct MainWindowParts {
    // The window, over the state, with the program's data files in
    // programFolder and the scripted dialog.
    void MakeWindow(const std::string& programFolder)
    {
        core.ProgramFolder = programFolder;
        form = std::make_unique<VorForm>(core, project);
        auto backend = std::make_unique<ScriptedFileDialogBackend>();
        files = backend.get();
        form->FileMan_dlg().SetBackend(std::move(backend));
    }

    FakeUiServices ui;
    CoreState core{ui};
    ProjectController project{core};
    std::unique_ptr<VorForm> form; // goes first, before the state it shows
    ScriptedFileDialogBackend* files = nullptr;
};

} // namespace sondrix::testing
