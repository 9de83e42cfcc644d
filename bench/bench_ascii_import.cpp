// Import of a 100,000-line sounding: the check, the preview and the import,
// as File > Import ASCII runs them; then the preview of two hostile files, a
// line of a million fields and 50 MB without a line end. Run by hand:
// bench_ascii_import [lines]
#include "core/ascii_format.h"
#include "core/data.h"
#include "core/scales.h"
#include "bench_quiet_ui.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

using namespace sondrix;

double MillisecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

} // namespace

int main(int argc, char** argv)
{
    const long lines = argc > 1 ? std::atol(argv[1]) : 100000;
    const std::string path = (std::filesystem::temp_directory_path() / "bench_ascii_import.txt").string();
    {
        std::ofstream out(path, std::ios::binary);
        out << "Depth (m);qc (MPa);fs (MPa);u2 (MPa);Rf (%)\r\n";
        for (long i = 0; i < lines; ++i) {
            const double depth = 0.01 * static_cast<double>(i);
            out << depth << ';' << 2.5 + 0.001 * static_cast<double>(i % 997) << ';' << 0.031 << ';'
                << 0.012 + 0.0001 * static_cast<double>(i % 13) << ";1.24\r\n";
        }
    }
    const auto bytes = std::filesystem::file_size(path);

    QuietUi ui;
    ASCII_Format dialog;
    Data sounding;
    Scales scales;
    bool modified = false;

    const auto start = std::chrono::steady_clock::now();
    const auto problem = CheckImportFile(path);
    const double checkMs = MillisecondsSince(start);

    auto t = std::chrono::steady_clock::now();
    dialog.SetFileName(path);
    const bool opened = dialog.Activate();
    dialog.ClickDeli(3);
    dialog.ChangeRowText("2");
    const double previewMs = MillisecondsSince(t);
    const long long previewLines = dialog.Cache().Count();

    t = std::chrono::steady_clock::now();
    const bool imported = opened && !problem && dialog.Proceed(ui, sounding, scales, modified);
    const double importMs = MillisecondsSince(t);
    const double totalMs = MillisecondsSince(start);

    std::filesystem::remove(path);
    // Fails with exit code 1 unless every data line became one reading, so the 100,000-line
    // default must give 100,000 readings (the header is not one); the file is removed first, so no
    // run leaves it behind.
    if (!imported || sounding.Count() != lines) {
        std::fprintf(stderr, "import failed: %d readings\n", sounding.Count());
        return 1;
    }
    std::printf("file: %ld lines, %llu bytes\n", lines + 1, static_cast<unsigned long long>(bytes));
    std::printf("check:   %8.2f ms\n", checkMs);
    std::printf("preview: %8.2f ms (%lld lines read)\n", previewMs, previewLines);
    std::printf("import:  %8.2f ms (%d readings, %ld status texts, %ld event runs)\n", importMs, sounding.Count(),
                ui.statusTexts, ui.eventRuns);
    std::printf("total:   %8.2f ms\n", totalMs);

    // The preview keeps a bounded part of each line, whatever the file.
    struct Hostile {
        const char* name;
        std::string bytes;
    };
    // One line of four million bytes plus its line end: a million values, each followed by one
    // space.
    std::string wide;
    for (int k = 0; k < 1000000; ++k)
        wide += "1.5 ";
    wide += "\n";
    const Hostile hostile[] = {{"1,000,000 fields", wide}, {"50 MB, no line end", std::string(50u << 20, '7')}};
    for (const Hostile& h : hostile) {
        {
            std::ofstream out(path, std::ios::binary);
            out << h.bytes;
        }
        ASCII_Format view;
        view.SetFileName(path);
        const auto v = std::chrono::steady_clock::now();
        view.Activate();
        const double ms = MillisecondsSince(v);
        std::printf("preview of %s: %8.2f ms (%d columns shown)\n", h.name, ms, view.CurrentPreview().columnCount);
        std::filesystem::remove(path);
    }
    return 0;
}
