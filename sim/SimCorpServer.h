#pragma once
// A small in-memory stand-in for the corporation game server: corporations with their members and
// applications, and the player, as a scenario or a test sets them. It answers the paths the client
// sends from that data, changing it as the server would, and can hold back or fail a path's replies.

#include <map>
#include <set>
#include <string>
#include <vector>

#include "host/Network.h"
#include "host/PlistElem.h"

using namespace starbase;

namespace sim {

struct SimArg;

class SimCorpServer {
public:
    struct Member {
        std::string playerId, name;
        std::string position = "manager"; // "president", "top_manager", "manager"
        int level = 1, trophies = 0, troops_donated = 0, warpoints = 0;
        std::string inviteId; // an application's
    };
    static Member member(const std::string& playerId, const std::string& name, const std::string& position);
    struct Corporation {
        std::string id, name, motto, messageOfTheDay, website;
        std::string status = "open"; // "open", "by_request", "locked"
        int trophies = 0, wins = 0, capacity = 50, level = 1, minTrophies = 0;
        int logoBg = 1, logoFg = 1, logoShape = 1;
        std::string logoBgColor = "1", logoFgColor = "1", logoShapeColor = "1";
        std::vector<Member> members;
        std::vector<Member> applications;
    };
    struct Answer {
        host::QVProtocolResponse::Status status = host::QVProtocolResponse::sCompleted;
        host::PlistElemPtr info; // none unless completed
        std::string path;        // the name after the protocol's folder
    };

    // The answer to the player's request, with the server's data changed by it.
    Answer answer(const std::string& path, const std::vector<SimArg>& args, const std::string& playerId);

    std::vector<Corporation> corporations;
    std::string playerName = "Commander"; // the player's id is the corporation service's
    // Paths whose replies wait (until taken out of the set), and paths that answer with a status.
    std::set<std::string> held;
    std::map<std::string, host::QVProtocolResponse::Status> failing;

private:
    int nextId_ = 1;
};

} // namespace sim
