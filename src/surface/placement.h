#pragma once
// Where a chart object sits: the surface it draws on and its rectangle in
// that surface's units (twips on a picture box or the printer, y growing
// downward). Charts read their rectangle through these interfaces again at
// every use, so that moving a window's control moves what is drawn there.

#include "surface/surface.h"

namespace sondrix {

// The rectangle and surface of an object, read at every use.
class Placement {
public:
    virtual ~Placement() = default;
    // The surface the object lies on; nullptr while it has none.
    virtual Surface* Container() const = 0;
    virtual double Left() const = 0;
    virtual double Top() const = 0;
    virtual double Width() const = 0;
    virtual double Height() const = 0;
};

// The control that an axis is linked to (an invisible image of a graph
// window): the axis reads its origin and length from it, and writing the
// axis's origin or length moves or sizes it.
class AxisAnchor : public virtual Placement {
public:
    virtual void SetLeft(double left) = 0;
    virtual void SetTop(double top) = 0;
    virtual void SetWidth(double width) = 0;
    virtual void SetHeight(double height) = 0;
};

// An anchor that is just a rectangle: for model code that lays out axes
// without a window, and for tests.
class FixedAnchor : public AxisAnchor {
public:
    FixedAnchor() = default;
    FixedAnchor(Surface* container, double left, double top, double width, double height)
        : container_(container), left_(left), top_(top), width_(width), height_(height)
    {
    }

    Surface* Container() const override { return container_; }
    double Left() const override { return left_; }
    double Top() const override { return top_; }
    double Width() const override { return width_; }
    double Height() const override { return height_; }
    void SetLeft(double v) override { left_ = v; }
    void SetTop(double v) override { top_ = v; }
    void SetWidth(double v) override { width_ = v; }
    void SetHeight(double v) override { height_ = v; }
    void SetContainer(Surface* container) { container_ = container; }

private:
    Surface* container_ = nullptr;
    double left_ = 0, top_ = 0, width_ = 0, height_ = 0;
};

} // namespace sondrix
