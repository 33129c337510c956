#pragma once
// The corporation client: the only code that talks to the game server. Each operation becomes one
// asynchronous request on the host's request service, answered later through the reply entry; the
// replies feed a cache per corporation and the player's own corporation state. Screens reach it
// through the facade `corporations`.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>

#include "core/callback_collection.h"
#include "corporation_client/chat.h"
#include "corporation_client/records.h"
#include "host/Host.h"

namespace starbase {

class Game;

namespace _corporations {

// --- transport ----------------------------------------------------------------------------------
// A request argument: a text goes out as a string, a number as an integer, and none is not sent.
using ArgValue = std::variant<std::monostate, std::string, long long>;
using Args = std::map<std::string, ArgValue>;
// What a reply hands over: none, or the data of one of the answer shapes.
using ReplyData =
    std::variant<std::monostate, NameCheckResultPtr, CorporationRecordPtr, CorporationListPtr, MemberListPtr, WarInfoPtr>;
using Deliver = std::function<void(ReplyStatus, const ReplyData&)>;

// Sends the request with its arguments: the host's handle, 0 when nothing went out.
int sendRequest(const std::string& path, const Args& args);
// The same, keeping the callback and the arguments under the handle when one came back; the handle.
int makeRequest(const std::string& path, const Args& args, Deliver deliver);
// A typed callback as a pending entry's: a reply of another shape gives it none.
template <class Data>
Deliver deliverTo(std::function<void(ReplyStatus, const Data&)> callback) {
    return [callback = std::move(callback)](ReplyStatus status, const ReplyData& data) {
        if (!callback) return;
        const Data* given = std::get_if<Data>(&data);
        callback(status, given ? *given : Data{});
    };
}
Deliver deliverTo(StatusCallback callback);
// The arguments of the directory requests ("list_all", "search", the friends' corporations).
Args directoryArgs(const OptionalText& orderBy, bool ascending, const OptionalNumber& limit);
// A text argument as sent; "" when it is none or a number.
std::string argText(const Args& args, const std::string& name);
// Asks the host to cancel the pending request of that handle; its entry stays for the end the host
// reports. A std::function has no identity, so the request is named by its handle.
void removeHandle(int handle);
// The reply entry.
void onRequestFinished(int handle, const host::QVProtocolResponsePtr& reply);

// --- requests: each answers false when nothing went out and no cached answer came ----------------
bool checkCorporationNameAvailability(const OptionalText& name, NameCheckCallback callback);
bool getCorporationInfo(const OptionalText& corporationId, CorporationCallback callback);
bool getCorporationMemberList(const OptionalText& corporationId, MembersCallback callback);
bool createCorporation(const OptionalText& name, const OptionalText& motto, const OptionalText& messageOfTheDay, const OptionalText& website,
                       const std::optional<CorporationLogoRecord>& logo, int status, const OptionalNumber& minTrophies,
                       CorporationCallback callback);
bool editOurCorporation(const OptionalText& name, const OptionalText& motto, const OptionalText& messageOfTheDay, const OptionalText& website,
                        const std::optional<CorporationLogoRecord>& logo, int status, const OptionalNumber& minTrophies,
                        StatusCallback callback);
bool leaveCorporation(StatusCallback callback);
bool promoteMember(const OptionalText& playerId, StatusCallback callback);
bool demoteMember(const OptionalText& playerId, StatusCallback callback);
bool kickMember(const OptionalText& playerId, StatusCallback callback);
bool joinCorporation(const OptionalText& corporationId, StatusCallback callback);
bool getCorporationsList(const OptionalText& orderBy, bool ascending, const OptionalNumber& limit, CorporationsCallback callback);
bool getCorporationsListBySearch(const OptionalText& orderBy, bool ascending, const OptionalNumber& limit, const OptionalText& query,
                                 CorporationsCallback callback);
bool getApplicationList(const OptionalText& corporationId, const OptionalNumber& limit, MembersCallback callback);
bool acceptApplication(const OptionalText& applicationId, StatusCallback callback);
bool rejectApplication(const OptionalText& applicationId, StatusCallback callback);
// Answered by the client itself, after a short random delay.
bool getFriendsCorporationsList(const OptionalText& orderBy, bool ascending, const OptionalNumber& limit, CorporationsCallback callback);
bool getWarInfo(WarCallback callback);

// --- cached answers, called back before the call returns when the cache holds them -------------
bool getCorporationInfoCached(const OptionalText& corporationId, CorporationCallback callback);
bool getCorporationMemberListCached(const OptionalText& corporationId, MembersCallback callback);
bool getApplicationListCached(const OptionalText& corporationId, const OptionalNumber& limit, MembersCallback callback);
// Copies of the member list, highest first.
bool getMembersListByTrophies(const OptionalText& corporationId, MembersCallback callback);
bool getMembersListByTroopsDonated(const OptionalText& corporationId, MembersCallback callback);
bool getMembersListByWarpoints(const OptionalText& corporationId, MembersCallback callback);
bool getContributionsList(const OptionalText& corporationId, MembersCallback callback);
bool getMembersListByTrophiesCached(const OptionalText& corporationId, MembersCallback callback);
bool getMembersListByTroopsDonatedCached(const OptionalText& corporationId, MembersCallback callback);
bool getMembersListByWarpointsCached(const OptionalText& corporationId, MembersCallback callback);
bool getContributionsListCached(const OptionalText& corporationId, MembersCallback callback);

// --- records and conversions ------------------------------------------------------------------------
CorporationLogoRecord logo(int bg, int fg, int shape, long long bgColor, long long fgColor, long long shapeColor);
corpPosition::Position corpPositionFromString(std::string_view text);
std::string corpPositionToString(int position);
corpStatus::Status corpStatusFromString(std::string_view text);
std::string corpStatusToString(int status);
// Sorts in place by a field, texts lower-cased; equal values by lower-cased name, A to Z; "ascending"
// puts the smaller value first, any other direction the larger; a missing value is the lowest.
CorporationListPtr sortCorporationsList(const CorporationListPtr& list, std::string_view field, std::string_view direction);

// --- the own corporation --------------------------------------------------------------------------
OptionalText getOurCorporationId(); // read from the host once
std::optional<corpPosition::Position> getOurPosition();
void setOurCorporationId(const OptionalText& id);
void setOurPosition(std::optional<corpPosition::Position> position);
void setOurCorporationName(const OptionalText& name);
std::string getOutCorporationName();
void updateCorporationInfoFromCache();

// --- the cache ---------------------------------------------------------------------------------------
struct CacheEntry {
    CorporationRecordPtr info = std::make_shared<CorporationRecord>();
    MemberListPtr members_list = std::make_shared<MemberList>();
    ApplicationListPtr applications_list = std::make_shared<MemberList>();
};
// The entry of an id, made on first use; an empty id raises.
CacheEntry& getCorporationRecord(const std::string& corporationId);
// The entry when there is one; makes none.
CacheEntry* findCorporationRecord(const OptionalText& corporationId);

// --- system events of the chat -------------------------------------------------------------------
void onChatMessage(const ChatMessageRecordPtr& record);

// The callback collections the side panel listens on.
CallbackCollection<>& kickCallback();
CallbackCollection<>& newInviteCallback();
CallbackCollection<const std::string&>& acceptInviteCallback(); // the corporation's name
CallbackCollection<const std::string&>& rejectInviteCallback(); // the corporation's name
CallbackCollection<>& youNewPresidentCallback();

struct Pending {
    Deliver deliver;
    Args args; // as sent: the directory replies sort by them
};

struct State {
    // The client listens to every chat message from its first use on, for as long as the Game lives.
    explicit State(Game& game);

    std::map<int, Pending> pending;
    std::unordered_map<std::string, CacheEntry> cache;
    OptionalText ownId;
    bool ownIdRead = false;

    CallbackCollection<> kickCallback;
    CallbackCollection<> newInviteCallback;
    CallbackCollection<const std::string&> acceptInviteCallback;
    CallbackCollection<const std::string&> rejectInviteCallback;
    CallbackCollection<> youNewPresidentCallback;
};
State& state();

// Loads the client into a new Game, before the host's first chat delivery.
void load(Game& game);

} // namespace _corporations

} // namespace starbase
