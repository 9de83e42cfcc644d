#pragma once
// A surface that keeps what is drawn in an image: the persistent drawing of a
// picture box, and the surface of drawing tests. Pixels are screen pixels (15
// twips each).

#include "platform/qt_surface.h"

#include <QImage>

#include <functional>

namespace sondrix {

class ImageSurface : public QtSurface {
public:
    ImageSurface(int widthPixels, int heightPixels, Colour backColor = kWhite);
    ~ImageSurface() override;

    // The image with everything drawn so far.
    const QImage& Image();
    // A new size in pixels; what was drawn stays where it was, new area gets
    // the background colour.
    void Resize(int widthPixels, int heightPixels);
    // Called after every drawing call (a picture box repaints from it).
    void SetChangedHandler(std::function<void()> handler) { changed_ = std::move(handler); }
    // Called by Refresh.
    void SetRefreshHandler(std::function<void()> handler) { refresh_ = std::move(handler); }
    void SetName(const std::string& name) { name_ = name; }

    bool IsPrinter() const override { return false; }
    std::string Name() const override { return name_; }
    double Width() const override;
    double Height() const override;
    std::optional<Colour> BackColor() const override { return backColor_; }
    void SetBackColor(Colour c) override { backColor_ = c & 0xFFFFFF; }
    std::optional<Colour> Point(double x, double y) override;
    void Refresh() override;

protected:
    QPainter* Painter() override;
    QPaintDevice* MetricsDevice() override { return &image_; }
    QRectF DrawableRect() const override;
    double DeviceTwipsPerPixel() const override;
    void Changed() override;
    Colour ClearColour() const override { return backColor_; }

private:
    void EndPainting();

    QImage image_;
    QPainter painter_;
    Colour backColor_;
    std::string name_ = "Picture";
    std::function<void()> changed_;
    std::function<void()> refresh_;
};

} // namespace sondrix
