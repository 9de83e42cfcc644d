#pragma once
// Where a classification chart comes from and how long it is kept: the
// chart file beside the program, or one the user chooses, read once and then
// kept. The soil profilings, the Eslami-Fellenius pile method and the
// classification chart windows each keep a ChartSource of their own in their
// subsystem's state, so each reads its chart on its own first use.
//
// The typical run:
//
//     ChartStep step = source.LoadChart(host);   // locate and read, once
//     if (!step) return Refuse(step.message);    // cancelled, or a bad file
//     int code = ChartSoilType(source.Chart(), qt, fs, u2);
//
// Nothing here keeps a soil code: the caller holds the code of the point it
// classified last, and leaves it as it was when it cannot classify (no chart).

#include "results/classification_chart.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace sondrix {

enum class ChartFormat {
    Regions,    // INI-style regions with their own vertices ("e-f.cla", eslami_chart.h)
    PointList,  // numbered points and regions of point numbers ("Robrtsn.dta", robertson_chart.h)
};

// A chart file the program looks for, and how it asks for it.
struct ChartFileKind {
    const char* fileName; // in the program folder
    const char* filter;   // of the Open dialog that asks for it
    const char* title;    // of that dialog
    ChartFormat format;
};

inline constexpr ChartFileKind kEslamiChartFile{"e-f.cla", "*.cla | *.cla", "Soil Description File",
                                                ChartFormat::Regions};
inline constexpr ChartFileKind kRobertsonChartFile{"Robrtsn.dta", "*.dta | *.dta", "Soil Description File",
                                                   ChartFormat::PointList};

// What locating a chart file needs of the program around it: the program
// folder and, when the file is not there, the user's choice. The Qt side
// implements it with the main window's common dialog
// (results/ui/chart_file_dialog.h); tests script it.
class ChartFileHost {
public:
    virtual ~ChartFileHost() = default;
    // The folder of the program's data files.
    virtual std::string ProgramFolder() = 0;
    // Shows an Open dialog with the filter and title; the chosen path, or
    // nothing when the user cancels. Never throws on a cancel.
    virtual std::optional<std::string> ChooseChartFile(const std::string& filter, const std::string& title) = 0;
};

// How a step went: ok, or not with the message for the user.
struct ChartStep {
    bool ok = true;
    std::string message;

    explicit operator bool() const { return ok; }
    static ChartStep Failed(std::string text) { return ChartStep{false, std::move(text)}; }
};

// The chart file: the program folder's when it exists there; else the user
// is asked with the kind's Open dialog until a file that exists is chosen, or the
// user cancels (nothing then).
std::optional<std::string> LocateChartFile(const ChartFileKind& kind, ChartFileHost& host);

// The message of a cancelled search: which file was missing where, and that
// the soil cannot be classified without it.
std::string ChartFileMissingMessage(const ChartFileKind& kind, const std::string& programFolder);

// Reads a chart file in the kind's format.
ChartReadResult ReadChartFile(const ChartFileKind& kind, const std::string& path);

class ChartSource {
public:
    explicit ChartSource(const ChartFileKind& kind) : kind_(kind) {}

    const ChartFileKind& Kind() const { return kind_; }

    // A whole chart has been read; it is kept for the life of this object.
    bool ChartLoaded() const { return chart_ != nullptr; }
    // The chart; throws std::logic_error while none is loaded.
    const ClassificationChart& Chart() const
    {
        // Inline: a run asks for it at every reading.
        if (!chart_)
            ThrowNotLoaded();
        return *chart_;
    }
    // The chart, or nullptr while none is loaded.
    const ClassificationChart* LoadedChart() const { return chart_.get(); }
    // The chart, shared by a results table that classifies its rows again
    // when they are read: it stays with the table whatever happens to this
    // source. Null while none is loaded.
    std::shared_ptr<const ClassificationChart> SharedChart() const { return chart_; }
    // The file located last (the program folder's or the chosen one); empty
    // before the first Locate.
    const std::string& ChartPath() const { return chartPath_; }

    // Finds the file (LocateChartFile) and keeps its path in ChartPath. A
    // cancel fails with ChartFileMissingMessage and leaves ChartPath as it
    // was. Searches even when a chart is already loaded: the pile method and
    // the Robertson profiling look for their file at every run.
    ChartStep Locate(ChartFileHost& host);
    // Reads ChartPath unless a chart is loaded. A file that cannot be used
    // fails with a message naming it and what is wrong, and leaves no chart,
    // so the next command searches and reads again.
    ChartStep Load();
    // Locate and Load, unless a chart is loaded (then nothing happens): the
    // first use of the chart reads it, later uses keep it.
    ChartStep LoadChart(ChartFileHost& host);

    // The loaded chart's region count; 0 while none is loaded.
    int RegionCount() const { return chart_ ? chart_->RegionCount() : 0; }
    // The region's soil name; kUnrecognizedSoil for a number that names no
    // region and while no chart is loaded.
    std::string RegionName(int number) const;
    // The region's colour (&HBBGGRR); throws std::out_of_range for a number
    // that names no region or while no chart is loaded.
    int32_t RegionColor(int number) const;

    // The soil colour map of the CPT graph window. The count reads the chart
    // first when needed (LoadChart); it is 0 when no chart can be had, and
    // the reason then goes to *whyNone when given.
    int GetRegionCount(ChartFileHost& host, std::string* whyNone = nullptr);
    std::string GetRegionName(int number) const { return RegionName(number); }
    int32_t GetRegionColor(int number) const { return RegionColor(number); }

private:
    ChartFileKind kind_;
    std::string chartPath_;
    [[noreturn]] void ThrowNotLoaded() const;

    std::shared_ptr<const ClassificationChart> chart_;
};

} // namespace sondrix
