// The one place every screen is registered under its identifier.

#include "core/Game.h"
#include "game/registration.h"
#include "ui/pages/GuestHUD.h"
#include "ui/pages/HUD.h"
#include "ui/pages/Intro.h"
#include "ui/objects/PopupAddBuildingQueue.h"
#include "ui/objects/PopupCancelDialog.h"
#include "ui/buildings/PopupAcademyInformation.h"
#include "ui/buildings/PopupAntiaircraftInformation.h"
#include "ui/buildings/PopupCommandCenterInformation.h"
#include "ui/buildings/PopupCorpHQInformation.h"
#include "ui/buildings/PopupCorpHQUpgrade.h"
#include "ui/buildings/PopupDronePodInformation.h"
#include "ui/buildings/PopupEnergyGeneratorInformation.h"
#include "ui/buildings/PopupEnergyStorageInformation.h"
#include "ui/buildings/PopupGattlingTowerInformation.h"
#include "ui/buildings/PopupHeadquartersInformation.h"
#include "ui/buildings/PopupHeadquartersUpgrade.h"
#include "ui/buildings/PopupHeavyFactoryInformation.h"
#include "ui/buildings/PopupMachineShopInformation.h"
#include "ui/buildings/PopupMultirocketInformation.h"
#include "ui/buildings/PopupPlasmaTowerInformation.h"
#include "ui/buildings/PopupRocketLauncherInformation.h"
#include "ui/buildings/PopupStarportInformation.h"
#include "ui/buildings/PopupTeslaTowerInformation.h"
#include "ui/buildings/PopupTitanMineInformation.h"
#include "ui/buildings/PopupTitanStorageInformation.h"
#include "ui/buildings/PopupWallInformation.h"
#include "ui/advisors/PopupAdvisorInformation.h"
#include "ui/advisors/PopupExchangeResources.h"
#include "ui/advisors/PopupHireAdvisors.h"
#include "ui/troops/PopupAcademyTroops.h"
#include "ui/troops/PopupHeavyFactoryTroops.h"
#include "ui/troops/PopupHireTroops.h"
#include "ui/troops/PopupMachineShopTroops.h"
#include "ui/troops/PopupStarships.h"
#include "ui/shop/PopupBuyResDialog.h"
#include "ui/shop/PopupNoResources.h"
#include "ui/shop/PopupShop.h"
#include "ui/shop/PopupShopList.h"
#include "ui/shop/PopupShopListClon.h"
#include "ui/battle/BattleHUD.h"
#include "ui/battle/PopupDebriefing.h"
#include "ui/battle/PopupFallBackConfirm.h"
#include "ui/battle/PopupReplayDebriefing.h"
#include "ui/battle/PopupServerMaintenance.h"
#include "ui/battle/PopupShieldLostDialog.h"
#include "ui/battle/PopupUnderAttack.h"
#include "ui/battle/ReplayHUD.h"
#include "ui/galaxy/PopupEmptyStarport.h"
#include "ui/galaxy/PopupEvent.h"
#include "ui/galaxy/PopupGalaxyMap.h"
#include "ui/galaxy/PopupNews.h"
#include "ui/corporation/PopupApplicationSent.h"
#include "ui/corporation/PopupContributions.h"
#include "ui/corporation/PopupCorporationLogo.h"
#include "ui/corporation/PopupCorporationProfile.h"
#include "ui/corporation/PopupCorporationSettings.h"
#include "ui/corporation/PopupJoinCorporation.h"
#include "ui/corporation/PopupKickFromCorporate.h"
#include "ui/corporation/PopupLeaveCorporate.h"
#include "ui/corporation/PopupNewApplications.h"
#include "ui/corporation/PopupSearchCorporations.h"
#include "ui/corporation/PopupWarEnded.h"
#include "ui/corporation/PopupWarStarted.h"
#include "ui/corporation/PopupWarStarting.h"
#include "ui/corporate_hq/PopupCorporateHQInformation.h"
#include "ui/corporate_hq/PopupCreateCorporate.h"
#include "ui/corporate_hq/PopupJoinCorporate.h"
#include "ui/corporate_hq/PopupJoinRandomCorporate.h"
#include "ui/corporate_hq/PopupWarStarted.h"
#include "ui/player/PopupEnterPlayerName.h"
#include "ui/player/PopupFacebookAlreadyLogin.h"
#include "ui/player/PopupFriends.h"
#include "ui/player/PopupHelpTopic.h"
#include "ui/player/PopupHelpTopics.h"
#include "ui/player/PopupLogin.h"
#include "ui/player/PopupRating.h"
#include "ui/player/PopupSettings.h"
#include "ui/editor/Editor.h"
#include "ui/editor/PopupAttackConfiguration.h"
#include "ui/editor/PopupDoruVizuSelect.h"
#include "ui/editor/PopupEditResources.h"
#include "ui/editor/PopupEditorConfirmClear.h"
#include "ui/editor/PopupHelper.h"
#include "ui/editor/PopupSupportConfigs.h"
#include "ui/download/FirstDownload.h"
#include "ui/download/PopupNeedDownload.h"
#include "ui/download/PopupStartDownload.h"
#include "ui/widgets/PopupEnterValue.h"
#include "uikit/PopupBackground.h"
#include "uikit/Screen.h"

