#include "results/profile_windows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace sondrix {
namespace {

TEST(ProfileWindows, SlotsAndAveragedWindowsForOddAndEvenPoints)
{
    struct Case {
        int64_t readings, points, half, slots, averaged;
    };
    const Case cases[] = {
        {100, 1, 0, 100, 100}, // every reading its own row
        {100, 2, 1, 99, 98},   // the last reading is in no window
        {100, 4, 2, 98, 95},
        {100, 5, 2, 98, 94},   // readings 0-4 .. 93-97; 98 and 99 in none
        {4, 3, 1, 3, 1},       // n + half readings: one row
        {3, 3, 1, 2, 0},       // fewer: titles only
        {2, 5, 2, 0, 0},       // at most half readings: no slot at all
        {0, 1, 0, 0, 0},
        {100000, 51, 25, 99975, 99925},
    };
    for (const Case& c : cases) {
        const ProfileWindows w = MakeProfileWindows(c.readings, c.points);
        EXPECT_EQ(w.half, c.half) << c.readings << " readings, " << c.points << " points";
        EXPECT_EQ(w.slots, c.slots) << c.readings << " readings, " << c.points << " points";
        EXPECT_EQ(w.averaged, c.averaged) << c.readings << " readings, " << c.points << " points";
    }
    // A step of several readings never lets a window run past the last one.
    const ProfileWindows stepped = MakeProfileWindows(10, 3, 2);
    EXPECT_LE(stepped.First(stepped.averaged - 1) + 3, 10);
}

double NaiveGeometric(const std::vector<double>& v, std::size_t first, std::size_t n)
{
    double product = 1;
    for (std::size_t j = first; j < first + n; ++j)
        product *= v[j];
    return std::pow(product, 1.0 / static_cast<double>(n));
}

TEST(ProfileWindows, MeansAgreeWithTheProductOfEachWindowWhateverTheBlocks)
{
    std::mt19937 random(7);
    std::uniform_real_distribution<double> pressure(0.01, 40.0);
    std::vector<double> values(103);
    for (double& v : values)
        v = pressure(random);
    for (int64_t n : {2, 3, 5, 8, 51}) {
        const ProfileWindows w = MakeProfileWindows(static_cast<int64_t>(values.size()), n);
        const std::vector<double> geometric = WindowMeans(values, w, WindowMean::Geometric);
        const std::vector<double> arithmetic = WindowMeans(values, w, WindowMean::Arithmetic);
        ASSERT_EQ(static_cast<int64_t>(geometric.size()), w.averaged);
        for (int64_t k = 0; k < w.averaged; ++k) {
            const auto first = static_cast<std::size_t>(k);
            const double expected = NaiveGeometric(values, first, static_cast<std::size_t>(n));
            EXPECT_NEAR(geometric[first], expected, 1e-12 * expected) << "n " << n << " window " << k;
            double sum = 0;
            for (std::size_t j = first; j < first + static_cast<std::size_t>(n); ++j)
                sum += values[j];
            EXPECT_NEAR(arithmetic[first], sum / static_cast<double>(n), 1e-12) << "n " << n << " window " << k;
        }
    }
}

// The rules of a window's mean, one window at a time.
double NaiveMean(const std::vector<double>& v, std::size_t first, std::size_t n, WindowMean rule)
{
    double sum = 0, product = 1;
    int zeros = 0, negatives = 0;
    bool equal = true;
    for (std::size_t j = first; j < first + n; ++j) {
        sum += v[j];
        product *= v[j];
        zeros += v[j] == 0;
        negatives += v[j] < 0;
        equal = equal && v[j] == v[first];
    }
    const double arithmetic = sum / static_cast<double>(n);
    if (rule == WindowMean::Arithmetic)
        return arithmetic;
    if (equal && v[first] > 0)
        return v[first];
    if (zeros > 0)
        return rule == WindowMean::Geometric ? 0.0 : arithmetic;
    if (negatives % 2 != 0)
        return arithmetic;
    return std::pow(product, 1.0 / static_cast<double>(n));
}

TEST(ProfileWindows, ZerosNegativesAndRunsOfEqualReadingsAcrossSlidingWindows)
{
    std::mt19937 random(11);
    const double pool[] = {-0.5, 0.0, 0.3, 0.3, 0.3, 2.0, 7.5};
    std::uniform_int_distribution<int> pick(0, 6);
    std::vector<double> values(200);
    for (std::size_t j = 0; j < values.size(); ++j)
        values[j] = (j % 17 < 6) ? 0.3 : pool[pick(random)]; // runs of equal readings
    for (int64_t n : {2, 3, 4, 7}) {
        const ProfileWindows w = MakeProfileWindows(static_cast<int64_t>(values.size()), n);
        for (WindowMean rule : {WindowMean::Geometric, WindowMean::GeometricWherePositive}) {
            const std::vector<double> means = WindowMeans(values, w, rule);
            for (int64_t k = 0; k < w.averaged; ++k) {
                const double expected =
                    NaiveMean(values, static_cast<std::size_t>(k), static_cast<std::size_t>(n), rule);
                EXPECT_NEAR(means[static_cast<std::size_t>(k)], expected, 1e-12 * (1 + std::fabs(expected)))
                    << "n " << n << " window " << k;
            }
        }
    }
}

TEST(ProfileWindows, ZerosNegativesAndEqualReadings)
{
    // Four readings give one window of the first three; the fourth is in none.
    const ProfileWindows three = MakeProfileWindows(4, 3);
    ASSERT_EQ(three.averaged, 1);
    const auto mean = [&](std::vector<double> v, WindowMean rule) {
        v.push_back(99.0);
        return WindowMeans(v, three, rule)[0];
    };

    EXPECT_NEAR(mean({0.02, 0.04, 0.08}, WindowMean::Geometric), 0.04, 1e-15);
    EXPECT_NEAR(mean({1.0, 1.1, 1.2}, WindowMean::Arithmetic), 1.1, 1e-15);
    // A zero reading: the geometric mean is 0; pore pressures take the
    // arithmetic mean instead.
    EXPECT_EQ(mean({0.0, 0.04, 0.08}, WindowMean::Geometric), 0.0);
    EXPECT_NEAR(mean({0.0, 0.03, 0.06}, WindowMean::GeometricWherePositive), 0.03, 1e-15);
    // An odd number of negative readings has no real root: the arithmetic
    // mean, within the readings, never the product.
    EXPECT_NEAR(mean({-0.02, 0.01, 0.04}, WindowMean::Geometric), 0.01, 1e-15);
    EXPECT_NEAR(mean({-0.02, 0.01, 0.04}, WindowMean::GeometricWherePositive), 0.01, 1e-15);
    // Equal readings give that reading exactly.
    EXPECT_EQ(mean({0.3, 0.3, 0.3}, WindowMean::Geometric), 0.3);
    EXPECT_EQ(mean({7.1, 7.1, 7.1}, WindowMean::GeometricWherePositive), 7.1);

    // The shifted mean: of -0.1, 0 and 0.1 a little below 0, with no failure.
    const double shifted = ShiftedWindowMeans({-0.1, 0.0, 0.1, 99.0}, three, 10.0)[0];
    EXPECT_NEAR(shifted, std::cbrt(9.9 * 10.0 * 10.1) - 10.0, 1e-13);
    EXPECT_LT(shifted, 0.0);
    // Of zeros exactly 0, and not -0.
    const double zeros = ShiftedWindowMeans({0.0, 0.0, 0.0, 99.0}, three, 10.0)[0];
    EXPECT_EQ(zeros, 0.0);
    EXPECT_FALSE(std::signbit(zeros));
}

TEST(ProfileWindows, OnePointTakesEachReadingAsItIs)
{
    const std::vector<double> values = {0.123, -0.0, 5.5};
    const ProfileWindows one = MakeProfileWindows(3, 1);
    EXPECT_EQ(WindowMeans(values, one, WindowMean::Geometric), values);
    const std::vector<double> shifted = ShiftedWindowMeans(values, one, 10.0);
    EXPECT_EQ(shifted[0], 0.123);
    EXPECT_EQ(shifted[2], 5.5);
}

// 997 readings with zeros, negatives and runs of equal readings among them.
std::vector<float> MixedReadings(unsigned seed)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> spread(-0.5f, 4.0f);
    std::vector<float> values(997);
    for (std::size_t j = 0; j < values.size(); ++j)
        values[j] = j % 17 == 0 ? 0.0f : j % 29 < 4 ? 1.25f : spread(random);
    return values;
}

