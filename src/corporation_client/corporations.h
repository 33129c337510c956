#pragma once
// The screens' only door to the corporation client: every operation is the client's own, unchanged,
// with the records, enumerations and the five collections it shares.

#include "corporation_client/_corporations.h"
#include "corporation_client/records.h"

namespace starbase {

namespace corporations {

using _corporations::getOurCorporationId;
using _corporations::getOurPosition;
using _corporations::corpPositionFromString;
using _corporations::corpPositionToString;
using _corporations::sortCorporationsList;
using _corporations::logo;

using _corporations::checkCorporationNameAvailability;
using _corporations::getCorporationInfo;
using _corporations::getCorporationInfoCached;
using _corporations::getCorporationMemberList;
using _corporations::getCorporationMemberListCached;
using _corporations::getMembersListByTrophies;
using _corporations::getMembersListByTrophiesCached;
using _corporations::getMembersListByTroopsDonated;
using _corporations::getMembersListByTroopsDonatedCached;
using _corporations::getMembersListByWarpoints;
using _corporations::getMembersListByWarpointsCached;
using _corporations::getContributionsList;
using _corporations::getContributionsListCached;
using _corporations::joinCorporation;
using _corporations::kickMember;
using _corporations::promoteMember;
using _corporations::demoteMember;
using _corporations::createCorporation;
using _corporations::editOurCorporation;
using _corporations::leaveCorporation;
using _corporations::getApplicationList;
using _corporations::getApplicationListCached;
using _corporations::acceptApplication;
using _corporations::rejectApplication;
using _corporations::getCorporationsList;
using _corporations::getCorporationsListBySearch;
using _corporations::getFriendsCorporationsList;
using _corporations::getWarInfo;

using _corporations::kickCallback;
using _corporations::newInviteCallback;
using _corporations::acceptInviteCallback;
using _corporations::rejectInviteCallback;
using _corporations::youNewPresidentCallback;

namespace corpStatus = starbase::corpStatus;
namespace corpPosition = starbase::corpPosition;

} // namespace corporations

} // namespace starbase
