#pragma once
// The recording surface as the printer of an A4 sheet: its printable area
// inside margins of 10 mm, at 300 dpi. For the tests of printouts that link
// the charting library.

#include "charting/recording_surface.h"

namespace sondrix::testing {

inline RecordingSurface A4Printer()
{
    RecordingSurfaceOptions sheet;
    sheet.printer = true;
    sheet.widthTwips = 11906 - 2 * 567;
    sheet.heightTwips = 16838 - 2 * 567;
    sheet.twipsPerPixel = 4.8;
    return RecordingSurface(sheet);
}

} // namespace sondrix::testing
