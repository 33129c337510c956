/*
 * Fills a popup with rows of battle records in two tabs and starts replays, corporation profiles
 * and revenge attacks from them. Opening builds the frame, picks the starport and selects a tab;
 * selecting a tab clears the old rows and builds new ones. Rows share two maps keyed by full
 * element path, one for presses and one for troop strips, and these must be emptied together with
 * the rows. Revenge runs in steps: a press checks starport and shield, a request goes to the host
 * with the ids remembered, and the answer returns through the global game logic callbacks, which
 * live from build to onDestroy.
 */
#include "ui/galaxy/PopupEvent.h"

#include <algorithm>
#include <climits>
#include <numeric>
#include <vector>

#include "core/Game.h"
#include "core/GameLogicHooks.h"
#include "core/util.h"
#include "host/BaseRequests.h"
#include "host/Device.h"
#include "host/GameState.h"
#include "host/GameStateTypes.h"
#include "host/MatchLogs.h"
#include "host/ObjectRecord.h"
#include "host/Player.h"
#include "host/Production.h"
#include "host/RenderHelper.h"
#include "host/UIElement.h"
#include "host/UnitTable.h"
#include "ui/corporation/PopupCorporationProfile.h"
#include "ui/galaxy/PopupEmptyStarport.h"
#include "ui/galaxy/PopupGalaxyMap.h"
#include "ui/battle/ReplayHUD.h"
#include "ui/battle/PopupShieldLostDialog.h"
#include "uikit/DownloadManager.h"
#include "uikit/IconsManager.h"
#include "uikit/Notification.h"
#include "uikit/PopupAnimManager.h"
#include "uikit/PopupBackground.h"
#include "uikit/ScreenLayer.h"
#include "uikit/UIBuffer.h"
#include "uikit/UITools.h"

