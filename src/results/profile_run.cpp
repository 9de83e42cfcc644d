/*
 * Carries out the run steps the profilings share. It works out progress percentages and their
 * status texts, and its UI host forwards status and pointer calls. The replay writes a block of
 * rows again from the slot the block started at. It also marks the summary entry used and cuts
 * values to thousandths.
 */
#include "results/profile_run.h"

#include "core/shared_routines.h"
#include "core/summary_class.h"
#include "base/ui_services.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace sondrix {

namespace {

// Slot 0 gives 0 and slot slots-1 gives 100; with 201 slots, slot 100 gives 50.
int ProgressPercent(int64_t slot, int64_t slots)
{
    if (slots <= 1)
        return 100;
    return static_cast<int>(std::floor(100.0 * static_cast<double>(slot) / static_cast<double>(slots - 1)));
}

} // namespace

std::string ProfileProgressText(int64_t slot, int64_t slots)
{
    return "Determining Profile... " + std::to_string(ProgressPercent(slot, slots)) + " %";
}

void ProfileProgress::Show(int64_t slot)
{
    const int percent = ProgressPercent(slot, slots_);
    // The percent grows with the slot: the slots up to the first of the
    // next percent show this one.
    sameFrom_ = slot;
    if (slots_ <= 1) {
        sameUntil_ = std::numeric_limits<int64_t>::max();
    } else {
        // An integer ceiling guesses the first slot of the next percent. The two loops then move
        // `next` to exactly the first slot whose percent differs, so rounding cannot shift the
        // boundary.
        int64_t next = std::max(slot + 1, ((percent + 1) * (slots_ - 1) + 99) / 100);
        while (next > slot + 1 && ProgressPercent(next - 1, slots_) != percent)
            --next;
        while (ProgressPercent(next, slots_) == percent)
            ++next;
        sameUntil_ = next;
    }
    // The range is kept even when the text stays the same, so At skips the slots up to the
    // boundary.
    if (percent == last_)
        return;
    last_ = percent;
    host_.Status(ProfileProgressText(slot, slots_));
}

void UiProfileRunHost::Status(const std::string& text)
{
    SetStatus(ui_, text);
}

void UiProfileRunHost::PushBusy()
{
    ui_.PushPointer(MousePointer::Hourglass);
}

void UiProfileRunHost::PopBusy()
{
    ui_.PopPointer();
}

ProfileReplay::ProfileReplay(int blockRows, int64_t averagedSlots, SlotRows slotRows)
    : blockRows_(blockRows < 1 ? 1 : blockRows), averagedSlots_(averagedSlots), slotRows_(std::move(slotRows)),
      starts_{0}
{
}

void ProfileReplay::WriteRows(int first, int last, ResultTable::RowSink& out) const
{
    // Rows are 1-based. With 500 rows per block, rows 501 to 1000 are block 1 and start at slot
    // starts_[1]. A block whose start was not kept writes nothing.
    const auto block = static_cast<std::size_t>((first - 1) / blockRows_);
    if (block >= starts_.size())
        return;
    const int64_t end = block + 1 < starts_.size() ? starts_[block + 1] : averagedSlots_;
    ProfileRowsAgain again(out);
    slotRows_(starts_[block], end, last - first + 1, again);
}

void MarkProfileUsed(SummaryClass& summary, int profileEntry, const std::string& name)
{
    summary.SetProfileUsed(profileEntry, true);
    summary.SetProfileMethod(profileEntry, name);
}

double CutToThousandths(double v)
{
    // Floors rather than truncates, so -1.2345 becomes -1.235 while 1.2345 becomes 1.234.
    return std::floor(1000.0 * v) / 1000.0;
}

} // namespace sondrix
