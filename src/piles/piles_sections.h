#pragma once
// The pile methods' part of the project file and of the unit switch.

#include <string>

namespace sondrix {

class Data;
class MethodParameters;
class PilesState;
class ProjectSections;
class Units;

// The soil layer sections, each written and read when its method was used:
// "Pile/Eslami-Fellenius:Soil_Layers", "Pile/Dutch:Soil_Layers",
// "Pile/LCPC:Soil_Layers", "Pile/Schmertmann:Soil_Layers". Registering twice
// does no harm. A section that is damaged, or missing where the file
// promises it, is reported as a DamagedSection; whether the file is one of
// this program's writer, which keeps more than earlier ones, is what the
// sounding read before says (Data::ReadFromThisWriter).
void RegisterSoilLayerSections(ProjectSections& sections, PilesState& piles, const Data& sounding);

// The parameter section of the method of a results window index, written
// and read when that method was used (nothing for parameters without a
// section), and reported as the layers are. The parameters must outlive the
// registration.
void RegisterParameterSection(ProjectSections& sections, int windowIndex, MethodParameters& parameters,
                              const Data& sounding);

// The four windows' thickness columns take part in every unit switch. Their
// values must be in the system in force when they register.
inline constexpr const char* kSoilLayerUnitsPrefix = "Soil layers: ";
void RegisterSoilLayerUnits(Units& units, PilesState& piles);
void UnregisterSoilLayerUnits(Units& units);

} // namespace sondrix
