#pragma once
// The fixed course of the tutorial: the three step lists the overlay walks and the milestones the host
// keeps as the player's progress. Pure data; TutorialPanel applies a record with fillContent.

#include <array>
#include <optional>
#include <span>
#include <string_view>

#include "host/Vec2.h"

namespace starbase {

namespace TutorialScenario {

namespace GlobalIndex {
enum Milestone : int {
    FINISH_ATTACK = 1,
    START_BASE = 2,
    BUILD_GATLING = 3,
    DEFENSE_OWN_BASE = 4,
    BUILD_ACADEMY = 5,
    START_HIRE_TROOPS = 6,
    OPEN_ATTACK = 7,
};
}

// Parts of an element's placement a step sets; a part not given keeps its last value.
struct Placement {
    std::optional<Vec2> anchor = std::nullopt;
    std::optional<Vec2> align = std::nullopt;
    std::optional<Vec2> position = std::nullopt;
    std::optional<Vec2> size = std::nullopt; // walls only: their scaled size
};

struct Hand {
    std::string_view type{}; // an AnimType value: the hand's container name; empty for none
    std::optional<double> rotate = std::nullopt;
    Placement place{};
};

// One step; an absent field does nothing.
struct StepRecord {
    std::optional<int> globalIndex = std::nullopt;
    bool isComplete = false;
    bool isStartTutorialAttack = false;
    bool isDestroy = false;
    bool isSpawnUnits = false;
    bool isHide = false;
    std::optional<int> helperPlace = std::nullopt; // a HelperPlace value
    // a localisation key; "" hides the text; absent keeps it
    std::optional<std::string_view> helperMainText = std::nullopt;
    std::optional<std::string_view> helperActionText = std::nullopt;
    std::optional<bool> isNeedFreezeCamera = std::nullopt;
    bool isNeedUnSelectBuilding = false;
    std::optional<double> delayTime = std::nullopt;
    std::optional<bool> isOnScreen = std::nullopt;
    bool isNeedConfirmBuild = false;
    bool isNeedSelectBuilding = false;
    std::optional<std::string_view> buildingType = std::nullopt;
    bool isNeedStartBattle = false;
    bool isClickOnLockButton = false;
    std::array<std::optional<Placement>, 4> buttons{}; // walls 1 to 4; absent: hidden
    std::optional<Hand> anim = std::nullopt;
    std::optional<Hand> anim2 = std::nullopt;
    bool isNeedShowBuildingsBanners = false;
};

// Lists indexed from 1 by their callers: step n is element n - 1.
std::span<const StepRecord> Intro();
std::span<const StepRecord> Battle();
std::span<const StepRecord> Base();

// The battle step that waits for the end of the fight; the result popup sets the step to it.
inline constexpr int BattleEnds = 4;

} // namespace TutorialScenario

} // namespace starbase
