#pragma once
// Import of a sounding from a delimited text file: the file's lines read on
// demand for the preview, the import of every value line into a sounding,
// and the model of the "Import ASCII File" dialog (ASCII_Format) that holds
// what the user chose.

#include "core/ui_services.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sondrix {

class Data;
class Scales;

// Reads a text file line by line. CR LF, LF and CR all end a line; a last
// line without a line end counts, a line end at the very end adds no empty
// line. A line that is not valid UTF-8 is taken as Latin-1 and handed out as
// UTF-8.
class TextLineReader {
public:
    TextLineReader();
    ~TextLineReader();
    TextLineReader(const TextLineReader&) = delete;
    TextLineReader& operator=(const TextLineReader&) = delete;

    // False when the path cannot be opened for reading (no file, a folder).
    bool Open(const std::string& path);
    void Close();
    bool IsOpen() const { return file_ != nullptr; }

    // The next line without its line end; false at the end of the file.
    bool ReadLine(std::string& line);
    bool AtEnd();
    // Bytes consumed so far, and the file's length when it was opened.
    std::uint64_t Position() const { return consumed_; }
    std::uint64_t Length() const { return length_; }
    // A NUL byte was met in a line read so far: the file is not text.
    bool SawNul() const { return sawNul_; }

private:
    bool Fill();

    std::FILE* file_ = nullptr;
    std::vector<char> buffer_;
    std::size_t begin_ = 0;
    std::size_t end_ = 0;
    std::uint64_t consumed_ = 0;
    std::uint64_t length_ = 0;
    bool fileEnd_ = false;
    bool sawNul_ = false;
};

// The lines of a file read so far, numbered from 1; line 0 and lines at or
// below 0 are the empty text. Reading stops at the line asked for, so a
// preview of the first rows reads only those rows however large the file.
class LineCache {
public:
    bool Open(const std::string& path);
    // Closes the file and empties the cache.
    void Close();
    bool IsOpen() const { return reader_.IsOpen(); }

    // Line lineNo, reading and caching every line up to it; the empty text
    // past the end of the file.
    const std::string& Line(long long lineNo);
    // Whether line lineNo has been read (line 0 always counts as read).
    bool Cached(long long lineNo) const;
    long long Count() const { return static_cast<long long>(lines_.size()); }
    bool AtEnd() const { return atEnd_; }

private:
    TextLineReader reader_;
    std::vector<std::string> lines_;
    bool atEnd_ = false;
    std::string empty_;
};

// Why a file cannot be imported, with the message shown to the user; nothing
// when the file looks like text. Only the first block of the file is
// examined, so this stays quick for large files.
std::optional<std::string> CheckImportFile(const std::string& path);

// What the import needs to know, in the form the dialog's controls give it.
struct AsciiImportOptions {
    char delimiter = ' ';
    bool collapse = true;       // runs of the delimiter count as one
    bool u2Present = true;      // CPTU
    bool fsPresent = true;
    // Column numbers from 1; a column the line lacks keeps the previous value.
    long depthColumn = 1;
    long qcColumn = 2;
    long fsColumn = 3;
    long uColumn = 4;
    std::string depthUnit = "m";
    std::string qcUnit = "MPa";
    std::string fsUnit = "MPa";
    std::string uUnit = "MPa";
    long valuesStart = 1;       // first line imported; below 1 counts as 1
};

enum class ImportStatus {
    Imported,
    CannotOpen,
    Empty,       // no bytes at all
    NotText,     // binary bytes met while reading
    NoReadings,  // no line from the values-start row on
};

struct ImportOutcome {
    ImportStatus status = ImportStatus::Imported;
    long long readings = 0;
    std::string message; // for the user; empty when imported
};

// Appends one reading per line from options.valuesStart on (blank lines
// included) to sounding, which the caller has reset and labelled. Progress
// goes to the status line, with the hourglass, and pending events run every
// 20 readings. On a failure the sounding is left part-filled: import into a
// copy and keep it only when the outcome is Imported.
ImportOutcome ReadSounding(const std::string& path, const AsciiImportOptions& options, UiServices& ui,
                           Data& sounding);

// The unit lists the dialog offers.
const std::vector<std::string>& DepthUnitChoices();
const std::vector<std::string>& PressureUnitChoices();

// One row of the preview: the line number and the fields of that line.
struct PreviewRow {
    long long lineNo = 0;
    std::vector<std::string> fields;
};

// What the preview grid shows: the rows from the values-start row on and the
// column headers (the fields of the title row, or the column numbers).
struct Preview {
    static constexpr int kRows = 24;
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

    // The import. Fills sounding (keeping its comments, GWT and labels as a
    // reset does), sets the graph scales and modified, then discards the
    // dialog's settings (the file name stays). When the file turns out not
    // to be text or holds no readings, the user is told, sounding, scales and
    // modified stay as they were, and false is returned.
    bool Proceed(UiServices& ui, Data& sounding, Scales& scales, bool& modified);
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
