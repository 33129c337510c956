#pragma once
// Toasts: one short line near the top centre of the current page that arrives, holds for two seconds
// and floats away. The newest toast replaces the one on show at once.

#include <optional>
#include <string>
#include <vector>

#include "host/Host.h"
#include "uikit/UITools.h"

namespace starbase {

namespace Notification {

namespace Enum {
enum Kind : int {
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
}

// The text key of each positive kind.
inline constexpr const char* Array[] = {
    "",
    "NOTIFICATION_ALL_STORAGES_ARE_FULL",
    "NOTIFICATION_ALL_DRONES_ARE_BUSY",
    "NOTIFICATION_CANT_DEPLOY",
    "NOTIFICATION_TROOPS_DEPLOYED",
    "NOTIFICATION_NEED_RES_FOR_SEACH_ANOTHER_BASE",
    "NOTIFICATION_CORPORATION_NAME_ALREADY_EXISTS",
    "NOTIFICATION_YOU_ARE_NEW_CORP_PRESIDENT",
    "NOTIFICATION_YOU_WAS_KICK_FROM_CORP",
    "NOTIFICATION_YOUR_INVITE_REJECTED",
    "NOTIFICATION_REVEGE_DENIED",
    "PLAYER_NAME_ALREADY_EXIST",
    "PLAYER_NAME_INVALID",
    "PLAYER_NAME_FAIL",
    "NOTIFICATION_BUSINESS_ADVISOR_REQUIRED",
};

// The text of the developer screens' refusal (kind -1) of an action the player has no right to.
inline constexpr const char* NoPermission = "You have not permission for this action";

struct Toast {
    int id = 0;       // the kind
    std::string text; // the text of a negative kind
    std::optional<UITools::Replacements> replacements;
};

struct AnimState {
    std::vector<Toast> array;
    int currentNum = 0; // queue position of the toast on show, 1-based; 0: none
    bool isAnim = false;
    int curAnimState = 0; // 0 arrive, 1 hold, 2 leave
    double timeCur = 0;
    double timeFlag = 0;
};

struct State {
    bool mIsDhowImmediatly = true;
    AnimState mAnim;
    host::UIElementPtr bg, glow, text;
};

// Builds the toast under the page's screen root; a later call replaces it.
void create(const host::UIElementPtr& parent);
// Kind 0 is no toast. A positive kind shows its key's text, filled in when replacements are given; a
// negative kind shows the text as it is.
void add(int kind);
void add(int kind, const std::string& text);
void add(int kind, const UITools::Replacements& replacements);
// Called by the host once per frame.
void onUpdate(double dt);
void changeText(const std::string& text);

} // namespace Notification

} // namespace starbase
