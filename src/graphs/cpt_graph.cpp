#include "graphs/cpt_graph.h"

#include "core/data.h"
#include "core/number_text.h"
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
constexpr int kDesignTitleSize = 20;
constexpr int kDesignLabelSize = 14;
// The screen's twips per pixel, by which the font sizes are worked out.
constexpr double kScreenTwipsPerPixel = 15;

constexpr std::array<const char*, 4> kDefaultTitles{"q_t (MPa)", "f_s (MPa)", "u (MPa)", "R_f (%)"};
constexpr std::array<Colour, 4> kRawColours{0x000000, 0x0000FF, 0xFF0000, 0x004F00};
constexpr std::array<Colour, 4> kAverageColours{0x000070, 0x00007F, 0x7F0000, 0x004000};

bool Finite(double v) { return std::isfinite(v); }

std::string Trimmed(const std::string& s)
{
    const auto first = s.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    const auto last = s.find_last_not_of(' ');
    return s.substr(first, last - first + 1);
}

double Fraction(double part, double whole)
{
    if (!(whole != 0) || !Finite(part) || !Finite(whole))
        return 0;
    return part / whole;
}

} // namespace

double PlainCommentMetrics::TextWidth(const std::string& text)
{
    return 90.0 * static_cast<double>(PrintColumns(text));
}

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

std::size_t CPTGraph::Slot(int i)
{
    if (i < 1 || i > kSlots)
        throw std::out_of_range("Subscript out of range: slot " + std::to_string(i));
    return static_cast<std::size_t>(i - 1);
}

