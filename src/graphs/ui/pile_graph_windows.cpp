/*
 * Keeps at most one pile capacity graph window per results window index, made on first use from a
 * copy of the shared inputs and the page printer_ gives. Show reuses or makes the window, sets its
 * model's fields and caption, shows it, and links it to the method's results. While Link runs,
 * linking_ marks that index, so a Close of it is refused. Close and CloseAll delete frames, and
 * windows the user closes leave null QPointers that Count skips. The registered commands open the
 * windows from the menu, close them on project reset and before a method runs again, and print the
 * active one.
 */
#include "graphs/ui/pile_graph_windows.h"

#include "core/active_window_menus.h"
#include "core/core_state.h"
#include "core/menu_table.h"
#include "core/ui/active_window_tracker.h"
#include "core/ui/vor_form.h"
#include "graphs/ui/pile_graph_window.h"
#include "piles/pile_method_table.h"
#include "piles/ui/pile_commands.h"
#include "platform/common_dialog.h"
#include "platform/mdi_child.h"
#include "platform/printer_surface.h"
#include "platform/twips.h"
#include "results/result_forms.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include <algorithm>

namespace sondrix {

namespace {

QWidget* FrameOf(ResultGraphWindow* window)
{
    if (auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget()))
        return sub;
    return window;
}

} // namespace

ResultGraphWindows::ResultGraphWindows(PileGraphInputs inputs, std::function<Surface*()> printer)
    : inputs_(std::move(inputs)), printer_(std::move(printer))
{
}

ResultGraphWindows::~ResultGraphWindows()
{
    // Entries already destroyed read null; while an area is held, the windows are left to their
    // frames.
    for (auto& entry : windows_)
        if (entry.second && !mdi_)
            delete entry.second.data();
}

ResultGraphWindow* ResultGraphWindows::Find(int windowIndex) const
{
    auto it = windows_.find(windowIndex);
    return it == windows_.end() ? nullptr : it->second.data();
}

int ResultGraphWindows::Count() const
{
    return static_cast<int>(std::count_if(windows_.begin(), windows_.end(),
                                           [](const auto& entry) { return !entry.second.isNull(); }));
}

ResultGraphWindow* ResultGraphWindows::Active() const
{
    // Null when there is no area, and also when the area's shown active child is not a pile graph
    // window.
    if (!mdi_)
        return nullptr;
    QMdiSubWindow* sub = ShownActiveMdiChild(*mdi_);
    return sub ? qobject_cast<ResultGraphWindow*>(sub->widget()) : nullptr;
}

void ResultGraphWindows::Close(int windowIndex)
{
    // A run that the window's own reading of its results starts cannot
    // take the window away under it.
    if (windowIndex == linking_)
        return;
    auto it = windows_.find(windowIndex);
    if (it == windows_.end())
        return;
    QPointer<ResultGraphWindow> window = it->second;
    // Erased even when the window is already gone, so a later Show makes a new one.
    windows_.erase(it);
    if (window)
        delete FrameOf(window.data());
}

void ResultGraphWindows::CloseAll()
{
    while (!windows_.empty())
        Close(windows_.begin()->first);
}

ResultGraphWindow& ResultGraphWindows::Make(int windowIndex)
{
    // An empty printer function gives the window a null page.
    auto* window = new ResultGraphWindow(inputs_, printer_ ? printer_() : nullptr);
    SetActiveWindowKind(*window, ActiveWindowKind::PileGraph);
    windows_[windowIndex] = window;
    // The window's set-up size, given in its constructor, is passed on as the frame's client size.
    const QSize client = window->size();
    if (mdi_) {
        QMdiSubWindow& sub = AddMdiChild(*mdi_, *window);
        sub.setAttribute(Qt::WA_DeleteOnClose);
        SetMdiChildGeometry(sub, client);
    }
    return *window;
}

ResultGraphWindow& ResultGraphWindows::Show(int windowIndex, const std::string& itemCaption, ResultForm& results)
{
    ResultGraphWindow* window = Find(windowIndex);
    if (!window)
        window = &Make(windowIndex);
    ResultGraphs& model = window->Model();
    // Set on every Show, whether the window was just made or reused.
    model.MethodIndex = windowIndex;
    model.GotData = true;
    window->ShowFrame();
    model.Caption = "Pile Capacity: " + itemCaption;
    window->setWindowTitle(QString::fromStdString(model.Caption));
    if (auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget()))
        ShowMdiChild(*sub);
    // linking_ is 0 outside Link and holds the index only while Link runs.
    linking_ = windowIndex;
    model.Link(results);
    linking_ = 0;
    return *window;
}

void RegisterPileGraphCommands(VorForm& form, ResultGraphWindows& windows, ResultForms& results, PilesUi& piles)
{
    windows.SetMdiArea(form.MdiArea());
    for (const PileMethodInfo& m : kPileMethods) {
        const MenuId item = MPr(m.MenuPos);
        const int w = m.WindowIndex;
        // item and w are copied for each method; form, windows and results are held by reference
        // and must outlive the commands.
        form.SetCommand(item, [&form, &windows, &results, item, w] {
            ResultForm& form_w = results(w);
            // Results still to be computed (a project just opened) are
            // computed before the window reads them: the run closes the
            // method's graph window, which must not be the one linking.
            form_w.Update();
            windows.Show(w, PlainCaption(form.Menus().Caption(item)), form_w);
        });
    }
    form.Project().AddResetHook([&windows] { windows.CloseAll(); });
    piles.SetGraphCloser([&windows](int windowIndex) { windows.Close(windowIndex); });

    SetActiveWindowCommand(form, menu::PrintGraphWindow, ActiveWindowKind::PileGraph, [&form](QWidget& widget) {
        auto* window = qobject_cast<ResultGraphWindow*>(&widget);
        if (!window)
            return;
        PrinterSurface& printer = form.Printer();
        // The message appears only when LPrint returns true yet the printer reports that no
        // document started.
        if (window->Model().LPrint(printer) && !printer.LastDocumentStarted())
            form.Core().Ui.Message("The graph could not be printed: " + printer.LastFailure(), MsgButtons::Ok,
                                   MsgIcon::Exclamation);
    });
    SetActiveWindowCommand(form, menu::PrintGraphToKurvex, ActiveWindowKind::PileGraph, [&form](QWidget& widget) {
        if (auto* window = qobject_cast<ResultGraphWindow*>(&widget))
            window->Model().Kurvex(CommonDialogChooser(form.FileMan_dlg()));
    });
}

} // namespace sondrix
