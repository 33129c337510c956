// The simulated host's request service and its stand-in corporation server: requests journalled with
// their typed arguments, increasing handles, refusals, cancellations, replies only while the entry is
// named, and the server's answers from its data, held back or failed by path.

#include <string>
#include <vector>

#include "game/corporation_door.h"
#include "game/exports.h"
#include "sim/Journal.h"
#include "sim/SimCorporation.h"
#include "sim/SimNetwork.h"
#include "support/SimFixture.h"

using namespace starbase;

namespace {

// Starts a test with the reply entry named, the server on and two corporations: c1 at index 0 with
// one member, c2 at index 1 with none and joined by application. Tests that want to look at
// requests or answer them by hand switch serverOn off first.
class SimCorpServerTest : public SimTest {
protected:
    // One reply as the callback received it. The defaulted comparison lets whole lists of replies
    // be checked with a single EXPECT_EQ.
    struct Told {
        int status;
        std::string data;
        bool operator==(const Told&) const = default;
    };
    // Replies of all requests made through ask(), in order of arrival, which need not be the order
    // of asking.
    std::vector<Told> told;

    void SetUp() override {
        sim.qvAsync.handlerName = sim::SimQVAsync::kHandlerName;
        sim.qvAsync.serverOn = true;
        sim::SimCorpServer::Corporation open;
        // The status of c1 stays at its default, and the joining test relies on that letting the
        // player in at once.
        open.id = "c1";
        open.name = "Blue Star";
        open.members.push_back(sim::SimCorpServer::member("p2", "Bob", "president"));
        sim::SimCorpServer::Corporation byRequest;
        byRequest.id = "c2";
        byRequest.name = "Red";
        byRequest.status = "by_request";
        sim.qvAsync.server.corporations = {open, byRequest};
    }
    // Returns whether the request was accepted, not whether it succeeded; the outcome arrives
    // later in told. The callback holds this fixture's pointer, so it must not be called once the
    // test is over.
    bool ask(const std::string& path, std::map<std::string, std::string> args = {}) {
        return corporation_door::request(path, args, [this](int s, const std::string& d) { told.push_back({s, d}); });
    }
};

TEST_F(SimCorpServerTest, RequestsAreJournalledWithTheirTypedArguments) {
    // With the server off nothing answers by itself, so both requests stay in the list and can be
    // delivered by handle below.
    sim.qvAsync.serverOn = false;
    ASSERT_TRUE(ask("list_all", {{"order_by", "name"}, {"limit", "5"}}));
    ASSERT_TRUE(ask("get", {{"corporation_id", "c1"}}));
    // The map sorts its keys, which puts limit before order_by. The text "5" is sent as the
    // integer 5, and the arguments are cleared before a request so that none leak in from the one
    // before.
    EXPECT_TRUE(sim.journal.inOrder({"QVAsync_clearArgs()", "QVAsync_addArgInt(\"limit\", 5)",
                                     "QVAsync_addArgString(\"order_by\", \"name\")",
                                     "QVAsync_makeRequest(\"/proto_qv_api/corporation/list_all\")", "QVAsync_clearArgs()",
                                     "QVAsync_addArgString(\"corporation_id\", \"c1\")"}));
    ASSERT_EQ(sim.qvAsync.requests.size(), 2u);
    EXPECT_EQ(sim.qvAsync.requests[0].handle, 1);
    EXPECT_EQ(sim.qvAsync.requests[1].handle, 2);
    // order_definition was not given by the caller; it is filled in on the way to the host.
    EXPECT_EQ(sim.qvAsync.requests[0].argsLine(), "limit=5, order_by=\"name\", order_definition=\"descending\"");

    sim.qvAsync.refuse = true;
    EXPECT_FALSE(ask("get", {{"corporation_id", "c1"}}));
    EXPECT_EQ(sim.qvAsync.requests.size(), 2u);

    // replies reach the logic only while its entry is named
    sim.qvAsync.handlerName = "";
    EXPECT_FALSE(sim.qvAsync.deliver(2, host::QVProtocolResponse::sFailed));
    EXPECT_TRUE(told.empty());
    sim.qvAsync.handlerName = sim::SimQVAsync::kHandlerName;
    // The attempt without a named entry did not use the request up, so the same handle can still
    // be delivered.
    EXPECT_TRUE(sim.qvAsync.deliver(2, host::QVProtocolResponse::sFailed));
    EXPECT_EQ(told, (std::vector<Told>{{host::QVProtocolResponse::sFailed, "none"}}));
}

TEST_F(SimCorpServerTest, TheServerAnswersOnTheNextFrame) {
    ASSERT_TRUE(ask("get", {{"corporation_id", "c1"}}));
    EXPECT_TRUE(told.empty()) << "a reply comes between frames";
    sim.frame(0.1);
    EXPECT_EQ(told, (std::vector<Told>{{host::QVProtocolResponse::sCompleted, "corporation c1"}}));
    ask("get", {{"corporation_id", "nowhere"}});
    ask("list_all", {{"limit", "10"}});
    ask("search", {{"query", "blue"}, {"limit", "10"}});
    ask("members_list", {{"corporation_id", "c1"}});
    ask("check_name", {{"name", "Red"}});
    sim.frame(0.1);
    // One frame answers all five waiting requests in the order they were made, and the failure for
    // the unknown id does not hold up the rest. The query "blue" finds "Blue Star", so case is
    // ignored, and "Red" is taken because c2 bears that name.
    EXPECT_EQ(told, (std::vector<Told>{{host::QVProtocolResponse::sCompleted, "corporation c1"},
                                       {host::QVProtocolResponse::sFailed, "none"},
                                       {host::QVProtocolResponse::sCompleted, "2 corporations"},
                                       {host::QVProtocolResponse::sCompleted, "1 corporations"},
                                       {host::QVProtocolResponse::sCompleted, "1 members"},
                                       {host::QVProtocolResponse::sCompleted, "name taken"}}));
}

TEST_F(SimCorpServerTest, JoiningLeavingAndApplying) {
    ask("join_corporation", {{"corporation_id", "c1"}});
    sim.frame(0.1);
    EXPECT_EQ(sim.corporation.info->id, "c1");
    // Bob was there already, so the player makes two; leaving brings the count back to one and
    // empties the player's corporation id.
    EXPECT_EQ(sim.qvAsync.server.corporations[0].members.size(), 2u);
    ask("leave");
    sim.frame(0.1);
    EXPECT_EQ(sim.corporation.info->id, "");
    EXPECT_EQ(sim.qvAsync.server.corporations[0].members.size(), 1u);

    // an application, answered by the corporation's president
    ask("join_corporation", {{"corporation_id", "c2"}});
    sim.frame(0.1);
    EXPECT_EQ(sim.corporation.info->id, "") << "filed, not joined";
    ASSERT_EQ(sim.qvAsync.server.corporations[1].applications.size(), 1u);
    // The invitation id is read from the server's own data, since the acceptance must name the
    // application just filed.
    const std::string invite = sim.qvAsync.server.corporations[1].applications[0].inviteId;
    ask("accept_invitation", {{"invite_id", invite}});
    sim.frame(0.1);
    EXPECT_TRUE(sim.qvAsync.server.corporations[1].applications.empty());
    // c2 began without members, so the single one is the applicant whose application was accepted.
    EXPECT_EQ(sim.qvAsync.server.corporations[1].members.size(), 1u);

    ask("create", {{"name", "Mine"}, {"status", "open"}});
    sim.frame(0.1);
    // Just the last reply is looked at, because told also holds those of the earlier steps.
    EXPECT_EQ(told.back().status, host::QVProtocolResponse::sFailed) << "the player is in one already";
}

TEST_F(SimCorpServerTest, APathsRepliesCanBeHeldBackOrFailed) {
    sim.qvAsync.server.held.insert("get");
    sim.qvAsync.server.failing["list_all"] = host::QVProtocolResponse::sConnectionTimeout;
    ask("get", {{"corporation_id", "c1"}});
    ask("list_all", {{"limit", "10"}});
    // Three frames rather than one show that the held reply is kept back and not merely late; the
    // failing path answers meanwhile, overtaking the request made before it.
    sim.frames(3, 0.1);
    EXPECT_EQ(told, (std::vector<Told>{{host::QVProtocolResponse::sConnectionTimeout, "none"}}));
    // Lifting the hold is enough: the waiting request is answered on the next frame without being
    // asked again.
    sim.qvAsync.server.held.clear();
    sim.frame(0.1);
    EXPECT_EQ(told.size(), 2u);
    EXPECT_EQ(told.back(), (Told{host::QVProtocolResponse::sCompleted, "corporation c1"}));
}

TEST_F(SimCorpServerTest, CancellationsAreRecordedAndTheChatRoomJournalsWhatIsSent) {
    // Keeps the request unanswered, so that it is still open when its handle, 1 as the first one
    // given out, is cancelled.
    sim.qvAsync.serverOn = false;
    ask("get", {{"corporation_id", "c1"}});
    sim.qvAsync.QVAsync_cancelRequest(1);
    EXPECT_EQ(sim.qvAsync.cancelled, (std::vector<int>{1}));

    // The id is set directly instead of joining, since the room address is built from it: "c1"
    // gives "corporation_c1@chat".
    sim.corporation.info->id = "c1";
    sim.chat.game_updateCorporationChatRoomAddress();
    EXPECT_EQ(sim.chat.room, "corporation_c1@chat");
    EXPECT_EQ(sim.chat.addressUpdates, 1);
}

} // namespace
