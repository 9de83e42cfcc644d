/*
 * Reads a chart file of soil regions into a list of regions and one shared list of vertices, and
 * classifies a reading by the chart region it falls in. ReadEslamiChart reads [Settings], then
 * each region's own keys in one pass, then every vertex in a second pass, appending vertices
 * region by region so that each region's FirstPoint indexes its run in the shared list. Any
 * problem returns at once with only an error text built by Refused; the chart is set only after
 * every check has passed. ChartSoilType holds a reading inside the chart's limits before the
 * region lookup.
 */
#include "results/eslami_chart.h"

#include "core/ini_file.h"
#include "base/number_text.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

namespace sondrix {

namespace {

// Strips spaces only, from both ends; empty or all-space text gives an empty string, so the
// last-not-space search never runs without a first one.
std::string Trimmed(const std::string& text)
{
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return std::string();
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

ChartReadResult Refused(const std::string& path, const std::string& reason)
{
    ChartReadResult result;
    result.error = "The soil description file \"" + path + "\" cannot be used: " + reason + ".";
    return result;
}

// A vertex coordinate as the chart holds it; nothing when a logarithmic
// axis meets a value that has no logarithm.
std::optional<float> ChartCoordinate(float value, bool logarithmic)
{
    if (!logarithmic)
        return value;
    // The negated test refuses NaN as well as 0 and negative values.
    if (!(value > 0))
        return std::nullopt;
    return static_cast<float>(ChartLog10(value));
}

} // namespace

ChartReadResult ReadEslamiChart(const std::string& path)
{
    IniFile ini;
    int16_t regionCount = 0;
    bool xLog = false;
    bool yLog = false;
    ini.ReadIniValue("Settings", "Regions", regionCount, path);
    // Only the first read is checked for an open failure; the later keys rely on it.
    if (ini.InputOpenFailed())
        return Refused(path, "it cannot be read");
    ini.ReadIniValue("Settings", "X-Log", xLog, path);
    ini.ReadIniValue("Settings", "Y-Log", yLog, path);
    if (regionCount < 1)
        return Refused(path, "it has no regions (the key Regions of [Settings] is missing or below 1)");

    std::vector<ChartRegion> regions(static_cast<std::size_t>(regionCount));
    // One colour text for all regions: a region without its own colour
    // takes the one before it.
    std::string colorText;
    int32_t firstPoint = 0;
    for (int i = 1; i <= regionCount; ++i) {
        ChartRegion& region = regions[static_cast<std::size_t>(i - 1)];
        const std::string section = "Region" + std::to_string(i);
        ini.ReadIniValue(section, "SoilType", region.SoilType, path);
        ini.ReadIniValue(section, "color", colorText, path);
        // A hexadecimal text beyond eight digits reads as its plain value,
        // which no colour of 32 bits holds.
        const double colour = Val("&H" + Trimmed(colorText) + "&");
        if (!(colour >= std::numeric_limits<int32_t>::min() && colour <= std::numeric_limits<int32_t>::max()))
            return Refused(path, "color of [" + section + "] is " + Trimmed(colorText) +
                                     ", which is no colour of 32 bits");
        region.Color = static_cast<int32_t>(colour);
        std::string shaftText;
        // A return of 0 means the key was read; when c is missing, C keeps the value it already
        // had.
        if (ini.ReadIniValue(section, "c", shaftText, path) == 0)
            region.C = static_cast<float>(Val(shaftText));
        ini.ReadIniValue(section, "points", region.Points, path);
        if (region.Points < 1)
            return Refused(path, "[" + section + "] has no vertices (its key points is missing or below 1)");
        // Running offsets: regions of 4 and 3 points get FirstPoint 0 and 4, matching the order
        // the second loop appends vertices.
        region.FirstPoint = firstPoint;
        firstPoint += region.Points;
    }
    {
        int32_t extraPoints = 0;
        const std::string extra = "Region" + std::to_string(regionCount + 1);
        // Only the section right after the last counted one is probed, so a Regions count that is
        // too small is caught, but sections further on are not.
        if (ini.ReadIniValue(extra, "points", extraPoints, path) == 0)
            return Refused(path, "it holds [" + extra + "] although its key Regions says " +
                                     std::to_string(regionCount));
    }

    std::vector<ChartVertex> vertices;
    for (int i = 1; i <= regionCount; ++i) {
        const ChartRegion& region = regions[static_cast<std::size_t>(i - 1)];
        const std::string section = "Region" + std::to_string(i);
        for (int p = 1; p <= region.Points; ++p) {
            const std::string key = "pt" + std::to_string(p);
            float x = 0;
            float y = 0;
            if (ini.ReadIniValue(section, key + ".x", x, path) != 0)
                return Refused(path, "[" + section + "] lacks the key " + key + ".x");
            if (ini.ReadIniValue(section, key + ".y", y, path) != 0)
                return Refused(path, "[" + section + "] lacks the key " + key + ".y");
            const std::optional<float> cx = ChartCoordinate(x, xLog);
            const std::optional<float> cy = ChartCoordinate(y, yLog);
            // Both coordinates are converted before either is checked, so a bad x is reported
            // ahead of a bad y.
            if (!cx)
                return Refused(path, key + ".x of [" + section + "] is " + NumText(x) +
                                         ", which has no logarithm (X-Log is set)");
            if (!cy)
                return Refused(path, key + ".y of [" + section + "] is " + NumText(y) +
                                         ", which has no logarithm (Y-Log is set)");
            vertices.push_back(ChartVertex{*cx, *cy});
        }
        const std::string beyond = "pt" + std::to_string(region.Points + 1);
        std::string ignored;
        // A key one past the count, on either axis, means the points count disagrees with the keys
        // present.
        if (ini.ReadIniValue(section, beyond + ".x", ignored, path) == 0 ||
            ini.ReadIniValue(section, beyond + ".y", ignored, path) == 0)
            return Refused(path, "[" + section + "] holds " + beyond + " although its key points says " +
                                     std::to_string(region.Points));
    }

    ChartReadResult result;
    result.chart.emplace(std::move(regions), std::move(vertices));
    return result;
}

int ChartSoilType(const ClassificationChart& chart, double qt, double fs, double u2)
{
    LogAxisValue f{fs};
    LogAxisValue e{qt - u2};
    // NaN fails every comparison below and would pass unclamped, so non-finite input returns 0
    // here.
    if (!std::isfinite(f.value) || !std::isfinite(e.value))
        return 0;
    // A value at or past a limit takes the limit's stored logarithm: fs = 0.0005 becomes
    // kEslamiLeastFs.
    if (f.value <= kEslamiLeastFs.value)
        f = kEslamiLeastFs;
    if (f.value >= kEslamiMostFs.value)
        f = kEslamiMostFs;
    if (e.value <= kEslamiLeastQE.value)
        e = kEslamiLeastQE;
    if (e.value >= kEslamiMostQE.value)
        e = kEslamiMostQE;
    return ChartRegionOfLogs(chart, f, e);
}

} // namespace sondrix
