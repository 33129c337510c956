#pragma once
// The toast service: one short line near the top of the current page, raised by its kind.

#include <string>

namespace Notification {

enum Enum : int {
    nAllStoragesAreFull = 1,
    nAllDronesAreBusy = 2,
    nSpawnUnitWrongPlace = 3,
    nSpawnUnitEmtyUnitGroups = 4,
    nNeedResForSearchAnotherBase = 5,
    nCorporationNameAlreadyExists = 6,
    nYouAreNewPresident = 7,
    nYouWasKickFromCorp = 8,
    nYourInviteRejected = 9,
    nRevegeDenied = 10,
    nPlayerNameExist = 11,
    nPlayerNameInvalid = 12,
    nPlayerNameFail = 13,
    nNeedFinanceAdvisorForExchange = 14,
};

// Kind 0 is no toast; a negative kind shows the text itself.
void add(int kind, const std::string& text = "");

} // namespace Notification
