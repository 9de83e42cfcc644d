// The whole program's menu bar: every item of every menu in its place, with
// its caption, its shortcut and whether it shows, and every item the user
// can choose leads to a command.

#include "app/program.h"

#include "core/core_state.h"
#include "core/menu_table.h"
#include "core/ui/menu_bar_builder.h"
#include "core/ui/vor_form.h"

#include "support/fake_ui_services.h"
#include "support/fixtures.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace sondrix {
namespace {

namespace fs = std::filesystem;

// One entry of a menu as the user finds it, top to bottom.
struct Entry {
    // The test compares the action at this position with the one the menu bar holds for this id,
    // so a wrong id fails even when the caption matches. Every id, separators included, also goes
    // into the count of listed items.
    MenuId id;
    // A caption of "-" is checked only as a separator, so RecentFiles, which starts out as one, is
    // written that way too.
    const char* caption; // "&" before the accelerator, "-" a separator
    // Left empty for items without a shortcut, since an empty string parses to the same empty
    // QKeySequence such an action returns.
    const char* shortcut = "";
    // Compared with the action's isVisible, so only items that start hidden need this fourth
    // value.
    bool shown = true;
};

// Lets the tables read kHidden instead of a bare false in the fourth place.
constexpr bool kHidden = false;

// One menu and its entries in the order the test walks them, position by position.
struct MenuEntries {
    // For the bar itself, ActionsOf reads the main window's QMenuBar instead of asking Bar().Menu.
    MenuId menu; // MenuId::Bar for the bar itself
    // The entry count must equal the menu's action count exactly, so an extra or missing action
    // anywhere fails.
    std::vector<Entry> entries;
};

// The menus as the program's users know them.
const std::vector<MenuEntries>& ProgramMenus()
{
    using M = MenuId;
    // Built once, on the first call. A submenu such as PrintCptData appears twice: as an entry of
    // its parent menu and as a list of its own, so both its place and its contents are checked.
    static const std::vector<MenuEntries> menus = {
        {M::Bar,
         {{menu::FileMenu, "&File"},
          {menu::InputMenu, "&Input"},
          {menu::EditMenu, "&Edit"},
          {menu::AnalysisMenu, "&Analysis"},
          {menu::ResultsMenu, "&Results"},
          {menu::GraphicMenu, "&Graphic"},
          {menu::HelpMenu, "&Help"}}},
        {menu::FileMenu,
         {{menu::New, "&New..."},
          {M::MFile1, "-"},
          {menu::Open, "&Open..."},
          {menu::ImportAscii, "&Import ASCII..."},
          {menu::ImportPile, "Import Pile"},
          {M::MFile5, "-"},
          {menu::SaveAll, "&Save All"},
          {menu::SavePile, "S&ave Pile"},
          {M::MFile8, "-"},
          {menu::PrintPileData, "Print Pi&le Data", "", kHidden},
          {menu::PrintCptData, "Print CP&T Data"},
          {menu::PrintResults, "&Print Results"},
          {menu::PrintGraph, "Print &Graph"},
          {menu::PrintSummary, "Print &Summary"},
          {menu::PrinterSetup, "P&rinter Setup..."},
          {menu::SelectPrinterFonts, "Select Printer Fonts...", "", kHidden},
          {M::MFile16, "-"},
          {menu::DefaultDirectory, "&Default Directory..."},
          {menu::RecentFiles, "-", "", kHidden}, // shown once a file is in the list
          {M::MDiv, "-"},
          {menu::Exit, "E&xit"}}},
        {menu::PrintCptData,
         {{menu::CptDataToPrinter, "Send to Printer"},
          {menu::CptDataToFile, "Print to File"},
          {menu::CptDataToAscii, "Export to ASCII"}}},
        {menu::PrintResults, {{menu::PrintResultsWindow, "Print &Window"}, {menu::PrintResultsToFile, "Print to &File..."}}},
        {menu::PrintGraph,
         {{menu::PrintGraphWindow, "Print &Window"},
          {menu::PrintGraphScaled, "Print &Scaled..."},
          {menu::PrintGraphToKurvex, "Print to &Kurvex..."}}},
        {menu::InputMenu,
         {{menu::Info, "Info..."},
          {menu::Units, "Units...", "Ctrl+U", kHidden},
          {menu::Pile, "Pile...", "Ctrl+P"},
          {menu::Soil, "Soil...", "Ctrl+S", kHidden},
          {menu::CptData, "CP&T Data..."}}},
        {menu::EditMenu,
         {{menu::CopyRows, "&Copy Row(s)", "Ctrl+C"},
          {menu::CutRows, "C&ut Row(s)", "Ctrl+X"},
          {menu::DeleteRows, "&Delete Row(s)", "Ctrl+D"},
          {menu::InsertCopiedRows, "In&sert Copied Row(s)", "Ctrl+V"},
          {menu::InsertRows, "&Insert Row(s)", "Ctrl+I"},
          {menu::AddRows, "&Add Row(s)", "Ctrl+A"},
          {menu::AddMultipleRows, "Add &Multiple Rows", "Ctrl+M"}}},
        {menu::AnalysisMenu,
         {{menu::ProfilingAnalysisMenu, "&Soil Profiling"},
          {menu::PileAnalysisMenu, "&Pile Capacity"},
          {menu::SettlementAnalysis, "Se&ttlement", "", kHidden}}},
        {menu::ProfilingAnalysisMenu,
         {{menu::RunEslamiFelleniusProfiling, "&Eslami-Fellenius"},
          {menu::RunRobertsonProfiling, "&Robertson (1991)"},
          {menu::RunRobertsonCampanellaProfiling, "Robertson-&Campanella", "", kHidden}}},
        {menu::PileAnalysisMenu,
         {{menu::RunEslamiFelleniusPile, "Eslami-Fellenius"},
          {M::MAnalysis1, "-"},
          {menu::RunDutchPile, "Dutch"},
          {menu::RunLcpcPile, "LCPC"},
          {menu::RunMeyerhofPile, "Meyerhof"},
          {menu::RunSchmertmannPile, "Schmertmann"},
          {menu::RunTumayPile, "Tumay"}}},
        {menu::ResultsMenu,
         {{menu::ProfilingResultsMenu, "&Soil Profiling"},
          {menu::PileResultsMenu, "&Pile Capacity"},
          {menu::SettlementResults, "Se&ttlement", "", kHidden}}},
        {menu::ProfilingResultsMenu,
         {{menu::EslamiFelleniusProfilingResults, "&Eslami-Fellenius"},
          {menu::RobertsonProfilingResults, "&Robertson (1991)"},
          {menu::RobertsonCampanellaProfilingResults, "Robertson-&Campanella", "", kHidden}}},
        {menu::PileResultsMenu,
         {{menu::EslamiFelleniusPileResults, "Eslami-Fellenius"},
          {M::MResults1, "-"},
          {menu::DutchPileResults, "Dutch"},
          {menu::LcpcPileResults, "LCPC"},
          {menu::MeyerhofPileResults, "Meyerhof"},
          {menu::SchmertmannPileResults, "Schmertmann"},
          {menu::TumayPileResults, "Tumay"},
          {M::MResults7, "-"},
          {menu::ResultsSummary, "Summary"}}},
        {menu::GraphicMenu,
         {{menu::CptGraphsMenu, "&CPT && Profiling"},
          {menu::PileGraphsMenu, "&Pile Capacity"},
          {M::GraphicSeparator, "-"},
          {menu::ClassificationChartMenu, "Cla&ssification Chart"}}},
        {menu::CptGraphsMenu,
         {{menu::CptOnlyGraph, "&CPT   Data Only"},
          {M::MCPTSeparator, "-"},
          {menu::CptEslamiFelleniusGraph, "CPT + &Eslami-Fellenius"},
          {menu::CptRobertsonGraph, "CPT + &Robertson (1991)"},
          {menu::CptRobertsonCampanellaGraph, "CPT +Robertson-&Campanella", "", kHidden}}},
        {menu::PileGraphsMenu,
         {{menu::EslamiFelleniusPileGraph, "Eslami-Fellenius"},
          {M::MPr1, "-"},
          {menu::DutchPileGraph, "Dutch"},
          {menu::LcpcPileGraph, "LCPC"},
          {menu::MeyerhofPileGraph, "Meyerhof"},
          {menu::SchmertmannPileGraph, "Schmertmann"},
          {menu::TumayPileGraph, "Tumay", "", kHidden}}},
        {menu::ClassificationChartMenu,
         {{menu::EslamiFelleniusChart, "&Eslami-Fellenius"}, {menu::RobertsonChart, "&Robertson (1991)"}}},
        {menu::HelpMenu, {{menu::HelpContents, "Contents"}, {M::HelpSeparator, "-"}, {menu::About, "&About"}}},
    };
    // Returns a reference to the static table, so each loop over it makes no copy.
    return menus;
}

// Items that by design do nothing: hidden, and never made usable. (The
// printer font dialog of Select Printer Fonts is not part of this program:
// the printer fonts are the start-up's.)
const std::set<MenuId> kItemsWithoutAction = {
    menu::PrintPileData,
    menu::SelectPrinterFonts,
    menu::SettlementAnalysis,
    menu::SettlementResults,
    menu::RunRobertsonCampanellaProfiling,
    menu::RobertsonCampanellaProfilingResults,
    menu::CptRobertsonCampanellaGraph,
};

// Items whose window is not built yet: shown, but disabled, until it is.
const std::set<MenuId> kItemsAwaitingTheirWindow = {
};

// Each test builds its own program in a fresh temporary folder, so menu state set by one test
// cannot reach the next.
class ProgramMenusTest : public ::testing::Test {
protected:
    // Runs before every test, so each test starts with a program whose menus are just built.
    void SetUp() override
    {
        root = testing::MakeTempDir();
        const std::string programFolder = root + "/program";
        // The program runs on a copy of the test data, so anything it writes stays in the
        // temporary folder.
        fs::copy(testing::DataPath(""), programFolder, fs::copy_options::recursive);
        // The help files go under the copied program folder, next to the data.
        fs::copy(testing::HelpPath(""), programFolder + "/help", fs::copy_options::recursive);
        program = std::make_unique<Program>(ui, programFolder);
        // The second argument is empty here, while the window tests pass the sample project at
        // this point.
        program->Start(root + "/config", std::string());
    }
    // Releases the program and its windows explicitly at the end of each test.
    void TearDown() override { program.reset(); }

