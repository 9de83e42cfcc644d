#pragma once
// What the profiling tests share: a host that records what a run tells it,
// small soundings built reading by reading, and stand-in charts that record
// the points they are asked about.

#include "core/data.h"
#include "results/eslami_profile.h"
#include "results/profile_run.h"
#include "results/robertson_profile.h"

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
    std::optional<std::string> chartAnswer;
    std::vector<std::string> chartRequests;

    void Status(const std::string& text) override
    {
        statusTexts.push_back(text);
        if (busyAtFirstRowStatus < 0 && text.rfind("Determining Profile...", 0) == 0)
            busyAtFirstRowStatus = depth;
    }
    void PushBusy() override { maxDepth = std::max(maxDepth, ++depth); }
    void PopBusy() override { --depth; }
    std::optional<std::string> LocateChartFile(const std::string& fileName) override
    {
        chartRequests.push_back(fileName);
        return chartAnswer;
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

// Region 1 "Upper" where qE >= split, region 2 "Lower" below it, for fs in
// 0.001..1 MPa; 0 elsewhere.
class SplitEslamiChart : public EslamiSoilChart {
public:
    explicit SplitEslamiChart(double split) : split_(split) {}
    struct Query {
        double qt, fs, u2;
    };
    mutable std::vector<Query> queries;

    int SoilType(double qt, double fs, double u2) const override
    {
        queries.push_back({qt, fs, u2});
        if (fs < 0.001 || fs > 1)
            return 0;
        return qt - u2 >= split_ ? 1 : 2;
    }
    std::string RegionName(int region) const override
    {
        if (region == 1)
            return "Upper";
        if (region == 2)
            return "Lower";
        return "*** Unrecognized ***";
    }

private:
    double split_;
};

// Zone 3 "Clay" where the normalised cone resistance (qt - sv) / (sv - u0)
// is below the split, zone 6 "Sand" from it on; 0 when it cannot be computed.
class SplitRobertsonChart : public RobertsonSoilChart {
public:
    explicit SplitRobertsonChart(double split) : split_(split) {}
    struct Query {
        double qt, fs, u0, sigmaV;
    };
    mutable std::vector<Query> queries;

    int SoilType(double qt, double fs, double u0, double sigmaV) const override
    {
        queries.push_back({qt, fs, u0, sigmaV});
        if (sigmaV == u0)
            return 0;
        const double normalised = (qt - sigmaV) / (sigmaV - u0);
        return normalised < split_ ? 3 : 6;
    }
    std::string SoilName(int zone) const override
    {
        if (zone == 3)
            return "Clay";
        if (zone == 6)
            return "Sand";
        return "Out of Range";
    }

private:
    double split_;
};

} // namespace sondrix::testing
