#include "piles/eslami_parameters.h"

#include "core/ini_file.h"

namespace sondrix {

void Sondrix::SetMaterial(int16_t value)
{
    if (value == kSteel) {
        material_ = value;
        m_ = 1;
    } else if (value == kConcrete) {
        material_ = value;
    }
}

void Sondrix::SaveTo(IniFile& ini, const std::string& fileName) const
{
    ini.WriteIniValue(kSection, "UpperZone", UpperZone(), fileName);
    ini.WriteIniValue(kSection, "GWT", GWT(), fileName);
    ini.WriteIniValue(kSection, "ToeAdjust", ToeAdjust(), fileName);
}

void Sondrix::LoadFrom(IniFile& ini, const std::string& fileName)
{
    float upperZone = UpperZone();
    if (ini.ReadIniValue(kSection, "UpperZone", upperZone, fileName) == 0)
        SetUpperZone(upperZone);
    double gwt = GWT();
    if (ini.ReadIniValue(kSection, "GWT", gwt, fileName) == 0)
        SetGWT(gwt);
    double toeAdjust = ToeAdjust();
    if (ini.ReadIniValue(kSection, "ToeAdjust", toeAdjust, fileName) == 0)
        SetToeAdjust(toeAdjust);
}

void Sondrix::RestoreDefaults()
{
    upperZone_ = kUpperZone;
    toeAdjust_ = kToeAdjust;
    m_ = 1;
    material_ = kSteel;
    gwt_ = 0;
}

} // namespace sondrix
