// The corporation server's replies: a request of one of the fifteen sent paths, or the requests a
// corporation screen sends as it opens, gets a reply of any status whose dictionary is the input. Whatever
// it holds, the request ends in its callback with a status, the client's cache is as it was or wholly
// updated, the screen that asked reads it, and the host sees no error.
//
// Input: a byte choosing the path (with a screen: the directory's sort), one the status, one of switches
// (bit 0: the player has a corporation; bit 1: the reply's address ends with the path of the fourth byte
// instead; bits 2 to 4: the screen, none or one of kScreens), then the dictionary, as XML or binary
// property list; one that does not parse is a reply without a valid root. With a screen, each request
// it sends (up to three, one after the answer to another) gets that reply.

#include <algorithm>
#include <array>
#include <map>
#include <string>
#include <string_view>

#include "fuzz/FuzzReader.h"
#include "game/corporation_door.h"
#include "game/exports.h"
#include "sim/Journal.h"
#include "sim/SimCorporation.h"
#include "sim/SimHost.h"
#include "sim/SimNetwork.h"
#include "sim/SimPages.h"
#include "sim/SimPlist.h"
#include "sim/SimState.h"

namespace {

using Status = host::QVProtocolResponse::Status;

struct Path {
    const char* name;
    std::map<std::string, std::string> args;
};
const std::array<Path, 15> kPaths{{
    {"check_name", {{"name", "Blue"}}},
    {"get", {{"corporation_id", "own"}}},
    {"members_list", {{"corporation_id", "own"}}},
    {"create", {{"name", "Blue"}, {"status", "open"}, {"logo_bg", "1"}, {"logo_bg_color", "3"}}},
    {"update", {{"name", "Blue"}}},
    {"leave", {}},
    {"promote", {{"player_id", "p2"}}},
    {"demote", {{"player_id", "p2"}}},
    {"kick", {{"player_id", "p2"}}},
    {"join_corporation", {{"corporation_id", "c5"}}},
    {"list_all", {{"order_by", "trophies"}, {"limit", "50"}}},
    {"search", {{"order_by", "name"}, {"order_definition", "ascending"}, {"limit", "50"}, {"query", "b"}}},
    {"invitation_list", {{"corporation_id", "X"}, {"limit", "50"}}},
    {"accept_invitation", {{"invite_id", "inv-1"}}},
    {"reject_invitation", {{"invite_id", "inv-1"}}},
}};
constexpr std::array<int, 6> kStatuses{0, 1, 2, 3, 4, 77};

// The screens that ask the server as they open: a popup over the own-base page by its identifier, or the
// side panel slid open by its handle on a tab; the directory sorted by one of its columns first.
struct Screen {
    const char* popup; // none: the panel
    const char* tap;   // a tab, in the popup or the page once open; none for none
};
constexpr const char* kDirectory = "scripts/ui/PopupSearchCorporations";
constexpr const char* kSearchTab = "Body.SearchCorporationsTabButton";
constexpr Screen kScreens[] = {
    {kDirectory, nullptr},
    {kDirectory, kSearchTab},
    {"scripts/ui/PopupCorporationProfile", nullptr},
    {"scripts/ui/PopupCorporationSettings", nullptr},
    {"scripts/ui/corporation/PopupNewApplications", nullptr},
    {nullptr, nullptr},
    {nullptr, "Screen.PanelCorporationRoot.ContentContainer.TabsCon.RatingTabButton"},
};
constexpr const char* kSorts[] = {"CorporationButton", "FameButton", "MembersButton", "LevelButton",
                                  "WinsButton",        "StreakButton", "StatusButton"};

void openScreen(sim::SimHost& host, const Screen& screen, std::uint8_t sort, bool inCorporation) {
    host.state.playerName = "Commander"; // no popup asks for a name
    host.pages.gotoPageFromScript("scripts/ui/HUD", 10000);
    host.frames(2, 0.05);
    if (screen.popup) {
        host.pages.showPopupFromScript(screen.popup, 15000, true);
        host.frames(10, 0.05);
    } else {
        fuzz::check(host.pages.click("Screen.PanelCorporationRoot.MarkButton"), "the panel's handle takes the click");
        host.frames(10, 0.05);
    }
    // the panel shows its tabs to a member only
    if (screen.tap && (screen.popup || inCorporation)) fuzz::check(host.pages.tap(screen.tap), "the tab takes the tap");
    if (screen.tap == kSearchTab) {
        host.pages.finishEdit("Body.SortContainer.SendCon.TextEdit", "b");
        fuzz::check(host.pages.tap("Body.SortContainer.SendCon.SearchButton"), "the search button takes the tap");
    }
    if (screen.popup == kDirectory)
        fuzz::check(host.pages.tap(std::string("Body.SortContainer.") + kSorts[sort % std::size(kSorts)]),
                    "the sort button takes the tap");
    host.frames(2, 0.05);
}

// What a reply's "list" holds, as the reader counts it.
int listLength(const host::PlistElemPtr& root) { return root ? root->getElem("list")->getNumElems() : 0; }

// The cache line of a corporation in the client's state ("" when it is not cached).
std::string cacheLine(const std::string& state, const std::string& id) {
    const std::string start = "\n" + id + ":";
    const auto at = state.find(start);
    if (at == std::string::npos || id.empty()) return "";
    return state.substr(at + 1, state.find('\n', at + 1) - at - 1);
}

// Each request the screen sent and no reply answered yet, the newest first, gets the reply, up to three;
// the screen reads each and may ask again.
void answerScreen(sim::SimHost& host, Status status, const std::string& body, const std::string& url) {
    std::size_t answered = host.qvAsync.delivered.size();
    for (int round = 0; round < 3; ++round) {
        const sim::SimRequest* waiting = nullptr;
        for (const auto& r : host.qvAsync.requests) {
            const bool delivered = std::any_of(host.qvAsync.delivered.begin(), host.qvAsync.delivered.end(),
                                               [&](const auto& d) { return d.handle == r.handle; });
            const bool cancelled = std::find(host.qvAsync.cancelled.begin(), host.qvAsync.cancelled.end(), r.handle) !=
                                   host.qvAsync.cancelled.end();
            if (!delivered && !cancelled) waiting = &r;
        }
        if (!waiting) break;
        const std::size_t mark = host.journal.mark();
        host.qvAsync.deliver(waiting->handle, status, sim::SimPlistElem::fromXml(body), url);
        host.frames(3, 0.05);
        fuzz::check(host.qvAsync.delivered.size() > answered, "the reply reaches the logic");
        answered = host.qvAsync.delivered.size();
        for (const auto& line : host.journal.since(mark)) fuzz::checkOneLine(line);
    }
    fuzz::check(host.journal.errors().empty(), "no host error: " + (host.journal.errors().empty() ? "" : host.journal.errors()[0]));
}

} // namespace

