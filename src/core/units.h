#pragma once
// Units of measure: lengths (base "m") and pressures (base "MPa").
//
// A unit name that comes from outside (a project file, the import's lists,
// the data grid's lists) is turned into a Unit where it comes in, so that a
// name the table does not know is refused there; the code that converts
// values takes the Unit and never looks at a name again.

#include <optional>
#include <string>
#include <string_view>

namespace sondrix {

// One ksi (kip per square inch) in MPa.
inline constexpr double kMPaPerKsi = 6.894757293168361;
// One MPa in ksi, the factor of the English displays.
inline constexpr double kKsiPerMPa = 1 / kMPaPerKsi;
inline constexpr double kMetresPerFoot = 0.3048;
inline constexpr double kKNPerKip = 4.448;
inline constexpr double kKipPerKN = 1 / kKNPerKip;

enum class UnitKind { Length, Pressure };

// A length or pressure unit of the table that a value can be given in and
// read in (the water columns' spaced spellings, "m. w. c. " and
// "f. w. c. ", are only ever asked for and are no Unit).
class Unit {
public:
    // The unit of that name and kind; nothing for a name the table does not
    // know or one of the other kind. Names match exactly, letter case
    // included: "KPa" and "kPa" are known, "kpa" and "MPA" are not.
    static std::optional<Unit> Parse(std::string_view name, UnitKind kind);
    static Unit Metres();
    static Unit Pascals();
    static Unit Megapascals();

    UnitKind Kind() const;
    // The name as the files and the lists write it.
    std::string_view Name() const;
    // The factor by which a value in this unit is multiplied to give the
    // value in `to`: UnitFactor of the two names, 0 for two kinds.
    double FactorTo(Unit to) const;

    friend bool operator==(Unit a, Unit b) { return a.entry_ == b.entry_; }
    friend bool operator!=(Unit a, Unit b) { return a.entry_ != b.entry_; }

private:
    explicit Unit(unsigned char entry) : entry_(entry) {}
    unsigned char entry_; // the unit's place in the table
};

// "length" or "pressure", for a message that names what a name should be.
const char* UnitKindText(UnitKind kind);
// The message for a name that Parse refuses, naming where it came from
// ("CPT Data, key qc_unit: \"kpa\" is not a unit of pressure that Sondrix
// knows.").
std::string UnknownUnitMessage(std::string_view where, std::string_view name, UnitKind kind);

// The factor by which a value in unit `from` is multiplied to give the value
// in unit `to`; nothing when the pair does not convert (unknown name, or two
// families). Names match exactly, letter case included.
std::optional<double> UnitFactor(std::string_view from, std::string_view to);
// The same, with 0 for a pair that does not convert (what a multiplication
// by the empty result gives).
double UnitFactorOr0(std::string_view from, std::string_view to);

// The value formatted with the display pattern its unit selects. Names not
// in the table take "0.000" below 1 and "0.0" from 1 on, as "MPa" does; the
// comparison is plain, so every negative value shows three decimals.
std::string FormatByUnit(double value, std::string_view unit, char decimalSeparator = '.');
// The display pattern that FormatByUnit uses.
std::string_view FormatPatternForUnit(double value, std::string_view unit);

// Base-10 logarithm in single precision; throws std::domain_error for x <= 0.
float Log10(float x);

} // namespace sondrix
