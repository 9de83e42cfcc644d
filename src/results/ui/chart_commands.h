#pragma once
// The classification chart windows of the running program and what reaches
// them: Plot Values of the profiling results windows, Graphic >
// Classification Chart, and File > Print Graph > Print Window while a chart
// window is the active one (which also switches the Print Graph items).

#include "results/ui/class_chart_window.h"

#include <QMdiArea>
#include <QPointer>

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace sondrix {

class ChartFileHost;
class ChartSource;
class PrinterSurface;
class ResultForms;
class UiServices;
class VorForm;
struct ChartPoint;

class ChartWindows {
public:
    // The soil names of the legend of a chart, one per region.
    using LegendSource = std::function<std::vector<std::string>(ChartKind)>;

    ChartWindows(std::string programFolder, LegendSource legend);
    // Deletes the windows that no MDI area owns.
    ~ChartWindows();
    ChartWindows(const ChartWindows&) = delete;
    ChartWindows& operator=(const ChartWindows&) = delete;

    // Where new windows go; its active child window decides Active().
    void SetMdiArea(QMdiArea* area);
    // The window of a chart, created on first use with the bare picture and
    // centred.
    ClassChartWindow& Window(ChartKind kind);
    ClassChartWindow* Find(ChartKind kind) const;
    // Shows the window and makes it the active one.
    void Show(ChartKind kind);
    // The window goes (OK, or its close button); the next show starts anew.
    void Unload(ChartKind kind);
    // The chart window that is the active child window, if any.
    ClassChartWindow* Active() const;
    // Called with true when a chart window becomes active and with false
    // when none is any more.
    void SetActiveListener(std::function<void(bool)> listener) { activeListener_ = std::move(listener); }

    // Plot Values: shows the chart, forgets its stored points and plots these.
    void PlotValues(ChartKind kind, const std::vector<ChartPoint>& points);
    // Graphic > Classification Chart: forgets the stored points and shows it.
    void ShowReset(ChartKind kind);

private:
    void SetActive(ClassChartWindow* window);
    void Forget(const QObject* window);

    // The receiver of the windows' signals: they stop reaching this object
    // when it goes, even while the main window still holds the windows.
    QObject guard_;
    std::string programFolder_;
    LegendSource legend_;
    // The windows by kind, held as objects: a window is told gone while
    // only its QObject part is left, when no pointer may be cast to it.
    std::array<QPointer<QObject>, 2> windows_{};
    ClassChartWindow* At(ChartKind kind) const;
    QPointer<ClassChartWindow> active_;
    bool hasActive_ = false; // stays true until the listener heard that no chart is active
    QPointer<QMdiArea> mdi_;
    QMetaObject::Connection activation_;
    std::function<void(bool)> activeListener_;
    // The points of the plot being drawn, kept between plots so that a long
    // table's plot, done again, asks for no fresh memory.
    std::vector<PlotPoint> plotted_;
};

// The legends of the chart windows from their chart files: a chart is read
// on its first use (the file asked for when it is not beside the program)
// and kept. A chart that cannot be had is told to the user and leaves the
// legend empty.
ChartWindows::LegendSource ChartLegendsFrom(ChartSource& eslami, ChartSource& robertson, ChartFileHost& files,
                                            UiServices& ui);

// Print Graph > Print Window on a chart window: the colour question, then
// one page. A print that cannot start or fails is told to the user.
void PrintChartWindow(ClassChartWindow* window, PrinterSurface& printer, UiServices& ui);

// Registers Plot Values of the Eslami-Fellenius and Robertson (1991)
// profilings (robertsonUnitWeight: the soil unit weight of the Robertson
// parameters, MN/m3), Graphic > Classification Chart, the Print Graph items'
// enabling and, while a chart window is active, Print Graph > Print Window.
void RegisterChartCommands(VorForm& form, ChartWindows& windows, ResultForms& results,
                           std::function<double()> robertsonUnitWeight, PrinterSurface& printer, UiServices& ui);

} // namespace sondrix
