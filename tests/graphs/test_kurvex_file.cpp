/*
 * Tests the Kurvex export of a CPT sounding by comparing its text with a line list built from the
 * same readings. SplitCrLf cuts the produced text at CR LF, and Items breaks each line at commas
 * while keeping quoted strings whole. ExpectSameFile then matches strings exactly and numbers by
 * value. The first test builds the document from a three-reading fixture in metric and in English
 * units. The second writes a hand-made document with unreadable points, and the third drives
 * ExportCPTKurvex through a fake file chooser and fake UI to cover cancel, a written file, a
 * failed write and an empty sounding.
 */
#include "graphs/cpt_kurvex.h"
#include "graphs/kurvex_file.h"

#include "core/data.h"
#include "core/info_form.h"
#include "base/number_text.h"
#include "core/units.h"
#include "support/fake_ui_services.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace sondrix {
namespace {

namespace fs = std::filesystem;
using testing::FakeUiServices;

// Returns the text between CR LF ends. A final piece with no CR LF gets a marker appended, so it
// can never equal an expected line. Text ending in CR LF gives no trailing empty entry:
// "a\r\n\r\n" gives {"a", ""}.
std::vector<std::string> SplitCrLf(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find("\r\n", start);
        if (end == std::string::npos) {
            lines.push_back(text.substr(start) + "<no CR LF>");
            break;
        }
        lines.push_back(text.substr(start, end - start));
        // Skips both characters of the line end.
        start = end + 2;
    }
    return lines;
}

std::vector<std::string> Items(const std::string& line)
{
    // Commas inside a quoted string belong to it.
    std::vector<std::string> items;
    // An empty line gives no items, so it matches only an expected empty line. A non-empty line
    // gives at least one item: "4,1" gives {"4", "1"}.
    if (line.empty())
        return items;
    std::string item;
    bool quoted = false;
    for (char c : line) {
        // The quote stays in the item, which lets ExpectSameFile tell strings from numbers by the
        // first character.
        if (c == '"')
            quoted = !quoted;
        if (c == ',' && !quoted) {
            items.push_back(item);
            item.clear();
        } else {
            item += c;
        }
    }
    // The piece after the last comma is kept even when empty: "0," gives {"0", ""}.
    items.push_back(item);
    return items;
}

// Strings and the structure exactly; numbers by value (7 significant digits).
void ExpectSameFile(const std::string& actual, const std::vector<std::string>& expected)
{
    // Passes only if the first LF follows a CR. Text with no LF fails too, because npos + 1 wraps
    // to 0 while find('\n') gives npos.
    ASSERT_EQ(actual.find('\n'), actual.find("\r\n") + 1) << "every line ends with CR LF";
    const std::vector<std::string> lines = SplitCrLf(actual);
    ASSERT_EQ(lines.size(), expected.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::vector<std::string> a = Items(lines[i]), e = Items(expected[i]);
        ASSERT_EQ(a.size(), e.size()) << "line " << i + 1 << ": " << lines[i];
        for (std::size_t k = 0; k < a.size(); ++k) {
            // An expected item that is neither empty nor quoted is a number. The actual item must
            // then be unquoted, contain no space and be near by value.
            if (!e[k].empty() && e[k][0] != '"') {
                ASSERT_FALSE(a[k].empty() || a[k][0] == '"') << "line " << i + 1 << ": " << lines[i];
                EXPECT_EQ(a[k].find(' '), std::string::npos) << "line " << i + 1;
                const double want = Val(e[k]), got = Val(a[k]);
                // The tolerance is 2e-6 relative, or 2e-6 absolute below 1: an expected 180
                // accepts anything from 179.99964 to 180.00036.
                EXPECT_NEAR(got, want, 2e-6 * std::max(1.0, std::fabs(want)))
                    << "line " << i + 1 << ": " << lines[i] << " expected " << expected[i];
            } else {
                EXPECT_EQ(a[k], e[k]) << "line " << i + 1;
            }
        }
    }
}

// Nine significant digits keep the expected text finer than the comparison's tolerance: 36 prints
// as "36" and 1/3 as "0.333333333".
std::string N(double v)
{
    std::ostringstream s;
    s.precision(9);
    s << v;
    return s.str();
}

// Three readings at 1, 2 and 3 m: qc 1.5, 2.5 and 12.5 MPa, fs 20, 30 and
// 180 kPa, u2 10, 20 and 50 kPa; shown in feet, tsf and psf, which the
// export does not follow.
struct ThreeReadings {
    Data sounding;
    InfoForm info;
    ThreeReadings()
    {
        // The display units differ from the m and MPa the values are set in. Matching ExpectedFile
        // shows the export converts on its own metric flag.
        sounding.DepthUnit = "ft";
        sounding.qcUnit = "tsf";
        sounding.fsUnit = sounding.uUnit = "psf";
        const double qc[] = {1.5, 2.5, 12.5}, fsv[] = {0.02, 0.03, 0.18}, u[] = {0.01, 0.02, 0.05};
        for (int i = 0; i < 3; ++i) {
            sounding.AddItem();
            sounding.SetDepth(i, "m", i + 1);
            sounding.SetQc(i, "MPa", qc[i]);
            sounding.SetFs(i, "MPa", fsv[i]);
            sounding.SetU2(i, "MPa", u[i]);
            // The fs/qc ratios are 0.01333, 0.012 and 0.0144, and ExpectedFile reads the widened
            // range back through MaxRf.
            sounding.WidenRfRange(fsv[i] / qc[i]);
        }
        info.SetInfoLine(0, "Site A, bore 7");
        info.SetInfoLine(2, "Tested 2024");
    }
};

