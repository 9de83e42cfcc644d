#pragma once
// A drawing surface for model tests: it draws nothing, records every drawing
// call with the state it was made in, and measures text with simple fixed
// metrics, so that tests can check where a chart or a report put its lines
// and texts without Qt.
//
// Metrics: a font of s points has an em of 20 × s twips; every character is
// half an em wide, a line is 1.15 em high (close to Arial's ascent plus
// descent). A device font of cell height h pixels has a line height of h
// pixels and characters h / 2.3 pixels wide. The average character width for
// print zones is the same half em.

#include "charting/surface.h"
#include "charting/user_scale.h"

#include <map>
#include <string>
#include <vector>

namespace sondrix {

struct SurfaceCall {
    enum class Kind { Line, Box, FilledBox, Circle, Print, TextOut, Picture, Cls, NewPage, EndDoc, Refresh };
    Kind kind = Kind::Line;
    // Line and boxes: the two corners. Circle: centre (x1, y1), radius x2.
    // Print and Picture: the top-left corner at (x1, y1); Picture also the
    // size (x2, y2). TextOut: the device pixel (x1, y1).
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    // The colour drawn with: line, box or outline colour; text colour for text.
    Colour colour = 0;
    int drawWidth = 1;
    sondrix::DrawStyle drawStyle = sondrix::DrawStyle::Solid;
    sondrix::FillStyle fillStyle = sondrix::FillStyle::Transparent;
    Colour fillColour = 0;
    std::string text;     // printed text, or the picture file
    std::string fontFace; // of the font selected for text
    double fontHeight = 0;  // line height of that font in user units
    int escapement = 0;     // of that font, tenths of a degree
    int page = 1;           // printer page the call landed on
};

struct RecordingSurfaceOptions {
    bool printer = false;
    std::string name = "Picture";
    double widthTwips = 7455;
    double heightTwips = 6075;
    double twipsPerPixel = 15;
    std::optional<Colour> backColor = kWhite; // ignored for a printer
};

class RecordingSurface : public Surface {
public:
    explicit RecordingSurface(RecordingSurfaceOptions options = {});

    // What was drawn, in order.
    const std::vector<SurfaceCall>& Calls() const { return calls_; }
    std::vector<SurfaceCall> CallsOf(SurfaceCall::Kind kind) const;
    // The texts printed with Print, in order.
    std::vector<std::string> PrintedTexts() const;
    void ClearCalls() { calls_.clear(); }
    int PageNumber() const { return page_; }
    int DocumentsEnded() const { return documentsEnded_; }
    // Device fonts made and not yet deleted.
    int LiveDeviceFonts() const { return static_cast<int>(fonts_.size()); }
    void SetSize(double widthTwips, double heightTwips);

    bool IsPrinter() const override { return options_.printer; }
    std::string Name() const override { return options_.printer ? std::string() : options_.name; }
    double Width() const override { return options_.widthTwips; }
    double Height() const override { return options_.heightTwips; }
    double TwipsPerPixelX() const override { return options_.twipsPerPixel; }
    double TwipsPerPixelY() const override { return options_.twipsPerPixel; }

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

    Colour ForeColor() const override { return foreColor_; }
    void SetForeColor(Colour c) override;
    std::optional<Colour> BackColor() const override;
    void SetBackColor(Colour c) override;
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
    std::optional<Colour> Point(double, double) override { return std::nullopt; }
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

    void NewPage() override;
    void EndDoc() override;
    void Refresh() override;

private:
    struct DeviceFont {
        int cellHeightPx;
        int escapement;
        std::string face;
    };
    // Metrics of the selected font in device pixels.
    double LineHeightPx() const;
    double CharWidthPx() const;
    int Escapement() const;
    std::string FaceOfSelected() const;
    double ToUserX(double px) const { return px * options_.twipsPerPixel * ScaleWidth() / options_.widthTwips; }
    double ToUserY(double px) const { return px * options_.twipsPerPixel * ScaleHeight() / options_.heightTwips; }
    SurfaceCall MakeCall(SurfaceCall::Kind kind) const;
    void PrintOneLine(const std::string& line);
    void BreakPageIfFull();

    RecordingSurfaceOptions options_;
    std::vector<SurfaceCall> calls_;
    UserScale scale_;
    Colour foreColor_ = kBlack;
    Colour textColour_ = kBlack;
    Colour backColor_ = kWhite;
    Colour fillColor_ = kBlack;
    sondrix::FillStyle fillStyle_ = sondrix::FillStyle::Transparent;
    int drawWidth_ = 1;
    sondrix::DrawStyle drawStyle_ = sondrix::DrawStyle::Solid;
    double currentX_ = 0, currentY_ = 0;
    PrintZoneItem zoneItem_;
    std::string fontName_ = "Arial";
    double fontSize_ = 9.75;
    bool fontBold_ = false;
    std::map<FontHandle, DeviceFont> fonts_;
    FontHandle selected_ = kSurfaceFont;
    FontHandle nextHandle_ = 1;
    int page_ = 1;
    bool pageUsed_ = false;
    int documentsEnded_ = 0;
};

} // namespace sondrix
