// Writes the two classification chart files that lie beside the program,
// "e-f.cla" (Eslami-Fellenius) and "Robrtsn.dta" (Robertson), from the
// published chart geometry below. This file is the one source of that
// geometry: the chart files are its output, and the chart pictures are drawn
// from the chart files, so picture and classifier always agree.
//
//     make_chart_files OUTPUT_FOLDER
//
// Regenerate after a change with `make_chart_files data` from the source
// folder; a test checks that the files in data/ are this program's output.

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

// ---- Number text ----------------------------------------------------------

// Nine significant digits (enough for a single-precision reader), "." as the
// decimal point whatever the locale, no exponent in the charts' ranges.
std::string Number(double value)
{
    std::array<char, 64> buffer{};
    const auto [end, ec] =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::general, 9);
    if (ec != std::errc())
        throw std::runtime_error("number does not fit");
    const std::string text(buffer.data(), end);
    if (text.find('e') != std::string::npos)
        throw std::runtime_error("unexpected exponent in " + text);
    return text;
}

void WriteFile(const std::filesystem::path& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    if (!out)
        throw std::runtime_error("cannot write " + path.string());
}

// ---- Eslami-Fellenius ------------------------------------------------------
//
// Eslami and Fellenius (1997): sleeve friction fs against effective cone
// resistance qE = qt - u2, log-log, fs 1 to 1000 kPa, qE 0.1 to 100 MPa.
// Every boundary is a straight line in log-log. Zones 4a (sandy silt) and 4b
// (silty sand) are one region here; the pile method takes the conservative
// CS of 4b for it.

struct EslamiRegion {
    const char* soilType;
    const char* color;  // &HBBGGRR as six hexadecimal digits
    const char* cs;     // shaft correlation coefficient
    std::vector<std::pair<double, double>> vertices; // (fs kPa, qE MPa)
};

std::string EslamiChartText()
{
    const std::vector<EslamiRegion> regions = {
        {"Soft-Sensitive", "800080", "0.08", {{1, 0.1}, {1, 1}, {12, 1}, {12, 0.1}}},
        {"Clay", "FF0000", "0.05", {{12, 0.1}, {12, 1}, {1000, 3}, {1000, 0.1}}},
        {"Silty Clay-Stiff Clay", "00A000", "0.025", {{8, 1}, {1000, 10}, {1000, 3}, {12, 1}}},
        {"Silty Sand-Sandy Silt", "00C8FF", "0.01", {{3, 1}, {1000, 30}, {1000, 10}, {8, 1}}},
        {"Sand", "0000FF", "0.004", {{1, 1}, {1, 100}, {1000, 100}, {1000, 30}, {3, 1}}},
    };

    std::string text;
    text += "; Eslami-Fellenius soil profiling chart, after Eslami and Fellenius (1997).\r\n";
    text += "; x: sleeve friction fs in MPa, y: effective cone resistance qt - u2 in MPa, both logarithmic.\r\n";
    text += "; c: shaft correlation coefficient CS of the Eslami-Fellenius pile method.\r\n";
    text += "; Written by tools/make_chart_files.cpp; change the geometry there, not here.\r\n";
    text += "[Settings]\r\n";
    text += "Regions=" + std::to_string(regions.size()) + "\r\n";
    text += "X-Log=True\r\n";
    text += "Y-Log=True\r\n";
    for (std::size_t i = 0; i < regions.size(); ++i) {
        const EslamiRegion& r = regions[i];
        text += "\r\n[Region" + std::to_string(i + 1) + "]\r\n";
        text += std::string("SoilType=") + r.soilType + "\r\n";
        text += std::string("color=") + r.color + "\r\n";
        text += std::string("c=") + r.cs + "\r\n";
        text += "points=" + std::to_string(r.vertices.size()) + "\r\n";
        for (std::size_t p = 0; p < r.vertices.size(); ++p) {
            const std::string key = "pt" + std::to_string(p + 1);
            text += key + ".x=" + Number(r.vertices[p].first / 1000.0) + "\r\n";
            text += key + ".y=" + Number(r.vertices[p].second) + "\r\n";
        }
    }
    return text;
}

