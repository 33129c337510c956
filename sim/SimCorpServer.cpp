/*
 * Answers one named request against the in-memory corporations, changing them where the path calls
 * for it. answer() first honours a status forced through failing, then picks a branch by path, and
 * that branch fills a plist dictionary with the write helpers or ends through failed(). The
 * dictionary is attached to the Answer at the very end, so a refused request carries a status and
 * no info. Corporations are found by id or by the player's membership, and both lookups give
 * pointers into the shared vector. The set of held paths is not consulted here.
 */
#include "sim/SimCorpServer.h"

#include <algorithm>
#include <cctype>
#include <functional>

#include "sim/SimNetwork.h"
#include "sim/SimPlist.h"

namespace sim {

namespace {

using Status = host::QVProtocolResponse::Status;
using Corporation = SimCorpServer::Corporation;
using Member = SimCorpServer::Member;

// The arguments of one request, by name.
struct Args {
    // A reference, so an Args must not outlive the vector it was built from.
    const std::vector<SimArg>& list;
    // The first argument of that name wins when a name is repeated, and the pointer refers into
    // the caller's list.
    const SimArg* find(const std::string& name) const {
        for (const auto& a : list)
            if (a.name == name) return &a;
        return nullptr;
    }
    // An absent argument and an integer one both give the empty text, so a caller that must tell
    // absence apart asks find() first.
    std::string text(const std::string& name) const {
        const SimArg* a = find(name);
        return a && !a->integer ? a->text : "";
    }
    // A number sent as text counts as missing: a limit passed as the text "5" leaves the caller's
    // default in force.
    long long number(const std::string& name, long long otherwise) const {
        const SimArg* a = find(name);
        return a && a->integer ? a->number : otherwise;
    }
};

std::string lowered(std::string s) {
    // The cast to unsigned char comes first because std::tolower is undefined for negative values
    // other than EOF, which a plain char can hold.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

void writeCorporation(SimPlistElem& d, const Corporation& c) {
    d.addString("id", c.id);
    d.addString("name", c.name);
    d.addString("motto", c.motto);
    auto logo = d.dict("logo");
    logo->addInt("bg", c.logoBg);
    logo->addInt("fg", c.logoFg);
    logo->addInt("shape", c.logoShape);
    logo->addString("bg_color", c.logoBgColor);
    logo->addString("fg_color", c.logoFgColor);
    logo->addString("shape_color", c.logoShapeColor);
    d.addString("status", c.status);
    d.addInt("trophies", c.trophies);
    d.addInt("wins", c.wins);
    d.addInt("members_count", static_cast<long long>(c.members.size()));
    d.addInt("capacity", c.capacity);
    d.addInt("level", c.level);
    d.addString("message_of_the_day", c.messageOfTheDay);
    d.addString("website", c.website);
    d.addInt("min_trophies", c.minTrophies);
}

void writeMember(SimPlistElem& d, const Member& m) {
    // Present for applications; an ordinary member has no invitation id, and its entry then lacks
    // the key altogether.
    if (!m.inviteId.empty()) d.addString("invite_id", m.inviteId);
    d.addString("name", m.name);
    d.addString("playerId", m.playerId);
    d.addString("position", m.position);
    d.addInt("level", m.level);
    d.addInt("trophies", m.trophies);
    d.addInt("troops_donated", m.troops_donated);
    d.addInt("warpoints", m.warpoints);
}

template <class T, class Write>
void writeList(SimPlistElem& root, const std::vector<T>& items, long long limit, Write write) {
    auto list = root.addArray("list");
    long long n = 0;
    for (const auto& item : items) {
        // With a limit of 2 and three items, n is 0 and 1 for the two written and the third stops
        // the loop. A limit of zero or below still leaves an empty "list" in the reply.
        if (n++ >= limit) break;
        write(*list->appendDict(), item);
    }
}

// The settings of "create" and "update".
void applySettings(Corporation& c, const Args& a) {
    // Text settings are guarded by find() so that an update naming one field leaves the others
    // alone, while a text sent empty does clear its field.
    if (a.find("name")) c.name = a.text("name");
    if (a.find("motto")) c.motto = a.text("motto");
    if (a.find("status")) c.status = a.text("status");
    if (a.find("message_of_the_day")) c.messageOfTheDay = a.text("message_of_the_day");
    if (a.find("website")) c.website = a.text("website");
    // Numbers need no such guard, as the present value serves as the fallback.
    c.minTrophies = static_cast<int>(a.number("min_trophies", c.minTrophies));
    c.logoBg = static_cast<int>(a.number("logo_bg", c.logoBg));
    c.logoFg = static_cast<int>(a.number("logo_fg", c.logoFg));
    c.logoShape = static_cast<int>(a.number("logo_shape", c.logoShape));
    if (a.find("logo_bg_color")) c.logoBgColor = a.text("logo_bg_color");
    if (a.find("logo_fg_color")) c.logoFgColor = a.text("logo_fg_color");
    if (a.find("logo_shape_color")) c.logoShapeColor = a.text("logo_shape_color");
}

} // namespace

SimCorpServer::Member SimCorpServer::member(const std::string& playerId, const std::string& name, const std::string& position) {
    Member m;
    m.playerId = playerId;
    m.name = name;
    m.position = position;
    return m;
}

SimCorpServer::Answer SimCorpServer::answer(const std::string& path, const std::vector<SimArg>& argList,
                                            const std::string& playerId) {
    Answer out;
    out.path = path;
    // Tested before any branch runs, so a path forced to a status leaves the corporations
    // untouched and returns no info.
    if (auto f = failing.find(path); f != failing.end()) {
        out.status = f->second;
        return out;
    }
    const Args a{argList};
    auto root = SimPlistElem::makeDict();
    // The pointer is good until the corporations vector is next changed in size; do not keep it
    // across a push_back.
    const auto corp = [&](const std::string& id) -> Corporation* {
        auto it = std::find_if(corporations.begin(), corporations.end(), [&](const auto& c) { return c.id == id; });
        return it == corporations.end() ? nullptr : &*it;
    };
    // Pending applications do not count as membership here. If several corporations list the
    // player, the earliest in the vector is returned.
    const auto playersCorporation = [&]() -> Corporation* {
        for (auto& c : corporations)
            for (const auto& m : c.members)
                if (m.playerId == playerId) return &c;
        return nullptr;
    };
    // Gives end() when nobody matches, which must not be passed to erase, so membership has to be
    // established before or checked after.
    const auto find = [](std::vector<Member>& list, const std::string& id) {
        return std::find_if(list.begin(), list.end(), [&](const auto& m) { return m.playerId == id; });
    };
    const auto failed = [&] {
        out.status = host::QVProtocolResponse::sFailed;
        return out;
    };
    const long long limit = a.number("limit", 1000);

    if (path == "check_name") {
        const std::string name = a.text("name");
        // An exact comparison, unlike "search": "Nova" does not make "nova" exist.
        root->addBool("exists", std::any_of(corporations.begin(), corporations.end(), [&](const auto& c) { return c.name == name; }));
    } else if (path == "get") {
        Corporation* c = corp(a.text("corporation_id"));
        if (!c) return failed();
        writeCorporation(*root, *c);
    } else if (path == "members_list") {
        Corporation* c = corp(a.text("corporation_id"));
        if (!c) return failed();
        root->addString("corporation_id", c->id);
        writeList(*root, c->members, limit, writeMember);
    } else if (path == "create") {
        // Refused before an id is drawn, so a failed create uses up no number.
        if (playersCorporation()) return failed();
        Corporation c;
        // The counter is shared with invitation ids: a first create gives "corp-1", an application
        // after it "invite-2", and the next create "corp-3".
        c.id = "corp-" + std::to_string(nextId_++);
        applySettings(c, a);
        c.members.push_back(member(playerId, playerName, "president"));
        corporations.push_back(c);
        writeCorporation(*root, corporations.back());
    } else if (path == "update") {
        Corporation* c = corp(a.text("corporation_id"));
        // Comparing addresses works because both lookups point into the same vector; the id must
        // name the corporation the player belongs to. Success replies with an empty dictionary.
        if (!c || c != playersCorporation()) return failed();
        applySettings(*c, a);
    } else if (path == "leave") {
        Corporation* c = playersCorporation();
        if (!c) return failed();
        // The lookup cannot miss, since playersCorporation() chose this corporation by finding the
        // same player id among its members.
        c->members.erase(find(c->members, playerId));
    } else if (path == "promote" || path == "demote" || path == "kick") {
        Corporation* c = corp(a.text("corporation_id"));
        if (!c) return failed();
        auto target = find(c->members, a.text("player_id"));
        if (target == c->members.end()) return failed();
        // Promote moves "manager" to "top_manager" and demote moves it back. Other positions, such
        // as "president", stay as they are, and the request still completes.
        if (path == "kick") c->members.erase(target);
        else if (path == "promote") target->position = target->position == "manager" ? "top_manager" : target->position;
        else target->position = target->position == "top_manager" ? "manager" : target->position;
    } else if (path == "join_corporation") {
        Corporation* c = corp(a.text("corporation_id"));
        if (!c || c->status == "locked" || playersCorporation()) return failed();
        // Open corporations take the player at once. A status other than "open" or "locked" files
        // an application, which makes the player a member when it is accepted.
        if (c->status == "open") {
            c->members.push_back(member(playerId, playerName, "manager"));
            root->addString("joined", "invitation_accepted");
            root->addString("corporation_id", c->id);
        } else {
            Member m = member(playerId, playerName, "manager");
            m.inviteId = "invite-" + std::to_string(nextId_++);
            c->applications.push_back(m);
            root->addString("joined", "invitation_sent");
        }
    } else if (path == "list_all" || path == "search") {
        const std::string query = lowered(a.text("query"));
        // Matches are collected before the limit applies, so the limit counts matches and not
        // corporations looked at. The query "STAR" finds "All-Stars", as both sides are lowered.
        std::vector<Corporation> found;
        for (const auto& c : corporations)
            if (path == "list_all" || lowered(c.name).find(query) != std::string::npos) found.push_back(c);
        writeList(*root, found, limit, writeCorporation);
    } else if (path == "invitation_list") {
        Corporation* c = corp(a.text("corporation_id"));
        if (!c) return failed();
        writeList(*root, c->applications, limit, writeMember);
    } else if (path == "accept_invitation" || path == "reject_invitation") {
        const std::string invite = a.text("invite_id");
        bool done = false;
        // The request names no corporation, so the applications of each are searched until the
        // invitation id turns up.
        for (auto& c : corporations) {
            auto it = std::find_if(c.applications.begin(), c.applications.end(), [&](const auto& m) { return m.inviteId == invite; });
            if (it == c.applications.end()) continue;
            if (path == "accept_invitation") {
                // Copied before the erase below destroys the original, and stripped of its
                // invitation id so that member lists do not show one.
                Member joined = *it;
                joined.inviteId.clear();
                c.members.push_back(joined);
            }
            c.applications.erase(it);
            done = true;
            break;
        }
        if (!done) return failed();
    } else {
        return failed();
    }
    out.info = root;
    return out;
}

} // namespace sim
