#include "charting/viewport.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace sondrix {

namespace {

struct ForeColourScope {
    Surface& surface;
    Colour kept;
    ForeColourScope(Surface& s, Colour c) : surface(s), kept(s.ForeColor()) { surface.SetForeColor(c); }
    ~ForeColourScope() { surface.SetForeColor(kept); }
};

} // namespace

void Viewport::Link(Placement& linkObject)
{
    linked_ = true;
    linkObject_ = &linkObject;
    container_ = linkObject.Container();
    RefreshRect();
}

void Viewport::SetBackColor(Colour c) { colourFlags_ = (colourFlags_ & 0xFF000000u) | (c & 0xFFFFFF); }

void Viewport::SetTransparent(bool on)
{
    colourFlags_ = on ? (colourFlags_ | kViewportTransparent) : (colourFlags_ & ~kViewportTransparent);
}

void Viewport::SetBorder(bool on)
{
    colourFlags_ = on ? (colourFlags_ | kViewportBorder) : (colourFlags_ & ~kViewportBorder);
}

void Viewport::RefreshRect()
{
    if (!linked_ || !linkObject_)
        return;
    left_ = static_cast<float>(linkObject_->Left());
    top_ = static_cast<float>(linkObject_->Top());
    width_ = static_cast<float>(linkObject_->Width());
    height_ = static_cast<float>(linkObject_->Height());
}

Viewport::Point Viewport::Map(float x, float y) const
{
    const double px = (static_cast<double>(x) - ScaleLeft) * width_ / ScaleWidth + left_;
    const double py = (static_cast<double>(y) - ScaleTop) * height_ / ScaleHeight + top_;
    return Point{static_cast<float>(px), static_cast<float>(py)};
}

void Viewport::MoveTo(float x, float y)
{
    RefreshRect();
    penX_ = x;
    penY_ = y;
}

void Viewport::LineTo(float x, float y)
{
    RefreshRect();
    if (container_) {
        ForeColourScope colour(*container_, forecolor_);
        DrawClippedLine(Map(penX_, penY_), Map(x, y));
    }
    penX_ = x;
    penY_ = y;
}

void Viewport::LineTo(float x, float y, std::string_view boxMode)
{
    RefreshRect();
    const std::optional<BoxMode> mode = BoxModeFromText(boxMode);
    if (container_ && mode)
        DrawClippedBox(Map(penX_, penY_), Map(x, y), *mode);
    penX_ = x;
    penY_ = y;
}

void Viewport::DrawClippedBox(Point a, Point b, BoxMode mode)
{
    if (!std::isfinite(a.x) || !std::isfinite(a.y) || !std::isfinite(b.x) || !std::isfinite(b.y))
        return;
    if (b.x < a.x)
        std::swap(a, b);
    float x0 = a.x, y0 = a.y, x1 = b.x, y1 = b.y;
    if (y1 < y0)
        std::swap(y0, y1);
    const float right = left_ + width_, bottom = top_ + height_;
    if ((y0 < top_ && y1 < top_) || (y0 > bottom && y1 > bottom) || x1 < left_ || x0 > right)
        return;
    x0 = std::max(x0, left_);
    x1 = std::min(x1, right);
    y0 = std::max(y0, top_);
    y1 = std::min(y1, bottom);
    container_->Line(x0, y0, x1, y1, forecolor_, mode);
}

void Viewport::DrawClippedLine(Point a, Point b)
{
    if (!std::isfinite(a.x) || !std::isfinite(a.y) || !std::isfinite(b.x) || !std::isfinite(b.y))
        return;
    if (b.x < a.x)
        std::swap(a, b);
    float x0 = a.x, y0 = a.y, x1 = b.x, y1 = b.y;
    const float left = left_, top = top_, right = left_ + width_, bottom = top_ + height_;
    Surface& c = *container_;

    if (x0 == x1) {
        if (y1 < y0)
            std::swap(y0, y1);
        if (x0 < left || x0 > right)
            return;
        y0 = std::max(y0, top);
        y1 = std::min(y1, bottom);
        if (y0 >= top && y0 <= bottom && y1 >= top && y1 <= bottom)
            c.Line(x0, y0, x1, y1);
        return;
    }
    if (y0 == y1) {
        if (y0 < top || y0 > bottom)
            return;
        x0 = std::max(x0, left);
        x1 = std::min(x1, right);
        if (x0 >= left && x0 <= right && x1 >= left && x1 <= right)
            c.Line(x0, y0, x1, y1);
        return;
    }

    // Sloped: the segment's end points and its crossings with the four edge
    // lines that lie on it; the visible piece runs between the inside
    // candidates farthest apart (a crossing through a corner is found twice,
    // once for each edge).
    const float ylo = std::min(y0, y1), yhi = std::max(y0, y1);
    const float slope = (y1 - y0) / (x1 - x0);
    Point candidates[6];
    int n = 0;
    candidates[n++] = Point{x0, y0};
    auto cross = [&](float x, float y) {
        if (x0 <= x && x <= x1 && ylo <= y && y <= yhi)
            candidates[n++] = Point{x, y};
    };
    cross(left, y0 + slope * (left - x0));
    cross(x0 + (bottom - y0) / slope, bottom);
    cross(right, y0 + slope * (right - x0));
    cross(x0 + (top - y0) / slope, top);
    candidates[n++] = Point{x1, y1};

    int first = -1, last = -1;
    for (int i = 0; i < n; ++i) {
        const Point& p = candidates[i];
        if (!(left <= p.x && p.x <= right && top <= p.y && p.y <= bottom))
            continue;
        if (first < 0 || p.x < candidates[first].x)
            first = i;
        if (last < 0 || p.x >= candidates[last].x)
            last = i;
    }
    if (first >= 0 && first != last)
        c.Line(candidates[first].x, candidates[first].y, candidates[last].x, candidates[last].y);
}

