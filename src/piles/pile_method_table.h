#pragma once
// The six pile capacity methods: where each writes its result (results
// window, summary entry, menu items), the name its results carry, which soil
// layer window it reads and whether its results window reports data for the
// graphs after a run. The numbering agrees with core/analysis_index.h (a test
// holds them together).

#include <array>
#include <string_view>

namespace sondrix {

enum class SoilLayerKind;

// Which soil layer window a method reads.
enum class LayerSource {
    None,
    SoilPile,   // only when the sounding has no sleeve friction
    SoilEuro,
    SoilLCPC,
    SoilSchmer,
};

struct PileMethodInfo {
    std::string_view Method; // the results' method name ("Dutch")
    int WindowIndex;
    int SummaryIndex;
    int MenuPos;
    int ResultFormID;
    LayerSource Layers;
    bool GotData; // the results window's GotData after a run
};

inline constexpr std::array<PileMethodInfo, 6> kPileMethods = {{
    {"Eslami-Fellenius", 1, 1, 0, 2, LayerSource::SoilPile, false},
    {"Dutch", 2, 2, 2, 3, LayerSource::SoilEuro, true},
    {"LCPC", 3, 3, 3, 4, LayerSource::SoilLCPC, true},
    {"Schmertmann", 4, 5, 5, 5, LayerSource::SoilSchmer, true},
    {"Tumay", 5, 6, 6, 6, LayerSource::None, true},
    {"Meyerhof", 6, 4, 4, 7, LayerSource::None, true},
}};

// The method of a results window index (1..6); nullptr for any other.
constexpr const PileMethodInfo* PileMethodByWindowIndex(int windowIndex)
{
    for (const PileMethodInfo& m : kPileMethods)
        if (m.WindowIndex == windowIndex)
            return &m;
    return nullptr;
}

} // namespace sondrix
