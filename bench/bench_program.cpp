// The whole program offscreen, timed where a user waits on it, at 10,000,
// 100,000 and 1,000,000 readings (or the sizes named), in one process:
//   the start with the project on the command line until the program answers
//   a click on File (and the start without a project);
//   File > Open, OK to the window, of the project as imported, and of the
//   same saved with all eight analyses (which Open computes again);
//   each analysis from its Proceed to its window;
//   Graphic > CPT Data Only, until shown; a full repaint of its graph; the
//   zoom back to the whole sounding (Scales, from a tenth of it);
//   the profile views (both profilings' CPT graphs);
//   Save All and File > Open of it, against a plain write of the same bytes
//   to a new file, its fsync and rename, and a read of them;
//   the Open dialog's preview of the project cut off in the middle;
//   the peak memory with the eight analyses run, and with the data grid and
//   the three CPT views open as well, over the project file's size (of the
//   first round of each size, from the program started afresh).
// The sizes take turns, round after round, so that the noise of a shared
// machine falls on all of them alike; each time printed is the median of
// the rounds, in wall-clock milliseconds (what the user waits for).
// Run by hand: bench_program [rounds] [readings...]; with
// BENCH_PROGRAM_PICTURES=FOLDER it saves the three CPT views of each size
// there as PNG files (compare two builds' with cmp).
#include "app/program.h"
#include "core/ascii_import.h"
#include "core/core_state.h"
#include "core/ini_file.h"
#include "core/menu_table.h"
#include "core/project_file.h"
#include "core/startup.h"
#include "core/summary_class.h"
#include "core/ui/menu_bar_builder.h"
#include "core/ui/file_sel_dialog.h"
#include "core/ui/pile_info_dialog.h"
#include "core/ui/vor_form.h"
#include "graphs/ui/cpt_graph_window.h"
#include "piles/ui/pile_method_dialog.h"
#include "piles/ui/soil_layer_window.h"
#include "platform/scripted_file_dialog.h"
#include "results/ui/profile_param_dialog.h"
#include "bench_memory.h"
#include "bench_quiet_ui.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <fcntl.h>
#include <malloc.h>
#include <unistd.h>

namespace {

using namespace sondrix;
using bench::KilobytesOf;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double MsOf(const std::function<void()>& step)
{
    const auto start = Clock::now();
    step();
    return MsSince(start);
}

double Median(std::vector<double> v)
{
    if (v.empty())
        return -1;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// The peak memory from now on, the freed memory of the steps before given
// back first.
void ResetPeak()
{
    ::malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";
}

// A sounding 50 m deep, depth, qc, fs and u2 in MPa, tab-separated; qc, fs
// and u2 varying over metres so that the profilings meet several soils.
void WriteSoundingText(const std::string& path, long readings)
{
    std::ofstream out(path, std::ios::binary);
    out << "Depth (m)\tqc (MPa)\tfs (MPa)\tu2 (MPa)\r\n";
    char line[128];
    for (long i = 0; i < readings; ++i) {
        const double z = 50.0 * static_cast<double>(i + 1) / static_cast<double>(readings);
        const int n = std::snprintf(line, sizeof line, "%.5f\t%.3f\t%.4f\t%.4f\r\n", z,
                                    2.0 + 8.0 * (0.5 + 0.5 * std::sin(z / 3.0)) + 0.5 * std::sin(z * 40),
                                    0.02 + 0.015 * std::cos(z / 2.0), 0.01 * z * (1.0 + 0.3 * std::sin(z)));
        out.write(line, n);
    }
}

// The project as the import dialog leaves it, saved.
void SaveImportedProject(const std::string& text, const std::string& project, UiServices& ui)
{
    CoreState core(ui);
    AsciiImportOptions options;
    options.delimiter = '\t';
    options.collapse = false;
    options.valuesStart = 2;
    Data& data = core.CPTData;
    LabelForImport(data, options);
    if (ReadSounding(text, options, ui, data).status != ImportStatus::Imported)
        std::fprintf(stderr, "import of %s failed\n", text.c_str());
    core.Scales.FollowSounding(data);
    if (!SaveProject(project, core).saved)
        std::fprintf(stderr, "save of %s failed\n", project.c_str());
}

std::string ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A plain new-file write of the bytes, its fsync and rename, and a read of
// them back: what a save and an open cannot do in less.
double PlainWriteAndRead(const std::string& bytes, const std::string& folder)
{
    const std::string temp = folder + "/plain.tmp", target = folder + "/plain.sdx";
    return MsOf([&] {
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()) ||
            ::fsync(fd) != 0 || ::close(fd) != 0 || ::rename(temp.c_str(), target.c_str()) != 0)
            std::fprintf(stderr, "plain write failed\n");
        if (ReadBytes(target).size() != bytes.size())
            std::fprintf(stderr, "plain read failed\n");
    });
}

