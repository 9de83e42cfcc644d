/*
 * Computes and keeps the rectangles of the results window in twips, touching no widget. The
 * constructor places every control at its design position, measures the margins between window,
 * frames, grids and totals from those positions, and lays out once. ResizeForm keeps those margins
 * for any window size, and clamps sizes at zero. ProfileForm shrinks the layout to a single shaft
 * table and measures the width margins again.
 */
#include "results/result_layout.h"

#include "base/number_text.h"

#include <algorithm>

namespace sondrix {

namespace {

ControlRect Rect(double left, double top, double width, double height)
{
    return ControlRect{left, top, width, height, true};
}

// Sizes never go below zero, whatever margins a project file brought.
double NonNegative(double v)
{
    return std::max(0.0, v);
}

double Round(double v)
{
    return static_cast<double>(CLng(v));
}

} // namespace

ResultLayout::ResultLayout()
    : ToeFrame(Rect(135, 120, 7335, 2280)),
      ToeGrid(Rect(135, 285, 5760, 1875)),
      rtt_label(Rect(6045, 345, 1140, 480)),
      rtt_val(Rect(6075, 930, 1065, 285)),
      Rt_label(Rect(6030, 1260, 1215, 480)),
      Rt_val(Rect(6060, 1830, 1065, 285)),
      ShaftFrame(Rect(105, 2520, 7335, 2295)),
      ShaftGrid(Rect(165, 255, 5730, 1935)),
      Rs_label(Rect(6045, 270, 1020, 720)),
      Rs_val(Rect(6075, 1065, 1065, 285)),
      Ru_label(Rect(4335, 4950, 1815, 240)),
      Ru_val(Rect(6240, 4920, 1065, 285)),
      PlotButton(Rect(135, 4890, 1320, 300))
{
    LayoutBusy = true;
    FormWidth = 7785;
    FormHeight = 5745;
    WO = 7785;
    HO = 5745;
    // From the design positions: HeightDifference 5745 − 2280 − 2295 = 1170, TFdW 7785 − 7335 =
    // 450, TGdH 2280 − 1875 = 405, dh 6045 − 165 − 5730 = 150 and dv 5745 − 4950 = 795.
    MeasureMargins(true);
    LayoutBusy = false;
    ResizeForm();
}

void ResultLayout::MeasureMargins(bool withHeightDifference)
{
    if (withHeightDifference)
        HeightDifference = CLng(FormHeight - ToeFrame.height - ShaftFrame.height);
    TFdW = CLng(FormWidth - ToeFrame.width);
    TFdH = CLng(FormHeight - ToeFrame.height);
    TGdW = CLng(ToeFrame.width - ToeGrid.width);
    TGdH = CLng(ToeFrame.height - ToeGrid.height);
    SFdW = CLng(FormWidth - ShaftFrame.width);
    SFdH = CLng(FormHeight - ShaftFrame.height);
    SGdW = CLng(ShaftFrame.width - ShaftGrid.width);
    if (withHeightDifference)
        SGdH = CLng(ShaftFrame.height - ShaftGrid.height);
    dh = CLng(Rs_label.left - ShaftGrid.left - ShaftGrid.width);
    dv = CLng(FormHeight - Ru_label.top);
}

void ResultLayout::ResizeForm(double formWidth, double formHeight, bool minimised)
{
    if (LayoutBusy || minimised)
        return;
    FormWidth = formWidth;
    FormHeight = formHeight;
    const double tableHeight = NonNegative(formHeight - HeightDifference);
    // In the profiling layout only the shaft frame and the button are placed: the frame at the top
    // with the whole table height, its grid inset by fixed 300 and 200 twips rather than SGdH and
    // SGdW, and the button 60 twips below the frame.
    if (IsProfile()) {
        PlotButton.visible = false;
        ShaftFrame.top = 0;
        ShaftFrame.height = tableHeight;
        ShaftFrame.width = NonNegative(formWidth - SFdW);
        ShaftGrid.height = NonNegative(ShaftFrame.height - 300);
        ShaftGrid.width = NonNegative(ShaftFrame.width - 200);
        PlotButton.visible = true;
        PlotButton.top = ShaftFrame.top + ShaftFrame.height + 60;
        return;
    }
    PlotButton.visible = false;
    // The two frames share the table height equally: at the starting size 5745 − 1170 = 4575, so
    // each gets 2287.5 and the shaft frame starts at 120 + 2287.5 = 2407.5.
    ToeFrame.height = 0.5 * tableHeight;
    ToeFrame.width = NonNegative(formWidth - TFdW);
    ShaftFrame.top = ToeFrame.top + ToeFrame.height;
    ShaftFrame.height = 0.5 * tableHeight;
    ShaftFrame.width = NonNegative(formWidth - SFdW);
    ToeGrid.height = NonNegative(ToeFrame.height - TGdH);
    ToeGrid.width = NonNegative(ToeFrame.width - TGdW);
    // All toe totals share one left edge, dh right of the toe grid: 135 + 5760 + 150 = 6045 at the
    // starting width.
    const double toeTotalsLeft = ToeGrid.left + ToeGrid.width + dh;
    rtt_label.left = toeTotalsLeft;
    rtt_val.left = toeTotalsLeft;
    Rt_label.left = toeTotalsLeft;
    Rt_val.left = toeTotalsLeft;
    ShaftGrid.height = NonNegative(ShaftFrame.height - SGdH);
    ShaftGrid.width = NonNegative(ShaftFrame.width - SGdW);
    Rs_label.left = ShaftGrid.left + ShaftGrid.width + dh;
    Rs_val.left = Rs_label.left;
    // Ru stays dv above the window's bottom, and sits right-aligned in the shaft frame with its
    // label just left of it: 105 + 7335 − 1065 = 6375 and 6375 − 1815 = 4560 at the starting
    // width.
    Ru_label.top = formHeight - dv;
    Ru_val.top = formHeight - dv;
    Ru_val.left = ShaftFrame.left + ShaftFrame.width - Ru_val.width;
    Ru_label.left = Ru_val.left - Ru_label.width;
}

void ResultLayout::ProfileForm(const std::optional<std::string>& profileMethodUsed)
{
    Tag = kProfileFormTag;
    // Four fifths of both frames together: after load 0.8 × (2287.5 + 2287.5) = 3660.
    const double newHeight = Round(0.8 * (ToeFrame.height + ShaftFrame.height));
    const double newTop = ToeFrame.top;
    // The grid reaches the right edge of the toe unit value, covering the space the totals took:
    // 6045 + 1065 − 165 = 6945 after load.
    const double newGridWidth = Round(rtt_val.left + rtt_val.width - ShaftGrid.left);
    SGdH = CLng(ShaftFrame.height - ShaftGrid.height);

    Rs_label.visible = false;
    Rs_val.visible = false;
    Ru_label.visible = false;
    Ru_val.visible = false;
    ToeFrame.visible = false;

    ShaftFrame.top = newTop;
    ShaftFrame.height = newHeight;
    ShaftGrid.width = NonNegative(newGridWidth);
    ShaftGrid.height = NonNegative(ShaftFrame.height - SGdH);

    LayoutBusy = true;
    // HeightDifference and SGdH keep the values they already have. ResizeForm is not called here,
    // so the frame stays at newTop until the next resize puts it at 0.
    MeasureMargins(false);
    ShaftFrameCaption = "Soil Profiling Results: " + profileMethodUsed.value_or("Eslami-Fellenius");
    LayoutBusy = false;
}

} // namespace sondrix