CPTGraph::CPTGraph(CPTGraphInputs inputs, CommentMetrics* metrics)
    : in_(inputs), metrics_(metrics ? metrics : &plainMetrics_)
{
    loading_ = true;
    for (std::size_t j = 0; j < chartAnchors_.size(); ++j)
        chartAnchors_[j] = FixedAnchor(nullptr, kChartAnchorLefts[j], kChartsTop, kAnchorWidth, kAnchorHeight);
    profileAnchor_ = FixedAnchor(nullptr, kProfileAnchorLeft, kChartsTop, kAnchorWidth, kAnchorHeight);
    clientWidth_ = kFormWidth;
    clientHeight_ = kFormHeight;
    layout_ = LayOutCPTGraphClient(clientWidth_, clientHeight_);
    backgroundWidth_ = layout_.backgroundWidth;
    backgroundHeight_ = layout_.backgroundHeight;

    // The depth axis on the left edge of the first chart.
    depthAxis_.LinkLeft(chartAnchors_[0]);
    depthAxis_.Orientation("y");
    depthAxis_.LabelOffset = 0.05f * depthAxis_.Length();
    depthAxis_.TitleOffset = 3 * depthAxis_.LabelOffset;
    depthAxis_.Min = 0;
    depthAxis_.Max = 10;
    depthAxis_.Title = "Depth (m)";
    depthAxis_.MinorDivisions = 2;
    depthAxis_.SetMinorTick(true);
    depthAxis_.TickLength = 0.01f * depthAxis_.Length();
    depthAxis_.MinorTickLength = 0.005f;
    depthAxis_.SetTitleFont(kAxisFont, kDesignTitleSize, 90);
    depthAxis_.SetLabelFont(kAxisFont, kDesignLabelSize, 0);

    auto horizontal = [this](Axis& axis, AxisAnchor& anchor) {
        axis.LinkTop(anchor);
        axis.Orientation("x");
        axis.LabelOffset = 1.5f * depthAxis_.LabelOffset;
        axis.TitleOffset = 1.5f * depthAxis_.TitleOffset;
        axis.Min = 0;
        axis.SetTitleFont(kAxisFont, kDesignTitleSize, 0);
        axis.SetLabelFont(kAxisFont, kDesignLabelSize, 0);
    };

    for (std::size_t j = 0; j < xAxes_.size(); ++j) {
        Axis& x = xAxes_[j];
        horizontal(x, chartAnchors_[j]);
        x.Max = 10;
        x.TickLength = depthAxis_.TickLength;
        x.MinorTickLength = 0.005f;
        x.MajorDivisions = 2;
        x.Title = kDefaultTitles[j];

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
    for (int i = 1; i <= kSlots; ++i)
        zonePointers_[Slot(i)] = MousePointer::Default;
    loading_ = false;
}

// ---------------------------------------------------------------- window --

void CPTGraph::SetBackground(Surface& background)
{
    background_ = &background;
    for (FixedAnchor& anchor : chartAnchors_)
        anchor.SetContainer(&background);
    profileAnchor_.SetContainer(&background);
    UseSurface(background);
}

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

void CPTGraph::Changed()
{
    if (changed_)
        changed_();
}

FocusRequest CPTGraph::TakeFocusRequest()
{
    const FocusRequest request = focus_;
    focus_ = FocusRequest::None;
    return request;
}

// ------------------------------------------------------------------ views --

void CPTGraph::SetDepthRangeFromScales()
{
    depthAxis_.Min = static_cast<float>(Val(in_.scales.Text(Scales::DepthMax)));
    depthAxis_.Max = static_cast<float>(Val(in_.scales.Text(Scales::DepthMin)));
}

void CPTGraph::LoadSoundingSeries()
{
    const Data& data = in_.sounding;
    for (std::size_t j = 0; j < dataCharts_.size(); ++j)
        dataCharts_[j].Reset();
    gwtChart_.Reset();
    if (!data.Uninitialized()) {
        const int32_t first = data.LBnd();
        const auto n = static_cast<std::size_t>(data.Count());
        std::vector<float> y(n);
        for (std::size_t k = 0; k < n; ++k)
            y[k] = data.depth(first + static_cast<int32_t>(k), data.DepthUnit);
        depthAxis_.Title = "Depth (" + data.DepthUnit + ")";
        SetDepthRangeFromScales();

        struct ChartSource {
            std::string title;
            float min, max;
            std::function<float(int32_t)> value;
        };
        const Scales& s = in_.scales;
        const std::array<ChartSource, 4> sources{
            ChartSource{"q_t (" + data.qcUnit + ")", s.Minqc(), s.Maxqc(),
                        [&data](int32_t i) { return data.qt(i, data.qcUnit); }},
            ChartSource{"f_s (" + data.fsUnit + ")", s.Minfs(), s.Maxfs(),
                        [&data](int32_t i) { return data.fs(i, data.fsUnit); }},
            ChartSource{"u (" + data.uUnit + ")", s.Minu(), s.Maxu(),
                        [&data](int32_t i) { return data.u2(i, data.uUnit); }},
            ChartSource{"R_f (%)", s.MinRf() * 100, s.MaxRf() * 100,
                        [&data](int32_t i) { return data.Rf(i) * 100; }},
        };
        // The windows of drawn points follow the depth axis only while the
        // depths ascend.
        const bool ascending = data.DepthsAscend();
        std::vector<float> x(n);
        for (std::size_t j = 0; j < sources.size(); ++j) {
            for (std::size_t k = 0; k < n; ++k)
                x[k] = sources[j].value(first + static_cast<int32_t>(k));
            xAxes_[j].Title = sources[j].title;
            xAxes_[j].Min = sources[j].min;
            xAxes_[j].Max = sources[j].max;
            if (j == 2) {
                std::vector<float> u0(n);
                for (std::size_t k = 0; k < n; ++k)
                    u0[k] = data.u0(first + static_cast<int32_t>(k), data.uUnit);
                dataCharts_[j].AddSeries("hydrostatic", std::move(u0), y, kBlack);
                const float g = data.GWT(data.DepthUnit);
                gwtChart_.AddSeries("GWT", {0.0f, 1.0f}, {g, g}, kBlack);
            }
            dataCharts_[j].AddSeries("raw", x, y, kRawColours[j]);
            if (ascending)
                dataCharts_[j].YTimeSeries();
        }
    }
    profilePointer_ = tools_[kProfileTool].Enabled() ? MousePointer::Crosshair : MousePointer::Default;
}

void CPTGraph::LoadProfileSeries()
{
    ResultForm& p = *profileObject_;
    const Data& data = in_.sounding;
    const std::string& depthUnit = data.DepthUnit;
    profileColumn_.Reset();
    for (std::size_t j = 0; j < resultCharts_.size(); ++j)
        resultCharts_[j].Reset();
    const int rows = p.DataCount();
    if (rows <= 0)
        return;

    std::vector<float> y(static_cast<std::size_t>(rows));
    for (int r = 1; r <= rows; ++r)
        y[static_cast<std::size_t>(r - 1)] = p.depth(r, depthUnit);

    // Each row's colour stands around the row's own depth, changing halfway
    // to the next row, so that the bands agree with the averaged curves.
    auto colour = [&p](int r) { return static_cast<Colour>(p.SoilTypeColor(r)) & 0xFFFFFF; };
    profileColumn_.Add(y.front(), colour(1));
    for (int r = 2; r <= rows; ++r)
        profileColumn_.Add(0.5f * (y[static_cast<std::size_t>(r - 2)] + y[static_cast<std::size_t>(r - 1)]),
                           colour(r - 1));
    profileColumn_.Add(y.back(), colour(rows));

    depthAxis_.Title = "Depth (" + depthUnit + ")";
    SetDepthRangeFromScales();
    const Scales& s = in_.scales;
    const std::array<std::string, 4> titles{"q_t (" + data.qcUnit + ")", "f_s (" + data.fsUnit + ")",
                                            "u (" + data.uUnit + ")", "R_f (%)"};
    const std::array<float, 4> mins{s.Minqc(), s.Minfs(), s.Minu(), s.MinRf() * 100};
    const std::array<float, 4> maxs{s.Maxqc(), s.Maxfs(), s.Maxu(), s.MaxRf() * 100};
    std::vector<float> x(static_cast<std::size_t>(rows));
    for (std::size_t j = 0; j < resultCharts_.size(); ++j) {
        for (int r = 1; r <= rows; ++r) {
            float v = 0;
            switch (j) {
            case 0: v = p.qt(r, data.qcUnit); break;
            case 1: v = p.fs(r, data.fsUnit); break;
            case 2: v = p.u2(r, data.uUnit); break;
            default: v = p.Rf(r); break;
            }
            x[static_cast<std::size_t>(r - 1)] = v;
        }
        xAxes_[j].Title = titles[j];
        xAxes_[j].Min = mins[j];
        xAxes_[j].Max = maxs[j];
        resultCharts_[j].AddSeries("average", x, y, kAverageColours[j]);
    }
}

void CPTGraph::Display()
{
    caption_ = kCPTDataCaption;
    tools_[kProfileTool].SetValue(false);
    for (PushButton& tool : tools_)
        tool.SetEnabled(false);
    profileAxis_.Visible = false;
    dataOnly_ = true;
    profileObject_ = nullptr;
    LoadSoundingSeries();
    loading_ = true;
    RefreshCharts();
    loading_ = false;
}

void CPTGraph::DisplayProfile(ResultForm& profile, SoilColourMap colourMap)
{
    profileObject_ = &profile;
    dataOnly_ = false;
    colourMap_ = std::move(colourMap);
    if (Tag == kEslamiGraphKey)
        caption_ = kEslamiProfileCaption;
    else if (Tag == kRobertsonGraphKey)
        caption_ = kRobertsonProfileCaption;
    try {
        std::vector<int32_t> colours;
        for (Colour c : colourMap_.colours)
            colours.push_back(static_cast<int32_t>(c));
        profile.SetColorMap(colourMap_.names, colours);
    } catch (const std::exception& e) {
        Report("Setting the soil colours", &e);
    }
    tools_[kProfileTool].SetValue(true);
    for (PushButton& tool : tools_)
        tool.SetEnabled(true);
    profileAxis_.Visible = true;
    LoadSoundingSeries();
    try {
        LoadProfileSeries();
    } catch (const std::exception& e) {
        Report("Loading the profile", &e);
    }
    loading_ = true;
    RefreshCharts();
    loading_ = false;
}

// ---------------------------------------------------------------- drawing --

void CPTGraph::Report(const std::string& what, const std::exception* error)
{
    std::string text = "Error ";
    text += std::to_string(error ? ErrorNumberOf(*error) : 5);
    text += " " + what;
    in_.ui.Message(text, MsgButtons::Ok, MsgIcon::None);
}

void CPTGraph::PaintGuarded(const std::string& what, const std::function<void()>& paint)
{
    try {
        paint();
    } catch (const std::exception& e) {
        Report(what, &e);
    }
}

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
    if (drawingChanged)
        BackgroundResized();
    if (!loading_ && (sizeChanged || drawingChanged))
        RefreshCharts();
}

