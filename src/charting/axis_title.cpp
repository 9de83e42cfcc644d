// The axis title: its lines placed beside the middle of the axis, and each
// line printed character by character with its markup.
#include "charting/chart_axis.h"

#include "base/number_text.h"
#include "surface/device_font_scope.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace sondrix {

namespace {

// The characters of a UTF-8 text, each as its own string.
std::vector<std::string> Characters(const std::string& text)
{
    std::vector<std::string> out;
    for (std::size_t i = 0; i < text.size();) {
        std::size_t n = 1;
        while (i + n < text.size() && (static_cast<unsigned char>(text[i + n]) & 0xC0) == 0x80)
            ++n;
        out.push_back(text.substr(i, n));
        i += n;
    }
    return out;
}

char LowerCode(const std::string& c)
{
    // The empty string and multi-byte characters give '\0', which matches no markup code.
    if (c.size() != 1)
        return '\0';
    const char ch = c[0];
    return (ch >= 'A' && ch <= 'Z') ? static_cast<char>(ch - 'A' + 'a') : ch;
}

// The lines of a title; each but the last keeps its character 13.
std::vector<std::string> TitleLines(const std::string& title)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (;;) {
        // Each line keeps its '\r' and ends just after it, so "a\rb" gives "a\r" and "b"; a title
        // ending in '\r' gets an empty last line, and the empty title gives one empty line.
        const std::size_t end = title.find('\r', start);
        if (end == std::string::npos) {
            lines.push_back(title.substr(start));
            return lines;
        }
        lines.push_back(title.substr(start, end - start + 1));
        start = end + 1;
    }
}

// The colour of a colour code's digits: the hexadecimal number they start
// with (no digits: black); a number beyond 32 bits cannot be a colour and
// gives black too.
Colour ColourOfDigits(const std::string& digits)
{
    std::uint64_t value = 0;
    for (char c : digits) {
        const int d = DigitValue(c, 16);
        if (d < 0)
            break;
        value = value * 16 + static_cast<unsigned>(d);
        // The check after every digit stops the value before a long run can overflow 64 bits:
        // "FF0000" gives 0xFF0000, while "1FFFFFFFF" passes 32 bits and gives black.
        if (value > 0xFFFFFFFFull)
            return kBlack;
    }
    // Only the low 24 bits are kept, so "12345678" gives 0x345678.
    return static_cast<Colour>(value) & 0xFFFFFF;
}

} // namespace

void ChartAxis::PaintTitle()
{
    Surface* surface = container_;
    if (!surface)
        return;
    Surface& c = *surface;
    const bool first = generation_ == Generation::First;
    const double size = TitleFont.FontSize * static_cast<double>(FontFactor());
    // Escapement is in tenths of a degree: an angle of 90 gives 900.
    const int escapement = RoundToWhole(TitleFont.FontAngle * 10.0);

    DeviceFontScope fonts(c);
    TitleFont.Handle = fonts.Make(RoundToWhole(size), escapement, TitleFont.FontFace);
    TitleFont.SmallHandle = fonts.Make(RoundToWhole(0.75 * size), escapement, TitleFont.FontFace);
    // Clears both handles on every way out of the paint, so no later measuring or printing picks
    // up the fonts made for this paint.
    struct HandleReset {
        AxisFont& font;
        ~HandleReset() { font.Handle = font.SmallHandle = kNoFont; }
    } handleReset{TitleFont};

    const std::vector<std::string> lines = TitleLines(Title);
    const int count = static_cast<int>(lines.size());
    RefreshFromLink();
    // One height, measured on the whole title, serves as the line step for every line.
    const float th = static_cast<float>(c.TextHeight(Title));
    const float a = TitleFont.FontAngle * 3.141593f / 180.0f;
    const float cosA = std::cos(a), sinA = std::sin(a);

    for (int n = 1; n <= count; ++n) {
        const std::string& line = lines[static_cast<std::size_t>(n - 1)];
        c.SelectFont(TitleFont.Handle);
        const float w = FormatedWidth(line);
        // Measuring may end on a superscript's small font: every line starts
        // in the title font.
        c.SelectFont(TitleFont.Handle);
        const float b = 0.75f * static_cast<float>(first ? count - n + 1 : count - n) * th;
        // Half the line's width runs along its direction and b runs across it, so each line is
        // centred on its anchor at any angle.
        const float dx = 0.5f * w * cosA + b * sinA;
        const float dy = 0.5f * w * sinA - b * cosA;
        float x, y;
        if (IsVertical()) {
            // A vertical axis puts its title TitleOffset out on the side it is linked to, centred
            // halfway up its length.
            x = IsRightTopLinked() ? x_ + TitleOffset - dx : x_ - TitleOffset - dx;
            y = y_ - 0.5f * length_ + dy;
        } else {
            x = x_ + 0.5f * length_ - dx;
            const float side = IsRightTopLinked() ? y_ - TitleOffset : y_ + TitleOffset;
            // At angle 0, subtracting dy puts the first generation's first line lowest, while
            // adding it puts the later generation's first line highest.
            y = first ? side - dy : side + dy;
        }
        // A line whose position comes out infinite or NaN is not drawn.
        if (!std::isfinite(x) || !std::isfinite(y))
            continue;
        // The line starts at the text position; moving there draws nothing
        // (a line of no length would leave a dot before the title).
        c.SetCurrentX(x);
        c.SetCurrentY(y);
        PrintFormated(line);
    }
}

