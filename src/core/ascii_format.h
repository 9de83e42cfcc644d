#pragma once
// The model of the "Import ASCII File" dialog (ASCII_Format): what the user
// chose, the preview of the file's lines, and the import that it starts.

#include "core/ascii_import.h"
#include "core/line_cache.h"
#include "base/ui_services.h"

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace sondrix {

class Data;
class Scales;

// One row of the preview: the line number and the fields of that line.
struct PreviewRow {
    long long lineNo = 0;
    std::vector<std::string> fields;
};

// What the preview grid shows: the rows from the values-start row on and the
// column headers (the fields of the title row, or the column numbers).
struct Preview {
    static constexpr int kRows = 24;
    // The preview shows at most this many columns; the import reads every
    // field whatever the preview shows.
    static constexpr int kMaxColumns = 200;
    int columnCount = 1;
    std::vector<std::string> header; // one text per column 1..columnCount
    std::vector<PreviewRow> rows;
};

// The model of the "Import ASCII File" dialog. The texts are those of its
// boxes; the getters read them the way the dialog does, at every call.
class ASCII_Format {
public:
    enum Column { DepthCol = 0, QcCol = 1, FsCol = 2, UCol = 3 };
    static constexpr const char* kCaption = "Import ASCII File";

    // The sampling interval the pile methods read; nothing assigns it.
    float dz = 0.0f;

    // --- the properties other code reads -------------------------------
    float a() const;
    long dCol() const { return ColumnNumber(DepthCol); }
    long qcCol() const { return ColumnNumber(QcCol); }
    long fsCol() const { return ColumnNumber(FsCol); }
    long ucol() const { return ColumnNumber(UCol); }
    const std::string& FileName() const { return fileName_; }
    void SetFileName(std::string path) { fileName_ = std::move(path); }
    // Whether the fs switch shows "ON". What the sounding holds is
    // Data::fsPresent: analyses read that, not this switch.
    bool fsin() const { return fsOn_; }
    void Setfsin(bool on) { fsOn_ = on; }
    std::string Marker() const;
    char MarkerChar() const;
    // "CPTU" chosen. What the sounding holds is Data::u2Present.
    bool isPP() const { return cptu_; }
    bool TensionTest() const { return false; }
    long ValuesStart() const;
    long TitleRowNumber() const;

    // --- the controls ---------------------------------------------------
    // 0 "Space", 1 "Comma", 2 "Tab", 3 "Semi Colon".
    int Delimiter() const { return delimiter_; }
    void ClickDeli(int index);
    bool Consec() const { return consec_; }
    void SetConsec(bool on);
    void ClickCPT(bool cptu) { cptu_ = cptu; }
    void ClickFsSwitch() { Setfsin(!fsin()); }
    std::string FsSwitchCaption() const { return fsOn_ ? "ON" : "OFF"; }

    const std::string& AreaText() const { return areaText_; }
    void SetAreaText(std::string text) { areaText_ = std::move(text); }
    const std::string& ColumnText(int k) const { return columnText_.at(k); }
    void SetColumnText(int k, std::string text) { columnText_.at(k) = std::move(text); }
    // The unit chosen in list k (0 depth, 1 qc, 2 fs, 3 u2).
    const std::string& Unit(int k) const { return unit_.at(k); }
    void SetUnit(int k, std::string unit) { unit_.at(k) = std::move(unit); }

    // The two row boxes. A change rewrites a usable number (1 or more,
    // rounded) as a whole number and refreshes the preview; anything else is
    // kept as typed. Enter makes a value below 1 into 1.
    const std::string& RowText() const { return rowText_; }
    void ChangeRowText(std::string text);
    void EnterRowText();
    void SpinRow(bool up);
    const std::string& TitleRowText() const { return titleRowText_; }
    void ChangeTitleRowText(std::string text);
    void EnterTitleRowText();
    void SpinTitleRow(bool up);

    // The column buttons: pressed or not, and which ones can be used (the u2
    // button only for CPTU).
    bool ColumnButtonDown(int k) const { return columnButton_.at(k); }
    void SetColumnButton(int k, bool down) { columnButton_.at(k) = down; }
    bool ColumnButtonEnabled(int k) const { return k != UCol || cptu_; }
    // A click on a preview column: the highest pressed, enabled button takes
    // it and its box gets the column's number. Returns that button, or -1.
    int ClickViewerColumn(int column);

    // --- life of the dialog ----------------------------------------------
    // Activation: empties the cache, selects the first unit of every list,
    // opens the file and fills the preview. False when the file cannot be
    // opened: the dialog then closes without importing.
    bool Activate();
    std::string Caption() const { return std::string(kCaption) + ": " + fileName_; }
    // Fills the preview from line lineNo on.
    void ViewFrom(long long lineNo);
    const Preview& CurrentPreview() const { return preview_; }
    const LineCache& Cache() const { return cache_; }

    // The import. Reads the whole file first; then beforeTaking runs (the
    // caller's project reset, which waits till now so that nothing of the
    // project goes before there is a sounding to take its place), then it
    // fills sounding (keeping its comments, GWT and labels as a reset does),
    // sets the graph scales and modified, and discards the dialog's settings
    // (the file name stays). When the file turns out not to be text or holds
    // no readings, the user is told, beforeTaking does not run, sounding,
    // scales and modified stay as they were, and false is returned.
    bool Proceed(UiServices& ui, Data& sounding, Scales& scales, bool& modified,
                 const std::function<void()>& beforeTaking = {});
    // True while Proceed runs: Cancel and a second Proceed are ignored then.
    bool Importing() const { return importing_; }
    // What the last Proceed found.
    const ImportOutcome& LastOutcome() const { return lastOutcome_; }
    // Leaves without importing: closes the file and empties the cache; the
    // settings stay. Ignored (false) while an import runs.
    bool Cancel();

    AsciiImportOptions Options() const;

private:
    long ColumnNumber(int k) const;
    void Refresh() { ViewFrom(ValuesStart()); }

    std::string fileName_;
    int delimiter_ = 0;
    bool consec_ = true;
    bool cptu_ = true;
    bool fsOn_ = true;
    std::string areaText_ = ".8";
    std::array<std::string, 4> columnText_{"1", "2", "3", "4"};
    std::array<std::string, 4> unit_{"m", "MPa", "MPa", "MPa"};
    std::array<bool, 4> columnButton_{false, false, false, false};
    std::string titleRowText_ = "1";
    std::string rowText_ = "1";

    LineCache cache_;
    Preview preview_;
    bool importing_ = false;
    ImportOutcome lastOutcome_;
};

// The whole number a box's text reads as (the invariant number reading,
// halves to even), held to the 32-bit range.
long WholeNumberOf(std::string_view text);

} // namespace sondrix
