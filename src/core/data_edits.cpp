/*
 * Carries out the Edit menu commands of the data grid on the sounding. Run turns the grid
 * selection into a first reading index and a count, then copies, removes, inserts or appends. Only
 * when the sounding changed does it finish the ReadingsEdit made before the command and mark the
 * project modified. Copied readings pass through the shared RowClipboard in metres and pascals,
 * and inserting them empties it.
 */
#include "core/data_edits.h"

#include "core/data.h"
#include "core/data_form.h"
#include "base/number_text.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace sondrix {

void RowClipboard::Fill(std::vector<CopiedRow> rows)
{
    rows_ = std::move(rows);
    // Copying an empty sounding leaves the clipboard not full, so there is nothing to insert.
    full_ = !rows_.empty();
}

void RowClipboard::Clear()
{
    rows_.clear();
    full_ = false;
}

namespace {

// The maximum of each scale's readings, in the sounding's units: what an
// import gives the scales.
std::array<float, Scales::kAxes> ReadingMaxima(const Data& sounding)
{
    std::array<float, Scales::kAxes> maxima{};
    maxima[Scales::DepthAxis] = sounding.MaxDepth(sounding.DepthUnit);
    maxima[Scales::QtAxis] = sounding.Maxqc(sounding.qcUnit);
    maxima[Scales::FsAxis] = sounding.Maxfs(sounding.fsUnit);
    maxima[Scales::UAxis] = sounding.Maxu2(sounding.uUnit);
    maxima[Scales::RfAxis] = sounding.MaxRf();
    return maxima;
}

// The ground water table lies no deeper than the deepest reading.
bool TableWithinReadings(const Data& sounding)
{
    // An empty sounding has no table within its readings, so Finish never switches the table on
    // for it.
    return !sounding.Uninitialized() && sounding.StoredGWT() <= sounding.MaxDepth("m");
}

} // namespace

// It must be made before the command, because it records the maxima and the table state that
// Finish compares against. tableSwitchedOff_ holds only when the table lay within the readings yet
// did not apply.
ReadingsEdit::ReadingsEdit(Data& sounding, Scales& scales)
    : sounding_(sounding), scales_(scales), before_(ReadingMaxima(sounding)),
      tableSwitchedOff_(!sounding.Use_GWT && TableWithinReadings(sounding))
{
}

void ReadingsEdit::Finish()
{
    // Ranges come first: TableWithinReadings and ReadingMaxima both read them.
    sounding_.RangesFromReadings();
    if (!tableSwitchedOff_)
        sounding_.Use_GWT = TableWithinReadings(sounding_);
    const std::array<float, Scales::kAxes> after = ReadingMaxima(sounding_);
    for (int k = 0; k < Scales::kAxes; ++k) {
        // A scale whose maximum is unchanged keeps the limits the user set.
        if (after[k] == before_[k])
            continue;
        const auto axis = static_cast<Scales::Axis>(k);
        scales_.SetMin(axis, 0.0f);
        scales_.SetMax(axis, after[k]);
    }
    // Refreshed so that a second Finish compares against the state this one left.
    before_ = after;
    tableSwitchedOff_ = !sounding_.Use_GWT && TableWithinReadings(sounding_);
}

DataEdits::DataEdits(Data& sounding, Scales& scales, RowClipboard& clipboard, std::function<void()> markModified,
                     UiServices& ui)
    : sounding_(sounding), scales_(scales), clipboard_(clipboard), markModified_(std::move(markModified)), ui_(ui)
{
}

int32_t DataEdits::FirstIndex(RowSelection selection) const
{
    // The sum is taken in 64 bits so that no sum overflows. A selection starting above the first
    // reading row is raised to LBnd.
    const int64_t first = int64_t{sounding_.LBnd()} + selection.firstRow - DataForm::kFirstReadingRow;
    return static_cast<int32_t>(std::max<int64_t>(first, sounding_.LBnd()));
}

bool DataEdits::Run(EditCommand command, RowSelection selection)
{
    BusyPointer busy(ui_);
    ReadingsEdit edit(sounding_, scales_);
    const int32_t first = FirstIndex(selection);
    // The selection always covers at least one reading: for example, rows 5 to 7 give 3, and a
    // reversed selection gives 1.
    const int32_t count = std::max(selection.lastRow - selection.firstRow, 0) + 1;
    bool changed = false;
    switch (command) {
    case EditCommand::CopyRows:
        Copy(first, count);
        break;
    case EditCommand::CutRows:
        Copy(first, count);
        changed = Remove(first, count) > 0;
        break;
    case EditCommand::DeleteRows:
        changed = Remove(first, count) > 0;
        clipboard_.Clear();
        break;
    case EditCommand::InsertCopiedRows:
        changed = InsertCopied(first);
        break;
    case EditCommand::InsertRows:
        // On an empty sounding the index does not matter. Otherwise an index past the last reading
        // appends.
        sounding_.InsertItems(sounding_.Uninitialized() ? first : std::min(first, sounding_.UBnd() + 1), count);
        changed = true;
        break;
    case EditCommand::AddRow:
        sounding_.AddItem();
        changed = true;
        break;
    case EditCommand::AddMultipleRows:
        changed = AddMultiple();
        break;
    }
    if (changed) {
        edit.Finish();
        markModified_();
    }
    return changed;
}

