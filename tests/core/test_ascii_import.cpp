#include "core/ascii_format.h"
#include "core/ascii_import.h"
#include "core/line_cache.h"

#include "core/data.h"
#include "core/ini_file.h"
#include "core/scales.h"
#include "support/fake_ui_services.h"
#include "support/fixtures.h"
#include "support/gef_soundings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sondrix {
namespace {

using testing::FakeUiServices;

struct Reading {
    float depth, qc, fs, u2; // m and MPa
};

std::string WriteTemp(const std::string& bytes, const std::string& name = "sounding.txt")
{
    const std::string path = testing::MakeTempDir() + "/" + name;
    testing::WriteFileBytes(path, bytes);
    return path;
}

void ExpectReadings(const Data& d, const std::vector<Reading>& expected, const std::string& context)
{
    ASSERT_EQ(d.Count(), static_cast<int32_t>(expected.size())) << context;
    for (size_t i = 0; i < expected.size(); ++i) {
        const auto k = static_cast<int32_t>(i);
        EXPECT_FLOAT_EQ(d.depth(k, "m"), expected[i].depth) << context << " reading " << i;
        EXPECT_FLOAT_EQ(d.qc(k, "MPa"), expected[i].qc) << context << " reading " << i;
        EXPECT_FLOAT_EQ(d.fs(k, "MPa"), expected[i].fs) << context << " reading " << i;
        EXPECT_FLOAT_EQ(d.u2(k, "MPa"), expected[i].u2) << context << " reading " << i;
    }
}

// The dialog as a user leaves it before Proceed.
struct Choice {
    int delimiter = 0;
    bool consec = true;
    bool cptu = true;
    bool fsOn = true;
    std::string rowText = "1";
    std::array<std::string, 4> columns{"1", "2", "3", "4"};
    std::string area = ".8";
};

void Choose(ASCII_Format& f, const Choice& c)
{
    f.ClickDeli(c.delimiter);
    f.SetConsec(c.consec);
    f.ClickCPT(c.cptu);
    f.Setfsin(c.fsOn);
    f.ChangeRowText(c.rowText);
    for (int k = 0; k < 4; ++k)
        f.SetColumnText(k, c.columns[k]);
    f.SetAreaText(c.area);
}

// The dialog opened on a file as the user opens it, and left with a choice
// when one is given.
::testing::AssertionResult Opened(ASCII_Format& dialog, const std::string& path,
                                  const std::optional<Choice>& choice = std::nullopt)
{
    dialog.SetFileName(path);
    if (!dialog.Activate())
        return ::testing::AssertionFailure() << "the dialog does not open on " << path;
    if (choice)
        Choose(dialog, *choice);
    return ::testing::AssertionSuccess();
}

// An import as the user runs it: the dialog, and what Proceed fills.
struct ImportSession {
    ASCII_Format dialog;
    FakeUiServices ui;
    Data sounding;
    Scales scales;
    bool modified = false;

