/*
 * Draws the classification chart pictures as SVG text from a chart's regions. The Spec functions
 * fix each chart's axes in base-10 logarithms and the page fractions of its frame. The Regions
 * functions copy a chart's vertices, colours and legend names into PictureRegion values.
 * ChartPictureSvg clips each region to the frame, maps chart coordinates onto a 1000 by 1300 page
 * through ToPage, and writes the fills, grid, outlines, frame, labels, region numbers and legend
 * in that order, so each later element paints over the earlier ones. RegionLabelPoint places each
 * number by a grid search on the page.
 */
#include "results/chart_picture.h"

#include "results/classification_chart.h"
#include "results/robertson_chart.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>

namespace sondrix {

namespace {

// Page size in picture units; the SVG's width, height and viewBox use the same numbers, and every
// frame edge is a layout fraction of these.
constexpr double kPageWidth = 1000;
constexpr double kPageHeight = 1300;
constexpr double kLabelFont = 22;
constexpr double kTitleFont = 30;
constexpr double kRegionNumberFont = 28;
constexpr double kLegendFont = 22;
// Distance between legend rows; each row's baseline lies this far below the last one's.
constexpr double kLegendStep = 34;

using Point = std::pair<double, double>;

// Writes a number with at most two decimals and no trailing zeros: 12.5 comes from to_chars as
// "12.50" and ends as "12.5"; 1000 comes as "1000.00", then "1000." and "1000". Stripping stops at
// the '.', so a whole number keeps its own zeros. If to_chars fails, the text is empty.
std::string Num(double v)
{
    std::array<char, 32> buffer{};
    // Values that would round to zero become exactly 0, so -0.004 prints "0" and not a signed
    // zero.
    if (std::abs(v) < 0.005)
        v = 0; // no "-0.00"
    auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), v, std::chars_format::fixed, 2);
    std::string text(buffer.data(), ec == std::errc() ? end : buffer.data());
    // "12.50" -> "12.5", "12.00" -> "12"
    while (!text.empty() && text.back() == '0')
        text.pop_back();
    if (!text.empty() && text.back() == '.')
        text.pop_back();
    return text;
}

// Replaces the five XML special characters with entities, so titles and names can go inside
// element text and attribute values.
std::string Escape(const std::string& text)
{
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&apos;"; break;
        default: out += c;
        }
    }
    return out;
}

// Turns an &HBBGGRR colour into an SVG "#rrggbb": the low byte is red and is written first, so
// 0x0000FF gives "#ff0000". Each byte becomes two lowercase hex digits, high nibble first.
std::string HexColour(int32_t bgr)
{
    static const char* digits = "0123456789abcdef";
    const int rgb[3] = {bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF};
    std::string out = "#";
    for (int c : rgb) {
        out += digits[(c >> 4) & 0xF];
        out += digits[c & 0xF];
    }
    return out;
}

// The colour mixed with white: a shade light enough for black dots and text.
int32_t Lighter(int32_t bgr, double keep)
{
    // Each of the three bytes keeps the fraction keep of its distance from 255: with keep 0.45, a
    // byte of 0 becomes round(255 - 255 * 0.45) = 140, and 255 stays 255. keep 1 leaves the colour
    // as it is, and keep 0 gives white.
    int32_t out = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const int c = (bgr >> shift) & 0xFF;
        const int mixed = static_cast<int>(std::lround(255 - (255 - c) * keep));
        out |= std::clamp(mixed, 0, 255) << shift;
    }
    return out;
}

// The frame of the plotting area on the page.
struct Frame {
    // Page coordinates of the frame's edges; top is smaller than bottom because SVG y grows
    // downwards.
    double left, right, top, bottom;
};

