/*
 * Prepares one download prompt at a time in a shared State. A check finds what is missing, stores
 * what to do on confirmation, clears both sizes, starts a size query and opens the dialog. The
 * answers come back through onGotResourcesSize, which asks for the second size after the first and
 * refreshes the dialog after the second. As the checks write to the same state, a new prompt
 * replaces the values of the one before.
 */
#include "uikit/DownloadManager.h"

#include <climits>

#include "core/Game.h"
#include "core/base_object.h"
#include "core/log.h"
#include "core/objects.h"
#include "core/script_resource_loader.h"
#include "core/util.h"
#include "host/BuildingTable.h"
#include "host/GameState.h"
#include "host/ObjectRecord.h"
#include "host/Production.h"
#include "host/RecordResearch.h"
#include "host/RenderHelper.h"
#include "host/UnitTable.h"
#include "uikit/PopupAnimManager.h"
#include "uikit/Screen.h"
#include "uikit/ScreenIds.h"
#include "uikit/UIBuffer.h"

namespace starbase {

namespace DownloadManager {

namespace {

namespace srl = script_resource_loader;

constexpr const char* kStarPort = "star_port";

void onSize(double bytes) { onGotResourcesSize(bytes); }

// An opaque popup background may have narrowed the draw range to hide the base.
void resetDrawRange() { game().host.render->setLayerThresholds(-INT_MAX, INT_MAX); }

void clearSizes() {
    state().mFileSize.reset();
    state().mAllFilesSize.reset();
}

void openNow() { game().host.pages->showPopupFromScript(ScreenIds::PopupNeedDownload, ScreenLayer::Notice, true); }

std::string sizeText(const std::optional<double>& bytes) { return bytes ? numberToString(*bytes) : "none"; }

// A level past the type's last can never be reached, so it has no packages.
bool isPastLastLevel(const std::string& typeName, int level) {
    // A type name that is not in the table gives false, which leaves the decision to the resource
    // check.
    const auto* info = UIBuffer::load().BufferObjectType.find(typeName);
    // The last level itself still counts as reachable: with a maximum of 10, level 10 is checked
    // and level 11 is not.
    return info && info->id && level > game().host.building->getInfo_maxLevel(*info->id);
}

} // namespace

State& state() { return game().state<State>(); }
bool isLoaded() { return state().loaded; }
void load() { state().loaded = true; }

bool checkBuildingResources(const std::string& typeName, int level, const std::string& page) {
    auto& s = state();
    // Returns before the state is touched, so a check that finds nothing missing leaves an earlier
    // prompt's values in place.
    if (isPastLastLevel(typeName, level) || srl::hasResourcesForBuilding(typeName, level)) return false;
    // Captures copies, because it runs after this call has returned and the caller's strings may
    // be gone.
    s.startDownloadCallback = [typeName, level, page] {
        srl::queueDownloadBuildingResources(typeName, level);
        resetDrawRange();
        game().host.pages->gotoPageFromScript(page.empty() ? std::string(ScreenIds::HUD) : ScreenIds::Prefix + page,
                                              ScreenLayer::Page, true);
    };
    // Must come before the query: with an old needed size still set, the first answer would be
    // taken for the size of all content.
    clearSizes();
    srl::getBuildingResourcesSize(typeName, level, onSize);
    s.isNeedReload = true;
    s.isOpenDialogWithoutShift = false;
    openConfirnDialog();
    return true;
}

bool checkUnitFromStartportResources(host::Uid starportUid, const std::string& page,
                                     const std::optional<host::PageParams>& values) {
    auto& s = state();
    // Unlike the building check, this drops the earlier units and continuation even when it goes
    // on to return false.
    s.UnitsArray.clear();
    s.startDownloadCallback = nullptr;
    auto starport = objects::getObjectByUID(starportUid);
    auto record = starport ? starport->getAPI() : nullptr;
    // A missing starport also leaves the record null, so the first test keeps the later ones from
    // following a null pointer.
    if (!record || !starport->isBuilding() || starport->getType() != kStarPort) return false;
    const int stored = game().host.production->getNumStoredUnitGroups(*record);
    if (stored <= 0) return false;

    auto& h = game().host;
    int missing = 0;
    for (int i = 0; i < stored; ++i) {
        const int ut = game().host.production->getStoredUnitType(*record, i);
        auto researcher = h.doruVizu->getBuildingAtIndex(h.units->getUnitResearcher(ut, 0), 0);
        // The level is read from the researching building, so a unit type whose researcher cannot
        // be found is skipped and does not count as missing.
        if (!researcher || !objects::getObjectByUID(researcher->getUID())) continue;
        const int level = researcher->research().getUnitLevel(ut);
        const std::string name = h.units->getUnitName(ut);
        if (srl::hasResourcesForUnit(name, level)) continue;
        // Keyed by unit type: two stored groups of one type share an entry, while the counter goes
        // to 2. The counter is only compared with zero.
        s.UnitsArray[ut] = {name, level};
        ++missing;
    }
    if (missing == 0) return false;

    // The units are read from the state when this runs, not captured, so the list has to stay
    // unchanged until the player confirms.
    s.startDownloadCallback = [page, values] {
        for (const auto& [ut, unit] : state().UnitsArray) srl::queueDownloadUnitResources(unit.name, unit.level);
        resetDrawRange();
        const std::string path = page.empty() ? std::string(ScreenIds::BattleHUD) : ScreenIds::Prefix + page;
        auto& pages = *game().host.pages;
        if (values)
            pages.gotoPageFromScriptWithParam(path, ScreenLayer::Page, values->kind, values->text1, values->number1,
                                              values->number2, values->text2);
        else
            pages.gotoPageFromScript(path, ScreenLayer::Page, true);
    };
    clearSizes();
    // The loader's list is emptied first, then takes the missing units one by one, so that a
    // single query covers them together.
    srl::clearResourcesListForGettingDownloadSize();
    for (const auto& [ut, unit] : s.UnitsArray) srl::wantUnitResourcesDownloadSize(unit.name, unit.level);
    srl::getResourcesDownloadSize(onSize);
    s.isNeedReload = true;
    openConfirnDialog();
    return true;
}

void checkAnotherBaseResources() {
    auto& s = state();
    clearSizes();
    srl::getDoruVizuResourcesDownloadSize(game().host.doruVizu->getDoruVizu(), onSize);
    s.isNeedReload = false;
    s.isOpenDialogWithoutShift = false;
    openConfirnDialog();
}

// The host keeps one size list, which each query clears and refills: the needed size is asked first and
// the all-content size only once it has come.
void onGotResourcesSize(double bytes) {
    auto& s = state();
    if (!s.mFileSize) {
        // Stored before the next query, since a filled value is what marks the following answer as
        // the second. Answers of 500 and then 2000 give a needed size of 500 and a total of 2000.
        s.mFileSize = bytes;
        srl::getAllResourcesSize(onSize);
        return;
    }
    if (!s.mAllFilesSize) s.mAllFilesSize = bytes;
    refreshConfirmDialog();
}

void openConfirnDialog() {
    if (!state().isOpenDialogWithoutShift) {
        openNow();
        return;
    }
    // Steps still waiting are dropped, so the confirmation does not queue behind them.
    PopupAnimManager::Queue::clearAllSteps();
    PopupAnimManager::Queue::addStep(openNow);
}

void refreshConfirmDialog() {
    const auto& s = state();
    print("DownloadManager:refreshConfirmDialog, mFileSize = " + sizeText(s.mFileSize) +
          ", mAllFilesSize = " + sizeText(s.mAllFilesSize));
    const auto& screens = game().state<ScreenRegistry>();
    // The sizes stay in the state when the popup is not loaded; just the refresh is skipped.
    if (!screens.loaded(ScreenIds::PopupNeedDownload)) {
        print(std::string("DownloadManager:refreshConfirmDialog, alarm! module ") + ScreenIds::PopupNeedDownload +
              " is not loaded");
        return;
    }
    // The cast gives null for a screen that is not a Confirmation, and then nothing is called.
    if (auto confirmation = std::dynamic_pointer_cast<Confirmation>(screens.find(ScreenIds::PopupNeedDownload)))
        confirmation->refresh();
}

} // namespace DownloadManager

} // namespace starbase
