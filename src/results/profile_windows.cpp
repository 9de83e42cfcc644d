#include "results/profile_windows.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

namespace sondrix {

namespace {

double LogMagnitude(double x)
{
    return x == 0 ? 0.0 : std::log(std::fabs(x));
}

// The readings of one column as doubles, shifted when a shift is given: a
// view of the stored values, so that a shifted mean needs no shifted copy.
// The values may be a part of the readings, values[0] being reading
// `offset` of `size`.
template <class T>
class Column {
public:
    explicit Column(const std::vector<T>& values, std::optional<double> shift = std::nullopt, int64_t offset = 0,
                    int64_t size = -1)
        : values_(values), shifted_(shift.has_value()), shift_(shift.value_or(0.0)), offset_(offset),
          size_(size < 0 ? offset + static_cast<int64_t>(values.size()) : size)
    {
    }
    double operator[](int64_t j) const
    {
        const double x = values_[static_cast<std::size_t>(j - offset_)];
        return shifted_ ? x + shift_ : x;
    }
    int64_t size() const { return size_; }

private:
    const std::vector<T>& values_;
    bool shifted_;
    double shift_;
    int64_t offset_;
    int64_t size_;
};

// The sums of one block of readings from each of its ends: a window is the
// part of its first block from its first reading to the block's end, joined
// to the part of the next block up to its last reading. Only the block that
// the window starts in and the one after it are held; the logarithms of the
// next block are kept for its own turn, so each reading's is taken once.
template <class Values>
class BlockSums {
public:
    BlockSums(const Values& values, int64_t points, int64_t used, bool logs)
        : values_(values), n_(points), used_(used), logs_(logs)
    {
        for (std::vector<double>* v : {&sumToEnd_, &logToEnd_, &sumFromStart_, &logFromStart_, &nextLogs_})
            v->assign(static_cast<std::size_t>(n_), 0.0);
    }

    // Sum and log sum of the readings first..last (last - first + 1 = n).
    void Window(int64_t first, int64_t last, double& sum, double& logSum)
    {
        const int64_t block = first / n_;
        if (block != block_)
            Load(block);
        const auto head = static_cast<std::size_t>(first - block * n_);
        sum = sumToEnd_[head];
        logSum = logToEnd_[head];
        if (first % n_ != 0) {
            const auto tail = static_cast<std::size_t>(last - (block + 1) * n_);
            sum += sumFromStart_[tail];
            logSum += logFromStart_[tail];
        }
    }

private:
    double Log(double x) const { return logs_ ? LogMagnitude(x) : 0.0; }

    void Load(int64_t block)
    {
        const bool logsKept = logs_ && block == block_ + 1 && block_ >= 0;
        block_ = block;
        const int64_t start = block * n_;
        const int64_t end = std::min(start + n_, used_);
        double sum = 0, logSum = 0;
        for (int64_t j = end - 1; j >= start; --j) {
            const double x = values_[j];
            const auto at = static_cast<std::size_t>(j - start);
            sum += x;
            logSum += logsKept ? nextLogs_[at] : Log(x);
            sumToEnd_[at] = sum;
            logToEnd_[at] = logSum;
        }
        const int64_t nextEnd = std::min(end + n_, used_);
        sum = 0;
        logSum = 0;
        for (int64_t j = end; j < nextEnd; ++j) {
            const double x = values_[j];
            const auto at = static_cast<std::size_t>(j - end);
            const double log = Log(x);
            sum += x;
            logSum += log;
            nextLogs_[at] = log;
            sumFromStart_[at] = sum;
            logFromStart_[at] = logSum;
        }
    }

    const Values& values_;
    int64_t n_;
    int64_t used_;
    bool logs_;
    int64_t block_ = -1;
    std::vector<double> sumToEnd_, logToEnd_, sumFromStart_, logFromStart_;
    std::vector<double> nextLogs_; // of the block after block_, from its start
};

// Zero readings, negative readings and changes from one reading to the next
// within the current window: whole numbers, kept exactly while the window
// slides.
template <class Values>
class WindowCounts {
public:
    explicit WindowCounts(const Values& values) : values_(values) {}

