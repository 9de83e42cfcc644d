#pragma once
// Import of a sounding from a delimited text file: the check of the chosen
// file, and the import of every value line into a sounding with the options
// the import dialog gives (core/ascii_format.h holds that dialog's model).

#include "base/ui_services.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sondrix {

class Data;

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
    UnknownUnit, // a unit box names no unit of its quantity; nothing is read
};

// How many lines of the file showed something, and the first of them (its
// line number in the file, from 1).
struct LineTally {
    long long lines = 0;
    long long firstLine = 0;
    void Add(long long lineNo);
};

// A value that the file declares void in a column ("#COLUMNVOID= 10,
// 9.999" in a GEF header): a line that holds it in a chosen column is no
// reading.
struct ColumnVoid {
    long column = 0;    // from 1
    double value = 0;   // as the lines give it, in the file's unit
    std::string text;   // as the declaration writes it
};

// The void value that a header line declares; nothing for any other line.
// The import takes those of the lines before the values start, the last
// one of a column where a column has several.
std::optional<ColumnVoid> ColumnVoidOf(std::string_view line);

// The lines left out for a void value in one chosen column.
struct VoidTally {
    std::string_view quantity; // "depth", "qc", "fs", "u2"
    ColumnVoid declared;
    LineTally lines;
};

struct ImportOutcome {
    ImportStatus status = ImportStatus::Imported;
    long long readings = 0;
    std::string message; // for the user; empty when imported
    // Lines left out: their value in a chosen column is the one that the
    // file declares void there. voidLines counts each line once, the
    // tallies each column (depth, qc, fs, u2 as chosen) that held it.
    LineTally voidLines;
    std::vector<VoidTally> voids;
    // What the readings themselves do not show: lines without a chosen
    // column, with no number there, or with a number that a single cannot
    // hold (refused, the value of the line before kept), and depths below
    // the surface or above the reading before; a negative qc, which no
    // cone measures (most often a void marker of the file read as a value),
    // and a value beyond what a cone measures (core/reading_bounds.h), with
    // the first such value as the file gives it ("qc = 9999 MPa").
    LineTally missingFields, notNumbers, tooLarge;
    LineTally negativeDepths, shallowerDepths;
    LineTally negativeQc;
    LineTally beyondMeasurable;
    std::string firstBeyond;
};

// What the user is told after an import that went through but met the
// lines above: how many, and the first; empty when there were none.
std::string ImportNotes(const ImportOutcome& outcome);

// The sounding's unit labels and present quantities as the options give
// them: what a sounding is labelled with before an import fills it.
void LabelForImport(Data& sounding, const AsciiImportOptions& options);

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

} // namespace sondrix
