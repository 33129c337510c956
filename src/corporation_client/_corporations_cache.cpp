// The client's data side: the cache per corporation, the own corporation mirrored with the host's
// corporation information, the answers from the cache, sorted member copies and the directory sort.

#include <algorithm>
#include <array>
#include <cctype>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "core/Game.h"
#include "core/log.h"
#include "corporation_client/_corporations.h"
#include "host/Chat.h"
#include "host/Corporation.h"

namespace starbase {

namespace _corporations {

// The parameter hides the global game() here, so the listener goes to the chat state of the Game
// being set up. The lambda captures nothing and reaches the client through onChatMessage when a
// message comes.
State::State(Game& game) {
    game.state<chat::State>().onChatMessage.registerCallback(
        CallbackKey{"corporations.onChatMessage"}, [](const ChatMessageRecordPtr& record) { onChatMessage(record); });
}

// Asking for the state is what constructs it, and the constructor registers the chat listener.
void load(Game& game) { game.state<State>(); }

CallbackCollection<>& kickCallback() { return state().kickCallback; }
CallbackCollection<>& newInviteCallback() { return state().newInviteCallback; }
CallbackCollection<const std::string&>& acceptInviteCallback() { return state().acceptInviteCallback; }
CallbackCollection<const std::string&>& rejectInviteCallback() { return state().rejectInviteCallback; }
CallbackCollection<>& youNewPresidentCallback() { return state().youNewPresidentCallback; }

} // namespace _corporations

// Tests whether fields are present, not their values: a level of 0 counts as filled. A new cache
// entry holds a blank record, so this tells an entry that merely exists from one that has received
// its corporation.
bool CorporationRecord::filled() const {
    return corporationId || name || motto || logo || status || trophies || wins || members || capacity || level ||
           messageOfTheDay || website || minTrophies || warpoints || friendName || friendId || topPlayers;
}

namespace _corporations {

// --- conversions ------------------------------------------------------------------------------------

namespace {

// Each table serves both directions, text to value and back, so a new position or status needs
// just one row.
constexpr std::array<std::pair<std::string_view, corpPosition::Position>, 3> kPositions{
    {{"manager", corpPosition::manager}, {"top_manager", corpPosition::top_manager}, {"president", corpPosition::president}}};
constexpr std::array<std::pair<std::string_view, corpStatus::Status>, 3> kStatuses{
    {{"open", corpStatus::open}, {"by_request", corpStatus::byRequest}, {"locked", corpStatus::closed}}};

template <class Table, class Value>
Value fromText(const Table& table, std::string_view text, Value otherwise) {
    for (const auto& [t, v] : table)
        if (t == text) return v;
    return otherwise;
}
// An exact match overwrites what was found, while the fallback is taken only as long as nothing
// was. For president, "manager" is found first and then replaced by "president"; for an unknown
// 99, "manager" remains.
template <class Table, class Value>
std::string toText(const Table& table, int value, Value otherwise) {
    std::string_view found;
    for (const auto& [t, v] : table)
        if (v == value || (found.empty() && v == otherwise)) found = t;
    return std::string(found);
}

// Fetched from the host on each call; no pointer to it is kept in the client's state.
host::CorporationInfoPtr info() { return game().host.corporation->getCorporationInfo(); }

} // namespace

CorporationLogoRecord logo(int bg, int fg, int shape, long long bgColor, long long fgColor, long long shapeColor) {
    return {bg, fg, shape, bgColor, fgColor, shapeColor};
}

corpPosition::Position corpPositionFromString(std::string_view text) { return fromText(kPositions, text, corpPosition::manager); }
std::string corpPositionToString(int position) { return toText(kPositions, position, corpPosition::manager); }
corpStatus::Status corpStatusFromString(std::string_view text) { return fromText(kStatuses, text, corpStatus::open); }
std::string corpStatusToString(int status) { return toText(kStatuses, status, corpStatus::open); }

// --- the cache ---------------------------------------------------------------------------------------

CacheEntry& getCorporationRecord(const std::string& corporationId) {
    // Checked first, because the lookup below would create an entry under "".
    if (corporationId.empty()) throw ScriptError("getCorporationRecord(corporationId), empty corporationId");
    return state().cache[corporationId];
}

CacheEntry* findCorporationRecord(const OptionalText& corporationId) {
    if (!corporationId) return nullptr;
    auto& cache = state().cache;
    auto it = cache.find(*corporationId);
    return it == cache.end() ? nullptr : &it->second;
}

// --- the own corporation ----------------------------------------------------------------------------

OptionalText getOurCorporationId() {
    auto& s = state();
    if (!s.ownIdRead) {
        // The flag, not the id, records that the host was asked, so a player without a corporation
        // does not cause a new host read on each call.
        s.ownIdRead = true;
        std::string id = info()->getId();
        if (!id.empty()) s.ownId = std::move(id);
    }
    return s.ownId;
}

void setOurCorporationId(const OptionalText& id) {
    auto& s = state();
    // the host's "" is none
    s.ownId = id && !id->empty() ? id : std::nullopt;
    // Marks the id as known even if it was never read, so a later getOurCorporationId cannot
    // replace it with the host's value.
    s.ownIdRead = true;
    info()->setId(s.ownId.value_or(""));
    // Messages are dropped and the room address refreshed on each call, even when the id is the
    // same as before, so call this only for a real change of corporation.
    chat::clearMessages();
    game().host.chat->game_updateCorporationChatRoomAddress();
}

std::optional<corpPosition::Position> getOurPosition() {
    // The position is not mirrored in the client's state: the host's text is the only copy. An
    // empty text is no position, and an unknown one reads as manager.
    const std::string text = info()->getPlayerPosition();
    if (text.empty()) return std::nullopt;
    return corpPositionFromString(text);
}

void setOurPosition(std::optional<corpPosition::Position> position) {
    // No position is written as "", which getOurPosition reads back as none.
    info()->setPlayerPosition(position ? corpPositionToString(*position) : "");
}

void setOurCorporationName(const OptionalText& name) {
    // A missing or empty name is ignored, so the host keeps the name it has.
    if (name && !name->empty()) info()->setName(*name);
}

std::string getOutCorporationName() { return info()->getName(); }

void updateCorporationInfoFromCache() {
    const CacheEntry* entry = findCorporationRecord(getOurCorporationId());
    // An entry can exist with a blank record, for instance when only its member list was loaded;
    // there is nothing to copy then.
    if (!entry || !entry->info->filled()) return;
    const CorporationRecord& r = *entry->info;
    const auto host = info();
    // Written straight to the host, not through setOurCorporationId, which would clear the chat at
    // each refresh. Fields the record lacks keep the host's value.
    if (r.corporationId) host->setId(*r.corporationId);
    if (r.name) host->setName(*r.name);
    if (r.level) host->setLevel(*r.level);
    if (r.trophies) host->setTrophies(*r.trophies);
}

// --- cached answers ------------------------------------------------------------------------------

namespace {

constexpr ReplyStatus kCompleted = host::QVProtocolResponse::sCompleted;

} // namespace

bool getCorporationInfoCached(const OptionalText& corporationId, CorporationCallback callback) {
    // The entry alone is not enough, since a member list reply creates one with a blank record;
    // such a corporation is still requested.
    if (const CacheEntry* e = findCorporationRecord(corporationId); e && e->info->filled()) {
        // Hands out the cached record itself, not a copy, so a change made by the receiver shows
        // in the cache.
        if (callback) callback(kCompleted, e->info);
        return true;
    }
    return getCorporationInfo(corporationId, std::move(callback));
}

bool getCorporationMemberListCached(const OptionalText& corporationId, MembersCallback callback) {
    // An empty list means not loaded yet, so a corporation whose answer held no members is
    // requested again each time.
    if (const CacheEntry* e = findCorporationRecord(corporationId); e && !e->members_list->empty()) {
        if (callback) callback(kCompleted, e->members_list);
        return true;
    }
    return getCorporationMemberList(corporationId, std::move(callback));
}

bool getApplicationListCached(const OptionalText& corporationId, const OptionalNumber& limit, MembersCallback callback) {
    // The cache answers only when it holds exactly as many applications as asked for. With a limit
    // of 20, 20 cached ones are handed over, while 7 lead to a new request, as does a call without
    // a limit.
    if (const CacheEntry* e = findCorporationRecord(corporationId);
        e && !e->applications_list->empty() && limit && e->applications_list->size() == static_cast<std::size_t>(*limit)) {
        if (callback) callback(kCompleted, e->applications_list);
        return true;
    }
    return getApplicationList(corporationId, limit, std::move(callback));
}

// --- sorted member copies -------------------------------------------------------------------------

namespace {

using MemberField = int CorporationMemberRecord::*;

// Copies the records as well as the list, so neither the new order nor a receiver's changes reach
// the cache. A null list stays null.
MemberListPtr sortedCopies(const MemberListPtr& list, MemberField field) {
    if (!list) return nullptr;
    auto copies = std::make_shared<MemberList>();
    copies->reserve(list->size());
    // Null members are left out here, because the comparison below reads through both pointers.
    for (const auto& m : *list)
        if (m) copies->push_back(std::make_shared<CorporationMemberRecord>(*m));
    // Highest first: 10, 30, 20 becomes 30, 20, 10. Members with equal values may come in any
    // order, as std::sort is not stable.
    std::sort(copies->begin(), copies->end(), [field](const auto& a, const auto& b) { return (*a).*field > (*b).*field; });
    return copies;
}

// Wraps the caller's callback so that sorting happens when the reply arrives. An answer that did
// not complete passes its status on with a null list.
bool sortedMembers(const OptionalText& corporationId, MembersCallback callback, MemberField field) {
    return getCorporationMemberList(corporationId, [callback = std::move(callback), field](ReplyStatus status, const MemberListPtr& list) {
        if (!callback) return;
        callback(status, status == kCompleted ? sortedCopies(list, field) : nullptr);
    });
}

// On a hit the callback runs before the return. On a miss the request path makes the same kind of
// sorted copies, so the receiver gets its own list either way.
bool sortedMembersCached(const OptionalText& corporationId, MembersCallback callback, MemberField field) {
    if (const CacheEntry* e = findCorporationRecord(corporationId); e && !e->members_list->empty()) {
        if (callback) callback(kCompleted, sortedCopies(e->members_list, field));
        return true;
    }
    return sortedMembers(corporationId, std::move(callback), field);
}

} // namespace

// The getters below differ only in the member pointer they pass, which picks the field to sort by.
bool getMembersListByTrophies(const OptionalText& id, MembersCallback cb) { return sortedMembers(id, std::move(cb), &CorporationMemberRecord::trophies); }
bool getMembersListByTroopsDonated(const OptionalText& id, MembersCallback cb) {
    return sortedMembers(id, std::move(cb), &CorporationMemberRecord::troops_donated);
}
bool getMembersListByWarpoints(const OptionalText& id, MembersCallback cb) { return sortedMembers(id, std::move(cb), &CorporationMemberRecord::warpoints); }
// Contributions are the members ordered by warpoints; there is no separate request for them.
bool getContributionsList(const OptionalText& id, MembersCallback cb) { return getMembersListByWarpoints(id, std::move(cb)); }
bool getMembersListByTrophiesCached(const OptionalText& id, MembersCallback cb) {
    return sortedMembersCached(id, std::move(cb), &CorporationMemberRecord::trophies);
}
bool getMembersListByTroopsDonatedCached(const OptionalText& id, MembersCallback cb) {
    return sortedMembersCached(id, std::move(cb), &CorporationMemberRecord::troops_donated);
}
bool getMembersListByWarpointsCached(const OptionalText& id, MembersCallback cb) {
    return sortedMembersCached(id, std::move(cb), &CorporationMemberRecord::warpoints);
}
bool getContributionsListCached(const OptionalText& id, MembersCallback cb) { return getMembersListByWarpointsCached(id, std::move(cb)); }

// --- the directory sort -----------------------------------------------------------------------------

namespace {

// A field's value for the sort: none, a number, or a lower-cased text.
using SortValue = std::variant<std::monostate, long long, std::string>;

std::string lowered(std::string_view s) {
    std::string out(s);
    // The cast to unsigned char is needed because std::tolower is undefined for negative values,
    // which bytes beyond ASCII have where char is signed.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// A missing text stays apart from an empty one: none sorts below "".
SortValue ofText(const OptionalText& t) { return t ? SortValue(lowered(*t)) : SortValue(); }
SortValue ofNumber(const OptionalNumber& n) { return n ? SortValue(static_cast<long long>(*n)) : SortValue(); }

struct SortField {
    std::string_view name;
    SortValue (*value)(const CorporationRecord&);
};
// The names are those of the record's fields, not of the wire: "minTrophies" matches and
// "min_trophies" does not. Status sorts by its numeric value, not by its text.
constexpr std::array<SortField, 15> kSortFields{{
    {"corporationId", [](const CorporationRecord& r) { return ofText(r.corporationId); }},
    {"name", [](const CorporationRecord& r) { return ofText(r.name); }},
    {"motto", [](const CorporationRecord& r) { return ofText(r.motto); }},
    {"status", [](const CorporationRecord& r) { return r.status ? SortValue(static_cast<long long>(*r.status)) : SortValue(); }},
    {"trophies", [](const CorporationRecord& r) { return ofNumber(r.trophies); }},
    {"wins", [](const CorporationRecord& r) { return ofNumber(r.wins); }},
    {"members", [](const CorporationRecord& r) { return ofNumber(r.members); }},
    {"capacity", [](const CorporationRecord& r) { return ofNumber(r.capacity); }},
    {"level", [](const CorporationRecord& r) { return ofNumber(r.level); }},
    {"messageOfTheDay", [](const CorporationRecord& r) { return ofText(r.messageOfTheDay); }},
    {"website", [](const CorporationRecord& r) { return ofText(r.website); }},
    {"minTrophies", [](const CorporationRecord& r) { return ofNumber(r.minTrophies); }},
    {"warpoints", [](const CorporationRecord& r) { return ofNumber(r.warpoints); }},
    {"friendName", [](const CorporationRecord& r) { return ofText(r.friendName); }},
    {"friendId", [](const CorporationRecord& r) { return ofText(r.friendId); }},
}};

// Holds the record along with its keys, so the list's slots can be overwritten once the sorting is
// done.
struct SortKey {
    SortValue value;
    std::string name;
    CorporationRecordPtr record;
};

} // namespace

CorporationListPtr sortCorporationsList(const CorporationListPtr& list, std::string_view field, std::string_view direction) {
    if (!list) return list;
    // Stays null for an unknown field. All values are then equal and the names alone decide the
    // order.
    const SortField* by = nullptr;
    for (const auto& f : kSortFields)
        if (f.name == field) by = &f;
    // each record's key once, so the sort itself does no text work
    std::vector<SortKey> keys;
    keys.reserve(list->size());
    for (const auto& r : *list)
        keys.push_back({by && r ? by->value(*r) : SortValue(), r ? lowered(r->name.value_or("")) : "", r});
    // Anything but the exact word "ascending", including "", sorts the larger value first.
    const bool ascending = direction == "ascending";
    std::sort(keys.begin(), keys.end(), [ascending](const SortKey& a, const SortKey& b) {
        // A variant compares by alternative first, and the empty one is the first, so a missing
        // value is the lowest. Ascending gives none, 5, 12 and the other direction 12, 5, none.
        if (a.value != b.value) return ascending ? a.value < b.value : b.value < a.value;
        // Not turned around by the direction: equal values run A to Z both ways. A null record has
        // no value and an empty name.
        return a.name < b.name;
    });
    // Writes the order back into the caller's list, so the returned pointer and the one passed in
    // are the same list.
    for (std::size_t i = 0; i < keys.size(); ++i) (*list)[i] = std::move(keys[i].record);
    return list;
}

} // namespace _corporations

} // namespace starbase
