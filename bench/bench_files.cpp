// Project files and the import against the speed of the disk. For 10,000,
// 100,000 and 1,000,000 readings, in one run:
//   (a) the floor of the import: what a minimal reader of the text file must
//       do, read the way the import reads it (its line reader, its block of
//       memory): every line, the four fields read with std::from_chars and
//       stored as the sounding's four columns of singles, with their ranges;
//   (b) the import of that file into the sounding;
//   (c) Save All and Open of the project holding that sounding;
//   (d) the floor of (c): as many bytes written to a new file in the
//       project's folder, fsynced and renamed over the target as Save All
//       does, then read back the way Open reads a file;
// and the peak memory that the Open of the largest project takes beyond what
// the process held before. The Open asks for what File > Open asks for, the
// CPT graph's notes too, whose section nearly no project holds. Then
//   (e) the Open dialog's preview of the project and of two damaged copies,
//       one whose "[CPT Data" lost its closing bracket and one without its
//       "[Summary]" line (goal: below 20 ms at every size). Each step runs several times, a floor and its step
// one after the other, so that the load of a shared machine weighs on both
// alike; each time shown is a median, and each verdict (the last two lines,
// at 100,000 readings) the median of the runs' own ratios. Goals: import
// within 3x its floor, Save All + Open within 4x. Run by hand:
// bench_files [readings ...] (other sizes, for a profile of one of them)
#include "core/ascii_import.h"
#include "core/core_state.h"
#include "core/file_bytes.h"
#include "core/line_cache.h"
#include "core/project_file.h"
#include "core/summary_class.h"
#include "base/ui_services.h"
#include "graphs/graphs_sections.h"
#include "results/result_forms.h"
#include "bench_memory.h"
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
using bench::KilobytesOf;
namespace fs = std::filesystem;

using Clock = std::chrono::steady_clock;

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double MillisecondsOf(const std::function<void()>& step)
{
    const auto start = Clock::now();
    step();
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Runs of a floor and the step it bounds, one after the other: the median
// time of each, and the median of the runs' ratios step / floor.
struct Paired {
    double floor = 0, step = 0, ratio = 0;
};
Paired PairedRuns(int runs, const std::function<void()>& floor, const std::function<void()>& step)
{
    std::vector<double> floors, steps, ratios;
    for (int r = 0; r < runs; ++r) {
        floors.push_back(MillisecondsOf(floor));
        steps.push_back(MillisecondsOf(step));
        ratios.push_back(steps.back() / std::max(floors.back(), 1e-6));
    }
    return {Median(floors), Median(steps), Median(ratios)};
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

// What a minimal reader keeps of a sounding: its four columns of singles
// and the range of each. It lives across runs as the imported sounding
// does, and is emptied as that one is (Data::Reset keeps the memory for the
// next readings), so that both take their memory the same way.
struct MinimalSounding {
    void Reset()
    {
        for (std::vector<float>& c : columns)
            c.clear();
        for (Range& r : ranges)
            r = Range();
    }
    struct Range {
        float min = 0, max = 0;
        bool set = false;
        void Apply(float v)
        {
            if (!set || v < min)
                min = v;
            if (!set || v > max)
                max = v;
            set = true;
        }
    };
    std::vector<float> columns[4];
    Range ranges[4];
};

// (a): the file read line by line by the import's own reader, each line's
// four fields read as numbers and stored, with room made for the readings
// after the first line as the import makes it.
std::size_t ImportFloor(const std::string& path, MinimalSounding& sounding)
{
    sounding.Reset();
    TextLineReader reader;
    if (!reader.Open(path))
        return 0;
    std::string_view line;
    reader.ReadLine(line); // the title line
    const std::uint64_t valuesFrom = reader.Position();
    bool first = true;
    while (reader.ReadLine(line)) {
        if (first) {
            const std::uint64_t lineBytes = std::max<std::uint64_t>(reader.Position() - valuesFrom, 1);
            const std::uint64_t estimate = (reader.Length() - valuesFrom) / lineBytes;
            for (std::vector<float>& c : sounding.columns)
                c.reserve(static_cast<std::size_t>(estimate + estimate / 8 + 16));
            first = false;
        }
        const char* f = line.data();
        const char* end = f + line.size();
        for (int c = 0; c < 4; ++c) {
            double v = 0;
            const auto r = std::from_chars(f, end, v);
            f = r.ptr;
            while (f < end && *f == '\t')
                ++f;
            const auto stored = static_cast<float>(v);
            sounding.columns[c].push_back(stored);
            sounding.ranges[c].Apply(stored);
        }
    }
    return sounding.columns[0].size();
}

void WriteAll(int fd, const std::string& bytes)
{
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0)
            break;
        done += static_cast<size_t>(n);
    }
}

