#include "piles/meytum_pile.h"

#include "core/ascii_import.h"
#include "core/ini_file.h"
#include "core/units.h"
#include "piles/pile_test_support.h"
#include "support/fake_ui_services.h"
#include "support/fixtures.h"
#include "support/gef_soundings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace sondrix {
namespace {

using testing::MakePile;
using testing::MakeSounding;
using testing::PileRunFixture;

// Six readings every metre; fs in KPa.
Data TinySounding(bool fsPresent = true)
{
    return MakeSounding({{1, 2, 10}, {2, 4, 30}, {3, 6, 20}, {4, 8, 80}, {5, 10, 40}, {6, 12, 50}}, fsPresent);
}

constexpr int kMeyerhofWindow = 6, kMeyerhofSummary = 4;
constexpr int kTumayWindow = 5, kTumaySummary = 6;

struct MeyerhofCase {
    const char* name;
    float b;
    int condition;
    int bored;
    float penetration;
    bool fsPresent;
    double Rt, Rs, rtt, rsRow2KPa, RsRow2;
};

// The toe at 4 m, At 0.1 m², Ap 1 m²/m.
// b 0.4: zone 2.4..4.4 m holds 3 m and 4 m: qca = 7, Rt = 1000 × 0.1 × 7 = 700.
// Shaft rs = min(qc/200, fs) = 10, 20, 20, 40 KPa; dz 0, 1, 1, 1: Rs = 80.
// b 1: zone 0..5 m: qca = 6; dense sand Cb = (1.5/2)³ = 0.421875: Rt = 253.125.
// Without fs rs = qc/200: Rs = 20 + 30 + 40 = 90.
const MeyerhofCase kMeyerhofCases[] = {
    {"driven", 0.4f, 0, 0, 1, true, 700, 80, 7, 20, 20},
    {"bored", 0.4f, 0, 1, 1, true, 231, 40, 7, 10, 10},
    {"no installation counts as bored", 0.4f, 0, -1, 1, true, 231, 40, 7, 10, 10},
    {"narrow pile ignores the condition", 0.4f, 3, 0, 1, true, 700, 80, 7, 20, 20},
    {"wide pile in dense sand", 1.0f, 3, 0, 1, true, 253.125, 80, 6, 20, 20},
    {"wide pile without a condition", 1.0f, 0, 0, 1, true, 600, 80, 6, 20, 20},
    {"penetration doubles the toe", 0.4f, 0, 0, 2, true, 1400, 80, 7, 20, 20},
    {"without fs the shaft is qc/200", 0.4f, 0, 0, 1, false, 700, 90, 7, 20, 20},
};

TEST(MeyerhofMethod, ToeAndShaftByHand)
{
    for (const MeyerhofCase& c : kMeyerhofCases) {
        SCOPED_TRACE(c.name);
        PileRunFixture f;
        MeyTumPile pile;
        pile.MeyTumMethod = "Meyerhof";
        pile.meyerhof.SoilCondition = c.condition;
        pile.meyerhof.Bored = c.bored;
        pile.meyerhof.Penetration = c.penetration;
        const Data data = TinySounding(c.fsPresent);
        const RunOutcome outcome =
            pile.RunAnalysis(PileRunInputs{data, MakePile(c.b, 4, 1, 0.1f), f.units}, f.Sinks(), f.host, f.guard);
        ASSERT_TRUE(outcome.done) << outcome.message;

        ResultForm& window = f.results(kMeyerhofWindow);
        EXPECT_EQ(window.Method, "Meyerhof");
        EXPECT_NEAR(f.summary.Rt(kMeyerhofSummary), c.Rt, 0.1);
        EXPECT_NEAR(f.summary.Rs(kMeyerhofSummary), c.Rs, 0.1);
        EXPECT_NEAR(f.summary.R(kMeyerhofSummary), c.Rt + c.Rs, 0.1);
        EXPECT_NEAR(window.Ru(), c.Rt + c.Rs, 0.1);
        EXPECT_EQ(window.rtt_val(), c.rtt == 7 ? "7.00 MPa" : "6.00 MPa");
        // Rows of 2 m (row 1) and 4 m (row 3): rs kept in MPa, Rs in kN; the
        // last row's Rs and the mobilised value agree with the total.
        ASSERT_EQ(window.ShaftEntryCount(), 3);
        EXPECT_NEAR(1000 * window.ShaftValue(1, 4), c.rsRow2KPa, 0.1);
        EXPECT_NEAR(window.ShaftValue(1, 5), c.RsRow2, 0.1);
        EXPECT_NEAR(window.ShaftValue(3, 5), c.Rs, 0.1);
        EXPECT_NEAR(window.Mobilized(4), c.Rs, 0.1);
        EXPECT_EQ(window.ShaftGrid().TextValue(3, 6), "Sand");
        EXPECT_FALSE(f.summary.Used(kTumaySummary));
    }
}

TEST(MeyerhofMethod, EnglishUnitsGiveKipAndKsi)
{
    PileRunFixture f;
    f.units = UnitSystem::English;
    MeyTumPile pile;
    pile.MeyTumMethod = "Meyerhof";
    pile.meyerhof.Bored = 0;
    const Data data = TinySounding();
    ASSERT_TRUE(pile.RunAnalysis(PileRunInputs{data, MakePile(0.4f, 4, 1, 0.1f), f.units}, f.Sinks(), f.host,
                                 f.guard)
                    .done);
    ResultForm& window = f.results(kMeyerhofWindow);
    EXPECT_NEAR(window.Ru(), 780 / kKNPerKip, 0.1 / kKNPerKip);
    EXPECT_EQ(window.rtt_val(), "1ksi"); // 7 MPa = 1.015 ksi
    EXPECT_NEAR(f.summary.R(kMeyerhofSummary), 780, 0.1);
    EXPECT_EQ(window.ShaftUnit(4), "ksi");
    EXPECT_EQ(window.ShaftUnit(5), "kip");
}

// Tumay, b 0.25 m, toe at 4 m: zone 2..5 m, readings 2 m .. 5 m, the toe at
// 4 m. Below the toe qc1 = qcmin = 10; the running minimum up from the toe is
// 8, 6, 4: qc2 = 6; q = ((10 + 10)/2 + 6)/2 = 8, Rt = 1000 × 0.1 × 8 = 800.
// Shaft rs = K × fs with K = 0.5 + 9.5 exp(-90 fs[MPa]); dz 1 m, Ap 1:
// 30 KPa: K 1.138452, rs 34.1536; 20 KPa: 2.070340, 41.4068;
// 80 KPa: 0.507093, 40.5674; Rs = 116.1278.
TEST(TumayMethod, ToeAverageAndShaftLawByHand)
{
    PileRunFixture f;
    MeyTumPile pile;
    pile.MeyTumMethod = "Tumay";
    const Data data = TinySounding();
    const RunOutcome outcome =
        pile.RunAnalysis(PileRunInputs{data, MakePile(0.25f, 4, 1, 0.1f), f.units}, f.Sinks(), f.host, f.guard);
    ASSERT_TRUE(outcome.done) << outcome.message;
    ResultForm& window = f.results(kTumayWindow);
    EXPECT_EQ(window.Method, "Tumay");
    EXPECT_EQ(window.ToeEntryCount(), 0);
    EXPECT_EQ(window.rtt_val(), "8.00 MPa");
    EXPECT_NEAR(f.summary.Rt(kTumaySummary), 800, 0.1);
    EXPECT_NEAR(f.summary.Rs(kTumaySummary), 116.1278, 0.1);
    EXPECT_NEAR(window.Ru(), 916.1278, 0.1);
    ASSERT_EQ(window.ShaftEntryCount(), 3);
    EXPECT_NEAR(window.ShaftValue(1, 4), std::exp(-2.7), 1e-6);
    EXPECT_NEAR(window.ShaftValue(1, 5), 1.138452, 1e-5);
    EXPECT_NEAR(1000 * window.ShaftValue(1, 6), 34.1536, 0.01);
    EXPECT_NEAR(window.ShaftValue(2, 5), 2.070340, 1e-5);
    EXPECT_NEAR(1000 * window.ShaftValue(2, 6), 41.4068, 0.01);
    EXPECT_EQ(TumayMethod::ShaftFactor(0), 10);
    EXPECT_NEAR(TumayMethod::ShaftFactor(1), 0.5, 1e-12);
}

TEST(MeyTumPile, EachMethodFillsOnlyItsOwnWindowAndSummaryEntry)
{
    PileRunFixture f;
    MeyTumPile pile;
    pile.meyerhof.Bored = 0;
    const Data data = TinySounding();
    const PileGeometry geometry = MakePile(0.25f, 4, 1, 0.1f);
    auto run = [&](const char* method, const Data& d) {
        pile.MeyTumMethod = method;
        return pile.RunAnalysis(PileRunInputs{d, geometry, f.units}, f.Sinks(), f.host, f.guard);
    };
    ASSERT_TRUE(run("Meyerhof", data).done);
    ASSERT_TRUE(run("Tumay", data).done);
    EXPECT_TRUE(f.summary.Used(kMeyerhofSummary));
    EXPECT_TRUE(f.summary.Used(kTumaySummary));
    const float meyerhofR = f.summary.R(kMeyerhofSummary);
    EXPECT_EQ(f.results(kMeyerhofWindow).Method, "Meyerhof");

    // Tumay again on stronger ground: only Tumay's entry and window change.
    const Data stronger =
        MakeSounding({{1, 4, 20}, {2, 8, 60}, {3, 12, 40}, {4, 16, 160}, {5, 20, 80}, {6, 24, 100}});
    const float tumayBefore = f.summary.R(kTumaySummary);
    ASSERT_TRUE(run("Tumay", stronger).done);
    EXPECT_GT(f.summary.R(kTumaySummary), tumayBefore);
    EXPECT_FLOAT_EQ(f.summary.R(kMeyerhofSummary), meyerhofR);
    EXPECT_EQ(f.results(kMeyerhofWindow).Method, "Meyerhof");

    pile.MeyTumMethod.clear();
    EXPECT_FALSE(pile.RunAnalysis(PileRunInputs{data, geometry, f.units}, f.Sinks(), f.host, f.guard).done);
}

TEST(MeyTumPile, TheFramesRefusalsApply)
{
    PileRunFixture f;
    MeyTumPile pile;
    pile.MeyTumMethod = "Tumay";
    const Data data = TinySounding();
    // The toe at the last reading: Tumay's zone holds no reading below it.
    const RunOutcome outcome =
        pile.RunAnalysis(PileRunInputs{data, MakePile(0.25f, 6, 1, 0.1f), f.units}, f.Sinks(), f.host, f.guard);
    EXPECT_FALSE(outcome.done);
    EXPECT_NE(outcome.message.find("Tumay"), std::string::npos);
    EXPECT_FALSE(f.summary.Used(kTumaySummary));
    pile.MeyTumMethod = "Meyerhof";
    EXPECT_FALSE(
        pile.RunAnalysis(PileRunInputs{data, MakePile(0.25f, 7, 1, 0.1f), f.units}, f.Sinks(), f.host, f.guard)
            .done);
}

TEST(MeyerhofParameters, ProjectSectionRoundTrip)
{
    const std::string file =
        (std::filesystem::temp_directory_path() / ("sondrix_meyerhof_" + std::to_string(::getpid()) + ".ini"))
            .string();
    IniFile ini;
    MeyerhofParameters saved;
    saved.SoilCondition = 2;
    saved.Bored = 1;
    saved.Penetration = 1.5f;
    saved.SaveTo(ini, file);
    MeyerhofParameters loaded;
    loaded.LoadFrom(ini, file);
    EXPECT_EQ(loaded.SoilCondition, 2);
    EXPECT_EQ(loaded.Bored, 1);
    EXPECT_FLOAT_EQ(loaded.Penetration, 1.5f);
    loaded.Unload();
    EXPECT_EQ(loaded.SoilCondition, 0);
    EXPECT_EQ(loaded.Bored, -1);
    EXPECT_FLOAT_EQ(loaded.Penetration, 1);
    std::filesystem::remove(file);
}

} // namespace
} // namespace sondrix

