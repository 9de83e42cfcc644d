// The sounding at 100,000 readings: building it, depth lookups, and the
// section "CPT Data" written and read back.

#include "core/data.h"
#include "core/ini_file.h"
#include "core/shared_routines.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>

using namespace sondrix;

namespace {

using Clock = std::chrono::steady_clock;

// Returns the time since start in milliseconds as a double, so sub-millisecond steps still show
// their fraction.
double MillisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

} // namespace

int main()
{
    constexpr int32_t kReadings = 100000;
    constexpr int kLookups = 100000;
    constexpr int kScanLookups = 1000;
    // The fixed seed gives every run the same sounding and the same lookup depths, so timings
    // compare run to run.
    std::mt19937 rng(1);

    auto t = Clock::now();
    Data d;
    d.DepthUnit = "m";
    for (int32_t i = 0; i < kReadings; ++i) {
        d.AddItem();
        // Depths rise with the index, 0.005 m apart: reading 0 sits at 0.005 m and reading 99,999
        // at 500 m.
        d.SetDepth(i, "m", (i + 1) * 0.005);
        d.SetQc(i, "MPa", static_cast<double>(rng() % 30000) / 1000);
        d.SetFs(i, "KPa", static_cast<double>(rng() % 500) / 2);
        d.SetU2(i, "KPa", static_cast<double>(rng() % 2000) / 4);
        d.WidenRfRange(d.fs(i, "MPa") / d.qc(i, "MPa"));
    }
    std::printf("build %d readings:                 %8.1f ms\n", kReadings, MillisecondsSince(t));

    // Depths are drawn from 0 to 501 m, so some fall above the first reading or below the last,
    // and the lookups meet those ends too.
    std::uniform_real_distribution<double> depth(0, kReadings * 0.005 + 1);
    long long sum = 0;
    t = Clock::now();
    for (int k = 0; k < kLookups; ++k) {
        double z = depth(rng);
        // Summing the indexes makes every result count towards the return value.
        sum += d.FirstIndexBelow(z, "m") + d.FirstIndexAbove(z, "m");
    }
    double binary = MillisecondsSince(t);
    std::printf("%d lookups (below + above):     %8.1f ms\n", kLookups, binary);
    t = Clock::now();
    for (int k = 0; k < kScanLookups; ++k) {
        double z = depth(rng);
        sum += d.FirstIndexBelowByScan(z, "m") + d.FirstIndexAboveByScan(z, "m");
    }
    double scan = MillisecondsSince(t);
    // Only 1,000 scan lookups are run, then scaled up: for example, 20 ms for 1,000 is printed as
    // 2,000 ms per 100,000.
    std::printf("%d lookups by scan, for comparison: %8.1f ms (%.0f ms per 100,000)\n", kScanLookups, scan,
                scan * kLookups / kScanLookups);

    std::string path = (std::filesystem::temp_directory_path() / "sondrix-bench-data.sdx").string();
    t = Clock::now();
    {
        IniFile ini;
        d.Save_to(ini, path);
        ini.CloseIniFiles();
    }
    double save = MillisecondsSince(t);
    std::printf("Save_to \"CPT Data\":                %8.1f ms (%ju bytes)\n", save,
                static_cast<uintmax_t>(std::filesystem::file_size(path)));
    t = Clock::now();
    // Loading into a fresh Data means the printed count comes only from the file.
    Data back;
    bool ok;
    {
        IniFile ini;
        ok = back.Load_from(ini, path);
        ini.CloseIniFiles();
    }
    double load = MillisecondsSince(t);
    std::printf("Load_from \"CPT Data\":              %8.1f ms (%d readings%s)\n", load, back.Count(),
                ok ? "" : ", damaged");
    std::printf("Save_to + Load_from:               %8.1f ms\n", save + load);
    std::filesystem::remove(path);
    return sum == 42 ? 1 : 0; // keeps the lookups from being optimised away
}
