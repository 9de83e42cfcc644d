#pragma once
// What a chart placed by two axes shares, whatever it draws: the axes (not
// owned) that give it its rectangle and its user scale, the surface it draws
// on, its own viewport (background, frame, clipping) and the hourglass while
// it paints.
//
//   Left = XAxis.X, Width = XAxis.Length,
//   Top = Yaxis.Y - Yaxis.Length, Height = Yaxis.Length.

#include "charting/chart_axis.h"
#include "surface/placement.h"
#include "charting/viewport.h"
#include "base/ui_services.h"

namespace sondrix {

class AxisChart : public Placement {
public:
    AxisChart(const AxisChart&) = delete;
    AxisChart& operator=(const AxisChart&) = delete;

    // Keep the axis (not owned), make it horizontal (vertical for the y
    // axis), take its container and its range as the user scale.
    void SetXAxis(ChartAxis& axis);
    void SetYaxis(ChartAxis& axis);
    ChartAxis* XAxis() const { return xAxis_; }
    ChartAxis* Yaxis() const { return yAxis_; }

    Surface* Container() const override { return container_; }

    bool Transparent() const { return viewport_.Transparent(); }
    void SetTransparent(bool on) { viewport_.SetTransparent(on); }
    bool Border() const { return viewport_.Border(); }
    void SetBorder(bool on) { viewport_.SetBorder(on); }
    Colour BackColor() const { return viewport_.BackColor(); }
    void SetBackColor(Colour c) { viewport_.SetBackColor(c); }

    // The hourglass while the chart paints; none when not given.
    void SetUiServices(UiServices* ui) { ui_ = ui; }

    // The rectangle (0 until both axes are set).
    double Left() const override;
    double Top() const override;
    double Width() const override;
    double Height() const override;

protected:
    // Transparent, bordered, white.
    AxisChart();

    ChartAxis* xAxis_ = nullptr;
    ChartAxis* yAxis_ = nullptr;
    Surface* container_ = nullptr;
    Viewport viewport_;
    UiServices* ui_ = nullptr;
};

} // namespace sondrix
