/*
 * Turns each host message into a record, appends it to a list of at most 20 linked from oldest to
 * newest, then tells the listeners. Forward links own their target and backward links are weak, so
 * neighbours do not keep each other alive in a cycle. A reader starts getNextMessage with an empty
 * pointer and passes back each record it gets.
 */
#include "corporation_client/chat.h"

#include "core/Game.h"
#include "core/log.h"
#include "core/util.h"
#include "host/Chat.h"

namespace starbase {

namespace chat {

State& state() { return game().state<State>(); }

void send(const std::string& text, const std::string& type) {
    game().host.chat->chat_sendRoomMessage(GameChatRooms::rCorporation, type, text);
}

ChatMessageRecordPtr getNextMessage(const ChatMessageRecordPtr& record) { return record ? record->next : state().first; }

void clearMessages() {
    auto& s = state();
    s.first.reset();
    s.last.reset();
    s.count = 0;
}

void printAllMessages() {
    for (auto r = state().first; r; r = r->next)
        print("chat: [" + r->messageType + "] " + r->displayName + " (" + r->userId + ") at " +
              numberToString(r->messageTime) + ": " + r->messageBody);
}

namespace {

ChatMessageRecordPtr recordOf(host::ChatMessage& message) {
    auto r = std::make_shared<ChatMessageRecord>();
    r->chatRoom = message.getTargetJID();
    r->userId = message.getUserId();
    r->displayName = message.getUserDisplayName();
    r->messageType = message.getType();
    r->messageTime = message.getMessageTimeSeconds();
    r->messageBody = message.getMessage();
    r->fromServer = message.isServerMessage();
    return r;
}

void store(const ChatMessageRecordPtr& r) {
    auto& s = state();
    if (!s.first) s.first = r;
    if (s.last) s.last->next = r;
    r->prev = s.last;
    s.last = r;
    ++s.count;
    // The 21st message drops the oldest record. Clearing prev on the new first one stops a
    // backward walk there, even while a reader still holds the dropped record.
    if (s.count > kStoreSize) {
        s.first = s.first->next;
        if (s.first) s.first->prev.reset();
        else s.last.reset();
        --s.count;
    }
}

} // namespace

void onChatMessageReceived(const host::ChatMessagePtr& message) {
    if (!message) return;
    const auto r = recordOf(*message);
    // Stored before the call, so a listener that walks the store finds the new record in it.
    store(r);
    state().onChatMessage.call(r);
}

void onChatConnectedEvent() {
    clearMessages();
    state().onChatConnected.call();
}

void onChatNotConnectedEvent() { state().onChatNotConnected.call(); }

} // namespace chat

} // namespace starbase
