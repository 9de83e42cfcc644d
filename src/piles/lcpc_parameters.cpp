/*
 * Keeps the LCPC dialog's material and bored choices and stores both in the project's ini section.
 */
#include "piles/lcpc_parameters.h"

#include "core/ini_file.h"
#include "core/section_reader.h"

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

bool LCPC::LoadFrom(IniFile& ini, const std::string& fileName, bool /*fromThisWriter*/)
{
    SectionReader in(ini, kSection, fileName);
    bool bored = Bored();
    // A flag that Flag does not report leaves the choice as it was.
    if (in.Flag("Bored", bored))
        SetBored(bored);
    int32_t material = Material();
    // A stored material other than 1 or 2 leaves the choice as it was and notes damage, so
    // LoadFrom returns false.
    if (in.Whole("Material", material)) {
        if (material == kSteel || material == kConcrete)
            SetMaterial(static_cast<int16_t>(material));
        else
            in.NoteDamage(); // the dialog has no such choice
    }
    return !in.Damaged();
}

void LCPC::RestoreDefaults()
{
    // The same values as the member initializers, so a restored dialog equals a fresh one.
    material_ = kSteel;
    bored_ = false;
}

} // namespace sondrix