// Typed by the user, key by key.
void SetText(QLineEdit* box, const char* text)
{
    box->selectAll();
    QTest::keyClicks(box, QString::fromLatin1(text));
}

// Answers the modal dialogs of the analyses as a user does who takes the
// defaults: Proceed, a soil density, three layers, a square pile. The time
// of the last Proceed (or OK) is kept: the user's wait starts there.
class ModalAnswers {
public:
    ModalAnswers()
    {
        timer_.setInterval(1);
        QObject::connect(&timer_, &QTimer::timeout, [this] { Answer(); });
    }
    // Answers while the step runs.
    void During(const std::function<void()>& step)
    {
        timer_.start();
        step();
        timer_.stop();
    }
    Clock::time_point lastAnswer;
    std::string fileToOpen; // by the Open dialog

private:
    void Answer()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (std::getenv("BENCH_PROGRAM_TRACE") && modal != traced_) {
            traced_ = modal;
            std::fprintf(stderr, "modal %s\n", modal ? modal->metaObject()->className() : "none");
        }
        // The soil layer window comes up over the method's dialog.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<SoilLayerWindow*>(w) && w->isVisible())
                modal = w;
        if (!modal || !modal->isVisible())
            return;
        if (auto* d = qobject_cast<RobertsonParamDialog*>(modal)) {
            SetText(d->DensityBox(), "1835");
            Press(d->ProceedButton());
        } else if (auto* d = qobject_cast<ProfilingDialog*>(modal)) {
            Press(d->ProceedButton());
        } else if (auto* d = qobject_cast<PileMethodDialog*>(modal)) {
            Press(d->ProceedButton());
        } else if (auto* w = qobject_cast<SoilLayerWindow*>(modal)) {
            SetText(w->NumberBox(), "3");
            for (int i = 0; i < 3; ++i) {
                SetText(w->IndexBox(), std::to_string(i + 1).c_str());
                SetText(w->ThicknessBox(), "20");
                w->SoilOption(i == 0 ? 0 : 1)->click();
            }
            Press(w->OkButton());
        } else if (auto* d = qobject_cast<PileInfoDialog*>(modal)) {
            d->ShapeList()->setCurrentRow(1);
            SetText(d->WidthBox(), "400");
            SetText(d->DepthBox(), "40");
            Press(d->OkButton());
        } else if (auto* d = qobject_cast<FileSel*>(modal)) {
            SetText(d->FileBox(), fileToOpen.c_str());
            Press(d->OkButton());
        } else if (modal != unknown_) {
            unknown_ = modal;
            std::fprintf(stderr, "a dialog the bench does not answer: %s \"%s\"\n", modal->metaObject()->className(),
                         modal->windowTitle().toUtf8().constData());
        }
    }
    QWidget* unknown_ = nullptr;
    QWidget* traced_ = nullptr;
    void Press(QPushButton* button)
    {
        // Clicked once this answer has returned: a click that opens a dialog
        // of its own waits in it, and the answers must go on meanwhile.
        QTimer::singleShot(0, button, [this, button] {
            lastAnswer = Clock::now();
            button->click();
        });
    }
    QTimer timer_;
};

// One program over the bench's folders, driven through its menus.
class Session {
public:
    Session(UiServices& ui, const std::string& programFolder, const std::string& settings,
            const std::string& project)
        : program_(ui, programFolder)
    {
        auto backend = std::make_unique<ScriptedFileDialogBackend>();
        files_ = backend.get();
        Form().FileMan_dlg().SetBackend(std::move(backend));
        program_.Start(settings, project);
        AnswerFileClick();
    }
    VorForm& Form() { return program_.Form(); }

