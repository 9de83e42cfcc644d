/*
 * Prints the CPT graph either as one page (LPrint) or as a run of depth-scaled pages
 * (PrintScaled), drawing with the window's own axes and charts on the printer surface. The free
 * functions work out page plans and page geometry as plain numbers, and PrintCharts uses them to
 * move, resize and refont every axis for the page before one paint. Both print paths hold a
 * ScreenRestore whose destructor calls RestoreScreenAfterPrinting, with PrintScaled also putting
 * back the depth range, so the window's drawing returns on success, failure or exception. Failures
 * go through PrintFailed, which aborts or ends the document, clears the status line and tells the
 * user.
 */
#include "graphs/cpt_graph_print.h"

#include "surface/surface.h"
#include "core/data.h"
#include "core/info_form.h"
#include "base/number_text.h"
#include "core/scales.h"
#include "graphs/cpt_graph.h"

#include <cmath>
#include <exception>
#include <limits>
#include <optional>
#include <stdexcept>

namespace sondrix {

namespace {

// The font and size set on the printer before a print.
constexpr const char* kPrinterFont = "Arial";
constexpr int kPrinterFontSize = 12;
// The sizes used when the printer fonts record holds a size not above 0.
constexpr int kDefaultTitleFontSize = 16;
constexpr int kDefaultLabelFontSize = 12;
// The screen's twips per pixel, by which the axis font sizes are given.
constexpr double kScreenTwipsPerPixelY = 15;
// The share of the header's height that the charts keep below it.
constexpr double kHeaderSpace = 1.3;

// The prefix of every failure message. kNoPrinter is the reason given when the job names none.
constexpr const char* kCannotPrint = "The graph could not be printed: ";
constexpr const char* kNoPrinter = "there is no printer or file to print to.";

// A page count as a long, or nothing when it is beyond one.
std::optional<long> PageCount(double pages)
{
    // The upper bound keeps the later static_cast<int> of the count in range, and a non-finite
    // count also gives nothing.
    if (!std::isfinite(pages) || pages > static_cast<double>(std::numeric_limits<int32_t>::max()))
        return std::nullopt;
    return static_cast<long>(pages);
}

} // namespace

// ---------------------------------------------------------------- page plan --

std::string ScaledPage::Label() const { return std::to_string(number) + "/" + std::to_string(count); }

std::string ScaledPage::StatusText() const
{
    // Appends one dot per page number, and none for a number below 0. For example, page 3 of 5
    // gives the status prefix, then "3/5" and "...".
    return kPrintingPageStatus + Label() + std::string(static_cast<std::size_t>(std::max(number, 0)), '.');
}

// Both modes fix a start depth and a count n, then lay the pages back to back.
std::vector<ScaledPage> PlanScaledPages(double d, bool allData, const ScaledPrintRange& range)
{
    std::vector<ScaledPage> pages;
    // NaN fails the d > 0 test, so this rejects NaN, zero, negative and infinite depths per page.
    // The divisions below are then by a finite positive number.
    if (!(d > 0) || !std::isfinite(d))
        return pages;
    double start = 0;
    std::optional<long> n;
    if (allData) {
        // The two reading depths may come in either order.
        const double first = std::min(range.firstReading, range.lastReading);
        const double last = std::max(range.firstReading, range.lastReading);
        if (!std::isfinite(first) || !std::isfinite(last))
            return pages;
        // Snaps down to a whole multiple of d. With d = 5 and a shallowest reading of 12.3, start
        // is 10.
        start = std::floor(first / d) * d;
        // A reading on a page's lower edge belongs to that page.
        const double span = (last - start) / d;
        // The tolerance keeps a deepest reading exactly on a page edge from adding a page. With
        // start 10 and d 5, a reading at 20 gives span 2 and 2 pages, while 20.1 gives 3 pages.
        // All readings at the start still give one page.
        n = PageCount(std::max(1.0, std::ceil(span - 1e-9)));
    } else {
        start = range.shownTop;
        const double count = (range.shownBottom - range.shownTop) / d + 0.4999;
        // A non-finite count, or one whose magnitude reaches the int32 limit, leaves n empty and
        // so the plan empty.
        if (std::isfinite(count) && std::fabs(count) < static_cast<double>(std::numeric_limits<int32_t>::max()))
            n = CLng(count);
    }
    // No plan at all, or a count below 1, gives no pages.
    if (!n || *n < 1)
        return pages;
    pages.reserve(static_cast<std::size_t>(*n));
    for (long k = 0; k < *n; ++k) {
        ScaledPage p;
        // number is 1-based, and every page carries the same count for its p/N label.
        p.number = static_cast<int>(k + 1);
        p.count = static_cast<int>(*n);
        // Each edge is computed from k rather than summed page by page, so a page's bottom equals
        // the next page's top.
        p.top = start + d * static_cast<double>(k);
        p.bottom = start + d * static_cast<double>(k + 1);
        pages.push_back(p);
    }
    return pages;
}

PageLabelPlace PlacePageLabel(double pageWidth, double labelWidth, double rightMargin, double topMargin)
{
    // Right-aligned: the label ends rightMargin short of the page's right edge. For example, width
    // 12000, label 600 and margin 720 give x = 10680.
    return {pageWidth - labelWidth - rightMargin, topMargin};
}

double PrintedChartsTop(double chartsTop, double headerHeight, double topMargin)
{
    // For example, a layout top of 500, a header of 2000 and a margin of 720 give 500 + 2600 + 720
    // = 3820.
    return chartsTop + kHeaderSpace * headerHeight + topMargin;
}

PrintedDepthAxis PrintedDepthAxisFor(double pageHeight, double chartsTop, double headerHeight, double topMargin,
                                     double bottomMargin)
{
    PrintedDepthAxis a;
    // The length is what the page keeps after two top margins, the bottom margin and the header
    // space. y is the charts' top as PrintedChartsTop gives it, plus that length: the axis's lower
    // end.
    a.length = pageHeight - 2 * topMargin - bottomMargin - kHeaderSpace * headerHeight;
    a.y = chartsTop + a.length + kHeaderSpace * headerHeight + topMargin;
    return a;
}

int PrinterFontSize(int screenSize, double screenTwipsPerPixel, double printerTwipsPerPixel)
{
    // A printer giving no positive twips per pixel keeps the screen size, which avoids dividing by
    // zero.
    if (!(printerTwipsPerPixel > 0))
        return screenSize;
    // For example, 12 at 15 twips per screen pixel on a printer of 1.5 twips per dot gives 12 × 10
    // = 120.
    return CInt(screenSize * (screenTwipsPerPixel / printerTwipsPerPixel));
}

// ----------------------------------------------------------------- printing --

ScaledPrintRange CPTGraph::PrintRange()
{
    ScaledPrintRange r;
    // The depth axis is reversed: Max is the depth at the view's top and Min the depth at its
    // bottom.
    r.shownTop = depthAxis_.Max;
    r.shownBottom = depthAxis_.Min;
    const Data& data = in_.sounding;
    // Without a sounding the readings stay 0, so an all-data plan covers one page from depth 0 to
    // d.
    if (!data.Uninitialized()) {
        r.firstReading = data.MinDepth(data.DepthUnit);
        r.lastReading = data.MaxDepth(data.DepthUnit);
    }
    return r;
}

std::vector<ScaledPage> CPTGraph::PagesFor(double depthPerPage, bool allData)
{
    return PlanScaledPages(depthPerPage, allData, PrintRange());
}

// Lays out every axis for one page and paints once. The caller starts new pages and ends the
// document. headerRight is passed on to the header's printing.
void CPTGraph::PrintCharts(const GraphPrintJob& job, std::optional<double> headerRight)
{
    Surface& printer = job.printer;
    // The header's printed height sets both the charts' top and the depth axis's length.
    const double h = job.info.PrintHeight();
    // The screen fits its layout to the window's texts; the page keeps the
    // layout designed for the window's size.
    const CPTGraphLayout page = LayOutCPTGraphClient(clientWidth_, clientHeight_);
    job.info.LPrint(printer, kGraphHeaderOffset, headerRight);

    // The axes keep the geometry given here, not their anchors'.
    depthAxis_.Unlink();
    for (Axis& x : xAxes_)
        x.Unlink();
    profileAxis_.Unlink();
    gwtAxis_.Unlink();

    printer.SetFontName(kPrinterFont);
    printer.SetFontSize(kPrinterFontSize);
    // TwipsPerPixelY is read below, after the twips scale is set and the charts are switched to
    // the printer.
    printer.SetScaleTwips();
    UseSurface(printer);

    const double printerTwips = printer.TwipsPerPixelY();
    // A record that start-up has not filled prints in the fonts it gives.
    PrinterFontsRecord fonts = job.fonts;
    if (fonts.TitleFontName.empty())
        fonts.TitleFontName = kPrinterFont;
    if (fonts.LabelFontName.empty())
        fonts.LabelFontName = kPrinterFont;
    if (fonts.TitleFontSize <= 0)
        fonts.TitleFontSize = kDefaultTitleFontSize;
    if (fonts.LabelFontSize <= 0)
        fonts.LabelFontSize = kDefaultLabelFontSize;
    // Both sizes go from screen pixels to printer dots through the fixed 15 twips per screen
    // pixel.
    const int titleSize = PrinterFontSize(fonts.TitleFontSize, kScreenTwipsPerPixelY, printerTwips);
    const int labelSize = PrinterFontSize(fonts.LabelFontSize, kScreenTwipsPerPixelY, printerTwips);
    const float chartsTop = static_cast<float>(PrintedChartsTop(page.top, h, TopMargin));

    // The page keeps the designed offsets, whatever size the window has.
    depthAxis_.LabelOffset = static_cast<float>(cpt_design::kDepthLabelOffset);
    depthAxis_.TitleOffset = static_cast<float>(cpt_design::kDepthTitleOffset);
    // The profile axis takes the x axes' offsets. The GWT axis is not in the list and keeps its
    // own.
    for (Axis* axis : {&xAxes_[0], &xAxes_[1], &xAxes_[2], &xAxes_[3], &profileAxis_}) {
        axis->LabelOffset = static_cast<float>(cpt_design::kXLabelOffset);
        axis->TitleOffset = static_cast<float>(cpt_design::kXTitleOffset);
    }
    // j runs over xAxes_ but also indexes dataCharts_, resultCharts_ and page.chartLefts, so each
    // must have at least as many entries.
    for (std::size_t j = 0; j < xAxes_.size(); ++j) {
        dataCharts_[j].DrawWidth = kPrintedCurveWidth;
        resultCharts_[j].DrawWidth = kPrintedCurveWidth;
        Axis& x = xAxes_[j];
        x.LabelFormat = TickLabelFormat(x.Min, x.Max, x.MajorDivisions);
        x.SetTitleFont(fonts.TitleFontName, titleSize, 0);
        x.SetLabelFont(fonts.LabelFontName, labelSize, 0);
        x.SetY(chartsTop);
        // The layout's lefts are measured from the client's edge. LeftMargin moves every chart
        // inside the page margin.
        x.SetX(static_cast<float>(page.chartLefts[j] + LeftMargin));
        x.SetLength(static_cast<float>(page.chartWidth));
    }
    // One label size for every axis, as on the screen.
    const int printedLabelSize = PrintedLabelSize(printer, labelSize);
    // This replaces the per-axis labelSize set in the loop above with the common size.
    for (Axis& x : xAxes_)
        x.SetLabelFont(fonts.LabelFontName, printedLabelSize, 0);

    // The divisions follow the Scales' grid count. The tick format is worked out after it because
    // it depends on the count.
    depthAxis_.MajorDivisions = static_cast<int>(in_.scales.nGrids());
    depthAxis_.LabelFormat = TickLabelFormat(depthAxis_.Min, depthAxis_.Max, depthAxis_.MajorDivisions);
    depthAxis_.SetTitleFont(fonts.TitleFontName, titleSize, 90);
    depthAxis_.SetLabelFont(fonts.LabelFontName, printedLabelSize, 0);
    depthAxis_.MinorDivisions = 2;
    // page.top is the unprinted layout top, as PrintedChartsTop takes it.
    const PrintedDepthAxis depth = PrintedDepthAxisFor(printer.Height(), page.top, h, TopMargin, BottomMargin);
    depthAxis_.SetLength(static_cast<float>(depth.length));
    depthAxis_.SetY(static_cast<float>(depth.y));
    // The depth axis stands at the first chart's left edge.
    depthAxis_.SetX(static_cast<float>(page.chartLefts[0] + LeftMargin));

    profileAxis_.SetTitleFont(fonts.TitleFontName, titleSize, 0);
    profileAxis_.SetLabelFont(fonts.LabelFontName, printedLabelSize, 0);
    profileAxis_.SetLength(static_cast<float>(page.chartWidth));
    profileAxis_.SetY(chartsTop);
    profileAxis_.SetX(static_cast<float>(page.profileLeft + LeftMargin));

    // The GWT line shares the profile axis's height and the third x axis's span, the pore pressure
    // chart's.
    gwtAxis_.SetY(profileAxis_.Y());
    gwtAxis_.SetX(xAxes_[2].X());
    gwtAxis_.SetLength(xAxes_[2].Length());
    gwtChart_.DrawWidth = kPrintedCurveWidth;

    PaintCharts();
}

void CPTGraph::RestoreScreenAfterPrinting()
{
    // Width 0 is put back on every data, result and GWT chart. resultCharts_ is indexed by
    // dataCharts_'s size.
    for (std::size_t j = 0; j < dataCharts_.size(); ++j) {
        dataCharts_[j].DrawWidth = 0;
        resultCharts_[j].DrawWidth = 0;
    }
    gwtChart_.DrawWidth = 0;
    // The screen's fonts, layout (the axes linked to their mouse areas
    // again) and drawing.
    BackgroundResized();
    RefreshCharts();
}

// Ends the job either way: it aborts when an abort is given, and otherwise calls EndDoc. It then
// resets the twips scale, clears the status line and shows the reason, and returns Failed for the
// caller to pass on.
GraphPrintOutcome CPTGraph::PrintFailed(const GraphPrintJob& job, const std::string& why)
{
    if (job.abort)
        job.abort();
    else
        job.printer.EndDoc();
    job.printer.SetScaleTwips();
    in_.ui.SetStatusText("");
    in_.ui.Message(kCannotPrint + why, MsgButtons::Ok, MsgIcon::Exclamation);
    return GraphPrintOutcome::Failed;
}

namespace {

// Puts the window's drawing back on every way out of a print.
class ScreenRestore {
public:
    // The destructor runs restore_ once, however the scope is left.
    explicit ScreenRestore(std::function<void()> restore) : restore_(std::move(restore)) {}
    ~ScreenRestore()
    {
        // An exception is swallowed because a destructor that throws during the unwinding of
        // another exception ends the program.
        try {
            restore_();
        } catch (...) {
            // The drawing is repainted at the next resize.
        }
    }
    // Not copyable, so only one object runs the restore.
    ScreenRestore(const ScreenRestore&) = delete;
    ScreenRestore& operator=(const ScreenRestore&) = delete;

private:
    std::function<void()> restore_;
};

// An empty failed callback counts as no failure.
bool Failed(const GraphPrintJob& job) { return job.failed && job.failed(); }

std::string FailureOf(const GraphPrintJob& job)
{
    // An empty callback and an empty reason both give kNoPrinter.
    const std::string why = job.failure ? job.failure() : std::string();
    return why.empty() ? std::string(kNoPrinter) : why;
}

} // namespace

// restore is declared after busy, so it is destroyed first and the window is put back before busy
// goes.
GraphPrintOutcome CPTGraph::LPrint(const GraphPrintJob& job)
{
    BusyPointer busy(in_.ui);
    ScreenRestore restore([this] { RestoreScreenAfterPrinting(); });
    try {
        job.printer.SetFontName(kPrinterFont);
        job.printer.SetFontSize(kPrinterFontSize);
        PrintCharts(job);
        // The failure is checked before EndDoc, so PrintFailed can still abort the document.
        if (Failed(job))
            return PrintFailed(job, FailureOf(job));
        job.printer.EndDoc();
    } catch (const std::exception& e) {
        // An exception derived from std::exception becomes a Failed outcome with its message, and
        // ScreenRestore still runs.
        return PrintFailed(job, e.what());
    }
    return GraphPrintOutcome::Printed;
}

// Plans the pages first and refuses, before any busy pointer or printing, when there are none.
// Each page overwrites depthAxis_'s Max and Min, so both are saved here and put back by the
// restore.
GraphPrintOutcome CPTGraph::PrintScaled(const GraphPrintJob& job, double depthPerPage)
{
    const std::vector<ScaledPage> pages = PagesFor(depthPerPage, PrintAllData);
    if (pages.empty()) {
        in_.ui.Message(kNoPageToPrint, MsgButtons::Ok, MsgIcon::Exclamation);
        return GraphPrintOutcome::Refused;
    }
    BusyPointer busy(in_.ui);
    const float top = depthAxis_.Max;
    const float bottom = depthAxis_.Min;
    ScreenRestore restore([this, top, bottom] {
        depthAxis_.Max = top;
        depthAxis_.Min = bottom;
        // The status line was cleared after the last page, and a failure
        // clears it: what it says now is where the printout went.
        RestoreScreenAfterPrinting();
    });
    Surface& printer = job.printer;
    try {
        for (const ScaledPage& page : pages) {
            // Each page shows only its own interval: its top goes into Max and its bottom into
            // Min.
            depthAxis_.Max = static_cast<float>(page.top);
            depthAxis_.Min = static_cast<float>(page.bottom);
            // The label font is set before TextWidth measures the label, so the width matches the
            // printed text.
            printer.SetFontName(kPageLabelFont);
            printer.SetFontSize(kPageLabelFontSize);
            const std::string label = page.Label();
            const PageLabelPlace at = PlacePageLabel(printer.Width(), printer.TextWidth(label), RightMargin, TopMargin);
            printer.SetCurrentX(at.x);
            printer.SetCurrentY(at.y);
            printer.Print(label);
            // The header ends short of the label, a gap of two digits away.
            const double headerRight = at.x - printer.TextWidth("00");
            // Checked after the label and before the status line and the charts, so a failed page
            // goes no further.
            if (Failed(job))
                return PrintFailed(job, FailureOf(job));
            in_.ui.SetStatusText(page.StatusText());
            PrintCharts(job, headerRight);
            // There is no new page after the last one, so the document does not end with a blank
            // page.
            if (page.number < page.count)
                printer.NewPage();
            // Catches a new page that could not be made.
            if (Failed(job))
                return PrintFailed(job, FailureOf(job));
            // Cleared once the page is done. A failure leaves the clearing to PrintFailed.
            in_.ui.SetStatusText("");
        }
        printer.EndDoc();
    } catch (const std::exception& e) {
        return PrintFailed(job, e.what());
    }
    return GraphPrintOutcome::Printed;
}

} // namespace sondrix
