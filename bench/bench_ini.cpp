// Writes and reads back one section of 400,000 keys, as a sounding of
// 100,000 readings stores them (four keys a reading, in order), and prints
// the times. Usage: bench_ini [readings]
#include "core/ini_file.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    using Clock = std::chrono::steady_clock;
    // With no argument, 100,000 readings are used; a non-numeric argument gives 0 through atoi.
    const int readings = argc > 1 ? std::atoi(argv[1]) : 100000;
    const std::string file =
        (std::filesystem::temp_directory_path() / ("bench_ini_" + std::to_string(readings) + ".sdx")).string();
    const char* names[] = {"Depth", "qc", "fs", "u2"};

    auto valueOf = [](int reading, int column) {
        // For example, reading 3 in column 2 gives 0.03 + 0.25 = 0.28.
        return static_cast<float>(reading) * 0.01f + static_cast<float>(column) * 0.125f;
    };

    sondrix::IniFile ini;
    const auto w0 = Clock::now();
    // "Points" is written first; the read pass takes its loop bound from it.
    ini.WriteIniValue("CPT Data", "Points", static_cast<int32_t>(readings), file);
    for (int i = 1; i <= readings; ++i)
        for (int c = 0; c < 4; ++c)
            ini.WriteIniValue("CPT Data", names[c] + std::to_string(i), valueOf(i, c), file);
    // CloseIniFiles falls inside the write timing.
    ini.CloseIniFiles();
    const auto w1 = Clock::now();

    int32_t points = 0;
    int missing = 0;
    int wrong = 0;
    // If "Points" cannot be read, points stays 0, and the loop below reads no keys.
    ini.ReadIniValue("CPT Data", "Points", points, file);
    for (int i = 1; i <= points; ++i) {
        for (int c = 0; c < 4; ++c) {
            float v = -1;
            // A non-zero return from ReadIniValue counts the key as missing.
            if (ini.ReadIniValue("CPT Data", names[c] + std::to_string(i), v, file) != 0)
                ++missing;
            else if (std::fabs(v - valueOf(i, c)) > 1e-6f * std::fabs(valueOf(i, c)))
                ++wrong;
        }
    }
    ini.CloseIniFiles();
    const auto r1 = Clock::now();

    const auto ms = [](Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); };
    // The key count includes "Points": 4 × 100,000 + 1 = 400,001.
    std::printf("%d readings, %d keys, file %.1f MB\n", readings, 4 * readings + 1,
                static_cast<double>(std::filesystem::file_size(file)) / 1e6);
    std::printf("write: %.1f ms\nread:  %.1f ms\n", ms(w1 - w0), ms(r1 - w1));
    std::printf("missing %d, beyond 7 digits of the written single %d\n", missing, wrong);
    std::filesystem::remove(file);
    // The exit code is 0 only when every key was found and matched.
    return missing == 0 && wrong == 0 ? 0 : 1;
}
