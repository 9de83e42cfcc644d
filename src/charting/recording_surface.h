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

#include "charting/surface_state.h"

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

struct RecordedDeviceFont {
    int cellHeightPx = 0;
    int escapement = 0;
    std::string face;
};

class RecordingSurface : public SurfaceState<RecordedDeviceFont> {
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
    int LiveDeviceFonts() const { return DeviceFontCount(); }
    void SetSize(double widthTwips, double heightTwips);

    bool IsPrinter() const override { return options_.printer; }
    std::string Name() const override { return options_.printer ? std::string() : options_.name; }
    double Width() const override { return options_.widthTwips; }
    double Height() const override { return options_.heightTwips; }
    double TwipsPerPixelX() const override { return options_.twipsPerPixel; }
    double TwipsPerPixelY() const override { return options_.twipsPerPixel; }

    std::optional<Colour> BackColor() const override;
    void SetBackColor(Colour c) override;
    std::optional<Colour> Point(double, double) override { return std::nullopt; }
    bool PaintPicture(const std::string& file, double x, double y, double width, double height) override;
    void TextOutPixels(int x, int y, const std::string& text) override;

    void NewPage() override;
    void EndDoc() override;
    void Refresh() override;

protected:
    double DrawableWidthTwips() const override { return options_.widthTwips; }
    double DrawableHeightTwips() const override { return options_.heightTwips; }
    void DrawLine(double x1, double y1, double x2, double y2, Colour colour, BoxMode mode) override;
    void DrawCircle(double x, double y, double radius, Colour colour) override;
    void ClearDrawing() override;
    double LineHeight() override { return ToUserY(LineHeightPx()); }
    double LineWidth(const std::string& line) override;
    double AverageCharWidth() override { return ToUserX(CharWidthPx()); }
    bool BeforeTextLine(double lineHeight) override;
    void DrawTextLine(const std::string& line) override;
    RecordedDeviceFont MakeDeviceFont(int cellHeight, int escapementTenths, const std::string& face) override;

private:
    // Metrics of the selected font in device pixels.
    double LineHeightPx() const;
    double CharWidthPx() const;
    std::string FaceOfSelected() const;
    double ToUserX(double px) const { return px * options_.twipsPerPixel * ScaleWidth() / options_.widthTwips; }
    double ToUserY(double px) const { return px * options_.twipsPerPixel * ScaleHeight() / options_.heightTwips; }
    SurfaceCall MakeCall(SurfaceCall::Kind kind) const;
    // Records a call that draws something on the page and returns it.
    SurfaceCall& Draw(SurfaceCall::Kind kind, double x1, double y1, double x2, double y2);

    RecordingSurfaceOptions options_;
    std::vector<SurfaceCall> calls_;
    Colour backColor_ = kWhite;
    int page_ = 1;
    bool pageUsed_ = false;
    int documentsEnded_ = 0;
};

} // namespace sondrix
