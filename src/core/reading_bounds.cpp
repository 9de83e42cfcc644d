/*
 * Builds the bounds message from the three ranges, so the text follows the constants; qc gives
 * only its upper bound, fs and u2 both.
 */
#include "core/reading_bounds.h"

#include "base/number_text.h"

namespace sondrix {

std::string MeasurableBoundsText()
{
    const auto mpa = [](double value) { return NumTextLeadingZero(value) + " MPa"; };
    const auto both = [&mpa](const MeasurableRange& r) {
        return std::string(r.quantity) + " above " + mpa(r.highMPa) + " or below " + mpa(r.lowMPa);
    };
    return std::string(kMeasurableQc.quantity) + " above " + mpa(kMeasurableQc.highMPa) + ", " + both(kMeasurableFs) +
           ", " + both(kMeasurableU2);
}

} // namespace sondrix
