/*
 * Builds a sounding's depths in one unit as a shared chart series. The cache holds the snapshot
 * and the depths through weak pointers, so it keeps neither of them alive.
 */
#include "graphs/sounding_depths.h"

#include "core/data.h"

namespace sondrix {

SeriesPoints SoundingDepths::Of(const std::shared_ptr<const Data>& snapshot, const std::string& unit)
{
    // The cached depths are reused only while some holder still keeps them alive and the snapshot
    // pointer and unit both match; any other case rebuilds them.
    if (std::shared_ptr<const std::vector<float>> kept = depths_.lock())
        if (snapshot_.lock() == snapshot && unit_ == unit)
            return SeriesPoints::Shared(std::move(kept));
    const Data& data = *snapshot;
    const int32_t first = data.LBnd();
    const auto n = static_cast<std::size_t>(data.Count());
    std::vector<float> values(n);
    const Data::LengthUnit length(unit);
    // Readings are indexed from LBnd, so LBnd 1 with Count 3 reads readings 1, 2 and 3.
    for (std::size_t k = 0; k < n; ++k)
        values[k] = data.depth(first + static_cast<int32_t>(k), length);
    auto depths = std::make_shared<const std::vector<float>>(std::move(values));
    snapshot_ = snapshot;
    unit_ = unit;
    depths_ = depths;
    return SeriesPoints::Shared(std::move(depths));
}

} // namespace sondrix