void CPTGraph::BackgroundResized()
{
    const AxisFontSizes sizes = FontSizesForDrawing(backgroundWidth_, backgroundHeight_, kScreenTwipsPerPixel);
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
    if (background_ && drawing_ != background_)
        UseSurface(*background_);

    layout_ = LayOutCPTGraph(WindowWidth(), WindowHeight());
    const float chartWidth = static_cast<float>(layout_.chartWidth);

    SetDepthRangeFromScales();
    depthAxis_.SetLength(static_cast<float>(layout_.chartHeight));
    depthAxis_.MajorDivisions = static_cast<int>(in_.scales.nGrids());
    depthAxis_.MinorDivisions = 2;
    depthAxis_.SetX(static_cast<float>(kChartsLeft));
    depthAxis_.SetY(static_cast<float>(layout_.bottom));
    depthAxis_.LabelFormat = LabelFormatForSpan(depthAxis_.Min, depthAxis_.Max);

    const Scales& s = in_.scales;
    const std::array<float, 4> mins{s.Minqc(), s.Minfs(), s.Minu(), s.MinRf() * 100};
    const std::array<float, 4> maxs{s.Maxqc(), s.Maxfs(), s.Maxu(), s.MaxRf() * 100};
    for (std::size_t j = 0; j < xAxes_.size(); ++j) {
        Axis& x = xAxes_[j];
        x.SetX(static_cast<float>(layout_.chartLefts[j]));
        x.SetY(static_cast<float>(kChartsTop));
        x.SetLength(chartWidth);
        x.Min = mins[j];
        x.Max = maxs[j];
        x.LabelFormat = LabelFormatForSpan(x.Min, x.Max);
    }
    profileAxis_.SetX(static_cast<float>(layout_.profileLeft));
    profileAxis_.SetLength(chartWidth);
    profileAxis_.SetY(static_cast<float>(kChartsTop));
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
    const float g = in_.sounding.GWT(in_.sounding.DepthUnit);
    return WaterTableMarker(g, depthAxis_.Min, depthAxis_.Max, depthAxis_.Y(), depthAxis_.Length(), gwtAxis_.X(),
                            gwtAxis_.Length());
}