// (d): as many bytes written as Save All writes them (a new file beside the
// target, fsynced, then renamed over it) and read back as Open reads them.
void PlainWriteAndRead(const std::string& path, const std::string& bytes)
{
    std::string temp = fs::path(path).replace_filename(".plain.XXXXXX").string();
    const int fd = ::mkstemp(temp.data());
    if (fd < 0)
        return;
    WriteAll(fd, bytes);
    ::fsync(fd);
    ::close(fd);
    ::rename(temp.c_str(), path.c_str());
    FileBytes back;
    if (!back.Read(path) || back.View().size() != bytes.size())
        std::fprintf(stderr, "plain read gave %zu bytes\n", back.View().size());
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

// (e): the median preview of the file, in ms.
double PreviewMilliseconds(IniFile& ini, const std::string& path, int runs)
{
    std::vector<double> times;
    SummaryClass summary;
    for (int r = 0; r < runs; ++r)
        times.push_back(MillisecondsOf([&] {
            if (!ReadProjectPreview(ini, path, summary).isProject)
                std::fprintf(stderr, "no preview of %s\n", path.c_str());
        }));
    return Median(times);
}

// A copy of the file with the first occurrence of `what` replaced.
void WriteDamagedCopy(const std::string& from, const std::string& to, const std::string& what,
                      const std::string& with)
{
    FileBytes bytes;
    bytes.Read(from);
    std::string text(bytes.View());
    const std::size_t at = text.find(what);
    if (at != std::string::npos)
        text.replace(at, what.size(), with);
    std::ofstream(to, std::ios::binary) << text;
}

struct Figures {
    long readings = 0;
    double preview = 0, previewBracket = 0, previewSummary = 0;
    double importFloor = 0, import = 0, save = 0, open = 0, plainFloor = 0;
    double importRatio = 0, saveOpenRatio = 0;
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

        CoreState core(ui);
        MinimalSounding minimal;
        volatile std::size_t sink = 0;
        const Paired importRuns = PairedRuns(
            runs, [&] { sink = sink + ImportFloor(text, minimal); }, [&] { Import(core, text); });
        f.importFloor = importRuns.floor;
        f.import = importRuns.step;
        f.importRatio = importRuns.ratio;
        if (core.CPTData.Count() != readings)
            std::fprintf(stderr, "imported %d readings of %ld\n", core.CPTData.Count(), readings);

        // One Save All to learn the project's size, then the runs: a plain
        // write and read of as many bytes, Save All, Open.
        SaveProject(project, core);
        f.projectBytes = fs::file_size(project);
        const std::string bytes(static_cast<size_t>(f.projectBytes), 'x');
        CoreState reader(ui);
        ResultForms forms;
        RegisterGraphSections(reader.Sections, reader.CPTData, forms);
        std::vector<double> saves, opens;
        const Paired saveOpenRuns = PairedRuns(
            runs, [&] { PlainWriteAndRead(plain, bytes); },
            [&] {
                saves.push_back(MillisecondsOf([&] {
                    const ProjectSaveResult saved = SaveProject(project, core);
                    if (!saved.saved)
                        std::fprintf(stderr, "save failed: %s\n", saved.error.c_str());
                }));
                opens.push_back(MillisecondsOf([&] {
                    const ProjectOpenResult opened =
                        OpenProject(project, reader, [&] { reader.CPTData.Reset(); });
                    if (!opened.loaded || reader.CPTData.Count() != readings)
                        std::fprintf(stderr, "open gave %d readings of %ld\n", reader.CPTData.Count(), readings);
                }));
            });
        f.plainFloor = saveOpenRuns.floor;
        f.save = Median(saves);
        f.open = Median(opens);
        f.saveOpenRatio = saveOpenRuns.ratio;

        const std::string bracket = (folder / "bracket.sdx").string();
        const std::string noSummary = (folder / "no_summary.sdx").string();
        WriteDamagedCopy(project, bracket, "\r\n[CPT Data]\r\n", "\r\n[CPT Data\r\n");
        WriteDamagedCopy(project, noSummary, "\r\n[Summary]\r\n", "\r\n");
        f.preview = PreviewMilliseconds(reader.Ini, project, runs);
        f.previewBracket = PreviewMilliseconds(reader.Ini, bracket, runs);
        f.previewSummary = PreviewMilliseconds(reader.Ini, noSummary, runs);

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
                    f.projectBytes, f.importFloor, f.import, f.save, f.open, f.plainFloor, f.importRatio,
                    f.saveOpenRatio, (f.save + f.open) / (static_cast<double>(f.readings) / 1000));
    }
    std::printf("%9s %12s %12s %12s   (ms, the Open dialog's preview)\n", "readings", "project", "[CPT Data",
                "no [Summary]");
    for (const Figures& f : all)
        std::printf("%9ld %12.3f %12.3f %12.3f\n", f.readings, f.preview, f.previewBracket, f.previewSummary);
    const Figures& large = all.back();
    if (openPeakKb >= 0)
        std::printf("open of %ld readings: peak memory %.1f MB beyond the start, %.2f x the file's %.1f MB\n",
                    large.readings, openPeakKb / 1024.0,
                    openPeakKb * 1024.0 / static_cast<double>(large.projectBytes),
                    static_cast<double>(large.projectBytes) / (1 << 20));
    const Figures& mid = all.size() > 1 ? all[1] : all[0];
    std::printf("import/floor %.1f\n", mid.importRatio);
    std::printf("save+open/floor %.1f\n", mid.saveOpenRatio);
    return 0;
}
