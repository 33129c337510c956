// The corporation protocol: what goes on the wire for every sent path, what each reply does to the
// cache and the own corporation, the statuses, cancelling, and the replies the client cannot read.

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "corporation_client/CorporationFixture.h"
#include "sim/Journal.h"

using namespace starbase;

namespace corporation_client_test {

namespace {

// Makes a text argument and leaves the integer flag at its default. Together with the next helper
// it lets the tables check the type of an argument as well as its value.
sim::SimArg s(const std::string& name, const std::string& value) {
    sim::SimArg a;
    a.name = name;
    a.text = value;
    return a;
}
// Makes an integer argument; the flag matters, since the same number sent as text is a different
// argument.
sim::SimArg i(const std::string& name, long long value) {
    sim::SimArg a;
    a.name = name;
    a.integer = true;
    a.number = value;
    return a;
}

constexpr const char* kPrefix = "/proto_qv_api/corporation/";

// Each row sends one request and compares its path and full argument list. Nothing is answered, so
// the requests pile up as pending and can be counted at the end.
TEST_F(_corporationsTest, EverySentPathGoesOutWithItsTypedArguments) {
    info().id = "own";
    // The six values go out as background 1, foreground 2 and shape 3, followed by their colours
    // 3, 10 and 4. The shapes travel as integers and the colours as text, as the expected
    // arguments below show.
    const auto logo = _corporations::logo(1, 2, 3, 3, 10, 4);
    // Only two of the logo's fields are set here. The unset ones must be left out of the request,
    // not sent as 0.
    std::optional<CorporationLogoRecord> partLogo = CorporationLogoRecord{};
    partLogo->bg = 5;
    partLogo->fg_color = 6;
    struct Case {
        const char* what;
        // The calls are kept as functions and run later in the loop, so each row can be counted
        // and journalled on its own.
        std::function<bool()> send;
        std::string path;
        std::vector<sim::SimArg> args; // in the order they are added
    };
    // The arguments that create and update share, without the leading logo_bg. The comparison is
    // by position, so the order counts; in this table the names run alphabetically.
    const std::vector<sim::SimArg> created = {
        s("logo_bg_color", "3"), i("logo_fg", 2),         s("logo_fg_color", "10"), i("logo_shape", 3),
        s("logo_shape_color", "4"), s("message_of_the_day", "hi"), i("min_trophies", 200), s("motto", "m"),
        s("name", "Blue"),       s("playerId", "player-1"), s("status", "by_request"), s("website", "w")};
    std::vector<sim::SimArg> createArgs = {i("logo_bg", 1)};
    createArgs.insert(createArgs.end(), created.begin(), created.end());
    // An update differs from a creation only by change_logo and corporation_id, which come before
    // logo_bg; this is why that argument is kept out of the shared part.
    std::vector<sim::SimArg> updateArgs = {i("change_logo", 1), s("corporation_id", "own"), i("logo_bg", 1)};
    updateArgs.insert(updateArgs.end(), created.begin(), created.end());
    // A missing value leaves its argument out, while a given 0 is sent, as min_trophies shows. The
    // status always goes with a creation, and the unknown 99 becomes "open". The player is named
    // playerId when creating or updating, but the target of a member request is player_id.
    const std::vector<Case> cases = {
        {"check_name", [] { return corporations::checkCorporationNameAvailability("Blue", nullptr); }, "check_name", {s("name", "Blue")}},
        {"get", [] { return corporations::getCorporationInfo("c9", nullptr); }, "get", {s("corporation_id", "c9")}},
        {"members_list", [] { return corporations::getCorporationMemberList("c9", nullptr); }, "members_list", {s("corporation_id", "c9")}},
        {"create", [&] { return corporations::createCorporation("Blue", "m", "hi", "w", logo, corpStatus::byRequest, 200, nullptr); },
         "create", createArgs},
        {"create, none given", [] { return corporations::createCorporation(std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                                                                              std::nullopt, 99, std::nullopt, nullptr); },
         "create", {s("playerId", "player-1"), s("status", "open")}},
        {"create, a logo in part", [&] { return corporations::createCorporation("B", std::nullopt, std::nullopt, std::nullopt, partLogo,
                                                                                  corpStatus::closed, 0, nullptr); },
         "create", {i("logo_bg", 5), s("logo_fg_color", "6"), i("min_trophies", 0), s("name", "B"), s("playerId", "player-1"),
                    s("status", "locked")}},
        {"update", [&] { return corporations::editOurCorporation("Blue", "m", "hi", "w", logo, corpStatus::byRequest, 200, nullptr); },
         "update", updateArgs},
        {"leave", [] { return corporations::leaveCorporation(nullptr); }, "leave", {s("corporation_id", "own")}},
        {"promote", [] { return corporations::promoteMember("p7", nullptr); }, "promote", {s("corporation_id", "own"), s("player_id", "p7")}},
        {"demote", [] { return corporations::demoteMember("p7", nullptr); }, "demote", {s("corporation_id", "own"), s("player_id", "p7")}},
        {"kick", [] { return corporations::kickMember("p7", nullptr); }, "kick", {s("corporation_id", "own"), s("player_id", "p7")}},
        {"join_corporation", [] { return corporations::joinCorporation("c9", nullptr); }, "join_corporation", {s("corporation_id", "c9")}},
        {"list_all", [] { return corporations::getCorporationsList("trophies", true, 50, nullptr); }, "list_all",
         {i("limit", 50), s("order_by", "trophies"), s("order_definition", "ascending")}},
        {"search", [] { return corporations::getCorporationsListBySearch("name", false, 20, "blu", nullptr); }, "search",
         {i("limit", 20), s("order_by", "name"), s("order_definition", "descending"), s("query", "blu")}},
        {"invitation_list", [] { return corporations::getApplicationList("own", 50, nullptr); }, "invitation_list",
         {s("corporation_id", "own"), i("limit", 50)}},
        {"accept_invitation", [] { return corporations::acceptApplication("inv-1", nullptr); }, "accept_invitation", {s("invite_id", "inv-1")}},
        {"reject_invitation", [] { return corporations::rejectApplication("inv-1", nullptr); }, "reject_invitation", {s("invite_id", "inv-1")}},
    };
    // The set counts different paths: 17 rows, of which three are creations, leave 15.
    std::set<std::string> paths;
    for (const auto& c : cases) {
        const std::size_t before = sim.qvAsync.requests.size();
        const auto mark = sim.journal.mark();
        EXPECT_TRUE(c.send()) << c.what;
        ASSERT_EQ(sim.qvAsync.requests.size(), before + 1) << c.what;
        EXPECT_EQ(lastRequest().path, kPrefix + c.path) << c.what;
        EXPECT_EQ(lastRequest().args, c.args) << c.what << ": " << lastRequest().argsLine();
        // The arguments are gathered in the host before the request is made, so they have to be
        // cleared once for each request or the previous one's would go along.
        EXPECT_EQ(countSince(mark, "QVAsync_clearArgs()"), 1u) << c.what;
        paths.insert(c.path);
    }
    EXPECT_EQ(paths.size(), 15u);
    // every request went out with its own handle and waits for its reply
    EXPECT_EQ(client().pending.size(), cases.size());
}

// The requests fall into two groups when there is no own corporation: leave and update go out
// without the id, whereas promote, demote and kick stop before sending.
TEST_F(_corporationsTest, WithoutAnOwnCorporation) {
    StatusAnswers answers;
    // leave and update go out all the same, without the id
    EXPECT_TRUE(corporations::leaveCorporation(answers.callback()));
    // The id is the only argument of this request, so nothing remains of it.
    EXPECT_TRUE(lastRequest().args.empty());
    EXPECT_TRUE(corporations::editOurCorporation("n", std::nullopt, std::nullopt, std::nullopt, std::nullopt, 1, std::nullopt,
                                                 answers.callback()));
    // change_logo is sent as 1 even though no logo was given, and the other missing values are
    // left out.
    EXPECT_EQ(lastRequest().argsLine(), "change_logo=1, name=\"n\", playerId=\"player-1\", status=\"open\"");
    // the member requests send nothing and never answer
    const std::size_t sent = sim.qvAsync.requests.size();
    // The false result is the only sign the caller gets. The callback is dropped, so code that
    // waits for it has to check the result.
    EXPECT_FALSE(corporations::promoteMember("p7", answers.callback()));
    EXPECT_FALSE(corporations::demoteMember("p7", answers.callback()));
    EXPECT_FALSE(corporations::kickMember("p7", answers.callback()));
    EXPECT_EQ(sim.qvAsync.requests.size(), sent);
    // Five seconds of frames give a delayed answer the time to show up, should one have been
    // queued.
    sim.frames(5, 1);
    EXPECT_TRUE(answers.got.empty());
    // The two left are the leave and the update, which were sent and not answered here.
    EXPECT_EQ(client().pending.size(), 2u);
}

// The host turns the request down after it was made, in contrast to the calls that stop before
// sending. For the caller it looks the same: false and no answer.
TEST_F(_corporationsTest, ARequestTheHostRefusesNeverAnswers) {
    sim.qvAsync.refuse = true;
    Answers<CorporationRecordPtr> answers;
    EXPECT_FALSE(corporations::getCorporationInfo("c1", answers.callback()));
    EXPECT_TRUE(sim.journal.contains("QVAsync_makeRequest(\"/proto_qv_api/corporation/get\")"));
    // No entry may stay behind for a refused request, since no reply would ever remove it.
    EXPECT_TRUE(client().pending.empty());
    reply(1, sCompleted, corporation("c1", "x")); // no request of that handle
    EXPECT_TRUE(answers.got.empty());
}

// The log line is written before the handle is looked up, so stray and repeated replies are logged
// too, three lines in all, though only one of them reaches a callback.
TEST_F(_corporationsTest, TheReplyEntryLogsEachReplyAndIgnoresOnesItDidNotAskFor) {
    Answers<CorporationRecordPtr> answers;
    corporations::getCorporationInfo("c1", answers.callback());
    const int handle = lastHandle();
    const auto mark = sim.journal.mark();
    // The stray reply names the same corporation with another name; if it were matched by content
    // instead of by handle, "stray" would be the answer.
    reply(handle + 5, sCompleted, corporation("c1", "stray"));
    reply(handle, sCompleted, corporation("c1", "Blue"));
    // The entry goes away with the first reply, so a repeated one finds nothing and the callback
    // runs only once.
    reply(handle, sCompleted, corporation("c1", "again")); // answered already
    EXPECT_EQ(logsSince(mark), (std::vector<std::string>{"onRequestFinished " + std::to_string(handle + 5) + " QVProtocolResponse.sCompleted",
                                                         "onRequestFinished " + std::to_string(handle) + " QVProtocolResponse.sCompleted",
                                                         "onRequestFinished " + std::to_string(handle) + " QVProtocolResponse.sCompleted"}));
    ASSERT_EQ(answers.got.size(), 1u);
    EXPECT_EQ(answers.got[0].second->name, "Blue");
    EXPECT_TRUE(client().pending.empty());
}

// Each reply carries a complete and readable record, so if nothing is stored it is because of the
// status alone.
TEST_F(_corporationsTest, StatusesOtherThanCompletedAnswerWithNothingAndChangeNothing) {
    // The record asked for is the own one, which a completed reply would mirror to the host; the
    // empty name at the end of the loop therefore means something.
    info().id = "own";
    struct Case {
        ReplyStatus status;
        const char* line;
    };
    // 17 is none of the known statuses. It gets a line of its own in the log, but the callback
    // still receives the number unchanged.
    const std::vector<Case> cases = {{sFailed, "QVProtocolResponse.sFailed"},
                                     {sCancelled, "QVProtocolResponse.sCancelled"},
                                     {host::QVProtocolResponse::sConnectionError, "QVProtocolResponse.sConnectionError"},
                                     {host::QVProtocolResponse::sConnectionTimeout, "QVProtocolResponse.sConnectionTimeout"},
                                     {static_cast<ReplyStatus>(17), "unknown QVProtocolResponse status"}};
    for (const auto& c : cases) {
        Answers<CorporationRecordPtr> answers;
        corporations::getCorporationInfo("own", answers.callback());
        const auto mark = sim.journal.mark();
        reply(lastHandle(), c.status, corporation("own", "Blue"));
        EXPECT_EQ(logsSince(mark), (std::vector<std::string>{"onRequestFinished " + std::to_string(lastHandle()) + " " + c.line}));
        ASSERT_EQ(answers.got.size(), 1u) << c.line;
        EXPECT_EQ(answers.got[0].first, c.status);
        EXPECT_EQ(answers.got[0].second, nullptr);
        EXPECT_TRUE(client().cache.empty()) << c.line;
        EXPECT_EQ(info().name, "");
    }
    EXPECT_TRUE(client().pending.empty());
}

// A completed reply is read into the cache first, and that same record is handed to the callback.
// Only if its id is the own one are id, name, level and trophies copied to the host's info.
TEST_F(_corporationsTest, GetFillsTheCachedRecordAndMirrorsOnlyTheOwn) {
    info().id = "own";
    Answers<CorporationRecordPtr> answers;
    corporations::getCorporationInfo("other", answers.callback());
    replyLast(corporation("other", "Red", 300));
    ASSERT_EQ(answers.got.size(), 1u);
    const CorporationRecordPtr other = answers.got[0].second;
    ASSERT_TRUE(other);
    // Callers share the record with the cache, so they see later changes and their own edits would
    // show there too.
    EXPECT_EQ(other, client().cache.at("other").info) << "the cached record itself";
    EXPECT_EQ(other->corporationId, "other");
    EXPECT_EQ(other->motto, "motto of Red");
    EXPECT_EQ(other->status, corpStatus::byRequest);
    EXPECT_EQ(other->trophies, 300);
    EXPECT_EQ(other->members, 7);
    EXPECT_EQ(other->capacity, 50);
    EXPECT_EQ(other->minTrophies, 10);
    EXPECT_EQ(other->messageOfTheDay, "hello");
    EXPECT_EQ(other->warpoints, 0);
    ASSERT_TRUE(other->logo);
    EXPECT_EQ(other->logo->shape, 4);
    EXPECT_EQ(other->logo->bg_color, 12);
    EXPECT_EQ(other->logo->fg_color, std::nullopt) << "a colour that is no number has no value";
    EXPECT_EQ(info().name, "") << "another corporation leaves the mirror alone";

    corporations::getCorporationInfo("own", answers.callback());
    replyLast(corporation("own", "Blue", 900));
    EXPECT_EQ(info().id, "own");
    EXPECT_EQ(info().name, "Blue");
    EXPECT_EQ(info().level, 3);
    EXPECT_EQ(info().trophies, 900);
    // The position belongs to the player and not to the corporation's record, so it is set
    // elsewhere and must not be overwritten here.
    EXPECT_EQ(info().position, "") << "the mirror never writes the position";

    // a second reply fills the same record in place
    corporations::getCorporationInfo("other", answers.callback());
    replyLast(corporation("other", "Red Two"));
    // The pointer is still the one from the first reply, yet it shows the new name. Code that
    // keeps a record must expect it to change with later replies.
    EXPECT_EQ(other->name, "Red Two");
}

// One reply has to bring four things about: the cached record, the own id, the president's
// position and a fresh chat. The old message is put in first to show that the chat is emptied.
TEST_F(_corporationsTest, CreateMakesThePlayerPresidentOfTheNewCorporation) {
    sim.chat.receive({});
    Answers<CorporationRecordPtr> answers;
    corporations::createCorporation("Blue", "m", "", "", std::nullopt, corpStatus::open, 0, answers.callback());
    // Taken after sending but before the reply, so the one extra update is caused by the answer
    // and not by the request.
    const int updates = sim.chat.addressUpdates;
    replyLast(corporation("new-1", "Blue"));
    ASSERT_EQ(answers.got.size(), 1u);
    EXPECT_EQ(answers.got[0].second, client().cache.at("new-1").info);
    // The id comes from the reply, since the request could not name one yet.
    EXPECT_EQ(corporations::getOurCorporationId(), "new-1");
    EXPECT_EQ(corporations::getOurPosition(), corpPosition::president);
    EXPECT_EQ(info().id, "new-1");
    EXPECT_EQ(info().name, "Blue");
    EXPECT_EQ(info().position, "president");
    EXPECT_EQ(sim.chat.addressUpdates, updates + 1);
    EXPECT_FALSE(chat::getNextMessage(nullptr)) << "a new corporation starts with an empty chat";
}

// The cached list is one lasting object that each reply empties and fills again, with the members
// in the order the server sent them.
TEST_F(_corporationsTest, MemberListsAreRefilledInAnswerOrder) {
    Answers<MemberListPtr> answers;
    corporations::getCorporationMemberList("c1", answers.callback());
    // The three rows cover both higher positions and the text "boss", which is not a position at
    // all.
    replyLast(memberList("c1", {{"p1", "Ann", "president", 5}, {"p2", "Bob", "top_manager", 9}, {"p3", "Cid", "boss", 1}}));
    ASSERT_EQ(answers.got.size(), 1u);
    const MemberListPtr list = answers.got[0].second;
    ASSERT_EQ(list, client().cache.at("c1").members_list);
    ASSERT_EQ(list->size(), 3u);
    EXPECT_EQ((*list)[0]->name, "Ann");
    EXPECT_EQ((*list)[0]->position, corpPosition::president);
    EXPECT_EQ((*list)[1]->position, corpPosition::top_manager);
    EXPECT_EQ((*list)[2]->position, corpPosition::manager) << "any other text is a manager";
    EXPECT_EQ((*list)[1]->trophies, 9);
    EXPECT_EQ((*list)[1]->troops_donated, 18);
    EXPECT_EQ((*list)[1]->warpoints, 27);
    EXPECT_EQ((*list)[1]->level, 11);

    corporations::getCorporationMemberList("c1", answers.callback());
    replyLast(memberList("c1", {{"p9", "Zed", "manager", 1}}));
    // The pointer kept from the first answer now shows the new member. Nobody should hold an
    // iterator or a reference into this list across a reply; the sorted variants hand out copies
    // instead.
    ASSERT_EQ(list->size(), 1u) << "the same list, emptied and refilled";
    EXPECT_EQ((*list)[0]->playerId, "p9");
}

// Both outcomes arrive as a completed reply, and only the text under "joined" tells a filed
// application from a real entry. The status alone must not change the own corporation.
TEST_F(_corporationsTest, JoinChangesTheOwnCorporationOnlyWhenAccepted) {
    // the joined corporation's record is cached already
    corporations::getCorporationInfo("c5", nullptr);
    // The reply to a join holds only an id, so the name and trophies mirrored at the end can come
    // only from this cached record.
    replyLast(corporation("c5", "Gold", 444));
    StatusAnswers answers;
    corporations::joinCorporation("c5", answers.callback());
    auto filed = dict();
    filed->addString("joined", "invitation_sent");
    filed->addString("corporation_id", "c5");
    replyLast(filed);
    // Completed means here that the application was filed. The caller cannot learn from the status
    // whether the player is in.
    EXPECT_EQ(answers.got, (std::vector<ReplyStatus>{sCompleted}));
    EXPECT_EQ(corporations::getOurCorporationId(), std::nullopt);
    EXPECT_EQ(info().id, "");

    corporations::joinCorporation("c5", answers.callback());
    auto joined = dict();
    joined->addString("joined", "invitation_accepted");
    joined->addString("corporation_id", "c5");
    replyLast(joined);
    EXPECT_EQ(answers.got.size(), 2u);
    // The same request now answers "invitation_accepted", and the own id changes on both sides, in
    // the client and in the host's info.
    EXPECT_EQ(corporations::getOurCorporationId(), "c5");
    EXPECT_EQ(info().id, "c5");
    EXPECT_EQ(info().name, "Gold");
    EXPECT_EQ(info().trophies, 444);
    EXPECT_EQ(info().position, "") << "joining leaves the position to the server's notice";
}

// Leaving takes effect only with the reply, and an empty dictionary is enough for it: the status
// decides, and nothing is read from the answer.
TEST_F(_corporationsTest, LeavingClearsTheOwnCorporationAndPosition) {
    info().id = "own";
    info().position = "top_manager";
    StatusAnswers answers;
    corporations::leaveCorporation(answers.callback());
    replyLast(dict());
    EXPECT_EQ(answers.got, (std::vector<ReplyStatus>{sCompleted}));
    EXPECT_EQ(corporations::getOurCorporationId(), std::nullopt);
    EXPECT_EQ(info().id, "");
    EXPECT_EQ(info().position, "");
    // The position reads as none and not as manager, because the host's text was emptied.
    EXPECT_EQ(corporations::getOurPosition(), std::nullopt);
}

// Each request keeps its own field and direction until it is answered. With one shared order the
// first reply here, which belongs to the second request, would be sorted wrongly or leave the
// other with the wrong order.
TEST_F(_corporationsTest, DirectoryRepliesSortByTheRequestsOwnOrder) {
    Answers<CorporationListPtr> answers;
    corporations::getCorporationsList("trophies", false, 10, answers.callback());
    const int first = lastHandle();
    corporations::getCorporationsListBySearch("name", true, 10, "x", answers.callback());
    const int second = lastHandle();
    // answered in the other order, each by its own request's order
    reply(second, sCompleted, corporationList({{"beta", 1}, {"Alpha", 2}, {"gamma", 3}}));
    // Descending by trophies gives the two rows with 30 first, "a" before "B2" by name, then "c"
    // with 20 and "b" with 10.
    reply(first, sCompleted, corporationList({{"b", 10}, {"a", 30}, {"c", 20}, {"B2", 30}}));
    ASSERT_EQ(answers.got.size(), 2u);
    std::vector<std::string> names;
    // The first answer belongs to the second request, so the names are expected ascending, with
    // "Alpha" before "beta" as case is ignored.
    for (const auto& r : *answers.got[0].second) names.push_back(*r->name);
    EXPECT_EQ(names, (std::vector<std::string>{"Alpha", "beta", "gamma"}));
    names.clear();
    for (const auto& r : *answers.got[1].second) names.push_back(*r->name);
    EXPECT_EQ(names, (std::vector<std::string>{"a", "B2", "c", "b"}));
    EXPECT_TRUE(client().cache.empty()) << "directory records are not cached";
}

// An answer that can be read but has no list keeps its completed status, so callers must test the
// pointer as well. This differs from an answer that cannot be read at all, which ends as failed.
TEST_F(_corporationsTest, ADirectoryReplyWithoutAListAnswersNone) {
    Answers<CorporationListPtr> answers;
    corporations::getCorporationsList("trophies", true, 10, answers.callback());
    const auto mark = sim.journal.mark();
    replyLast(dict());
    ASSERT_EQ(answers.got.size(), 1u);
    EXPECT_EQ(answers.got[0].first, sCompleted);
    EXPECT_EQ(answers.got[0].second, nullptr);
    // The entry's own line comes first in the log, so the line about the missing list is the last
    // one.
    EXPECT_EQ(logsSince(mark).back(), "player is not in corporation");
}

// The id given to the call only goes into the request. The reply is filed under the own
// corporation, whichever id it names, and without one it cannot be filed.
TEST_F(_corporationsTest, ApplicationsAreStoredUnderTheOwnCorporation) {
    Answers<MemberListPtr> answers;
    corporations::getApplicationList("X", 50, answers.callback());
    replyLast(memberList("X", {{"p4", "Dee", "manager", 3, "inv-4"}}));
    ASSERT_EQ(answers.got.size(), 1u);
    // The status is still completed; only the list is missing, and no cache entry is made for "X"
    // either.
    EXPECT_EQ(answers.got[0].second, nullptr) << "no own corporation: no list";
    EXPECT_TRUE(client().cache.empty());

    _corporations::setOurCorporationId("Y"); // the host's id was read once, as none
    corporations::getApplicationList("X", 50, answers.callback());
    replyLast(memberList("X", {{"p4", "Dee", "manager", 3, "inv-4"}, {"p5", "Eve", "manager", 3, "inv-5"}}));
    ASSERT_EQ(answers.got.size(), 2u);
    // "X" was asked for and named in the reply, yet the list stands under "Y", the own id at the
    // time of the reply.
    EXPECT_EQ(answers.got[1].second, client().cache.at("Y").applications_list);
    EXPECT_EQ(client().cache.count("X"), 0u);
    ASSERT_EQ(cachedApplications("Y").size(), 2u);
    EXPECT_EQ(cachedApplications("Y")[1]->applicationId, "inv-5");
    EXPECT_EQ(cachedApplications("Y")[1]->name, "Eve");
}

// The name check hands over a small result of its own. The six requests after it pass on nothing
// but the status.
TEST_F(_corporationsTest, NameCheckAndTheRepliesThatCarryNothing) {
    Answers<NameCheckResultPtr> names;
    corporations::checkCorporationNameAvailability("Blue", names.callback());
    auto taken = dict();
    taken->addBool("exists", true);
    replyLast(taken);
    ASSERT_EQ(names.got.size(), 1u);
    ASSERT_TRUE(names.got[0].second);
    EXPECT_TRUE(names.got[0].second->exists);

    info().id = "own";
    StatusAnswers answers;
    // All six share one collector, so the order of sending is also the order of the statuses. No
    // member list is cached, so the member requests make no local edit and leave the cache
    // untouched.
    for (auto send : std::vector<std::function<bool()>>{
             [&] { return corporations::promoteMember("p", answers.callback()); },
             [&] { return corporations::demoteMember("p", answers.callback()); },
             [&] { return corporations::kickMember("p", answers.callback()); },
             [&] { return corporations::acceptApplication("i", answers.callback()); },
             [&] { return corporations::rejectApplication("i", answers.callback()); },
             [&] { return corporations::editOurCorporation("n", "", "", "", std::nullopt, 1, 0, answers.callback()); }}) {
        send();
        // A full record of the own corporation is sent back on purpose. If one of these replies
        // were read like a "get", the name would be mirrored and the cache filled, which the last
        // two checks exclude.
        replyLast(corporation("own", "ignored"));
    }
    EXPECT_EQ(answers.got, std::vector<ReplyStatus>(6, sCompleted));
    EXPECT_TRUE(client().cache.empty());
    EXPECT_EQ(info().name, "");
}

// The address in the reply, not the one requested, decides how its content is read. The callback's
// type decides what can be handed over, and if the two do not fit it gets the status with a null
// pointer.
TEST_F(_corporationsTest, AReplyOfAnotherShapeOrAnUnknownAddressHandsOverNothing) {
    Answers<CorporationRecordPtr> answers;
    corporations::getCorporationInfo("c1", answers.callback());
    // Asked for as a record but answered as a member list: the members are stored under "c1", as
    // the last check shows, while the caller gets no record.
    reply(lastHandle(), sCompleted, memberList("c1", {{"p1", "Ann", "manager"}}), std::string(kPrefix) + "members_list");
    corporations::getCorporationInfo("c1", answers.callback());
    // No reader belongs to this address, so even a well-formed record is left unread.
    reply(lastHandle(), sCompleted, corporation("c1", "Blue"), "/elsewhere/unknown");
    ASSERT_EQ(answers.got.size(), 2u);
    EXPECT_EQ(answers.got[0], std::make_pair(sCompleted, CorporationRecordPtr{}));
    EXPECT_EQ(answers.got[1], std::make_pair(sCompleted, CorporationRecordPtr{}));
    EXPECT_EQ(cachedMembers("c1").size(), 1u) << "read by its address";
}

// The same callback is given to both requests, so a cancellation that went by callback would hit
// both. It goes by handle, and the other request must still be answered normally.
TEST_F(_corporationsTest, CancellingOneOfTwoRequestsWithOneCallback) {
    Answers<CorporationRecordPtr> answers;
    const auto callback = answers.callback();
    corporations::getCorporationInfo("c1", callback);
    const int first = lastHandle();
    corporations::getCorporationInfo("c2", callback);
    const int second = lastHandle();
    // This only asks the host to cancel. The entry stays until the host reports the end, which is
    // why the callback still hears about it, exactly once.
    _corporations::removeHandle(second);
    _corporations::removeHandle(99); // not pending: nothing to cancel
    EXPECT_EQ(sim.qvAsync.cancelled, (std::vector<int>{second}));
    EXPECT_EQ(client().pending.size(), 2u) << "the entry waits for the end the host reports";
    // The host's report is what removes the entry and runs the callback; removing it earlier would
    // make this a stray reply and leave the caller without an answer.
    reply(second, sCancelled);
    reply(first, sCompleted, corporation("c1", "Blue"));
    ASSERT_EQ(answers.got.size(), 2u);
    EXPECT_EQ(answers.got[0].first, sCancelled);
    EXPECT_EQ(answers.got[1].first, sCompleted);
    EXPECT_TRUE(client().pending.empty());
}

// Every request answers: a completed reply the client cannot read ends as failed, with its line.
TEST_F(_corporationsTest, ACompletedReplyThatCannotBeReadAnswersFailed) {
    info().id = "own";
    struct Case {
        const char* what;
        // The collector is passed in, so each row can use a new one and an answer from one case
        // cannot be counted in the next.
        std::function<bool(Answers<CorporationRecordPtr>&)> send;
        Dict answer;
        std::string line;
    };
    // Both answers are whole apart from the empty id. There is no key to store them under, and an
    // entry under "" must not appear.
    auto noId = corporation("", "Nameless");
    auto noCorporationId = memberList("", {{"p1", "Ann", "manager"}});
    // The unreadable answers come in two kinds: no usable root, either a null pointer or a child
    // that does not exist, and a root whose corporation id is empty. Each kind has its own log
    // line, and both end as failed.
    const std::vector<Case> cases = {
        {"get, no answer", [](auto& a) { return corporations::getCorporationInfo("own", a.callback()); }, nullptr,
         "not response:getInfo():isValid()"},
        {"get, empty id", [](auto& a) { return corporations::getCorporationInfo("own", a.callback()); }, noId,
         "getCorporationRecord(corporationId), empty corporationId"},
        {"create, empty id",
         [](auto& a) { return corporations::createCorporation("N", "", "", "", std::nullopt, 1, 0, a.callback()); }, noId,
         "getCorporationRecord(corporationId), empty corporationId"},
        {"get, an invalid root", [](auto& a) { return corporations::getCorporationInfo("own", a.callback()); },
         dict()->child("missing"), "not response:getInfo():isValid()"},
    };
    for (const auto& c : cases) {
        Answers<CorporationRecordPtr> answers;
        ASSERT_TRUE(c.send(answers)) << c.what;
        // Marked after sending, so the journal part that is checked holds only what the reply
        // caused.
        const auto mark = sim.journal.mark();
        replyLast(c.answer);
        EXPECT_EQ(logsSince(mark).back(), c.line) << c.what;
        // The host reported completed, but the caller must see failed. Dropping the reply instead
        // would leave the caller waiting for an answer that never comes.
        EXPECT_EQ(answers.got, (std::vector<std::pair<ReplyStatus, CorporationRecordPtr>>{{sFailed, nullptr}})) << c.what;
        EXPECT_TRUE(client().pending.empty()) << c.what;
        EXPECT_TRUE(client().cache.empty()) << c.what;
        // The own id and position stay as they were. This matters most for the creation, which
        // would otherwise make the player president of a corporation without an id.
        EXPECT_EQ(info().id, "own") << c.what;
        EXPECT_EQ(info().position, "") << c.what;
    }
    Answers<MemberListPtr> members;
    corporations::getCorporationMemberList("own", members.callback());
    const auto mark = sim.journal.mark();
    // A member list goes through the same lookup by id, so an empty one ends the same way although
    // the member in it is readable.
    replyLast(noCorporationId);
    EXPECT_EQ(logsSince(mark).back(), "getCorporationRecord(corporationId), empty corporationId");
    EXPECT_EQ(members.got, (std::vector<std::pair<ReplyStatus, MemberListPtr>>{{sFailed, nullptr}}));
    EXPECT_TRUE(client().cache.empty());
}

} // namespace

} // namespace corporation_client_test
