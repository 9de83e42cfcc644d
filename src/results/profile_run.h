#pragma once
// What the two soil profilings share: the host a run reports to, the
// outcome it returns, the inputs it reads and the steps every run takes
// (the progress texts, the summary entry).
//
// A run is a function of its inputs: the sounding, the number of points per
// window, the unit system, the classification chart, the results model to
// fill and the method summary. It never opens a window: status texts, the
// busy pointer and the search for a chart file (SoilProfiling, which keeps
// the charts) go through its host.

#include "results/chart_source.h"
#include "results/result_table.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace sondrix {

class Data;
class SummaryClass;
class UiServices;

// What a run asks of the program around it: the status line, the busy
// pointer, and (as a ChartFileHost) where its chart file lies.
class ProfileRunHost : public ChartFileHost {
public:
    // Shows the text in the status line after letting pending events run.
    virtual void Status(const std::string& text) = 0;
    // The hourglass pointer, nested.
    virtual void PushBusy() = 0;
    virtual void PopBusy() = 0;
};

// The host of the running program: the status line and the pointer through
// the user-interface services, the chart files through the given host.
class UiProfileRunHost : public ProfileRunHost {
public:
    UiProfileRunHost(UiServices& ui, ChartFileHost& charts) : ui_(ui), charts_(charts) {}
    void Status(const std::string& text) override;
    void PushBusy() override;
    void PopBusy() override;
    std::string ProgramFolder() override { return charts_.ProgramFolder(); }
    std::optional<std::string> ChooseChartFile(const std::string& filter, const std::string& title) override
    {
        return charts_.ChooseChartFile(filter, title);
    }

private:
    UiServices& ui_;
    ChartFileHost& charts_;
};

// The hourglass for the lifetime of the guard.
class ProfileBusy {
public:
    explicit ProfileBusy(ProfileRunHost& host) : host_(host) { host_.PushBusy(); }
    ~ProfileBusy() { host_.PopBusy(); }
    ProfileBusy(const ProfileBusy&) = delete;
    ProfileBusy& operator=(const ProfileBusy&) = delete;

private:
    ProfileRunHost& host_;
};

// How a run ended: done, or refused before it touched its results, with
// the reason for the user.
struct ProfileOutcome {
    bool done = false;
    std::string message;

    static ProfileOutcome Done() { return {true, {}}; }
    static ProfileOutcome Refused(std::string why) { return {false, std::move(why)}; }
};

// What a profiling reads besides its chart.
struct ProfilingInputs {
    const Data& data;
    // Readings per window and readings between the starts of two windows.
    int64_t points = 1;
    int64_t sliding = 1;
    // The unit system of the table: metric or English.
    bool metric = true;
};

inline constexpr const char* kDeterminingSoilProfile = "Determining Soil Profile...";

// "Determining Profile... <p> %" for slot `slot` of `slots` (0-based): 0 at
// the first slot, 100 at the last, 100 when there is one slot only.
std::string ProfileProgressText(int64_t slot, int64_t slots);

// The progress of the row loop: a text only when the percentage changes,
// so a long sounding updates the status line at most 101 times.
class ProfileProgress {
public:
    ProfileProgress(ProfileRunHost& host, int64_t slots) : host_(host), slots_(slots) {}
    void At(int64_t slot)
    {
        // Most slots show the percent of the slot before.
        if (slot >= sameFrom_ && slot < sameUntil_)
            return;
        Show(slot);
    }

private:
    void Show(int64_t slot);

    ProfileRunHost& host_;
    int64_t slots_;
    int last_ = -1;
    // The slots known to show last_.
    int64_t sameFrom_ = 0, sameUntil_ = 0;
};

// The summary's profiling entry after a run: used, under its name.
void MarkProfileUsed(SummaryClass& summary, int profileEntry, const std::string& name);

// Where a profiling's rows go when a block of them is read again: the
// block's sink, under the name the results window gives its rows.
class ProfileRowsAgain {
public:
    explicit ProfileRowsAgain(ResultTable::RowSink& out) : out_(out) {}
    template <class... Values>
    void AddShaftValues(const Values&... values)
    {
        out_.Append(values...);
    }
    int Rows() const { return out_.Rows(); }

private:
    ResultTable::RowSink& out_;
};

// The rows of a profiling too long to keep them, written again block by
// block: the slot of each block's first row, and what writes the rows of
// the slots from one of them on (the run's rules over a snapshot of the
// sounding). A slot without a row (a mean qt of 0) writes none.
class ProfileReplay : public ResultRowSource {
public:
    // Writes the rows of slots firstSlot .. endSlot - 1, `rows` rows at most.
    using SlotRows = std::function<void(int64_t firstSlot, int64_t endSlot, int rows, ProfileRowsAgain& out)>;
    ProfileReplay(int blockRows, int64_t averagedSlots, SlotRows slotRows);

    // The run has written a block's last row at the slot before this one.
    void KeepBlockStart(int64_t slot) { starts_.push_back(slot); }

    void WriteRows(int first, int last, ResultTable::RowSink& out) const override;
    // The rows come from the snapshot, the chart and the rules the run
    // kept, none of which a block written again changes.
    bool WritesOnSeveralThreads() const override { return true; }

private:
    int blockRows_;
    int64_t averagedSlots_;
    SlotRows slotRows_;
    std::vector<int64_t> starts_; // block k's first row comes from slot starts_[k] on
};

// The factors of the English tables.
inline constexpr double kProfileFeetPerMetre = 3.280839895013124;

// Int(1000 v) / 1000: the value cut down to three decimals.
double CutToThousandths(double v);

} // namespace sondrix
