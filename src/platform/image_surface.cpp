/*
 * Keeps drawing on an RGB32 QImage measured in screen pixels. The QPainter is opened on the first
 * Painter() call and ended whenever the image is read, resized or destroyed. The background colour
 * fills new images and areas uncovered by growing. The changed and refresh handlers are forwarded
 * when set.
 */
#include "platform/image_surface.h"

#include "platform/twips.h"

#include <algorithm>
#include <cmath>

namespace sondrix {

namespace {

QImage MakeImage(int width, int height, Colour back)
{
    // Negative sizes clamp to 0, which gives a null image; Painter then returns nullptr.
    QImage image(std::max(width, 0), std::max(height, 0), QImage::Format_RGB32);
    // 96 dots per inch, so that the image's fonts measure as on the screen.
    const int dotsPerMetre = static_cast<int>(std::lround(96 / 0.0254));
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);
    image.fill(ToQColor(back));
    return image;
}

} // namespace

// Only the low 24 bits of the colour are kept.
ImageSurface::ImageSurface(int widthPixels, int heightPixels, Colour backColor)
    : image_(MakeImage(widthPixels, heightPixels, backColor & 0xFFFFFF)), backColor_(backColor & 0xFFFFFF)
{
}

ImageSurface::~ImageSurface() { EndPainting(); }

void ImageSurface::EndPainting()
{
    if (painter_.isActive())
        painter_.end();
}

QPainter* ImageSurface::Painter()
{
    if (image_.isNull())
        return nullptr;
    if (!painter_.isActive()) {
        // If begin fails, callers get nullptr.
        if (!painter_.begin(&image_))
            return nullptr;
        // Crisp lines as the charts expect them; text keeps its smoothing.
        painter_.setRenderHint(QPainter::Antialiasing, false);
        painter_.setRenderHint(QPainter::TextAntialiasing, true);
    }
    return &painter_;
}

const QImage& ImageSurface::Image()
{
    // Ending the painter lets the image be read; the next Painter call begins again and sets the
    // render hints again.
    EndPainting();
    return image_;
}

void ImageSurface::Resize(int widthPixels, int heightPixels)
{
    widthPixels = std::max(widthPixels, 0);
    heightPixels = std::max(heightPixels, 0);
    // The same size returns early and leaves an active painter open.
    if (widthPixels == image_.width() && heightPixels == image_.height())
        return;
    EndPainting();
    QImage resized = MakeImage(widthPixels, heightPixels, backColor_);
    // Old content is copied at the top-left; the part beyond the new size is cut off, and new area
    // keeps the background colour.
    if (!image_.isNull() && !resized.isNull()) {
        QPainter p(&resized);
        p.drawImage(0, 0, image_);
    }
    image_ = resized;
}

double ImageSurface::Width() const { return image_.width() * static_cast<double>(kScreenTwipsPerPixel); }
double ImageSurface::Height() const { return image_.height() * static_cast<double>(kScreenTwipsPerPixel); }
double ImageSurface::DeviceTwipsPerPixel() const { return kScreenTwipsPerPixel; }

QRectF ImageSurface::DrawableRect() const { return QRectF(0, 0, image_.width(), image_.height()); }

std::optional<Colour> ImageSurface::Point(double x, double y)
{
    QPointF p = ToDevice(x, y);
    // Floor maps every position inside a pixel to that pixel; a slightly negative position lands
    // at -1 and gives nullopt.
    int px = static_cast<int>(std::floor(p.x())), py = static_cast<int>(std::floor(p.y()));
    // Reading through Image ends any open painting first.
    const QImage& image = Image();
    if (px < 0 || py < 0 || px >= image.width() || py >= image.height())
        return std::nullopt;
    return FromQColor(QColor(image.pixel(px, py)));
}

void ImageSurface::Changed()
{
    if (changed_)
        changed_();
}

void ImageSurface::Refresh()
{
    if (refresh_)
        refresh_();
}

} // namespace sondrix
