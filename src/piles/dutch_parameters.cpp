/*
 * Keeps the Dutch lower-zone box as its text, reads and writes it as a number, and stores it in
 * the project's ini section.
 */
#include "piles/dutch_parameters.h"

#include "core/ini_file.h"
#include "base/number_text.h"
#include "core/section_reader.h"

namespace sondrix {

float Dutch::LowerZone() const { return static_cast<float>(Val(lowerZoneText_)); }

void Dutch::SetLowerZone(const std::string& value) { lowerZoneText_ = TrimmedBoxText(value); }

void Dutch::SetLowerZone(float value) { SetLowerZone(NumText(value)); }

void Dutch::SaveTo(IniFile& ini, const std::string& fileName) const
{
    // The number is written, not the text, so a box that is not a number is saved as 0.
    ini.WriteIniValue(kSection, "LowerZone", LowerZone(), fileName);
}

bool Dutch::LoadFrom(IniFile& ini, const std::string& fileName, bool /*fromThisWriter*/)
{
    SectionReader in(ini, kSection, fileName);
    // The current value is the fallback: if Number does not report the key, the box keeps its
    // text.
    float lowerZone = LowerZone();
    if (in.Number("LowerZone", lowerZone))
        SetLowerZone(lowerZone);
    return !in.Damaged();
}

} // namespace sondrix
