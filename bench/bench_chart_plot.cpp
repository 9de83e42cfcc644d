// Plot Values of a whole profiling table on the classification chart
// windows: the points of 100,000 rows taken from the table, then drawn on
// the window's picture (offscreen) and shown. Run by hand:
// bench_chart_plot [rows] [data folder with the chart pictures]
#include "results/result_form.h"
#include "results/ui/chart_commands.h"

#include <QApplication>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using namespace sondrix;

double MillisecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int rows = argc > 1 ? std::atoi(argv[1]) : 100000;
    const std::string data = argc > 2 ? argv[2] : std::string(".");

    ResultForm form;
    form.Shaft_TitleList("Depth,qt,fs,u0,u2,qE,Rf,Soil Denotation");
    form.ProfileForm();
    form.Shaft_UnitList("m,MPa,KPa,KPa,KPa,MPa,%, ");
    for (int i = 1; i <= rows; ++i) {
        const double z = i * 0.01;
        form.Add_ShaftLine({z, 2.0 + 0.37 * (i % 41), 5.0 + (i % 397), 9.81 * z, 20.0 + (i % 13),
                            0.3 + 0.17 * (i % 300), 1.5, std::string("Sand")});
    }

    ChartWindows windows(data, [](ChartKind) { return std::vector<std::string>{"1", "2", "3", "4", "5"}; });
    for (int pass = 1; pass <= (argc > 3 ? std::atoi(argv[3]) : 3); ++pass) {
        auto start = std::chrono::steady_clock::now();
        const std::vector<ChartPoint> points = form.EslamiPlotPoints(1, rows);
        const double taken = MillisecondsSince(start);
        start = std::chrono::steady_clock::now();
        windows.PlotValues(ChartKind::Eslami, points);
        const double drawn = MillisecondsSince(start);
        start = std::chrono::steady_clock::now();
        QApplication::processEvents();
        windows.Find(ChartKind::Eslami)->grab();
        std::printf("pass %d: %d points taken %.1f ms, drawn %.1f ms, shown %.1f ms\n", pass, rows, taken, drawn,
                    MillisecondsSince(start));
    }
    return 0;
}