struct WindowCase {
    int64_t points, step;
};

// The profilings read their means slot by slot: each must be the very value
// of the whole array, for every rule, shift, window and step, with zeros,
// negatives and runs of equal readings among the values.
TEST(ProfileWindows, ReaderGivesTheMeansOfTheArrayValueForValue)
{
    const std::vector<float> values = MixedReadings(34);
    using Case = WindowCase;
    for (const Case c :
         {Case{1, 1}, Case{1, 4}, Case{2, 1}, Case{5, 1}, Case{8, 3}, Case{31, 7}, Case{997, 1}, Case{1000, 1}}) {
        SCOPED_TRACE(testing::Message() << c.points << " points, step " << c.step);
        const ProfileWindows w = MakeProfileWindows(static_cast<int64_t>(values.size()), c.points, c.step);
        for (const WindowMean mean : {WindowMean::Geometric, WindowMean::GeometricWherePositive, WindowMean::Arithmetic}) {
            WindowMeanReader reader(values, w, mean);
            for (const double m : WindowMeans(values, w, mean))
                ASSERT_EQ(reader.Next(), m);
            EXPECT_EQ(reader.Next(), 0.0); // past the slots
        }
        WindowMeanReader shifted = WindowMeanReader::Shifted(values, w, 0.75);
        for (const double m : ShiftedWindowMeans(values, w, 0.75))
            ASSERT_EQ(shifted.Next(), m);
    }
}

