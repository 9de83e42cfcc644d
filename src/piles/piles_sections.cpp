/*
 * Registers the soil layer windows and a method's parameters as project file sections, each with a
 * save callback and a load callback that throws DamagedSection when loading fails. It also adds
 * and removes the layer windows' unit conversions. kLayerSlots drives all three layer loops.
 */
#include "piles/piles_sections.h"

#include "core/data.h"
#include "core/project_sections.h"
#include "core/unit_system.h"
#include "piles/method_parameters.h"
#include "piles/piles_state.h"

#include <array>

namespace sondrix {
namespace {

struct LayerSlot {
    SoilLayerKind kind;
    int windowIndex;
};

// Pairs each layer kind with the results window index its project slot is filed under.
constexpr std::array<LayerSlot, 4> kLayerSlots = {{
    {SoilLayerKind::Pile, 1},
    {SoilLayerKind::Euro, 2},
    {SoilLayerKind::LCPC, 3},
    {SoilLayerKind::Schmer, 4},
}};

} // namespace

void RegisterSoilLayerSections(ProjectSections& sections, PilesState& piles, const Data& sounding)
{
    for (const LayerSlot& slot : kLayerSlots) {
        SoilLayerModel& window = piles.LayerWindow(slot.kind);
        // The callbacks capture the window and the sounding by reference, so both must outlive the
        // registration.
        sections.Register(ProjectSectionOwner{
            window.Design().section, ProjectSlot::Analysis(slot.windowIndex, AnalysisStep::SoilLayers),
            [&window](IniFile& ini, const std::string& file) { window.SaveTo(ini, file); },
            [&window, &sounding](IniFile& ini, const std::string& file) {
                // The sounding's writer flag tells LoadFrom what the file is expected to hold;
                // false is reported as a damaged section.
                if (!window.LoadFrom(ini, file, sounding.ReadFromThisWriter()))
                    throw DamagedSection(window.Design().section);
            },
            {}});
    }
}

void RegisterParameterSection(ProjectSections& sections, int windowIndex, MethodParameters& parameters,
                              const Data& sounding)
{
    if (parameters.Section() == nullptr)
        return;
    sections.Register(ProjectSectionOwner{
        parameters.Section(), ProjectSlot::Analysis(windowIndex, AnalysisStep::Parameters),
        [&parameters](IniFile& ini, const std::string& file) { parameters.SaveTo(ini, file); },
        [&parameters, &sounding](IniFile& ini, const std::string& file) {
            if (!parameters.LoadFrom(ini, file, sounding.ReadFromThisWriter()))
                throw DamagedSection(parameters.Section());
        },
        {}});
}

void RegisterSoilLayerUnits(Units& units, PilesState& piles)
{
    for (const LayerSlot& slot : kLayerSlots) {
        SoilLayerModel& window = piles.LayerWindow(slot.kind);
        units.Register(kSoilLayerUnitsPrefix + std::string(window.Design().name), UnitConversionOf(window));
    }
}

void UnregisterSoilLayerUnits(Units& units)
{
    // Builds each key from the kind's design name, without a PilesState, so it must match the key
    // RegisterSoilLayerUnits made from the window's design.
    for (const LayerSlot& slot : kLayerSlots)
        units.Unregister(kSoilLayerUnitsPrefix + std::string(SoilLayerDesignOf(slot.kind).name));
}

} // namespace sondrix
