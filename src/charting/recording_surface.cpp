#include "charting/recording_surface.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

namespace sondrix {

namespace {

constexpr double kLineHeightPerEm = 1.15;
constexpr double kCharWidthPerEm = 0.5;

// Splits a text at CR LF, CR or LF.
std::vector<std::string> SplitLines(const std::string& text)
{
    std::vector<std::string> lines(1);
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            lines.emplace_back();
        } else {
            lines.back() += c;
        }
    }
    return lines;
}

std::size_t CharacterCount(const std::string& text)
{
    std::size_t n = 0;
    for (char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80)
            ++n;
    return n;
}

bool PictureFileExists(const std::string& file)
{
    std::error_code ec;
    if (std::filesystem::is_regular_file(file, ec))
        return true;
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

double RecordingSurface::ScaleWidth() const { return scale_.Width(options_.widthTwips); }
double RecordingSurface::ScaleHeight() const { return scale_.Height(options_.heightTwips); }
void RecordingSurface::SetScaleLeft(double v) { scale_.SetLeft(v, options_.widthTwips, options_.heightTwips); }
void RecordingSurface::SetScaleTop(double v) { scale_.SetTop(v, options_.widthTwips, options_.heightTwips); }
void RecordingSurface::SetScaleWidth(double v) { scale_.SetWidth(v, options_.widthTwips, options_.heightTwips); }
void RecordingSurface::SetScaleHeight(double v) { scale_.SetHeight(v, options_.widthTwips, options_.heightTwips); }
void RecordingSurface::Scale(double x1, double y1, double x2, double y2) { scale_.Set(x1, y1, x2, y2); }
void RecordingSurface::SetScaleTwips() { scale_.SetTwips(); }

void RecordingSurface::SetForeColor(Colour c)
{
    foreColor_ = c & 0xFFFFFF;
    textColour_ = foreColor_;
}

std::optional<Colour> RecordingSurface::BackColor() const
{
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
    call.colour = foreColor_;
    call.drawWidth = drawWidth_;
    call.drawStyle = drawStyle_;
    call.fillStyle = fillStyle_;
    call.fillColour = fillColor_;
    call.page = page_;
    return call;
}

void RecordingSurface::Line(double x1, double y1, double x2, double y2)
{
    Line(x1, y1, x2, y2, foreColor_, BoxMode::Line);
}

void RecordingSurface::Line(double x1, double y1, double x2, double y2, Colour colour, BoxMode mode)
{
    SurfaceCall::Kind kind = mode == BoxMode::Line ? SurfaceCall::Kind::Line
                             : mode == BoxMode::Box ? SurfaceCall::Kind::Box
                                                    : SurfaceCall::Kind::FilledBox;
    SurfaceCall call = MakeCall(kind);
    call.x1 = x1;
    call.y1 = y1;
    call.x2 = x2;
    call.y2 = y2;
    call.colour = colour & 0xFFFFFF;
    calls_.push_back(call);
    pageUsed_ = true;
    currentX_ = x2;
    currentY_ = y2;
}

void RecordingSurface::Circle(double x, double y, double radius)
{
    Circle(x, y, radius, foreColor_);
}

void RecordingSurface::Circle(double x, double y, double radius, Colour colour)
{
    SurfaceCall call = MakeCall(SurfaceCall::Kind::Circle);
    call.x1 = x;
    call.y1 = y;
    call.x2 = radius;
    call.colour = colour & 0xFFFFFF;
    calls_.push_back(call);
    pageUsed_ = true;
    currentX_ = x;
    currentY_ = y;
}

void RecordingSurface::Cls()
{
    calls_.push_back(MakeCall(SurfaceCall::Kind::Cls));
    currentX_ = scale_.Left();
    currentY_ = scale_.Top();
}

bool RecordingSurface::PaintPicture(const std::string& file, double x, double y, double width, double height)
{
    if (!PictureFileExists(file))
        return false;
    SurfaceCall call = MakeCall(SurfaceCall::Kind::Picture);
    call.text = file;
    call.x1 = x;
    call.y1 = y;
    call.x2 = width;
    call.y2 = height;
    calls_.push_back(call);
    pageUsed_ = true;
    return true;
}

void RecordingSurface::SetFontName(const std::string& name)
{
    fontName_ = name;
    selected_ = kSurfaceFont;
}

void RecordingSurface::SetFontSize(double points)
{
    if (points > 0)
        fontSize_ = points;
    selected_ = kSurfaceFont;
}

void RecordingSurface::SetFontBold(bool bold)
{
    fontBold_ = bold;
    selected_ = kSurfaceFont;
}

double RecordingSurface::LineHeightPx() const
{
    auto it = fonts_.find(selected_);
    if (it != fonts_.end())
        return it->second.cellHeightPx;
    double emPx = fontSize_ * 20.0 / options_.twipsPerPixel;
    return emPx * kLineHeightPerEm;
}

double RecordingSurface::CharWidthPx() const
{
    return LineHeightPx() / kLineHeightPerEm * kCharWidthPerEm;
}

int RecordingSurface::Escapement() const
{
    auto it = fonts_.find(selected_);
    return it != fonts_.end() ? it->second.escapement : 0;
}

std::string RecordingSurface::FaceOfSelected() const
{
    auto it = fonts_.find(selected_);
    return it != fonts_.end() ? it->second.face : fontName_;
}

double RecordingSurface::TextWidth(const std::string& text)
{
    std::size_t widest = 0;
    for (const auto& line : SplitLines(text))
        widest = std::max(widest, CharacterCount(line));
    return ToUserX(static_cast<double>(widest) * CharWidthPx());
}

double RecordingSurface::TextHeight(const std::string& text)
{
    return ToUserY(static_cast<double>(SplitLines(text).size()) * LineHeightPx());
}

void RecordingSurface::BreakPageIfFull()
{
    if (!options_.printer)
        return;
    double lineHeight = ToUserY(LineHeightPx());
    if (pageUsed_ && currentY_ + lineHeight > scale_.Top() + ScaleHeight())
        NewPage();
}

void RecordingSurface::PrintOneLine(const std::string& line)
{
    BreakPageIfFull();
    zoneItem_.BeforeText(currentX_, currentY_);
    SurfaceCall call = MakeCall(SurfaceCall::Kind::Print);
    call.x1 = currentX_;
    call.y1 = currentY_;
    call.colour = textColour_;
    call.text = line;
    call.fontFace = FaceOfSelected();
    call.fontHeight = ToUserY(LineHeightPx());
    call.escapement = Escapement();
    calls_.push_back(call);
    pageUsed_ = true;
    currentX_ += TextWidth(line);
    zoneItem_.AfterText(currentX_, currentY_);
}

void RecordingSurface::Print(const std::string& text)
{
    auto lines = SplitLines(text);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0)
            EndLine();
        if (!lines[i].empty() || lines.size() == 1)
            PrintOneLine(lines[i]);
    }
}