// Builds the 95 expected lines in this order: 7 header lines, 20 flags, 16 axis numbers, 2 fixed
// lines, 4 titles, 4 empty strings, 10 pairs, 4 graph records, 8 column records, 4 blocks of 1 + 3
// lines and 4 empty lines.
std::vector<std::string> ExpectedFile(const Data& s, bool metric)
{
    const double toFt = metric ? 1 : 1 / kMetresPerFoot;
    const double toQ = metric ? 1 : kKsiPerMPa;         // MPa -> ksi
    const double toF = metric ? 1000 : 1000 * kKsiPerMPa; // MPa -> KPa or psi
    const std::string ud = metric ? "m" : "ft", u1 = metric ? "MPa" : "ksi", u2 = metric ? "KPa" : "psi";
    const double depth[] = {1, 2, 3}, qc[] = {1.5, 2.5, 12.5}, fsv[] = {0.02, 0.03, 0.18},
                 u[] = {0.01, 0.02, 0.05};
    // The first x axis ends at the larger of the qc and fs maxima, each in its own unit. In metric
    // that is max(12.5, 180) = 180. d is the deepest reading, 3 m, converted to feet when English.
    const double m = std::max(12.5 * toQ, 0.18 * toF), d = 3 * toFt, r = s.MaxRf();
    std::vector<std::string> l = {"\"KURVEX 2.0\"", "4", "\"Site A, bore 7\"", "\"\"", "\"\"", "\"Tested 2024\"",
                                  "\"\""};
    for (int f : {1, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0})
        l.push_back(std::to_string(f));
    // Each axis gives four numbers: 0, its end, and a fifth of the end twice. The Rf axis ends at
    // 100 times MaxRf, so the Rf values are in percent.
    for (double v : {0.0, m, m / 5, m / 5, 0.0, d, d / 5, d / 5, 0.0, 100 * r, 20 * r, 20 * r, 0.0, d, d / 5, d / 5})
        l.push_back(N(v));
    l.push_back("0,0,0,0");
    l.push_back("4,1,1,1,1,1");
    l.push_back("\"qc (" + u1 + "), fs (" + u2 + "), u (" + u2 + ")\"");
    l.push_back("\"Depth (" + ud + ")\"");
    l.push_back("\"Rf (%)\"");
    l.push_back("\"Depth (" + ud + ")\"");
    for (int i = 0; i < 4; ++i)
        l.push_back("\"\"");
    // The first four of the ten pairs are -1,-1 and the rest 0,0.
    for (int i = 0; i < 10; ++i)
        l.push_back(i < 4 ? "-1,-1" : "0,0");
    l.push_back("1,\"Graph 1\",-1,-1,0,0,1,12,1,0");
    l.push_back("2,\"Graph 2\",-1,-1,0,0,1,2,1,0");
    l.push_back("3,\"Graph 3\",0,-1,0,0,1,3,1,0");
    l.push_back("4,\"Graph 4\",-1,-1,0,0,1,9,1,0");
    // Each curve repeats the depth column record before its own value column record, and the value
    // columns are numbered 2, 4, 6 and 8.
    const std::string depthColumn = "1,\"Depth\",\"(" + ud + ")\",2";
    for (const std::string& column : {"2,\"qc\",\"(" + u1 + ")\",2", "4,\"fs\",\"(" + u2 + ")\",2",
                                      std::string("6,\"Rf\",\"(%)\",2"), "8,\"u\",\"(" + u2 + ")\",2"}) {
        l.push_back(depthColumn);
        l.push_back(column);
    }
    for (int k = 1; k <= 4; ++k) {
        // The block header gives the curve number, the count of points that follow, 1, and the
        // value column number.
        l.push_back(std::to_string(k) + ",3,1," + std::to_string(2 * k));
        for (int i = 0; i < 3; ++i) {
            // Rf is 100 fs/qc and needs no unit conversion. For the third reading, 100 × 0.18 /
            // 12.5 = 1.44.
            const double v = k == 1 ? qc[i] * toQ : k == 2 ? fsv[i] * toF : k == 3 ? 100 * fsv[i] / qc[i] : u[i] * toF;
            l.push_back(N(depth[i] * toFt) + "," + N(v));
        }
    }
    for (int i = 0; i < 4; ++i)
        l.push_back("");
    return l;
}

