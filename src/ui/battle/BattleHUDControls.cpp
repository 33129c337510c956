// The attack page's scouting and its controls by phase: who is attacked and what is at stake, the search
// of the next opponent, the opponent kept for later, the way out and the start of the battle.

#include "core/Game.h"
#include "core/GameLogicHooks.h"
#include "core/util.h"
#include "host/Advisors.h"
#include "host/Battle.h"
#include "host/GameStateTypes.h"
#include "host/Guest.h"
#include "host/Missions.h"
#include "host/Pages.h"
#include "host/UIElement.h"
#include "ui/pages/HomePage.h"
#include "ui/battle/BattleHUD.h"
#include "ui/pages/HUDBanners.h"
#include "ui/tutorial/TutorialPanel.h"
#include "uikit/Notification.h"
#include "uikit/ScreenIds.h"
#include "uikit/UITools.h"

namespace starbase {

namespace {

using namespace hud_banners;

constexpr Vec2 kBattleButton{153, 86};
// Above the troop bar, whose slots reach under the corners on a narrow screen.
constexpr int kButtonLayer = 3;
constexpr double kEdge = 10;
constexpr Vec2 kCheckerSize{50, 50};
constexpr Vec2 kCostIcon{25, 25};

constexpr const char* kExit = "Screen.ExitButton";
constexpr const char* kNext = "Screen.NextButton";
constexpr const char* kAttack = "Screen.AttackButton";

// The league badge of a mission by its number from 1.
const char* missionLeague(int number) {
    // 20 is still bronze, 21 to 40 are silver and 41 upwards gold. The argument is the displayed
    // number, one above mMissionIndex.
    if (number <= 20) return "hud_icon_league_bronze.png";
    if (number <= 40) return "hud_icon_league_silver.png";
    return "hud_icon_league_gold.png";
}

host::Battle& battle() { return *game().host.battle; }
host::Guest& defender() { return *game().host.guest; }
host::AdvisorPtr tacticalAdvisor() { return game().host.advisors->getAttackerTacticalAdvisor(); }

// The price depends on the attacker's headquarters level. The Next button's text and its
// affordability check both come through here, so they use the same rule.
int searchCost() { return battle().getSearchCost(battle().getAttackerHeadquartersLevel()); }

// The caption is a child named "ButtonText"; updateInfo finds it by that name to change the Exit
// button's words by phase.
host::UIElementPtr battleButton(const char* name, const char* picture, Vec2 corner, Vec2 position, const std::string& caption) {
    auto b = UITools::createButtonWithAddImage(name, picture, kButtonLayer, kBattleButton, corner, corner, position);
    b->addChild(text("ButtonText", caption, "small", {1, 1}, {0, 0}));
    return b;
}

// A null element is passed over, so updateInfo can name widgets that this opening did not build.
void setShown(const host::UIElementPtr& e, bool shown) {
    if (e) e->setVisible(shown);
}

void setText(const host::UIElementPtr& e, const std::string& value) {
    if (e) e->text().change(value);
}

} // namespace

// --- widgets ------------------------------------------------------------------------------------------

// Built once: the banner is not refreshed later.
void BattleHUD::buildBanner() {
    OwnerBanner owner{"", "", "", "", "NameText", "LevelText"};
    if (mIsMission) {
        owner.caption = UITools::getString("BATTLE_MISSION_NAME_CAPTION");
        // The host's reference name becomes a string key: upper case with "_NAME" added. With
        // index 20 the banner shows level 21 and the silver badge.
        const std::string reference = game().host.missions->getInfo_getReferenceMissionName(mMissionIndex);
        owner.name = UITools::getString(util::toUpper(reference) + "_NAME");
        owner.level = std::to_string(mMissionIndex + 1);
        owner.league = missionLeague(mMissionIndex + 1);
    } else {
        owner.caption = UITools::getString("BATTLE_PLAYER_NAME_CAPTION");
        owner.name = defender().getPlayerName();
        owner.level = std::to_string(defender().getPlayerRank());
    }
    // Applies to both branches, so a name that comes back empty still leaves a caption on the
    // banner.
    if (owner.name.empty()) owner.name = UITools::getString("NAME_FOR_NEW_PLAYER");
    mRootElement->addChild(ownerBanner(owner));
}

void BattleHUD::buildTrophies() {
    auto trophies = banner("TrophieButton", "hud_banner_left_353.png", kNarrowBanner, false, 3);
    disable(trophies);
    addIcon(trophies, "hud_icon_trophies.png", false);
    // The slash is the anchor of the pair: both figures are its children, which is why updateInfo
    // reaches them as "ValueText.MinusValueText" and "ValueText.PlusValueText". "#0" stands there
    // until then.
    auto slash = text("ValueText", "/", "middle", {1, 1}, {0, 0});
    UITools::TextStyle minus;
    minus.label = "middle";
    minus.color = UITools::getColorRGB(255, 99, 99);
    slash->addChild(UITools::createText("MinusValueText", "#0", minus, 3, {2, 1}, {0, 1}, {0, 0}));
    UITools::TextStyle plus;
    plus.label = "middle";
    plus.color = UITools::getColorRGB(141, 255, 126);
    slash->addChild(UITools::createText("PlusValueText", "#0", plus, 3, {0, 1}, {2, 1}, {0, 0}));
    trophies->addChild(slash);
    mRootElement->addChild(trophies);
}

void BattleHUD::buildChecker() {
    auto checker = UITools::createChecker("Checker", "hud_checker_off.png", "hud_checker_on.png", 1, kCheckerSize,
                                          {2, 0}, {2, 0}, {-kEdge, kRowTop[3]});
    UITools::TextStyle caption;
    caption.label = "small";
    checker->addChild(UITools::createText("CaptionText", UITools::getString("OPPONENT_BASE_KEEP_FOR_LATER"), caption, 3,
                                          {2, 1}, {0, 1}, {-kEdge, 0}));
    // Starts hidden because whether a base may be kept depends on the phase and the advisor, which
    // updateInfo checks.
    checker->setVisible(false);
    mRootElement->addChild(checker);
}

void BattleHUD::buildTimer() {
    auto timer = UITools::createImage("TimerBgImage", "hud_time_banner.png", 1, {1, 0}, {1, 0}, {0, kEdge});
    // Both texts are placeholders: onUpdateTimer writes the time and updateInfo the caption.
    timer->addChild(text("TimeText", "00:30", "middle", {1, 1}, {0, -6}));
    timer->addChild(text("CaptionText", "#caption", "small", {1, 2}, {0, 14}));
    mRootElement->addChild(timer);
}

void BattleHUD::buildButtons() {
    mRootElement->addChild(battleButton("ExitButton", "hud_battle_btn_red.png", {0, 2}, {kEdge, -kEdge}, "#TEXT"));

    auto next = battleButton("NextButton", "hud_battle_btn_blue.png", {2, 2}, {-kEdge, -kEdge},
                             UITools::getString("BATTLE_BUTTON_NEXT", true));
    auto cost = UITools::createEmptyElement("CostAlignCon", 2, kCostIcon, {1, 2}, {1, 2}, {0, -8});
    auto icon = UITools::createImage("IconImage", "icon_titan.png", 1, {0, 1}, {0, 1}, {0, 0});
    icon->setSize(kCostIcon);
    cost->addChild(icon);
    // The price is written once, at the build, and updateInfo does not refresh it.
    auto price = text("Text", UITools::getNumber(searchCost()), "small", {2, 1}, {0, 0});
    cost->addChild(price);
    // The container is sized only now because the width comes from the finished text: a price 40
    // wide gives 25 + 40 + 2 = 67. The icon and the price sit at its two ends, so the pair stays
    // centred as a whole.
    cost->setSize({kCostIcon.x + price->getSize().x + 2, kCostIcon.y});
    next->addChild(cost);
    mRootElement->addChild(next);

    // Without a search, the battle's start takes the search's place.
    const bool searches = battle().canSearchOtherDoruVizuForAttack();
    // Beside Next the offset is -20 - 153 = -173. Next covers -163 to -10, so a gap of 10 remains
    // between the two buttons.
    const Vec2 attackAt = searches ? Vec2{-kEdge * 2 - kBattleButton.x, -kEdge} : Vec2{-kEdge, -kEdge};
    mRootElement->addChild(battleButton("AttackButton", "hud_battle_btn_red_flip.png", {2, 2}, attackAt,
                                        UITools::getString("BATTLE_BUTTON_ATTACK", true)));
}

// --- the phase --------------------------------------------------------------------------------------

void BattleHUD::updateInfo() {
    // Runs once after loading and again at the battle's start, so each control is set for both
    // outcomes rather than only switched on.
    const bool tutorial = TutorialPanel::exists();
    // Null in missions and in the tutorial, where build leaves the trophies out.
    if (auto trophies = screenChild("TrophieButton")) {
        setText(trophies->getChildByPath("ValueText.MinusValueText"), std::to_string(battle().getAttackerMinTrophies()));
        setText(trophies->getChildByPath("ValueText.PlusValueText"), "+" + std::to_string(battle().getAttackerMaxTrophies()));
    }

    const auto advisor = tacticalAdvisor();
    // Keeping an opponent makes sense only while scouting another base outside missions and the
    // tutorial, and needs an active advisor.
    const bool keeps = mIsWaitBattle && !tutorial && !mIsMission && advisor->isActive();
    if (auto checker = screenChild("Checker")) {
        checker->setVisible(keeps);
        // The tick is derived from the advisor's stored id, so a base that was kept earlier shows
        // as kept when it is met again.
        if (keeps) checker->button().setChecked(advisor->getStoredEnemyId() == defender().getLoadedBaseOwnerId());
    }

    if (auto timer = screenChild("TimerBgImage"))
        setText(timer->getChild("CaptionText"),
                UITools::getString(mIsWaitBattle ? "OPPONENT_BASE_BATTLE_BEGINS" : "OPPONENT_BASE_BATTLE_ENDS"));

    auto exit = screenChild("ExitButton");
    if (tutorial) {
        setShown(exit, false);
    } else if (exit) {
        exit->setVisible(true);
        setShown(exit->getChild("AddImage"), false);
        setText(exit->getChild("ButtonText"),
                UITools::getString(mIsWaitBattle ? "OPPONENT_BASE_BUTTON_EXIT" : "OPPONENT_BASE_BUTTON_FALL_BACK", true));
        // One button has two jobs: while scouting it leaves at once, during the battle it asks for
        // confirmation before the fall back.
        ButtonsCallback[kExit] = mIsWaitBattle ? action(&BattleHUD::onExitButton) : action(&BattleHUD::onFallBackRequest);
    }

    auto next = screenChild("NextButton");
    auto attack = screenChild("AttackButton");
    const bool offered = !tutorial && mIsWaitBattle;
    setShown(next, offered);
    setShown(attack, offered);
    if (offered) {
        ButtonsCallback[kNext] = action(&BattleHUD::onNextButton);
        ButtonsCallback[kAttack] = action(&BattleHUD::onAttackButton);
    } else if (!tutorial) {
        // Once the battle runs, the callbacks go together with the buttons. In the tutorial this
        // branch is skipped and whatever is registered under these two names stays untouched.
        ButtonsCallback.erase(kNext);
        ButtonsCallback.erase(kAttack);
    }
    // Has to follow the general showing above, which would otherwise bring Next back where no
    // other opponent can be searched.
    if (!battle().canSearchOtherDoruVizuForAttack()) setShown(next, false);

    setShown(screenChild("ProgressBgImage"), !mIsWaitBattle);
    // A negative share hides the stars while scouting. In battle the figure is left alone here,
    // and updateAfterStartBattle sets it.
    if (mIsWaitBattle) updateDamageProgress(-1);

    // The maxima come first: updateAddResources goes on to updateResources, which caps the stock
    // at them and writes them into the banners.
    updateCounterMaxima();
    updateAddResources(rtAll, true);
    updateCrystals(true);
    updateLootBanners();
}

void BattleHUD::updateAfterStartBattle() {
    // Set before updateInfo, which reads it for the caption, the Exit button's job and the
    // visibility of the other controls.
    mIsWaitBattle = false;
    updateInfo();
    updateDamageProgress();
    // The start is taken once per opening; updateAfterLoading installs the hook anew for the next
    // one.
    GameLogic::GameLogicCallbacks().onStartBattle.reset();
}

// --- actions ------------------------------------------------------------------------------------------

void BattleHUD::onExitButton() {
    home::openAfterBattle(mIsDeveloperMode);
}

// The host takes the price when it searches; the page only checks that the titan is there.
void BattleHUD::onNextButton() {
    // Having exactly the price is enough: 100 titan pays for a search costing 100. The page then
    // opens itself again with the search kind, and no opponent is named.
    if (searchCost() <= battle().getAttackerResources(resources::rtTitan)) {
        game().host.pages->gotoPageFromScriptWithParam(id, ScreenLayer::Page, InitPageType::tDoruVizuForAttack, "", 0, -1, "");
    } else {
        Notification::add(Notification::Enum::nNeedResForSearchAnotherBase);
    }
}

// The phase does not change here. It changes when the host reports the start through
// onStartBattle.
void BattleHUD::onAttackButton() { battle().goToBattle(); }

// The checker has already turned when the tap arrives.
void BattleHUD::onChecker() {
    const auto advisor = tacticalAdvisor();
    if (!advisor->isActive()) return;
    auto checker = screenChild("Checker");
    // A missing checker counts as not kept, and the text "None" is stored in place of an owner id
    // to clear the earlier choice.
    const bool kept = checker && checker->button().getChecked();
    advisor->storeEnemyId(kept ? defender().getLoadedBaseOwnerId() : "None");
}

} // namespace starbase
