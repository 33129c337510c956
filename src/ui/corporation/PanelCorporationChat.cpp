// The panel's chat tab: the corporation room's recent messages as a list with the input line, the
// member action bubble from a row and the donate grid from another's troop request.

#include <algorithm>
#include <map>
#include <string>

#include "core/Game.h"
#include "core/base_object.h"
#include "core/objects.h"
#include "corporation_client/chat.h"
#include "corporation_client/corporations.h"
#include "corporation_client/str_funcs.h"
#include "host/Device.h"
#include "host/GameState.h"
#include "host/GameTables.h"
#include "host/ObjectRecord.h"
#include "host/Player.h"
#include "host/Production.h"
#include "host/RecordResearch.h"
#include "host/UIElement.h"
#include "host/UnitTable.h"
#include "ui/corporation/PanelCorporation.h"
#include "ui/corporation/PanelCorporationTabs.h"
#include "uikit/IconsManager.h"
#include "uikit/Notification.h"
#include "uikit/UITools.h"

namespace starbase {

namespace PanelCorporation {

namespace Chat {

namespace {

// Draws the room's messages as rows in a scroller and sends typed text and troop requests through
// the chat client. MessageArray is the shared order: entry n - 1 is row n, its element is
// "Item_n", and button callbacks keep n rather than a pointer. create() builds the input and the
// list, then listens for messages; each arrival passes addNewMessage, flushList and refreshTime in
// that order. The panel's cached member list decides how senders are coloured and whether a row
// click opens a bubble. That bubble belongs to the panel and calls hintContent back to be filled.
const CallbackKey kListenerKey{"PanelCorporation.Chat.onChatMessageReceived"};
constexpr Vec2 kEditBoxSize{300, 51};
constexpr Vec2 kSendSize{77, 74};
constexpr double kListFrameWidth = 360;
constexpr double kAboveList = 56;
constexpr double kRowWidth = 340;
// The sender line starts at 5 and wraps at 240, which leaves 95 of the row's 340 for the time text
// on the right.
constexpr double kFromWrap = 240;
constexpr double kBodyWrap = 330;
// Made of 5 above the sender line, 10 between it and the body, and 10 under the body.
constexpr double kRowPadding = 25;
constexpr Vec2 kBarBgSize{257, 31};
constexpr Vec2 kBarSize{247, 15};
constexpr double kDonateButtonRoom = 50;
constexpr Vec2 kDonateButtonSize{160, 46};
constexpr Vec2 kLineSize{320, 1};
constexpr Vec2 kDonateBodySize{535, 245};
constexpr Vec2 kTroopSize{115, 117};
constexpr double kTroopStep = 103;
constexpr int kTroopsPerRow = 5;
constexpr double kIconScale = 0.35;
constexpr double kDisabledAlpha = 0.4;

// The system events the list shows, with the sender line each makes.
struct ShownEvent {
    const char* event;
    const char* key;
};
// An event missing from this table gets no row and triggers no member refresh. A new entry whose
// line needs only the player's name works as it is; other arguments need a branch in senderLine.
constexpr ShownEvent kShownEvents[] = {
    {"president_changed", "CORPORATION_PRESIDENT_CHANGED"}, {"member_leave", "CORPORATION_PLAYER_QUIT"},
    {"new_member", "CORPORATION_PLAYER_JOINED"},            {"promote_role", "CORPORATION_PLAYER_PROMOTED"},
    {"demote_role", "CORPORATION_PLAYER_DEMOTED"},          {"you_new_president", "CORPORATION_YOU_PRESIDENT"},
};

using EventArgs = std::map<std::string, std::string>;

// A missing argument reads as empty, so a message that lacks a name still makes its line.
std::string arg(const EventArgs& args, const char* key) {
    auto it = args.find(key);
    return it == args.end() ? "" : it->second;
}

// The event of a system message the list shows; none for any other, and for one the server did not
// send, as anyone in the room can type a message "system".
const ShownEvent* shownEvent(const ChatMessageRecord& r, EventArgs& args) {
    if (!r.fromServer) return nullptr;
    // Unescaping comes first: an ampersand escaped as "&amp;" would otherwise break the pairs
    // apart in the wrong place. The arguments are filled even when the event turns out not to be a
    // shown one.
    args = str_funcs::getArgsDictFromUrlencodedString(str_funcs::xmlUnescape(r.messageBody));
    const std::string event = arg(args, "event");
    for (const auto& e : kShownEvents)
        if (event == e.event) return &e;
    return nullptr;
}

using UITools::isLive;
std::string playerId() { return game().host.player->getPlayerId(); }
host::UIElementPtr container() { return PanelCorporation::state().mTabContentElement; }
// The same name serves as element name, callback key and hint path, so all of them must count rows
// from 1.
std::string rowName(int n) { return "Item_" + std::to_string(n); }

// Takes the 1-based row number and gives null outside the list, as for a click that outlives its
// row. The pointer goes into the vector, so it must not be kept across an added row or a cleared
// list.
const Row* rowOf(int n) {
    const auto& rows = state().MessageArray;
    if (n < 1 || static_cast<std::size_t>(n) > rows.size()) return nullptr;
    return &rows[static_cast<std::size_t>(n - 1)];
}

host::UIElementPtr rowElement(int n) {
    auto c = container();
    return isLive(c) ? c->getChildByPath(std::string(ListRowsPath) + "." + rowName(n)) : nullptr;
}

std::string timeText(const ChatMessageRecord& r) {
    const double now = game().host.device->kep_time_getSecondsSince1970();
    return UITools::getTimeStringAgo(UITools::ageOf(r.messageTime, now));
}

bool isOwn(const ChatMessageRecord& r) { return r.userId == playerId(); }
// The player counts as a member before any member list has come. Everybody else is a non-member
// until then, as the lookup answers -1; position 0 is a member's.
bool isMember(const ChatMessageRecord& r) { return isOwn(r) || getMemberPositionById(r.userId) >= 0; }

std::string senderLine(const ChatMessageRecord& r) {
    if (r.messageType == RequestTroopsType)
        return UITools::getFormatedString("CORPORATION_PLAYER_REQUESTS_TROOPS", {{"&name", r.displayName}});
    if (r.messageType != SystemType) return r.displayName + ":";
    EventArgs args;
    const ShownEvent* e = shownEvent(r, args);
    if (!e) return "";
    // As a std::string the comparisons below test the characters; two const char pointers would
    // compare addresses.
    const std::string event = e->event;
    if (event == "you_new_president") return UITools::getString(e->key);
    if (event == "president_changed")
        return UITools::getFormatedString(e->key, {{"&old", arg(args, "old_president_name")}, {"&new", arg(args, "new_president_name")}});
    return UITools::getFormatedString(e->key, {{"&name", arg(args, "player_name")}});
}

// The corner is used for both anchors: {2, 0} with {-5, 5} holds the text's top right 5 in from
// its parent's top right.
host::UIElementPtr smallText(const std::string& name, const std::string& value, host::Color color, double wrap, Vec2 corner,
                             Vec2 position) {
    UITools::TextStyle style{.color = color, .constrainSize = Vec2{wrap, 0}, .label = "small"};
    return UITools::createText(name, value, style, 2, corner, corner, position, false);
}

double measuredHeight(const host::UIElementPtr& e) { return e ? e->text().measure().y : 0; }

// The height the rows had at the last layout, so a row added since then does not count until the
// scroller is arranged. No container reads as 0, which means no overflow.
double contentHeight(const host::UIElementPtr& scroller) {
    auto content = scroller->getChild("_container");
    return content ? content->getSize().y : 0;
}

// Tag 1 draws a member's colours, 0 a non-member's.
void colourChatRow(const host::UIElementPtr& item, bool member) {
    const host::Color text = member ? UITools::Color::White : UITools::Color::Gray;
    // Own rows are green from the start and refreshPlayerExists skips them, so blue is right for
    // every member that gets here.
    if (auto from = item->getChild("FromText")) from->text().setColor(member ? UITools::Color::BarBlues : UITools::Color::Gray);
    if (auto time = item->getChild("TimeText")) time->text().setColor(text);
    if (auto body = item->getChild("MessageText")) body->text().setColor(text);
}

void addRow(const ChatMessageRecordPtr& record) {
    auto& s = state();
    // Taken before the row is stored: with three rows present the new one is number 4 and lands at
    // index 3.
    const int n = static_cast<int>(s.MessageArray.size()) + 1;
    Row row{record, "", "", 0};
    // This fills the row's texts and height through the reference, so it has to run before the row
    // is moved into the array.
    auto element = createMessageItem(n, row);
    s.MessageArray.push_back(std::move(row));
    if (isLive(s.ScrollerElem)) s.ScrollerElem->scroller().add(element);
}

} // namespace

State& state() { return game().state<State>(); }

// --- building ---------------------------------------------------------------------------------------

void create() {
    auto& s = state();
    // Cleared before the container is checked, so a create that stops there leaves no rows or
    // handles of an earlier one.
    s = State{};
    auto c = container();
    if (!isLive(c)) return;
    const double h = c->getSize().y;

    auto box = UITools::createScaledBg("TextEditCon", "corp_panel_edit_bg_%s.png", 1, kEditBoxSize, {0, 0}, {0, 0}, {0, 0});
    // The field is 16 narrower and 6 lower than its box: 284 by 45 inside 300 by 51.
    UITools::TextStyle style{.color = UITools::Color::Gray, .constrainSize = kEditBoxSize - Vec2{16, 6}, .label = "middle"};
    const std::string holder = UITools::getString("CORPORATION_WRITE_A_MESSAGE");
    s.TextEditElem = UITools::createTextEdit("TextEdit", holder, KeyboardType::ktName, style, 1, {0, 1}, {0, 1}, {8, 0}, false,
                                             MaxChars, UIPText::cmDockLeftCenter);
    s.TextEditElem->setSize(kEditBoxSize - Vec2{16, 6});
    s.TextEditElem->textEdit().setup(KeyboardType::ktName, MaxChars, "", holder, {0, 0}, false);
    box->addChild(s.TextEditElem);
    c->addChild(box);
    auto send = UITools::createButtonWithAddImage("SendButton", "corp_panel_btn_send.png", 1, kSendSize, {2, 0}, {2, 0}, {0, -10});
    send->addChild(UITools::createImage("Icon", "corp_panel_icon_send.png", 2, {1, 1}, {1, 1}, {0, 0}));
    c->addChild(send);

    // The frame gives up 56 of the tab's height to the input line: a tab 456 high gets a list 400
    // high.
    auto frame = createListFrame({kListFrameWidth, h - kAboveList}, {20, 6}, 200, 10);
    c->addChild(frame);
    s.ScrollerElem = frame->getChild("Scroller");

    // One bubble serves the whole panel, so the tab has to put in its own filler before a row can
    // be clicked.
    PanelCorporation::state().Hint.contentCreator = hintContent;
    auto& listeners = chat::state().onChatMessage;
    // Whatever an earlier create left under this key goes first, so building the tab again does
    // not add a second listener.
    listeners.unRegister(kListenerKey);
    listeners.registerCallback(kListenerKey, onChatMessageReceived);
    updateList();
    // Rows drawn above may still lack a member list; its answer recolours them. If the history
    // held a shown system event, a fresh request may already be waiting, and then this call does
    // nothing.
    updateCashedMembersList(false);
}

void destroy() {
    // Once the listener is gone and the handles are reset, a late member answer still updates the
    // panel's list but finds no scroller to redraw.
    chat::state().onChatMessage.unRegister(kListenerKey);
    IconsManager::unload(DonateIconsOwner);
    auto& s = state();
    s.TextEditElem.reset();
    s.ScrollerElem.reset();
}

// Walks the client's messages from the first, each record leading to the next until null. Only the
// array is cleared here, so the scroller must be empty, as create has just made it; old elements
// would otherwise share names with the new rows.
void updateList() {
    auto& s = state();
    s.MessageArray.clear();
    for (auto r = chat::getNextMessage(nullptr); r; r = chat::getNextMessage(r)) addNewMessage(r);
    flushList();
}

void addNewMessage(const ChatMessageRecordPtr& record) {
    if (!record) return;
    if (record->messageType == SystemType) {
        EventArgs args;
        // Dropped before it takes a number, so the row numbers stay without gaps.
        if (!shownEvent(*record, args)) return;
        // A shown event means that membership or a role has changed, so the cached list is not
        // enough. While the history loads, several such events share one request as long as its
        // answer is awaited.
        updateCashedMembersList(true);
    }
    addRow(record);
}

void onChatMessageReceived(const ChatMessageRecordPtr& record) {
    if (!isLive(state().ScrollerElem)) return;
    addNewMessage(record);
    flushList();
    // Ages are worked out only when drawn, so each arrival is also the moment the older rows catch
    // up.
    refreshTime();
}

// Builds the element of row n and writes its texts and height back into the row. Width is fixed,
// but height starts at 0 and is set at the end, once the texts have been measured.
host::UIElementPtr createMessageItem(int n, Row& row) {
    const ChatMessageRecord& r = *row.record;
    const bool own = isOwn(r);
    const bool member = isMember(r);
    // Any type that is neither a request nor a system event is drawn as ordinary chat, not
    // ChatType alone.
    const bool chatRow = r.messageType != RequestTroopsType && r.messageType != SystemType;

    auto button = UITools::createEmptyButton(rowName(n), 100 - n, {kRowWidth, 0}, {0, 0}, {0, 0}, {0, 0});
    auto item = UITools::createEmptyElement("Item", 1, {kRowWidth, 0}, {0, 0}, {0, 0}, {0, 0});
    button->addChild(item);

    // Red remains for system events; requests and chat rows replace it below.
    host::Color fromColour = UITools::Color::BarRed;
    if (r.messageType == RequestTroopsType) fromColour = UITools::Color::BarBrown;
    else if (chatRow) fromColour = own ? UITools::Color::BarGreen : member ? UITools::Color::BarBlues : UITools::Color::Gray;
    row.stringFrom = senderLine(r);
    auto from = smallText("FromText", row.stringFrom, fromColour, kFromWrap, {0, 0}, {5, 5});
    // The tag records which colours were drawn, so that refreshPlayerExists can tell which rows
    // need changing.
    from->setTag(chatRow && !member ? 0 : 1);
    item->addChild(from);
    row.stringTime = timeText(r);
    const host::Color plain = chatRow && !member ? UITools::Color::Gray : UITools::Color::White;
    item->addChild(smallText("TimeText", row.stringTime, plain, kBodyWrap, {2, 0}, {-5, 5}));

    const double fromHeight = measuredHeight(from);
    // Stays 0 for a system event, whose sender line is its whole text.
    double bodyHeight = 0;
    if (r.messageType == RequestTroopsType) {
        const bool donate = !own;
        // Another player's request takes 31 - 16 + 50 = 65; the player's own has no donate button
        // and takes 15.
        bodyHeight = kBarBgSize.y - 16 + (donate ? kDonateButtonRoom : 0);
        auto donateBox = UITools::createEmptyElement("DonateContainer", 2, {kRowWidth, bodyHeight}, {0, 0}, {0, 0}, {0, 5 + fromHeight});
        auto barBg = UITools::createImage("BarBg", "corp_panel_donate_bar_bg.png", 1, {0, 0}, {0, 0}, {5, 0});
        barBg->setSize(kBarBgSize);
        auto bar = UITools::createBar("Bar", "corp_panel_donate_bar.png", "", "", BarDirection::LEFT, 0, 1, kBarSize, {0, 1}, {0, 1}, {5, 0});
        bar->bar().setProgress(50);
        barBg->addChild(bar);
        barBg->addChild(smallText("Text", "25/50", UITools::Color::White, 0, {1, 1}, {0, 0}));
        donateBox->addChild(barBg);
        if (donate) {
            auto b = UITools::createButtonWithAddImage("DonateButton", "corp_panel_btn_blue.png", 2, kDonateButtonSize, {2, 2}, {2, 2}, {-5, 0});
            b->addChild(smallText("Text", UITools::getString("CORPORATION_BUTTON_DONATE", true), UITools::Color::White, 0, {1, 1}, {0, 0}));
            donateBox->addChild(b);
            // The key repeats the nesting built here, so renaming an element on the way means
            // changing it too. The number is captured because a row pointer would not survive the
            // array growing.
            PanelCorporation::state().ListButtonsCallback[std::string(Path::List) + "." + rowName(n) + ".Item.DonateContainer.DonateButton"] =
                [n] { showRequestTroopsHint(n); };
        }
        item->addChild(donateBox);
    } else if (chatRow) {
        auto body = smallText("MessageText", r.messageBody, plain, kBodyWrap, {0, 2}, {5, -10});
        bodyHeight = measuredHeight(body);
        item->addChild(body);
    }
    item->addChild(UITools::createImage("LineImage", "corp_panel_line.png", 3, {1, 2}, {1, 2}, {0, 0}));
    if (auto line = item->getChild("LineImage")) line->setSize(kLineSize);

    // A 20 high sender line over a 40 high body gives 20 + 40 + 25 = 85.
    row.height = fromHeight + bodyHeight + kRowPadding;
    button->setSize({kRowWidth, row.height});
    item->setSize({kRowWidth, row.height});
    PanelCorporation::state().ListButtonsCallback[std::string(Path::List) + "." + rowName(n)] = [n] { showHint(n); };
    return button;
}

// A reader at the start stays there, and so does a list that only now outgrows its scroller; any other
// position moves with the newest row, so that what was read stays in view.
void flushList() {
    auto& s = state();
    auto scroller = s.ScrollerElem;
    if (!isLive(scroller)) return;
    const double height = scroller->getSize().y;
    const double newest = s.MessageArray.empty() ? 0 : s.MessageArray.back().height;
    // the content as the last layout left it: a message the list drops adds no row
    const bool overflowed = contentHeight(scroller) > height;
    // Percent and position are read before the arranging below, which lays the content out anew.
    const double percent = scroller->scroller().getScrollPercent();
    Vec2 position = scroller->scroller().getScrollPosition();
    scroller->scroller().flushAndArrange(0);
    const bool overflows = contentHeight(scroller) > height;
    // With a scroller 300 high, content growing from 280 to 340 counts as at the start whatever
    // the percent was.
    const bool atStart = percent == 0 || (!overflowed && overflows);
    if (overflows && atStart) {
        scroller->scroller().setScrollPercent(0);
        return;
    }
    position.y += newest;
    scroller->scroller().setScrollPosition(position);
}

void refreshTime() {
    auto& s = state();
    int n = 0;
    for (auto& row : s.MessageArray) {
        ++n;
        // Stored even when the row has no element, since refreshPlayerExists redraws the time from
        // this string.
        row.stringTime = timeText(*row.record);
        auto e = rowElement(n);
        if (auto time = e ? e->getChildByPath("Item.TimeText") : nullptr) time->text().change(row.stringTime);
    }
}

// Brings chat rows in line with a new member list, touching only those whose tag disagrees with
// it. Someone who left turns gray and someone who joined turns blue.
void refreshPlayerExists() {
    auto& s = state();
    int n = 0;
    for (const auto& row : s.MessageArray) {
        // Counted before any skip, so that passed-over rows still use up their number.
        ++n;
        const ChatMessageRecord& r = *row.record;
        if (r.messageType == RequestTroopsType || r.messageType == SystemType || isOwn(r)) continue;
        auto e = rowElement(n);
        auto item = e ? e->getChild("Item") : nullptr;
        auto from = item ? item->getChild("FromText") : nullptr;
        if (!from) continue;
        const bool member = getMemberPositionById(r.userId) >= 0;
        const int tag = from->getTag();
        if (member == (tag == 1)) continue;
        from->setTag(member ? 1 : 0);
        colourChatRow(item, member);
        from->text().change(row.stringFrom);
        if (auto time = item->getChild("TimeText")) time->text().change(row.stringTime);
        if (auto body = item->getChild("MessageText")) body->text().change(r.messageBody);
    }
}

// --- the member list -----------------------------------------------------------------------------------

void updateCashedMembersList(bool fresh) {
    auto& panel = PanelCorporation::state();
    // One request at a time: a call made while an answer is awaited is dropped and not queued,
    // even a fresh one.
    if (panel.isWaitMemberListResponse) return;
    // Set before sending, so that an answer arriving within the call can clear the mark without it
    // being set again afterwards.
    panel.isWaitMemberListResponse = true;
    auto answer = whilePanel(MembersCallback(onUpdateCashedMembersListCallback));
    const auto id = corporations::getOurCorporationId();
    const bool sent = fresh ? corporations::getCorporationMemberList(id, answer) : corporations::getCorporationMemberListCached(id, answer);
    // nothing went out, so no answer will clear the mark: the next refresh may ask again
    if (!sent) panel.isWaitMemberListResponse = false;
}

void onUpdateCashedMembersListCallback(ReplyStatus status, const MemberListPtr& members) {
    auto& panel = PanelCorporation::state();
    // Cleared before the status is looked at, or one failed answer would block every later
    // refresh. A failure keeps the list already held.
    panel.isWaitMemberListResponse = false;
    if (status != host::QVProtocolResponse::sCompleted || !members) return;
    panel.CashedMembersList = members;
    if (isLive(state().ScrollerElem)) refreshPlayerExists();
}

// Gives -1 both for a stranger and while no list has arrived, so callers cannot tell the two
// apart.
int getMemberPositionById(const std::string& id) {
    const auto& list = PanelCorporation::state().CashedMembersList;
    if (!list) return -1;
    for (const auto& m : *list)
        if (m && m->playerId == id) return m->position;
    return -1;
}

// --- sending -------------------------------------------------------------------------------------------

void enterTextEdit() {
    auto& s = state();
    if (!isLive(s.TextEditElem)) return;
    const std::string text = s.TextEditElem->textEdit().getText();
    if (text.empty()) return;
    chat::send(text, ChatType);
    // From here the field goes back to the state create gave it: gray placeholder drawn, empty
    // value.
    const std::string holder = UITools::getString("CORPORATION_WRITE_A_MESSAGE");
    s.TextEditElem->text().setColor(UITools::Color::Gray);
    s.TextEditElem->text().change(holder);
    s.TextEditElem->textEdit().setup(KeyboardType::ktName, MaxChars, "", holder, {0, 0}, false);
}

// The body text is never drawn, as a request's row is made from its type and the sender's name.
void sentTroopsRequest() { chat::send("REQUEST TROOPS", RequestTroopsType); }

void editTextCallback(int event) {
    if (event == EditEvents::EVENT_UID_RETURN_PRESSED) enterTextEdit();
}

// --- the bubble ------------------------------------------------------------------------------------------

void showHint(int n) {
    auto& s = state();
    auto& hint = PanelCorporation::state().Hint;
    if (!s.IsRequestTroopsHint && Hint::isShow() && hint.id == n) {
        Hint::hide();
        return;
    }
    const Row* row = rowOf(n);
    // Every way out that opens nothing must clear the donate mark, or the next plain row click
    // would show the donate grid.
    auto stop = [&s](bool hide) {
        s.IsRequestTroopsHint = false;
        if (hide) Hint::hide();
    };
    if (!row) return stop(false);
    if (isOwn(*row->record)) return stop(true);
    if (getMemberPositionById(row->record->userId) < 0) return stop(true);
    if (!showHintBeside(std::string(ListRowsPath) + "." + rowName(n), 12, n)) stop(false);
}

void showRequestTroopsHint(int n) {
    // Set before the bubble opens, because hintContent reads it while the bubble is being filled.
    state().IsRequestTroopsHint = true;
    showHint(n);
}

namespace {

// Goes from the unit type to the building that researches it, then to that building's object and
// its research. Any missing link on the way gives level 1.
int unitLevel(int t) {
    const int building = game().host.units->getUnitResearcher(t, 0);
    auto record = game().host.doruVizu->getBuildingAtIndex(building, 0);
    if (!record) return 1;
    auto object = objects::getObjectByUID(record->getUID());
    auto api = object ? object->getAPI() : nullptr;
    return api ? api->research().getUnitLevel(t) : 1;
}

void donateHintContent(const host::UIElementPtr& body) {
    // Hint::create measures the body after the filling to size the bubble, so the filler has to
    // set this.
    body->setSize(kDonateBodySize);
    body->addChild(smallText("CaptionText", UITools::getString("DONATE_TROOPS_HEADER"), UITools::Color::White, 0, {1, 0}, {0, 8}));
    auto& table = PanelCorporation::state().ListButtonsCallback;
    for (int t = 0; t < units::numUnitTypes; ++t) {
        const std::string name = "Troop_" + std::to_string(t + 1);
        // Columns run from -2 to 2 around the middle: type 0 stands at x -206, y -37.5 and type 7
        // at x 0, y 65.5. There are just two lines, so an eleventh type would land on top of the
        // sixth.
        const double x = (t % kTroopsPerRow - 2) * kTroopStep;
        const double y = t < kTroopsPerRow ? -kTroopStep / 2 + 14 : kTroopStep / 2 + 14;
        auto troop = UITools::createButton(name, "corp_panel_troop_bg.png", 1, kTroopSize, {1, 1}, {1, 1}, {x, y});
        // Level 0 also takes the level 1 picture, as the name never goes below "_1".
        const std::string icon = "icon_" + game().host.units->getUnitName(t) + "_" + std::to_string(std::max(1, unitLevel(t))) + ".png";
        // Loaded under the tab's own owner key, which destroy uses to unload the icons together.
        IconsManager::load(DonateIconsOwner, icon, IconsManager::IconType::UNIT);
        auto picture = UITools::createImage("IconImage", icon, 1, {1, 1}, {1, 1}, {0, -8});
        picture->setScale(kIconScale);
        troop->addChild(picture);
        const int count = storedTroops(t);
        troop->addChild(smallText("LeftText", std::to_string(count) + " left", UITools::Color::White, 0, {1, 2}, {0, -4}));
        if (count > 0) {
            auto badge = UITools::createImage("CountBgImage", "corp_panel_count_bg.png", 2, {2, 0}, {2, 0}, {0, 0});
            badge->addChild(smallText("Text", "99", UITools::Color::White, 0, {1, 1}, {0, 0}));
            troop->addChild(badge);
            table[std::string(Path::HintBody) + "." + name] = [t] { Notification::add(0, std::to_string(t + 1)); };
        } else {
            UITools::setDisabled(troop, true, true);
            troop->setAlpha(kDisabledAlpha, true);
        }
        body->addChild(troop);
    }
}

} // namespace

// Called by Hint::create; answering false makes it take the bubble away again. The donate mark is
// cleared at once, so it holds for one opening only.
bool hintContent(const host::UIElementPtr& body, int n) {
    auto& s = state();
    const bool donating = s.IsRequestTroopsHint;
    s.IsRequestTroopsHint = false;
    if (donating) {
        donateHintContent(body);
        return true;
    }
    const Row* row = rowOf(n);
    // Looked up again here, since the row or the membership may be gone by the time the bubble is
    // filled; either gives -1 and no bubble.
    const int position = row ? getMemberPositionById(row->record->userId) : -1;
    if (position < 0) return false;
    Hint::memberActionHint(body, position);
    bindMemberActions(onHintButtonClick, n);
    return true;
}

void onHintButtonClick(int action, int n) {
    Hint::hide();
    const Row* row = rowOf(n);
    if (!row) return;
    // Copied out of the row: the kick waits for a confirmation, and by then the array may have
    // changed.
    const std::string id = row->record->userId;
    // The numbers follow the button order of Hint::memberActionHint: visit, promote, demote, kick.
    switch (action) {
    case 0: visitMember(id); break;
    case 1:
        corporations::promoteMember(id, [](ReplyStatus) {});
        updateCashedMembersList(false);
        break;
    case 2:
        corporations::demoteMember(id, [](ReplyStatus) {});
        updateCashedMembersList(false);
        break;
    // Nothing is sent yet. The kick goes out from onKickConfirme, by player id and not by row
    // number.
    case 3: confirmKick(row->record->displayName, whilePanel(std::function<void()>([id] { onKickConfirme(id); }))); break;
    default: break;
    }
}

void onKickConfirme(const std::string& id) {
    corporations::kickMember(id, [](ReplyStatus) {});
    updateCashedMembersList(false);
}

// Adds up one unit type over all the player's starports: 4 in one and 3 in another give 7. A
// negative index means that the starport stores none of the type, so it is left out.
int storedTroops(int unitType) {
    auto* player = game().host.player;
    int count = 0;
    for (int i = 0, n = player->getStarportsCount(); i < n; ++i) {
        auto starport = player->getStarportAtIndex(i);
        if (!starport) continue;
        auto& production = *game().host.production;
        const int index = production.getStoredUnitIndex(*starport, unitType);
        if (index >= 0) count += production.getStoredUnitCount(*starport, index);
    }
    return count;
}

} // namespace Chat

} // namespace PanelCorporation

} // namespace starbase
