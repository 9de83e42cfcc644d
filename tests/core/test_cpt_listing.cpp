#include "core/cpt_listing.h"

#include "charting/recording_surface.h"
#include "core/data.h"
#include "core/data_form.h"
#include "core/info_form.h"
#include "core/scales.h"
#include "core/text_files.h"
#include "core/unit_system.h"
#include "support/fake_ui_services.h"
#include "support/fixtures.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <initializer_list>
#include <string>
#include <sys/stat.h>

namespace sondrix {
namespace {

using testing::FakeUiServices;
using testing::MakeTempDir;
using testing::ReadFileBytes;
using testing::WriteFileBytes;

// n readings 2 cm apart with qc, fs and u2 that vary along the sounding.
Data MakeSounding(int n)
{
    Data d;
    d.DepthUnit = "m";
    d.qcUnit = "MPa";
    d.fsUnit = "KPa";
    d.uUnit = "KPa";
    for (int i = 0; i < n; ++i) {
        d.AddItem();
        d.SetDepth(i, "m", 0.02 * (i + 1));
        d.SetQc(i, "MPa", 0.25 + 0.5 * (i % 7));
        d.SetFs(i, "KPa", 3 + 2.5 * (i % 5));
        d.SetU2(i, "KPa", -15 + 12.5 * (i % 9));
    }
    return d;
}

InfoForm MakeInfo()
{
    InfoForm info;
    info.SetInfoLine(0, "Quay wall, berth 4");
    info.SetInfoLine(1, "CPTU 7");
    info.SetInfoLine(3, "2 May");
    info.SetInfoLine(4, "a note that is never printed");
    return info;
}

struct Bench {
    explicit Bench(Data d) : sounding(std::move(d)), form(sounding, scales, units, [this] { modified = true; }, ui) {}
    Data sounding;
    Scales scales;
    Units units;
    bool modified = false;
    FakeUiServices ui;
    DataForm form;
    InfoForm info = MakeInfo();
};

// Items each padded to the next zone of 14 columns (none here is longer).
std::string Zones(std::initializer_list<const char*> items)
{
    std::string line;
    for (const char* item : items) {
        line += item;
        line.append(14 - std::string(item).size(), ' ');
    }
    return line + "\r\n";
}

const std::string kHeader = "Quay wall, berth 4\r\nCPTU 7\r\n\r\n2 May\r\n\r\n";

int Count(const std::string& text, const std::string& what)
{
    int n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

TEST(CptListing, PrintToFileOfTwoReadings)
{
    Bench b(MakeSounding(2));
    const std::string expected = kHeader +
                                 Zones({"   ", "", "depth", "qt", "fs", "u2"}) +
                                 Zones({"   ", "", "m", "MPa", "KPa", "KPa"}) +
                                 Zones({"    ", "-----", "-----", "-----", "-----", "-----"}) +
                                 Zones({"   ", "1", "0.020", "0.235", "3.0", "-15.0"}) +
                                 Zones({"   ", "2", "0.040", "0.748", "5.5", "-2.5"}) +
                                 "\r\n\r\n" + Zones({"Page "}).substr(0, 14) + "1\r\n";
    EXPECT_EQ(CptListingText(b.form, b.info), expected);
}

TEST(CptListing, PrintToFilePagesByFiftyGridRows)
{
    struct Case {
        int readings;
        int pages; // footers 1..pages
        int formFeeds;
    };
    // 10 readings: one page. 48: the first page is full (50 grid rows) and the
    // last holds only the repeated header. 97: two pages. 98: the second page
    // is full too.
    const Case cases[] = {{10, 1, 0}, {48, 2, 1}, {97, 2, 1}, {98, 3, 2}};
    for (const Case& c : cases) {
        Bench b(MakeSounding(c.readings));
        const std::string text = CptListingText(b.form, b.info);
        testing::ExpectMatchesFixture(text, "cpt_listing/readings_" + std::to_string(c.readings) + ".prn");
        EXPECT_EQ(Count(text, "\f\r\n"), c.formFeeds) << c.readings;
        EXPECT_EQ(Count(text, "Page "), c.pages) << c.readings;
        for (int p = 1; p <= c.pages; ++p)
            EXPECT_NE(text.find("Page          " + std::to_string(p) + "\r\n"), std::string::npos) << p;
        EXPECT_EQ(Count(text, kHeader), c.pages) << c.readings;
    }
}

TEST(CptListing, ExportOfTwoReadings)
{
    Bench b(MakeSounding(2));
    const std::string expected = kHeader +
                                 Zones({"\"depth (m)\",", "\"qt (MPa)\",", "\"fs (KPa)\",", "\"u2 (KPa)\","}) +
                                 Zones({"0.020,", "0.235,", "3.0,", "-15.0,"}) +
                                 Zones({"0.040,", "0.748,", "5.5,", "-2.5,"});
    EXPECT_EQ(CptExportText(b.form, b.info), expected);
}

TEST(CptListing, ListingsFollowTheColumnUnitsAndWriteTheFileWhole)
{
    Bench b(MakeSounding(2));
    b.form.ChangeUnit(b.form.qcCol(), "KPa");
    const std::string listing = CptListingText(b.form, b.info);
    EXPECT_NE(listing.find(Zones({"   ", "", "m", "KPa", "KPa", "KPa"})), std::string::npos);
    EXPECT_NE(listing.find(Zones({"   ", "1", "0.020", "235.0", "3.0", "-15.0"})), std::string::npos);
    EXPECT_NE(CptExportText(b.form, b.info).find("\"qt (KPa)\","), std::string::npos);

    const std::string folder = MakeTempDir();
    Print2File(b.form, b.info, folder + "/cpt.prn");
    ExportASCII(b.form, b.info, folder + "/cpt.csv");
    EXPECT_EQ(ReadFileBytes(folder + "/cpt.prn"), listing);
    EXPECT_EQ(ReadFileBytes(folder + "/cpt.csv"), CptExportText(b.form, b.info));
    // A file that cannot be written is named in the error, and nothing is
    // left half written.
    try {
        Print2File(b.form, b.info, folder + "/no such folder/cpt.prn");
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("cpt.prn"), std::string::npos);
    }
}

// A listing longer than the block a file is written in goes out block by
// block: the files hold the same bytes as the texts, and a file replaced
// holds the new listing alone.
TEST(CptListing, LongListingsWriteTheirFilesBlockByBlockAsTheirTexts)
{
    Bench b(MakeSounding(12000));
    const std::string listing = CptListingText(b.form, b.info);
    const std::string exported = CptExportText(b.form, b.info);
    ASSERT_GT(listing.size(), 2 * FileBlockWriter::kBlockBytes);
    ASSERT_GT(exported.size(), 2 * FileBlockWriter::kBlockBytes);
    const std::string folder = MakeTempDir();
    WriteFileBytes(folder + "/cpt.prn", std::string(5 * FileBlockWriter::kBlockBytes, 'x'));
    Print2File(b.form, b.info, folder + "/cpt.prn");
    ExportASCII(b.form, b.info, folder + "/cpt.csv");
    EXPECT_TRUE(ReadFileBytes(folder + "/cpt.prn") == listing);
    EXPECT_TRUE(ReadFileBytes(folder + "/cpt.csv") == exported);
}

TEST(CptListing, ThePrinterGetsEveryGridRowInZones)
{
    Bench b(MakeSounding(2));
    RecordingSurface device(RecordingSurfaceOptions{true});
    LPrint(b.form, device, ',');
    // Empty cells print nothing but still take their zone.
    const std::vector<std::string> expected = {"   ", "depth", "qt",  "fs",  "u2",  "   ", "m",   "MPa",
                                               "KPa", "KPa",   "   ", "1",   "0,020", "0,235", "3,0", "-15,0",
                                               "   ", "2",     "0,040", "0,748", "5,5", "-2,5"};
    EXPECT_EQ(device.PrintedTexts(), expected);
    const std::vector<SurfaceCall> prints = device.CallsOf(SurfaceCall::Kind::Print);
    // Each column stands where its title does, the empty number cells
    // keeping the number column's place.
    for (std::size_t c = 1; c < 5; ++c) {
        EXPECT_DOUBLE_EQ(prints[5 + c].x1, prints[c].x1) << prints[5 + c].text;  // the units
        EXPECT_DOUBLE_EQ(prints[11 + c].x1, prints[c].x1) << prints[11 + c].text; // the first reading
        EXPECT_DOUBLE_EQ(prints[17 + c].x1, prints[c].x1) << prints[17 + c].text; // the second reading
    }
    EXPECT_DOUBLE_EQ(prints[17].x1, prints[11].x1); // the reading numbers
    EXPECT_GT(prints[11].x1, prints[10].x1 + device.TextWidth("   "));
    EXPECT_GT(prints[1].x1, prints[11].x1 + device.TextWidth("1"));
    EXPECT_GT(prints[10].y1, prints[5].y1); // one line a row
}

TEST(CptListing, AWideGridFitsThePrintableWidth)
{
    Bench b(MakeSounding(40));
    RecordingSurfaceOptions sheet;
    sheet.printer = true;
    sheet.widthTwips = 3000; // narrower than the grid's columns at 9.75 points
    RecordingSurface device(sheet);
    LPrint(b.form, device, '.');
    const std::vector<SurfaceCall> prints = device.CallsOf(SurfaceCall::Kind::Print);
    ASSERT_FALSE(prints.empty());
    EXPECT_LT(device.FontSize(), 9.75);
    for (const SurfaceCall& p : prints)
        EXPECT_LE(p.x1 + device.TextWidth(p.text), device.ScaleWidth() + 1e-6) << p.text;
}

} // namespace
} // namespace sondrix
