/*
 * Converts the Eslami-Fellenius dialog's box texts to numbers and back, and stores three of them
 * in the project's ini section. Each getter reads its box text through Val, and each setter writes
 * a value's text, so the run's numbers always come from the text the box shows.
 */
#include "piles/eslami_parameters.h"

#include "core/ini_file.h"
#include "base/number_text.h"
#include "core/section_reader.h"

namespace sondrix {

float Sondrix::UpperZone() const { return static_cast<float>(Val(upperZone_)); }
double Sondrix::ToeAdjust() const { return Val(toeAdjust_); }
float Sondrix::m() const { return static_cast<float>(Val(m_)); }
double Sondrix::GWT() const { return Val(gwt_); }

void Sondrix::SetUpperZone(const std::string& value) { upperZone_ = TrimmedBoxText(value); }
void Sondrix::SetUpperZone(float value) { SetUpperZone(NumText(value)); }
void Sondrix::SetToeAdjust(double value) { toeAdjust_ = NumText(value); }
void Sondrix::Setm(const std::string& value) { m_ = TrimmedBoxText(value); }
void Sondrix::Setm(float value) { Setm(NumText(value)); }
void Sondrix::SetGWT(double value) { gwt_ = NumText(value); }

void Sondrix::SetMaterial(int16_t value)
{
    if (value == kSteel) {
        material_ = value;
        // Choosing Steel also puts "1" back into the material factor's box; Concrete leaves that
        // box as typed.
        m_ = "1";
    } else if (value == kConcrete) {
        material_ = value;
    }
}

void Sondrix::SaveTo(IniFile& ini, const std::string& fileName) const
{
    // Material and the material factor are not written, so a loaded project keeps their current
    // values.
    ini.WriteIniValue(kSection, "UpperZone", UpperZone(), fileName);
    ini.WriteIniValue(kSection, "GWT", GWT(), fileName);
    ini.WriteIniValue(kSection, "ToeAdjust", ToeAdjust(), fileName);
}

bool Sondrix::LoadFrom(IniFile& ini, const std::string& fileName, bool fromThisWriter)
{
    SectionReader in(ini, kSection, fileName);
    float upperZone = UpperZone();
    if (in.Number("UpperZone", upperZone))
        SetUpperZone(upperZone);
    double gwt = GWT();
    if (in.Number("GWT", gwt))
        SetGWT(gwt);
    // Kept by this program's writer only: earlier files use the default.
    double toeAdjust = ToeAdjust();
    // In this writer's files ToeAdjust is read with Number like the other keys; in any other file
    // it is read with OptionalNumber.
    if (fromThisWriter ? in.Number("ToeAdjust", toeAdjust) : in.OptionalNumber("ToeAdjust", toeAdjust))
        SetToeAdjust(toeAdjust);
    return !in.Damaged();
}

void Sondrix::RestoreDefaults()
{
    // The same values as the member initializers, so a restored dialog equals a fresh one.
    upperZone_ = "8";
    toeAdjust_ = "1";
    m_ = "1";
    material_ = kSteel;
    gwt_ = "0";
}

} // namespace sondrix
