#pragma once
// The parameters of the two soil profilings, as their dialogs hold them:
// ProfileParam (Eslami-Fellenius) and RobertsonParam (Robertson (1991)).
// Each keeps the texts of its boxes (the number of points to average, the
// depth to the water table or "none", and for Robertson the soil density in
// kg/m³ or lb/ft³); the runs read the numbers through the getters, which
// read the texts each time. Each has its own project section.

#include "core/unit_system.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace sondrix {

class Data;
class IniFile;

// What both dialogs share: the number of points and the water table.
class ProfilePoints {
public:
    // The number-of-points box, as refusals name it.
    static constexpr const char* kPointsCaption = "Number of points to average";

    // Readings per window: the number at the start of the box.
    double Increment() const;
    // The box gets the whole part of the value, then the rule of an edit.
    void SetIncrement(double value);
    // The rule when an edit of the box ends: a number is rounded to a whole
    // one (halves to the even one) and becomes 1 when it is not above 0, as
    // a text that does not start with a number (or an empty box) does. A
    // number too large for a count is left for Proceed to refuse.
    void FinishIncrementEdit();
    // The spin buttons: up adds 1; down takes 1 away while above 1.
    void IncrementUp();
    void IncrementDown();
    // Why Proceed cannot use the box for a sounding of `readings` readings,
    // or nothing when it can. A text that is more than a number ("15,5") is
    // refused, naming the box, not taken as its beginning.
    std::optional<std::string> IncrementProblem(int64_t readings) const;
    // The number of points the runs use: a whole number of at least 1.
    int64_t Points() const;

    // The water table: the number at the start of the box ("none" gives 0).
    double GWT() const;
    // The box gets the value's number text; the pile method's water-table
    // box (when one is attached) gets the same text.
    void SetGWT(double value);
    // Enter in the water-table box: a depth is shown with two decimals and
    // stored in the sounding at once (in m, or ft in English units); "none"
    // and an empty box stay as they are. False when nothing was stored.
    bool EnterWaterTable(Data& data, bool metric);
    // Why neither Enter nor Proceed can take the water-table box, naming it
    // by `caption`: a text that is neither "none" nor wholly a number.
    std::optional<std::string> WaterTableProblem(std::string_view caption) const;
    // The box as the dialog shows on every activation: the sounding's water
    // table with two decimals, or "none" when it does not apply.
    void ShowWaterTableOf(const Data& data, bool metric);
    // Proceed's step: a depth in the box becomes the sounding's water table;
    // "none" or an empty box switches the table off and puts it at twice
    // the depth of the last reading. The sounding must have readings.
    void StoreWaterTable(Data& data, bool metric) const;

    double Sliding() const;
    void SetSliding(double value);
    // The step the runs use: a whole number of at least 1.
    int64_t Step() const;

    // The pile method's own water-table box, which follows SetGWT. Start-up
    // attaches it; nothing when there is none.
    void SetWaterTableFollower(std::function<void(const std::string& text)> follower)
    {
        follower_ = std::move(follower);
    }

    // The boxes' texts, as the dialog shows and edits them.
    std::string FactorText = "1";
    std::string GwtText;
    std::string SlidingText = "1";

protected:
    explicit ProfilePoints(std::string gwtText) : GwtText(std::move(gwtText)) {}

private:
    std::function<void(const std::string&)> follower_;
};

// The Eslami-Fellenius profiling's parameters.
class ProfileParam : public ProfilePoints {
public:
    static constexpr const char* kCaption = "Soil Profiling: Eslami-Fellenius";
    static constexpr const char* kSection = "Profile/Eslami-Fellenius:parameters";

    ProfileParam() : ProfilePoints("none") {}

    // "Increment" and "GWT" as numbers; a missing key counts as 0. False
    // when the section is damaged: a key missing or holding no number.
    bool LoadFrom(IniFile& ini, const std::string& fileName);
    void SaveTo(IniFile& ini, const std::string& fileName) const;
    // Kept for the callers of the pile methods' dialogs; it has nothing to do.
    void UseLastParameters() {}
};

// The Robertson (1991) profiling's parameters.
class RobertsonParam : public ProfilePoints {
public:
    static constexpr const char* kCaption = "Soil Profiling: Robertson-Campanella";
    static constexpr const char* kSection = "Pile/Robertson-params";
    static constexpr const char* kDensityMessage = "You need to specify a valid value for the soil density";
    // The unit system switch reaches the two texts under this name.
    static constexpr const char* kUnitConversionName = "RobertsonParam";

    RobertsonParam() : ProfilePoints("0") {}

    // The soil unit weight in MN/m³ (single precision) from the density box,
    // in kg/m³ in metric units and lb/ft³ in English units.
    float Density(bool metric) const;
    // The box gets the unit weight in the unit of the system, rounded to
    // three decimals.
    void SetDensity(float unitWeight, bool metric);
    // True when the box holds a density Proceed can use (above 0).
    bool DensityUsable() const;
    // Why Proceed cannot use the density box, naming it: kDensityMessage,
    // or for a text that is more than a number ("18,35") what to type.
    std::optional<std::string> DensityProblem(bool metric) const;

    // The captions of the dialog's labels in the unit system.
    static std::string DensityCaption(bool metric);
    static std::string WaterTableCaption(bool metric);

    // "Increment", "GWT" and "Density" (the unit weight in MN/m³), each
    // written as the number text with a leading blank for a number that is
    // not negative (" 5", " 2.5", " .018"). LoadFrom is false when the
    // section is damaged, as ProfileParam's.
    bool LoadFrom(IniFile& ini, const std::string& fileName, bool metric);
    void SaveTo(IniFile& ini, const std::string& fileName, bool metric) const;

    // The unit system switch: the water table and the density in the boxes
    // go into the other system; a box without a number stays as it is.
    void ConvertUnits(UnitSystem from, UnitSystem to);
    UnitConversion Conversion();

    std::string DensityText = "specify";
};

// The number text with one leading blank when the number is not negative.
std::string StrText(double value);
std::string StrText(float value);

// True when the text, after blanks, starts with a number.
bool StartsWithNumber(const std::string& text);

} // namespace sondrix
