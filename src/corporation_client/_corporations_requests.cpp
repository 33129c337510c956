// The request table: each operation's path and arguments, with the local edits the member and
// application requests make to the cache around their sending.

#include <algorithm>
#include <string>
#include <utility>

#include "core/Game.h"
#include "corporation_client/_corporations.h"
#include "host/Player.h"

namespace starbase {

namespace _corporations {

namespace {

// An absent value still gets its key in the maps built below, holding an empty ArgValue.
ArgValue text(const OptionalText& t) { return t ? ArgValue(*t) : ArgValue(); }
ArgValue number(const OptionalNumber& n) { return n ? ArgValue(static_cast<long long>(*n)) : ArgValue(); }
// Sent as decimal text: 4294967295 goes as those ten digits, while the image numbers beside it go
// as numbers.
ArgValue decimal(const std::optional<long long>& n) { return n ? ArgValue(std::to_string(*n)) : ArgValue(); }


// The arguments of "create", which "update" sends too.
Args corporationArgs(const OptionalText& name, const OptionalText& motto, const OptionalText& messageOfTheDay, const OptionalText& website,
                     const std::optional<CorporationLogoRecord>& logo, int status, const OptionalNumber& minTrophies) {
    Args a;
    a["name"] = text(name);
    a["motto"] = text(motto);
    a["status"] = corpStatusToString(status);
    // Without a logo none of the six logo keys is added, while an absent field inside a given logo
    // still adds its key with an empty value.
    if (logo) {
        a["logo_bg"] = number(logo->bg);
        a["logo_fg"] = number(logo->fg);
        a["logo_shape"] = number(logo->shape);
        a["logo_bg_color"] = decimal(logo->bg_color);
        a["logo_fg_color"] = decimal(logo->fg_color);
        a["logo_shape_color"] = decimal(logo->shape_color);
    }
    a["message_of_the_day"] = text(messageOfTheDay);
    a["website"] = text(website);
    a["min_trophies"] = number(minTrophies);
    return a;
}

Args memberArgs(const OptionalText& playerId) { return {{"corporation_id", text(getOurCorporationId())}, {"player_id", text(playerId)}}; }

} // namespace

// The simulated friends' list builds its arguments here too and reads these three keys back by
// name, so a renamed key must change in both places.
Args directoryArgs(const OptionalText& orderBy, bool ascending, const OptionalNumber& limit) {
    return {{"order_by", text(orderBy)},
            {"limit", number(limit)},
            {"order_definition", std::string(ascending ? "ascending" : "descending")}};
}

// The result says whether makeRequest returned a nonzero value; the availability itself arrives
// through the callback. The other requests follow the same pattern.
bool checkCorporationNameAvailability(const OptionalText& name, NameCheckCallback callback) {
    return makeRequest("check_name", {{"name", text(name)}}, deliverTo(std::move(callback))) != 0;
}

bool getCorporationInfo(const OptionalText& corporationId, CorporationCallback callback) {
    return makeRequest("get", {{"corporation_id", text(corporationId)}}, deliverTo(std::move(callback))) != 0;
}

bool getCorporationMemberList(const OptionalText& corporationId, MembersCallback callback) {
    return makeRequest("members_list", {{"corporation_id", text(corporationId)}}, deliverTo(std::move(callback))) != 0;
}

bool createCorporation(const OptionalText& name, const OptionalText& motto, const OptionalText& messageOfTheDay, const OptionalText& website,
                       const std::optional<CorporationLogoRecord>& logo, int status, const OptionalNumber& minTrophies,
                       CorporationCallback callback) {
    Args a = corporationArgs(name, motto, messageOfTheDay, website, logo, status, minTrophies);
    a["playerId"] = game().host.player->getPlayerId();
    return makeRequest("create", a, deliverTo(std::move(callback))) != 0;
}

bool editOurCorporation(const OptionalText& name, const OptionalText& motto, const OptionalText& messageOfTheDay, const OptionalText& website,
                        const std::optional<CorporationLogoRecord>& logo, int status, const OptionalNumber& minTrophies,
                        StatusCallback callback) {
    Args a = corporationArgs(name, motto, messageOfTheDay, website, logo, status, minTrophies);
    a["playerId"] = game().host.player->getPlayerId();
    a["change_logo"] = 1LL;
    a["corporation_id"] = text(getOurCorporationId());
    return makeRequest("update", a, deliverTo(std::move(callback))) != 0;
}

bool leaveCorporation(StatusCallback callback) {
    return makeRequest("leave", {{"corporation_id", text(getOurCorporationId())}}, deliverTo(std::move(callback))) != 0;
}

bool joinCorporation(const OptionalText& corporationId, StatusCallback callback) {
    return makeRequest("join_corporation", {{"corporation_id", text(corporationId)}}, deliverTo(std::move(callback))) != 0;
}

bool getCorporationsList(const OptionalText& orderBy, bool ascending, const OptionalNumber& limit, CorporationsCallback callback) {
    return makeRequest("list_all", directoryArgs(orderBy, ascending, limit), deliverTo(std::move(callback))) != 0;
}

bool getCorporationsListBySearch(const OptionalText& orderBy, bool ascending, const OptionalNumber& limit, const OptionalText& query,
                                 CorporationsCallback callback) {
    Args a = directoryArgs(orderBy, ascending, limit);
    a["query"] = text(query);
    return makeRequest("search", a, deliverTo(std::move(callback))) != 0;
}

bool getApplicationList(const OptionalText& corporationId, const OptionalNumber& limit, MembersCallback callback) {
    return makeRequest("invitation_list", {{"corporation_id", text(corporationId)}, {"limit", number(limit)}},
                       deliverTo(std::move(callback))) != 0;
}

namespace {

// The own corporation's cached lists, when there is an own id and an entry for it.
CacheEntry* ownEntry() { return findCorporationRecord(getOurCorporationId()); }

// Skips null entries and gives list.end() when the id is absent, so compare before dereferencing.
MemberList::iterator findMember(MemberList& list, const std::string& playerId) {
    return std::find_if(list.begin(), list.end(), [&](const auto& m) { return m && m->playerId == playerId; });
}

// The player's own record and the target's in the own member list, when both are there.
struct Edit {
    // Null means no edit is possible and the other fields are unset. The iterator points into this
    // list and must be used before the list changes, since erasing or adding can invalidate it.
    MemberList* list = nullptr;
    CorporationMemberRecordPtr own, target;
    MemberList::iterator at;
};
// Fails as a whole: with no cache entry, no id or either player missing, the empty Edit comes
// back. When players name themselves, own and target are the same record.
Edit memberEdit(const OptionalText& playerId) {
    Edit e;
    CacheEntry* entry = ownEntry();
    if (!entry || !playerId) return e;
    MemberList& list = *entry->members_list;
    const auto own = findMember(list, game().host.player->getPlayerId());
    const auto target = findMember(list, *playerId);
    if (own == list.end() || target == list.end()) return e;
    return {&list, *own, *target, target};
}

bool sendMember(const char* path, const OptionalText& playerId, StatusCallback callback) {
    return makeRequest(path, memberArgs(playerId), deliverTo(std::move(callback))) != 0;
}

// Takes the first application of that id out of the own list: none when it is not there.
CorporationMemberRecordPtr takeApplication(const OptionalText& applicationId) {
    CacheEntry* entry = ownEntry();
    if (!entry || !applicationId) return nullptr;
    auto& list = *entry->applications_list;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& a) { return a && a->applicationId == *applicationId; });
    if (it == list.end()) return nullptr;
    // The erase destroys the list's handle and invalidates the iterator, so the record is held
    // here first.
    auto taken = *it;
    list.erase(it);
    return taken;
}

} // namespace

