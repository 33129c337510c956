/*
 * Fills the constant row that the constructor hands to the building popup base; the academy adds
 * no behaviour, so its text keys are settled here.
 */
#include "ui/buildings/PopupAcademyInformation.h"

namespace starbase {

const BuildingInformationPopup::Member PopupAcademyInformation::Row{
    .id = id,
    .type = Building::btAcademy,
    .typeName = "academy",
    .rootName = "PopupAcademyInfo",
    .headerKey = "TRAINING_BUILDING_INFO_HEADER",
    .headerLevelTag = "&level",
    .headerNameTag = "&trainingbuilding",
    .headerNameKey = "ACADEMY",
    .descriptionKey = "ACADEMY_INFO_DESCRIPTION",
    .nameKey = "ACADEMY",
};

} // namespace starbase
