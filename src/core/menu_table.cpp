/*
 * Builds the menu tree as one static table of rows. Each row holds an id, its parent, kind, array
 * name and index, caption, shortcut, the starting visible, enabled and checked flags, and an open
 * rule; the pile-method items of three menus are generated from the table of analyses. Look-ups go
 * by id through an index that is checked on first use, by parent through a scan in table order, or
 * by array name and index as wrappers such as MFile do. MenuState copies the table's flags and
 * captions into per-id state, and its setters call the listener only when a value really changes.
 * Choose runs a usable item's command and then the after-command hook, and MenuOpened re-evaluates
 * the open rules of a menu's direct children.
 */
#include "core/menu_table.h"

#include "core/analysis_index.h"

#include <stdexcept>

namespace sondrix {

namespace {

using K = MenuKind;
using R = OpenRule;
using M = MenuId;

// These fill the visible column (kShown, kHidden) and the enabled column (kOn, kOff), so each row
// names the column it sets instead of carrying a bare true or false.
constexpr bool kShown = true;
constexpr bool kHidden = false;
constexpr bool kOn = true;
constexpr bool kOff = false;

// The pile methods' items of the Analysis, Results and Graphic menus carry the
// method's name from the table of analyses (its names are literals, so the
// view ends in a null).
constexpr const char* PileMethodCaption(int menuPos) { return AnalysisByMenuPos(menuPos)->SummaryName.data(); }

// The item of a pile method's menu at a menu position.
constexpr MenuId PileItem(MenuId first, int menuPos) { return static_cast<MenuId>(static_cast<int>(first) + menuPos); }

// A pile menu's items, one per method by its menu position around the
// separator at 1, as the table of analyses lists them. The graph item of a
// method without a pile graph is hidden; the item at checkedPos carries the
// check mark.
void AppendPileItems(std::vector<MenuRow>& table, MenuId first, MenuId parent, const char* name, bool enabled,
                     int checkedPos)
{
    // Each position from 0 through kLastPileMenuPos gets a row whose id is first plus the
    // position, so MenuId must list a pile menu's items consecutively from first. A position with
    // no analysis row becomes a separator with the caption "-".
    for (int pos = 0; pos <= kLastPileMenuPos; ++pos) {
        const MenuId id = PileItem(first, pos);
        const AnalysisRow* method = AnalysisByMenuPos(pos);
        if (!method) {
            table.push_back({id, parent, K::Separator, name, pos, "-", "", kShown, kOn, false, R::None});
            continue;
        }
        // Only the Graphic menu's pile items, the ones starting at MPr0, can be hidden by
        // GraphItemShown; the Analysis and Results pile items are always shown.
        const bool shown = first != M::MPr0 || method->GraphItemShown;
        // Only the row at checkedPos starts checked. The Analysis menu passes 0, so its method at
        // position 0 starts with the check mark.
        table.push_back({id, parent, K::Command, name, pos, PileMethodCaption(pos), "", shown, enabled,
                         pos == checkedPos, R::None});
    }
}

// id, parent, kind, name, index, caption, shortcut, visible, enabled, checked, rule
std::vector<MenuRow> BuildTable()
{
    // Rows are appended in menu order, and MenuChildren returns a parent's children in table
    // order, so the order of the literal blocks and the generated pile items here is the order the
    // items appear in each menu.
    std::vector<MenuRow> table = {
    // The bar
    {M::MMain0, M::Bar, K::Submenu, "MMain", 0, "&File", "", kShown, kOn, false, R::None},
    {M::MMain1, M::Bar, K::Submenu, "MMain", 1, "&Input", "", kShown, kOn, false, R::None},
    {M::MMain2, M::Bar, K::Submenu, "MMain", 2, "&Edit", "", kShown, kOn, false, R::None},
    {M::MMain3, M::Bar, K::Submenu, "MMain", 3, "&Analysis", "", kShown, kOn, false, R::None},
    {M::MMain4, M::Bar, K::Submenu, "MMain", 4, "&Results", "", kShown, kOn, false, R::None},
    {M::MenuGraphic, M::Bar, K::Submenu, "Menu_Graphic", -1, "&Graphic", "", kShown, kOn, false, R::None},
    {M::MenuHelp, M::Bar, K::Submenu, "Menu_Help", -1, "&Help", "", kShown, kOn, false, R::None},

    // File
    {M::MFile0, M::MMain0, K::Command, "MFile", 0, "&New...", "", kShown, kOn, false, R::None},
    {M::MFile1, M::MMain0, K::Separator, "MFile", 1, "-", "", kShown, kOn, false, R::None},
    {M::MFile2, M::MMain0, K::Command, "MFile", 2, "&Open...", "", kShown, kOn, false, R::None},
    {M::MFile3, M::MMain0, K::Command, "MFile", 3, "&Import ASCII...", "", kShown, kOn, false, R::None},
    {M::MFile4, M::MMain0, K::Command, "MFile", 4, "Import Pile", "", kShown, kOn, false, R::None},
    {M::MFile5, M::MMain0, K::Separator, "MFile", 5, "-", "", kShown, kOn, false, R::None},
    {M::MFile6, M::MMain0, K::Command, "MFile", 6, "&Save All", "", kShown, kOn, false, R::None},
    {M::MFile7, M::MMain0, K::Command, "MFile", 7, "S&ave Pile", "", kShown, kOn, false, R::None},
    {M::MFile8, M::MMain0, K::Separator, "MFile", 8, "-", "", kShown, kOn, false, R::None},
    {M::MFile9, M::MMain0, K::Command, "MFile", 9, "Print Pi&le Data", "", kHidden, kOn, false, R::None},
    {M::MFile10, M::MMain0, K::Submenu, "MFile", 10, "Print CP&T Data", "", kShown, kOn, false, R::None},
    {M::MFile11, M::MMain0, K::Submenu, "MFile", 11, "&Print Results", "", kShown, kOff, false, R::None},
    {M::MFile12, M::MMain0, K::Submenu, "MFile", 12, "Print &Graph", "", kShown, kOff, false, R::None},
    {M::MFile13, M::MMain0, K::Command, "MFile", 13, "Print &Summary", "", kShown, kOn, false, R::None},
    {M::MFile14, M::MMain0, K::Command, "MFile", 14, "P&rinter Setup...", "", kShown, kOn, false, R::None},
    {M::MFile15, M::MMain0, K::Command, "MFile", 15, "Select Printer Fonts...", "", kHidden, kOn, false, R::None},
    {M::MFile16, M::MMain0, K::Separator, "MFile", 16, "-", "", kShown, kOn, false, R::None},
    {M::MFile17, M::MMain0, K::Command, "MFile", 17, "&Default Directory...", "", kShown, kOn, false, R::None},
    {M::WorkFile, M::MMain0, K::History, "WorkFile", -1, "-", "", kShown, kOn, false, R::None},
    {M::MDiv, M::MMain0, K::Separator, "MDiv", -1, "-", "", kShown, kOn, false, R::None},
    {M::MExit, M::MMain0, K::Command, "MExit", -1, "E&xit", "", kShown, kOn, false, R::None},

    {M::PrintCPT0, M::MFile10, K::Command, "PrintCPT", 0, "Send to Printer", "", kShown, kOn, false, R::None},
    {M::PrintCPT1, M::MFile10, K::Command, "PrintCPT", 1, "Print to File", "", kShown, kOn, false, R::None},
    {M::PrintCPT2, M::MFile10, K::Command, "PrintCPT", 2, "Export to ASCII", "", kShown, kOn, false, R::None},

    {M::MPrintResults0, M::MFile11, K::Command, "MPrintResults", 0, "Print &Window", "", kShown, kOn, false, R::None},
    {M::MPrintResults1, M::MFile11, K::Command, "MPrintResults", 1, "Print to &File...", "", kShown, kOn, false, R::None},

    {M::MPrintGraph0, M::MFile12, K::Command, "MPrintGraph", 0, "Print &Window", "", kShown, kOn, false, R::None},
    {M::MPrintGraph1, M::MFile12, K::Command, "MPrintGraph", 1, "Print &Scaled...", "", kShown, kOff, false, R::None},
    {M::MPrintGraph2, M::MFile12, K::Command, "MPrintGraph", 2, "Print to &Kurvex...", "", kShown, kOn, false, R::None},

    // Input
    {M::MInput0, M::MMain1, K::Command, "MInput", 0, "Info...", "", kShown, kOn, false, R::None},
    {M::MInput1, M::MMain1, K::Command, "MInput", 1, "Units...", "Ctrl+U", kHidden, kOn, false, R::None},
    {M::MInput2, M::MMain1, K::Command, "MInput", 2, "Pile...", "Ctrl+P", kShown, kOn, false, R::None},
    {M::MInput3, M::MMain1, K::Command, "MInput", 3, "Soil...", "Ctrl+S", kHidden, kOff, false, R::None},
    {M::MInput4, M::MMain1, K::Command, "MInput", 4, "CP&T Data...", "", kShown, kOn, false, R::SoundingHasReadings},

    // Edit
    {M::MEdit0, M::MMain2, K::Command, "MEdit", 0, "&Copy Row(s)", "Ctrl+C", kShown, kOn, false, R::None},
    {M::MEdit1, M::MMain2, K::Command, "MEdit", 1, "C&ut Row(s)", "Ctrl+X", kShown, kOn, false, R::None},
    {M::MEdit2, M::MMain2, K::Command, "MEdit", 2, "&Delete Row(s)", "Ctrl+D", kShown, kOn, false, R::None},
    {M::MEdit3, M::MMain2, K::Command, "MEdit", 3, "In&sert Copied Row(s)", "Ctrl+V", kShown, kOff, false, R::None},
    {M::MEdit4, M::MMain2, K::Command, "MEdit", 4, "&Insert Row(s)", "Ctrl+I", kShown, kOn, false, R::None},
    {M::MEdit5, M::MMain2, K::Command, "MEdit", 5, "&Add Row(s)", "Ctrl+A", kShown, kOn, false, R::None},
    {M::MEdit6, M::MMain2, K::Command, "MEdit", 6, "Add &Multiple Rows", "Ctrl+M", kShown, kOn, false, R::None},

    // Analysis
    {M::MAnalysisSoilProfiling, M::MMain3, K::Submenu, "MAnalysisSoilProfiling", -1, "&Soil Profiling", "", kShown, kOn, false, R::SoundingInitialised},
    {M::MAnalysisPileCapacity, M::MMain3, K::Submenu, "MAnalysisPileCapacity", -1, "&Pile Capacity", "", kShown, kOn, false, R::SoundingInitialised},
    {M::MAnalysisSettlement, M::MMain3, K::Command, "MAnalysisSettlement", -1, "Se&ttlement", "", kHidden, kOff, false, R::None},

    {M::MAnalysisClasification, M::MAnalysisSoilProfiling, K::Command, "MAnalysisClasification", -1, "&Eslami-Fellenius", "", kShown, kOn, false, R::None},
    {M::MAnalysisRobertson, M::MAnalysisSoilProfiling, K::Command, "MAnalysisRobertson", -1, "&Robertson (1991)", "", kShown, kOn, false, R::None},
    {M::MAnalysisRobertsonCampanella, M::MAnalysisSoilProfiling, K::Command, "MAnalysisRobertsonCampanella", -1, "Robertson-&Campanella", "", kHidden, kOn, false, R::None},

    };
    // The Analysis pile items start enabled, and they hang under the Pile Capacity submenu even
    // though they follow the soil profiling rows in the table.
    AppendPileItems(table, M::MAnalysis0, M::MAnalysisPileCapacity, "MAnalysis", kOn, 0);
    table.insert(table.end(), {

    // Results: every item disabled until an analysis runs or a project opens
    {M::MResultsSoilProfiling, M::MMain4, K::Submenu, "MResultsSoilProfiling", -1, "&Soil Profiling", "", kShown, kOn, false, R::None},
    {M::MResultsPileCapacity, M::MMain4, K::Submenu, "MResultsPileCapacity", -1, "&Pile Capacity", "", kShown, kOn, false, R::None},
    {M::MResultsSettlement, M::MMain4, K::Command, "MResultsSettlement", -1, "Se&ttlement", "", kHidden, kOff, false, R::None},

    {M::MResultsClasification, M::MResultsSoilProfiling, K::Command, "MResultsClasification", -1, "&Eslami-Fellenius", "", kShown, kOff, false, R::None},
    {M::MResultsRobertson, M::MResultsSoilProfiling, K::Command, "MResultsRobertson", -1, "&Robertson (1991)", "", kShown, kOff, false, R::None},
    {M::MResultsRobertsonCampanella, M::MResultsSoilProfiling, K::Command, "MResultsRobertsonCampanella", -1, "Robertson-&Campanella", "", kHidden, kOff, false, R::None},

    });
    // The Results pile items start disabled with no check mark; the separator and the Summary row
    // are appended after the generated ones.
    AppendPileItems(table, M::MResults0, M::MResultsPileCapacity, "MResults", kOff, kNoMenuPos);
    // The separator and Summary take ids through PileItem at their own positions. Those positions
    // must lie outside 0 to kLastPileMenuPos, or two rows share an id and ById throws "listed
    // twice".
    table.insert(table.end(), {
        {PileItem(M::MResults0, kResultsSeparatorMenuPos), M::MResultsPileCapacity, K::Separator, "MResults", kResultsSeparatorMenuPos, "-", "", kShown, kOn, false, R::None},
        {PileItem(M::MResults0, kSummaryMenuPos), M::MResultsPileCapacity, K::Command, "MResults", kSummaryMenuPos, "Summary", "", kShown, kOff, false, R::None},
    });
    table.insert(table.end(), {

    // Graphic
    {M::MCPTGraphs, M::MenuGraphic, K::Submenu, "MCPTGraphs", -1, "&CPT && Profiling", "", kShown, kOn, false, R::None},
    {M::MPileResistance, M::MenuGraphic, K::Submenu, "MPileResistance", -1, "&Pile Capacity", "", kShown, kOn, false, R::None},
    {M::GraphicSeparator, M::MenuGraphic, K::Separator, "GraphicSeparator", -1, "-", "", kShown, kOn, false, R::None},
    {M::MClasi, M::MenuGraphic, K::Submenu, "MClasi", -1, "Cla&ssification Chart", "", kShown, kOn, false, R::None},

    {M::MCPTOnly, M::MCPTGraphs, K::Command, "MCPTOnly", -1, "&CPT   Data Only", "", kShown, kOff, false, R::SoundingHasReadings},
    {M::MCPTSeparator, M::MCPTGraphs, K::Separator, "MCPTSeparator", -1, "-", "", kShown, kOn, false, R::None},
    {M::MCPT, M::MCPTGraphs, K::Command, "MCPT", -1, "CPT + &Eslami-Fellenius", "", kShown, kOff, false, R::None},
    {M::MCPTRobertson, M::MCPTGraphs, K::Command, "MCPTRobertson", -1, "CPT + &Robertson (1991)", "", kShown, kOff, false, R::None},
    {M::MCPTRobertsonCampanella, M::MCPTGraphs, K::Command, "MCPTRobertsonCampanella", -1, "CPT +Robertson-&Campanella", "", kHidden, kOff, false, R::None},

    });
    // The Graphic pile items start disabled and unchecked, and a method without a pile graph keeps
    // its item hidden.
    AppendPileItems(table, M::MPr0, M::MPileResistance, "MPr", kOff, kNoMenuPos);
    table.insert(table.end(), {

    {M::MClass0, M::MClasi, K::Command, "MClass", 0, "&Eslami-Fellenius", "", kShown, kOn, false, R::None},
    {M::MClass1, M::MClasi, K::Command, "MClass", 1, "&Robertson (1991)", "", kShown, kOn, false, R::None},

    // Help
    {M::Help_Index, M::MenuHelp, K::Command, "Help_Index", -1, "Contents", "", kShown, kOn, false, R::None},
    {M::HelpSeparator, M::MenuHelp, K::Separator, "HelpSeparator", -1, "-", "", kShown, kOn, false, R::None},
    {M::Help_About, M::MenuHelp, K::Command, "Help_About", -1, "&About", "", kShown, kOn, false, R::None},
    });
    return table;
}

// Built once during static initialisation and never changed afterwards. ById and MenuState's
// captions come from these rows, and ById keeps pointers into this vector.
const std::vector<MenuRow> kTable = BuildTable();

// The table by id, checked once: every id has exactly one row.
const std::vector<const MenuRow*>& ById()
{
    // A function-local static: it is built and checked on the first call. If that build throws,
    // the next call runs the check again, as the language rules for static initialisation require.
    static const std::vector<const MenuRow*> byId = [] {
        std::vector<const MenuRow*> v(static_cast<size_t>(kMenuIdCount), nullptr);
        for (const auto& row : kTable) {
            // at() throws std::out_of_range for a row whose id is kMenuIdCount or more, before the
            // duplicate check is reached.
            auto& slot = v.at(static_cast<size_t>(row.id));
            if (slot)
                throw std::logic_error(std::string("menu item listed twice: ") + row.name);
            slot = &row;
        }
        // Ids from 1 upward must each have a row. Id 0 is not required to have one, and MenuRowOf
        // refuses it anyway.
        for (int i = 1; i < kMenuIdCount; ++i)
            if (!v[static_cast<size_t>(i)])
                throw std::logic_error("menu item without a row: " + std::to_string(i));
        return v;
    }();
    return byId;
}

// Turns a miss from FindMenuItem into an exception. For example, MFile(18) throws "MFile(18) is
// not a menu item", because the File rows named MFile stop at index 17.
MenuId ArrayElement(const char* arrayName, int index)
{
    auto id = FindMenuItem(arrayName, index);
    if (!id)
        throw std::out_of_range(std::string(arrayName) + "(" + std::to_string(index) + ") is not a menu item");
    return *id;
}

} // namespace

const std::vector<MenuRow>& MenuTable() { return kTable; }

// Refuses any id outside 1 to kMenuIdCount - 1 before indexing. The first call builds the by-id
// index, so a fault in the table surfaces here as std::logic_error.
const MenuRow& MenuRowOf(MenuId id)
{
    const int i = static_cast<int>(id);
    if (i <= 0 || i >= kMenuIdCount)
        throw std::out_of_range("not a menu item: " + std::to_string(i));
    return *ById()[static_cast<size_t>(i)];
}

// Scans the whole table for every call and returns the children in table order. An item with no
// children, such as a Command, gives an empty list.
std::vector<MenuId> MenuChildren(MenuId parent)
{
    std::vector<MenuId> children;
    for (const auto& row : kTable)
        if (row.parent == parent)
            children.push_back(row.id);
    return children;
}

// An item of an array gets its name and index, so MFile3 gives "MFile(3)". An item with index -1
// gives its name alone, so MExit gives "MExit".
std::string MenuControlName(MenuId id)
{
    const auto& spec = MenuRowOf(id);
    if (spec.index < 0)
        return spec.name;
    return std::string(spec.name) + "(" + std::to_string(spec.index) + ")";
}

// A linear scan that returns the first matching row in table order. Rows with index -1 never
// match, so FindMenuItem("MExit", -1) gives nothing.
std::optional<MenuId> FindMenuItem(const std::string& arrayName, int index)
{
    for (const auto& row : kTable)
        if (row.index >= 0 && row.index == index && arrayName == row.name)
            return row.id;
    return std::nullopt;
}

// Each wrapper throws std::out_of_range for an index that the table lacks for that name.
MenuId MMain(int index) { return ArrayElement("MMain", index); }
MenuId MFile(int index) { return ArrayElement("MFile", index); }
MenuId PrintCPT(int index) { return ArrayElement("PrintCPT", index); }
MenuId MPrintResults(int index) { return ArrayElement("MPrintResults", index); }
MenuId MPrintGraph(int index) { return ArrayElement("MPrintGraph", index); }
MenuId MInput(int index) { return ArrayElement("MInput", index); }
MenuId MEdit(int index) { return ArrayElement("MEdit", index); }
MenuId MAnalysis(int index) { return ArrayElement("MAnalysis", index); }
MenuId MResults(int index) { return ArrayElement("MResults", index); }
MenuId MPr(int index) { return ArrayElement("MPr", index); }
MenuId MClass(int index) { return ArrayElement("MClass", index); }

// Removes the accelerator ampersands and turns "&&" into one "&". For example, "&CPT && Profiling"
// becomes "CPT & Profiling", and a lone "&" at the end is dropped.
std::string PlainCaption(const std::string& caption)
{
    std::string plain;
    plain.reserve(caption.size());
    for (size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] == '&') {
            if (i + 1 < caption.size() && caption[i + 1] == '&') {
                plain += '&';
                ++i;
            }
            continue;
        }
        plain += caption[i];
    }
    return plain;
}