    MenuBarView& Bar() { return program->Form().MenuBar(); }
    // Returns the actions in menu order. The test indexes these against the entries of
    // ProgramMenus.
    QList<QAction*> ActionsOf(MenuId menu)
    {
        // The bar is not a menu that Bar().Menu returns, so its top-level actions come from the
        // main window's menu bar.
        if (menu == MenuId::Bar)
            return program->Form().menuBar()->actions();
        return Bar().Menu(menu)->actions();
    }

    testing::FakeUiServices ui;
    std::string root;
    std::unique_ptr<Program> program;
};

TEST_F(ProgramMenusTest, EveryItemStandsInItsPlaceWithItsCaptionAndShortcut)
{
    // Collects every id met in the table, for the count against kMenuIdCount after the loop.
    std::set<MenuId> listed;
    for (const auto& [menu, entries] : ProgramMenus()) {
        // Names the menu by its plain caption from the menu table, so a failure shows which menu
        // it came from.
        SCOPED_TRACE(menu == MenuId::Bar ? std::string("the bar") : PlainCaption(MenuRowOf(menu).caption));
        const QList<QAction*> actions = ActionsOf(menu);
        // An assertion and not an expectation: with a count mismatch, entries[i] below could read
        // past the end of the table.
        ASSERT_EQ(actions.size(), static_cast<int>(entries.size()));
        for (int i = 0; i < actions.size(); ++i) {
            const Entry& entry = entries[static_cast<size_t>(i)];
            SCOPED_TRACE(entry.caption);
            listed.insert(entry.id);
            QAction* action = actions[i];
            // Checks for the same QAction object, not just the same text, so the builder's map
            // from id to action must match what the user sees at position i.
            EXPECT_EQ(action, Bar().Action(entry.id)) << "position " << i;
            // A separator has no text to compare, so only its kind is checked.
            if (std::string(entry.caption) == "-")
                EXPECT_TRUE(action->isSeparator());
            else
                EXPECT_EQ(action->text().toStdString(), entry.caption);
            // Parses "Ctrl+U", for example, into the sequence the Units action must carry. An
            // empty string must match an action with no shortcut.
            EXPECT_EQ(action->shortcut(), QKeySequence(QString::fromLatin1(entry.shortcut)));
            EXPECT_EQ(action->isVisible(), entry.shown);
        }
    }
    // Nothing beyond them.
    EXPECT_EQ(listed.size(), static_cast<size_t>(kMenuIdCount - 1));
}

// An item without a command is shown disabled, and a user who finds it so
// cannot tell a missing part from a missing precondition: each has one.
TEST_F(ProgramMenusTest, EveryItemTheUserCanChooseHasACommand)
{
    // Commands and whether each is usable are read from the core's menu state, not from the
    // QActions.
    MenuState& menus = program->Core().Menus;
    std::vector<std::string> withoutCommand;
    std::vector<std::string> gapsFilled;
    for (const auto& [menu, entries] : ProgramMenus()) {
        for (const Entry& entry : entries) {
            // Submenus and separators have no command of their own, so only items of kind Command
            // are checked.
            if (MenuRowOf(entry.id).kind != MenuKind::Command)
                continue;
            // Combines the control name and the plain caption, so a failure message identifies the
            // item both ways.
            const std::string name = MenuControlName(entry.id) + " " + PlainCaption(entry.caption);
            const bool has = menus.HasCommand(entry.id);
            // An item meant to do nothing may still have a command, as long as that command is not
            // usable. Only having both fails.
            if (kItemsWithoutAction.count(entry.id)) {
                EXPECT_FALSE(has && menus.Usable(entry.id)) << name << " is to do nothing";
            } else if (kItemsAwaitingTheirWindow.count(entry.id)) {
                if (has)
                    gapsFilled.push_back(name);
            } else if (!has) {
                // Gathered instead of failing at once, so a single run reports every item that
                // lacks a command.
                withoutCommand.push_back(name);
            }
        }
    }
    // PrintToString puts the whole list of names into the failure message.
    EXPECT_TRUE(withoutCommand.empty()) << ::testing::PrintToString(withoutCommand);
    // A gap that is filled leaves the list of gaps.
    EXPECT_TRUE(gapsFilled.empty()) << ::testing::PrintToString(gapsFilled);
}

} // namespace
} // namespace sondrix