    // The File menu opened: the program answers.
    void AnswerFileClick()
    {
        QApplication::processEvents();
        emit Form().MenuBar().Menu(menu::FileMenu)->aboutToShow();
        QApplication::processEvents();
    }
    // The menus opened down to the item, the item chosen, its events run.
    bool Choose(MenuId id)
    {
        std::vector<MenuId> path;
        for (MenuId m = MenuRowOf(id).parent; m != MenuId::Bar; m = MenuRowOf(m).parent)
            path.insert(path.begin(), m);
        for (MenuId m : path)
            emit Form().MenuBar().Menu(m)->aboutToShow();
        bool chosen = false;
        answers_.During([&] {
            chosen = program_.Core().Menus.Choose(id);
            QApplication::processEvents();
        });
        if (!chosen)
            std::fprintf(stderr, "could not choose menu item %d\n", static_cast<int>(id));
        return chosen;
    }
    // From the last answer of a dialog (or from now, if none) to the window.
    double TimeFromProceed(MenuId id)
    {
        const auto start = Clock::now();
        answers_.lastAnswer = start;
        Choose(id);
        return MsSince(std::max(start, answers_.lastAnswer));
    }
    // File > Open, from OK to the window.
    double Open(const std::string& path)
    {
        answers_.fileToOpen = path;
        return TimeFromProceed(menu::Open);
    }
    double SaveAll(const std::string& path)
    {
        files_->choices.push_back(FileDialogChoice{path, 0});
        return MsOf([&] { Choose(menu::SaveAll); });
    }
    CPTGraphWindow* Graph(const std::string& key)
    {
        for (QMdiSubWindow* sub : Form().MdiArea()->subWindowList())
            if (auto* w = qobject_cast<CPTGraphWindow*>(sub->widget()); w && w->Key() == key)
                return w;
        std::fprintf(stderr, "no %s graph window\n", key.c_str());
        return nullptr;
    }
    CoreState& Core() { return program_.Core(); }

private:
    Program program_;
    ScriptedFileDialogBackend* files_ = nullptr;
    ModalAnswers answers_;
};

struct Size {
    explicit Size(long n) : readings(n) {}
    long readings;
    std::string text, imported, analysed, damaged;
    unsigned long long fileBytes = 0;
    std::map<std::string, std::vector<double>> times;
    std::vector<std::string> steps; // in the order of the road
    double peakAnalyses = -1, peakViews = -1; // MB
    void Add(const std::string& step, double ms)
    {
        if (times.find(step) == times.end())
            steps.push_back(step);
        times[step].push_back(ms);
        if (std::getenv("BENCH_PROGRAM_TRACE"))
            std::fprintf(stderr, "%ld %s %.1f\n", readings, step.c_str(), ms);
    }
};

const std::vector<std::pair<std::string, MenuId>>& EightAnalyses()
{
    static const std::vector<std::pair<std::string, MenuId>> analyses = {
        {"Eslami-Fellenius profiling", menu::RunEslamiFelleniusProfiling},
        {"Robertson (1991) profiling", menu::RunRobertsonProfiling},
        {"Eslami-Fellenius pile", menu::RunEslamiFelleniusPile},
        {"Dutch pile", menu::RunDutchPile},
        {"LCPC pile", menu::RunLcpcPile},
        {"Meyerhof pile", menu::RunMeyerhofPile},
        {"Schmertmann pile", menu::RunSchmertmannPile},
        {"Tumay pile", menu::RunTumayPile},
    };
    return analyses;
}

