// The panel's member rating tab: the corporation's members ranked by trophies, troops donated or war
// points, the player's own row highlighted, the others' with the member action bubble.

#include <string>
#include <vector>

#include "core/Game.h"
#include "corporation_client/corporations.h"
#include "host/Player.h"
#include "host/UIElement.h"
#include "ui/corporation/PanelCorporation.h"
#include "ui/corporation/PanelCorporationTabs.h"
#include "uikit/UITools.h"
#include "uikit/WaitPanel.h"

namespace starbase {

namespace PanelCorporation {

namespace Rating {

namespace {

using Request = bool (*)(const OptionalText&, MembersCallback);

// The ranking's three sub-tabs differ only in data: one row builder and one pair of request
// methods serve them all through this record. An entry's index doubles as its Type value, because
// SelectTab stores the index in CurrentType and subTab looks it up again.
struct SubTab {
    const char* button; // the path under the tab container
    const char* name;
    const char* tabIcon;
    const char* rowIcon;
    // The figure shown in each row, read as m.*tab.value, so createItem needs no branch per
    // sub-tab.
    int CorporationMemberRecord::*value;
    // Used by requestList for a newly selected sub-tab and for retries; cached serves the reload
    // after a member action.
    Request fresh;
    Request cached;
};
// Keep the order in step with Type: 0 trophies, 1 troops, 2 war points. The count of three is also
// written out in subTab, SelectTab and create, so a further entry needs changes there too.
const SubTab kSubTabs[] = {
    {"TabsCon.TrophieTabButton", "TrophieTabButton", "corp_panel_icon_trophie.png", "icon_trophies.png",
     &CorporationMemberRecord::trophies, corporations::getMembersListByTrophies, corporations::getMembersListByTrophiesCached},
    {"TabsCon.TroopTabButton", "TroopTabButton", "corp_panel_icon_troop.png", "icon_soldiers.png",
     &CorporationMemberRecord::troops_donated, corporations::getMembersListByTroopsDonated,
     corporations::getMembersListByTroopsDonatedCached},
    {"TabsCon.WarpointTabButton", "WarpointTabButton", "corp_panel_icon_warpoint.png", "icon_warpoint.png",
     &CorporationMemberRecord::warpoints, corporations::getMembersListByWarpoints, corporations::getMembersListByWarpointsCached},
};

constexpr double kTabsHeight = 54;
constexpr double kListWidth = 360;
constexpr Vec2 kRowSize{350, 71};
constexpr Vec2 kInfoButtonSize{57, 57};
constexpr Vec2 kLineSize{330, 1};
constexpr double kOwnAlpha = 0.7;

using UITools::isLive;
host::UIElementPtr container() { return PanelCorporation::state().mTabContentElement; }
// Kept in the panel's state and returned by reference, so that create's reset of the tab state
// does not lose a banner that is still up.
host::UIElementPtr& banner() { return PanelCorporation::state().ratingWaitPanel; }

// Null for TYPE_NONE (-1) or an index past the table; callers must check before using it.
const SubTab* subTab(int type) { return type >= 0 && type < 3 ? &kSubTabs[type] : nullptr; }

// Takes the path under the tab container, not the short name. The selected button is disabled and
// shows its SelectImage; the one left gets the reverse.
void markSubTab(const std::string& name, bool selected) {
    auto c = container();
    auto button = isLive(c) ? c->getChildByPath(name) : nullptr;
    if (!button) return;
    UITools::setDisabled(button, selected, true);
    if (auto image = button->getChild("SelectImage")) image->setVisible(selected);
}

// Null for a position without a title, which createItem turns into an empty status line.
const char* roleKey(int position) {
    switch (position) {
    case corpPosition::manager: return "CORPORATION_MANAGER";
    case corpPosition::top_manager: return "CORPORATION_TOP_MANAGER";
    case corpPosition::president: return "CORPORATION_PRESIDENT";
    default: return nullptr;
    }
}

host::UIElementPtr text(const std::string& name, const std::string& value, UITools::TextStyle style, Vec2 corner, Vec2 position) {
    return UITools::createText(name, value, style, 2, corner, corner, position, false);
}

// Builds row k, counted from 1, and registers its taps. The same k names the element, is printed
// as the rank and goes into the bubble callback, so it must match entry k - 1 of MembersList.
host::UIElementPtr createItem(int k, const CorporationMemberRecord& m, const SubTab& tab, bool own) {
    const std::string name = "Item_" + std::to_string(k);
    auto row = UITools::createEmptyButton(name, 1, kRowSize, {0, 0}, {0, 0}, {0, 0});
    row->addChild(text("NumText", std::to_string(k) + ".", {.label = "small", .sizeCorrect = 1}, {0, 1}, {8, 0}));
    row->addChild(text("NameText", m.name, {.label = "small"}, {0, 0}, {60, 10}));
    const char* role = roleKey(m.position);
    row->addChild(text("StatusText", role ? UITools::getString(role) : "", {.color = UITools::Color::Gray, .label = "small"}, {0, 2},
                       {60, -10}));
    // The icon moves 70 in from the right edge to clear the 57 wide info button, leaving 13
    // between them; the own row has no such button and needs only 10.
    auto icon = UITools::createImage("IconImage", tab.rowIcon, 2, {2, 1}, {2, 1}, {own ? -10.0 : -70.0, 0});
    UITools::TextStyle value{.label = "small"};
    icon->addChild(UITools::createText("ValueText", std::to_string(m.*tab.value), value, 1, {2, 1}, {0, 1}, {-6, 0}, false));
    row->addChild(icon);
    auto& table = PanelCorporation::state().ListButtonsCallback;
    const std::string path = std::string(Path::List) + "." + name;
    // A tap on the row itself just closes an open bubble.
    table[path] = Hint::hide;
    // The player's own row gets the highlight in place of the info button, so no visit, promote,
    // demote or kick can be started on oneself from here.
    if (own) {
        auto glow = UITools::createImage("SelectImage", "corp_panel_row_select.png", 0, {0, 0}, {0, 0}, {0, 0});
        glow->setSize(kRowSize);
        glow->setAlpha(kOwnAlpha, true);
        row->addChild(glow);
    } else {
        auto info = UITools::createButtonWithAddImage("InfoButton", "corp_panel_btn_info.png", 3, kInfoButtonSize, {2, 1}, {2, 1}, {0, 0});
        info->addChild(UITools::createText("Text", "i", value, 1, {1, 1}, {1, 1}, {0, 0}));
        row->addChild(info);
        table[path + ".InfoButton"] = [k] { showHint(k); };
    }
    auto line = UITools::createImage("LineImage", "corp_panel_line.png", 3, {1, 2}, {1, 2}, {0, 0});
    line->setSize(kLineSize);
    row->addChild(line);
    return row;
}

// The answer of one request: dropped unless it is the tab's latest, and once the tab has ended.
MembersCallback answerOf(int request) {
    return whileTab(MembersCallback([request](ReplyStatus status, const MemberListPtr& members) { fillList(request, status, members); }));
}

// The handle is reset even when its element is already gone.
void removeBanner() {
    if (isLive(banner())) WaitPanel::remove(banner());
    banner().reset();
}

// Invalidates a waiting retry before letting go of it. Otherwise it would fire later and start a
// request on top of the newer one.
void dropRetry() {
    auto& s = state();
    if (s.retryTimer) s.retryTimer->invalidate();
    s.retryTimer.reset();
}

} // namespace

State& state() { return game().state<State>(); }

void create() {
    auto& s = state();
    // Must come before the state is overwritten, since the assignment would drop the handle needed
    // to invalidate the timer.
    dropRetry();
    s = State{};
    auto c = container();
    if (!isLive(c)) return;
    const Vec2 size = c->getSize();
    auto tabs = UITools::createEmptyElement("TabsCon", 1, {size.x, kTabsHeight}, {1, 0}, {1, 0}, {0, 0});
    tabs->addChild(createTab(kSubTabs[0].name, std::string(kSubTabs[0].tabIcon), {0, 1}, {0, 1}, {10, 0}));
    tabs->addChild(createTab(kSubTabs[1].name, std::string(kSubTabs[1].tabIcon), {1, 1}, {1, 1}, {0, 0}));
    tabs->addChild(createTab(kSubTabs[2].name, std::string(kSubTabs[2].tabIcon), {2, 1}, {2, 1}, {-10, 0}));
    c->addChild(tabs);
    // The 59 taken off is the 54 high tab strip and a gap of 5. The scroller is 10 narrower than
    // the 360 frame, which gives exactly the 350 of a row.
    auto frame = createListFrame({kListWidth, size.y - 59}, {10, 6}, 100, 10);
    c->addChild(frame);
    s.ScrollerElem = frame->getChild("Scroller");
    s.currentTabName.clear();
    // Needs ScrollerElem and the tab buttons in place: SelectTab gives up without a live scroller,
    // and markSubTab finds the button by its path.
    SelectTab(kSubTabs[0].button);
    PanelCorporation::state().Hint.contentCreator = hintContent;
    s.IsValid = true;
}

// Can run twice: the banner and the timer are both checked before use. With IsValid false,
// fillList ignores whatever still arrives.
void destroy() {
    auto& s = state();
    removeBanner();
    dropRetry();
    s.IsValid = false;
    s.ScrollerElem.reset();
}

// Selecting the current sub-tab again or an unknown name does nothing. Otherwise the old button is
// unmarked while its name is still stored, then the list is emptied at once, so that no rows of
// the former ranking stand under the new tab.
void SelectTab(const std::string& name) {
    auto& s = state();
    if (name == s.currentTabName) return;
    int type = TYPE_NONE;
    for (int i = 0; i < 3; ++i)
        if (name == kSubTabs[i].button) type = i;
    if (type == TYPE_NONE || !isLive(s.ScrollerElem)) return;
    if (!s.currentTabName.empty()) markSubTab(s.currentTabName, false);
    s.currentTabName = name;
    markSubTab(name, true);
    s.CurrentType = type;
    // Each sub-tab starts with its full number of retries.
    s.retries = 0;
    clearList();
    requestList();
}

// Rows, MembersList and the callback table are emptied together, because the callbacks carry row
// numbers that mean nothing without the list. This also drops the bubble's button bindings.
void clearList() {
    auto& s = state();
    for (const auto& row : s.Rows)
        if (isLive(row)) game().host.ui->remove(row);
    s.Rows.clear();
    s.ItemCnt = 0;
    PanelCorporation::state().ListButtonsCallback.clear();
    s.MembersList.clear();
}

// A fresh request replaces the one before: a late answer to that changes nothing.
void requestList() {
    auto& s = state();
    const SubTab* tab = subTab(s.CurrentType);
    if (!tab || !isLive(s.ScrollerElem)) return;
    dropRetry();
    // Raising the number makes every earlier request stale: fillList compares the number its
    // answer carries with this one.
    const int request = ++s.request;
    tab->fresh(corporations::getOurCorporationId(), answerOf(request));
    if (request != s.request || !isLive(container())) return; // answered within the call
    // After a failed answer the banner is still up, so a retry reuses it instead of laying a
    // second one over the list.
    if (!isLive(banner())) {
        auto frame = container()->getChild("ListScaledBg");
        if (!frame) return;
        banner() = WaitPanel::create(frame->getSize());
        frame->addChild(banner());
    }
}

// The reload after a member action, without a banner. Only this first try uses the cached call: if
// it fails, fillList's timer goes on with requestList, which asks afresh and shows the banner.
void requestCachedList() {
    auto& s = state();
    const SubTab* tab = subTab(s.CurrentType);
    if (!tab) return;
    dropRetry();
    s.retries = 0;
    const int request = ++s.request;
    tab->cached(corporations::getOurCorporationId(), answerOf(request));
}

void fillList(int request, ReplyStatus status, const MemberListPtr& members) {
    auto& s = state();
    // Turns away answers to older requests and those that find the tab ended or its scroller gone.
    if (!s.IsValid || request != s.request || !isLive(s.ScrollerElem)) return;
    if (status != host::QVProtocolResponse::sCompleted) {
        // a failed list is asked again a few times, a pause apart; then the banner stays
        if (status != host::QVProtocolResponse::sFailed || s.retries >= MaxRetries) return;
        ++s.retries;
        // The generation is compared when the timer fires, so a retry set during one showing of a
        // tab does nothing in a later one.
        s.retryTimer = timed::createTimedEvent(RetryDelay, [generation = PanelCorporation::state().tabGeneration](timed::Timed&) {
            if (PanelCorporation::state().tabGeneration != generation) return;
            state().retryTimer.reset(); // it has fired: the request below must not drop it again
            requestList();
        });
        return;
    }
    const SubTab* tab = subTab(s.CurrentType);
    if (!tab) return;
    // An open bubble points at a row about to be removed, and clearList takes its button callbacks
    // away.
    Hint::hide();
    clearList(); // only the latest answer fills, and it fills an empty list
    // Noted before the new rows go in and set again once they are arranged.
    const Vec2 position = s.ScrollerElem->scroller().getScrollPosition();
    const std::string own = game().host.player->getPlayerId();
    int k = 0;
    // A completed answer without a list counts as an empty one: no rows, and the banner still
    // goes.
    if (members) {
        s.MembersList.reserve(members->size());
        s.Rows.reserve(members->size());
        for (const auto& m : *members) {
            // Skipped before k is raised, so ranks stay unbroken and Rows, MembersList and the
            // item names stay aligned. Records A, null, B give Item_1 and Item_2, with B at
            // MembersList[1].
            if (!m) continue;
            ++k;
            // Rank is simply the order of the answer; nothing is sorted here.
            s.Rows.push_back(createItem(k, *m, *tab, m->playerId == own));
            s.ScrollerElem->scroller().add(s.Rows.back());
            s.MembersList.push_back({m->playerId, m->name, m->position});
        }
    }
    s.ScrollerElem->scroller().flushAndArrange(0);
    s.ScrollerElem->scroller().setScrollPosition(position);
    s.ItemCnt = k;
    s.retries = 0;
    removeBanner();
}

void showHint(int k) { showHintBeside(std::string(ListRowsPath) + ".Item_" + std::to_string(k) + ".InfoButton", 16, k); }

// A row number outside the list gives position 0 and the bubble is still built; onHintButtonClick
// checks the number again before acting.
bool hintContent(const host::UIElementPtr& body, int k) {
    const auto& list = state().MembersList;
    const int position = k >= 1 && static_cast<std::size_t>(k) <= list.size() ? list[static_cast<std::size_t>(k - 1)].position : 0;
    Hint::memberActionHint(body, position);
    bindMemberActions(onHintButtonClick, k);
    return true;
}

// The actions are numbered by bindMemberActions: 0 visit, 1 promote, 2 demote, 3 kick. The range
// check matters because the list may have been emptied since the bubble opened.
void onHintButtonClick(int action, int k) {
    Hint::hide();
    const auto& list = state().MembersList;
    if (k < 1 || static_cast<std::size_t>(k) > list.size()) return;
    // A copy, not a reference: clearList below empties the vector that holds the entry.
    const Member m = list[static_cast<std::size_t>(k - 1)];
    switch (action) {
    case 0: visitMember(m.id); break;
    case 1:
        // The reply is not looked at; the list is cleared and asked for again right away, without
        // waiting for it.
        corporations::promoteMember(m.id, [](ReplyStatus) {});
        clearList();
        requestCachedList();
        break;
    case 2:
        corporations::demoteMember(m.id, [](ReplyStatus) {});
        clearList();
        requestCachedList();
        break;
    // The id is captured by value because the list can be refilled while the dialog is open.
    // Through whileTab, a Yes given after the tab has ended does nothing.
    case 3: confirmKick(m.name, whileTab(std::function<void()>([id = m.id] { onKickConfirme(id); }))); break;
    default: break;
    }
}

void onKickConfirme(const std::string& id) {
    corporations::kickMember(id, [](ReplyStatus) {});
    clearList();
    requestCachedList();
}

} // namespace Rating

} // namespace PanelCorporation

} // namespace starbase
