/*
 * Tests that each CoreState keeps its own project data while holding a reference to the UI
 * services it was built with. Other tests check that a new state lists its project sections in a
 * fixed order and starts with set default values. ApplyStartUpSettings is tested for restoring the
 * unit weight, the current summary, the summary methods and the printer fonts. DefaultFolder is
 * tested for falling back to ProgramFolder until a default directory is set.
 */
#include "core/core_state.h"

#include "support/fake_ui_services.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace sondrix {
namespace {

TEST(CoreState, EachStateIsItsOwn)
{
    testing::FakeUiServices ui;
    CoreState outer(ui);
    outer.ProjectFileName = "/data/quay.sdx";
    outer.CPTData.AddItem();
    outer.Pile_Info.SetDescription("outer");
    {
        // The inner state is built and destroyed while outer is still alive, so the checks after
        // this block show that its destruction leaves outer's data untouched.
        CoreState inner(ui);
        EXPECT_TRUE(inner.ProjectFileName.empty());
        EXPECT_EQ(inner.CPTData.Count(), 0);
        EXPECT_EQ(inner.Pile_Info.Description(), "");
        EXPECT_EQ(&inner.Ui, &ui);
    }
    EXPECT_EQ(outer.ProjectFileName, "/data/quay.sdx");
    EXPECT_EQ(outer.CPTData.Count(), 1);
    EXPECT_EQ(outer.Pile_Info.Description(), "outer");
}

TEST(CoreState, StartsWithTheProjectsOwnSections)
{
    testing::FakeUiServices ui;
    CoreState core(ui);
    std::vector<std::string> names;
    for (const ProjectSectionOwner& o : core.Sections.Owners())
        names.push_back(o.name);
    EXPECT_EQ(names, (std::vector<std::string>{"Info", "Summary", "Pile Data", "CPT Data"}));
}

TEST(CoreState, InitialValuesAndStartUpSettings)
{
    testing::FakeUiServices ui;
    CoreState s(ui);
    EXPECT_EQ(s.CurrentSummary, &s.ProjectSummary);
    EXPECT_FLOAT_EQ(s.UnitWeight, 10);
    EXPECT_EQ(s.ImportFilePattern, "*.*");
    EXPECT_EQ(s.HeaderOffset, 0);
    EXPECT_TRUE(s.ProjectFileName.empty());
    EXPECT_FALSE(s.ClosingWithoutSave);
    EXPECT_EQ(&s.Ui, &ui);

    // The unit weight is the sounding's own, under the program's name.
    s.UnitWeight = 9.81f;
    EXPECT_FLOAT_EQ(s.CPTData.UnitWeight, 9.81f);

    // Pointing at the preview summary first shows that ApplyStartUpSettings points CurrentSummary
    // back at the project summary.
    s.CurrentSummary = &s.PreviewSummary;
    s.ApplyStartUpSettings();
    EXPECT_FLOAT_EQ(s.CPTData.UnitWeight, 10);
    EXPECT_EQ(s.CurrentSummary, &s.ProjectSummary);
    EXPECT_EQ(s.ProjectSummary.Method(6), "Tumay");
    EXPECT_EQ(s.ProjectSummary.MethodIndex(4), 6);
    EXPECT_FALSE(s.ProjectSummary.Used(1));
    EXPECT_EQ(s.PrinterFonts.TitleFontName, "Arial");
    EXPECT_EQ(s.PrinterFonts.TitleFontSize, 16);
    EXPECT_EQ(s.PrinterFonts.LabelFontName, "Arial");
    EXPECT_EQ(s.PrinterFonts.LabelFontSize, 12);
}

TEST(CoreState, TheDefaultFolderIsTheProgramFolderUntilOneIsSet)
{
    testing::FakeUiServices ui;
    CoreState s(ui);
    s.ProgramFolder = "/opt/sondrix";
    EXPECT_EQ(s.DefaultFolder(), "/opt/sondrix");
    // Once Settings.DefaultDir is set, it is returned instead of ProgramFolder.
    s.Settings.DefaultDir = "/home/u/soundings";
    EXPECT_EQ(s.DefaultFolder(), "/home/u/soundings");
}

} // namespace
} // namespace sondrix
