// The cache and the own corporation: answers from the cache before the call returns, sorted copies,
// the directory sort, the local edits around member and application requests, and the own id.

#include <string>
#include <vector>

#include "corporation_client/CorporationFixture.h"
#include "sim/Journal.h"

using namespace starbase;

namespace corporation_client_test {

namespace {

// A record without a name is written as "-", so a nameless row still takes a visible place in the
// compared order instead of failing on an empty optional.
std::vector<std::string> namesOf(const CorporationList& list) {
    std::vector<std::string> out;
    for (const auto& r : list) out.push_back(r->name.value_or("-"));
    return out;
}
std::vector<std::string> idsOf(const MemberList& list) {
    std::vector<std::string> out;
    for (const auto& m : list) out.push_back(m->playerId);
    return out;
}

// The first two calls find nothing and go to the server; their replies fill the two slots of "c1".
// The next two calls must then answer from those slots, which shows as two answers each while the
// request count stays at 2.
TEST_F(_corporationsTest, CachedAnswersComeBeforeTheCallReturns) {
    Answers<CorporationRecordPtr> records;
    Answers<MemberListPtr> members;
    // nothing cached: each asks the server, and testing a slot makes no cache entry
    EXPECT_TRUE(corporations::getCorporationInfoCached("c1", records.callback()));
    // The record and the member list are separate slots of one corporation, so a miss on one says
    // nothing about the other and each sends its own request.
    EXPECT_TRUE(corporations::getCorporationMemberListCached("c1", members.callback()));
    EXPECT_EQ(sim.qvAsync.requests.size(), 2u);
    EXPECT_TRUE(client().cache.empty());
    // The replies name handles 1 and 2, which relies on handles being counted from 1 in the order
    // of sending.
    reply(1, sCompleted, corporation("c1", "Blue"));
    reply(2, sCompleted, memberList("c1", {{"p1", "Ann", "president"}}));

    EXPECT_TRUE(corporations::getCorporationInfoCached("c1", records.callback()));
    EXPECT_TRUE(corporations::getCorporationMemberListCached("c1", members.callback()));
    EXPECT_EQ(sim.qvAsync.requests.size(), 2u);
    ASSERT_EQ(records.got.size(), 2u);
    // The pairs compare pointers, so this asks for the cached object itself and not for an equal
    // copy.
    EXPECT_EQ(records.got[1], std::make_pair(sCompleted, client().cache.at("c1").info));
    ASSERT_EQ(members.got.size(), 2u);
    EXPECT_EQ(members.got[1], std::make_pair(sCompleted, client().cache.at("c1").members_list));
}

// A cached application list is used only when its size equals the limit asked for. A shorter list
// does not tell whether more applicants have come since, so it costs a request even if it is in
// fact complete.
TEST_F(_corporationsTest, CachedApplicationsAnswerOnlyWithExactlyTheLimit) {
    // Applications are stored under the own corporation, so the id has to be set before the first
    // reply arrives; without it the list would not be kept at all.
    _corporations::setOurCorporationId("own");
    std::vector<M> applicants;
    // i runs from 0 to 48, which makes 49 applicants, "p0" to "p48", one short of the limit of 50.
    for (int i = 0; i < 49; ++i) applicants.push_back({"p" + std::to_string(i), "n", "manager", 0, "inv-" + std::to_string(i)});
    corporations::getApplicationList("own", 50, nullptr);
    replyLast(memberList("own", applicants));
    Answers<MemberListPtr> answers;
    // Counted after the filling request, so that only what the cached calls send is measured.
    const std::size_t sent = sim.qvAsync.requests.size();
    corporations::getApplicationListCached("own", 50, answers.callback());
    EXPECT_EQ(sim.qvAsync.requests.size(), sent + 1) << "49 of 50 asks the server";
    EXPECT_TRUE(answers.got.empty());

    // The fiftieth applicant arrives in the reply to the cached call's own request. That reply
    // answers the waiting callback and also refills the cache, which the next call then finds
    // full.
    applicants.push_back({"p49", "n", "manager", 0, "inv-49"});
    replyLast(memberList("own", applicants));
    ASSERT_EQ(answers.got.size(), 1u);
    corporations::getApplicationListCached("own", 50, answers.callback());
    // The count is still one above the start, so the second cached call added no request, and its
    // answer is there before any further reply.
    EXPECT_EQ(sim.qvAsync.requests.size(), sent + 1) << "50 of 50 answers at once";
    ASSERT_EQ(answers.got.size(), 2u);
    EXPECT_EQ(answers.got[1].second->size(), 50u);
}

// Sorting must touch neither the order nor the records of the cache. The test therefore edits what
// it was given and then looks at the cache again.
TEST_F(_corporationsTest, SortedMemberListsAreIndependentCopies) {
    corporations::getCorporationMemberList("c1", nullptr);
    // Trophies of 5, 9 and 7 in server order sort to p2, p3, p1, which differs from the cached
    // order, so a sort in place would show.
    replyLast(memberList("c1", {{"p1", "Ann", "manager", 5}, {"p2", "Bob", "manager", 9}, {"p3", "Cid", "manager", 7}}));
    Answers<MemberListPtr> answers;
    EXPECT_TRUE(corporations::getMembersListByTrophiesCached("c1", answers.callback()));
    ASSERT_EQ(answers.got.size(), 1u) << "answered inside the call";
    const MemberListPtr copies = answers.got[0].second;
    EXPECT_EQ(idsOf(*copies), (std::vector<std::string>{"p2", "p3", "p1"}));
    (*copies)[0]->trophies = 0;
    (*copies)[0]->name = "changed";
    // Bob is first in the sorted copy but at index 1 in the cache. His cached 9 and his name
    // survive the edits above only because the records were copied too, not just the list of
    // pointers.
    EXPECT_EQ(cachedMembers("c1")[1]->trophies, 9);
    EXPECT_EQ(cachedMembers("c1")[1]->name, "Bob");
    EXPECT_EQ(idsOf(cachedMembers("c1")), (std::vector<std::string>{"p1", "p2", "p3"})) << "the cache keeps server order";

    // the plain variants ask the server and sort what it answers
    corporations::getMembersListByTroopsDonated("c1", answers.callback());
    // Two requests are now open with one callback. The one for donated troops has the handle
    // before the last and the one for contributions has the last, which is how the replies below
    // tell them apart.
    corporations::getContributionsList("c1", answers.callback());
    reply(lastHandle() - 1, sCompleted, memberList("c1", {{"p1", "Ann", "manager", 1}, {"p2", "Bob", "manager", 3}}));
    reply(lastHandle(), sFailed);
    ASSERT_EQ(answers.got.size(), 3u);
    EXPECT_EQ(idsOf(*answers.got[1].second), (std::vector<std::string>{"p2", "p1"}));
    // A failed reply brings no list, so the sorting step has to pass the status on with a null
    // pointer instead of reading through it.
    EXPECT_EQ(answers.got[2], std::make_pair(sFailed, MemberListPtr{}));
}

// Missing values, equal values, mixed case, an unknown field and an unknown direction all need a
// defined place. A comparison that is no strict order would make std::sort undefined, so changes
// to it should keep every row of this table.
TEST_F(_corporationsTest, TheDirectorySortIsAStrictOrderWithTiesByName) {
    // Builds a fresh list from name and trophies; either may be absent, and an absent one stays an
    // empty optional in the record.
    const auto list = [](std::vector<std::pair<std::optional<std::string>, std::optional<int>>> rows) {
        auto l = std::make_shared<CorporationList>();
        for (auto& [name, trophies] : rows) {
            auto r = std::make_shared<CorporationRecord>();
            r->name = name;
            r->trophies = trophies;
            // Named rows start with a capital "M" and the nameless one has a small "m". By plain
            // bytes "M-apple" would come before "m", so the expected order holds only if both
            // sides are lower-cased first.
            r->motto = name ? "M-" + *name : std::string("m");
            l->push_back(r);
        }
        return l;
    };
    struct Case {
        const char* field;
        const char* direction;
        std::vector<std::string> order;
    };
    // The input holds three rows with 50 trophies, one with 10 and one with neither name nor
    // trophies. Descending by trophies gives the three 50s by name, then "date" with 10, then the
    // nameless row; ascending moves the last two to the front but keeps the 50s in the same name
    // order.
    const std::vector<Case> cases = {
        {"trophies", "descending", {"apple", "Banana", "cherry", "date", "-"}}, // a missing value is lowest
        {"trophies", "ascending", {"-", "date", "apple", "Banana", "cherry"}}, // ties by name in either direction
        {"name", "ascending", {"-", "apple", "Banana", "cherry", "date"}},      // "B" after "a": case is ignored
        {"name", "sideways", {"date", "cherry", "Banana", "apple", "-"}},      // any other direction is descending
        {"motto", "ascending", {"-", "apple", "Banana", "cherry", "date"}},    // texts lower-cased: "m" before "m-apple"
        {"colour", "ascending", {"-", "apple", "Banana", "cherry", "date"}},    // an unknown field: by name alone
    };
    for (const auto& c : cases) {
        // The list is built again for each case, because the sort reorders it and the next case
        // would otherwise start from sorted rows.
        auto l = list({{"cherry", 50}, {std::nullopt, std::nullopt}, {"Banana", 50}, {"date", 10}, {"apple", 50}});
        // Keeps the original pointer for comparison with the returned one, so a sort that handed
        // back a new list would fail here.
        const auto same = l;
        EXPECT_EQ(corporations::sortCorporationsList(l, c.field, c.direction), same) << "sorted in place";
        EXPECT_EQ(namesOf(*l), c.order) << c.field << " " << c.direction;
    }
}

// No reply is given for the requests in the table, so whatever changes in the cached list was
// changed at the time of sending. The edit depends on the player's own position and on the target,
// while the request goes out in each case.
TEST_F(_corporationsTest, LocalEditsAroundMemberRequests) {
    // "player-1" is the player
    struct Case {
        const char* what;
        const char* ownPosition;
        std::function<bool()> send;
        const char* target;
        std::optional<corpPosition::Position> after; // none: removed
    };
    // In these cases only a president's kick removes a member, and not when the target is the
    // player. A top manager's promotion lifts a manager to top_manager and goes no higher, and a
    // demotion takes effect for a president but not for a top manager.
    const std::vector<Case> cases = {
        {"a president kicks a member", "president", [] { return corporations::kickMember("p2", nullptr); }, "p2", std::nullopt},
        {"a president kicks themself", "president", [] { return corporations::kickMember("player-1", nullptr); }, "player-1",
         corpPosition::president},
        {"a top manager kicks", "top_manager", [] { return corporations::kickMember("p2", nullptr); }, "p2", corpPosition::manager},
        {"a top manager promotes a manager", "top_manager", [] { return corporations::promoteMember("p2", nullptr); }, "p2",
         corpPosition::top_manager},
        {"a top manager promotes a top manager", "top_manager", [] { return corporations::promoteMember("p3", nullptr); }, "p3",
         corpPosition::top_manager},
        {"a manager promotes", "manager", [] { return corporations::promoteMember("p2", nullptr); }, "p2", corpPosition::manager},
        {"a president demotes a top manager", "president", [] { return corporations::demoteMember("p3", nullptr); }, "p3",
         corpPosition::manager},
        {"a top manager demotes", "top_manager", [] { return corporations::demoteMember("p3", nullptr); }, "p3",
         corpPosition::top_manager},
    };
    for (const auto& c : cases) {
        // Sets up the same three members anew, with only the player's position differing, so an
        // edit from one case cannot leak into the next. The request count is taken afterwards to
        // leave out anything the setup sends.
        ownCorporationWith({{"player-1", "Me", c.ownPosition}, {"p2", "Bob", "manager"}, {"p3", "Cid", "top_manager"}});
        const std::size_t sent = sim.qvAsync.requests.size();
        EXPECT_TRUE(c.send()) << c.what;
        EXPECT_EQ(sim.qvAsync.requests.size(), sent + 1) << c.what << ": the request goes whatever the edit";
        const auto& members = cachedMembers("own");
        const auto it = std::find_if(members.begin(), members.end(), [&](const auto& m) { return m->playerId == c.target; });
        // A removed target leaves the iterator at the end, so the loop has to go on to the next
        // case before the position is read through it.
        if (!c.after) {
            EXPECT_EQ(it, members.end()) << c.what;
            continue;
        }
        ASSERT_NE(it, members.end()) << c.what;
        EXPECT_EQ((*it)->position, *c.after) << c.what;
    }
}

// The cached list holds p2 but not the player, so there is no own position to judge the edit by.
// Both edits are then skipped, while the requests still go out.
TEST_F(_corporationsTest, NoOwnMemberRecordMakesNoEdit) {
    ownCorporationWith({{"p2", "Bob", "manager"}});
    EXPECT_TRUE(corporations::kickMember("p2", nullptr));
    EXPECT_TRUE(corporations::promoteMember("p2", nullptr));
    EXPECT_EQ(cachedMembers("own").size(), 1u);
    EXPECT_EQ(cachedMembers("own")[0]->position, corpPosition::manager);
    // The path of the promotion shows that it was sent although nothing was edited.
    EXPECT_EQ(lastRequest().path, "/proto_qv_api/corporation/promote");
}

// Accepting moves the applicant from the applications to the members at the time of sending, and
// rejecting only removes it. Applicants are found by application id, not by player id.
TEST_F(_corporationsTest, AnsweredApplicationsLeaveTheCachedList) {
    ownCorporationWith({{"player-1", "Me", "president"}});
    corporations::getApplicationList("own", 10, nullptr);
    replyLast(memberList("own", {{"p4", "Dee", "manager", 3, "inv-4"}, {"p5", "Eve", "manager", 4, "inv-5"}}));

    EXPECT_TRUE(corporations::acceptApplication("inv-9", nullptr));
    EXPECT_EQ(lastRequest().argsLine(), "invite_id=\"inv-9\"") << "an unknown id still goes out";
    EXPECT_EQ(cachedApplications("own").size(), 2u);
    EXPECT_EQ(cachedMembers("own").size(), 1u);

    // Held before the call, because accepting takes the record out of this list; the comparison
    // below is then one of pointers.
    const auto dee = cachedApplications("own")[0];
    EXPECT_TRUE(corporations::acceptApplication("inv-4", nullptr));
    ASSERT_EQ(cachedMembers("own").size(), 2u);
    EXPECT_EQ(cachedMembers("own")[1], dee) << "the record itself, at the end";
    // The moved record keeps its application id, so a set id does not mean that a record is still
    // an applicant.
    EXPECT_EQ(cachedMembers("own")[1]->applicationId, "inv-4");
    EXPECT_EQ(idsOf(cachedApplications("own")), (std::vector<std::string>{"p5"}));

    EXPECT_TRUE(corporations::rejectApplication("inv-5", nullptr));
    EXPECT_TRUE(cachedApplications("own").empty());
    EXPECT_EQ(cachedMembers("own").size(), 2u);
    // never rolled back, whatever the reply
    reply(lastHandle(), sFailed);
    // The failed reply to the rejection does not bring p5 back; the list stays as it was edited
    // until a new one is fetched.
    EXPECT_TRUE(cachedApplications("own").empty());
}

// The first read settles the value even when the host has none: the "" read here is kept as no
// corporation. After that only the client's own setter changes the answer.
TEST_F(_corporationsTest, TheOwnIdIsReadFromTheHostOnce) {
    info().id = "";
    EXPECT_EQ(corporations::getOurCorporationId(), std::nullopt);
    info().id = "later";
    EXPECT_EQ(corporations::getOurCorporationId(), std::nullopt) << "a change of the host's id is not seen";

    // The setter updates both sides, the client's kept id and the host's text, so the two agree
    // again after the unseen change.
    _corporations::setOurCorporationId("c7");
    EXPECT_EQ(corporations::getOurCorporationId(), "c7");
    EXPECT_EQ(info().id, "c7");
}

// Leaving the chat of a former corporation takes two steps, dropping the messages already received
// and asking for a new room address. The test starts with three messages waiting in the room of
// "c7" so that both can be seen.
TEST_F(_corporationsTest, SettingNoCorporationEmptiesTheChatAndAsksForTheRoomAgain) {
    info().id = "c7";
    sim.chat.game_updateCorporationChatRoomAddress();
    for (int i = 0; i < 3; ++i) sim.chat.receive({});
    // The counter and the journal mark are taken after the setup, which has itself asked for an
    // address once.
    const int updates = sim.chat.addressUpdates;
    const auto mark = sim.journal.mark();
    _corporations::setOurCorporationId(std::nullopt);
    EXPECT_EQ(info().id, "");
    // False means that no message is left, so all three were dropped and not just the first.
    EXPECT_FALSE(chat::getNextMessage(nullptr));
    EXPECT_EQ(sim.chat.addressUpdates, updates + 1);
    EXPECT_EQ(countSince(mark, "game_updateCorporationChatRoomAddress()"), 1u);
    EXPECT_EQ(sim.chat.room, "");
    // the host's "" is none too
    _corporations::setOurCorporationId("");
    // Setting "" reads back as none, just as std::nullopt does, so callers never meet a present
    // but empty id.
    EXPECT_EQ(corporations::getOurCorporationId(), std::nullopt);
}

// Unlike the id, the position and the name are not kept by the client: a change made directly in
// the host's info shows at the next read.
TEST_F(_corporationsTest, PositionAndName) {
    EXPECT_EQ(corporations::getOurPosition(), std::nullopt);
    info().position = "top_manager";
    EXPECT_EQ(corporations::getOurPosition(), corpPosition::top_manager) << "read from the host at each use";
    info().position = "chief";
    // A text that is no known position counts as manager, while an empty one, as at the start,
    // counts as no position.
    EXPECT_EQ(corporations::getOurPosition(), corpPosition::manager);
    _corporations::setOurPosition(corpPosition::president);
    EXPECT_EQ(info().position, "president");
    _corporations::setOurPosition(std::nullopt);
    EXPECT_EQ(info().position, "");

    info().name = "Blue";
    // Empty and missing names are both ignored, so this setter cannot clear the name; setting no
    // position, in contrast, empties the text.
    _corporations::setOurCorporationName("");
    _corporations::setOurCorporationName(std::nullopt);
    EXPECT_EQ(info().name, "Blue");
    EXPECT_EQ(_corporations::getOutCorporationName(), "Blue");
    _corporations::setOurCorporationName("Red");
    EXPECT_EQ(info().name, "Red");

    // Numbers and texts outside the known positions fall back to manager in both directions, so
    // neither conversion has a failing case.
    EXPECT_EQ(corporations::corpPositionToString(7), "manager");
    EXPECT_EQ(corporations::corpPositionFromString(""), corpPosition::manager);
    EXPECT_EQ(_corporations::corpStatusToString(corpStatus::closed), "locked");
    EXPECT_EQ(_corporations::corpStatusToString(0), "open");
    // The text for a closed corporation is "locked", so "closed" is an unknown word here and falls
    // back to open.
    EXPECT_EQ(_corporations::corpStatusFromString("closed"), corpStatus::open);
}

} // namespace

} // namespace corporation_client_test
