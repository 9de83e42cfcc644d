/*
 * Checks the menu table and the MenuState built from it: which captions each menu shows at start,
 * how control-array names and indices map to items, that the named constants point at the rows
 * their names say, and the start states, shortcuts and open rules. It also checks how MenuState
 * chooses, runs follow-up hooks, moves check marks and applies open rules. Each test builds its
 * own MenuState, so no state carries from one test to the next. VisibleCaptions reads a menu
 * through MenuChildren order and skips hidden items, so the expected lists leave out anything that
 * starts hidden.
 */
#include "core/menu_table.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace sondrix {
namespace {

// What the user sees in one menu: the visible captions top to bottom.
std::vector<std::string> VisibleCaptions(const MenuState& state, MenuId menu)
{
    // Captions are kept with their '&' accelerator marks, so the expected lists below spell them
    // as the table stores them.
    std::vector<std::string> captions;
    // Children come in table order and hidden ones are dropped. For example, the Input menu
    // expects three captions although MInput has five elements, because two of them start hidden.
    for (MenuId id : MenuChildren(menu))
        if (state.Visible(id))
            captions.push_back(state.Caption(id));
    // An empty vector means the menu has no visible item at start.
    return captions;
}

TEST(MenuTable, EveryMenuShowsItsItemsInOrder)
{
    using V = std::vector<std::string>;
    // A default-constructed state is the design-time state that every expectation here describes.
    const MenuState s;
    // Separators appear as "-" and count as visible items. Submenus appear by their own caption,
    // like any command.
    const std::vector<std::pair<MenuId, V>> menus = {
        {MenuId::Bar, {"&File", "&Input", "&Edit", "&Analysis", "&Results", "&Graphic", "&Help"}},
        {MenuId::MMain0,
         {"&New...", "-", "&Open...", "&Import ASCII...", "Import Pile", "-", "&Save All", "S&ave Pile", "-",
          "Print CP&T Data", "&Print Results", "Print &Graph", "Print &Summary", "P&rinter Setup...", "-",
          "&Default Directory...", "-", "-", "E&xit"}},
        {MenuId::MFile10, {"Send to Printer", "Print to File", "Export to ASCII"}},
        {MenuId::MFile11, {"Print &Window", "Print to &File..."}},
        {MenuId::MFile12, {"Print &Window", "Print &Scaled...", "Print to &Kurvex..."}},
        {MenuId::MMain1, {"Info...", "Pile...", "CP&T Data..."}},
        {MenuId::MMain2,
         {"&Copy Row(s)", "C&ut Row(s)", "&Delete Row(s)", "In&sert Copied Row(s)", "&Insert Row(s)", "&Add Row(s)",
          "Add &Multiple Rows"}},
        {MenuId::MMain3, {"&Soil Profiling", "&Pile Capacity"}},
        {MenuId::MAnalysisSoilProfiling, {"&Eslami-Fellenius", "&Robertson (1991)"}},
        {MenuId::MAnalysisPileCapacity, {"Eslami-Fellenius", "-", "Dutch", "LCPC", "Meyerhof", "Schmertmann", "Tumay"}},
        {MenuId::MMain4, {"&Soil Profiling", "&Pile Capacity"}},
        {MenuId::MResultsSoilProfiling, {"&Eslami-Fellenius", "&Robertson (1991)"}},
        {MenuId::MResultsPileCapacity,
         {"Eslami-Fellenius", "-", "Dutch", "LCPC", "Meyerhof", "Schmertmann", "Tumay", "-", "Summary"}},
        {MenuId::MenuGraphic, {"&CPT && Profiling", "&Pile Capacity", "-", "Cla&ssification Chart"}},
        {MenuId::MCPTGraphs, {"&CPT   Data Only", "-", "CPT + &Eslami-Fellenius", "CPT + &Robertson (1991)"}},
        {MenuId::MPileResistance, {"Eslami-Fellenius", "-", "Dutch", "LCPC", "Meyerhof", "Schmertmann"}},
        {MenuId::MClasi, {"&Eslami-Fellenius", "&Robertson (1991)"}},
        {MenuId::MenuHelp, {"Contents", "-", "&About"}},
    };
    for (const auto& [menu, captions] : menus) {
        // Bar gets a literal label in the trace instead of a name from MenuControlName.
        SCOPED_TRACE(menu == MenuId::Bar ? std::string("bar") : MenuControlName(menu));
        // Comparing whole vectors catches a wrong order, a missing item and an extra visible item
        // alike.
        EXPECT_EQ(VisibleCaptions(s, menu), captions);
    }
}

TEST(MenuTable, ControlArraysArePositionedAsTheProgramAddressesThem)
{
    // Each control array's name maps to its element count. The loop checks that indices 0 to
    // count-1 resolve and that index count does not, so the array can neither grow nor shrink
    // unnoticed.
    const std::map<std::string, int> arrays = {
        {"MMain", 5}, {"MFile", 18}, {"PrintCPT", 3}, {"MPrintResults", 2}, {"MPrintGraph", 3}, {"MInput", 5},
        {"MEdit", 7}, {"MAnalysis", 7}, {"MResults", 9}, {"MPr", 7}, {"MClass", 2},
    };
    for (const auto& [name, size] : arrays) {
        SCOPED_TRACE(name);
        for (int i = 0; i < size; ++i) {
            // FindMenuItem looks an item up by its array name and index. Its name then has to come
            // back as "name(i)", e.g. "MFile(17)".
            auto id = FindMenuItem(name, i);
            ASSERT_TRUE(id.has_value()) << i;
            EXPECT_EQ(MenuControlName(*id), name + "(" + std::to_string(i) + ")");
        }
        // One past the last element must not resolve.
        EXPECT_FALSE(FindMenuItem(name, size).has_value());
    }
    // Elements of one array share one menu, apart from the top menus.
    EXPECT_EQ(MenuRowOf(MAnalysis(6)).parent, MenuId::MAnalysisPileCapacity);
    // The last element of MResults lands in the pile-capacity results submenu, not in the top
    // Results menu.
    EXPECT_EQ(MenuRowOf(MResults(8)).parent, MenuId::MResultsPileCapacity);
    EXPECT_EQ(MenuRowOf(MPr(0)).parent, MenuId::MPileResistance);
    // The positional accessor and the enum constant must name the same id.
    EXPECT_EQ(MResults(8), MenuId::MResults8);
    // The accessors throw out_of_range both at the count and below zero.
    EXPECT_THROW(MFile(18), std::out_of_range);
    EXPECT_THROW(MPr(-1), std::out_of_range);
    // Every item has exactly one row, and its parent is a menu.
    for (int i = 1; i < kMenuIdCount; ++i) {
        const auto& spec = MenuRowOf(static_cast<MenuId>(i));
        EXPECT_EQ(static_cast<int>(spec.id), i);
        // Top-level rows hang off Bar, which is not itself checked as a Submenu.
        if (spec.parent != MenuId::Bar) {
            EXPECT_EQ(MenuRowOf(spec.parent).kind, MenuKind::Submenu) << spec.name;
        }
    }
}

// A constant that names another row than its name says would send a
// command to the wrong item without a word: each names the item the user
// reads, in the menu the user finds it in.
TEST(MenuTable, NamedItemsAreTheItemsTheirNamesSay)
{
    // Each entry gives a named constant, the menu it must sit in and its caption without
    // accelerator marks.
    const struct {
        MenuId id;
        MenuId parent;
        const char* caption;
    } named[] = {
        {menu::FileMenu, MenuId::Bar, "File"},
        {menu::InputMenu, MenuId::Bar, "Input"},
        {menu::EditMenu, MenuId::Bar, "Edit"},
        {menu::AnalysisMenu, MenuId::Bar, "Analysis"},
        {menu::ResultsMenu, MenuId::Bar, "Results"},
        {menu::GraphicMenu, MenuId::Bar, "Graphic"},
        {menu::HelpMenu, MenuId::Bar, "Help"},
        {menu::New, menu::FileMenu, "New..."},
        {menu::Open, menu::FileMenu, "Open..."},
        {menu::ImportAscii, menu::FileMenu, "Import ASCII..."},
        {menu::ImportPile, menu::FileMenu, "Import Pile"},
        {menu::SaveAll, menu::FileMenu, "Save All"},
        {menu::SavePile, menu::FileMenu, "Save Pile"},
        {menu::PrintPileData, menu::FileMenu, "Print Pile Data"},
        {menu::PrintCptData, menu::FileMenu, "Print CPT Data"},
        {menu::PrintResults, menu::FileMenu, "Print Results"},
        {menu::PrintGraph, menu::FileMenu, "Print Graph"},
        {menu::PrintSummary, menu::FileMenu, "Print Summary"},
        {menu::PrinterSetup, menu::FileMenu, "Printer Setup..."},
        {menu::SelectPrinterFonts, menu::FileMenu, "Select Printer Fonts..."},
        {menu::DefaultDirectory, menu::FileMenu, "Default Directory..."},
        {menu::Exit, menu::FileMenu, "Exit"},
        {menu::CptDataToPrinter, menu::PrintCptData, "Send to Printer"},
        {menu::CptDataToFile, menu::PrintCptData, "Print to File"},
        {menu::CptDataToAscii, menu::PrintCptData, "Export to ASCII"},
        {menu::PrintResultsWindow, menu::PrintResults, "Print Window"},
        {menu::PrintResultsToFile, menu::PrintResults, "Print to File..."},
        {menu::PrintGraphWindow, menu::PrintGraph, "Print Window"},
        {menu::PrintGraphScaled, menu::PrintGraph, "Print Scaled..."},
        {menu::PrintGraphToKurvex, menu::PrintGraph, "Print to Kurvex..."},
        {menu::Info, menu::InputMenu, "Info..."},
        {menu::Units, menu::InputMenu, "Units..."},
        {menu::Pile, menu::InputMenu, "Pile..."},
        {menu::Soil, menu::InputMenu, "Soil..."},
        {menu::CptData, menu::InputMenu, "CPT Data..."},
        {menu::CopyRows, menu::EditMenu, "Copy Row(s)"},
        {menu::CutRows, menu::EditMenu, "Cut Row(s)"},
        {menu::DeleteRows, menu::EditMenu, "Delete Row(s)"},
        {menu::InsertCopiedRows, menu::EditMenu, "Insert Copied Row(s)"},
        {menu::InsertRows, menu::EditMenu, "Insert Row(s)"},
        {menu::AddRows, menu::EditMenu, "Add Row(s)"},
        {menu::AddMultipleRows, menu::EditMenu, "Add Multiple Rows"},
        {menu::ProfilingAnalysisMenu, menu::AnalysisMenu, "Soil Profiling"},
        {menu::PileAnalysisMenu, menu::AnalysisMenu, "Pile Capacity"},
        {menu::SettlementAnalysis, menu::AnalysisMenu, "Settlement"},
        {menu::RunEslamiFelleniusProfiling, menu::ProfilingAnalysisMenu, "Eslami-Fellenius"},
        {menu::RunRobertsonProfiling, menu::ProfilingAnalysisMenu, "Robertson (1991)"},
        {menu::RunRobertsonCampanellaProfiling, menu::ProfilingAnalysisMenu, "Robertson-Campanella"},
        {menu::RunEslamiFelleniusPile, menu::PileAnalysisMenu, "Eslami-Fellenius"},
        {menu::RunDutchPile, menu::PileAnalysisMenu, "Dutch"},
        {menu::RunLcpcPile, menu::PileAnalysisMenu, "LCPC"},
        {menu::RunMeyerhofPile, menu::PileAnalysisMenu, "Meyerhof"},
        {menu::RunSchmertmannPile, menu::PileAnalysisMenu, "Schmertmann"},
        {menu::RunTumayPile, menu::PileAnalysisMenu, "Tumay"},
        {menu::ProfilingResultsMenu, menu::ResultsMenu, "Soil Profiling"},
        {menu::PileResultsMenu, menu::ResultsMenu, "Pile Capacity"},
        {menu::SettlementResults, menu::ResultsMenu, "Settlement"},
        {menu::EslamiFelleniusProfilingResults, menu::ProfilingResultsMenu, "Eslami-Fellenius"},
        {menu::RobertsonProfilingResults, menu::ProfilingResultsMenu, "Robertson (1991)"},
        {menu::RobertsonCampanellaProfilingResults, menu::ProfilingResultsMenu, "Robertson-Campanella"},
        {menu::EslamiFelleniusPileResults, menu::PileResultsMenu, "Eslami-Fellenius"},
        {menu::DutchPileResults, menu::PileResultsMenu, "Dutch"},
        {menu::LcpcPileResults, menu::PileResultsMenu, "LCPC"},
        {menu::MeyerhofPileResults, menu::PileResultsMenu, "Meyerhof"},
        {menu::SchmertmannPileResults, menu::PileResultsMenu, "Schmertmann"},
        {menu::TumayPileResults, menu::PileResultsMenu, "Tumay"},
        {menu::ResultsSummary, menu::PileResultsMenu, "Summary"},
        {menu::CptGraphsMenu, menu::GraphicMenu, "CPT & Profiling"},
        {menu::PileGraphsMenu, menu::GraphicMenu, "Pile Capacity"},
        {menu::ClassificationChartMenu, menu::GraphicMenu, "Classification Chart"},
        {menu::CptOnlyGraph, menu::CptGraphsMenu, "CPT   Data Only"},
        {menu::CptEslamiFelleniusGraph, menu::CptGraphsMenu, "CPT + Eslami-Fellenius"},
        {menu::CptRobertsonGraph, menu::CptGraphsMenu, "CPT + Robertson (1991)"},
        {menu::CptRobertsonCampanellaGraph, menu::CptGraphsMenu, "CPT +Robertson-Campanella"},
        {menu::EslamiFelleniusPileGraph, menu::PileGraphsMenu, "Eslami-Fellenius"},
        {menu::DutchPileGraph, menu::PileGraphsMenu, "Dutch"},
        {menu::LcpcPileGraph, menu::PileGraphsMenu, "LCPC"},
        {menu::MeyerhofPileGraph, menu::PileGraphsMenu, "Meyerhof"},
        {menu::SchmertmannPileGraph, menu::PileGraphsMenu, "Schmertmann"},
        {menu::TumayPileGraph, menu::PileGraphsMenu, "Tumay"},
        {menu::EslamiFelleniusChart, menu::ClassificationChartMenu, "Eslami-Fellenius"},
        {menu::RobertsonChart, menu::ClassificationChartMenu, "Robertson (1991)"},
        {menu::HelpContents, menu::HelpMenu, "Contents"},
        {menu::About, menu::HelpMenu, "About"},
    };
    // Rows are read directly rather than through MenuState. Items that start hidden, such as
    // Settlement or Select Printer Fonts, are therefore checked too.
    for (const auto& n : named) {
        SCOPED_TRACE(n.caption);
        const MenuRow& row = MenuRowOf(n.id);
        // PlainCaption strips '&', so "E&xit" in the table matches "Exit" here.
        EXPECT_EQ(PlainCaption(row.caption), n.caption);
        EXPECT_EQ(row.parent, n.parent);
    }
    // The methods' items by menu position are the same items.
    EXPECT_EQ(MAnalysis(4), menu::RunMeyerhofPile);
    // The results menu follows the same order, so Schmertmann is 5.
    EXPECT_EQ(MResults(5), menu::SchmertmannPileResults);
    // Tumay is at 6 in the graph menu even though it starts hidden and does not appear in that
    // menu's visible list.
    EXPECT_EQ(MPr(6), menu::TumayPileGraph);
    EXPECT_EQ(MEdit(6), menu::AddMultipleRows);
}

TEST(MenuTable, DesignTimeStateShortcutsAndRules)
{
    // Start values come from a fresh state. Shortcuts and open rules come from the static rows.
    const MenuState s;
    struct Row {
        MenuId id;
        bool visible, enabled, checked;
        const char* shortcut;
        OpenRule rule;
    } rows[] = {
        {MInput(1), false, true, false, "Ctrl+U", OpenRule::None},
        {MInput(2), true, true, false, "Ctrl+P", OpenRule::None},
        {MInput(3), false, false, false, "Ctrl+S", OpenRule::None},
        {MInput(4), true, true, false, "", OpenRule::SoundingHasReadings},
        {MEdit(3), true, false, false, "Ctrl+V", OpenRule::None},
        {MEdit(6), true, true, false, "Ctrl+M", OpenRule::None},
        {MAnalysis(0), true, true, true, "", OpenRule::None},
        {MenuId::MAnalysisSoilProfiling, true, true, false, "", OpenRule::SoundingInitialised},
        {MenuId::MAnalysisPileCapacity, true, true, false, "", OpenRule::SoundingInitialised},
        {MenuId::MAnalysisSettlement, false, false, false, "", OpenRule::None},
        {MenuId::MCPTOnly, true, false, false, "", OpenRule::SoundingHasReadings},
        {MenuId::MCPTRobertsonCampanella, false, false, false, "", OpenRule::None},
        {MFile(9), false, true, false, "", OpenRule::None},
        {MFile(11), true, false, false, "", OpenRule::None},
        {MFile(12), true, false, false, "", OpenRule::None},
        {MPrintGraph(0), true, true, false, "", OpenRule::None},
        {MPrintGraph(1), true, false, false, "", OpenRule::None},
        {MPr(6), false, false, false, "", OpenRule::None},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(MenuControlName(r.id));
        EXPECT_EQ(s.Visible(r.id), r.visible);
        EXPECT_EQ(s.Enabled(r.id), r.enabled);
        EXPECT_EQ(s.Checked(r.id), r.checked);
        // shortcut is a C string, so an item without a shortcut must hold "" for STREQ to pass.
        EXPECT_STREQ(MenuRowOf(r.id).shortcut, r.shortcut);
        EXPECT_EQ(MenuRowOf(r.id).openRule, r.rule);
    }
    // Every results item is disabled at start.
    for (MenuId menu : {MenuId::MResultsSoilProfiling, MenuId::MResultsPileCapacity})
        for (MenuId id : MenuChildren(menu))
            if (MenuRowOf(id).kind == MenuKind::Command) {
                EXPECT_FALSE(s.Enabled(id)) << MenuControlName(id);
            }
}

TEST(MenuState, AnItemWithoutCommandCannotBeChosen)
{
    // A fresh state has no commands bound to any item.
    MenuState s;
    int runs = 0;
    // An item with no command is not usable, and Choose on it returns false without running
    // anything.
    EXPECT_FALSE(s.Usable(MFile(0)));
    EXPECT_FALSE(s.Choose(MFile(0)));
    s.SetCommand(MFile(0), [&] { ++runs; });
    EXPECT_TRUE(s.Usable(MFile(0)));
    EXPECT_TRUE(s.Choose(MFile(0)));
    // A disabled item refuses Choose even with a command bound.
    s.SetEnabled(MFile(0), false);
    EXPECT_FALSE(s.Choose(MFile(0)));
    s.SetEnabled(MFile(0), true);
    // A hidden item refuses Choose as well, even when enabled.
    s.SetVisible(MFile(0), false);
    EXPECT_FALSE(s.Choose(MFile(0)));
    // A count of 1 shows that only the one accepted Choose ran the command.
    EXPECT_EQ(runs, 1);
    // Menus open without a command; separators are never chosen.
    EXPECT_TRUE(s.Usable(MenuId::MCPTGraphs));
    // MFile(1) is the separator after New.
    EXPECT_FALSE(s.Usable(MFile(1)));
}

TEST(MenuState, WhatFollowsACommandRunsOnceItIsOverAlsoWhenItFailed)
{
    MenuState s;
    std::vector<std::string> steps;
    // The hook runs after every command that actually ran.
    s.SetAfterCommand([&] { steps.push_back("after"); });
    s.SetCommand(MFile(0), [&] { steps.push_back("command"); });
    // A throwing command still triggers the hook, and the exception still reaches the caller of
    // Choose.
    s.SetCommand(MFile(2), [&]() -> void { throw std::runtime_error("failed"); });
    EXPECT_TRUE(s.Choose(MFile(0)));
    EXPECT_THROW(s.Choose(MFile(2)), std::runtime_error);
    s.SetEnabled(MFile(0), false);
    // A refused Choose runs neither the command nor the hook, which is why only two "after"
    // entries appear.
    EXPECT_FALSE(s.Choose(MFile(0))) << "nothing ran, nothing follows";
    // Order matters: the hook comes after its command's own effects.
    EXPECT_EQ(steps, (std::vector<std::string>{"command", "after", "after"}));
}

TEST(MenuState, CheckMarkMovesWithinItsArrayOnly)
{
    MenuState s;
    // MCPT is checked outside the MAnalysis array. It must keep its mark when the array's mark
    // moves.
    s.SetChecked(MenuId::MCPT, true);
    // MAnalysis(0) starts checked, so CheckOnly(4) has to clear it and set 4.
    s.CheckOnly(MAnalysis(4));
    for (int i = 0; i <= 6; ++i)
        EXPECT_EQ(s.Checked(MAnalysis(i)), i == 4) << i;
    EXPECT_TRUE(s.Checked(MenuId::MCPT));
    // The same position in another array is not touched.
    EXPECT_FALSE(s.Checked(MResults(4)));
}

TEST(MenuState, OpeningAMenuAppliesTheRulesOfItsOwnItems)
{
    MenuState s;
    std::vector<MenuId> changed;
    // The listener gets the id of each item whose enabled state changed.
    s.SetListener([&](MenuId id) { changed.push_back(id); });
    bool readings = false;
    // An open rule's result decides the item's enabled state each time its menu opens.
    s.SetOpenRule(MInput(4), [&] { return readings; });
    s.SetOpenRule(MenuId::MCPTOnly, [&] { return readings; });

    // MInput(4) starts enabled, and the rule returns false, so it turns disabled and the first
    // notice is sent.
    s.MenuOpened(MMain(1));
    EXPECT_FALSE(s.Enabled(MInput(4)));
    readings = true;
    // The rule now returns true, so the item turns enabled again and a second notice is sent.
    s.MenuOpened(MMain(1));
    EXPECT_TRUE(s.Enabled(MInput(4)));
    EXPECT_FALSE(s.Enabled(MenuId::MCPTOnly)); // another menu's item waits for its own menu
    // Opening the graphs menu enables MCPTOnly, which started disabled, and sends the third
    // notice.
    s.MenuOpened(MenuId::MCPTGraphs);
    EXPECT_TRUE(s.Enabled(MenuId::MCPTOnly));
    s.MenuOpened(MenuId::MCPTGraphs); // no change, no notice
    // Three notices in all: two flips of MInput(4) and one of MCPTOnly. The repeated open added
    // none.
    EXPECT_EQ(changed, (std::vector<MenuId>{MInput(4), MInput(4), MenuId::MCPTOnly}));
}

TEST(MenuTable, PlainCaptionDropsAcceleratorMarks)
{
    // A doubled "&&" becomes one literal '&', while a single '&' is dropped.
    EXPECT_EQ(PlainCaption("&CPT && Profiling"), "CPT & Profiling");
    EXPECT_EQ(PlainCaption("E&xit"), "Exit");
    // A caption without marks comes back unchanged.
    EXPECT_EQ(PlainCaption("Dutch"), "Dutch");
}

// Each pile menu holds one item per method of the table, at its menu
// position and with its name; the Results menu ends in its separator and
// Summary after the last method.
TEST(MenuTable, ThePileMenusFollowTheTableOfAnalyses)
{
    // Each pile menu is listed with its positional accessor and item count. The results menu runs
    // up to Summary; the other two end at the last method.
    const struct {
        MenuId menu;
        MenuId (*item)(int);
        int items;
    } menus[] = {
        {MenuId::MAnalysisPileCapacity, MAnalysis, kLastPileMenuPos + 1},
        {MenuId::MResultsPileCapacity, MResults, kSummaryMenuPos + 1},
        {MenuId::MPileResistance, MPr, kLastPileMenuPos + 1},
    };
    for (const auto& m : menus) {
        SCOPED_TRACE(MenuControlName(m.menu));
        const std::vector<MenuId> children = MenuChildren(m.menu);
        // The count must match exactly, so an item added to the table but not to a menu fails
        // here.
        ASSERT_EQ(children.size(), static_cast<size_t>(m.items));
        for (int pos = 0; pos < m.items; ++pos) {
            SCOPED_TRACE(pos);
            // Child order must equal accessor order, so position pos is both the pos-th child and
            // m.item(pos).
            EXPECT_EQ(children[static_cast<size_t>(pos)], m.item(pos));
            const MenuRow& row = MenuRowOf(m.item(pos));
            // AnalysisByMenuPos gives no method at positions without one. Those must be
            // separators, except the Summary position, which is checked after the loop.
            if (const AnalysisRow* method = AnalysisByMenuPos(pos)) {
                EXPECT_EQ(row.kind, MenuKind::Command);
                EXPECT_EQ(row.caption, method->SummaryName);
            } else if (pos != kSummaryMenuPos) {
                EXPECT_EQ(row.kind, MenuKind::Separator);
            }
        }
    }
    // The results menu has its own separator before Summary. The analysis and graph menus stop
    // before that position.
    EXPECT_EQ(MenuRowOf(MResults(kResultsSeparatorMenuPos)).kind, MenuKind::Separator);
    EXPECT_STREQ(MenuRowOf(MResults(kSummaryMenuPos)).caption, "Summary");
    // The Summary position and the named Summary constant must be the same item.
    EXPECT_EQ(MResults(kSummaryMenuPos), menu::ResultsSummary);
}

} // namespace
} // namespace sondrix
