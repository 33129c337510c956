#pragma once
// The corporation services of the simulated host: the mirror of the player's own corporation with the
// player's id, and the corporation chat room, which journals what the logic sends and delivers the
// messages and connection events a test or scenario injects.

#include <memory>
#include <string>
#include <vector>

#include "host/Chat.h"
#include "host/Corporation.h"

using namespace starbase;

namespace sim {

class SimHost;

// Plain fields: its setters update them without a journal line.
class SimCorporationInfo : public host::CorporationInfo {
public:
    std::string getId() override { return id; }
    void setId(const std::string& id_) override { id = id_; }
    std::string getName() override { return name; }
    void setName(const std::string& name_) override { name = name_; }
    std::string getPlayerPosition() override { return position; }
    void setPlayerPosition(const std::string& position_) override { position = position_; }
    int getLevel() override { return level; }
    void setLevel(int level_) override { level = level_; }
    int getTrophies() override { return trophies; }
    void setTrophies(int trophies_) override { trophies = trophies_; }

    std::string id, name, position;
    int level = 0, trophies = 0;
};

class SimCorporation : public host::Corporation {
public:
    explicit SimCorporation(SimHost& h) : h_(h) {}
    host::CorporationInfoPtr getCorporationInfo() override { return info; }
    void onJoinCorporation() override;

    std::shared_ptr<SimCorporationInfo> info = std::make_shared<SimCorporationInfo>();
    std::string playerId = "player-1"; // the own player's, for getPlayerId
    int joins = 0;                     // times the logic told of a join

private:
    SimHost& h_;
};

class SimChatMessage : public host::ChatMessage {
public:
    std::string getTargetJID() override { return room; }
    std::string getUserId() override { return userId; }
    std::string getUserDisplayName() override { return displayName; }
    std::string getType() override { return type; }
    double getMessageTimeSeconds() override { return seconds; }
    std::string getMessage() override { return body; }
    bool isServerMessage() override { return fromServer; }

    std::string room, userId, displayName, type = "chat";
    double seconds = 0;
    std::string body;
    bool fromServer = false;
};

class SimChat : public host::Chat {
public:
    explicit SimChat(SimHost& h) : h_(h) {}
    void chat_sendRoomMessage(GameChatRooms::Room room, const std::string& type, const std::string& text) override;
    void game_updateCorporationChatRoomAddress() override;

    // Delivers a message to the logic; one with no room goes to the current one.
    void receive(SimChatMessage message);
    // The room hands each message sent back to the logic at the start of the next frame, as the
    // player's own: the chat screens show a sent line only then.
    void deliverEchoes();
    void connected();
    void notConnected();

    struct Sent {
        int room;
        std::string type, text;
    };
    std::vector<Sent> sent;
    bool echo = true;                   // sent messages come back
    std::vector<SimChatMessage> echoes; // waiting for the next frame
    std::string room;       // the corporation room's address, derived from the mirror's id
    int addressUpdates = 0; // times the logic asked to derive it again

private:
    SimHost& h_;
};

} // namespace sim