    ::testing::AssertionResult Open(const std::string& path, const std::optional<Choice>& choice = std::nullopt)
    {
        return Opened(dialog, path, choice);
    }
    bool Proceed() { return dialog.Proceed(ui, sounding, scales, modified); }
};

// The cases of the import as a table: file bytes, the dialog's choices, the
// readings that must come out.
struct ImportCase {
    const char* name;
    std::string bytes;
    Choice choice;
    std::vector<Reading> readings;
};

TEST(AsciiImport, ImportsTheCasesOfTheTable)
{
    Choice comma;
    comma.delimiter = 1;
    comma.consec = false;
    Choice commaConsec = comma;
    commaConsec.consec = true;
    Choice tab;
    tab.delimiter = 2;
    Choice semi;
    semi.delimiter = 3;
    semi.consec = false;
    Choice cpt;
    cpt.cptu = false;
    Choice fsOff;
    fsOff.fsOn = false;
    Choice fromRow3;
    fromRow3.rowText = "3";
    Choice fromRow0;
    fromRow0.rowText = "0";
    Choice wide;
    wide.columns = {"300", "2", "3", "4"};
    Choice noColumn;
    noColumn.columns = {"1", "2", "9", "0"};

    std::string wideLine;
    for (int k = 1; k <= 300; ++k)
        wideLine += (k == 300 ? "7.5" : std::to_string(k)) + (k < 300 ? " " : "\n");

    // The reader takes the file in blocks of 64 KiB: a CR as the last byte
    // of a block with its LF in the next is still one line end.
    std::string acrossBlocks = "1 2 3 4";
    acrossBlocks.resize(65535, ' ');
    acrossBlocks += "\r\n2 3 4 5\r\n";

    const std::vector<ImportCase> cases = {
        {"defaults, blanks", "1.0 2.5 0.03 0.01\n", {}, {{1, 2.5f, 0.03f, 0.01f}}},
        {"runs of blanks", "  1.0    2.5  0.03 0.01  \n", {}, {{1, 2.5f, 0.03f, 0.01f}}},
        {"comma, empty field", "1,2,,4\n", comma, {{1, 2, 0, 4}}},
        {"comma, Consec", "1,2,3,5\n2,3,,4\n", commaConsec, {{1, 2, 3, 5}, {2, 3, 4, 5}}},
        {"tab", "1\t2\t3\t4\n", tab, {{1, 2, 3, 4}}},
        {"semicolon", "1;2;3;4;!\n", semi, {{1, 2, 3, 4}}},
        {"missing fields keep the line before", "1 2 3 4\n2 5\n3\n", {}, {{1, 2, 3, 4}, {2, 5, 3, 4}, {3, 5, 3, 4}}},
        {"missing fields on the first line are 0", "1 2\n", {}, {{1, 2, 0, 0}}},
        {"trailing empty line adds a reading", "1 2 3 4\n\n", {}, {{1, 2, 3, 4}, {0, 2, 3, 4}}},
        {"no line end after the last line", "1 2 3 4\n5 6 7 8", {}, {{1, 2, 3, 4}, {5, 6, 7, 8}}},
        {"CR LF", "1 2 3 4\r\n5 6 7 8\r\n", {}, {{1, 2, 3, 4}, {5, 6, 7, 8}}},
        {"CR", "1 2 3 4\r5 6 7 8\r", {}, {{1, 2, 3, 4}, {5, 6, 7, 8}}},
        {"mixed line ends", "1 2 3 4\r\n5 6 7 8\n9 1 2 3\r4 5 6 7", {},
         {{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 1, 2, 3}, {4, 5, 6, 7}}},
        {"CR LF across a block boundary", acrossBlocks, {}, {{1, 2, 3, 4}, {2, 3, 4, 5}}},
        {"CPT: no u2", "1 2 3 4\n", cpt, {{1, 2, 3, 0}}},
        {"fs off", "1 2 3 4\n", fsOff, {{1, 2, 0, 4}}},
        {"values start at row 3", "Depth qc fs u2\n(m) (MPa)\n1 2 3 4\n", fromRow3, {{1, 2, 3, 4}}},
        {"values start typed as 0", "1 2 3 4\n", fromRow0, {{1, 2, 3, 4}}},
        {"text fields read 0", "1 abc 3x 4\n", {}, {{1, 0, 3, 4}}},
        {"no cap at 256 fields", wideLine, wide, {{7.5f, 2, 3, 4}}},
        {"columns that do not exist", "1 2 3 4\n2 3 4 5\n", noColumn, {{1, 2, 0, 0}, {2, 3, 0, 0}}},
    };

    for (const ImportCase& c : cases) {
        const std::string path = WriteTemp(c.bytes);
        ImportSession run;
        ASSERT_TRUE(run.Open(path, c.choice)) << c.name;
        ASSERT_TRUE(run.Proceed()) << c.name << ": " << run.ui.LastMessage();
        EXPECT_TRUE(run.modified) << c.name;
        EXPECT_EQ(run.sounding.u2Present(), c.choice.cptu) << c.name;
        EXPECT_EQ(run.sounding.fsPresent(), c.choice.fsOn) << c.name;
        ExpectReadings(run.sounding, c.readings, c.name);
    }
}

TEST(AsciiImport, DefaultsGiveMetresPascalsAndTheFrictionRatio)
{
    const std::string path = WriteTemp("1.0 2.5 0.03 0.01\n");
    ImportSession run;
    ASSERT_TRUE(run.Open(path));
    ASSERT_TRUE(run.Proceed());
    EXPECT_FLOAT_EQ(run.sounding.depth(0, "m"), 1.0f);
    EXPECT_FLOAT_EQ(run.sounding.qc(0, "Pa"), 2.5e6f);
    EXPECT_FLOAT_EQ(run.sounding.fs(0, "Pa"), 3.0e4f);
    EXPECT_FLOAT_EQ(run.sounding.u2(0, "Pa"), 1.0e4f);
    EXPECT_NEAR(run.sounding.MaxRf(), 0.012f, 1e-7);
    ASSERT_TRUE(run.sounding.a.has_value());
    EXPECT_FLOAT_EQ(*run.sounding.a, 0.8f);
    EXPECT_EQ(run.sounding.DepthUnit, "m");
    EXPECT_EQ(run.sounding.qcUnit, "MPa");
}

TEST(AsciiImport, ConvertsFromTheChosenUnits)
{
    const std::string path = WriteTemp("10 100 2 50\n");
    ImportSession run;
    ASSERT_TRUE(run.Open(path));
    run.dialog.SetUnit(0, "ft");
    run.dialog.SetUnit(1, "KPa");
    run.dialog.SetUnit(2, "bar");
    run.dialog.SetUnit(3, "KPa");
    ASSERT_TRUE(run.Proceed());
    EXPECT_NEAR(run.sounding.depth(0, "m"), 3.048f, 1e-5);
    EXPECT_NEAR(run.sounding.qc(0, "MPa"), 0.1f, 1e-6);
    EXPECT_NEAR(run.sounding.fs(0, "MPa"), 0.2f, 1e-6);
    EXPECT_NEAR(run.sounding.u2(0, "MPa"), 0.05f, 1e-6);
    EXPECT_EQ(run.sounding.DepthUnit, "ft");
    EXPECT_EQ(run.sounding.fsUnit, "bar");
    // The ranges are shown in the sounding's own units.
    EXPECT_EQ(run.scales.DepthUnit, "ft");
    EXPECT_EQ(run.scales.Text(Scales::DepthMax), "10");
    EXPECT_EQ(run.scales.Text(Scales::qtMax), "100");
    EXPECT_EQ(run.scales.Text(Scales::fsMax), "2");
}

TEST(AsciiImport, EveryPressureUnitOfTheListIsConverted)
{
    // MPa per unit; ksi is one kip per square inch.
    const struct {
        const char* unit;
        double mpa;
    } units[] = {{"MPa", 1},     {"KPa", 0.001},           {"mwc", 0.00981},
                 {"at", 0.0981}, {"bar", 0.1},             {"ksf", 6.894757293168361 / 144},
                 {"ksi", 6.894757293168361}, {"psf", 6.894757293168361 / 144000},
                 {"psi", 0.006894757293168361}, {"tsf", 2 * 6.894757293168361 / 144}, {"fwc", 0.002989}};
    ASSERT_EQ(std::size(units), PressureUnitChoices().size());
    const std::string path = WriteTemp("1 2 3 4\n");
    for (const auto& u : units) {
        ImportSession run;
        ASSERT_TRUE(run.Open(path));
        for (int k = 1; k <= 3; ++k)
            run.dialog.SetUnit(k, u.unit);
        ASSERT_TRUE(run.Proceed()) << u.unit;
        EXPECT_NEAR(run.sounding.qc(0, "MPa") / (2 * u.mpa), 1, 1e-6) << u.unit;
        EXPECT_NEAR(run.sounding.fs(0, "MPa") / (3 * u.mpa), 1, 1e-6) << u.unit;
        EXPECT_NEAR(run.sounding.u2(0, "MPa") / (4 * u.mpa), 1, 1e-6) << u.unit;
        // The scales count in the file's unit (cut down, so a value that
        // comes back a little below 2 shows 1.999).
        EXPECT_NEAR(run.scales.Maxqc(), 2, 1e-6) << u.unit;
    }
}

// A unit box that names no unit of its quantity would import its whole
// column as 0: the import is refused naming the box, and the project keeps
// its sounding.
TEST(AsciiImport, AUnitThatIsNotKnownIsRefusedNamingItsBox)
{
    const std::string path = WriteTemp("10 100 2 50\n");
    const struct {
        int box;
        const char* unit;
        const char* says;
    } cases[] = {
        {0, "M", "The depth unit box: \"M\" is not a unit of length"},
        {0, "MPa", "The depth unit box: \"MPa\" is not a unit of length"},
        {1, "kpa", "The qc unit box: \"kpa\" is not a unit of pressure"},
        {2, "ft", "The fs unit box: \"ft\" is not a unit of pressure"},
        {3, "", "The u2 unit box: no unit is given"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.says);
        ImportSession run;
        run.sounding.DepthUnit = "m";
        run.sounding.AddItem();
        run.sounding.SetDepth(0, "m", 7.0);
        ASSERT_TRUE(run.Open(path));
        run.dialog.SetUnit(c.box, c.unit);
        EXPECT_FALSE(run.Proceed());
        ASSERT_EQ(run.ui.messages.size(), 1u);
        EXPECT_EQ(run.ui.messages[0].text.rfind(c.says, 0), 0u) << run.ui.messages[0].text;
        EXPECT_EQ(run.dialog.LastOutcome().status, ImportStatus::UnknownUnit);
        EXPECT_FALSE(run.modified);
        ASSERT_EQ(run.sounding.Count(), 1);
        EXPECT_FLOAT_EQ(run.sounding.depth(0, "m"), 7.0f);
        EXPECT_TRUE(run.ui.pointerStack.empty());
    }
}

TEST(AsciiImport, CptImportPutsTheWaterTableBelowTheSounding)
{
    const std::string path = WriteTemp("0 1 .01 .1\n10 2 .02 .2\n20 3 .03 .3\n");
    ImportSession run;
    ASSERT_TRUE(run.Open(path));
    run.dialog.ClickCPT(false);
    run.sounding.SetGWT("m", 1.0); // no effect: the import resets
    ASSERT_TRUE(run.Proceed());
    EXPECT_FALSE(run.sounding.u2Present());
    EXPECT_FALSE(run.sounding.Use_GWT);
    EXPECT_FLOAT_EQ(run.sounding.StoredGWT(), 40.0f);
    EXPECT_FLOAT_EQ(run.sounding.u2(2, "MPa"), 0.0f);
    EXPECT_EQ(run.scales.Text(Scales::uMax), "0");
}

TEST(AsciiImport, FsOffLeavesTheFrictionRatioRangeUnset)
{
    const std::string path = WriteTemp("1 2 3 4\n2 4 1 4\n");
    ImportSession run;
    ASSERT_TRUE(run.Open(path));
    run.dialog.ClickFsSwitch();
    EXPECT_EQ(run.dialog.FsSwitchCaption(), "OFF");
    ASSERT_TRUE(run.Proceed());
    EXPECT_FALSE(run.sounding.fsPresent());
    EXPECT_FLOAT_EQ(run.sounding.fs(1, "MPa"), 0.0f);
    EXPECT_FLOAT_EQ(run.sounding.Rf(1), 0.0f);
    EXPECT_FLOAT_EQ(run.sounding.MaxRf(), 0.0f);
    EXPECT_EQ(run.scales.Text(Scales::RfMax), "0");
}

TEST(AsciiImport, SetsTheScalesFromTheSounding)
{
    const std::string path = WriteTemp("0 1 .01 -.0004\n12.3456 12.3456 .663 .5\n20 9 .1 .25\n");
    ImportSession run;
    ASSERT_TRUE(run.Open(path));
    run.scales.SetMind(5); // replaced by the import
    ASSERT_TRUE(run.Proceed());
    EXPECT_FLOAT_EQ(run.scales.RfFactor, 1.0f);
    EXPECT_EQ(run.scales.DepthUnit, "m");
    EXPECT_EQ(run.scales.qtUnit, "MPa");
    EXPECT_EQ(run.scales.fsUnit, "MPa");
    EXPECT_EQ(run.scales.uUnit, "MPa");
    const struct {
        Scales::Box box;
        const char* text;
    } expected[] = {
        {Scales::DepthMin, "0"}, {Scales::DepthMax, "20"},   {Scales::qtMin, "0"},   {Scales::qtMax, "12.345"},
        {Scales::fsMin, "0"},    {Scales::fsMax, "0.663"},   {Scales::uMin, "0"},    {Scales::uMax, "0.5"},
        {Scales::RfMin, "0"},    {Scales::RfMax, "5.3"}, // .663 / 12.3456 = 0.0537
    };
    for (const auto& e : expected)
        EXPECT_EQ(run.scales.Text(e.box), e.text) << "box " << e.box;
    EXPECT_FLOAT_EQ(run.scales.Maxd(), 20.0f);
    EXPECT_FLOAT_EQ(run.scales.Mind(), 0.0f);
}

TEST(AsciiImport, AfterAnImportTheDialogForgetsItsChoicesButAfterCancelKeepsThem)
{
    const std::string path = WriteTemp("1 2 3 4\n");
    {
        ImportSession run;
        ASSERT_TRUE(run.Open(path));
        run.dialog.ClickCPT(false);
        run.dialog.Setfsin(false);
        run.dialog.ClickDeli(3);
        ASSERT_TRUE(run.Proceed());
        EXPECT_TRUE(run.dialog.isPP());
        EXPECT_TRUE(run.dialog.fsin());
        EXPECT_EQ(run.dialog.Marker(), " ");
        EXPECT_EQ(run.dialog.FileName(), path);
        // What the analyses must read is the sounding's own record.
        EXPECT_FALSE(run.sounding.u2Present());
        EXPECT_FALSE(run.sounding.fsPresent());
    }
    {
        ImportSession run;
        ASSERT_TRUE(run.Open(path));
        run.dialog.ClickCPT(false);
        run.dialog.Setfsin(false);
        EXPECT_TRUE(run.dialog.Cancel());
        EXPECT_FALSE(run.dialog.isPP());
        EXPECT_FALSE(run.dialog.fsin());
        EXPECT_FALSE(run.dialog.Cache().IsOpen());
        EXPECT_EQ(run.dialog.Cache().Count(), 0);
    }
}

// A user interface whose event loop runs a handler: a click while the
// import lets events 
class ClickingUi : public FakeUiServices {
public:
    std::function<void()> onEvents;
    void LetEventsRun() override
    {
        FakeUiServices::LetEventsRun();
        if (onEvents)
            onEvents();
    }
};

TEST(AsciiImport, CancelAndProceedDuringAnImportAreIgnored)
{
    std::string bytes;
    for (int i = 0; i < 200; ++i)
        bytes += std::to_string(i) + " 1 .01 .001\n";
    ASCII_Format dialog;
    ASSERT_TRUE(Opened(dialog, WriteTemp(bytes)));
    ClickingUi ui;
    Data sounding;
    Scales scales;
    bool modified = false;
    int cancels = 0, nested = 0;
    ui.onEvents = [&] {
        EXPECT_TRUE(dialog.Importing());
        if (!dialog.Cancel())
            ++cancels;
        bool m = false;
        if (!dialog.Proceed(ui, sounding, scales, m))
            ++nested;
    };
    ASSERT_TRUE(dialog.Proceed(ui, sounding, scales, modified));
    EXPECT_EQ(ui.eventRuns, 10); // every 20 readings
    EXPECT_EQ(cancels, 10);
    EXPECT_EQ(nested, 10);
    EXPECT_EQ(sounding.Count(), 200);
    EXPECT_FLOAT_EQ(sounding.depth(199, "m"), 199.0f);
    EXPECT_FALSE(dialog.Importing());
}

TEST(AsciiImport, ShowsProgressWithTheHourglassAndClearsTheStatusLine)
{
    std::string bytes = "header\n";
    for (int i = 0; i < 1000; ++i)
        bytes += std::to_string(i) + " 1 .01 .001\n";
    const std::string path = WriteTemp(bytes);
    ImportSession run;
    ASSERT_TRUE(run.Open(path));
    run.dialog.ChangeRowText("2");
    ASSERT_TRUE(run.Proceed());
    ASSERT_GE(run.ui.statusTexts.size(), 3u);
    EXPECT_EQ(run.ui.statusTexts.front(), "Importing: " + path);
    EXPECT_EQ(run.ui.statusTexts.back(), "");
    EXPECT_EQ(run.ui.statusTexts[run.ui.statusTexts.size() - 2], "Importing: 100%");
    // Throttled: one text per whole percent at most.
    EXPECT_LE(run.ui.statusTexts.size(), 103u);
    EXPECT_EQ(run.ui.maxPointerDepth, 1);
    EXPECT_TRUE(run.ui.pointerStack.empty());
}

// --- files that cannot be imported -------------------------------------

TEST(AsciiImport, FilesThatAreNotTextOrEmptyAreRefusedWithAMessage)
{
    std::string lateNul;
    while (lateNul.size() < 200000)
        lateNul += "1 2 3 4\n";
    lateNul += std::string("5 6\0 7 8\n", 9);
    const std::string controls(4000, '\x01');

    const struct {
        const char* name;
        std::string bytes;
        const char* checkSays;   // what the check before the import says, or nullptr
        const char* proceedSays; // what Proceed says
    } cases[] = {
        {"empty", "", "is empty", "is empty"},
        {"NUL bytes", std::string("1 2\0\0\x03\x04 3", 10), "is not a text file", "is not a text file"},
        {"control bytes", controls, "is not a text file", nullptr},
        {"NUL after the first block", lateNul, nullptr, "is not a text file"},
    };
    for (const auto& c : cases) {
        const std::string path = WriteTemp(c.bytes);
        const auto check = CheckImportFile(path);
        if (c.checkSays) {
            ASSERT_TRUE(check.has_value()) << c.name;
            EXPECT_NE(check->find(c.checkSays), std::string::npos) << c.name << ": " << *check;
            EXPECT_NE(check->find(path), std::string::npos) << c.name;
        } else {
            EXPECT_FALSE(check.has_value()) << c.name;
        }
        if (!c.proceedSays)
            continue;

        // The project keeps its sounding, scales and flag.
        ImportSession run;
        run.sounding.DepthUnit = "m";
        run.sounding.AddItem();
        run.sounding.SetDepth(0, "m", 7.0);
        run.scales.SetMaxd(7.0f);
        ASSERT_TRUE(run.Open(path)) << c.name;
        EXPECT_FALSE(run.Proceed()) << c.name;
        ASSERT_EQ(run.ui.messages.size(), 1u) << c.name;
        EXPECT_NE(run.ui.messages[0].text.find(c.proceedSays), std::string::npos) << c.name;
        EXPECT_EQ(run.ui.messages[0].icon, MsgIcon::Exclamation);
        EXPECT_FALSE(run.modified) << c.name;
        ASSERT_EQ(run.sounding.Count(), 1) << c.name;
        EXPECT_FLOAT_EQ(run.sounding.depth(0, "m"), 7.0f);
        EXPECT_EQ(run.scales.Text(Scales::DepthMax), "7");
        EXPECT_TRUE(run.ui.pointerStack.empty());
        EXPECT_EQ(run.ui.LastStatus(), "");
    }
}

TEST(AsciiImport, CheckAcceptsTextAndRefusesMissingFilesAndFolders)
{
    EXPECT_FALSE(CheckImportFile(WriteTemp("1 2 3 4\n")).has_value());
    EXPECT_FALSE(CheckImportFile(WriteTemp("Tiefe \xe4 (m)\n1 2\n")).has_value()); // Latin-1
    const std::string dir = testing::MakeTempDir();
    EXPECT_NE(CheckImportFile(dir)->find("cannot be opened"), std::string::npos);
    EXPECT_NE(CheckImportFile(dir + "/none.txt")->find("cannot be opened"), std::string::npos);
    ASCII_Format dialog;
    EXPECT_FALSE(Opened(dialog, dir + "/none.txt"));
}

TEST(AsciiImport, ValuesStartPastTheEndImportsNothing)
{
    const std::string path = WriteTemp("1 2 3 4\n");
    ImportSession run;
    ASSERT_TRUE(run.Open(path));
    run.dialog.ChangeRowText("5");
    EXPECT_FALSE(run.Proceed());
    EXPECT_NE(run.ui.LastMessage().find("from row 5"), std::string::npos);
    EXPECT_FALSE(run.modified);
    EXPECT_TRUE(run.sounding.Uninitialized());
}

// --- the real soundings ----------------------------------------------------

struct RealSounding {
    const char* file;
    Choice choice;
    int count;
    Reading first, last;
    float area;
    const char* leftOut; // in the message after the import
};

TEST(AsciiImport, ImportsTheRealSoundings)
{
    // Both are GEF files: the values start after the line "#EOH=", fields
    // are separated by ";" and each line ends in the record mark "!".
    Choice gef;
    gef.delimiter = 3;
    gef.consec = false;
    Choice brp = gef;
    brp.rowText = "102";
    brp.columns = {"1", "2", "10", "12"}; // length, qc, fs, u2; MPa
    brp.area = ".58";
    Choice pygef = gef;
    pygef.rowText = "83";
    pygef.columns = {"1", "2", "4", "6"};

    // The lines that hold a value the file declares void in a chosen column
    // are left out: fs 9.999 and u2 99.999 on the first six lines and the
    // last six of the registry sounding, -999999 on the first line and the
    // last four of the other.
    const RealSounding soundings[] = {
        {"GEOLibPlus_CPT000000217393_IMBRO.gef", brp, 1261 - 12, {0.12f, 4.016f, 0.016f, 0.0f},
         {25.08f, 4.864f, 0.036f, 0.225f}, 0.58f,
         "12 lines held a value that the file declares void (no value) (the first is line 102) and were left "
         "out: 12 lines with fs 9.999 in column 10 (the first is line 102), 2 lines with u2 99.999 in column 12 "
         "(the first is line 102)."},
        {"pygef_cpt.gef", pygef, 1004 - 5, {0.01f, 0.013f, 0.002f, 0.0f}, {19.97f, 14.698f, 0.05f, 0.21f}, 0.8f,
         "5 lines held a value that the file declares void (no value) (the first is line 83) and were left out: "
         "1 line with qc -999999 in column 2 (the first is line 83), 5 lines with fs -999999 in column 4 (the "
         "first is line 83), 1 line with u2 -999999 in column 6 (the first is line 83)."},
    };
    for (const RealSounding& s : soundings) {
        ASSERT_FALSE(CheckImportFile(testing::SoundingPath(s.file)).has_value()) << s.file;
        ImportSession run;
        ASSERT_TRUE(run.Open(testing::SoundingPath(s.file), s.choice)) << s.file;
        ASSERT_TRUE(run.Proceed()) << s.file << ": " << run.ui.LastMessage();
        const Data& sounding = run.sounding;
        ASSERT_EQ(sounding.Count(), s.count) << s.file;
        const int32_t last = sounding.UBnd();
        const struct {
            int32_t index;
            Reading expected;
        } ends[] = {{0, s.first}, {last, s.last}};
        for (const auto& e : ends) {
            EXPECT_FLOAT_EQ(sounding.depth(e.index, "m"), e.expected.depth) << s.file << " " << e.index;
            EXPECT_FLOAT_EQ(sounding.qc(e.index, "MPa"), e.expected.qc) << s.file << " " << e.index;
            EXPECT_FLOAT_EQ(sounding.fs(e.index, "MPa"), e.expected.fs) << s.file << " " << e.index;
            EXPECT_FLOAT_EQ(sounding.u2(e.index, "MPa"), e.expected.u2) << s.file << " " << e.index;
        }
        EXPECT_FLOAT_EQ(*sounding.a, s.area) << s.file;
        EXPECT_TRUE(run.modified);
        EXPECT_NE(run.ui.LastMessage().find(s.leftOut), std::string::npos) << run.ui.LastMessage();
    }
}

TEST(AsciiImport, ImportsTheSampleCsv)
{
    ImportSession run;
    ASSERT_TRUE(run.Open(testing::DataPath("samples/sample_cpt.csv")));
    run.dialog.ClickDeli(1);
    run.dialog.ChangeRowText("2");
    EXPECT_EQ(run.dialog.CurrentPreview().header,
              (std::vector<std::string>{"Depth (m)", "qc (MPa)", "fs (MPa)", "u2 (MPa)"}));
    ASSERT_TRUE(run.Proceed());
    ASSERT_EQ(run.sounding.Count(), 100);
    EXPECT_FLOAT_EQ(run.sounding.depth(0, "m"), 0.01f);
    EXPECT_FLOAT_EQ(run.sounding.qc(0, "MPa"), 0.013f);
    EXPECT_FLOAT_EQ(run.sounding.depth(99, "m"), 19.81f);
    EXPECT_FLOAT_EQ(run.sounding.u2(99, "MPa"), 0.202f);
    EXPECT_EQ(run.scales.Text(Scales::DepthMax), "19.81");
}

// --- what the readings cannot show -------------------------------------------

struct ImportRun {
    bool imported = false;
    Data sounding;
    ImportOutcome outcome;
    std::vector<testing::RecordedMessage> messages;
};

ImportRun RunImport(const std::string& bytes, const Choice& choice = {})
{
    ImportRun run;
    ImportSession session;
    if (!session.Open(WriteTemp(bytes), choice))
        return run;
    run.imported = session.Proceed();
    run.sounding = std::move(session.sounding);
    run.outcome = session.dialog.LastOutcome();
    run.messages = session.ui.messages;
    return run;
}

// A column set-up that does not fit the file, or header text read as
// values, gives readings without a word unless the user is told: how many
// lines, and the first, so the set-up can be corrected. The readings
// follow the import rules as they are.
TEST(AsciiImport, TellsOfLinesWithoutTheChosenColumnsOrNumbers)
{
    Choice qcFromColumn9;
    qcFromColumn9.columns = {"1", "9", "3", "4"};
    Choice fromRow1;
    Choice fromRow2;
    fromRow2.rowText = "2";
    const std::string withHeader = "Depth qc fs u2\n1 2 3 4\n2 3 4 5\n";

    struct Case {
        const char* name;
        std::string bytes;
        Choice choice;
        LineTally missing, notNumbers;
        std::vector<std::string> inMessage; // empty: no message
    } cases[] = {
        {"qc from column 9 of 4", "1 2 3 4\n2 3 4 5\n3 4 5 6\n", qcFromColumn9, {3, 1}, {},
         {"3 readings were imported.", "3 lines lacked a chosen column (the first is line 1)",
          "Check the columns and the row where the values start."}},
        {"the title row read as values", withHeader, fromRow1, {}, {1, 1},
         {"1 line held no number in a chosen column (the first is line 1): such a value reads as 0."}},
        {"values from the right row", withHeader, fromRow2, {}, {}, {}},
        // The blank last line: an empty depth field, read as 0.
        {"a short line in the middle", "1 2 3 4\n2 3\n3 4 5 6\n\n", fromRow1, {2, 2}, {1, 4},
         {"2 lines lacked a chosen column (the first is line 2)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ImportRun run = RunImport(c.bytes, c.choice);
        ASSERT_TRUE(run.imported);
        EXPECT_EQ(run.outcome.missingFields.lines, c.missing.lines);
        EXPECT_EQ(run.outcome.missingFields.firstLine, c.missing.firstLine);
        EXPECT_EQ(run.outcome.notNumbers.lines, c.notNumbers.lines);
        EXPECT_EQ(run.outcome.notNumbers.firstLine, c.notNumbers.firstLine);
        if (c.inMessage.empty()) {
            EXPECT_TRUE(run.messages.empty());
            continue;
        }
        ASSERT_EQ(run.messages.size(), 1u);
        EXPECT_EQ(run.messages[0].title, ASCII_Format::kCaption);
        for (const std::string& part : c.inMessage)
            EXPECT_NE(run.messages[0].text.find(part), std::string::npos) << run.messages[0].text;
    }
    // Every qc of the column that is not there stays 0, as the rules say.
    const ImportRun run = RunImport(cases[0].bytes, qcFromColumn9);
    EXPECT_FLOAT_EQ(run.sounding.qc(2, "MPa"), 0.0f);
}

// 1e39 MPa is no number that a single holds in pascals: it used to come in
// as Inf, be saved as "Inf" and read back as 0. It is refused and its line
// reported; the value of the line before stands, as for a missing field.
TEST(AsciiImport, RefusesAValueTooLargeToBeStoredAndTellsTheLine)
{
    const ImportRun run = RunImport("1 2 .01 .1\n2 1e39 .02 .2\n3 4 1e999 .3\n4 5 .04 .4\n");
    ASSERT_TRUE(run.imported);
    ASSERT_EQ(run.sounding.Count(), 4);
    EXPECT_FLOAT_EQ(run.sounding.qc(1, "MPa"), 2.0f);
    EXPECT_FLOAT_EQ(run.sounding.fs(2, "MPa"), 0.02f);
    for (int32_t i = 0; i < 4; ++i) {
        EXPECT_TRUE(std::isfinite(run.sounding.qc(i, "Pa")));
        EXPECT_TRUE(std::isfinite(run.sounding.fs(i, "Pa")));
    }
    EXPECT_TRUE(std::isfinite(run.sounding.Maxqc("Pa")));
    EXPECT_EQ(run.outcome.tooLarge.lines, 2);
    EXPECT_EQ(run.outcome.tooLarge.firstLine, 2);
    ASSERT_EQ(run.messages.size(), 1u);
    EXPECT_NE(run.messages[0].text.find("2 lines held a number too large to be stored (the first is line 2)"),
              std::string::npos)
        << run.messages[0].text;
}

// Real files hold depths below 0 and depths that go back up; they come in
// as they stand, and the user hears of them. A CPT import's water table,
// meant below the sounding, stays off even where twice the deepest reading
// is no deeper.
TEST(AsciiImport, TellsOfNegativeDepthsAndDepthsThatGoBackUp)
{
    Choice cpt;
    cpt.cptu = false;
    const ImportRun run = RunImport("-3 1 .01\n-2 2 .02\n-2.5 3 .03\n-1 4 .04\n-1.5 5 .05\n", cpt);
    ASSERT_TRUE(run.imported);
    ASSERT_EQ(run.sounding.Count(), 5);
    EXPECT_FLOAT_EQ(run.sounding.depth(2, "m"), -2.5f);
    EXPECT_EQ(run.outcome.negativeDepths.lines, 5);
    EXPECT_EQ(run.outcome.negativeDepths.firstLine, 1);
    EXPECT_EQ(run.outcome.shallowerDepths.lines, 2);
    EXPECT_EQ(run.outcome.shallowerDepths.firstLine, 3);
    ASSERT_EQ(run.messages.size(), 1u);
    EXPECT_NE(run.messages[0].text.find("5 lines gave a negative depth (the first is line 1)."), std::string::npos);
    EXPECT_NE(run.messages[0].text.find("2 lines gave a depth above that of the line before (the first is line 3)."),
              std::string::npos);
    EXPECT_EQ(run.messages[0].text.find("Check the columns"), std::string::npos);
    EXPECT_FALSE(run.sounding.Use_GWT);
    EXPECT_FLOAT_EQ(run.sounding.u0(0, "Pa"), 0.0f);
}

// No cone measures a negative qc: such lines (a file's void marker read as a
// value, as the first line of the GEF sounding holds) come in as they stand,
// and the user hears how many and the first, whatever else the notes say.
TEST(AsciiImport, TellsOfNegativeQcSoThatAVoidMarkerIsSeen)
{
    Choice cpt;
    cpt.cptu = false;
    const ImportRun run = RunImport("1 2 .01\n2 -3 .02\n3 4 .03\n4 -1E-3 .04\n", cpt);
    ASSERT_TRUE(run.imported);
    EXPECT_FLOAT_EQ(run.sounding.qc(1, "MPa"), -3.0f);
    EXPECT_EQ(run.outcome.negativeQc.lines, 2);
    ASSERT_EQ(run.messages.size(), 1u);
    EXPECT_NE(run.messages[0].text.find("2 lines gave a negative qc (the first is line 2): no cone measures one, so "
                                        "it may be the file's marker of a missing value; the pile capacity methods "
                                        "refuse such a reading."),
              std::string::npos)
        << run.messages[0].text;

    // The GEF sounding's first line: -999999 in every column but the depth,
    // as a file that does not declare it void gives it.
    const AsciiImportOptions gef = testing::PygefSoundingOptions();
    FakeUiServices ui;
    Data sounding;
    const ImportOutcome outcome = ReadSounding(testing::PygefWithoutVoidDeclarations(), gef, ui, sounding);
    EXPECT_EQ(outcome.negativeQc.lines, 1);
    EXPECT_NE(ImportNotes(outcome).find("1 line gave a negative qc (the first is line 83)"), std::string::npos)
        << ImportNotes(outcome);
}

// The comments of the CPT graph belong to the sounding they were put on: an
// import starts without those of the project before, as a fresh program
// does, so that Save All does not write them with the new sounding.
TEST(AsciiImport, StartsTheSoundingWithoutTheCommentsOfTheOneBefore)
{
    ImportSession run;
    Data& sounding = run.sounding;
    sounding.AddItem();
    sounding.SetNote(1, Annotation{0.25f, 0.5f, "old site: peat"});
    sounding.SetNote(Data::kNoteCount, Annotation{0.75f, 0.1f, "old site: sand"});
    ASSERT_TRUE(run.Open(WriteTemp("1 2 .03 .04\n2 3 .04 .05\n")));
    ASSERT_TRUE(run.Proceed());
    ASSERT_EQ(sounding.Count(), 2);
    for (int i = 1; i <= Data::kNoteCount; ++i) {
        EXPECT_EQ(sounding.Note(i).Comment, "") << i;
        EXPECT_EQ(sounding.Note(i).X, 0.0f) << i;
        EXPECT_EQ(sounding.Note(i).Y, 0.0f) << i;
    }
}

// --- values that are no readings ---------------------------------------------

TEST(AsciiImport, ReadsTheVoidValuesThatAHeaderLineDeclares)
{
    const struct {
        const char* line;
        std::optional<ColumnVoid> declared;
    } cases[] = {
        {"#COLUMNVOID= 10, 9.999", ColumnVoid{10, 9.999, "9.999"}},
        {"#COLUMNVOID= 2, -999999", ColumnVoid{2, -999999, "-999999"}},
        {"  #columnvoid = 4 , 1e10 \r", ColumnVoid{4, 1e10, "1e10"}},
        {"#COLUMNVOID= 3, 99999.9;!", ColumnVoid{3, 99999.9, "99999.9"}},
        {"#COLUMNVOID= 0, 9", std::nullopt},
        {"#COLUMNVOID= 2.5, 9", std::nullopt},
        {"#COLUMNVOID= 2", std::nullopt},
        {"#COLUMNVOID= 2, none", std::nullopt},
        {"#COLUMNVOIDS= 2, 9", std::nullopt},
        {"#COLUMNINFO= 2, MPa (megaPascal), conusweerstand, 2", std::nullopt},
        {"0.02;9999;0.1;0.1", std::nullopt},
    };
    for (const auto& c : cases) {
        const std::optional<ColumnVoid> read = ColumnVoidOf(c.line);
        ASSERT_EQ(read.has_value(), c.declared.has_value()) << c.line;
        if (!read)
            continue;
        EXPECT_EQ(read->column, c.declared->column) << c.line;
        EXPECT_EQ(read->value, c.declared->value) << c.line;
        EXPECT_EQ(read->text, c.declared->text) << c.line;
    }
}

// A line that holds the value its file declares void in a chosen column is
// no reading: it is left out, and the user hears how many lines, in which
// column, and the first, beside the lines that could not be read.
TEST(AsciiImport, LeavesOutTheLinesThatHoldADeclaredVoidValue)
{
    AsciiImportOptions options;
    options.delimiter = ';';
    options.collapse = false;
    options.valuesStart = 13;
    FakeUiServices ui;
    Data sounding;
    const ImportOutcome outcome =
        ReadSounding(testing::FixturePath("import/declared_void.gef"), options, ui, sounding);
    ASSERT_EQ(outcome.status, ImportStatus::Imported);
    EXPECT_EQ(outcome.readings, 26);
    ASSERT_EQ(sounding.Count(), 26);
    EXPECT_FLOAT_EQ(sounding.depth(0, "m"), 0.6f);
    EXPECT_FLOAT_EQ(sounding.depth(10, "m"), 2.6f);
    EXPECT_FLOAT_EQ(sounding.depth(11, "m"), 3.2f);
    EXPECT_LT(sounding.Maxqc("MPa"), 100);
    EXPECT_EQ(outcome.voidLines.lines, 5);
    EXPECT_EQ(outcome.voidLines.firstLine, 13);
    EXPECT_EQ(ImportNotes(outcome),
              "26 readings were imported.\r5 lines held a value that the file declares void (no value) (the first "
              "is line 13) and were left out: 5 lines with qc 9999 in column 2 (the first is line 13).");

    // Each column that held it is named; a line with a column missing
    // after a void line keeps the values of the reading before.
    Choice fromRow3;
    fromRow3.rowText = "3";
    const ImportRun run =
        RunImport("#COLUMNVOID= 3, 9.999\n#COLUMNVOID= 4, 99.999\n1 2 .03 .04\n2 3 9.999 99.999\n3 4 9.999 .1\n"
                  "4\n",
                  fromRow3);
    ASSERT_TRUE(run.imported);
    ExpectReadings(run.sounding, {{1, 2, .03f, .04f}, {4, 2, .03f, .04f}}, "void lines");
    ASSERT_EQ(run.messages.size(), 1u);
    EXPECT_EQ(run.messages[0].text,
              "2 readings were imported.\r2 lines held a value that the file declares void (no value) (the first is "
              "line 4) and were left out: 2 lines with fs 9.999 in column 3 (the first is line 4), 1 line with u2 "
              "99.999 in column 4 (the first is line 4).\r1 line lacked a chosen column (the first is line 6): such a value "
              "keeps that of the line before, 0 on the first line.\rCheck the columns and the row where the values "
              "start.");
}

// Only what the user imports is matched: a void value of a column not
// chosen, or of fs and u2 when the dialog says they were not measured,
// leaves the line a reading; a file of nothing but void lines imports
// nothing and says why.
TEST(AsciiImport, MatchesTheVoidValuesOfTheColumnsChosen)
{
    Choice cptWithoutFs;
    cptWithoutFs.rowText = "4";
    cptWithoutFs.cptu = false;
    cptWithoutFs.fsOn = false;
    const ImportRun notChosen = RunImport("#COLUMNVOID= 3, 9\n#COLUMNVOID= 4, 9\n#COLUMNVOID= 5, 1\n"
                                          "1 2 9 9 1\n2 3 9 9 1\n",
                                          cptWithoutFs);
    ASSERT_TRUE(notChosen.imported);
    EXPECT_EQ(notChosen.sounding.Count(), 2);
    EXPECT_TRUE(notChosen.messages.empty());

    Choice fromRow2;
    fromRow2.rowText = "2";
    const ImportRun allVoid = RunImport("#COLUMNVOID= 1, -1\n-1 2 3 4\n-1 3 4 5\n", fromRow2);
    EXPECT_FALSE(allVoid.imported);
    EXPECT_EQ(allVoid.outcome.status, ImportStatus::NoReadings);
    ASSERT_EQ(allVoid.messages.size(), 1u);
    EXPECT_NE(allVoid.messages[0].text.find("from row 2 on holds a value that the file declares void in a chosen "
                                            "column: nothing was imported."),
              std::string::npos)
        << allVoid.messages[0].text;
}

// A file without a header declares nothing: markers such as 9999, 99999 or
// 1e10 come in as readings, and the user hears how many lines lie beyond
// what a cone measures, and the first with its value; values within the
// bounds, and fs and u2 a little below 0, are readings like any other.
TEST(AsciiImport, TellsOfValuesBeyondWhatAConeMeasures)
{
    const ImportRun run = RunImport("0.5 2 .01 .1\n1.0 9999 .02 .1\n1.5 3 99999 .1\n2.0 4 .03 1e10\n"
                                    "2.5 200 5 20\n3.0 5 -1 -1\n3.5 6 -.01 -999999\n");
    ASSERT_TRUE(run.imported);
    EXPECT_EQ(run.sounding.Count(), 7);
    EXPECT_FLOAT_EQ(run.sounding.qc(1, "MPa"), 9999.0f);
    EXPECT_EQ(run.outcome.beyondMeasurable.lines, 4);
    EXPECT_EQ(run.outcome.beyondMeasurable.firstLine, 2);
    ASSERT_EQ(run.messages.size(), 1u);
    EXPECT_EQ(run.messages[0].text,
              "7 readings were imported.\r4 lines gave a value beyond what a cone measures (the first is line 2, "
              "qc = 9999 MPa; qc above 200 MPa, fs above 5 MPa or below -1 MPa, u2 above 20 MPa or below -1 MPa): "
              "it may be the file's marker of a missing value; the pile capacity methods refuse such a reading.");

    // The bounds hold in the file's own unit: 99999 KPa of fs is 99.999 MPa,
    // 4000 KPa is 4 MPa.
    AsciiImportOptions kpa;
    kpa.u2Present = false;
    kpa.fsUnit = "KPa";
    FakeUiServices ui;
    Data sounding;
    const ImportOutcome inKpa = ReadSounding(WriteTemp("1 2 99999\n2 3 4000\n"), kpa, ui, sounding);
    EXPECT_EQ(inKpa.beyondMeasurable.lines, 1);
    EXPECT_EQ(inKpa.firstBeyond, "fs = 99999 KPa");
}

// A value is scaled to its base unit in double precision and rounded to a
// single once: 1.017 MPa is 1017000 Pa, not 1016999.94, so that a sounding
// whose file values have at most seven digits saves and reopens bit for bit.
TEST(AsciiImport, ValuesAreRoundedOnceAndReopenBitForBit)
{
    const ImportRun one = RunImport("1.23 1.017 .0123 -.0345\n");
    ASSERT_TRUE(one.imported);
    EXPECT_EQ(one.sounding.qc(0, "Pa"), 1017000.0f);
    EXPECT_EQ(one.sounding.fs(0, "Pa"), 12300.0f);
    EXPECT_EQ(one.sounding.u2(0, "Pa"), -34500.0f);
    EXPECT_EQ(one.sounding.depth(0, "m"), 1.23f);

    Choice pygef;
    pygef.delimiter = 3;
    pygef.consec = false;
    pygef.rowText = "83";
    pygef.columns = {"1", "2", "4", "6"};
    ImportSession run;
    ASSERT_TRUE(run.Open(testing::SoundingPath("pygef_cpt.gef"), pygef));
    ASSERT_TRUE(run.Proceed());
    ASSERT_EQ(run.sounding.Count(), 1004 - 5); // the lines of its declared void value left out

    const std::string file = testing::MakeTempDir() + "/p.sdx";
    {
        IniFile ini;
        run.sounding.Save_to(ini, file);
        ini.CloseIniFiles();
    }
    Data back;
    {
        IniFile ini;
        ASSERT_TRUE(back.Load_from(ini, file));
        ini.CloseIniFiles();
    }
    ASSERT_EQ(back.Count(), run.sounding.Count());
    int differing = 0;
    for (int32_t i = 0; i < run.sounding.Count(); ++i)
        for (const char* q : {"d", "qc", "fs", "u2"}) {
            const std::string name = q;
            auto value = [&](const Data& d) {
                return name == "d" ? d.depth(i, "m") : name == "qc" ? d.qc(i, "Pa") : name == "fs" ? d.fs(i, "Pa")
                                                                                                     : d.u2(i, "Pa");
            };
            if (value(back) != value(run.sounding))
                ++differing;
        }
    EXPECT_EQ(differing, 0);
}

// --- the preview -------------------------------------------------------------

std::string ManyLines(int n)
{
    std::string bytes = "Depth;qc;fs;u2\r\n";
    for (int i = 1; i < n; ++i)
        bytes += std::to_string(i) + ";1.5;.01;.002\r\n";
    return bytes;
}

// The reader that hands out views gives the lines the copying reader gives,
// wherever the 64 KB blocks of the file cut them: a CR LF split between two
// blocks, CR alone, Latin-1, a line longer than a block, no end on the last.
TEST(TextLineReader, ViewsGiveTheSameLinesAsCopies)
{
    const std::size_t block = std::size_t{1} << 16;
    std::vector<std::string> files;
    std::string split(block - 1, 'a');
    split += "\r\nnext\rcr only\n\nlast";
    files.push_back(split);
    std::string many;
    for (int i = 0; i < 20000; ++i)
        many += std::to_string(i) + (i % 3 == 0 ? "\t1.5\r\n" : i % 3 == 1 ? ";\xE9t\xE9\n" : " 2\xC3\xA9\r");
    files.push_back(many);
    files.push_back("short\r\n" + std::string(3 * block + 17, 'x') + "\r\nafter\r\n");
    files.push_back("");
    files.push_back("\r\n\r\n");
    for (const std::string& bytes : files) {
        const std::string path = WriteTemp(bytes);
        TextLineReader copies, views;
        ASSERT_TRUE(copies.Open(path));
        ASSERT_TRUE(views.Open(path));
        std::string copy;
        std::string_view view;
        long line = 0;
        for (;;) {
            const bool more = copies.ReadLine(copy);
            ASSERT_EQ(views.ReadLine(view), more) << "line " << line;
            if (!more)
                break;
            ASSERT_EQ(view, copy) << "line " << line;
            ASSERT_EQ(views.Position(), copies.Position()) << "line " << line;
            ++line;
        }
        EXPECT_EQ(views.Position(), bytes.size());
    }
}

TEST(AsciiPreview, ReadsOnlyTheLinesItShows)
{
    const std::string path = WriteTemp(ManyLines(100000));
    ASCII_Format dialog;
    ASSERT_TRUE(Opened(dialog, path));
    EXPECT_EQ(dialog.Cache().Count(), 24);
    EXPECT_FALSE(dialog.Cache().AtEnd());
    dialog.ChangeRowText("1000");
    EXPECT_EQ(dialog.Cache().Count(), 1023);
    // Going back reads nothing more.
    dialog.ChangeRowText("2");
    EXPECT_EQ(dialog.Cache().Count(), 1023);
    EXPECT_EQ(dialog.Caption(), "Import ASCII File: " + path);
}

// A line of a million fields, or a file that is one long line without a
// line end, costs the preview no more than a line of the fields it shows;
// the import still reads every field.
TEST(AsciiPreview, ShowsABoundedPartOfVeryLongLines)
{
    std::string wide;
    for (int k = 1; k <= 1000000; ++k)
        wide += std::to_string(k % 10) + " ";
    wide += "7.5\n";
    const std::string wideFile = WriteTemp(wide + "1 2 3 4\n", "wide.txt");
    const std::string endless = WriteTemp(std::string(3 << 20, 'x') + "\xC3\xA9" + std::string(1000, 'y'), "endless.txt");

    for (const std::string& path : {wideFile, endless}) {
        SCOPED_TRACE(path);
        ASCII_Format dialog;
        ASSERT_TRUE(Opened(dialog, path));
        const Preview& preview = dialog.CurrentPreview();
        EXPECT_LE(preview.columnCount, Preview::kMaxColumns);
        EXPECT_LE(preview.header.size(), static_cast<size_t>(Preview::kMaxColumns));
        for (const PreviewRow& row : preview.rows)
            EXPECT_LE(row.fields.size(), static_cast<size_t>(Preview::kMaxColumns));
        EXPECT_LE(dialog.Cache().Count(), 2);
        LineCache cache;
        ASSERT_TRUE(cache.Open(path));
        EXPECT_LE(cache.Line(1).size(), LineCache::kMaxLineBytes);
        EXPECT_GT(cache.Line(1).size(), LineCache::kMaxLineBytes - 8);
    }
    {
        ImportSession run;
        ASSERT_TRUE(run.Open(wideFile));
        EXPECT_EQ(run.dialog.CurrentPreview().columnCount, Preview::kMaxColumns);
        EXPECT_EQ(run.dialog.CurrentPreview().rows[1].fields, (std::vector<std::string>{"1", "2", "3", "4"}));
        run.dialog.SetColumnText(ASCII_Format::QcCol, "1000001");
        ASSERT_TRUE(run.Proceed());
        EXPECT_FLOAT_EQ(run.sounding.qc(0, "MPa"), 7.5f);
    }
}

TEST(AsciiPreview, ShowsFieldsLineNumbersAndTitles)
{
    const std::string path = WriteTemp("Depth;qc;fs;u2\n1;2;3;4\n5;6;7;8;9\n");
    ASCII_Format dialog;
    ASSERT_TRUE(Opened(dialog, path));

    // Blank-delimited: one field per line, headed by the first line.
    const Preview& p = dialog.CurrentPreview();
    ASSERT_EQ(p.rows.size(), 24u);
    EXPECT_EQ(p.columnCount, 1);
    EXPECT_EQ(p.header, std::vector<std::string>{"Depth;qc;fs;u2"});

    dialog.ClickDeli(3);
    EXPECT_TRUE(dialog.Consec()); // unchanged by a delimiter other than Space
    EXPECT_EQ(p.columnCount, 5);
    EXPECT_EQ(p.header, (std::vector<std::string>{"Depth", "qc", "fs", "u2", "5"}));
    EXPECT_EQ(p.rows[0].lineNo, 1);
    EXPECT_EQ(p.rows[2].fields, (std::vector<std::string>{"5", "6", "7", "8", "9"}));
    // Past the end of the file the rows are empty.
    EXPECT_EQ(p.rows[3].lineNo, 4);
    EXPECT_EQ(p.rows[3].fields, std::vector<std::string>{""});
    EXPECT_TRUE(dialog.Cache().AtEnd());

    // Values from row 2: the rows move, the titles stay.
    dialog.ChangeRowText("2");
    EXPECT_EQ(p.rows[0].lineNo, 2);
    EXPECT_EQ(p.rows[0].fields, (std::vector<std::string>{"1", "2", "3", "4"}));
    EXPECT_EQ(p.header[0], "Depth");

    // A title row that is not read keeps the column numbers.
    dialog.ChangeTitleRowText("40");
    EXPECT_EQ(p.header, (std::vector<std::string>{"1", "2", "3", "4", "5"}));
}

TEST(AsciiPreview, ShowsLatin1LinesAsUtf8)
{
    const std::string path = WriteTemp("Tiefe (m)\t\xb0\xe4\n\xc2\xb0 ok\t1\n");
    ASCII_Format dialog;
    ASSERT_TRUE(Opened(dialog, path));
    dialog.ClickDeli(2);
    const Preview& p = dialog.CurrentPreview();
    EXPECT_EQ(p.rows[0].fields, (std::vector<std::string>{"Tiefe (m)", "\xc2\xb0\xc3\xa4"}));
    EXPECT_EQ(p.rows[1].fields, (std::vector<std::string>{"\xc2\xb0 ok", "1"})); // valid UTF-8 stays
}

TEST(AsciiPreview, ShowsTheRealSoundingFromItsValues)
{
    ASCII_Format dialog;
    ASSERT_TRUE(Opened(dialog, testing::SoundingPath("pygef_cpt.gef")));
    dialog.ClickDeli(3);
    dialog.SetConsec(false);
    dialog.ChangeRowText("83");
    dialog.ChangeTitleRowText("5"); // a COLUMNINFO line of the header
    const Preview& p = dialog.CurrentPreview();
    EXPECT_EQ(dialog.Cache().Count(), 106);
    EXPECT_EQ(p.columnCount, 11); // ten values and the record mark
    EXPECT_EQ(p.rows[1].fields[1], "  0.013");
    EXPECT_EQ(p.rows[1].fields[10], "!");
}

// --- the dialog's own rules ---------------------------------------------------

TEST(AsciiFormatRules, RowBoxesSpinButtonsAndDelimiters)
{
    const std::string path = WriteTemp("1 2 3 4\n");
    ASCII_Format dialog;
    ASSERT_TRUE(Opened(dialog, path));

    const struct {
        const char* typed;
        const char* shown;
        long start;
    } changes[] = {
        {"3", "3", 3}, {"2.6", "3", 3}, {"2.5", "2", 2}, {"0", "0", 0}, {"", "", 0}, {"-4", "-4", -4},
        {"abc", "abc", 0}, {"7x", "7", 7}, {"1e30", "2147483647", 2147483647},
    };
    for (const auto& c : changes) {
        dialog.ChangeRowText(c.typed);
        EXPECT_EQ(dialog.RowText(), c.shown) << c.typed;
        EXPECT_EQ(dialog.ValuesStart(), c.start) << c.typed;
    }
    dialog.ChangeRowText("0");
    dialog.EnterRowText();
    EXPECT_EQ(dialog.RowText(), "1");

    const struct {
        const char* from;
        bool up;
        const char* to;
    } spins[] = {
        // A typed "2.7" is already shown as "3".
        {"2.7", true, "4"}, {"2.7", false, "2"}, {"0.4", true, "1"}, {"1", false, "1"}, {"0", false, "1"},
        {"-3", true, "-2"}, {"-2.6", true, "-2"}, {"abc", true, "1"}, {"3.4", false, "2"},
    };
    for (const auto& s : spins) {
        dialog.ChangeRowText(s.from);
        dialog.SpinRow(s.up);
        EXPECT_EQ(dialog.RowText(), s.to) << s.from << (s.up ? " up" : " down");
        dialog.ChangeTitleRowText(s.from);
        dialog.SpinTitleRow(s.up);
        EXPECT_EQ(dialog.TitleRowText(), s.to) << s.from << (s.up ? " up" : " down");
    }

    dialog.SetConsec(false);
    dialog.ClickDeli(1);
    EXPECT_FALSE(dialog.Consec());
    EXPECT_EQ(dialog.Marker(), ",");
    dialog.ClickDeli(2);
    EXPECT_EQ(dialog.Marker(), "\t");
    dialog.ClickDeli(0);
    EXPECT_TRUE(dialog.Consec());
    EXPECT_EQ(dialog.Marker(), " ");
    EXPECT_FALSE(dialog.TensionTest());
    EXPECT_FLOAT_EQ(dialog.dz, 0.0f);
    EXPECT_FLOAT_EQ(dialog.a(), 0.8f);
}

TEST(AsciiFormatRules, ColumnButtonsTakeTheClickedColumn)
{
    ASCII_Format dialog;
    EXPECT_EQ(dialog.ClickViewerColumn(5), -1);
    dialog.SetColumnButton(ASCII_Format::QcCol, true);
    dialog.SetColumnButton(ASCII_Format::UCol, true);
    EXPECT_EQ(dialog.ClickViewerColumn(7), ASCII_Format::UCol);
    EXPECT_EQ(dialog.ucol(), 7);
    // The u2 button cannot be used for a CPT: the next pressed one takes it.
    dialog.ClickCPT(false);
    EXPECT_FALSE(dialog.ColumnButtonEnabled(ASCII_Format::UCol));
    EXPECT_EQ(dialog.ClickViewerColumn(9), ASCII_Format::QcCol);
    EXPECT_EQ(dialog.qcCol(), 9);
    EXPECT_EQ(dialog.ucol(), 7);
    dialog.SetColumnText(ASCII_Format::DepthCol, "2.5");
    EXPECT_EQ(dialog.dCol(), 2);
}

TEST(AsciiFormatRules, ActivationSelectsTheFirstUnitOfEveryList)
{
    const std::string path = WriteTemp("1 2 3 4\n");
    ASCII_Format dialog;
    dialog.SetUnit(0, "ft");
    dialog.SetUnit(2, "psi");
    ASSERT_TRUE(Opened(dialog, path));
    EXPECT_EQ(dialog.Unit(0), "m");
    EXPECT_EQ(dialog.Unit(2), "MPa");
    EXPECT_EQ(PressureUnitChoices().size(), 11u);
    EXPECT_EQ(PressureUnitChoices()[2], "mwc");
}

} // namespace
} // namespace sondrix
