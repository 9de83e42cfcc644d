#include "core/cpt_listing.h"

#include "surface/fitted_zones.h"
#include "surface/surface.h"
#include "core/data_form.h"
#include "core/info_form.h"
#include "core/text_files.h"

#include <sstream>

namespace sondrix {

namespace {

constexpr const char* kLineEnd = "\r\n";

std::string HeaderText(const InfoForm& info)
{
    std::ostringstream out;
    info.Print2File(out);
    return out.str();
}

// Builds a text file line by line, each item padded to its print zone, in
// a text of its own or in the block of a file being written.
class ZonedText {
public:
    explicit ZonedText(std::string& text, FileBlockWriter* file = nullptr) : text_(text), file_(file) {}
    void Zone(std::string_view item) { AppendPrintZoneItem(line_, item); }
    void Text(std::string_view item) { line_ += item; }
    void EndLine()
    {
        text_ += line_;
        text_ += kLineEnd;
        line_.clear();
        if (file_)
            file_->Pass();
    }
    void Raw(const std::string& text) { text_ += text; }

private:
    std::string& text_;
    FileBlockWriter* file_;
    std::string line_;
};

// Three blanks, then every cell of the row, each in its zone.
void RowItems(const DataForm& grid, int row, ZonedText& out)
{
    out.Zone("   ");
    for (int c = 0; c < grid.Cols(); ++c)
        out.Zone(grid.CellText(row, c));
}

// Under the unit row: four blanks, then five dashes for every column.
void UnderlineItems(const DataForm& grid, ZonedText& out)
{
    out.Zone("    ");
    for (int c = 0; c < grid.Cols(); ++c)
        out.Zone("-----");
}

void PageFooter(int page, ZonedText& out)
{
    out.Zone("Page ");
    out.Text(std::to_string(page));
    out.EndLine();
}

std::size_t ReserveFor(const DataForm& grid, const InfoForm& info)
{
    // Every line fills its zones; CR LF after each. Each page adds its
    // header and five lines of titles, units, underline, footer and feed.
    const std::size_t line = (static_cast<std::size_t>(grid.Cols()) + 1) * 14 + 2;
    const std::size_t rows = static_cast<std::size_t>(grid.Rows());
    const std::size_t pages = rows / static_cast<std::size_t>(kListingRowsPerPage) + 1;
    return rows * line + pages * (HeaderText(info).size() + 5 * line) + 4096;
}

void WriteListing(const DataForm& grid, const InfoForm& info, ZonedText& out)
{
    const std::string header = HeaderText(info);
    out.Raw(header);
    const int rows = grid.Rows();
    for (int r = 0; r < rows; ++r) {
        const int k = r + 1; // rows written so far
        RowItems(grid, r, out);
        if (r == DataForm::kUnitRow) {
            out.EndLine();
            UnderlineItems(grid, out);
        }
        if (k % kListingRowsPerPage != 0) {
            out.EndLine();
            continue;
        }
        // The end of a page: its number, a form feed, and the next page's
        // header, titles, units and underline.
        out.EndLine();
        out.EndLine();
        PageFooter(k / kListingRowsPerPage, out);
        out.Text("\f");
        out.EndLine();
        out.Raw(header);
        RowItems(grid, DataForm::kTitleRow, out);
        out.EndLine();
        RowItems(grid, DataForm::kUnitRow, out);
        out.EndLine();
        UnderlineItems(grid, out);
        out.EndLine();
    }
    out.EndLine();
    out.EndLine();
    PageFooter(rows / kListingRowsPerPage + 1, out);
}

void WriteExport(const DataForm& grid, const InfoForm& info, ZonedText& out)
{
    out.Raw(HeaderText(info));
    for (int c = 1; c < grid.Cols(); ++c)
        out.Zone("\"" + grid.CellText(DataForm::kTitleRow, c) + " (" + grid.CellText(DataForm::kUnitRow, c) + ")\",");
    out.EndLine();
    std::string cell;
    for (int r = DataForm::kFirstReadingRow; r < grid.Rows(); ++r) {
        for (int c = 1; c < grid.Cols(); ++c) {
            cell = grid.CellText(r, c);
            cell += ',';
            out.Zone(cell);
        }
        out.EndLine();
    }
}

// The text in memory, or written to the file block by block (the same
// bytes).
std::string InMemory(const DataForm& grid, const InfoForm& info,
                     void (*write)(const DataForm&, const InfoForm&, ZonedText&))
{
    std::string text;
    text.reserve(ReserveFor(grid, info));
    ZonedText out(text);
    write(grid, info, out);
    return text;
}

void ToFile(const DataForm& grid, const InfoForm& info, const std::string& fileName,
            void (*write)(const DataForm&, const InfoForm&, ZonedText&))
{
    FileBlockWriter file(fileName);
    ZonedText out(file.Block(), &file);
    write(grid, info, out);
    file.Commit();
}

} // namespace

std::string CptListingText(const DataForm& grid, const InfoForm& info)
{
    return InMemory(grid, info, WriteListing);
}

std::string CptExportText(const DataForm& grid, const InfoForm& info)
{
    return InMemory(grid, info, WriteExport);
}

void Print2File(const DataForm& grid, const InfoForm& info, const std::string& fileName)
{
    ToFile(grid, info, fileName, WriteListing);
}

void ExportASCII(const DataForm& grid, const InfoForm& info, const std::string& fileName)
{
    ToFile(grid, info, fileName, WriteExport);
}

void LPrint(const DataForm& grid, Surface& device, char decimalSeparator)
{
    PrintFittedZones(device, device.FontSize(), [&grid, decimalSeparator](ZoneOutput& out) {
        for (int r = 0; r < grid.Rows(); ++r) {
            out.Item("   ", true);
            for (int c = 0; c < grid.Cols(); ++c)
                out.Item(grid.CellText(r, c, decimalSeparator), true);
            out.EndLine();
        }
    });
}

} // namespace sondrix
