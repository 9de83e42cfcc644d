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

#include "core/analysis_index.h"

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
    // The pile methods' items by menu position: MAnalysis0 + MenuPos (the
    // names past 0 stand for today's positions; the last follows the table).
    MAnalysis0, MAnalysis1, MAnalysis2, MAnalysis3, MAnalysis4, MAnalysis5, MAnalysis6,
    MAnalysisLast_ = MAnalysis0 + kLastPileMenuPos,
    MAnalysisSettlement,

    // Results
    MResultsSoilProfiling, MResultsClasification, MResultsRobertson, MResultsRobertsonCampanella,
    MResultsPileCapacity,
    // The pile methods' items by menu position, then the separator and Summary.
    MResults0, MResults1, MResults2, MResults3, MResults4, MResults5, MResults6, MResults7, MResults8,
    MResultsLast_ = MResults0 + kSummaryMenuPos,
    MResultsSettlement,

    // Graphic
    MCPTGraphs, MCPTOnly, MCPTSeparator, MCPT, MCPTRobertson, MCPTRobertsonCampanella,
    MPileResistance,
    MPr0, MPr1, MPr2, MPr3, MPr4, MPr5, MPr6,
    MPrLast_ = MPr0 + kLastPileMenuPos,
    GraphicSeparator,
    MClasi, MClass0, MClass1,

    // Help
    Help_Index, HelpSeparator, Help_About,

    Count_ // number of ids; not an item
};

inline constexpr int kMenuIdCount = static_cast<int>(MenuId::Count_);

// The named positions of the pile menus lie within the items the table gives.
static_assert(MenuId::MAnalysisLast_ >= MenuId::MAnalysis6 && MenuId::MResultsLast_ >= MenuId::MResults8 &&
                  MenuId::MPrLast_ >= MenuId::MPr6,
              "fewer pile methods than the menus' named positions");

