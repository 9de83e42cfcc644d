#pragma once
// The user coordinate system of a drawing surface: left and top edge and the
// extent of the drawing in user units. Until a scale is set the surface
// works in twips; setting any one edge or extent keeps the rest as they
// stand, so the extents start from the surface's size in twips.

namespace sondrix {

class UserScale {
public:
    double Left() const { return left_; }
    double Top() const { return top_; }
    // The extents, given the surface's size in twips for a surface in twips.
    double Width(double twipsWidth) const { return user_ ? width_ : twipsWidth; }
    double Height(double twipsHeight) const { return user_ ? height_ : twipsHeight; }

    void SetLeft(double v, double twipsWidth, double twipsHeight)
    {
        Begin(twipsWidth, twipsHeight);
        left_ = v;
    }
    void SetTop(double v, double twipsWidth, double twipsHeight)
    {
        Begin(twipsWidth, twipsHeight);
        top_ = v;
    }
    // A zero extent is ignored.
    void SetWidth(double v, double twipsWidth, double twipsHeight)
    {
        Begin(twipsWidth, twipsHeight);
        if (v != 0)
            width_ = v;
    }
    void SetHeight(double v, double twipsWidth, double twipsHeight)
    {
        Begin(twipsWidth, twipsHeight);
        if (v != 0)
            height_ = v;
    }
    // Scale (x1, y1)-(x2, y2); an empty rectangle changes nothing.
    void Set(double x1, double y1, double x2, double y2)
    {
        if (x1 == x2 || y1 == y2)
            return;
        user_ = true;
        left_ = x1;
        top_ = y1;
        width_ = x2 - x1;
        height_ = y2 - y1;
    }
    // Back to twips from the top left corner.
    void SetTwips()
    {
        user_ = false;
        left_ = top_ = 0;
    }

private:
    void Begin(double twipsWidth, double twipsHeight)
    {
        if (!user_) {
            width_ = twipsWidth;
            height_ = twipsHeight;
            user_ = true;
        }
    }

    bool user_ = false;
    double left_ = 0, top_ = 0, width_ = 0, height_ = 0;
};

} // namespace sondrix
