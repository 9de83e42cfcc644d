/*
 * Reads a soil classification chart from a text file of numbers and classifies a reading against
 * it. The file gives a point count, each point as number, Fr and Qt, a region count, each region's
 * vertex count, then each vertex as a point number. NumberStream hands these out in order and
 * keeps the reason of the first failure, which Refused turns into the result's error. The chart
 * keeps vertices in region order as ChartLog10 of Fr and Qt. The remaining functions map a soil
 * code to a name or colour, and a reading to a code.
 */
#include "results/robertson_chart.h"

#include "base/number_text.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <limits>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

namespace sondrix {

namespace {

// Any run of these splits two numbers, so ",," or ", " between values is one gap, not an empty
// field.
bool IsSeparator(char c) { return c == ',' || c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The file's numbers one after the other; a failure ends the read with the
// reason in `problem`.
class NumberStream {
public:
    explicit NumberStream(std::string text) : text_(std::move(text)) {}

    // The next number, or nothing at the end of the file or at a text that
    // is no number (then `problem` says which).
    std::optional<double> Next(const std::string& what)
    {
        while (pos_ < text_.size() && IsSeparator(text_[pos_]))
            ++pos_;
        // Example: a file holding only "3" fails here with "the file ends after 1 numbers, before
        // the point number of entry 1 of the points".
        if (pos_ >= text_.size()) {
            problem = "the file ends after " + std::to_string(read_) + " numbers, before " + what;
            return std::nullopt;
        }
        const std::size_t start = pos_;
        while (pos_ < text_.size() && !IsSeparator(text_[pos_]))
            ++pos_;
        std::string_view token(text_.data() + start, pos_ - start);
        // Kept as written, so the message shows a leading '+' the parse below strips.
        const std::string shown(token);
        // std::from_chars refuses a leading '+', so it is dropped before parsing.
        if (!token.empty() && token.front() == '+')
            token.remove_prefix(1);
        double value = 0;
        const auto [end, ec] = std::from_chars(token.data(), token.data() + token.size(), value);
        // Refuses a partly parsed token such as "1.5x" and the infinities and NaN that from_chars
        // accepts; read_ counts only numbers taken.
        if (ec != std::errc() || end != token.data() + token.size() || !std::isfinite(value)) {
            problem = "\"" + shown + "\" (" + what + ") is not a number";
            return std::nullopt;
        }
        ++read_;
        return value;
    }

    // The next number as a whole number of at least `minimum`.
    std::optional<int64_t> NextWhole(const std::string& what, int64_t minimum, int64_t maximum)
    {
        const std::optional<double> value = Next(what);
        if (!value)
            return std::nullopt;
        int64_t whole = 0;
        try {
            // An overflow becomes one past maximum, so the range check below refuses it with the
            // usual message.
            whole = CLng(*value);
        } catch (const std::overflow_error&) {
            whole = maximum + 1;
        }
        if (whole < minimum || whole > maximum) {
            problem = what + " is " + NumText(*value) + ", outside " + std::to_string(minimum) + ".." +
                      std::to_string(maximum);
            return std::nullopt;
        }
        return whole;
    }

    // Set on each failure; the caller reads it once Next or NextWhole returns nothing.
    std::string problem;

private:
    std::string text_;
    std::size_t pos_ = 0;
    std::size_t read_ = 0;
};

// The result carries only the error; its chart stays empty.
ChartReadResult Refused(const std::string& path, const std::string& reason)
{
    ChartReadResult result;
    result.error = "The soil description file \"" + path + "\" cannot be used: " + reason + ".";
    return result;
}

struct ChartPoint {
    float fr = 0;
    float qt = 0;
    // Tells a point the file never listed from one it gave as 0, 0.
    bool given = false;
};

} // namespace

std::string_view RobertsonSoilName(int code)
{
    static constexpr std::array<std::string_view, 10> names = {
        "Out of Range", "Sensitive Soil", "Organic Soil", "Clay",   "Silty Clay",
        "Silty Sand",   "Sand",           "Gravel/Sand",  "Clayey Sand", "Very Stiff Clay"};
    // Codes 0..9 have names; any other gives an empty view.
    if (code < 0 || code >= static_cast<int>(names.size()))
        return std::string_view();
    return names[static_cast<std::size_t>(code)];
}

int32_t RobertsonSoilColor(int code)
{
    static const std::array<int32_t, 9> colours = {0x0000FF, 0x000000, 0xFF0000, 0xFF00FF, 0x00FF00,
                                                   0x00FFFF, 0x808080, 0x008080, 0xFF8080};
    // Codes 1..9 index the table at code - 1; 0 and any other code give the fallback value.
    if (code < 1 || code > static_cast<int>(colours.size()))
        return 0xFFFFFF;
    return colours[static_cast<std::size_t>(code - 1)];
}

ChartReadResult ReadRobertsonChart(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return Refused(path, "it cannot be read");
    // The whole file is read at once; binary mode keeps every byte, and '\r' is a separator
    // anyway.
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad())
        return Refused(path, "it cannot be read");
    NumberStream numbers(std::move(text));
    // Point numbers may reach the int32 maximum; region and vertex counts the int16 maximum.
    constexpr int64_t kMaxLong = std::numeric_limits<int32_t>::max();
    constexpr int64_t kMaxInteger = std::numeric_limits<int16_t>::max();