Frame FrameOf(const ChartPictureSpec& spec)
{
    const ChartPlotLayout& l = *spec.layout;
    // The layout's yEnd fraction becomes the top edge and yStart the bottom edge, so a larger
    // chart y lies higher on the page.
    return Frame{l.xStart * kPageWidth, l.xEnd * kPageWidth, l.yEnd * kPageHeight, l.yStart * kPageHeight};
}

Point ToPage(const ChartPictureSpec& spec, const Frame& f, Point chart)
{
    // The mapping is linear in the logarithmic chart coordinates: logMin lands on the left or
    // bottom edge and logMax on the right or top edge, and y is subtracted from bottom to flip it.
    // With Eslami's x axis from -3 to 0, chart x -1.5 lands halfway between left and right.
    const double fx = (chart.first - spec.x.logMin) / (spec.x.logMax - spec.x.logMin);
    const double fy = (chart.second - spec.y.logMin) / (spec.y.logMax - spec.y.logMin);
    return {f.left + fx * (f.right - f.left), f.bottom - fy * (f.bottom - f.top)};
}

// Sutherland-Hodgman clipping of a polygon to one side of an axis line.
template <class Inside, class Cross>
std::vector<Point> ClipSide(const std::vector<Point>& in, Inside inside, Cross cross)
{
    // Walks each edge a→b, wrapping from the last vertex back to the first. An inside a is kept,
    // and the crossing point is added when a and b lie on opposite sides. cross is called only
    // then, so its edge is never parallel to the line and its divisor is never zero. An empty
    // input gives an empty output.
    std::vector<Point> out;
    for (std::size_t i = 0; i < in.size(); ++i) {
        const Point& a = in[i];
        const Point& b = in[(i + 1) % in.size()];
        const bool ia = inside(a);
        const bool ib = inside(b);
        if (ia)
            out.push_back(a);
        if (ia != ib)
            out.push_back(cross(a, b));
    }
    return out;
}

std::vector<Point> ClipToFrame(const std::vector<Point>& polygon, const ChartPictureSpec& spec)
{
    const double x0 = spec.x.logMin, x1 = spec.x.logMax, y0 = spec.y.logMin, y1 = spec.y.logMax;
    auto atX = [](const Point& a, const Point& b, double x) {
        const double t = (x - a.first) / (b.first - a.first);
        return Point{x, a.second + t * (b.second - a.second)};
    };
    auto atY = [](const Point& a, const Point& b, double y) {
        const double t = (y - a.second) / (b.second - a.second);
        return Point{a.first + t * (b.first - a.first), y};
    };
    // One pass per frame edge, each feeding the next. A region wholly outside the frame ends with
    // fewer than three points, which the callers treat as nothing to draw.
    std::vector<Point> p = polygon;
    p = ClipSide(p, [&](const Point& q) { return q.first >= x0; }, [&](const Point& a, const Point& b) { return atX(a, b, x0); });
    p = ClipSide(p, [&](const Point& q) { return q.first <= x1; }, [&](const Point& a, const Point& b) { return atX(a, b, x1); });
    p = ClipSide(p, [&](const Point& q) { return q.second >= y0; }, [&](const Point& a, const Point& b) { return atY(a, b, y0); });
    p = ClipSide(p, [&](const Point& q) { return q.second <= y1; }, [&](const Point& a, const Point& b) { return atY(a, b, y1); });
    return p;
}

std::vector<Point> PageRing(const std::vector<Point>& chartRing, const ChartPictureSpec& spec)
{
    const Frame f = FrameOf(spec);
    std::vector<Point> ring;
    ring.reserve(chartRing.size());
    for (const Point& p : chartRing)
        ring.push_back(ToPage(spec, f, p));
    return ring;
}

bool InsideRing(const std::vector<Point>& ring, const Point& p)
{
    // Even-odd rule on a ray from p to the right: each edge that straddles p's height and crosses
    // it to the right of p flips the result. j starts at the last vertex so the closing edge is
    // tested. The callers pass rings of three or more points.
    bool inside = false;
    for (std::size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
        const Point& a = ring[i];
        const Point& b = ring[j];
        if ((a.second > p.second) != (b.second > p.second)) {
            const double x = a.first + (p.second - a.second) / (b.second - a.second) * (b.first - a.first);
            if (p.first < x)
                inside = !inside;
        }
    }
    return inside;
}

