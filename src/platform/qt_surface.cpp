#include "platform/qt_surface.h"

#include "platform/twips.h"

#include <QFileInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QSvgRenderer>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

namespace sondrix {

QColor ToQColor(Colour c) { return QColor(RedOf(c), GreenOf(c), BlueOf(c)); }

Colour FromQColor(const QColor& c) { return RgbColour(c.red(), c.green(), c.blue()); }

namespace {

// The Greek letters and signs that the Symbol font shows for the Latin
// letters: titles ask for them with the symbol face.
QChar SymbolCharacter(QChar c)
{
    static const char16_t upper[26] = {u'Α', u'Β', u'Χ', u'Δ', u'Ε', u'Φ', u'Γ', u'Η', u'Ι', u'ϑ', u'Κ', u'Λ', u'Μ',
                                       u'Ν', u'Ο', u'Π', u'Θ', u'Ρ', u'Σ', u'Τ', u'Υ', u'ς', u'Ω', u'Ξ', u'Ψ', u'Ζ'};
    static const char16_t lower[26] = {u'α', u'β', u'χ', u'δ', u'ε', u'φ', u'γ', u'η', u'ι', u'ϕ', u'κ', u'λ', u'μ',
                                       u'ν', u'ο', u'π', u'θ', u'ρ', u'σ', u'τ', u'υ', u'ϖ', u'ω', u'ξ', u'ψ', u'ζ'};
    char16_t u = c.unicode();
    if (u >= 'A' && u <= 'Z')
        return QChar(upper[u - 'A']);
    if (u >= 'a' && u <= 'z')
        return QChar(lower[u - 'a']);
    switch (u) {
    case '"': return QChar(u'∀');
    case '$': return QChar(u'∃');
    case '\'': return QChar(u'∋');
    case '*': return QChar(u'∗');
    case '-': return QChar(u'−');
    case '@': return QChar(u'≅');
    case '\\': return QChar(u'∴');
    case '^': return QChar(u'⊥');
    case '~': return QChar(u'∼');
    default: return c;
    }
}

// The average character width of a font measured from its own letters: the
// lower-case letters and the blank weighted by how often they occur in
// English text. The width that a font file declares is an average over all
// its glyphs in newer fonts (Liberation Sans declares 31 % more than Arial,
// whose letters it copies), which makes print zones far too wide.
double WeightedAverageCharWidth(const QFont& font, QPaintDevice* device)
{
    static const int weights[26] = {64, 14, 27, 35, 100, 20, 14, 42, 63, 3,  6,  35, 20,
                                    56, 56, 17, 4,  49, 56,  71, 31, 10, 18, 3, 18, 2};
    constexpr int kSpaceWeight = 166;
    QFontMetricsF fm(font, device);
    double sum = kSpaceWeight * fm.horizontalAdvance(QLatin1Char(' '));
    int total = kSpaceWeight;
    for (int i = 0; i < 26; ++i) {
        sum += weights[i] * fm.horizontalAdvance(QLatin1Char(static_cast<char>('a' + i)));
        total += weights[i];
    }
    return sum / total;
}

// A picture named as a Windows metafile is kept as the SVG of the same name.
QString ResolvePicture(const std::string& file)
{
    QString path = QString::fromStdString(file);
    if (QFileInfo(path).isFile())
        return path;
    if (path.endsWith(QLatin1String(".wmf"), Qt::CaseInsensitive)) {
        QString svg = path.left(path.size() - 4) + QLatin1String(".svg");
        if (QFileInfo(svg).isFile())
            return svg;
    }
    return QString();
}

} // namespace

QtSurface::QtSurface() = default;
QtSurface::~QtSurface() = default;

// ---------------------------------------------------------------- scale

QtSurface::DeviceMap QtSurface::CurrentDeviceMap() const
{
    return DeviceMap{DrawableRect(), ScaleLeft(), ScaleTop(), ScaleWidth(), ScaleHeight()};
}

QPointF QtSurface::ToDevice(double x, double y) const { return CurrentDeviceMap().ToDevice(x, y); }

QPointF QtSurface::FromDevice(QPointF pixel) const
{
    QRectF r = DrawableRect();
    return QPointF(ScaleLeft() + ToUserX(pixel.x() - r.left()), ScaleTop() + ToUserY(pixel.y() - r.top()));
}

double QtSurface::ToUserX(double px) const
{
    QRectF r = DrawableRect();
    return r.width() > 0 ? px * ScaleWidth() / r.width() : px * DeviceTwipsPerPixel();
}

double QtSurface::ToUserY(double py) const
{
    QRectF r = DrawableRect();
    return r.height() > 0 ? py * ScaleHeight() / r.height() : py * DeviceTwipsPerPixel();
}

// ---------------------------------------------------------------- drawing

bool QtSurface::Drawable() const
{
    QRectF r = DrawableRect();
    return r.width() > 0 && r.height() > 0;
}

QPen QtSurface::MakePen(Colour colour) const
{
    QPen pen(ToQColor(colour));
    pen.setWidth(DrawWidth());
    pen.setCapStyle(DrawWidth() > 1 ? Qt::RoundCap : Qt::SquareCap);
    pen.setJoinStyle(DrawWidth() > 1 ? Qt::RoundJoin : Qt::MiterJoin);
    switch (DrawStyle()) {
    case sondrix::DrawStyle::Dash: pen.setStyle(Qt::DashLine); break;
    case sondrix::DrawStyle::Dot: pen.setStyle(Qt::DotLine); break;
    case sondrix::DrawStyle::DashDot: pen.setStyle(Qt::DashDotLine); break;
    case sondrix::DrawStyle::DashDotDot: pen.setStyle(Qt::DashDotDotLine); break;
    case sondrix::DrawStyle::Transparent: pen.setStyle(Qt::NoPen); break;
    case sondrix::DrawStyle::Solid:
    case sondrix::DrawStyle::InsideSolid: pen.setStyle(Qt::SolidLine); break;
    }
    return pen;
}

void QtSurface::DrawLine(double x1, double y1, double x2, double y2, Colour colour, BoxMode mode)
{
    if (!Drawable())
        return;
    QPainter* p = Painter();
    if (!p)
        return;
    QPointF a = ToDevice(x1, y1), b = ToDevice(x2, y2);
    switch (mode) {
    case BoxMode::Line:
        p->setPen(MakePen(colour));
        p->drawLine(a, b);
        break;
    case BoxMode::Box:
        p->setPen(MakePen(colour));
        p->setBrush(Qt::NoBrush);
        p->drawRect(QRectF(a, b).normalized());
        break;
    case BoxMode::FilledBox:
        p->fillRect(QRectF(a, b).normalized(), ToQColor(colour));
        break;
    }
    Changed();
}

QBrush QtSurface::FillBrush() const
{
    const QColor fill = ToQColor(FillColor());
    switch (FillStyle()) {
    case sondrix::FillStyle::Solid: return QBrush(fill);
    case sondrix::FillStyle::Transparent: return QBrush(Qt::NoBrush);
    case sondrix::FillStyle::HorizontalLine: return QBrush(fill, Qt::HorPattern);
    case sondrix::FillStyle::VerticalLine: return QBrush(fill, Qt::VerPattern);
    case sondrix::FillStyle::UpwardDiagonal: return QBrush(fill, Qt::BDiagPattern);
    case sondrix::FillStyle::DownwardDiagonal: return QBrush(fill, Qt::FDiagPattern);
    case sondrix::FillStyle::Cross: return QBrush(fill, Qt::CrossPattern);
    case sondrix::FillStyle::DiagonalCross: return QBrush(fill, Qt::DiagCrossPattern);
    }
    return QBrush(Qt::NoBrush);
}

double QtSurface::DeviceRadius(double radius) const
{
    return std::abs(radius * DrawableRect().width() / ScaleWidth());
}

void QtSurface::DrawCircle(double x, double y, double radius, Colour colour)
{
    if (!Drawable())
        return;
    QPainter* p = Painter();
    if (!p)
        return;
    const QPointF centre = ToDevice(x, y);
    const double r = DeviceRadius(radius);
    p->setPen(MakePen(colour));
    p->setBrush(FillBrush());
    p->drawEllipse(centre, r, r);
    p->setBrush(Qt::NoBrush);
    Changed();
}

namespace {

// The largest circle, in device pixels, that a batch draws as a stamp.
constexpr double kMaxStampRadius = 32;

// Half the side of a circle's stamp (less its middle pixel): the radius,
// the pen and a pixel to spare.
int StampHalf(double r, const QPen& pen)
{
    return static_cast<int>(std::ceil(r + std::max(pen.widthF(), 1.0))) + 1;
}

// A circle of a batch, as its own Circle call would draw it.
struct StampCircle {
    double r;
    QPen pen;
    QBrush brush;
};

// The circles drawn in turn, each over the one before, on a clear image
// whose side is odd, centred in its middle pixel.
QImage CircleStamp(const std::vector<StampCircle>& circles, int half)
{
    const int side = 2 * half + 1;
    QImage stamp(side, side, QImage::Format_ARGB32_Premultiplied);
    stamp.fill(Qt::transparent);
    QPainter q(&stamp);
    q.setRenderHint(QPainter::Antialiasing, false);
    for (const StampCircle& c : circles) {
        q.setPen(c.pen);
        q.setBrush(c.brush);
        q.drawEllipse(QPointF(half + 0.5, half + 0.5), c.r, c.r);
    }
    return stamp;
}

// A stamp's opaque pixels, as runs along its rows, each with its pixels in
// the stamp. Drawn without smoothing in an opaque colour, a stamp has no
// pixel between clear and opaque; nullopt for one that has.
struct StampRun {
    int row, first, length;
    const QRgb* pixels;
};

std::optional<std::vector<StampRun>> OpaqueRuns(const QImage& stamp)
{
    std::vector<StampRun> runs;
    for (int y = 0; y < stamp.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(stamp.constScanLine(y));
        for (int x = 0; x < stamp.width();) {
            const int alpha = qAlpha(line[x]);
            if (alpha != 0 && alpha != 255)
                return std::nullopt;
            if (alpha == 0) {
                ++x;
                continue;
            }
            const int first = x;
            while (x < stamp.width() && qAlpha(line[x]) == 255)
                ++x;
            runs.push_back(StampRun{y, first, x - first, line + first});
        }
    }
    return runs;
}

// The image a painter draws on, when copying a stamp's opaque pixels into
// it leaves what drawing the stamp leaves: 32-bit pixels that the painter
// keeps as they are (not those of plain ARGB32, which drawing converts to
// premultiplied and back under the stamp's clear corners too), no clip,
// and opaque pixels that simply cover what lies under them. The caller
// has made sure that the painter maps nothing.
QImage* CopyTarget(QPainter& p)
{
    QPaintDevice* device = p.device();
    if (device == nullptr || device->devType() != QInternal::Image)
        return nullptr;
    auto* image = static_cast<QImage*>(device);
    const QImage::Format f = image->format();
    const bool plainPixels = f == QImage::Format_RGB32 || f == QImage::Format_ARGB32_Premultiplied;
    if (!plainPixels || image->devicePixelRatio() != 1.0 || p.hasClipping() ||
        p.compositionMode() != QPainter::CompositionMode_SourceOver || p.opacity() != 1.0)
        return nullptr;
    return image;
}

// Copies a stamp's runs into an image with the stamp's corner at a pixel,
// less what falls off the image. An image being painted on is never shared
// (a copy of it is a copy), so its pixels are the ones the painter draws.
class StampCopier {
public:
    StampCopier(std::vector<StampRun> runs, QImage& image)
        : runs_(std::move(runs)), bits_(image.bits()), stride_(image.bytesPerLine()), width_(image.width()),
          height_(image.height())
    {
    }