    const std::optional<int64_t> pointCount = numbers.NextWhole("the number of points", 1, kMaxLong);
    if (!pointCount)
        return Refused(path, numbers.problem);
    // The entries are gathered before the table is made, so that a count far
    // beyond what the file holds fails at its end instead of allocating.
    struct Entry {
        int64_t number;
        float fr;
        float qt;
    };
    std::vector<Entry> entries;
    for (int64_t i = 1; i <= *pointCount; ++i) {
        const std::string entry = "entry " + std::to_string(i) + " of the points";
        // A point number may repeat: the later entry overwrites the earlier, and a number left out
        // stays not given.
        const std::optional<int64_t> number = numbers.NextWhole("the point number of " + entry, 1, *pointCount);
        if (!number)
            return Refused(path, numbers.problem);
        const std::optional<double> fr = numbers.Next("the Fr of " + entry);
        if (!fr)
            return Refused(path, numbers.problem);
        const std::optional<double> qt = numbers.Next("the Qt of " + entry);
        if (!qt)
            return Refused(path, numbers.problem);
        entries.push_back(Entry{*number, static_cast<float>(*fr), static_cast<float>(*qt)});
    }
    std::vector<ChartPoint> points(static_cast<std::size_t>(*pointCount));
    for (const Entry& e : entries)
        points[static_cast<std::size_t>(e.number - 1)] = ChartPoint{e.fr, e.qt, true};

    // Reached only after every point entry parsed, so a too-large count has already failed at the
    // file's end.
    const std::optional<int64_t> regionCount = numbers.NextWhole("the number of regions", 1, kMaxInteger);
    if (!regionCount)
        return Refused(path, numbers.problem);
    std::vector<ChartRegion> regions(static_cast<std::size_t>(*regionCount));
    int32_t firstPoint = 0;
    for (std::size_t r = 0; r < regions.size(); ++r) {
        const std::optional<int64_t> count =
            numbers.NextWhole("the vertex count of region " + std::to_string(r + 1), 1, kMaxInteger);
        if (!count)
            return Refused(path, numbers.problem);
        regions[r].Points = static_cast<int32_t>(*count);
        // Each region starts where the one before ends: counts 4 and 3 give FirstPoint 0 and 4. At
        // most 32767 regions of 32767 vertices sum to under 2^31, so the int32 sum holds.
        regions[r].FirstPoint = firstPoint;
        firstPoint += regions[r].Points;
    }

    // Filled in region order, so region r's vertices sit at FirstPoint .. FirstPoint + Points - 1.
    std::vector<ChartVertex> vertices;
    for (std::size_t r = 0; r < regions.size(); ++r) {
        for (int32_t k = 1; k <= regions[r].Points; ++k) {
            const std::string vertex = "vertex " + std::to_string(k) + " of region " + std::to_string(r + 1);
            const std::optional<int64_t> number = numbers.NextWhole("the point number of " + vertex, 1, *pointCount);
            if (!number)
                return Refused(path, numbers.problem);
            const ChartPoint& p = points[static_cast<std::size_t>(*number - 1)];
            const std::string which = vertex + " is point " + std::to_string(*number);
            if (!p.given)
                return Refused(path, which + ", which the file never gives");
            // A vertex point at zero or below cannot go on the log axes, so the whole file is
            // refused.
            if (!(p.fr > 0) || !(p.qt > 0))
                return Refused(path, which + ", whose Fr " + NumText(p.fr) + " or Qt " + NumText(p.qt) +
                                         " has no logarithm");
            vertices.push_back(ChartVertex{static_cast<float>(ChartLog10(p.fr)), static_cast<float>(ChartLog10(p.qt))});
        }
    }

    ChartReadResult result;
    result.chart.emplace(std::move(regions), std::move(vertices));
    return result;
}

int RobertsonChartSoilType(const ClassificationChart& chart, double qt, double fs, double u0, double sigmaV)
{
    // Example: qt 5000, sigmaV 100, u0 50, fs 50 give net 4900 and effective 50, so Fr = 100 x 50
    // / 4900 ≈ 1.02 and Q = 98, inside the bounds and looked up as they are.
    const double net = qt - sigmaV;
    const double effective = sigmaV - u0;
    // Code 0 is the result for a reading that cannot be placed: a non-finite input or a zero
    // divisor.
    if (!std::isfinite(fs) || !std::isfinite(net) || !std::isfinite(effective) || net == 0 || effective == 0)
        return 0;
    LogAxisValue fr{100 * fs / net};
    LogAxisValue q{net / effective};
    // A tiny divisor can overflow a ratio to infinity, which also gives 0.
    if (!std::isfinite(fr.value) || !std::isfinite(q.value))
        return 0;
    // Ratios beyond the chart are clamped to its edge constants; a negative ratio falls under the
    // lower bound and is clamped too.
    if (fr.value <= 0.1)
        fr = kRobertsonLeastFr;
    if (fr.value >= 10)
        fr = kRobertsonMostFr;
    if (q.value <= 1)
        q = kRobertsonLeastQt;
    if (q.value >= 1000)
        q = kRobertsonMostQt;
    return ChartRegionOfLogs(chart, fr, q);
}

} // namespace sondrix