// Follows PrintFormated's markup so that only printed characters add width. Markers, braces and
// line ends add nothing, an escaped character counts at its own width, and characters after '^' or
// '_' are measured in the small font until a blank outside braces ends them. The selected font may
// still be the small one on return.
float ChartAxis::FormatedWidth(const std::string& textString)
{
    if (!container_)
        return 0;
    Surface& c = *container_;
    const std::vector<std::string> chars = Characters(textString);
    float width = 0;
    bool superscript = false, subscript = false, group = false;
    for (std::size_t i = 0; i < chars.size(); ++i) {
        const std::string& ch = chars[i];
        if (ch == "^") {
            superscript = true;
            c.SelectFont(TitleFont.SmallHandle);
        } else if (ch == "_") {
            subscript = true;
            c.SelectFont(TitleFont.SmallHandle);
        } else if (ch == " ") {
            if (!group) {
                if (superscript) {
                    superscript = false;
                    c.SelectFont(TitleFont.Handle);
                } else if (subscript) {
                    subscript = false;
                    c.SelectFont(TitleFont.Handle);
                }
            }
            width += static_cast<float>(c.TextWidth(" "));
        } else if (ch == "\r" || ch == "\n") {
        } else if (ch == "&") {
            ++i;
            if (i < chars.size() && LowerCode(chars[i]) == 'c') {
                // The blank or '\r' that ends a colour code is consumed with it, because the
                // loop's ++i steps past it, so it adds no width.
                while (++i < chars.size())
                    if (chars[i] == " " || chars[i] == "\r")
                        break;
            }
        } else if (ch == "\\") {
            ++i;
            if (i < chars.size())
                width += static_cast<float>(c.TextWidth(chars[i]));
        } else if (ch == "{") {
            group = true;
        } else if (ch == "}") {
            group = false;
        } else {
            width += static_cast<float>(c.TextWidth(ch));
        }
    }
    return width;
}

void ChartAxis::PrintCharacterAt(float x, float y, const std::string& character)
{
    Surface& c = *container_;
    c.SetCurrentX(x);
    c.SetCurrentY(y);
    // Both generations set the current position first. The first generation then draws at the
    // position rounded to whole device pixels, so x 1500 at 15 units per pixel draws at pixel 100.
    if (generation_ == Generation::First)
        c.TextOutPixels(RoundToWhole(x / c.TwipsPerPixelX()), RoundToWhole(y / c.TwipsPerPixelY()), character);
    else
        c.Print(character);
}

