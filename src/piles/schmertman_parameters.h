#pragma once
// The parameters of the Schmertmann method's dialog: the lower zone of the
// toe in pile widths, the pile's material (1 steel, 2 concrete), the cone
// (1 electrical, 2 mechanical) and the type of the clay at the toe (1 NC,
// 2 OC), which only a mechanical cone with clay at the toe lets the user
// choose.

#include "piles/method_parameters.h"

#include <cstdint>
#include <string>

namespace sondrix {

class Schmertman : public MethodParameters {
public:
    static constexpr const char* kSection = "Pile/Schmertmann.Params";
    static constexpr const char* kLowerZoneDefault = "4";
    static constexpr int16_t kSteel = 1;
    static constexpr int16_t kConcrete = 2;
    static constexpr int16_t kElectrical = 1;
    static constexpr int16_t kMechanical = 2;
    static constexpr int16_t kNC = 1;
    static constexpr int16_t kOC = 2;

    // The number in the lower-zone box (a text that is no number reads 0).
    float LowerZone() const;
    // The box shows the value's text, trimmed.
    void SetLowerZone(const std::string& value);
    void SetLowerZone(float value);
    const std::string& LowerZoneText() const { return lowerZoneText_; }
    // What the user typed into the box.
    void SetLowerZoneText(const std::string& text) { lowerZoneText_ = text; }

    // Each selects the option of that value; a value without an option
    // changes nothing.
    int16_t Material() const { return material_; }
    void SetMaterial(int16_t value);
    int16_t ConeType() const { return coneType_; }
    void SetConeType(int16_t value);
    int16_t ClayType() const { return clayType_; }
    void SetClayType(int16_t value);
    bool Mechanical() const { return coneType_ == kMechanical; }

    // The clay-type frame: usable only with a mechanical cone and clay at the
    // pile toe. It picks NC when it becomes usable, and only then, so that a
    // choice the user made in it is kept while it stays usable.
    bool ClayTypeEnabled() const { return clayTypeEnabled_; }
    // Returns true when the frame has just become usable.
    bool ApplyClayTypeRule(bool toeInClay);

    const char* Section() const override { return kSection; }
    void SaveTo(IniFile& ini, const std::string& fileName) const override;
    bool LoadFrom(IniFile& ini, const std::string& fileName, bool fromThisWriter = true) override;
    void RestoreDefaults() override;

private:
    std::string lowerZoneText_ = kLowerZoneDefault;
    int16_t material_ = kSteel;
    int16_t coneType_ = kElectrical;
    int16_t clayType_ = kNC;
    bool clayTypeEnabled_ = false;
};

} // namespace sondrix
