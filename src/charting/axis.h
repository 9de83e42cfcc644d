#pragma once
// The first-generation chart axis of the CPT graph window, its charts and
// the soil profile column (fields, linking and drawing in chart_axis.h).
//
// Its tick labels stand on boxes filled in the container's background colour
// (white on the printer) so that they stay readable over the grid, and its
// title characters are drawn at whole device pixels. The lines of a title of
// several lines come out from the bottom up on a horizontal axis (the first
// line lowest), as the window's titles were laid out for.

#include "charting/chart_axis.h"

namespace sondrix {

class Axis : public ChartAxis {
public:
    Axis() : ChartAxis(Generation::First) {}
};

} // namespace sondrix
