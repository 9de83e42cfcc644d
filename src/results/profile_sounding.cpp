/*
 * Reads the sounding's columns in metres and megapascals, either whole or only for one window
 * part.
 */
#include "results/profile_sounding.h"

namespace sondrix {

ProfileReadings ReadProfileReadings(const Data& data)
{
    return data.Columns(Data::LengthUnit(Unit::Metres()), Data::PressureUnit(Unit::Megapascals()));
}

ProfileReadings ReadProfileReadings(const Data& data, const WindowReadings& part)
{
    // A part is [begin, end), so this passes begin and a count of end - begin readings.
    return data.Columns(Data::LengthUnit(Unit::Metres()), Data::PressureUnit(Unit::Megapascals()),
                        static_cast<size_t>(part.begin), static_cast<size_t>(part.end - part.begin));
}

} // namespace sondrix
