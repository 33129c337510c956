#pragma once
// The corporation records that requests hand to the screens, their enumerations, and the shapes of the
// callbacks that answer them. Plain values; the cache holds them through shared handles, so a screen's
// change to a cached record reaches the cache.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/Network.h"

namespace starbase {

namespace corpStatus {
enum Status : int { open = 1, byRequest = 2, closed = 3 };
}

namespace corpPosition {
enum Position : int { manager = 1, top_manager = 2, president = 3 };
}

using OptionalText = std::optional<std::string>;
using OptionalNumber = std::optional<int>;
using ReplyStatus = host::QVProtocolResponse::Status;

struct CorporationLogoRecord {
    OptionalNumber bg, fg, shape;                             // image numbers, from 1
    std::optional<long long> bg_color, fg_color, shape_color; // colour numbers
};

struct CorporationMemberRecord;
using CorporationMemberRecordPtr = std::shared_ptr<CorporationMemberRecord>;
using MemberList = std::vector<CorporationMemberRecordPtr>;
using MemberListPtr = std::shared_ptr<MemberList>;

// A record starts with no fields: the cache fills one in place, so every holder sees the same record.
struct CorporationRecord {
    OptionalText corporationId, name, motto;
    std::optional<CorporationLogoRecord> logo;
    std::optional<corpStatus::Status> status;
    OptionalNumber trophies, wins, members, capacity, level;
    OptionalText messageOfTheDay, website;
    OptionalNumber minTrophies, warpoints;
    // simulated replies only: the friend in a friends' corporation, a war's best players
    OptionalText friendName, friendId;
    MemberListPtr topPlayers;

    bool filled() const;
};
using CorporationRecordPtr = std::shared_ptr<CorporationRecord>;
using CorporationList = std::vector<CorporationRecordPtr>;
using CorporationListPtr = std::shared_ptr<CorporationList>;

struct CorporationMemberRecord {
    std::string name, playerId;
    corpPosition::Position position = corpPosition::manager;
    int level = 0, trophies = 0, troops_donated = 0, warpoints = 0;
    // An application's id; an accepted application joins the member list as it was, keeping it.
    std::string applicationId;
};
// An applicant: a member record with its application's id.
using CorporationApplicationRecord = CorporationMemberRecord;
using ApplicationListPtr = MemberListPtr;

struct NameCheckResult {
    bool exists = false; // the name is taken
};
using NameCheckResultPtr = std::shared_ptr<NameCheckResult>;

// The state of the corporation war, in one of two shapes.
struct WarInfo {
    bool activeWar = false;
    int won = 0, streak = 0, nextReward = 0;  // no war
    int timeLeft = 0;                         // war: seconds
    CorporationListPtr corporations;          // war: the four sides, most war points first
    CorporationMemberRecordPtr playerInfo;    // war: the player's own record, when known
};
using WarInfoPtr = std::shared_ptr<WarInfo>;

// Every request answers with its status and, on sCompleted only, its data (an empty pointer for none).
using StatusCallback = std::function<void(ReplyStatus)>;
using NameCheckCallback = std::function<void(ReplyStatus, const NameCheckResultPtr&)>;
using CorporationCallback = std::function<void(ReplyStatus, const CorporationRecordPtr&)>;
using CorporationsCallback = std::function<void(ReplyStatus, const CorporationListPtr&)>;
using MembersCallback = std::function<void(ReplyStatus, const MemberListPtr&)>;
using WarCallback = std::function<void(ReplyStatus, const WarInfoPtr&)>;

} // namespace starbase
