/*
 * Gives the shared resource popup the energy generator's building type, root name and text keys.
 */
#include "ui/buildings/PopupEnergyGeneratorInformation.h"

namespace starbase {

// The header key is the generator's own, so no name tag is set.
const BuildingInformationPopup::Member PopupEnergyGeneratorInformation::Row{
    .id = id,
    .type = Building::btEnergyGenerator,
    .typeName = "energy_generator",
    .rootName = "PopupEnergyGenInfo",
    .headerKey = "ENERGY_GENERATOR_INFO_HEADER",
    .headerLevelTag = "&level",
    .descriptionKey = "ENERGY_GENERATOR_INFO_DESCRIPTION",
    .nameKey = "ENERGY_GENERATOR",
};

} // namespace starbase
