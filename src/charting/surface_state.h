#pragma once
// What every drawing surface keeps and does the same way, whatever it draws
// on: the user scale, the drawing state (colours, fill, line width and
// style), the text position and how lines, circles, printed text, line ends
// and print zones move it, the surface's own font, and the bookkeeping of
// device fonts. A surface derives from it and only draws and measures: the
// screen and printer surfaces with a painter, the recording surface of the
// tests by writing the call down. So the fake of the tests cannot drift from
// the surfaces it stands in for.
//
// DeviceFont is what the surface keeps of a device font; it has an int
// member `escapement` (tenths of a degree).

#include "surface/surface.h"
#include "surface/user_scale.h"

#include <map>
#include <string>
#include <vector>

namespace sondrix {

// A text split at CR LF, CR or LF; an empty text is one empty line.
std::vector<std::string> SplitTextLines(const std::string& text);

template <class DeviceFont>
class SurfaceState : public Surface {
public:
    // --- Scale -----------------------------------------------------------
    double ScaleLeft() const override { return scale_.Left(); }
    double ScaleTop() const override { return scale_.Top(); }
    double ScaleWidth() const override { return scale_.Width(DrawableWidthTwips()); }
    double ScaleHeight() const override { return scale_.Height(DrawableHeightTwips()); }
    void SetScaleLeft(double v) override { scale_.SetLeft(v, DrawableWidthTwips(), DrawableHeightTwips()); }
    void SetScaleTop(double v) override { scale_.SetTop(v, DrawableWidthTwips(), DrawableHeightTwips()); }
    void SetScaleWidth(double v) override { scale_.SetWidth(v, DrawableWidthTwips(), DrawableHeightTwips()); }
    void SetScaleHeight(double v) override { scale_.SetHeight(v, DrawableWidthTwips(), DrawableHeightTwips()); }
    void Scale(double x1, double y1, double x2, double y2) override { scale_.Set(x1, y1, x2, y2); }
    void SetScaleTwips() override { scale_.SetTwips(); }

    // --- Drawing state ---------------------------------------------------
    Colour ForeColor() const override { return foreColor_; }
    void SetForeColor(Colour c) override
    {
        foreColor_ = c & 0xFFFFFF;
        textColour_ = foreColor_;
    }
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

    // --- Lines and circles: they leave the text position at their end -------
    void Line(double x1, double y1, double x2, double y2) final { Line(x1, y1, x2, y2, foreColor_, BoxMode::Line); }
    void Line(double x1, double y1, double x2, double y2, Colour colour, BoxMode mode = BoxMode::Line) final
    {
        currentX_ = x2;
        currentY_ = y2;
        DrawLine(x1, y1, x2, y2, colour & 0xFFFFFF, mode);
    }
    void Circle(double x, double y, double radius) final { Circle(x, y, radius, foreColor_); }
    void Circle(double x, double y, double radius, Colour colour) final
    {
        currentX_ = x;
        currentY_ = y;
        DrawCircle(x, y, radius, colour & 0xFFFFFF);
    }
    void Cls() final
    {
        ResetTextPosition();
        ClearDrawing();
    }

    // --- The surface's own font: writing any part selects it again --------
    std::string FontName() const override { return fontName_; }
    void SetFontName(const std::string& name) override
    {
        if (!name.empty())
            fontName_ = name;
        selected_ = kSurfaceFont;
        OwnFontChanged();
    }
    double FontSize() const override { return fontSize_; }
    void SetFontSize(double points) override
    {
        if (points > 0)
            fontSize_ = points;
        selected_ = kSurfaceFont;
        OwnFontChanged();
    }
    bool FontBold() const override { return fontBold_; }
    void SetFontBold(bool bold) override
    {
        fontBold_ = bold;
        selected_ = kSurfaceFont;
        OwnFontChanged();
    }

    // --- Text --------------------------------------------------------------
    double TextWidth(const std::string& text) final
    {
        double widest = 0;
        for (const std::string& line : SplitTextLines(text)) {
            const double w = LineWidth(line);
            if (w > widest)
                widest = w;
        }
        return widest;
    }
    double TextHeight(const std::string& text) final
    {
        return static_cast<double>(SplitTextLines(text).size()) * LineHeight();
    }
    void Print(const std::string& text) final
    {
        const std::vector<std::string> lines = SplitTextLines(text);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (i > 0)
                EndLine();
            if (!lines[i].empty() || lines.size() == 1)
                PrintOneLine(lines[i]);
        }
    }
    void EndLine() final
    {
        currentX_ = scale_.Left();
        currentY_ += LineHeight();
    }
    void NextPrintZone() final
    {
        const double itemStart = zoneItem_.StartForStep(currentX_, currentY_);
        currentX_ = NextPrintZoneStart(currentX_, itemStart, scale_.Left(), kPrintZoneColumns * AverageCharWidth());
    }

