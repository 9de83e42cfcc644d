#pragma once
// The parameters of the LCPC method's dialog: the pile's material (1 steel,
// 2 concrete) and its installation (driven or bored).

#include "piles/method_parameters.h"

#include <cstdint>
#include <string>

namespace sondrix {

class LCPC : public MethodParameters {
public:
    static constexpr const char* kSection = "Pile/LCPC:parameters";
    static constexpr int16_t kSteel = 1;
    static constexpr int16_t kConcrete = 2;

    // 1 + the index of the selected material option.
    int16_t Material() const { return material_; }
    // Selects the option of that material; a value without an option
    // changes nothing.
    void SetMaterial(int16_t value);
    bool Bored() const { return bored_; }
    void SetBored(bool value) { bored_ = value; }

    const char* Section() const override { return kSection; }
    void SaveTo(IniFile& ini, const std::string& fileName) const override;
    bool LoadFrom(IniFile& ini, const std::string& fileName, bool fromThisWriter = true) override;
    void RestoreDefaults() override;

private:
    int16_t material_ = kSteel;
    bool bored_ = false;
};

} // namespace sondrix
