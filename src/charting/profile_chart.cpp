/*
 * Draws the soil profile column. Add collects boundaries and colours, and Paint draws each band as
 * a filled box between consecutive boundaries on the viewport, then the frame, then the axis along
 * the bands. Orientation chooses which axis the bands run along. Paint does nothing until the
 * container and both axes are set.
 */
#include "charting/profile_chart.h"

#include <cctype>
#include <optional>

namespace sondrix {

namespace {

// The cast to unsigned char keeps bytes above 127 from reaching tolower as negative values.
std::string Lower(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

} // namespace

void ProfileChart::SetContainer(Surface* container)
{
    container_ = container;
    viewport_.Link(*this);
}

void ProfileChart::Orientation(std::string_view orientation)
{
    const std::string word = Lower(orientation);
    if (word == "vertical" || word == "y")
        orientationName_ = "Vertical";
    else if (word == "horizontal" || word == "x")
        orientationName_ = "Horizontal";
}

void ProfileChart::Add(float x, Colour colour)
{
    // The size check keeps the first two entries apart: with bounds {0, 2} and colours {a, b},
    // Add(5, b) moves the last bound to 5 instead of adding a band.
    if (bounds_.size() > 1 && colour == colours_.back()) {
        bounds_.back() = x;
        return;
    }
    bounds_.push_back(x);
    colours_.push_back(colour);
}

void ProfileChart::Reset()
{
    bounds_.clear();
    colours_.clear();
}

void ProfileChart::Paint()
{
    if (!container_ || !xAxis_ || !yAxis_)
        return;
    // The busy pointer is shown only when a UI is set, and it lasts until Paint returns.
    std::optional<BusyPointer> busy;
    if (ui_)
        busy.emplace(*ui_);
    viewport_.Paint();
    if (orientationName_ == "Vertical") {
        viewport_.ScaleLeft = 0;
        viewport_.ScaleWidth = 1;
        // ScaleTop = Max with a negative height of Min − Max puts Max at the top; with Min 0 and
        // Max 20, the height is −20.
        viewport_.ScaleTop = yAxis_->Max;
        viewport_.ScaleHeight = yAxis_->Min - yAxis_->Max;
        // Band i runs from bound i−1 to bound i in colour i, so colour 0 is never drawn; "bf"
        // makes a filled box.
        for (std::size_t i = 1; i < bounds_.size(); ++i) {
            viewport_.SetForecolor(colours_[i]);
            viewport_.MoveTo(0, bounds_[i - 1]);
            viewport_.LineTo(1, bounds_[i], "bf");
        }
        viewport_.PaintBorder();
        yAxis_->Paint();
    } else if (orientationName_ == "Horizontal") {
        viewport_.ScaleTop = 0;
        viewport_.ScaleHeight = 1;
        for (std::size_t i = 1; i < bounds_.size(); ++i) {
            viewport_.SetForecolor(colours_[i]);
            viewport_.MoveTo(bounds_[i - 1], 0);
            viewport_.LineTo(bounds_[i], 1, "bf");
        }
        viewport_.PaintBorder();
        xAxis_->Paint();
    }
}

} // namespace sondrix
