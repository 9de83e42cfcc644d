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

#include "charting/chart_axis.h"
#include "charting/placement.h"
#include "charting/viewport.h"
#include "core/ui_services.h"

#include <string>
#include <string_view>
#include <vector>

namespace sondrix {

class ProfileChart : public Placement {
public:
    // Transparent, bordered, white.
    ProfileChart();
    ProfileChart(const ProfileChart&) = delete;
    ProfileChart& operator=(const ProfileChart&) = delete;

    // Keep the axis (not owned), make it horizontal (vertical for Yaxis),
    // take its container and its range as the user scale.
    void SetXAxis(ChartAxis& axis);
    void SetYaxis(ChartAxis& axis);
    ChartAxis* XAxis() const { return xAxis_; }
    ChartAxis* Yaxis() const { return yAxis_; }

    Surface* Container() const override { return container_; }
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

    bool Transparent() const { return viewport_.Transparent(); }
    void SetTransparent(bool on) { viewport_.SetTransparent(on); }
    bool Border() const { return viewport_.Border(); }
    void SetBorder(bool on) { viewport_.SetBorder(on); }
    Colour BackColor() const { return viewport_.BackColor(); }
    void SetBackColor(Colour c) { viewport_.SetBackColor(c); }

    // The column's rectangle always comes from its axes.
    void Unlink() {}

    // The hourglass while the column paints; none when not given.
    void SetUiServices(UiServices* ui) { ui_ = ui; }

    double Left() const override;
    double Top() const override;
    double Width() const override;
    double Height() const override;

private:
    ChartAxis* xAxis_ = nullptr;
    ChartAxis* yAxis_ = nullptr;
    Surface* container_ = nullptr;
    std::string orientationName_;
    std::vector<float> bounds_;
    std::vector<Colour> colours_;
    Viewport viewport_;
    UiServices* ui_ = nullptr;
};

} // namespace sondrix
