// The one place every screen is registered under its identifier.

#include "core/Game.h"
#include "game/registration.h"
#include "ui/BattleHUD.h"
#include "ui/Editor.h"
#include "ui/FirstDownload.h"
#include "ui/GuestHUD.h"
#include "ui/HUD.h"
#include "ui/Intro.h"
#include "ui/ReplayHUD.h"
#include "ui/PopupAcademyInformation.h"
#include "ui/PopupAcademyTroops.h"
#include "ui/PopupAddBuildingQueue.h"
#include "ui/PopupAttackConfiguration.h"
#include "ui/PopupBuyResDialog.h"
#include "ui/PopupCancelDialog.h"
#include "ui/PopupCorpHQInformation.h"
#include "ui/PopupCorpHQUpgrade.h"
#include "ui/PopupDebriefing.h"
#include "ui/PopupDoruVizuSelect.h"
#include "ui/PopupDronePodInformation.h"
#include "ui/PopupEditResources.h"
#include "ui/PopupEditorConfirmClear.h"
#include "ui/PopupEnterPlayerName.h"
#include "ui/PopupEnterValue.h"
#include "ui/PopupFallBackConfirm.h"
#include "ui/PopupExchangeResources.h"
#include "ui/PopupHeadquartersInformation.h"
#include "ui/PopupHeadquartersUpgrade.h"
#include "ui/PopupAdvisorInformation.h"
#include "ui/PopupHireAdvisors.h"
#include "ui/PopupCorporationLogo.h"
#include "ui/PopupCorporationProfile.h"
#include "ui/PopupCorporationSettings.h"
#include "ui/PopupFacebookAlreadyLogin.h"
#include "ui/PopupFriends.h"
#include "ui/PopupHelper.h"
#include "ui/PopupHelpTopics.h"
#include "ui/PopupKickFromCorporate.h"
#include "ui/PopupLeaveCorporate.h"
#include "ui/PopupLogin.h"
#include "ui/PopupEmptyStarport.h"
#include "ui/PopupEnterValue.h"
#include "ui/PopupHireTroops.h"
#include "ui/PopupTitanMineInformation.h"
#include "ui/PopupEnergyGeneratorInformation.h"
#include "ui/PopupTitanStorageInformation.h"
#include "ui/PopupEnergyStorageInformation.h"
#include "ui/PopupCommandCenterInformation.h"
#include "ui/PopupCorporateHQInformation.h"
#include "ui/PopupCreateCorporate.h"
#include "ui/PopupJoinCorporate.h"
#include "ui/PopupJoinRandomCorporate.h"
#include "ui/PopupWarStarted.h"
#include "ui/corporation/PopupWarEnded.h"
#include "ui/corporation/PopupWarStarted.h"
#include "ui/corporation/PopupWarStarting.h"
#include "ui/PopupStarportInformation.h"
#include "ui/PopupGattlingTowerInformation.h"
#include "ui/PopupRocketLauncherInformation.h"
#include "ui/PopupMultirocketInformation.h"
#include "ui/PopupAntiaircraftInformation.h"
#include "ui/PopupTeslaTowerInformation.h"
#include "ui/PopupPlasmaTowerInformation.h"
#include "ui/PopupServerMaintenance.h"
#include "ui/PopupShieldLostDialog.h"
#include "ui/PopupHeavyFactoryInformation.h"
#include "ui/PopupHeavyFactoryTroops.h"
#include "ui/PopupMachineShopInformation.h"
#include "ui/PopupMachineShopTroops.h"
#include "ui/PopupNeedDownload.h"
#include "ui/PopupNoResources.h"
#include "ui/PopupEvent.h"
#include "ui/PopupGalaxyMap.h"
#include "ui/PopupNews.h"
#include "ui/PopupSearchCorporations.h"
#include "ui/PopupSettings.h"
#include "ui/PopupRating.h"
#include "ui/PopupReplayDebriefing.h"
#include "ui/PopupShop.h"
#include "ui/PopupShopList.h"
#include "ui/PopupShopListClon.h"
#include "ui/PopupStarships.h"
#include "ui/PopupSupportConfigs.h"
#include "ui/PopupStartDownload.h"
#include "ui/PopupUnderAttack.h"
#include "ui/PopupWallInformation.h"
#include "ui/corporation/PopupApplicationSent.h"
#include "ui/corporation/PopupContributions.h"
#include "ui/corporation/PopupJoinCorporation.h"
#include "ui/corporation/PopupNewApplications.h"
#include "uikit/PopupBackground.h"
#include "uikit/Screen.h"

