/*
 * Keeps the method summary's rows in step with the results forms and turns them into clipboard
 * text or a printout. LoadStuff walks rows 1..kRows, asks the current summary which methods are
 * used, and copies each used method's total captions from its results form. CopyText reads those
 * stored rows, while LPrint refreshes them first and then reads the forms directly. The summary is
 * fetched through summary_ at every call rather than held, and At is the single bounds-checked way
 * into rows_.
 */
#include "results/summary_form.h"

#include "surface/fitted_zones.h"
#include "surface/surface.h"
#include "core/analysis_index.h"
#include "core/info_form.h"
#include "base/number_text.h"
#include "core/summary_class.h"
#include "base/ui_services.h"
#include "results/result_forms.h"
#include "results/result_table.h"

#include <stdexcept>

namespace sondrix {

namespace {

// Printed names are padded to this many characters.
constexpr std::size_t kPrintedNameWidth = 17;
// The heading's point size; the subscripts and the rows use kSubscriptPoints.
constexpr double kHeadingPoints = 12;
constexpr double kSubscriptPoints = 8;

} // namespace

int SummaryNameTabs(const std::string& name)
{
    const double columns = static_cast<double>(PrintColumns(name));
    // Example: an 8-column name gives (24 - 8) / 8 + 0.4999 = 2.4999, which rounds to 2, so 3
    // tabs; at tab stops of 8 they reach column 32, where the heading's four tabs put "Rt". A
    // 30-column name gives -0.2501, which rounds to 0, so 1 tab.
    const int more = CInt((24.0 - columns) / 8.0 + 0.4999);
    return 1 + (more > 0 ? more : 0);
}

SummaryForm::SummaryForm(std::function<SummaryClass&()> currentSummary, ResultForms& results)
    : summary_(std::move(currentSummary)), results_(results)
{
    // Summary row i takes the name of the analysis at summary index i; names are set once here and
    // never refreshed.
    for (int i = 1; i <= kRows; ++i)
        At(i).MethodName = std::string(AnalysisBySummaryIndex(i)->SummaryName);
}

SummaryForm::Row& SummaryForm::At(int index)
{
    if (index < 1 || index > kRows)
        throw std::out_of_range("Subscript out of range: summary row " + std::to_string(index));
    // Indices are 1-based like the summary's, so row i lives in slot i - 1.
    return rows_[static_cast<std::size_t>(index - 1)];
}

const SummaryForm::Row& SummaryForm::RowAt(int index) const
{
    // The const reader shares At's bounds check; At changes nothing.
    return const_cast<SummaryForm*>(this)->At(index);
}

void SummaryForm::LoadStuff()
{
    SummaryClass& summary = summary_();
    for (int i = 1; i <= kRows; ++i) {
        Row& row = At(i);
        if (summary.Used(i)) {
            // MethodIndex picks the results form of the method that filled this summary row.
            ResultForm& form = results_(summary.MethodIndex(i));
            form.Update();
            row.Enabled = true;
            row.Rt = form.Rt_val();
            row.Rs = form.Rs_val();
            row.Ru = form.Ru_val();
        } else {
            row.Enabled = false;
            row.Rt.clear();
            row.Rs.clear();
            row.Ru.clear();
        }
    }
    // Called once after all rows are refreshed, not per row.
    if (listener_)
        listener_();
}

void SummaryForm::ResetBtn(int index)
{
    // The refresh then shows the row as the summary now reports it.
    summary_().Reset(index);
    LoadStuff();
}

std::string SummaryForm::CopyText(char decimalSeparator) const
{
    const SummaryClass& summary = summary_();
    // Four tabs put "Rt" at column 32 at tab stops of 8, where SummaryNameTabs aims each row's
    // first total.
    std::string text = "\t\t\t\tRt\tRs\tRu\r\n";
    for (int i = 1; i <= kRows; ++i) {
        if (!summary.Used(i))
            continue;
        const Row& row = RowAt(i);
        text += row.MethodName;
        text.append(static_cast<std::size_t>(SummaryNameTabs(row.MethodName)), '\t');
        text += LocalizeNumberText(row.Rt, decimalSeparator) + '\t';
        text += LocalizeNumberText(row.Rs, decimalSeparator) + '\t';
        text += row.Ru + "\t\r\n";
    }
    return text;
}

void SummaryForm::CopyStuff(UiServices& ui, char decimalSeparator) const
{
    ui.SetClipboardText(CopyText(decimalSeparator));
}

void SummaryForm::LPrint(Surface& device, const InfoForm& info, double headerOffset)
{
    LoadStuff();
    info.LPrint(device, headerOffset);

    device.EndLine();
    const SummaryClass& summary = summary_();
    // The heading in 12 points with its subscripts in 8, the rows in the 8
    // points the subscripts leave; heading and rows share their columns.
    constexpr double kSmaller = kSubscriptPoints / kHeadingPoints;
    // An item's flag is false only for an "R" directly followed by its subscript and for the last
    // item of a line.
    PrintFittedZones(device, kHeadingPoints, [&](ZoneOutput& out) {
        out.Item("", true);
        out.Item("Method", true);
        const char* subscripts[] = {"t", "s", "u"};
        for (int k = 0; k < 3; ++k) {
            // Scale(1) restores 12 points after the previous subscript; Scale(kSmaller) gives 8 /
            // 12 of that, 8 points.
            out.Scale(1);
            out.Item("R", false);
            out.Scale(kSmaller);
            out.Item(subscripts[k], k < 2);
        }
        out.EndLine();
        // The second line end leaves an empty line between the heading and the rows.
        out.EndLine();
        for (int i = 1; i <= kRows; ++i) {
            if (!summary.Used(i))
                continue;
            // The totals come straight from the forms, which the LoadStuff at the top has just
            // updated.
            const ResultForm& form = results_(summary.MethodIndex(i));
            std::string name = RowAt(i).MethodName;
            // Example: "Dutch" (5 characters) gets 12 spaces; a name of 17 characters or more is
            // printed whole.
            if (name.size() < kPrintedNameWidth)
                name.append(kPrintedNameWidth - name.size(), ' ');
            out.Item("", true);
            out.Item(name, true);
            out.Item(form.Rt_val(), true);
            out.Item(form.Rs_val(), true);
            out.Item(form.Ru_val(), false);
            out.EndLine();
        }
    });
    device.EndDoc();
}

} // namespace sondrix
