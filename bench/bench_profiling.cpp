// Both soil profilings over a long sounding, with 5 and with 51 points per
// window, on the chart files beside the program: the averaging runs in one pass whatever the window, so the times
// should not grow with the number of points. Times are processor time.
// Run by hand:
//   bench_profiling [readings]
#include "core/data.h"
#include "core/summary_class.h"
#include "results/classification_chart.h"
#include "results/eslami_chart.h"
#include "results/eslami_profile.h"
#include "results/profile_sounding.h"
#include "results/profile_windows.h"
#include "results/result_form.h"
#include "results/robertson_chart.h"
#include "results/robertson_profile.h"

#include <ctime>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace {

using namespace sondrix;

class QuietHost : public ProfileRunHost {
public:
    int texts = 0;
    void Status(const std::string&) override { ++texts; }
    void PushBusy() override {}
    void PopBusy() override {}
    std::string ProgramFolder() override { return {}; }
    std::optional<std::string> ChooseChartFile(const std::string&, const std::string&) override
    {
        return std::nullopt;
    }
};

// The chart files beside the program.
ClassificationChart ShippedChart(const std::filesystem::path& folder, const char* name, bool eslami)
{
    const std::string path = (folder / name).string();
    ChartReadResult read = eslami ? ReadEslamiChart(path) : ReadRobertsonChart(path);
    if (!read) {
        std::fprintf(stderr, "%s\n", read.error.c_str());
        std::exit(1);
    }
    return std::move(*read.chart);
}

Data LongSounding(int readings)
{
    Data data;
    for (int i = 0; i < readings; ++i) {
        data.AddItem();
        const int32_t j = data.UBnd();
        const double z = 0.01 * (i + 1);
        data.SetDepth(j, "m", z);
        data.SetQc(j, "MPa", 2.0 + 8.0 * (0.5 + 0.5 * std::sin(z / 3.0)));
        data.SetFs(j, "MPa", 0.02 + 0.015 * std::cos(z / 2.0));
        data.SetU2(j, "MPa", 0.01 * z * (1.0 + 0.3 * std::sin(z)));
    }
    data.SetGWT("m", 1.5);
    return data;
}

// Processor time of this program: other programs sharing the machine do not
// count.
struct Clock {
    std::clock_t value = std::clock();
};
double MillisecondsSince(Clock start)
{
    return 1000.0 * static_cast<double>(std::clock() - start.value) / CLOCKS_PER_SEC;
}

} // namespace

int main(int argc, char** argv)
{
    const int readings = argc > 1 ? std::atoi(argv[1]) : 100000;
    const Data data = LongSounding(readings);
    const std::filesystem::path folder = std::filesystem::absolute(argv[0]).parent_path();
    const auto eslami = std::make_shared<const ClassificationChart>(ShippedChart(folder, "e-f.cla", true));
    const auto robertson = std::make_shared<const ClassificationChart>(ShippedChart(folder, "Robrtsn.dta", false));
    SummaryClass summary;
    // The program's two profiling windows live as long as it runs, and a
    // run refills its window: the later passes show a run into a window
    // that has held a table before, the first pass one into a new window.
    ResultForm eslamiWindow, robertsonWindow;
    for (int points : {5, 51}) {
        // The readings and their means alone, without the table.
        for (int pass = 1; pass <= 2; ++pass) {
            const Clock start;
            const ProfileReadings r = ReadProfileReadings(data);
            const double read = MillisecondsSince(start);
            const ProfileWindows w = MakeProfileWindows(readings, points);
            double checksum = 0;
            for (const std::vector<float>* v : {&r.fs, &r.qt, &r.u2, &r.u0, &r.qE})
                checksum += WindowMeans(*v, w, WindowMean::Geometric).back();
            checksum += WindowMeans(r.depth, w, WindowMean::Arithmetic).back();
            std::printf("%d readings, %2d points, pass %d: reading %.1f ms, six means %.1f ms (%g)\n", readings,
                        points, pass, read, MillisecondsSince(start) - read, checksum);
        }
        for (int pass = 1; pass <= 3; ++pass) {
            QuietHost host;
            Clock start;
            RunEslamiProfile({data, points, 1, true}, eslami, eslamiWindow, summary, host);
            const double e = MillisecondsSince(start);
            const int eRows = eslamiWindow.ShaftEntryCount();
            start = Clock{};
            RunRobertsonProfile({data, points, 1, true}, 0.018f, robertson, robertsonWindow, summary, host);
            const double r = MillisecondsSince(start);
            std::printf("%d readings, %2d points, pass %d: Eslami-Fellenius %.1f ms (%d rows), "
                        "Robertson (1991) %.1f ms (%d rows), %d status texts\n",
                        readings, points, pass, e, eRows, r, robertsonWindow.ShaftEntryCount(), host.texts);
        }
    }
    return 0;
}
