#pragma once
// The averaging windows of a soil profiling: a window of n readings starts
// at every step-th reading, and each window gives one averaged slot. With
// N readings and half = Int(n / 2) there are m = N / step - half slots
// (rounded to the nearest whole number), of which the first m - n + 1 are
// averaged; the others stay 0 and give no row. A window never reaches past
// the last reading.
//
// The means cost the same whatever n is: the readings are cut into blocks
// of n, each block keeps its running sums (of the values and of their
// logarithms) from either end, and a window is the end of one block joined
// to the start of the next. No value is ever subtracted out again, so a
// long sounding keeps the accuracy of a short one; zeros, negative readings
// and changes between neighbours are counted exactly.

#include <cstdint>
#include <memory>
#include <vector>

namespace sondrix {

struct ProfileWindows {
    int64_t readings = 0; // N
    int64_t points = 1;   // n, readings per window
    int64_t step = 1;     // s, readings between the starts of two windows
    int64_t half = 0;     // Int(n / 2)
    int64_t slots = 0;    // m; 0 when the sounding is too short
    int64_t averaged = 0; // the slots 0 .. averaged - 1 hold a mean

    // The offset from the first reading at which window k starts.
    int64_t First(int64_t k) const { return k * step; }
};

// The windows for N readings, n points and a step s; n and s below 1 count
// as 1.
ProfileWindows MakeProfileWindows(int64_t readings, int64_t points, int64_t step = 1);

// How a window of pressures is averaged.
enum class WindowMean {
    // The geometric mean; a window holding a zero gives 0. A window whose
    // product is negative has no real root and takes the arithmetic mean.
    Geometric,
    // The geometric mean where the product is positive, the arithmetic mean
    // where it is zero or negative: for shifted values (ShiftedWindowMeans),
    // where a zero is a reading of -shift, not a reading of 0, so that such
    // a window still gives a value within its readings.
    GeometricWherePositive,
    // The arithmetic mean (the depth).
    Arithmetic,
};

// The mean of every averaged window of the values (one value per reading,
// in reading order): averaged values, slot by slot. With one point per
// window each slot is its reading itself; a window of equal positive
// readings gives that reading exactly.
std::vector<double> WindowMeans(const std::vector<double>& values, const ProfileWindows& windows, WindowMean mean);
// The same of readings held as singles, as the sounding keeps them (T is
// float; a template, so that a braced list of numbers still means doubles).
template <class T>
std::vector<double> WindowMeans(const std::vector<T>& values, const ProfileWindows& windows, WindowMean mean);

// The geometric mean of the values shifted by `shift`, shifted back: a mean
// that stays defined for readings down to -shift. Zero shifted means
// (equal readings of 0) come out as 0, never as -0.
std::vector<double> ShiftedWindowMeans(const std::vector<double>& values, const ProfileWindows& windows,
                                       double shift);
template <class T>
std::vector<double> ShiftedWindowMeans(const std::vector<T>& values, const ProfileWindows& windows, double shift);

// The readings a WindowMeanReader is given: all of them, or a part, for a
// reader that starts at a later slot (a block of a profiling's rows read
// again). The part must hold every reading its slots' windows read: from
// the start of the window block (of `points` readings, counted from the
// first reading) that its first window starts in, to the end of the block
// after the one its last window starts in, or the last reading.
struct WindowPart {
    int64_t offset = 0;    // the reading that values[0] is
    int64_t firstSlot = 0; // the slot the first Next gives
};

// The readings, [begin, end) counted from the first, that the windows of
// slots firstSlot..lastSlot read, as a WindowPart must hold them (empty when
// lastSlot < firstSlot).
struct WindowReadings {
    int64_t begin = 0;
    int64_t end = 0;
};
WindowReadings ReadingsOfSlots(const ProfileWindows& windows, int64_t firstSlot, int64_t lastSlot);

// The same means of readings held as singles, read one slot after the
// other (the first Next is slot 0, or the part's first slot): what
// WindowMeans and ShiftedWindowMeans return, value for value, without an
// array of the sounding's size. The values must outlive the reader.
class WindowMeanReader {
public:
    WindowMeanReader(const std::vector<float>& values, const ProfileWindows& windows, WindowMean mean,
                     const WindowPart& part = {});
    // As ShiftedWindowMeans.
    static WindowMeanReader Shifted(const std::vector<float>& values, const ProfileWindows& windows, double shift,
                                    const WindowPart& part = {});
    WindowMeanReader(WindowMeanReader&&) noexcept;
    ~WindowMeanReader();

    double Next()
    {
        // A window of one reading is that reading, the profilings' default.
        if (single_ != nullptr) {
            const int64_t k = next_++;
            if (k >= averaged_)
                return 0.0;
            const int64_t first = k * step_;
            return first < size_ ? static_cast<double>(single_[first - offset_]) : 0.0;
        }
        return NextMean();
    }

private:
    double NextMean();

    struct Stream;
    std::unique_ptr<Stream> stream_;
    bool shiftBack_ = false;
    double shift_ = 0;
    // For windows of one reading: the readings (values[0] the reading
    // offset_), and the next slot.
    const float* single_ = nullptr;
    int64_t offset_ = 0;
    int64_t size_ = 0, step_ = 1, averaged_ = 0, next_ = 0;
};

} // namespace sondrix