// ---------------------------------------------------------------- MenuState

MenuState::MenuState() : items_(static_cast<size_t>(kMenuIdCount))
{
    for (const auto& row : kTable) {
        auto& item = items_[static_cast<size_t>(row.id)];
        item.enabled = row.enabled;
        item.visible = row.visible;
        item.checked = row.checked;
        item.caption = row.caption;
    }
}

// MenuRowOf is called only for its range check, so a bad id throws std::out_of_range before items_
// is indexed.
MenuState::ItemState& MenuState::At(MenuId id)
{
    MenuRowOf(id); // checks the id
    return items_[static_cast<size_t>(id)];
}

const MenuState::ItemState& MenuState::At(MenuId id) const
{
    MenuRowOf(id);
    return items_[static_cast<size_t>(id)];
}

// The setters return early when a value is unchanged, so the listener hears only of real changes.
void MenuState::Changed(MenuId id)
{
    if (listener_)
        listener_(id);
}

bool MenuState::Enabled(MenuId id) const { return At(id).enabled; }
bool MenuState::Visible(MenuId id) const { return At(id).visible; }
bool MenuState::Checked(MenuId id) const { return At(id).checked; }
const std::string& MenuState::Caption(MenuId id) const { return At(id).caption; }

void MenuState::SetEnabled(MenuId id, bool enabled)
{
    auto& item = At(id);
    if (item.enabled == enabled)
        return;
    item.enabled = enabled;
    Changed(id);
}

