// A results table of 100,000 shaft rows: the fill as a run writes it, the
// window showing it (offscreen), a scroll to the last row, and the text
// report. Run by hand: bench_results [rows]
#include "core/core_state.h"
#include "platform/qt_ui_services.h"
#include "results/results_state.h"
#include "results/result_report.h"
#include "results/ui/result_window.h"

#include <QApplication>
#include <QTableView>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

using namespace sondrix;

// Elapsed wall time on the steady clock, as fractional milliseconds, so sub-millisecond steps
// still show.
double MillisecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void FillProfile(ResultForm& form, int rows)
{
    // Reset first, so a form filled before starts from no rows. The title list goes in before
    // ProfileForm and the unit list after it, as a run writes them.
    form.Reset();
    form.Method = "Eslami-Fellenius";
    form.Shaft_TitleList("Depth,qt,fs,u0,u2,qE,Rf,Soil Denotation");
    form.ProfileForm();
    form.Shaft_UnitList("m,MPa,KPa,KPa,KPa,MPa,%, ");
    static const std::string soils[] = {"Sand", "Clay", "Silty Sand", "Sandy Silt", "*** Unrecognized ***"};
    // Depth steps 0.01 from row 1. Row 250, for example, sits at 2.5 m with qt = 2.0 + 0.37 × (250
    // % 41 = 4) = 3.48; the soil names repeat every five rows.
    for (int i = 1; i <= rows; ++i) {
        const double z = i * 0.01;
        form.Add_ShaftLine({z, 2.0 + 0.37 * (i % 41), 15.0 + (i % 97), 9.81 * z, 20.0 + (i % 13), 1.8 + 0.3 * (i % 29),
                            0.5 + 0.01 * (i % 300), soils[i % 5]});
    }
    form.GotData = true;
}

} // namespace

int main(int argc, char** argv)
{
    // Offscreen only when no platform is set, so a platform chosen by the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // A text that is not a number reads as 0 rows.
    const int rows = argc > 1 ? std::atoi(argv[1]) : 100000;
    QtUiServices ui;
    CoreState core(ui);
    ResultsState results(core);
    ResultForms& forms = results.Forms;

    // The model alone, three times (the first pays for fresh memory).
    for (int pass = 1; pass <= 3; ++pass) {
        // A fresh form each pass, so every pass fills from empty.
        ResultForm form;
        const auto start = std::chrono::steady_clock::now();
        FillProfile(form, rows);
        std::printf("fill %d rows (model only), pass %d: %.1f ms\n", rows, pass, MillisecondsSince(start));
    }

    // The window open while the run fills its model, as after Proceed.
    ResultForm& model = forms(0);
    // The window is made over forms(0) before that form is filled, so the timed fill runs with the
    // view attached.
    ResultWindow window(model, core);
    window.resize(900, 700);
    window.show();
    // Events from showing the window are handled here, outside the timing.
    QApplication::processEvents();
    auto start = std::chrono::steady_clock::now();
    FillProfile(model, rows);
    std::printf("fill %d rows with the window open: %.1f ms\n", rows, MillisecondsSince(start));
    start = std::chrono::steady_clock::now();
    QApplication::processEvents();
    // grab renders the window into a pixmap, forcing a paint even offscreen.
    window.grab();
    std::printf("window shows the table (refresh and first paint): %.1f ms\n", MillisecondsSince(start));
    start = std::chrono::steady_clock::now();
    window.ShaftGrid()->scrollToBottom();
    QApplication::processEvents();
    window.grab();
    std::printf("scroll to row %d and paint: %.1f ms\n", window.ShaftGrid()->model()->rowCount() - 1,
                MillisecondsSince(start));

    // The report goes to the temp folder; its size is read before the file is removed.
    const std::string file = (std::filesystem::temp_directory_path() / "bench_results_report.txt").string();
    start = std::chrono::steady_clock::now();
    Print2File(model, core.Info, file);
    std::printf("text report of %d rows (%.1f MB): %.1f ms\n", rows,
                static_cast<double>(std::filesystem::file_size(file)) / 1e6, MillisecondsSince(start));
    std::filesystem::remove(file);
    return 0;
}
