// Corporation chat messages: up to four messages with any fields reach the chat store and the
// client's notice reader. A message the server did not send changes nothing of the own corporation,
// and the host sees no error.
//
// Input: messages parted by the byte 0x1e; each starts with a byte of switches (bit 0: the server sent
// it; bit 1: the player has a corporation, read from the first message), then its user id, display
// name, type and body parted by 0x1f ("system" when no type is given).

#include <string>
#include <string_view>
#include <vector>

#include "fuzz/FuzzReader.h"
#include "game/corporation_door.h"
#include "game/exports.h"
#include "sim/Journal.h"
#include "sim/SimCorporation.h"
#include "sim/SimHost.h"

namespace {

std::vector<std::string_view> parts(std::string_view text, char separator, std::size_t most) {
    std::vector<std::string_view> out;
    while (out.size() + 1 < most) {
        const auto at = text.find(separator);
        if (at == std::string_view::npos) break;
        out.push_back(text.substr(0, at));
        text.remove_prefix(at + 1);
    }
    out.push_back(text);
    return out;
}

} // namespace

STARBASE_FUZZ_READER(chat) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const auto messages = parts(input, '\x1e', 4);
    if (messages[0].empty()) return;

    sim::SimHost host;
    if ((messages[0][0] & 2) != 0) host.corporation.info->id = "own";
    host.corporation.info->position = "manager";
    host.corporation.info->name = "Own";
    for (const auto m : messages) {
        if (m.empty()) continue;
        const bool fromServer = (m[0] & 1) != 0;
        const auto fields = parts(m.substr(1), '\x1f', 4);
        sim::SimChatMessage message;
        message.userId = fields[0];
        message.displayName = fields.size() > 1 ? fields[1] : "";
        message.type = fields.size() > 2 && !fields[2].empty() ? std::string(fields[2]) : "system";
        message.body = fields.size() > 3 ? fields[3] : "";
        message.fromServer = fromServer;
        message.seconds = static_cast<double>(m.size());

        const std::string before = corporation_door::state();
        const sim::SimCorporationInfo mirror = *host.corporation.info;
        const int updates = host.chat.addressUpdates;
        host.chat.receive(message);
        if (!fromServer || message.type != "system") {
            fuzz::check(corporation_door::state() == before, "only the server's notices change the own corporation");
            fuzz::check(host.corporation.info->id == mirror.id && host.corporation.info->position == mirror.position &&
                            host.corporation.info->name == mirror.name,
                        "only the server's notices change the host's mirror");
            fuzz::check(host.chat.addressUpdates == updates, "only the server's notices move the room");
        } else if (host.corporation.info->id != mirror.id) {
            fuzz::check(host.chat.addressUpdates == updates + 1, "a new corporation asks for its room once");
        }
    }
    fuzz::check(host.journal.errors().empty(), "no host error: " + (host.journal.errors().empty() ? "" : host.journal.errors()[0]));
    for (const auto& line : host.journal.logLines()) fuzz::checkOneLine(line);
}
