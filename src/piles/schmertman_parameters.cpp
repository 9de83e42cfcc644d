/*
 * Holds the Schmertmann dialog's choices, accepting only 1 or 2 for each, and keeps the lower zone
 * as the box's text. ApplyClayTypeRule tracks whether the clay-type frame is usable, and LoadFrom
 * sets that state from the loaded clay type. SaveTo and LoadFrom use one ini section.
 */
#include "piles/schmertman_parameters.h"

#include "core/ini_file.h"
#include "base/number_text.h"
#include "core/section_reader.h"

#include <optional>

namespace sondrix {

namespace {

bool OneOrTwo(int16_t value) { return value == 1 || value == 2; }

} // namespace

float Schmertman::LowerZone() const { return static_cast<float>(Val(lowerZoneText_)); }

void Schmertman::SetLowerZone(const std::string& value) { lowerZoneText_ = TrimmedBoxText(value); }

void Schmertman::SetLowerZone(float value) { SetLowerZone(NumText(value)); }

void Schmertman::SetMaterial(int16_t value)
{
    if (OneOrTwo(value))
        material_ = value;
}

void Schmertman::SetConeType(int16_t value)
{
    if (OneOrTwo(value))
        coneType_ = value;
}

void Schmertman::SetClayType(int16_t value)
{
    if (OneOrTwo(value))
        clayType_ = value;
}

// Example: choosing a mechanical cone with clay at the toe enables the frame, resets the type to
// NC and returns true. A later call with the same inputs keeps the user's OC and returns false.
// Disabling the frame keeps the stored choice.
bool Schmertman::ApplyClayTypeRule(bool toeInClay)
{
    const bool enable = Mechanical() && toeInClay;
    const bool becameUsable = enable && !clayTypeEnabled_;
    if (becameUsable)
        clayType_ = kNC;
    clayTypeEnabled_ = enable;
    return becameUsable;
}

void Schmertman::SaveTo(IniFile& ini, const std::string& fileName) const
{
    ini.WriteIniValue(kSection, "Clay", ClayType(), fileName);
    ini.WriteIniValue(kSection, "Cone", ConeType(), fileName);
    ini.WriteIniValue(kSection, "Material", Material(), fileName);
    // The lower zone is written as a number, so a box text that is no number is saved as 0.
    ini.WriteIniValue(kSection, "LowerZone", LowerZone(), fileName);
}

bool Schmertman::LoadFrom(IniFile& ini, const std::string& fileName, bool /*fromThisWriter*/)
{
    SectionReader in(ini, kSection, fileName);
    // Each choice is 1 or 2; the writer writes nothing else.
    auto choice = [&in](const char* key, int16_t current) -> std::optional<int16_t> {
        int32_t value = current;
        // A missing key keeps the current choice without marking damage.
        if (!in.Whole(key, value))
            return std::nullopt;
        // An out-of-range value also keeps the current choice, but it marks the load damaged, so
        // LoadFrom returns false.
        if (value != 1 && value != 2) {
            in.NoteDamage();
            return std::nullopt;
        }
        return static_cast<int16_t>(value);
    };
    if (const auto clay = choice("Clay", ClayType()))
        SetClayType(*clay);
    if (const auto cone = choice("Cone", ConeType()))
        SetConeType(*cone);
    if (const auto material = choice("Material", Material()))
        SetMaterial(*material);
    float lowerZone = LowerZone();
    if (in.Number("LowerZone", lowerZone))
        SetLowerZone(lowerZone);
    // OC can only have been chosen while the frame was usable: the dialog,
    // shown again over the same layers, keeps that choice instead of
    // taking it for a frame that has just become usable.
    clayTypeEnabled_ = clayType_ == kOC;
    return !in.Damaged();
}

void Schmertman::RestoreDefaults()
{
    lowerZoneText_ = kLowerZoneDefault;
    material_ = kSteel;
    coneType_ = kElectrical;
    clayType_ = kNC;
    clayTypeEnabled_ = false;
}

} // namespace sondrix