    void CopyAt(int left, int top) const
    {
        for (const StampRun& run : runs_) {
            const int y = top + run.row;
            const int from = std::max(left + run.first, 0);
            const int end = std::min(left + run.first + run.length, width_);
            if (y < 0 || y >= height_ || from >= end)
                continue;
            std::copy(run.pixels + (from - left - run.first), run.pixels + (end - left - run.first), Line(y) + from);
        }
    }

private:
    QRgb* Line(int y) const { return reinterpret_cast<QRgb*>(bits_ + y * stride_); }

    std::vector<StampRun> runs_;
    uchar* bits_;
    qsizetype stride_;
    int width_, height_;
};

// The pixel that holds a device position, floor(v), for a position that
// can lie near the device; false for any other (and not a number). The
// library's floor costs more than the rest of placing a point.
bool PixelOf(double v, int& pixel)
{
    if (!(v >= -1e9 && v <= 1e9))
        return false;
    int whole = static_cast<int>(v);
    if (whole > v)
        --whole;
    pixel = whole;
    return true;
}

} // namespace

void QtSurface::Circles(const std::vector<Centre>& centres, double radius, Colour colour)
{
    CircleSets(centres, {CircleSet{radius, colour, std::nullopt}});
}

const std::vector<QPoint>& QtSurface::LastOnEachPixel(const std::vector<Centre>& centres, QSize device, int margin)
{
    const int m = margin;
    const QRect area(-m, -m, device.width() + 2 * m, device.height() + 2 * m);
    pixelTaken_.assign((static_cast<std::size_t>(area.width()) * static_cast<std::size_t>(area.height()) + 63) / 64, 0);
    lastOnPixel_.clear();
    const DeviceMap map = CurrentDeviceMap();
    const DeviceMap::PairMap pairs(map);
    for (std::size_t i = centres.size(); i-- > 0;) {
        const DeviceMap::Pair centre = pairs.ToDevice(centres[i].x, centres[i].y);
        int x = 0, y = 0;
        if (!PixelOf(centre[0], x) || !PixelOf(centre[1], y) || x < area.left() || x > area.right() ||
            y < area.top() || y > area.bottom())
            continue;
        const std::size_t k = static_cast<std::size_t>(y - area.top()) * static_cast<std::size_t>(area.width()) +
                              static_cast<std::size_t>(x - area.left());
        const uint64_t bit = uint64_t{1} << (k % 64);
        if (pixelTaken_[k / 64] & bit)
            continue;
        pixelTaken_[k / 64] |= bit;
        lastOnPixel_.push_back(QPoint(x, y));
    }
    return lastOnPixel_;
}

void QtSurface::CircleSets(const std::vector<Centre>& centres, const std::vector<CircleSet>& sets)
{
    if (centres.empty() || sets.empty())
        return;
    // Each set's pen, brush and radius as its own Circle call would take
    // them, its fill style named first.
    std::vector<StampCircle> drawn;
    drawn.reserve(sets.size());
    for (const CircleSet& set : sets) {
        if (set.fill)
            SetFillStyle(*set.fill);
        drawn.push_back(StampCircle{DeviceRadius(set.radius), MakePen(set.colour & 0xFFFFFF), FillBrush()});
    }
    SetCurrentX(centres.back().x);
    SetCurrentY(centres.back().y);
    if (!Drawable())
        return;
    QPainter* p = Painter();
    if (!p)
        return;
    // On an image drawn without smoothing, small circles of a plain fill are
    // copies of one stamp, each centred on the pixel that holds its centre
    // (half a pixel at most from where a circle of its own would lie):
    // drawing an ellipse costs some twenty times the copy. A hatched fill
    // follows the device's pattern grid and is drawn circle by circle.
    bool stamped = p->paintEngine() != nullptr && p->paintEngine()->type() == QPaintEngine::Raster &&
                   !p->testRenderHint(QPainter::Antialiasing) && p->combinedTransform().isIdentity();
    int half = 0;
    for (const StampCircle& d : drawn) {
        const bool plainFill = d.brush.style() == Qt::NoBrush || d.brush.style() == Qt::SolidPattern;
        stamped = stamped && plainFill && d.r <= kMaxStampRadius;
        half = std::max(half, StampHalf(d.r, d.pen));
    }
    if (stamped) {
        // One stamp holds every set's circle at a point, each over the one
        // before it: copied point after point, each point's last circle
        // lies over its first and under the next point's.
        const QImage stamp = CircleStamp(drawn, half);
        // A copy covers just what an earlier copy on the same pixel covered,
        // so of the copies on one pixel only the last is drawn, and none
        // that lies wholly off the device: the same picture, and a long
        // table's points crowd onto far fewer pixels than it has rows.
        const QSize device(p->device()->width(), p->device()->height());
        const std::vector<QPoint>& pixels = LastOnEachPixel(centres, device, half);
        // Copying the opaque pixels costs a tenth of the painter's drawing.
        std::optional<StampCopier> copier;
        if (QImage* target = CopyTarget(*p))
            if (std::optional<std::vector<StampRun>> runs = OpaqueRuns(stamp))
                copier.emplace(std::move(*runs), *target);
        for (auto pixel = pixels.rbegin(); pixel != pixels.rend(); ++pixel) {
            if (copier)
                copier->CopyAt(pixel->x() - half, pixel->y() - half);
            else
                p->drawImage(QPoint(pixel->x() - half, pixel->y() - half), stamp);
        }
    } else {
        for (const Centre& c : centres) {
            const QPointF centre = ToDevice(c.x, c.y);
            for (const StampCircle& d : drawn) {
                p->setPen(d.pen);
                p->setBrush(d.brush);
                p->drawEllipse(centre, d.r, d.r);
            }
        }
        p->setBrush(Qt::NoBrush);
    }
    Changed();
}

std::optional<Colour> QtSurface::Point(double, double) { return std::nullopt; }

void QtSurface::ClearDrawing()
{
    if (!Drawable())
        return;
    QPainter* p = Painter();
    if (!p)
        return;
    p->fillRect(DrawableRect(), ToQColor(ClearColour()));
    Changed();
}

bool QtSurface::PaintPicture(const std::string& file, double x, double y, double width, double height)
{
    QString path = ResolvePicture(file);
    if (path.isEmpty())
        return false;
    QRectF target = QRectF(ToDevice(x, y), ToDevice(x + width, y + height)).normalized();
    if (path.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive)) {
        QSvgRenderer renderer(path);
        if (!renderer.isValid())
            return false;
        renderer.setAspectRatioMode(Qt::IgnoreAspectRatio);
        QPainter* p = Painter();
        if (!p)
            return false;
        renderer.render(p, target);
    } else {
        QImage image(path);
        if (image.isNull())
            return false;
        QPainter* p = Painter();
        if (!p)
            return false;
        p->drawImage(target, image);
    }
    Changed();
    return true;
}

