#include "results/result_report.h"

#include "charting/surface.h"
#include "core/info_form.h"
#include "results/result_form.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

namespace sondrix {

namespace fs = std::filesystem;

namespace {

void WriteTable(ZoneSink& sink, const ResultTable& grid, bool leadingEmptyZone)
{
    for (int r = 0; r < grid.Rows(); ++r) {
        if (leadingEmptyZone)
            sink.Zone(std::string_view());
        for (int c = 0; c < grid.Cols(); ++c)
            sink.Zone(grid.Text(r, c));
        sink.EndLine();
    }
}

// The report on a device: its own print zones (14 average character widths).
class SurfaceZoneSink : public ZoneSink {
public:
    explicit SurfaceZoneSink(Surface& device) : device_(device) {}
    void Item(std::string_view text, bool zoneStep) override
    {
        if (!text.empty())
            device_.Print(std::string(text));
        if (zoneStep)
            device_.NextPrintZone();
    }
    void EndLine() override { device_.EndLine(); }

private:
    Surface& device_;
};

std::string TempNameBeside(const fs::path& target)
{
    std::random_device rd;
    std::mt19937 gen(rd());
    std::uniform_int_distribution<unsigned> dist(0, 0xFFFFFF);
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    for (int attempt = 0; attempt < 100; ++attempt) {
        char suffix[16];
        std::snprintf(suffix, sizeof suffix, "%06x", dist(gen));
        fs::path candidate = folder / ("." + target.filename().string() + "." + suffix + ".tmp");
        std::error_code ec;
        if (!fs::exists(candidate, ec))
            return candidate.string();
    }
    return (folder / ("." + target.filename().string() + ".tmp")).string();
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
    WriteTable(sink, form.ShaftGrid(), true);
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
    std::ostringstream header;
    info.Print2File(header);
    std::string text = header.str();
    const ResultTable& shaft = form.ShaftGrid();
    text.reserve(text.size() + 1024 +
                 static_cast<std::size_t>(shaft.Rows()) * static_cast<std::size_t>(shaft.Cols() + 1) * 15);
    ZoneTextWriter writer(text);
    WriteResultReport(form, writer);
    return text;
}

void WriteFileAtomically(const std::string& fileName, const std::string& bytes)
{
    const std::string failure = "Cannot write the file \"" + fileName + "\"";
    if (fileName.empty())
        throw std::runtime_error("Cannot write a file without a name");
    fs::path target(fileName);
    std::error_code ec;
    if (fs::is_symlink(target, ec)) {
        const fs::path resolved = fs::canonical(target, ec);
        if (!ec)
            target = resolved;
    }
    if (fs::is_directory(target, ec))
        throw std::runtime_error(failure + ": it is a folder");
    const std::string temp = TempNameBeside(target);
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out)
            throw std::runtime_error(failure + ": " + std::strerror(errno));
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.flush();
        if (!out) {
            out.close();
            fs::remove(temp, ec);
            throw std::runtime_error(failure + ": the disk may be full");
        }
    }
    fs::rename(temp, target, ec);
    if (ec) {
        std::error_code ignored;
        fs::remove(temp, ignored);
        throw std::runtime_error(failure + ": " + ec.message());
    }
}

void Print2File(const ResultForm& form, const InfoForm& info, const std::string& fileName)
{
    WriteFileAtomically(fileName, ResultReportText(form, info));
}

void PrintInfoHeader(Surface& device, const InfoForm& info, double headerOffset)
{
    device.SetCurrentY(headerOffset);
    for (int i = 0; i < InfoForm::kHeaderLineCount; ++i) {
        device.SetCurrentX(headerOffset);
        device.PrintLine(info.InfoLine(i));
    }
    device.PrintLine(std::string());
}

void LPrint(const ResultForm& form, const InfoForm& info, Surface& device, double headerOffset)
{
    PrintInfoHeader(device, info, headerOffset);
    if (device.Height() > 0)
        device.SetFontSize(12.0 * device.ScaleHeight() / device.Height());
    SurfaceZoneSink sink(device);
    WriteResultReport(form, sink);
    device.EndDoc();
}

} // namespace sondrix
