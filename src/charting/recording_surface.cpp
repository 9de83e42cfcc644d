/*
 * Implements the recording surface of the tests. Each drawing or text call becomes a SurfaceCall
 * that carries the current colours, line and fill state and page number, and is appended to
 * calls_. Text is measured with fixed metrics taken from the font size or from the selected device
 * font's cell height. With the printer option, pages come into play: text that would run past the
 * bottom of a used page starts a new one, NewPage and EndDoc are recorded and move the page count,
 * and there is no background colour. CallsOf and PrintedTexts filter the recorded list and keep
 * its order.
 */
#include "charting/recording_surface.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

namespace sondrix {

namespace {

constexpr double kLineHeightPerEm = 1.15;
constexpr double kCharWidthPerEm = 0.5;

bool PictureFileExists(const std::string& file)
{
    // With an error_code, filesystem failures return false instead of throwing.
    std::error_code ec;
    if (std::filesystem::is_regular_file(file, ec))
        return true;
    // A ".wmf" name, in any case, also counts when an ".svg" with the same stem exists, so
    // "chart.WMF" is found as "chart.svg"; the name must be longer than the four extension
    // characters.
    if (file.size() > 4) {
        std::string ext = file.substr(file.size() - 4);
        std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
        if (ext == ".wmf")
            return std::filesystem::is_regular_file(file.substr(0, file.size() - 4) + ".svg", ec);
    }
    return false;
}

} // namespace

RecordingSurface::RecordingSurface(RecordingSurfaceOptions options) : options_(std::move(options))
{
    // Only the 24 colour bits are kept, as in the other colour setters.
    if (options_.backColor)
        backColor_ = *options_.backColor & 0xFFFFFF;
}

void RecordingSurface::SetSize(double widthTwips, double heightTwips)
{
    options_.widthTwips = widthTwips;
    options_.heightTwips = heightTwips;
}

std::vector<SurfaceCall> RecordingSurface::CallsOf(SurfaceCall::Kind kind) const
{
    std::vector<SurfaceCall> out;
    for (const auto& c : calls_)
        if (c.kind == kind)
            out.push_back(c);
    return out;
}

std::vector<std::string> RecordingSurface::PrintedTexts() const
{
    std::vector<std::string> out;
    for (const auto& c : calls_)
        if (c.kind == SurfaceCall::Kind::Print)
            out.push_back(c.text);
    return out;
}

std::optional<Colour> RecordingSurface::BackColor() const
{
    // A printer has no background: it reports none, and SetBackColor leaves the stored colour
    // untouched.
    if (options_.printer)
        return std::nullopt;
    return backColor_;
}

void RecordingSurface::SetBackColor(Colour c)
{
    if (!options_.printer)
        backColor_ = c & 0xFFFFFF;
}

SurfaceCall RecordingSurface::MakeCall(SurfaceCall::Kind kind) const
{
    SurfaceCall call;
    call.kind = kind;
    // Each record captures the state at the moment of the call, so tests can check colour and
    // style call by call.
    call.colour = ForeColor();
    call.drawWidth = DrawWidth();
    call.drawStyle = DrawStyle();
    call.fillStyle = FillStyle();
    call.fillColour = FillColor();
    call.page = page_;
    return call;
}

void RecordingSurface::DrawLine(double x1, double y1, double x2, double y2, Colour colour, BoxMode mode)
{
    SurfaceCall::Kind kind = mode == BoxMode::Line ? SurfaceCall::Kind::Line
                             : mode == BoxMode::Box ? SurfaceCall::Kind::Box
                                                    : SurfaceCall::Kind::FilledBox;
    // The given colour replaces the fore colour captured by MakeCall, because Line can be passed
    // its own colour.
    Draw(kind, x1, y1, x2, y2).colour = colour;
}

void RecordingSurface::DrawCircle(double x, double y, double radius, Colour colour)
{
    // The radius goes in x2; y2 stays 0.
    Draw(SurfaceCall::Kind::Circle, x, y, radius, 0).colour = colour;
}

SurfaceCall& RecordingSurface::Draw(SurfaceCall::Kind kind, double x1, double y1, double x2, double y2)
{
    SurfaceCall call = MakeCall(kind);
    call.x1 = x1;
    call.y1 = y1;
    call.x2 = x2;
    call.y2 = y2;
    calls_.push_back(call);
    // pageUsed_ records that the page has something on it, so BeforeTextLine never breaks an empty
    // page.
    pageUsed_ = true;
    return calls_.back();
}

// Cls is recorded but neither marks the page as used nor drops earlier calls.
void RecordingSurface::ClearDrawing() { calls_.push_back(MakeCall(SurfaceCall::Kind::Cls)); }

bool RecordingSurface::PaintPicture(const std::string& file, double x, double y, double width, double height)
{
    // A missing picture is not recorded, and the false result tells the caller.
    if (!PictureFileExists(file))
        return false;
    Draw(SurfaceCall::Kind::Picture, x, y, width, height).text = file;
    return true;
}

double RecordingSurface::LineHeightPx() const
{
    // A selected device font's cell height is its line height in pixels; otherwise the line height
    // comes from the own font's size.
    if (const RecordedDeviceFont* font = SelectedDeviceFont())
        return font->cellHeightPx;
    double emPx = FontSize() * 20.0 / options_.twipsPerPixel;
    return emPx * kLineHeightPerEm;
}

double RecordingSurface::CharWidthPx() const
{
    // Dividing back to the em makes a device font with cell height 23 give 10-pixel characters,
    // which is the h / 2.3 rule.
    return LineHeightPx() / kLineHeightPerEm * kCharWidthPerEm;
}

std::string RecordingSurface::FaceOfSelected() const
{
    const RecordedDeviceFont* font = SelectedDeviceFont();
    return font ? font->face : FontName();
}

double RecordingSurface::LineWidth(const std::string& line)
{
    // The line's print columns times the character width, converted to user units.
    return ToUserX(static_cast<double>(PrintColumns(line)) * CharWidthPx());
}

bool RecordingSurface::BeforeTextLine(double lineHeight)
{
    // Only a printer with something already on the page breaks, and only when the line's bottom
    // passes ScaleTop + ScaleHeight: on a 0..1000 scale, CurrentY 990 with height 15 starts a new
    // page.
    if (!options_.printer || !pageUsed_ || CurrentY() + lineHeight <= ScaleTop() + ScaleHeight())
        return false;
    NewPage();
    return true;
}

void RecordingSurface::DrawTextLine(const std::string& line)
{
    SurfaceCall call = MakeCall(SurfaceCall::Kind::Print);
    call.x1 = CurrentX();
    call.y1 = CurrentY();
    // Text uses TextColour, which SetTextColour can set apart from the fore colour.
    call.colour = TextColour();
    call.text = line;
    call.fontFace = FaceOfSelected();
    // Print records the font height in user units; TextOutPixels records it in pixels.
    call.fontHeight = LineHeight();
    call.escapement = SelectedEscapement();
    calls_.push_back(call);
    pageUsed_ = true;
}

RecordedDeviceFont RecordingSurface::MakeDeviceFont(int cellHeight, int escapementTenths, const std::string& face)
{
    int height = cellHeight;
    // A negative cell height is a character height: −20 becomes 23 pixels (20 × 1.15, rounded); 0
    // takes the line height of the font selected at that moment.
    if (height < 0)
        height = static_cast<int>(-height * kLineHeightPerEm + 0.5);
    if (height == 0)
        height = static_cast<int>(LineHeightPx() + 0.5);
    return RecordedDeviceFont{height, escapementTenths, face};
}

void RecordingSurface::TextOutPixels(int x, int y, const std::string& text)
{
    SurfaceCall call = MakeCall(SurfaceCall::Kind::TextOut);
    call.x1 = x;
    call.y1 = y;
    call.colour = TextColour();
    call.text = text;
    call.fontFace = FaceOfSelected();
    call.fontHeight = LineHeightPx();
    call.escapement = SelectedEscapement();
    calls_.push_back(call);
    pageUsed_ = true;
}

void RecordingSurface::NewPage()
{
    // On a screen surface NewPage and EndDoc record nothing and change nothing.
    if (!options_.printer)
        return;
    calls_.push_back(MakeCall(SurfaceCall::Kind::NewPage));
    ++page_;
    pageUsed_ = false;
    // The text position returns to the top-left corner of the new page.
    ResetTextPosition();
}

void RecordingSurface::EndDoc()
{
    if (!options_.printer)
        return;
    calls_.push_back(MakeCall(SurfaceCall::Kind::EndDoc));
    ++documentsEnded_;
    // The next document starts on page 1, and documentsEnded_ counts the documents ended.
    page_ = 1;
    pageUsed_ = false;
    ResetTextPosition();
}

void RecordingSurface::Refresh()
{
    calls_.push_back(MakeCall(SurfaceCall::Kind::Refresh));
}

} // namespace sondrix
