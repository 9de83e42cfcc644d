#include "core/data_edits.h"

#include "core/data.h"
#include "core/scales.h"
#include "support/fake_ui_services.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace sondrix {
namespace {

using testing::FakeUiServices;

// Five readings at 1..5 m; qc 10 × depth MPa, fs and u2 depth / 100 MPa.
Data FiveReadings()
{
    Data d;
    d.DepthUnit = "m";
    d.qcUnit = "MPa";
    d.fsUnit = "MPa";
    d.uUnit = "MPa";
    for (int i = 0; i < 5; ++i) {
        d.AddItem();
        d.SetDepth(i, "m", i + 1);
        d.SetQc(i, "MPa", 10.0 * (i + 1));
        d.SetFs(i, "MPa", (i + 1) / 100.0);
        d.SetU2(i, "MPa", (i + 1) / 100.0);
    }
    return d;
}

std::vector<float> Depths(const Data& d)
{
    std::vector<float> out;
    if (!d.Uninitialized())
        for (int32_t i = d.LBnd(); i <= d.UBnd(); ++i)
            out.push_back(d.depth(i, "m"));
    return out;
}

struct Bench {
    Data sounding = FiveReadings();
    Scales scales;
    RowClipboard clipboard;
    bool modified = false;
    FakeUiServices ui;
    DataEdits edits{sounding, scales, clipboard, [this] { modified = true; }, ui};

