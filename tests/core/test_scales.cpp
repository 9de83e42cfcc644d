/*
 * Tests a Scales settings object. Setters store a float per axis and write its text into that
 * axis's min and max boxes, rounded down. Edits go through ChangeText after Activate, and then
 * either OK, which stores the boxes, clamps the grid count to 1..100 and reports whether anything
 * changed, or Cancel, which puts the texts back. Reset copies a Data sounding's ranges, converted
 * to its units, into the boxes only, so nothing is stored until OK.
 */
#include "core/scales.h"

#include "core/data.h"

#include <gtest/gtest.h>

namespace sondrix {
namespace {

TEST(Scales, StartsWithTenGridsAndUnitLabels)
{
    Scales s;
    EXPECT_EQ(s.nGrids(), 10);
    EXPECT_EQ(s.nTicks, 2);
    // The grid-count box shows the same count as nGrids().
    EXPECT_EQ(s.Text(Scales::nGridLines_Text), "10");
    EXPECT_EQ(s.DepthUnit, "m");
    EXPECT_EQ(s.qtUnit, "MPa");
    EXPECT_EQ(s.RfUnit, "%");
    EXPECT_FALSE(s.OnDisplay);
}

TEST(Scales, SettersStoreAndShowTheValueCutDown)
{
    const struct {
        Scales::Axis axis;
        float value;
        const char* shown;
    } cases[] = {
        {Scales::DepthAxis, 12.3456f, "12.345"}, {Scales::QtAxis, -0.0004f, "-0.001"},
        {Scales::FsAxis, 0.5f, "0.5"},           {Scales::UAxis, 20.0f, "20"},
        {Scales::RfAxis, 0.0537f, "5.3"},        {Scales::RfAxis, 0.05f, "5"},
        {Scales::DepthAxis, 0.0f, "0"},          {Scales::QtAxis, -3.25f, "-3.25"},
        // Singles a little below their decimal text keep it.
        {Scales::DepthAxis, 19.81f, "19.81"},    {Scales::FsAxis, 0.663f, "0.663"},
    };
    for (const auto& c : cases) {
        Scales s;
        s.SetMin(c.axis, c.value);
        s.SetMax(c.axis, c.value);
        EXPECT_FLOAT_EQ(s.Min(c.axis), c.value);
        EXPECT_FLOAT_EQ(s.Max(c.axis), c.value);
        // For each axis, box 2*axis holds the min text and 2*axis+1 the max text.
        EXPECT_EQ(s.Text(static_cast<Scales::Box>(2 * c.axis)), c.shown) << c.value;
        EXPECT_EQ(s.Text(static_cast<Scales::Box>(2 * c.axis + 1)), c.shown) << c.value;
    }
    Scales s;
    s.SetMaxqc(7.5f);
    EXPECT_FLOAT_EQ(s.Maxqc(), 7.5f);
    // SetMaxqc writes into the qt axis max box.
    EXPECT_EQ(s.Text(Scales::qtMax), "7.5");
}

TEST(Scales, OkStoresTheBoxesAndTheGridCount)
{
    Scales s;
    // Activate comes before the edits, so OK judges them against the texts as they were shown.
    s.Activate();
    s.ChangeText(Scales::RfMax, "5");
    s.ChangeText(Scales::DepthMax, "25.5");
    // Text that is no number is stored as 0, and OK writes "0" back into the box.
    s.ChangeText(Scales::uMin, "abc");
    s.ChangeText(Scales::nGridLines_Text, "8");
    bool modified = false;
    s.OnDisplay = true;
    s.OK(modified);
    EXPECT_TRUE(modified);
    EXPECT_FALSE(s.OnDisplay);
    // The Rf box is in percent, so "5" is stored as 0.05.
    EXPECT_FLOAT_EQ(s.MaxRf(), 0.05f);
    EXPECT_FLOAT_EQ(s.Maxd(), 25.5f);
    EXPECT_FLOAT_EQ(s.Minu(), 0.0f);
    EXPECT_EQ(s.Text(Scales::uMin), "0");
    EXPECT_EQ(s.nGrids(), 8);
    // The flags tell what the user edited, not what storing showed again.
    EXPECT_TRUE(s.DepthChanged);
    EXPECT_TRUE(s.uChanged);
    EXPECT_TRUE(s.RfChanged);
    EXPECT_FALSE(s.qtChanged);
    EXPECT_FALSE(s.fsChanged);
}

TEST(Scales, OkWithoutAChangeLeavesModifiedAlone)
{
    Scales s;
    s.SetMaxd(20.0f); // a loader's setter while hidden
    s.Activate();     // ... is forgotten when the dialog is shown
    EXPECT_FALSE(s.Dirty());
    EXPECT_FALSE(s.DepthChanged);
    bool modified = false;
    s.OK(modified);
    EXPECT_FALSE(modified);
    EXPECT_FALSE(s.Dirty());
    EXPECT_FALSE(s.DepthChanged);
    EXPECT_FLOAT_EQ(s.Maxd(), 20.0f);
    // Retyping the same text is no change.
    s.Activate();
    // "20" equals the text Activate showed, so Dirty() stays false.
    s.ChangeText(Scales::DepthMax, "20");
    EXPECT_FALSE(s.Dirty());
}

TEST(Scales, GridCountStaysWithinOneToOneHundred)
{
    const struct {
        const char* typed;
        long grids;
    } cases[] = {
        {"0", 1}, {"-5", 1}, {"", 1}, {"abc", 1}, {"0.4", 1}, {"2.5", 2}, {"7.5", 8},
        {"100", 100}, {"101", 100}, {"1e30", 100}, {"-1e30", 1}, {"12", 12},
    };
    for (const auto& c : cases) {
        Scales s;
        s.Activate();
        s.ChangeText(Scales::nGridLines_Text, c.typed);
        bool modified = false;
        s.OK(modified);
        EXPECT_EQ(s.nGrids(), c.grids) << "'" << c.typed << "'";
    }
    // What OK refuses before it stores: more than 100 divisions; a count
    // below 1 is taken as 1, a text that is no number as 0, so as 1.
    for (const char* typed : {"101", "100.6", "1e30", "5000"}) {
        Scales s;
        s.ChangeText(Scales::nGridLines_Text, typed);
        EXPECT_TRUE(s.GridCountRefusal().has_value()) << typed;
    }
    for (const char* typed : {"100", "100.5", "1", "0", "-1e30", "abc", ""}) {
        Scales s;
        s.ChangeText(Scales::nGridLines_Text, typed);
        EXPECT_FALSE(s.GridCountRefusal().has_value()) << typed;
    }
    Scales s;
    // SetnGrids clamps to the same 1..100 range.
    s.SetnGrids(0);
    EXPECT_EQ(s.nGrids(), 1);
    s.SetnGrids(5000);
    EXPECT_EQ(s.nGrids(), 100);
    s.SetnGrids(40);
    // Activate takes the box text from the stored count.
    s.Activate();
    EXPECT_EQ(s.Text(Scales::nGridLines_Text), "40");
}

TEST(Scales, CancelRestoresTheTextsAndStoresNothing)
{
    Scales s;
    s.SetMaxd(20.0f);
    s.SetMaxRf(0.0537f);
    s.Activate();
    s.OnDisplay = true;
    s.ChangeText(Scales::DepthMax, "99");
    s.ChangeText(Scales::RfMax, "1");
    // Cancel drops both edits and puts back the texts from the stored values. MaxRf 0.0537 shows
    // again as "5.3".
    s.Cancel();
    EXPECT_FALSE(s.OnDisplay);
    EXPECT_EQ(s.Text(Scales::DepthMax), "20");
    EXPECT_EQ(s.Text(Scales::RfMax), "5.3");
    EXPECT_FLOAT_EQ(s.Maxd(), 20.0f);
    EXPECT_FLOAT_EQ(s.MaxRf(), 0.0537f);
}

TEST(Scales, ResetFillsTheBoxesFromTheSoundingWithoutStoring)
{
    Data d;
    // The sounding is in ft and KPa, while the readings below are given in m and MPa, so Reset
    // must convert them.
    d.DepthUnit = "ft";
    d.qcUnit = d.fsUnit = d.uUnit = "KPa";
    const struct {
        double depth, qc, fs, u2;
    } readings[] = {{1.0, 1.5, 0.02, -0.05}, {10.0, 12.0, 0.24, 0.3}};
    for (const auto& r : readings) {
        d.AddItem();
        const int32_t i = d.UBnd();
        d.SetDepth(i, "m", r.depth);
        d.SetQc(i, "MPa", r.qc);
        d.SetFs(i, "MPa", r.fs);
        d.SetU2(i, "MPa", r.u2);
        // The Rf ratios are 0.02/1.5 ≈ 0.0133 and 0.24/12 = 0.02, so the range reaches 0.02, shown
        // as "2.0".
        d.WidenRfRange(r.fs / r.qc);
    }
    Scales s;
    s.SetMaxd(3.0f);
    s.Activate();
    s.Reset(d);
    EXPECT_EQ(s.Text(Scales::DepthMin), "0");
    // 10 m is 32.8084 ft and 12 MPa is 12000 KPa. The depth, qt and Rf mins stay at 0 although the
    // shallowest reading is at 1 m.
    EXPECT_EQ(s.Text(Scales::DepthMax), "32.8084");
    EXPECT_EQ(s.Text(Scales::qtMin), "0");
    EXPECT_EQ(s.Text(Scales::qtMax), "12000");
    // u keeps its negative minimum: -0.05 MPa gives -50 KPa.
    EXPECT_EQ(s.Text(Scales::uMin), "-50");
    EXPECT_EQ(s.Text(Scales::uMax), "300");
    EXPECT_EQ(s.Text(Scales::RfMin), "0");
    EXPECT_EQ(s.Text(Scales::RfMax), "2.0");
    EXPECT_FLOAT_EQ(s.Maxd(), 3.0f); // nothing stored yet
    EXPECT_TRUE(s.Dirty());
    bool modified = false;
    s.OK(modified);
    EXPECT_TRUE(modified);
    EXPECT_NEAR(s.Maxd(), 32.8084f, 1e-4);
    EXPECT_FLOAT_EQ(s.Minu(), -50.0f);
    EXPECT_FLOAT_EQ(s.MaxRf(), 0.02f);
    EXPECT_EQ(s.nGrids(), 10); // the grid count is not reset
}

} // namespace
} // namespace sondrix