STARBASE_FUZZ_READER(reply) {
    if (size < 3) return;
    const Path& path = kPaths[data[0] % kPaths.size()];
    const auto status = static_cast<Status>(kStatuses[data[1] % kStatuses.size()]);
    const bool inCorporation = (data[2] & 1) != 0;
    const bool otherAddress = (data[2] & 2) != 0 && size > 3;
    const std::size_t bodyAt = otherAddress ? 4 : 3;
    const std::string url = std::string("/proto_qv_api/corporation/") +
                            (otherAddress ? kPaths[data[3] % kPaths.size()].name : path.name);
    const std::string body(reinterpret_cast<const char*>(data) + bodyAt, size - bodyAt);
    const std::size_t screen = (data[2] >> 2) & 7;

    sim::SimHost host;
    host.qvAsync.handlerName = sim::SimQVAsync::kHandlerName;
    if (inCorporation) host.corporation.info->id = "own";
    if (screen > 0) host.guard("init", [] { init::run(); });
    // a cache with something in it, so that "as it was" means something
    corporation_door::request("members_list", {{"corporation_id", "own"}}, nullptr);
    auto members = sim::SimPlistElem::makeDict();
    members->addString("corporation_id", "own");
    auto list = members->addArray("list");
    for (const char* id : {"player-1", "p2"}) {
        auto m = list->appendDict();
        m->addString("playerId", id);
        m->addString("position", id[0] == 'p' && id[1] == '2' ? "manager" : "president");
    }
    host.qvAsync.deliver(host.qvAsync.requests.back().handle, host::QVProtocolResponse::sCompleted, members);
    if (screen > 0 && screen <= std::size(kScreens)) {
        host.corporation.info->position = "president";
        openScreen(host, kScreens[screen - 1], data[0], inCorporation);
        answerScreen(host, status, body, otherAddress ? url : "");
        return;
    }

    int calls = 0;
    int answered = -1;
    std::string given;
    const bool sent = corporation_door::request(path.name, path.args, [&](int s, const std::string& d) {
        ++calls;
        answered = s;
        given = d;
    });
    if (!sent) {
        fuzz::check(!inCorporation, "a request goes out with an own corporation");
        return;
    }
    const std::string before = corporation_door::state();
    const std::size_t mark = host.journal.mark();
    const host::PlistElemPtr root = sim::SimPlistElem::fromXml(body);
    host.qvAsync.deliver(host.qvAsync.requests.back().handle, status, root, url);
    const std::string after = corporation_door::state();

    fuzz::check(calls == 1, "the request ends in its callback once");
    fuzz::check(host.journal.errors().empty(), "no host error: " + (host.journal.errors().empty() ? "" : host.journal.errors()[0]));
    for (const auto& line : host.journal.since(mark)) fuzz::checkOneLine(line);
    if (status != host::QVProtocolResponse::sCompleted) {
        fuzz::check(answered == status && given == "none", "another status answers itself with nothing");
        fuzz::check(after == before, "another status changes nothing");
        return;
    }
    if (answered != host::QVProtocolResponse::sCompleted) {
        fuzz::check(answered == host::QVProtocolResponse::sFailed && given == "none", "an unreadable reply answers failed");
        fuzz::check(after == before, "an unreadable reply changes nothing");
        return;
    }
    fuzz::check(root && root->isValid(), "a reply without a valid root is unreadable");
    const std::string asked(path.name);
    const std::string read = otherAddress ? kPaths[data[3] % kPaths.size()].name : asked;
    const auto isDirectory = [](const std::string& p) { return p == "list_all" || p == "search"; };
    // whole: a list reply stores or answers every entry of its list
    if (read == "members_list") {
        const std::string id = root->getElem("corporation_id")->getString();
        fuzz::check(cacheLine(after, id).find("| " + std::to_string(listLength(root)) + " members") != std::string::npos,
                    "a member list is stored whole");
    }
    if (read == "invitation_list" && inCorporation)
        fuzz::check(cacheLine(after, "own").find(" " + std::to_string(listLength(root)) + " applications") != std::string::npos,
                    "an application list is stored whole under the own corporation");
    if (isDirectory(read) && isDirectory(asked))
        fuzz::check(given == (root->getElem("list")->isValid() ? std::to_string(listLength(root)) + " corporations" : "none"),
                    "a directory answers every entry");
}
