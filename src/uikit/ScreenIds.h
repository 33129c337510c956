/*
 * Screen identifiers are plain string constants, shared so that lower layers can name a screen
 * without including its class. The button table in UIBuffer.cpp maps object types and button kinds
 * to many of them. Each value spells out the whole identifier, because Prefix can't be joined to a
 * literal here; a change to Prefix therefore has to be repeated in every constant.
 */
#pragma once
// The identifiers of the screens that code below the screens' own layer names (the toolkit, the map
// objects), and only those: such a screen's class takes its id from here, and code in src/ui/ names the
// class's id.

#include "uikit/ScreenLayer.h"

namespace starbase {

namespace ScreenIds {

// Every identifier begins with it; the download manager adds a page's name to it.
inline constexpr const char* Prefix = "scripts/ui/";

// --- pages/ ------------------------------------------------------------------------------------------
inline constexpr const char* HUD = "scripts/ui/HUD";

// --- buildings/ --------------------------------------------------------------------------------------
inline constexpr const char* PopupHeadquartersInformation = "scripts/ui/PopupHeadquartersInformation";
// The headquarters has a separate upgrade screen, while most buildings open their information
// popup for both the info and the upgrade button.
inline constexpr const char* PopupHeadquartersUpgrade = "scripts/ui/PopupHeadquartersUpgrade";
inline constexpr const char* PopupCommandCenterInformation = "scripts/ui/PopupCommandCenterInformation";
// The drone pod's row offers this popup for info only and has no upgrade target.
inline constexpr const char* PopupDronePodInformation = "scripts/ui/PopupDronePodInformation";
// From here to the starport, the info and upgrade buttons of a type share one identifier, so the
// popup has to be told which of the two it shows.
inline constexpr const char* PopupTitanMineInformation = "scripts/ui/PopupTitanMineInformation";
inline constexpr const char* PopupEnergyGeneratorInformation = "scripts/ui/PopupEnergyGeneratorInformation";
inline constexpr const char* PopupTitanStorageInformation = "scripts/ui/PopupTitanStorageInformation";
inline constexpr const char* PopupEnergyStorageInformation = "scripts/ui/PopupEnergyStorageInformation";
inline constexpr const char* PopupGattlingTowerInformation = "scripts/ui/PopupGattlingTowerInformation";
inline constexpr const char* PopupRocketLauncherInformation = "scripts/ui/PopupRocketLauncherInformation";
inline constexpr const char* PopupMultirocketInformation = "scripts/ui/PopupMultirocketInformation";
// Belongs to the type name anti_aircraft_tower; identifiers and type names are spelled
// independently, so one can't be derived from the other.
inline constexpr const char* PopupAntiaircraftInformation = "scripts/ui/PopupAntiaircraftInformation";
inline constexpr const char* PopupTeslaTowerInformation = "scripts/ui/PopupTeslaTowerInformation";
inline constexpr const char* PopupPlasmaTowerInformation = "scripts/ui/PopupPlasmaTowerInformation";
inline constexpr const char* PopupStarportInformation = "scripts/ui/PopupStarportInformation";
inline constexpr const char* PopupAcademyInformation = "scripts/ui/PopupAcademyInformation";
inline constexpr const char* PopupMachineShopInformation = "scripts/ui/PopupMachineShopInformation";
inline constexpr const char* PopupHeavyFactoryInformation = "scripts/ui/PopupHeavyFactoryInformation";
inline constexpr const char* PopupCorpHQInformation = "scripts/ui/PopupCorpHQInformation";
// Like the headquarters, this building separates upgrade from information.
inline constexpr const char* PopupCorpHQUpgrade = "scripts/ui/PopupCorpHQUpgrade";
inline constexpr const char* PopupWallInformation = "scripts/ui/PopupWallInformation";

// --- advisors/ ---------------------------------------------------------------------------------------
inline constexpr const char* PopupHireAdvisors = "scripts/ui/PopupHireAdvisors";

// --- troops/ -----------------------------------------------------------------------------------------
inline constexpr const char* PopupHireTroops = "scripts/ui/PopupHireTroops";
// This and the next two are the targets of the research button, one for each of the academy, the
// machine shop and the heavy vehicle factory.
inline constexpr const char* PopupAcademyTroops = "scripts/ui/PopupAcademyTroops";
inline constexpr const char* PopupMachineShopTroops = "scripts/ui/PopupMachineShopTroops";
inline constexpr const char* PopupHeavyFactoryTroops = "scripts/ui/PopupHeavyFactoryTroops";
// Target of the star port's starships button; its hire button opens PopupHireTroops, which the
// command center uses too.
inline constexpr const char* PopupStarships = "scripts/ui/PopupStarships";

// --- battle/ -----------------------------------------------------------------------------------------
inline constexpr const char* BattleHUD = "scripts/ui/BattleHUD";
inline constexpr const char* ReplayHUD = "scripts/ui/ReplayHUD";
inline constexpr const char* PopupServerMaintenance = "scripts/ui/PopupServerMaintenance";
inline constexpr const char* PopupUnderAttack = "scripts/ui/PopupUnderAttack";

// --- download/ ---------------------------------------------------------------------------------------
inline constexpr const char* PopupNeedDownload = "scripts/ui/PopupNeedDownload";

} // namespace ScreenIds

} // namespace starbase
