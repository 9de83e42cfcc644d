#pragma once
// The CPT graph: one sounding as four charts side by side on one depth axis
// (corrected cone resistance q_t, sleeve friction f_s, pore pressure u with
// the hydrostatic line and the water table, friction ratio R_f) and a soil
// profile column, in a data view (the readings only) or a profile view (the
// averaged values of a soil profiling as second curves, and the soil of each
// depth as colour bands). It also keeps the window's toolbar, its comments,
// layer dividers and readouts. Its members are written in one file for each
// of these: cpt_graph.cpp (set-up, window, layout and painting),
// cpt_graph_views.cpp, cpt_graph_fit.cpp (the axis texts fitted to the
// window), cpt_graph_toolbar.cpp, cpt_graph_comments.cpp,
// cpt_graph_dividers.cpp, cpt_graph_readouts.cpp and cpt_graph_print.cpp.
//
// This is the window's model: everything it shows, in twips of its drawing
// (the Background picture box), with the charts drawing on whatever Surface
// they are given. The Qt window (graphs/ui/cpt_graph_window.h) only converts
// pixels, places its controls where this model says and routes the mouse
// and the keys here; printing switches the charts to the printer with
// UseSurface, paints them with PaintCharts and lays them out for the screen
// again with RefreshCharts.
//
// Comments and dividers are not kept here: each is stored as a fraction in
// one of 16 slots of its storage (the sounding's notes in the data view, the
// profiling results' notes and dividers in the profile view), so that every
// repaint, and a new window of the same view, shows them again.

#include "charting/axis.h"
#include "charting/event_notification.h"
#include "charting/mouse_monitor.h"
#include "surface/placement.h"
#include "charting/profile_chart.h"
#include "charting/push_button.h"
#include "charting/xy_chart.h"
#include "core/annotation.h"
#include "base/ui_services.h"
#include "graphs/cpt_graph_layout.h"
#include "graphs/cpt_graph_print.h"
#include "graphs/soil_colour_map.h"
#include "graphs/sounding_depths.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace sondrix {

class Data;
class ResultForm;
class Scales;

// The keys of the three views, which are also their windows' tags.
inline constexpr const char* kCPTGraphKey = "CPT";
inline constexpr const char* kEslamiGraphKey = "Eslami";
inline constexpr const char* kRobertsonGraphKey = "Robertson";

inline constexpr const char* kCPTDataCaption = "CPT Data ";
inline constexpr const char* kEslamiProfileCaption = "Eslami-Fellenius Profiling Results";
inline constexpr const char* kRobertsonProfileCaption = "Robertson Profiling Results";
inline constexpr const char* kRefreshingChart = "Refreshing Chart";
inline constexpr const char* kDraggingStatus = "Dragging...";

// The key codes the window's keys arrive with.
inline constexpr int kDeleteKey = 46;

// What the model reads besides its storage: the sounding, the axis ranges
// and their dialog's model, whether the project has unsaved changes (which
// editing the scales never changes) and the user-interface services (status
// line, message boxes, the beep).
struct CPTGraphInputs {
    Data& sounding;
    Scales& scales;
    std::function<bool()> projectModified;
    UiServices& ui;
    // Shared by every view made from these inputs.
    std::shared_ptr<SoundingDepths> depths = std::make_shared<SoundingDepths>();
};

// Measures the window's comment labels and their editor, which are the
// window's own controls in their own font.
class CommentMetrics {
public:
    virtual ~CommentMetrics() = default;
    virtual double TextWidth(const std::string& text) = 0;
    // The height of a label (one line; an empty label is as high).
    virtual double LabelHeight() = 0;
    virtual double EditorHeight() = 0;
};

// Fixed metrics when the window gives none: 90 twips per character,
// labels 195 and the editor 285 high (Arial 8.25 on the screen).
class PlainCommentMetrics : public CommentMetrics {
public:
    double TextWidth(const std::string& text) override;
    double LabelHeight() override { return 195; }
    double EditorHeight() override { return 285; }
};

