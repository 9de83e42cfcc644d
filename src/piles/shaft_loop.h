#pragma once
// The shaft loop's walk down the readings, shared by a run and by the rows
// of a long run that its table computes again when they are read
// (ShaftReplay): both take each reading through the same steps, so a row
// written again is the row the run wrote, to the last bit.

#include "core/data.h"
#include "piles/pile_run.h"
#include "piles/soil_layer_table.h"
#include "results/result_table.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace sondrix {

// Where the loop stands before a reading: all it carries from one reading
// to the next besides the method's own state.
struct ShaftLoopState {
    int32_t i = 0;     // the reading next
    double Rs = 0;     // MN, the sum over the readings before it
    float zBefore = 0; // m, the depth of the reading before
    int32_t layer = 0; // the layer of the reading before
};

// The interval dz (m) of reading i at depth z, the reading before it at
// zBefore (unused for the first); a centred interval also reads the depth
// of the reading after it.
inline double ShaftIntervalOf(const PileRun& run, int32_t i, const ShaftTableSpec& spec, float zBefore, float z)
{
    const int32_t lb = run.Sounding().LBnd();
    const int32_t ub = run.Sounding().UBnd();
    if (spec.interval == ShaftInterval::Backward)
        return i == lb ? spec.firstInterval : static_cast<double>(z) - static_cast<double>(zBefore);
    if (lb == ub)
        return 0;
    if (i == lb)
        return (static_cast<double>(run.z(i + 1)) - z) / 2;
    if (i == ub)
        return (static_cast<double>(z) - zBefore) / 2;
    return (static_cast<double>(run.z(i + 1)) - zBefore) / 2;
}

// The point of reading state.i; the state moves on to the next reading.
// Inline, as the loop takes every reading through it.
inline ShaftPoint NextShaftPoint(const PileRun& run, const ShaftTableSpec& spec, ShaftLoopState& state)
{
    ShaftPoint point;
    const int32_t i = state.i;
    point.index = i;
    point.first = i == run.Sounding().LBnd();
    const Data::Reading reading = run.Reading(i, point.depth);
    point.z = reading.depth;
    point.qc = reading.qc;
    point.fs = reading.fs;
    point.u2 = reading.u2;
    point.qt = reading.qt;
    point.qE = reading.qE;
    const SoilLayerTable& layers = run.Layers();
    if (!layers.Empty()) {
        state.layer = layers.LayerNear(point.z, state.layer);
        point.layer = state.layer;
        point.soilCode = state.layer == 0 ? 0 : layers.Layer(state.layer).Code;
    }
    point.dz = ShaftIntervalOf(run, i, spec, state.zBefore, point.z);
    state.zBefore = point.z;
    ++state.i;
    return point;
}

// Rs += rs × factor × dz × Ap, in MN.
inline void AddToShaftSum(const PileRun& run, const ShaftPoint& point, const ShaftStep& step, ShaftLoopState& state)
{
    state.Rs += step.rs * step.factor * point.dz * run.Pile().Ap;
}

// The shaft rows of one run, written again block by block: the run's
// inputs as they were (the sounding's snapshot, the pile, the layers, the
// zone, the table's rules) and, for every block of rows, the loop and a
// copy of the method as they stood at its first reading.
class ShaftReplay : public ResultRowSource {
public:
    ShaftReplay(std::shared_ptr<const Data> sounding, const PileRun& run, const ShaftTableSpec& spec,
                int blockRows);

    int BlockRows() const { return blockRows_; }
    // The run is at the reading of the first row of the next block (row
    // k × BlockRows() + 1 is reading LBnd + k × BlockRows() + 1). A block
    // whose method cannot be copied writes no rows again.
    void KeepBlockStart(const ShaftLoopState& state, const PileMethod& method);

    void WriteRows(int first, int last, ResultTable::RowSink& out) const override;

private:
    struct BlockStart {
        ShaftLoopState state;
        std::unique_ptr<const PileMethod> method;
    };
    std::shared_ptr<const Data> sounding_;
    PileGeometry pile_;
    UnitSystem units_;
    SoilLayerTable layers_;
    ToeZone zone_;
    ShaftTableSpec spec_;
    int blockRows_;
    std::vector<BlockStart> starts_;
};

} // namespace sondrix
