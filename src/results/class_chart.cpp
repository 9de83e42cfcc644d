/*
 * Places measured points on the two logarithmic classification charts, both on the window's
 * picture in twips and on a printed page in page fractions. Each of the two layout constants holds
 * one chart's picture files, calibration lines, decade counts, axis ranges and page fractions, and
 * a ChartPlot reads its layout by reference. Plotting takes step and origin from the calibration
 * lines once, turns each point's logarithm into twips through the per-axis memos, stores every
 * point, and hands the centres that lie within the axes to the picture in one batch. Printing
 * paints the picture file over a unit-scaled page and then draws the stored points at the
 * fractions PagePosition gives.
 */
#include "results/class_chart.h"

#include "surface/surface.h"
#include "base/ui_services.h"
#include "results/classification_chart.h"

#include <cmath>
#include <filesystem>
#include <system_error>

namespace sondrix {

// Both axes span three decades, x from 1 to 1000 and y from 0.1 to 100. yDecadeShift 1 lifts
// log10(0.1) = -1 to 0, so 0.1 lands on YCal's first end: the step is (90 - 3540) / 3 = -1150
// twips, which is negative because higher values lie higher on the picture.
const ChartPlotLayout kClassChartLayout = {
    "ef_c.svg", "ef_b.svg",
    4815, 4245,
    {885, 3540, 4545, 3540},
    {900, 3540, 885, 90},
    3, 3,
    0, 1,
    1.0f, 1000.0f, 0.1f, 100.0f,
    0.240102171136654f, 0.827586206896551f, 0.609421000981354f, 0.158979391560353f,
    true,
};

const ChartPlotLayout kClassRobLayout = {
    "rob_c.svg", "rob_b.svg",
    4815, 4245,
    {720, 3630, 4605, 3630},
    {720, 3615, 720, 45},
    2, 3,
    1, 0,
    0.1f, 10.0f, 1.0f, 1000.0f,
    0.260536398467433f, 0.821200510855683f, 0.620215897939156f, 0.18351324828263f,
    false,
};

namespace {

constexpr double kDotRadius = 40;  // twips
constexpr double kRingRadius = 60; // twips
constexpr float kPrintedRadius = 0.008f; // of the page's width

} // namespace

// An empty folder gives the bare name. A folder that already ends in '/' or '\' gets no second
// separator.
std::string ProgramFolderFile(const std::string& programFolder, const std::string& name)
{
    if (programFolder.empty())
        return name;
    const char last = programFolder.back();
    if (last == '/' || last == '\\')
        return programFolder + name;
    return programFolder + "/" + name;
}

void ChartPlot::Calibrate()
{
    const ChartPlotLayout& l = layout_;
    // Twips per decade; yStep_ comes out negative when YCal runs upward on the picture.
    xStep_ = static_cast<float>((l.XCal.X2 - l.XCal.X1) / l.xDecades);
    yStep_ = static_cast<float>((l.YCal.Y2 - l.YCal.Y1) / l.yDecades);
    xOrigin_ = static_cast<float>(l.XCal.X1);
    yOrigin_ = static_cast<float>(l.YCal.Y1);
    calibrated_ = true;
}

bool ChartPlot::PicturePosition(float x, float y, double& px, double& py)
{
    if (!calibrated_)
        Calibrate();
    return CalibratedPosition(x, y, px, py);
}

float ChartPlot::XPosition(float v) const
{
    // For the Eslami-Fellenius layout, XPosition(10) = (1 + 0) * 1220 + 885 = 2105 twips.
    return static_cast<float>((ChartLog10(v) + layout_.xDecadeShift) * xStep_ + xOrigin_);
}

float ChartPlot::YPosition(float v) const
{
    return static_cast<float>((ChartLog10(v) + layout_.yDecadeShift) * yStep_ + yOrigin_);
}

bool ChartPlot::PagePosition(float x, float y, double& fx, double& fy) const
{
    if (!InsideAxes(x, y))
        return false;
    const ChartPlotLayout& l = layout_;
    // Log-linear interpolation between the axis ends. For the Eslami-Fellenius chart, x = 10 gives
    // dx = 1 of a span of 3, so fx = 1/3 * 0.5875 + 0.2401, which is about 0.436.
    const float xSpan = static_cast<float>(ChartLog10(l.X1) - ChartLog10(l.X0));
    const float ySpan = static_cast<float>(ChartLog10(l.Y1) - ChartLog10(l.Y0));
    const float dx = static_cast<float>(ChartLog10(x) - ChartLog10(l.X0));
    const float dy = static_cast<float>(ChartLog10(y) - ChartLog10(l.Y0));
    fx = static_cast<float>(dx / xSpan * (l.xEnd - l.xStart) + l.xStart);
    fy = static_cast<float>(dy / ySpan * (l.yEnd - l.yStart) + l.yStart);
    return true;
}

ChartPlot::Rect ChartPlot::PictureFileRect() const
{
    // The page fractions of the axis ends must land on the calibration
    // lines' ends.
    const ChartPlotLayout& l = layout_;
    Rect r{};
    // For the Eslami-Fellenius layout this is 3660 / 0.5875, about 6230 twips, so left lies near
    // 885 - 1496 = -611, off the box's left edge.
    r.width = (l.XCal.X2 - l.XCal.X1) / (static_cast<double>(l.xEnd) - l.xStart);
    r.left = l.XCal.X1 - static_cast<double>(l.xStart) * r.width;
    r.height = (l.YCal.Y2 - l.YCal.Y1) / (static_cast<double>(l.yEnd) - l.yStart);
    r.top = l.YCal.Y1 - static_cast<double>(l.yStart) * r.height;
    return r;
}

namespace {

// The dots of the points at the centres on the window's picture.
void DrawDots(const ChartPlotLayout& layout, const std::vector<Surface::Centre>& centres, Surface& picture)
{
    if (centres.empty())
        return;
    if (layout.ringedDot)
        picture.CircleSets(centres, {{kDotRadius, kBlack, FillStyle::Solid},
                                     {kRingRadius, kWhite, FillStyle::Transparent}});
    else
        picture.CircleSets(centres, {{kDotRadius, picture.ForeColor(), std::nullopt},
                                     {kRingRadius, kWhite, std::nullopt}});
    // The picture keeps the dots and shows them at its next paint: no
    // repaint per point, so a table of any length plots at once.
}

} // namespace

void ChartPlot::Plot(float x, float y, Surface* picture)
{
    PlotAll({PlotPoint{x, y}}, picture);
}

void ChartPlot::PlotAll(const std::vector<PlotPoint>& points, Surface* picture)
{
    // The centres are written by index into room made for them all: a
    // push_back would reload the vector's end after every lookup.
    const std::size_t count = picture != nullptr ? points.size() : 0;
    // Without a picture, count is 0: nothing is placed, yet the points are still stored below.
    centres_.resize(count);
    if (!calibrated_ && !points.empty())
        Calibrate();
    std::size_t placed = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const PlotPoint& p = points[i];
        double px = 0;
        double py = 0;
        // Points outside the axes are skipped, so placed may fall short of count and the vector is
        // cut back after the loop.
        if (CalibratedPosition(p.X, p.Y, px, py))
            centres_[placed++] = Surface::Centre{px, py};
    }
    centres_.resize(placed);
    points_.insert(points_.end(), points.begin(), points.end());
    if (picture != nullptr)
        DrawDots(layout_, centres_, *picture);
}