void MenuState::SetVisible(MenuId id, bool visible)
{
    auto& item = At(id);
    if (item.visible == visible)
        return;
    item.visible = visible;
    Changed(id);
}

void MenuState::SetChecked(MenuId id, bool checked)
{
    auto& item = At(id);
    if (item.checked == checked)
        return;
    item.checked = checked;
    Changed(id);
}

void MenuState::SetCaption(MenuId id, const std::string& caption)
{
    auto& item = At(id);
    if (item.caption == caption)
        return;
    item.caption = caption;
    Changed(id);
}

// For an item with an index, every row of the same array name that has an index is visited: only
// this id is checked and the rest are cleared. For example, CheckOnly(MClass1) unchecks MClass0.
// An item with index -1 is checked and no other item is touched.
void MenuState::CheckOnly(MenuId id)
{
    const auto& spec = MenuRowOf(id);
    if (spec.index < 0) {
        SetChecked(id, true);
        return;
    }
    for (const auto& row : kTable)
        if (row.index >= 0 && std::string(row.name) == spec.name)
            SetChecked(row.id, row.id == id);
}

// The listener fires only when the item gains its first command or loses its command. Replacing
// one command with another sends no notice.
void MenuState::SetCommand(MenuId id, Command command)
{
    auto& item = At(id);
    const bool had = static_cast<bool>(item.command);
    item.command = std::move(command);
    if (had != static_cast<bool>(item.command))
        Changed(id);
}

