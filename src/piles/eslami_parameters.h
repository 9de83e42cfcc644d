#pragma once
// The parameters of the Eslami-Fellenius dialog: the height of the toe zone
// above the toe in pile widths, the toe adjustment factor, the shaft's
// material factor (its frame is hidden, so it stays Steel and 1) and the
// depth to the water table. Each is kept as the text of its box, so what the
// user typed is shown again as typed; the run reads the numbers.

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

    // The numbers of the boxes (a text that is no number reads 0).
    float UpperZone() const;
    double ToeAdjust() const;
    float m() const;
    double GWT() const;
    // A value's text, trimmed.
    void SetUpperZone(const std::string& value);
    void SetUpperZone(float value);
    void SetToeAdjust(double value);
    void Setm(const std::string& value);
    void Setm(float value);
    void SetGWT(double value);

    // What the boxes show, and what the user typed into them.
    const std::string& UpperZoneText() const { return upperZone_; }
    void SetUpperZoneText(const std::string& text) { upperZone_ = text; }
    const std::string& ToeAdjustText() const { return toeAdjust_; }
    void SetToeAdjustText(const std::string& text) { toeAdjust_ = text; }
    const std::string& mText() const { return m_; }
    void SetmText(const std::string& text) { m_ = text; }
    const std::string& GWTText() const { return gwt_; }

    // 1 Steel, 2 Concrete. Steel brings the material factor back to 1;
    // other values change nothing.
    int16_t Material() const { return material_; }
    void SetMaterial(int16_t value);

    const char* Section() const override { return kSection; }
    // UpperZone, GWT and ToeAdjust; a file without one of them leaves it as
    // it is (the defaults for a fresh dialog).
    void SaveTo(IniFile& ini, const std::string& fileName) const override;
    bool LoadFrom(IniFile& ini, const std::string& fileName, bool fromThisWriter = true) override;
    void RestoreDefaults() override;

private:
    std::string upperZone_ = "8";
    std::string toeAdjust_ = "1";
    std::string m_ = "1";
    int16_t material_ = kSteel;
    std::string gwt_ = "0";
};

} // namespace sondrix