struct CommentLabel {
    bool Visible = false;
    double Left = 0;
    double Top = 0;
    std::string Caption;
};

struct CommentEditorState {
    bool Visible = false;
    double Left = 0;
    double Top = 0;
    double Width = 0;
    std::string Text;
    // The slot being edited.
    int Tag = 0;
    // The whole text is selected (editing an existing comment).
    bool SelectAll = false;
};

// A divider's line across the profile column and the zone that takes the
// mouse for it, centred on the line.
struct DividerControl {
    bool Visible = false;
    double X1 = 0;
    double X2 = 0;
    double Y1 = 0;
    double ZoneLeft = 0;
    double ZoneTop = 0;
    double ZoneWidth = 0;
};

struct SelectHandle {
    bool Visible = false;
    double Left = 0;
    double Top = 0;
};

// Which control the model wants the keyboard focus on after an event.
enum class FocusRequest { None, Editor, Background };

class CPTGraph {
public:
    static constexpr int kSlots = 16;
    static constexpr int kCharts = 4;
    static constexpr int kTools = 3;
    // The tools by index.
    static constexpr int kDividerTool = 0;
    static constexpr int kCommentTool = 1;
    static constexpr int kProfileTool = 2;

    // The set-up of a new window at its set-up size: axes, charts, tools.
    // metrics may be null (plain metrics then); it must outlive the graph.
    explicit CPTGraph(CPTGraphInputs inputs, CommentMetrics* metrics = nullptr);
    CPTGraph(const CPTGraph&) = delete;
    CPTGraph& operator=(const CPTGraph&) = delete;

    // ---- what other code reads and sets ---------------------------------
    // The view's key: "CPT", "Eslami" or "Robertson".
    std::string Tag;
    // The depth axis shared by every chart and the profile column: Max is
    // the top depth, Min the bottom depth.
    Axis& DepthAxis() { return depthAxis_; }
    // Page margins for printing, in twips.
    int TopMargin = 1440;
    int BottomMargin = 1440;
    int RightMargin = 1440;
    int LeftMargin = 1440;
    // Set by the print menu before printing to scale: the whole sounding.
    bool PrintAllData = false;

    // ---- the window ------------------------------------------------------
    const std::string& Caption() const { return caption_; }
    // The drawing that the charts, comments and dividers lie on, and the
    // toolbar with the three tool images (not owned; they outlive the graph
    // or are replaced before they go).
    void SetBackground(Surface& background);
    Surface* Background() const { return background_; }
    void SetToolbar(Surface& toolbar, const std::array<ButtonImage*, kTools>& toolImages);
    // The size of the "Scales" label, measured by the window.
    void SetCallScaleSize(double width, double height);
    // The window's measure of its comment labels (not owned; null for the
    // plain metrics).
    void SetCommentMetrics(CommentMetrics* metrics) { metrics_ = metrics ? metrics : &plainMetrics_; }
    // The window is being set up: resizing does not repaint meanwhile.
    bool Loading() const { return loading_; }
    void SetLoading(bool loading) { loading_ = loading; }

    // The window's drawing area (client) and outer size, in twips.
    double ClientWidth() const { return clientWidth_; }
    double ClientHeight() const { return clientHeight_; }
    double WindowWidth() const { return clientWidth_ + cpt_design::kFrameWidth; }
    double WindowHeight() const { return clientHeight_ + cpt_design::kFrameHeight; }
    // The layout of the last repaint (or of the set-up size before one).
    const CPTGraphLayout& Layout() const { return layout_; }
    double BackgroundWidth() const { return backgroundWidth_; }
    double BackgroundHeight() const { return backgroundHeight_; }

    // ---- the views -------------------------------------------------------
    // The data view: tools disabled and up, no profile axis, the sounding's
    // series, then the repaint.
    void Display();
    // The profile view of a profiling's results, drawn in the colour map
    // given (which the results also take, to colour their rows).
    void DisplayProfile(ResultForm& profile, SoilColourMap colourMap);
    bool DataOnly() const { return dataOnly_; }
    ResultForm* ProfileObject() const { return profileObject_; }
    const SoilColourMap& ColourMap() const { return colourMap_; }

