#pragma once
// The host's game state as plain data that tests and scenarios set.

#include <algorithm>
#include <array>
#include <cstddef>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "host/Device.h"
#include "host/GameStateTypes.h"
#include "host/Host.h"
#include "host/Vec2.h"

using namespace starbase;

namespace sim {

struct SimState {
    // A figure by resources::Type (0 for another): the host answers whole numbers of int size, where a
    // scenario may hold larger ones.
    static int byResource(const long long (&values)[3], int rt) {
        if (rt < 0 || rt >= 3) return 0;
        const long long v = values[static_cast<std::size_t>(rt)];
        return static_cast<int>(std::clamp<long long>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    }

    // loaded base and battle
    DoruVizu::Mode mode = DoruVizu::modeOwn;
    int status = 0; // an AttackInfo::Status, or 0 before a battle
    bool inBattle = false;
    long long resources[3] = {0, 0, 0}; // by resources::Type

    // the own player: capacities, crystals, experience, standing, drones, shield, rights
    long long resourceCapacity[3] = {5000, 2500, 1000};
    int crystals = 0;
    int exp = 0;
    int expForRankUp = 100;
    std::string playerName; // "" for a player without one
    int playerRank = 1;
    int trophies = 0;
    int freeDrons = 1; // the builder advisor's drone counts in both
    int drons = 1;
    bool builderDronWorking = false; // the builder advisor's drone is at work
    bool shieldActive = false;
    double shieldRemained = 0; // seconds the host reports
    int shieldType = 0;        // the running shield's Shield::Type
    // this base's price of a type's steps where a test gives one (else the catalogue's), by bt
    std::map<int, int> buildingUpgradeCost;
    bool canManageOwnBase = false;
    bool canManageOtherBases = false;
    bool canManageMissions = false;
    bool isDeveloper = false;

    // The base a guest visit loads, with its owner; while it is loaded the player figures are the owner's.
    struct Guest {
        std::string id;
        std::string name;
        int rank = 1;
        int trophies = 0;
        int crystals = 0;
        long long resources[3] = {0, 0, 0};
        long long capacity[3] = {5000, 2500, 1000};
    } guest;
    bool guestLoaded = false;
    bool attackerTacticalAdvisor = false; // the attacker's tactical advisor is hired
    // the own player's advisors that are hired
    bool financialAdvisor = false, militaryAdvisor = false, builderAdvisor = false, tacticalAdvisor = false;
    bool buildIndefinitely = false; // the military advisor, while hired, repeats the starports' production
    std::string storedEnemyId = "None";   // the opponent it keeps for later
    // the own advisors' hires by kind (military, financial, tactical, builder): seconds left, the price of
    // a hire, a refusal of the host
    double advisorTimeLeft[4] = {0, 0, 0, 0};
    int advisorPrice[4] = {100, 150, 200, 250};
    bool advisorHireRefused[4] = {false, false, false, false};
    // by kind as well: the level and its top, the running hire paid in crystals, the figures of the work
    int advisorLevel[4] = {1, 1, 1, 1};
    int advisorMaxLevel[4] = {3, 3, 3, 3};
    int advisorExperience[4] = {0, 0, 0, 0};
    bool advisorBoughtForCrystals[4] = {false, false, false, false};
    bool advisorClock = true; // the hires' times run with the frames; off, a test moves them itself
    struct AdvisorFigures {
        double unitsBuildTimeModifier = 0, resourceProtectionRatio = 1, miningRatio = 1, crystalsEarnedOnVictory = 0,
               lootIncreaseCoeff = 1, matchSearchCostCoeff = 1, reviveUnitsPercent = 0, upgradeTimeDecreaseCoeff = 1,
               upgradeCostDecreaseCoeff = 1;
    } advisorFigures[4];
    // the financial advisor's exchange (every advisor answers its ratio): units received per unit given, the
    // most given at once, a refusal
    double exchangeRatio = 0.25;
    int exchangeLimit = 2000;
    bool exchangeRefused = false;

    // map and screen
    int mapWidth = 44;
    int mapHeight = 44;
    // The projection of a real map: a cell is a rhombus of this width and height in pixels, its x axis
    // running down to the right and its y axis down to the left from the pixel of cell (0, 0).
    Vec2 cellSize{40, 20};
    Vec2 mapOrigin{880, 40};
    Vec2 screenSize{1136, 640};
    double cameraScale = 1.0;
    bool cameraFrozen = false;
    Vec2 cameraPos{0, 0};

    // device
    PerfLevel::Level perfLevel = PerfLevel::high;
    PerfLevel::Level memLevel = PerfLevel::high;
    double clockSeconds = 1'700'000'000; // the wall clock, settable
    bool debugTest = false;

    // switches that make the host refuse
    bool refuseCreate = false; // createBuilding, createGarbage, createDecoration and their dev_ forms

    // battle: the destroyed share and the attack groups (spawnUnit takes from them while units are left)
    double destroyedPercent = 0;
    // the share follows the buildings' health, as the host's battle keeps it (walls do not count); off,
    // it stays what a test sets
    bool tracksDestroyedShare = false;
    struct UnitGroup {
        int type = 0; // a units::UnitType
        int level = 1;
        int count = 0;
        int spawned = 0;
        int killed = 0; // of those spawned
    };
    std::vector<UnitGroup> unitGroups;
    // the two sides of an attack: the loaded base's owner (trophies above) defends
    int attackerTrophies = 0;
    std::string attackerName;
    int replaySpeed = 1; // as the replay page last set it
    int headquartersLevel = 1;
    int attackerHeadquartersLevel = 1;
    // what the attacker stakes and holds while scouting: the trophies to lose and to win, the stock, the
    // price of the next-opponent search by headquarters level (0 for a level not listed), whether the
    // search is allowed, and the seconds the attack page's clock shows
    int attackerMinTrophies = 0;
    int attackerMaxTrophies = 0;
    long long attackerResources[3] = {0, 0, 0};
    // the battle's figures: the attacker's capacities and crystals, the loot it took so far (a building
    // destroyed in a battle gives up what it held), and the reinforcements it may call in
    long long attackerCapacity[3] = {5000, 5000, 0};
    long long attackerCrystals = 0;
    long long attackerLooted[3] = {0, 0, 0};
    int reinforcements = 0;
    bool reinforcementsSpawned = false;
    // the result: the attacker's trophy change by stars (0 to 3; without it, the loss at stake for none
    // and a third of the gain at stake a star), the finished match, and the crystals a won battle brings
    // the player's tactical advisor and the attacker's
    std::optional<std::array<int, 4>> attackerTrophiesForStar;
    std::string finishedMatchId = "match-1";
    int attackerTacticalCrystalsOnVictory = 0;
    std::map<int, int> searchCost;
    bool canSearch = true;
    double attackDisplayRemainedTime = 30;
    // units researched on the loaded base, by units::UnitType (level 1 when not listed)
    std::map<int, int> researchedLevels;
    // the attacker's corporation bonuses on its troops' damage dealt and taken
    double corpTroopsDamageCoef = 1;
    double corpTroopsDefenseCoef = 1;
    // the defender's corporation bonus on its towers' damage
    double corpBuildingsDamageCoef = 1;

    // the builder advisor's queue of upgrades waiting for a drone, by record UID, first to start first,
    // and how many it takes
    std::vector<int> builderQueue;
    int buildingQueueSlots = 0;

    // tutorial
    bool tutorialActive = false;
    int tutorialStep = 1; // 0 for a new player
    bool tutorialCompleted = false;
    bool canSkipTutorial = false;
    // A building the player buys on the own base starts at level 0 with its construction running, as the
    // server starts it (the record's upgrade time); off, the host makes it finished (test stand-ins).
    bool buildsWhenBought = false;
    // the tutorial's mission reference names by 0-based index: the tutorial attack's first
    std::vector<std::string> tutorialMissions = {"tutorial_attack"};

    // the campaign's mission reference names by 0-based index
    std::vector<std::string> missionNames;
    // the player's record of the missions by 0-based index (none listed: not played, nothing held)
    struct Mission {
        bool played = false;
        int stars = 0;
        int resources[2] = {0, 0}; // titan, energy the base holds
        int loot[2] = {0, 0};      // of them looted already
    };
    std::map<int, Mission> missions;

    // the base's cells on the map: all but a margin of this many cells on each side
    int baseMargin = 2;
    int maxGameLayer = 1'000'000;

    // The base the next scene load brings: its objects, each a building, debris or decoration record.
    struct SceneObject {
        std::string type;
        Vec2 cell;
        int level = 1;
        // what its record is given at the load (none: the record's default)
        struct Resources {
            std::optional<double> collected, capacity, perHour, boost;
        } resources{};
        // its entry of a saved scene, which the logic reads back (initWithPlistElem) in place of a set-down
        host::PlistElemPtr entry{};
        // an upgrade running at the load: its whole time and the seconds left
        struct Upgrade {
            double time = 0, left = 0;
        };
        std::optional<Upgrade> upgrade{};
        std::optional<double> upgradeTime{}; // the seconds an upgrade started later takes
    };
    std::vector<SceneObject> scene;
    std::vector<SceneObject> guestScene; // the base of a guest visit

    // The profile the host keeps on the device: the last one saved or read from a file; none before.
    host::PlistElemPtr storedProfile;
};

} // namespace sim
