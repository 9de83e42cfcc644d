/*
 * Keeps at most one CPT graph window per key, each opened with a new model from GraphsState after
 * any earlier window of that key is closed. Windows go into the main window's MDI area when
 * SetMdiArea has given one, and stand alone otherwise. The map holds QPointers, so a window
 * deleted by closing its frame reads null and is skipped by Count, ShowAllAgain and the
 * destructor. MDI activation is tracked so that GraphsState hears Deactivated for the window left
 * and Activated for the one entered.
 */
#include "graphs/ui/cpt_graph_windows.h"

#include "core/menu_table.h"
#include "core/project_controller.h"
#include "core/scales.h"
#include "core/ui/active_window_tracker.h"
#include "core/ui/scales_dialog.h"
#include "core/ui/vor_form.h"
#include "graphs/graphs_sections.h"
#include "graphs/graphs_state.h"
#include "graphs/ui/cpt_graph_print_commands.h"
#include "graphs/ui/cpt_graph_window.h"
#include "platform/mdi_child.h"
#include "platform/twips.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include <algorithm>

namespace sondrix {

namespace {

// The widget to delete to close a window: its QMdiSubWindow frame when it sits in one, since
// deleting the frame takes the window with it as its child, and the window itself otherwise.
QWidget* FrameOf(CPTGraphWindow* window)
{
    if (auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget()))
        return sub;
    return window;
}

} // namespace

CPTGraphWindows::CPTGraphWindows(GraphsState& state) : state_(state) {}

CPTGraphWindows::~CPTGraphWindows()
{
    // Entries whose window is already gone read null and are skipped; while an area is held, the
    // windows are left to their frames.
    for (auto& entry : windows_)
        if (entry.second && !mdi_)
            delete entry.second.data();
}

void CPTGraphWindows::SetMdiArea(QMdiArea* area)
{
    mdi_ = area;
    if (area)
        QObject::connect(area, &QMdiArea::subWindowActivated, area,
                         [this](QMdiSubWindow* sub) { OnSubWindowActivated(sub ? sub->widget() : nullptr); });
}

void CPTGraphWindows::OnSubWindowActivated(QWidget* widget)
{
    auto* window = qobject_cast<CPTGraphWindow*>(widget);
    // A child that is not a CPT graph window, or no child at all, makes window null: the previous
    // window is deactivated and nothing is activated. Activating the same window again skips
    // Deactivated but calls Activated once more.
    if (active_ && active_ != window)
        state_.Deactivated(active_->Model());
    active_ = window;
    if (window)
        state_.Activated(window->Model());
}

CPTGraphWindow* CPTGraphWindows::Find(const std::string& key) const
{
    auto it = windows_.find(key);
    return it == windows_.end() ? nullptr : it->second.data();
}

int CPTGraphWindows::Count() const
{
    // Counts live windows only. For example, three keys opened and one frame then closed by the
    // user gives 2, because the closed key's entry stays in the map with a null pointer.
    return static_cast<int>(std::count_if(windows_.begin(), windows_.end(),
                                           [](const auto& entry) { return !entry.second.isNull(); }));
}

CPTGraphWindow* CPTGraphWindows::Active() const { return active_.data(); }

void CPTGraphWindows::Close(const std::string& key)
{
    auto it = windows_.find(key);
    if (it == windows_.end())
        return;
    // Copied before erase, because erase destroys the map's pointer; an entry that is already null
    // is still erased.
    QPointer<CPTGraphWindow> window = it->second;
    windows_.erase(it);
    if (!window)
        return;
    // The state hears Deactivated while the model is still reachable, before the frame is deleted.
    if (active_ == window) {
        state_.Deactivated(window->Model());
        active_ = nullptr;
    }
    delete FrameOf(window.data());
}

void CPTGraphWindows::CloseAll()
{
    // Each Close erases one entry, null or not, so the loop ends.
    while (!windows_.empty())
        Close(windows_.begin()->first);
}

void CPTGraphWindows::ShowAllAgain()
{
    for (const auto& entry : windows_)
        if (CPTGraphWindow* window = entry.second.data()) {
            state_.Show(window->Model());
            window->Sync();
        }
}

CPTGraphWindow& CPTGraphWindows::Open(const std::string& key)
{
    Close(key);
    GraphsState& state = state_;
    auto model = state.NewCPTGraph(key);
    model->SetLoading(true);
    // The window keeps this for as long as it lives: it holds nothing of
    // this function, and the window hands itself over as the dialog's owner.
    auto showScales = [graphs = &state](bool& changed, QWidget& window) {
        CPTGraphInputs& in = graphs->Inputs;
        ScalesDialog dialog(in.scales, in.sounding, changed, in.ui, &window);
        dialog.Run();
    };
    auto* window = new CPTGraphWindow(std::move(model), std::move(showScales));
    SetActiveWindowKind(*window, ActiveWindowKind::CPTGraph);
    windows_[key] = window;

    const QSize client(TwipsToPixels(cpt_design::kFormWidth), TwipsToPixels(cpt_design::kFormHeight));
    QMdiSubWindow* sub = nullptr;
    if (mdi_) {
        sub = &AddMdiChild(*mdi_, *window);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        // Centred across the area, at its top: the window's own place
        // whether or not the area shows another one maximized.
        SetMdiChildGeometry(*sub, client, MdiPlace::TopCentre);
        sub->show();
    } else {
        window->resize(client);
        window->show();
    }
    // The client size is read back from the widget as laid out, which may differ from the size
    // asked for.
    window->SetClientSizeTwips(PixelsToTwips(window->width()), PixelsToTwips(window->height()));
    state.Show(window->Model());
    window->Sync();
    // Activation maximizes it while another window is maximized; the
    // window lays itself out again on the new size.
    if (sub)
        ShowMdiChild(*sub);
    return *window;
}

void RegisterCPTGraphCommands(VorForm& form, CPTGraphWindows& windows, GraphsState& state,
                              ProjectSections& sections)
{
    windows.SetMdiArea(form.MdiArea());
    form.SetCommand(menu::CptOnlyGraph, [&windows] { windows.Open(kCPTGraphKey); });
    form.SetCommand(menu::CptEslamiFelleniusGraph, [&windows] { windows.Open(kEslamiGraphKey); });
    form.SetCommand(menu::CptRobertsonGraph, [&windows] { windows.Open(kRobertsonGraphKey); });
    // Windows close first, so an active one is deactivated before the state resets.
    form.Project().AddResetHook([&windows, &state] {
        windows.CloseAll();
        state.ProjectReset();
    });
    // The views follow once every change is over, so that a profile view
    // shows the profiling computed again from edited readings, or run again.
    form.Project().AddViewHook([&windows] { windows.ShowAllAgain(); });
    RegisterGraphSections(sections, state.Inputs.sounding, state.Results);
    RegisterCPTGraphPrintCommands(form);
}

} // namespace sondrix