// One round at one size: every step of the road in turn.
void Round(Size& size, UiServices& ui, const std::string& programFolder, const std::string& folder, bool first)
{
    const std::string settings = folder + "/settings";
    if (first)
        ResetPeak();
    {
        double ms = 0;
        {
            const auto start = Clock::now();
            Session s(ui, programFolder, settings, size.imported);
            ms = MsSince(start);
        }
        size.Add("start, project on the command line", ms);
    }
    {
        const auto start = Clock::now();
        Session s(ui, programFolder, settings, std::string());
        size.Add("start, no project", MsSince(start));

        size.Add("open, as imported", s.Open(size.imported));
        s.Choose(menu::Pile);
        for (const auto& [name, id] : EightAnalyses())
            size.Add("proceed: " + name, s.TimeFromProceed(id));
        if (first)
            size.peakAnalyses = KilobytesOf("VmHWM:") / 1024.0;

        size.Add("CPT Data Only, shown", MsOf([&] { s.Choose(menu::CptOnlyGraph); }));
        if (CPTGraphWindow* graph = s.Graph(kCPTGraphKey)) {
            CPTGraph& model = graph->Model();
            size.Add("CPT graph full repaint", MsOf([&] {
                         model.RefreshCharts();
                         QApplication::processEvents();
                     }));
            Scales& scales = s.Core().Scales;
            const float top = scales.Mind(), bottom = scales.Maxd();
            auto rescale = [&](float to) {
                model.Rescale([&](bool& changed) {
                    scales.Activate();
                    scales.ChangeText(Scales::DepthMax, std::to_string(to));
                    scales.OK(changed);
                });
                QApplication::processEvents();
            };
            rescale(top + (bottom - top) / 10);
            size.Add("zoom back to the whole sounding", MsOf([&] { rescale(bottom); }));
        }
        size.Add("profile views (both)", MsOf([&] {
                     s.Choose(menu::CptEslamiFelleniusGraph);
                     s.Choose(menu::CptRobertsonGraph);
                 }));
        // The pictures of the three views, to compare before and after a change.
        if (const char* dir = std::getenv("BENCH_PROGRAM_PICTURES")) {
            QApplication::processEvents();
            int k = 0;
            for (QMdiSubWindow* sub : s.Form().MdiArea()->subWindowList())
                if (auto* w = qobject_cast<CPTGraphWindow*>(sub->widget()))
                    w->grab().save(QString::fromStdString(std::string(dir) + "/" + std::to_string(size.readings) + "-" + w->Key() + "-" + std::to_string(k++) + ".png"));
        }
        if (first) {
            s.Choose(menu::CptData);
            size.peakViews = KilobytesOf("VmHWM:") / 1024.0;
        }
        fs::remove(size.analysed); // Save All asks before it replaces a file
        const double save = s.SaveAll(size.analysed);
        size.Add("save all", save);
        const double open = s.Open(size.analysed);
        size.Add("open, with eight analyses", open);
        const double plain = PlainWriteAndRead(ReadBytes(size.analysed), folder);
        size.Add("plain write + fsync + rename + read", plain);
        size.Add("save all + open over plain write + read (x)", (save + open) / plain);
    }
    IniFile ini;
    SummaryClass preview;
    size.Add("preview of the damaged project", MsOf([&] { ReadProjectPreview(ini, size.damaged, preview); }));
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    std::vector<Size> sizes;
    for (int i = 2; i < argc; ++i)
        sizes.emplace_back(std::atol(argv[i]));
    if (sizes.empty())
        for (long n : {10000L, 100000L, 1000000L})
            sizes.emplace_back(n);

    QuietUi ui;
    ui.echoMessages = true;
    const std::string programFolder = FindProgramFolder(QCoreApplication::applicationDirPath().toStdString());
    const fs::path temp = fs::temp_directory_path() / ("bench_program_" + std::to_string(::getpid()));
    fs::create_directories(temp / "settings");
    for (Size& size : sizes) {
        const std::string stem = (temp / std::to_string(size.readings)).string();
        size.text = stem + ".txt";
        size.imported = stem + ".sdx";
        size.analysed = stem + "-analysed.sdx";
        size.damaged = stem + "-damaged.sdx";
        WriteSoundingText(size.text, size.readings);
        SaveImportedProject(size.text, size.imported, ui);
        size.fileBytes = fs::file_size(size.imported);
        const std::string bytes = ReadBytes(size.imported);
        std::ofstream(size.damaged, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size() / 2));
    }

    for (int r = 0; r < rounds; ++r)
        for (Size& size : sizes)
            Round(size, ui, programFolder, temp.string(), r == 0);

    std::printf("median of %d rounds, ms (the save line a ratio):\n%-46s", rounds, "step");
    for (const Size& size : sizes)
        std::printf(" %10ld", size.readings);
    std::printf("\n");
    for (const std::string& step : sizes.front().steps) {
        std::printf("%-46s", step.c_str());
        for (Size& size : sizes)
            std::printf(" %10.1f", Median(size.times[step]));
        std::printf("\n");
    }
    auto memoryLine = [&](const char* what, double Size::*peak) {
        std::printf("%-46s", what);
        for (const Size& size : sizes)
            std::printf(" %10.1f", size.*peak * (1 << 20) / static_cast<double>(size.fileBytes));
        std::printf("\n");
    };
    std::printf("%-46s", "project file, MB");
    for (const Size& size : sizes)
        std::printf(" %10.1f", static_cast<double>(size.fileBytes) / (1 << 20));
    std::printf("\n%-46s", "peak memory, eight analyses, MB");
    for (const Size& size : sizes)
        std::printf(" %10.1f", size.peakAnalyses);
    std::printf("\n%-46s", "peak memory, plus grid and CPT views, MB");
    for (const Size& size : sizes)
        std::printf(" %10.1f", size.peakViews);
    std::printf("\n");
    memoryLine("peak memory over file, eight analyses (x)", &Size::peakAnalyses);
    memoryLine("peak memory over file, plus views (x)", &Size::peakViews);
    fs::remove_all(temp);
    return 0;
}
