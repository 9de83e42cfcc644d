#include "piles/schmertman_parameters.h"

#include "core/ini_file.h"
#include "core/number_text.h"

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
    ini.WriteIniValue(kSection, "LowerZone", LowerZone(), fileName);
}

void Schmertman::LoadFrom(IniFile& ini, const std::string& fileName)
{
    int16_t clay = ClayType();
    if (ini.ReadIniValue(kSection, "Clay", clay, fileName) == 0)
        SetClayType(clay);
    int16_t cone = ConeType();
    if (ini.ReadIniValue(kSection, "Cone", cone, fileName) == 0)
        SetConeType(cone);
    int16_t material = Material();
    if (ini.ReadIniValue(kSection, "Material", material, fileName) == 0)
        SetMaterial(material);
    float lowerZone = LowerZone();
    if (ini.ReadIniValue(kSection, "LowerZone", lowerZone, fileName) == 0)
        SetLowerZone(lowerZone);
    // OC can only have been chosen while the frame was usable: the dialog,
    // shown again over the same layers, keeps that choice instead of
    // taking it for a frame that has just become usable.
    clayTypeEnabled_ = clayType_ == kOC;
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
