// The attack page's battle figures: the stock and loot banners with their counters, the clock and the
// automatic end, the damage and its stars, the health bars and loot banners over the defender's
// buildings, the fall back and the end of the battle, and the camera's breathing of the screen layer.

#include <algorithm>
#include <string>

#include "core/Game.h"
#include "core/base_object.h"
#include "core/log.h"
#include "core/objects.h"
#include "core/timed.h"
#include "host/Advisors.h"
#include "host/Battle.h"
#include "host/GameState.h"
#include "host/GameStateTypes.h"
#include "host/GameTables.h"
#include "host/ObjectRecord.h"
#include "host/Pages.h"
#include "host/UIElement.h"
#include "ui/pages/HomePage.h"
#include "ui/battle/BattleHUD.h"
#include "ui/objects/BuildingBaseUI.h"
#include "ui/objects/BuildingHealthUI.h"
#include "ui/objects/BuildingResourceUI.h"
#include "ui/battle/DamageBanner.h"
#include "ui/pages/HUDBanners.h"
#include "ui/battle/PopupDebriefing.h"
#include "ui/battle/PopupFallBackConfirm.h"
#include "uikit/ResourceIconAnimManager.h"
#include "uikit/ScreenIds.h"
#include "uikit/UIBuffer.h"
#include "uikit/UITools.h"