    void MoveTo(int64_t first, int64_t last)
    {
        if (first > last_ || first < first_) {
            zeros_ = negatives_ = changes_ = 0;
            first_ = first;
            last_ = first - 1;
        }
        while (last_ < last)
            Count(++last_, +1);
        while (first_ < first)
            Count(first_++, -1);
    }
    int64_t Zeros() const { return zeros_; }
    int64_t Negatives() const { return negatives_; }
    // Whether the window holds equal readings only.
    bool Constant() const { return changes_ == 0; }

private:
    void Count(int64_t j, int sign)
    {
        const double x = values_[j];
        zeros_ += sign * (x == 0 ? 1 : 0);
        negatives_ += sign * (x < 0 ? 1 : 0);
        // A change belongs to the window while both its readings do: the
        // pair (j - 1, j) joins with a new last reading j, the pair (j, j + 1)
        // leaves with the first reading j.
        if (sign > 0 && j > first_)
            changes_ += values_[j - 1] != x ? 1 : 0;
        if (sign < 0 && j < last_)
            changes_ -= values_[j + 1] != x ? 1 : 0;
    }

    const Values& values_;
    int64_t first_ = 0;
    int64_t last_ = -1;
    int64_t zeros_ = 0, negatives_ = 0, changes_ = 0;
};

// The means of the averaged windows, one slot after the other: the next
// slot's mean is taken from the block sums and counts where the last one
// left them, so no array of the sounding's size is needed.
template <class Values>
class MeanStream {
public:
    MeanStream(const Values& values, const ProfileWindows& windows, WindowMean mean, int64_t firstSlot = 0)
        : values_(values), windows_(windows), mean_(mean), n_(windows.points), size_(values_.size()),
          used_(windows.averaged > 0 ? std::min(size_, windows.First(windows.averaged - 1) + n_) : 0),
          sums_(values_, n_, used_, mean != WindowMean::Arithmetic && n_ > 1), counts_(values_), k_(firstSlot)
    {
    }
    // The sums and counts refer to values_.
    MeanStream(const MeanStream&) = delete;
    MeanStream& operator=(const MeanStream&) = delete;

