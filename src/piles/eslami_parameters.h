#pragma once
// The parameters of the Eslami-Fellenius dialog: the height of the toe zone
// above the toe in pile widths, the toe adjustment factor, the shaft's
// material factor (its frame is hidden, so it stays Steel and 1) and the
// depth to the water table.

#include "piles/method_parameters.h"

#include <cstdint>
#include <string>

namespace sondrix {

class Sondrix : public MethodParameters {
public:
    static constexpr const char* kSection = "Pile/Eslami-Fellenius:params";
    static constexpr float kUpperZone = 8;
    static constexpr double kToeAdjust = 1;
    static constexpr int16_t kSteel = 1;
    static constexpr int16_t kConcrete = 2;

    float UpperZone() const { return upperZone_; }
    void SetUpperZone(float value) { upperZone_ = value; }
    double ToeAdjust() const { return toeAdjust_; }
    void SetToeAdjust(double value) { toeAdjust_ = value; }
    float m() const { return m_; }
    void Setm(float value) { m_ = value; }
    int16_t Material() const { return material_; }
    // Steel brings the material factor back to 1; other values change nothing.
    void SetMaterial(int16_t value);
    double GWT() const { return gwt_; }
    void SetGWT(double value) { gwt_ = value; }

    const char* Section() const override { return kSection; }
    // UpperZone, GWT and ToeAdjust; a file without one of them leaves it as
    // it is (the defaults for a fresh dialog).
    void SaveTo(IniFile& ini, const std::string& fileName) const override;
    void LoadFrom(IniFile& ini, const std::string& fileName) override;
    void RestoreDefaults() override;

private:
    float upperZone_ = kUpperZone;
    double toeAdjust_ = kToeAdjust;
    float m_ = 1;
    int16_t material_ = kSteel;
    double gwt_ = 0;
};

} // namespace sondrix
