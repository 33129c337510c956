// Corporation chat messages: up to four messages with any fields and any time reach the chat store, the
// client's notice reader and the two screens that show the room, the side panel's chat tab and the
// corporate headquarters window's chat, both open. A message the server did not send changes nothing of
// the own corporation, and the host sees no error.
//
// Input: messages parted by the byte 0x1e; each starts with a byte of switches (bit 0: the server sent
// it; bit 1: the player has a corporation, read from the first message; bits 2 to 4: its time, below),
// then its user id, display name, type, body and time parted by 0x1f ("system" when no type is given).
// The time: the clock less the message's length, NaN, +inf, -inf, -1e300, the clock plus or less 1e19,
// or the first eight bytes of the time field as a double's bits (any double).

#include <cstring>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/FuzzReader.h"
#include "game/corporation_door.h"
#include "game/exports.h"
#include "sim/Journal.h"
#include "sim/SimCorporation.h"
#include "sim/SimHost.h"
#include "sim/SimPages.h"
#include "sim/SimState.h"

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

double timeOf(const sim::SimHost& host, std::string_view message, std::uint8_t switches, std::string_view field) {
    const double clock = host.state.clockSeconds;
    switch ((switches >> 2) & 7) {
    case 0: return clock - static_cast<double>(message.size());
    case 1: return std::numeric_limits<double>::quiet_NaN();
    case 2: return std::numeric_limits<double>::infinity();
    case 3: return -std::numeric_limits<double>::infinity();
    case 4: return -1e300;
    case 5: return clock + 1e19;
    case 6: return clock - 1e19;
    default: {
        double d = clock;
        if (field.size() >= sizeof d) std::memcpy(&d, field.data(), sizeof d);
        return d;
    }
    }
}

constexpr const char* kPage = "scripts/ui/HUD";
constexpr const char* kHandle = "Screen.PanelCorporationRoot.MarkButton";
constexpr const char* kHeadquarters = "scripts/ui/PopupCorporateHQInformation";

// The own-base page with the side panel slid open (on its chat tab for a member), and the headquarters
// window over it on its chat tab.
void openScreens(sim::SimHost& host) {
    host.guard("init", [] { init::run(); });
    host.state.playerName = "Commander"; // no popup asks for a name
    host.pages.gotoPageFromScript(kPage, 10000);
    host.frames(2, 0.05);
    fuzz::check(host.pages.click(kHandle), "the panel's handle takes the click");
    host.frames(10, 0.05);
    host.pages.showPopupFromScript(kHeadquarters, 15000, true);
    host.frames(10, 0.05);
    if (!host.corporation.info->id.empty())
        fuzz::check(host.pages.tapIn(kHeadquarters, "Body.ChatTabButton"), "the window's chat tab takes the tap");
    host.frames(2, 0.05);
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
    openScreens(host);
    for (const auto m : messages) {
        if (m.empty()) continue;
        const auto switches = static_cast<std::uint8_t>(m[0]);
        const bool fromServer = (switches & 1) != 0;
        const auto fields = parts(m.substr(1), '\x1f', 5);
        sim::SimChatMessage message;
        message.userId = fields[0];
        message.displayName = fields.size() > 1 ? fields[1] : "";
        message.type = fields.size() > 2 && !fields[2].empty() ? std::string(fields[2]) : "system";
        message.body = fields.size() > 3 ? fields[3] : "";
        message.fromServer = fromServer;
        message.seconds = timeOf(host, m, switches, fields.size() > 4 ? fields[4] : "");

        const std::string before = corporation_door::state();
        const sim::SimCorporationInfo mirror = *host.corporation.info;
        const int updates = host.chat.addressUpdates;
        host.chat.receive(message);
        host.frame(0.05); // the screens show the line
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
