#include "piles/shaft_loop.h"

#include "piles/shaft_row_writer.h"
#include "results/result_form.h"

#include <utility>

namespace sondrix {
namespace {

// A block written again says nothing: no status, no pointer, no chart
// file (a law of a shaft reading asks for none).
class QuietRunHost : public PileRunHost {
public:
    void SetStatus(const std::string&) override {}
    void PushBusyPointer() override {}
    void PopBusyPointer() override {}
    std::optional<std::string> LocateChartFile(const std::string&) override { return std::nullopt; }
};

} // namespace

ShaftReplay::ShaftReplay(std::shared_ptr<const Data> sounding, const PileRun& run, const ShaftTableSpec& spec,
                         int blockRows)
    : sounding_(std::move(sounding)), pile_(run.Pile()), units_(run.Units()), layers_(run.Layers()),
      zone_(run.Zone()), spec_(spec), blockRows_(blockRows < 1 ? 1 : blockRows)
{
}

void ShaftReplay::KeepBlockStart(const ShaftLoopState& state, const PileMethod& method)
{
    starts_.push_back({state, method.Clone()});
}

void ShaftReplay::WriteRows(int first, int last, ResultTable::RowSink& out) const
{
    const auto block = static_cast<std::size_t>((first - 1) / blockRows_);
    if (block >= starts_.size() || !starts_[block].method)
        return;
    const BlockStart& start = starts_[block];
    // A copy of the block's copy: the laws change the method as they go.
    const std::unique_ptr<PileMethod> method = start.method->Clone();
    ResultForm window; // the run's window, which no law of a shaft reading writes
    QuietRunHost host;
    PileRun run(*sounding_, pile_, units_, layers_, zone_, window, host);
    ShaftLoopState state = start.state;
    ShaftRowWriter rows(out);
    // Row r is the row of reading LBnd + r.
    const int64_t lastReading = int64_t{sounding_->LBnd()} + last;
    while (state.i <= lastReading && state.i <= zone_.iToe) {
        const ShaftPoint point = NextShaftPoint(run, spec_, state);
        const ShaftStep step = method->ShaftLaw(run, point);
        AddToShaftSum(run, point, step, state);
        if (!point.first)
            method->ShaftRow(run, point, step, 1000 * state.Rs, rows);
    }
}

} // namespace sondrix
