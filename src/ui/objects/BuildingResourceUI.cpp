/*
 * Shows over a building how much loot is left in it, as a banner with an icon and a number. add
 * builds the banner and files it in the table under its object; update looks it up again and
 * rewrites the number, for the headquarters on both the energy banner and the titan banner nested
 * in it. The numbers don't move by themselves: a caller has to use update after the stock has
 * changed.
 */
#include "ui/objects/BuildingResourceUI.h"

#include <cmath>

#include "core/Game.h"
#include "core/base_object.h"
#include "host/GameStateTypes.h"
#include "host/ObjectRecord.h"
#include "host/RecordStock.h"
#include "host/UIElement.h"
#include "ui/objects/ObjectTypes.h"
#include "uikit/UITools.h"

namespace starbase {

namespace BuildingResourceUI {

namespace {

constexpr Vec2 kBannerSize{185, 55};
constexpr Vec2 kIconSize{55, 55};
constexpr Vec2 kOffset{0, 2};
constexpr const char* kBanner = "hud_value_banner.png";
constexpr const char* kSecond = "DopValueBanner"; // the headquarters' titan, on the energy banner

State& state() { return game().state<State>(); }

// The resource a banner shows: the headquarters' first one is energy.
int resourceOf(BaseObject& o) {
    if (o.getType() == object_types::Headquarters) return resources::rtEnergy;
    return object_types::resourceOf(o.getType());
}

// Rounds down, so 1234.9 becomes 1234 before formatting; an object without a record shows 0.
std::string amountText(BaseObject& o, int rt) {
    auto record = o.getAPI();
    const double amount = record ? record->stock().getResourceAvailableForLoot(rt) : 0;
    return UITools::getNumber(std::floor(amount));
}

// anchorPoint goes in as the banner's offset: a world position for the first banner, zero for the
// nested one. The text child must keep the name Text, because setAmount finds it by that name.
host::UIElementPtr createBanner(const std::string& name, int layer, int rt, BaseObject& o, Vec2 anchorPoint, Vec2 align) {
    auto banner = UITools::createImage(name, kBanner, layer, {1, 2}, align, anchorPoint);
    banner->setSize(kBannerSize);
    if (const char* icon = object_types::hudIcon(rt)) {
        auto image = UITools::createImage("Icon", icon, 1, {1, 1}, {0, 1}, {0, 0});
        image->setSize(kIconSize);
        banner->addChild(image);
    }
    UITools::TextStyle style;
    style.label = "middle";
    style.constrainSize = kBannerSize;
    banner->addChild(UITools::createText("Text", amountText(o, rt), style, 2, {1, 1}, {1, 1}, {0, 0}));
    return banner;
}

void createDopElem(const host::UIElementPtr& banner, BaseObject& o) {
    banner->addChild(createBanner(kSecond, 1, resources::rtTitan, o, {0, 0}, {1, 0}));
}

host::UIElementPtr createElem(BaseObject& o) {
    UITools::ScreenSpaceScope worldSpace(false);
    auto banner = createBanner("ValueBanner", 2, resourceOf(o), o, o.getPosForHud() + kOffset, {0, 0});
    if (o.getType() == object_types::Headquarters) createDopElem(banner, o);
    return banner;
}

void setAmount(const host::UIElementPtr& banner, BaseObject& o, int rt) {
    // A missing banner or text child is passed over, so updateDopElem can hand in whatever
    // getChild found.
    if (auto text = banner ? banner->getChild("Text") : nullptr) text->text().change(amountText(o, rt));
}

void updateDopElem(const host::UIElementPtr& banner, BaseObject& o) {
    setAmount(banner->getChild(kSecond), o, resources::rtTitan);
}

} // namespace

void create() {
    WorldOverlay::start(state(), "BuildingResourceUIContainer", -4060);
}

host::UIElementPtr getElem() { return state().mElem; }

void add(const BaseObjectPtr& object) {
    auto& s = state();
    if (!s.isLive() || !object) return;
    // Taking the old banner out first keeps one banner per object and lets a repeated add build a
    // fresh one.
    remove(*object);
    auto elem = createElem(*object);
    s.mElem->addChild(elem);
    s.mArrayIndex.put(object, {elem});
}

void remove(BaseObject& object) {
    state().mArrayIndex.drop(object);
}

void update(BaseObject& object) { updateElem(object); }

void updateElem(BaseObject& object) {
    auto* entry = state().mArrayIndex.find(object);
    if (!entry) return;
    setAmount(entry->elem, object, resourceOf(object));
    if (object.getType() == object_types::Headquarters) updateDopElem(entry->elem, object);
}

} // namespace BuildingResourceUI

} // namespace starbase
