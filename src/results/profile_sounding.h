#pragma once
// The readings a soil profiling averages, taken from the sounding once per
// run in the units the profilings compute in (metres and MPa), and the
// small rules both profilings' rows follow.

#include "core/data.h"
#include "results/result_table.h"

#include <cmath>
#include <initializer_list>
#include <vector>

namespace sondrix {

// The depth in m; fs, qt, u2, u0 and qE in MPa.
using ProfileReadings = Data::ReadingColumns;

// Every reading of the sounding, first to last, in one pass over it.
ProfileReadings ReadProfileReadings(const Data& data);

// A number of a row as the table keeps it: -0 becomes 0, so no cell shows
// "-0".
inline double Plain(double v) { return v + 0.0; }

inline bool AllFinite(std::initializer_list<double> values)
{
    for (double v : values)
        if (!std::isfinite(v))
            return false;
    return true;
}

} // namespace sondrix
