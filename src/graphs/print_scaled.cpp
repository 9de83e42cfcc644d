/*
 * Holds the logic of the Print Scaled dialog model. The constructor turns the window's depth axis
 * from twips into paper metres or feet, then sets the page depth from the opening scale. Enter in
 * either box recomputes the other through scaleDenominator_ and axisPaperLength_. Refusal checks,
 * in order, for text that is more than a number, the scale, the page depth and then the page
 * count. ScaleValue reads the boxes as they stand.
 */
#include "graphs/print_scaled.h"

#include "base/number_text.h"
#include "base/typed_number.h"

#include <cmath>

namespace sondrix {

PrintScaled::PrintScaled(double axisLength, const std::string& depthUnit, PageCounter pages)
    : unit_(depthUnit), pages_(std::move(pages))
{
    paperPerUnit_ = depthUnit == "ft" ? kPaperPerFoot : kPaperPerMetre;
    scaleDenominator_ = static_cast<float>(Val(ScaleVal));
    // For example, an axis of 56700 twips in metres is 1 m of paper, so scale 100 gives a page
    // depth of 100.
    axisPaperLength_ = static_cast<float>(axisLength / static_cast<double>(paperPerUnit_));
    PageDepth = NumTextLeadingZero(axisPaperLength_ * scaleDenominator_);
}

void PrintScaled::ScaleValEnter()
{
    scaleDenominator_ = static_cast<float>(Val(ScaleVal));
    PageDepth = Format(scaleDenominator_ * axisPaperLength_, "#.##");
    pageDepthEntered_ = false;
}

void PrintScaled::PageDepthEnter()
{
    pageDepthEntered_ = true;
    pageDepthValue_ = static_cast<float>(Val(PageDepth));
    // A zero axis length gives a scale of 0 instead of dividing by zero.
    scaleDenominator_ = axisPaperLength_ != 0 ? pageDepthValue_ / axisPaperLength_ : 0.0f;
    if (!std::isfinite(scaleDenominator_))
        scaleDenominator_ = 0;
    // Cut to two decimals, on the single's own value as the box shows it.
    ScaleVal = Format(Int(static_cast<double>(scaleDenominator_ * 100.0f)) / 100, "#.##");
}

std::optional<std::string> PrintScaled::MoreThanANumberBox() const
{
    if (std::optional<std::string> scale = MoreThanANumberProblem("Scale (1 :)", ScaleVal))
        return scale;
    return MoreThanANumberProblem("Depth per page (" + unit_ + ")", PageDepth);
}

std::optional<std::string> PrintScaled::Refusal() const
{
    if (std::optional<std::string> box = MoreThanANumberBox())
        return box;
    const auto above0 = [](const std::string& text) {
        const double v = Val(text);
        return v > 0 && std::isfinite(v);
    };
    const bool scaleTaken = above0(ScaleVal);
    const bool depthTaken = above0(PageDepth);
    // The scale refusal gives way only when Enter was last pressed in the page depth box and that
    // box is refused too.
    if (!scaleTaken && !(pageDepthEntered_ && !depthTaken))
        return std::string(kScaleRefused);
    if (!depthTaken)
        return std::string(kPageDepthRefused);
    const double depth = Val(PageDepth);
    // The page count is checked only when a counter was supplied.
    if (pages_ && pages_(depth, AllDataOption) < 1)
        return std::string(kNoPagesRefused);
    return std::nullopt;
}

PrintScaled::Values PrintScaled::ScaleValue() const
{
    Values v;
    const double scale = Val(ScaleVal);
    // A scale of 0 answers 0 instead of dividing by zero.
    v.reciprocalScale = scale != 0 ? 1 / scale : 0;
    v.pageDepth = Val(PageDepth);
    v.allData = AllDataOption ? 1 : 0;
    return v;
}

} // namespace sondrix
