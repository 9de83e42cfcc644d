/*
 * Finds, reads and keeps a classification chart for one ChartFileKind. LocateChartFile tries the
 * program folder and then asks the host until an existing file is chosen or the user cancels.
 * ReadChartFile picks the reader by the kind's format. ChartSource holds the located path and the
 * chart read from it, and Load and LoadChart return early once a chart is kept, so each source
 * reads its file once.
 */
#include "results/chart_source.h"

#include "core/shared_routines.h"
#include "results/eslami_chart.h"
#include "results/robertson_chart.h"

#include <filesystem>
#include <stdexcept>
#include <utility>

namespace sondrix {

namespace {

std::string InProgramFolder(const std::string& folder, const char* fileName)
{
    return (std::filesystem::path(folder) / fileName).string();
}

} // namespace

std::optional<std::string> LocateChartFile(const ChartFileKind& kind, ChartFileHost& host)
{
    // The program folder's copy is used without asking whenever it exists.
    const std::string besideProgram = InProgramFolder(host.ProgramFolder(), kind.fileName);
    if (FileExists(besideProgram))
        return besideProgram;
    // Asked again after a name that does not exist, but a cancel ends it.
    for (;;) {
        std::optional<std::string> chosen = host.ChooseChartFile(kind.filter, kind.title);
        // An empty choice ends the search like a cancel.
        if (!chosen || chosen->empty())
            return std::nullopt;
        if (FileExists(*chosen))
            return chosen;
    }
}

std::string ChartFileMissingMessage(const ChartFileKind& kind, const std::string& programFolder)
{
    return std::string("The soil description file \"") + kind.fileName + "\" is not in the program folder (" +
           programFolder + ") and no other file was chosen, so the soil cannot be classified.";
}

ChartReadResult ReadChartFile(const ChartFileKind& kind, const std::string& path)
{
    switch (kind.format) {
    case ChartFormat::Regions:
        return ReadEslamiChart(path);
    case ChartFormat::PointList:
        return ReadRobertsonChart(path);
    }
    // Reached only for a format value outside the enumerators.
    throw std::logic_error("unknown chart format");
}

void ChartSource::ThrowNotLoaded() const
{
    throw std::logic_error(std::string("the chart of \"") + kind_.fileName + "\" is not loaded");
}

ChartStep ChartSource::Locate(ChartFileHost& host)
{
    std::optional<std::string> path = LocateChartFile(kind_, host);
    // On a cancel, chartPath_ keeps whatever it held before.
    if (!path)
        return ChartStep::Failed(ChartFileMissingMessage(kind_, host.ProgramFolder()));
    chartPath_ = std::move(*path);
    return ChartStep{};
}

ChartStep ChartSource::Load()
{
    if (chart_)
        return ChartStep{};
    if (chartPath_.empty())
        return ChartStep::Failed(std::string("The soil description file \"") + kind_.fileName +
                                 "\" has not been located.");
    ChartReadResult read = ReadChartFile(kind_, chartPath_);
    // A failed read leaves chart_ null, so a later call locates and reads again.
    if (!read)
        return ChartStep::Failed(std::move(read.error));
    // The chart is kept behind a shared pointer to const, so copies handed out by SharedChart stay
    // valid and unchanged.
    chart_ = std::make_shared<const ClassificationChart>(std::move(*read.chart));
    return ChartStep{};
}

ChartStep ChartSource::LoadChart(ChartFileHost& host)
{
    if (chart_)
        return ChartStep{};
    ChartStep located = Locate(host);
    if (!located)
        return located;
    return Load();
}

std::string ChartSource::RegionName(int number) const
{
    return chart_ ? chart_->RegionName(number) : std::string(kUnrecognizedSoil);
}

int32_t ChartSource::RegionColor(int number) const
{
    if (!chart_)
        throw std::out_of_range(std::string("no chart region: \"") + kind_.fileName + "\" is not loaded");
    return chart_->RegionColor(number);
}

int ChartSource::GetRegionCount(ChartFileHost& host, std::string* whyNone)
{
    ChartStep step = LoadChart(host);
    // When no chart can be had, RegionCount then gives 0.
    if (!step && whyNone)
        *whyNone = step.message;
    return RegionCount();
}

} // namespace sondrix