// Every menu and item by what the user reads (the control name of the
// table in the comment), so that a reader sees "Print CPT Data" where the
// program enables or disables it. Separators have none: nothing names them.
// The pile methods' items also go by their menu position (MenuPos), which
// the method tables hold: MAnalysis(pos), MResults(pos), MPr(pos).
namespace menu {
// The menus of the bar: MMain(0..4), Menu_Graphic, Menu_Help
inline constexpr MenuId FileMenu = MenuId::MMain0;
inline constexpr MenuId InputMenu = MenuId::MMain1;
inline constexpr MenuId EditMenu = MenuId::MMain2;
inline constexpr MenuId AnalysisMenu = MenuId::MMain3;
inline constexpr MenuId ResultsMenu = MenuId::MMain4;
inline constexpr MenuId GraphicMenu = MenuId::MenuGraphic;
inline constexpr MenuId HelpMenu = MenuId::MenuHelp;

// File
inline constexpr MenuId New = MenuId::MFile0;                 // MFile(0)
inline constexpr MenuId Open = MenuId::MFile2;                // MFile(2)
inline constexpr MenuId ImportAscii = MenuId::MFile3;         // MFile(3)
inline constexpr MenuId ImportPile = MenuId::MFile4;          // MFile(4)
inline constexpr MenuId SaveAll = MenuId::MFile6;             // MFile(6)
inline constexpr MenuId SavePile = MenuId::MFile7;            // MFile(7)
inline constexpr MenuId PrintPileData = MenuId::MFile9;       // MFile(9)
inline constexpr MenuId PrintCptData = MenuId::MFile10;       // MFile(10)
inline constexpr MenuId PrintResults = MenuId::MFile11;       // MFile(11)
inline constexpr MenuId PrintGraph = MenuId::MFile12;         // MFile(12)
inline constexpr MenuId PrintSummary = MenuId::MFile13;       // MFile(13)
inline constexpr MenuId PrinterSetup = MenuId::MFile14;       // MFile(14)
inline constexpr MenuId SelectPrinterFonts = MenuId::MFile15; // MFile(15)
inline constexpr MenuId DefaultDirectory = MenuId::MFile17;   // MFile(17)
inline constexpr MenuId RecentFiles = MenuId::WorkFile;       // WorkFile: where the list stands
inline constexpr MenuId Exit = MenuId::MExit;
// File > Print CPT Data
inline constexpr MenuId CptDataToPrinter = MenuId::PrintCPT0; // PrintCPT(0)
inline constexpr MenuId CptDataToFile = MenuId::PrintCPT1;    // PrintCPT(1)
inline constexpr MenuId CptDataToAscii = MenuId::PrintCPT2;   // PrintCPT(2)
// File > Print Results
inline constexpr MenuId PrintResultsWindow = MenuId::MPrintResults0; // MPrintResults(0)
inline constexpr MenuId PrintResultsToFile = MenuId::MPrintResults1; // MPrintResults(1)
// File > Print Graph
inline constexpr MenuId PrintGraphWindow = MenuId::MPrintGraph0;     // MPrintGraph(0)
inline constexpr MenuId PrintGraphScaled = MenuId::MPrintGraph1;     // MPrintGraph(1)
inline constexpr MenuId PrintGraphToKurvex = MenuId::MPrintGraph2;   // MPrintGraph(2)

// Input
inline constexpr MenuId Info = MenuId::MInput0;    // MInput(0)
inline constexpr MenuId Units = MenuId::MInput1;   // MInput(1)
inline constexpr MenuId Pile = MenuId::MInput2;    // MInput(2)
inline constexpr MenuId Soil = MenuId::MInput3;    // MInput(3)
inline constexpr MenuId CptData = MenuId::MInput4; // MInput(4)

// Edit (the data window's commands: MEdit(EditCommand) gives the same ids)
inline constexpr MenuId CopyRows = MenuId::MEdit0;         // MEdit(0)
inline constexpr MenuId CutRows = MenuId::MEdit1;          // MEdit(1)
inline constexpr MenuId DeleteRows = MenuId::MEdit2;       // MEdit(2)
inline constexpr MenuId InsertCopiedRows = MenuId::MEdit3; // MEdit(3)
inline constexpr MenuId InsertRows = MenuId::MEdit4;       // MEdit(4)
inline constexpr MenuId AddRows = MenuId::MEdit5;          // MEdit(5)
inline constexpr MenuId AddMultipleRows = MenuId::MEdit6;  // MEdit(6)

// Analysis
inline constexpr MenuId ProfilingAnalysisMenu = MenuId::MAnalysisSoilProfiling;
inline constexpr MenuId PileAnalysisMenu = MenuId::MAnalysisPileCapacity;
inline constexpr MenuId SettlementAnalysis = MenuId::MAnalysisSettlement;
// Analysis > Soil Profiling
inline constexpr MenuId RunEslamiFelleniusProfiling = MenuId::MAnalysisClasification;
inline constexpr MenuId RunRobertsonProfiling = MenuId::MAnalysisRobertson;
inline constexpr MenuId RunRobertsonCampanellaProfiling = MenuId::MAnalysisRobertsonCampanella;
// Analysis > Pile Capacity
inline constexpr MenuId RunEslamiFelleniusPile = MenuId::MAnalysis0; // MAnalysis(0)
inline constexpr MenuId RunDutchPile = MenuId::MAnalysis2;           // MAnalysis(2)
inline constexpr MenuId RunLcpcPile = MenuId::MAnalysis3;            // MAnalysis(3)
inline constexpr MenuId RunMeyerhofPile = MenuId::MAnalysis4;        // MAnalysis(4)
inline constexpr MenuId RunSchmertmannPile = MenuId::MAnalysis5;     // MAnalysis(5)
inline constexpr MenuId RunTumayPile = MenuId::MAnalysis6;           // MAnalysis(6)

// Results
inline constexpr MenuId ProfilingResultsMenu = MenuId::MResultsSoilProfiling;
inline constexpr MenuId PileResultsMenu = MenuId::MResultsPileCapacity;
inline constexpr MenuId SettlementResults = MenuId::MResultsSettlement;
// Results > Soil Profiling
inline constexpr MenuId EslamiFelleniusProfilingResults = MenuId::MResultsClasification;
inline constexpr MenuId RobertsonProfilingResults = MenuId::MResultsRobertson;
inline constexpr MenuId RobertsonCampanellaProfilingResults = MenuId::MResultsRobertsonCampanella;
// Results > Pile Capacity
inline constexpr MenuId EslamiFelleniusPileResults = MenuId::MResults0; // MResults(0)
inline constexpr MenuId DutchPileResults = MenuId::MResults2;           // MResults(2)
inline constexpr MenuId LcpcPileResults = MenuId::MResults3;            // MResults(3)
inline constexpr MenuId MeyerhofPileResults = MenuId::MResults4;        // MResults(4)
inline constexpr MenuId SchmertmannPileResults = MenuId::MResults5;     // MResults(5)
inline constexpr MenuId TumayPileResults = MenuId::MResults6;           // MResults(6)
inline constexpr MenuId ResultsSummary = MenuId::MResultsLast_;         // MResults(kSummaryMenuPos)

// Graphic
inline constexpr MenuId CptGraphsMenu = MenuId::MCPTGraphs;
inline constexpr MenuId PileGraphsMenu = MenuId::MPileResistance;
inline constexpr MenuId ClassificationChartMenu = MenuId::MClasi;
// Graphic > CPT & Profiling
inline constexpr MenuId CptOnlyGraph = MenuId::MCPTOnly;
inline constexpr MenuId CptEslamiFelleniusGraph = MenuId::MCPT;
inline constexpr MenuId CptRobertsonGraph = MenuId::MCPTRobertson;
inline constexpr MenuId CptRobertsonCampanellaGraph = MenuId::MCPTRobertsonCampanella;
// Graphic > Pile Capacity
inline constexpr MenuId EslamiFelleniusPileGraph = MenuId::MPr0; // MPr(0)
inline constexpr MenuId DutchPileGraph = MenuId::MPr2;           // MPr(2)
inline constexpr MenuId LcpcPileGraph = MenuId::MPr3;            // MPr(3)
inline constexpr MenuId MeyerhofPileGraph = MenuId::MPr4;        // MPr(4)
inline constexpr MenuId SchmertmannPileGraph = MenuId::MPr5;     // MPr(5)
inline constexpr MenuId TumayPileGraph = MenuId::MPr6;           // MPr(6)
// Graphic > Classification Chart
inline constexpr MenuId EslamiFelleniusChart = MenuId::MClass0; // MClass(0)
inline constexpr MenuId RobertsonChart = MenuId::MClass1;       // MClass(1)

// Help
inline constexpr MenuId HelpContents = MenuId::Help_Index;
inline constexpr MenuId About = MenuId::Help_About;
} // namespace menu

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

// One row of the menu table: an item as the table defines it.
struct MenuRow {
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
const std::vector<MenuRow>& MenuTable();
// The row of an item; throws std::out_of_range for an id that names none.
const MenuRow& MenuRowOf(MenuId id);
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
    // Runs after every command that Choose ran, also one that failed: what
    // follows a change once the command that made it is over.
    void SetAfterCommand(Command after) { afterCommand_ = std::move(after); }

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
    Command afterCommand_;
};

} // namespace sondrix
