#pragma once
// Device fonts made for one paint: the scope notes the font selected when it
// begins, and on every way out selects it again and deletes the fonts it
// made, so that a paint never leaves its fonts behind on the surface.

#include "surface/surface.h"

#include <string>
#include <vector>

namespace sondrix {

// The font selected now, found without changing the selection.
inline FontHandle SelectedFontOf(Surface& surface)
{
    const FontHandle previous = surface.SelectFont(kSurfaceFont);
    surface.SelectFont(previous);
    return previous;
}

class DeviceFontScope {
public:
    explicit DeviceFontScope(Surface& surface) : surface_(surface), kept_(SelectedFontOf(surface)) {}
    ~DeviceFontScope()
    {
        surface_.SelectFont(kept_);
        for (FontHandle font : made_)
            surface_.DeleteFont(font);
    }
    DeviceFontScope(const DeviceFontScope&) = delete;
    DeviceFontScope& operator=(const DeviceFontScope&) = delete;

    // kNoFont when the font cannot be made (selecting that changes nothing).
    FontHandle Make(int cellHeight, int escapementTenths, const std::string& face)
    {
        const FontHandle font = surface_.CreateDeviceFont(cellHeight, escapementTenths, face);
        if (font != kNoFont)
            made_.push_back(font);
        return font;
    }

private:
    Surface& surface_;
    FontHandle kept_;
    std::vector<FontHandle> made_;
};

} // namespace sondrix
