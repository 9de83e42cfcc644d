#pragma once
// The soil profile column: colour bands from one depth boundary to the next,
// each in the colour of the soil found there, beside the charts on the same
// depth axis. Its place comes from two axes as for XYChart (the depth axis
// and a short axis across the column that gives its left edge and width):
//
//   Left = XAxis.X, Width = XAxis.Length,
//   Top = Yaxis.Y - Yaxis.Length, Height = Yaxis.Length.
//
// Boundary i and colour i are added together; colour i is that of the band
// that ends at boundary i (the first colour is never drawn). Bands that lie
// outside the depth axis's range are not drawn, those that straddle its ends
// are cut there.
//
// Calling order: the colour flags; Yaxis; XAxis; Container (which, unlike
// XYChart's, is not passed on to the axes); Orientation("Vertical"); Reset
// and Add for each boundary; Paint.

#include "charting/axis_chart.h"

#include <string>
#include <string_view>
#include <vector>

namespace sondrix {

class ProfileChart : public AxisChart {
public:
    // Transparent, bordered, white.
    ProfileChart() = default;

    void SetContainer(Surface* container);

    // "vertical" or "y", "horizontal" or "x", in any case; any other word
    // keeps the orientation. An empty orientation paints the background only.
    void Orientation(std::string_view orientation);
    const std::string& OrientationName() const { return orientationName_; }

    // A boundary and the colour of the band ending there. A colour equal to
    // the last one held (after the first two boundaries) makes the last band
    // grow to x instead.
    void Add(float x, Colour colour);
    void Reset();
    const std::vector<float>& BandBounds() const { return bounds_; }
    const std::vector<Colour>& BandColours() const { return colours_; }

    // The background and frame of the column only.
    void PaintCanvas() { viewport_.Paint(); }
    // Background, bands, frame and the depth axis (the x axis when horizontal).
    void Paint();

    // The column's rectangle always comes from its axes.
    void Unlink() {}

private:
    std::string orientationName_;
    std::vector<float> bounds_;
    std::vector<Colour> colours_;
};

} // namespace sondrix
