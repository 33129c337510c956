// The player's corporation as the host holds it, and the stand-in corporation server with its
// corporations: every request the logic sends and the status of every reply, frame by frame, and the
// own corporation whenever a reply changed it.

#include <string>
#include <utility>
#include <vector>

#include "scenario/Reader.h"
#include "scenario/Scenario.h"
#include "scenario/Step.h"
#include "sim/InputText.h"
#include "sim/SimCorpServer.h"
#include "sim/SimCorporation.h"
#include "sim/SimHost.h"
#include "sim/SimNetwork.h"

using namespace starbase;

namespace scenario {

namespace {

constexpr std::size_t kMaxCorporations = 1'000;
constexpr std::size_t kMaxMembers = 1'000;
constexpr const char* kPrefix = "/proto_qv_api/corporation/";

// Serves the player's own role and those of the members alike. The empty text is accepted and
// means no role, which ownCorporation prints as none.
std::string role(const Reader& r, const nlohmann::json& v, const std::string& field) {
    std::string text = r.text(v, field);
    if (text != "president" && text != "top_manager" && text != "manager" && text != "")
        r.fail(field, "must be one of president, top_manager, manager or \"\" (not '" + sim::escaped(text) + "')");
    return text;
}

// The entries of a list, each an object read key by key: one(the entry, a key, its value, the key's field
// name) takes a key it knows and answers false for one it does not.
template <class T, class One>
std::vector<T> readEach(const Reader& r, const nlohmann::json& v, const std::string& name, std::size_t most,
                        const char* what, const char* fields, One one) {
    r.array(v, name);
    if (v.size() > most) r.fail(name, "holds more than " + std::to_string(most) + " " + what + "s");
    // Sized up front so that one fills each entry in place; a key the scenario leaves out keeps
    // the entry's default.
    std::vector<T> out(v.size());
    for (std::size_t i = 0; i < v.size(); ++i) {
        const std::string field = name + "[" + std::to_string(i) + "]";
        for (const auto& [key, value] : r.object(v[i], field).items()) {
            const std::string f = field + "." + sim::escaped(key, false);
            // The fields text only feeds this message, while the callback decides what is known,
            // so a new key goes into both. An unknown key rank in a second member fails at a path
            // ending in members[1].rank.
            if (!one(out[i], key, value, f)) r.fail(f, std::string("is not a ") + what + " field (" + fields + ")");
        }
    }
    return out;
}

// Reads applicants as well as members, since both lists have the same shape. The scenario's key
// role is stored as position.
std::vector<sim::SimCorpServer::Member> readMembers(const Reader& r, const nlohmann::json& v, const std::string& name) {
    return readEach<sim::SimCorpServer::Member>(
        r, v, name, kMaxMembers, "member", "id, name, role, trophies",
        [&](sim::SimCorpServer::Member& m, const std::string& key, const nlohmann::json& value, const std::string& f) {
            if (key == "id") m.playerId = r.text(value, f);
            else if (key == "name") m.name = r.text(value, f);
            else if (key == "role") m.position = role(r, value, f);
            else if (key == "trophies") m.trophies = r.smallInteger(value, f, 0, kMaxFigure);
            else return false;
            return true;
        });
}

std::vector<sim::SimCorpServer::Corporation> readServer(const Reader& r, const nlohmann::json& v, const std::string& name) {
    auto out = readEach<sim::SimCorpServer::Corporation>(
        r, v, name, kMaxCorporations, "corporation", "id, name, motto, status, trophies, level, members, applications",
        [&](sim::SimCorpServer::Corporation& c, const std::string& key, const nlohmann::json& value, const std::string& f) {
            if (key == "id") c.id = r.text(value, f);
            else if (key == "name") c.name = r.text(value, f);
            else if (key == "motto") c.motto = r.text(value, f);
            else if (key == "status") {
                c.status = r.text(value, f);
                if (c.status != "open" && c.status != "by_request" && c.status != "locked")
                    r.fail(f, "must be one of open, by_request, locked (not '" + sim::escaped(c.status) + "')");
            } else if (key == "trophies") c.trophies = r.smallInteger(value, f, 0, kMaxFigure);
            else if (key == "level") c.level = r.smallInteger(value, f, 0, kMaxFigure);
            else if (key == "members") c.members = readMembers(r, value, f);
            else if (key == "applications") {
                // The list is read whole before the invite ids are made, so the applicant's id is
                // known wherever it stood among the keys: p-7 gets invite-p-7.
                c.applications = readMembers(r, value, f);
                // each its own application, answered by the applicant's id
                for (auto& a : c.applications) a.inviteId = "invite-" + a.playerId;
            } else return false;
            return true;
        });
    // Keys come in any order, so a missing id shows only after the whole entry is read. An id
    // given as empty text fails the same way.
    for (std::size_t i = 0; i < out.size(); ++i)
        if (out[i].id.empty()) r.fail(name + "[" + std::to_string(i) + "].id", "is missing");
    return out;
}

// The switch has no default, which lets a compiler warn when a status is added to the enum; a
// value outside it falls through to unknown.
const char* statusName(host::QVProtocolResponse::Status s) {
    switch (s) {
    case host::QVProtocolResponse::sCompleted: return "completed";
    case host::QVProtocolResponse::sFailed: return "failed";
    case host::QVProtocolResponse::sCancelled: return "cancelled";
    case host::QVProtocolResponse::sConnectionError: return "connection error";
    case host::QVProtocolResponse::sConnectionTimeout: return "connection timeout";
    }
    return "unknown";
}

// A path under the prefix loses it, so /proto_qv_api/corporation/join prints as join; another path
// is printed whole.
std::string shortPath(const std::string& path) { return path.starts_with(kPrefix) ? path.substr(std::string(kPrefix).size()) : path; }

class Corporation final : public StepOf<Corporation> {
public:
    // Every key may be left out: the player then is player-1, and the own corporation and the
    // server's list are empty.
    explicit Corporation(const Field& f) {
        for (const auto& [key, value] : f.r.object(f.value, f.path).items()) {
            const std::string field = f.path + "." + sim::escaped(key, false);
            if (key == "player") player_ = f.r.text(value, field);
            else if (key == "id") id_ = f.r.text(value, field);
            else if (key == "name") name_ = f.r.text(value, field);
            else if (key == "role") role_ = role(f.r, value, field);
            else if (key == "server") server_ = readServer(f.r, value, field);
            else f.r.fail(field, "is not a corporation field (player, id, name, role, server)");
        }
    }