namespace starbase {

namespace registration {

namespace {
// Registers one screen class under its own identifier. T must offer a static id and a constructor
// without arguments, since the maker passes none; a class that lacks either fails to compile on
// its line below.
template <class T>
void add(ScreenRegistry& registry) {
    // The lambda is stored, not run: no screen is built during registration, and each call of it
    // makes a new object that belongs to the caller. It captures nothing, so it stays valid after
    // this function has returned.
    registry.add(T::id, [] { return std::make_shared<T>(); });
}
} // namespace

// Fills the registry with one line for each screen class, grouped by the folder of its header. A
// new screen needs its include above and a line here; with the include alone it compiles, but this
// list gives the registry no way to make it. Since the lines only store makers, their order does
// not decide when a screen is built.
void registerScreens(Game& game) {
    // The registry is part of the Game's own state, so this has to run for each new Game that
    // shows screens.
    auto& registry = game.state<ScreenRegistry>();
    // --- uikit (the toolkit's)
    add<PopupBackground>(registry);
    // --- pages/
    add<HUD>(registry);
    // A screen class of its own beside HUD, with a separate identifier, not a mode of it.
    add<GuestHUD>(registry);
    add<Intro>(registry);
    // --- objects/
    add<PopupCancelDialog>(registry);
    add<PopupAddBuildingQueue>(registry);
    // --- buildings/
    add<PopupAcademyInformation>(registry);
    add<PopupMachineShopInformation>(registry);
    add<PopupHeavyFactoryInformation>(registry);
    add<PopupWallInformation>(registry);
    add<PopupDronePodInformation>(registry);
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
    add<PopupHeadquartersInformation>(registry);
    // The headquarters and, below, the corporation building have an upgrade popup registered
    // beside the information one; the other buildings of this group have the information popup
    // only.
    add<PopupHeadquartersUpgrade>(registry);
    // Not to be confused with PopupCorporateHQInformation, which is registered with the
    // corporate_hq group further down. The two are different classes from different headers.
    add<PopupCorpHQInformation>(registry);
    add<PopupCorpHQUpgrade>(registry);
    // --- advisors/
    add<PopupExchangeResources>(registry);
    add<PopupAdvisorInformation>(registry);
    add<PopupHireAdvisors>(registry);
    // --- troops/
    add<PopupHireTroops>(registry);
    add<PopupStarships>(registry);
    // The three troop popups below share their building's name with an information popup of the
    // buildings group. Only the ending tells them apart, so check it when changing either line.
    add<PopupAcademyTroops>(registry);
    add<PopupMachineShopTroops>(registry);
    add<PopupHeavyFactoryTroops>(registry);
    // --- shop/
    add<PopupNoResources>(registry);
    add<PopupBuyResDialog>(registry);
    add<PopupShop>(registry);
    add<PopupShopList>(registry);
    // A separate class from PopupShopList with its own line, so a change of one registration
    // leaves the other alone.
    add<PopupShopListClon>(registry);
    // --- battle/
    add<PopupReplayDebriefing>(registry);
    add<PopupFallBackConfirm>(registry);
    add<PopupShieldLostDialog>(registry);
    add<PopupServerMaintenance>(registry);
    add<PopupUnderAttack>(registry);
    add<PopupDebriefing>(registry);
    // The two battle overlays are no popups by name, yet they go through the same registry and
    // need the same id and constructor.
    add<BattleHUD>(registry);
    add<ReplayHUD>(registry);
    // --- galaxy/
    add<PopupGalaxyMap>(registry);
    add<PopupEvent>(registry);
    add<PopupNews>(registry);
    add<PopupEmptyStarport>(registry);
    // --- corporation/
    add<PopupNewApplications>(registry);
    // PopupJoinCorporation here and PopupJoinCorporate in the corporate_hq group are two classes
    // with almost the same name.
    add<PopupJoinCorporation>(registry);
    add<PopupApplicationSent>(registry);
    add<PopupCorporationLogo>(registry);
    add<PopupCorporationProfile>(registry);
    add<PopupSearchCorporations>(registry);
    add<PopupCorporationSettings>(registry);
    add<PopupKickFromCorporate>(registry);
    add<PopupLeaveCorporate>(registry);
    add<PopupContributions>(registry);
    add<PopupWarStarting>(registry);
    // Two classes are called PopupWarStarted. The qualifier picks the one in the corporation
    // namespace; without it this line would register the class of the corporate_hq group a second
    // time and leave this one out.
    add<corporation::PopupWarStarted>(registry);
    add<PopupWarEnded>(registry);
    // --- corporate_hq/
    add<PopupCorporateHQInformation>(registry);
    add<PopupCreateCorporate>(registry);
    add<PopupJoinCorporate>(registry);
    add<PopupJoinRandomCorporate>(registry);
    // Without a qualifier the name is found in the enclosing starbase namespace, which makes it
    // the other class of this name, not the one registered above from the corporation namespace.
    add<PopupWarStarted>(registry);
    // --- player/
    add<PopupLogin>(registry);
    add<PopupFriends>(registry);
    add<PopupFacebookAlreadyLogin>(registry);
    add<PopupEnterPlayerName>(registry);
    add<PopupSettings>(registry);
    // The list and the single topic are two screens whose names differ by one letter, and both
    // lines are needed.
    add<PopupHelpTopics>(registry);
    add<PopupHelpTopic>(registry);
    add<PopupRating>(registry);
    // --- editor/
    add<PopupEditResources>(registry);
    add<PopupEditorConfirmClear>(registry);
    add<PopupAttackConfiguration>(registry);
    add<PopupHelper>(registry);
    add<PopupDoruVizuSelect>(registry);
    add<PopupSupportConfigs>(registry);
    add<Editor>(registry);
    // --- download/
    add<PopupNeedDownload>(registry);
    add<PopupStartDownload>(registry);
    add<FirstDownload>(registry);
    // --- widgets/
    add<PopupEnterValue>(registry);
}

} // namespace registration

} // namespace starbase