bool MenuState::HasCommand(MenuId id) const { return static_cast<bool>(At(id).command); }

// A hidden or disabled item is never usable. A Submenu is usable without a command, a Command
// needs one, and Separators and History rows never are.
bool MenuState::Usable(MenuId id) const
{
    const auto& item = At(id);
    if (!item.visible || !item.enabled)
        return false;
    switch (MenuRowOf(id).kind) {
    case MenuKind::Submenu:
        return true;
    case MenuKind::Command:
        return static_cast<bool>(item.command);
    case MenuKind::Separator:
    case MenuKind::History:
        return false;
    }
    return false;
}

// The after-command hook runs whether the command returns or throws; an exception still reaches
// the caller after the hook.
bool MenuState::Choose(MenuId id)
{
    if (!Usable(id))
        return false;
    // A copy: the command may register another one for its own item.
    Command command = At(id).command;
    try {
        command();
    } catch (...) {
        if (afterCommand_)
            afterCommand_();
        throw;
    }
    if (afterCommand_)
        afterCommand_();
    return true;
}

// The rule is only stored here; it is evaluated when MenuOpened is called for this item's parent.
void MenuState::SetOpenRule(MenuId id, Predicate enabledWhen) { At(id).openRule = std::move(enabledWhen); }

// Only the direct children of the menu are re-evaluated. Children without a rule keep their state,
// and each result goes through SetEnabled, so the listener fires only on a change.
void MenuState::MenuOpened(MenuId menu)
{
    for (MenuId child : MenuChildren(menu)) {
        const auto& rule = At(child).openRule;
        if (rule)
            SetEnabled(child, rule());
    }
}

} // namespace sondrix
