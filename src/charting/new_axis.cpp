/*
 * Computes the factor by which the second-generation axis scales its fonts, from the height of
 * 12-point text on the container and on the printer and from their widths.
 */
#include "charting/new_axis.h"

#include <cmath>

namespace sondrix {

float DeviceFontFactor(Surface* container, Surface* printer)
{
    if (!container)
        return 0;
    if (container->IsPrinter())
        printer = container;
    if (!printer)
        return 1;
    // Both heights of the same 12-point text, in the same units (twips).
    const double keptPrinterSize = printer->FontSize();
    const double keptContainerSize = container->FontSize();
    // Both surfaces are switched to 12 points for the measurement and restored afterwards; with
    // equal heights and widths of 6000 and 9000, the factor is 6000 / 9000 / 1.5, about 0.44.
    printer->SetFontSize(12);
    container->SetFontSize(12);
    double factor = 3 * container->TextHeight("H") / printer->TextHeight("H");
    if (printer != container)
        factor = factor * container->Width() / printer->Width() / 3 / 1.5;
    printer->SetFontSize(keptPrinterSize);
    container->SetFontSize(keptContainerSize);
    // A zero printer height or width makes the factor infinite or NaN, and it is returned as 0.
    return std::isfinite(factor) ? static_cast<float>(factor) : 0.0f;
}

} // namespace sondrix
