#pragma once
// The screen-side gate in front of the content download. Before an action that needs art the device may
// lack, and when the host is about to show another base whose packages are missing, it asks the resource
// loader what is missing, asks the host for two sizes in turn (the action's, then all content's), opens
// the download confirmation and keeps the continuation that queues the packages and reloads the page.
// One confirmation is prepared at a time; its state survives page changes and the popup reads it.

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "host/Host.h"
#include "host/ObjectRecord.h"
#include "host/Pages.h"

namespace starbase {

namespace DownloadManager {

struct UnitEntry {
    std::string name; // the unit's object type name
    int level = 0;
};

// The open confirmation hears of the sizes through this.
class Confirmation {
public:
    virtual ~Confirmation() = default;
    virtual void refresh() = 0;
};

struct State {
    bool loaded = false; // a full-screen page has loaded the module
    std::optional<double> mFileSize;     // bytes the current action needs; none until the first answer
    std::optional<double> mAllFilesSize; // bytes of all content missing; none until the second answer
    // true: the confirmation belongs to an action on the current page, whose choices reload a page;
    // false: to the host's loading of another base
    bool isNeedReload = false;
    bool isOpenDialogWithoutShift = false; // open as a queued popup step, leaving the popups below
    std::map<int, UnitEntry> UnitsArray;   // by units::UnitType
    std::function<void()> startDownloadCallback;
};

State& state();
bool isLoaded();
// A full-screen page brings the module along; it stays loaded.
void load();

// True when the packages of that building level are missing and the confirmation is opening (the
// caller abandons its action); a choice reloads "scripts/ui/" + page.
bool checkBuildingResources(const std::string& typeName, int level, const std::string& page = "HUD");
// True when troops stored in the starport lack packages and the confirmation is opening; a choice goes
// to "scripts/ui/" + page, with the start values when given. The caller sets isOpenDialogWithoutShift.
bool checkUnitFromStartportResources(host::Uid starportUid, const std::string& page = "BattleHUD",
                                     const std::optional<host::PageParams>& values = std::nullopt);
// Sizes the content of the base being loaded and opens the confirmation; no continuation.
void checkAnotherBaseResources();
// The size callback handed to the loader.
void onGotResourcesSize(double bytes);
void openConfirnDialog();
void refreshConfirmDialog();

} // namespace DownloadManager

} // namespace starbase
