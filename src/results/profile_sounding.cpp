#include "results/profile_sounding.h"

#include "core/data.h"

namespace sondrix {

ProfileReadings ReadProfileReadings(const Data& data)
{
    ProfileReadings r;
    if (data.Uninitialized())
        return r;
    const std::size_t n = static_cast<std::size_t>(data.Count());
    for (std::vector<double>* v : {&r.depth, &r.fs, &r.qt, &r.u2, &r.u0, &r.qE})
        v->reserve(n);
    for (int32_t j = data.LBnd(); j <= data.UBnd(); ++j) {
        r.depth.push_back(data.depth(j, "m"));
        r.fs.push_back(data.fs(j, "MPa"));
        r.qt.push_back(data.qt(j, "MPa"));
        r.u2.push_back(data.u2(j, "MPa"));
        r.u0.push_back(data.u0(j, "MPa"));
        r.qE.push_back(data.qE(j, "MPa"));
    }
    return r;
}

} // namespace sondrix