double DistanceToRing(const std::vector<Point>& ring, const Point& p)
{
    double best = std::numeric_limits<double>::infinity();
    for (std::size_t i = 0; i < ring.size(); ++i) {
        const Point& a = ring[i];
        const Point& b = ring[(i + 1) % ring.size()];
        const double dx = b.first - a.first, dy = b.second - a.second;
        const double length2 = dx * dx + dy * dy;
        // Projects p onto each edge and clamps the parameter to the segment, so the nearest point
        // may be an end vertex; a zero-length edge measures to its start.
        double t = length2 > 0 ? ((p.first - a.first) * dx + (p.second - a.second) * dy) / length2 : 0;
        t = std::clamp(t, 0.0, 1.0);
        best = std::min(best, std::hypot(p.first - (a.first + t * dx), p.second - (a.second + t * dy)));
    }
    return best;
}

// Space-separated "x,y" pairs for an SVG points attribute.
std::string PointsAttribute(const std::vector<Point>& ring)
{
    std::string out;
    for (const Point& p : ring) {
        if (!out.empty())
            out += ' ';
        out += Num(p.first) + "," + Num(p.second);
    }
    return out;
}

void Line(std::string& svg, double x1, double y1, double x2, double y2, const char* stroke, double width)
{
    svg += "<line x1=\"" + Num(x1) + "\" y1=\"" + Num(y1) + "\" x2=\"" + Num(x2) + "\" y2=\"" + Num(y2) +
           "\" stroke=\"" + stroke + "\" stroke-width=\"" + Num(width) + "\"/>\n";
}

// Writes black Arial text. anchor is the SVG text-anchor ("start", "middle" or "end"), so x is the
// text's left, centre or right, and y is its baseline. The text is escaped; transform is written
// as given.
void Text(std::string& svg, double x, double y, const std::string& text, double size, const char* anchor,
          bool bold = false, const std::string& transform = std::string())
{
    svg += "<text x=\"" + Num(x) + "\" y=\"" + Num(y) + "\" font-family=\"Arial\" font-size=\"" + Num(size) + "\"";
    if (bold)
        svg += " font-weight=\"bold\"";
    svg += std::string(" text-anchor=\"") + anchor + "\" fill=\"#000000\"";
    if (!transform.empty())
        svg += " transform=\"" + transform + "\"";
    svg += ">" + Escape(text) + "</text>\n";
}

} // namespace

ChartPictureSpec EslamiPictureSpec()
{
    ChartPictureSpec spec;
    spec.title = "Eslami-Fellenius Soil Profiling Chart";
    // The labels sit on the decade marks from logMin on. Chart x -3 is 10^-3 MPa, labelled "1" in
    // KPa, and there are four labels for the decades -3 to 0.
    spec.x = PictureAxis{-3, 0, {"1", "10", "100", "1000"}, "Sleeve Friction, fs (KPa)"};
    spec.y = PictureAxis{-1, 2, {"0.1", "1", "10", "100"}, "Effective Cone Resistance, qE (MPa)"};
    spec.layout = &kClassChartLayout;
    return spec;
}

ChartPictureSpec RobertsonPictureSpec()
{
    ChartPictureSpec spec;
    spec.title = "Robertson (1991) Soil Behaviour Type Chart";
    spec.x = PictureAxis{-1, 1, {"0.1", "1", "10"}, "Normalized Friction Ratio, Fr (%)"};
    spec.y = PictureAxis{0, 3, {"1", "10", "100", "1000"}, "Normalized Cone Resistance, Qt"};
    spec.layout = &kClassRobLayout;
    return spec;
}

