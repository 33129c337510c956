/*
 * Runs the replay page from its opening to the result popup. The match id travels from open
 * through the page parameters into create, build lays out the widgets and hooks the battle's end,
 * and updateAfterLoading ties the clock to the host once the scene is there. From then on host and
 * core callbacks drive the clock, the destroyed share and the popup, while the frame update
 * handles only the health overlays and the blinking mark. The clock and speed handlers check the
 * root element first, so a call without a live root changes no widget.
 */
#include "ui/pages/HomePage.h"
#include "ui/battle/ReplayHUD.h"

#include "core/BaseObjectHooks.h"
#include "core/Game.h"
#include "core/GameLogicHooks.h"
#include "core/base_object.h"
#include "host/Battle.h"
#include "host/GameStateTypes.h"
#include "host/Guest.h"
#include "host/Pages.h"
#include "host/UIElement.h"
#include "ui/objects/BuildingHealthUI.h"
#include "ui/battle/DamageBanner.h"
#include "ui/pages/HUDBanners.h"
#include "ui/battle/PopupReplayDebriefing.h"
#include "uikit/GUICallbackCenter.h"
#include "uikit/ScreenLayer.h"
#include "uikit/UITools.h"

namespace starbase {

namespace {

using hud_banners::text;

constexpr Vec2 kBattleButton{153, 86};
// The margin to the screen edges; its sign is flipped for widgets held to the right or bottom
// edge, so that a positive value always means inwards.
constexpr double kEdge = 10;

host::Battle& battle() { return *game().host.battle; }

// Only an empty name is replaced; any other is shown exactly as the host gives it.
std::string nameOrNewcomer(std::string name) {
    return name.empty() ? UITools::getString("NAME_FOR_NEW_PLAYER") : name;
}

// One side of the header: the banner, its league badge, both facing the middle.
host::UIElementPtr side(const char* name, const char* banner, const char* add, Vec2 corner) {
    // The corner serves as both alignment points, so {0, 1} holds the half to the header's left
    // edge and {2, 1} to its right, each centred vertically.
    auto half = UITools::createImage(name, banner, 1, corner, corner, {0, 0});
    auto badge = UITools::createImage("BannerImage", add, 1, {1, 1}, {1, 1}, {0, 0});
    auto league = UITools::createImage("IconImage", "hud_icon_league_gold.png", 1, {1, 1}, {1, 1}, {0, 0});
    league->image().setBlendAdditive(true);
    badge->addChild(league);
    half->addChild(badge);
    return half;
}

host::UIElementPtr button(const char* name, const char* picture, Vec2 corner, Vec2 position) {
    return UITools::createButtonWithAddImage(name, picture, 3, kBattleButton, corner, corner, position);
}

} // namespace

// The match id goes in as the last argument and reaches create as params.text2.
void ReplayHUD::open(const std::string& matchId) {
    game().host.pages->gotoPageFromScriptWithParam(id, ScreenLayer::Page, InitPageType::tDoruVizuForReplay, "", -1, -1,
                                                   matchId);
}

// Needs no open page, since it uses only the host: the defender's name comes from the guest and
// the attacker's from the battle. The caller adds the returned element to its own root.
host::UIElementPtr ReplayHUD::buildNameBg() {
    auto header = UITools::createEmptyElement("NameBg", 2, {974, 90}, {1, 0}, {1, 0}, {0, kEdge});
    header->addChild(side("LeftImage", "hud_banner_right_487.png", "hud_add_banner_right_537.png", {0, 1}));
    header->addChild(side("RightImage", "hud_banner_left_487.png", "hud_add_banner_left_537.png", {2, 1}));
    auto versus = UITools::createImage("VersusIcon", "hud_icon_versus.png", 2, {1, 1}, {1, 1}, {0, 0});
    versus->addChild(text("LeftNameText", nameOrNewcomer(game().host.guest->getPlayerName()), "middle", {0, 1}, {-220, 8}));
    versus->addChild(text("RightNameText", nameOrNewcomer(battle().getAttackerName()), "middle", {2, 1}, {220, 8}));
    versus->addChild(text("LeftTitleText", UITools::getString("DEFENDER"), "small", {0, 1}, {-220, -16}));
    versus->addChild(text("RightTitleText", UITools::getString("ATTACKER"), "small", {2, 1}, {220, -16}));
    header->addChild(versus);
    return header;
}

// --- opening ----------------------------------------------------------------------------------------

void ReplayHUD::create(Vec2, const PageParams& params) {
    listen(objectHooks().onObjectRecievesDamage, &ReplayHUD::onRecievesDamage);
    // Kept for the page's whole life, because the result popup reads it back to play the same
    // match again.
    mMatchId = params.text2;
    ButtonsCallback["Screen.ExitButton"] = action(&ReplayHUD::onExitButton);
    ButtonsCallback["Screen.SpeedButton"] = action(&ReplayHUD::changeSpeed);
}

// The widgets must be on the root before the last calls, which look up the progress banner and the
// speed icon there by name.
void ReplayHUD::build() {
    auto mark = UITools::createImage("ReplayTextImage", "hud_replay_text.png", 1, {0, 0}, {0, 0}, {kEdge, kEdge});
    mRootElement->addChild(mark);
    mReplayMark = mark;
    mRootElement->addChild(damage_banner::build({2, 0}, {-kEdge, kEdge}));

    auto exit = button("ExitButton", "hud_battle_btn_red.png", {0, 2}, {kEdge, -kEdge});
    exit->addChild(text("ButtonText", UITools::getString("OPPONENT_BASE_BUTTON_EXIT", true), "small", {1, 1}, {0, 0}));
    mRootElement->addChild(exit);
    auto speed = button("SpeedButton", "hud_battle_btn_blue_2.png", {2, 2}, {-kEdge, -kEdge});
    speed->addChild(UITools::createImage("IconImage", "hud_time_1x.png", 1, {1, 1}, {1, 1}, {0, 0}));
    mRootElement->addChild(speed);

    auto header = buildNameBg();
    mRootElement->addChild(header);
    // Placed right under the header, which starts at kEdge and is 90 high: 10 + 90 = 100.
    auto timer = UITools::createImage("TimerBgImage", "hud_time_banner.png", 1, {1, 0}, {1, 0}, {0, kEdge + 90});
    // A starting text only; updateAfterLoading replaces it with the host's remaining time.
    timer->addChild(text("TimeText", "3:00", "middle", {1, 1}, {0, -6}));
    mRootElement->addChild(timer);

    addWorldOverlays({{BuildingHealthUI::create, BuildingHealthUI::getElem}});
    // An explicit 0 is a given percent, so the banner starts empty without asking the host for its
    // share.
    updateDamageProgress(0);
    // The index starts at 3, so this first call wraps it to 1: it sets the 1x icon and also tells
    // the host to play at normal speed.
    changeSpeed();
    // stays after the page, doing nothing, until the next page that hears a battle end sets its own
    GameLogic::GameLogicCallbacks().onFinishBattle = action(&ReplayHUD::onFinishBattle);
}

// The host starts the playback itself once the scene is loaded; the page only follows its clock.
void ReplayHUD::updateAfterLoading() {
    listen(game().state<GUICallbackCenter::State>().battleTimerSecondsChangedCallback, &ReplayHUD::onUpdateTimer);
    // Called once by hand so that the clock is right at once and does not wait for the next change
    // of second.
    onUpdateTimer(battle().getAttackDisplayRemainedTime());
}

// --- the figures --------------------------------------------------------------------------------------

// The clock only: a replay ends when the host's playback does.
void ReplayHUD::onUpdateTimer(double seconds) {
    if (auto time = mRootElement && mRootElement->isValid() ? mRootElement->getChildByPath("TimerBgImage.TimeText") : nullptr)
        time->text().change(UITools::getTimeString(seconds));
}

// Only a missing percent falls back to the host; 0 is taken as a value.
void ReplayHUD::updateDamageProgress(std::optional<double> percent) {
    auto banner = mRootElement && mRootElement->isValid() ? mRootElement->getChild("ProgressBgImage") : nullptr;
    damage_banner::update(banner, percent ? *percent : battle().getDestroyedPercent(), mLastStars, false);
}

void ReplayHUD::onRecievesDamage(const BaseObjectPtr& object) {
    if (!object) return;
    BuildingHealthUI::updateElem(object);
    // Each hit refreshes the object's health bar, but the destroyed share is read again only when
    // a building has no health left. Damage to other objects, or to a building still standing,
    // leaves the banner as it is.
    if (object->isBuilding() && object->getHealth() <= 0) updateDamageProgress(battle().getDestroyedPercent());
}

void ReplayHUD::changeSpeed() {
    // Runs 1, 2, 3 and back to 1: 3 % 3 + 1 = 1, 1 % 3 + 1 = 2, 2 % 3 + 1 = 3. The index counts
    // from 1, hence the minus one when reading the table.
    Speed.index = Speed.index % 3 + 1;
    const int speed = Speed.info[static_cast<std::size_t>(Speed.index - 1)];
    if (auto icon = mRootElement && mRootElement->isValid() ? mRootElement->getChildByPath("SpeedButton.IconImage") : nullptr)
        icon->image().setMaterial("hud_time_" + std::to_string(speed) + "x.png", false);
    // Outside the icon check, so the host gets the new speed even when there is no widget to
    // update.
    battle().setReplaySpeed(speed);
}

// At once, whether or not the attacker deployed a unit.
void ReplayHUD::onFinishBattle() {
    game().host.pages->showPopupFromScript(PopupReplayDebriefing::id, ScreenLayer::Popup, true);
}

// The own base, whatever led to the replay: the page has no developer mode.
void ReplayHUD::onExitButton() { home::open(); }

// --- frames and teardown ------------------------------------------------------------------------------

void ReplayHUD::update(double dt) {
    BuildingHealthUI::update(dt);
    updateFlash(dt);
}

// Shown for a second, hidden for the next.
void ReplayHUD::updateFlash(double dt) {
    auto& f = ReplayFlash;
    f.timeCur += dt;
    if (f.timeCur < f.timeFlag) return;
    // Starts again from zero and drops the overshoot: with frames of 0.4 seconds the mark flips at
    // 1.2, not at 1.0, and one very long frame flips it only once.
    f.timeCur = 0;
    f.isVisible = !f.isVisible;
    if (mReplayMark && mReplayMark->isValid()) mReplayMark->setVisible(f.isVisible);
}


} // namespace starbase