void Viewport::Polyline(const float* xs, const float* ys, std::size_t count)
{
    if (count == 0)
        return;
    RefreshRect();
    penX_ = xs[count - 1];
    penY_ = ys[count - 1];
    if (!container_)
        return;
    Surface& c = *container_;
    ForeColourScope colour(c, forecolor_);

    std::vector<Point> mapped(count);
    for (std::size_t i = 0; i < count; ++i)
        mapped[i] = Map(xs[i], ys[i]);
    if (count == 1) {
        DrawClippedLine(mapped[0], mapped[0]);
        return;
    }

    // The size of a device pixel in surface units; runs of points on one
    // pixel column (or row) keep only their first and last point and the
    // two that reach farthest along the column: the lines between the others
    // lie within what those draw.
    const double columnWidth = std::abs(c.ScaleWidth() * c.TwipsPerPixelX() / c.Width());
    const double rowHeight = std::abs(c.ScaleHeight() * c.TwipsPerPixelY() / c.Height());
    const bool thin = std::isfinite(columnWidth) && columnWidth > 0 && std::isfinite(rowHeight) && rowHeight > 0;
    const double originX = c.ScaleLeft(), originY = c.ScaleTop();
    auto columnOf = [&](const Point& p) { return std::floor((p.x - originX) / columnWidth); };
    auto rowOf = [&](const Point& p) { return std::floor((p.y - originY) / rowHeight); };
    auto finite = [](const Point& p) { return std::isfinite(p.x) && std::isfinite(p.y); };

    std::vector<Point> kept;
    kept.reserve(thin ? std::min<std::size_t>(count, 8192) : count);
    std::size_t i = 0;
    while (i < count) {
        const Point& start = mapped[i];
        if (!thin || !finite(start)) {
            kept.push_back(start);
            ++i;
            continue;
        }
        const double column = columnOf(start), row = rowOf(start);
        enum class Run { Unknown, Column, Row } run = Run::Unknown;
        std::size_t j = i + 1;
        for (; j < count; ++j) {
            const Point& p = mapped[j];
            if (!finite(p))
                break;
            const bool sameColumn = columnOf(p) == column;
            const bool sameRow = rowOf(p) == row;
            if (run == Run::Unknown) {
                if (sameColumn)
                    run = Run::Column;
                else if (sameRow)
                    run = Run::Row;
                else
                    break;
            } else if (run == Run::Column ? !sameColumn : !sameRow) {
                break;
            }
        }
        if (j - i <= 4) {
            kept.insert(kept.end(), mapped.begin() + static_cast<std::ptrdiff_t>(i),
                        mapped.begin() + static_cast<std::ptrdiff_t>(j));
        } else {
            auto across = [&](std::size_t k) { return run == Run::Column ? mapped[k].y : mapped[k].x; };
            std::size_t low = i, high = i;
            for (std::size_t k = i + 1; k < j; ++k) {
                if (across(k) < across(low))
                    low = k;
                if (across(k) > across(high))
                    high = k;
            }
            const std::size_t a = std::min(low, high), b = std::max(low, high);
            kept.push_back(mapped[i]);
            if (a != i && a != j - 1)
                kept.push_back(mapped[a]);
            if (b != a && b != i && b != j - 1)
                kept.push_back(mapped[b]);
            kept.push_back(mapped[j - 1]);
        }
        i = j;
    }
    for (std::size_t k = 1; k < kept.size(); ++k)
        DrawClippedLine(kept[k - 1], kept[k]);
}

void Viewport::Paint()
{
    RefreshRect();
    if (!container_)
        return;
    const float right = left_ + width_, bottom = top_ + height_;
    if (width_ == 0 || height_ == 0 || !std::isfinite(right) || !std::isfinite(bottom) || !std::isfinite(left_) ||
        !std::isfinite(top_))
        return;
    Surface& c = *container_;
    if (!Transparent())
        c.Line(left_, top_, right, bottom, BackColor(), BoxMode::FilledBox);
    if (Border())
        c.Line(left_, top_, right, bottom, c.ForeColor(), BoxMode::Box);
}

void Viewport::PaintBorder()
{
    if (!container_ || !Border())
        return;
    const float right = left_ + width_, bottom = top_ + height_;
    if (width_ == 0 || height_ == 0 || !std::isfinite(right) || !std::isfinite(bottom) || !std::isfinite(left_) ||
        !std::isfinite(top_))
        return;
    Surface& c = *container_;
    c.Line(left_, top_, right, top_);
    c.Line(right, top_, right, bottom);
    c.Line(right, bottom, left_, bottom);
    c.Line(left_, bottom, left_, top_);
}

} // namespace sondrix
