/*
 * Names the two unit systems and the units each shows, and runs the switch between them. Select
 * changes system_ first, then relabels and converts the pile and then every registered window, in
 * the order of first registration, and marks the project modified. Registrations are kept by exact
 * name, and registering a name again replaces its conversion in place.
 */
#include "core/unit_system.h"

#include "core/pile_info.h"

#include <algorithm>

namespace sondrix {

const char* UnitSystemName(UnitSystem system) { return system == UnitSystem::Metric ? "Metric" : "English"; }

UnitSystem ProjectUnitSystem(const std::string& name)
{
    // Only the exact text "Metric" gives Metric; "metric", an empty text or any other text gives
    // English.
    return name == "Metric" ? UnitSystem::Metric : UnitSystem::English;
}

Unit LengthUnitOf(UnitSystem system)
{
    // The function-local static is parsed once, on the first call; "ft" is a length in the units
    // table with a target entry, so Parse returns a value to dereference.
    static const Unit feet = *Unit::Parse("ft", UnitKind::Length);
    return system == UnitSystem::Metric ? Unit::Metres() : feet;
}

Unit PressureUnitOf(UnitSystem system)
{
    static const Unit ksi = *Unit::Parse("ksi", UnitKind::Pressure);
    return system == UnitSystem::Metric ? Unit::Megapascals() : ksi;
}

const char* ForceUnitText(UnitSystem system) { return system == UnitSystem::Metric ? "KN" : "kip"; }

UnitConversion UnitConversionOf(UnitConversionParticipant& participant)
{
    // The lambdas capture the participant's address, so every later switch calls into the object
    // itself.
    UnitConversionParticipant* p = &participant;
    return UnitConversion{[p](UnitSystem to) { p->RelabelUnits(to); },
                          [p](UnitSystem from, UnitSystem to) { p->ConvertUnits(from, to); }};
}

void Units::SetMetric(bool value, UiServices& ui, Pile_Info& pile, bool& modified)
{
    Select(value ? UnitSystem::Metric : UnitSystem::English, ui, pile, modified);
}

void Units::SetEnglish(bool value, UiServices& ui, Pile_Info& pile, bool& modified)
{
    Select(value ? UnitSystem::English : UnitSystem::Metric, ui, pile, modified);
}

void Units::Select(UnitSystem system, UiServices& ui, Pile_Info& pile, bool& modified)
{
    // Selecting the system in force asks nothing and leaves modified untouched.
    if (system == system_)
        return;
    bool convert = true;
    // While loading, the values are always converted; otherwise only a Yes converts, and a No
    // still relabels and still marks the project modified.
    if (Tag != kLoadingTag)
        convert = ui.Message(kConvertQuestion, MsgButtons::YesNo, MsgIcon::Exclamation) == MsgResult::Yes;

    // The old system is kept because convert needs both ends after system_ has moved on.
    const UnitSystem from = system_;
    // The new system is in force before anyone relabels, so that a window
    // asking Metric() while it relabels gets the new answer.
    system_ = system;

    // The pile is always switched before any registered window.
    pile.RelabelUnits(system);
    if (convert)
        pile.ConvertUnits(from, system);

    // A copy: a window may register or unregister while it converts.
    const std::vector<Registration> registrations = registrations_;
    for (const Registration& r : registrations) {
        // An empty relabel or convert function is skipped, so a registration may supply only one
        // of the two.
        if (r.conversion.relabel)
            r.conversion.relabel(system);
        if (convert && r.conversion.convert)
            r.conversion.convert(from, system);
    }
    modified = true;
}

void Units::Register(const std::string& name, UnitConversion conversion)
{
    auto it = std::find_if(registrations_.begin(), registrations_.end(),
                           [&](const Registration& r) { return r.name == name; });
    // Replacing in place keeps the registration's position in the order of the switch.
    if (it != registrations_.end())
        it->conversion = std::move(conversion);
    else
        registrations_.push_back(Registration{name, std::move(conversion)});
}

void Units::Unregister(const std::string& name)
{
    // Every registration of that name is removed; a name that is not registered changes nothing.
    registrations_.erase(std::remove_if(registrations_.begin(), registrations_.end(),
                                        [&](const Registration& r) { return r.name == name; }),
                         registrations_.end());
}

bool Units::IsRegistered(std::string_view name) const
{
    return std::any_of(registrations_.begin(), registrations_.end(),
                       [&](const Registration& r) { return r.name == name; });
}

} // namespace sondrix
