#pragma once
// The Eslami-Fellenius chart file "e-f.cla" and the classification of a
// reading on it: sleeve friction fs (x) against effective cone resistance
// qE = qt - u2 (y), both in MPa, on log-log axes. The soil profiling and the
// Eslami-Fellenius pile method share this one reader and classifier.
//
// The file is INI-style (sections and keys in any case and any order):
//   [Settings]  Regions = n (at least 1), X-Log, Y-Log (True or a non-zero
//               number: the file's values on that axis are taken as
//               logarithms; missing means linear)
//   [Region<i>] for i = 1..n: SoilType (text), color (hexadecimal &HBBGGRR
//               digits without prefix), c (shaft coefficient CS), points = k,
//               pt<p>.x and pt<p>.y for p = 1..k, in order around the polygon
// A region without a color key takes the colour of the region before it
// (black for the first); a missing SoilType is empty, a missing c is 0.

#include "results/classification_chart.h"

#include <string>

namespace sondrix {

// Reads the chart file. The error names the file and what is wrong with it:
// it cannot be read, it has no regions, a region has no vertices, a vertex
// key is missing or lies beyond the region's count, a section lies beyond
// the region count, or a value on a logarithmic axis is not above 0.
// The program's shared INI engine is not touched (the file is read with an
// engine of its own), so a chart can be read while a project file is open.
ChartReadResult ReadEslamiChart(const std::string& path);

// The Eslami-Fellenius class of a reading (qt, fs, u2 in MPa): the number of
// the first region holding the point (log10 fs, log10 (qt - u2)), 0 when
// none. fs is held to 0.0010001..1 MPa and qt - u2 to 0.10001..99.999 MPa
// first, so every reading lands inside the chart's frame of 1 kPa to 1 MPa
// and 0.1 to 100 MPa; the point is logarithmic whatever the file's axis
// flags. A reading with a value that is not finite gives 0.
int ChartSoilType(const ClassificationChart& chart, double qt, double fs, double u2);

// The limits fs and qt - u2 are held to, with their logarithms as the chart
// takes them (as for the Robertson (1991) chart).
inline constexpr LogAxisValue kEslamiLeastFs{0.0010001, -0x1.7ffe94p+1f};
inline constexpr LogAxisValue kEslamiMostFs{1, 0};
inline constexpr LogAxisValue kEslamiLeastQE{0.10001, -0x1.fffa4ep-1f};
inline constexpr LogAxisValue kEslamiMostQE{99.999, 0x1.ffffb8p+0f};

} // namespace sondrix
