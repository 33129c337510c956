#pragma once
// The corporation chat room and the messages it delivers.

#include <string>
#include "host/Host.h"

namespace starbase {

namespace GameChatRooms {
enum Room : int { rCorporation };
}

namespace host {

class Chat {
public:
    virtual ~Chat() = default;
    // Posts to a room; the message comes back through the room's delivery like any other.
    virtual void chat_sendRoomMessage(GameChatRooms::Room room, const std::string& type, const std::string& text) = 0;
    // The host derives the corporation room again from the corporation id just stored.
    virtual void game_updateCorporationChatRoomAddress() = 0;
};

// A message of the corporation chat room, passed on to the chat store.
class ChatMessage {
public:
    virtual ~ChatMessage() = default;
    virtual std::string getTargetJID() = 0;        // the room it went to
    virtual std::string getUserId() = 0;           // the sender's player id
    virtual std::string getUserDisplayName() = 0;
    virtual std::string getType() = 0;             // "chat", "request_troops" or "system"
    virtual double getMessageTimeSeconds() = 0;    // sending time, seconds since 1970
    virtual std::string getMessage() = 0;
    // The game server sent it: any member of a room can send a message typed "system".
    virtual bool isServerMessage() = 0;
};

} // namespace host

} // namespace starbase
