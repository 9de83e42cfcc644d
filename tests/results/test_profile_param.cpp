/*
 * Tests the parameter boxes of the profiling methods, ProfileParam and its Robertson form
 * RobertsonParam, by setting their text fields directly and checking the text or stored value that
 * results. The points box is normalised when editing ends and checked against the reading count at
 * Proceed. The water-table box is read from and stored into a Data sounding. Both kinds write
 * their sections to an ini file byte for byte and read them back, and the Robertson density box
 * converts between unit systems.
 */
#include "results/profile_param.h"

#include "core/data.h"
#include "base/number_text.h"
#include "core/ini_file.h"
#include "profile_test_support.h"
#include "support/fixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

namespace sondrix {
namespace {

using testing::SoundingOf;

TEST(ProfileParam, NumberOfPointsIsNormalisedWhenEditingEndsAndCheckedAtProceed)
{
    struct Case {
        const char* typed;
        const char* shown;
    };
    // Halves go to the even neighbour: 2.5 shows 2, 3.5 and 4.5 show 4. Zero, negatives,
    // non-numbers and an empty box all become 1, while 1E12 is kept as typed.
    const Case cases[] = {{"2.5", "2"}, {"3.5", "4"}, {"4.5", "4"}, {"0", "1"}, {"-3", "1"},
                          {" 7", "7"},  {"abc", "1"}, {"x", "1"}, {"", "1"}, {"1E12", "1E12"}};
    ProfileParam p;
    for (const Case& c : cases) {
        p.FactorText = c.typed;
        p.FinishIncrementEdit();
        EXPECT_EQ(p.FactorText, c.shown) << "typed \"" << c.typed << "\"";
    }
    // Proceed refuses what is not a whole number from 1 to the readings.
    for (const char* bad : {"abc", "", "1E12", "5", "2.5", "-1"}) {
        p.FactorText = bad;
        // With 4 readings, 5 is over the count, 2.5 is not whole, -1 is below 1, and 1E12 is far
        // past the count.
        EXPECT_TRUE(p.IncrementProblem(4).has_value()) << bad;
    }
    p.FactorText = "4";
    // A value equal to the reading count is the largest one accepted.
    EXPECT_FALSE(p.IncrementProblem(4).has_value());

    // The spin buttons: never below 1, no upper limit.
    p.FactorText = "1";
    // At 1 the down button leaves the box unchanged.
    p.IncrementDown();
    EXPECT_EQ(p.FactorText, "1");
    for (int i = 0; i < 3; ++i)
        p.IncrementUp();
    EXPECT_EQ(p.FactorText, "4");
    p.IncrementDown();
    EXPECT_EQ(p.FactorText, "3");
    EXPECT_EQ(p.Points(), 3);
}

TEST(ProfileParam, WaterTableBoxAndTheSounding)
{
    Data data = SoundingOf({{1.0, 1, .01, 0}, {6.0, 1, .01, 0}, {5.0, 1, .01, 0}});
    ProfileParam p;
    // Any case, blanks only, or surrounding spaces all mean no water table.
    for (const char* off : {"none", "NONE", "  ", " None "}) {
        data.SetGWT("m", 1.0);
        p.GwtText = off;
        EXPECT_FALSE(p.EnterWaterTable(data, true)) << off;
        EXPECT_EQ(p.GwtText, off);
        p.StoreWaterTable(data, true);
        EXPECT_FALSE(data.Use_GWT) << off;
        // The readings are not in depth order: the last one at 5 m, not the deepest at 6 m, gives
        // the stored 10.
        EXPECT_FLOAT_EQ(data.StoredGWT(), 10.0f) << off; // twice the last reading's depth
    }
    p.GwtText = "2.5";
    p.StoreWaterTable(data, true);
    EXPECT_TRUE(data.Use_GWT);
    EXPECT_FLOAT_EQ(data.GWT("m"), 2.5f);
    p.GwtText = "10";
    // With false the box is in feet, so 10 ft is stored as 3.048 m.
    p.StoreWaterTable(data, false); // feet
    EXPECT_NEAR(data.GWT("m"), 3.048, 1e-6);

    // Enter shows two decimals and stores at once.
    p.GwtText = "1.234";
    // True means a number was entered; the box is rounded to two decimals, 1.234 to 1.23, and that
    // rounded value is stored.
    EXPECT_TRUE(p.EnterWaterTable(data, true));
    EXPECT_EQ(p.GwtText, "1.23");
    EXPECT_FLOAT_EQ(data.GWT("m"), 1.23f);

    // Every showing reads the sounding again.
    p.ShowWaterTableOf(data, true);
    EXPECT_EQ(p.GwtText, "1.23");
    data.Use_GWT = false;
    // With Use_GWT off the box shows "none" whatever depth is stored.
    p.ShowWaterTableOf(data, true);
    EXPECT_EQ(p.GwtText, "none");
}

// Writes through a fresh IniFile into a new temporary file and reads the raw bytes only after
// CloseIniFiles, so the comparison sees line ends and spacing exactly.
std::string SectionBytes(const std::function<void(IniFile&, const std::string&)>& write)
{
    const std::string file = testing::MakeTempDir() + "/project.sdx";
    IniFile ini;
    write(ini, file);
    ini.CloseIniFiles();
    return testing::ReadFileBytes(file);
}

TEST(ProfileParam, SectionsAreWrittenExactlyAndReadBack)
{
    ProfileParam eslami;
    eslami.FactorText = "5";
    eslami.GwtText = "none";
    // No water table is written as GWT=0, and 0.5 below as .5, without a leading zero.
    EXPECT_EQ(SectionBytes([&](IniFile& ini, const std::string& f) { eslami.SaveTo(ini, f); }),
              "[Profile/Eslami-Fellenius:parameters]\r\nIncrement=5\r\nGWT=0\r\n");
    eslami.GwtText = "0.5";
    EXPECT_EQ(SectionBytes([&](IniFile& ini, const std::string& f) { eslami.SaveTo(ini, f); }),
              "[Profile/Eslami-Fellenius:parameters]\r\nIncrement=5\r\nGWT=.5\r\n");

    RobertsonParam robertson;
    robertson.FactorText = "5";
    robertson.GwtText = "2.5";
    robertson.DensityText = "1835";
    // 1835 kg/m³ × 9.81 / 1e6 gives 0.01800135.
    EXPECT_FLOAT_EQ(robertson.Density(true), 0.01800135f);
    const std::string bytes =
        SectionBytes([&](IniFile& ini, const std::string& f) { robertson.SaveTo(ini, f, true); });
    // Unlike the Eslami section, this one puts a space after each equals sign.
    EXPECT_EQ(bytes, "[Pile/Robertson-params]\r\nIncrement= 5\r\nGWT= 2.5\r\nDensity= .01800135\r\n");

    // Read back: the same boxes, and the pile method's water table follows.
    const std::string file = testing::MakeTempDir() + "/back.sdx";
    testing::WriteFileBytes(file, bytes);
    RobertsonParam read;
    std::string follower;
    read.SetWaterTableFollower([&](const std::string& text) { follower = text; });
    IniFile ini;
    // The stored density .01800135 comes back as 1835 in the metric box.
    read.LoadFrom(ini, file, true);
    EXPECT_EQ(read.FactorText, "5");
    EXPECT_EQ(read.GwtText, "2.5");
    EXPECT_EQ(read.DensityText, "1835");
    EXPECT_EQ(follower, "2.5");

    // A section without keys: one point, the table at 0, a density Proceed refuses.
    testing::WriteFileBytes(file, "[Pile/Robertson-params]\r\n");
    IniFile empty;
    read.LoadFrom(empty, file, true);
    EXPECT_EQ(read.FactorText, "1");
    EXPECT_EQ(read.GwtText, "0");
    EXPECT_EQ(read.DensityText, "0");
    EXPECT_FALSE(read.DensityUsable());
}

TEST(RobertsonParam, DensityInBothSystemsAndTheUnitSwitch)
{
    RobertsonParam p;
    EXPECT_EQ(p.DensityText, "specify");
    EXPECT_FALSE(p.DensityUsable());
    // SetDensity turns the weight back into the box's kg/m³ text.
    p.SetDensity(0.01800135f, true);
    EXPECT_EQ(p.DensityText, "1835");
    p.SetDensity(0.018f, false); // lb/ft³: 0.018e6 x 0.3048³ / 4.448
    EXPECT_EQ(p.DensityText, "114.592");
    EXPECT_NEAR(p.Density(false), 0.018, 1e-7);

    p.DensityText = "1835";
    p.GwtText = "2.5";
    // The water table is scaled by feet per metre, and the density becomes a weight per cubic
    // foot; converting back restores both.
    p.ConvertUnits(UnitSystem::Metric, UnitSystem::English);
    EXPECT_NEAR(Val(p.GwtText), 2.5 * 3.280839895013124, 1e-12);
    EXPECT_NEAR(Val(p.DensityText), 0.22482014388489208 * 1835 * 9.81 / std::pow(3.280839895013124, 3), 1e-9);
    p.ConvertUnits(UnitSystem::English, UnitSystem::Metric);
    EXPECT_NEAR(Val(p.GwtText), 2.5, 1e-12);
    EXPECT_NEAR(Val(p.DensityText), 1835, 1e-9);

    // Boxes without a number keep their words.
    p.GwtText = "none";
    p.DensityText = "specify";
    p.ConvertUnits(UnitSystem::Metric, UnitSystem::English);
    EXPECT_EQ(p.GwtText, "none");
    EXPECT_EQ(p.DensityText, "specify");

    // Captions depend only on the metric flag.
    EXPECT_EQ(RobertsonParam::DensityCaption(true), "Soil Density (kg/m\u00B3): ");
    EXPECT_EQ(RobertsonParam::WaterTableCaption(false), "Depth to Ground Water Table (ft):");
}

} // namespace
} // namespace sondrix
