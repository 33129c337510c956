#pragma once
// The corporation chat store: the newest messages of the room, as records the chat screens walk, and
// the room's connection events.

#include <memory>
#include <string>

#include "core/callback_collection.h"
#include "host/Host.h"

namespace starbase {

struct ChatMessageRecord;
using ChatMessageRecordPtr = std::shared_ptr<ChatMessageRecord>;

struct ChatMessageRecord {
    std::string chatRoom;    // the room's address
    std::string userId;      // the sender's player id
    std::string displayName;
    std::string messageType; // "chat", "request_troops" or "system"
    double messageTime = 0;  // seconds since 1970
    std::string messageBody; // for "system", the encoded argument list
    bool fromServer = false; // the host vouches that the game server sent it
    // A record keeps its newer neighbour after it leaves the store, so a reader holding it walks on.
    ChatMessageRecordPtr next;
    std::weak_ptr<ChatMessageRecord> prev;
};

namespace chat {

inline constexpr int kStoreSize = 20;

void send(const std::string& text, const std::string& type = "chat");
// The oldest record for none, else the record's newer neighbour; none past the newest.
ChatMessageRecordPtr getNextMessage(const ChatMessageRecordPtr& record);
void clearMessages();
void printAllMessages();

void onChatMessageReceived(const host::ChatMessagePtr& message);
void onChatConnectedEvent();
void onChatNotConnectedEvent();

struct State {
    ChatMessageRecordPtr first, last;
    int count = 0;
    CallbackCollection<const ChatMessageRecordPtr&> onChatMessage;
    CallbackCollection<> onChatConnected;
    CallbackCollection<> onChatNotConnected;
};
State& state();

} // namespace chat

} // namespace starbase
