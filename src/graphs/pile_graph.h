#pragma once
// The pile capacity graph of one pile method: the unit shaft resistance (the
// "rs" column of the method's results) and the total resistance (the
// capacity less the shaft resistance mobilised down to each depth) against
// depth, side by side on one depth axis, with a second, unlabelled depth
// axis closing the total graph on the right.
//
// This is the window's model. Its drawing area keeps the printer's page
// (below the printed header) as its user scale, so that the axes, laid out
// once when the window is set up, print at the coordinates they have on the
// screen and stretch with the window. The Qt window (graphs/ui/
// pile_graph_window.h) sizes the drawing area, routes the mouse, the keys and
// the Scale button here and shows the readout.
//
// Drawing happens on Link, after a resize and after the scale dialog, never
// from a paint event: the drawing area keeps what was drawn.

#include "charting/new_axis.h"
#include "surface/placement.h"
#include "charting/xy_chart.h"
#include "base/file_choice.h"
#include "base/ui_services.h"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace sondrix {

class InfoForm;
class Pile_Info;
class ResultForm;
struct KurvexDocument;

namespace pile_design {
// The window's size when it is set up, its frame (borders and caption)
// and the client area that leaves.
inline constexpr double kWindowWidth = 6810;
inline constexpr double kWindowHeight = 5616;
inline constexpr double kFrameWidth = 120;
inline constexpr double kFrameHeight = 450;
inline constexpr double kClientWidth = kWindowWidth - kFrameWidth;
inline constexpr double kClientHeight = kWindowHeight - kFrameHeight;
// The toolbar along the right edge, with its Scale button, and the message
// bar along the bottom.
inline constexpr double kToolbarWidth = 870;
inline constexpr double kMessageBarHeight = 360;
inline constexpr double kCallScaleLeft = 60;
inline constexpr double kCallScaleTop = 105;
inline constexpr double kCallScaleWidth = 765;
inline constexpr double kCallScaleHeight = 210;
inline constexpr double kReadoutLeft = 720;
// The designed graph areas (UnitRes and TotRes) and the drawing area.
inline constexpr double kGraphLeft = 1320;
inline constexpr double kGraphTop = 960;
inline constexpr double kGraphWidth = 2535;
inline constexpr double kGraphHeight = 3615;
inline constexpr double kContainerHeight = 4815;
// The page assumed when there is no printer to ask: US Letter less a
// quarter inch all round, in twips.
inline constexpr double kDefaultPageWidth = 11520;
inline constexpr double kDefaultPageHeight = 15120;
} // namespace pile_design

inline constexpr const char* kPileGraphCaption = "Results";
inline constexpr const char* kUnitShaftSeries = "UnitShaftResistance";
inline constexpr const char* kTotalSeries = "Totalshaftresistance";
inline constexpr const char* kCorruptedResultsMessage =
    "Corrupted data or analysis results.\rPlease retry the analysis or reload the CPT or pile  data.";
inline constexpr const char* kNoPileGraphToExport = "The graph shows no pile capacity results to export.";
inline constexpr int kEscapeKey = 27;

// The end of an axis that starts at 0 and must show values up to v (> 0):
// v rounded up to the next multiple of half its leading decade (18.3 gives
// 20, 96.4 gives 100, 1234 gives 1500, 0.37 gives 0.4), so that no value
// lies beyond the axis. 0 for a v that is not a positive finite number.
float Nice(float v);

// The tick label pattern of an x axis for its span: "0.000" below 0.1,
// "0.00" below 1, "0.0" below 10; nothing (the pattern stays) from 10 on.
std::optional<std::string> PileLabelFormatForSpan(float span);

// The unit names the graph shows.
struct PileGraphUnits {
    bool metric = true;
    const char* Depth() const { return metric ? "m" : "ft"; }
    const char* Stress() const { return metric ? "KPa" : "ksi"; }
    const char* Force() const { return metric ? "KN" : "kip"; }
};

// What the graph reads besides its results: the pile's depth to the toe,
// the test information that heads the printed page, the program's unit
// system (the readout before any results are linked), the header offset
// that every printout sets, and the user-interface services.
struct PileGraphInputs {
    const Pile_Info& pile;
    const InfoForm& info;
    std::function<bool()> metricUnits;
    int& headerOffset;
    UiServices& ui;
};

// The texts of the scale dialog's three rows (depth, unit shaft resistance,
// total resistance): the Min box and the Max box of each, and the row's
// label with the unit its numbers are in.
struct PileScaleTexts {
    std::array<std::string, 3> min;
    std::array<std::string, 3> max;
    std::array<std::string, 3> labels;
};
// Why OK cannot take the texts: the first box (row by row, Min then Max)
// that is not wholly a number ("15,5" is not 15), named; nothing when every
// box holds one.
std::optional<std::string> PileScaleTextsProblem(const PileScaleTexts& texts);

class ResultGraphs {
public:
    explicit ResultGraphs(PileGraphInputs inputs);
    ResultGraphs(const ResultGraphs&) = delete;
    ResultGraphs& operator=(const ResultGraphs&) = delete;

    // ---- what the menu sets ---------------------------------------------
    int MethodIndex = 0;
    // Link adds the curves only while it is set.
    bool GotData = false;
    // The scale dialog was closed with OK (never cleared).
    bool ScaleSet = false;
    std::string Caption = kPileGraphCaption;

