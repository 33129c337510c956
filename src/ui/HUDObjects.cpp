// The own-base page's object hooks, as far as they reach the action bar of the selected object and the
// world overlays: selection, state changes, moves, damage, the mines' events and work that starts.

#include "buildings/base_building.h"
#include "buildings/mine/base_mine.h"
#include "core/Game.h"
#include "host/ObjectRecord.h"
#include "ui/BuildingBaseUI.h"
#include "ui/BuildingBoostUI.h"
#include "ui/BuildingHealthUI.h"
#include "ui/BuildingInfoUI.h"
#include "ui/BuildingProgressUI.h"
#include "ui/HUD.h"
#include "ui/ObjectBaseUI.h"
#include "ui/ObjectTypes.h"
#include "ui/WorldOverlay.h"
#include "uikit/PopupAnimManager.h"
#include "uikit/UIBuffer.h"

namespace {

bool noPopupOpen() { return game().state<PopupAnimManager::State>().CurrentPopupIndex == 0; }

// The states of work that a plate measures.
bool isWork(int state) {
    using namespace BuildStates;
    // A state outside these four gets no plate, bsRemoved included.
    return state == bsRemoving || state == bsBuilding || state == bsUpgrading || state == bsRepair;
}

} // namespace

void HUD::onSelectedObjectChanged(const BaseObjectPtr& object) {
    // The buffer is written before the early return, so a cleared selection is stored as well and
    // onCloseTopPopup cannot bring back the old object's bar.
    game().state<UIBuffer::State>().BufferGameObjects.SelectedGameObject = object;
    if (!object) {
        ObjectBaseUI::hide();
        BuildingBaseUI::hide();
        return;
    }
    if (object->isBuilding()) BuildingBaseUI::show();
    ObjectBaseUI::show();
}

void HUD::onObjectStateChanged(const BaseObjectPtr& object, int state) {
    if (!object) return;
    // The old plate goes first, whatever the new state is. Going from bsBuilding to bsUpgrading
    // swaps one plate for another; going to a state that is no work leaves none.
    BuildingProgressUI::remove(*object);
    const bool selected = WorldOverlay::isSelected(*object);
    if (state == BuildStates::bsRemoved) {
        // The action bar and the placement buttons belong to the selected object, so the removal
        // of another object must leave them alone.
        if (!selected) return;
        ObjectBaseUI::hide();
        BuildingBaseUI::hide();
        return;
    }
    if (isWork(state)) {
        BuildingInfoUI::remove(*object);
        BuildingProgressUI::add(object, state);
        BuildingInfoUI::updateAfterChangeUpgradingQueue();
    }
    if (!selected) return;
    // With a popup open the bar is not shown now; onCloseTopPopup can show it later from the
    // stored selection.
    if (noPopupOpen()) ObjectBaseUI::show();
    if (object->isBuilding()) BuildingBaseUI::show();
}

void HUD::onChangePosition(const BaseObjectPtr& object) {
    if (!object) return;
    // The placement buttons follow just the selected building, while the four overlays below are
    // told of any object that moves.
    if (WorldOverlay::isSelected(*object) && object->isBuilding()) BuildingBaseUI::onChangePosition();
    BuildingProgressUI::onChangePosition(*object);
    BuildingHealthUI::onChangePosition(*object);
    BuildingInfoUI::onChangePosition(*object);
    BuildingBoostUI::onChangePosition(*object);
}

void HUD::onRecievesDamage(const BaseObjectPtr& object) { BuildingHealthUI::updateElem(object); }

// The building's type picks the plate: a research building is done after its own check, and a
// starport can add two, the starship before the training.
void HUD::onBuildingWorkCallback(const BaseObjectPtr& object) {
    auto record = object ? object->getAPI() : nullptr;
    if (!record || !object->isBuilding()) return;
    const std::string type = object->getType();
    if (object_types::isResearchBuilding(type)) {
        if (record->isUnitUpgrading()) BuildingProgressUI::add(object, BuildingProgressUI::Code::research);
        return;
    }
    if (type != object_types::StarPort) return;
    // a starport building a starship while it trains shows the starship
    if (record->isAnyShipUpgrading()) BuildingProgressUI::add(object, BuildingProgressUI::Code::starship);
    if (record->hasProduction()) BuildingProgressUI::add(object, BuildingProgressUI::Code::troopTraining);
}

void HUD::onMineFullResourcesCallback(const BaseMinePtr& mine) { BuildingInfoUI::add(mine); }

void HUD::onMineTakeResourcesCallback(const BaseMinePtr& mine) {
    auto record = mine ? mine->getAPI() : nullptr;
    // The bubble stays while an upgrade is queued, because it marks that too. A mine without a
    // record counts as having none queued, so its bubble goes.
    if (mine && !(record && record->hasQueuedUpgrade())) BuildingInfoUI::remove(*mine);
    updateResources(false);
}

void HUD::onMineBoostStartedCallback(const BaseMinePtr& mine) { BuildingBoostUI::add(mine); }

void HUD::onMineBoostFinishedCallback(const BaseMinePtr& mine) {
    // remove takes a reference, so a null mine has to be stopped here.
    if (mine) BuildingBoostUI::remove(*mine);
}
