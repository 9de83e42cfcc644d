#pragma once
// What the profiling tests share: a host that records what a run tells it,
// small soundings built reading by reading, and small charts of rectangles.

#include "core/data.h"
#include "results/classification_chart.h"
#include "results/profile_run.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace sondrix::testing {

class RecordingProfileHost : public ProfileRunHost {
public:
    std::vector<std::string> statusTexts;
    int depth = 0;
    int maxDepth = 0;
    int busyAtFirstRowStatus = -1;
    std::string programFolder;
    // The answers of the chart file questions; nullopt is a Cancel.
    std::vector<std::optional<std::string>> chartAnswers;
    std::vector<std::string> chartQuestions; // their titles

    void Status(const std::string& text) override
    {
        statusTexts.push_back(text);
        if (busyAtFirstRowStatus < 0 && text.rfind("Determining Profile...", 0) == 0)
            busyAtFirstRowStatus = depth;
    }
    void PushBusy() override { maxDepth = std::max(maxDepth, ++depth); }
    void PopBusy() override { --depth; }
    std::string ProgramFolder() override { return programFolder; }
    std::optional<std::string> ChooseChartFile(const std::string& /*filter*/, const std::string& title) override
    {
        chartQuestions.push_back(title);
        if (chartAnswers.empty())
            return std::nullopt;
        std::optional<std::string> answer = chartAnswers.front();
        chartAnswers.erase(chartAnswers.begin());
        return answer;
    }
};

// One reading: depth in m, qc, fs and u2 in MPa.
struct Reading {
    double depth, qc, fs, u2;
};

// A sounding of the readings, without a water table and with a = 0 (so qt
// = qc + u2).
inline Data SoundingOf(const std::vector<Reading>& readings)
{
    Data data;
    for (const Reading& r : readings) {
        data.AddItem();
        const int32_t j = data.UBnd();
        data.SetDepth(j, "m", r.depth);
        data.SetQc(j, "MPa", r.qc);
        data.SetFs(j, "MPa", r.fs);
        data.SetU2(j, "MPa", r.u2);
    }
    return data;
}

struct ChartBox {
    std::string soil;
    float x0, y0, x1, y1; // chart coordinates (logarithms)
};

// A chart of rectangles, in this order.
inline ClassificationChart BoxesChart(const std::vector<ChartBox>& boxes)
{
    std::vector<ChartRegion> regions;
    std::vector<ChartVertex> vertices;
    for (const ChartBox& b : boxes) {
        ChartRegion r;
        r.SoilType = b.soil;
        r.Points = 4;
        r.FirstPoint = static_cast<int32_t>(vertices.size());
        regions.push_back(r);
        for (ChartVertex v : {ChartVertex{b.x0, b.y0}, ChartVertex{b.x1, b.y0}, ChartVertex{b.x1, b.y1},
                              ChartVertex{b.x0, b.y1}})
            vertices.push_back(v);
    }
    return ClassificationChart(std::move(regions), std::move(vertices));
}

// The Eslami-Fellenius frame (fs 1 kPa..1 MPa, qE 0.1..100 MPa) cut at
// qE = split: region 1 "Upper" above, region 2 "Lower" below.
inline ClassificationChart SplitEslamiChart(double split)
{
    const auto y = static_cast<float>(std::log10(split));
    return BoxesChart({{"Upper", -3, y, 0, 2}, {"Lower", -3, -1, 0, y}});
}

// The Robertson frame (Fr 0.1..10 %, Qt 1..1000) cut at Qt = split: zone 1
// ("Sensitive Soil") below, zone 2 ("Organic Soil") from it on.
inline ClassificationChart SplitRobertsonChart(double split)
{
    const auto y = static_cast<float>(std::log10(split));
    return BoxesChart({{"", -1, 0, 1, y}, {"", -1, y, 1, 3}});
}

} // namespace sondrix::testing