    // ---- the window ------------------------------------------------------
    // Sets the graph up on its drawing area, sized for a client area of the
    // set-up size: the graph areas, the page as user scale, the axes and
    // the charts; then clears the area. The printer gives the page and the
    // screen fonts' scale (nullptr: a Letter page, fonts unscaled). Both
    // must outlive the graph.
    void Load(Surface& container, Surface* printer);
    bool Loaded() const { return container_ != nullptr; }
    // The drawing area's size for a client area (twips).
    static double ContainerWidthFor(double clientWidth);
    static double ContainerHeightFor(double clientHeight);
    // The drawing area has been sized for the client area given: the page
    // becomes its user scale again and the graphs are drawn. Nothing while
    // minimised or busy.
    void Resize(bool minimised = false);

    // Takes a results window and draws its curves. False, with the message
    // to the user, when its largest depth, unit shaft resistance or capacity
    // is not a positive number: the charts are then empty and nothing is
    // drawn.
    bool Link(ResultForm& dataObject);
    ResultForm* DataObject() const { return dataObject_; }
    const PileGraphUnits& Units() const { return units_; }

    // Clears the drawing area and draws both graphs and the right depth
    // axis. Nothing while busy (drawing or laying out already).
    void DrawPileGraphs();
    bool Busy() const { return busy_; }

    // ---- the scale dialog ------------------------------------------------
    // The boxes' texts from the axes now (depth: top in Min, bottom in Max),
    // and the rows' labels in the units the graph shows.
    PileScaleTexts ScaleTexts() const;
    // OK: the axes take the boxes' numbers (a text that is no number is 0)
    // and ScaleSet is set.
    void ApplyScaleTexts(const PileScaleTexts& texts);
    // The services that the scale dialog tells its refusal through.
    UiServices& Ui() const { return in_.ui; }
    // The Scale button: the dialog (given the texts, answering the texts on
    // OK and nothing on Cancel), then the graphs drawn again.
    using ScaleDialogRun = std::function<std::optional<PileScaleTexts>(const PileScaleTexts&)>;
    void Rescale(const ScaleDialogRun& dialog);

    // ---- mouse and keys --------------------------------------------------
    // The mouse at (x, y) of the drawing area's user scale.
    void MouseMove(double x, double y);
    const std::string& Readout() const { return readout_; }
    MousePointer GraphPointer() const { return pointer_; }
    // Esc asks the window to hide.
    bool KeyHides(int keyCode) const { return keyCode == kEscapeKey; }

    // ---- printing and the export -----------------------------------------
    // Prints the header and both graphs on one page of the printer and ends
    // the document: the graphs keep the window's widths and start below the
    // printed header, and reach down to the foot of the page. The charts,
    // their places, the series' widths and the pointer are back
    // as they were on every path; false, with a message, on a failure.
    bool LPrint(Surface& printer);

    // The plotting program's file of the two curves that Link drew (the
    // totals from the capacity as it was linked, whatever the scale dialog
    // set later) on the axes as they stand; nothing before a Link.
    std::optional<KurvexDocument> KurvexDocumentNow() const;
    // The name proposed for the export: the first three letters of the
    // results' method and ".kvx" ("Dut.kvx").
    std::string KurvexFileName() const;
    // Print to Kurvex: the save dialog, then the file. Cancel writes
    // nothing; a graph without results and a file that cannot be written
    // are told. True when a file was written.
    bool Kurvex(const FileChooser& chooseFile);

    // ---- the parts -------------------------------------------------------
    NewAxis& DepthAxis() { return depthAxis_; }
    NewAxis& RightDepthAxis() { return rightDepthAxis_; }
    NewAxis& UnitXAxis() { return unitXAxis_; }
    NewAxis& TotXAxis() { return totXAxis_; }
    XYChart& UnitChart() { return unitChart_; }
    XYChart& TotalChart() { return totalChart_; }
    const FixedAnchor& UnitRes() const { return unitRes_; }
    const FixedAnchor& TotRes() const { return totRes_; }
    Surface* Container() const { return container_; }
    // The layout numbers of the set-up.
    int MarginW() const { return marginW_; }
    int MarginH() const { return marginH_; }
    int HalfWidth() const { return halfWidth_; }
    int GraphHeight() const { return graphHeight_; }
    // The curves Link drew last, (depth, value) in the graph's units.
    const std::vector<std::pair<float, float>>& LinkedUnitCurve() const { return unitCurve_; }
    const std::vector<std::pair<float, float>>& LinkedTotalCurve() const { return totalCurve_; }

private:
    class BusyScope;
    // The units of the linked results, or the program's before any.
    PileGraphUnits ShownUnits() const;
    void SetPageScale();
    // The graphs' places on the printed page: below the header that was
    // printed down to headerBottom, and down to the foot of the page.
    void PlaceForPrinting(Surface& printer, double headerBottom);
    void SetUpAxes();
    void Tell(const std::string& text) const;

    PileGraphInputs in_;
    Surface* container_ = nullptr;
    Surface* printer_ = nullptr;
    bool busy_ = false;
    int marginW_ = 0, marginH_ = 0, halfWidth_ = 0, graphHeight_ = 0;
    FixedAnchor unitRes_;
    FixedAnchor totRes_;
    NewAxis depthAxis_;
    NewAxis rightDepthAxis_;
    NewAxis unitXAxis_;
    NewAxis totXAxis_;
    XYChart unitChart_;
    XYChart totalChart_;
    ResultForm* dataObject_ = nullptr;
    PileGraphUnits units_;
    bool linked_ = false;
    std::string method_;
    std::vector<std::pair<float, float>> unitCurve_;
    std::vector<std::pair<float, float>> totalCurve_;
    std::string readout_;
    MousePointer pointer_ = MousePointer::Default;
};

} // namespace sondrix