// A reader over a part of the readings, from a later slot on (a block of a
// profiling's rows read again), gives the means of the whole array, for
// every rule, window and step, when the part holds what ReadingsOfSlots
// says its slots read.
TEST(ProfileWindows, AReaderOverThePartOfItsSlotsGivesTheMeansOfTheWholeArray)
{
    const std::vector<float> values = MixedReadings(35);
    using Case = WindowCase;
    for (const Case c : {Case{1, 1}, Case{1, 4}, Case{2, 1}, Case{5, 1}, Case{8, 3}, Case{31, 7}, Case{997, 1}}) {
        const ProfileWindows w = MakeProfileWindows(static_cast<int64_t>(values.size()), c.points, c.step);
        for (const WindowMean mean :
             {WindowMean::Geometric, WindowMean::GeometricWherePositive, WindowMean::Arithmetic}) {
            const std::vector<double> whole = WindowMeans(values, w, mean);
            const std::vector<double> shifted = ShiftedWindowMeans(values, w, 0.75);
            for (int64_t first = 0; first < w.averaged; first += 1 + first / 2) {
                const int64_t end = std::min(w.averaged, first + 1 + first % 23);
                SCOPED_TRACE(::testing::Message() << c.points << " points, step " << c.step << ", slots " << first
                                                  << " to " << end - 1);
                const WindowReadings part = ReadingsOfSlots(w, first, end - 1);
                ASSERT_LE(0, part.begin);
                ASSERT_LE(part.end, static_cast<int64_t>(values.size()));
                const std::vector<float> some(values.begin() + part.begin, values.begin() + part.end);
                WindowMeanReader reader(some, w, mean, WindowPart{part.begin, first});
                WindowMeanReader shiftedReader =
                    WindowMeanReader::Shifted(some, w, 0.75, WindowPart{part.begin, first});
                for (int64_t k = first; k < end; ++k) {
                    ASSERT_EQ(reader.Next(), whole[static_cast<std::size_t>(k)]) << k;
                    ASSERT_EQ(shiftedReader.Next(), shifted[static_cast<std::size_t>(k)]) << k;
                }
            }
        }
    }
}

} // namespace
} // namespace sondrix