namespace starbase {

namespace {

constexpr Vec2 kTabSize{236, 64};
constexpr Vec2 kListSize{900, 460};
constexpr Vec2 kRowSize{880, 130};
constexpr double kRowGap = 5;
// The width applies to a strip that scrolls. One that does not is cut to its cells, so four of
// them take 4 * 80 = 320.
constexpr Vec2 kStripSize{407, 80};
constexpr double kCell = 80;
constexpr double kUnitIconScale = 0.3;
// A scrolling strip moves up from y 36 to 31 and so ends at 111, which leaves 5 free above its bar
// at 116.
constexpr double kStripRise = 5;

UITools::TextStyle smallText(Vec2 box) { return {.constrainSize = box, .label = "small"}; }

// One value serves as both anchor and alignment: {0, 0} puts the text's top left corner at the
// parent's, {2, 1} the middle of its right edge at the middle of the parent's right edge. The
// position is an offset from there.
host::UIElementPtr text(const std::string& name, const std::string& value, Vec2 align, Vec2 position, Vec2 box = {200, 30}) {
    auto style = smallText(box);
    return UITools::createText(name, value, style, 2, align, align, position);
}

// A horizontal or vertical scroll bar: its track and the display-only knob.
host::UIElementPtr sliderContainer(Vec2 size, SliderType::Type type, Vec2 align, Vec2 position) {
    // The names given here are part of the paths by which the sliders are found later, such as
    // ".SliderContainer.Slider", so a rename has to reach ListSliderPath and the row links too.
    auto con = UITools::createEmptyElement("SliderContainer", 21, size, align, align, position);
    const bool horz = type == SliderType::HORZ;
    auto track = UITools::createImage("SliderBg", horz ? "popup_slider_fon_horz.png" : "popup_slider_fon_vert.png", 1,
                                      {1, 1}, {1, 1}, {0, 0});
    track->setSize(size);
    track->setAlpha(0.2);
    con->addChild(track);
    auto slider = UITools::createSlider("Slider", type, horz ? "popup_slider_bit_horz.png" : "popup_slider_bit_vert.png",
                                        "", "", "", 2, size, {1, 1}, {1, 1}, {0, 0});
    UITools::setDisabled(slider, true);
    slider->setAlpha(0.5);
    con->addChild(slider);
    return con;
}

// "-0" is never shown.
std::string signedFigure(int value) { return std::to_string(value == 0 ? 0 : value); }

} // namespace

// --- the opening ----------------------------------------------------------------------------------

void PopupEvent::build(Vec2) {
    auto body = buildFrame(RootName, Size, UITools::getString("EVENTS_HEADER"));
    const std::pair<const char*, const char*> tabs[] = {{"DefenceTabButton", "EVENTS_TAB_DEFENSE_LOG"},
                                                        {"AttackTabButton", "EVENTS_TAB_ATTACK_LOG"}};
    double x = 20;
    // "Body." and the name together must equal DefenceTab or AttackTab, because SelectTab compares
    // the path it is given with DefenceTab to choose the list.
    for (auto [name, key] : tabs) {
        auto tab = createCaptionButton(name, "popup_elem_btn_471_blue.png", key, {0, 0}, {0, 0}, {x, 10}, "CaptionText");
        tab->setSize(kTabSize);
        addTabMark(tab, "popup_elem_btn_471_green.png", 0, true);
        addTab(body, tab, std::string("Body.") + name, action(&PopupEvent::SelectTab));
        x += kTabSize.x + 10;
    }

    auto box = UITools::createScaledBg("ScrollerScaledBg", "popup_txt_bkg_03_blue_%s.png", 1, kListSize + Vec2{20, 20},
                                       {1, 2}, {1, 2}, {0, -15});
    box->addChild(UITools::createScroll("Scroller", ScrollType::VERT, 400, 20, kListSize, {1, 1}, {1, 1}, {0, 0}));
    box->addChild(sliderContainer({10, kListSize.y}, SliderType::VERT, {2, 1}, {0, 0}));
    body->addChild(box);
    // The main list is linked in SlideLink, which onCustomPropEvent leaves to the base class. The
    // strips inside rows go into ItemSlideLink instead, since they come and go with the rows.
    SlideLink[ListPath] = std::string(ListSliderPath) + ".Slider";

    // The host's answer to a revenge request carries no ids into onRevenge, so the handlers depend
    // on the ids this popup remembers. They are registered before a row exists that could send a
    // request.
    auto& callbacks = GameLogic::GameLogicCallbacks();
    callbacks.onRevengeAccess = action(&PopupEvent::onRevenge);
    callbacks.onRevengeDenied = action(&PopupEvent::onRevengeDenied);
    // The starport is chosen once per opening; switching tabs does not look again.
    updateStarportInfo();
    auto& logs = *game().host.matchLogs;
    // Without defence logs the attack tab opens, even if it is empty as well.
    SelectTab(logs.getNum(MatchLogList::ltDefense) > 0 ? DefenceTab : AttackTab);
}

// The stack has just set the background's dimming back: the logs cover the base entirely.
void PopupEvent::afterShowPopup() {
    if (auto bg = game().state<ScreenRegistry>().find<PopupBackground>(PopupBackground::id)) bg->setFullOpacity(true);
}

// The global callbacks are dropped first, so that an answer arriving later does not reach a closed
// popup. The revenge handlers also test mIsValid.
void PopupEvent::onDestroy() {
    auto& callbacks = GameLogic::GameLogicCallbacks();
    callbacks.onRevengeAccess.reset();
    callbacks.onRevengeDenied.reset();
    Popup::onDestroy();
    mIsValid = false;
}

// A slide of a troop strip arrives here under the strip's own path and moves the bar linked to it.
// A scroller with no link is still reported as handled. Slides of the main list, other events and
// other buttons go on to Popup, while the close button's event ends here.
bool PopupEvent::onCustomPropEvent(const std::string& path, int prop, int code, int value) {
    if (prop == UIProp::BUTTON && path == "CloseButton") return true;
    if (prop == UIProp::SCROLLER && code == SliderInputEvent::SLIDE && !SlideLink.count(path)) {
        if (auto link = ItemSlideLink.find(path); link != ItemSlideLink.end())
            UITools::setSliderPercent(mRootElement, link->second, UITools::getScrollPercent(mRootElement, path));
        return true;
    }
    return Popup::onCustomPropEvent(path, prop, code, value);
}

// --- the tabs and their lists ---------------------------------------------------------------------

void PopupEvent::SelectTab(const std::string& tab) {
    // If the swap is refused, the rows on show stay as they are. Otherwise clearing must come
    // before filling, because the rows of both tabs use the same names and paths.
    if (!swapTab(tab)) return;
    clearList();
    fillList(tab == DefenceTab ? MatchLogList::ltDefense : MatchLogList::ltAttack);
}

// Takes the rows out of the scroller and then out of the UI, using the stored pointers. The maps
// have to go too: if the old Item_3 had a revenge button and the new one has none, its entry would
// otherwise stay behind under a path that is in use again.
void PopupEvent::clearList() {
    auto list = mRootElement->getChildByPath(ListPath);
    for (const auto& row : mRows) {
        if (!row->isValid() || !list) continue;
        list->scroller().remove(row);
        game().host.ui->remove(row);
    }
    mRows.clear();
    mScrollerItemCnt = 0;
    ItemCallback.clear();
    ItemSlideLink.clear();
}

// Newest first; logs of one time in the host's order.
void PopupEvent::fillList(int list) {
    // Reads the records once, sorts a list of indices instead of the records, and builds the rows
    // in that order. The index stays the host's, so a row's name tells its place in the host's
    // list and not its place on the screen.
    auto& h = game().host;
    auto& logs = *h.matchLogs;
    const int count = logs.getNum(list);
    // A negative count from the host is treated as an empty list.
    std::vector<host::MatchLogPtr> records(static_cast<std::size_t>(std::max(0, count)));
    std::vector<int> order(records.size());
    for (int i = 0; i < count; ++i) records[static_cast<std::size_t>(i)] = logs.getLog(list, i);
    std::iota(order.begin(), order.end(), 0);
    const double now = h.device->kep_time_getSecondsSince1970();
    // by age, which no outside time makes NaN: a NaN time would leave the sort without an order
    auto ageAt = [&records, now](int i) {
        // A null record gets time 0 for the sort only; the loop below leaves it out.
        const auto& r = records[static_cast<std::size_t>(i)];
        return UITools::ageOf(r ? r->getTime() : 0.0, now);
    };
    // The smallest age comes first, and the stable sort keeps equal ones in place. Ages of 300, 60
    // and 60 give the order 1, 2, 0, so the rows from the top are Item_2, Item_3 and Item_1.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return ageAt(a) < ageAt(b); });
    auto scroller = mRootElement->getChildByPath(ListPath);
    mRows.reserve(records.size());
    for (int i : order) {
        const auto& log = records[static_cast<std::size_t>(i)];
        if (!log || !scroller) continue;
        mRows.push_back(createLogItem(list, i, log, now));
        scroller->scroller().add(mRows.back());
    }
    if (scroller) scroller->scroller().flushAndArrange(kRowGap);
    // This is the host's count. Null records are included in it although they have no row, so it
    // can exceed the size of mRows.
    mScrollerItemCnt = count;
    if (auto slider = mRootElement->getChildByPath(ListSliderPath)) slider->setVisible(count > 1);
}

// Builds one row and registers its buttons. The list decides whose data is shown: the attacker's
// for a defence, the defender's for an attack, so it is the opponent in both cases. The caller has
// to pass a log that is not null.
host::UIElementPtr PopupEvent::createLogItem(int list, int index, const host::MatchLogPtr& log, double now) {
    const bool defence = list == MatchLogList::ltDefense;
    const int n = index + 1;
    const std::string name = "Item_" + std::to_string(n);
    // Events arrive with the full path from the root, so the map keys below must be built from
    // this prefix and not from the row's name alone.
    const std::string rowPath = std::string(mScrollElementItemPath) + "." + name;
    auto row = UITools::createImage(name, "popup_elem_event_log_row.png", 1, {0, 0}, {0, 0}, {0, 0});
    row->setSize(kRowSize);

    const std::string corpId = defence ? log->getAttackerCorpID() : log->getDefenserCorpID();
    row->addChild(text("AttackerTitleText", UITools::getString(defence ? "EVENTS_ATTACKER" : "EVENTS_DEFENSER"), {0, 0}, {20, 8}));
    row->addChild(text("LevelText", std::to_string(defence ? log->getAttackerPlayerRank() : log->getDefenserPlayerRank()),
                       {0, 0}, {20, 40}, {40, 30}));
    row->addChild(text("NameText", defence ? log->getAttackerPlayerName() : log->getDefenserPlayerName(), {0, 0}, {64, 40}));
    row->addChild(text("TimeText", UITools::getTimeStringAgo(UITools::ageOf(log->getTime(), now)), {0, 2}, {20, -8}));

    // An empty corporation id means the opponent has none: a fixed text replaces the name and no
    // info button is made.
    const std::string corpName = corpId.empty() ? UITools::getString("CORPORATION_NONE")
                                                : (defence ? log->getAttackerCorpName() : log->getDefenserCorpName());
    auto clan = UITools::createEmptyElement("ClanAlignCon", 2, {200, 30}, {0, 0}, {0, 0}, {20, 72});
    auto clanText = text("Text", corpName, {0, 1}, {0, 0});
    clan->addChild(clanText);
    // The container is fitted to the measured text plus 5, so a name 120 wide gives 125.
    clan->setSize({clanText->getSize().x + 5, 30});
    row->addChild(clan);
    if (!corpId.empty()) {
        auto info = Popup::createTextButton("ClanButton", "popup_elem_event_btn_info.png", "i", {0, 0}, {0, 0}, {230, 72},
                                            "ButtonText");
        row->addChild(info);
        // The id is copied into the callback, which therefore does not need the log once the row
        // is built.
        ItemCallback[rowPath + ".ClanButton"] = [corp = action(&PopupEvent::onCorpInfo), corpId] { corp(corpId); };
    }
    auto honor = UITools::createEmptyElement("PlayerHonorAlignCon", 2, {120, 30}, {0, 0}, {0, 0}, {160, 8});
    honor->addChild(UITools::createImage("IconImage", "icon_trophies.png", 1, {0, 1}, {0, 1}, {0, 0}));
    honor->addChild(text("Text", std::to_string(defence ? log->getAttackerPlayerTrophies() : log->getDefenserPlayerTrophies()),
                         {2, 1}, {0, 0}, {80, 30}));
    row->addChild(honor);

    createTroopStrip(row, n, log, rowPath);

    row->addChild(text("ResultTitleText", UITools::getString("EVENTS_RESULTS"), {0, 0}, {690, 8}));
    // The log tells whether the attacker won. For a defence this is turned round, so "won" is from
    // the player's side in both tabs.
    const bool won = defence ? !log->isAttackerWin() : log->isAttackerWin();
    auto result = UITools::createImage("ResultTypeImage", std::string("popup_elem_event_log_") + (won ? "win" : "lose") + ".png",
                                       2, {0, 0}, {0, 0}, {690, 36});
    result->addChild(text("ResultText", UITools::getString(won ? "EVENTS_WON" : "EVENTS_LOST"), {1, 0}, {0, 2}));
    auto align = UITools::createEmptyElement("AlignContainer", 1, {150, 24}, {1, 2}, {1, 2}, {0, -2});
    // Each star becomes the child of the one before, with its left edge on that one's right edge,
    // so they form a row without computed positions. With two stars the first two icons are lit
    // and the third is the shadow.
    host::UIElementPtr parent = align;
    const int stars = log->getNumStars();
    for (int k = 1; k <= 3; ++k) {
        auto star = UITools::createImage("Icon" + std::to_string(k) + "Image",
                                         stars >= k ? "icon_star_small.png" : "icon_star_shadow_small.png", 1,
                                         {0, 1}, k == 1 ? Vec2{0, 1} : Vec2{2, 1}, {0, 0});
        parent->addChild(star);
        parent = star;
    }
    align->addChild(text("Text", numberToString(log->getDestroyedPersent()) + "%", {2, 1}, {0, 0}, {60, 24}));
    result->addChild(align);
    row->addChild(result);

    // A defence shows the log's figure negated: 12 becomes -12, and -8 becomes 8. In the attack
    // tab it is shown as it is, with no plus sign.
    const int change = defence ? -log->getNumTrophies() : log->getNumTrophies();
    auto resultHonor = UITools::createEmptyElement("ResultHonorAlignCon", 2, {120, 30}, {0, 0}, {0, 0}, {690, 96});
    resultHonor->addChild(UITools::createImage("IconImage", "icon_trophies.png", 1, {0, 1}, {0, 1}, {0, 0}));
    resultHonor->addChild(text("Text", signedFigure(change), {2, 1}, {0, 0}, {80, 30}));
    row->addChild(resultHonor);
    const std::pair<const char*, const char*> loot[] = {{"TitanIconImage", "icon_titan.png"}, {"EnergyIconImage", "icon_energy.png"}};
    // Index 0 is titan at y 20, index 1 is energy at y 20 + 40 = 60. The same index selects the
    // resource in the log.
    for (int rt = 0; rt < 2; ++rt) {
        auto icon = UITools::createImage(loot[rt].first, loot[rt].second, 2, {0, 0}, {0, 0}, {560, 20 + 40.0 * rt});
        icon->addChild(text(rt == 0 ? "TitanText" : "EnergyText", UITools::getNumber(log->getGrabResources(rt)), {2, 1},
                            {-40, 0}, {100, 30}));
        row->addChild(icon);
    }

    const std::string matchId = log->getMatchId();
    row->addChild(Popup::createTextButton("ReplayButton", "popup_elem_btn_471_blue.png",
                                          UITools::getString("EVENTS_BUTTON_REPLAY", true), {2, 0}, {2, 0}, {-10, 10},
                                          "ButtonText"));
    ItemCallback[rowPath + ".ReplayButton"] = [replay = action(&PopupEvent::onReplay), matchId] { replay(matchId); };
    // Revenge needs a lost defence and the log's own consent. Other rows get neither the button
    // nor a callback.
    if (defence && log->isAttackerWin() && log->canRevenge()) {
        row->addChild(Popup::createTextButton("RevengeButton", "popup_elem_btn_471_red.png",
                                              UITools::getString("EVENTS_BUTTON_REVENGE", true), {2, 2}, {2, 2},
                                              {-10, -10}, "ButtonText"));
        const std::string attacker = log->getAttackerPlayerID();
        ItemCallback[rowPath + ".RevengeButton"] = [revenge = action(&PopupEvent::onRevengeCallback), attacker, matchId] {
            revenge(attacker, matchId);
        };
    }
    return row;
}

// The troops the attacker sent: a cell per group; past four they scroll under a bar of their own.
void PopupEvent::createTroopStrip(const host::UIElementPtr& row, int n, const host::MatchLogPtr& log,
                                  const std::string& rowPath) {
    // With three groups the strip is 240 wide at y 36 and has no bar; with six it is 407 wide at y
    // 31. A count of zero or less gives an empty strip of width 0.
    const int groups = std::max(0, log->getNumSpawnedUnitGroups());
    const bool scrolls = groups > StripCells;
    const Vec2 at{270, 36};
    const Vec2 stripSize = scrolls ? kStripSize : Vec2{kCell * groups, kStripSize.y};
    auto strip = UITools::createScroll("Scroller", ScrollType::HORZ, 4, 5 * n + 20, stripSize, {0, 0}, {0, 0},
                                       at - Vec2{0, scrolls ? kStripRise : 0});
    auto& units = *game().host.units;
    for (int i = 0; i < groups; ++i) {
        auto cell = UITools::createScaledBg("Item_" + std::to_string(i + 1), "popup_txt_bkg_03_blue_%s.png", 1,
                                            {kCell, kCell}, {0, 0}, {0, 0}, {0, 0});
        // The picture's name ends in the unit's level, with 1 as the lowest, so level 0 uses the
        // picture of level 1. The icon is requested under RootName before an image is made from
        // it.
        const std::string icon = "icon_" + units.getUnitName(log->getSpawnedUnitType(i)) + "_" +
                                 std::to_string(std::max(1, log->getSpawnedUnitLevel(i))) + ".png";
        IconsManager::load(RootName, icon, IconsManager::IconType::UNIT);
        auto picture = UITools::createImage("Icon", icon, 1, {1, 1}, {1, 1}, {0, 0});
        picture->setSize(picture->getSize() * kUnitIconScale);
        cell->addChild(picture);
        cell->addChild(text("Text", "x" + std::to_string(log->getSpawnedUnitCount(i)), {2, 0}, {-4, 4}, {60, 20}));
        strip->scroller().add(cell);
    }
    strip->scroller().flushAndArrange(0);
    row->addChild(strip);
    if (!scrolls) return;
    row->addChild(sliderContainer({400, 20}, SliderType::HORZ, {0, 0}, at + Vec2{0, kStripSize.y}));
    // The key must be the path the strip reports when it slides, and the value the slider's full
    // path; onCustomPropEvent does a plain lookup.
    ItemSlideLink[rowPath + ".Scroller"] = rowPath + ".SliderContainer.Slider";
}

// --- revenge, replay, the corporation -------------------------------------------------------------

// The starport holding strictly most troops; the first of equals, none without troops.
void PopupEvent::updateStarportInfo() {
    // Troops stored are total capacity minus free space, so 200 with 150 free counts as 50. Since
    // best starts at 0 and must be exceeded, stores of 20, 50 and 50 select the second starport,
    // and empty ones leave selectUID unset. Indices without a building are skipped.
    auto& h = game().host;
    int best = 0;
    for (int i = 0, n = h.player->getStarportsCount(); i < n; ++i) {
        auto port = h.doruVizu->getBuildingAtIndex(Building::btStarPort, i);
        if (!port) continue;
        const int stored = h.production->getTotalCapacity(*port) - h.production->getTotalFreeSpace(*port);
        if (stored <= best) continue;
        best = stored;
        selectUID = port->getUID();
    }
}

// Forgetting the earlier ids first means an answer still under way for an older press finds
// nothing to start. Then come three ways out: a notice if no starport has troops, the shield
// warning, or the request at once.
void PopupEvent::onRevengeCallback(std::string playerId, std::string matchId) {
    mRevengePlayerId.clear();
    mRevengeMatchId.clear();
    auto& h = game().host;
    if (!selectUID) {
        h.pages->showPopupFromScript(PopupEmptyStarport::id, ScreenLayer::Popup, true);
        return;
    }
    if (h.player->isShieldActive()) {
        auto& buffer = UIBuffer::load();
        // the request waits until the warning has gone
        buffer.BufferYesNoDialog.yesCallback = [ask = action(&PopupEvent::onRevengeAbility), playerId, matchId] {
            // Pending steps are dropped and the request becomes the queue's next step, with its
            // ids held by the callback because the remembered ones are empty at this point.
            PopupAnimManager::Queue::clearAllSteps();
            PopupAnimManager::Queue::addStep([ask, playerId, matchId] { ask(playerId, matchId); });
        };
        buffer.BufferIsHideWithoutShift.PopupShieldLostDialog = false;
        h.pages->showPopupFromScript(PopupShieldLostDialog::id, ScreenLayer::Popup, true);
        return;
    }
    onRevengeAbility(std::move(playerId), std::move(matchId));
}

// The ids are stored before the request is sent, so they are in place however soon the answer
// comes.
void PopupEvent::onRevengeAbility(std::string playerId, std::string matchId) {
    mRevengePlayerId = std::move(playerId);
    mRevengeMatchId = std::move(matchId);
    game().host.requests->requestRevengeAbility(mRevengePlayerId, mRevengeMatchId);
}

// An answer with no request remembered (a newer press cleared it) starts nothing.
void PopupEvent::onRevenge() {
    if (!mIsValid || mRevengePlayerId.empty() || !selectUID) return;
    DownloadManager::state().isOpenDialogWithoutShift = false;
    // The starport travels twice, once for the check of its units and once as number2 in the page
    // values. The player goes in text1 and the match in text2.
    PopupGalaxyMap::startAttack(*selectUID, {.kind = InitPageType::tDoruVizuForRevenge,
                                             .text1 = mRevengePlayerId,
                                             .number1 = 0,
                                             .number2 = static_cast<double>(*selectUID),
                                             .text2 = mRevengeMatchId,
                                             .given = true});
}

// The reason is not used: each denial shows the same notification. The ids are cleared so that
// nothing is left for onRevenge to start from.
void PopupEvent::onRevengeDenied(int) {
    if (!mIsValid) return;
    mRevengePlayerId.clear();
    mRevengeMatchId.clear();
    Notification::add(Notification::Enum::nRevegeDenied);
}

// The layer thresholds are opened to the widest range before the replay takes over the screen.
void PopupEvent::onReplay(std::string matchId) {
    auto& h = game().host;
    h.render->setLayerThresholds(-INT_MAX, INT_MAX);
    ReplayHUD::open(matchId);
}

// The popup is opened by its script id alone, so the corporation's id has to be in the shared
// buffer before the call.
void PopupEvent::onCorpInfo(std::string corpId) {
    UIBuffer::load().BufferCorpInfo.profileId = std::move(corpId);
    game().host.pages->showPopupFromScript(PopupCorporationProfile::id, ScreenLayer::Popup, true);
}

} // namespace starbase
