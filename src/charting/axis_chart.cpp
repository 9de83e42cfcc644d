/*
 * Ties a chart's rectangle and user scale to two axes that it does not own. Each setter records
 * its axis, orients it, takes its container and maps its range onto the viewport's scale. The
 * rectangle getters read both axes back, and the container comes from whichever axis was set last.
 */
#include "charting/axis_chart.h"

namespace sondrix {

AxisChart::AxisChart()
{
    viewport_.SetTransparent(true);
    viewport_.SetBorder(true);
    viewport_.SetBackColor(kWhite);
}

void AxisChart::SetXAxis(ChartAxis& axis)
{
    xAxis_ = &axis;
    axis.Orientation("x");
    container_ = axis.Container();
    viewport_.ScaleLeft = axis.Min;
    viewport_.ScaleWidth = axis.Max - axis.Min;
}

void AxisChart::SetYaxis(ChartAxis& axis)
{
    yAxis_ = &axis;
    axis.Orientation("y");
    container_ = axis.Container();
    // The y scale runs from Max at the top down to Min, so the height is negative: Min 0 and Max
    // 10 give ScaleTop 10 and ScaleHeight -10, which puts larger values higher.
    viewport_.ScaleTop = axis.Max;
    viewport_.ScaleHeight = axis.Min - axis.Max;
}

double AxisChart::Left() const { return xAxis_ && yAxis_ ? xAxis_->X() : 0.0; }
double AxisChart::Width() const { return xAxis_ && yAxis_ ? xAxis_->Length() : 0.0; }
double AxisChart::Top() const
{
    // A vertical axis's Y is its lower end, so the top lies one length above it: Y 3000 and Length
    // 2000 give a top of 1000.
    return xAxis_ && yAxis_ ? static_cast<double>(yAxis_->Y()) - static_cast<double>(yAxis_->Length()) : 0.0;
}
double AxisChart::Height() const { return xAxis_ && yAxis_ ? yAxis_->Length() : 0.0; }

} // namespace sondrix
