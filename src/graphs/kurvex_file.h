#pragma once
// The file that hands graph data to the plotting program Kurvex: plain text
// whose first line is "KURVEX 2.0", one record a line, CR LF line ends.
// Items of a record are separated by commas without blanks; strings stand in
// double quotes, numbers without quotes in invariant form ("." as decimal
// point). The program only writes this format.
//
// A graph window describes what it exports as a KurvexDocument (its curves,
// each with a depth column and a value column, its axes and titles) and the
// writer lays it out in the file's fixed order: the 63 lines of the header,
// the curve records, the column records (two a curve), the data blocks and
// four empty lines at the end.

#include "base/file_choice.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

namespace sondrix {

// The save dialog that every graph window's export shows.
inline constexpr const char* kKurvexFilter = "Kurvex (*.kv*)|*.kv*";
inline constexpr const char* kKurvexDialogTitle = "Export Kurvex File";

// The save dialog of an export, proposing the file name given.
FileChoiceRequest KurvexSaveRequest(const std::string& fileName);

// One axis of the plot: its first and last value and the steps of its
// major and minor divisions.
struct KurvexAxis {
    double start = 0;
    double end = 0;
    double majorStep = 0;
    double minorStep = 0;
};

// A column of a curve: its number in the file, its name and its unit, the
// unit written in parentheses ("m" gives "(m)").
struct KurvexColumn {
    int id = 1;
    std::string name;
    std::string unit;
};

struct KurvexPoint {
    double depth = 0;
    double value = 0;
};

struct KurvexCurve {
    // The curve is measured on the first x axis (else on the second).
    bool onFirstXAxis = true;
    // A colour of the plotting program's palette.
    int colour = 0;
    KurvexColumn depthColumn{1, "Depth", "m"};
    KurvexColumn valueColumn{2, "", ""};
    // Depth and value of each data line, in order. A point whose depth or
    // value is not a finite number is left out, and the block's header
    // counts the lines actually written.
    std::vector<KurvexPoint> points;
};

struct KurvexDocument {
    // The four lines of the test information that head every printout.
    std::array<std::string, 4> header;
    // Layout switches of the plotting program (file lines 8 to 27).
    std::array<int, 20> layoutFlags{};
    KurvexAxis x1, y1, x2, y2;
    std::string x1Title, y1Title, x2Title, y2Title;
    // Pairs of the plotting program's axis options (file lines 54 to 63).
    std::array<std::pair<int, int>, 10> axisPairs{};
    // Numbered 1, 2, ... in this order; their names are "Graph 1", ...
    std::vector<KurvexCurve> curves;
};

// The whole file's text. Numbers are the values' single-precision text with
// a leading zero before the point ("0.5", "-12.25", "1E-06"), as the
// readings themselves are singles.
std::string KurvexText(const KurvexDocument& document);

// Writes the file through a temporary file in its folder that is renamed
// over it, so that a failed export leaves an existing file as it was.
// Throws std::runtime_error naming the file when it cannot be written.
void WriteKurvexFile(const std::string& path, const KurvexDocument& document);

} // namespace sondrix
