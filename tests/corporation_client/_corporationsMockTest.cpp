// The replies the client makes up itself, friends' corporations and the war: drawn from the seeded
// generator after a delay on the world's timers, never sent to the host.

#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "core/Game.h"
#include "corporation_client/CorporationFixture.h"
#include "sim/Journal.h"

using namespace starbase;

namespace corporation_client_test {

namespace {

// Draws evenly from 1 to k and advances the caller's generator. The seed search below predicts a
// reply only as long as the client draws from the same kind of distribution in the same order.
long long draw(std::mt19937& g, long long k) { return std::uniform_int_distribution<long long>(1, k)(g); }

// A seed whose first draws are the ones wanted, for the reply about to be made.
std::uint32_t seedFor(const std::function<bool(std::mt19937&)>& wanted) {
    // The search has no upper bound: a condition that no seed can meet would never return. Each
    // seed gets a new generator, so the condition judges the first draws after seeding.
    for (std::uint32_t seed = 1;; ++seed) {
        std::mt19937 g(seed);
        if (wanted(g)) return seed;
    }
}
// The first draw decides whether the reply completes (1 to 9) and the second whether there is a
// war (1). The second is taken only if the first passes, which keeps the draws in step with the
// reply.
const auto completedWar = [](std::mt19937& g) { return draw(g, 10) != 10 && draw(g, 2) == 1; };

// The made-up reply takes another way than the sent requests: it has no pending entry, no host
// call, no log line and no cache entry. It still must not answer inside the call.
TEST_F(_corporationsTest, FriendsCorporationsAreMadeUpAfterADelay) {
    Answers<CorporationListPtr> answers;
    const auto mark = sim.journal.mark();
    // Seeded directly before the call, because a draw in between would shift the sequence and the
    // reply might not complete.
    game().random().seed(seedFor([](std::mt19937& g) { return draw(g, 10) != 10; }));
    EXPECT_TRUE(corporations::getFriendsCorporationsList("trophies", false, 2, answers.callback()));
    // Nine frames of 0.1 make 0.9 seconds, just short of the shortest delay.
    sim.frames(9, 0.1);
    EXPECT_TRUE(answers.got.empty()) << "a second at least";
    waitForASimulatedReply();
    ASSERT_EQ(answers.got.size(), 1u);
    EXPECT_EQ(answers.got[0].first, sCompleted);
    const auto& list = *answers.got[0].second;
    ASSERT_EQ(list.size(), 2u) << "the limit, below 3 + r(10)";
    EXPECT_GE(*list[0]->trophies, *list[1]->trophies);
    for (const auto& c : list) {
        EXPECT_TRUE(c->friendName && c->friendId);
        EXPECT_GE(c->friendName->size(), 6u);
        EXPECT_TRUE(c->logo && (*c->logo->bg_color & 0xFF) == 0xFF);
        EXPECT_LE(*c->members, *c->capacity);
        EXPECT_FALSE(c->messageOfTheDay);
    }
    EXPECT_EQ(countSince(mark, "QVAsync_"), 0u) << "nothing goes to the host";
    EXPECT_TRUE(logsSince(mark).empty());
    EXPECT_TRUE(client().pending.empty());
    EXPECT_TRUE(client().cache.empty());
}

// No outcome is forced here, so a round may end without completing; such a round must bring a null
// list and is not checked further.
TEST_F(_corporationsTest, EveryCompletedFriendsListIsSortedWithTiesByName) {
    for (int round = 0; round < 30; ++round) {
        Answers<CorporationListPtr> answers;
        corporations::getFriendsCorporationsList("status", true, 50, answers.callback());
        waitForASimulatedReply();
        ASSERT_EQ(answers.got.size(), 1u);
        if (answers.got[0].first != sCompleted) {
            EXPECT_EQ(answers.got[0].second, nullptr);
            continue;
        }
        const auto& list = *answers.got[0].second;
        // 3 + r(10) lies between 4 and 13, and the limit of 50 never cuts it.
        EXPECT_GE(list.size(), 4u);
        EXPECT_LE(list.size(), 13u);
        for (std::size_t i = 1; i < list.size(); ++i) {
            EXPECT_LE(*list[i - 1]->status, *list[i]->status);
            if (*list[i - 1]->status == *list[i]->status) {
                EXPECT_LE(*list[i - 1]->name, *list[i]->name);
            }
        }
    }
}

// A first draw of 10 has a chance of one in ten and the second draw halves it, which gives one in
// twenty for each outcome. Neither brings a war record.
TEST_F(_corporationsTest, OneReplyInTwentyIsCancelledAndOneFails) {
    struct Case {
        long long second;
        ReplyStatus status;
    };
    for (const auto& c : {Case{2, sCancelled}, Case{1, sFailed}})
        EXPECT_EQ(simulatedWar(seedFor([&](std::mt19937& g) { return draw(g, 10) == 10 && draw(g, 2) == c.second; })),
                  std::make_pair(c.status, WarInfoPtr{}));
}

TEST_F(_corporationsTest, TheWarWithTheOwnCorporationCached) {
    // The player stands second in the list, so a war that simply took the first member as the
    // player would fail.
    ownCorporationWith({{"p2", "Bob", "manager", 1}, {"player-1", "Me", "president", 100}});
    corporations::getCorporationInfo("own", nullptr);
    replyLast(corporation("own", "Blue"));
    const CorporationRecordPtr cached = client().cache.at("own").info;
    const CorporationMemberRecordPtr self = cachedMembers("own")[1];

    // The reply uses the cached record and members of the own corporation, so both have to be in
    // place before it is made.
    const WarInfoPtr war = simulatedWar(seedFor(completedWar)).second;
    ASSERT_TRUE(war && war->activeWar);
    EXPECT_GE(war->timeLeft, 1);
    ASSERT_EQ(war->corporations->size(), 4u);
    EXPECT_EQ(war->playerInfo, self);
    int own = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        const auto& c = (*war->corporations)[i];
        if (i > 0) {
            // The rows run from most to fewest war points, and a row without a value counts as 0.
            EXPECT_LE(c->warpoints.value_or(0), (*war->corporations)[i - 1]->warpoints.value_or(0));
        }
        const bool isOwn = c->corporationId == "own";
        own += isOwn;
        ASSERT_TRUE(c->topPlayers);
        // The own corporation has one row more than the others, and the player's cached record
        // itself appears in it exactly once.
        EXPECT_EQ(c->topPlayers->size(), isOwn ? 4u : 3u);
        EXPECT_EQ(std::count(c->topPlayers->begin(), c->topPlayers->end(), self), isOwn ? 1 : 0);
        for (std::size_t j = 1; j < c->topPlayers->size(); ++j)
            EXPECT_GE((*c->topPlayers)[j - 1]->warpoints, (*c->topPlayers)[j]->warpoints);
        if (isOwn) {
            // The war adds top players to its row. On the shared record these would end up in the
            // cache, which the last two checks rule out.
            EXPECT_NE(c, cached) << "the war's row is a copy";
        }
    }
    EXPECT_EQ(own, 1);
    EXPECT_FALSE(cached->topPlayers) << "the cached record is unchanged";
    EXPECT_EQ(cached->warpoints, 0);
}

// The member list is cached but the corporation's record is not. The player is still found, yet
// the own corporation has no row and four others fill the war.
TEST_F(_corporationsTest, TheWarWithoutTheOwnCorporationsRecord) {
    ownCorporationWith({{"player-1", "Me", "manager", 5}});
    const WarInfoPtr war = simulatedWar(seedFor(completedWar)).second;
    ASSERT_TRUE(war && war->activeWar);
    ASSERT_EQ(war->corporations->size(), 4u);
    EXPECT_EQ(war->playerInfo, cachedMembers("own")[0]);
    for (const auto& c : *war->corporations) {
        EXPECT_NE(c->corporationId, "own");
        EXPECT_EQ(c->topPlayers->size(), 3u);
    }

    // no war: its own shape
    const WarInfoPtr peace = simulatedWar(seedFor([](std::mt19937& g) { return draw(g, 10) != 10 && draw(g, 2) == 2; })).second;
    // Without a war the reply still completes, with the past results filled in and no list of
    // corporations, so readers must test activeWar first.
    ASSERT_TRUE(peace);
    EXPECT_FALSE(peace->activeWar);
    EXPECT_GE(peace->won, 1);
    EXPECT_GE(peace->streak, 1);
    EXPECT_GE(peace->nextReward, 1);
    EXPECT_FALSE(peace->corporations);
}

// The wait hangs on the world's timers, so a new world ends it without any answer, not even a
// failed or cancelled one.
TEST_F(_corporationsTest, ANewWorldDropsAWaitingReply) {
    Answers<WarInfoPtr> answers;
    corporations::getWarInfo(answers.callback());
    game().beginWorld();
    waitForASimulatedReply();
    EXPECT_TRUE(answers.got.empty());
}

} // namespace

} // namespace corporation_client_test