    // ---- events of the window ------------------------------------------
    // The window's client area has the size given: the drawing follows it
    // (with its fonts), and the charts are repainted unless the window is
    // being set up.
    void Resize(double clientWidth, double clientHeight);
    // The full repaint: layout, charts, dividers, comments, toolbar.
    void RefreshCharts();
    // The label and title sizes from the drawing's diagonal.
    void BackgroundResized();
    // The Scales label: showDialog shows the graph scales dialog modally
    // (OK or Cancel, or closed, before it returns), with a changed flag that
    // starts as the project's and that OK sets after an edit; while it is
    // set the changed ranges are drawn again. The project's own flag is
    // never changed by the scales.
    using ScalesDialogRun = std::function<void(bool& changed)>;
    void Rescale(const ScalesDialogRun& showDialog);
    // The toolbar's repaint: tool states, masks, the label's bevel, tools.
    void ToolbarRepaint();
    // The bevel around the Scales label, sunken while the mouse is down on it.
    void DrawCallScaleBevel(bool sunken);

    // ---- drawing (the routine that printing shares) ---------------------
    // Every chart, axis and the profile column draws on the surface from
    // now on.
    void UseSurface(Surface& surface);
    // Lays the axes out for the window's size on the drawing, and links
    // axes that printing unlinked back to their anchors.
    void LayOutCharts();
    // Paints the charts, the result charts (profile tool down), the profile
    // column, the water-table line and marker and the profile axis on the
    // surface in use, in their present places. Failures are told as
    // messages and the rest is drawn.
    void PaintCharts();
    // The water-table marker for the axes' present places, if the table is
    // inside the shown range.
    std::optional<std::array<LineSegment, 3>> WaterTableMarkerNow();

    // ---- printing (graphs/cpt_graph_print.cpp) ----------------------------
    // One page: the header and the charts as they are on the screen,
    // stretched over the height of the page; then the document ends.
    GraphPrintOutcome LPrint(const GraphPrintJob& job);
    // The sounding to scale: depthPerPage of depth a page, in the sounding's
    // depth unit, from the shown range or, with PrintAllData, the whole
    // sounding (graphs/cpt_graph_print.h). The status line tells each page.
    GraphPrintOutcome PrintScaled(const GraphPrintJob& job, double depthPerPage);
    // What a scaled print would cover now.
    ScaledPrintRange PrintRange();
    // The pages a scaled print of depthPerPage would print now.
    std::vector<ScaledPage> PagesFor(double depthPerPage, bool allData);

    // ---- the charts ------------------------------------------------------
    Axis& XAxis(int j) { return xAxes_.at(static_cast<std::size_t>(j)); }
    Axis& ProfileAxis() { return profileAxis_; }
    Axis& GWTAxis() { return gwtAxis_; }
    XYChart& DataChart(int j) { return dataCharts_.at(static_cast<std::size_t>(j)); }
    XYChart& ResultChart(int j) { return resultCharts_.at(static_cast<std::size_t>(j)); }
    XYChart& GWTChart() { return gwtChart_; }
    ProfileChart& ProfileColumn() { return profileColumn_; }
    // The mouse areas of the charts and the profile column.
    const FixedAnchor& ChartAnchor(int j) const { return chartAnchors_.at(static_cast<std::size_t>(j)); }
    const FixedAnchor& ProfileAnchor() const { return profileAnchor_; }

