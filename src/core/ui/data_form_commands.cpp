#include "core/ui/data_form_commands.h"

#include "surface/surface.h"
#include "core/core_state.h"
#include "core/cpt_listing.h"
#include "core/data.h"
#include "core/data_form.h"
#include "core/project_controller.h"
#include "core/info_form.h"
#include "core/menu_table.h"
#include "core/shared_routines.h"
#include "core/ui/data_form_window.h"
#include "core/ui/vor_form.h"
#include "core/unit_system.h"
#include "platform/common_dialog.h"
#include "platform/display_locale.h"
#include "platform/mdi_child.h"
#include "platform/printer_surface.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include <exception>

namespace sondrix {

namespace {

void Tell(UiServices& ui, const std::string& text) { ui.Message(text, MsgButtons::Ok, MsgIcon::Exclamation); }

} // namespace

DataFormContext DataFormContextOf(VorForm& form)
{
    CoreState& core = form.Core();
    ProjectController& project = form.Project();
    return DataFormContext{core.CPTData,
                           core.Scales,
                           core.Units,
                           core.Info,
                           [&project] { project.MarkModified(); },
                           core.ProjectFileName,
                           core.HeaderOffset,
                           core.Menus,
                           core.Ui,
                           [&project] { project.InputChanged(ProjectController::AnalysisInput::Readings); }};
}

DataFormCommands::DataFormCommands(DataFormContext context, CommonDialog& fileDialog,
                                   std::function<Surface&()> printer, QMdiArea* mdi)
    : context_(context), fileDialog_(fileDialog), printer_(std::move(printer)), mdi_(mdi)
{
    if (context_.readingsChanged) {
        // The analyses follow an edit once its command is over (the grid,
        // the sounding's ranges and the scales updated), and only once for
        // the changes of one step.
        readingsChanged_.setSingleShot(true);
        readingsChanged_.setInterval(0);
        QObject::connect(&readingsChanged_, &QTimer::timeout, [this] { context_.readingsChanged(); });
        context_.markModified = [this, mark = context_.markModified] {
            if (mark)
                mark();
            if (!readingsChanged_.isActive())
                readingsChanged_.start();
        };
    }
    if (mdi) {
        activation_ = QObject::connect(mdi, &QMdiArea::subWindowActivated, mdi, [this](QMdiSubWindow* sub) {
            // No sub-window active means the main window itself lost the
            // activation (a dialog, another program): the data window is
            // still the one the user works in, and is not activated anew
            // when the main window comes back.
            if (!window_ || sub == nullptr || sub == lastActive_)
                return;
            lastActive_ = sub;
            if (sub->widget() == window_)
                window_->Activate();
            else
                window_->Deactivate();
        });
    }
}

DataFormCommands::~DataFormCommands()
{
    QObject::disconnect(activation_);
    // The window goes before the model it shows.
    if (frame_)
        delete frame_.data();
}

DataFormWindow* DataFormCommands::Window() const { return window_.data(); }

void DataFormCommands::OpenCptData()
{
    Data& sounding = context_.sounding;
    if (context_.projectFileName.empty() && sounding.Uninitialized()) {
        // A new project: one reading to start typing in, in the units of the
        // unit system.
        sounding.SetU2Present(true);
        sounding.SetFsPresent(true);
        sounding.AddItem();
        const bool metric = context_.units.Metric();
        sounding.DepthUnit = metric ? "m" : "ft";
        sounding.qcUnit = metric ? "MPa" : "ksi";
        sounding.fsUnit = metric ? "KPa" : "ksi";
        sounding.uUnit = metric ? "KPa" : "ksi";
    }
    if (!form_)
        form_ = std::make_unique<DataForm>(sounding, context_.scales, context_.units, context_.markModified, context_.ui);
    if (!window_) {
        auto* window = new DataFormWindow(*form_, context_.menus, clipboard_, context_.ui);
        window_ = window;
        QObject::connect(window, &DataFormWindow::Closed, window, [this] { WindowClosed(); });
        if (mdi_) {
            QMdiSubWindow& sub = AddMdiChild(*mdi_, *window);
            sub.setAttribute(Qt::WA_DeleteOnClose);
            frame_ = &sub;
        } else {
            frame_ = window;
        }
    } else {
        window_->Load();
    }
    if (auto* sub = qobject_cast<QMdiSubWindow*>(frame_.data()); sub && mdi_) {
        ShowMdiChild(*sub);
        if (mdi_->activeSubWindow() == sub) {
            lastActive_ = sub;
            window_->Activate(); // also when it was the active one already
        }
    } else {
        frame_->show();
        frame_->activateWindow();
        window_->Activate();
    }
    window_->DataSet()->setFocus();
}

void DataFormCommands::WindowClosed()
{
    // The window unloads: the next Input > CPT Data builds a new one. The
    // sub-window deletes itself (and the window); a window of its own is
    // deleted here, once its close has finished.
    if (frame_ == window_ && window_)
        window_->deleteLater();
    window_ = nullptr;
    frame_ = nullptr;
}

void DataFormCommands::Reset()
{
    clipboard_.Clear();
    if (frame_)
        frame_->close();
}

void DataFormCommands::RunEdit(EditCommand command)
{
    // The shortcuts of the Edit items reach here even while their menu is
    // disabled (the grid without the focus): they act only when it is not.
    if (!window_ || !context_.menus.Enabled(menu::EditMenu))
        return;
    DataEdits edits(context_.sounding, context_.scales, clipboard_, context_.markModified, context_.ui);
    try {
        if (edits.Run(command, window_->SelectedRows()))
            window_->Load();
    } catch (const std::exception& e) {
        Tell(context_.ui, e.what());
    }
    context_.menus.SetEnabled(menu::InsertCopiedRows, clipboard_.ClipboardFull());
}

bool DataFormCommands::ChooseFile(const char* filter, const char* title, std::string& path)
{
    fileDialog_.SetCancelError(true);
    fileDialog_.SetFilter(filter);
    fileDialog_.SetFilterIndex(1);
    fileDialog_.SetDialogTitle(title);
    const std::string extension = GetExtension(ParseFilter(filter).front().patterns.front());
    fileDialog_.SetFileName(context_.projectFileName.empty() ? std::string()
                                                             : ChangeExtension(context_.projectFileName, extension));
    try {
        fileDialog_.ShowSave();
    } catch (const CommonDialogCancelled&) {
        return false;
    }
    path = fileDialog_.FileName();
    return true;
}

void DataFormCommands::SendToPrinter()
{
    if (!window_ || !form_)
        return;
    fileDialog_.SetCancelError(true);
    fileDialog_.SetFlags(kFlagHideReadOnly | kFlagNoChangeDir);
    try {
        Surface& device = printer_();
        ForgetPrintFailure(device);
        context_.info.LPrint(device, context_.headerOffset);
        LPrint(*form_, device, DisplayDecimalSeparator());
        device.EndDoc();
        const std::string failure = PrintFailureOf(device);
        if (!failure.empty())
            Tell(context_.ui, "The CPT data could not be printed: " + failure);
    } catch (const std::exception& e) {
        Tell(context_.ui, std::string("The CPT data could not be printed: ") + e.what());
    }
}

void DataFormCommands::PrintToFile()
{
    std::string path;
    if (!window_ || !form_ || !ChooseFile(kPrintCptFilter, kPrintCptTitle, path))
        return;
    try {
        BusyPointer busy(context_.ui);
        Print2File(*form_, context_.info, path);
    } catch (const std::exception& e) {
        Tell(context_.ui, e.what());
    }
}

void DataFormCommands::ExportToAscii()
{
    std::string path;
    if (!window_ || !form_ || !ChooseFile(kExportCptFilter, kExportCptTitle, path))
        return;
    try {
        BusyPointer busy(context_.ui);
        ExportASCII(*form_, context_.info, path);
    } catch (const std::exception& e) {
        Tell(context_.ui, e.what());
    }
}

void RegisterDataFormCommands(VorForm& form, DataFormCommands& commands)
{
    form.SetCommand(menu::CptData, [&commands] { commands.OpenCptData(); });
    // Also with no readings (a new project, after File > New): the window
    // then opens on one reading to type into.
    form.Menus().SetOpenRule(menu::CptData, [] { return true; });
    form.Menus().SetEnabled(menu::CptData, true);
    const EditCommand edits[] = {EditCommand::CopyRows,         EditCommand::CutRows,    EditCommand::DeleteRows,
                                 EditCommand::InsertCopiedRows, EditCommand::InsertRows, EditCommand::AddRow,
                                 EditCommand::AddMultipleRows};
    for (EditCommand command : edits)
        form.SetCommand(MEdit(static_cast<int>(command)), [&commands, command] { commands.RunEdit(command); });
    form.SetCommand(menu::CptDataToPrinter, [&commands] { commands.SendToPrinter(); });
    form.SetCommand(menu::CptDataToFile, [&commands] { commands.PrintToFile(); });
    form.SetCommand(menu::CptDataToAscii, [&commands] { commands.ExportToAscii(); });
    form.Project().AddResetHook([&commands] { commands.Reset(); });
    form.Project().AddViewHook([&commands] {
        if (DataFormWindow* window = commands.Window())
            window->ShowSoundingAgain();
    });
}

} // namespace sondrix
