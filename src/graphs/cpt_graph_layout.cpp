#include "graphs/cpt_graph_layout.h"

#include "charting/chart_axis.h"

#include <algorithm>
#include <cmath>

namespace sondrix {

using namespace cpt_design;

namespace {

double NotBelowZero(double v) { return std::isfinite(v) ? std::max(0.0, v) : 0.0; }

} // namespace

CPTGraphLayout LayOutCPTGraph(double windowWidth, double windowHeight)
{
    CPTGraphLayout layout;
    layout.backgroundWidth = NotBelowZero(windowWidth - kFrameWidth - kToolbarWidth);
    layout.backgroundHeight = NotBelowZero(windowHeight - kFrameHeight - kStatusHeight);
    layout.chartsWidth = NotBelowZero(windowWidth - (kWindowWidth - kAnchorsWidth));
    layout.chartHeight = NotBelowZero(windowHeight - (kWindowHeight - kAnchorHeight));
    layout.chartWidth = 0.2 * layout.chartsWidth;
    double x = kChartsLeft;
    for (std::size_t j = 0; j < layout.chartLefts.size(); ++j) {
        if (j > 0)
            x += layout.chartWidth + kChartGap;
        layout.chartLefts[j] = x;
    }
    layout.profileLeft = x + layout.chartWidth + kChartGap;
    layout.top = kChartsTop;
    layout.bottom = kChartsTop + layout.chartHeight;
    return layout;
}

CPTGraphLayout LayOutCPTGraphClient(double clientWidth, double clientHeight)
{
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

AxisFontSizes FontSizesForDrawing(double widthTwips, double heightTwips, double twipsPerPixelY)
{
    AxisFontSizes sizes;
    if (!(twipsPerPixelY > 0))
        return sizes;
    const double diagonal = std::sqrt(widthTwips * widthTwips + heightTwips * heightTwips) / twipsPerPixelY;
    if (!std::isfinite(diagonal))
        return sizes;
    const int d = RoundToWhole(diagonal);
    sizes.label = RoundToWhole(0.02 * d);
    sizes.title = RoundToWhole(1.5 * sizes.label);
    return sizes;
}

std::optional<std::array<LineSegment, 3>> WaterTableMarker(double g, double bottomDepth, double topDepth,
                                                           double axisY, double axisLength, double gwtX,
                                                           double gwtLength)
{
    if (!(bottomDepth > g && g > topDepth))
        return std::nullopt;
    const double y = axisY - axisLength + (g - topDepth) / (bottomDepth - topDepth) * axisLength;
    const double x = gwtX + 0.5 * gwtLength;
    if (!std::isfinite(x) || !std::isfinite(y))
        return std::nullopt;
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
