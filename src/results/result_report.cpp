/*
 * Builds the results report once, in WriteResultReport, as lines and print zones sent to a
 * ZoneSink, and routes it to four destinations: a list of zoned lines, an in-memory text, a file
 * and the printer. The text and the file put the test-information header before the report. The
 * printer first prints that header on the device, then fits the report's zones to the page. The
 * pile report writes the toe table and its totals, then the shaft table and the closing totals;
 * the profiling report writes only the shaft table.
 */
#include "results/result_report.h"

#include "core/text_files.h"

#include "surface/fitted_zones.h"
#include "surface/surface.h"
#include "core/info_form.h"
#include "results/result_form.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace sondrix {

namespace fs = std::filesystem;

namespace {

// The rows that the closing totals of a report take along to their page.
constexpr int kRowsWithTotals = 2;
// The lines that close a pile report after its shaft table.
constexpr int kClosingTotalsLines = 4;

// closingLines: the lines after the table that must not stand on a page
// without its last rows (0 for none).
void WriteTable(ZoneSink& sink, const ResultTable& grid, bool leadingEmptyZone, int closingLines = 0)
{
    // Only a table with closing lines gets a kept-together start. With 10 rows it is row 8, so the
    // last 2 rows go to the page of the closing lines; with 1 row it is row 0. When closingLines
    // is 0, -1 never matches.
    const int keptFrom = closingLines > 0 ? std::max(0, grid.Rows() - kRowsWithTotals) : -1;
    for (int r = 0; r < grid.Rows(); ++r) {
        if (r == keptFrom)
            sink.KeepRowsWithClosingLines(grid.Rows() - r, closingLines);
        if (leadingEmptyZone)
            sink.Zone(std::string_view());
        for (int c = 0; c < grid.Cols(); ++c)
            sink.Zone(grid.Text(r, c));
        sink.EndLine();
    }
}

// The report's items handed to a printout's zones.
class ZoneOutputSink : public ZoneSink {
public:
    explicit ZoneOutputSink(ZoneOutput& out) : out_(out) {}
    void Item(std::string_view text, bool zoneStep) override { out_.Item(text, zoneStep); }
    void EndLine() override { out_.EndLine(); }
    void KeepRowsWithClosingLines(int rows, int closingLines) override
    {
        out_.KeepRowsWithClosingLines(rows, closingLines);
    }

private:
    ZoneOutput& out_;
};

// The report straight to its file, a block at a time.
class FileZoneWriter : public ZoneTextWriter {
public:
    explicit FileZoneWriter(FileBlockWriter& file) : ZoneTextWriter(file.Block()), file_(file) {}
    void EndLine() override
    {
        ZoneTextWriter::EndLine();
        // Pass is called on the file once a line is complete in the block this writer appends to.
        file_.Pass();
    }

private:
    FileBlockWriter& file_;
};

std::string HeaderText(const InfoForm& info)
{
    std::ostringstream header;
    info.Print2File(header);
    return header.str();
}


} // namespace

void WriteResultReport(const ResultForm& form, ZoneSink& sink)
{
    if (form.Layout().IsProfile()) {
        sink.EndLine();
        sink.Line("Soil Profiling Results");
        WriteTable(sink, form.ShaftGrid(), false);
        return;
    }
    sink.Line("Toe Resistance Computation");
    sink.EndLine();
    WriteTable(sink, form.ToeGrid(), true);
    sink.EndLine();
    sink.Line("Unit Toe Resistance: " + form.rtt_val());
    sink.Line("Total Toe Resistance: " + form.Rt_val());
    sink.EndLine();
    sink.EndLine();
    sink.Line("Shaft Resistance Computations:");
    sink.EndLine();
    // The four closing lines are the empty line, the total shaft resistance, another empty line
    // and the total pile resistance that follow this table.
    WriteTable(sink, form.ShaftGrid(), true, kClosingTotalsLines);
    sink.EndLine();
    sink.Line("Total Shaft Resistance: " + form.Rs_val());
    sink.EndLine();
    sink.Line("Total Pile Resistance: " + form.Rt_val() + " + " + form.Rs_val() + " = " + form.Ru_val());
}

std::vector<ZonedLine> ResultReportLines(const ResultForm& form)
{
    ZoneLineCollector collector;
    WriteResultReport(form, collector);
    return std::move(collector.Lines());
}

std::string ResultReportText(const ResultForm& form, const InfoForm& info)
{
    std::string text = HeaderText(info);
    const ResultTable& shaft = form.ShaftGrid();
    // A rough size: 1024 characters plus 15 for each of Cols() + 1 zones per shaft row. For
    // example, 100 rows of 8 columns add 100 × 9 × 15 = 13500.
    text.reserve(text.size() + 1024 +
                 static_cast<std::size_t>(shaft.Rows()) * static_cast<std::size_t>(shaft.Cols() + 1) * 15);
    ZoneTextWriter writer(text);
    WriteResultReport(form, writer);
    return text;
}


void Print2File(const ResultForm& form, const InfoForm& info, const std::string& fileName)
{
    FileBlockWriter file(fileName);
    // The header fills the block before any report line, as in ResultReportText.
    file.Block() = HeaderText(info);
    FileZoneWriter writer(file);
    WriteResultReport(form, writer);
    // Commit is reached only after the whole report has been written; an exception in any earlier
    // step leaves it uncalled.
    file.Commit();
}


void LPrint(const ResultForm& form, const InfoForm& info, Surface& device, double headerOffset)
{
    info.LPrint(device, headerOffset);
    // The font scales 12 points by the printable share of the page: 12 × 15000 / 16000 = 11.25. A
    // device reporting no height keeps its current font size instead, so nothing divides by zero.
    const double points = device.Height() > 0 ? 12.0 * device.ScaleHeight() / device.Height() : device.FontSize();
    PrintFittedZones(device, points, [&form](ZoneOutput& out) {
        ZoneOutputSink sink(out);
        WriteResultReport(form, sink);
    });
    device.EndDoc();
}

} // namespace sondrix
