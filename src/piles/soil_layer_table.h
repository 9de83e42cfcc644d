#pragma once
// The layer table a pile run builds from its soil layer window: the bottom
// of each layer in metres and its soil code, rebuilt at every run.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace sondrix {

class SoilLayerModel;
enum class UnitSystem;

struct SoilLayerRecord {
    int32_t Number = 0;          // 1..n, from the top
    float Bottom = 0;            // depth of the layer's bottom, m
    int Code = 0;                // the method's soil code; 0 when the text matches none
    std::string SoilType;        // the window's text, trimmed
    std::optional<int> Condition; // the Dutch layers' consolidation condition
};

// Soil codes most methods use.
inline constexpr int kSandCode = 1;
inline constexpr int kSiltCode = 2;
inline constexpr int kClayCode = 3;

// "Clay" 3, "Sand" 1, any other text 0.
int ClaySandCode(const std::string& soilType);

class SoilLayerTable {
public:
    using CodeOf = std::function<int(const std::string& soilType)>;

    SoilLayerTable() = default;
    // Layers 1..Number() of the window; thicknesses in feet (English units)
    // are converted with 0.3048 m per ft.
    static SoilLayerTable From(const SoilLayerModel& window, UnitSystem units, const CodeOf& codeOf);

    bool Empty() const { return layers_.empty(); }
    int32_t Count() const { return static_cast<int32_t>(layers_.size()); }
    // Layer 1..Count(); throws std::out_of_range outside. Inline: a run
    // asks for the layer of every reading.
    const SoilLayerRecord& Layer(int32_t number) const
    {
        if (number < 1 || number > Count())
            ThrowNoLayer(number);
        return layers_[static_cast<std::size_t>(number - 1)];
    }
    const std::vector<SoilLayerRecord>& Layers() const { return layers_; }
    // The deepest bottom, 0 for no layers.
    float Depth() const;

    // The number of the first layer, from the top, whose bottom is at or below
    // the depth (m); 0 when none is.
    int32_t LayerAt(double depth) const;
    // LayerAt for a depth that most likely lies in layer `near` (the answer
    // for the depth before, or 0): a run down the sounding stays in a layer
    // for many readings.
    int32_t LayerNear(double depth, int32_t near) const
    {
        const float z = static_cast<float>(depth);
        if (near >= 1 && near <= Count() && z <= reach_[static_cast<std::size_t>(near - 1)] &&
            (near == 1 || reach_[static_cast<std::size_t>(near - 2)] < z))
            return near;
        return LayerAt(depth);
    }
    // Its code, 0 when no layer reaches the depth.
    int LayerSoilType(double depth) const;

private:
    [[noreturn]] static void ThrowNoLayer(int32_t number);

    std::vector<SoilLayerRecord> layers_;
    // The deepest bottom of layers 1..i: ascending, so the first layer whose
    // bottom reaches a depth is found by binary search even when a negative
    // thickness makes the bottoms go up.
    std::vector<float> reach_;
};

} // namespace sondrix