namespace starbase {

namespace registration {

namespace {
template <class T>
void add(ScreenRegistry& registry) {
    registry.add(T::id, [] { return std::make_shared<T>(); });
}
} // namespace

void registerScreens(Game& game) {
    auto& registry = game.state<ScreenRegistry>();
    add<PopupBackground>(registry);
    add<PopupCancelDialog>(registry);
    add<PopupEnterValue>(registry);
    add<PopupNeedDownload>(registry);
    add<PopupStartDownload>(registry);
    add<PopupAddBuildingQueue>(registry);
    add<PopupNoResources>(registry);
    add<PopupBuyResDialog>(registry);
    add<PopupShop>(registry);
    add<PopupShopList>(registry);
    add<PopupShopListClon>(registry);
    add<PopupGalaxyMap>(registry);
    add<PopupEvent>(registry);
    add<PopupNews>(registry);
    add<PopupReplayDebriefing>(registry);
    add<PopupAcademyInformation>(registry);
    add<PopupMachineShopInformation>(registry);
    add<PopupHeavyFactoryInformation>(registry);
    add<PopupWallInformation>(registry);
    add<PopupDronePodInformation>(registry);
    add<PopupNewApplications>(registry);
    add<PopupJoinCorporation>(registry);
    add<PopupApplicationSent>(registry);
    add<PopupLogin>(registry);
    add<PopupFriends>(registry);
    add<PopupFacebookAlreadyLogin>(registry);
    add<PopupEnterPlayerName>(registry);
    add<PopupSettings>(registry);
    add<PopupHelpTopics>(registry);
    add<PopupHelpTopic>(registry);
    add<PopupRating>(registry);
    add<PopupEditResources>(registry);
    add<PopupEditorConfirmClear>(registry);
    add<PopupAttackConfiguration>(registry);
    add<PopupHelper>(registry);
    add<PopupDoruVizuSelect>(registry);
    add<PopupSupportConfigs>(registry);
    add<PopupCorporationLogo>(registry);
    add<PopupCorporationProfile>(registry);
    add<PopupSearchCorporations>(registry);
    add<PopupCorporationSettings>(registry);
    add<PopupKickFromCorporate>(registry);
    add<PopupLeaveCorporate>(registry);
    add<PopupContributions>(registry);
    add<PopupCorporateHQInformation>(registry);
    add<PopupCreateCorporate>(registry);
    add<PopupJoinCorporate>(registry);
    add<PopupJoinRandomCorporate>(registry);
    add<PopupWarStarting>(registry);
    add<PopupWarStarted>(registry);
    add<corporation::PopupWarStarted>(registry);
    add<PopupWarEnded>(registry);
    add<PopupGattlingTowerInformation>(registry);
    add<PopupRocketLauncherInformation>(registry);
    add<PopupMultirocketInformation>(registry);
    add<PopupAntiaircraftInformation>(registry);
    add<PopupTeslaTowerInformation>(registry);
    add<PopupPlasmaTowerInformation>(registry);
    add<PopupTitanMineInformation>(registry);
    add<PopupEnergyGeneratorInformation>(registry);
    add<PopupTitanStorageInformation>(registry);
    add<PopupEnergyStorageInformation>(registry);
    add<PopupCommandCenterInformation>(registry);
    add<PopupStarportInformation>(registry);
    add<PopupFallBackConfirm>(registry);
    add<PopupShieldLostDialog>(registry);
    add<PopupServerMaintenance>(registry);
    add<PopupUnderAttack>(registry);
    add<PopupHeadquartersInformation>(registry);
    add<PopupHeadquartersUpgrade>(registry);
    add<PopupCorpHQInformation>(registry);
    add<PopupCorpHQUpgrade>(registry);
    add<PopupExchangeResources>(registry);
    add<PopupAdvisorInformation>(registry);
    add<PopupHireAdvisors>(registry);
    add<PopupHireTroops>(registry);
    add<PopupStarships>(registry);
    add<PopupAcademyTroops>(registry);
    add<PopupMachineShopTroops>(registry);
    add<PopupHeavyFactoryTroops>(registry);
    add<PopupEmptyStarport>(registry);
    add<PopupDebriefing>(registry);
    add<HUD>(registry);
    add<GuestHUD>(registry);
    add<BattleHUD>(registry);
    add<ReplayHUD>(registry);
    add<Intro>(registry);
    add<FirstDownload>(registry);
    add<Editor>(registry);
}

} // namespace registration

} // namespace starbase
