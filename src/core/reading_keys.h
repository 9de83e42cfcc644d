#pragma once
// The keys of the sounding's readings in a project file ("d12", "qc-3"),
// one per line and quantity, and the reading of long runs of them.

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string_view>

namespace sondrix {

// The key of one reading, built in place: the sounding's section has four
// of them for each reading, asked for in order, so the next index's digits
// are the last ones counted up by one.
class ReadingKey {
public:
    // The longest key: a prefix and an index of up to 20 characters.
    static constexpr std::size_t kMaxChars = 32;

    explicit ReadingKey(const char* prefix) : length_(std::strlen(prefix)) { std::memcpy(text_, prefix, length_); }
    std::string_view At(int64_t index)
    {
        if (index != last_ + 1 || index <= 0 || !CountUp()) {
            end_ = std::to_chars(text_ + length_, text_ + sizeof text_, index).ptr - text_;
        }
        last_ = index;
        return std::string_view(text_, end_);
    }

private:
    // The digits of last_ + 1 from those of a positive last_; false when
    // they would need one more digit (999 to 1000), left to to_chars.
    bool CountUp()
    {
        for (std::size_t i = end_; i-- > length_;) {
            if (text_[i] != '9') {
                ++text_[i];
                return true;
            }
            text_[i] = '0';
        }
        return false;
    }

    char text_[kMaxChars];
    std::size_t length_;
    std::size_t end_ = 0;
    int64_t last_ = std::numeric_limits<int64_t>::min();
};

// A stored value: a finite number that a single holds. trailing is set
// when other characters follow the number, which the writer never writes
// (a damaged byte: "1.-715E+07" reads as 1).
bool SingleOf(std::string_view text, float& value, bool& trailing);

// The values of the keys prefix + first, prefix + (first + 1), ... standing
// one per line at the start of `lines`, each as SingleOf reads it, read in
// parts on several threads into out[0, count). The run ends after `room`
// keys, or before the first line that does not hold the next key as the
// in-order reads of the file take it (IniFile::InOrderKeyValue) or whose
// value SingleOf refuses: a read key by key goes on from there. The room
// past the run holds 0 before and after.
struct NumberedRun {
    std::size_t count = 0;  // the run's keys
    std::size_t bytes = 0;  // its lines, their line ends included
    bool trailing = false;  // as SingleOf sets it over the run's values
};
NumberedRun ReadNumberedValues(std::string_view lines, const char* prefix, int64_t first, float* out,
                               std::size_t room);

} // namespace sondrix
