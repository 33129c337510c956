/*
 * Shows the chat as numbered rows and sends what the player enters. createElem builds the input
 * and the list, stores both in the State and then has updateList go through the stored messages;
 * later ones come through the listener. Received and own messages alike end in addNewMessage,
 * which keeps the row and draws it if the list is live. A row's Reply leads to
 * setTargetPlayerName, which puts ">name:" into the input, and parseNewMessage takes that prefix
 * apart again when the line is sent.
 */
#include "ui/corporate_hq/CorporateTabChat.h"

#include <string>

#include "core/Game.h"
#include "host/Device.h"
#include "host/UIElement.h"
#include "ui/corporate_hq/CorporateTabList.h"
#include "uikit/UITools.h"

namespace starbase {

namespace {

using namespace corporateTabs;

constexpr double kSendHeight = 70;
constexpr Vec2 kEditSize{640, 56};
constexpr double kRowMin = 60;
constexpr Vec2 kTextWrap{780, 80};
constexpr Vec2 kReplySize{90, 46};
constexpr const char* kHolder = "ENTER YOUR MESSAGE...";
constexpr const char* kOwnName = "Player 4";
constexpr const char* kOwnDate = "04/02/14 10-35";
constexpr const char* kUnknownTo = "uknown to";

using UITools::isLive;

// The hint is only drawn as the label's text, in grey; the edit itself is set up with an empty
// text and gets the hint separately.
void resetInput(const host::UIElementPtr& edit) {
    edit->text().setColor(UITools::Color::Gray);
    edit->text().change(kHolder);
    edit->textEdit().setup(KeyboardType::ktName, CorporateTabChat::MaxChars, "", kHolder, {0, 0}, false);
}

// A name drawn again in its colour over its place in the row's text, found by measuring what stands before it.
host::UIElementPtr overText(const std::string& name, const std::string& before, const std::string& value, host::Color colour,
                            double left) {
    auto e = label(name, before, "small", {0, 1}, {left, 0}, 0, colour);
    e->setAnchor({0, 1});
    // Measured while the label still holds the preceding text, so this must come before the change
    // to the name. If "5m ago " is 70 wide and left is 15, the name goes to 85. The font and size
    // correction have to be those of the row's text, or the two drift apart.
    const double x = e->text().measure().x;
    e->text().change(value);
    e->setPosition({left + x, 0}, true);
    return e;
}

host::UIElementPtr createItem(int n, const CorporateTabChat::Row& row, double width) {
    // Gives for example "5m ago Ann > Bob: hello", or "5m ago Ann: hello" without a recipient. The
    // prefixes passed to overText below repeat the beginning of this string, spaces included, and
    // must change with it.
    std::string text = row.date + " " + row.from;
    if (!row.to.empty()) text += " > " + row.to;
    text += ": " + row.message;
    constexpr double left = 15;
    auto message = label("MessageText", text, "small", {0, 1}, {left, 0}, 0, UITools::Color::White, kTextWrap);
    message->setAnchor({0, 1});
    // Wrapped text makes the row higher: measured at 30 the row stays at the minimum of 60, at 55
    // it becomes 75.
    const double height = std::max(kRowMin, message->text().measure().y + 20);
    auto item = UITools::createEmptyElement("Item_" + std::to_string(n), 1, {width, height}, {0, 0}, {0, 0}, {0, 0});
    item->addChild(message);
    item->addChild(overText("FromText", row.date + " ", row.from, UITools::getColor(90, 207, 255), left));
    if (!row.to.empty()) item->addChild(overText("ToText", row.date + " " + row.from + " > ", row.to, UITools::getColor(90, 255, 125), left));
    item->addChild(button("ReplyButton", "popup_elem_btn_300_blue.png", "Reply", kReplySize, {2, 1}, {-10, 0}));
    auto line = UITools::createImage("LineImage", "popup_elem_corp_chat_line.png", 2, {1, 2}, {1, 2}, {0, 0});
    line->setSize({width - 20, 1});
    item->addChild(line);
    return item;
}

} // namespace

CorporateTabChat::State& CorporateTabChat::state() { return game().state<State>(); }

std::string convertTimeToChatString(double time) {
    const double now = game().host.device->kep_time_getSecondsSince1970();
    const UITools::TimeParts age = UITools::getTimeParts(UITools::ageOf(time, now));
    // An age below one minute has no part to show.
    if (age.days == 0 && age.hours == 0 && age.minutes == 0) return "now";
    std::string out = std::to_string(age.minutes) + "m ago";
    // Built from the smallest part to the largest. Hours are also written when they are zero but
    // days are not: 86700 seconds give "1d 0h 5m ago".
    if (age.days > 0 || age.hours > 0) out = std::to_string(age.hours) + "h " + out;
    if (age.days > 0) out = std::to_string(age.days) + "d " + out;
    return out;
}

host::UIElementPtr CorporateTabChat::createElem(TabHost& host) {
    auto& s = state();
    auto content = UITools::createEmptyElement("TabContent", 2, host.size - Vec2{0, 5}, {1, 2}, {1, 2}, {0, -20});
    // Each build starts again from the first stored message, as its list is new and empty. The
    // rows are added to MessageArray once more, with their ages worked out afresh.
    s.lastMessageProcessed = nullptr;
    auto& listeners = chat::state().onChatMessage;
    // The old entry is taken off first, so a rebuilt tab does not listen twice under the same key.
    listeners.unRegister(ListenerKey);
    listeners.registerCallback(ListenerKey, onChatMessageReceived);

    const Vec2 size = content->getSize();
    auto send = UITools::createEmptyElement("SendCon", 2, {size.x, kSendHeight}, {0, 2}, {0, 2}, {0, 0});
    auto box = UITools::createScaledBg("EditBg", "popup_txt_bkg_03_blue_%s.png", 1, kEditSize, {0, 1}, {0, 1}, {0, 0});
    send->addChild(box);
    UITools::TextStyle style{.color = UITools::Color::Gray, .constrainSize = kEditSize - Vec2{20, 10}, .label = "middle"};
    s.TextEditElem = UITools::createTextEdit("TextEdit", kHolder, KeyboardType::ktName, style, 3, {0, 1}, {0, 1}, {10, 0}, false,
                                             MaxChars, UIPText::cmDockLeftCenter);
    s.TextEditElem->setSize(kEditSize - Vec2{20, 10});
    resetInput(s.TextEditElem);
    send->addChild(s.TextEditElem);
    send->addChild(UITools::createButtonWithAddImage("SmileButton", "popup_elem_corp_smile.png", 2, {60, 60}, {2, 1}, {2, 1}, {-190, 0}));
    send->addChild(button("SendButton", "popup_elem_btn_300_blue.png", "SEND", {170, 60}, {2, 1}, {0, 0}));
    content->addChild(send);

    // The list takes what the input row leaves, less a gap of 5.
    const Vec2 frameSize{size.x, size.y - kSendHeight - 5};
    auto frame = scrollFrame(host, frameSize, {0, 0});
    s.ScrollerElem = frame->getChild("Scroller");
    content->addChild(frame);

    auto& t = host.tables;
    t.ItemTextEditEnterCallback[TextEditPath] = parseNewMessage;
    t.ItemCallback["Body.TabContent.SendCon.SendButton"] = parseNewMessage;
    t.ItemCallback["Body.TabContent.SendCon.SmileButton"] = [] {};
    s.addItem = host.addItem; // the Reply of each row this build adds, also of those that arrive later
    // Must come last: the rows it adds need the ScrollerElem and addItem of this build.
    updateList();
    return content;
}

void CorporateTabChat::removeListener() { chat::state().onChatMessage.unRegister(ListenerKey); }

void CorporateTabChat::updateList() {
    auto& s = state();
    for (auto r = chat::getNextMessage(s.lastMessageProcessed); r; r = chat::getNextMessage(r)) {
        onChatMessageReceived(r);
        s.lastMessageProcessed = r;
    }
}

void CorporateTabChat::onChatMessageReceived(const ChatMessageRecordPtr& record) {
    if (!record) return;
    // The age is turned into text here once, so a row does not grow older while the tab stays
    // open.
    addNewMessage(record->userId, kUnknownTo, convertTimeToChatString(record->messageTime), record->messageBody);
}

void CorporateTabChat::addNewMessage(const std::string& from, const std::string& to, const std::string& date, const std::string& message) {
    auto& s = state();
    // The row is stored even when no list is live to draw it. Its number is the size after the
    // push: with 12 rows held, the new one is 13 and lies at index 12.
    s.MessageArray.push_back({from, to, date, message});
    if (!isLive(s.ScrollerElem)) return;
    const int n = static_cast<int>(s.MessageArray.size());
    s.ScrollerElem->scroller().add(createItem(n, s.MessageArray.back(), s.ScrollerElem->getSize().x));
    s.ScrollerElem->scroller().flushAndArrange(0);
    // The path must match the names given in createItem. The action captures the row's number and
    // not a reference, because the array may move its rows as it grows.
    if (s.addItem) s.addItem(std::string(Rows) + ".Item_" + std::to_string(n) + ".ReplyButton", [n] { setTargetPlayerName(n); });
}

void CorporateTabChat::setTargetPlayerName(int n) {
    auto& s = state();
    // Rows count from 1. A number outside the array or an input that is gone leaves everything as
    // it is.
    if (n < 1 || static_cast<std::size_t>(n) > s.MessageArray.size() || !isLive(s.TextEditElem)) return;
    const std::string prefix = ">" + s.MessageArray[static_cast<std::size_t>(n - 1)].from + ":";
    s.TextEditElem->text().setColor(UITools::Color::White);
    s.TextEditElem->text().change(prefix);
    // The prefix becomes the edit's real text, so the player types on after it and it counts
    // towards MaxChars.
    s.TextEditElem->textEdit().setup(KeyboardType::ktName, MaxChars, prefix, kHolder, {0, 0}, false);
    s.TextEditElem->textEdit().startEdit();
}

void CorporateTabChat::parseNewMessage() {
    auto& s = state();
    if (!isLive(s.TextEditElem)) return;
    const std::string text = s.TextEditElem->textEdit().getText();
    const auto arrow = text.find('>'), colon = text.find(':');
    std::string to, message = text;
    // ">Bob:hello" has the arrow at 0 and the colon at 4, which gives "Bob" and "hello". Text
    // before the arrow is dropped. Without both signs in this order the whole entry is the message
    // and the recipient stays empty.
    if (arrow != std::string::npos && colon != std::string::npos && arrow < colon) {
        to = text.substr(arrow + 1, colon - arrow - 1);
        message = text.substr(colon + 1);
    }
    // An entry of just ">Bob:" ends here too, and the input keeps it so the player can go on
    // typing.
    if (message.empty()) return;
    addNewMessage(kOwnName, to, kOwnDate, message);
    // The room gets the message text alone; the recipient appears only in the row added above.
    chat::send(message, "chat");
    resetInput(s.TextEditElem);
}

} // namespace starbase