    void setUp(Run& run) override {
        auto& h = run.host;
        h.corporation.playerId = player_;
        // The host's info object is filled in place, not replaced, so whoever already points to it
        // sees the new values.
        h.corporation.info->id = id_;
        h.corporation.info->name = name_;
        h.corporation.info->position = role_;
        h.qvAsync.server.corporations = server_;
        h.qvAsync.serverOn = true;
        // The cursors start at the current ends of the lists, so traffic from before this point is
        // not reported.
        requests_ = h.qvAsync.requests.size();
        replies_ = h.qvAsync.delivered.size();
    }
    // Without an id the line says none, even if a name or a role was given.
    void start(Run& run) override { run.out << "own corporation " << ownCorporation(run.host) << "; player " << player_ << "\n"; }

    void afterFrame(Run& run) override {
        const auto& qv = run.host.qvAsync;
        // The walk relies on the list growing at its end: were it emptied during a run, new
        // requests would go unreported until it outgrew the old count.
        for (; requests_ < qv.requests.size(); ++requests_) {
            const auto& r = qv.requests[requests_];
            run.out << run.when() << "request " << shortPath(r.path) << " (" << sim::escaped(r.argsLine(), false) << ")\n";
        }
        // Noted before the loop, which moves replies_ to the end and would leave nothing to
        // compare.
        const bool replied = replies_ < qv.delivered.size();
        for (; replies_ < qv.delivered.size(); ++replies_) {
            const auto& d = qv.delivered[replies_];
            run.out << run.when() << "reply to " << shortPath(d.path) << ": " << statusName(d.status) << "\n";
        }
        // Printed once per frame with a reply, after all its replies, whether or not they changed
        // the corporation and whatever their status.
        if (replied) run.out << run.when() << "own corporation " << ownCorporation(run.host) << "\n";
    }

private:
    std::string player_ = "player-1", id_, name_, role_;
    std::vector<sim::SimCorpServer::Corporation> server_;
    // How many requests and replies have been reported so far, as indexes into the host's lists.
    std::size_t requests_ = 0, replies_ = 0;
};

} // namespace

// An empty id means no corporation, whatever name or role is held. Id 42, name Blue Star! and role
// manager give 42 "Blue Star!", role manager. The chat step compares two of these texts to detect
// a change, so what is printed here also decides what counts as one.
std::string ownCorporation(sim::SimHost& host) {
    const auto& info = *host.corporation.info;
    if (info.id.empty()) return "none";
    return sim::escaped(info.id, false) + " \"" + sim::escaped(info.name, false) + "\", role " +
           (info.position.empty() ? "none" : info.position);
}

namespace steps {
// The sample gives the player no corporation id, so the opening line says none although the server
// holds one.
extern const StepKind corporation{
    .name = "corporation",
    .place = StepKind::field,
    .read = make<Corporation>,
    .sample = R"({"frames": 1, "corporation": {"player": "p-1", "server": [{"id": "c1", "name": "Blue Star!",
                  "members": [{"id": "p-2", "name": "Vega", "role": "president"}]}]}})",
    .reports = "own corporation none; player p-1\n",
};
} // namespace steps

} // namespace scenario
