#pragma once
// Maps user coordinates (the units of a chart's axes) onto a rectangle of a
// surface and draws lines and boxes clipped to it. Every chart owns one and
// links it to itself: the viewport then draws on the chart's surface inside
// the chart's rectangle, read again before it draws.
//
//   surface x = (x - ScaleLeft) * Width / ScaleWidth + Left
//   surface y = (y - ScaleTop) * Height / ScaleHeight + Top
//
// Either extent may be negative: the charts set ScaleHeight to the vertical
// axis's Min - Max, so that Max lies at the top edge. A point that maps to no
// finite place (a zero extent, a value that is not a number) draws nothing.

#include "surface/placement.h"
#include "surface/surface.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace sondrix {

// The bits of Viewport::ColourFlags.
inline constexpr std::uint32_t kViewportTransparent = 0x80000000u;
inline constexpr std::uint32_t kViewportBorder = 0x40000000u;

class Viewport {
public:
    // Takes the object's container and, from now on, its rectangle before
    // every drawing call. The object is not owned and must outlive the link.
    void Link(Placement& linkObject);
    bool Linked() const { return linked_; }
    Surface* Container() const { return container_; }

    // The user coordinate at the left and top edges and the user extents.
    float ScaleLeft = 0;
    float ScaleTop = 0;
    float ScaleWidth = 0;
    float ScaleHeight = 0;

    // The colour of what LineTo draws (&HBBGGRR).
    Colour Forecolor() const { return forecolor_; }
    void SetForecolor(Colour c) { forecolor_ = c & 0xFFFFFF; }

    // Bit 31 Transparent, bit 30 Border, bits 0-23 BackColor.
    std::uint32_t ColourFlags() const { return colourFlags_; }
    Colour BackColor() const { return colourFlags_ & 0xFFFFFF; }
    void SetBackColor(Colour c);
    bool Transparent() const { return (colourFlags_ & kViewportTransparent) != 0; }
    void SetTransparent(bool on);
    bool Border() const { return (colourFlags_ & kViewportBorder) != 0; }
    void SetBorder(bool on);

    // The current point in user units; drawing goes on from it.
    void MoveTo(float x, float y);
    float PenX() const { return penX_; }
    float PenY() const { return penY_; }
    // A line from the current point, clipped to the rectangle; (x, y) then
    // becomes the current point whether or not anything was drawn.
    void LineTo(float x, float y);
    // The same with a box mode: "B" an outline box, "BF" a filled box
    // (trimmed, any case) between the current point and (x, y), cut to the
    // rectangle; any other text draws nothing.
    void LineTo(float x, float y, std::string_view boxMode);

    // A polyline: MoveTo the first point, LineTo each next one; a single
    // point draws a dot. Points that fall on one pixel column (or row) of
    // the surface are thinned to those that shape the picture there, so
    // that long series draw fast with the same result.
    void Polyline(const float* xs, const float* ys, std::size_t count);

    // The same in steps, so that several polylines can be worked out at
    // once, on other threads, and drawn in turn: the rectangle read again
    // and the surface's pixel grid, on the thread that draws; the points
    // that Polyline joins, thinned as it thins them, in the rectangle last
    // read (touching the viewport alone); and the drawing.
    struct PixelGrid {
        double columnWidth = 0, rowHeight = 0, originX = 0, originY = 0;
        bool thin = false; // a grid to thin by
    };
    class PolylinePoints;
    PixelGrid Grid();
    PolylinePoints Thinned(const float* xs, const float* ys, std::size_t count, const PixelGrid& grid);
    void Draw(const PolylinePoints& points);

    // The background (unless Transparent) and the frame (if Border) of the
    // rectangle, the frame in the surface's foreground colour.
    void Paint();
    // The frame again, over what was drawn, around the rectangle last read.
    void PaintBorder();

    // The rectangle in surface units, as last read.
    float Left() const { return left_; }
    float Top() const { return top_; }
    float Width() const { return width_; }
    float Height() const { return height_; }

    // A point in surface units.
    struct Point {
        float x, y;
    };
    class PolylinePoints {
        friend class Viewport;
        std::vector<Point> points_; // in surface units
        bool dot_ = false;          // one point, drawn as a dot
        float lastX_ = 0, lastY_ = 0; // the last point in user units
    };

private:
    class AxisCells;
    void RefreshRect();
    float MapX(float x) const;
    float MapY(float y) const;
    Point Map(float x, float y) const;
    // A mapped segment clipped and drawn in the surface's current colour.
    void DrawClippedLine(Point a, Point b);
    void DrawClippedBox(Point a, Point b, BoxMode mode);

    bool linked_ = false;
    Placement* linkObject_ = nullptr;
    Surface* container_ = nullptr;
    float left_ = 0, top_ = 0, width_ = 0, height_ = 0;
    std::uint32_t colourFlags_ = kViewportTransparent | kViewportBorder;
    Colour forecolor_ = kBlack;
    float penX_ = 0, penY_ = 0;
};

} // namespace sondrix
