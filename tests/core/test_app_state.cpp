/*
 * Tests the program-wide state that App() returns. Parts are built on first request and then kept,
 * and they are destroyed newest first while the state still stands. Each AppStateScope installs a
 * fresh state and brings back the outer one when it ends. ApplyStartUpSettings puts the start-up
 * values back.
 */
#include "core/app_state.h"

#include "support/fake_ui_services.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace sondrix {
namespace {

// A function-local static, so the log outlives each AppStateScope and can be checked after the
// scope has ended.
std::vector<std::string>& DestructionLog()
{
    static std::vector<std::string> log;
    return log;
}

struct FirstPart {
    int value = 7;
    ~FirstPart() { DestructionLog().push_back("first"); }
};
// A part that uses another part and the sounding while it is alive.
struct SecondPart {
    // This member initializer asks App() for FirstPart. Building a SecondPart therefore builds
    // FirstPart first, and FirstPart finishes before SecondPart does.
    FirstPart& first = App().Part<FirstPart>();
    // Reads FirstPart and the sounding from inside the destructor. The expected "second 3 1" shows
    // both are still alive at that point.
    ~SecondPart() { DestructionLog().push_back("second " + std::to_string(first.value) + " " +
                                              std::to_string(App().CPTData.Count())); }
};

TEST(AppState, PartIsCreatedOnceAndKept)
{
    AppStateScope scope;
    EXPECT_EQ(App().FindPart<FirstPart>(), nullptr);
    FirstPart& a = App().Part<FirstPart>();
    a.value = 42;
    EXPECT_EQ(&App().Part<FirstPart>(), &a);
    EXPECT_EQ(App().FindPart<FirstPart>(), &a);
    EXPECT_EQ(App().Part<FirstPart>().value, 42);
    EXPECT_EQ(App().FindPart<SecondPart>(), nullptr);
}

TEST(AppState, PartsAreDestroyedLatestFirstWhileTheStateStands)
{
    DestructionLog().clear();
    {
        AppStateScope scope;
        App().CPTData.AddItem();
        App().Part<SecondPart>(); // creates FirstPart on the way
        App().Part<FirstPart>().value = 3;
    }
    EXPECT_EQ(DestructionLog(), (std::vector<std::string>{"second 3 1", "first"}));
}

TEST(AppState, ScopesInstallFreshStatesAndRestoreTheOuterOne)
{
    EXPECT_FALSE(HasApp());
    // With no scope open there is no state, so App() throws instead of returning one.
    EXPECT_THROW(App(), std::logic_error);
    {
        AppStateScope outer;
        EXPECT_EQ(&App(), &outer.state());
        App().Modified = true;
        {
            AppStateScope inner;
            EXPECT_EQ(&App(), &inner.state());
            // The outer scope's Modified = true does not show here, because the inner state starts
            // from its defaults.
            EXPECT_FALSE(App().Modified);
            EXPECT_EQ(App().FindPart<FirstPart>(), nullptr);
        }
        EXPECT_EQ(&App(), &outer.state());
        EXPECT_TRUE(App().Modified);
    }
    EXPECT_FALSE(HasApp());
}

TEST(AppState, InitialValuesAndStartUpSettings)
{
    AppStateScope scope;
    AppState& s = App();
    EXPECT_EQ(s.CurrentSummary, &s.ProjectSummary);
    EXPECT_FLOAT_EQ(s.UnitWeight, 10);
    EXPECT_EQ(s.ImportFilePattern, "*.*");
    EXPECT_EQ(s.HeaderOffset, 0);
    EXPECT_FALSE(s.Modified);
    EXPECT_FALSE(s.ClosingWithoutSave);
    // RequireUi throws until Ui points at a service.
    EXPECT_THROW(s.RequireUi(), std::logic_error);
    testing::FakeUiServices ui;
    s.Ui = &ui;
    EXPECT_EQ(&s.RequireUi(), &ui);

    // The unit weight is the sounding's own, under the program's name.
    s.UnitWeight = 9.81f;
    // Writing the program's UnitWeight changes the sounding's own, so the two are one value.
    EXPECT_FLOAT_EQ(s.CPTData.UnitWeight, 9.81f);

    // Points CurrentSummary away from ProjectSummary, so the check after ApplyStartUpSettings
    // shows that it is reset.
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

} // namespace
} // namespace sondrix
