#pragma once
// The depths of a sounding in one unit, as a chart series, shared by the CPT
// views that show the same sounding: each view made its own array of them
// (4 MB a view at 1,000,000 readings).

#include "charting/xy_chart.h"

#include <memory>
#include <string>
#include <vector>

namespace sondrix {

class Data;

class SoundingDepths {
public:
    // The depths of every reading of the snapshot in the unit, made once
    // while some view still holds the ones made for that snapshot and unit.
    SeriesPoints Of(const std::shared_ptr<const Data>& snapshot, const std::string& unit);

private:
    std::weak_ptr<const Data> snapshot_;
    std::string unit_;
    std::weak_ptr<const std::vector<float>> depths_;
};

} // namespace sondrix