namespace starbase {

namespace {

using namespace hud_banners;

host::Battle& battle() { return *game().host.battle; }

// Cuts the fraction off towards zero, so 12.9 counts as 12.
long long whole(double value) { return static_cast<long long>(value); }

// The two resources the page follows: the loot still to win at the left, the attacker's stock at the right.
struct Followed {
    BattleHUD::ResourceType kind;
    int type; // a resources::Type
    // Pointers to members let the same loops serve titan and energy: this->*f.loot is mAddTitan in
    // the first row and mAddEnergy in the second.
    BattleHUD::AddCounter BattleHUD::*loot;
    BattleHUD::Counter BattleHUD::*stock;
    const char* lootBanner;
    const char* lootIcon;
    const char* stockBanner;
    const char* stockIcon;
};
// The names must match those given in buildStockBanners and buildLootBanners. The icon paths serve
// twice, as the animation's key and as the path to the element.
constexpr Followed kFollowed[] = {
    {BattleHUD::rtTitan, resources::rtTitan, &BattleHUD::mAddTitan, &BattleHUD::mTitan, "AddTitanButton",
     "AddTitanButton.Icon", "TitanButton", "TitanButton.Icon"},
    {BattleHUD::rtEnergy, resources::rtEnergy, &BattleHUD::mAddEnergy, &BattleHUD::mEnergy, "AddEnergyButton",
     "AddEnergyButton.Icon", "EnergyButton", "EnergyButton.Icon"},
};

// The buildings whose loot the tactical advisor shows, in this order.
constexpr Building::Type kLootTypes[] = {Building::btHeadquarters,        Building::btTitanMine,
                                         Building::btTitanStorage,        Building::btEnergyGenerator,
                                         Building::btEnergyStorage,       Building::btAntimatterGenerator,
                                         Building::btAntimatterStorage};

// The loot still to win: grouped, with a plus above 0.
std::string lootText(long long value) {
    // 1500 gets a plus before the grouped number, while 0 is shown bare.
    const std::string number = UITools::getNumber(static_cast<double>(value));
    return value > 0 ? "+" + number : number;
}

} // namespace

// --- widgets ------------------------------------------------------------------------------------------

void BattleHUD::buildStockBanners() {
    mRootElement->addChild(stockBanner("TitanButton", "hud_icon_titan.png", "hud_bar_red.png", 0, "#titan", false));
    mRootElement->addChild(stockBanner("EnergyButton", "hud_icon_energy.png", "hud_bar_blue.png", 1, "#titan", false));
    auto crystals = banner("CrystalsButton", "hud_banner_right_353.png", kNarrowBanner, true, 2);
    disable(crystals);
    addIcon(crystals, "hud_icon_crystals.png", true);
    addBar(crystals, "hud_bar_blue.png", BarDirection::RIGHT, 112);
    mRootElement->addChild(crystals);
}

void BattleHUD::buildLootBanners() {
    const std::pair<const char*, const char*> loot[] = {{"AddTitanButton", "hud_icon_titan.png"},
                                                        {"AddEnergyButton", "hud_icon_energy.png"}};
    // The loot takes rows 1 and 2 of the left side; buildTrophies uses row 3.
    int row = 1;
    for (const auto& [name, icon] : loot) {
        auto b = banner(name, "hud_banner_left_353.png", kNarrowBanner, false, row++);
        disable(b);
        b->addChild(text("ValueText", "#0", "small", {1, 1}, {0, 0}));
        addIcon(b, icon, false);
        mRootElement->addChild(b);
    }
}

void BattleHUD::buildDamageBanner() {
    constexpr double edge = 10;
    // The buttons begin 10 above the bottom edge and are 86 high, so they end at 96; another 10
    // keeps the banner clear of them.
    constexpr double aboveButtons = 106; // the battle buttons' height and the edge
    mRootElement->addChild(damage_banner::build({2, 2}, {-edge, -aboveButtons}));
}

// --- the clock and the automatic end ----------------------------------------------------------------------

void BattleHUD::onUpdateTimer(double seconds) {
    if (auto time = mRootElement ? mRootElement->getChildByPath("TimerBgImage.TimeText") : nullptr)
        time->text().change(UITools::getTimeString(seconds));
    // The check hangs on the clock, so the loss of the last unit ends the battle at the next timer
    // report and not at the moment of the kill.
    checkAutoFinishCondition();
}

void BattleHUD::checkAutoFinishCondition() {
    // Ticks outside the running battle stop here, so an army that is empty while scouting does not
    // end anything.
    if (battle().getStatus() != AttackInfo::sBattle || hasAnyTroops()) return;
    print("no troops, finish battle");
    battle().finishBattle();
}

// Every group of the host counts, those beyond the troop bar's slots too.
bool BattleHUD::hasAnyTroops() {
    auto& b = battle();
    for (int g = 0, n = b.getNumUnits(); g < n; ++g) {
        // Protoplasmemitters are left out: unused ones do not keep the battle going.
        if (b.getUnitType(g) == units::utProtoplasmemitter) continue;
        const int spawned = b.getUnitNumSpawned(g);
        // A group counts while units are undeployed or still alive. Of 5 units with 3 spawned and
        // 3 killed, 2 can still be sent; with 5 spawned and 4 killed, one is alive; with 5 and 5
        // the group is spent.
        if (spawned < b.getUnitCount(g) || b.getUnitNumKilled(g) < spawned) return true;
    }
    // Reinforcements count only until they are called in; after that this line no longer holds the
    // battle open.
    return b.getNumReinforcements() > 0 && !b.isReinforcementsSpawned();
}

// --- damage, stars, health bars and the selection -----------------------------------------------------

void BattleHUD::updateDamageProgress(std::optional<double> percent) {
    // An absent percent and a negative one differ: the first asks the host, the second is passed
    // on to hide the stars.
    damage_banner::update(screenChild("ProgressBgImage"), percent ? *percent : battle().getDestroyedPercent(),
                          mLastEarnedStart, true);
}

void BattleHUD::onRecievesDamage(const BaseObjectPtr& object) {
    if (!object) return;
    // The health bar follows any damaged object; everything below concerns buildings alone, since
    // loot and the destroyed share are read from the host after a building is hit.
    BuildingHealthUI::updateElem(object);
    if (!object->isBuilding()) return;
    // Passing false lets the figures run towards the new values instead of jumping.
    updateAddResources(rtAll, false);
    BuildingResourceUI::update(*object);
    // The destroyed share is refreshed only when a building falls, not at every hit. Its loot
    // banner goes at the same time.
    if (object->getHealth() <= 0) {
        updateDamageProgress(battle().getDestroyedPercent());
        BuildingResourceUI::remove(*object);
    }
}

void BattleHUD::onSelectedObjectChanged(const BaseObjectPtr& object) {
    auto& selected = UIBuffer::load().BufferGameObjects.SelectedGameObject;
    // The buffer does not keep the object alive, so lock() gives null for one that is already
    // gone. Selecting the same object again keeps its health bar.
    if (auto previous = selected.lock(); previous && previous != object) BuildingHealthUI::remove(*previous);
    selected = object;
    // An object that is not a building becomes the selection but leaves the placement widget as it
    // was.
    if (!object) {
        BuildingBaseUI::hide();
    } else if (object->isBuilding()) {
        BuildingBaseUI::show();
        BuildingHealthUI::updateElem(object);
    }
}

// --- the loot and stock counters ------------------------------------------------------------------------

void BattleHUD::updateCounterMaxima() {
    mTitan.max = whole(battle().getAttackerResourcesCapacity(resources::rtTitan));
    mEnergy.max = whole(battle().getAttackerResourcesCapacity(resources::rtEnergy));
}

void BattleHUD::updateAddResources(ResourceType kind, bool atOnce) {
    for (const auto& f : kFollowed) {
        if (kind != f.kind && kind != rtAll) continue;
        AddCounter& c = this->*f.loot;
        // The old target is kept to tell whether the host's figure moved; without a change no icon
        // animation is added.
        const long long old = c.real;
        c.real = whole(battle().getAvailableResource(f.type));
        if (atOnce) {
            // At once, the shown value jumps to the target. Otherwise only the target moves here
            // and updateAnimCounters brings the shown value after it.
            c.cur = c.real;
            setLootText(f.lootBanner, c.cur);
        } else if (c.real != old) {
            ResourceIconAnimManager::add(f.lootIcon, mRootElement->getChildByPath(f.lootIcon));
        }
    }
    // Both stocks are refreshed whichever kind was asked for, because the loot taken goes to the
    // attacker.
    updateResources(atOnce);
}

void BattleHUD::updateResources(bool atOnce) {
    for (const auto& f : kFollowed) {
        Counter& c = this->*f.stock;
        const long long old = c.real;
        // Capped at the capacity: with room for 5000, a result of 5200 counts as 5000. A stale
        // maximum would therefore give a wrong stock, not only a wrong label.
        c.real = std::min(whole(battle().getResultResource(f.type)), c.max);
        if (atOnce) {
            c.cur = c.real;
            if (auto max = mRootElement->getChildByPath(std::string(f.stockBanner) + ".MaxText"))
                max->text().change(maxText(c.max));
            setBarProgress(f.stockBanner, c);
        } else if (c.real != old) {
            ResourceIconAnimManager::add(f.stockIcon, mRootElement->getChildByPath(f.stockIcon));
        }
    }
}

void BattleHUD::updateCrystals(bool atOnce) {
    // Crystals have no capacity here, so the amount serves as its own maximum and the bar is full
    // once the shown value has caught up.
    mCrystals.real = mCrystals.max = whole(battle().getAttackerCrystals());
    if (!atOnce) return;
    mCrystals.cur = mCrystals.real;
    setBarProgress("CrystalsButton", mCrystals);
}

void BattleHUD::setBarProgress(const std::string& name, const Counter& counter) {
    drawBar(mRootElement, name, counter.cur, counter.max, counter.isProcent);
}

void BattleHUD::setLootText(const char* banner, long long value) {
    if (auto b = screenChild(banner))
        if (auto t = b->getChild("ValueText")) t->text().change(lootText(value));
}

void BattleHUD::updateAnimCounters(double dt) {
    auto& t = animCounters;
    t.timeCur += dt;
    // At 60 frames a second dt is about 0.0167: the first frame stays below 0.02, the second
    // reaches 0.033 and steps, so the counters move every other frame.
    if (t.timeCur < t.timeFlag) return;
    // the rest of the frame's time is dropped: one step per counter at most
    t.timeCur = 0;
    // animCounter works in doubles; its result is cut back to a whole number before it is stored
    // and shown.
    auto step = [](long long cur, long long real) {
        return static_cast<long long>(UITools::animCounter(static_cast<double>(cur), static_cast<double>(real)));
    };
    for (const auto& f : kFollowed) {
        AddCounter& c = this->*f.loot;
        if (c.cur == c.real) continue;
        c.cur = step(c.cur, c.real);
        setLootText(f.lootBanner, c.cur);
    }
    for (const auto& [name, counter] : {std::pair<const char*, Counter*>{"TitanButton", &mTitan},
                                        {"EnergyButton", &mEnergy}, {"CrystalsButton", &mCrystals}}) {
        // A counter that has reached its target is neither stepped nor redrawn.
        if (counter->cur == counter->real) continue;
        counter->cur = step(counter->cur, counter->real);
        setBarProgress(name, *counter);
    }
}

void BattleHUD::onTitanButton() {
    mTitan.isProcent = !mTitan.isProcent;
    // Redraws from the stored counter, so a tap in the middle of a run keeps the value shown at
    // that moment and changes only its form.
    setBarProgress("TitanButton", mTitan);
}

void BattleHUD::onEnergyButton() {
    mEnergy.isProcent = !mEnergy.isProcent;
    setBarProgress("EnergyButton", mEnergy);
}

// A banner for each building of the loot types, while the attacker's tactical advisor works; a record
// without a logic object gets none.
void BattleHUD::updateLootBanners() {
    auto& h = game().host;
    if (!h.advisors->getAttackerTacticalAdvisor()->isActive()) return;
    for (Building::Type bt : kLootTypes) {
        for (int i = 0, n = h.doruVizu->getBuildingNum(bt); i < n; ++i) {
            auto record = h.doruVizu->getBuildingAtIndex(bt, i);
            // The banner needs the logic object, so the host's record is matched to it by UID; a
            // null record is passed over as well.
            if (auto object = record ? objects::getObjectByUID(record->getUID()) : nullptr) BuildingResourceUI::add(object);
        }
    }
}

// --- the fall back and the end ------------------------------------------------------------------------------

void BattleHUD::onFallBackRequest() {
    auto& dialog = UIBuffer::load().BufferYesNoDialog;
    // Both callbacks are set before the popup opens. The buffer is shared between confirmations,
    // so the No callback is cleared lest an earlier opener's one runs.
    dialog.yesCallback = action(&BattleHUD::onFallBack);
    dialog.noCallback = nullptr;
    game().host.pages->showPopupFromScript(PopupFallBackConfirm::id, ScreenLayer::Popup, true);
}

void BattleHUD::onFallBack() {
    // Must precede finishBattle: onFinishBattle reads the flag to choose the wait of 0.3 s instead
    // of 2 s.
    mFinishBattleSkipDelay = true;
    battle().finishBattle();
}

void BattleHUD::onFinishBattle() {
    int spawned = 0;
    auto& b = battle();
    // Protoplasmemitters count here, unlike in hasAnyTroops, so a battle in which only they were
    // deployed still gets its result popup.
    for (int g = 0, n = b.getNumUnits(); g < n; ++g) spawned += b.getUnitNumSpawned(g);
    if (spawned > 0) {
        // a world timer: it goes with the page's world, and the page it calls must still be open
        timed::createTimedEvent(mFinishBattleSkipDelay ? kFallBackDelay : kResultDelay,
                                [open = action(&BattleHUD::openDebriefing)](timed::Timed&) { open(); });
        return;
    }
    // With nothing deployed there is no result to show, and the page is left at once.
    home::openAfterBattle(mIsDeveloperMode);
}

void BattleHUD::openDebriefing() {
    game().host.pages->showPopupFromScript(PopupDebriefing::id, ScreenLayer::Popup, true);
}

// --- the camera ------------------------------------------------------------------------------------------------


} // namespace starbase
