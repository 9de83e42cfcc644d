#pragma once
// The unit system of the pile analysis (metric or English) and the switch
// between the two.
//
// One value decides everything: System(), the system in which the pile and
// soil values are held right now. The pile dialog's labels, the getters that
// turn those values into SI units and the choice of conversion all follow it,
// so a value is never converted twice nor left unconverted, whatever a label
// happens to read.
//
// The pile model takes part in every switch; the other windows whose values
// carry a pile unit (soil layers, water tables, densities) register a
// conversion under a name of their own.

#include "base/ui_services.h"
#include "core/units.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace sondrix {

class Pile_Info;

enum class UnitSystem { Metric, English };

// "Metric" or "English", the text the project and pile files hold.
const char* UnitSystemName(UnitSystem system);
// The system a project file's "Units" text names: "Metric", or English for
// anything else (earlier versions wrote no such key).
UnitSystem ProjectUnitSystem(const std::string& name);
// The units in which the system shows lengths ("m", "ft") and pressures
// ("MPa", "ksi").
Unit LengthUnitOf(UnitSystem system);
Unit PressureUnitOf(UnitSystem system);
// The unit the displays name a force in: "KN" or "kip".
const char* ForceUnitText(UnitSystem system);

// The conversion factors of pile and soil values: the foot and the inch as
// they are, and the program's own roundings of their reciprocals and
// squares (so converted values match the files of earlier versions).
namespace unit_switch_factors {
// English to metric.
inline constexpr double kFeetToMetres = kMetresPerFoot;
inline constexpr double kSquareFeetToSquareMetres = 0.09290304000001;
inline constexpr double kInchesToMillimetres = 25.4;
// Metric to English.
inline constexpr double kMetresToFeet = 3.280839895013;
inline constexpr double kSquareMetresToSquareFeet = 10.76391041671;
inline constexpr double kMillimetresToInches = 0.03937007874016;
// Water-table depths, in full double precision.
inline constexpr double kWaterTableFeetToMetres = 0.30479999999999996;
inline constexpr double kWaterTableMetresToFeet = 3.280839895013124;
} // namespace unit_switch_factors

// What a window registers so that the switch reaches its values.
struct UnitConversion {
    // Shows the unit labels of `to`; the values are left as they are. Runs
    // on every switch, also when the user declines the conversion.
    std::function<void(UnitSystem to)> relabel;
    // Converts the values held in `from` into `to`. Runs after relabel,
    // only when the values are converted.
    std::function<void(UnitSystem from, UnitSystem to)> convert;
};

// For models that prefer a class: register it with UnitConversionOf.
class UnitConversionParticipant {
public:
    virtual ~UnitConversionParticipant() = default;
    virtual void RelabelUnits(UnitSystem to) = 0;
    virtual void ConvertUnits(UnitSystem from, UnitSystem to) = 0;
};
// A conversion that calls the participant. The participant must outlive its
// registration (unregister it before it goes).
UnitConversion UnitConversionOf(UnitConversionParticipant& participant);

class Units {
public:
    static constexpr const char* kCaption = "Units (Pile Analysis Only)";
    static constexpr const char* kConvertQuestion = "About to convert all pile and soil layering information.";
    // While the Tag holds this text the switch converts without asking.
    static constexpr const char* kLoadingTag = "Loading";

    // Start-up and project loading put kLoadingTag here.
    std::string Tag;

    UnitSystem System() const { return system_; }
    bool Metric() const { return system_ == UnitSystem::Metric; }
    bool English() const { return system_ == UnitSystem::English; }

    // Selecting the other system runs the switch: the pile and every
    // registered window are relabelled, and converted unless the user
    // declines, and the project is marked modified. Selecting the system in
    // force does nothing. The values are always in one of the two systems,
    // so assigning False selects the other one (SetMetric(false) is how a
    // project stored in English units says so).
    void SetMetric(bool value, UiServices& ui, Pile_Info& pile, bool& modified);
    void SetEnglish(bool value, UiServices& ui, Pile_Info& pile, bool& modified);
    void Select(UnitSystem system, UiServices& ui, Pile_Info& pile, bool& modified);

    // Adds a conversion under a name, or replaces the one of that name (in
    // its place, so the order of the switch stays the order of first
    // registration). The window's values must be in System() when it
    // registers.
    void Register(const std::string& name, UnitConversion conversion);
    void Unregister(const std::string& name);
    bool IsRegistered(std::string_view name) const;

private:
    struct Registration {
        std::string name;
        UnitConversion conversion;
    };

    UnitSystem system_ = UnitSystem::Metric;
    std::vector<Registration> registrations_;
};

} // namespace sondrix