    // ---- toolbar ---------------------------------------------------------
    PushButton& Tool(int i) { return tools_.at(static_cast<std::size_t>(i)); }
    const PushButton& Tool(int i) const { return tools_.at(static_cast<std::size_t>(i)); }
    bool MaskVisible(int i) const { return masks_.at(static_cast<std::size_t>(i)); }
    // A click on tool image i: a disabled tool beeps; else it toggles and
    // the tool change follows.
    void ToolClick(int i);
    EventNotification& Notifier() { return notifier_; }
    MouseMonitor& Monitor() { return monitor_; }
    MousePointer BackgroundPointer() const { return backgroundPointer_; }
    MousePointer ProfilePointer() const { return profilePointer_; }
    // The hover reports of the window's controls.
    void HoverBackground();
    void HoverToolbar();
    void HoverMask(int i);
    void HoverTool(int i, std::optional<int> button);

    // ---- mouse and keys: positions in twips of the drawing unless said ---
    // The mouse went down at the point (the click point of the next click).
    void MouseDownAt(double x, double y);
    void ClickBackground() { NewComment(); }
    void ClickChart(int) { NewComment(); }
    void ClickProfile();
    void ClickDividerZone(int i);
    // Comments: a click edits it; the editor's text changes and Enter; a
    // comment taken at (x, y) inside its label and dropped with the mouse at
    // (x, y) of the drawing.
    void ClickComment(int i);
    void EditorTextChanged(const std::string& text);
    void EditorEnter(const std::string& text);
    void CommentMouseDown(int i, double x, double y);
    void DropComment(int i, double x, double y);
    // Dividers: the mouse on zone i (x, y inside the zone) and on the
    // profile column (x, y inside it); button: a mouse button is held.
    void ZoneMouseDown(int i, double x, double y);
    void ZoneMouseMove(int i, bool button, double x, double y);
    void ZoneMouseUp(int i, double x, double y);
    void ProfileMouseMove(bool button, double x, double y);
    void ProfileMouseUp(double x, double y);
    // A key on the drawing: Delete deletes the selected divider.
    void KeyDownBackground(int keyCode);
    // A key on the window or the toolbar: a beep.
    void KeyDownWindow();

    // ---- readouts (x, y inside the chart, column or zone) ---------------
    void ChartReadout(int i, double x, double y);
    void ProfileReadout(double x, double y);
    void ZoneReadout(int i, double x, double y);
    void ClearReadout() { coords_.clear(); }
    // The readout text of the status strip.
    const std::string& Coords() const { return coords_; }

    // ---- comments and dividers as the window shows them -----------------
    const CommentLabel& Comment(int i) const { return comments_.at(Slot(i)); }
    double CommentWidth(int i) const;
    double CommentHeight() const;
    const CommentEditorState& Editor() const { return editor_; }
    double EditorHeight() const;
    const DividerControl& Divider(int i) const { return dividers_.at(Slot(i)); }
    const SelectHandle& Handle(int i) const { return handles_.at(static_cast<std::size_t>(i)); }
    int SelectedDivider() const { return selectedDivider_; }
    bool Dragging() const { return dragging_; }
    MousePointer ZonePointer(int i) const { return zonePointers_.at(Slot(i)); }
    // Where the keyboard focus should go now; asking clears the request.
    FocusRequest TakeFocusRequest();
    // Called after every change of what the window shows (the window then
    // places its controls again); one listener.
    void SetChangeListener(std::function<void()> listener) { changed_ = std::move(listener); }

private:
    static std::size_t Slot(int i);
    // The first hidden one of the slots but the last, or the last slot when
    // every other is shown (a new comment or divider then takes its place).
    template <typename Control>
    static int FreeSlot(const std::array<Control, kSlots>& controls)
    {
        for (int k = 1; k < kSlots; ++k)
            if (!controls[Slot(k)].Visible)
                return k;
        return kSlots;
    }
    // part / whole, or 0 where that is no finite number: the fraction a
    // comment or divider is stored as.
    static double Fraction(double part, double whole);
    void LoadSoundingSeries();
    void LoadProfileSeries();
    void SetDepthRangeFromScales();
    // The room and the distances of the axes' texts for the window's size,
    // with the fonts made smaller where the charts would not hold them
    // (graphs/cpt_graph_fit.cpp); the axes take the fonts and distances.
    CPTGraphLayout FitAxisTexts();
    // The largest label size up to `largest` at which the labels of every x
    // axis keep apart on the printer, at the axes' lengths and fonts.
    int PrintedLabelSize(Surface& printer, int largest);
    void Report(const std::string& what, const std::exception* error);
    void PaintGuarded(const std::string& what, const std::function<void()>& paint);
    void ToolChange();
    void NewComment();
    void ClearSelection();
    void SelectDivider(int i);
    void MoveHandles(int i);
    void StoreNote(int i);
    void StoreDivider(int i);
    void PlaceDividerLine(int i, double y);
    void DropDividerLine(double y);
    void RestoreCommentsAndDividers();
    double DepthAt(double yFromTop) const;
    std::string SoilAt(double x, double y);
    void Changed();
    // headerRight: where the header's lines must end (by default the
    // printable area's right edge).
    void PrintCharts(const GraphPrintJob& job, std::optional<double> headerRight = std::nullopt);
    void RestoreScreenAfterPrinting();
    GraphPrintOutcome PrintFailed(const GraphPrintJob& job, const std::string& why);

