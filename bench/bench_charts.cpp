// An XY chart of 4 series x 100,000 points redrawn on an image surface of
// 1000 x 800 pixels and on the recording surface of the tests, as the CPT
// graph window draws a long sounding: ascending depth against a noisy value.
// Run by hand: bench_charts [points per series] [redraws]
#include "charting/axis.h"
#include "charting/recording_surface.h"
#include "charting/xy_chart.h"
#include "platform/image_surface.h"

#include <QGuiApplication>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <random>
#include <vector>

namespace {

using namespace sondrix;

struct Series {
    std::vector<float> x, depth;
};

std::vector<Series> MakeSeries(int points)
{
    std::mt19937 random(42);
    std::normal_distribution<float> noise(0, 1.5f);
    std::vector<Series> out(4);
    for (int s = 0; s < 4; ++s) {
        out[s].x.reserve(points);
        out[s].depth.reserve(points);
        for (int i = 0; i < points; ++i) {
            const float z = 100.0f * static_cast<float>(i) / static_cast<float>(points);
            out[s].depth.push_back(z);
            out[s].x.push_back(std::fabs(10 + 8 * std::sin(z / 7 + s) + 0.1f * z + noise(random)));
        }
    }
    return out;
}

// Redraws the chart and gives the mean milliseconds of one redraw.
double TimeRedraws(Surface& surface, const std::vector<Series>& series, int redraws, bool timeSeries,
                   const std::function<void()>& afterRedraw)
{
    // The chart fills the surface but for margins of 1500 twips.
    FixedAnchor area(&surface, 1500, 1500, surface.Width() - 3000, surface.Height() - 3000);
    Axis x, depth;
    x.LinkTop(area);
    depth.LinkLeft(area);
    x.Min = 0;
    x.Max = 40;
    depth.Min = 100;
    depth.Max = 0;
    depth.MajorDivisions = 10;
    x.Title = "q_t (MPa)";
    depth.Title = "Depth (m)";
    XYChart chart;
    chart.SetYaxis(depth);
    chart.SetXAxis(x);
    chart.SetContainer(&surface);
    chart.SetTransparent(false);
    if (timeSeries)
        chart.YTimeSeries();
    const Colour colours[] = {0x0000FF, 0xFF0000, 0x008000, 0x800080};
    for (std::size_t s = 0; s < series.size(); ++s)
        chart.AddSeries("", series[s].x, series[s].depth, colours[s]);
    chart.Paint(); // the first redraw pays for fonts and memory
    afterRedraw();
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < redraws; ++i) {
        chart.Paint();
        afterRedraw();
    }
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() / redraws;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const int points = argc > 1 ? std::atoi(argv[1]) : 100000;
    const int redraws = argc > 2 ? std::atoi(argv[2]) : 20;
    const auto series = MakeSeries(points);

    for (bool timeSeries : {false, true}) {
        ImageSurface image(1000, 800);
        const double imageMs = TimeRedraws(image, series, redraws, timeSeries, [&] {
            image.Image(); // the drawing finished, as a repaint needs it
            image.Cls();
        });
        RecordingSurfaceOptions options;
        options.widthTwips = 15000;
        options.heightTwips = 12000;
        RecordingSurface recording(options);
        std::size_t calls = 0;
        const double recordingMs = TimeRedraws(recording, series, redraws, timeSeries, [&] {
            calls = recording.Calls().size();
            recording.ClearCalls();
        });
        std::printf("4 series x %d points%s, image surface 1000 x 800: %.1f ms per redraw\n", points,
                    timeSeries ? " (time-series windows)" : "", imageMs);
        std::printf("4 series x %d points%s, recording surface: %.1f ms per redraw (%zu calls)\n", points,
                    timeSeries ? " (time-series windows)" : "", recordingMs, calls);
    }
    return 0;
}
