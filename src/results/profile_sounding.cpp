#include "results/profile_sounding.h"

namespace sondrix {

ProfileReadings ReadProfileReadings(const Data& data)
{
    return data.Columns("m", "MPa");
}

} // namespace sondrix
