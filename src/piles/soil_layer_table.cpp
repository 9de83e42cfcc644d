/*
 * Builds the layer table from a soil window, turning feet into metres and keeping each layer's
 * bottom, code and condition. It also keeps a running deepest bottom, which lets a depth's layer
 * be found by binary search.
 */
#include "piles/soil_layer_table.h"

#include "core/unit_system.h"
#include "piles/soil_layers.h"

#include <algorithm>
#include <stdexcept>

namespace sondrix {

int ClaySandCode(const std::string& soilType)
{
    if (soilType == kClay)
        return kClayCode;
    if (soilType == kSand)
        return kSandCode;
    return 0;
}

SoilLayerTable SoilLayerTable::From(const SoilLayerModel& window, UnitSystem units, const CodeOf& codeOf)
{
    SoilLayerTable table;
    // The count never exceeds the grid's layer rows: a count of 5 over a grid of 3 rows gives 2
    // layers.
    const int32_t n = std::min(window.Number(), window.Rows() - 1);
    const double toMetres = units == UnitSystem::English ? kMetresPerFoot : 1.0;
    float bottom = 0;
    float reach = 0;
    for (int32_t i = 1; i <= n; ++i) {
        SoilLayerRecord layer;
        layer.Number = i;
        bottom += static_cast<float>(window.Thickness(i) * toMetres);
        layer.Bottom = bottom;
        layer.SoilType = window.SoilType(i);
        layer.Code = codeOf ? codeOf(layer.SoilType) : ClaySandCode(layer.SoilType);
        layer.Condition = window.SoilCondition(i);
        // Example: thicknesses 2, -1 and 3 give bottoms 2, 1, 4 and reaches 2, 2, 4.
        reach = i == 1 ? bottom : std::max(reach, bottom);
        table.layers_.push_back(std::move(layer));
        table.reach_.push_back(reach);
    }
    return table;
}

void SoilLayerTable::ThrowNoLayer(int32_t number)
{
    throw std::out_of_range("Subscript out of range: soil layer " + std::to_string(number));
}

float SoilLayerTable::Depth() const { return reach_.empty() ? 0.0f : reach_.back(); }

int32_t SoilLayerTable::LayerAt(double depth) const
{
    // Bottoms and depths compare as singles, the precision both are kept in.
    const float z = static_cast<float>(depth);
    // With those reaches, depth 1.5 or 2 gives layer 1, depth 3 gives layer 3, and depth 5 gives
    // 0.
    const auto it = std::lower_bound(reach_.begin(), reach_.end(), z);
    if (it == reach_.end())
        return 0;
    return static_cast<int32_t>(it - reach_.begin()) + 1;
}

int SoilLayerTable::LayerSoilType(double depth) const
{
    const int32_t i = LayerAt(depth);
    return i == 0 ? 0 : Layer(i).Code;
}

} // namespace sondrix