void RecordingSurface::EndLine()
{
    currentX_ = scale_.Left();
    currentY_ += ToUserY(LineHeightPx());
}

void RecordingSurface::NextPrintZone()
{
    const double itemStart = zoneItem_.StartForStep(currentX_, currentY_);
    currentX_ = NextPrintZoneStart(currentX_, itemStart, scale_.Left(), kPrintZoneColumns * ToUserX(CharWidthPx()));
}

FontHandle RecordingSurface::CreateDeviceFont(int cellHeight, int escapementTenths, const std::string& face)
{
    if (face.empty())
        return kNoFont;
    int height = cellHeight;
    if (height < 0)
        height = static_cast<int>(-height * kLineHeightPerEm + 0.5);
    if (height == 0)
        height = static_cast<int>(LineHeightPx() + 0.5);
    FontHandle h = nextHandle_++;
    fonts_[h] = DeviceFont{height, escapementTenths, face};
    return h;
}

FontHandle RecordingSurface::SelectFont(FontHandle font)
{
    if (font != kSurfaceFont && fonts_.find(font) == fonts_.end())
        return kNoFont;
    FontHandle previous = selected_;
    selected_ = font;
    return previous;
}

void RecordingSurface::DeleteFont(FontHandle font)
{
    fonts_.erase(font);
    if (selected_ == font)
        selected_ = kSurfaceFont;
}

void RecordingSurface::TextOutPixels(int x, int y, const std::string& text)
{
    SurfaceCall call = MakeCall(SurfaceCall::Kind::TextOut);
    call.x1 = x;
    call.y1 = y;
    call.colour = textColour_;
    call.text = text;
    call.fontFace = FaceOfSelected();
    call.fontHeight = LineHeightPx();
    call.escapement = Escapement();
    calls_.push_back(call);
    pageUsed_ = true;
}

void RecordingSurface::NewPage()
{
    if (!options_.printer)
        return;
    calls_.push_back(MakeCall(SurfaceCall::Kind::NewPage));
    ++page_;
    pageUsed_ = false;
    currentX_ = scale_.Left();
    currentY_ = scale_.Top();
}

void RecordingSurface::EndDoc()
{
    if (!options_.printer)
        return;
    calls_.push_back(MakeCall(SurfaceCall::Kind::EndDoc));
    ++documentsEnded_;
    page_ = 1;
    pageUsed_ = false;
    currentX_ = scale_.Left();
    currentY_ = scale_.Top();
}

void RecordingSurface::Refresh()
{
    calls_.push_back(MakeCall(SurfaceCall::Kind::Refresh));
}

} // namespace sondrix
