#pragma once
// What both generations of chart axis share: the fields and their defaults,
// the link to an anchor, the orientation, the scale drawing (axis line,
// major and minor ticks, tick labels) and the title with its markup.
//
// An axis draws on its container (a picture box in twips, or the printer).
// Its origin (X, Y) is the point of the value Min; a horizontal axis runs
// right from it, a vertical one up. While linked to an anchor, every read of
// X, Y or Length takes them again from the anchor, and every write moves or
// sizes the anchor:
//
//   orientation  RightTopLinked  X              Y              Length
//   horizontal   clear           Left           Top + Height   Width    labels below
//   horizontal   set             Left           Top            Width    labels above
//   vertical     clear           Left           Top + Height   Height   labels left
//   vertical     set             Left + Width   Top + Height   Height   labels right
//
// Font sizes (LabelFont, TitleFont) are cell heights in device units of the
// container (pixels on the screen, dots on the printer), not points; angles
// are degrees counter-clockwise.
//
// Title markup, per line (lines are separated by character 13):
//   ^  superscript until the next blank or line end (small font, same line)
//   _  subscript until the next blank or line end (small font, 0.65 line down)
//   {} a group: blanks inside it do not end a superscript or subscript
//   &g toggles the symbol font (Latin letters drawn as Greek ones)
//   &c… the text colour from here: the hexadecimal digits of an &HBBGGRR
//      value up to the next blank or line end (&cFF0000 is blue); it ends
//      with the line
//   &b &i &u &s have no effect; \x prints x as it stands
// Characters advance 1.1 times their width, so titles are slightly spaced.
//
// Axis and NewAxis (axis.h, new_axis.h) are the two generations; the charts
// take either through this base.

#include "surface/placement.h"
#include "surface/surface.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sondrix {

// A label or title font. FontSize is the cell height passed to the device
// font (see above); an empty FontFace means not set yet, and is filled from
// the container when the axis gets one. The handles exist only while the
// axis paints.
struct AxisFont {
    std::string FontFace;
    int FontSize = 0;
    float FontAngle = 0;
    FontHandle Handle = kNoFont;
    // The title's small font for superscripts and subscripts (0.75 × size).
    FontHandle SmallHandle = kNoFont;
};

// The bits of AxisFlags.
inline constexpr std::uint16_t kAxisVertical = 0x1;
inline constexpr std::uint16_t kAxisMajorTick = 0x100;
inline constexpr std::uint16_t kAxisMinorTick = 0x200;
inline constexpr std::uint16_t kAxisMajorLabel = 0x400;
// A vertical axis on the right edge of its anchor, a horizontal one on its
// top edge; labels and title go to that side.
inline constexpr std::uint16_t kAxisRightTopLinked = 0x1000;

class ChartAxis {
public:
    enum class Generation { First, Second };

    virtual ~ChartAxis() = default;
    ChartAxis(const ChartAxis&) = delete;
    ChartAxis& operator=(const ChartAxis&) = delete;

    Generation AxisGeneration() const { return generation_; }

    // --- Plain fields ----------------------------------------------------
    // Paint draws nothing while false.
    bool Visible = true;
    // Half-length of a major tick: it reaches this far on both sides of the
    // axis line. MinorTickLength likewise for minor ticks.
    float TickLength = 80;
    float MinorTickLength = 0;
    // The values at the origin and at the far end (Min may be the larger).
    float Min = 0;
    float Max = 0;
    // Major intervals (0 draws no scale) and minor intervals per major one.
    int MajorDivisions = 5;
    int MinorDivisions = 2;
    // Distance of a tick label's centre, and of the title, from the axis line.
    float LabelOffset = 400;
    float TitleOffset = 1000;
    // Character 13 separates lines; markup as above.
    std::string Title;
    // The number pattern of the tick labels ("0.00", "0.0", "0", " " …).
    std::string LabelFormat = "0.00";
    // Shown in place of "." in the tick labels (the user's locale on screen).
    char DecimalSeparator = '.';
    AxisFont LabelFont;
    AxisFont TitleFont;
    std::uint16_t AxisFlags = kAxisMajorTick | kAxisMajorLabel;

    // --- Container -------------------------------------------------------
    // Writing it fills the fonts not set yet from the surface's own font
    // (label at angle 0, title at 90 for a vertical axis). Not owned.
    Surface* Container() const { return container_; }
    void SetContainer(Surface* container);

    // Nothing to release: fonts live only while the axis paints.
    void Destroy() {}

    void SetLabelFont(const std::string& fontFace, int fontSize, float fontAngle);
    void SetTitleFont(const std::string& fontFace, int fontSize, float fontAngle);

    // --- Geometry --------------------------------------------------------
    // Read from the anchor first while linked; writing moves or sizes it.
    float X();
    float Y();
    float Length();
    void SetX(float x);
    void SetY(float y);
    void SetLength(float length);

    // Binds the axis to an anchor (not owned; it must outlive the link) and
    // takes the anchor's container: on its left or bottom edge (LinkLeft),
    // or on its top or right edge (LinkTop).
    void LinkLeft(AxisAnchor& anchor);
    void LinkTop(AxisAnchor& anchor);
    // X, Y and Length keep their last values and no longer follow the anchor.
    void Unlink();
    bool Linked() const { return linked_; }
    AxisAnchor* LinkObject() const { return linkObject_; }

    // "X" or "HORIZONTAL", "Y" or "VERTICAL" (trimmed, any case); any other
    // text changes nothing. A number: 0 horizontal, above 0 vertical,
    // negative nothing. Then the geometry follows the new orientation and
    // unset fonts are filled from the container.
    void Orientation(std::string_view orientation);
    void Orientation(double orientation);
    bool IsVertical() const { return (AxisFlags & kAxisVertical) != 0; }
    bool IsRightTopLinked() const { return (AxisFlags & kAxisRightTopLinked) != 0; }

    void SetMinorTick(bool on);

    // --- Drawing ---------------------------------------------------------
    // The scale (when MajorDivisions is not 0), then the title.
    void Paint();
    // Axis line, MajorDivisions + 1 major ticks with their labels (the first
    // at the origin with the value Min, the last at the far end with Max)
    // and the minor ticks between them. Draws nothing without a container,
    // with no divisions, a zero or non-finite length.
    void PaintArithmetic();
    // The title, centred beside the middle of the axis, TitleOffset from it.
    void PaintTitle();
    // The texts of the tick labels PaintArithmetic draws, from the origin
    // on (none without divisions or labels).
    std::vector<std::string> TickLabels() const;
    // The width of one title line without its markup, measured with the
    // fonts of the title paint selected (so call it while painting).
    float FormatedWidth(const std::string& textString);

protected:
    explicit ChartAxis(Generation generation) : generation_(generation) {}

    // The factor by which the fonts are made larger or smaller for the
    // container: 1 for the first generation.
    virtual float FontFactor() { return 1.0f; }

    void LinkTo(AxisAnchor& anchor, bool rightTop);

private:
    // Label i of divisions; nothing for a value that is not a number.
    std::optional<std::string> TickLabel(int i, int divisions) const;
    void RefreshFromLink();
    void FillUnsetFonts();
    void PrintFormated(const std::string& text);
    void PrintCharacterAt(float x, float y, const std::string& character);

    Generation generation_;
    Surface* container_ = nullptr;
    float x_ = 0;
    float y_ = 0;
    float length_ = 0;
    bool linked_ = false;
    AxisAnchor* linkObject_ = nullptr;
};

// The nearest whole number, halves to the even one (font heights, escapements).
int RoundToWhole(double v);

} // namespace sondrix
