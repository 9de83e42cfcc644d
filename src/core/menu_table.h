#pragma once
// The main window's menu bar as data: every item with its control name,
// its position in its menu array, its caption (with "&" marking the
// accelerator, "&&" a literal "&", "-" a separator), its shortcut key, and
// its visibility, enabling and check mark at design time; plus MenuState,
// the live state of the bar that model code and windows change and the
// main window mirrors.
//
// An item that has no command registered is shown disabled: later parts of
// the program register their commands (SetCommand) and the item comes alive.

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace sondrix {

enum class MenuId : int {
    Bar, // the menu bar itself: parent of the top menus

    // Top menus
    MMain0, MMain1, MMain2, MMain3, MMain4, MenuGraphic, MenuHelp,

    // File
    MFile0, MFile1, MFile2, MFile3, MFile4, MFile5, MFile6, MFile7, MFile8,
    MFile9, MFile10, MFile11, MFile12, MFile13, MFile14, MFile15, MFile16, MFile17,
    PrintCPT0, PrintCPT1, PrintCPT2,
    MPrintResults0, MPrintResults1,
    MPrintGraph0, MPrintGraph1, MPrintGraph2,
    WorkFile, // where the recent-file array WorkFile(0..n) stands
    MDiv, MExit,

    // Input
    MInput0, MInput1, MInput2, MInput3, MInput4,

    // Edit
    MEdit0, MEdit1, MEdit2, MEdit3, MEdit4, MEdit5, MEdit6,

    // Analysis
    MAnalysisSoilProfiling, MAnalysisClasification, MAnalysisRobertson, MAnalysisRobertsonCampanella,
    MAnalysisPileCapacity,
    MAnalysis0, MAnalysis1, MAnalysis2, MAnalysis3, MAnalysis4, MAnalysis5, MAnalysis6,
    MAnalysisSettlement,

    // Results
    MResultsSoilProfiling, MResultsClasification, MResultsRobertson, MResultsRobertsonCampanella,
    MResultsPileCapacity,
    MResults0, MResults1, MResults2, MResults3, MResults4, MResults5, MResults6, MResults7, MResults8,
    MResultsSettlement,

    // Graphic
    MCPTGraphs, MCPTOnly, MCPTSeparator, MCPT, MCPTRobertson, MCPTRobertsonCampanella,
    MPileResistance,
    MPr0, MPr1, MPr2, MPr3, MPr4, MPr5, MPr6,
    GraphicSeparator,
    MClasi, MClass0, MClass1,

    // Help
    Help_Index, HelpSeparator, Help_About,

    Count_ // number of ids; not an item
};

inline constexpr int kMenuIdCount = static_cast<int>(MenuId::Count_);

enum class MenuKind {
    Command,   // an item the user chooses
    Submenu,   // opens a menu of its own (the top menus too)
    Separator, // "-"
    History,   // the place of the recent-file array in the File menu
};

// When an item is enabled by the opening of the menu that holds it.
enum class OpenRule {
    None,
    SoundingHasReadings, // the sounding holds at least one reading
    SoundingInitialised, // the sounding has been initialised
};

struct MenuItemSpec {
    MenuId id;
    MenuId parent;
    MenuKind kind;
    const char* name;    // control name: "MFile", "MAnalysisClasification"
    int index;           // position in the control array named, -1 for a single control
    const char* caption; // exactly as shown, "&" before the accelerator
    const char* shortcut; // "Ctrl+U", or "" for none
    bool visible;
    bool enabled;
    bool checked;
    OpenRule openRule;
};

// Every item, menu by menu, each menu's items top to bottom.
const std::vector<MenuItemSpec>& MenuTable();
const MenuItemSpec& MenuSpec(MenuId id);
// The items of one menu, top to bottom (MenuId::Bar gives the top menus).
std::vector<MenuId> MenuChildren(MenuId parent);
// The control name with its index: "MFile(10)", "MCPTOnly".
std::string MenuControlName(MenuId id);
// The element of a control array, if the array has one at that index.
std::optional<MenuId> FindMenuItem(const std::string& arrayName, int index);

// Elements of the control arrays; throw std::out_of_range for an index the
// array does not have.
MenuId MMain(int index);
MenuId MFile(int index);
MenuId PrintCPT(int index);
MenuId MPrintResults(int index);
MenuId MPrintGraph(int index);
MenuId MInput(int index);
MenuId MEdit(int index);
MenuId MAnalysis(int index);
MenuId MResults(int index);
MenuId MPr(int index);
MenuId MClass(int index);

// The caption without accelerator marks: "&CPT && Profiling" gives
// "CPT & Profiling".
std::string PlainCaption(const std::string& caption);

// The live state of the menu bar.
class MenuState {
public:
    using Command = std::function<void()>;
    using Predicate = std::function<bool()>;
    // Told the item whose state changed.
    using Listener = std::function<void(MenuId)>;

    MenuState(); // the design-time state of the table

    bool Enabled(MenuId id) const;
    void SetEnabled(MenuId id, bool enabled);
    bool Visible(MenuId id) const;
    void SetVisible(MenuId id, bool visible);
    bool Checked(MenuId id) const;
    void SetChecked(MenuId id, bool checked);
    const std::string& Caption(MenuId id) const;
    void SetCaption(MenuId id, const std::string& caption);
    // Puts the check mark on the item and takes it from every other element
    // of the same control array.
    void CheckOnly(MenuId id);

    // Registers what choosing the item does; an empty command removes it.
    void SetCommand(MenuId id, Command command);
    bool HasCommand(MenuId id) const;
    // Whether the user can choose the item: visible, enabled, and either a
    // menu of its own or an item with a command.
    bool Usable(MenuId id) const;
    // Runs the item's command when it is usable; false when it did nothing.
    bool Choose(MenuId id);

    // The rule that enables or disables the item whenever the menu that
    // holds it opens; an empty predicate removes it.
    void SetOpenRule(MenuId id, Predicate enabledWhen);
    // A menu opens: every item in it that has a rule is enabled by it.
    void MenuOpened(MenuId menu);

    void SetListener(Listener listener) { listener_ = std::move(listener); }

private:
    struct ItemState {
        bool enabled = true;
        bool visible = true;
        bool checked = false;
        std::string caption;
        Command command;
        Predicate openRule;
    };
    ItemState& At(MenuId id);
    const ItemState& At(MenuId id) const;
    void Changed(MenuId id);

    std::vector<ItemState> items_;
    Listener listener_;
};

} // namespace sondrix
