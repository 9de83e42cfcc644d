/*
 * Keeps the one summary window of the main window and wires it to the menu, the printer and the
 * project. SummaryWindowHost builds the window lazily in Window(), inside the MDI area when
 * SetMdiArea has given one. Show() and ShowAgain() bring the window's rows up to date through the
 * model's LoadStuff. RegisterSummaryCommands sets the MDI area, so it has to run before the first
 * Show for the window to become an MDI child. PrintSummary prints the model and reports both a
 * thrown error and a document that never started.
 */
#include "results/ui/summary_commands.h"

#include "core/analysis_index.h"
#include "core/menu_table.h"
#include "core/project_controller.h"
#include "core/ui/vor_form.h"
#include "base/ui_services.h"
#include "platform/mdi_child.h"
#include "platform/printer_surface.h"
#include "platform/twips.h"
#include "results/summary_form.h"
#include "results/ui/summary_window.h"

#include <QMdiSubWindow>

#include <exception>

namespace sondrix {

SummaryWindowHost::SummaryWindowHost(SummaryForm& model, UiServices& ui, std::function<bool()> closingWithoutSave)
    : model_(model), ui_(ui), closingWithoutSave_(std::move(closingWithoutSave))
{
}

SummaryWindowHost::~SummaryWindowHost()
{
    // A window inside an MDI sub-window is deleted by that parent, so only a top-level one is
    // deleted here. QPointer reads null once the window is gone, so it is never deleted twice.
    if (window_ && window_->parentWidget() == nullptr)
        delete window_.data();
}

SummaryWindow* SummaryWindowHost::Find() const
{
    return window_.data();
}

SummaryWindow& SummaryWindowHost::Window()
{
    if (window_)
        return *window_;
    auto* window = new SummaryWindow(model_, ui_, closingWithoutSave_);
    window_ = window;
    if (mdi_) {
        QMdiSubWindow* sub = &AddMdiChild(*mdi_, *window,
                                          Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                              Qt::WindowCloseButtonHint);
        // Activation of a child window of the main window is its sub-window's.
        QObject::connect(sub, &QMdiSubWindow::windowStateChanged, window,
                         [window](Qt::WindowStates before, Qt::WindowStates now) {
                             // Only the step into the active state reloads; other state changes of
                             // an already active sub-window do not.
                             if (now.testFlag(Qt::WindowActive) && !before.testFlag(Qt::WindowActive))
                                 window->Activated();
                         });
        sub->adjustSize();
    }
    return *window;
}

void SummaryWindowHost::Show()
{
    SummaryWindow& window = Window();
    auto* sub = qobject_cast<QMdiSubWindow*>(window.parentWidget());
    // Read before ShowMdiChild, because showing can itself make the sub-window active.
    const bool wasActive = sub != nullptr && mdi_ && mdi_->activeSubWindow() == sub && sub->isVisible();
    if (sub != nullptr) {
        ShowMdiChild(*sub);
    } else {
        window.show();
        window.activateWindow();
    }
    // Activation refreshes the window; one that was active already is
    // refreshed here.
    if (wasActive || sub == nullptr)
        model_.LoadStuff();
}

void SummaryWindowHost::ShowAgain()
{
    // A hidden or never-created window is skipped, and it reloads when it is next shown.
    if (window_ && window_->isVisible())
        model_.LoadStuff();
}

void PrintSummary(SummaryForm& model, const InfoForm& info, PrinterSurface& printer, UiServices& ui,
                  double headerOffset)
{
    // Cleared before LPrint, so the LastDocumentStarted check below concerns this print only.
    printer.ForgetFailure();
    try {
        model.LPrint(printer, info, headerOffset);
    } catch (const std::exception& e) {
        // Ends the document on the error path too, so the printer is not left inside an open
        // document.
        printer.EndDoc();
        ui.Message(std::string("The summary could not be printed: ") + e.what(), MsgButtons::Ok,
                   MsgIcon::Exclamation);
        return;
    }
    // LPrint can return without throwing even though no document started; that case is reported
    // with the printer's own failure text.
    if (!printer.LastDocumentStarted())
        ui.Message("The summary could not be printed: " + printer.LastFailure(), MsgButtons::Ok,
                   MsgIcon::Exclamation);
}

void RegisterSummaryCommands(VorForm& form, SummaryWindowHost& host, std::function<void()> print)
{
    // Set first, so that the window the first Show creates is an MDI child.
    host.SetMdiArea(form.MdiArea());
    // The lambdas hold host by reference, so host must outlive the form's commands and the
    // project's view hooks.
    form.SetCommand(MResults(kSummaryMenuPos), [&host] { host.Show(); });
    form.Project().AddViewHook([&host] { host.ShowAgain(); });
    form.SetCommand(menu::PrintSummary, std::move(print));
}

} // namespace sondrix
