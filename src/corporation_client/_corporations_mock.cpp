// The two operations with no server path behind them, friends' corporations and the war, answered by
// the client itself after a short random delay with random data, now and then failing. Nothing goes to
// the host: the callback is called straight from a timer of the current world.

#include <algorithm>
#include <limits>
#include <random>
#include <string>
#include <string_view>
#include <utility>

#include "core/Game.h"
#include "core/timed.h"
#include "corporation_client/_corporations.h"
#include "host/Player.h"

namespace starbase {

namespace _corporations {

namespace {

constexpr const char* kFriendsPath = "url_get_corporations_list_friends";
constexpr const char* kWarPath = "url_get_war_info";
// The blanks stand singly among the letters, so names drawn from here break into words of uneven
// length.
constexpr std::string_view kAlphabet = " abcdefg h ijklmn opq rstuvw xy z";

// A whole number from 1 to k, every one as likely.
long long r(long long k) { return std::uniform_int_distribution<long long>(1, k)(game().random()); }
int ri(int k) { return static_cast<int>(r(k)); }

// Each pick adds the character at a random place and its right neighbour. The last place has no
// neighbour and adds one, so 6 picks give 6 to 12 characters and 15 picks at most 30.
std::string generateRandomName(long long picks) {
    std::string out;
    for (long long i = 0; i < picks; ++i) {
        const auto at = static_cast<std::size_t>(r(static_cast<long long>(kAlphabet.size())) - 1);
        out += kAlphabet.substr(at, 2);
    }
    return out;
}

// The OR sets the lowest eight bits, so a draw of 256 becomes 511 and the result runs from 255 to
// 4294967295. That is past a signed 32-bit int, hence long long.
long long randomColour() { return r(4294967295LL) | 0xFF; }

CorporationRecordPtr randomCorporation() {
    auto c = std::make_shared<CorporationRecord>();
    c->corporationId = generateRandomName(5 + r(10));
    c->name = generateRandomName(5 + r(10));
    c->motto = generateRandomName(15 + r(20));
    CorporationLogoRecord l;
    l.bg = ri(10);
    l.fg = ri(10);
    l.shape = ri(10);
    l.bg_color = randomColour();
    l.fg_color = randomColour();
    l.shape_color = randomColour();
    c->logo = l;
    c->trophies = ri(10000);
    c->wins = ri(1000);
    constexpr corpStatus::Status kStatuses[] = {corpStatus::open, corpStatus::closed, corpStatus::byRequest};
    c->status = kStatuses[r(3) - 1];
    c->members = ri(50);
    c->capacity = *c->members + ri(50);
    c->level = ri(100);
    c->warpoints = ri(10000);
    return c;
}

CorporationMemberRecordPtr randomMember() {
    auto m = std::make_shared<CorporationMemberRecord>();
    m->name = generateRandomName(5 + r(10));
    m->playerId = std::to_string(r(10000));
    m->position = r(2) == 1 ? corpPosition::manager : corpPosition::top_manager;
    m->level = 10 + ri(20);
    m->trophies = ri(1000);
    m->troops_donated = ri(1000);
    m->warpoints = ri(1000);
    return m;
}

// An absent key and a value that is not a long long both give the largest number, so std::min in
// friendsList then keeps the random count.
long long limitOf(const Args& args) {
    auto it = args.find("limit");
    if (it != args.end())
        if (const auto* n = std::get_if<long long>(&it->second)) return *n;
    return std::numeric_limits<long long>::max();
}

CorporationListPtr friendsList(const Args& args) {
    // The random count is 4 to 13 and the limit can only lower it: a limit of 5 against a draw of
    // 8 gives min(5, 11), or 5. A limit of zero or less gives an empty list.
    const long long count = std::min(limitOf(args), 3 + r(10));
    auto list = std::make_shared<CorporationList>();
    for (long long i = 0; i < count; ++i) {
        auto c = randomCorporation();
        c->friendName = generateRandomName(5 + r(10));
        c->friendId = generateRandomName(5 + r(10));
        list->push_back(std::move(c));
    }
    return sortCorporationsList(list, argText(args, "order_by"), argText(args, "order_definition"));
}

// One draw in two gives the shape without a war, where corporations and playerInfo stay empty
// pointers, so a reader must check activeWar first.
WarInfoPtr warInfo() {
    auto war = std::make_shared<WarInfo>();
    if (r(2) == 2) {
        war->won = ri(100);
        war->streak = ri(20);
        war->nextReward = ri(1000);
        return war;
    }
    war->activeWar = true;
    war->timeLeft = ri(43200);
    war->corporations = std::make_shared<CorporationList>();
    // The own corporation's row is a copy: the war's figures stay out of the cache.
    const CacheEntry* own = findCorporationRecord(getOurCorporationId());
    CorporationRecordPtr ownRow;
    if (own && own->info->filled()) {
        ownRow = std::make_shared<CorporationRecord>(*own->info);
        war->corporations->push_back(ownRow);
    }
    while (war->corporations->size() < 4) war->corporations->push_back(randomCorporation());
    // The returned pointer is dropped, so this counts on the list itself being sorted in place.
    sortCorporationsList(war->corporations, "warpoints", "descending");

    CorporationMemberRecordPtr self;
    if (own) {
        const std::string playerId = game().host.player->getPlayerId();
        for (const auto& m : *own->members_list)
            if (m && m->playerId == playerId) {
                self = m;
                break;
            }
    }
    for (const auto& c : *war->corporations) {
        // A new list, not an addition to the old one: the own row is a shallow copy and would
        // otherwise share its topPlayers with the cached record.
        c->topPlayers = std::make_shared<MemberList>();
        for (int i = 0; i < 3; ++i) c->topPlayers->push_back(randomMember());
        // Rows are compared by handle, so only the own row can get a fourth player. self is the
        // cached member record, not a copy.
        if (self && c == ownRow) c->topPlayers->push_back(self);
        std::sort(c->topPlayers->begin(), c->topPlayers->end(),
                  [](const auto& a, const auto& b) { return a->warpoints > b->warpoints; });
    }
    war->playerInfo = self;
    return war;
}

// Nine replies in ten complete; the tenth splits evenly, so about 5 in 100 are cancelled and 5 in
// 100 fail.
ReplyStatus mockStatus() {
    if (r(10) != 10) return host::QVProtocolResponse::sCompleted;
    return r(2) == 2 ? host::QVProtocolResponse::sCancelled : host::QVProtocolResponse::sFailed;
}

void doMockRequest(const std::string& path, const Args& args, const Deliver& deliver) {
    const ReplyStatus status = mockStatus();
    // built whatever the status, so every reply draws alike
    ReplyData answer;
    if (path == kFriendsPath) answer = friendsList(args);
    else if (path == kWarPath) answer = warInfo();
    if (deliver) deliver(status, status == host::QVProtocolResponse::sCompleted ? answer : ReplyData{});
}

void makeMockRequest(const std::string& path, Args args, Deliver deliver) {
    const double u = std::uniform_real_distribution<double>(0.0, 1.0)(game().random());
    // The arguments and callback are moved into the timer's function because it runs after this
    // call has returned. The answer is drawn there too, so warInfo sees the cache and own id as
    // they are then. The delay runs from 1 to 3: u of 0.5 gives 2.
    timed::createTimedEvent(1 + 2 * u, [path, args = std::move(args), deliver = std::move(deliver)](timed::Timed&) {
        doMockRequest(path, args, deliver);
    });
}

} // namespace

// True says only that the timer was set; a simulated failure arrives as the callback's status.
bool getFriendsCorporationsList(const OptionalText& orderBy, bool ascending, const OptionalNumber& limit, CorporationsCallback callback) {
    makeMockRequest(kFriendsPath, directoryArgs(orderBy, ascending, limit), deliverTo(std::move(callback)));
    return true;
}

bool getWarInfo(WarCallback callback) {
    makeMockRequest(kWarPath, {}, deliverTo(std::move(callback)));
    return true;
}

} // namespace _corporations

} // namespace starbase
