/*
 * Implements the shared axis behaviour: filling unset fonts from the container, keeping the
 * geometry in step with a linked anchor, and drawing the scale. While linked, RefreshFromLink
 * recomputes x_, y_ and length_ from the anchor, and the setters push each write back to it, so
 * reads and painting follow the anchor's current bounds. PaintArithmetic makes the label font for
 * one paint, refreshes the geometry, draws the axis line, then walks the major divisions, drawing
 * ticks, labels and minor ticks. Labels come from TickLabel, which also feeds TickLabels, so the
 * returned texts match the drawn ones.
 */
#include "charting/chart_axis.h"

#include "surface/device_font_scope.h"
#include "base/number_text.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

namespace sondrix {

namespace {

// Division counts are 16-bit in the stored settings; more would only make a
// paint take forever.
constexpr int kMostDivisions = 32767;

// Strips leading and trailing whitespace, then upper-cases byte by byte; the cast to unsigned char
// keeps isspace and toupper defined for bytes above 127.
std::string TrimmedUpper(std::string_view text)
{
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    std::string out(text);
    for (char& c : out)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

bool AllFinite(std::initializer_list<float> values)
{
    return std::all_of(values.begin(), values.end(), [](float v) { return std::isfinite(v); });
}

} // namespace

// NaN and infinities give 0, and values outside the int range clamp to its ends. In the default
// rounding mode nearbyint sends halves to the even neighbour, so 2.5 gives 2 and 3.5 gives 4.
int RoundToWhole(double v)
{
    if (!std::isfinite(v))
        return 0;
    const double r = std::nearbyint(v);
    if (r > 2147483647.0)
        return 2147483647;
    if (r < -2147483648.0)
        return -2147483647 - 1;
    return static_cast<int>(r);
}

// ------------------------------------------------------------- container

void ChartAxis::SetContainer(Surface* container)
{
    container_ = container;
    // Only fonts whose face is still empty are filled, so fonts chosen before the container keep
    // their settings.
    FillUnsetFonts();
}

// Without a container this does nothing. It is called again from Orientation and from every paint,
// and it fills only empty faces, so an explicitly set font is never overwritten.
void ChartAxis::FillUnsetFonts()
{
    if (!container_)
        return;
    if (LabelFont.FontFace.empty())
        SetLabelFont(container_->FontName(), RoundToWhole(container_->FontSize()), 0);
    if (TitleFont.FontFace.empty())
        SetTitleFont(container_->FontName(), RoundToWhole(container_->FontSize()), IsVertical() ? 90.0f : 0.0f);
}

void ChartAxis::SetLabelFont(const std::string& fontFace, int fontSize, float fontAngle)
{
    LabelFont.FontFace = fontFace;
    LabelFont.FontSize = fontSize;
    LabelFont.FontAngle = fontAngle;
}

void ChartAxis::SetTitleFont(const std::string& fontFace, int fontSize, float fontAngle)
{
    TitleFont.FontFace = fontFace;
    TitleFont.FontSize = fontSize;
    TitleFont.FontAngle = fontAngle;
}

// ------------------------------------------------------------- geometry

void ChartAxis::RefreshFromLink()
{
    // Unlinked, the stored values stay as last set. Example: a vertical, right-top-linked axis on
    // an anchor with Left 100, Width 500, Top 200 and Height 300 gets x 600, y 500 and length 300.
    if (!linked_ || !linkObject_)
        return;
    const AxisAnchor& a = *linkObject_;
    if (IsVertical()) {
        x_ = static_cast<float>(IsRightTopLinked() ? a.Left() + a.Width() : a.Left());
        y_ = static_cast<float>(a.Top() + a.Height());
        length_ = static_cast<float>(a.Height());
    } else {
        x_ = static_cast<float>(a.Left());
        y_ = static_cast<float>(IsRightTopLinked() ? a.Top() : a.Top() + a.Height());
        length_ = static_cast<float>(a.Width());
    }
}

// Refreshes only x_, so reading X leaves y_ and length_ at their last values.
float ChartAxis::X()
{
    if (linked_ && linkObject_) {
        const AxisAnchor& a = *linkObject_;
        x_ = static_cast<float>(IsVertical() && IsRightTopLinked() ? a.Left() + a.Width() : a.Left());
    }
    return x_;
}

float ChartAxis::Y()
{
    if (linked_ && linkObject_) {
        const AxisAnchor& a = *linkObject_;
        y_ = static_cast<float>(!IsVertical() && IsRightTopLinked() ? a.Top() : a.Top() + a.Height());
    }
    return y_;
}

float ChartAxis::Length()
{
    RefreshFromLink();
    return length_;
}

void ChartAxis::SetX(float x)
{
    x_ = x;
    // Inverts the X rule so that a later X() returns x again: a vertical right-top axis puts the
    // anchor's left at x minus its width.
    if (linked_ && linkObject_)
        linkObject_->SetLeft(IsVertical() && IsRightTopLinked() ? x - linkObject_->Width() : x);
}

void ChartAxis::SetY(float y)
{
    y_ = y;
    // Except on a top-linked horizontal axis, y is the anchor's bottom edge, so its top becomes y
    // minus its height; y 500 with height 300 puts the top at 200.
    if (linked_ && linkObject_)
        linkObject_->SetTop(!IsVertical() && IsRightTopLinked() ? y : y - linkObject_->Height());
}

void ChartAxis::SetLength(float length)
{
    length_ = length;
    if (!linked_ || !linkObject_)
        return;
    if (IsVertical())
        linkObject_->SetHeight(length);
    else
        linkObject_->SetWidth(length);
}

// The flag is set before the refresh, so the first refresh already uses the chosen edge. Fonts are
// not filled here; the next paint fills them from the new container.
void ChartAxis::LinkTo(AxisAnchor& anchor, bool rightTop)
{
    linkObject_ = &anchor;
    container_ = anchor.Container();
    if (rightTop)
        AxisFlags |= kAxisRightTopLinked;
    else
        AxisFlags &= static_cast<std::uint16_t>(~kAxisRightTopLinked);
    linked_ = true;
    RefreshFromLink();
}

void ChartAxis::LinkLeft(AxisAnchor& anchor) { LinkTo(anchor, false); }
void ChartAxis::LinkTop(AxisAnchor& anchor) { LinkTo(anchor, true); }
// linkObject_ is kept, so LinkObject still returns the former anchor.
void ChartAxis::Unlink() { linked_ = false; }

void ChartAxis::Orientation(std::string_view orientation)
{
    const std::string word = TrimmedUpper(orientation);
    // An unknown word changes no bit, but the geometry and fonts are still refreshed.
    if (word == "X" || word == "HORIZONTAL")
        AxisFlags &= static_cast<std::uint16_t>(~kAxisVertical);
    else if (word == "Y" || word == "VERTICAL")
        AxisFlags |= kAxisVertical;
    RefreshFromLink();
    FillUnsetFonts();
}

void ChartAxis::Orientation(double orientation)
{
    // Negative values and NaN fail both tests and leave the orientation as it was.
    if (orientation == 0)
        AxisFlags &= static_cast<std::uint16_t>(~kAxisVertical);
    else if (orientation > 0)
        AxisFlags |= kAxisVertical;
    RefreshFromLink();
    FillUnsetFonts();
}

void ChartAxis::SetMinorTick(bool on)
{
    if (on)
        AxisFlags |= kAxisMinorTick;
    else
        AxisFlags &= static_cast<std::uint16_t>(~kAxisMinorTick);
}

// ------------------------------------------------------------- drawing

void ChartAxis::Paint()
{
    if (!Visible)
        return;
    // The title is painted even when there is no scale.
    if (MajorDivisions != 0)
        PaintArithmetic();
    PaintTitle();
}

std::optional<std::string> ChartAxis::TickLabel(int i, int divisions) const
{
    // Callers pass divisions of at least 1. Example: Min 0, Max 1 and 5 divisions give a step of
    // 0.2, so label 3 is 0.6. The second generation rounds the step and then the value to float,
    // so its labels can differ from the first generation's in the last digits the pattern shows.
    const double step = (static_cast<double>(Max) - static_cast<double>(Min)) / divisions;
    if (generation_ == Generation::First) {
        const double value = static_cast<double>(Min) + i * step;
        if (!std::isfinite(value))
            return std::nullopt;
        return Format(value, LabelFormat, DecimalSeparator);
    }
    const float singleStep = static_cast<float>(step);
    const auto value = static_cast<float>(static_cast<double>(Min) + i * static_cast<double>(singleStep));
    if (!std::isfinite(value))
        return std::nullopt;
    return Format(value, LabelFormat, DecimalSeparator);
}

std::vector<std::string> ChartAxis::TickLabels() const
{
    std::vector<std::string> labels;
    // A negative count leaves divisions below 1 and yields no labels. Values that are not finite
    // are skipped, so the result can hold fewer than divisions + 1 entries.
    const int divisions = std::min(MajorDivisions, kMostDivisions);
    if (divisions < 1 || !(AxisFlags & kAxisMajorLabel))
        return labels;
    labels.reserve(static_cast<std::size_t>(divisions) + 1);
    for (int i = 0; i <= divisions; ++i)
        if (std::optional<std::string> label = TickLabel(i, divisions))
            labels.push_back(std::move(*label));
    return labels;
}

void ChartAxis::PaintArithmetic()
{
    Surface* surface = container_;
    if (!surface)
        return;
    Surface& c = *surface;
    const float factor = FontFactor();
    FillUnsetFonts();

    DeviceFontScope fonts(c);
    // The size is scaled by FontFactor and the angle is given in tenths of a degree: size 12 with
    // factor 1.5 gives 18, and 45 degrees gives 450.
    LabelFont.Handle = fonts.Make(RoundToWhole(LabelFont.FontSize * static_cast<double>(factor)),
                                  RoundToWhole(LabelFont.FontAngle * 10.0), LabelFont.FontFace);
    c.SelectFont(LabelFont.Handle);
    // Clears the handle on every return, including the early one below, so no handle outlives the
    // paint.
    struct HandleReset {
        AxisFont& font;
        ~HandleReset() { font.Handle = kNoFont; }
    } handleReset{LabelFont};

    // The refresh comes before the length test, so a linked axis is judged by the anchor's current
    // size.
    RefreshFromLink();
    const int divisions = std::min(MajorDivisions, kMostDivisions);
    const int minorDivisions = std::min(MinorDivisions, kMostDivisions);
    // No scale to draw: no divisions, or an axis of no length or of a place
    // that is not a number.
    if (divisions < 1 || length_ == 0 ||
        !AllFinite({x_, y_, length_, TickLength, MinorTickLength, LabelOffset}))
        return;

    const bool first = generation_ == Generation::First;
    // With length 3000, 5 major and 2 minor divisions, majors are 600 apart and minors 300 apart.
    // Zero minor divisions give a spacing of 0.
    const float g = length_ / static_cast<float>(divisions);
    const float l = minorDivisions != 0 ? g / static_cast<float>(minorDivisions) : 0.0f;
    // h is the height of one line of the label font; o, half of it, is the label's half-height
    // before rotation.
    const float h = static_cast<float>(c.TextHeight("H"));
    const float a = LabelFont.FontAngle / 180.0f * 3.141593f;
    const float cosA = std::cos(a), sinA = std::sin(a);
    // The label box is filled with the container's back colour, or white if it has none.
    const Colour boxColour = c.BackColor().value_or(kWhite);
    const float o = 0.5f * h;
    const bool vertical = IsVertical();
    const bool rightTop = IsRightTopLinked();

    if (vertical)
        c.Line(x_, y_, x_, y_ - length_);
    else
        c.Line(x_, y_, x_ + length_, y_);

    for (int i = 0; i <= divisions; ++i) {
        const float r = static_cast<float>(i) * g;
        if (AxisFlags & kAxisMajorTick) {
            if (vertical)
                c.Line(x_ - TickLength, y_ - r, x_ + TickLength, y_ - r);
            else
                c.Line(x_ + r, y_ + TickLength, x_ + r, y_ - TickLength);
        }
        if (AxisFlags & kAxisMajorLabel) {
            if (const std::optional<std::string> label = TickLabel(i, divisions)) {
                const std::string& s = *label;
                const float w = static_cast<float>(c.TextWidth(s));
                float cx, cy;
                if (vertical) {
                    cx = rightTop ? x_ + LabelOffset : x_ - LabelOffset;
                    cy = y_ - r;
                } else {
                    cx = x_ + r;
                    cy = rightTop ? y_ - LabelOffset : y_ + LabelOffset;
                }
                // Only the first generation blanks a box behind each label, covering the ticks and
                // lines under it.
                if (first) {
                    // The box holds the label at any angle.
                    const float halfWidth = 0.5f * w * std::abs(cosA) + o * std::abs(sinA);
                    // Example: at 90 degrees, a label of width 400 and h 200 gives halfWidth about
                    // 100 and halfHeight about 200.
                    const float halfHeight = 0.5f * w * std::abs(sinA) + o * std::abs(cosA);
                    c.Line(cx - halfWidth, cy - halfHeight, cx + halfWidth, cy + halfHeight, boxColour,
                           BoxMode::FilledBox);
                }
                // The text cell's corner, so that the turned label is centred
                // on its point.
                c.SetCurrentX(cx - (0.5f * w * cosA + o * sinA));
                // At angle 0 the corner is (cx − w/2, cy − h/2).
                c.SetCurrentY(cy - (-0.5f * w * sinA + o * cosA));
                c.Print(s);
                c.EndLine();
            }
        }
        if (AxisFlags & kAxisMinorTick) {
            // j stops at minorDivisions − 1, so minor ticks fall strictly between major ones.
            for (int j = 1; j <= minorDivisions - 1; ++j) {
                const float d = static_cast<float>(j) * l;
                // After the last major tick r equals the length, so the first step fails and no
                // minor tick passes the far end. The negated test also stops on NaN.
                if (!(length_ - r - d >= 0))
                    break;
                if (vertical) {
                    const float y = y_ - r - d;
                    c.Line(x_ - MinorTickLength, y, x_ + MinorTickLength, y);
                } else {
                    const float x = x_ + r + d;
                    if (rightTop)
                        c.Line(x, y_ + MinorTickLength, x, y_ - MinorTickLength);
                    else
                        c.Line(x, y_ + TickLength / 2, x, y_ - TickLength / 2);
                }
            }
        }
    }
}

} // namespace sondrix