namespace sondrix {
namespace {

// A registry sounding of 1261 readings; a driven 0.4 m square pile to 10 m.
TEST(MeyTumPile, SampleSoundingGivesPlausibleTotals)
{
    testing::FakeUiServices ui;
    const AsciiImportOptions options = testing::RegistrySoundingOptions();
    Data sounding;
    ASSERT_EQ(ReadSounding(testing::SoundingPath("GEOLibPlus_CPT000000217393_IMBRO.gef"), options, ui, sounding)
                  .status,
              ImportStatus::Imported);
    PileRunFixture f;
    MeyTumPile pile;
    pile.meyerhof.Bored = 0;
    const PileGeometry geometry = MakePile(0.4f, 10, 1.6f, 0.16f);
    for (const char* method : {"Meyerhof", "Tumay"}) {
        pile.MeyTumMethod = method;
        const RunOutcome outcome = pile.RunAnalysis(PileRunInputs{sounding, geometry, f.units}, f.Sinks(), f.host, f.guard);
        ASSERT_TRUE(outcome.done) << method << ": " << outcome.message;
    }
    for (int s : {kMeyerhofSummary, kTumaySummary}) {
        std::printf("summary %d: Rt %.1f kN, Rs %.1f kN, Ru %.1f kN\n", s, f.summary.Rt(s), f.summary.Rs(s),
                    f.summary.R(s));
        EXPECT_GT(f.summary.Rt(s), 10);
        EXPECT_LT(f.summary.Rt(s), 20000);
        EXPECT_GT(f.summary.Rs(s), 1);
        EXPECT_LT(f.summary.Rs(s), 20000);
    }
}

// The lines of a file that hold a void value its header declares are no
// readings: the Tumay shaft of such a file is that of its real readings, the
// same as of the file with those lines deleted (the void value 9.999 MPa of
// fs counted in full gave 1,615 kN on the registry sounding, 9999 MPa of qc
// gave millions).
TEST(MeyTumPile, TheShaftOfAFileWithDeclaredVoidsIsThatOfItsRealReadings)
{
    const struct {
        const char* name;
        std::string path;
        AsciiImportOptions options;
        const char* voidField; // as a line holds it
        PileGeometry pile;
    } files[] = {
        {"registry", testing::SoundingPath("GEOLibPlus_CPT000000217393_IMBRO.gef"),
         testing::RegistrySoundingOptions(), ";9.999;", MakePile(0.4f, 10, 1.6f, 0.16f)},
        {"small", testing::FixturePath("import/declared_void.gef"),
         [] {
             AsciiImportOptions o;
             o.delimiter = ';';
             o.collapse = false;
             o.valuesStart = 13;
             return o;
         }(),
         ";9999;", MakePile(0.25f, 3, 1.0f, 0.0625f)},
    };
    for (const auto& file : files) {
        SCOPED_TRACE(file.name);
        // The same file without the void lines.
        const std::string bytes = testing::ReadFileBytes(file.path);
        std::string kept;
        for (std::size_t from = 0; from < bytes.size();) {
            const std::size_t end = std::min(bytes.find('\n', from), bytes.size() - 1) + 1;
            const std::string line = bytes.substr(from, end - from);
            if (line.find(file.voidField) == std::string::npos || line[0] == '#')
                kept += line;
            from = end;
        }
        const std::string deleted = testing::MakeTempDir() + "/deleted.gef";
        testing::WriteFileBytes(deleted, kept);

        double shaft[2] = {};
        for (int k = 0; k < 2; ++k) {
            testing::FakeUiServices ui;
            Data sounding;
            const ImportOutcome imported = ReadSounding(k == 0 ? file.path : deleted, file.options, ui, sounding);
            ASSERT_EQ(imported.status, ImportStatus::Imported);
            PileRunFixture f;
            MeyTumPile pile;
            pile.MeyTumMethod = "Tumay";
            const RunOutcome outcome =
                pile.RunAnalysis(PileRunInputs{sounding, file.pile, f.units}, f.Sinks(), f.host, f.guard);
            ASSERT_TRUE(outcome.done) << outcome.message;
            shaft[k] = f.summary.Rs(kTumaySummary);
        }
        EXPECT_EQ(shaft[0], shaft[1]);
        std::printf("%s: Tumay Rs %.1f kN\n", file.name, shaft[0]);
    }
}

} // namespace
} // namespace sondrix
