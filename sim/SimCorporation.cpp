/*
 * Carries corporation and chat traffic between the logic and the simulated host. Messages the
 * logic sends are journalled and kept, and with echo on a copy waits until deliverEchoes() passes
 * it back through receive(), the same way in as injected messages.
 */
#include "sim/SimCorporation.h"

#include "game/exports.h"
#include "sim/Journal.h"
#include "sim/SimPlayer.h"
#include "sim/SimHost.h"
#include "sim/SimNetwork.h"
#include "sim/SimState.h"

namespace sim {

void SimCorporation::onJoinCorporation() {
    h_.journal.call("onJoinCorporation");
    ++joins;
}

void SimChat::chat_sendRoomMessage(GameChatRooms::Room room_, const std::string& type, const std::string& text) {
    h_.journal.call("chat_sendRoomMessage", {static_cast<int>(room_), type, text});
    sent.push_back({room_, type, text});
    if (!echo) return;
    SimChatMessage m;
    m.userId = h_.corporation.playerId;
    m.displayName = h_.qvAsync.server.playerName;
    m.type = type;
    m.seconds = h_.state.clockSeconds;
    m.body = text;
    echoes.push_back(std::move(m));
}

void SimChat::deliverEchoes() {
    std::vector<SimChatMessage> due;
    // The queue is emptied first, so a message the logic sends while handling an echo waits for
    // the next delivery instead of growing the vector being walked.
    due.swap(echoes);
    for (auto& m : due) receive(std::move(m));
}

void SimChat::game_updateCorporationChatRoomAddress() {
    h_.journal.call("game_updateCorporationChatRoomAddress");
    ++addressUpdates;
    const std::string id = h_.corporation.info->id;
    // An id of "corp-1" gives "corporation_corp-1@chat".
    room = id.empty() ? "" : "corporation_" + id + "@chat";
}

void SimChat::receive(SimChatMessage message) {
    // Filled in at delivery, so an echo gets the room current then, not the one at sending.
    if (message.room.empty()) message.room = room;
    auto m = std::make_shared<SimChatMessage>(std::move(message));
    h_.guard("onChatMessageReceived", [&] { GameLogic::onChatMessageReceived(m); });
}

void SimChat::connected() {
    h_.guard("onChatConnected", [] { GameLogic::onChatConnected(); });
}

void SimChat::notConnected() {
    h_.guard("onChatNotConnected", [] { GameLogic::onChatNotConnected(); });
}

std::string SimPlayer::getPlayerId() { return h_.corporation.playerId; }

} // namespace sim
