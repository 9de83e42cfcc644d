#pragma once
// The chart pictures beside the program ("ef_c.svg", "ef_b.svg", "rob_c.svg",
// "rob_b.svg"), drawn from the regions of the chart files so that what the
// user sees is what the classifier uses. Each picture is a page: the plotting
// area lies at the page fractions the printout places its points at
// (class_chart.h), so the same file serves the printed page and, painted
// over a larger rectangle, the window's picture.
//
// Page layout in picture units (1000 wide, 1300 high): title above the
// plotting area; decade labels, the axis titles and the region numbers where
// the window's picture box shows them; the legend below, on the page only.

#include "results/class_chart.h"

#include <cstdint>
#include <string>
#include <vector>

namespace sondrix {

class ClassificationChart;

// One region as the picture draws it: vertices in chart coordinates
// (base-10 logarithms of the chart file's units).
struct PictureRegion {
    std::string Name;
    int32_t Color = 0; // &HBBGGRR
    std::vector<std::pair<double, double>> Vertices;
};

struct PictureAxis {
    double logMin = 0; // chart coordinates of the frame's edges
    double logMax = 1;
    std::vector<std::string> decadeLabels; // one per decade mark from logMin on
    std::string title;
};

struct ChartPictureSpec {
    std::string title;
    PictureAxis x, y;
    const ChartPlotLayout* layout = nullptr; // the page fractions of the frame
};

// The Eslami-Fellenius chart: fs 1 to 1000 KPa (the file's x in MPa) against
// qE 0.1 to 100 MPa. The Robertson (1991) chart: Fr 0.1 to 10 % against Qt
// 1 to 1000.
ChartPictureSpec EslamiPictureSpec();
ChartPictureSpec RobertsonPictureSpec();

// The regions of a chart file as the pictures draw them: the
// Eslami-Fellenius regions in the chart file's colours, the Robertson (1991)
// regions in the program's colours of their soils (RobertsonSoilColor); both
// named as the chart windows' legends name them.
std::vector<PictureRegion> EslamiPictureRegions(const ClassificationChart& chart);
std::vector<PictureRegion> RobertsonPictureRegions(const ClassificationChart& chart);

// The legend of a chart window: the Eslami-Fellenius regions by the soil
// names of the chart file; the Robertson regions by the chart's own short
// names ("Sensitive" .. "Very Stiff, Fine Grained"), one per region.
std::vector<std::string> EslamiLegend(const ClassificationChart& chart);
std::vector<std::string> RobertsonLegend(const ClassificationChart& chart);

// The picture as SVG text: in colour (regions filled with a light shade of
// their colour) or in black and white (outlines only).
std::string ChartPictureSvg(const std::vector<PictureRegion>& regions, const ChartPictureSpec& spec, bool colour);

// Where the picture writes a region's number: the point inside the region
// (clipped to the frame) farthest from its edges, in chart coordinates.
std::pair<double, double> RegionLabelPoint(const PictureRegion& region, const ChartPictureSpec& spec);

} // namespace sondrix
