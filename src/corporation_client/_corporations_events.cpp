// The server's notices in the corporation chat: the events about the player change the own
// corporation state and fire the collections the side panel listens on.

#include <array>
#include <map>
#include <string>
#include <string_view>

#include "corporation_client/_corporations.h"
#include "corporation_client/str_funcs.h"

namespace starbase {

namespace _corporations {

namespace {

using EventArgs = std::map<std::string, std::string>;

std::string arg(const EventArgs& args, const char* key) {
    auto it = args.find(key);
    return it == args.end() ? "" : it->second;
}

void youKicked(const EventArgs&) {
    setOurCorporationId(std::nullopt);
    setOurPosition(std::nullopt);
    state().kickCallback.call();
}

void acceptInvite(const EventArgs& args) {
    const std::string name = arg(args, "corporation_name");
    setOurCorporationId(arg(args, "corporation_id"));
    setOurPosition(corpPosition::manager);
    setOurCorporationName(name);
    updateCorporationInfoFromCache();
    state().acceptInviteCallback.call(name);
}

void rejectInvite(const EventArgs& args) { state().rejectInviteCallback.call(arg(args, "corporation_name")); }
void newInviteRequest(const EventArgs&) { state().newInviteCallback.call(); }

void youNewPresident(const EventArgs&) {
    setOurPosition(corpPosition::president);
    state().youNewPresidentCallback.call();
}

void promoteRole(const EventArgs&) { setOurPosition(corpPosition::top_manager); }
void demoteRole(const EventArgs&) { setOurPosition(corpPosition::manager); }

struct Event {
    std::string_view name;
    void (*apply)(const EventArgs&);
};
constexpr std::array<Event, 7> kEvents{{
    {"you_kicked", youKicked},
    {"accept_invite", acceptInvite},
    {"reject_invite", rejectInvite},
    {"new_invite_request", newInviteRequest},
    {"you_new_president", youNewPresident},
    {"promote_role", promoteRole},
    {"demote_role", demoteRole},
}};

} // namespace

void onChatMessage(const ChatMessageRecordPtr& record) {
    // Any member of the room can send a message typed "system": only the server's change anything.
    if (!record || record->messageType != "system" || !record->fromServer) return;
    const EventArgs args = str_funcs::getArgsDictFromUrlencodedString(str_funcs::xmlUnescape(record->messageBody));
    auto it = args.find("event");
    if (it == args.end()) return;
    for (const auto& e : kEvents)
        if (e.name == it->second) e.apply(args);
}

} // namespace _corporations

} // namespace starbase
