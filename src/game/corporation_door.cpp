// The fuzzers' and tests' door to the corporation client: each request path to the operation a screen
// calls for it.

#include <algorithm>
#include <charconv>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "corporation_client/_corporations.h"
#include "corporation_client/corporations.h"
#include "game/corporation_door.h"

namespace starbase {

namespace corporation_door {

namespace {

using Wire = std::map<std::string, std::string>;

// Keeps absent and empty apart: a missing key gives an empty optional, while a key with an empty
// value gives a present, empty string, so a request can drive an operation with either.
OptionalText text(const Wire& w, const char* name) {
    auto it = w.find(name);
    return it == w.end() ? OptionalText() : OptionalText(it->second);
}
// A value that is not wholly a number in int range counts as absent: "12" gives 12, but "12x",
// "+5", " 12" and "" give none, so an operation cannot tell a malformed number from a missing one.
OptionalNumber number(const Wire& w, const char* name) {
    auto it = w.find(name);
    int n = 0;
    if (it == w.end()) return std::nullopt;
    const auto [end, error] = std::from_chars(it->second.data(), it->second.data() + it->second.size(), n);
    // Both tests are needed: "12x" parses as 12 without an error and is caught only because end
    // stops at the x, while an empty or overflowing value is caught by the error code.
    if (error != std::errc() || end != it->second.data() + it->second.size()) return std::nullopt;
    return n;
}
// The three layer keys decide whether there is a logo at all, by presence and not by content:
// colours alone give none, while logo_bg with an unreadable value still gives a record.
std::optional<CorporationLogoRecord> logoOf(const Wire& w) {
    if (!w.count("logo_bg") && !w.count("logo_fg") && !w.count("logo_shape")) return std::nullopt;
    CorporationLogoRecord l;
    l.bg = number(w, "logo_bg");
    l.fg = number(w, "logo_fg");
    l.shape = number(w, "logo_shape");
    // A colour is written only when its number parses; otherwise the member keeps the value a new
    // CorporationLogoRecord starts with.
    for (auto [key, colour] : {std::pair{"logo_bg_color", &l.bg_color}, std::pair{"logo_fg_color", &l.fg_color},
                               std::pair{"logo_shape_color", &l.shape_color}})
        if (auto n = number(w, key)) *colour = *n;
    return l;
}
// Only the exact word counts; a missing key compares unequal to it and so gives false, like any
// other word.
bool ascending(const Wire& w) { return text(w, "order_definition") == "ascending"; }

// One overload for each data type that told is used with, each turning a null pointer into "none"
// before reading it. A new data type needs its overload above told, because the template's
// ordinary name lookup sees only what is declared before it.
std::string describe(const NameCheckResultPtr& r) { return r ? (r->exists ? "name taken" : "name free") : "none"; }
// A record without an id still shows that data came: it reads "corporation -", not "none".
std::string describe(const CorporationRecordPtr& r) { return r ? "corporation " + r->corporationId.value_or("-") : "none"; }
std::string describe(const CorporationListPtr& l) { return l ? std::to_string(l->size()) + " corporations" : "none"; }
std::string describe(const MemberListPtr& l) { return l ? std::to_string(l->size()) + " members" : "none"; }
std::string describe(const WarInfoPtr& w) { return w ? (w->activeWar ? "war" : "no war") : "none"; }

// Adapts the caller's callback to an operation that replies with data. Data cannot be deduced from
// the argument, so each row names it, and that choice picks the describe overload.
template <class Data>
std::function<void(ReplyStatus, const Data&)> told(std::function<void(int, const std::string&)> answered) {
    // The callback is moved into the closure, which may outlive the request until the reply comes;
    // an empty callback is allowed and the reply is then dropped.
    return [answered = std::move(answered)](ReplyStatus status, const Data& data) {
        if (answered) answered(status, describe(data));
    };
}
// For operations that reply with a status alone; the data line is the same "none" that told gives
// for a null pointer.
StatusCallback toldStatus(std::function<void(int, const std::string&)> answered) {
    return [answered = std::move(answered)](ReplyStatus status) {
        if (answered) answered(status, "none");
    };
}

using Answered = std::function<void(int, const std::string&)>;
using Request = bool (*)(const Wire&, Answered);

// One row per request path: the operation a screen calls for it.
const std::map<std::string, Request>& requests() {
    // Built once, on the first call. The rows are plain function pointers, so their lambdas cannot
    // capture: whatever an operation needs must come from the wire arguments or the callback.
    static const std::map<std::string, Request> table = {
        {"check_name", [](const Wire& w, Answered a) {
             return corporations::checkCorporationNameAvailability(text(w, "name"), told<NameCheckResultPtr>(std::move(a)));
         }},
        {"get", [](const Wire& w, Answered a) {
             return corporations::getCorporationInfo(text(w, "corporation_id"), told<CorporationRecordPtr>(std::move(a)));
         }},
        {"members_list", [](const Wire& w, Answered a) {
             return corporations::getCorporationMemberList(text(w, "corporation_id"), told<MemberListPtr>(std::move(a)));
         }},
        {"create", [](const Wire& w, Answered a) {
             // Optional arguments pass on as they are, except the status: a missing one and an
             // empty one reach corpStatusFromString alike.
             return corporations::createCorporation(text(w, "name"), text(w, "motto"), text(w, "message_of_the_day"),
                                                    text(w, "website"), logoOf(w),
                                                    _corporations::corpStatusFromString(text(w, "status").value_or("")),
                                                    number(w, "min_trophies"), told<CorporationRecordPtr>(std::move(a)));
         }},
        {"update", [](const Wire& w, Answered a) {
             // Reads the same arguments as create, but the reply carries no record, so its data
             // line is "none" even on success.
             return corporations::editOurCorporation(text(w, "name"), text(w, "motto"), text(w, "message_of_the_day"),
                                                     text(w, "website"), logoOf(w),
                                                     _corporations::corpStatusFromString(text(w, "status").value_or("")),
                                                     number(w, "min_trophies"), toldStatus(std::move(a)));
         }},
        {"leave", [](const Wire&, Answered a) { return corporations::leaveCorporation(toldStatus(std::move(a))); }},
        {"promote", [](const Wire& w, Answered a) { return corporations::promoteMember(text(w, "player_id"), toldStatus(std::move(a))); }},
        {"demote", [](const Wire& w, Answered a) { return corporations::demoteMember(text(w, "player_id"), toldStatus(std::move(a))); }},
        {"kick", [](const Wire& w, Answered a) { return corporations::kickMember(text(w, "player_id"), toldStatus(std::move(a))); }},
        {"join_corporation", [](const Wire& w, Answered a) {
             return corporations::joinCorporation(text(w, "corporation_id"), toldStatus(std::move(a)));
         }},
        {"list_all", [](const Wire& w, Answered a) {
             // The sort direction is a plain bool, so leaving it out means false, while a missing
             // order_by or limit stays visibly absent to the operation.
             return corporations::getCorporationsList(text(w, "order_by"), ascending(w), number(w, "limit"),
                                                      told<CorporationListPtr>(std::move(a)));
         }},
        {"search", [](const Wire& w, Answered a) {
             return corporations::getCorporationsListBySearch(text(w, "order_by"), ascending(w), number(w, "limit"),
                                                              text(w, "query"), told<CorporationListPtr>(std::move(a)));
         }},
        {"invitation_list", [](const Wire& w, Answered a) {
             // Applications arrive as a member list, so three of them are described as "3
             // members".
             return corporations::getApplicationList(text(w, "corporation_id"), number(w, "limit"), told<MemberListPtr>(std::move(a)));
         }},
        {"accept_invitation", [](const Wire& w, Answered a) {
             // Applications are answered by invite_id, unlike promote, demote and kick, which name
             // the player.
             return corporations::acceptApplication(text(w, "invite_id"), toldStatus(std::move(a)));
         }},
        {"reject_invitation", [](const Wire& w, Answered a) {
             return corporations::rejectApplication(text(w, "invite_id"), toldStatus(std::move(a)));
         }},
        {"url_get_corporations_list_friends", [](const Wire& w, Answered a) {
             return corporations::getFriendsCorporationsList(text(w, "order_by"), ascending(w), number(w, "limit"),
                                                             told<CorporationListPtr>(std::move(a)));
         }},
        {"url_get_war_info", [](const Wire&, Answered a) { return corporations::getWarInfo(told<WarInfoPtr>(std::move(a))); }},
    };
    return table;
}

// Writes " name=value", or nothing for an absent value, so an empty string (" motto=") can be told
// from a missing one in the state text.
template <class T>
void field(std::string& out, const char* name, const std::optional<T>& value) {
    if (!value) return;
    out += ' ';
    out += name;
    out += '=';
    // The branch is chosen at compile time because std::to_string has no overload for a string.
    if constexpr (std::is_same_v<T, std::string>) out += *value;
    else out += std::to_string(*value);
}

} // namespace

// An unknown path returns false without calling answered, and the short circuit keeps the end
// iterator from being read. Otherwise the result is the operation's own; arguments are not checked
// here, so missing ones reach it as empty optionals.
bool request(const std::string& path, const std::map<std::string, std::string>& args,
             std::function<void(int status, const std::string& data)> answered) {
    const auto& table = requests();
    auto it = table.find(path);
    return it != table.end() && it->second(args, std::move(answered));
}

// Only reads what the client holds and sends no request. A cached corporation gives a line such as
// "7: id=7 name=Ab trophies=120 | 3 members, 1 applications".
std::string state() {
    std::string out = "own " + corporations::getOurCorporationId().value_or("none") + "\n";
    const auto& cache = _corporations::state().cache;
    std::vector<std::string> ids;
    ids.reserve(cache.size());
    // Ids are copied out and sorted so that equal caches give equal text whatever order the cache
    // iterates in. The order is that of strings: "10" comes before "9".
    for (const auto& [id, entry] : cache) ids.push_back(id);
    std::sort(ids.begin(), ids.end());
    for (const auto& id : ids) {
        // The lookup cannot miss, as the ids were just taken from this same cache. Every entry
        // must have its record and both lists set, even when a list is empty.
        const auto& e = cache.at(id);
        const CorporationRecord& r = *e.info;
        out += id + ":";
        field(out, "id", r.corporationId);
        field(out, "name", r.name);
        field(out, "motto", r.motto);
        field(out, "status", r.status);
        field(out, "trophies", r.trophies);
        field(out, "members", r.members);
        field(out, "level", r.level);
        out += " | " + std::to_string(e.members_list->size()) + " members, " + std::to_string(e.applications_list->size()) +
               " applications\n";
    }
    return out;
}

} // namespace corporation_door

} // namespace starbase
