// Project files and the import against the speed of the disk. For 10,000,
// 100,000 and 1,000,000 readings, in one run:
//   (a) the floor of the import: the text file's bytes read, split into
//       lines and each field read with std::from_chars;
//   (b) the import of that file into the sounding;
//   (c) Save All and Open of the project holding that sounding;
//   (d) the floor of (c): a plain write of as many bytes, with the fsync the
//       save does, and a plain read of them;
// and the peak memory that the Open of the largest project takes beyond what
// the process held before. Each time is the median of a few runs. The last
// two lines are the ratios at 100,000 readings. Run by hand:
// bench_files [readings ...] (other sizes, for a profile of one of them)
#include "core/ascii_import.h"
#include "core/core_state.h"
#include "core/project_file.h"
#include "core/ui_services.h"
#include "bench_quiet_ui.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace {

using namespace sondrix;
namespace fs = std::filesystem;

using Clock = std::chrono::steady_clock;

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The median time in milliseconds of runs of step.
double TimeOf(int runs, const std::function<void()>& step)
{
    std::vector<double> times;
    for (int r = 0; r < runs; ++r) {
        const auto start = Clock::now();
        step();
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    return Median(times);
}

// A CPTU sounding as a field logger writes it: a title line, then depth,
// qc, fs and u2 in MPa, tab-separated.
void WriteSoundingText(const std::string& path, long readings)
{
    std::ofstream out(path, std::ios::binary);
    out << "Depth (m)\tqc (MPa)\tfs (MPa)\tu2 (MPa)\r\n";
    char line[128];
    for (long i = 0; i < readings; ++i) {
        const double depth = 0.01 * static_cast<double>(i + 1);
        const int n = std::snprintf(line, sizeof line, "%.2f\t%.3f\t%.4f\t%.4f\r\n", depth,
                                    2.5 + 0.001 * static_cast<double>(i % 997), 0.031 + 0.0001 * (i % 89),
                                    0.012 + 0.0001 * static_cast<double>(i % 13));
        out.write(line, n);
    }
}

std::string ReadAll(const std::string& path)
{
    std::string bytes;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return bytes;
    bytes.resize(static_cast<size_t>(fs::file_size(path)));
    size_t got = 0;
    while (got < bytes.size()) {
        const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
        if (n <= 0)
            break;
        got += static_cast<size_t>(n);
    }
    ::close(fd);
    bytes.resize(got);
    return bytes;
}

// (a): the bytes, their lines and every field of a value line as a number.
double ImportFloorSum(const std::string& path)
{
    const std::string bytes = ReadAll(path);
    double sum = 0;
    const char* p = bytes.data();
    const char* end = p + bytes.size();
    bool title = true;
    while (p < end) {
        const char* lineEnd = static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(end - p)));
        if (!lineEnd)
            lineEnd = end;
        if (!title) {
            const char* f = p;
            while (f < lineEnd) {
                double v = 0;
                const auto r = std::from_chars(f, lineEnd, v);
                sum += v;
                f = r.ptr;
                while (f < lineEnd && (*f == '\t' || *f == '\r'))
                    ++f;
                if (r.ec != std::errc())
                    break;
            }
        }
        title = false;
        p = lineEnd + 1;
    }
    return sum;
}

// (d): as many bytes written with the save's fsync, and read back.
void PlainWriteAndRead(const std::string& path, const std::string& bytes)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return;
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0)
            break;
        done += static_cast<size_t>(n);
    }
    ::fsync(fd);
    ::close(fd);
    const std::string back = ReadAll(path);
    if (back.size() != bytes.size())
        std::fprintf(stderr, "plain read gave %zu bytes\n", back.size());
}

AsciiImportOptions TabOptions()
{
    AsciiImportOptions options;
    options.delimiter = '\t';
    options.collapse = false;
    options.valuesStart = 2;
    return options;
}

void Import(CoreState& core, const std::string& path)
{
    core.CPTData.Reset();
    const ImportOutcome outcome = ReadSounding(path, TabOptions(), core.Ui, core.CPTData);
    if (outcome.status != ImportStatus::Imported)
        std::fprintf(stderr, "import failed: %s\n", outcome.message.c_str());
}

long KilobytesOf(const char* field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field, 0) == 0)
            return std::atol(line.c_str() + std::strlen(field));
    return -1;
}

