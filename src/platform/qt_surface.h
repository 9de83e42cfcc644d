#pragma once
// What the Qt surfaces share: every drawing call done with a QPainter in
// device pixels, and text measured with Qt's fonts; the state and the rules
// of the text position are SurfaceState's. A subclass says which device it
// paints on (an image, the printer) and how large it is.

#include "charting/surface_state.h"

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QPoint>
#include <QRectF>
#include <QString>

class QPaintDevice;

namespace sondrix {

QColor ToQColor(Colour c);
Colour FromQColor(const QColor& c);

// What a Qt surface keeps of a device font.
struct QtDeviceFont {
    QFont font;
    int escapement = 0;
    bool symbol = false; // Latin letters shown as the Symbol font's Greek ones
};

class QtSurface : public SurfaceState<QtDeviceFont> {
public:
    ~QtSurface() override;

    double TwipsPerPixelX() const override { return DeviceTwipsPerPixel(); }
    double TwipsPerPixelY() const override { return DeviceTwipsPerPixel(); }

    std::optional<Colour> Point(double x, double y) override;
    void Circles(const std::vector<Centre>& centres, double radius, Colour colour) override;
    void CircleSets(const std::vector<Centre>& centres, const std::vector<CircleSet>& sets) override;
    bool PaintPicture(const std::string& file, double x, double y, double width, double height) override;
    void TextOutPixels(int x, int y, const std::string& text) override;

    void NewPage() override {}
    void EndDoc() override {}
    void Refresh() override {}

    // Device pixels of a point in the user scale, and back.
    QPointF ToDevice(double x, double y) const;
    // The user scale and the drawable part of the device as they stand,
    // taken once for a batch of points.
    struct DeviceMap {
        QRectF drawable;
        double scaleLeft, scaleTop, scaleWidth, scaleHeight;
        // Inline: a batch of circles maps every centre.
        QPointF ToDevice(double x, double y) const
        {
            const double px = scaleWidth != 0 ? (x - scaleLeft) * drawable.width() / scaleWidth : 0;
            const double py = scaleHeight != 0 ? (y - scaleTop) * drawable.height() / scaleHeight : 0;
            return QPointF(drawable.left() + px, drawable.top() + py);
        }
        // ToDevice on both coordinates at once, in a register of two
        // doubles where the machine has one: the divisions of a long batch
        // cost most of finding its pixels, and one division serves the
        // pair. The same operations in the same order, so the same result.
        // Taken once for a batch, so that its points map with the pairs at
        // hand. Measured against ToDevice for every centre, bench_chart_plot
        // 100000, ten alternated runs: 100,000 points drawn in 2.40 ms
        // against 2.75 (medians); callgrind, 1.1 M instructions fewer a
        // drawing.
        using Pair = double __attribute__((vector_size(2 * sizeof(double))));
        struct PairMap {
            explicit PairMap(const DeviceMap& map)
                : map_(map), scaled_(map.scaleWidth != 0 && map.scaleHeight != 0),
                  origin_{map.drawable.left(), map.drawable.top()},
                  extent_{map.drawable.width(), map.drawable.height()}, start_{map.scaleLeft, map.scaleTop},
                  scale_{map.scaleWidth, map.scaleHeight}
            {
            }
            Pair ToDevice(double x, double y) const
            {
                if (!scaled_) {
                    const QPointF p = map_.ToDevice(x, y);
                    return Pair{p.x(), p.y()};
                }
                return origin_ + (Pair{x, y} - start_) * extent_ / scale_;
            }

        private:
            const DeviceMap& map_;
            bool scaled_;
            Pair origin_, extent_, start_, scale_;
        };
    };
    DeviceMap CurrentDeviceMap() const;
    double ToUserX(double px) const;
    double ToUserY(double py) const;
    // A device pixel position in the user scale.
    QPointF FromDevice(QPointF pixel) const;

    // The pixel size of a font whose ascent plus descent is the cell height.
    static int PixelSizeForCellHeight(const QString& family, int cellHeight, QPaintDevice* device);

protected:
    QtSurface();

    // The painter on the device, begun if needed; nullptr when the device
    // cannot be painted on.
    virtual QPainter* Painter() = 0;
    // The device that fonts are measured on.
    virtual QPaintDevice* MetricsDevice() = 0;
    // The drawable area in device pixels.
    virtual QRectF DrawableRect() const = 0;
    virtual double DeviceTwipsPerPixel() const = 0;
    // Something was drawn.
    virtual void Changed() {}
    // The colour Cls clears to.
    virtual Colour ClearColour() const { return kWhite; }

    double DrawableWidthTwips() const override { return DrawableRect().width() * DeviceTwipsPerPixel(); }
    double DrawableHeightTwips() const override { return DrawableRect().height() * DeviceTwipsPerPixel(); }
    void DrawLine(double x1, double y1, double x2, double y2, Colour colour, BoxMode mode) override;
    void DrawCircle(double x, double y, double radius, Colour colour) override;
    void ClearDrawing() override;
    double LineHeight() override;
    double LineWidth(const std::string& line) override;
    double AverageCharWidth() override;
    void DrawTextLine(const std::string& line) override;
    QtDeviceFont MakeDeviceFont(int cellHeight, int escapementTenths, const std::string& face) override;
    void OwnFontChanged() override { ownFontValid_ = false; }

private:
    QFont OwnFont();
    const QFont& SelectedFont();
    QString ForDisplay(const std::string& text) const;
    void DrawTextAtPixel(QPainter& painter, QPointF topLeft, const QString& text);
    // The device pixels that hold the centres, each once, in the order of
    // the last centre on it, within `margin` pixels of the device.
    const std::vector<QPoint>& LastOnEachPixel(const std::vector<Centre>& centres, QSize device, int margin);
    QPen MakePen(Colour colour) const;
    QBrush FillBrush() const;
    // A radius in horizontal user units as device pixels.
    double DeviceRadius(double radius) const;
    bool Drawable() const;

    QFont ownFont_;
    bool ownFontValid_ = false;
    // The print zones' average character width, kept for the font it was
    // measured on.
    QFont averageWidthFont_;
    double averageWidthPx_ = 0;
    bool averageWidthValid_ = false;
    // The centres' pixels of the last batch of circles. The buffers are
    // kept so that a long plot, drawn again, asks for no fresh memory.
    std::vector<QPoint> lastOnPixel_;
    std::vector<uint64_t> pixelTaken_;
};

} // namespace sondrix
