// The CPT graph's readouts: the value and depth under the mouse on a chart,
// the soil and depth on the profile column, for the window's status strip.
#include "graphs/cpt_graph.h"

#include "core/data.h"
#include "base/number_text.h"

#include <algorithm>
#include <cmath>

namespace sondrix {

// Maps a distance from the axis's top to a depth linearly: 0 gives Max and the full length gives
// Min. With length 1000, Max 0, Min 20 and y 250, the result is 750/1000 × (0 − 20) + 20 = 5. A
// zero length gives a non-finite result, which the callers test for.
double CPTGraph::DepthAt(double yFromTop) const
{
    // Length() is reached through a non-const reference.
    Axis& axis = const_cast<Axis&>(depthAxis_);
    const double length = axis.Length();
    return (length - yFromTop) / length * (static_cast<double>(axis.Max) - axis.Min) + axis.Min;
}

void CPTGraph::ChartReadout(int i, double x, double y)
{
    // Cleared first, so a zero-length axis or a non-finite value leaves the readout empty. The
    // value runs from Min at x 0 to Max at the axis's length.
    coords_.clear();
    Axis& axis = xAxes_.at(static_cast<std::size_t>(i));
    const double depthLength = depthAxis_.Length();
    const double length = axis.Length();
    if (depthLength > 0 && length > 0) {
        const double d = DepthAt(y);
        const double v = x / length * (static_cast<double>(axis.Max) - axis.Min) + axis.Min;
        if (std::isfinite(d) && std::isfinite(v)) {
            const Data& data = in_.sounding;
            // i picks the unit, and the fourth chart is in percent. at() above throws for an i
            // outside the axes.
            const std::array<std::string, 4> units{data.qcUnit, data.fsUnit, data.uUnit, "%"};
            coords_ = Format(v, "0.##") + units[static_cast<std::size_t>(i)] + ", " + Format(d, "0.#") +
                      data.DepthUnit;
        }
    }
    // The hover is reported whether or not a readout was made.
    HoverBackground();
}

std::string CPTGraph::SoilAt(double x, double y)
{
    // The pixel colour is used when the background gives one. Otherwise the code takes the band
    // that holds the depth, with its bounds in either order, and names white when no band holds
    // it.
    if (background_)
        if (std::optional<Colour> c = background_->Point(x, y))
            return colourMap_.NameOf(*c);
    // A surface without pixels: the band under the depth.
    const double d = DepthAt(y - profileAnchor_.Top());
    const std::vector<float>& bounds = profileColumn_.BandBounds();
    const std::vector<Colour>& colours = profileColumn_.BandColours();
    // Band k lies between bounds k−1 and k and takes colours[k]. A depth on a shared bound goes to
    // the earlier band.
    for (std::size_t k = 1; k < bounds.size() && k < colours.size(); ++k) {
        const double a = std::min(bounds[k - 1], bounds[k]), b = std::max(bounds[k - 1], bounds[k]);
        if (d >= a && d <= b)
            return colourMap_.NameOf(colours[k]);
    }
    return colourMap_.NameOf(kWhite);
}

void CPTGraph::ProfileReadout(double x, double y)
{
    // Returns before clearing, so without the profile tool the last readout stays.
    if (!tools_[kProfileTool].Value())
        return;
    coords_.clear();
    if (!(depthAxis_.Length() > 0))
        return;
    const double d = DepthAt(y);
    if (!std::isfinite(d))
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
    // The zone's offset and the profile's top turn the point into a distance down the depth axis.
    // The soil is looked up at the zone's own position.
    const double d = DepthAt(zone.ZoneTop + y - profileAnchor_.Top());
    if (!std::isfinite(d))
        return;
    const std::string name = SoilAt(zone.ZoneLeft + x, zone.ZoneTop + y);
    coords_ = name + ", " + Format(d, "0.#") + in_.sounding.DepthUnit;
}
} // namespace sondrix
