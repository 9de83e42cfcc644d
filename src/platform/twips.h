#pragma once
// Twips on the screen: 1440 per inch, 15 per logical pixel (96 dpi). Window
// geometry, column widths and row heights are given in twips.

#include <cmath>

namespace sondrix {

inline constexpr int kTwipsPerInch = 1440;
inline constexpr int kScreenTwipsPerPixel = 15;

// Nearest whole pixel, halves to the even one.
inline int TwipsToPixels(double twips)
{
    return static_cast<int>(std::nearbyint(twips / kScreenTwipsPerPixel));
}

inline int PixelsToTwips(int pixels) { return pixels * kScreenTwipsPerPixel; }

} // namespace sondrix
