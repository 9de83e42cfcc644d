#pragma once
// The Eslami-Fellenius method. The toe takes the geometric mean qEg of the
// effective cone resistance qE = qt - u2 over the zone from UpperZone widths
// above to 4 widths below the toe; the shaft takes rs = CS × qE at every
// reading, CS being the coefficient of the reading's region on the
// Eslami-Fellenius chart ("e-f.cla"). Without sleeve friction the region
// comes from the SoilPile layers instead, by their soil names.

#include "piles/pile_run.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace sondrix {

class ChartSource;
class ClassificationChart;
class SoilPile;
class Sondrix;

// The chart region number of a SoilPile soil type; 0 for any other text.
int EslamiLayerCode(const std::string& soilType);

class EslamiPile : public PileMethod {
public:
    static constexpr double kToeZoneBelow = 4;  // pile widths below the toe
    static constexpr double kLeastQE = 1e-7;    // MPa, the floor of a factor of qEg

    // The chart source is kept by the caller, so the chart is read once for
    // the program's life.
    EslamiPile(const Sondrix& parameters, const SoilPile& layers, ChartSource& chart)
        : parameters_(parameters), layers_(layers), chart_(chart)
    {
    }

    const PileMethodInfo& Info() const override;
    const SoilLayerModel* LayerWindow(bool fsMeasured) const override;
    int SoilCode(const std::string& soilType) const override { return EslamiLayerCode(soilType); }
    ToeZoneSpec ToeZone(const PileGeometry& pile) const override;
    std::optional<std::string> Prepare(PileRun& run) override;
    ToeResult Toe(PileRun& run) override;
    ShaftTableSpec ShaftTable(const PileRun& run) const override;
    ShaftStep ShaftLaw(PileRun& run, const ShaftPoint& point) override;
    bool ShaftRow(const PileRun& run, const ShaftPoint& point, const ShaftStep& step, double RsKN,
                  ShaftRowWriter& out) const override;
    std::unique_ptr<PileMethod> Clone() const override { return std::make_unique<EslamiPile>(*this); }

private:
    const Sondrix& parameters_;
    const SoilPile& layers_;
    ChartSource& chart_;
    // The chart of the run, taken from the source once it is read.
    std::shared_ptr<const ClassificationChart> runChart_;
    // What the run read of the dialog.
    double toeAdjust_ = 1;
    float m_ = 1;
    // The region and coefficient of the reading last computed: a reading in
    // no region keeps the coefficient of the one before, within one run.
    int code_ = 0;
    float cs_ = 0;
    // The chart regions of the readings blockFirst_ .. blockEnd_ - 1, taken
    // a block ahead of the shaft loop: the classifications of a block run
    // side by side, where one in each long row of the loop waited for the
    // row before to end. The instructions are the same; in alternated
    // timed runs of bench_analyses 100000 the run takes about 0.6 ms less
    // (of 6-7 ms).
    void ClassifyBlock(const PileRun& run, int32_t first);
    static constexpr int32_t kBlock = 32;
    std::array<int, kBlock> blockCodes_{};
    int32_t blockFirst_ = 0, blockEnd_ = 0;
};

} // namespace sondrix