    // Grid rows: reading i is on row i + 2.
    bool Run(EditCommand command, int firstRow, int lastRow)
    {
        return edits.Run(command, RowSelection{firstRow, lastRow});
    }
};

using Depth = std::vector<float>;

TEST(DataEdits, EachCommandOnFiveReadings)
{
    struct Case {
        const char* what;
        EditCommand command;
        int firstRow, lastRow;
        Depth depths;
        bool modified;
    };
    const Case cases[] = {
        {"copy", EditCommand::CopyRows, 3, 4, {1, 2, 3, 4, 5}, false},
        {"cut", EditCommand::CutRows, 3, 4, {1, 4, 5}, true},
        {"delete", EditCommand::DeleteRows, 2, 3, {3, 4, 5}, true},
        {"delete past the end", EditCommand::DeleteRows, 5, 9, {1, 2, 3}, true},
        {"insert rows", EditCommand::InsertRows, 3, 4, {1, 0, 0, 2, 3, 4, 5}, true},
        {"insert after the last", EditCommand::InsertRows, 9, 9, {1, 2, 3, 4, 5, 0}, true},
        {"add row", EditCommand::AddRow, 2, 2, {1, 2, 3, 4, 5, 0}, true},
        {"insert copied with nothing copied", EditCommand::InsertCopiedRows, 2, 2, {1, 2, 3, 4, 5}, false},
    };
    for (const Case& c : cases) {
        Bench b;
        EXPECT_EQ(b.Run(c.command, c.firstRow, c.lastRow), c.modified) << c.what;
        EXPECT_EQ(Depths(b.sounding), c.depths) << c.what;
        EXPECT_EQ(b.modified, c.modified) << c.what;
        EXPECT_TRUE(b.ui.pointerStack.empty()) << c.what; // the hourglass is given back
    }
}

TEST(DataEdits, CopiedRowsComeBackOnceBeforeTheSelectedReadingInTheirOrder)
{
    Bench b;
    b.Run(EditCommand::CopyRows, 4, 6); // readings at 3, 4 and 5 m
    ASSERT_TRUE(b.clipboard.ClipboardFull());
    ASSERT_EQ(b.clipboard.Rows().size(), 3u);
    EXPECT_TRUE(b.Run(EditCommand::InsertCopiedRows, 2, 2));
    EXPECT_EQ(Depths(b.sounding), (Depth{3, 4, 5, 1, 2, 3, 4, 5}));
    EXPECT_FLOAT_EQ(b.sounding.qc(0, "MPa"), 30);
    EXPECT_FLOAT_EQ(b.sounding.fs(1, "MPa"), 0.04f);
    EXPECT_FLOAT_EQ(b.sounding.u2(2, "MPa"), 0.05f);
    EXPECT_FALSE(b.clipboard.ClipboardFull()); // offered once
    EXPECT_FALSE(b.Run(EditCommand::InsertCopiedRows, 2, 2));
    EXPECT_EQ(b.sounding.Count(), 8);

    // A cut block goes back where it was; a delete forgets the clipboard.
    Bench cut;
    cut.Run(EditCommand::CutRows, 3, 4);
    cut.Run(EditCommand::InsertCopiedRows, 3, 3);
    EXPECT_EQ(Depths(cut.sounding), (Depth{1, 2, 3, 4, 5}));
    cut.Run(EditCommand::CopyRows, 2, 2);
    cut.Run(EditCommand::DeleteRows, 6, 6);
    EXPECT_FALSE(cut.clipboard.ClipboardFull());
}

TEST(DataEdits, TheClipboardHoldsSiValuesAcrossAUnitChange)
{
    Bench b;
    b.Run(EditCommand::CopyRows, 2, 2);
    b.sounding.DepthUnit = "ft";
    b.sounding.qcUnit = "KPa";
    b.sounding.fsUnit = "ksf";
    b.sounding.uUnit = "psi";
    b.Run(EditCommand::InsertCopiedRows, 7, 7); // after the last reading
    ASSERT_EQ(b.sounding.Count(), 6);
    EXPECT_FLOAT_EQ(b.sounding.depth(5, "m"), 1);
    EXPECT_FLOAT_EQ(b.sounding.qc(5, "MPa"), 10);
    EXPECT_FLOAT_EQ(b.sounding.fs(5, "MPa"), 0.01f);
    EXPECT_FLOAT_EQ(b.sounding.u2(5, "MPa"), 0.01f);
}

TEST(DataEdits, AddMultipleRowsTakesAWholeCountWithinTheLimit)
{
    struct Case {
        std::optional<std::string> answer;
        int added;
        bool message;
    };
    const Case cases[] = {
        {"3", 3, false},       {" 2 ", 2, false},     {std::nullopt, 0, false}, {"", 0, false},
        {"abc", 0, true},      {"2.5", 0, true},      {"0", 0, true},           {"-4", 0, true},
        {"999995", 999995, false}, {"999996", 0, true},
    };
    for (const Case& c : cases) {
        Bench b;
        b.ui.inputs.push_back(c.answer);
        b.Run(EditCommand::AddMultipleRows, 2, 2);
        EXPECT_EQ(b.sounding.Count(), 5 + c.added) << c.answer.value_or("(cancel)");
        EXPECT_EQ(b.ui.messages.size(), c.message ? 1u : 0u) << c.answer.value_or("(cancel)");
        ASSERT_EQ(b.ui.inputPrompts.size(), 1u);
        EXPECT_EQ(b.ui.inputPrompts[0], kAddMultipleRowsPrompt);
        if (c.added > 0) {
            EXPECT_EQ(b.sounding.depth(b.sounding.UBnd(), "m"), 0);
            EXPECT_TRUE(b.modified);
        }
    }
}

TEST(DataEdits, AnEmptySoundingTakesRowsAndRemovesNothing)
{
    Bench b;
    b.sounding.RemoveItems(0, 5);
    EXPECT_FALSE(b.Run(EditCommand::DeleteRows, 2, 2));
    EXPECT_FALSE(b.Run(EditCommand::CutRows, 2, 4));
    b.Run(EditCommand::CopyRows, 2, 2);
    EXPECT_FALSE(b.clipboard.ClipboardFull());
    EXPECT_TRUE(b.Run(EditCommand::InsertRows, 2, 3));
    EXPECT_EQ(Depths(b.sounding), (Depth{0, 0}));
}

TEST(DataEdits, TheRangesAndTheScalesFollowTheReadingsLeft)
{
    Bench b;
    b.sounding.WidenRfRange(0.001); // the import's R_f range
    b.scales.FollowSounding(b.sounding);
    b.scales.SetMaxqc(80); // the user's own q_t scale

    // Rows inserted add readings of 0: the minima come down to 0, the
    // maxima and so the scales stay.
    ASSERT_TRUE(b.Run(EditCommand::InsertRows, 2, 2));
    EXPECT_FLOAT_EQ(b.sounding.MinDepth("m"), 0);
    EXPECT_FLOAT_EQ(b.sounding.Minqc("MPa"), 0);
    EXPECT_FLOAT_EQ(b.scales.Maxd(), 5);
    EXPECT_FLOAT_EQ(b.scales.Maxqc(), 80);
    EXPECT_NEAR(b.sounding.MaxRf(), 0.001, 1e-7); // fs / qc is 1/1000 at every reading

    // The blank row and the two deepest readings deleted: 1 to 3 m are left.
    ASSERT_TRUE(b.Run(EditCommand::DeleteRows, 2, 2));
    ASSERT_TRUE(b.Run(EditCommand::DeleteRows, 5, 6));
    EXPECT_FLOAT_EQ(b.sounding.MinDepth("m"), 1);
    EXPECT_FLOAT_EQ(b.sounding.MaxDepth("m"), 3);
    EXPECT_FLOAT_EQ(b.sounding.Maxqc("MPa"), 30);
    EXPECT_FLOAT_EQ(b.sounding.Maxu2("MPa"), 0.03f);
    EXPECT_FLOAT_EQ(b.scales.Maxd(), 3);
    EXPECT_FLOAT_EQ(b.scales.Maxqc(), 30);
    EXPECT_FLOAT_EQ(b.scales.Maxfs(), 0.03f);
    EXPECT_FLOAT_EQ(b.scales.Maxu(), 0.03f);
    EXPECT_FLOAT_EQ(b.scales.Mind(), 0);

    // A copy changes nothing, so a scale the user set afterwards stays.
    b.scales.SetMaxd(10);
    EXPECT_FALSE(b.Run(EditCommand::CopyRows, 2, 3));
    EXPECT_FLOAT_EQ(b.scales.Maxd(), 10);
}

// Whether the water table applies is decided again when an edit moves the
// deepest reading, as setting the table decides it, except for a table the
// user switched off (off while within the readings).
TEST(ReadingsEdit, TheWaterTableAppliesAgainWhereTheDeepestReadingReachesIt)
{
    struct Case {
        const char* what;
        float table;     // m
        bool applies;    // before the edit
        float deepest;   // m, after the edit
        bool expected;
    };
    const Case cases[] = {
        {"a table the readings no longer reach", 4.5f, true, 3, false},
        {"a table still within the readings", 2.5f, true, 3, true},
        {"a table below the readings that they now reach", 7, false, 8, true},
        {"a table below the readings that they still do not reach", 9, false, 8, false},
        {"a table the user switched off", 2.5f, false, 8, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Data sounding = FiveReadings();
        Scales scales;
        sounding.SetGWT("m", c.table);
        sounding.Use_GWT = c.applies;
        ReadingsEdit edit(sounding, scales);
        sounding.SetDepth(sounding.UBnd(), "m", c.deepest);
        edit.Finish();
        EXPECT_EQ(sounding.Use_GWT, c.expected);
        EXPECT_FLOAT_EQ(sounding.StoredGWT(), c.table);
    }
}

} // namespace
} // namespace sondrix
