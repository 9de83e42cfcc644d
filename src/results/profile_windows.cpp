#include "results/profile_windows.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace sondrix {

namespace {

// What a run of readings contributes to a window's mean.
struct Aggregate {
    double sum = 0;
    double logSum = 0; // of the magnitudes of the non-zero readings
    int64_t zeros = 0;
    int64_t negatives = 0;
    double min = std::numeric_limits<double>::infinity();
    double max = -std::numeric_limits<double>::infinity();

    void Add(double x)
    {
        sum += x;
        if (x == 0) {
            ++zeros;
        } else {
            logSum += std::log(std::fabs(x));
            if (x < 0)
                ++negatives;
        }
        min = std::min(min, x);
        max = std::max(max, x);
    }
    static Aggregate Join(const Aggregate& a, const Aggregate& b)
    {
        Aggregate j;
        j.sum = a.sum + b.sum;
        j.logSum = a.logSum + b.logSum;
        j.zeros = a.zeros + b.zeros;
        j.negatives = a.negatives + b.negatives;
        j.min = std::min(a.min, b.min);
        j.max = std::max(a.max, b.max);
        return j;
    }
};

double MeanOf(const Aggregate& a, int64_t n, WindowMean mean)
{
    const double count = static_cast<double>(n);
    const double arithmetic = a.sum / count;
    if (mean == WindowMean::Arithmetic)
        return arithmetic;
    if (a.zeros > 0)
        return mean == WindowMean::Geometric ? 0.0 : arithmetic;
    if (a.negatives % 2 != 0)
        return arithmetic;
    const double geometric = std::exp(a.logSum / count);
    // The root of a product of positive readings lies within them; the
    // logarithms may leave it a rounding outside.
    if (a.negatives == 0)
        return std::clamp(geometric, a.min, a.max);
    return geometric;
}

} // namespace

ProfileWindows MakeProfileWindows(int64_t readings, int64_t points, int64_t step)
{
    ProfileWindows w;
    w.readings = std::max<int64_t>(readings, 0);
    w.points = std::max<int64_t>(points, 1);
    w.step = std::max<int64_t>(step, 1);
    w.half = w.points / 2;
    const double slots = std::nearbyint(static_cast<double>(w.readings) / static_cast<double>(w.step) -
                                        static_cast<double>(w.half));
    w.slots = slots > 0 ? static_cast<int64_t>(slots) : 0;
    int64_t averaged = w.slots - w.points + 1;
    // A window must end at or before the last reading.
    const int64_t fitting = w.readings >= w.points ? (w.readings - w.points) / w.step + 1 : 0;
    w.averaged = std::clamp<int64_t>(std::min(averaged, fitting), 0, w.slots);
    return w;
}

std::vector<double> WindowMeans(const std::vector<double>& values, const ProfileWindows& windows, WindowMean mean)
{
    const int64_t count = windows.averaged;
    std::vector<double> means(static_cast<std::size_t>(std::max<int64_t>(count, 0)), 0.0);
    if (count <= 0)
        return means;
    const int64_t n = windows.points;
    const int64_t size = static_cast<int64_t>(values.size());
    if (n == 1) {
        for (int64_t k = 0; k < count; ++k) {
            const int64_t j = windows.First(k);
            means[static_cast<std::size_t>(k)] = j < size ? values[static_cast<std::size_t>(j)] : 0.0;
        }
        return means;
    }

    // fromStart[j]: readings from the start of j's block up to j;
    // toEnd[j]: readings from j to the end of its block.
    const int64_t used = std::min(size, windows.First(count - 1) + n);
    std::vector<Aggregate> fromStart(static_cast<std::size_t>(used));
    std::vector<Aggregate> toEnd(static_cast<std::size_t>(used));
    for (int64_t j = 0; j < used; ++j) {
        Aggregate a = (j % n == 0) ? Aggregate{} : fromStart[static_cast<std::size_t>(j - 1)];
        a.Add(values[static_cast<std::size_t>(j)]);
        fromStart[static_cast<std::size_t>(j)] = a;
    }
    for (int64_t j = used - 1; j >= 0; --j) {
        const bool blockEnd = (j + 1) % n == 0 || j == used - 1;
        Aggregate a = blockEnd ? Aggregate{} : toEnd[static_cast<std::size_t>(j + 1)];
        a.Add(values[static_cast<std::size_t>(j)]);
        toEnd[static_cast<std::size_t>(j)] = a;
    }
    for (int64_t k = 0; k < count; ++k) {
        const int64_t first = windows.First(k);
        const int64_t last = first + n - 1;
        if (last >= used)
            break;
        const Aggregate a = first % n == 0
                                ? toEnd[static_cast<std::size_t>(first)]
                                : Aggregate::Join(toEnd[static_cast<std::size_t>(first)],
                                                  fromStart[static_cast<std::size_t>(last)]);
        means[static_cast<std::size_t>(k)] = MeanOf(a, n, mean);
    }
    return means;
}

std::vector<double> ShiftedWindowMeans(const std::vector<double>& values, const ProfileWindows& windows,
                                       double shift)
{
    if (windows.points == 1)
        return WindowMeans(values, windows, WindowMean::Arithmetic);
    std::vector<double> shifted(values.size());
    for (std::size_t j = 0; j < values.size(); ++j)
        shifted[j] = values[j] + shift;
    std::vector<double> means = WindowMeans(shifted, windows, WindowMean::GeometricWherePositive);
    for (double& m : means)
        m = (m - shift) + 0.0; // + 0.0 turns -0 into 0
    return means;
}

} // namespace sondrix
