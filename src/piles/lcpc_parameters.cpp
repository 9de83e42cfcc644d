#include "piles/lcpc_parameters.h"

#include "core/ini_file.h"

namespace sondrix {

void LCPC::SetMaterial(int16_t value)
{
    if (value == kSteel || value == kConcrete)
        material_ = value;
}

void LCPC::SaveTo(IniFile& ini, const std::string& fileName) const
{
    ini.WriteIniValue(kSection, "Bored", Bored(), fileName);
    ini.WriteIniValue(kSection, "Material", Material(), fileName);
}

void LCPC::LoadFrom(IniFile& ini, const std::string& fileName)
{
    bool bored = Bored();
    if (ini.ReadIniValue(kSection, "Bored", bored, fileName) == 0)
        SetBored(bored);
    int16_t material = Material();
    if (ini.ReadIniValue(kSection, "Material", material, fileName) == 0)
        SetMaterial(material);
}

void LCPC::RestoreDefaults()
{
    material_ = kSteel;
    bored_ = false;
}

} // namespace sondrix
