#pragma once
// The geometry of the CPT graph window in twips: its designed controls, the
// arithmetic that lays the four charts and the profile column out for a
// window size, the tick label pattern for a range, the axis font sizes for
// the drawing's diagonal and the water-table marker. No drawing happens here.
//
// The window's outer size is what the layout arithmetic reads; it is the
// drawing area (the client) plus the frame that the designed window had
// around it (120 twips across, 450 down for the borders and the caption), so
// that a window at its set-up size gives back the designed chart sizes.

#include "surface/surface.h"

#include <array>
#include <optional>
#include <string>

namespace sondrix {

namespace cpt_design {
// The designed client area, and the outer size the window gets at set-up.
inline constexpr double kFormWidth = 8325;
inline constexpr double kFormHeight = 6375;
inline constexpr double kWindowWidth = 8445;
inline constexpr double kWindowHeight = 6825;
inline constexpr double kFrameWidth = kWindowWidth - kFormWidth;
inline constexpr double kFrameHeight = kWindowHeight - kFormHeight;

// The designed chart areas: the first chart's corner, the gap between
// charts, the total width of the four charts and the profile column, and
// their height.
inline constexpr double kChartsLeft = 1065;
inline constexpr double kChartsTop = 960;
inline constexpr double kChartGap = 495;
inline constexpr double kAnchorWidth = 855;
inline constexpr double kAnchorsWidth = 5 * kAnchorWidth;
inline constexpr double kAnchorHeight = 4695;
inline constexpr std::array<double, 4> kChartAnchorLefts{1065, 2415, 3840, 5160};
inline constexpr double kProfileAnchorLeft = 6405;

// The toolbar along the right edge and the status strip along the bottom.
inline constexpr double kToolbarWidth = 840;
inline constexpr double kStatusHeight = 345;

// The designed drawing's room right of the profile column and below the
// charts.
inline constexpr double kRightRoom = kFormWidth - kToolbarWidth - kChartsLeft - kAnchorsWidth - 4 * kChartGap;
inline constexpr double kBottomRoom = kFormHeight - kStatusHeight - kChartsTop - kAnchorHeight;

// The designed fonts of the tick labels and the titles (device cell
// heights).
inline constexpr int kDesignLabelFontSize = 14;
inline constexpr int kDesignTitleFontSize = 20;

// The designed distances of the tick labels and the titles from their axis
// lines: the depth axis's from its designed length, the x axes' half as
// much again.
inline constexpr double kDepthLabelOffset = 0.05 * kAnchorHeight;
inline constexpr double kDepthTitleOffset = 3 * kDepthLabelOffset;
inline constexpr double kXLabelOffset = 1.5 * kDepthLabelOffset;
inline constexpr double kXTitleOffset = 1.5 * kDepthTitleOffset;

// The least drawing area (client) a window is given: its charts then still
// hold their labels and titles, in smaller fonts.
inline constexpr double kLeastClientWidth = 6000;
inline constexpr double kLeastClientHeight = 4500;

// The toolbar's tools, their grey masks and the "Scales" label.
inline constexpr double kToolImageLeft = 225;
inline constexpr std::array<double, 3> kToolImageTops{135, 635, 1135};
inline constexpr double kToolImageWidth = 375;
inline constexpr double kToolImageHeight = 360;
inline constexpr double kMaskLeft = 180;
inline constexpr std::array<double, 3> kMaskTops{75, 555, 1065};
inline constexpr double kMaskSize = 480;
inline constexpr double kCallScaleLeft = 165;
inline constexpr double kCallScaleTop = 1680;

// Comments and dividers.
inline constexpr double kDividerZoneHeight = 165;
inline constexpr double kSelectHandleSize = 75;

// The water-table marker: a triangle on its apex, 150 wide and 120 high.
inline constexpr double kMarkerHalfWidth = 75;
inline constexpr double kMarkerHeight = 120;
} // namespace cpt_design

// The room around the charts that the axes' labels and titles take, in
// twips of the drawing: left of the first chart, above the charts, between
// two neighbours, right of the profile column and below the charts. By
// default the designed room.
struct ChartTextRoom {
    double left = cpt_design::kChartsLeft;
    double top = cpt_design::kChartsTop;
    double gap = cpt_design::kChartGap;
    double right = cpt_design::kRightRoom;
    double bottom = cpt_design::kBottomRoom;
};

// Where the charts lie for one window size.
struct CPTGraphLayout {
    // The drawing (Background): the client less the toolbar and the strip.
    double backgroundWidth = 0;
    double backgroundHeight = 0;
    // The four charts and the profile column together, and their height.
    double chartsWidth = 0;
    double chartHeight = 0;
    // Each chart and the profile column is a fifth of chartsWidth.
    double chartWidth = 0;
    double chartGap = cpt_design::kChartGap;
    std::array<double, 4> chartLefts{};
    double profileLeft = 0;
    double top = cpt_design::kChartsTop;
    // The depth axis's lower end.
    double bottom = 0;
};

// The layout for a window whose outer size is given (twips), with the room
// given around the charts. Sizes that a small window would make negative
// are 0.
CPTGraphLayout LayOutCPTGraph(double windowWidth, double windowHeight, const ChartTextRoom& room = {});
// The same for a drawing area (client) of the size given.
CPTGraphLayout LayOutCPTGraphClient(double clientWidth, double clientHeight);

// The tick label pattern of an axis from Min to Max: "0.00" for a span under
// 1, "0.0" under 10, "0" otherwise (also for a span that is not finite).
std::string LabelFormatForSpan(double min, double max);

// The tick label pattern of an axis from Min to Max in the divisions given:
// the span's pattern, with more decimals (up to four) where the ticks need
// them for each label to name its own tick's value: no label lies more than
// a fortieth of the tick spacing from its tick (ticks 1.783 apart are
// labelled 1.78, 3.57, 5.35, not 2, 4, 5).
std::string TickLabelFormat(double min, double max, int divisions);

// The axis font sizes (device cell heights) for a drawing of the size given
// in twips: the label size is 2 % of the diagonal in pixels and the title
// size one and a half times the label size, both rounded halves to even.
struct AxisFontSizes {
    int label = 0;
    int title = 0;
};
AxisFontSizes FontSizesForDrawing(double widthTwips, double heightTwips, double twipsPerPixelY);

// One line of a drawing.
struct LineSegment {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

// The water-table marker for a water table at depth g on a depth axis
// showing top..bottom (Max..Min) whose lower end is at axisY with the
// length given, centred on the u chart's axis (gwtX, gwtLength): three lines
// of a triangle standing on its apex at the water level. Nothing unless the
// table lies strictly inside the shown range, or when the numbers do not
// make a finite place.
std::optional<std::array<LineSegment, 3>> WaterTableMarker(double g, double bottomDepth, double topDepth,
                                                           double axisY, double axisLength, double gwtX,
                                                           double gwtLength);

// Draws the marker's lines in black.
void DrawWaterTableMarker(Surface& surface, const std::array<LineSegment, 3>& marker);

} // namespace sondrix
