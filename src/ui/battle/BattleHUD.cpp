/*
 * Runs the attack page from opening to teardown. Opening binds the selection, damage and button
 * callbacks; requestBase turns the page kind into a host request and records whether the base is a
 * mission's or a developer's, which build and the later exits read. The widgets are built in their
 * starting state, partly with placeholder texts, and updateAfterLoading then adds the battle hooks
 * and fills in clock, controls and troop bar, so it relies on build having run. Each frame
 * afterwards moves the health bars, the counters and the resource icons.
 */
#include "ui/battle/BattleHUD.h"

#include "core/BaseObjectHooks.h"
#include "core/Game.h"
#include "core/GameLogicHooks.h"
#include "host/BaseRequests.h"
#include "host/Battle.h"
#include "host/GameStateTypes.h"
#include "host/Tutorial.h"
#include "host/UIElement.h"
#include "ui/objects/BuildingBaseUI.h"
#include "ui/objects/BuildingHealthUI.h"
#include "ui/objects/BuildingResourceUI.h"
#include "ui/tutorial/TutorialPanel.h"
#include "uikit/GUICallbackCenter.h"
#include "uikit/ResourceIconAnimManager.h"
#include "uikit/UITools.h"

namespace starbase {

namespace {

constexpr Vec2 kWaitPanelSize{296, 68};
constexpr int kWaitPanelLayer = 200;

bool isDeveloperKind(int kind) {
    return kind == InitPageType::tDevDoruVizu || kind == InitPageType::tDevMission ||
           kind == InitPageType::tDevDoruVizuForAttack;
}

} // namespace

// Gives null before the root exists, once it is no longer valid, or when this opening built no
// such child, so callers test the result.
host::UIElementPtr BattleHUD::screenChild(const char* name) const {
    return mRootElement && mRootElement->isValid() ? mRootElement->getChild(name) : nullptr;
}

// --- opening ----------------------------------------------------------------------------------------

void BattleHUD::create(Vec2, const PageParams& params) {
    mIsDeveloperMode = false;
    auto& objects = objectHooks();
    hook(objects.onSelectedObjectChangedCallback, &BattleHUD::onSelectedObjectChanged);
    listen(objects.onObjectRecievesDamage, &BattleHUD::onRecievesDamage);
    mGameMoteType = params.kind;

    ButtonsCallback["Screen.Checker"] = action(&BattleHUD::onChecker);
    ButtonsCallback["Screen.TitanButton"] = action(&BattleHUD::onTitanButton);
    ButtonsCallback["Screen.EnergyButton"] = action(&BattleHUD::onEnergyButton);
    // Slots count from 1 here and in the element names, while UnitsArray counts from 0. The number
    // is captured by value, so each button keeps its own.
    const auto select = action(&BattleHUD::selectSlot);
    for (int k = 1; k <= SlotCount; ++k)
        ButtonsCallback["Screen.UnitsCon.Wall_" + std::to_string(k) + ".Button"] = [select, k] { select(k); };
}

std::optional<int> BattleHUD::loadingBackground(const PageParams& params) {
    if (params.given && params.kind == InitPageType::tTutorialForAttack) return 1;
    return std::nullopt;
}

// An attack page opened with none or an unknown kind searches an opponent.
const BasePage::DefaultRequest kAnyOpponent{"requestDoruVizuForAttack(-1)",
                                            [](host::DoruVizuRequests& r) { r.requestDoruVizuForAttack(-1); }};

void BattleHUD::requestBase(const PageParams& params) {
    // A false result leaves both flags at their defaults, so the page then counts as neither
    // mission nor developer base. The mission index is stored from 0; the banner adds 1 for
    // display.
    if (!requestBaseOfKind(params, kAnyOpponent, true)) return;
    if (params.kind == InitPageType::tMission) {
        mIsMission = true;
        mMissionIndex = static_cast<int>(params.number1);
    }
    if (isDeveloperKind(params.kind)) mIsDeveloperMode = true;
}

void BattleHUD::build() {
    // Starting the tutorial comes first because TutorialPanel::exists() below decides whether
    // trophies are built, and updateInfo asks it again for the buttons.
    if (mGameMoteType == InitPageType::tTutorialForAttack && game().host.tutorial->isActive())
        startTutorial(TutorialPanel::TutorialType::Battle);
    buildStockBanners();
    buildBanner();
    buildLootBanners();
    if (!mIsMission && !TutorialPanel::exists()) buildTrophies();
    buildChecker();
    buildTimer();
    buildButtons();
    buildDamageBanner();
    buildUnitsContainer();
    // the placement widget, which shows nothing here, the health bars and the loot banners
    addWorldOverlays({{BuildingBaseUI::create, BuildingBaseUI::getElem},
                      {BuildingHealthUI::create, BuildingHealthUI::getElem},
                      {BuildingResourceUI::create, BuildingResourceUI::getElem}});
    buildWaitPanel();
}

void BattleHUD::updateAfterLoading() {
    auto& battle = GameLogic::GameLogicCallbacks();
    hook(battle.onSpawnedUnit, &BattleHUD::onSpawnedUnit);
    hook(battle.onStartBattle, &BattleHUD::updateAfterStartBattle);
    // stays after the page, doing nothing, until the next page that hears a battle end sets its own
    battle.onFinishBattle = action(&BattleHUD::onFinishBattle);
    listen(game().state<GUICallbackCenter::State>().battleTimerSecondsChangedCallback, &BattleHUD::onUpdateTimer);
    // Replaces the "00:30" placeholder without waiting for the first tick. This also runs the
    // automatic end check, which does nothing unless the status is already sBattle.
    onUpdateTimer(game().host.battle->getAttackDisplayRemainedTime());
    updateInfo();
    updateUnitsContainer();
    selectEnabledUnit();
}

// --- the wait panel ---------------------------------------------------------------------------------

void BattleHUD::buildWaitPanel() {
    auto panel = UITools::createEmptyElement("PreparePanel", kWaitPanelLayer, kWaitPanelSize, {1, 1}, {1, 1}, {0, 0});
    auto dark = UITools::createImage("DarkBg", "hud_popup_bg.png", 1, {1, 1}, {1, 1}, {0, 0});
    // The dark picture is 290 by 62, leaving 3 units on each side under the 296 by 68 frame.
    dark->setSize(kWaitPanelSize - Vec2{6, 6});
    dark->setAlpha(0.6, true);
    dark->image().setFilterNearest(true);
    panel->addChild(dark);
    panel->addChild(UITools::createScaledBg("ScaledBg", "popup_txt_bkg_02_blue_%s.png", 2, kWaitPanelSize, {1, 1}, {1, 1},
                                            {0, 0}));
    UITools::TextStyle style;
    style.label = "middle";
    style.constrainSize = Vec2{kWaitPanelSize.x - 20, 0};
    panel->addChild(UITools::createText("Text", UITools::getString("PREPARE_TO_ATTACK"), style, 3, {1, 1}, {1, 1}, {0, 0}));
    panel->setVisible(false);
    mRootElement->addChild(panel);
}

void BattleHUD::showWaitingPopup() {
    if (!mIsValid) return;
    if (auto panel = screenChild("PreparePanel")) panel->setVisible(true);
    // Hiding the panel does not bring these back; updateInfo decides again which of them the phase
    // shows. At the battle's start that is Exit alone, now as the fall back.
    for (const char* hidden : {"NextButton", "AttackButton", "ExitButton", "Checker"})
        if (auto e = screenChild(hidden)) e->setVisible(false);
}

void BattleHUD::hideWaitingPopup() {
    if (!mIsValid) return;
    if (auto panel = screenChild("PreparePanel")) panel->setVisible(false);
}

// --- frames and teardown ------------------------------------------------------------------------------

void BattleHUD::update(double dt) {
    BuildingHealthUI::update(dt);
    updateAnimCounters(dt);
    ResourceIconAnimManager::update(dt);
}

// The troop bar's icons stay loaded: the result popup and the next attack show them.
void BattleHUD::teardown() { ResourceIconAnimManager::clear(); }

} // namespace starbase
