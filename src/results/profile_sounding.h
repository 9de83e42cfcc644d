#pragma once
// The readings a soil profiling averages, taken from the sounding a part at
// a time in the units the profilings compute in (metres and MPa), the walk
// of both profilings over their slots and rows, and the small rules their
// rows follow.

#include "core/data.h"
#include "results/profile_run.h"
#include "results/profile_windows.h"
#include "results/result_form.h"
#include "results/result_table.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

namespace sondrix {

// The depth in m; fs, qt, u2, u0 and qE in MPa.
using ProfileReadings = Data::ReadingColumns;

// Every reading of the sounding, first to last, in one pass over it.
ProfileReadings ReadProfileReadings(const Data& data);
// The readings of a part, counted from the first (a WindowPart's values).
ProfileReadings ReadProfileReadings(const Data& data, const WindowReadings& part);

// Walks the slots first..end - 1 of the windows in parts, each part with
// the readings of its windows read on their own (a part at a time, not the
// whole sounding at once): slotDone(means, k) for slot k, with the means
// of the part (a Means(readings, windows, part), read one Next per slot).
// Stops where slotDone returns false. The means of a slot are the same in
// whichever part it lies.
template <class Means, class SlotDone>
void ForEachSlot(const Data& data, const ProfileWindows& windows, int64_t first, int64_t end, SlotDone slotDone)
{
    constexpr int64_t kSlotsPerPart = 4096;
    for (int64_t from = first; from < end; from += kSlotsPerPart) {
        const int64_t to = std::min(end, from + kSlotsPerPart);
        const WindowReadings part = ReadingsOfSlots(windows, from, to - 1);
        const ProfileReadings readings = ReadProfileReadings(data, part);
        Means means(readings, windows, WindowPart{part.begin, from});
        for (int64_t k = from; k < to; ++k)
            if (!slotDone(means, k))
                return;
    }
}

// The rows of a profiling's averaged slots into its window, with the
// progress of every slot: addRow(means, rows) adds the row of the slot the
// means give next to rows (the window, or a block read again), false for a
// slot without a row. Every row kept, or, for a profiling too long for that,
// each block of rows written again when read, from a snapshot of the
// sounding (addRow is kept for that, with what it holds).
template <class Means, class AddRow>
void WriteProfileRows(const ProfilingInputs& inputs, const ProfileWindows& windows, ResultForm& window,
                      ProfileRunHost& host, AddRow addRow)
{
    const int blockRows = window.ShaftRowStorage().blockRows;
    std::shared_ptr<ProfileReplay> replay;
    if (window.KeepsShaftRowsOf(windows.averaged)) {
        window.ReserveShaftRows(static_cast<int>(std::min<int64_t>(windows.averaged, INT32_MAX)));
    } else {
        replay = std::make_shared<ProfileReplay>(
            blockRows, windows.averaged,
            [sounding = inputs.data.Snapshot(), windows, addRow](int64_t firstSlot, int64_t endSlot, int rows,
                                                                 ProfileRowsAgain& out) {
                ForEachSlot<Means>(*sounding, windows, firstSlot, endSlot, [&](Means& means, int64_t) {
                    addRow(means, out);
                    return out.Rows() < rows;
                });
            });
        window.ComputeShaftRowsWhenRead(replay);
    }
    int64_t rowsWritten = 0;
    ProfileProgress progress(host, windows.slots);
    ForEachSlot<Means>(inputs.data, windows, 0, windows.averaged, [&](Means& means, int64_t i) {
        if (addRow(means, window) && replay && ++rowsWritten % blockRows == 0)
            replay->KeepBlockStart(i + 1);
        progress.At(i);
        return true;
    });
    for (int64_t i = windows.averaged; i < windows.slots; ++i)
        progress.At(i);
}

// A number of a row as the table keeps it: -0 becomes 0, so no cell shows
// "-0".
inline double Plain(double v) { return v + 0.0; }

// Whether every value is finite. The values stay where they are: a list of
// them would be stored and read back whole at every slot, and stall there.
template <class... Values>
bool AllFinite(Values... values)
{
    return (std::isfinite(values) && ...);
}

} // namespace sondrix
