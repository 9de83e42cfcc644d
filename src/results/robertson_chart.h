#pragma once
// The Robertson (1991) chart file "Robrtsn.dta" and the classification of a
// reading on it: normalised friction ratio Fr in % (x) against normalised
// cone resistance Qt (y), both logarithmic.
//
// The file is a stream of numbers separated by commas, blanks, tabs or line
// ends (a run of them counts as one separator), in this order:
//   P                        the number of chart points
//   P times: number, Fr, Qt  a point (number 1..P); points may come in any
//                            order, a later entry for a number replaces an
//                            earlier one
//   R                        the number of regions
//   R times: k               the vertex count of each region, in order
//   for each region, its k point numbers in order around the polygon
// Points shared by neighbouring regions are written once and referred to by
// number, so neighbours share their edges exactly. Numbers after the last
// vertex are not read.

#include "results/classification_chart.h"

#include <cstdint>
#include <string>

namespace sondrix {

// The soil name of a Robertson region number: 1 "Sensitive Soil" ..
// 9 "Very Stiff Clay", 0 "Out of Range", empty for any other number.
std::string_view RobertsonSoilName(int code);
// The colour (&HBBGGRR) the program shows a Robertson region number in: the
// soil profile column and the chart pictures share it. 1 red, 2 black,
// 3 blue, 4 magenta, 5 green, 6 yellow, 7 grey, 8 olive, 9 light blue;
// white for 0 (out of range) and any other number.
int32_t RobertsonSoilColor(int code);

// Reads the chart file. The error names the file and what is wrong with it:
// it cannot be read, a text that is no number, the file ends too soon, a
// count below 1, a point number outside 1..P, a vertex whose point is never
// given or whose Fr or Qt is not above 0.
ChartReadResult ReadRobertsonChart(const std::string& path);

// The Robertson class of a reading (qt, fs, u0 and the vertical total
// stress sigmaV, all in MPa): the first region holding the point
// (log10 Fr, log10 Qt) with Fr = 100 fs / (qt - sigmaV) and
// Qt = (qt - sigmaV) / (sigmaV - u0), Fr held to 0.10001..10 and Qt to
// 1.0001..999.999 first (negative values fall under the lower limits).
// 0 when no region holds it, and also when Fr or Qt cannot be formed
// (qt equal to sigmaV, sigmaV equal to u0, a value that is not finite).
int RobertsonChartSoilType(const ClassificationChart& chart, double qt, double fs, double u0, double sigmaV);

// The limits Fr and Qt are held to, with their logarithms as the chart
// takes them: a reading held to a limit (below the chart's frame, or past
// it) does not have that logarithm taken again.
inline constexpr LogAxisValue kRobertsonLeastFr{0.10001, -0x1.fffa4ep-1f};
inline constexpr LogAxisValue kRobertsonMostFr{10, 1};
inline constexpr LogAxisValue kRobertsonLeastQt{1.0001, 0x1.6c4b5ep-15f};
inline constexpr LogAxisValue kRobertsonMostQt{999.999, 0x1.7ffffcp+1f};

} // namespace sondrix
