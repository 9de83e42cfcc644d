#pragma once
// The parameters of the Dutch method's dialog: the lower zone of the toe in
// pile widths. It is shown, kept and stored with the project; the toe zone
// of the computation does not depend on it.

#include "piles/method_parameters.h"

#include <string>

namespace sondrix {

class Dutch : public MethodParameters {
public:
    static constexpr const char* kSection = "Pile/Dutch:parameters";
    static constexpr const char* kLowerZoneDefault = "4";

    // The number in the lower-zone box (a text that is no number reads 0).
    float LowerZone() const;
    // The box shows the value's text, trimmed.
    void SetLowerZone(const std::string& value);
    void SetLowerZone(float value);

    const std::string& LowerZoneText() const { return lowerZoneText_; }
    // What the user typed into the box.
    void SetLowerZoneText(const std::string& text) { lowerZoneText_ = text; }

    const char* Section() const override { return kSection; }
    void SaveTo(IniFile& ini, const std::string& fileName) const override;
    bool LoadFrom(IniFile& ini, const std::string& fileName, bool fromThisWriter = true) override;
    void RestoreDefaults() override { lowerZoneText_ = kLowerZoneDefault; }

private:
    std::string lowerZoneText_ = kLowerZoneDefault;
};

} // namespace sondrix
