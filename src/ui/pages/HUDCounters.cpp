// The own-base page's counters and status bars: stock, crystals, experience and rank, trophies, drones
// and the shield, each shown value rolling towards the host's in steps every 0.02 s.

#include <cmath>
#include <string>
#include <utility>

#include "buildings/GameLogicResources.h"
#include "core/Game.h"
#include "host/GameStateTypes.h"
#include "host/Localization.h"
#include "host/Player.h"
#include "host/UIElement.h"
#include "ui/objects/BuildingInfoUI.h"
#include "ui/pages/HUD.h"
#include "ui/pages/HUDBanners.h"
#include "uikit/PopupAnimManager.h"
#include "uikit/ResourceIconAnimManager.h"
#include "uikit/UITools.h"

namespace starbase {

namespace {

host::Player& player() { return *game().host.player; }

// A page shows 60 s more of a shield than the host reports, and re-reads it at the end of its own count.
constexpr double kShieldGrace = 60;

// These paths repeat the names given in buildCounterBanners and statusButton. setText ignores a
// path it can't find, so a mismatch shows up only as a text that never changes.
constexpr const char* kRankText = "ProfileButton.PlayerLevelText";
constexpr const char* kShieldValue = "TopButtonsGroup.ShieldButton.ValueText";

// Ties a resource type to its banner, its icon and the HUD field that counts it. The member
// pointer lets updateCounterMax and updateResources treat the stocks in one loop.
struct ResourceCounter {
    int type;
    const char* banner;
    const char* icon;
    HUD::Counter HUD::*counter;
};
constexpr ResourceCounter kResources[] = {
    {resources::rtTitan, "TitanButton", "TitanButton.Icon", &HUD::mTitan},
    {resources::rtEnergy, "EnergyButton", "EnergyButton.Icon", &HUD::mEnergy},
};

// A player without a name gets the same localized placeholder that the banner was built with.
std::string playerName() {
    const std::string name = player().getPlayerName();
    return name.empty() ? UITools::getString("NAME_FOR_NEW_PLAYER") : name;
}

std::string number(long long n) { return UITools::getNumber(static_cast<double>(n)); }

} // namespace

void HUD::setText(const std::string& path, const std::string& value) {
    // The setters may be called while there is no element tree; the counter fields then change
    // without being drawn.
    if (!mRootElement) return;
    if (auto e = mRootElement->getChildByPath(path)) e->text().change(value);
}

// Without a maximum (no capacity, or no experience to the next rank) nothing is filled.
void HUD::setBarProgress(const std::string& name, const Counter& counter) {
    // Draws cur, the rolling value, and not real, so a redraw in the middle of a roll doesn't jump
    // ahead.
    hud_banners::drawBar(mRootElement, name, counter.cur, counter.max, counter.isProcent);
}

void HUD::setMaxText(const std::string& name, const Counter& counter) { setText(name + ".MaxText", hud_banners::maxText(counter.max)); }

void HUD::setPlayerNameCallback() { setText("ProfileButton.PlayerNameText", playerName()); }

void HUD::onCountersChanged(const GUICallbackCenter::CountersChange& change) {
    using GUICallbackCenter::Counter;
    if (!mMainRootElement) return; // not built yet: the build shows the figures as they are
    // Strings go first, because reloadStrings also re-reads the resources and shows them at once.
    if (change.strings) reloadStrings();
    if (change.playerName) setPlayerNameCallback();
    if (change.drones) updateDrons();
    // Unchanged leaves the counter alone, instant sets it at once, and a remaining value makes it
    // roll.
    if (change.resources != Counter::unchanged) updateResources(change.resources == Counter::instant);
    if (change.crystals != Counter::unchanged) updateCrystals(change.crystals == Counter::instant);
    if (change.experience != Counter::unchanged) updateExperience(change.experience == Counter::instant);
    if (change.shield) updateShield();
    if (change.shopBanner) updateShopNewBanner();
    if (change.achievementsBanner) updateAchievNewBanner();
}

// Capacities come first, since updateInfo draws the bars as a percentage of them.
void HUD::updateAfterLoading() {
    updateCounterMax();
    updateInfo();
}

// Moves the counters one step towards their targets at most every timeFlag seconds. With frames of
// 0.016 s the first gives 0.016, below 0.02, and the second 0.032, so a step is made on every
// second frame.
void HUD::animCounters(double dt) {
    auto& t = mAnimCounters;
    t.timeCur += dt;
    if (t.timeCur < t.timeFlag) return;
    // The rest of the frame's time is dropped: at most one step per frame.
    t.timeCur = 0;
    const std::pair<const char*, Counter*> rolled[] = {
        {"TitanButton", &mTitan}, {"EnergyButton", &mEnergy}, {"CrystalsButton", &mCrystals}, {"ProfileButton", &mExp}};
    for (auto [name, counter] : rolled) {
        // A counter that has arrived costs no redraw.
        if (counter->cur == counter->real) continue;
        counter->cur = static_cast<long long>(
            UITools::animCounter(static_cast<double>(counter->cur), static_cast<double>(counter->real)));
        setBarProgress(name, *counter);
    }
}

// Switches between the amount and the percentage; the values stay, and a running roll goes on in
// the new form.
void HUD::toggleCounter(const std::string& name, Counter& counter) {
    counter.isProcent = !counter.isProcent;
    setBarProgress(name, counter);
}
void HUD::onTitanButton() { toggleCounter("TitanButton", mTitan); }
void HUD::onEnergyButton() { toggleCounter("EnergyButton", mEnergy); }
void HUD::onProfileButton() { toggleCounter("ProfileButton", mExp); }

void HUD::updateCounterMax() {
    mExp.max = player().getExpForRankUp();
    mTitan.max = player().getResourceCapacity(resources::rtTitan);
    mEnergy.max = player().getResourceCapacity(resources::rtEnergy);
    // The maxima are stored even when the page isn't valid; only the drawing is skipped.
    if (!mIsValid) return;
    for (const auto& r : kResources) {
        setMaxText(r.banner, this->*r.counter);
        setBarProgress(r.banner, this->*r.counter);
    }
}

void HUD::updateInfo() {
    // The experience rolls up from 0 when the page shows; the rest are shown at once.
    mExp.cur = 0;
    mExp.real = 0;
    mExp.real = player().getExp();
    setText("ProfileButton.PlayerNameText", playerName());
    setText(kRankText, std::to_string(player().getPlayerRank()));
    // Drawn at 0 against the new maximum; animCounters then rolls it up to real over the following
    // frames.
    setBarProgress("ProfileButton", mExp);
    setText("TrophiesButton.ValueText", number(player().getTrophies()));
    updateDrons();
    updateShield();
    updateResources(true);
    updateCrystals(true);
}

// Without instant only the target moves, and animCounters brings the shown value after it.
void HUD::updateExperience(bool instant) {
    mExp.real = player().getExp();
    if (!instant) return;
    mExp.cur = mExp.real;
    setBarProgress("ProfileButton", mExp);
}

void HUD::updateRank() {
    setText(kRankText, std::to_string(player().getPlayerRank()));
    // Only the maximum is stored here; the bar uses it from its next redraw, by a roll or a
    // toggle.
    mExp.max = player().getExpForRankUp();
}

void HUD::onExpChanged() { updateExperience(false); }
void HUD::onRankChanged() { updateRank(); }

// When not instant, a change from 1000 to 1200 sets real to 1200 and leaves cur at 1000: the icon
// animates and animCounters rolls the number. When instant, both become 1200 and the texts are
// redrawn at once.
void HUD::updateResources(bool instant) {
    for (const auto& r : kResources) {
        Counter& counter = this->*r.counter;
        // The old target is compared, not the shown value, so a repeated call during a roll
        // doesn't start the icon again.
        const long long old = counter.real;
        counter.real = player().getResource(r.type);
        if (instant) {
            counter.cur = counter.real;
            setMaxText(r.banner, counter);
            setBarProgress(r.banner, counter);
        } else if (counter.real != old && mRootElement) {
            ResourceIconAnimManager::add(r.icon, mRootElement->getChildByPath(r.icon));
        }
    }
    // The buildings and their info bubbles depend on the stock itself, so they are refreshed in
    // both modes.
    GameLogic::updateAllResourcesBuildings();
    BuildingInfoUI::updateAfterChangeResources();
}

void HUD::updateCrystals(bool instant) {
    const long long old = mCrystals.real;
    mCrystals.real = player().getCrystals();
    // Crystals have no capacity; the amount serves as its own maximum.
    mCrystals.max = mCrystals.real;
    if (instant) {
        mCrystals.cur = mCrystals.real;
        setBarProgress("CrystalsButton", mCrystals);
    } else if (mCrystals.real != old && mRootElement) {
        ResourceIconAnimManager::add("CrystalsButton.Icon", mRootElement->getChildByPath("CrystalsButton.Icon"));
    }
}

// While a popup is counted as open the new amount appears at once; otherwise it rolls and the icon
// animates.
void HUD::updateCrystalsAfterBuy() { updateCrystals(game().state<PopupAnimManager::State>().CurrentPopupIndex > 0); }

void HUD::updateDrons() {
    // Both figures include the advisor's effect, so hiring or losing one calls for a new reading.
    // Two free of five reads "2/5".
    mDronePod.free = player().getFreeDronsCountWithAdvisor();
    mDronePod.max = player().getDronsCountWithAdvisor();
    setText("TopButtonsGroup.DronePodButton.ValueText", std::to_string(mDronePod.free) + "/" + std::to_string(mDronePod.max));
}

// Reads the shield anew from the host. A remaining 600 s is counted down from 660, and the call
// with 0 writes the text without letting time pass.
void HUD::updateShield() {
    mShield.isActive = player().isShieldActive();
    // Forces the text to be made again even if the whole second happens to be the same.
    mShield.textSecond = -1;
    if (mShield.isActive) {
        mShield.time = player().getShieldRemainedTime() + kShieldGrace;
        updateShieldTime(0);
        return;
    }
    mShield.time = 0;
    // The remembered text must not stay that of the old shield: a new one with an equal text would
    // be skipped, and the "none" label would remain.
    mShield.lastStr = UITools::getTimeStringWithLetterOnlyMax(0);
    setText(kShieldValue, UITools::getString("SHIELD_NONE"));
}

void HUD::updateShieldTime(double dt) {
    if (!mShield.isActive) return;
    mShield.time -= dt;
    if (mShield.time <= 0) {
        mShield.time = 0;
        // The host decides whether the shield is really over. If it is still active, the nested
        // call has already restarted the count and written the text, so the second matches below
        // and the function returns.
        updateShield();
        if (!mShield.isActive) return;
    }
    // The text shows whole seconds: it is made again only when the second changes.
    const auto second = static_cast<long long>(std::floor(mShield.time));
    // From 659.98 down to 659.0 the floor is 659, so the string is built once for that whole
    // second.
    if (second == mShield.textSecond) return;
    mShield.textSecond = second;
    std::string value = UITools::getTimeStringWithLetterOnlyMax(mShield.time);
    // Different seconds can give the same text; the element is then left alone.
    if (value == mShield.lastStr) return;
    mShield.lastStr = std::move(value);
    setText(kShieldValue, mShield.lastStr);
}

void HUD::reloadStrings() {
    setText("TopButtonsGroup.ShieldButton.LabelText", UITools::getString("SHIELD"));
    setText("TopButtonsGroup.DronePodButton.LabelText", UITools::getString("DRONE_POD"));
    // The capacity texts contain a localized phrase; an instant update writes them again.
    updateResources(true);
    auto& localization = *game().host.localization;
    // These pictures have words drawn into them, so a change of language needs another image and
    // not another string.
    const std::pair<const char*, const char*> pictures[] = {
        {"RightButtonsGroup.ButtonBottom.TextImage", "hud_text_battle_lng.png"},
        {"LeftButtonsGroup.ButtonBottom.TextImage", "hud_text_shop_lng.png"},
    };
    for (auto [path, picture] : pictures)
        if (auto e = mRootElement ? mRootElement->getChildByPath(path) : nullptr)
            e->image().setMaterial(localization.localization_resolveName(picture), false);
}

} // namespace starbase
