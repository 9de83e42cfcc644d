#pragma once
// The drawing surface the charts, axes and printed reports draw on: a picture
// box of a window, the printer, an image in a test or a recording fake. It is
// the one place where the program's drawing vocabulary (twips, the line
// method with its box modes, the text position, print zones, rotated device
// fonts) is defined; the Qt implementations live in src/platform/ and
// RecordingSurface in charting/recording_surface.h, all of them on the one
// state and text-position rule of charting/surface_state.h.
//
// Coordinates: every position and length below is in the surface's user
// scale. By default that is twips (1440 per inch) with the origin at the
// top-left corner of the drawable area and y growing downward; Scale() or the
// Scale* setters give a user scale.
//
// Text is UTF-8. Colours are &HBBGGRR values (red in the low byte).

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sondrix {

using Colour = std::uint32_t;

constexpr Colour RgbColour(int red, int green, int blue)
{
    return static_cast<Colour>((red & 0xFF) | ((green & 0xFF) << 8) | ((blue & 0xFF) << 16));
}
constexpr int RedOf(Colour c) { return static_cast<int>(c & 0xFF); }
constexpr int GreenOf(Colour c) { return static_cast<int>((c >> 8) & 0xFF); }
constexpr int BlueOf(Colour c) { return static_cast<int>((c >> 16) & 0xFF); }

inline constexpr Colour kBlack = 0x000000;
inline constexpr Colour kWhite = 0xFFFFFF;

// What a call of the line method draws.
enum class BoxMode { Line, Box, FilledBox };

// The "B" / "BF" text of a line call, trimmed and in any case; nullopt for
// any other text (such a call draws nothing).
inline std::optional<BoxMode> BoxModeFromText(std::string_view text)
{
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    auto upper = [](char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; };
    if (text.size() == 1 && upper(text[0]) == 'B')
        return BoxMode::Box;
    if (text.size() == 2 && upper(text[0]) == 'B' && upper(text[1]) == 'F')
        return BoxMode::FilledBox;
    return std::nullopt;
}

// Line styles by their numeric codes (a series' LineStyle is one of them).
enum class DrawStyle : int {
    Solid = 0,
    Dash = 1,
    Dot = 2,
    DashDot = 3,
    DashDotDot = 4,
    Transparent = 5,
    InsideSolid = 6
};

// How circles are filled, by the numeric codes.
enum class FillStyle : int {
    Solid = 0,
    Transparent = 1,
    HorizontalLine = 2,
    VerticalLine = 3,
    UpwardDiagonal = 4,
    DownwardDiagonal = 5,
    Cross = 6,
    DiagonalCross = 7
};

// A device font made by CreateDeviceFont, valid on the surface that made it.
using FontHandle = int;
// A font that could not be made; selecting it changes nothing.
inline constexpr FontHandle kNoFont = 0;
// The surface's own font (FontName, FontSize, FontBold).
inline constexpr FontHandle kSurfaceFont = -1;

// Print zones: 14 columns of the average character width.
inline constexpr int kPrintZoneColumns = 14;

// Where a zone step moves the print position: to the first zone start at or
// after x, but always past itemStart, where the text before the step began.
// So a text that ends exactly on a zone start is followed directly by the
// next item (only a longer text pushes the following items a zone further),
// while an empty text still takes a whole zone.
inline double NextPrintZoneStart(double x, double itemStart, double left, double zoneWidth)
{
    if (!(zoneWidth > 0))
        return x;
    double atOrAfter = std::ceil((x - left) / zoneWidth - 1e-9);
    double pastStart = std::floor((itemStart - left) / zoneWidth + 1e-9) + 1;
    double zones = std::max(atOrAfter, pastStart);
    if (zones < 1)
        zones = 1;
    return left + zones * zoneWidth;
}

// The step after an empty text at x: always a whole zone on.
inline double NextPrintZoneStart(double x, double left, double zoneWidth)
{
    return NextPrintZoneStart(x, x, left, zoneWidth);
}

// Follows the texts printed one after another since the last zone step, so
// that a surface knows where the item before a step began.
class PrintZoneItem {
public:
    // A text is about to be printed at (x, y).
    void BeforeText(double x, double y)
    {
        if (!Continues(x, y))
            startX_ = x;
    }
    // The text ended at (x, y).
    void AfterText(double x, double y)
    {
        endX_ = x;
        endY_ = y;
        open_ = true;
    }
    // Where the item before a zone step at (x, y) began; the step closes it.
    double StartForStep(double x, double y)
    {
        double start = Continues(x, y) ? startX_ : x;
        open_ = false;
        return start;
    }

private:
    // The position has not moved since the last text.
    bool Continues(double x, double y) const { return open_ && x == endX_ && y == endY_; }
    double startX_ = 0, endX_ = 0, endY_ = 0;
    bool open_ = false;
};

// Characters of a UTF-8 text (continuation bytes do not count).
inline std::size_t PrintColumns(std::string_view text)
{
    std::size_t columns = 0;
    for (char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80)
            ++columns;
    return columns;
}

// The same rule in character columns (0-based): the column where the item
// after a zone step starts, for a text that began at itemStart and ended at
// itemEnd.
inline std::size_t NextPrintZoneColumn(std::size_t itemStart, std::size_t itemEnd,
                                       std::size_t zoneColumns = kPrintZoneColumns)
{
    if (zoneColumns == 0)
        return itemEnd;
    const std::size_t atOrAfter = (itemEnd + zoneColumns - 1) / zoneColumns;
    const std::size_t pastStart = itemStart / zoneColumns + 1;
    return std::max(atOrAfter, pastStart) * zoneColumns;
}

// For a line of fixed-width text being built (a listing written to a file):
// appends the text, then blanks up to the zone where the next item starts.
inline void AppendPrintZoneItem(std::string& line, std::string_view text)
{
    const std::size_t start = PrintColumns(line);
    line.append(text);
    const std::size_t end = start + PrintColumns(text);
    line.append(NextPrintZoneColumn(start, end) - end, ' ');
}

// A zone step after an empty text: pads the line a whole zone on from where
// it ends.
inline void PadToNextPrintZone(std::string& line) { AppendPrintZoneItem(line, std::string_view()); }

class Surface {
public:
    virtual ~Surface() = default;

    // --- What the surface is -------------------------------------------
    // The printer has no BackColor and no Name.
    virtual bool IsPrinter() const = 0;
    // The control's name; empty for the printer.
    virtual std::string Name() const = 0;

    // --- Size and scale -------------------------------------------------
    // Outer size in twips: a picture box's size, the printer's sheet.
    virtual double Width() const = 0;
    virtual double Height() const = 0;
    // Twips per device pixel (15 on the screen, 4.8 on a 300 dpi printer).
    virtual double TwipsPerPixelX() const = 0;
    virtual double TwipsPerPixelY() const = 0;

    // The user scale of the drawable area (for the printer the printable
    // area). A twips scale follows the size of the surface; a user scale set
    // by Scale() or a Scale* setter stays until SetScaleTwips().
    virtual double ScaleLeft() const = 0;
    virtual double ScaleTop() const = 0;
    virtual double ScaleWidth() const = 0;
    virtual double ScaleHeight() const = 0;
    virtual void SetScaleLeft(double v) = 0;
    virtual void SetScaleTop(double v) = 0;
    virtual void SetScaleWidth(double v) = 0;
    virtual void SetScaleHeight(double v) = 0;
    // (x1, y1) becomes the top-left corner, (x2, y2) the bottom-right one.
    virtual void Scale(double x1, double y1, double x2, double y2) = 0;
    // Back to twips from the top-left corner.
    virtual void SetScaleTwips() = 0;

    // --- Drawing state --------------------------------------------------
    virtual Colour ForeColor() const = 0;
    // Also sets the text colour.
    virtual void SetForeColor(Colour c) = 0;
    // Empty on the printer, which has no background colour.
    virtual std::optional<Colour> BackColor() const = 0;
    // Ignored by the printer. Does not repaint what was drawn (Cls does).
    virtual void SetBackColor(Colour c) = 0;
    virtual Colour FillColor() const = 0;
    virtual void SetFillColor(Colour c) = 0;
    virtual sondrix::FillStyle FillStyle() const = 0;
    virtual void SetFillStyle(sondrix::FillStyle s) = 0;
    // Line width in device pixels (printer dots on the printer); at least 1.
    virtual int DrawWidth() const = 0;
    virtual void SetDrawWidth(int w) = 0;
    virtual sondrix::DrawStyle DrawStyle() const = 0;
    virtual void SetDrawStyle(sondrix::DrawStyle s) = 0;

    // The text position, and the end of the last line drawn.
    virtual double CurrentX() const = 0;
    virtual double CurrentY() const = 0;
    virtual void SetCurrentX(double x) = 0;
    virtual void SetCurrentY(double y) = 0;

    // --- The line method ------------------------------------------------
    // A line in the foreground colour, width and style.
    virtual void Line(double x1, double y1, double x2, double y2) = 0;
    // A line, an outline box or a filled box (filled in the colour given)
    // between two corners. Both leave the text position at (x2, y2).
    virtual void Line(double x1, double y1, double x2, double y2, Colour colour, BoxMode mode = BoxMode::Line) = 0;
    // A line from the text position.
    void LineTo(double x2, double y2) { Line(CurrentX(), CurrentY(), x2, y2); }

    // A circle of the radius (in horizontal user units), outlined in the
    // foreground colour or the colour given, filled by FillStyle/FillColor.
    virtual void Circle(double x, double y, double radius) = 0;
    virtual void Circle(double x, double y, double radius, Colour colour) = 0;
    // Circles of one radius and outline colour at each of the centres: what
    // a Circle call for each of them, in order, draws. The text position
    // ends at the last centre. A surface that can draws them all in one pass
    // (a plot of a long table is thousands of them).
    struct Centre {
        double x = 0, y = 0;
    };
    virtual void Circles(const std::vector<Centre>& centres, double radius, Colour colour)
    {
        for (const Centre& c : centres)
            Circle(c.x, c.y, radius, colour);
    }
    // A circle of each set at every one of the centres, point after point:
    // at each centre the sets' circles in order, each under its own fill
    // style when it names one (the fill style stays at the last one named),
    // before the next centre's. So a dot and its ring at every point of a
    // plot lie as a Circle call for each, point by point, leaves them: each
    // ring over its own dot and under the next point's dot. A surface that
    // can draws them all in one pass.
    struct CircleSet {
        double radius = 0;
        Colour colour = 0;
        std::optional<sondrix::FillStyle> fill;
    };
    virtual void CircleSets(const std::vector<Centre>& centres, const std::vector<CircleSet>& sets)
    {
        for (const Centre& c : centres)
            for (const CircleSet& set : sets) {
                if (set.fill)
                    SetFillStyle(*set.fill);
                Circle(c.x, c.y, set.radius, set.colour);
            }
    }

    // The colour of the pixel under a point; nullopt where the surface keeps
    // no image (the printer) or the point lies outside it.
    virtual std::optional<Colour> Point(double x, double y) = 0;

    // Clears the drawing to the background colour; the text position goes to
    // the top-left corner.
    virtual void Cls() = 0;

    // Paints a picture file (SVG or a raster image) stretched over the
    // rectangle. A name ending in ".wmf" whose file is missing is looked for
    // as the ".svg" file of the same base name. False when no picture could
    // be read; nothing is drawn then.
    virtual bool PaintPicture(const std::string& file, double x, double y, double width, double height) = 0;

    // --- Text -------------------------------------------------------------
    // The surface's own font; writing any of these selects it again.
    virtual std::string FontName() const = 0;
    virtual void SetFontName(const std::string& name) = 0;
    // In points.
    virtual double FontSize() const = 0;
    virtual void SetFontSize(double points) = 0;
    virtual bool FontBold() const = 0;
    virtual void SetFontBold(bool bold) = 0;

    // Measures with the font selected now (the surface's own or a device
    // font): TextWidth is the extent along the text of the longest line,
    // TextHeight one line height per line (lines end at character 13, 10 or
    // CR LF).
    virtual double TextWidth(const std::string& text) = 0;
    virtual double TextHeight(const std::string& text) = 0;

    // Prints at the text position with the selected font and the text
    // colour: the top-left corner of the (unrotated) text cell lies at
    // (CurrentX, CurrentY), turned about that point by the font's
    // escapement. CurrentX moves on by the text's width. Line ends inside the
    // text end lines as EndLine does. The printer starts a new page by itself
    // when a line would pass the bottom of the page.
    virtual void Print(const std::string& text) = 0;
    // Line end: CurrentX to the left edge, CurrentY one line down.
    virtual void EndLine() = 0;
    // The print-zone step: CurrentX to the start of the next zone of 14
    // average character widths of the selected font (NextPrintZoneStart,
    // the item starting where the texts printed since the last step, line
    // end or move of the text position began).
    virtual void NextPrintZone() = 0;
    void PrintLine(const std::string& text)
    {
        Print(text);
        EndLine();
    }

    // --- Device fonts (rotated text in device pixels) ------------------------
    // A font of the given cell height (ascent plus descent, in device pixels;
    // a negative height is the character height without internal leading; 0
    // the surface's default size), turned counter-clockwise by the escapement
    // in tenths of a degree. The face "symbol" draws Latin letters as the
    // Greek letters of the Symbol encoding. kNoFont when it cannot be made.
    virtual FontHandle CreateDeviceFont(int cellHeight, int escapementTenths, const std::string& face) = 0;
    // Makes the font the one text is measured and printed with; returns the
    // font it replaces (kSurfaceFont for the surface's own). An unknown
    // handle or kNoFont changes nothing and returns kNoFont.
    virtual FontHandle SelectFont(FontHandle font) = 0;
    // Forgets a font; deleting the selected one selects the surface's own.
    virtual void DeleteFont(FontHandle font) = 0;
    // The colour of text printed from now on (SetForeColor also sets it).
    virtual void SetTextColour(Colour c) = 0;
    // Draws text with its top-left corner at a device pixel (the printer's
    // dots on the printer), with the selected font and the text colour. The
    // text position does not move.
    virtual void TextOutPixels(int x, int y, const std::string& text) = 0;

    // --- Pages ------------------------------------------------------------
    // The printer starts a new page; other surfaces ignore it.
    virtual void NewPage() = 0;
    // The printer ends the document and sends it; other surfaces ignore it.
    virtual void EndDoc() = 0;
    // Shows what was drawn now (a picture box repaints); others ignore it.
    virtual void Refresh() = 0;
};

} // namespace sondrix