void CPTGraph::PaintCharts()
{
    const bool profileDown = tools_[kProfileTool].Value();
    for (std::size_t j = 0; j < dataCharts_.size(); ++j) {
        const std::string n = std::to_string(j);
        PaintGuarded("Repainting Chart (" + n + ")", [&] { dataCharts_[j].Paint(); });
        if (profileDown)
            PaintGuarded("Repainting Result Chart (" + n + ")", [&] { resultCharts_[j].Paint(); });
    }
    if (profileDown)
        PaintGuarded("Repainting Profile", [&] { profileColumn_.Paint(); });
    else if (tools_[kProfileTool].Enabled())
        PaintGuarded("Repainting Profile", [&] { profileColumn_.PaintCanvas(); });
    PaintGuarded("Repainting GWT", [&] { gwtChart_.Paint(); });
    if (drawing_)
        if (auto marker = WaterTableMarkerNow())
            DrawWaterTableMarker(*drawing_, *marker);
    PaintGuarded("Repainting Profile X axis", [&] { profileAxis_.Paint(); });
}

void CPTGraph::RefreshCharts()
{
    in_.ui.SetStatusText(kRefreshingChart);
    if (!painting_) {
        painting_ = true;
        if (background_)
            background_->Cls();
        LayOutCharts();
        PaintCharts();
        painting_ = false;
    }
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
    s.SetnGrids(depthAxis_.MajorDivisions);
    bool changed = in_.projectModified ? in_.projectModified() : false;
    if (showDialog)
        showDialog(changed);
    // A dialog that went away without OK or Cancel counts as cancelled.
    if (s.OnDisplay)
        s.Cancel();
    if (changed) {
        if (s.DepthChanged) {
            RefreshCharts();
        } else {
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

// ---------------------------------------------------------------- toolbar --

void CPTGraph::DrawCallScaleBevel(bool sunken)
{
    if (!toolbar_)
        return;
    Surface& t = *toolbar_;
    const double l = kCallScaleLeft - 20, top = kCallScaleTop - 20;
    const double r = kCallScaleLeft + callScaleWidth_ + 20, b = kCallScaleTop + callScaleHeight_ + 20;
    const Colour light = sunken ? kBevelShadow : kBevelLight;
    const Colour shadow = sunken ? kBevelLight : kBevelShadow;
    t.Line(l, top, r, top + 20, light, BoxMode::FilledBox);
    t.Line(l, top, l + 20, b, light, BoxMode::FilledBox);
    t.Line(l, b, r, b - 20, shadow, BoxMode::FilledBox);
    t.Line(r, top, r - 20, b, shadow, BoxMode::FilledBox);
}

void CPTGraph::ToolbarRepaint()
{
    tools_[kDividerTool].SetEnabled(tools_[kProfileTool].Enabled());
    masks_[kDividerTool] = !tools_[kDividerTool].Enabled();
    masks_[kProfileTool] = !tools_[kProfileTool].Enabled();
    DrawCallScaleBevel(false);
    for (PushButton& tool : tools_)
        tool.Refresh();
    Changed();
}

void CPTGraph::ToolClick(int i)
{
    PushButton& tool = tools_.at(static_cast<std::size_t>(i));
    if (!tool.Enabled()) {
        in_.ui.Beep();
        return;
    }
    tool.Click();
    ToolChange();
    Changed();
}

void CPTGraph::ToolChange()
{
    if (notifier_.Description != "Tool_Click")
        return;
    const int i = notifier_.Index;
    if (i < 0 || i >= kTools)
        return;
    const bool down = tools_[static_cast<std::size_t>(i)].Value();
    if (i == kDividerTool || i == kCommentTool) {
        if (down) {
            tools_[i == kDividerTool ? kCommentTool : kDividerTool].SetValue(false);
            backgroundPointer_ = MousePointer::Crosshair;
        } else {
            backgroundPointer_ = MousePointer::Default;
        }
    } else {
        if (down)
            PaintGuarded("Repainting Profile", [&] { profileColumn_.Paint(); });
        else
            PaintGuarded("Repainting Profile", [&] { profileColumn_.PaintCanvas(); });
        if (background_)
            background_->Refresh();
    }
}

void CPTGraph::HoverBackground() { monitor_.MouseOver(backgroundControl_); }
void CPTGraph::HoverToolbar() { monitor_.MouseOver(toolbarControl_); }
void CPTGraph::HoverMask(int i) { monitor_.MouseOver(maskControls_.at(static_cast<std::size_t>(i))); }
void CPTGraph::HoverTool(int i, std::optional<int> button)
{
    monitor_.MouseOver(tools_.at(static_cast<std::size_t>(i)), button);
}

// --------------------------------------------------------------- comments --

double CPTGraph::CommentWidth(int i) const { return metrics_->TextWidth(Comment(i).Caption); }
double CPTGraph::CommentHeight() const { return metrics_->LabelHeight(); }
double CPTGraph::EditorHeight() const { return metrics_->EditorHeight(); }

void CPTGraph::MouseDownAt(double x, double y)
{
    clickX_ = x;
    clickY_ = y;
}

void CPTGraph::StoreNote(int i)
{
    const CommentLabel& label = comments_[Slot(i)];
    Annotation note;
    note.X = static_cast<float>(Fraction(label.Left, backgroundWidth_));
    note.Y = static_cast<float>(Fraction(label.Top, backgroundHeight_));
    note.Comment = label.Caption;
    if (dataOnly_)
        in_.sounding.SetNote(i, note);
    else if (profileObject_)
        profileObject_->Note(i, note);
}

void CPTGraph::ClearSelection()
{
    if (selectedDivider_ == 0)
        return;
    handles_[0].Visible = false;
    handles_[1].Visible = false;
    selectedDivider_ = 0;
}

void CPTGraph::NewComment()
{
    if (tools_[kCommentTool].Value()) {
        int i = kSlots;
        for (int k = 1; k < kSlots; ++k)
            if (!comments_[Slot(k)].Visible) {
                i = k;
                break;
            }
        CommentLabel& label = comments_[Slot(i)];
        label.Left = clickX_;
        label.Top = clickY_ - 0.5 * metrics_->LabelHeight();
        editor_.Left = clickX_;
        editor_.Top = clickY_ - 0.5 * metrics_->EditorHeight();
        editor_.Tag = i;
        editor_.Text.clear();
        editor_.Width = metrics_->TextWidth("W");
        editor_.Visible = true;
        editor_.SelectAll = false;
        focus_ = FocusRequest::Editor;
        label.Visible = true;
        // The note is stored without its text until Enter commits it.
        Annotation note;
        note.X = static_cast<float>(Fraction(label.Left, backgroundWidth_));
        note.Y = static_cast<float>(Fraction(label.Top, backgroundHeight_));
        if (profileObject_ && !dataOnly_)
            profileObject_->Note(i, note);
        else
            in_.sounding.SetNote(i, note);
    }
    ClearSelection();
    Changed();
}

void CPTGraph::ClickComment(int i)
{
    const CommentLabel& label = comments_[Slot(i)];
    editor_.Tag = i;
    editor_.Left = label.Left;
    editor_.Top = label.Top;
    editor_.Width = CommentWidth(i) + metrics_->TextWidth("N");
    editor_.Text = label.Caption;
    editor_.Visible = true;
    editor_.SelectAll = true;
    focus_ = FocusRequest::Editor;
    Changed();
}

void CPTGraph::EditorTextChanged(const std::string& text)
{
    editor_.Text = text;
    editor_.Width = metrics_->TextWidth(text + "W");
    Changed();
}

void CPTGraph::EditorEnter(const std::string& text)
{
    editor_.Text = text;
    const int i = editor_.Tag;
    if (i >= 1 && i <= kSlots) {
        CommentLabel& label = comments_[Slot(i)];
        if (!Trimmed(text).empty()) {
            label.Caption = text;
            label.Visible = true;
        } else {
            label.Caption.clear();
            label.Visible = false;
        }
        StoreNote(i);
    }
    editor_.Visible = false;
    editor_.SelectAll = false;
    editor_.Width = metrics_->TextWidth(text + "W");
    Changed();
}

void CPTGraph::CommentMouseDown(int i, double x, double y)
{
    const CommentLabel& label = comments_[Slot(i)];
    grabX_ = x;
    grabY_ = y;
    clickX_ = label.Left + x;
    clickY_ = label.Top + y;
}

void CPTGraph::DropComment(int i, double x, double y)
{
    CommentLabel& label = comments_[Slot(i)];
    label.Left = x - grabX_;
    label.Top = y - grabY_;
    StoreNote(i);
    Changed();
}

// --------------------------------------------------------------- dividers --

void CPTGraph::StoreDivider(int i)
{
    if (dataOnly_ || !profileObject_)
        return;
    const double length = depthAxis_.Length();
    DividerInfo info;
    info.Visible = true;
    info.Y = static_cast<float>(Fraction(dividers_[Slot(i)].Y1 - (depthAxis_.Y() - length), length));
    profileObject_->Divider(i, info);
}

void CPTGraph::ClickProfile()
{
    NewComment();
    if (!tools_[kDividerTool].Value())
        return;
    int i = kSlots;
    for (int k = 1; k < kSlots; ++k)
        if (!dividers_[Slot(k)].Visible) {
            i = k;
            break;
        }
    DividerControl& d = dividers_[Slot(i)];
    d.Visible = true;
    d.X1 = profileAxis_.X();
    d.X2 = profileAxis_.X() + profileAxis_.Length();
    d.Y1 = clickY_;
    d.ZoneLeft = profileAxis_.X();
    d.ZoneWidth = profileAxis_.Length();
    d.ZoneTop = clickY_ - 0.5 * kDividerZoneHeight;
    StoreDivider(i);
    focus_ = FocusRequest::Background;
    Changed();
}

void CPTGraph::MoveHandles(int i)
{
    const DividerControl& d = dividers_[Slot(i)];
    handles_[0].Left = d.X1 - 0.5 * kSelectHandleSize;
    handles_[0].Top = d.Y1 - 0.5 * kSelectHandleSize;
    handles_[1].Left = d.X2 + 0.5 * kSelectHandleSize;
    handles_[1].Top = d.Y1 - 0.5 * kSelectHandleSize;
}

void CPTGraph::SelectDivider(int i)
{
    MoveHandles(i);
    handles_[0].Visible = true;
    handles_[1].Visible = true;
    focus_ = FocusRequest::Background;
    selectedDivider_ = i;
}

void CPTGraph::ClickDividerZone(int i)
{
    NewComment();
    SelectDivider(i);
    Changed();
}

void CPTGraph::PlaceDividerLine(int k, double y)
{
    dividers_[Slot(k)].Y1 = y;
    StoreDivider(k);
    if (k == selectedDivider_)
        MoveHandles(k);
}

void CPTGraph::ZoneMouseDown(int i, double x, double y)
{
    const DividerControl& d = dividers_[Slot(i)];
    zonePointers_[Slot(i)] = MousePointer::Crosshair;
    clickX_ = d.ZoneLeft + x;
    clickY_ = d.ZoneTop + y;
    Changed();
}

void CPTGraph::ZoneMouseMove(int i, bool button, double x, double y)
{
    if (button) {
        if (!dragging_) {
            dragging_ = true;
            dragObject_ = i;
            in_.ui.SetStatusText(kDraggingStatus);
        } else {
            PlaceDividerLine(dragObject_, dividers_[Slot(i)].ZoneTop + y);
        }
    }
    ZoneReadout(i, x, y);
    Changed();
}

void CPTGraph::ProfileMouseMove(bool button, double x, double y)
{
    ProfileReadout(x, y);
    if (dragging_ && button)
        PlaceDividerLine(dragObject_, profileAnchor_.Top() + y);
    Changed();
}

void CPTGraph::ZoneMouseUp(int i, double, double y)
{
    zonePointers_[Slot(i)] = MousePointer::Default;
    if (dragging_) {
        // The line stays where it was let go, in its storage too.
        const int k = dragObject_;
        PlaceDividerLine(k, dividers_[Slot(i)].ZoneTop + y);
        DividerControl& d = dividers_[Slot(k)];
        d.ZoneTop = d.Y1 - 0.5 * kDividerZoneHeight;
        d.ZoneLeft = profileAnchor_.Left();
        d.ZoneWidth = profileAnchor_.Width();
        dragging_ = false;
        in_.ui.SetStatusText("");
    }
    Changed();
}

void CPTGraph::ProfileMouseUp(double, double y)
{
    if (!dragging_)
        return;
    const int k = dragObject_;
    PlaceDividerLine(k, profileAnchor_.Top() + y);
    DividerControl& d = dividers_[Slot(k)];
    d.ZoneTop = d.Y1 - 0.5 * kDividerZoneHeight;
    d.ZoneLeft = profileAnchor_.Left();
    d.ZoneWidth = profileAnchor_.Width();
    dragging_ = false;
    in_.ui.SetStatusText("");
    Changed();
}

void CPTGraph::KeyDownBackground(int keyCode)
{
    if (keyCode != kDeleteKey || selectedDivider_ == 0)
        return;
    const int s = selectedDivider_;
    handles_[0].Visible = false;
    handles_[1].Visible = false;
    dividers_[Slot(s)].Visible = false;
    if (!dataOnly_ && profileObject_) {
        DividerInfo info = profileObject_->Divider(s);
        info.Visible = false;
        profileObject_->Divider(s, info);
    }
    Changed();
}

void CPTGraph::KeyDownWindow() { in_.ui.Beep(); }

void CPTGraph::RestoreCommentsAndDividers()
{
    for (int i = 1; i <= kSlots; ++i) {
        const Annotation& note =
            (!dataOnly_ && profileObject_) ? profileObject_->Note(i) : in_.sounding.Note(i);
        if (note.Comment.empty())
            continue;
        CommentLabel& label = comments_[Slot(i)];
        label.Left = note.X * backgroundWidth_;
        label.Top = note.Y * backgroundHeight_;
        label.Caption = note.Comment;
        label.Visible = true;
    }
    if (dataOnly_ || !profileObject_)
        return;
    const double length = depthAxis_.Length();
    const double top = depthAxis_.Y() - length;
    for (int i = 1; i <= kSlots; ++i) {
        const DividerInfo& info = profileObject_->Divider(i);
        if (!info.Visible)
            continue;
        DividerControl& d = dividers_[Slot(i)];
        d.X1 = profileAnchor_.Left();
        d.X2 = d.X1 + profileAnchor_.Width();
        d.Y1 = info.Y * length + top;
        d.ZoneLeft = d.X1;
        d.ZoneWidth = profileAnchor_.Width();
        d.ZoneTop = d.Y1 - 0.5 * kDividerZoneHeight;
        d.Visible = true;
    }
}

// --------------------------------------------------------------- readouts --

double CPTGraph::DepthAt(double yFromTop) const
{
    Axis& axis = const_cast<Axis&>(depthAxis_);
    const double length = axis.Length();
    return (length - yFromTop) / length * (static_cast<double>(axis.Max) - axis.Min) + axis.Min;
}

void CPTGraph::ChartReadout(int i, double x, double y)
{
    coords_.clear();
    Axis& axis = xAxes_.at(static_cast<std::size_t>(i));
    const double depthLength = depthAxis_.Length();
    const double length = axis.Length();
    if (depthLength > 0 && length > 0) {
        const double d = DepthAt(y);
        const double v = x / length * (static_cast<double>(axis.Max) - axis.Min) + axis.Min;
        if (Finite(d) && Finite(v)) {
            const Data& data = in_.sounding;
            const std::array<std::string, 4> units{data.qcUnit, data.fsUnit, data.uUnit, "%"};
            coords_ = Format(v, "0.##") + units[static_cast<std::size_t>(i)] + ", " + Format(d, "0.#") +
                      data.DepthUnit;
        }
    }
    HoverBackground();
}

std::string CPTGraph::SoilAt(double x, double y)
{
    if (background_)
        if (std::optional<Colour> c = background_->Point(x, y))
            return colourMap_.NameOf(*c);
    // A surface without pixels: the band under the depth.
    const double d = DepthAt(y - profileAnchor_.Top());
    const std::vector<float>& bounds = profileColumn_.BandBounds();
    const std::vector<Colour>& colours = profileColumn_.BandColours();
    for (std::size_t k = 1; k < bounds.size() && k < colours.size(); ++k) {
        const double a = std::min(bounds[k - 1], bounds[k]), b = std::max(bounds[k - 1], bounds[k]);
        if (d >= a && d <= b)
            return colourMap_.NameOf(colours[k]);
    }
    return colourMap_.NameOf(kWhite);
}

void CPTGraph::ProfileReadout(double x, double y)
{
    if (!tools_[kProfileTool].Value())
        return;
    coords_.clear();
    if (!(depthAxis_.Length() > 0))
        return;
    const double d = DepthAt(y);
    if (!Finite(d))
        return;
    const std::string name = SoilAt(profileAnchor_.Left() + x, profileAnchor_.Top() + y);
    coords_ = name + ", " + Format(d, "0.#") + in_.sounding.DepthUnit;
}

void CPTGraph::ZoneReadout(int i, double x, double y)
{
    if (!tools_[kProfileTool].Value())
        return;
    coords_.clear();
    if (!(depthAxis_.Length() > 0))
        return;
    const DividerControl& zone = dividers_[Slot(i)];
    const double d = DepthAt(zone.ZoneTop + y - profileAnchor_.Top());
    if (!Finite(d))
        return;
    const std::string name = SoilAt(zone.ZoneLeft + x, zone.ZoneTop + y);
    coords_ = name + ", " + Format(d, "0.#") + in_.sounding.DepthUnit;
}

} // namespace sondrix