// ---------------------------------------------------------------- fonts

QFont QtSurface::OwnFont()
{
    if (!ownFontValid_) {
        // A size in points is an em of points × dpi / 72 device pixels.
        double dpi = kTwipsPerInch / DeviceTwipsPerPixel();
        QFont f(QString::fromStdString(FontName()));
        f.setPixelSize(std::max(1, static_cast<int>(std::lround(FontSize() * dpi / 72.0))));
        f.setBold(FontBold());
        ownFont_ = f;
        ownFontValid_ = true;
    }
    return ownFont_;
}

const QFont& QtSurface::SelectedFont()
{
    if (const QtDeviceFont* font = SelectedDeviceFont())
        return font->font;
    OwnFont();
    return ownFont_;
}

QString QtSurface::ForDisplay(const std::string& text) const
{
    QString s = QString::fromUtf8(text.data(), static_cast<int>(text.size()));
    const QtDeviceFont* font = SelectedDeviceFont();
    if (font && font->symbol)
        for (QChar& c : s)
            c = SymbolCharacter(c);
    return s;
}

int QtSurface::PixelSizeForCellHeight(const QString& family, int cellHeight, QPaintDevice* device)
{
    QFont probe(family);
    probe.setPixelSize(100);
    QFontMetricsF fm(probe, device);
    double perPixel = (fm.ascent() + fm.descent()) / 100.0;
    if (!(perPixel > 0))
        return std::max(1, cellHeight);
    int best = std::max(1, static_cast<int>(std::lround(cellHeight / perPixel)));
    // Hinting makes the cell of a size differ a little from the proportion:
    // take the neighbour whose cell comes closest.
    double bestError = 1e9;
    int chosen = best;
    for (int candidate = std::max(1, best - 1); candidate <= best + 1; ++candidate) {
        QFont f(family);
        f.setPixelSize(candidate);
        QFontMetricsF m(f, device);
        double error = std::abs(m.ascent() + m.descent() - cellHeight);
        if (error < bestError - 1e-9) {
            bestError = error;
            chosen = candidate;
        }
    }
    return chosen;
}

