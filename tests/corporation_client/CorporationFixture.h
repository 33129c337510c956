#pragma once
// A host whose reply entry is named, with builders of server answers and a recorder of what the
// client's callbacks receive.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "corporation_client/_corporations.h"
#include "core/Game.h"
#include "corporation_client/corporations.h"
#include "sim/SimCorporation.h"
#include "sim/SimNetwork.h"
#include "sim/SimPlist.h"
#include "support/SimFixture.h"

using namespace starbase;

// Every answer a callback got, in order: its status and its data (none for an empty pointer).
template <class Data>
struct Answers {
    std::vector<std::pair<ReplyStatus, Data>> got;
    std::function<void(ReplyStatus, const Data&)> callback() {
        return [this](ReplyStatus s, const Data& d) { got.emplace_back(s, d); };
    }
};
struct StatusAnswers {
    std::vector<ReplyStatus> got;
    StatusCallback callback() {
        return [this](ReplyStatus s) { got.push_back(s); };
    }
};

class CorporationTest : public SimTest {
protected:
    using Dict = std::shared_ptr<sim::SimPlistElem>;
    static constexpr ReplyStatus sCompleted = host::QVProtocolResponse::sCompleted;
    static constexpr ReplyStatus sFailed = host::QVProtocolResponse::sFailed;
    static constexpr ReplyStatus sCancelled = host::QVProtocolResponse::sCancelled;

    void SetUp() override { sim.qvAsync.handlerName = sim::SimQVAsync::kHandlerName; }

    sim::SimCorporationInfo& info() { return *sim.corporation.info; }
    _corporations::State& client() { return _corporations::state(); }

    // The handle of the last request sent.
    int lastHandle() const { return sim.qvAsync.requests.empty() ? 0 : sim.qvAsync.requests.back().handle; }
    const sim::SimRequest& lastRequest() const { return sim.qvAsync.requests.back(); }
    void reply(int handle, ReplyStatus status, Dict info = nullptr, const std::string& url = "") {
        ASSERT_TRUE(sim.qvAsync.deliver(handle, status, std::move(info), url));
    }
    void replyLast(Dict info, ReplyStatus status = host::QVProtocolResponse::sCompleted) { reply(lastHandle(), status, std::move(info)); }

    static Dict dict() { return sim::SimPlistElem::makeDict(); }
    static void fillCorporation(sim::SimPlistElem& d, const std::string& id, const std::string& name, int trophies = 100) {
        d.addString("id", id);
        d.addString("name", name);
        d.addString("motto", "motto of " + name);
        auto logo = d.dict("logo");
        logo->addInt("bg", 2);
        logo->addInt("fg", 3);
        logo->addInt("shape", 4);
        logo->addString("bg_color", "12");
        logo->addString("fg_color", "not a number");
        logo->addString("shape_color", "7");
        d.addString("status", "by_request");
        d.addInt("trophies", trophies);
        d.addInt("wins", 5);
        d.addInt("members_count", 7);
        d.addInt("capacity", 50);
        d.addInt("level", 3);
        d.addString("message_of_the_day", "hello");
        d.addString("website", "example.org");
        d.addInt("min_trophies", 10);
    }
    static Dict corporation(const std::string& id, const std::string& name, int trophies = 100) {
        auto d = dict();
        fillCorporation(*d, id, name, trophies);
        return d;
    }
    struct M {
        std::string playerId, name, position;
        int trophies = 0;
        std::string inviteId = "";
    };
    static void fillMember(sim::SimPlistElem& d, const M& m) {
        if (!m.inviteId.empty()) d.addString("invite_id", m.inviteId);
        d.addString("name", m.name);
        d.addString("playerId", m.playerId);
        d.addString("position", m.position);
        d.addInt("level", 11);
        d.addInt("trophies", m.trophies);
        d.addInt("troops_donated", 2 * m.trophies);
        d.addInt("warpoints", 3 * m.trophies);
    }
    static Dict memberList(const std::string& corporationId, const std::vector<M>& members) {
        auto d = dict();
        d->addString("corporation_id", corporationId);
        auto list = d->addArray("list");
        for (const auto& m : members) fillMember(*list->appendDict(), m);
        return d;
    }
    static Dict corporationList(const std::vector<std::pair<std::string, int>>& nameAndTrophies) {
        auto d = dict();
        auto list = d->addArray("list");
        int i = 0;
        for (const auto& [name, trophies] : nameAndTrophies) fillCorporation(*list->appendDict(), "c" + std::to_string(++i), name, trophies);
        return d;
    }

    // The player in the corporation "own", cached with these members (the player is "player-1").
    void ownCorporationWith(const std::vector<M>& members) {
        _corporations::setOurCorporationId("own");
        _corporations::getCorporationMemberList("own", nullptr);
        replyLast(memberList("own", members));
    }
    // Runs the world's timers past the longest delay of a reply the client makes up.
    void waitForASimulatedReply() { sim.frames(40, 0.1); }
    // The war information the client makes up with the generator seeded so, as its one answer.
    std::pair<ReplyStatus, WarInfoPtr> simulatedWar(std::uint32_t seed) {
        Answers<WarInfoPtr> answers;
        corporations::getWarInfo(answers.callback());
        game().random().seed(seed);
        waitForASimulatedReply();
        EXPECT_EQ(answers.got.size(), 1u);
        return answers.got.empty() ? std::pair<ReplyStatus, WarInfoPtr>{} : answers.got[0];
    }
    const MemberList& cachedMembers(const std::string& id) { return *client().cache.at(id).members_list; }
    const MemberList& cachedApplications(const std::string& id) { return *client().cache.at(id).applications_list; }
};

// One fixture per suite across the program's files: the suite is named after the client's module.
namespace corporation_client_test {
class _corporationsTest : public CorporationTest {};
} // namespace corporation_client_test