TEST(KurvexFile, ACPTExportOfThreeReadingsInMetricAndEnglishUnits)
{
    ThreeReadings t;
    for (bool metric : {true, false}) {
        SCOPED_TRACE(metric ? "metric" : "English");
        const std::string text = KurvexText(CPTKurvexDocument(t.sounding, t.info, metric));
        ExpectSameFile(text, ExpectedFile(t.sounding, metric));
        // 95 is the count of lines listed for ExpectedFile.
        EXPECT_EQ(SplitCrLf(text).size(), 95u);
    }
    // The first x axis takes the larger of the two maxima, each in its unit:
    // 180 KPa against 12.5 MPa.
    const std::vector<std::string> lines = SplitCrLf(KurvexText(CPTKurvexDocument(t.sounding, t.info, true)));
    // lines[28] is the first x axis end and lines[29] its fifth: 180 / 5 = 36.
    EXPECT_EQ(lines[28], "180");
    EXPECT_EQ(lines[29], "36");
}

TEST(KurvexFile, NumbersAreInvariantAndUnreadablePointsAreLeftOutOfTheCount)
{
    KurvexDocument d;
    KurvexCurve c;
    c.valueColumn = {2, "Total Resistance ", "KN"};
    // The NaN depth and the infinite value make two points unwritable. The tiny depth 1e-7 is
    // still written.
    c.points = {{0.5, -12.25}, {std::nan(""), 1}, {2, INFINITY}, {1e-7, 1234567}};
    d.curves.push_back(c);
    const std::vector<std::string> lines = SplitCrLf(KurvexText(d));
    // 63 header lines, 1 graph record, 2 column records, a block header, the 2 written points and
    // 4 empty lines.
    ASSERT_EQ(lines.size(), 63u + 1 + 2 + 1 + 2 + 4);
    // The curve count follows the one curve pushed.
    EXPECT_EQ(lines[1], "1");
    EXPECT_EQ(lines[63], "1,\"Graph 1\",-1,-1,0,0,1,0,1,0");
    // The title keeps its trailing space, and the unit is wrapped in parentheses.
    EXPECT_EQ(lines[65], "2,\"Total Resistance \",\"(KN)\",2");
    EXPECT_EQ(lines[66], "1,2,1,2") << "the header counts the lines written";
    EXPECT_EQ(lines[67], "0.5,-12.25");
    // Small values use an exponent with a capital E and two exponent digits, while 1234567 keeps
    // all seven digits.
    EXPECT_EQ(lines[68], "1E-07,1234567");
}

TEST(KurvexFile, TheExportAsksForTheFileRefusesAnEmptySoundingAndTellsAFailedWrite)
{
    const fs::path dir = fs::path(::testing::TempDir()) / "kurvex_export";
    // Starting from an empty directory lets is_empty and the entry count below see only this
    // test's output.
    fs::remove_all(dir);
    fs::create_directories(dir);
    ThreeReadings t;
    FakeUiServices ui;
    FileChoiceRequest asked;
    std::optional<std::string> answer;
    // The chooser records each request and returns answer, and an empty optional acts as a cancel.
    auto chooser = [&](const FileChoiceRequest& r) {
        asked = r;
        return answer;
    };

    // Cancel: no file, no message.
    EXPECT_FALSE(ExportCPTKurvex(t.sounding, t.info, true, chooser, ui));
    EXPECT_EQ(asked.title, "Export Kurvex File");
    EXPECT_EQ(asked.filter, "Kurvex (*.kv*)|*.kv*");
    EXPECT_EQ(asked.fileName, "CPT.kvx");
    EXPECT_TRUE(asked.askBeforeOverwrite);
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_TRUE(fs::is_empty(dir));

    const fs::path file = dir / "CPT.kvx";
    // Choosing a path makes the export write there.
    answer = file.string();
    EXPECT_TRUE(ExportCPTKurvex(t.sounding, t.info, false, chooser, ui));
    // Reading in binary keeps the CR LF ends, so the file can be compared byte for byte with
    // KurvexText.
    std::ifstream in(file, std::ios::binary);
    const std::string written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(written, KurvexText(CPTKurvexDocument(t.sounding, t.info, false)));
    // The only entry is the written file.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1) << "no temporary left";

    // A folder of that name cannot be written: the message names the file.
    answer = (dir / "sub").string();
    // A directory at the chosen path makes the write fail.
    fs::create_directories(dir / "sub");
    EXPECT_FALSE(ExportCPTKurvex(t.sounding, t.info, true, chooser, ui));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_NE(ui.LastMessage().find((dir / "sub").string()), std::string::npos) << ui.LastMessage();

    // An empty sounding is refused before any dialog.
    Data empty;
    // Clearing the request first means an empty title afterwards proves that no dialog was opened.
    asked = {};
    EXPECT_FALSE(ExportCPTKurvex(empty, t.info, true, chooser, ui));
    EXPECT_EQ(ui.LastMessage(), kNoDataToExport);
    EXPECT_TRUE(asked.title.empty());
}

} // namespace
} // namespace sondrix