std::vector<std::string> EslamiLegend(const ClassificationChart& chart)
{
    std::vector<std::string> names;
    // Region numbers run from 1 to RegionCount, so each name's index is its number minus 1, the
    // order PictureRegionsOf reads them in.
    for (int number = 1; number <= chart.RegionCount(); ++number)
        names.push_back(chart.Region(number).SoilType);
    return names;
}

std::vector<std::string> RobertsonLegend(const ClassificationChart& chart)
{
    static const char* const kNames[] = {"Sensitive",   "Organic", "Clay",        "Silty Clay",
                                         "Silty Sand",  "Sand",    "Gravel/Sand", "Clayey Sand",
                                         "Very Stiff, Fine Grained"};
    std::vector<std::string> names;
    for (int number = 1; number <= chart.RegionCount(); ++number)
        names.push_back(number <= 9 ? kNames[number - 1] : std::string());
    return names;
}

namespace {

std::vector<PictureRegion> PictureRegionsOf(const ClassificationChart& chart, const std::vector<std::string>& names,
                                            int32_t (*colourOf)(int))
{
    // Each region's vertices are a slice of the chart's shared vertex list: Points entries
    // starting at FirstPoint. names needs one entry per region. colourOf, when given, replaces the
    // file's colour with one chosen by the region number.
    std::vector<PictureRegion> regions;
    for (int number = 1; number <= chart.RegionCount(); ++number) {
        const ChartRegion& r = chart.Region(number);
        PictureRegion picture;
        picture.Name = names[static_cast<std::size_t>(number - 1)];
        picture.Color = colourOf != nullptr ? colourOf(number) : r.Color;
        for (int i = 0; i < r.Points; ++i) {
            const ChartVertex& v = chart.Vertices()[static_cast<std::size_t>(r.FirstPoint + i)];
            picture.Vertices.emplace_back(v.X, v.Y);
        }
        regions.push_back(std::move(picture));
    }
    return regions;
}

} // namespace

std::vector<PictureRegion> EslamiPictureRegions(const ClassificationChart& chart)
{
    return PictureRegionsOf(chart, EslamiLegend(chart), nullptr);
}

std::vector<PictureRegion> RobertsonPictureRegions(const ClassificationChart& chart)
{
    return PictureRegionsOf(chart, RobertsonLegend(chart), RobertsonSoilColor);
}

std::pair<double, double> RegionLabelPoint(const PictureRegion& region, const ChartPictureSpec& spec)
{
    const std::vector<Point> clipped = ClipToFrame(region.Vertices, spec);
    // A region with no area inside the frame gets its first vertex, or the frame's lower left
    // corner when it has no vertices at all.
    if (clipped.size() < 3)
        return region.Vertices.empty() ? Point{spec.x.logMin, spec.y.logMin} : region.Vertices.front();
    // Searched on the page, where distances are what the eye sees.
    const std::vector<Point> ring = PageRing(clipped, spec);
    double minX = ring[0].first, maxX = minX, minY = ring[0].second, maxY = minY;
    for (const Point& p : ring) {
        minX = std::min(minX, p.first);
        maxX = std::max(maxX, p.first);
        minY = std::min(minY, p.second);
        maxY = std::max(maxY, p.second);
    }
    // Samples an 81 by 81 grid over the ring's bounding box and keeps the inside point farthest
    // from every edge, so the number stays clear of the outline even in thin or concave regions.
    // If no sample falls inside, ring[0] stays the answer.
    constexpr int kSteps = 80;
    Point best = ring[0];
    double bestDistance = -1;
    for (int i = 0; i <= kSteps; ++i) {
        for (int j = 0; j <= kSteps; ++j) {
            const Point p{minX + (maxX - minX) * i / kSteps, minY + (maxY - minY) * j / kSteps};
            if (!InsideRing(ring, p))
                continue;
            const double d = DistanceToRing(ring, p);
            if (d > bestDistance) {
                bestDistance = d;
                best = p;
            }
        }
    }
    // Back to chart coordinates.
    const Frame f = FrameOf(spec);
    // Inverts ToPage: the page point becomes a fraction of the frame, with y measured up from the
    // bottom, then a chart coordinate between logMin and logMax.
    const double fx = (best.first - f.left) / (f.right - f.left);
    const double fy = (f.bottom - best.second) / (f.bottom - f.top);
    return {spec.x.logMin + fx * (spec.x.logMax - spec.x.logMin), spec.y.logMin + fy * (spec.y.logMax - spec.y.logMin)};
}

