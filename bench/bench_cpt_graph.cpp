// A full repaint of the CPT graph's data and profile views of a sounding of
// 100,000 readings on the drawing of a window of 1280 x 1024 pixels: layout,
// the four charts with their series, the water table, the profile column.
// Run by hand: bench_cpt_graph [readings] [repaints]
#include "core/data.h"
#include "core/scales.h"
#include "graphs/cpt_graph.h"
#include "graphs/soil_colour_map.h"
#include "platform/image_surface.h"
#include "results/result_form.h"
#include "bench_quiet_ui.h"

#include <QGuiApplication>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

namespace {

using namespace sondrix;

// A sounding to 100 m with a water table at 2 m.
void FillSounding(Data& d, int readings)
{
    d.DepthUnit = "m";
    d.qcUnit = d.fsUnit = d.uUnit = "MPa";
    d.a = 0.8f;
    for (int i = 0; i < readings; ++i) {
        const double z = 100.0 * i / readings;
        d.AddItem();
        d.SetDepth(i, "m", z);
        d.SetQc(i, "MPa", 2 + 8 * std::fabs(std::sin(z / 3)) + 0.05 * z);
        d.SetFs(i, "MPa", 0.02 + 0.05 * std::fabs(std::cos(z / 5)));
        d.SetU2(i, "MPa", 0.01 * z + 0.05 * std::sin(z));
    }
    d.Use_GWT = true;
    d.SetGWT("m", 2);
}

// Rows every 5 cm with a soil of one of three names.
void FillProfile(ResultForm& form, const Data& d)
{
    form.Reset();
    form.Shaft_TitleList("Depth,qt,fs,u0,u2,Rf,Soil Denotation");
    form.ProfileForm();
    form.Shaft_UnitList("m,MPa,KPa,KPa,KPa,%,--");
    const char* soils[] = {"Clay", "Silty Sand", "Sand"};
    const int step = std::max(1, d.Count() / 2000);
    for (int i = 0; i < d.Count(); i += step) {
        const double z = d.depth(i, "m");
        form.Add_ShaftLine({z, static_cast<double>(d.qt(i, "MPa")), 1000.0 * d.fs(i, "MPa"), 0.0,
                            1000.0 * d.u2(i, "MPa"), 100.0 * d.Rf(i), std::string(soils[(i / step / 40) % 3])});
    }
    form.GotData = true;
}

double TimeRepaints(CPTGraph& graph, ImageSurface& drawing, int repaints)
{
    graph.RefreshCharts(); // the first repaint pays for fonts and memory
    drawing.Image();
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < repaints; ++i) {
        graph.RefreshCharts();
        drawing.Image(); // the drawing finished, as the window's repaint needs it
    }
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() / repaints;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const int readings = argc > 1 ? std::atoi(argv[1]) : 100000;
    const int repaints = argc > 2 ? std::atoi(argv[2]) : 20;

    QuietUi ui;
    Data sounding;
    FillSounding(sounding, readings);
    Scales scales;
    scales.FollowSounding(sounding);
    ResultForm profile;
    FillProfile(profile, sounding);

    // The window's client area at 1280 x 1024 pixels, less the toolbar and
    // the status strip for the drawing.
    const double clientWidth = 1280 * 15.0, clientHeight = 1024 * 15.0;
    for (bool profileView : {false, true}) {
        CPTGraph graph(CPTGraphInputs{sounding, scales, [] { return false; }, ui});
        graph.Tag = profileView ? kRobertsonGraphKey : kCPTGraphKey;
        graph.SetLoading(true);
        graph.Resize(clientWidth, clientHeight);
        ImageSurface drawing(static_cast<int>(graph.BackgroundWidth() / 15),
                             static_cast<int>(graph.BackgroundHeight() / 15));
        graph.SetBackground(drawing);
        graph.SetLoading(false);
        if (profileView)
            graph.DisplayProfile(profile, RobertsonColourMap());
        else
            graph.Display();
        const double ms = TimeRepaints(graph, drawing, repaints);
        std::printf("%s view, %d readings, drawing %d x %d pixels: %.1f ms per full repaint\n",
                    profileView ? "profile" : "data", readings, drawing.Image().width(), drawing.Image().height(), ms);
    }
    return 0;
}