QtDeviceFont QtSurface::MakeDeviceFont(int cellHeight, int escapementTenths, const std::string& face)
{
    QString family = QString::fromStdString(face);
    const bool symbol = family.trimmed().compare(QLatin1String("symbol"), Qt::CaseInsensitive) == 0;
    // The symbol font on Linux lacks the Unicode Greek letters that its
    // letters stand for; a serif face with Greek draws them alike.
    if (symbol)
        family = QStringLiteral("Liberation Serif");
    QFont font(family);
    if (cellHeight > 0)
        font.setPixelSize(PixelSizeForCellHeight(family, cellHeight, MetricsDevice()));
    else if (cellHeight < 0)
        font.setPixelSize(-cellHeight);
    else
        font.setPixelSize(OwnFont().pixelSize());
    return QtDeviceFont{font, escapementTenths, symbol};
}

// ---------------------------------------------------------------- text

double QtSurface::LineHeight()
{
    QFontMetricsF fm(SelectedFont(), MetricsDevice());
    return ToUserY(fm.ascent() + fm.descent());
}

double QtSurface::LineWidth(const std::string& line)
{
    QFontMetricsF fm(SelectedFont(), MetricsDevice());
    return ToUserX(fm.horizontalAdvance(ForDisplay(line)));
}

double QtSurface::AverageCharWidth()
{
    const QFont& font = SelectedFont();
    if (!averageWidthValid_ || !(font == averageWidthFont_)) {
        averageWidthFont_ = font;
        averageWidthPx_ = WeightedAverageCharWidth(font, MetricsDevice());
        averageWidthValid_ = true;
    }
    return ToUserX(averageWidthPx_);
}

void QtSurface::DrawTextAtPixel(QPainter& painter, QPointF topLeft, const QString& text)
{
    const QFont& font = SelectedFont();
    QFontMetricsF fm(font, MetricsDevice());
    painter.save();
    painter.setFont(font);
    painter.setPen(ToQColor(TextColour()));
    painter.translate(topLeft);
    int escapement = SelectedEscapement();
    if (escapement != 0)
        painter.rotate(-escapement / 10.0);
    painter.drawText(QPointF(0, fm.ascent()), text);
    painter.restore();
}

void QtSurface::DrawTextLine(const std::string& line)
{
    if (line.empty() || !Drawable())
        return;
    if (QPainter* p = Painter()) {
        DrawTextAtPixel(*p, ToDevice(CurrentX(), CurrentY()), ForDisplay(line));
        Changed();
    }
}

void QtSurface::TextOutPixels(int x, int y, const std::string& text)
{
    if (text.empty())
        return;
    QPainter* p = Painter();
    if (!p)
        return;
    QRectF r = DrawableRect();
    DrawTextAtPixel(*p, QPointF(r.left() + x, r.top() + y), ForDisplay(text));
    Changed();
}

} // namespace sondrix
