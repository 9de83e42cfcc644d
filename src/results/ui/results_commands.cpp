/*
 * Keeps at most one results window per window index, created on first use in a slot of QPointers,
 * so a deleted window reads as absent. It also tracks which window is active, which decides
 * whether File > Print Results is enabled and which window it prints. Activation is reported by
 * each window's ActiveChanged signal and, when an MDI area is set, by the area's shown active
 * child. Registration wires up the print commands, the project-file sections, a reset hook that
 * empties the models and hides the windows, and an input-changed hook that recomputes the analyses
 * in use. A teardown hook drops the listener and the MDI area before the main window's menus are
 * gone.
 */
#include "results/ui/results_commands.h"

#include "core/core_state.h"
#include "core/menu_table.h"
#include "core/project_sections.h"
#include "core/shared_routines.h"
#include "core/ui/vor_form.h"
#include "platform/common_dialog.h"
#include "platform/printer_surface.h"
#include "platform/mdi_child.h"
#include "platform/twips.h"
#include "results/results_state.h"
#include "results/ui/result_window.h"

#include <QMdiSubWindow>

#include <exception>
#include <stdexcept>

namespace sondrix {

namespace {

// An index outside kFirst..kLast throws rather than reading past the array. Example: kFirst + 2
// maps to slot 2.
std::size_t SlotOf(int windowIndex)
{
    if (windowIndex < ResultForms::kFirst || windowIndex > ResultForms::kLast)
        throw std::out_of_range("Subscript out of range: results window " + std::to_string(windowIndex));
    return static_cast<std::size_t>(windowIndex - ResultForms::kFirst);
}

QWidget* FrameOf(ResultWindow* window)
{
    // The frame to title and show is the MDI sub-window when there is one, and otherwise the
    // window itself.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget()))
        return sub;
    return window;
}

void Tell(UiServices& ui, const std::string& text)
{
    ui.Message(text, MsgButtons::Ok, MsgIcon::Exclamation);
}

} // namespace

ResultWindow* ResultWindows::Active() const
{
    // The QPointer reads as null once the active window has been deleted.
    return active_.data();
}

ResultWindow* ResultWindows::Find(int windowIndex) const
{
    return windows_[SlotOf(windowIndex)].data();
}

ResultWindow& ResultWindows::Window(int windowIndex)
{
    QPointer<ResultWindow>& slot = windows_[SlotOf(windowIndex)];
    // A deleted window leaves its QPointer null, so a new window is built over the same model.
    if (slot)
        return *slot;
    ResultForms& forms = results_.Forms;
    ResultForm& model = forms(windowIndex);
    auto* window = new ResultWindow(model, core_);
    slot = window;
    // The handler captures the forms and the model by reference; both live in the results' state,
    // which outlives the windows.
    window->SetPlotHandler([&forms, &model](int first, int last) { forms.PlotValues(model, first, last); });
    // connections_ is the context, so this connection is cut when this object goes, even if the
    // window lives on in the MDI area.
    QObject::connect(window, &ResultWindow::ActiveChanged, &connections_,
                     [this, window](bool active) { OnActiveChanged(window, active); });
    if (mdi_) {
        QMdiSubWindow& sub = AddMdiChild(*mdi_, *window);
        const ResultLayout& layout = model.Layout();
        // The sub-window gets the layout's full outer size, and the window inside it takes the
        // client part.
        sub.resize(TwipsToPixels(layout.WO), TwipsToPixels(layout.HO));
    }
    return *window;
}

void ResultWindows::Show(int windowIndex, const std::string& caption)
{
    ResultWindow& window = Window(windowIndex);
    window.setWindowTitle(QString::fromStdString(caption));
    QWidget* frame = FrameOf(&window);
    // The frame's title is the one the MDI area shows.
    frame->setWindowTitle(QString::fromStdString(caption));
    if (auto* sub = qobject_cast<QMdiSubWindow*>(frame)) {
        ShowMdiChild(*sub);
    } else {
        window.show();
        // A top-level window is shown and then activated, so that it becomes the active one.
        frame->activateWindow();
    }
}

void ResultWindows::Hide(int windowIndex)
{
    if (ResultWindow* window = Find(windowIndex))
        window->HideWindow();
}

ResultWindows::ResultWindows(ResultsState& results, CoreState& core) : results_(results), core_(core) {}

ResultWindows::~ResultWindows()
{
    // The MDI connection is cut first, so it cannot call SetActive on this object while the
    // windows are being deleted.
    QObject::disconnect(activation_);
    // Windows inside an MDI area belong to the area and are left alone; only parentless windows
    // are deleted here.
    for (QPointer<ResultWindow>& window : windows_)
        if (window && window->parentWidget() == nullptr)
            delete window.data();
}

void ResultWindows::SetMdiArea(QMdiArea* area)
{
    // Any earlier area's connection is cut, so only one area drives activation.
    QObject::disconnect(activation_);
    mdi_ = area;
    if (area) {
        // A hidden or minimised results window is not the one File > Print
        // Results acts on.
        activation_ = OnShownActiveMdiChildChange(*area, *area, [this, area] {
            QMdiSubWindow* sub = ShownActiveMdiChild(*area);
            SetActive(sub ? qobject_cast<ResultWindow*>(sub->widget()) : nullptr);
        });
    }
}

void ResultWindows::SetActive(ResultWindow* window)
{
    const bool was = active_ != nullptr;
    active_ = window;
    // The listener hears true every time a window becomes active, even several in a row, and false
    // only on the change from some window to none. Example: A then B activate, then neither,
    // giving true, true, false.
    if (activeListener_ && (was != (window != nullptr) || window != nullptr))
        activeListener_(window != nullptr);
}

void ResultWindows::OnActiveChanged(ResultWindow* window, bool active)
{
    if (active)
        SetActive(window);
    else if (active_ == window)
        SetActive(nullptr);
}

std::string ReportFileNameFor(const std::string& projectFileName)
{
    // An unsaved project has no file name, so the dialog then proposes ".txt".
    if (projectFileName.empty())
        return ".txt";
    return ChangeExtension(projectFileName, "txt");
}

void PrintResultsWindow(ResultWindow* active, Surface& device, UiServices& ui)
{
    if (active == nullptr)
        return;
    try {
        active->LPrint(device);
    } catch (const std::exception& e) {
        // The device's document is ended before the user is told, so a failed print leaves no open
        // document.
        device.EndDoc();
        Tell(ui, std::string("The results could not be printed: ") + e.what());
    }
}

void PrintResultsToFile(ResultWindow* active, CommonDialog& dialog, const std::string& projectFileName,
                        UiServices& ui)
{
    if (active == nullptr)
        return;
    dialog.SetFilter(kPrintResultsFilter);
    dialog.SetFilterIndex(1);
    // With the cancel error set, ShowSave throws CommonDialogCancelled, which the code below turns
    // into a silent return.
    dialog.SetCancelError(true);
    dialog.SetFileName(ReportFileNameFor(projectFileName));
    dialog.SetDialogTitle(kPrintResultsTitle);
    try {
        dialog.ShowSave();
    } catch (const CommonDialogCancelled&) {
        return;
    }
    try {
        active->Print2File(dialog.FileName());
    } catch (const std::exception& e) {
        Tell(ui, e.what());
    }
}

void RegisterResultsCommands(VorForm& form, ResultsState& results, ResultWindows& windows)
{
    CoreState& core = form.Core();
    RegisterResultSections(core.Sections, results.Forms);
    windows.SetMdiArea(form.MdiArea());
    windows.SetActiveListener([&form](bool active) { form.Menus().SetEnabled(menu::PrintResults, active); });
    // The windows outlive the main window: as it goes, its child windows
    // deactivate, and the menus they would update are gone by then. They
    // let go of it first.
    form.AddTeardownHook([&windows] {
        windows.SetActiveListener(nullptr);
        windows.SetMdiArea(nullptr);
    });

    form.SetCommand(menu::PrintResultsWindow, [&windows, &form, &core] {
        PrinterSurface& printer = form.Printer();
        // The failure is cleared before printing and read afterwards, so only this print's failure
        // is reported, alongside the exceptions PrintResultsWindow catches.
        printer.ForgetFailure();
        PrintResultsWindow(windows.Active(), printer, core.Ui);
        if (!printer.LastFailure().empty())
            Tell(core.Ui, "The results could not be printed: " + printer.LastFailure());
    });
    form.SetCommand(menu::PrintResultsToFile, [&windows, &form, &core] {
        PrintResultsToFile(windows.Active(), form.FileMan_dlg(), core.ProjectFileName, core.Ui);
    });

    // The project reset: every results window, the profilings' too, is
    // hidden and its model emptied, so nothing of the old project stays on
    // screen.
    form.Project().AddResetHook([&windows, &results] {
        // The models are emptied first, then each index is hidden; Hide skips indexes that have no
        // window yet.
        results.Forms.ProjectReset();
        for (int w = ResultForms::kFirst; w <= ResultForms::kLast; ++w)
            windows.Hide(w);
    });

    // The pile or the readings the user accepted: what ran follows them, so
    // that the summary, its window and the next Save All show the totals an
    // open of the saved file computes.
    form.Project().AddInputChangedHook([&results, &core](ProjectController::AnalysisInput what) {
        // The last argument is true when the readings changed and false when the pile did.
        RecomputeUsedAnalyses(results.Forms, *core.CurrentSummary, core.Menus,
                              what == ProjectController::AnalysisInput::Readings);
    });
}

} // namespace sondrix