struct Figures {
    long readings = 0;
    double importFloor = 0, import = 0, save = 0, open = 0, plainFloor = 0;
    unsigned long long textBytes = 0, projectBytes = 0;
};

} // namespace

int main(int argc, char** argv)
{
    std::vector<long> sizes{10000L, 100000L, 1000000L};
    if (argc > 1) {
        sizes.clear();
        for (int i = 1; i < argc; ++i)
            sizes.push_back(std::atol(argv[i]));
    }
    QuietUi ui;
    ui.echoMessages = true;
    const fs::path folder = fs::temp_directory_path() / ("bench_files_" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const std::string text = (folder / "sounding.txt").string();
    const std::string project = (folder / "sounding.sdx").string();
    const std::string plain = (folder / "plain.bin").string();

    std::vector<Figures> all;
    long openPeakKb = -1;
    for (long readings : sizes) {
        const int runs = readings >= 1000000 ? 3 : 7;
        Figures f;
        f.readings = readings;
        WriteSoundingText(text, readings);
        f.textBytes = fs::file_size(text);

        volatile double sink = 0;
        f.importFloor = TimeOf(runs, [&] { sink = sink + ImportFloorSum(text); });

        CoreState core(ui);
        f.import = TimeOf(runs, [&] { Import(core, text); });
        if (core.CPTData.Count() != readings)
            std::fprintf(stderr, "imported %d readings of %ld\n", core.CPTData.Count(), readings);

        f.save = TimeOf(runs, [&] {
            const ProjectSaveResult saved = SaveProject(project, core);
            if (!saved.saved)
                std::fprintf(stderr, "save failed: %s\n", saved.error.c_str());
        });
        f.projectBytes = fs::file_size(project);

        CoreState reader(ui);
        f.open = TimeOf(runs, [&] {
            const ProjectOpenResult opened = OpenProject(project, reader, [&] { reader.CPTData.Reset(); });
            if (!opened.loaded || reader.CPTData.Count() != readings)
                std::fprintf(stderr, "open gave %d readings of %ld\n", reader.CPTData.Count(), readings);
        });

        const std::string bytes(static_cast<size_t>(f.projectBytes), 'x');
        f.plainFloor = TimeOf(runs, [&] { PlainWriteAndRead(plain, bytes); });

        if (readings == 1000000) {
            // The peak of the Open alone: from a sounding already emptied.
            reader.CPTData.Reset();
            std::ofstream("/proc/self/clear_refs") << "5";
            const long before = KilobytesOf("VmRSS:");
            OpenProject(project, reader, [&] { reader.CPTData.Reset(); });
            const long peak = KilobytesOf("VmHWM:");
            if (before >= 0 && peak >= 0)
                openPeakKb = peak - before;
        }
        all.push_back(f);
    }
    fs::remove_all(folder);

    std::printf("%9s %10s %10s %9s %9s %9s %9s %9s %9s %9s %9s\n", "readings", "text B", "project B", "floor(a)",
                "import", "save", "open", "floor(d)", "imp/flr", "s+o/flr", "ms/1k s+o");
    for (const Figures& f : all) {
        std::printf("%9ld %10llu %10llu %9.2f %9.2f %9.2f %9.2f %9.2f %9.1f %9.1f %9.3f\n", f.readings, f.textBytes,
                    f.projectBytes, f.importFloor, f.import, f.save, f.open, f.plainFloor, f.import / f.importFloor,
                    (f.save + f.open) / f.plainFloor, (f.save + f.open) / (static_cast<double>(f.readings) / 1000));
    }
    const Figures& large = all.back();
    if (openPeakKb >= 0)
        std::printf("open of %ld readings: peak memory %.1f MB beyond the start, %.2f x the file's %.1f MB\n",
                    large.readings, openPeakKb / 1024.0,
                    openPeakKb * 1024.0 / static_cast<double>(large.projectBytes),
                    static_cast<double>(large.projectBytes) / (1 << 20));
    const Figures& mid = all.size() > 1 ? all[1] : all[0];
    std::printf("import/floor %.1f\n", mid.import / mid.importFloor);
    std::printf("save+open/floor %.1f\n", (mid.save + mid.open) / mid.plainFloor);
    return 0;
}
