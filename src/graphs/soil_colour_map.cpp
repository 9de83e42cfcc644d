/*
 * Maps soil names to profile colours and back, using two parallel vectors of names and colours.
 * The vectors are filled either from a fixed table or from a chart's regions, and are searched by
 * colour.
 */
#include "graphs/soil_colour_map.h"

#include "results/chart_source.h"

namespace sondrix {

std::string SoilColourMap::NameOf(Colour c) const
{
    std::string name;
    // The loop stops at the shorter vector and compares only the low 24 bits, so a set top byte
    // still matches. It keeps scanning after a hit, so the last match wins.
    for (std::size_t i = 0; i < colours.size() && i < names.size(); ++i)
        if ((colours[i] & 0xFFFFFF) == (c & 0xFFFFFF))
            name = names[i];
    return name;
}

SoilColourMap RobertsonColourMap()
{
    return SoilColourMap{{"Sensitive Soil", "Organic Soil", "Clay", "Silty Clay", "Silty Sand", "Sand",
                          "Gravel/Sand", "Clayey Sand", "Very Stiff Clay", "Out of Range"},
                         {0x0000FF, 0x000000, 0xFF0000, 0xFF00FF, 0x00FF00, 0x00FFFF, 0x808080, 0x008080,
                          0xFF8080, 0xFFFFFF}};
}

SoilColourMap EslamiColourMap(ChartSource& chart, ChartFileHost& host, std::string* whyNone)
{
    SoilColourMap map;
    const int n = chart.GetRegionCount(host, whyNone);
    // Regions are numbered from 1, so a count of 0 or less leaves the map empty.
    for (int i = 1; i <= n; ++i) {
        map.names.push_back(chart.GetRegionName(i));
        map.colours.push_back(static_cast<Colour>(chart.GetRegionColor(i)) & 0xFFFFFF);
    }
    return map;
}

} // namespace sondrix