void DataEdits::Copy(int32_t first, int32_t count)
{
    std::vector<CopiedRow> rows;
    if (!sounding_.Uninitialized()) {
        // The last index is cut at UBnd: for example, first 8 and count 5 with UBnd 9 copy
        // readings 8 and 9.
        const int32_t last = std::min<int64_t>(int64_t{first} + count - 1, sounding_.UBnd());
        const Data::LengthUnit metres(Unit::Metres());
        const Data::PressureUnit pascals(Unit::Pascals());
        for (int32_t i = first; i <= last; ++i)
            rows.push_back(CopiedRow{sounding_.depth(i, metres), sounding_.qc(i, pascals), sounding_.fs(i, pascals),
                                     sounding_.u2Present() ? sounding_.u2(i, pascals) : 0.0f});
    }
    clipboard_.Fill(std::move(rows));
}

int32_t DataEdits::Remove(int32_t first, int32_t count)
{
    // RemoveItems stops at the last reading, so the count actually removed is measured rather than
    // assumed.
    if (sounding_.Uninitialized() || first > sounding_.UBnd())
        return 0;
    const int32_t before = sounding_.Count();
    sounding_.RemoveItems(first, count);
    return before - sounding_.Count();
}

bool DataEdits::InsertCopied(int32_t at)
{
    if (!clipboard_.ClipboardFull())
        return false;
    const std::vector<CopiedRow>& rows = clipboard_.Rows();
    if (!sounding_.Uninitialized())
        at = std::min(at, sounding_.UBnd() + 1);
    sounding_.InsertItems(at, static_cast<int32_t>(rows.size()));
    // After the insert, at is raised to LBnd so that writing starts at the first new reading.
    at = std::max(at, sounding_.LBnd());
    for (std::size_t k = 0; k < rows.size(); ++k) {
        const int32_t i = at + static_cast<int32_t>(k);
        // Each setter widens its range. SetFs and SetU2 store nothing while their quantity is
        // absent.
        sounding_.SetDepth(i, "m", rows[k].depth);
        sounding_.SetQc(i, "Pa", rows[k].qc);
        sounding_.SetFs(i, "Pa", rows[k].fs);
        sounding_.SetU2(i, "Pa", rows[k].u2);
    }
    clipboard_.Clear();
    return true;
}

bool DataEdits::AddMultiple()
{
    const std::optional<std::string> answer = ui_.InputBox(kAddMultipleRowsPrompt, kAddMultipleRowsTitle);
    if (!answer)
        return false;
    std::string text = *answer;
    // When the text holds only blanks, both erasures leave it empty.
    text.erase(0, text.find_first_not_of(" \t"));
    text.erase(text.find_last_not_of(" \t") + 1);
    if (text.empty())
        return false; // nothing typed appends nothing, as Cancel does
    const int64_t room = int64_t{kMaxReadings} - sounding_.Count();
    if (room < 1) {
        ui_.Message("The sounding already holds " + std::to_string(kMaxReadings) +
                        " readings, the most it can hold: no rows can be added.",
                    MsgButtons::Ok, MsgIcon::Exclamation, kAddMultipleRowsTitle);
        return false;
    }
    // Text that is not a number becomes 0, which the check below refuses.
    const double value = IsNumberText(text) ? Val(text) : 0;
    // For example, with room 5, "12.5", "0" and "6" are refused and "5" is accepted.
    if (value < 1 || value != std::floor(value) || value > static_cast<double>(room)) {
        ui_.Message("\"" + text + "\" is not a number of rows that can be added: give a whole number from 1 to " +
                        std::to_string(room) + ".",
                    MsgButtons::Ok, MsgIcon::Exclamation, kAddMultipleRowsTitle);
        return false;
    }
    const auto count = static_cast<int32_t>(value);
    // New readings go after the last one, or from index 0 on an empty sounding.
    sounding_.InsertItems(sounding_.Uninitialized() ? 0 : sounding_.UBnd() + 1, count);
    return true;
}

} // namespace sondrix