    // --- Device fonts ----------------------------------------------------------
    FontHandle CreateDeviceFont(int cellHeight, int escapementTenths, const std::string& face) final
    {
        if (face.empty())
            return kNoFont;
        const FontHandle h = nextHandle_++;
        fonts_.emplace(h, MakeDeviceFont(cellHeight, escapementTenths, face));
        return h;
    }
    FontHandle SelectFont(FontHandle font) final
    {
        if (font != kSurfaceFont && fonts_.find(font) == fonts_.end())
            return kNoFont;
        const FontHandle previous = selected_;
        selected_ = font;
        return previous;
    }
    void DeleteFont(FontHandle font) final
    {
        fonts_.erase(font);
        if (selected_ == font)
            selected_ = kSurfaceFont;
    }
    void SetTextColour(Colour c) final { textColour_ = c & 0xFFFFFF; }

protected:
    SurfaceState() = default;

    // The drawable area in twips: what a twips scale spans.
    virtual double DrawableWidthTwips() const = 0;
    virtual double DrawableHeightTwips() const = 0;

    // Draw, in the user scale, with the state above; the text position has
    // already moved. The colour is a plain &HBBGGRR value.
    virtual void DrawLine(double x1, double y1, double x2, double y2, Colour colour, BoxMode mode) = 0;
    virtual void DrawCircle(double x, double y, double radius, Colour colour) = 0;
    // Cls: the drawing back to the background; the text position is reset.
    virtual void ClearDrawing() = 0;

    // Measures of the selected font in user units: one line's height, the
    // advance of one line of text, and the average character width.
    virtual double LineHeight() = 0;
    virtual double LineWidth(const std::string& line) = 0;
    virtual double AverageCharWidth() = 0;
    // A line of text of that height is about to be printed at CurrentY; the
    // printer starts a new page here when it would not fit, and says so.
    virtual bool BeforeTextLine(double /*lineHeight*/) { return false; }
    // Draws one line of text at the text position; Print moves it on.
    virtual void DrawTextLine(const std::string& line) = 0;

    // What the surface keeps of a device font; the face is never empty.
    virtual DeviceFont MakeDeviceFont(int cellHeight, int escapementTenths, const std::string& face) = 0;
    // The own font's name, size or boldness was written (and the own font
    // is selected again).
    virtual void OwnFontChanged() {}

    // The selected device font, or nullptr while the surface's own font is.
    const DeviceFont* SelectedDeviceFont() const
    {
        auto it = fonts_.find(selected_);
        return it == fonts_.end() ? nullptr : &it->second;
    }
    int SelectedEscapement() const
    {
        const DeviceFont* font = SelectedDeviceFont();
        return font ? font->escapement : 0;
    }
    int DeviceFontCount() const { return static_cast<int>(fonts_.size()); }
    Colour TextColour() const { return textColour_; }
    // The own font back to the one a surface starts with, and selected.
    void ResetOwnFont()
    {
        fontName_ = kDefaultFontName;
        fontSize_ = kDefaultFontSize;
        fontBold_ = false;
        selected_ = kSurfaceFont;
        OwnFontChanged();
    }
    // The text position back to the top-left corner (Cls, a new page).
    void ResetTextPosition()
    {
        currentX_ = scale_.Left();
        currentY_ = scale_.Top();
    }

private:
    void PrintOneLine(const std::string& line)
    {
        const double x = currentX_;
        // A text that starts a new page keeps its column there: the zone
        // steps before it on its line have already placed it.
        if (BeforeTextLine(LineHeight()))
            currentX_ = x;
        zoneItem_.BeforeText(currentX_, currentY_);
        DrawTextLine(line);
        currentX_ += LineWidth(line);
        zoneItem_.AfterText(currentX_, currentY_);
    }

    UserScale scale_;
    Colour foreColor_ = kBlack;
    Colour textColour_ = kBlack;
    Colour fillColor_ = kBlack;
    sondrix::FillStyle fillStyle_ = sondrix::FillStyle::Transparent;
    int drawWidth_ = 1;
    sondrix::DrawStyle drawStyle_ = sondrix::DrawStyle::Solid;
    double currentX_ = 0, currentY_ = 0;
    PrintZoneItem zoneItem_;
    static constexpr const char* kDefaultFontName = "Arial";
    static constexpr double kDefaultFontSize = 9.75;
    std::string fontName_ = kDefaultFontName;
    double fontSize_ = kDefaultFontSize;
    bool fontBold_ = false;
    std::map<FontHandle, DeviceFont> fonts_;
    FontHandle selected_ = kSurfaceFont;
    FontHandle nextHandle_ = 1;
};

} // namespace sondrix