// ---- Robertson -------------------------------------------------------------
//
// Robertson (1990, 1991) normalised chart: normalised friction ratio Fr in %
// (x, 0.1 to 10) against normalised cone resistance Qt (y, 1 to 1000), both
// logarithmic. In the log plane u = log10 Fr, v = log10 Qt:
//   zones 2 to 7 are bounded by circles of the soil behaviour type index
//     Ic = sqrt((3.47 - v)^2 + (u + 1.22)^2): 1.31, 2.05, 2.60, 2.95, 3.60
//     (Robertson and Wride 1998);
//   zone 1 lies below Qt = 12 exp(-1.4 Fr);
//   zones 8 and 9 lie above Qt = 1 / (0.005 (Fr - 1) - 0.0003 (Fr - 1)^2 - 0.002),
//     divided by Fr = 4.5 %.
// The curves are traced with vertices close enough that the polygon never
// strays more than kTolerance log cycles from the curve.

constexpr double kCentreU = -1.22;
constexpr double kCentreV = 3.47;
constexpr double kMinU = -1, kMaxU = 1, kMinV = 0, kMaxV = 3;
constexpr double kTolerance = 1e-4;
constexpr double kMaxSegment = 0.05;

struct Point {
    double u, v;
};

double Zone1CurveV(double u) { return std::log10(12.0 * std::exp(-1.4 * std::pow(10.0, u))); }

double Zone89Denominator(double fr)
{
    const double t = fr - 1;
    return 0.005 * t - 0.0003 * t * t - 0.002;
}

// Infinite where the curve does not exist (left of about 1.41 %).
double Zone89CurveV(double u)
{
    const double g = Zone89Denominator(std::pow(10.0, u));
    return g > 0 ? -std::log10(g) : INFINITY;
}

using CurveFn = std::function<Point(double)>;

CurveFn Arc(double ic)
{
    return [ic](double phi) { return Point{kCentreU + ic * std::sin(phi), kCentreV - ic * std::cos(phi)}; };
}
Point Zone1At(double u) { return {u, Zone1CurveV(u)}; }
Point Zone89At(double u) { return {u, Zone89CurveV(u)}; }

// The root of f between a and b, where f changes sign.
double Bisect(const std::function<double(double)>& f, double a, double b)
{
    double fa = f(a);
    if ((fa > 0) == (f(b) > 0))
        throw std::runtime_error("no sign change");
    for (int i = 0; i < 200; ++i) {
        const double m = 0.5 * (a + b);
        const double fm = f(m);
        if ((fm > 0) == (fa > 0)) {
            a = m;
            fa = fm;
        } else {
            b = m;
        }
    }
    return 0.5 * (a + b);
}

// The single sign change of f over [a, b], found by a fine scan.
double OnlyRoot(const std::function<double(double)>& f, double a, double b)
{
    const int steps = 20000;
    std::vector<double> roots;
    double previous = f(a);
    for (int i = 1; i <= steps; ++i) {
        const double t = a + (b - a) * i / steps;
        const double value = f(t);
        if ((value > 0) != (previous > 0))
            roots.push_back(Bisect(f, a + (b - a) * (i - 1) / steps, t));
        previous = value;
    }
    if (roots.size() != 1)
        throw std::runtime_error("expected one crossing, found " + std::to_string(roots.size()));
    return roots.front();
}

class RobertsonGeometry {
public:
    // A chart point given in the file's values.
    int AddValues(double fr, double qt)
    {
        values_.push_back({fr, qt});
        return static_cast<int>(values_.size()) - 1;
    }
    // A chart point given in the log plane; a coordinate on the frame stays
    // exactly on it.
    int AddLog(Point p)
    {
        return AddValues(SnapToFrame(p.u, kMinU, kMaxU), SnapToFrame(p.v, kMinV, kMaxV));
    }

    struct Break {
        double t;
        int point;
    };

