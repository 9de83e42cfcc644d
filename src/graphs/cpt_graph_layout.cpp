/*
 * Turns the window's outer size into chart places, picks tick label patterns and axis font sizes,
 * and places the water-table marker, all by arithmetic in twips. LayOutCPTGraph removes the frame,
 * toolbar, status strip and text room, then splits the remaining width into five equal columns
 * with four gaps. TickLabelFormat starts from LabelFormatForSpan's decimals and adds more until
 * every tick rounds close to its own value. WaterTableMarker only computes lines, which
 * DrawWaterTableMarker strokes.
 */
#include "graphs/cpt_graph_layout.h"

#include "charting/chart_axis.h"

#include <algorithm>
#include <cmath>

namespace sondrix {

using namespace cpt_design;

namespace {

// NaN and infinities become 0, so a degenerate size gives empty charts rather than non-finite
// places.
double NotBelowZero(double v) { return std::isfinite(v) ? std::max(0.0, v) : 0.0; }

} // namespace

CPTGraphLayout LayOutCPTGraph(double windowWidth, double windowHeight, const ChartTextRoom& room)
{
    CPTGraphLayout layout;
    const double drawingWidth = windowWidth - kFrameWidth - kToolbarWidth;
    const double drawingHeight = windowHeight - kFrameHeight - kStatusHeight;
    layout.backgroundWidth = NotBelowZero(drawingWidth);
    layout.backgroundHeight = NotBelowZero(drawingHeight);
    // With the default room and the set-up window of 8445, the drawing is 7485 wide and the charts
    // take 7485 - 1065 - 1980 - 165 = 4275, so each column is 855.
    layout.chartsWidth = NotBelowZero(drawingWidth - room.left - 4 * room.gap - room.right);
    // The set-up height of 6825 leaves a drawing of 6030, and 6030 - 960 - 375 gives the designed
    // 4695.
    layout.chartHeight = NotBelowZero(drawingHeight - room.top - room.bottom);
    layout.chartWidth = 0.2 * layout.chartsWidth;
    layout.chartGap = room.gap;
    double x = room.left;
    for (std::size_t j = 0; j < layout.chartLefts.size(); ++j) {
        if (j > 0)
            x += layout.chartWidth + room.gap;
        layout.chartLefts[j] = x;
    }
    layout.profileLeft = x + layout.chartWidth + room.gap;
    layout.top = room.top;
    layout.bottom = room.top + layout.chartHeight;
    return layout;
}

CPTGraphLayout LayOutCPTGraphClient(double clientWidth, double clientHeight)
{
    // The frame is added back because LayOutCPTGraph subtracts it.
    return LayOutCPTGraph(clientWidth + kFrameWidth, clientHeight + kFrameHeight);
}

std::string LabelFormatForSpan(double min, double max)
{
    const double span = std::abs(max - min);
    if (span < 1)
        return "0.00";
    if (span < 10)
        return "0.0";
    return "0";
}

std::string TickLabelFormat(double min, double max, int divisions)
{
    constexpr std::size_t kMostDecimals = 4;
    // How far a label may lie from its tick, in tick spacings: about a
    // pixel on a graph of the designed size.
    constexpr double kSlack = 0.025;
    const std::string spanFormat = LabelFormatForSpan(min, max);
    // Zero or negative divisions, or a zero or non-finite step, keep the span's pattern.
    const double step = divisions > 0 ? (max - min) / divisions : 0;
    if (!std::isfinite(step) || step == 0)
        return spanFormat;
    auto pattern = [](std::size_t decimals) {
        return decimals == 0 ? std::string("0") : "0." + std::string(decimals, '0');
    };
    // The span pattern's decimals are its length less "0.", so "0.00" gives 2 and "0" gives 0.
    const std::size_t spanDecimals = spanFormat.size() > 2 ? spanFormat.size() - 2 : 0;
    // From 0 to 1 in 4 divisions, the span gives "0.0". At one decimal, 0.25 rounds to 0.3, which
    // is 0.05 off against a slack of 0.00625, so that fails; at two decimals every tick matches,
    // giving "0.00".
    for (std::size_t decimals = spanDecimals; decimals < kMostDecimals; ++decimals) {
        const double unit = std::pow(10.0, -static_cast<double>(decimals));
        bool named = true;
        for (int i = 0; i <= divisions && named; ++i) {
            const double value = min + i * step;
            named = std::fabs(value - std::round(value / unit) * unit) <= kSlack * std::fabs(step);
        }
        if (named)
            return pattern(decimals);
    }
    return pattern(kMostDecimals);
}

AxisFontSizes FontSizesForDrawing(double widthTwips, double heightTwips, double twipsPerPixelY)
{
    AxisFontSizes sizes;
    // The negated test also rejects NaN. Zero sizes make FitAxisTexts skip fitting.
    if (!(twipsPerPixelY > 0))
        return sizes;
    const double diagonal = std::sqrt(widthTwips * widthTwips + heightTwips * heightTwips) / twipsPerPixelY;
    if (!std::isfinite(diagonal))
        return sizes;
    const int d = RoundToWhole(diagonal);
    // A diagonal of 1000 pixels gives labels of 20 and titles of 30.
    sizes.label = RoundToWhole(0.02 * d);
    sizes.title = RoundToWhole(1.5 * sizes.label);
    return sizes;
}

std::optional<std::array<LineSegment, 3>> WaterTableMarker(double g, double bottomDepth, double topDepth,
                                                           double axisY, double axisLength, double gwtX,
                                                           double gwtLength)
{
    // The negated strict test also rejects NaN depths and a water table at either end.
    if (!(bottomDepth > g && g > topDepth))
        return std::nullopt;
    // topDepth maps to the axis's upper end and bottomDepth to axisY. With top 0, bottom 20, g 5,
    // axisY 5000 and length 4000, y is 1000 + 0.25 * 4000 = 2000.
    const double y = axisY - axisLength + (g - topDepth) / (bottomDepth - topDepth) * axisLength;
    const double x = gwtX + 0.5 * gwtLength;
    if (!std::isfinite(x) || !std::isfinite(y))
        return std::nullopt;
    // The apex sits at the water level with the flat side kMarkerHeight above it. The lines run
    // apex to right corner, across, then back to the apex.
    const double top = y - kMarkerHeight;
    return std::array<LineSegment, 3>{LineSegment{x, y, x + kMarkerHalfWidth, top},
                                      LineSegment{x + kMarkerHalfWidth, top, x - kMarkerHalfWidth, top},
                                      LineSegment{x - kMarkerHalfWidth, top, x, y}};
}

void DrawWaterTableMarker(Surface& surface, const std::array<LineSegment, 3>& marker)
{
    for (const LineSegment& s : marker)
        surface.Line(s.x1, s.y1, s.x2, s.y2, kBlack);
}

} // namespace sondrix
