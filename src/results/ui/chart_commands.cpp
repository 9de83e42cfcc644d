/*
 * Manages the two classification chart windows, one per ChartKind, and wires the menus and the
 * results windows to them. Window creates a chart window on demand and stores it in a QPointer
 * slot. When an MDI area is set, the window goes into it, and the area's subWindowActivated signal
 * drives SetActive, which tells the listener when chart activation changes. Unload clears the slot
 * first and defers deletion, and the destroyed signal runs Forget to drop any stale slot or active
 * window. RegisterChartCommands connects Plot Values, the chart menu items and Print Graph to
 * these windows, and PrintChartWindow prints one window and reports failures.
 */
#include "results/ui/chart_commands.h"

#include "core/menu_table.h"
#include "core/ui/active_window_tracker.h"
#include "core/ui/vor_form.h"
#include "base/ui_services.h"
#include "platform/mdi_child.h"
#include "platform/printer_surface.h"
#include "results/chart_picture.h"
#include "results/chart_source.h"
#include "results/result_forms.h"

#include <QMdiSubWindow>

#include <algorithm>
#include <exception>

namespace sondrix {

namespace {

// The results method ids whose Plot Values are routed to the Eslami and Robertson chart windows.
constexpr int kEslamiProfilingId = 8;
constexpr int kRobertsonProfilingId = 9;

std::size_t SlotOf(ChartKind kind)
{
    // Any kind other than Eslami maps to slot 1, so windows_ needs two slots.
    return kind == ChartKind::Eslami ? 0 : 1;
}

QMdiSubWindow* SubWindowOf(QWidget* window)
{
    // A window placed in an MDI area has a QMdiSubWindow parent; a stand-alone one gives null.
    return qobject_cast<QMdiSubWindow*>(window->parentWidget());
}

void Tell(UiServices& ui, const std::string& text)
{
    ui.Message(text, MsgButtons::Ok, MsgIcon::Exclamation);
}

} // namespace

ChartWindows::ChartWindows(std::string programFolder, LegendSource legend)
    : programFolder_(std::move(programFolder)), legend_(std::move(legend))
{
}

ChartWindows::~ChartWindows()
{
    // Disconnected first, so an activation during teardown cannot reach SetActive.
    QObject::disconnect(activation_);
    // Windows with a parent belong to the MDI area's sub-windows and go with them; only parentless
    // ones are deleted here.
    for (ChartKind kind : {ChartKind::Eslami, ChartKind::Robertson})
        if (ClassChartWindow* window = At(kind); window && window->parentWidget() == nullptr)
            delete window;
}

void ChartWindows::SetMdiArea(QMdiArea* area)
{
    // The old area's connection is dropped before the new one is made, so only one area drives
    // SetActive; guard_ as the context ends the connection when this object goes.
    QObject::disconnect(activation_);
    mdi_ = area;
    if (area) {
        activation_ = QObject::connect(area, &QMdiArea::subWindowActivated, &guard_, [this](QMdiSubWindow* sub) {
            // A sub-window holding any other widget gives null, which clears the active chart.
            SetActive(sub ? qobject_cast<ClassChartWindow*>(sub->widget()) : nullptr);
        });
    }
}

ClassChartWindow* ChartWindows::At(ChartKind kind) const
{
    return static_cast<ClassChartWindow*>(windows_[SlotOf(kind)].data());
}

ClassChartWindow* ChartWindows::Find(ChartKind kind) const { return At(kind); }

ClassChartWindow& ChartWindows::Window(ChartKind kind)
{
    if (ClassChartWindow* existing = At(kind))
        return *existing;
    // With no legend source the window gets an empty legend.
    auto* window = new ClassChartWindow(kind, legend_ ? legend_(kind) : std::vector<std::string>(), programFolder_);
    // The Print Graph items follow the kind of the active window.
    SetActiveWindowKind(*window, ActiveWindowKind::ClassificationChart);
    windows_[SlotOf(kind)] = window;
    // OK unloads by kind; the window is the context, so this connection ends with it.
    QObject::connect(window, &ClassChartWindow::OkPressed, window, [this, kind] { Unload(kind); });
    if (mdi_) {
        QMdiSubWindow& sub = AddMdiChild(*mdi_, *window,
                                         Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                             Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
        // Closing the window by its close button unloads it, as OK does.
        sub.setAttribute(Qt::WA_DeleteOnClose);
        // The window comes up in the middle of the main window's area.
        SetMdiChildGeometry(sub, window->size(), MdiPlace::Centre);
    }
    // destroyed is emitted after the ClassChartWindow part is gone, so Forget compares bare
    // QObject pointers and casts nothing.
    QObject::connect(window, &QObject::destroyed, &guard_, [this](QObject* gone) { Forget(gone); });
    return *window;
}

void ChartWindows::Forget(const QObject* window)
{
    for (QPointer<QObject>& slot : windows_)
        if (slot.data() == window)
            slot = nullptr;
    // The active window was destroyed but the listener was not told; SetActive(nullptr) reports
    // false.
    if (hasActive_ && active_.isNull())
        SetActive(nullptr);
}

void ChartWindows::Show(ChartKind kind)
{
    ClassChartWindow& window = Window(kind);
    // In an MDI area the sub-window is shown; otherwise the top-level window is restored and
    // activated.
    if (QMdiSubWindow* sub = SubWindowOf(&window)) {
        ShowMdiChild(*sub);
    } else {
        window.showNormal();
        window.activateWindow();
    }
}

void ChartWindows::Unload(ChartKind kind)
{
    ClassChartWindow* window = At(kind);
    if (window == nullptr)
        return;
    // The slot is cleared before deletion, so a Window(kind) call in between builds a new window
    // instead of returning the dying one.
    windows_[SlotOf(kind)] = nullptr;
    if (active_.data() == window)
        SetActive(nullptr);
    QWidget* frame = SubWindowOf(window);
    if (frame == nullptr)
        frame = window;
    frame->hide();
    // Deferred deletion lets the OK handler that called Unload return before its window is
    // destroyed.
    frame->deleteLater();
}

ClassChartWindow* ChartWindows::Active() const
{
    return active_.data();
}

void ChartWindows::SetActive(ClassChartWindow* window)
{
    // A window on its way out is not the active chart.
    if (window != nullptr && At(window->Kind()) != window)
        window = nullptr;
    const bool was = hasActive_;
    active_ = window;
    hasActive_ = window != nullptr;
    // From none to none stays silent; a switch from one chart to another reports true again.
    if (activeListener_ && (was || hasActive_))
        activeListener_(hasActive_);
}

void ChartWindows::PlotValues(ChartKind kind, const std::vector<ChartPoint>& points)
{
    Show(kind);
    ClassChartWindow& window = Window(kind);
    window.Reset();
    // Resizing rather than rebuilding keeps the capacity of an earlier, longer plot; coordinates
    // are narrowed to float.
    plotted_.resize(points.size());
    std::transform(points.begin(), points.end(), plotted_.begin(), [](const ChartPoint& p) {
        return PlotPoint{static_cast<float>(p.X), static_cast<float>(p.Y)};
    });
    window.PlotAll(plotted_);
}

void ChartWindows::ShowReset(ChartKind kind)
{
    // Stored points are forgotten before the window is shown.
    Window(kind).Reset();
    Show(kind);
}

ChartWindows::LegendSource ChartLegendsFrom(ChartSource& eslami, ChartSource& robertson, ChartFileHost& files,
                                            UiServices& ui)
{
    // The sources, file host and ui are held by reference and must outlive the returned function.
    return [&eslami, &robertson, &files, &ui](ChartKind kind) -> std::vector<std::string> {
        ChartSource& source = kind == ChartKind::Eslami ? eslami : robertson;
        const ChartStep step = source.LoadChart(files);
        if (!step) {
            Tell(ui, step.message);
            return {};
        }
        return kind == ChartKind::Eslami ? EslamiLegend(source.Chart()) : RobertsonLegend(source.Chart());
    };
}

void PrintChartWindow(ClassChartWindow* window, PrinterSurface& printer, UiServices& ui)
{
    if (window == nullptr)
        return;
    // What an earlier printout came to is not this one's failure.
    printer.ForgetFailure();
    ChartPlot::PrintOutcome outcome = ChartPlot::PrintOutcome::NoPicture;
    try {
        outcome = window->LPrint(printer, ui);
    } catch (const std::exception& e) {
        printer.EndDoc();
        printer.SetScaleTwips();
        Tell(ui, kChartNotPrinted + std::string(e.what()));
        return;
    }
    // Only a result reported as Printed is checked against the printer: if its document never
    // started, the printer's last failure is told.
    if (outcome == ChartPlot::PrintOutcome::Printed && !printer.LastDocumentStarted())
        Tell(ui, kChartNotPrinted + printer.LastFailure());
}

void RegisterChartCommands(VorForm& form, ChartWindows& windows, ResultForms& results,
                           std::function<double()> robertsonUnitWeight, PrinterSurface& printer, UiServices& ui)
{
    windows.SetMdiArea(form.MdiArea());

    // windows is captured by reference and must outlive the registered targets.
    results.RegisterPlotTarget(kEslamiProfilingId, [&windows](ResultForm& model, int first, int last) {
        windows.PlotValues(ChartKind::Eslami, model.EslamiPlotPoints(first, last));
    });
    results.RegisterPlotTarget(kRobertsonProfilingId,
                               [&windows, unitWeight = std::move(robertsonUnitWeight)](ResultForm& model, int first,
                                                                                        int last) {
                                   // With no unit-weight source, the density passed is 0.
                                   const double density = unitWeight ? unitWeight() : 0.0;
                                   windows.PlotValues(ChartKind::Robertson,
                                                      model.RobertsonPlotPoints(first, last, density));
                               });

    form.SetCommand(menu::EslamiFelleniusChart, [&windows] { windows.ShowReset(ChartKind::Eslami); });
    form.SetCommand(menu::RobertsonChart, [&windows] { windows.ShowReset(ChartKind::Robertson); });

    // While a chart window is active, File > Print Graph prints it; the
    // scaled print and the export do not apply to a chart (the items follow
    // the window's kind, core/ui/active_window_tracker.h).
    SetActiveWindowCommand(form, menu::PrintGraphWindow, ActiveWindowKind::ClassificationChart,
                           [&windows, &printer, &ui](QWidget&) { PrintChartWindow(windows.Active(), printer, ui); });
}

} // namespace sondrix
