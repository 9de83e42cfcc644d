/*
 * Sets up, lays out and paints the CPT graph's charts and follows the window's size. The
 * constructor builds the anchors, axes and charts at the design size. SetBackground and UseSurface
 * tell the charts which Surface to draw on. Resize works out the drawing's size and its fonts,
 * then calls RefreshCharts. RefreshCharts clears the drawing, calls LayOutCharts and then
 * PaintCharts, places the dividers, restores the comments and repaints the toolbar. Rescale
 * redraws only the ranges the scales dialog changed. A std::exception thrown while painting
 * becomes an "Error N" message through Report, and the rest of the drawing still goes on.
 */
#include "graphs/cpt_graph.h"

#include "core/data.h"
#include "base/number_text.h"
#include "core/scales.h"
#include "results/result_form.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <new>
#include <stdexcept>

namespace sondrix {

using namespace cpt_design;

namespace {

// Fonts as the window is designed with; the drawing's size replaces the
// sizes at the first resize.
constexpr const char* kAxisFont = "Arial";
// The screen's twips per pixel, by which the font sizes are worked out.
constexpr double kScreenTwipsPerPixel = 15;

// The titles in chart order: q_t, f_s, u, R_f. Index j here matches xAxes_[j], and LayOutCharts
// reads its ranges in the same order.
constexpr std::array<const char*, 4> kDefaultTitles{"q_t (MPa)", "f_s (MPa)", "u (MPa)", "R_f (%)"};

} // namespace

// The inputs are checked, not the quotient: Fraction(300, 1200) is 0.25, and Fraction(5, 0) or a
// NaN or infinite argument gives 0.
double CPTGraph::Fraction(double part, double whole)
{
    if (!(whole != 0) || !std::isfinite(part) || !std::isfinite(whole))
        return 0;
    return part / whole;
}

// The result depends on the exception's dynamic type, so a class derived from bad_alloc also gives
// 7. Any type not tested here, such as std::invalid_argument, gives 5.
int ErrorNumberOf(const std::exception& error)
{
    if (dynamic_cast<const std::out_of_range*>(&error))
        return 9; // subscript out of range
    if (dynamic_cast<const std::bad_alloc*>(&error))
        return 7; // out of memory
    if (dynamic_cast<const std::overflow_error*>(&error) || dynamic_cast<const std::range_error*>(&error))
        return 6; // overflow
    return 5; // invalid procedure call
}

// Turns a 1-based slot into an array index: Slot(1) is 0 and Slot(16) is 15. A slot of 0 or 17
// throws out_of_range, which ErrorNumberOf reports as 9.
std::size_t CPTGraph::Slot(int i)
{
    if (i < 1 || i > kSlots)
        throw std::out_of_range("Subscript out of range: slot " + std::to_string(i));
    return static_cast<std::size_t>(i - 1);
}

// loading_ stays set through the whole set-up and is cleared only at the end. The anchors have no
// container until SetBackground gives them one.
CPTGraph::CPTGraph(CPTGraphInputs inputs, CommentMetrics* metrics)
    : in_(inputs), metrics_(metrics ? metrics : &plainMetrics_)
{
    loading_ = true;
    for (std::size_t j = 0; j < chartAnchors_.size(); ++j)
        chartAnchors_[j] = FixedAnchor(nullptr, kChartAnchorLefts[j], kChartsTop, kAnchorWidth, kAnchorHeight);
    profileAnchor_ = FixedAnchor(nullptr, kProfileAnchorLeft, kChartsTop, kAnchorWidth, kAnchorHeight);
    clientWidth_ = kFormWidth;
    clientHeight_ = kFormHeight;
    // The design-size layout seeds backgroundWidth_ and backgroundHeight_. A later Resize calls
    // BackgroundResized only when the drawing's size differs from these.
    layout_ = LayOutCPTGraphClient(clientWidth_, clientHeight_);
    backgroundWidth_ = layout_.backgroundWidth;
    backgroundHeight_ = layout_.backgroundHeight;

    // The depth axis on the left edge of the first chart.
    depthAxis_.LinkLeft(chartAnchors_[0]);
    depthAxis_.Orientation("y");
    // These are set from the depth axis's design length, and the title sits three label offsets
    // away. They must be set before the lambda below runs, because it scales them by 1.5 for every
    // horizontal axis.
    depthAxis_.LabelOffset = 0.05f * depthAxis_.Length();
    depthAxis_.TitleOffset = 3 * depthAxis_.LabelOffset;
    depthAxis_.Min = 0;
    depthAxis_.Max = 10;
    depthAxis_.Title = "Depth (m)";
    depthAxis_.MinorDivisions = 2;
    depthAxis_.SetMinorTick(true);
    depthAxis_.TickLength = 0.01f * depthAxis_.Length();
    depthAxis_.MinorTickLength = 0.005f;
    depthAxis_.SetTitleFont(kAxisFont, kDesignTitleFontSize, 90);
    depthAxis_.SetLabelFont(kAxisFont, kDesignLabelFontSize, 0);

    // The set-up shared by the four x axes, the profile axis and the water-table axis. It copies
    // the depth axis's offsets, so it depends on the settings above.
    auto horizontal = [this](Axis& axis, AxisAnchor& anchor) {
        axis.LinkTop(anchor);
        axis.Orientation("x");
        axis.LabelOffset = 1.5f * depthAxis_.LabelOffset;
        axis.TitleOffset = 1.5f * depthAxis_.TitleOffset;
        axis.Min = 0;
        axis.SetTitleFont(kAxisFont, kDesignTitleFontSize, 0);
        axis.SetLabelFont(kAxisFont, kDesignLabelFontSize, 0);
    };

    for (std::size_t j = 0; j < xAxes_.size(); ++j) {
        Axis& x = xAxes_[j];
        horizontal(x, chartAnchors_[j]);
        x.Max = 10;
        x.TickLength = depthAxis_.TickLength;
        x.MinorTickLength = 0.005f;
        x.MajorDivisions = 2;
        x.Title = kDefaultTitles[j];

        // The data chart is opaque, white and bordered. The result chart below shares its axes and
        // anchor but is transparent and unbordered, so its curves lie over the readings.
        XYChart& data = dataCharts_[j];
        data.SetYaxis(depthAxis_);
        data.SetXAxis(x);
        data.Link(chartAnchors_[j]);
        data.SetTransparent(false);
        data.SetBackColor(kWhite);
        data.SetBorder(true);

        XYChart& result = resultCharts_[j];
        result.SetYaxis(depthAxis_);
        result.SetXAxis(x);
        result.Link(chartAnchors_[j]);
        result.SetTransparent(true);
        result.SetBackColor(kWhite);
        result.SetBorder(false);
    }

    // The profile axis runs from 0 to 1 with no major divisions, which gives the column a fixed
    // width scale.
    horizontal(profileAxis_, profileAnchor_);
    profileAxis_.MajorDivisions = 0;
    profileAxis_.Title = "Profile";
    profileAxis_.Max = 1;
    profileColumn_.SetTransparent(false);
    profileColumn_.SetBackColor(kWhite);
    profileColumn_.SetBorder(true);
    profileColumn_.SetYaxis(depthAxis_);
    profileColumn_.SetXAxis(profileAxis_);
    profileColumn_.Orientation("Vertical");

    // The water-table chart sits over the pore-pressure chart. It uses that chart's anchor, and
    // LayOutCharts gives its axis the u axis's x position and length.
    horizontal(gwtAxis_, chartAnchors_[2]);
    gwtAxis_.MajorDivisions = 0;
    gwtAxis_.Title.clear();
    gwtAxis_.Max = 1;
    gwtChart_.SetYaxis(depthAxis_);
    gwtChart_.SetXAxis(gwtAxis_);
    gwtChart_.Link(chartAnchors_[2]);
    gwtChart_.SetTransparent(true);

    for (std::size_t i = 0; i < tools_.size(); ++i) {
        tools_[i].SetIndex(static_cast<int>(i));
        tools_[i].Name = "Tool";
        tools_[i].Notification(notifier_);
    }
    // Every slot is set through Slot, which keeps the loop inside 1..kSlots.
    for (int i = 1; i <= kSlots; ++i)
        zonePointers_[Slot(i)] = MousePointer::Default;
    loading_ = false;
}

// ---------------------------------------------------------------- window --

void CPTGraph::SetBackground(Surface& background)
{
    // background_ is kept so that LayOutCharts can point the charts back at it after printing has
    // moved them to the printer.
    background_ = &background;
    for (FixedAnchor& anchor : chartAnchors_)
        anchor.SetContainer(&background);
    profileAnchor_.SetContainer(&background);
    UseSurface(background);
}

// A null entry leaves that tool's image as it was.
void CPTGraph::SetToolbar(Surface& toolbar, const std::array<ButtonImage*, kTools>& toolImages)
{
    toolbar_ = &toolbar;
    for (std::size_t i = 0; i < tools_.size(); ++i)
        if (toolImages[i])
            tools_[i].SetImage(*toolImages[i]);
}

void CPTGraph::SetCallScaleSize(double width, double height)
{
    callScaleWidth_ = width;
    callScaleHeight_ = height;
}

// drawing_ is read by PaintCharts, for the water-table marker, and by LayOutCharts, to find a
// surface other than the background.
void CPTGraph::UseSurface(Surface& surface)
{
    drawing_ = &surface;
    for (std::size_t j = 0; j < dataCharts_.size(); ++j) {
        dataCharts_[j].SetContainer(&surface);
        resultCharts_[j].SetContainer(&surface);
    }
    gwtChart_.SetContainer(&surface);
    profileColumn_.SetContainer(&surface);
    profileAxis_.SetContainer(&surface);
}

// Does nothing when no listener is set.
void CPTGraph::Changed()
{
    if (changed_)
        changed_();
}

// A one-shot request: a second call without a new request returns None.
FocusRequest CPTGraph::TakeFocusRequest()
{
    const FocusRequest request = focus_;
    focus_ = FocusRequest::None;
    return request;
}

// ---------------------------------------------------------------- drawing --

void CPTGraph::Report(const std::string& what, const std::exception* error)
{
    // The message reads "Error N what". For example, an out_of_range while painting chart 0 gives
    // "Error 9 Repainting Chart (0)". With no exception the number is 5.
    std::string text = "Error ";
    text += std::to_string(error ? ErrorNumberOf(*error) : 5);
    text += " " + what;
    in_.ui.Message(text, MsgButtons::Ok, MsgIcon::None);
}

// Only std::exception is caught. The caller then goes on to its next paint, so one failing chart
// does not stop the others.
void CPTGraph::PaintGuarded(const std::string& what, const std::function<void()>& paint)
{
    try {
        paint();
    } catch (const std::exception& e) {
        Report(what, &e);
    }
}

// The layout is worked out from the window's outer size, which is the client size plus the frame.
// When neither the client size nor the drawing's size changed, nothing is repainted.
void CPTGraph::Resize(double clientWidth, double clientHeight)
{
    const bool sizeChanged = clientWidth != clientWidth_ || clientHeight != clientHeight_;
    clientWidth_ = clientWidth;
    clientHeight_ = clientHeight;
    const CPTGraphLayout next = LayOutCPTGraph(WindowWidth(), WindowHeight());
    const bool drawingChanged =
        next.backgroundWidth != backgroundWidth_ || next.backgroundHeight != backgroundHeight_;
    backgroundWidth_ = next.backgroundWidth;
    backgroundHeight_ = next.backgroundHeight;
    // The fonts are set before the repaint, because the layout measures texts in them. While
    // loading_ is set, the fonts still follow the size but no repaint happens.
    if (drawingChanged)
        BackgroundResized();
    if (!loading_ && (sizeChanged || drawingChanged))
        RefreshCharts();
}

void CPTGraph::BackgroundResized()
{
    // wantedFonts_ keeps the sizes the drawing asks for. FitAxisTexts may draw smaller ones.
    const AxisFontSizes sizes = FontSizesForDrawing(backgroundWidth_, backgroundHeight_, kScreenTwipsPerPixel);
    wantedFonts_ = sizes;
    depthAxis_.SetTitleFont(kAxisFont, sizes.title, 90);
    depthAxis_.SetLabelFont(kAxisFont, sizes.label, 0);
    for (Axis& x : xAxes_) {
        x.SetTitleFont(kAxisFont, sizes.title, 0);
        x.SetLabelFont(kAxisFont, sizes.label, 0);
    }
    profileAxis_.SetTitleFont(kAxisFont, sizes.title, 0);
    profileAxis_.SetLabelFont(kAxisFont, sizes.label, 0);
}

void CPTGraph::LayOutCharts()
{
    // Printing unlinks the axes; the screen layout links them again so that
    // the mouse areas and the charts coincide.
    if (!depthAxis_.Linked())
        depthAxis_.LinkLeft(chartAnchors_[0]);
    for (std::size_t j = 0; j < xAxes_.size(); ++j)
        if (!xAxes_[j].Linked())
            xAxes_[j].LinkTop(chartAnchors_[j]);
    if (!profileAxis_.Linked())
        profileAxis_.LinkTop(profileAnchor_);
    if (!gwtAxis_.Linked())
        gwtAxis_.LinkTop(chartAnchors_[2]);
    // Returns the charts to the background after they drew on another surface.
    if (background_ && drawing_ != background_)
        UseSurface(*background_);

    // The ranges and label patterns first: the room the labels take
    // follows from them.
    SetDepthRangeFromScales();
    // The depth axis gets as many major divisions as the scales have grids. The label pattern
    // depends on min, max and the division count.
    depthAxis_.MajorDivisions = static_cast<int>(in_.scales.nGrids());
    depthAxis_.MinorDivisions = 2;
    depthAxis_.LabelFormat = TickLabelFormat(depthAxis_.Min, depthAxis_.Max, depthAxis_.MajorDivisions);
    const Scales& s = in_.scales;
    // R_f is shown in percent: a MaxRf of 0.05 becomes an axis maximum of 5.
    const std::array<float, 4> mins{s.Minqc(), s.Minfs(), s.Minu(), s.MinRf() * 100};
    const std::array<float, 4> maxs{s.Maxqc(), s.Maxfs(), s.Maxu(), s.MaxRf() * 100};
    for (std::size_t j = 0; j < xAxes_.size(); ++j) {
        Axis& x = xAxes_[j];
        x.Min = mins[j];
        x.Max = maxs[j];
        x.LabelFormat = TickLabelFormat(x.Min, x.Max, x.MajorDivisions);
    }

    // FitAxisTexts needs the ranges and label patterns set above to measure the labels.
    layout_ = FitAxisTexts();
    const float chartWidth = static_cast<float>(layout_.chartWidth);
    depthAxis_.SetLength(static_cast<float>(layout_.chartHeight));
    depthAxis_.SetX(static_cast<float>(layout_.chartLefts[0]));
    depthAxis_.SetY(static_cast<float>(layout_.bottom));
    for (std::size_t j = 0; j < xAxes_.size(); ++j) {
        Axis& x = xAxes_[j];
        x.SetX(static_cast<float>(layout_.chartLefts[j]));
        x.SetY(static_cast<float>(layout_.top));
        x.SetLength(chartWidth);
    }
    profileAxis_.SetX(static_cast<float>(layout_.profileLeft));
    profileAxis_.SetLength(chartWidth);
    profileAxis_.SetY(static_cast<float>(layout_.top));
    gwtAxis_.SetY(profileAxis_.Y());
    gwtAxis_.SetX(xAxes_[2].X());
    gwtAxis_.SetLength(xAxes_[2].Length());

    // The areas right of the first chart follow the depth axis's length.
    for (std::size_t j = 1; j < chartAnchors_.size(); ++j)
        chartAnchors_[j].SetHeight(depthAxis_.Length());
    profileAnchor_.SetHeight(depthAxis_.Length());
}

std::optional<std::array<LineSegment, 3>> CPTGraph::WaterTableMarkerNow()
{
    // The water-table depth is read in the sounding's depth unit and mapped onto the depth axis
    // and the water-table axis. The result is empty when the depth lies outside the shown range.
    const float g = in_.sounding.GWT(in_.sounding.DepthUnit);
    return WaterTableMarker(g, depthAxis_.Min, depthAxis_.Max, depthAxis_.Y(), depthAxis_.Length(), gwtAxis_.X(),
                            gwtAxis_.Length());
}

void CPTGraph::PaintCharts()
{
    const bool profileDown = tools_[kProfileTool].Value();
    // The charts' lines are worked out at once, on several threads, and
    // then drawn in turn. At 1,000,000 readings, whole program, against
    // the build before (three runs each): CPT Data Only shown 94-100 ->
    // 76-82 ms, its full repaint 55-59 -> 36-40, the zoom back 54-58 ->
    // 37-44, both profile views 470-516 -> 170-205 (with the profile rows
    // read on threads as well); peak memory the same.
    std::vector<XYChart*> charts;
    // Result charts are added only when the profile tool is down, so their lines are not worked
    // out when they would not be drawn.
    for (std::size_t j = 0; j < dataCharts_.size(); ++j) {
        charts.push_back(&dataCharts_[j]);
        if (profileDown)
            charts.push_back(&resultCharts_[j]);
    }
    WorkOutLinesTogether(charts);
    for (std::size_t j = 0; j < dataCharts_.size(); ++j) {
        const std::string n = std::to_string(j);
        PaintGuarded("Repainting Chart (" + n + ")", [&] { dataCharts_[j].Paint(); });
        if (profileDown)
            PaintGuarded("Repainting Result Chart (" + n + ")", [&] { resultCharts_[j].Paint(); });
    }
    // With the tool down, the whole column is painted. With it enabled but up, only the column's
    // canvas is painted. With it disabled, nothing is painted here.
    if (profileDown)
        PaintGuarded("Repainting Profile", [&] { profileColumn_.Paint(); });
    else if (tools_[kProfileTool].Enabled())
        PaintGuarded("Repainting Profile", [&] { profileColumn_.PaintCanvas(); });
    PaintGuarded("Repainting GWT", [&] { gwtChart_.Paint(); });
    // The marker is drawn after the water-table chart so that it lies on top. It is skipped when
    // there is no drawing surface.
    if (drawing_)
        if (auto marker = WaterTableMarkerNow())
            DrawWaterTableMarker(*drawing_, *marker);
    PaintGuarded("Repainting Profile X axis", [&] { profileAxis_.Paint(); });
}

void CPTGraph::RefreshCharts()
{
    in_.ui.SetStatusText(kRefreshingChart);
    // painting_ blocks a nested repaint of the layout and charts. The divider places, the comments
    // and the toolbar below are updated even then.
    if (!painting_) {
        painting_ = true;
        if (background_)
            background_->Cls();
        LayOutCharts();
        PaintCharts();
        painting_ = false;
    }
    // Each divider spans the profile column's width. Its vertical place comes from
    // RestoreCommentsAndDividers.
    for (int i = 1; i <= kSlots; ++i) {
        DividerControl& d = dividers_[Slot(i)];
        d.X1 = profileAnchor_.Left();
        d.X2 = profileAnchor_.Left() + profileAnchor_.Width();
        d.ZoneLeft = profileAnchor_.Left();
        d.ZoneWidth = profileAnchor_.Width();
    }
    RestoreCommentsAndDividers();
    if (background_)
        background_->Refresh();
    ToolbarRepaint();
    in_.ui.SetStatusText("");
    Changed();
}

void CPTGraph::Rescale(const ScalesDialogRun& showDialog)
{
    Scales& s = in_.scales;
    s.OnDisplay = true;
    // The dialog starts from the depth axis's current divisions. changed starts as the project's
    // flag, or false when there is no query.
    s.SetnGrids(depthAxis_.MajorDivisions);
    bool changed = in_.projectModified ? in_.projectModified() : false;
    if (showDialog)
        showDialog(changed);
    // A dialog that went away without OK or Cancel counts as cancelled.
    if (s.OnDisplay)
        s.Cancel();
    // Without a change nothing is redrawn. A depth change needs the full layout. Otherwise, only
    // the axes whose flags are set get their new range and a repaint.
    if (changed) {
        if (s.DepthChanged) {
            RefreshCharts();
        } else {
            // Both the data chart and the result chart are repainted, whichever view is shown.
            auto repaint = [this](std::size_t j, float min, float max) {
                xAxes_[j].Min = min;
                xAxes_[j].Max = max;
                const std::string n = std::to_string(j);
                PaintGuarded("Repainting Chart (" + n + ")", [&] { dataCharts_[j].Paint(); });
                PaintGuarded("Repainting Result Chart (" + n + ")", [&] { resultCharts_[j].Paint(); });
            };
            if (s.qtChanged)
                repaint(0, s.Minqc(), s.Maxqc());
            if (s.fsChanged)
                repaint(1, s.Minfs(), s.Maxfs());
            // The water-table chart and marker lie over the pore-pressure chart, so they are drawn
            // again after it.
            if (s.uChanged) {
                repaint(2, s.Minu(), s.Maxu());
                PaintGuarded("Repainting GWT", [&] { gwtChart_.Paint(); });
                if (drawing_)
                    if (auto marker = WaterTableMarkerNow())
                        DrawWaterTableMarker(*drawing_, *marker);
            }
            if (s.RfChanged)
                repaint(3, s.MinRf() * 100, s.MaxRf() * 100);
            if (background_)
                background_->Refresh();
            Changed();
        }
    }
}

} // namespace sondrix
