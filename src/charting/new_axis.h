#pragma once
// The second-generation chart axis of the pile capacity graph window (fields,
// linking and drawing in chart_axis.h). It differs from Axis in that:
// - its fonts are scaled by DeviceFontFactor, so that one font size serves
//   the screen and the printer: on the printer the factor is 3; on the
//   screen it is the picture's width over the printed page's, divided by
//   1.5; with no printer to compare with it is 1;
// - its tick labels are centred on their point with no box under them, and
//   their values are computed in single precision;
// - the lines of a title of several lines run from the top down;
// - LinkRight names the link to the right edge of an anchor.

#include "charting/chart_axis.h"

namespace sondrix {

// The font height factor for a container, measured against the printer (see
// above). 0 when it cannot be computed (no container, nothing measurable).
float DeviceFontFactor(Surface* container, Surface* printer);

class NewAxis : public ChartAxis {
public:
    NewAxis() : ChartAxis(Generation::Second) {}

    // A vertical axis on the right edge of the anchor (as LinkTop).
    void LinkRight(AxisAnchor& anchor) { LinkTo(anchor, true); }

    // The printer the screen fonts are scaled against; nullptr (the default)
    // when no printer can be used. Not owned.
    void SetPrinter(Surface* printer) { printer_ = printer; }
    Surface* Printer() const { return printer_; }

    // Computed afresh at the start of every scale and title paint, so that a
    // switch of the container between screen and printer needs nothing else.
    float DeviceFontFactor() { return sondrix::DeviceFontFactor(Container(), printer_); }

protected:
    float FontFactor() override { return DeviceFontFactor(); }

private:
    Surface* printer_ = nullptr;
};

} // namespace sondrix