    // The mean of the next slot (0 past the averaged ones).
    double Next()
    {
        const int64_t k = k_++;
        if (k >= windows_.averaged)
            return 0.0;
        const int64_t first = windows_.First(k);
        if (n_ == 1)
            return first < size_ ? values_[first] : 0.0;
        const int64_t last = first + n_ - 1;
        if (last >= used_)
            return 0.0;
        double sum = 0, logSum = 0;
        sums_.Window(first, last, sum, logSum);
        const double arithmetic = sum / static_cast<double>(n_);
        if (mean_ == WindowMean::Arithmetic)
            return arithmetic;
        counts_.MoveTo(first, last);
        const double firstValue = values_[first];
        if (firstValue > 0 && counts_.Constant())
            return firstValue; // equal readings: that reading, exactly
        if (counts_.Zeros() > 0)
            return mean_ == WindowMean::Geometric ? 0.0 : arithmetic;
        if (counts_.Negatives() % 2 != 0)
            return arithmetic; // a negative product has no real root
        return std::exp(logSum / static_cast<double>(n_));
    }

private:
    const Values values_;
    const ProfileWindows windows_;
    const WindowMean mean_;
    const int64_t n_;
    const int64_t size_;
    const int64_t used_;
    BlockSums<Values> sums_;
    WindowCounts<Values> counts_;
    int64_t k_;
};

template <class Values>
std::vector<double> MeansOf(const Values& values, const ProfileWindows& windows, WindowMean mean)
{
    const int64_t count = windows.averaged;
    std::vector<double> means(static_cast<std::size_t>(std::max<int64_t>(count, 0)), 0.0);
    MeanStream<Values> stream(values, windows, mean);
    for (double& m : means)
        m = stream.Next();
    return means;
}

template <class T>
std::vector<double> ShiftedMeansOf(const std::vector<T>& values, const ProfileWindows& windows, double shift)
{
    if (windows.points == 1)
        return MeansOf(Column<T>(values), windows, WindowMean::Arithmetic);
    std::vector<double> means = MeansOf(Column<T>(values, shift), windows, WindowMean::GeometricWherePositive);
    for (double& m : means)
        m = (m - shift) + 0.0; // + 0.0 turns -0 into 0
    return means;
}

} // namespace

struct WindowMeanReader::Stream {
    Stream(const std::vector<float>& values, const ProfileWindows& windows, WindowMean mean,
           std::optional<double> shift, const WindowPart& part)
        : means(Column<float>(values, shift, part.offset, windows.readings), windows, mean, part.firstSlot)
    {
    }
    MeanStream<Column<float>> means;
};

WindowMeanReader::WindowMeanReader(const std::vector<float>& values, const ProfileWindows& windows, WindowMean mean,
                                   const WindowPart& part)
    : stream_(std::make_unique<Stream>(values, windows, mean, std::nullopt, part))
{
    if (windows.points == 1) {
        single_ = values.data();
        offset_ = part.offset;
        size_ = windows.readings;
        step_ = windows.step;
        averaged_ = windows.averaged;
        next_ = part.firstSlot;
    }
}

WindowMeanReader WindowMeanReader::Shifted(const std::vector<float>& values, const ProfileWindows& windows,
                                           double shift, const WindowPart& part)
{
    if (windows.points == 1)
        return WindowMeanReader(values, windows, WindowMean::Arithmetic, part);
    WindowMeanReader reader(values, windows, WindowMean::Arithmetic, part);
    reader.stream_ = std::make_unique<Stream>(values, windows, WindowMean::GeometricWherePositive, shift, part);
    reader.shiftBack_ = true;
    reader.shift_ = shift;
    return reader;
}

WindowMeanReader::WindowMeanReader(WindowMeanReader&&) noexcept = default;
WindowMeanReader::~WindowMeanReader() = default;

double WindowMeanReader::NextMean()
{
    const double m = stream_->means.Next();
    return shiftBack_ ? (m - shift_) + 0.0 : m; // + 0.0 turns -0 into 0
}

WindowReadings ReadingsOfSlots(const ProfileWindows& windows, int64_t firstSlot, int64_t lastSlot)
{
    if (lastSlot < firstSlot)
        return {};
    const int64_t n = windows.points;
    const int64_t first = windows.First(firstSlot);
    const int64_t last = windows.First(lastSlot);
    if (n == 1)
        return {first, std::min(windows.readings, last + 1)};
    // A window's sums come from the block it starts in and the block after.
    return {first / n * n, std::min(windows.readings, (last / n + 2) * n)};
}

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
    return MeansOf(Column<double>(values), windows, mean);
}

template <class T>
std::vector<double> WindowMeans(const std::vector<T>& values, const ProfileWindows& windows, WindowMean mean)
{
    return MeansOf(Column<T>(values), windows, mean);
}
template std::vector<double> WindowMeans(const std::vector<float>&, const ProfileWindows&, WindowMean);

std::vector<double> ShiftedWindowMeans(const std::vector<double>& values, const ProfileWindows& windows,
                                       double shift)
{
    return ShiftedMeansOf(values, windows, shift);
}

template <class T>
std::vector<double> ShiftedWindowMeans(const std::vector<T>& values, const ProfileWindows& windows, double shift)
{
    return ShiftedMeansOf(values, windows, shift);
}
template std::vector<double> ShiftedWindowMeans(const std::vector<float>&, const ProfileWindows&, double);

} // namespace sondrix
