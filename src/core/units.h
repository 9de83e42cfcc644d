#pragma once
// Units of measure: lengths (base "m") and pressures (base "MPa").

#include <optional>
#include <string>
#include <string_view>

namespace sondrix {

// One ksi (kip per square inch) in MPa.
inline constexpr double kMPaPerKsi = 6.894757293168361;
// One MPa in ksi, the factor of the English displays.
inline constexpr double kKsiPerMPa = 1 / kMPaPerKsi;
inline constexpr double kMetresPerFoot = 0.3048;
inline constexpr double kKNPerKip = 4.448;
inline constexpr double kKipPerKN = 1 / kKNPerKip;

// The factor by which a value in unit `from` is multiplied to give the value
// in unit `to`; nothing when the pair does not convert (unknown name, or two
// families). Names match exactly, letter case included.
std::optional<double> UnitFactor(std::string_view from, std::string_view to);
// The same, with 0 for a pair that does not convert (what a multiplication
// by the empty result gives).
double UnitFactorOr0(std::string_view from, std::string_view to);

// The value formatted with the display pattern its unit selects. Names not
// in the table take "0.000" below 1 and "0.0" from 1 on, as "MPa" does; the
// comparison is plain, so every negative value shows three decimals.
std::string FormatByUnit(double value, std::string_view unit, char decimalSeparator = '.');
// The display pattern that FormatByUnit uses.
std::string_view FormatPatternForUnit(double value, std::string_view unit);

// Base-10 logarithm in single precision; throws std::domain_error for x <= 0.
float Log10(float x);

} // namespace sondrix