// Without an own id it returns false and the callback is not called. Otherwise the request is made
// whatever the local check decides; that check only governs the cache, which is edited before the
// request.
bool kickMember(const OptionalText& playerId, StatusCallback callback) {
    if (!getOurCorporationId()) return false;
    const Edit e = memberEdit(playerId);
    // The member leaves the cached list at once only when a president kicks somebody else. The
    // handles in e keep both records alive after the erase, but e.at is no longer valid.
    if (e.list && e.target != e.own && e.own->position == corpPosition::president) e.list->erase(e.at);
    return sendMember("kick", playerId, std::move(callback));
}

bool promoteMember(const OptionalText& playerId, StatusCallback callback) {
    if (!getOurCorporationId()) return false;
    const Edit e = memberEdit(playerId);
    // A president or top manager raises a manager from 1 to 2. A target already at 2 or 3 stays as
    // it is, so a repeated call cannot make a president, though the request is still made.
    if (e.list && (e.own->position == corpPosition::president || e.own->position == corpPosition::top_manager) &&
        e.target->position == corpPosition::manager)
        e.target->position = corpPosition::top_manager;
    return sendMember("promote", playerId, std::move(callback));
}

bool demoteMember(const OptionalText& playerId, StatusCallback callback) {
    if (!getOurCorporationId()) return false;
    const Edit e = memberEdit(playerId);
    // Only a president changes the cache here: a target at 2 goes to 1. Presidents who name
    // themselves stand at 3 and are left alone. The record is shared, so every holder of it sees
    // the new position.
    if (e.list && e.own->position == corpPosition::president && e.target->position == corpPosition::top_manager)
        e.target->position = corpPosition::manager;
    return sendMember("demote", playerId, std::move(callback));
}

// Here the request goes first and the cached lists change after it, whatever makeRequest returned;
// the member requests edit first.
bool acceptApplication(const OptionalText& applicationId, StatusCallback callback) {
    const bool sent = makeRequest("accept_invitation", {{"invite_id", text(applicationId)}}, deliverTo(std::move(callback))) != 0;
    // takeApplication gives a record only when the own entry exists, so ownEntry() needs no second
    // check here. The same record moves from one list to the other.
    if (auto taken = takeApplication(applicationId)) ownEntry()->members_list->push_back(std::move(taken));
    return sent;
}

bool rejectApplication(const OptionalText& applicationId, StatusCallback callback) {
    const bool sent = makeRequest("reject_invitation", {{"invite_id", text(applicationId)}}, deliverTo(std::move(callback))) != 0;
    // The returned handle is dropped, so the record lives on only if somebody else holds it. An
    // unknown id changes nothing.
    takeApplication(applicationId);
    return sent;
}

} // namespace _corporations

} // namespace starbase
