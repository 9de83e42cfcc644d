#pragma once
// The Edit menu of the data grid: copy, cut, delete and insert readings by
// the grid rows selected, and append readings. The copied readings wait in
// the row clipboard, which lives for the whole run of the program (a project
// reset empties it) and can be inserted once.

#include "core/scales.h"
#include "base/ui_services.h"

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace sondrix {

class Data;

// An edit of the readings (a cell, a recalibration, rows deleted or
// inserted), made before the edit and finished after it: the sounding's
// ranges then follow the readings as they now are, and each graph scale
// whose readings' maximum moved follows it as after an import (minimum 0,
// maximum the sounding's, in its unit). A scale whose readings' maximum
// stayed keeps what the user set. Whether the ground water table applies is
// decided again as setting its depth decides it (no deeper than the deepest
// reading), unless the user switched it off: a table that did not apply
// while it lay within the readings stays off.
class ReadingsEdit {
public:
    ReadingsEdit(Data& sounding, Scales& scales);
    void Finish();

private:
    Data& sounding_;
    Scales& scales_;
    std::array<float, Scales::kAxes> before_{};
    bool tableSwitchedOff_ = false;
};

// One copied reading, in metres and pascals, so that a unit change between
// Copy and Insert does not change what is inserted.
struct CopiedRow {
    float depth = 0; // m
    float qc = 0;    // Pa
    float fs = 0;    // Pa
    float u2 = 0;    // Pa
};

class RowClipboard {
public:
    const std::vector<CopiedRow>& Rows() const { return rows_; }
    // Copied readings wait to be inserted (Insert Copied Row(s) is offered).
    bool ClipboardFull() const { return full_; }
    void Fill(std::vector<CopiedRow> rows);
    // Forgets the readings (an insert, a delete, a project reset).
    void Clear();

private:
    std::vector<CopiedRow> rows_;
    bool full_ = false;
};

// The commands of the Edit menu, in its order.
enum class EditCommand {
    CopyRows = 0,
    CutRows = 1,
    DeleteRows = 2,
    InsertCopiedRows = 3,
    InsertRows = 4,
    AddRow = 5,
    AddMultipleRows = 6,
};

// The grid rows selected (title and unit rows are 0 and 1; readings from 2).
struct RowSelection {
    int firstRow = 2;
    int lastRow = 2;
};

// Add Multiple Rows: the input box, and the most readings a sounding may
// reach through it.
inline constexpr const char* kAddMultipleRowsTitle = "Add Multiple Rows";
inline constexpr const char* kAddMultipleRowsPrompt = "How many rows to\rappend to the set?";
inline constexpr int32_t kMaxReadings = 1000000;

class DataEdits {
public:
    // A command that changes the sounding marks the project modified, and
    // its ranges and the graph scales follow the readings.
    DataEdits(Data& sounding, Scales& scales, RowClipboard& clipboard, std::function<void()> markModified,
              UiServices& ui);

    // Runs the command on the readings the selection covers: the first is
    // the reading of the first row selected, and there are as many as rows
    // selected (as far as the sounding has them). True when the sounding
    // changed, so that the grid is rebuilt.
    bool Run(EditCommand command, RowSelection selection);

    // The reading where a command on the selection starts.
    int32_t FirstIndex(RowSelection selection) const;

private:
    void Copy(int32_t first, int32_t count);
    int32_t Remove(int32_t first, int32_t count);
    bool InsertCopied(int32_t at);
    bool AddMultiple();

    Data& sounding_;
    Scales& scales_;
    RowClipboard& clipboard_;
    std::function<void()> markModified_;
    UiServices& ui_;
};

} // namespace sondrix