ChartPlot::PrintOutcome ChartPlot::LPrint(Surface& printer, UiServices& ui, const std::string& programFolder,
                                          const std::function<void()>& showWindow,
                                          const std::function<std::string()>& printerFailure)
{
    // Only a Yes answer picks the colour picture; any other answer picks the black one.
    const bool colour = ui.Message(kPrintInColourQuestion, MsgButtons::YesNo, MsgIcon::None) == MsgResult::Yes;
    const std::string picture =
        ProgramFolderFile(programFolder, colour ? layout_.colourPicture : layout_.blackPicture);
    if (showWindow)
        showWindow();

    std::error_code ec;
    // The error_code overload reports a path that cannot be examined as false rather than
    // throwing.
    if (!std::filesystem::is_regular_file(picture, ec)) {
        ui.Message("The chart cannot be printed: its picture " + picture + " is missing.", MsgButtons::Ok,
                   MsgIcon::Exclamation);
        return PrintOutcome::NoPicture;
    }

    // A 1 by 1 scale makes page coordinates fractions, so the picture fills the page and
    // PagePosition's fractions can be drawn directly.
    printer.SetScaleWidth(1);
    printer.SetScaleHeight(1);
    printer.SetFillColor(kBlack);
    printer.SetFillStyle(FillStyle::Solid);
    if (!printer.PaintPicture(picture, 0, 0, 1, 1)) {
        // Nothing was drawn; the document, started or not, ends here.
        printer.EndDoc();
        printer.SetScaleTwips();
        // An absent callback or an empty reason means the printer did not fail, so the picture is
        // blamed instead.
        const std::string why = printerFailure ? printerFailure() : std::string();
        if (!why.empty()) {
            ui.Message(kChartNotPrinted + why, MsgButtons::Ok, MsgIcon::Exclamation);
            return PrintOutcome::PrinterFailed;
        }
        ui.Message("The chart cannot be printed: its picture " + picture + " cannot be read.", MsgButtons::Ok,
                   MsgIcon::Exclamation);
        return PrintOutcome::NoPicture;
    }
    for (const PlotPoint& p : points_) {
        double fx = 0;
        double fy = 0;
        if (!PagePosition(p.X, p.Y, fx, fy))
            continue;
        printer.Circle(fx, fy, kPrintedRadius, kWhite);
        // The smaller black circle over the white one leaves a white rim 0.1 of the radius wide.
        printer.Circle(fx, fy, 0.9f * kPrintedRadius, kBlack);
    }
    printer.EndDoc();
    // The printer is shared: the next printout starts in twips again.
    printer.SetScaleTwips();
    return PrintOutcome::Printed;
}

} // namespace sondrix
