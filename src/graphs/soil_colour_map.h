#pragma once
// The soil colour maps of the CPT graph's profile views: the names and
// colours the profile column is drawn in, which the profiling results key
// each row's colour by, and by which the readout over the column names the
// soil under the pointer.

#include "surface/surface.h"

#include <string>
#include <vector>

namespace sondrix {

class ChartFileHost;
class ChartSource;

struct SoilColourMap {
    std::vector<std::string> names;
    std::vector<Colour> colours;

    // The name whose colour is c; the last one if several are, "" if none.
    std::string NameOf(Colour c) const;
};

// The ten fixed entries of the Robertson (1991) view.
SoilColourMap RobertsonColourMap();

// The regions of the Eslami-Fellenius chart, in chart order, reading the
// chart first when it has not been read (which may ask the user for the
// file). Empty when no chart can be had; the reason then goes to *whyNone.
SoilColourMap EslamiColourMap(ChartSource& chart, ChartFileHost& host, std::string* whyNone = nullptr);

} // namespace sondrix
