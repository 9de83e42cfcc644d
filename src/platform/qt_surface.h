#pragma once
// What the Qt surfaces share: the user scale, the drawing state, the fonts
// and every drawing call, done with a QPainter in device pixels. A subclass
// says which device it paints on (an image, the printer) and how large it is.

#include "charting/surface.h"
#include "charting/user_scale.h"

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QRectF>
#include <QString>

#include <map>

class QPaintDevice;

namespace sondrix {

QColor ToQColor(Colour c);
Colour FromQColor(const QColor& c);

class QtSurface : public Surface {
public:
    ~QtSurface() override;

    double ScaleLeft() const override { return scale_.Left(); }
    double ScaleTop() const override { return scale_.Top(); }
    double ScaleWidth() const override;
    double ScaleHeight() const override;
    void SetScaleLeft(double v) override;
    void SetScaleTop(double v) override;
    void SetScaleWidth(double v) override;
    void SetScaleHeight(double v) override;
    void Scale(double x1, double y1, double x2, double y2) override;
    void SetScaleTwips() override;

    double TwipsPerPixelX() const override { return DeviceTwipsPerPixel(); }
    double TwipsPerPixelY() const override { return DeviceTwipsPerPixel(); }

    Colour ForeColor() const override { return foreColor_; }
    void SetForeColor(Colour c) override;
    Colour FillColor() const override { return fillColor_; }
    void SetFillColor(Colour c) override { fillColor_ = c & 0xFFFFFF; }
    sondrix::FillStyle FillStyle() const override { return fillStyle_; }
    void SetFillStyle(sondrix::FillStyle s) override { fillStyle_ = s; }
    int DrawWidth() const override { return drawWidth_; }
    void SetDrawWidth(int w) override { drawWidth_ = w < 1 ? 1 : w; }
    sondrix::DrawStyle DrawStyle() const override { return drawStyle_; }
    void SetDrawStyle(sondrix::DrawStyle s) override { drawStyle_ = s; }

    double CurrentX() const override { return currentX_; }
    double CurrentY() const override { return currentY_; }
    void SetCurrentX(double x) override { currentX_ = x; }
    void SetCurrentY(double y) override { currentY_ = y; }

    void Line(double x1, double y1, double x2, double y2) override;
    void Line(double x1, double y1, double x2, double y2, Colour colour, BoxMode mode = BoxMode::Line) override;
    void Circle(double x, double y, double radius) override;
    void Circle(double x, double y, double radius, Colour colour) override;
    std::optional<Colour> Point(double x, double y) override;
    void Cls() override;
    bool PaintPicture(const std::string& file, double x, double y, double width, double height) override;

    std::string FontName() const override { return fontName_; }
    void SetFontName(const std::string& name) override;
    double FontSize() const override { return fontSize_; }
    void SetFontSize(double points) override;
    bool FontBold() const override { return fontBold_; }
    void SetFontBold(bool bold) override;
    double TextWidth(const std::string& text) override;
    double TextHeight(const std::string& text) override;
    void Print(const std::string& text) override;
    void EndLine() override;
    void NextPrintZone() override;

    FontHandle CreateDeviceFont(int cellHeight, int escapementTenths, const std::string& face) override;
    FontHandle SelectFont(FontHandle font) override;
    void DeleteFont(FontHandle font) override;
    void SetTextColour(Colour c) override { textColour_ = c & 0xFFFFFF; }
    void TextOutPixels(int x, int y, const std::string& text) override;

    void NewPage() override {}
    void EndDoc() override {}
    void Refresh() override {}

    // Device pixels of a point in the user scale, and back.
    QPointF ToDevice(double x, double y) const;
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
    // A line of text of that height (user units) is about to be printed at
    // CurrentY; the printer starts a new page here when it would not fit.
    virtual void BeforeTextLine(double /*lineHeight*/) {}
    // The colour Cls clears to.
    virtual Colour ClearColour() const { return kWhite; }

    // Forgets device fonts and the selection (a new printer document).
    void ResetTextPosition();

private:
    struct DeviceFont {
        QFont font;
        int escapement = 0;
        bool symbol = false;
    };
    QFont OwnFont();
    const QFont& SelectedFont();
    int SelectedEscapement() const;
    QString ForDisplay(const std::string& text) const;
    void DrawTextAtPixel(QPainter& painter, QPointF topLeft, const QString& text);
    void PrintOneLine(const QString& line);
    QPen MakePen(Colour colour) const;
    bool Drawable() const;

    UserScale scale_;
    Colour foreColor_ = kBlack;
    Colour textColour_ = kBlack;
    Colour fillColor_ = kBlack;
    sondrix::FillStyle fillStyle_ = sondrix::FillStyle::Transparent;
    int drawWidth_ = 1;
    sondrix::DrawStyle drawStyle_ = sondrix::DrawStyle::Solid;
    double currentX_ = 0, currentY_ = 0;
    PrintZoneItem zoneItem_;
    std::string fontName_ = "Arial";
    double fontSize_ = 9.75;
    bool fontBold_ = false;
    QFont ownFont_;
    bool ownFontValid_ = false;
    std::map<FontHandle, DeviceFont> fonts_;
    FontHandle selected_ = kSurfaceFont;
    FontHandle nextHandle_ = 1;
};

} // namespace sondrix