std::string ChartPictureSvg(const std::vector<PictureRegion>& regions, const ChartPictureSpec& spec, bool colour)
{
    const Frame f = FrameOf(spec);
    std::string svg;
    svg += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    svg += "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.2\" baseProfile=\"tiny\" width=\"" +
           Num(kPageWidth) + "\" height=\"" + Num(kPageHeight) + "\" viewBox=\"0 0 " + Num(kPageWidth) + " " +
           Num(kPageHeight) + "\" preserveAspectRatio=\"none\">\n";
    svg += "<title>" + Escape(spec.title) + "</title>\n";
    svg += "<rect x=\"0\" y=\"0\" width=\"" + Num(kPageWidth) + "\" height=\"" + Num(kPageHeight) +
           "\" fill=\"#ffffff\"/>\n";

    // The regions, clipped to the frame.
    std::vector<std::vector<Point>> rings;
    for (const PictureRegion& region : regions) {
        const std::vector<Point> clipped = ClipToFrame(region.Vertices, spec);
        // rings stays index-aligned with regions; an empty ring marks a region that the fills,
        // outlines and numbers all skip.
        rings.push_back(clipped.size() >= 3 ? PageRing(clipped, spec) : std::vector<Point>());
    }
    for (std::size_t k = 0; k < regions.size(); ++k) {
        if (rings[k].empty())
            continue;
        // The fill is the region's colour mixed toward white with Lighter, so the grid and black
        // text stay readable; black and white pages fill with white.
        const std::string fill = colour ? HexColour(Lighter(regions[k].Color, 0.45)) : std::string("#ffffff");
        svg += "<polygon points=\"" + PointsAttribute(rings[k]) + "\" fill=\"" + fill + "\" stroke=\"none\"/>\n";
    }

    // Grid: every decade and the marks 2..9 within it.
    const char* minorStroke = colour ? "#8c8c8c" : "#b4b4b4";
    for (int axis = 0; axis < 2; ++axis) {
        const PictureAxis& a = axis == 0 ? spec.x : spec.y;
        // Decades run from floor(logMin) up to but not including ceil(logMax), with one line at d
        // + log10(m) for m from 1 to 9. For Eslami's x axis from -3 to 0, these are decades -3, -2
        // and -1; m = 1 in decade -3 gives -3, equal to logMin, so it is skipped. Lines on the
        // frame's edges are left to the frame rectangle.
        for (int d = static_cast<int>(std::floor(a.logMin)); d < static_cast<int>(std::ceil(a.logMax)); ++d) {
            for (int m = 1; m <= 9; ++m) {
                const double v = d + std::log10(static_cast<double>(m));
                if (v <= a.logMin || v >= a.logMax)
                    continue;
                // Decade lines are darker and thicker than the lines for 2 to 9.
                const char* stroke = m == 1 ? "#505050" : minorStroke;
                const double width = m == 1 ? 1.2 : 0.6;
                if (axis == 0) {
                    const double x = ToPage(spec, f, {v, spec.y.logMin}).first;
                    Line(svg, x, f.top, x, f.bottom, stroke, width);
                } else {
                    const double y = ToPage(spec, f, {spec.x.logMin, v}).second;
                    Line(svg, f.left, y, f.right, y, stroke, width);
                }
            }
        }
    }

    // Region outlines over the grid, then the frame.
    for (const std::vector<Point>& ring : rings)
        if (!ring.empty())
            svg += "<polygon points=\"" + PointsAttribute(ring) + "\" fill=\"none\" stroke=\"#000000\" "
                   "stroke-width=\"2.2\"/>\n";
    // The frame is drawn after the outlines, so its stroke covers the region edges that clipping
    // laid along the frame.
    svg += "<rect x=\"" + Num(f.left) + "\" y=\"" + Num(f.top) + "\" width=\"" + Num(f.right - f.left) +
           "\" height=\"" + Num(f.bottom - f.top) + "\" fill=\"none\" stroke=\"#000000\" stroke-width=\"2.5\"/>\n";

    // Decade labels and axis titles.
    for (std::size_t k = 0; k < spec.x.decadeLabels.size(); ++k) {
        // The k-th label belongs to the decade mark logMin + k.
        const double x = ToPage(spec, f, {spec.x.logMin + static_cast<double>(k), spec.y.logMin}).first;
        Line(svg, x, f.bottom, x, f.bottom + 8, "#000000", 1.5);
        Text(svg, x, f.bottom + 30, spec.x.decadeLabels[k], kLabelFont, "middle");
    }
    Text(svg, (f.left + f.right) / 2, f.bottom + 64, spec.x.title, kLabelFont, "middle", true);
    for (std::size_t k = 0; k < spec.y.decadeLabels.size(); ++k) {
        const double y = ToPage(spec, f, {spec.x.logMin, spec.y.logMin + static_cast<double>(k)}).second;
        Line(svg, f.left - 8, y, f.left, y, "#000000", 1.5);
        // The baseline is lowered by 0.35 of the font size so the label's digits sit centred on
        // the tick.
        Text(svg, f.left - 11, y + kLabelFont * 0.35, spec.y.decadeLabels[k], kLabelFont, "end");
    }
    const double titleX = f.left - 80;
    const double titleY = (f.top + f.bottom) / 2;
    // Rotated -90 degrees about its own anchor point, so the title reads bottom to top, centred at
    // the same place.
    Text(svg, titleX, titleY, spec.y.title, kLabelFont, "middle", true,
         "rotate(-90 " + Num(titleX) + " " + Num(titleY) + ")");

    // The region numbers.
    for (std::size_t k = 0; k < regions.size(); ++k) {
        if (rings[k].empty())
            continue;
        // The number k + 1 matches the legend row and the chart's region number, since the regions
        // are kept in chart order. RegionLabelPoint clips the region again on its own.
        const Point at = ToPage(spec, f, RegionLabelPoint(regions[k], spec));
        Text(svg, at.first, at.second + kRegionNumberFont * 0.35, std::to_string(k + 1), kRegionNumberFont, "middle",
             true);
    }

    // The title above, the legend below the chart (the page's own).
    Text(svg, (f.left + f.right) / 2, f.top - 60, spec.title, kTitleFont, "middle", true);
    // The legend starts 150 below the frame, under the x labels at bottom + 30 and the axis title
    // at bottom + 64.
    double y = f.bottom + 150;
    for (std::size_t k = 0; k < regions.size(); ++k, y += kLegendStep) {
        const std::string fill = colour ? HexColour(Lighter(regions[k].Color, 0.45)) : std::string("#ffffff");
        // The swatch runs from 18 above the row's baseline to 4 below it.
        svg += "<rect x=\"" + Num(f.left) + "\" y=\"" + Num(y - 18) + "\" width=\"36\" height=\"22\" fill=\"" + fill +
               "\" stroke=\"#000000\" stroke-width=\"1.5\"/>\n";
        Text(svg, f.left + 56, y, std::to_string(k + 1) + "  " + regions[k].Name, kLegendFont, "start");
    }
    svg += "</svg>\n";
    return svg;
}

} // namespace sondrix