void ChartAxis::PrintFormated(const std::string& text)
{
    Surface& c = *container_;
    const int escapement = RoundToWhole(TitleFont.FontAngle * 10.0);

    // The symbol fonts live for this line only.
    struct SymbolFonts {
        Surface& surface;
        FontHandle normal = kNoFont;
        FontHandle small = kNoFont;
        ~SymbolFonts()
        {
            if (normal != kNoFont)
                surface.DeleteFont(normal);
            if (small != kNoFont)
                surface.DeleteFont(small);
        }
    } symbolFonts{c};
    // The symbol fonts are made only for a line holding "&g", the code that switches to them.
    if (text.find("&g") != std::string::npos) {
        symbolFonts.normal = c.CreateDeviceFont(TitleFont.FontSize, escapement, "symbol");
        symbolFonts.small = c.CreateDeviceFont(RoundToWhole(0.75 * TitleFont.FontSize), escapement, "symbol");
    }

    const Colour keptColour = c.ForeColor();
    std::string body = text;
    // The trailing '\r' is left out only for the height measurement; the loop below still sees it
    // and closes any open script there.
    if (!body.empty() && body.back() == '\r')
        body.pop_back();
    const float th = static_cast<float>(c.TextHeight(body));
    const float a = TitleFont.FontAngle * 3.141593f / 180.0f;
    const float cosA = std::cos(a), sinA = std::sin(a);
    // The pen starts where PaintTitle set the current position. The helpers below move it, and the
    // surface's position is set from it before each print.
    float penX = static_cast<float>(c.CurrentX());
    float penY = static_cast<float>(c.CurrentY());
    float scale = 1;
    bool superscript = false, subscript = false, group = false, symbol = false;
    // How far the pen lies below the line, in lines, while a superscript or
    // subscript is on: ending it brings the pen back to the line.
    float offLine = 0;

    // along moves the pen d along the text's direction. down moves it across in text heights and
    // records the shift in offLine so that endScript can undo it: a subscript's down(0.65) is
    // undone by down(-0.65).
    auto along = [&](float d) {
        penX += d * cosA;
        penY -= d * sinA;
    };
    auto down = [&](float lines) {
        penX += lines * th * sinA;
        penY += lines * th * cosA;
        offLine += lines;
    };
    auto smallFont = [&] { return symbol ? symbolFonts.small : TitleFont.SmallHandle; };
    auto normalFont = [&] { return symbol ? symbolFonts.normal : TitleFont.Handle; };
    // A superscript or subscript ends at a blank or line end outside a group.
    auto endScript = [&](FontHandle font) {
        if (!superscript && !subscript)
            return;
        superscript = subscript = false;
        scale = 1;
        down(-offLine);
        c.SelectFont(font);
    };

    const std::vector<std::string> chars = Characters(text);
    for (std::size_t i = 0; i < chars.size(); ++i) {
        const std::string& ch = chars[i];
        const float w = static_cast<float>(c.TextWidth(ch));
        if (ch == "^") {
            // '^' after a subscript only lifts the pen by a full line and keeps the small font:
            // after "_" (offLine 0.65), "^" leaves offLine at -0.35, putting the pen 0.35 lines
            // above the line. Otherwise it switches to the small font without moving the pen.
            if (subscript) {
                subscript = false;
                down(-1);
            } else {
                scale = 0.75f;
                c.SelectFont(smallFont());
            }
            superscript = true;
        } else if (ch == "_") {
            // '_' after a superscript keeps the small font and moves 0.65 lines down from wherever
            // the pen is.
            if (superscript) {
                superscript = false;
            } else {
                c.SelectFont(smallFont());
                scale = 0.75f;
            }
            subscript = true;
            down(0.65f);
        } else if (ch == "\r") {
            // A line end outside braces closes a script in the current symbol or title font, while
            // a blank below closes it in the title font.
            if (!group)
                endScript(normalFont());
        } else if (ch == "\n") {
        } else if (ch == " ") {
            if (!group)
                endScript(TitleFont.Handle);
            // w was measured before the script closed. The pen moves by it, then the blank is
            // printed, then the pen moves again by 1.1 times the blank's width in the font now
            // selected.
            along(scale * w);
            const float blank = static_cast<float>(c.TextWidth(" "));
            c.SetCurrentX(penX);
            c.SetCurrentY(penY);
            c.Print(" ");
            along(1.1f * scale * blank);
        } else if (ch == "&") {
            // A trailing '&' or '\' ends the line's printing.
            if (++i >= chars.size())
                break;
            const char code = LowerCode(chars[i]);
            if (code == 'g') {
                // Each "&g" switches between symbol and title font, picking the small or normal
                // size by whether a script is open.
                symbol = !symbol;
                const bool script = superscript || subscript;
                if (symbol)
                    c.SelectFont(script ? symbolFonts.small : symbolFonts.normal);
                else
                    c.SelectFont(script ? TitleFont.SmallHandle : TitleFont.Handle);
            } else if (code == 'c') {
                std::string digits;
                // The digits run to the next blank or '\r', which the loop consumes with them, so
                // "&cFF0000 red" prints "red" in 0xFF0000 with no blank before it.
                while (++i < chars.size()) {
                    if (chars[i] == " " || chars[i] == "\r")
                        break;
                    digits += chars[i];
                }
                c.SetTextColour(ColourOfDigits(digits));
            }
        } else if (ch == "\\") {
            if (++i >= chars.size())
                break;
            c.SetCurrentX(penX);
            c.SetCurrentY(penY);
            // The escaped character is printed as it stands, even a marker such as '^' or '{'.
            c.Print(chars[i]);
            along(1.1f * scale * static_cast<float>(c.TextWidth(chars[i])));
        } else if (ch == "{") {
            group = true;
        } else if (ch == "}") {
            group = false;
        } else {
            PrintCharacterAt(penX, penY, ch);
            // Each character advances by 1.1 times its width, times 0.75 more in a script: a
            // letter measuring 100 units advances 110 on the line and 82.5 in a script.
            along(1.1f * scale * w);
        }
    }
    // The fore colour read before the line is put back once the line is printed.
    c.SetForeColor(keptColour);
}

} // namespace sondrix
