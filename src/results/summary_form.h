#pragma once
// The method summary window's model: the totals of the pile methods side
// by side, one row per method, copied from the methods' results (their total
// captions, units included) whenever the window is refreshed. It keeps no
// numbers of its own; the rows are what the last LoadStuff left.
//
// The summary it reads is the one the program calls current (the project's,
// or briefly the Open dialog's preview), so it is asked for at every use.

#include "core/analysis_index.h"

#include <array>
#include <functional>
#include <string>

namespace sondrix {

class InfoForm;
class ResultForms;
class Surface;
class SummaryClass;
class UiServices;

class SummaryForm {
public:
    static constexpr int kRows = kPileMethodCount;

    // One row as the window shows it.
    struct Row {
        std::string MethodName; // fixed: "Eslami-Fellenius", "Dutch", ...
        bool Enabled = false;   // the method is used
        std::string Rt, Rs, Ru; // the results' total captions, empty when not used
    };

    SummaryForm(std::function<SummaryClass&()> currentSummary, ResultForms& results);

    // Refreshes every row: a used method's results are recomputed first when
    // they are not computed, then their captions copied; an unused one is
    // emptied and greyed out.
    void LoadStuff();
    // Drops the method of row index (1..6) from the summary, then refreshes.
    // The method's results are not touched.
    void ResetBtn(int index);

    // Row index 1..6; throws std::out_of_range outside.
    const Row& RowAt(int index) const;

    // The table as tab-separated text, as the rows stand now (no refresh):
    // a heading line, then one line per used method with as many tabs after
    // its name as bring Rt under the heading's "Rt" at tab stops of 8. Lines
    // end in CR LF. The totals of Rt and Rs show the decimal separator given
    // (as the window shows them); Ru's caption is shown as it stands.
    std::string CopyText(char decimalSeparator = '.') const;
    // Puts CopyText on the clipboard.
    void CopyStuff(UiServices& ui, char decimalSeparator = '.') const;

    // Prints the test-information header and the table of the used methods
    // on the device and ends the document. The rows are refreshed first, so
    // a project just opened prints its totals, not empty captions.
    void LPrint(Surface& device, const InfoForm& info, double headerOffset);

    // Called after every refresh (the window shows the rows again).
    void SetChangeListener(std::function<void()> listener) { listener_ = std::move(listener); }

private:
    Row& At(int index);

    std::function<SummaryClass&()> summary_;
    ResultForms& results_;
    std::array<Row, kRows> rows_;
    std::function<void()> listener_;
};

// The number of tabs after a method name in the copied text: one, then as
// many more as (24 - characters) / 8 + 0.4999 rounds to (none below 0).
int SummaryNameTabs(const std::string& name);

} // namespace sondrix