    // The points along a curve from its first break to its last, all breaks
    // included, with traced points between them.
    std::vector<int> Trace(const CurveFn& curve, std::vector<Break> breaks)
    {
        std::sort(breaks.begin(), breaks.end(), [](const Break& a, const Break& b) { return a.t < b.t; });
        std::vector<int> points{breaks.front().point};
        for (std::size_t i = 1; i < breaks.size(); ++i) {
            if (!(breaks[i].t > breaks[i - 1].t))
                throw std::runtime_error("breaks out of order");
            Refine(curve, breaks[i - 1].t, breaks[i].t, points);
            points.push_back(breaks[i].point);
        }
        return points;
    }

    const std::vector<std::pair<double, double>>& Values() const { return values_; }

private:
    // The file's value of a log-plane coordinate; the frame lines (and any
    // other whole power of ten) come out exact: 0.1, 1, 10, 1000.
    static double SnapToFrame(double logValue, double, double)
    {
        const double whole = std::round(logValue);
        return std::pow(10.0, std::fabs(logValue - whole) < 1e-12 ? whole : logValue);
    }

    // Adds the traced points strictly between t0 and t1.
    void Refine(const CurveFn& curve, double t0, double t1, std::vector<int>& points, int depth = 0)
    {
        const Point a = curve(t0), b = curve(t1);
        const double length = std::hypot(b.u - a.u, b.v - a.v);
        double deviation = 0;
        for (double f : {0.25, 0.5, 0.75}) {
            const Point m = curve(t0 + f * (t1 - t0));
            const double cross = (b.u - a.u) * (m.v - a.v) - (b.v - a.v) * (m.u - a.u);
            deviation = std::max(deviation, length > 0 ? std::fabs(cross) / length : std::hypot(m.u - a.u, m.v - a.v));
        }
        if ((deviation <= kTolerance && length <= kMaxSegment) || depth > 30)
            return;
        const double mid = 0.5 * (t0 + t1);
        Refine(curve, t0, mid, points, depth + 1);
        points.push_back(AddLog(curve(mid)));
        Refine(curve, mid, t1, points, depth + 1);
    }

    std::vector<std::pair<double, double>> values_;
};

// The points of a traced curve from point `from` to point `to`, in that order.
std::vector<int> Slice(const std::vector<int>& trace, int from, int to)
{
    const auto a = std::find(trace.begin(), trace.end(), from);
    const auto b = std::find(trace.begin(), trace.end(), to);
    if (a == trace.end() || b == trace.end())
        throw std::runtime_error("slice end not on the curve");
    std::vector<int> out;
    if (a <= b)
        out.assign(a, b + 1);
    else
        out.assign(std::make_reverse_iterator(a + 1), std::make_reverse_iterator(b));
    return out;
}

// A closed polygon from pieces that meet end to start; the last piece ends
// where the first begins.
std::vector<int> Polygon(const std::vector<std::vector<int>>& pieces)
{
    std::vector<int> ring;
    for (const std::vector<int>& piece : pieces) {
        for (int p : piece)
            if (ring.empty() || ring.back() != p)
                ring.push_back(p);
    }
    if (ring.size() > 1 && ring.front() == ring.back())
        ring.pop_back();
    if (ring.size() < 3)
        throw std::runtime_error("degenerate region");
    return ring;
}

