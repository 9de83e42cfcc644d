/*
 * Draws a pile's unit shaft resistance and total resistance against depth as two charts that share
 * one depth axis, and prints and exports them. Load must run first: it stores the drawing surface,
 * lays out two anchored chart areas from the designed twip sizes and sets up the axes. Without a
 * surface, Resize and DrawPileGraphs do nothing. Link then reads a ResultForm into the curves,
 * axis ranges and units and draws them. Rescale, MouseMove, LPrint and Kurvex work on that linked
 * state. The busy_ flag, held by BusyScope, keeps a resize from redrawing in the middle of layout
 * or painting.
 */
#include "graphs/pile_graph.h"

#include "core/info_form.h"
#include "base/number_text.h"
#include "base/typed_number.h"
#include "core/pile_info.h"
#include "graphs/kurvex_file.h"
#include "results/result_form.h"

#include <cmath>
#include <exception>

namespace sondrix {

using namespace pile_design;

namespace {

// Converts the pile toe depth to feet when the results are in English units.
constexpr double kFeetPerMetre = 3.280839895013124;
constexpr int kPrintedSeriesWidth = 8;
constexpr int kPrintHeaderOffset = 1440;
// Below the printed graphs: room for the lowest depth label.
constexpr double kPrintBottomRoom = 360;

bool PositiveFinite(float v) { return std::isfinite(v) && v > 0; }

// Rounds a twip measure to a whole number through RoundToWhole.
int WholeTwips(double v) { return RoundToWhole(v); }

} // namespace

// Rounds a positive value up to the next multiple of half its decade. For 3.7 the decade is 1 and
// the step 0.5, and 7.4 steps round up to 8, which gives 4. Zero, a negative value or NaN gives 0.
float Nice(float v)
{
    if (!PositiveFinite(v))
        return 0;
    const double decade = std::pow(10.0, std::floor(std::log10(static_cast<double>(v))));
    const double step = decade / 2;
    // A value that is a whole number of steps, give or take its single
    // precision, is its own end.
    const double steps = std::ceil(static_cast<double>(v) / step - 1e-6);
    return static_cast<float>(steps * step);
}

// A span of 0.05 gets three decimals and 5 gets one. A span of 10 or more returns nothing, and the
// axis keeps its current format.
std::optional<std::string> PileLabelFormatForSpan(float span)
{
    if (span < 0.1f)
        return std::string("0.000");
    if (span < 1)
        return std::string("0.00");
    if (span < 10)
        return std::string("0.0");
    return std::nullopt;
}

// Busy for the lifetime of the scope, on every path out.
class ResultGraphs::BusyScope {
public:
    // Sets the flag on entry and clears it in the destructor, so an exception cannot leave the
    // graphs busy.
    explicit BusyScope(bool& busy) : busy_(busy) { busy_ = true; }
    ~BusyScope() { busy_ = false; }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    bool& busy_;
};

ResultGraphs::ResultGraphs(PileGraphInputs inputs) : in_(std::move(inputs))
{
    // Units are metric unless a metricUnits callback is given and returns false.
    units_.metric = !in_.metricUnits || in_.metricUnits();
}

double ResultGraphs::ContainerWidthFor(double clientWidth) { return std::max(0.0, clientWidth - kToolbarWidth); }

double ResultGraphs::ContainerHeightFor(double clientHeight)
{
    return std::max(0.0, clientHeight - kMessageBarHeight);
}

void ResultGraphs::Tell(const std::string& text) const
{
    in_.ui.Message(text, MsgButtons::Ok, MsgIcon::Exclamation);
}

void ResultGraphs::SetPageScale()
{
    if (!container_)
        return;
    // Without a printer, the page and the sheet take the default page size.
    double pageWidth = kDefaultPageWidth;
    double pageHeight = kDefaultPageHeight;
    double sheetWidth = kDefaultPageWidth;
    double sheetHeight = kDefaultPageHeight;
    if (printer_) {
        pageWidth = printer_->ScaleWidth();
        pageHeight = printer_->ScaleHeight();
        sheetWidth = printer_->Width();
        sheetHeight = printer_->Height();
    }
    const double header = in_.info.PrintHeight();
    // A page higher than wide keeps the graphs' proportions by taking its
    // width as height too.
    const double height = (sheetWidth > sheetHeight ? pageHeight : pageWidth) - header;
    container_->SetScaleLeft(0);
    // The scale starts below the printed header's height, so drawing coordinates begin under the
    // header.
    container_->SetScaleTop(header);
    container_->SetScaleWidth(pageWidth);
    container_->SetScaleHeight(height);
}

void ResultGraphs::Load(Surface& container, Surface* printer)
{
    container_ = &container;
    printer_ = printer;
    {
        // While busy_ is set, a Resize arriving during layout returns at once.
        BusyScope busy(busy_);
        // The layout of the set-up size, from the designed graph areas.
        marginW_ = WholeTwips(kWindowWidth - 2 * kGraphWidth);
        const double messageBarTop = kClientHeight - kMessageBarHeight;
        marginH_ = WholeTwips(messageBarTop - kGraphHeight);
    }
    const double toolbarLeft = kClientWidth - kToolbarWidth;
    halfWidth_ = WholeTwips((toolbarLeft - marginW_) / 2);
    graphHeight_ = WholeTwips(kClientHeight - kMessageBarHeight - marginH_);
    // With a half width of 1000, the unit chart is 550 wide, the total chart 1375, and the total
    // chart's left edge is kGraphLeft + 675.
    const double unitWidth = 0.55 * halfWidth_;
    const double totWidth = 1.375 * halfWidth_;
    const double totLeft = kGraphLeft + unitWidth + (1.4 - 1.375) * halfWidth_ + 0.1 * halfWidth_;

    // The drawing area is as wide as the toolbar's left edge and keeps its
    // designed height; the graph areas keep their places in it, measured
    // from now on in the page's units.
    const double containerWidth = toolbarLeft;
    const double containerHeight = kContainerHeight;
    SetPageScale();
    // These factors convert the designed twip positions into the page units that SetPageScale has
    // just set.
    const double sx = container.ScaleWidth() / containerWidth;
    const double sy = container.ScaleHeight() / containerHeight;
    const double top = container.ScaleTop();
    unitRes_ = FixedAnchor(&container, kGraphLeft * sx, top + kGraphTop * sy, unitWidth * sx, graphHeight_ * sy);
    totRes_ = FixedAnchor(&container, totLeft * sx, top + kGraphTop * sy, totWidth * sx, graphHeight_ * sy);

    // The axes link to the two anchors, so the anchors must be placed before the axes are set up.
    SetUpAxes();
    for (NewAxis* axis : {&depthAxis_, &rightDepthAxis_, &unitXAxis_, &totXAxis_})
        axis->SetPrinter(printer);

    // Both charts use the same depth axis, so a depth rescale moves both curves together.
    unitChart_.SetXAxis(unitXAxis_);
    unitChart_.SetYaxis(depthAxis_);
    unitChart_.SetContainer(depthAxis_.Container());
    totalChart_.SetXAxis(totXAxis_);
    totalChart_.SetYaxis(depthAxis_);
    totalChart_.SetContainer(depthAxis_.Container());
    unitChart_.SetUiServices(&in_.ui);
    totalChart_.SetUiServices(&in_.ui);

    container.Refresh();
    container.Cls();
}

void ResultGraphs::SetUpAxes()
{
    Surface& c = *container_;
    auto common = [](NewAxis& axis, float min, float max, int major) {
        axis.Min = min;
        axis.Max = max;
        axis.MajorDivisions = major;
        axis.MinorDivisions = 2;
        axis.SetMinorTick(true);
        // The minor ticks are drawn at half the major tick length, with two minor divisions per
        // major division.
        axis.MinorTickLength = 0.5f * axis.TickLength;
    };
    const PileGraphUnits& u = units_;

    depthAxis_.LinkLeft(unitRes_);
    // Min is larger than Max because depth grows downward; Link later sets Min to the rounded-up
    // deepest depth and Max to 0.
    common(depthAxis_, 10, 0, 5);
    depthAxis_.SetTitleFont("Arial", 18, 90);
    depthAxis_.Title = std::string("Depth \r(") + u.Depth() + ")";
    depthAxis_.TitleOffset = static_cast<float>(0.1 * c.ScaleWidth());
    depthAxis_.SetLabelFont("Arial", 14, 0);
    depthAxis_.Orientation("y");
    depthAxis_.Unlink();

    rightDepthAxis_.LinkRight(totRes_);
    common(rightDepthAxis_, 10, 0, 5);
    // A blank label format hides the numbers on the right-hand depth axis, which only frames the
    // total chart.
    rightDepthAxis_.LabelFormat = " ";
    rightDepthAxis_.SetLabelFont("Arial", 14, 0);
    rightDepthAxis_.Orientation("y");
    rightDepthAxis_.Unlink();

    // The two shaft resistance axes across the top of their charts.
    auto shaftAxis = [&](NewAxis& axis, FixedAnchor& chart, int major, const char* title) {
        axis.LinkTop(chart);
        common(axis, 0, 100, major);
        axis.LabelFormat = "0";
        axis.SetTitleFont("Arial", 18, 0);
        axis.Title = title;
        axis.TitleOffset = static_cast<float>(0.1 * c.ScaleHeight());
        axis.SetLabelFont("Arial", 14, 0);
        axis.Unlink();
    };
    shaftAxis(unitXAxis_, unitRes_, 2, "Unit Shaft\rResistance");
    shaftAxis(totXAxis_, totRes_, 3, "Total Shaft Resistance");
}

void ResultGraphs::Resize(bool minimised)
{
    // Nothing is drawn while minimised, while busy, or before Load has stored a surface.
    if (minimised || busy_ || !container_)
        return;
    {
        BusyScope busy(busy_);
        SetPageScale();
    }
    DrawPileGraphs();
}

bool ResultGraphs::Link(ResultForm& dataObject)
{
    // The charts are emptied and the units and titles switched before the maxima are checked, so a
    // refused result still leaves the charts empty.
    unitChart_.Reset();
    totalChart_.Reset();
    PileGraphUnits units;
    // The results count as English units when their rtt_val text contains "ksi"; any other text
    // counts as metric.
    units.metric = dataObject.rtt_val().find("ksi") == std::string::npos;
    units_ = units;
    depthAxis_.Title = std::string("Depth (") + units.Depth() + ")";
    unitXAxis_.Title = std::string("Unit Shaft\rResistance (") + units.Stress() + ")";
    totXAxis_.Title = std::string("Total Resistance (") + units.Force() + ")";

    float maxd = 0, maxrs = 0, ru = 0;
    try {
        maxd = dataObject.Maxd();
        maxrs = dataObject.Maxrs();
        ru = dataObject.Ru();
    } catch (const std::exception&) {
        // A failed read forces maxd to 0, so the check below turns it into the corrupted-results
        // message.
        maxd = 0;
    }
    if (!PositiveFinite(maxd) || !PositiveFinite(maxrs) || !PositiveFinite(ru)) {
        Tell(kCorruptedResultsMessage);
        return false;
    }

    depthAxis_.Min = Nice(maxd);
    depthAxis_.Max = 0;
    unitXAxis_.Min = 0;
    unitXAxis_.Max = Nice(maxrs);
    totXAxis_.Min = 0;
    totXAxis_.Max = Nice(ru);

    // The toe depth, converted to the results' units, limits the rows through DepthIndex; rows
    // below the toe are not drawn.
    const double toe = in_.pile.d() * (units.metric ? 1.0 : kFeetPerMetre);
    const int limit = dataObject.DepthIndex(toe);
    std::vector<std::pair<float, float>> unitCurve;
    std::vector<std::pair<float, float>> totalCurve;
    try {
        const int rows = dataObject.ShaftEntryCount();
        const int mobilized = dataObject.MobilizedCount();
        // Rows run from 1 to the smaller of that limit and the shaft entry count; the total curve
        // also stops after the mobilized count.
        for (int i = 1; i <= limit && i <= rows; ++i) {
            const float depth = dataObject.depth(i, units.Depth());
            unitCurve.emplace_back(depth, dataObject.rss(i));
            // The total is the capacity itself less what the shaft has
            // mobilised above the row, so the curve meets the capacity at
            // the head whatever the axis end.
            if (i <= mobilized)
                totalCurve.emplace_back(depth, ru - dataObject.Mobilized(i));
        }
        if (!totalCurve.empty())
            totalCurve.emplace_back(totalCurve.back().first, 0.0f);
    } catch (const std::exception&) {
        // Rows that cannot be read end the curves where they stand.
    }

    unitCurve_ = unitCurve;
    totalCurve_ = totalCurve;
    method_ = dataObject.Method;
    linked_ = true;

    // Series are added only when GotData is set, while the curves are always kept for export.
    if (GotData) {
        auto split = [](const std::vector<std::pair<float, float>>& curve, std::vector<float>& x,
                        std::vector<float>& y) {
            for (const auto& p : curve) {
                y.push_back(p.first);
                // The chart's x is the resistance and its y the depth, the reverse of the stored
                // pairs.
                x.push_back(p.second);
            }
        };
        std::vector<float> x, y;
        split(unitCurve, x, y);
        if (!x.empty())
            unitChart_.AddSeries(kUnitShaftSeries, x, y, kBlack, 1, 0);
        std::vector<float> tx, ty;
        split(totalCurve, tx, ty);
        if (!tx.empty())
            totalChart_.AddSeries(kTotalSeries, tx, ty, kBlack, 2, 0);
    }
    dataObject_ = &dataObject;
    DrawPileGraphs();
    return true;
}

void ResultGraphs::DrawPileGraphs()
{
    if (busy_ || !container_)
        return;
    // The surface is cleared before busy_ is set; painting then runs under BusyScope so that a
    // resize cannot restart it.
    container_->Cls();
    container_->Refresh();
    BusyScope busy(busy_);
    for (NewAxis* axis : {&unitXAxis_, &totXAxis_})
        if (auto format = PileLabelFormatForSpan(std::fabs(axis->Max - axis->Min)))
            axis->LabelFormat = *format;
    unitChart_.Paint();
    container_->Refresh();
    totalChart_.Paint();
    container_->Refresh();
    rightDepthAxis_.Paint();
}

PileGraphUnits ResultGraphs::ShownUnits() const
{
    // Before any Link, the units follow the metricUnits callback in the same way as the
    // constructor.
    return linked_ ? units_ : PileGraphUnits{!in_.metricUnits || in_.metricUnits()};
}

PileScaleTexts ResultGraphs::ScaleTexts() const
{
    PileScaleTexts t;
    // The depth axis is inverted, so its Max (the top, 0) is shown as the minimum. ApplyScaleTexts
    // swaps the two back in the same way.
    t.min[0] = NumText(depthAxis_.Max);
    t.max[0] = NumText(depthAxis_.Min);
    t.min[1] = NumText(unitXAxis_.Min);
    t.max[1] = NumText(unitXAxis_.Max);
    t.min[2] = NumText(totXAxis_.Min);
    t.max[2] = NumText(totXAxis_.Max);
    const PileGraphUnits units = ShownUnits();
    t.labels[0] = std::string("Depth (") + units.Depth() + ")";
    t.labels[1] = std::string("Unit Shaft Resistance (") + units.Stress() + ")";
    t.labels[2] = std::string("Total Resistance (") + units.Force() + ")";
    return t;
}

// Each row's Min and Max texts are checked in order, and the first problem found is returned.
std::optional<std::string> PileScaleTextsProblem(const PileScaleTexts& texts)
{
    static constexpr const char* kRows[3] = {"Depth", "Unit Shaft Resistance", "Total Resistance"};
    for (std::size_t r = 0; r < 3; ++r) {
        const std::string row = kRows[r];
        if (std::optional<std::string> problem =
                TypedNumberProblem({{row + " Min", texts.min[r]}, {row + " Max", texts.max[r]}}))
            return problem;
    }
    return std::nullopt;
}

void ResultGraphs::ApplyScaleTexts(const PileScaleTexts& t)
{
    depthAxis_.Max = static_cast<float>(Val(t.min[0]));
    depthAxis_.Min = static_cast<float>(Val(t.max[0]));
    unitXAxis_.Min = static_cast<float>(Val(t.min[1]));
    unitXAxis_.Max = static_cast<float>(Val(t.max[1]));
    totXAxis_.Min = static_cast<float>(Val(t.min[2]));
    totXAxis_.Max = static_cast<float>(Val(t.max[2]));
    ScaleSet = true;
}

void ResultGraphs::Rescale(const ScaleDialogRun& dialog)
{
    // A missing or cancelled dialog leaves the scales unchanged, but the graphs are still redrawn.
    if (dialog)
        if (std::optional<PileScaleTexts> texts = dialog(ScaleTexts()))
            ApplyScaleTexts(*texts);
    DrawPileGraphs();
}

void ResultGraphs::MouseMove(double x, double y)
{
    const PileGraphUnits units = ShownUnits();
    std::optional<std::string> text;
    const double dy = depthAxis_.Y();
    const double dl = depthAxis_.Length();
    // The depth axis spans upward from its Y by its Length. Depth is Min at the bottom and Max at
    // the top: with Min 20, Max 0 and a length of 1000, a point 250 above the bottom reads 15.
    if (dl > 0 && y >= dy - dl && y <= dy) {
        const double depth = (y - dy) * (depthAxis_.Min - depthAxis_.Max) / dl + depthAxis_.Min;
        auto valueOn = [x](NewAxis& axis) -> std::optional<double> {
            const double ax = axis.X();
            const double al = axis.Length();
            // The unit axis is tried first, then the total axis; a point beside both charts gives
            // no readout.
            if (al > 0 && x >= ax && x <= ax + al)
                return (x - ax) * (axis.Max - axis.Min) / al + axis.Min;
            return std::nullopt;
        };
        NewAxis* axis = nullptr;
        const char* unit = nullptr;
        std::optional<double> value = valueOn(unitXAxis_);
        if (value) {
            axis = &unitXAxis_;
            unit = units.Stress();
        } else if ((value = valueOn(totXAxis_))) {
            axis = &totXAxis_;
            unit = units.Force();
        }
        if (value)
            text = Format(*value, axis->LabelFormat) + " " + unit + ",  " + Format(depth, depthAxis_.LabelFormat) +
                   " " + units.Depth();
    }
    // Outside the charts the readout is empty and the pointer returns to the default.
    readout_ = text.value_or(std::string());
    pointer_ = text ? MousePointer::Crosshair : MousePointer::Default;
}

bool ResultGraphs::LPrint(Surface& printer)
{
    if (!container_)
        return false;
    BusyPointer hourglass(in_.ui);
    // A chart without the named series gives a width of 0, and that width is what Restore puts
    // back.
    const auto widthOf = [](const XYChart& chart, const char* name) {
        for (const ChartSeries& s : chart.Series())
            if (s.Name == name)
                return s.LineWidth;
        return 0;
    };
    const int unitWidth = widthOf(unitChart_, kUnitShaftSeries);
    const int totalWidth = widthOf(totalChart_, kTotalSeries);
    struct Place {
        NewAxis* axis;
        float x, y, length;
    };
    std::vector<Place> screen;
    for (NewAxis* axis : {&depthAxis_, &rightDepthAxis_, &unitXAxis_, &totXAxis_})
        screen.push_back(Place{axis, axis->X(), axis->Y(), axis->Length()});
    // The screen comes back on every path out, a failure included.
    struct Restore {
        ResultGraphs& g;
        int unitWidth, totalWidth;
        const std::vector<Place>& screen;
        ~Restore()
        {
            g.unitChart_.SetContainer(g.container_);
            g.totalChart_.SetContainer(g.container_);
            g.rightDepthAxis_.SetContainer(g.container_);
            g.unitChart_.LWidth(kUnitShaftSeries, unitWidth);
            g.totalChart_.LWidth(kTotalSeries, totalWidth);
            for (const Place& p : screen) {
                p.axis->SetX(p.x);
                p.axis->SetY(p.y);
                p.axis->SetLength(p.length);
            }
        }
    } restore{*this, unitWidth, totalWidth, screen};
    try {
        unitChart_.SetContainer(&printer);
        totalChart_.SetContainer(&printer);
        rightDepthAxis_.SetContainer(&printer);
        unitChart_.LWidth(kUnitShaftSeries, kPrintedSeriesWidth);
        totalChart_.LWidth(kTotalSeries, kPrintedSeriesWidth);
        // The header offset is set before the test information prints, so the header is placed at
        // that offset, and the graphs start at the printer's CurrentY after it.
        in_.headerOffset = kPrintHeaderOffset;
        in_.info.LPrint(printer, in_.headerOffset);
        PlaceForPrinting(printer, printer.CurrentY());
        unitChart_.Paint();
        totalChart_.Paint();
        rightDepthAxis_.Paint();
        printer.EndDoc();
    } catch (const std::exception& e) {
        // The document is ended on failure too, before the user is told the reason.
        printer.EndDoc();
        Tell(std::string("The graph could not be printed: ") + e.what());
        return false;
    }
    return true;
}

void ResultGraphs::PlaceForPrinting(Surface& printer, double headerBottom)
{
    // The window keeps room for the header at the top of its page, and the
    // graphs' titles above them; on paper the printed header takes more,
    // and the graphs go on down to the foot of the page.
    const float shift = static_cast<float>(headerBottom - container_->ScaleTop());
    const float top = unitXAxis_.Y() + shift;
    const float bottom = static_cast<float>(printer.ScaleTop() + printer.ScaleHeight() - kPrintBottomRoom);
    // When the page leaves no room below the shifted top, the axes keep their screen places.
    if (!(bottom > top))
        return;
    unitXAxis_.SetY(unitXAxis_.Y() + shift);
    totXAxis_.SetY(totXAxis_.Y() + shift);
    for (NewAxis* depth : {&depthAxis_, &rightDepthAxis_}) {
        // A depth axis's Y is its bottom end, so its length runs up from the foot of the page to
        // the shifted top.
        depth->SetY(bottom);
        depth->SetLength(bottom - top);
    }
}

std::optional<KurvexDocument> ResultGraphs::KurvexDocumentNow() const
{
    // No document exists until a Link has succeeded, because only then are the curves and units
    // set.
    if (!linked_)
        return std::nullopt;
    const PileGraphUnits& u = units_;
    KurvexDocument doc;
    for (int i = 0; i < 4; ++i)
        doc.header[static_cast<std::size_t>(i)] = in_.info.InfoLine(i);
    // Assigning four values sets the rest of the flags to zero, and only the first two axis pairs
    // are changed from their zero defaults.
    doc.layoutFlags = {1, 1, 0, 1};
    auto axis = [](double start, double end) {
        const double step = (end - start) / 5;
        return KurvexAxis{start, end, step, step};
    };
    doc.x1 = axis(unitXAxis_.Min, unitXAxis_.Max);
    // The depth axis runs from its Max (0) to its Min (the deepest depth), which puts 0 first in
    // the file.
    doc.y1 = axis(depthAxis_.Max, depthAxis_.Min);
    doc.x2 = axis(totXAxis_.Min, totXAxis_.Max);
    doc.y2 = doc.y1;
    const std::string depthTitle = std::string("Depth (") + u.Depth() + ")";
    doc.x1Title = std::string("Unit Shaft Resistance (") + u.Stress() + ")";
    doc.y1Title = depthTitle;
    doc.x2Title = std::string("Total Resistance (") + u.Force() + ")";
    doc.y2Title = depthTitle;
    doc.axisPairs[0] = {-1, -1};
    doc.axisPairs[1] = {-1, -1};

    auto curve = [&u](bool first, int colour, int valueId, const char* name, const char* unit,
                      const std::vector<std::pair<float, float>>& points) {
        KurvexCurve c;
        c.onFirstXAxis = first;
        c.colour = colour;
        c.depthColumn = KurvexColumn{1, "Depth", u.Depth()};
        c.valueColumn = KurvexColumn{valueId, name, unit};
        for (const auto& p : points)
            c.points.push_back(KurvexPoint{p.first, p.second});
        return c;
    };
    doc.curves.push_back(curve(true, 12, 2, "Unit Shaft Resistance", u.Stress(), unitCurve_));
    doc.curves.push_back(curve(false, 14, 4, "Total Resistance ", u.Force(), totalCurve_));
    return doc;
}

// The proposed name is the first three characters of the method; a shorter method name is used
// whole.
std::string ResultGraphs::KurvexFileName() const { return method_.substr(0, 3) + ".kvx"; }

bool ResultGraphs::Kurvex(const FileChooser& chooseFile)
{
    const std::optional<KurvexDocument> doc = KurvexDocumentNow();
    // Exporting before any successful Link tells the user and writes nothing.
    if (!doc) {
        Tell(kNoPileGraphToExport);
        return false;
    }
    if (!chooseFile)
        return false;
    const std::optional<std::string> path = chooseFile(KurvexSaveRequest(KurvexFileName()));
    if (!path || path->empty())
        return false;
    try {
        WriteKurvexFile(*path, *doc);
    } catch (const std::exception& e) {
        // A write failure's text is shown, and any existing file is left as WriteKurvexFile keeps
        // it.
        Tell(e.what());
        return false;
    }
    return true;
}

} // namespace sondrix
