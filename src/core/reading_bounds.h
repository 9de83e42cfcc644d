#pragma once
// What a cone measures, with room to spare: the largest cones read qc to
// about 100-150 MPa and fs to about 2 MPa. A value beyond these bounds is no
// measurement but most often a file's marker of a missing value (9999,
// 99999, 1e10, -999999) read as a reading. The import tells of such lines
// and the pile capacity methods refuse such a reading; fs and u2 a little
// below 0 are readings as they stand. The help gives the same numbers
// (help/import.html, help/pile-capacity.html).

#include <string>
#include <string_view>

namespace sondrix {

struct MeasurableRange {
    std::string_view quantity; // "qc", "fs", "u2" as the messages name it
    double lowMPa;
    double highMPa;
    // The bounds as the sounding stores its values: pascals in single
    // precision.
    constexpr float LowPa() const { return static_cast<float>(lowMPa * 1e6); }
    constexpr float HighPa() const { return static_cast<float>(highMPa * 1e6); }
    // A stored value within the bounds; NaN is not.
    constexpr bool Holds(float pascals) const { return pascals >= LowPa() && pascals <= HighPa(); }
};

// A negative qc is the marker met most often; it has a message of its own.
inline constexpr MeasurableRange kMeasurableQc{"qc", 0.0, 200.0};
inline constexpr MeasurableRange kMeasurableFs{"fs", -1.0, 5.0};
inline constexpr MeasurableRange kMeasurableU2{"u2", -1.0, 20.0};

// The bounds as the messages give them: "qc above 200 MPa, fs above 5 MPa
// or below -1 MPa, u2 above 20 MPa or below -1 MPa".
std::string MeasurableBoundsText();

} // namespace sondrix