    CPTGraphInputs in_;
    PlainCommentMetrics plainMetrics_;
    CommentMetrics* metrics_;
    std::string caption_ = kCPTDataCaption;
    Surface* background_ = nullptr;
    Surface* toolbar_ = nullptr;
    Surface* drawing_ = nullptr; // where the charts draw now
    double clientWidth_ = cpt_design::kFormWidth;
    double clientHeight_ = cpt_design::kFormHeight;
    double backgroundWidth_ = 0;
    double backgroundHeight_ = 0;
    CPTGraphLayout layout_;
    // The axis fonts that the drawing's size asks for; smaller ones are
    // drawn where they would not fit.
    AxisFontSizes wantedFonts_{cpt_design::kDesignLabelFontSize, cpt_design::kDesignTitleFontSize};
    double callScaleWidth_ = 510;
    double callScaleHeight_ = 195;

    std::array<FixedAnchor, kCharts> chartAnchors_;
    FixedAnchor profileAnchor_;
    Axis depthAxis_;
    std::array<Axis, kCharts> xAxes_;
    Axis profileAxis_;
    Axis gwtAxis_;
    std::array<XYChart, kCharts> dataCharts_;
    std::array<XYChart, kCharts> resultCharts_;
    XYChart gwtChart_;
    ProfileChart profileColumn_;

    ResultForm* profileObject_ = nullptr;
    SoilColourMap colourMap_;
    bool dataOnly_ = true;
    bool painting_ = false;
    bool loading_ = false;

    std::array<PushButton, kTools> tools_;
    std::array<bool, kTools> masks_{};
    EventNotification notifier_;
    MouseMonitor monitor_;
    NamedControl backgroundControl_{"Background"};
    NamedControl toolbarControl_{"Toolbar"};
    std::array<NamedControl, kTools> maskControls_{NamedControl("Mask", 0), NamedControl("Mask", 1),
                                                   NamedControl("Mask", 2)};
    MousePointer backgroundPointer_ = MousePointer::Default;
    MousePointer profilePointer_ = MousePointer::Default;

    double clickX_ = 0, clickY_ = 0;
    double grabX_ = 0, grabY_ = 0;
    bool dragging_ = false;
    int dragObject_ = 0; // the slot of the divider line being dragged
    int selectedDivider_ = 0;
    std::array<CommentLabel, kSlots> comments_{};
    CommentEditorState editor_;
    std::array<DividerControl, kSlots> dividers_{};
    std::array<MousePointer, kSlots> zonePointers_{};
    std::array<SelectHandle, 2> handles_{};
    FocusRequest focus_ = FocusRequest::None;
    std::string coords_;
    std::function<void()> changed_;
};

// The error number that a message of the window names for a failure.
int ErrorNumberOf(const std::exception& error);

} // namespace sondrix
