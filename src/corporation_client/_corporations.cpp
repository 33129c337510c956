// The client's transport: arguments on the wire, the request table, and the reply entry that reads
// each answer by its path into records, the cache and the own corporation state.

#include "corporation_client/_corporations.h"

#include <array>
#include <limits>
#include <string>
#include <utility>

#include "core/Game.h"
#include "core/log.h"
#include "core/util.h"
#include "host/Network.h"
#include "host/PlistElem.h"

namespace starbase {

namespace _corporations {

namespace {

// sendRequest puts this before the short path, so "create" goes out as
// "/proto_qv_api/corporation/create". Replies are matched by the end of their address, so
// readReply never looks at the prefix.
constexpr const char* kPathPrefix = "/proto_qv_api/corporation/";

constexpr const char* kNotValid = "not response:getInfo():isValid()";
constexpr const char* kNotInCorporation = "player is not in corporation";
constexpr const char* kInvitationAccepted = "invitation_accepted";

// A name's position is the numeric value of its status, because statusName indexes with it; the
// order has to follow the enum.
constexpr std::array<const char*, 5> kStatusNames{
    "QVProtocolResponse.sCompleted", "QVProtocolResponse.sFailed", "QVProtocolResponse.sCancelled",
    "QVProtocolResponse.sConnectionError", "QVProtocolResponse.sConnectionTimeout"};

// A value outside the table, such as -1 or 5, gives the fallback text instead of an index past the
// array.
std::string statusName(ReplyStatus status) {
    const int s = status;
    return s >= 0 && s < static_cast<int>(kStatusNames.size()) ? kStatusNames[static_cast<std::size_t>(s)]
                                                                  : "unknown QVProtocolResponse status";
}

// --- reading answers -------------------------------------------------------------------------------

// A whole number of the answer, held to the range of the record's field.
int readInt(const host::PlistElemPtr& e) {
    // The host hands over a wider integer than the records hold. An answer of 3000000000 becomes
    // 2147483647 where int has 32 bits; a plain cast could turn it negative.
    const long long v = e->getInt();
    if (v > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (v < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

// A colour written as decimal text; anything else gives no colour.
std::optional<long long> readDecimal(const std::string& s) {
    if (s.empty()) return std::nullopt;
    // Steps over one leading sign; a sign with no digit after it is not a number.
    std::size_t i = s[0] == '-' || s[0] == '+' ? 1 : 0;
    if (i == s.size()) return std::nullopt;
    long long v = 0;
    for (; i < s.size(); ++i) {
        if (s[i] < '0' || s[i] > '9') return std::nullopt;
        const int digit = s[i] - '0';
        // Tested before the multiplication, since signed overflow is undefined. With v at
        // 922337203685477580 a next digit 7 still fits, and 8 gives no value. The digits build up
        // as a positive number and the sign is applied at the end, so "-12" runs 1, 12, -12.
        if (v > (std::numeric_limits<long long>::max() - digit) / 10) return std::nullopt;
        v = v * 10 + digit;
    }
    return s[0] == '-' ? -v : v;
}

// The three shapes arrive as numbers and the three colours as text; a colour that cannot be read
// leaves only its own field without a value.
CorporationLogoRecord readLogo(const host::PlistElemPtr& d) {
    CorporationLogoRecord l;
    l.bg = readInt(d->getElem("bg"));
    l.fg = readInt(d->getElem("fg"));
    l.shape = readInt(d->getElem("shape"));
    l.bg_color = readDecimal(d->getElem("bg_color")->getString());
    l.fg_color = readDecimal(d->getElem("fg_color")->getString());
    l.shape_color = readDecimal(d->getElem("shape_color")->getString());
    return l;
}

// Fills a record from a corporation dictionary.
void readCorporation(CorporationRecord& r, const host::PlistElemPtr& d) {
    r.corporationId = d->getElem("id")->getString();
    r.name = d->getElem("name")->getString();
    r.motto = d->getElem("motto")->getString();
    r.logo = readLogo(d->getElem("logo"));
    // A text outside the status table reads as open.
    r.status = corpStatusFromString(d->getElem("status")->getString());
    r.trophies = readInt(d->getElem("trophies"));
    r.wins = readInt(d->getElem("wins"));
    r.members = readInt(d->getElem("members_count"));
    r.capacity = readInt(d->getElem("capacity"));
    r.level = readInt(d->getElem("level"));
    r.messageOfTheDay = d->getElem("message_of_the_day")->getString();
    r.website = d->getElem("website")->getString();
    r.minTrophies = readInt(d->getElem("min_trophies"));
    // Not read from the answer. Being set, it counts as the number 0 in the directory sort, not as
    // a missing value.
    r.warpoints = 0;
}

CorporationMemberRecordPtr readMember(const host::PlistElemPtr& d) {
    auto m = std::make_shared<CorporationMemberRecord>();
    m->name = d->getElem("name")->getString();
    m->playerId = d->getElem("playerId")->getString();
    m->position = corpPositionFromString(d->getElem("position")->getString());
    m->level = readInt(d->getElem("level"));
    m->trophies = readInt(d->getElem("trophies"));
    m->troops_donated = readInt(d->getElem("troops_donated"));
    m->warpoints = readInt(d->getElem("warpoints"));
    return m;
}

// An application has a member's fields plus the id under "invite_id", so the member reader does
// most of the work.
CorporationMemberRecordPtr readApplication(const host::PlistElemPtr& d) {
    auto a = readMember(d);
    a->applicationId = d->getElem("invite_id")->getString();
    return a;
}

// The records of an answer's "list", in answer order; built before anything is stored, so a reply
// changes the cache as a whole.
template <class Read>
MemberList readList(const host::PlistElemPtr& list, Read read) {
    MemberList out;
    const int n = list->getNumElems();
    // A negative count would become a huge size in the cast, so it reserves nothing; the loop then
    // does not run either.
    out.reserve(static_cast<std::size_t>(n > 0 ? n : 0));
    for (int i = 0; i < n; ++i) out.push_back(read(list->plist_getElemByIndex(i)));
    return out;
}

// --- one reader per path --------------------------------------------------------------------------

ReplyData onCreate(const host::PlistElemPtr& info) {
    const std::string id = info->getElem("id")->getString();
    // Raises on an empty id, so it comes before the own corporation is touched. The reference
    // stays good if the cache grows, because an unordered_map does not move its elements.
    CacheEntry& entry = getCorporationRecord(id);
    // The own id and the record both have to be in place before updateCorporationInfoFromCache,
    // which finds the record by that id.
    setOurCorporationId(id);
    readCorporation(*entry.info, info);
    // The position is not taken from the answer: whoever creates a corporation is its president.
    setOurPosition(corpPosition::president);
    updateCorporationInfoFromCache();
    return entry.info;
}

ReplyData onGet(const host::PlistElemPtr& info) {
    const std::string id = info->getElem("id")->getString();
    CacheEntry& entry = getCorporationRecord(id);
    readCorporation(*entry.info, info);
    // Other corporations only go into the cache; the host mirrors the player's own.
    if (getOurCorporationId() == id) updateCorporationInfoFromCache();
    return entry.info;
}

// The new members are assigned into the entry's existing vector, so whoever already holds that
// shared list sees them too.
ReplyData onMembersList(const host::PlistElemPtr& info) {
    CacheEntry& entry = getCorporationRecord(info->getElem("corporation_id")->getString());
    *entry.members_list = readList(info->getElem("list"), readMember);
    return entry.members_list;
}

ReplyData onJoin(const host::PlistElemPtr& info) {
    // Any other answer leaves the own corporation as it was, and the caller still gets the
    // completed status.
    if (info->getElem("joined")->getString() == kInvitationAccepted) {
        setOurCorporationId(info->getElem("corporation_id")->getString());
        updateCorporationInfoFromCache();
    }
    return {};
}

// Clears the own id and position only; the cached entry of the corporation left behind stays.
ReplyData onLeave(const host::PlistElemPtr&) {
    setOurCorporationId(std::nullopt);
    setOurPosition(std::nullopt);
    return {};
}

// Builds new records that do not enter the cache, so a directory answer never changes what the
// cached getters return.
ReplyData onDirectory(const host::PlistElemPtr& info, const Args& sent) {
    const auto list = info->getElem("list");
    if (!list->isValid()) {
        print(kNotInCorporation);
        return {};
    }
    auto out = std::make_shared<CorporationList>();
    const int n = list->getNumElems();
    out->reserve(static_cast<std::size_t>(n > 0 ? n : 0));
    for (int i = 0; i < n; ++i) {
        auto r = std::make_shared<CorporationRecord>();
        readCorporation(*r, list->plist_getElemByIndex(i));
        out->push_back(std::move(r));
    }
    // The order comes from the arguments kept with the request. One that was not sent reads as "",
    // which matches no sort field and leaves the list ordered by name.
    return sortCorporationsList(out, argText(sent, "order_by"), argText(sent, "order_definition"));
}

ReplyData onInvitationList(const host::PlistElemPtr& info) {
    // No corporation id is read from this answer, so the applications are filed under the own
    // corporation as it stands when the reply arrives. Without one there is nowhere to put them.
    const OptionalText own = getOurCorporationId();
    if (!own) return {};
    CacheEntry& entry = getCorporationRecord(*own);
    *entry.applications_list = readList(info->getElem("list"), readApplication);
    return entry.applications_list;
}

ReplyData onCheckName(const host::PlistElemPtr& info) {
    auto r = std::make_shared<NameCheckResult>();
    r->exists = info->getElem("exists")->getBool();
    return r;
}

// For operations where the status is the whole answer; the cache is left alone.
ReplyData nothing(const host::PlistElemPtr&) { return {}; }

// The paths by the end of a reply's address, tested in this order.
struct PathReader {
    const char* path;
    // Null in the directory rows, so readReply has to test the flag before calling it.
    ReplyData (*read)(const host::PlistElemPtr&);
    bool directory; // read with the arguments sent
};
// The first match wins, so a path that is the ending of another must come after it: a "list" row
// at the top would take the replies of "members_list".
constexpr std::array<PathReader, 15> kReaders{{
    {"create", onCreate, false},
    {"get", onGet, false},
    {"members_list", onMembersList, false},
    {"join_corporation", onJoin, false},
    {"leave", onLeave, false},
    {"promote", nothing, false},
    {"demote", nothing, false},
    {"kick", nothing, false},
    {"list_all", nullptr, true},
    {"search", nullptr, true},
    {"invitation_list", onInvitationList, false},
    {"accept_invitation", nothing, false},
    {"reject_invitation", nothing, false},
    {"update", nothing, false},
    {"check_name", onCheckName, false},
}};

// An address that matches no row gives no data and leaves the status as completed.
ReplyData readReply(const std::string& url, const host::PlistElemPtr& info, const Args& sent) {
    for (const auto& r : kReaders) {
        if (!util::endsWith(url, r.path)) continue;
        return r.directory ? onDirectory(info, sent) : r.read(info);
    }
    return {};
}

} // namespace

State& state() { return game().state<State>(); }

std::string argText(const Args& args, const std::string& name) {
    auto it = args.find(name);
    if (it == args.end()) return "";
    if (const auto* s = std::get_if<std::string>(&it->second)) return *s;
    return "";
}

// --- transport -------------------------------------------------------------------------------------

int sendRequest(const std::string& path, const Args& args) {
    auto& qv = *game().host.qvAsync;
    // Arguments gather on the one host object, so it is emptied first to keep those of an earlier
    // request out of this one.
    qv.QVAsync_clearArgs();
    for (const auto& [name, value] : args) {
        if (const auto* s = std::get_if<std::string>(&value)) qv.QVAsync_addArgString(name, *s);
        else if (const auto* n = std::get_if<long long>(&value)) qv.QVAsync_addArgInt(name, *n);
    }
    return qv.QVAsync_makeRequest(kPathPrefix + path);
}

int makeRequest(const std::string& path, const Args& args, Deliver deliver) {
    const int handle = sendRequest(path, args);
    // With handle 0 nothing is kept and the callback is dropped; the caller learns of it only from
    // the returned 0.
    if (handle) state().pending[handle] = Pending{std::move(deliver), args};
    return handle;
}

Deliver deliverTo(StatusCallback callback) {
    return [callback = std::move(callback)](ReplyStatus status, const ReplyData&) {
        if (callback) callback(status);
    };
}

void removeHandle(int handle) {
    if (state().pending.count(handle)) game().host.qvAsync->QVAsync_cancelRequest(handle);
}

void onRequestFinished(int handle, const host::QVProtocolResponsePtr& reply) {
    // A missing reply counts as failed, so a completed status below implies that there is a reply
    // to read.
    const ReplyStatus status = reply ? reply->getStatus() : host::QVProtocolResponse::sFailed;
    print("onRequestFinished " + std::to_string(handle) + " " + statusName(status));
    auto& pending = state().pending;
    auto it = pending.find(handle);
    // A handle without an entry, such as one reported a second time, is logged and changes neither
    // cache nor own state.
    if (it == pending.end()) return;
    // Out of the map before the callback runs, which may send again or even end the client's caller.
    Pending entry = std::move(it->second);
    pending.erase(it);

    // What the caller is told; it can turn to failed although the host reported the request as
    // completed.
    ReplyStatus answered = status;
    ReplyData data;
    if (status == host::QVProtocolResponse::sCompleted) {
        const host::PlistElemPtr info = reply->getInfo();
        if (!info || !info->isValid()) {
            // Every request answers: one the client cannot read ends as failed.
            print(kNotValid);
            answered = host::QVProtocolResponse::sFailed;
        } else {
            // A reader may raise, as getCorporationRecord does on an empty id. The data then stays
            // empty and the request still gets its answer.
            try {
                data = readReply(reply->getUrl(), info, entry.args);
            } catch (const ScriptError& e) {
                print(e.what());
                answered = host::QVProtocolResponse::sFailed;
            }
        }
    }
    // Runs after the readers, so the callback already finds the new cache and own corporation.
    // Failed and cancelled requests come through here too, with no data.
    if (entry.deliver) entry.deliver(answered, data);
}

} // namespace _corporations

} // namespace starbase