std::string RobertsonChartText()
{
    RobertsonGeometry g;
    const double radii[] = {1.31, 2.05, 2.60, 2.95, 3.60};
    auto arc = [&](int i) { return Arc(radii[i]); };
    // Arc parameter where the circle of index i meets a frame line.
    auto arcAtU = [&](int i, double u) { return std::asin((u - kCentreU) / radii[i]); };
    auto arcAtV = [&](int i, double v) { return std::acos((kCentreV - v) / radii[i]); };
    // Arc parameter where the circle meets one of the two curves.
    auto arcMeets = [&](int i, double (*curveV)(double), double phi0, double phi1) {
        return OnlyRoot([&](double phi) {
            const Point p = Arc(radii[i])(phi);
            return p.v - curveV(p.u);
        }, phi0, phi1);
    };

    // The frame's corners.
    const int topLeft = g.AddValues(0.1, 1000), topRight = g.AddValues(10, 1000);
    const int bottomRight = g.AddValues(10, 1), bottomLeft = g.AddValues(0.1, 1);

    // Zone 1's curve: from the left edge to the bottom edge.
    const double zone1BottomU = std::log10(std::log(12.0) / 1.4);
    const int zone1Left = g.AddLog(Zone1At(kMinU));
    const int zone1Bottom = g.AddLog({zone1BottomU, kMinV});

    // The curve of zones 8 and 9: from the top edge to the right edge.
    const double zone89TopU = OnlyRoot([](double u) { return Zone89CurveV(u) - kMaxV; }, std::log10(1.5), 0.5);
    const int zone89Top = g.AddLog({zone89TopU, kMaxV});
    const int zone89Right = g.AddLog(Zone89At(kMaxU));
    const double u45 = std::log10(4.5);
    const int line45Top = g.AddValues(4.5, 1000);
    const int line45Curve = g.AddValues(4.5, 1.0 / Zone89Denominator(4.5));

    // Circle ends on the frame.
    const double phiLeft1 = arcAtU(0, kMinU), phiTop1 = arcAtV(0, kMaxV);
    const int arc1Left = g.AddLog(arc(0)(phiLeft1)), arc1Top = g.AddLog(arc(0)(phiTop1));
    const double phiLeft2 = arcAtU(1, kMinU);
    const int arc2Left = g.AddLog(arc(1)(phiLeft2));
    const double phiRight4 = arcAtU(3, kMaxU), phiRight5 = arcAtU(4, kMaxU);
    const int arc4Right = g.AddLog(arc(3)(phiRight4)), arc5Right = g.AddLog(arc(4)(phiRight5));

    // Circles meeting the curves.
    const double phi2Curve89 = arcMeets(1, Zone89CurveV, phiLeft2, arcAtV(1, kMaxV));
    const double phi3Curve89 = arcMeets(2, Zone89CurveV, arcAtU(2, kMinU), arcAtU(2, kMaxU));
    const double phi3Zone1 = arcMeets(2, Zone1CurveV, arcAtU(2, kMinU), arcAtU(2, zone1BottomU));
    const double phi4Zone1 = arcMeets(3, Zone1CurveV, arcAtU(3, kMinU), arcAtU(3, zone1BottomU));
    const double phi5Zone1 = arcMeets(4, Zone1CurveV, arcAtV(4, kMinV), arcAtU(4, zone1BottomU));
    const int arc2Curve89 = g.AddLog(arc(1)(phi2Curve89));
    const int arc3Curve89 = g.AddLog(arc(2)(phi3Curve89));
    const int arc3Zone1 = g.AddLog(arc(2)(phi3Zone1));
    const int arc4Zone1 = g.AddLog(arc(3)(phi4Zone1));
    const int arc5Zone1 = g.AddLog(arc(4)(phi5Zone1));
    if (!(arc(1)(phi2Curve89).u < u45 && arc(2)(phi3Curve89).u > u45))
        throw std::runtime_error("zone 8/9 division not between the circles");

    // The traced curves.
    const std::vector<int> zone1Curve = g.Trace(Zone1At, {{kMinU, zone1Left},
                                                          {arc(2)(phi3Zone1).u, arc3Zone1},
                                                          {arc(3)(phi4Zone1).u, arc4Zone1},
                                                          {arc(4)(phi5Zone1).u, arc5Zone1},
                                                          {zone1BottomU, zone1Bottom}});
    const std::vector<int> zone89Curve = g.Trace(Zone89At, {{zone89TopU, zone89Top},
                                                            {arc(1)(phi2Curve89).u, arc2Curve89},
                                                            {u45, line45Curve},
                                                            {arc(2)(phi3Curve89).u, arc3Curve89},
                                                            {kMaxU, zone89Right}});
    const std::vector<int> arc1 = g.Trace(arc(0), {{phiLeft1, arc1Left}, {phiTop1, arc1Top}});
    const std::vector<int> arc2 = g.Trace(arc(1), {{phiLeft2, arc2Left}, {phi2Curve89, arc2Curve89}});
    const std::vector<int> arc3 = g.Trace(arc(2), {{phi3Zone1, arc3Zone1}, {phi3Curve89, arc3Curve89}});
    const std::vector<int> arc4 = g.Trace(arc(3), {{phi4Zone1, arc4Zone1}, {phiRight4, arc4Right}});
    const std::vector<int> arc5 = g.Trace(arc(4), {{phi5Zone1, arc5Zone1}, {phiRight5, arc5Right}});

    // The nine regions, numbered as the soil names of the profiling.
    const std::vector<std::vector<int>> regions = {
        // 1 sensitive fine grained: below zone 1's curve
        Polygon({{bottomLeft, zone1Left}, Slice(zone1Curve, zone1Left, zone1Bottom), {bottomLeft}}),
        // 2 organic soils: Ic above 3.60
        Polygon({{arc5Right, bottomRight, zone1Bottom}, Slice(zone1Curve, zone1Bottom, arc5Zone1),
                 Slice(arc5, arc5Zone1, arc5Right)}),
        // 3 clays: Ic 2.95 to 3.60
        Polygon({{arc4Right, arc5Right}, Slice(arc5, arc5Right, arc5Zone1), Slice(zone1Curve, arc5Zone1, arc4Zone1),
                 Slice(arc4, arc4Zone1, arc4Right)}),
        // 4 silt mixtures: Ic 2.60 to 2.95
        Polygon({Slice(zone89Curve, arc3Curve89, zone89Right), {zone89Right, arc4Right},
                 Slice(arc4, arc4Right, arc4Zone1), Slice(zone1Curve, arc4Zone1, arc3Zone1),
                 Slice(arc3, arc3Zone1, arc3Curve89)}),
        // 5 sand mixtures: Ic 2.05 to 2.60
        Polygon({Slice(arc2, arc2Left, arc2Curve89), Slice(zone89Curve, arc2Curve89, arc3Curve89),
                 Slice(arc3, arc3Curve89, arc3Zone1), Slice(zone1Curve, arc3Zone1, zone1Left), {zone1Left, arc2Left}}),
        // 6 sands: Ic 1.31 to 2.05
        Polygon({{arc1Top, zone89Top}, Slice(zone89Curve, zone89Top, arc2Curve89), Slice(arc2, arc2Curve89, arc2Left),
                 {arc2Left, arc1Left}, Slice(arc1, arc1Left, arc1Top)}),
        // 7 gravelly sand to sand: Ic below 1.31
        Polygon({{topLeft, arc1Top}, Slice(arc1, arc1Top, arc1Left), {arc1Left, topLeft}}),
        // 8 very stiff sand to clayey sand: above the curve, left of 4.5 %
        Polygon({{zone89Top, line45Top, line45Curve}, Slice(zone89Curve, line45Curve, zone89Top)}),
        // 9 very stiff fine grained: above the curve, right of 4.5 %
        Polygon({{line45Top, topRight, zone89Right}, Slice(zone89Curve, zone89Right, line45Curve), {line45Top}}),
    };

    std::string text;
    const auto& values = g.Values();
    text += std::to_string(values.size()) + "\r\n";
    for (std::size_t i = 0; i < values.size(); ++i)
        text += std::to_string(i + 1) + "," + Number(values[i].first) + "," + Number(values[i].second) + "\r\n";
    text += std::to_string(regions.size()) + "\r\n";
    for (std::size_t r = 0; r < regions.size(); ++r)
        text += (r ? "," : "") + std::to_string(regions[r].size());
    text += "\r\n";
    // Each region's vertices start on a new line, twenty numbers to a line.
    for (const std::vector<int>& region : regions) {
        for (std::size_t p = 0; p < region.size(); ++p) {
            text += std::to_string(region[p] + 1);
            text += (p + 1 == region.size() || (p + 1) % 20 == 0) ? "\r\n" : ",";
        }
    }
    return text;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::cerr << "usage: make_chart_files OUTPUT_FOLDER\n";
        return 2;
    }
    try {
        const std::filesystem::path folder(argv[1]);
        WriteFile(folder / "e-f.cla", EslamiChartText());
        WriteFile(folder / "Robrtsn.dta", RobertsonChartText());
    } catch (const std::exception& e) {
        std::cerr << "make_chart_files: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
