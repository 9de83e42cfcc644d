/*
 * Tests the result report three ways: Print2File output against byte-exact fixtures, the zoned
 * lines ResultReportLines builds for a window, and LPrint onto a recording A4 surface. The table
 * test walks ResultReportLines and the surface's Print calls in step, checking that each text
 * lands inside the page and that each table zone starts at one x on every line. The totals test
 * prints each table twice, once through LPrint and once through a pass-through sink, and compares
 * where the totals and last rows fall. The last test makes writes fail and checks that Print2File
 * throws, keeps the old file and leaves nothing else in the folder.
 */
#include "results/result_report.h"

#include "charting/recording_surface.h"
#include "core/info_form.h"
#include "results/result_form.h"
#include "result_test_runs.h"
#include "support/fixtures.h"
#include "support/a4_printer.h"
#include "surface/fitted_zones.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>

#include <unistd.h>

namespace sondrix {
namespace {

using testing::ReadFileBytes;

// Gives every test the same five header lines, so fixture bytes and page positions vary only with
// the result form.
InfoForm HeaderInfo()
{
    InfoForm info;
    info.SetInfoLine(0, "Site A: Harbour quay");
    info.SetInfoLine(1, "CPT 1, pre-drilled 0.5 m");
    info.SetInfoLine(2, "15 December 2026");
    info.SetInfoLine(3, "Operator: J. Smith");
    info.SetInfoLine(4, "a note that reports never print");
    return info;
}

TEST(ResultReport, PileReportIsByteExact)
{
    ResultForm form;
    testing::FillSmallPileResult(form);
    // A fresh temporary folder per test means no file from an earlier run can be read back as this
    // report.
    const std::string file = testing::MakeTempDir() + "/pile.txt";
    Print2File(form, HeaderInfo(), file);
    testing::ExpectMatchesFixture(ReadFileBytes(file), "results/pile_report.txt");
}

TEST(ResultReport, ProfilingReportIsByteExact)
{
    ResultForm form;
    testing::FillSmallProfileResult(form);
    const std::string file = testing::MakeTempDir() + "/profile.txt";
    Print2File(form, HeaderInfo(), file);
    testing::ExpectMatchesFixture(ReadFileBytes(file), "results/profile_report.txt");
}

TEST(ResultReport, ATumayWindowPrintsItsToeSectionAsResetLeftIt)
{
    ResultForm form;
    form.Reset();
    form.Method = "Tumay";
    form.Shaft_TitleList("Depth,fs");
    form.Shaft_UnitList("m,KPa");
    form.Add_ShaftLine({1.0, 20.0});
    form.Rt(0);
    form.Rs(12.0);
    form.Ru(12.0);
    const std::vector<ZonedLine> lines = ResultReportLines(form);
    ASSERT_GE(lines.size(), 6u);
    const std::string toeRow0 = ZonedLineText(lines[2]);
    EXPECT_EQ(toeRow0, std::string(14, ' ') + "#" + std::string(13, ' ') + std::string(14, ' '));
    EXPECT_EQ(ZonedLineText(lines[5]), "");
    EXPECT_EQ(ZonedLineText(lines[6]), "Unit Toe Resistance: ");
    // The zero toe value appears as "." and Rs 12 as "12.", so this pins the totals line's number
    // formatting exactly as produced.
    EXPECT_EQ(ZonedLineText(lines.back()), "Total Pile Resistance: . KN + 12.KN =  12KN");
}

// The widest tables the program prints, 60 rows each (or as many as given).
void FillEslamiPileRows(ResultForm& form, int rows)
{
    form.Reset();
    form.Method = "Eslami-Fellenius";
    form.Toe_TitleList("Depth,qt,fs,u2");
    form.Toe_UnitList("m,MPa,KPa,KPa");
    form.Add_ToeLine({9.75, 12.3456, 125.5, -15.0});
    form.rtt(8.765);
    form.Shaft_TitleList("Depth,qt,fs,u2,qE,CS,rs,Rs,Soil Denotation");
    form.Shaft_UnitList("m,MPa,KPa,KPa,MPa,--,KPa,KN,--");
    // Row 0's mobilized value is set before the loop, which fills rows 1 to rows.
    form.Mobilized(0, 0.0);
    for (int i = 1; i <= rows; ++i) {
        form.Mobilized(i, 10.0 * i);
        // Depths step 0.25 m per row, and the soil alternates between two texts that IsRowOnPage
        // recognises as row markers.
        form.Add_ShaftLine({0.25 * i, 12.3456, 125.5, -15.25, 12.0, 0.05, 123.4, 1234.5,
                            std::string(i % 2 ? "Silty Sand-Sandy Silt" : "Silty Clay-Stiff Clay")});
    }
    form.Rt(1234.5);
    form.Rs(5678.9);
    form.Ru(6913.4);
    form.GotData = true;
}

void FillEslamiPileResult(ResultForm& form) { FillEslamiPileRows(form, 60); }

void FillRobertsonProfileResult(ResultForm& form)
{
    form.Reset();
    form.Method = "Robertson (1991)";
    form.Shaft_TitleList("Depth,qt,fs,u0,u2,Qt,Fr,Bq,Soil Denotation");
    form.ProfileForm("Robertson");
    form.Shaft_UnitList("m,MPa,KPa,KPa,KPa,--,%,--, ");
    for (int i = 1; i <= 60; ++i)
        form.Add_ShaftLine({0.25 * i, 12.3456, 125.5, 12.25, -15.25, 123.45, 1.234, -0.012,
                            std::string("Clayey silt to silty clay")});
    form.GotData = true;
}

// Pairs a trace name with the fill function, so one loop body runs both widest tables.
struct PrintedTableCase {
    const char* name;
    void (*fill)(ResultForm&);
};

using testing::A4Printer;

TEST(ResultReport, PrintedTablesFitTheA4PageWithEveryCellInItsColumn)
{
    for (const PrintedTableCase& c : {PrintedTableCase{"Eslami-Fellenius pile", FillEslamiPileResult},
                                      PrintedTableCase{"Robertson profiling", FillRobertsonProfileResult}}) {
        SCOPED_TRACE(c.name);
        ResultForm form;
        c.fill(form);
        RecordingSurface printer = A4Printer();
        LPrint(form, HeaderInfo(), printer);
        EXPECT_EQ(printer.DocumentsEnded(), 1);

        const std::vector<SurfaceCall> prints = printer.CallsOf(SurfaceCall::Kind::Print);
        int pages = 1;
        for (const SurfaceCall& p : prints) {
            // Characters are half an em wide on this surface; a line is 1.15 em.
            const double width = PrintColumns(p.text) * p.fontHeight / 1.15 * 0.5;
            EXPECT_GE(p.x1, 0) << p.text;
            EXPECT_LE(p.x1 + width, printer.ScaleWidth() + 1e-6) << p.text << " on page " << p.page;
            EXPECT_GE(p.y1, 0) << p.text;
            EXPECT_LE(p.y1 + p.fontHeight, printer.ScaleHeight() + 1e-6) << p.text << " on page " << p.page;
            pages = std::max(pages, p.page);
        }
        // Sixty rows cannot fit one A4 page, so the table must run onto a second page.
        EXPECT_GE(pages, 2);

        // The report's lines, item by item, against the texts printed: every
        // text that begins zone k of a table line starts where zone k does.
        const std::vector<ZonedLine> lines = ResultReportLines(form);
        std::size_t next = 0;
        const std::string first = form.Layout().IsProfile() ? "Soil Profiling Results" : "Toe Resistance Computation";
        // Skips the header's prints up to the report's first heading, which differs for profiling
        // and pile layouts.
        while (next < prints.size() && prints[next].text != first)
            ++next;
        ASSERT_LT(next, prints.size());
        std::map<std::size_t, double> zoneStart;
        int cells = 0;
        for (const ZonedLine& line : lines) {
            std::size_t zone = 0;
            bool table = false;
            for (const ZoneItem& item : line.Items())
                table = table || item.zoneStep;
            for (const ZoneItem& item : line.Items()) {
                if (!item.text.empty()) {
                    // Texts are matched to prints in order, so an extra, missing or reordered
                    // print fails here.
                    ASSERT_LT(next, prints.size());
                    const SurfaceCall& p = prints[next++];
                    ASSERT_EQ(p.text, item.text);
                    if (table) {
                        ++cells;
                        // The first print seen for a zone fixes that zone's x; every later cell in
                        // the zone must start within 1e-6 of it.
                        const auto [it, added] = zoneStart.emplace(zone, p.x1);
                        EXPECT_NEAR(p.x1, it->second, 1e-6) << p.text << " on page " << p.page;
                    }
                }
                if (item.zoneStep)
                    ++zone;
            }
        }
        // Every Print call must be accounted for by a report item, so nothing is printed beyond
        // the report lines.
        EXPECT_EQ(next, prints.size());
        // More cells than one full 60-row, 9-column shaft table, so the check covered the table
        // and not just headings.
        EXPECT_GT(cells, 60 * 9);
        // The columns stand apart from each other.
        double previous = -1;
        // The map iterates zones in ascending order, so strictly rising x means no two columns
        // share or swap a start.
        for (const auto& [zone, x] : zoneStart) {
            EXPECT_GT(x, previous) << "zone " << zone;
            previous = x;
        }
    }
}

// The report's lines on a printout, without keeping anything together: a
// page breaks wherever the next line does not fit.
class UnkeptSink : public ZoneSink {
public:
    // Passes each item and line end straight to the output, so pages break wherever a line does
    // not fit, with nothing held together.
    explicit UnkeptSink(ZoneOutput& out) : out_(out) {}
    void Item(std::string_view text, bool zoneStep) override { out_.Item(text, zoneStep); }
    void EndLine() override { out_.EndLine(); }

private:
    ZoneOutput& out_;
};

std::vector<SurfaceCall> PrintedUnkept(const ResultForm& form, const InfoForm& info)
{
    // Prints the header at 1440 and the report at size 12 for comparison with LPrint, so only the
    // grouping of lines differs.
    RecordingSurface printer = A4Printer();
    info.LPrint(printer, 1440);
    PrintFittedZones(printer, 12.0, [&form](ZoneOutput& out) {
        UnkeptSink sink(out);
        WriteResultReport(form, sink);
    });
    printer.EndDoc();
    return printer.Calls();
}

// Whether a printed text is the soil of a shaft table's row on the page.
bool IsRowOnPage(const SurfaceCall& c, int page)
{
    // Each shaft row prints exactly one of the two soil texts FillEslamiPileRows alternates, so
    // counting them counts rows on that page.
    return c.page == page && (c.text == "Silty Sand-Sandy Silt" || c.text == "Silty Clay-Stiff Clay");
}

TEST(ResultReport, ThePileTotalsGoToTheirPageWithTheLastRows)
{
    int moved = 0;
    // Stepping through 40 to 140 rows moves the table's end across page positions, including ends
    // where the totals alone spill to a new page.
    for (int rows = 40; rows <= 140; ++rows) {
        SCOPED_TRACE(std::to_string(rows) + " rows");
        ResultForm form;
        FillEslamiPileRows(form, rows);
        RecordingSurface printer = A4Printer();
        LPrint(form, HeaderInfo(), printer);
        const std::vector<SurfaceCall>& calls = printer.Calls();
        const std::vector<SurfaceCall> unkept = PrintedUnkept(form, HeaderInfo());

        // Finds the totals line by its prefix, since its figures depend on the form.
        const auto total = std::find_if(calls.begin(), calls.end(), [](const SurfaceCall& c) {
            return c.kind == SurfaceCall::Kind::Print && c.text.rfind("Total Pile Resistance", 0) == 0;
        });
        ASSERT_NE(total, calls.end());
        const int last = total->page;
        // Whatever the grouping, the page with the totals must also hold at least one row.
        EXPECT_TRUE(std::any_of(calls.begin(), calls.end(), [last](const SurfaceCall& c) { return IsRowOnPage(c, last); }));
        const int unkeptLast = unkept.back().page;
        const bool unkeptHadRows = std::any_of(unkept.begin(), unkept.end(), [unkeptLast](const SurfaceCall& c) {
            return IsRowOnPage(c, unkeptLast);
        });
        if (unkeptHadRows) {
            // A last page that holds rows already prints as it always did.
            ASSERT_EQ(calls.size(), unkept.size());
            for (std::size_t i = 0; i < calls.size(); ++i) {
                EXPECT_EQ(calls[i].text, unkept[i].text) << i;
                EXPECT_EQ(calls[i].page, unkept[i].page) << calls[i].text;
                EXPECT_EQ(calls[i].x1, unkept[i].x1) << calls[i].text;
                EXPECT_EQ(calls[i].y1, unkept[i].y1) << calls[i].text;
            }
            continue;
        }
        // Otherwise the same pages, the last one taking the last two rows
        // along with the totals.
        ++moved;
        EXPECT_EQ(last, unkeptLast);
        int rowsOnLast = 0;
        for (const SurfaceCall& c : calls)
            rowsOnLast += IsRowOnPage(c, last) ? 1 : 0;
        // The kept printout moves exactly two rows forward, so the totals never stand alone on a
        // page.
        EXPECT_EQ(rowsOnLast, 2);
    }
    // Some of those tables end with their totals alone on a page unkept.
    EXPECT_GT(moved, 0);
}

TEST(ResultReport, AReportThatCannotBeWrittenThrowsAndKeepsTheOldFile)
{
    ResultForm form;
    testing::FillSmallPileResult(form);
    const std::string dir = testing::MakeTempDir();
    // A missing parent folder and a path that names a folder must both fail with runtime_error.
    EXPECT_THROW(Print2File(form, HeaderInfo(), dir + "/no/such/folder/r.txt"), std::runtime_error);
    EXPECT_THROW(Print2File(form, HeaderInfo(), dir), std::runtime_error); // a folder

    const std::string file = dir + "/kept.txt";
    testing::WriteFileBytes(file, "old report");
    // With write permission removed from the folder, no new or temporary file can be created
    // beside kept.txt.
    std::filesystem::permissions(dir, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    bool threw = false;
    try {
        Print2File(form, HeaderInfo(), file);
    } catch (const std::runtime_error& e) {
        threw = true;
        // The error message must name the target file.
        EXPECT_NE(std::string(e.what()).find("kept.txt"), std::string::npos);
    }
    // Permissions are restored before any further assertion, so the folder can be listed and
    // removed.
    std::filesystem::permissions(dir, std::filesystem::perms::owner_all);
    if (::geteuid() != 0) { // root writes anywhere
        EXPECT_TRUE(threw);
    }
    if (threw) {
        // A failed write must leave the earlier contents untouched.
        EXPECT_EQ(ReadFileBytes(file), "old report");
    }
    // No temporary file is left beside the target.
    int entries = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir))
        ++entries;
    // Only kept.txt may remain in the folder.
    EXPECT_EQ(entries, 1);
}

} // namespace
} // namespace sondrix
